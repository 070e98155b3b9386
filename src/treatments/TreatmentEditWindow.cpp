/*
 * Builds, on top of RecordWindow, the window that corrects recorded medicine or service
 * treatments. The setup chooses the subject: a medicine window gets a quantity box, a computed
 * total and a typing panel, while a service window gets a charge only. The boxes are declared
 * through the form in table order, then the checks are added, then finishSetup() runs, and only
 * after that does the total start at "0". The static totalOf() is what the total box is recomputed
 * with whenever the unit price or quantity changes.
 */
#include "TreatmentEditWindow.h"

#include "TreatmentAdmission.h"
#include "common/Messages.h"
#include "common/Texts.h"
#include "data/Money.h"
#include "data/Values.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {
// Shown as a total that cannot be computed: a product past the money range, or a price too
// large or too fine to compute with, which the price's own check names first.
const QString unknownMark = QStringLiteral("?");

RecordWindow::Setup windowSetup(const TreatmentEditSetup &s)
{
    // The subject word prefixes both titles, so a service window shows "Service Treatments
    // Information" and "Service Treatments Information Table"; only the fourth criterion's label
    // comes from the setup.
    const bool medicine = s.subject == TreatmentEditSetup::Medicine;
    const QString subject = medicine ? QStringLiteral("Medical") : QStringLiteral("Service");
    return {.table = s.table,
            .open = s.open,
            .name = s.name,
            .caption = s.caption,
            .boxAreaTitle = subject + QStringLiteral(" Treatments Information"),
            .gridName = s.gridName,
            .gridCaption = subject + QStringLiteral(" Treatments Information Table"),
            .criteria = {{QStringLiteral("Treatment ID"), QStringLiteral("TreatmentID")},
                         {QStringLiteral("Patient ID"), QStringLiteral("PatientID")},
                         {QStringLiteral("Patient First Name"), QStringLiteral("FirstName")},
                         {s.lastNameCriterion, QStringLiteral("Surname")}},
            .criteriaLabel = QStringLiteral("Criteria :"),
            .searchLabel = searchForLabel,
            .addsRows = false,
            .movesWithinSearch = true,
            .emptySearchKeepsExtras = true,
            .asteriskNote = false,
            .onUpdateDeclined = UpdateDeclined::KeepsTexts,
            // The keyboard walks the search, the boxes, the grid, the moves, Update and Close.
            .keyOrder = KeyOrder::SearchFirst};
}
} // namespace

QString TreatmentEditWindow::totalOf(const QString &unitPrice, const QString &qty)
{
    const std::optional<Money> price = Money::fromText(unitPrice);
    // A price that passes isFigure() yet fails to convert shows "?"; anything else that does not
    // read leaves the total empty.
    if (!price)
        return isFigure(unitPrice) ? unknownMark : QString();
    // Blanks are dropped before reading, and an empty quantity counts as Money(): price "2.5" with
    // quantity " 3" reads 3 and yields the product 7.5 as storage text.
    QString digits = qty;
    digits.remove(QLatin1Char(' '));
    const std::optional<Money> count =
        digits.isEmpty() ? std::optional<Money>(Money()) : Money::fromText(digits);
    // A quantity that still does not read leaves the total empty rather than showing "?".
    if (!count)
        return {};
    try {
        return price->times(*count).toStorage();
    } catch (const std::overflow_error &) {
        return unknownMark; // the total's own check refuses it
    }
}

