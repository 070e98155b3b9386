#pragma once

#include "common/BoxForm.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

// Lets the signed-in user replace the own password; no other account can be reached from here.
class frmChangePassword : public QWidget
{
    Q_OBJECT
public:
    explicit frmChangePassword(QWidget *parent = nullptr);

    void save();

    QLineEdit *txtUsername;
    QLineEdit *txtOldPassword;
    QLineEdit *txtNewPassword;
    QLineEdit *txtConfirmPassword;
    QPushButton *cmdSave;
    QPushButton *cmdClose;

private:
    void declareChecks();
    Reading<qint64> accountReading(const Database &db) const;

    BoxForm *m_form;
    ReadKey<qint64> m_account; // the stage that reads the account's row for the write
};
