#pragma once

#include <QList>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;
class QWidget;
class RecordWindow;
struct RefusalCheck;

// The inpatient road: Step 1 registers the patient, Step 2 the guardian, Step 3 the admission.
// A confirmed save hands the new identifier on to the next step; the Step buttons show the same
// patient's record in another step's window. Each call reaches its window through the registry
// and answers false, saying why, when that window holds a new record not yet saved, which a
// hand-over never overwrites.

struct StepButtons
{
    QPushButton *cmdStep1, *cmdStep2, *cmdStep3;
};
// What a Step button hands on: the patient shown and (from Step 2) the guardian.
struct StepIds
{
    QString patientID;
    QString guardianID = {};
};
// The buttons "Step 1" to "Step 3" of a window of the road, which owns their state and their
// clicks: the window's own step is never enabled; the others lead on while a record is shown,
// Step 3 only from Step 2, which names the guardian. A Step that reached its window closes this
// one. The window places them (RecordWindow::addTopRow).
StepButtons addStepBar(RecordWindow *window, int ownStep, std::function<StepIds()> ids);

// A new guardian of the patient in the guardian window (after Step 1's save, or when the
// patient has none yet).
bool prepareNewGuardian(const QString &patientID);
// A new admission of the patient and guardian in the Step 3 window.
bool prepareNewAdmission(const QString &patientID, const QString &guardianID);

// The Step buttons. Each shows the patient's record in its window: the patient, the patient's
// first guardian, the patient's admission (the latest without a discharge). A guardian or
// admission not found is started new for a stored patient, so a road left off can be taken up
// again. With no patient shown, or none stored to start for, the button says so and changes
// nothing.
bool stepToPatient(const QString &patientID);
bool stepToGuardian(const QString &patientID);
// An admission started new names the guardian given.
bool stepToAdmission(const QString &patientID, const QString &guardianID);

// A new guardian or admission may only name a stored patient (and, for an admission, a stored
// guardian): Save's stage for the identifiers in these boxes.
RefusalCheck handOverIdsCheck(const QLineEdit *patient, const QLineEdit *guardian = nullptr);
