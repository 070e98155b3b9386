#pragma once

#include "common/BoxForm.h"

#include <QVariant>
#include <QWidget>
#include <optional>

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
    // The old password typed, checked against the stored value: kept until either changes.
    struct OldPasswordCheck
    {
        QVariant stored;
        bool matches;
    };
    mutable std::optional<OldPasswordCheck> m_oldChecked;
};
