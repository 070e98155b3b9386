#pragma once

#include "data/Recordset.h"

#include <QWidget>

class BoxForm;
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
    bool findSignedInAccount();
    bool signedInAccountStays();
    bool oldPasswordMatches() const; // against the account row read last

    BoxForm *m_form;
    RecordsetPtr m_accounts;
};
