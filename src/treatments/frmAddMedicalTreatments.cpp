/*
 * Builds, on top of AddTreatmentWindow, the window that adds medications, together with its
 * inpatient and outpatient variants. Between beginItemGroup() and finishSetup(), the constructor
 * declares the picked medicine, a date, the unit price, the typed quantity and a total recomputed
 * from them, followed by the price and total checks. setItemBoxes() and setItemList() tell the
 * base window which boxes to clear and fill, while amount() and writeFigures() supply the figures
 * it totals and writes. The variants differ in table, patient rows, pick-lists and inpatient flag.
 */
#include "frmAddMedicalTreatments.h"

#include "common/Messages.h"
#include "data/SharedRecordsets.h"
#include "data/Values.h"
#include "frmInpatientsSearchMedicals.h"
#include "frmMedicinesWizardOut.h"
#include "frmOutpatientSearchMeds.h"
#include "frmSearchMedsWizard.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
// Unit price times quantity; "0" while either is missing, nothing when the product does not fit.
QString totalOf(const QString &unitPrice, const QString &qty)
{
    // Unlike the edit window, this total shows "0" whenever the price or the quantity does not
    // read: price "12.50" with no quantity gives "0", and with quantity 4 it gives the product 50
    // in display form.
    const std::optional<Money> price = Money::fromText(unitPrice);
    const std::optional<Money> count = Money::fromText(qty); // blanks inside are dropped
    if (!price || !count)
        return QStringLiteral("0");
    try {
        return price->times(*count).toDisplay();
    } catch (const std::overflow_error &) {
        return {}; // refused by the total's own check, not as a box left empty
    }
}
} // namespace

frmAddMedicalTreatments::frmAddMedicalTreatments(
    QWidget *parent, const QString &name, const char *table,
    std::function<RecordsetPtr(const QString &)> patientRows, bool inpatient)
    : AddTreatmentWindow(parent,
                         {.name = name,
                          .caption = QStringLiteral("Add Medical Treatments"),
                          .table = table,
                          .patientRows = std::move(patientRows),
                          .itemGroupTitle = QStringLiteral("Medicine Details"),
                          .gridName = QStringLiteral("dgrdMedicalTreatmentsInfo"),
                          .gridCaption = QStringLiteral("Medical Treatments Information Table"),
                          .another = QStringLiteral("Medication"),
                          .item = QStringLiteral("Medication"),
                          .inpatient = inpatient})
{
    picInvalidTypingMsg =
        form()->addPanel(QStringLiteral("picInvalidTypingMsg"), wholeDigitsMessage);
    tmrErrMsg = form()->timer();
    beginItemGroup();
    cmdMedicineSearchWizard =
        form()->addWizardButton(QStringLiteral("cmdMedicineSearchWizard"),
                                QStringLiteral("Click Here to select a Medicine"));
    // Picked together, so missing together.
    const auto noMedicine = [this](const QString &) { return txtMedicineID->text().isEmpty(); };
    // All medicine boxes share one rule: each counts as missing exactly when the medicine ID is
    // empty, whatever its own text.
    const BoxOptions medicine{.flags = Box::Locked | Box::Compulsory, .isEmpty = noMedicine};
    // The ID takes the same flags and the same rule, and it also carries the "..." button.
    txtMedicineID = form()->addLineBox(
        QStringLiteral("txtMedicineID"), QStringLiteral("Medicine ID"),
        {.flags = medicine.flags, .extra = cmdMedicineSearchWizard, .isEmpty = noMedicine});
    form()->addPick(txtMedicineID, PickKind::Medicine);
    txtMedicineName = form()->addLineBox(QStringLiteral("txtMedicineName"),
                                         QStringLiteral("Medicine Name"), medicine);
    txtDateOfIssue = form()->addLineBox(QStringLiteral("txtDateOfIssue"),
                                        QStringLiteral("Date Of Issue"), {.flags = Box::Locked});
    txtUnitPrice =
        form()->addLineBox(QStringLiteral("txtUnitPrice"), QStringLiteral("Unit Price"), medicine);
    // A total of 0 marks the quantity and the total; a unit price that does not read is left to
    // its own message.
    const auto noTotal = [this](const QString &) {
        // With the total at "0", an empty price still flags the quantity and the total, whereas a
        // price such as "abc" does not, since its figure check reports it instead.
        const QString price = txtUnitPrice->text();
        return txtTotal->text() == QLatin1String("0") &&
               (price.isEmpty() || Money::fromText(price).has_value());
    };
    txtQty = form()->addLineBox(QStringLiteral("txtQty"), QStringLiteral("Qty"),
                                {.flags = Box::Compulsory | Box::NoLoneZero,
                                 .filter = KeyFilter::Digits,
                                 .panel = picInvalidTypingMsg,
                                 .isEmpty = noTotal});
    txtTotal = form()->addLineBox(QStringLiteral("txtTotal"), QStringLiteral("Total"),
                                  {.flags = Box::Locked | Box::Compulsory, .isEmpty = noTotal});
    // Three digits at most, so the quantity stays below 1000.
    txtQty->setMaxLength(3);
    for (QLineEdit *box : {txtUnitPrice, txtQty, txtTotal})
        box->setAlignment(Qt::AlignRight);
    // Starts at "0", so noTotal reports a missing quantity until a product is computed.
    txtTotal->setText(QStringLiteral("0"));
    // A medicine picked after the quantity was typed changes the total too.
    form()->addComputed(txtTotal, {txtUnitPrice, txtQty},
                        [this] { return totalOf(txtUnitPrice->text(), txtQty->text()); });
    const QString unitPrice = QStringLiteral("Unit Price");
    // The unit price is given the figure check, then the size check, then the exact-storage check,
    // added in that order.
    for (const auto check : {figureCheck, tooLargeCheck, storedExactlyCheck})
        form()->checks().addCheck(check(txtUnitPrice, unitPrice));
    // An empty total here means the product overflowed in totalOf(); such a total, or one that is
    // too large, fails this check and marks the quantity.
    form()->checks().addCheck({.decides =
                                   [this] {
                                       return !txtTotal->text().isEmpty() &&
                                              figureFit(txtTotal->text()) != FigureFit::TooLarge;
                                   },
                               .message = tooLargeText(QStringLiteral("Total")),
                               .title = tooLargeTitle(QStringLiteral("Total")),
                               .mark = {txtQty}});
    form()->checks().addCheck(storedExactlyCheck(txtTotal, QStringLiteral("Total")));
    // The date box is left out of the cleared list, so only the medicine boxes and the quantity
    // are emptied for another medication.
    setItemBoxes(txtDateOfIssue, {txtMedicineID, txtMedicineName, txtUnitPrice, txtQty});
    setItemList(cmdMedicineSearchWizard,
                medicineFills(txtMedicineID, txtMedicineName, txtUnitPrice));
    finishSetup();
}

