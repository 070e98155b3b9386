#pragma once

#include "common/RecordWindow.h"

// The staff accounts. The grid, the moves, the search, Update and Delete work on a browse without
// the login name and password; an account's login name and password are written once, when it is
// made.
class frmManageUserAccounts : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmManageUserAccounts(QWidget *parent = nullptr);

    QLabel *picInvalidDataMsg;
    QLineEdit *txtUserID;
    QLineEdit *txtFirstName;
    QLineEdit *txtLastName;
    QLineEdit *txtEmail;
    QComboBox *cboDesignation;
    QLineEdit *txtUsername;
    QLineEdit *txtPassword;
    QLineEdit *txtConfirmation;

    void clearAllFields() override;

protected:
    void newRecordStarted(const NextId &id) override;
    void prepareRecord(Operation op) override;
    void storeRecord(Recordset &rs, Operation op, const StageReads &reads) override;
    void rowPicked() override;

private:
    void declareChecks();

    QString m_passwordHash; // a new account's, made before its Save's transaction
};
