/*
 * A bill window that shows one patient's computed bill in locked, unbound boxes and saves it as a
 * new row. A pick hands a patient to applyPatient, which clears the computed boxes and runs
 * computeFor under runGuarded. It then either shows the refusal or fills the patient boxes and
 * calls showBill. The ActionBar enables Save until that computation has been saved once, and
 * enables Print only for the row just saved. Boxes are declared through addPatientBoxes, addBox
 * and addTotalBoxes, personal boxes before billing ones, and then finishSetup lays them out.
 */
#include "OverallBillWindow.h"

#include "BillingLayout.h"

#include "common/ActionBar.h"
#include "common/BoxForm.h"
#include "common/CloseInterface.h"
#include "common/DateBox.h"
#include "common/Messages.h"
#include "common/NextIdWrite.h"
#include "common/Texts.h"
#include "data/Clock.h"
#include "data/Connection.h"
#include "data/Money.h"
#include "data/Schema.h"
#include "data/Values.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

OverallBillWindow::OverallBillWindow(QWidget *parent, Setup setup)
    : QWidget(parent), m_setup(std::move(setup))
{
    setObjectName(m_setup.name);
    setWindowTitle(m_setup.caption);
    // Read-only boxes the computation fills: no table, nothing typed.
    m_form = new BoxForm(this, nullptr, m_setup.personalHeading);
    m_idBox = new QLineEdit(this);
    m_idBox->setObjectName(m_setup.idBoxName);
    lockBox(m_idBox);
    // The id box stays hidden; it receives the new row's id after a save.
    m_idBox->hide();
    m_wizard = new QPushButton(QStringLiteral("..."), this);
    m_wizard->setObjectName(m_setup.wizardName);
    m_wizard->setToolTip(m_setup.wizardTip);
    m_wizard->setAccessibleName(m_setup.wizardTip);
    m_wizard->setFixedWidth(36);

    cmdSave = ActionBar::saveButton(this);
    cmdPrint = ActionBar::printButton(this);
    cmdGoToPayments =
        ActionBar::textButton(this, "cmdGoToPayments", QStringLiteral("&Go To Payments Form"));
    cmdClose = ActionBar::closeButton(this);
    // A bill computed and not yet saved is work a close would drop.
    m_bar =
        new ActionBar(this, {.buttons = {cmdSave, cmdPrint, cmdGoToPayments, cmdClose},
                             .close = cmdClose,
                             .unsavedWork =
                                 [this] {
                                     // Unsaved work exists only when a patient is shown, the
                                     // window is not view-only and the shown bill is not saved;
                                     // txtPatientID is null until addPatientBoxes runs, hence the
                                     // null check.
                                     return txtPatientID && !txtPatientID->text().isEmpty() &&
                                            !m_viewOnly && !m_billSaved;
                                 },
                             .states =
                                 [this] {
                                     // Print is enabled only while a saved row is held, and
                                     // applyPatient clears it, so a new computation cannot print
                                     // the previous saved row.
                                     return ActionStates{{cmdSave, !m_viewOnly && !m_billSaved},
                                                         {cmdPrint, m_saved.value().has_value()},
                                                         {cmdGoToPayments, !m_viewOnly}} +
                                            m_boxStates.value();
                                 },
                             .form = *m_form,
                             .minimumWidth = 110});
    connect(cmdSave, &QPushButton::clicked, this, &OverallBillWindow::save);
    connect(cmdPrint, &QPushButton::clicked, this, &OverallBillWindow::print);
    connect(cmdGoToPayments, &QPushButton::clicked, this, &OverallBillWindow::goToPayments);
}

BoxForm::BoxOptions OverallBillWindow::inPanel(Panel p, QWidget *extra)
{
    // The personal boxes come first; the billing group begins with its first box.
    if (p == Panel::Billing && !m_billing) {
        // The billing group is created on the first billing box, so every personal box declared
        // before it lands in the form's first group.
        m_billing = m_form->beginGroup(QStringLiteral("fraBillingDetails"),
                                       QStringLiteral("Billing Details"));
        keepClearOfMessages(m_billing); // the bill's questions leave its figures in view
    } else if (p == Panel::Personal && m_billing)
        throw std::logic_error("a personal box declared after the billing boxes");
    // Every box is unbound and locked, so its text comes only from the computation.
    return {.flags = BoxForm::Box::Unbound | BoxForm::Box::Locked, .extra = extra};
}

