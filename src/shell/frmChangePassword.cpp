#include "frmChangePassword.h"

#include "common/BoxForm.h"
#include "common/CloseInterface.h"
#include "common/ConfirmedWrite.h"
#include "common/Messages.h"
#include "common/PictureIcon.h"
#include "common/WriteRefused.h"
#include "data/Passwords.h"
#include "data/UserAccounts.h"
#include "data/Variables.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QString oldPasswordWrongText = QStringLiteral(
    "Error! The Old Password You Provided Was Incorrect! Please Check Your Password!");
const QString oldPasswordWrongTitle = QStringLiteral("Password Mismatch!");
} // namespace

frmChangePassword::frmChangePassword(QWidget *parent)
    : QWidget(parent), cmdSave(new QPushButton), cmdClose(new QPushButton),
      m_form(new BoxForm(this, nullptr, QStringLiteral("User Account Information ")))
{
    setObjectName(QStringLiteral("frmChangePassword"));
    setWindowTitle(QStringLiteral("Change Password Module"));
    using Box = RecordBox;
    txtUsername = m_form->addLineBox(QStringLiteral("txtUsername"), QStringLiteral("Username :"),
                                     {.flags = Box::Unbound | Box::Locked});
    const auto password = [this](const QString &name, const QString &label, Box::Flags flags) {
        QLineEdit *box = m_form->addLineBox(name, label, {.flags = Box::Unbound | flags});
        box->setEchoMode(QLineEdit::Password);
        box->setMaxLength(maxPasswordLength);
        return box;
    };
    txtOldPassword =
        password(QStringLiteral("txtOldPassword"), QStringLiteral("Old Password :"), {});
    // An empty password would sign in with nothing typed; it is compulsory, as in the accounts
    // window.
    txtNewPassword = password(QStringLiteral("txtNewPassword"), QStringLiteral("New Password :"),
                              Box::Compulsory);
    txtConfirmPassword =
        password(QStringLiteral("txtConfirmPassword"), QStringLiteral("Confirm Password :"), {});
    declareChecks();
    m_form->panelsOverWindow(); // it has none: the group keeps no room for them
    m_form->finish();
    txtUsername->setEnabled(false);
    txtUsername->setAlignment(Qt::AlignCenter);
    QFont bold = txtUsername->font();
    bold.setBold(true);
    txtUsername->setFont(bold);

    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    dressAsPicture(cmdSave, QStyle::SP_DialogSaveButton, tr("Save"));
    dressAsPicture(cmdClose, QStyle::SP_DialogCloseButton, tr("Close"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto *column = new QVBoxLayout;
    column->addWidget(m_form->area());
    column->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(column);
    layout->addStretch();
    column->addStretch();

    txtUsername->setText(currentUserID);
    // The user name takes no typing: the first keys go into the old password.
    txtOldPassword->setFocus();
    connect(txtOldPassword, &QLineEdit::textChanged, this, [this] { m_oldChecked.reset(); });

    connect(cmdSave, &QPushButton::clicked, this, &frmChangePassword::save);
    connect(cmdClose, &QPushButton::clicked, this, [this] { askToCloseInterface(this); });
}

// Save's checks in the order they are told: the signed-in account still there and the old
// password (read again inside the write: it may have been changed elsewhere meanwhile), the new
// one given, then typed alike twice.
void frmChangePassword::declareChecks()
{
    m_account = m_form->checks().addReading<qint64>(
        {.name = "the signed-in account",
         .read = [this](const Database &db, BoxOperation) { return accountReading(db); },
         .focus = txtOldPassword,
         .refused =
             [this](const std::optional<qint64> &account) {
                 // An account removed since the sign-in has no password to change: the window
                 // closes without a word.
                 if (account)
                     txtOldPassword->clear();
                 else
                     closeInterface(this);
             }});
    m_form->checks().addCompulsoryStage();
    m_form->checks().addCheck(
        {.decides = [this] { return txtNewPassword->text() == txtConfirmPassword->text(); },
         .message = QStringLiteral(
             "Error! The New Passwords You Provided Do Not Match! Please Check Your Passwords!"),
         .title = QStringLiteral("Password Mismatch!"),
         .focus = txtNewPassword,
         .refused =
             [this] {
                 txtNewPassword->clear();
                 txtConfirmPassword->clear();
             }});
}

// The signed-in user's account row as stored, refused (silently) when it is gone or when the old
// password typed does not match it.
Reading<qint64> frmChangePassword::accountReading(const Database &db) const
{
    const std::optional<StoredPassword> account = storedPassword(db, currentUserID);
    if (!account)
        return {.refusal = WriteRefused(QString(), QString())};
    // The stage runs again inside the write: a stored hash unchanged since it was checked
    // against the same typed text needs no second check, which would hold the file meanwhile.
    if (!m_oldChecked || m_oldChecked->stored != account->hash)
        m_oldChecked =
            OldPasswordCheck{account->hash, passwordMatches(txtOldPassword->text(), account->hash)};
    return {.value = account->rowId,
            .refusal =
                refusedWhen(!m_oldChecked->matches, oldPasswordWrongText, oldPasswordWrongTitle)};
}

void frmChangePassword::save()
{
    // The hash takes long: made before the write's transaction, it holds nothing of the file.
    QString hash;
    const auto write = [&](Database &db, const StageReads &reads) {
        setPasswordHash(db, reads.of(m_account), hash);
    };
    switch (confirmAndWrite(m_form->checks(), BoxOperation::Save,
                            {.question = QStringLiteral("Are You Sure You Wish To Change Your "
                                                        "Password?"),
                             .questionTitle = QStringLiteral("Change Password?"),
                             .prepare = [&] { hash = makePasswordHash(txtNewPassword->text()); },
                             .write = write,
                             .done = QStringLiteral("Your Password Has Been Changed Successfully!"),
                             .doneTitle = QStringLiteral("Password Changed Succesfully!")})) {
    case WriteOutcome::Refused:
    case WriteOutcome::Failed:
        return;
    case WriteOutcome::Declined:
    case WriteOutcome::Written:
        closeInterface(this);
        return;
    }
}
