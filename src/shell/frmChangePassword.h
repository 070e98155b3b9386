#pragma once

#include "data/Recordset.h"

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
    bool findSignedInAccount();
    bool oldPasswordMatches() const; // against the account row read last
    void refuseOldPassword();

    RecordsetPtr m_accounts;
};