// A total that does not read counts as the default Money().
Money frmAddMedicalTreatments::amount() const
{
    return Money::fromText(txtTotal->text()).value_or(Money());
}

void frmAddMedicalTreatments::writeFigures(Recordset &rs) const
{
    // The quantity is stored through Money like the prices, and each figure falls back to Money()
    // when it does not read.
    rs.setValue("UnitPrice", Money::fromText(txtUnitPrice->text()).value_or(Money()).toStorage());
    rs.setValue("Qty", Money::fromText(txtQty->text()).value_or(Money()).toStorage());
    rs.setValue("Total", amount().toStorage());
}

// The inpatient variant writes Medical_Treatments and is flagged inpatient, so it refuses a
// patient who has no open admission.
frmAddMedicalTreatmentsIn::frmAddMedicalTreatmentsIn(QWidget *parent)
    : frmAddMedicalTreatments(
          parent, QStringLiteral("frmAddMedicalTreatmentsIn"), "Medical_Treatments",
          sharedRowsOf(openPatientMedicalTreatments, rsPatientMedicalTreatments), true)
{
    // Connects the two "..." buttons to this variant's own patient and medicine lists.
    usePickLists(m_patientList, m_medicineList);
}

// The outpatient variant writes Medical_Treatments_Out and adds no admission rule.
frmAddMedicalTreatmentsOut::frmAddMedicalTreatmentsOut(QWidget *parent)
    : frmAddMedicalTreatments(
          parent, QStringLiteral("frmAddMedicalTreatmentsOut"), "Medical_Treatments_Out",
          sharedRowsOf(openPatientMedicalTreatmentsOut, rsPatientMedicalTreatmentsOut), false)
{
    usePickLists(m_patientList, m_medicineList);
}
