#pragma once

#include "common/RecordsetModel.h"

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableView;
class frmDoctorSearchWizardSchedule;
class frmSetUpChannelingSchedule;

// Where a doctor is chosen for setting up channeling hours; shows a Visiting doctor's visit
// times. No record buttons and no search of its own.
class frmDoctorScheduleMaintenance : public QWidget
{
    Q_OBJECT
public:
    explicit frmDoctorScheduleMaintenance(QWidget *parent = nullptr);
    ~frmDoctorScheduleMaintenance() override;

    QLineEdit *txtDoctorID;
    QPushButton *cmdDoctorSearchWizard, *cmdSetUpChannelingTimes, *cmdClose;
    QTableView *dgrdVisitingDoctorsVisitSchedule;

    // The pick-list's Apply: the doctor's id, and the visit times of a Visiting doctor.
    void applyDoctor(const QString &doctorId, const QString &category);

private:
    void setUpChannelingTimes();

    RecordsetModel *m_model;
    QPointer<frmDoctorSearchWizardSchedule> m_doctorList;
    QPointer<frmSetUpChannelingSchedule> m_setUp;
};
