#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QPushButton;

// The fixed list every stored specialization comes from.
extern const QStringList doctorSpecializations;

// Chooses a specialization for the doctors window; OK writes it into the box given.
class frmDoctorSpecializationWizard : public QDialog
{
    Q_OBJECT
public:
    explicit frmDoctorSpecializationWizard(QLineEdit *target, QWidget *parent = nullptr);

    QListWidget *lstSpecializations = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    QPointer<QLineEdit> m_target;
};
