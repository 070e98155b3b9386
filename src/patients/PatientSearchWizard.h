#pragma once

#include "common/PickList.h"

// A pick-list that loads a patient into the registration window that opened it; its Close
// returns that window to its opening state.
class PatientSearchWizard : public PickList
{
    Q_OBJECT
public:
    PatientSearchWizard(QWidget *caller, Setup setup);

protected:
    void applyRow(const Recordset &rs, QWidget *caller) override;
    void closeButton() override;
};

// The criteria of the patient lists of both registration windows.
QList<RecordCriterion> patientCriteria();

// The search labels of the lists that word them "Criteria :" and "Search For :".
void spacedSearchLabels(PickList *list);
