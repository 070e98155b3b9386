#include "frmManageUserAccounts.h"

#include "common/Messages.h"
#include "data/Connection.h"
#include "data/Passwords.h"
#include "data/SharedRecordsets.h"
#include "data/UserAccounts.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <stdexcept>
#include <utility>

namespace {
const QString administrator = QStringLiteral("Administrator");
} // namespace

frmManageUserAccounts::frmManageUserAccounts(QWidget *parent)
    : RecordWindow(parent,
                   {.table = "UserAccount",
                    .open =
                        [] {
                            openConnection();
                            return openUserAccountsBrowse();
                        },
                    .name = QStringLiteral("frmManageUserAccounts"),
                    .caption = QStringLiteral("Manage User Accounts"),
                    .boxAreaTitle = QStringLiteral("Staff / User Information"),
                    .gridName = QStringLiteral("dgrdUserAccount"),
                    .gridCaption = QStringLiteral("User Account Information Table"),
                    .criteria = {{QStringLiteral("User ID"), QStringLiteral("UserID")},
                                 {QStringLiteral("First Name"), QStringLiteral("FirstName")},
                                 {QStringLiteral("Last Name"), QStringLiteral("LastName")},
                                 {QStringLiteral("Designation"), QStringLiteral("Designation")}}})
{
    picInvalidDataMsg = form()->addPanel(QStringLiteral("picInvalidDataMsg"), onlyLettersMessage);
    txtUserID = form()->addLineBox(QStringLiteral("txtUserID"), QStringLiteral("Staff/User ID :"),
                                   {.flags = Box::Identifier});
    txtFirstName = form()->addLineBox(
        QStringLiteral("txtFirstName"), QStringLiteral("First Name :"),
        {.flags = Box::Compulsory, .filter = KeyFilter::Letters, .panel = picInvalidDataMsg});
    txtLastName = form()->addLineBox(
        QStringLiteral("txtLastName"), QStringLiteral("Last Name :"),
        {.flags = Box::Compulsory, .filter = KeyFilter::Letters, .panel = picInvalidDataMsg});
    txtEmail =
        form()->addLineBox(QStringLiteral("txtEmail"), QStringLiteral("* E-mail :"),
                           {.column = QStringLiteral("EMail"),
                            .given = {.uses = GivenText::WrittenWhenEmpty | GivenText::Selected}});
    cboDesignation = form()->addListBox(
        QStringLiteral("cboDesignation"), QStringLiteral("Designation :"),
        {administrator, QStringLiteral("Inpatient Staff"), QStringLiteral("Outpatient Staff"),
         QStringLiteral("Cashier"), QStringLiteral("Receptionist")},
        {.flags = Box::Compulsory});
    // The login details stand in a group of their own under the staff details, both beside the
    // record buttons: side by side they would push the buttons off a 1366-wide screen. They are
    // compulsory when an account is made, and written only then.
    form()->beginGroup(QStringLiteral("fraAccount"), QStringLiteral("User Account Information"));
    const Box::Flags account = Box::Compulsory | Box::NotWritten;
    txtUsername = form()->addLineBox(QStringLiteral("txtUsername"), QStringLiteral("Username :"),
                                     {.flags = account | Box::Locked});
    txtUsername->setAlignment(Qt::AlignCenter);
    txtPassword = form()->addLineBox(QStringLiteral("txtPassword"), QStringLiteral("Password :"),
                                     {.flags = account});
    txtConfirmation =
        form()->addLineBox(QStringLiteral("txtConfirmation"), QStringLiteral("Confirm Password"),
                           {.flags = account | Box::Unbound});
    // On with the other fields, and demanded only when an account is made.
    form()->addRule({.when = [] { return true; },
                     .controls = {txtUsername, txtPassword, txtConfirmation},
                     .demandedWhen = [this] { return mode() == Mode::Adding; }});
    for (QLineEdit *box : {txtPassword, txtConfirmation}) {
        box->setEchoMode(QLineEdit::Password);
        box->setMaxLength(maxPasswordLength);
    }
    setDeleteQuestion([this] {
        return QStringLiteral("Are You Sure You Wish To Delete User ID ") + txtUserID->text() +
               QStringLiteral("'s Record?");
    });
    declareChecks();
    finishSetup();
}

// A grid pick, by click or keys, shows none of the account's login details; the moves leave
// these boxes alone.
void frmManageUserAccounts::rowPicked()
{
    for (QLineEdit *box : {txtUsername, txtPassword, txtConfirmation})
        box->clear();
}