QLineEdit *OverallBillWindow::addBox(Panel p, const QString &name, const QString &label,
                                     Qt::Alignment alignment, bool computed, QWidget *extra)
{
    QLineEdit *box = m_form->addLineBox(name, label, inPanel(p, extra));
    box->setAlignment(alignment | Qt::AlignVCenter);
    // Boxes flagged as computed are the ones clearBill empties.
    if (computed)
        m_computed << box;
    return box;
}

QDateEdit *OverallBillWindow::addDateBox(Panel p, const QString &name, const QString &label)
{
    return m_form->addDateBox(name, label, inPanel(p, nullptr));
}

void OverallBillWindow::addPatientBoxes(Qt::Alignment idAlignment)
{
    txtPatientID = addBox(Panel::Personal, QStringLiteral("txtPatientID"),
                          QStringLiteral("Patient ID"), idAlignment, true, m_wizard);
    txtFirstName =
        addBox(Panel::Personal, QStringLiteral("txtFirstName"), QStringLiteral("First Name"));
    txtSurname = addBox(Panel::Personal, QStringLiteral("txtSurname"), QStringLiteral("Surname"));
    txtAccountType =
        addBox(Panel::Personal, QStringLiteral("txtAccountType"), QStringLiteral("Account Type"));
}

void OverallBillWindow::addTotalBoxes(const QString &taxLabel, const QString &netLabel)
{
    txtTotal =
        addBox(Panel::Billing, QStringLiteral("txtTotal"), QStringLiteral("Total"), Qt::AlignRight);
    txtVAT = addBox(Panel::Billing, QStringLiteral("txtVAT"), taxLabel, Qt::AlignRight);
    txtDiscount = addBox(Panel::Billing, QStringLiteral("txtDiscount"), QStringLiteral("Discount"),
                         Qt::AlignRight, true, new QLabel(QStringLiteral("%")));
    txtNettTotal =
        addBox(Panel::Billing, QStringLiteral("txtNettTotal"), netLabel, Qt::AlignHCenter);
}

void OverallBillWindow::finishSetup()
{
    m_form->arrangeColumns({{m_form->group()}, {m_billing}});
    // This check refuses while the box requiredBox returns is empty, that is, before any patient
    // has been applied.
    m_form->checks().addCheck({.decides = [this] { return !requiredBox()->text().isEmpty(); },
                               .message = QStringLiteral("Error! You Have Not Selected A Patient!"),
                               .title = QStringLiteral("Please Select A Patient!")});
    m_form->finish();
    auto *panels = new QHBoxLayout;
    panels->addWidget(m_form->area());
    layOutPanelsAndButtons(this, panels, m_bar->row());
}

void OverallBillWindow::clearBill()
{
    // std::as_const keeps the Qt container from detaching during the loop.
    for (QLineEdit *box : std::as_const(m_computed))
        box->clear();
}

OverallBillWindow::Outcome OverallBillWindow::applyPatient(const bill::PatientPick &patient)
{
    // Print serves the bill just saved; a new computation waits for its own Save.
    m_saved = std::nullopt;
    clearBill();
    std::optional<bill::Refusal> refusal;
    // When runGuarded returns false, the patient is refused with the computed boxes already
    // cleared and m_patient unchanged.
    if (!runGuarded([&] { refusal = computeFor(*currentConnection(), patient); }))
        return Outcome::Refused;
    if (refusal)
        return refuse(*refusal);
    // m_patient is set only after a successful computation, so patientColumns and handOverOf
    // describe the last bill shown.
    m_patient = patient;
    txtPatientID->setText(patient.patientID);
    txtFirstName->setText(patient.firstName);
    txtSurname->setText(patient.surname);
    txtAccountType->setText(patient.accountType);
    showBill();
    // billShown resets m_billSaved, which turns Save back on for this new computation.
    billShown();
    return Outcome::Computed;
}

BillRow OverallBillWindow::patientColumns() const
{
    return {{"PatientID", m_patient.patientID},
            {"FirstName", m_patient.firstName},
            {"Surname", m_patient.surname},
            {"AccountType", m_patient.accountType}};
}

void OverallBillWindow::showTotals(const bill::Totals &t)
{
    showFigure(txtTotal, t.total);
    showFigure(txtVAT, t.tax);
    // No discount shows as an empty box; save later turns an empty box into "-".
    txtDiscount->setText(t.discountPercent ? t.discountPercent->toDisplay() : QString());
    showFigure(txtNettTotal, t.net);
}

