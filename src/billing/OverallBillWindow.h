#pragma once

#include "BillComputation.h"
#include "PaymentHandOver.h"
#include "common/EnabledStates.h"
#include "common/PickList.h"
#include "common/WindowRegistry.h"
#include "data/Billing.h"

#include <QProperty>
#include <QWidget>

class ActionBar;
class BoxForm;
struct RecordBoxOptions;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;

// What the inpatient and outpatient overall bills share: two panels of read-only boxes that a
// pick-list's computation fills, Save (one row per computation), Print (the bill this window
// saved), Go To Payments and Close. A bill window declares its boxes and what it writes.
class OverallBillWindow : public QWidget, public ViewOnlyWindow
{
    Q_OBJECT
public:
    // Opened for viewing: neither Save nor Go To Payments until the window closes.
    void setViewOnly() override;

    struct Setup
    {
        QString name = {};
        QString caption = {};
        QString personalHeading = {}; // the left panel's heading
        const char *table = nullptr;  // where Save writes
        QString idBoxName = {};       // the hidden box that receives the saved bill's identifier
        QString wizardName = {};      // the "..." button beside the patient id
        QString wizardTip = {};
    };

    // What became of a patient picked in the list: a bill shown, a refusal (the list stays
    // open), or a failure that closed the bill window.
    enum class Outcome { Computed, Refused, Abandoned };
    Outcome applyPatient(const bill::PatientPick &patient);
    // What the window's pick-list does with the patient picked: Apply computes the bill, and
    // the list stays open when the window refuses the patient.
    PickList::Chosen patientChosen();

    // The boxes and buttons every bill has.
    QLineEdit *txtPatientID = nullptr, *txtFirstName = nullptr, *txtSurname = nullptr,
              *txtAccountType = nullptr;
    QLineEdit *txtTotal = nullptr, *txtVAT = nullptr, *txtDiscount = nullptr,
              *txtNettTotal = nullptr;
    QPushButton *cmdSave, *cmdPrint, *cmdGoToPayments, *cmdClose;
    QPushButton *wizardButton() const { return m_wizard; }

    void save();
    void print();
    void goToPayments();

    // Closes the window without its question (after Print, a hand-over, or a failed computation).
    void closeQuietly();

protected:
    OverallBillWindow(QWidget *parent, Setup setup);

    enum class Panel { Personal, Billing };
    // A read-only box with its label, in the panel's next row. Computed boxes are emptied at the
    // start of each computation.
    QLineEdit *addBox(Panel panel, const QString &name, const QString &label,
                      Qt::Alignment alignment = Qt::AlignLeft, bool computed = true,
                      QWidget *extra = nullptr);
    QDateEdit *addDateBox(Panel panel, const QString &name, const QString &label);
    // The patient's id (with the "..." button beside it), names and account type.
    void addPatientBoxes(Qt::Alignment idAlignment);
    // The total, the tax, the discount (with "%" beside it) and the net total.
    void addTotalBoxes(const QString &taxLabel, const QString &netLabel);
    void finishSetup();

    // Every computed box emptied, before a computation fills them again.
    void clearBill();
    // Shows a refusal; a refusal for missing treatments closes the bill window as well.
    Outcome refuse(const bill::Refusal &refusal);
    void showTotals(const bill::Totals &totals);
    // The patient the bill shown is for, and the columns of a saved bill that name them.
    const bill::PatientPick &patient() const { return m_patient; }
    BoxForm *form() const { return m_form; }
    BillRow patientColumns() const;
    // The last columns of a saved bill: a bill without a discount stores "-".
    static BillRow totalColumns(const bill::Totals &totals);
    // A computation has filled the boxes: one more Save is allowed (unless the window only
    // shows bills).
    void billShown();
    // Writes a money figure as the boxes show it.
    static void showFigure(QLineEdit *box, const Money &figure);
    // The boxes of the window's own that open and shut with its state, as a function of that
    // state (QProperty members): the bar follows them with its buttons.
    void declareBoxStates(std::function<ActionStates()> states)
    {
        m_boxStates.setBinding(std::move(states));
    }

    // Computes the patient's bill and keeps it, or says why not; showBill then fills the boxes.
    virtual std::optional<bill::Refusal> computeFor(const Database &db,
                                                    const bill::PatientPick &patient) = 0;
    virtual void showBill() = 0;
    // The box Save requires, the row it writes, the printed bill, and the hand-over to the
    // payment window (a patient is shown).
    virtual QLineEdit *requiredBox() const = 0;
    virtual BillRow billRow() const = 0;
    virtual bool printBill(const SavedRow &row) = 0;
    virtual void handOver() = 0;
    // What every hand-over carries of the bill shown: today, the patient, the total and the
    // discount as the box shows it ("-" once Save has stored none).
    PaymentHandOver handOverOf(const Money &total, const std::optional<Money> &discount) const;
    // Hands the bill over to the payment window W as it stands stored now, and closes; a bill
    // settled since it was computed, or with an amount paid that is not a number, is refused.
    template <class W> void handOverAsStored(const PaymentHandOver &bill)
    {
        if (const std::optional<PaymentHandOver> stored = asStored(bill))
            if (handOverToPayments<W>(*stored))
                closeQuietly();
    }

private:
    RecordBoxOptions inPanel(Panel panel, QWidget *extra);
    std::optional<PaymentHandOver> asStored(const PaymentHandOver &bill); // none: refused

    Setup m_setup;
    ActionBar *m_bar;
    BoxForm *m_form;
    QGroupBox *m_billing = nullptr;
    QLineEdit *m_idBox;
    QPushButton *m_wizard;
    QList<QLineEdit *> m_computed;
    // The window's state, which its bar follows.
    QProperty<std::optional<SavedRow>> m_saved; // the bill shown, once saved: Print serves it
    QProperty<bool> m_viewOnly{false};          // neither Save nor Go To Payments
    // The bill computed has been saved: Save waits for the next.
    QProperty<bool> m_billSaved{false};
    QProperty<ActionStates> m_boxStates;
    bill::PatientPick m_patient;
};
