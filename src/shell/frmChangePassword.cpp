#include "frmChangePassword.h"

#include "common/KeyFilter.h"
#include "common/PictureIcon.h"

#include "common/BoxForm.h"
#include "common/CloseInterface.h"
#include "common/ConfirmedWrite.h"
#include "common/Messages.h"
#include "common/Texts.h"
#include "common/WriteRefused.h"
#include "data/Passwords.h"
#include "data/SharedRecordsets.h"
#include "data/Variables.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QString oldPasswordWrongText = QStringLiteral(
    "Error! The Old Password You Provided Was Incorrect! Please Check Your Password!");
const QString oldPasswordWrongTitle = QStringLiteral("Password Mismatch!");

QLineEdit *passwordBox(const char *name)
{
    auto *box = new QLineEdit;
    box->setObjectName(QLatin1StringView(name));
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(maxPasswordLength);
    return box;
}

} // namespace

frmChangePassword::frmChangePassword(QWidget *parent)
    : QWidget(parent), txtUsername(new QLineEdit), txtOldPassword(passwordBox("txtOldPassword")),
      txtNewPassword(passwordBox("txtNewPassword")),
      txtConfirmPassword(passwordBox("txtConfirmPassword")), cmdSave(new QPushButton),
      cmdClose(new QPushButton)
{
    setObjectName(QStringLiteral("frmChangePassword"));
    setWindowTitle(QStringLiteral("Change Password Module"));
    txtUsername->setObjectName(QStringLiteral("txtUsername"));
    lockBox(txtUsername);
    txtUsername->setEnabled(false);
    txtUsername->setAlignment(Qt::AlignCenter);
    QFont bold = txtUsername->font();
    bold.setBold(true);
    txtUsername->setFont(bold);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    dressAsPicture(cmdSave, QStyle::SP_DialogSaveButton, tr("Save"));
    dressAsPicture(cmdClose, QStyle::SP_DialogCloseButton, tr("Close"));
    for (QLineEdit *box : {txtUsername, txtOldPassword, txtNewPassword, txtConfirmPassword}) {
        box->setFixedWidth(280);
        KeyFilter::install(box, KeyFilter::None, {});
    }

    auto *group = new QGroupBox(QStringLiteral("User Account Information "));
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("Username :"), txtUsername);
    form->addRow(QStringLiteral("Old Password :"), txtOldPassword);
    form->addRow(QStringLiteral("New Password :"), txtNewPassword);
    form->addRow(QStringLiteral("Confirm Password :"), txtConfirmPassword);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto *column = new QVBoxLayout;
    column->addWidget(group);
    column->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(column);
    layout->addStretch();
    column->addStretch();

    runGuarded([this] {
        openConnection();
        openUserAccounts();
        m_accounts = rsUserAccounts;
    });
    txtUsername->setText(currentUserID);
    // The user name takes no typing: the first keys go into the old password.
    txtOldPassword->setFocus();

    connect(cmdSave, &QPushButton::clicked, this, &frmChangePassword::save);
    connect(cmdClose, &QPushButton::clicked, this, [this] { askToCloseInterface(this); });
}

// Reads the accounts afresh and stops on the signed-in user's row, if it still exists.
bool frmChangePassword::findSignedInAccount()
{
    if (m_accounts)
        m_accounts->requery();
    else {
        openUserAccounts();
        m_accounts = rsUserAccounts;
    }
    const int userID = m_accounts->columnIndex(u"UserID");
    for (m_accounts->moveFirst(); !m_accounts->eof(); m_accounts->moveNext())
        if (m_accounts->text(userID) == currentUserID)
            return true;
    return false;
}

void frmChangePassword::save()
{
    bool found = false;
    if (!runGuarded([&] { found = findSignedInAccount(); }))
        return;
    if (!found) {
        closeInterface(this);
        return;
    }
    if (!oldPasswordMatches()) {
        refuseOldPassword();
        return;
    }
    // An empty password would sign in with nothing typed; it is compulsory, as in the accounts
    // window.
    const bool empty = txtNewPassword->text().isEmpty();
    BoxForm::colourBox(txtNewPassword, empty ? BoxForm::missingColour() : BoxForm::filledColour());
    if (empty) {
        showMessage(compulsoryMessage, compulsoryTitle, QMessageBox::Critical);
        txtNewPassword->setFocus();
        return;
    }
    if (txtNewPassword->text() != txtConfirmPassword->text()) {
        showMessage(
            QStringLiteral(
                "Error! The New Passwords You Provided Do Not Match! Please Check Your Passwords!"),
            QStringLiteral("Password Mismatch!"), QMessageBox::Critical);
        txtNewPassword->clear();
        txtConfirmPassword->clear();
        txtNewPassword->setFocus();
        return;
    }
    bool changedSince = false;
    const auto write = [&](Database &) {
        // The password may have been changed elsewhere while the question was up.
        if (!findSignedInAccount() || !oldPasswordMatches()) {
            changedSince = true;
            throw WriteRefused(oldPasswordWrongText, oldPasswordWrongTitle);
        }
        m_accounts->setValue(u"Password", makePasswordHash(txtNewPassword->text()));
        m_accounts->update();
    };
    switch (confirmAndWrite({.question = QStringLiteral("Are You Sure You Wish To Change Your "
                                                        "Password?"),
                             .questionTitle = QStringLiteral("Change Password?"),
                             .write = write,
                             .done = QStringLiteral("Your Password Has Been Changed Successfully!"),
                             .doneTitle = QStringLiteral("Password Changed Succesfully!"),
                             .database = m_accounts->database()})) {
    case WriteOutcome::Failed:
        runGuarded([this] { m_accounts->cancelUpdate(); });
        if (changedSince) {
            txtOldPassword->clear();
            txtOldPassword->setFocus();
        }
        return;
    case WriteOutcome::Declined:
    case WriteOutcome::Written:
        closeInterface(this);
        return;
    }
}

bool frmChangePassword::oldPasswordMatches() const
{
    return passwordMatches(txtOldPassword->text(),
                           m_accounts->value(m_accounts->columnIndex(u"Password")));
}

void frmChangePassword::refuseOldPassword()
{
    showMessage(oldPasswordWrongText, oldPasswordWrongTitle, QMessageBox::Critical);
    txtOldPassword->clear();
    txtOldPassword->setFocus();
}