TreatmentEditWindow::TreatmentEditWindow(QWidget *parent, const TreatmentEditSetup &setup)
    : RecordWindow(parent, windowSetup(setup))
{
    const bool medicine = setup.subject == TreatmentEditSetup::Medicine;
    const QString subject = medicine ? QStringLiteral("Medicine") : QStringLiteral("Service");

    // The decimal panel serves the unit price or the service charge; the whole-digits panel exists
    // only for the medicine quantity.
    picInvalidFigureMsg = form()->addPanel(QStringLiteral("picInvalidFigureMsg"), decimalMessage);
    if (medicine)
        picInvalidTypingMsg =
            form()->addPanel(QStringLiteral("picInvalidTypingMsg"), wholeDigitsMessage);
    cmdPatientSearchWizard =
        form()->addWizardButton(QStringLiteral("cmdPatientSearchWizard"), setup.patientTip);
    cmdSubjectSearchWizard =
        form()->addWizardButton(medicine ? QStringLiteral("cmdMedicineSearchWizard")
                                         : QStringLiteral("cmdServicesSearchWizard"),
                                setup.subjectTip);

    // Created first so that the groups can name them; declared in the table's order below.
    txtFirstName = new QLineEdit;
    txtFirstName->setObjectName(QStringLiteral("txtFirstName"));
    txtSurname = new QLineEdit;
    txtSurname->setObjectName(QStringLiteral("txtSurname"));
    txtSubjectName = new QLineEdit;
    txtSubjectName->setObjectName(QStringLiteral("txt") + subject + QStringLiteral("Name"));
    txtCharge = new QLineEdit;
    txtCharge->setObjectName(medicine ? QStringLiteral("txtUnitPrice")
                                      : QStringLiteral("txtServiceCharge"));
    if (medicine) {
        txtQty = new QLineEdit;
        txtQty->setObjectName(QStringLiteral("txtQty"));
        txtQty->setMaxLength(3);
    }

    txtTreatmentID = form()->addLineBox(QStringLiteral("txtTreatmentID"),
                                        QStringLiteral("Treatment ID"), {.flags = Box::Identifier});
    // Locked, so only the patient pick-list fills it, together with the first name and surname
    // given as its partners.
    txtPatientID = form()->addLineBox(QStringLiteral("txtPatientID"), QStringLiteral("Patient ID"),
                                      {.flags = Box::Compulsory | Box::Locked,
                                       .extra = cmdPatientSearchWizard,
                                       .partners = {txtFirstName, txtSurname}});
    form()->addBox(txtFirstName, QStringLiteral("First Name"), {.flags = Box::Locked});
    form()->addBox(txtSurname, QStringLiteral("Surname"), {.flags = Box::Locked});
    // The group is missing without a medicine or service, or with a price that is not a figure.
    txtSubjectID = form()->addLineBox(
        QStringLiteral("txt") + subject + QStringLiteral("ID"), subject + QStringLiteral(" ID"),
        {.flags = Box::Compulsory | Box::Locked,
         .extra = cmdSubjectSearchWizard,
         .isEmpty =
             [this](const QString &id) { return id.isEmpty() || !isFigure(txtCharge->text()); },
         .partners = {txtSubjectName, txtCharge}});
    form()->addBox(txtSubjectName, subject + QStringLiteral(" Name"), {.flags = Box::Locked});
    // The setup's inpatient flag picks the patient list here, and it also decides below whether
    // the open-admission check is added.
    form()->addPick(txtPatientID, setup.inpatient ? PickKind::Inpatient : PickKind::Outpatient);
    form()->addPick(txtSubjectID, medicine ? PickKind::Medicine : PickKind::Service);
    // Kept for openListsWith(), which connects the subject button to a list that fills these three
    // boxes.
    m_subjectFills = medicine ? medicineFills(txtSubjectID, txtSubjectName, txtCharge)
                              : serviceFills(txtSubjectID, txtSubjectName, txtCharge);
    const BoxOptions figure{.filter = KeyFilter::Decimal, .panel = picInvalidFigureMsg};
    if (medicine) {
        txtDate = form()->addLineBox(QStringLiteral("txtDateOfIssue"),
                                     QStringLiteral("Date Of Issue"), {.flags = Box::Locked});
        form()->addBox(txtCharge, QStringLiteral("Unit Price"), figure);
        form()->addBox(
            txtQty, QStringLiteral("Qty"),
            {.flags = Box::NoLoneZero, .filter = KeyFilter::Digits, .panel = picInvalidTypingMsg});
        txtTotal = form()->addLineBox(QStringLiteral("txtTotal"), QStringLiteral("Total"),
                                      {.flags = Box::Compulsory | Box::Locked,
                                       .isEmpty =
                                           [](const QString &total) {
                                               // "?" and a too-large total are not reported as
                                               // missing, which leaves them to the too-large check
                                               // below; otherwise a total that does not read or
                                               // reads as zero, such as the starting "0", counts as
                                               // missing.
                                               if (total == unknownMark || Money::isTooLarge(total))
                                                   return false;
                                               const std::optional<Money> m =
                                                   Money::fromText(total);
                                               return !m || m->isZero();
                                           },
                                       .partners = {txtQty}});
        // Recomputed through totalOf() whenever the unit price or the quantity changes, including
        // when a newly picked medicine changes the price.
        form()->addComputed(txtTotal, {txtCharge, txtQty},
                            [this] { return totalOf(txtCharge->text(), txtQty->text()); });
    } else {
        form()->addBox(txtCharge, QStringLiteral("Service Charge"), figure);
        txtDate = form()->addLineBox(QStringLiteral("txtTreatmentDate"),
                                     QStringLiteral("Treatment Date"), {.flags = Box::Locked});
    }
    // Lines the name and charge boxes up with the treatment ID box; the quantity gets the same
    // width only where it exists.
    for (QLineEdit *box : {txtFirstName, txtSurname, txtSubjectName, txtCharge})
        box->setFixedWidth(txtTreatmentID->minimumWidth());
    if (txtQty)
        txtQty->setFixedWidth(txtTreatmentID->minimumWidth());
    // The typed charge is checked as every typed figure is; the total the window computes here.
    if (txtTotal) {
        // Fails on "?" or on a total too large for the money range, and marks the quantity, the
        // box the user can change to correct it.
        form()->checks().addCheck({.decides =
                                       [this] {
                                           return txtTotal->text() != unknownMark &&
                                                  figureFit(txtTotal->text()) !=
                                                      FigureFit::TooLarge;
                                       },
                                   .message = tooLargeText(QStringLiteral("Total")),
                                   .title = tooLargeTitle(QStringLiteral("Total")),
                                   .mark = {txtQty}});
        // Then refuses a total that cannot be stored exactly.
        form()->checks().addCheck(storedExactlyCheck(txtTotal, QStringLiteral("Total")));
    }
    // Only inpatient windows get the open-admission check, which reads the patient box at the time
    // the checks run.
    if (setup.inpatient)
        form()->checks().addCheck(inpatientTreatmentCheck(txtPatientID));
    finishSetup();
    // Set after finishSetup(), so the window opens with a total of "0", which counts as missing
    // until a quantity gives a nonzero product.
    if (txtTotal)
        txtTotal->setText(QStringLiteral("0"));
}
