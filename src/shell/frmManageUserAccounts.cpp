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
#include <QTableView>

namespace {
const QString administrator = QStringLiteral("Administrator");
} // namespace

frmManageUserAccounts::frmManageUserAccounts(QWidget *parent)
    : RecordWindow(parent,
                   {.table = "UserAccount",
                    .open =
                        [this] {
                            openConnection();
                            openUserAccounts();
                            m_accounts = rsUserAccounts;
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
    picInvalidDataMsg = addPanel(QStringLiteral("picInvalidDataMsg"), onlyLettersMessage);
    txtUserID = addLineBox(QStringLiteral("txtUserID"), QStringLiteral("Staff/User ID :"),
                           {.flags = Box::Identifier});
    txtFirstName = addLineBox(
        QStringLiteral("txtFirstName"), QStringLiteral("First Name :"),
        {.flags = Box::Compulsory, .filter = KeyFilter::Letters, .panel = picInvalidDataMsg});
    txtLastName = addLineBox(
        QStringLiteral("txtLastName"), QStringLiteral("Last Name :"),
        {.flags = Box::Compulsory, .filter = KeyFilter::Letters, .panel = picInvalidDataMsg});
    txtEmail = addLineBox(QStringLiteral("txtEmail"), QStringLiteral("* E-mail :"),
                          {.flags = Box::DashWhenEmpty, .column = QStringLiteral("EMail")});
    cboDesignation = addListBox(QStringLiteral("cboDesignation"), QStringLiteral("Designation :"),
                                {administrator, QStringLiteral("Inpatient Staff"),
                                 QStringLiteral("Outpatient Staff"), QStringLiteral("Cashier"),
                                 QStringLiteral("Receptionist")},
                                {.flags = Box::Compulsory});
    txtUsername = addLineBox(QStringLiteral("txtUsername"), QStringLiteral("Username :"),
                             {.flags = Box::Locked | Box::NotWritten});
    txtUsername->setAlignment(Qt::AlignCenter);
    txtPassword = addLineBox(QStringLiteral("txtPassword"), QStringLiteral("Password :"),
                             {.flags = Box::NotWritten});
    txtConfirmation = addLineBox(QStringLiteral("txtConfirmation"),
                                 QStringLiteral("Confirm Password"), {.flags = Box::Unbound});
    txtPassword->setEchoMode(QLineEdit::Password);
    txtConfirmation->setEchoMode(QLineEdit::Password);
    setDeleteQuestion([this] {
        return QStringLiteral("Are You Sure You Wish To Delete User ID ") + txtUserID->text() +
               QStringLiteral("'s Record?");
    });
    finishSetup();
    placeAccountBoxes();

    // A grid pick shows none of the account's login details; the moves leave these boxes alone.
    const auto emptyAccountBoxes = [this] {
        for (QLineEdit *box : {txtUsername, txtPassword, txtConfirmation})
            box->clear();
    };
    connect(grid, &QTableView::clicked, this, emptyAccountBoxes);
    connect(grid, &QTableView::activated, this, emptyAccountBoxes);
}

// The login name and passwords stand in a group of their own under the staff details, both
// beside the record buttons: side by side they would push the buttons off a 1366-wide screen.
void frmManageUserAccounts::placeAccountBoxes()
{
    auto *staff = findChild<QGroupBox *>(QStringLiteral("fraInformation"));
    auto *staffGrid = staff ? qobject_cast<QGridLayout *>(staff->layout()) : nullptr;
    auto *top = layout() && layout()->count()
                    ? qobject_cast<QBoxLayout *>(layout()->itemAt(0)->layout())
                    : nullptr;
    if (!staffGrid || !top)
        return;
    auto *account = new QGroupBox(QStringLiteral("User Account Information"), this);
    account->setObjectName(QStringLiteral("fraAccount"));
    auto *accountGrid = new QGridLayout(account);
    int row = 0;
    int labelWidth = 0;
    for (QWidget *box : boxes()) {
        auto *label = findChild<QLabel *>(QStringLiteral("lbl") + box->objectName().mid(3));
        if (label)
            labelWidth = std::max(labelWidth, label->sizeHint().width());
        if (box != txtUsername && box != txtPassword && box != txtConfirmation)
            continue;
        accountGrid->addWidget(label, row, 0);
        accountGrid->addWidget(box, row, 1);
        ++row;
    }
    // The boxes of both groups stand in one column.
    staffGrid->setColumnMinimumWidth(0, labelWidth);
    accountGrid->setColumnMinimumWidth(0, labelWidth);
    accountGrid->setColumnStretch(2, 1);

    const int at = top->indexOf(staff);
    top->removeWidget(staff);
    auto *groups = new QVBoxLayout;
    groups->addWidget(staff);
    groups->addWidget(account);
    top->insertLayout(at, groups);

    // Moving the boxes into the new group must not change where Tab takes the user.
    QList<QWidget *> order = boxes();
    order << cmdAddNew;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmManageUserAccounts::clearAllFields()
{
    const int designation = cboDesignation->currentIndex();
    RecordWindow::clearAllFields();
    cboDesignation->setCurrentIndex(designation);
}

bool frmManageUserAccounts::passwordsMatch()
{
    if (txtPassword->text() == txtConfirmation->text())
        return true;
    showMessage(QStringLiteral("Error! The Passwords You Provided Do Not Match"),
                QStringLiteral("Password Mismatch!"), QMessageBox::Critical);
    return false;
}

bool frmManageUserAccounts::emailHasOneAt()
{
    const qsizetype ats = txtEmail->text().count(QLatin1Char('@'));
    if (txtEmail->text().isEmpty() || ats == 1)
        return true;
    if (ats == 0)
        showMessage(
            QStringLiteral("Error! The Email ID You Provided Does Not Contain The @ Symbol!"),
            QStringLiteral("No @ Symbol!"), QMessageBox::Critical);
    else
        showMessage(
            QStringLiteral("Error! The Email ID You Provided Can Contain Only One @ Symbol!"),
            QStringLiteral("Too Many @ Symbols!"), QMessageBox::Critical);
    txtEmail->clear();
    return false;
}

// Update needs the names and the designation; Save also the login name and both passwords.
// Every compulsory box is coloured, and the message is shown once.
bool frmManageUserAccounts::compulsoryFilled(Operation op)
{
    bool accountMissing = false;
    if (op == Operation::Save)
        for (QLineEdit *box : {txtUsername, txtPassword, txtConfirmation}) {
            colourBox(box, box->text().isEmpty() ? missingColour() : filledColour());
            accountMissing = accountMissing || box->text().isEmpty();
        }
    if (textfieldsValidations())
        return false;
    if (accountMissing)
        showMessage(QStringLiteral(
                        "Error! Please Fill-in The Highlighted Textfields! They Are Compulsory!"),
                    QStringLiteral("Please Fill Highlighted Textfields"), QMessageBox::Critical);
    return !accountMissing;
}

bool frmManageUserAccounts::checksPass(Operation op)
{
    if (!passwordsMatch())
        return false;
    if (op == Operation::Save && !emailHasOneAt())
        return false;
    if (!compulsoryFilled(op))
        return false;
    if (op == Operation::Save) {
        bool taken = false;
        if (!runGuarded(
                [&] { taken = isUsernameTaken(*currentConnection(), txtUsername->text()); }))
            return false;
        if (taken) {
            showMessage(
                QStringLiteral("Error! The Username ") + txtUsername->text() +
                    QStringLiteral(" Is Already In Use! No Two Accounts Can Share A Username!"),
                QStringLiteral("Username In Use!"), QMessageBox::Critical);
            return false;
        }
        return true;
    }
    if (cboDesignation->currentText() == administrator)
        return true;
    bool last = false;
    if (!runGuarded([&] { last = isLastAdministrator(*currentConnection(), shownRowId()); }))
        return false;
    if (last)
        showMessage(QStringLiteral(
                        "Error! This Is The Last Administrator Account! It Cannot Be Given Another "
                        "Designation!"),
                    QStringLiteral("Last Administrator!"), QMessageBox::Critical);
    return !last;
}

bool frmManageUserAccounts::deleteAllowed()
{
    bool last = false;
    if (!runGuarded([&] { last = isLastAdministrator(*currentConnection(), shownRowId()); }))
        return false;
    if (last)
        showMessage(
            QStringLiteral("Error! This Is The Last Administrator Account! It Cannot Be Deleted!"),
            QStringLiteral("Last Administrator!"), QMessageBox::Critical);
    return !last;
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
    if (m_accounts)
        runGuarded([this] { m_accounts->addNew(); });
}

void frmManageUserAccounts::writeRecord(Recordset &rs, Operation op)
{
    if (op == Operation::Update) {
        RecordWindow::writeRecord(rs, op); // the five browse columns only
        return;
    }
    if (!m_accounts || !m_accounts->isAdding())
        throw DbError(QStringLiteral("The new account could not be prepared."));
    m_accounts->setValue(u"UserID", txtUserID->text());
    m_accounts->setValue(u"FirstName", txtFirstName->text());
    m_accounts->setValue(u"LastName", txtLastName->text());
    m_accounts->setValue(u"EMail", txtEmail->text());
    m_accounts->setValue(u"Designation", cboDesignation->currentText());
    m_accounts->setValue(u"Username", txtUsername->text());
    m_accounts->setValue(u"Password", makePasswordHash(txtPassword->text()));
}

void frmManageUserAccounts::storeRecord(Recordset &rs, Operation op)
{
    if (op == Operation::Update)
        rs.update();
    else {
        m_accounts->update();
        rs.cancelUpdate();
        rs.requery(); // the browse shows the new account
    }
}
