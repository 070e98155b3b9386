/*
 * Declares the room window with its boxes and buttons public. It holds the two pick lists it
 * opens, both guarded pointers.
 */
#pragma once

#include "common/RecordWindow.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class frmDepartmentSearchWizardRooms;
class frmWardSearchWizard;

// The hospital's rooms, each in one ward of one department, with its cost per day.
class frmRoomsMaintenance : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmRoomsMaintenance(QWidget *parent = nullptr);

    QLineEdit *txtRoomID;
    QLineEdit *txtRoomNumber;
    QLineEdit *txtDepartmentID;
    QLineEdit *txtDepartmentName;
    QLineEdit *txtWardID;
    QLineEdit *txtWardNumber;
    QLineEdit *txtRoomCost;
    QPlainTextEdit *txtAdditionalNotes;
    QPushButton *cmdDepartmentSearchWizard;
    QPushButton *cmdWardSearchWizard;

private:
    void showWardList();

    // Guarded pointers: QPointer turns null when the pick list is destroyed, so a closed list is
    // not touched again.
    QPointer<frmDepartmentSearchWizardRooms> m_departmentList;
    QPointer<frmWardSearchWizard> m_wardList;
};