BillRow OverallBillWindow::totalColumns(const bill::Totals &t)
{
    return {{"Total", t.total.toStorage()},
            {"VAT", t.tax.toStorage()},
            {"Discount", t.discountPercent ? t.discountPercent->toStorage() : QStringLiteral("-")},
            {"NettTotal", t.net.toStorage()}};
}

PickList::Chosen OverallBillWindow::patientChosen()
{
    // Builds the patient the same way BillSearchWizard::applyAllowed does; accepts returns false
    // only for a refusal.
    return {.accepts = [this](const Recordset &row) {
        // Only outpatients have an assigned doctor of their own.
        const bool ownDoctor = tableDef(row.tableName()).columnIndex("AssignedDoctorID") >= 0;
        const bill::PatientPick patient{
            row.text("PatientID"), row.text("FirstName"),
            row.text("Surname"),   row.text("AccountType"),
            row.text("CompanyID"), ownDoctor ? row.text("AssignedDoctorID") : QString()};
        return applyPatient(patient) != Outcome::Refused;
    }};
}

OverallBillWindow::Outcome OverallBillWindow::refuse(const bill::Refusal &refusal)
{
    showMessage(refusal.text, refusal.title, QMessageBox::Critical);
    // Only a refusal marked closeBill, such as missing treatments, closes the window, and the
    // result is then Abandoned so the caller knows the window is gone.
    if (!refusal.closeBill)
        return Outcome::Refused;
    closeQuietly();
    return Outcome::Abandoned;
}

void OverallBillWindow::setViewOnly()
{
    m_viewOnly = true;
}

void OverallBillWindow::billShown()
{
    m_billSaved = false;
}

void OverallBillWindow::showFigure(QLineEdit *box, const Money &figure)
{
    box->setText(figure.toDisplay());
}

void OverallBillWindow::save()
{
    std::optional<SavedRow> saved;
    // One saved bill per computation: the next Save needs the next Apply.
    m_bar->save({.question = saveQuestion,
                 .questionTitle = saveQuestionTitle,
                 .checked =
                     [this] {
                         // An empty discount box is saved as "-" and stays so on screen, which
                         // handOverOf then reads as discountDash.
                         if (txtDiscount->text().isEmpty())
                             txtDiscount->setText(QStringLiteral("-"));
                     },
                 .write =
                     [&](Database &db, const StageReads &) {
                         // write sets the captured saved, which written then reads.
                         saved = writeUnderNextId(db, m_setup.table, billRow());
                     },
                 .written =
                     [&] {
                         // Records the new row for Print and turns Save off until the next Apply.
                         m_saved = saved;
                         m_billSaved = true;
                         m_idBox->setText(saved->id);
                     },
                 .done = QStringLiteral("The Record Was Saved Successfully!"),
                 .doneTitle = successfulSaveTitle});
}

void OverallBillWindow::print()
{
    // The saved row is copied into the lambda, so printing uses the row held when Print was
    // pressed.
    if (const std::optional<SavedRow> saved = m_saved)
        m_bar->print([this, saved] { return printBill(*saved); });
}

std::optional<PaymentHandOver> OverallBillWindow::asStored(const PaymentHandOver &bill)
{
    std::optional<bill::StoredBill> stored;
    // A guarded failure or a refusal hands nothing over; a refusal is shown first, and one marked
    // closeBill also closes the window.
    if (!runGuarded([&] { stored = bill::billAsStored(*currentConnection(), bill); }))
        return std::nullopt;
    if (stored->refusal) {
        refuse(*stored->refusal);
        return std::nullopt;
    }
    return stored->bill;
}

void OverallBillWindow::goToPayments()
{
    if (txtPatientID->text().isEmpty()) {
        showMessage(
            QStringLiteral("You Cannot Go To The Payments Process Until You Select A Patient!"),
            QStringLiteral("Please Select A Patient!"), QMessageBox::Critical);
        return;
    }
    handOver();
}

PaymentHandOver OverallBillWindow::handOverOf(const Money &total,
                                              const std::optional<Money> &discount) const
{
    // The billing date is the current date. discountDash is true only when there is no discount
    // and the box shows "-", which it does after a save.
    return {.billingDate = dateText(currentDate()),
            .patientID = m_patient.patientID,
            .patientName = m_patient.firstName + QLatin1Char(' ') + m_patient.surname,
            .accountType = m_patient.accountType,
            .totalCost = total,
            .discount = discount,
            .discountDash = !discount && txtDiscount->text() == QLatin1String("-")};
}

void OverallBillWindow::closeQuietly()
{
    closeInterface(this);
}
