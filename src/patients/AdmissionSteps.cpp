/*
 * Runs the Step buttons of the inpatient road and the identifier check of a hand-over. lookUp runs
 * a row finder on the current connection inside runGuarded. stepTo chains the shown-patient check,
 * that lookup, the stored-patient check with a startNew callback, and the open window's consent
 * before it shows the row. addStepBar wires each leading button to stepToPatient, stepToGuardian
 * or stepToAdmission, and closes its own window once the target is reached. handOverIdsCheck wraps
 * unstoredIdRefusal as a database check that Update skips.
 */
#include "AdmissionSteps.h"

#include "common/BoxForm.h"
#include "common/CloseInterface.h"
#include "common/Messages.h"
#include "common/WindowRegistry.h"
#include "data/Connection.h"
#include "data/PatientRecords.h"
#include "frmAdmitPatient.h"
#include "frmGuardiansMaintenance.h"
#include "frmInpatientsMaintenance.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
// The row stays -1 when the guarded call fails, so a caller reads it only when ok is true. A
// negative row from the finder means nothing was found.
qint64 lookUp(qint64 (*find)(const Database &, const QString &), const QString &patientID, bool &ok)
{
    qint64 row = -1;
    ok = runGuarded([&] { row = find(*currentConnection(), patientID); });
    return row;
}

// The check of a Step button: a patient shown, and stored when a record is to be started for it.
bool patientShown(const QString &patientID)
{
    if (!patientID.isEmpty())
        return true;
    showMessage(QStringLiteral("Please Select A Patient First!"),
                QStringLiteral("No Patient Selected!"), QMessageBox::Warning);
    return false;
}

// A failed lookup answers false without this warning. Otherwise a negative row, meaning no
// inpatient record, warns and answers false.
bool patientStored(const QString &patientID)
{
    bool ok = false;
    const qint64 row = lookUp(inpatientRowOf, patientID, ok);
    if (!ok)
        return false;
    if (row < 0)
        showMessage(QStringLiteral("Patient ID ") + patientID +
                        QStringLiteral(" Is Not Registered! Please Select A Patient First!"),
                    QStringLiteral("No Patient Selected!"), QMessageBox::Warning);
    return row >= 0;
}

// Why a new record may not name these identifiers; nothing when both are stored.
std::optional<WriteRefused> unstoredIdRefusal(const Database &db, const QString &patientID,
                                              const std::optional<QString> &guardianID)
{
    // The patient is checked first, so a missing patient is reported even when the guardian is
    // missing too. The guardian is checked only when an identifier is given, as happens when
    // handOverIdsCheck has a guardian box.
    const QString title = QStringLiteral("Record Not Registered!");
    if (inpatientRowOf(db, patientID) < 0)
        return WriteRefused(
            QStringLiteral("Error! Patient ID ") + patientID +
                QStringLiteral(" Is Not Registered! Please Register The Patient In Step 1 First!"),
            title);
    if (guardianID && !guardianStored(db, *guardianID))
        return WriteRefused(
            QStringLiteral("Error! Guardian ID ") + *guardianID +
                QStringLiteral(" Is Not Registered! Please Register The Guardian In Step 2 First!"),
            title);
    return std::nullopt;
}

// The Step routine: shows the patient's record that `find` finds in its window. Where there is
// none, `startNew` (when given) starts one for a stored patient. A new record not yet saved in
// that window is let go only with the user's word.
template <class Window>
bool stepTo(const QString &patientID, qint64 (*find)(const Database &, const QString &),
            const std::function<bool()> &startNew)
{
    if (!patientShown(patientID))
        return false;
    bool ok = false;
    const qint64 row = lookUp(find, patientID, ok);
    if (!ok)
        return false;
    // When no record is found, the patient must be stored before startNew runs. startNew then
    // opens the window itself, so the steps below are skipped.
    if (row < 0 && startNew)
        return patientStored(patientID) && startNew();
    // Only a window that is already open is asked. A refusal keeps its unsaved record and answers
    // false, so the caller's window stays open.
    if (auto *open = openWindowOf<Window>(); open && !open->mayLetPendingGo())
        return false;
    auto *window = showWindowOf<Window>();
    if (!window)
        return false;
    window->showStoredRecord(row);
    return true;
}

} // namespace

StepButtons addStepBar(RecordWindow *window, int ownStep, std::function<StepIds()> ids)
{
    StepButtons steps{};
    // These are pointers to the struct's fields, so the loop fills cmdStep1 to cmdStep3 in step
    // order.
    QPushButton **buttons[] = {&steps.cmdStep1, &steps.cmdStep2, &steps.cmdStep3};
    for (int step = 1; step <= 3; ++step) {
        auto *b = new QPushButton(QStringLiteral("Step %1").arg(step), window);
        b->setObjectName(QStringLiteral("cmdStep%1").arg(step));
        *buttons[step - 1] = b;
        // For example, ownStep 1 leads only to step 2; ownStep 2 leads to steps 1 and 3; ownStep 3
        // leads to steps 1 and 2.
        const bool leads = step != ownStep && !(step == 3 && ownStep == 1);
        // Emptying a search leaves them as they were: with no patient shown they say so.
        window->declareStates(b, {.idle = std::nullopt, .showing = leads, .withAllButtons = leads});
        // A button that never leads gets no click handler.
        if (!leads)
            continue;
        // ids runs at click time, so the identifiers are those the window shows then, not those
        // shown when the bar was built.
        QObject::connect(b, &QPushButton::clicked, window, [window, step, ids] {
            const StepIds id = ids();
            const bool reached = step == 1   ? stepToPatient(id.patientID)
                                 : step == 2 ? stepToGuardian(id.patientID)
                                             : stepToAdmission(id.patientID, id.guardianID);
            if (reached)
                ::closeInterface(window);
        });
    }
    return steps;
}

bool prepareNewGuardian(const QString &patientID)
{
    auto *guardians = showWindowOf<frmGuardiansMaintenance>();
    return guardians && guardians->startNewGuardian(patientID);
}

bool prepareNewAdmission(const QString &patientID, const QString &guardianID)
{
    auto *admissions = showWindowOf<frmAdmitPatient>();
    return admissions && admissions->startNewAdmission(patientID, guardianID);
}

bool stepToPatient(const QString &patientID)
{
    return stepTo<frmInpatientsMaintenance>(patientID, inpatientRowOf, {});
}

bool stepToGuardian(const QString &patientID)
{
    // The reference capture holds because stepTo calls startNew before it returns, while patientID
    // is still alive.
    return stepTo<frmGuardiansMaintenance>(patientID, guardianRowOf,
                                           [&] { return prepareNewGuardian(patientID); });
}

bool stepToAdmission(const QString &patientID, const QString &guardianID)
{
    return stepTo<frmAdmitPatient>(patientID, openAdmissionRowOf,
                                   [&] { return prepareNewAdmission(patientID, guardianID); });
}

RefusalCheck handOverIdsCheck(const QLineEdit *patient, const QLineEdit *guardian)
{
    // The boxes are read when the check runs, not when it is built. A null guardian box checks the
    // patient alone.
    return {.decides =
                [patient, guardian](const Database &db) {
                    return unstoredIdRefusal(db, patient->text(),
                                             guardian ? std::optional(guardian->text())
                                                      : std::nullopt);
                },
            .onUpdate = false};
}
