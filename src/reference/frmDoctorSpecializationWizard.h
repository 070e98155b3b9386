#pragma once

#include "common/PickList.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QListWidget;
class QPushButton;

// The fixed list every stored specialization comes from.
extern const QStringList doctorSpecializations;

// Chooses a specialization for the window that opens it. Its rows have one column,
// "Specialization": OK hands the chosen one back as every list does, filling the boxes the
// caller's Chosen names (never once the caller has gone), and the caller gets the focus back as
// from every list.
class frmDoctorSpecializationWizard : public QDialog
{
    Q_OBJECT
public:
    frmDoctorSpecializationWizard(QWidget *caller, PickList::Chosen chosen);

    QListWidget *lstSpecializations = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    QPointer<QWidget> m_caller;
    QPointer<QWidget> m_openedFrom; // the caller's control that had the focus as it opened
    PickList::Chosen m_chosen;
    bool m_handedOver = false;
};
