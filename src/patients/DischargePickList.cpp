#include "DischargePickList.h"

#include "AdmissionPickLists.h"
#include "common/Messages.h"
#include "data/Connection.h"
#include "data/Values.h"
#include "frmDischargeDetailsMaintenance.h"

frmInpatientSearchDischarge::frmInpatientSearchDischarge(QWidget *caller)
    : PickList(caller, inpatientSearchSetup(QStringLiteral("frmInpatientSearchDischarge")))
{
}

bool frmInpatientSearchDischarge::applyAllowed(const Recordset &rs)
{
    // The admission is the patient's latest without a discharge, and only its own payments count.
    const QString patientID = rs.text(u"PatientID");
    DischargeRefusal refusal = DischargeRefusal::None;
    if (!runGuarded([&] {
            const Database &db = *currentConnection();
            m_admission = findOpenAdmission(db, patientID);
            refusal = m_admission ? dischargeRefusal(db, patientID, m_admission->admissionID)
                                  : DischargeRefusal::NotAdmitted;
        }))
        return false;
    showDischargeRefusal(refusal);
    return refusal == DischargeRefusal::None;
}

void frmInpatientSearchDischarge::applyRow(const Recordset &rs, QWidget *caller)
{
    if (auto *window = qobject_cast<frmDischargeDetailsMaintenance *>(caller))
        window->showChosenPatient(rs.text(u"FirstName"), rs.text(u"Surname"),
                                  m_admission->admissionID, rs.text(u"PatientID"),
                                  toDisplay(ColumnKind::Date, m_admission->admissionDate),
                                  toDisplay(ColumnKind::Time, m_admission->admissionTime));
}