void frmManageUserAccounts::clearAllFields()
{
    const int designation = cboDesignation->currentIndex();
    RecordWindow::clearAllFields();
    cboDesignation->setCurrentIndex(designation);
}

// The passwords, (Save) the e-mail, the compulsory boxes, then what the stored accounts allow:
// (Save) a free login name, (Update, Delete) an administrator left.
void frmManageUserAccounts::declareChecks()
{
    form()->checks().addCheck(
        {.decides = [this] { return txtPassword->text() == txtConfirmation->text(); },
         .message = QStringLiteral("Error! The Passwords You Provided Do Not Match"),
         .title = QStringLiteral("Password Mismatch!")});
    // An e-mail given holds one "@": none and more than one are told apart, and either empties
    // the box.
    const auto ats = [this] { return txtEmail->text().count(QLatin1Char('@')); };
    const auto emptyEmail = [this] { txtEmail->clear(); };
    form()->checks().addCheck(
        {.decides = [this, ats] { return txtEmail->text().isEmpty() || ats() != 0; },
         .message =
             QStringLiteral("Error! The Email ID You Provided Does Not Contain The @ Symbol!"),
         .title = QStringLiteral("No @ Symbol!"),
         .refused = emptyEmail,
         .onUpdate = false});
    form()->checks().addCheck(
        {.decides = [ats] { return ats() <= 1; },
         .message =
             QStringLiteral("Error! The Email ID You Provided Can Contain Only One @ Symbol!"),
         .title = QStringLiteral("Too Many @ Symbols!"),
         .refused = emptyEmail,
         .onUpdate = false});
    form()->checks().addCompulsoryStage();
    form()->checks().addCheck(
        {.decides =
             [this](const Database &db) {
                 return refusedWhen(isUsernameTaken(db, txtUsername->text()),
                                    QStringLiteral("Error! The Username ") + txtUsername->text() +
                                        QStringLiteral(" Is Already In Use! No Two "
                                                       "Accounts Can Share A "
                                                       "Username!"),
                                    QStringLiteral("Username In Use!"));
             },
         .onUpdate = false});
    const auto lastAdministrator = [this](const char *refused) {
        return [this, refused](const Database &db) {
            return refusedWhen(isLastAdministrator(db, shownRowId()),
                               QStringLiteral("Error! This Is The Last Administrator Account! ") +
                                   QLatin1String(refused),
                               QStringLiteral("Last Administrator!"));
        };
    };
    form()->checks().addCheck(
        {.decides =
             [this, refusal = lastAdministrator("It Cannot Be Given Another "
                                                "Designation!")](const Database &db) {
                 return cboDesignation->currentText() == administrator ? std::nullopt : refusal(db);
             },
         .onSave = false});
    form()->checks().addCheck({.decides = lastAdministrator("It Cannot Be Deleted!"),
                               .onSave = false,
                               .onUpdate = false,
                               .onDelete = true});
}

// The login name is the identifier, moved on past any login name already in use.
void frmManageUserAccounts::newRecordStarted(const NextId &id)
{
    NextId login = id;
    runGuarded([&] {
        while (isUsernameTaken(*currentConnection(), login.id)) {
            const std::optional<QString> next =
                generateNextID(QStringLiteral("EMP"), login.number + 1);
            if (!next)
                break;
            login = {*next, login.number + 1};
        }
    });
    txtUserID->setText(login.id);
    txtUsername->setText(login.id);
}

void frmManageUserAccounts::prepareRecord(Operation op)
{
    if (op == Operation::Save)
        m_passwordHash = makePasswordHash(txtPassword->text());
}

// The browse rows lack the login name and the password, so a new account is written through a
// recordset of the whole table holding no row but the new one; the browse then shows it.
void frmManageUserAccounts::storeRecord(Recordset &rs, Operation op, const StageReads &)
{
    if (op == Operation::Update) {
        rs.update();
        return;
    }
    const RecordsetPtr account = Recordset::openTable(rs.database(), tableDef(u"UserAccount"),
                                                      QStringLiteral("UserID"), txtUserID->text());
    account->addNew();
    form()->write(*account);
    account->setValue(u"Username", txtUsername->text());
    if (m_passwordHash.isEmpty())
        throw std::logic_error("an account saved without its password's hash");
    account->setValue(u"Password", std::exchange(m_passwordHash, QString()));
    account->update();
    rs.cancelUpdate();
    rs.requery();
}
