#pragma once

#include "common/PatientCriteria.h"
#include "common/PickList.h"

// A patient list of the registration windows, which load the chosen patient
// (RecordWindow::loadsChosenRow): Close returns the window to its opening state.
class PatientSearchWizard : public PickList
{
    Q_OBJECT
public:
    PatientSearchWizard(QWidget *caller, Setup setup);
};

// How the lists of the patient windows label their search bar.
enum class SearchLabels { Spaced, Plain }; // "Criteria :" / "Search For :", or without the colon

// A list of the patient windows: its caption repeated as a header band (unless setup names a
// header of its own), the program's name as footer, and the search labels.
PickList::Setup patientWindowListSetup(PickList::Setup setup,
                                       SearchLabels labels = SearchLabels::Spaced);
