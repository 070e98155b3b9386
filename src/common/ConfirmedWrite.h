#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>

class Database;

// A write the user confirms first: the question, the write it guards and what is said after.
struct ConfirmedWrite
{
    QString question = {};
    QString questionTitle = {};
    // True: Enter answers No (a question whose Yes cannot be undone, as a Delete's).
    bool defaultNo = false;
    // Runs after Yes, inside one transaction. Whatever it checked before the question it checks
    // again here: a WriteRefused thrown here rolls everything back and shows its own message, as
    // a database failure shows the database's.
    std::function<void(Database &)> write = {};
    // Runs once the write has committed, before the success message: the window shows what was
    // stored.
    std::function<void()> written = {};
    // The success message; read after the write, so the write may add to it.
    QString done = {};
    QString doneTitle = {};
    // No answers "No Modifications Have Taken Place!", or `declined` where given; false: No says
    // nothing.
    bool sayNoModifications = true;
    QString declined = {};
    QString declinedTitle = {};
    QMessageBox::Icon declinedIcon = QMessageBox::Warning;
    // The connection the write runs on; none: the program's current one.
    std::shared_ptr<Database> database = {};
};

enum class WriteOutcome {
    Written,  // committed and said so
    Declined, // No: nothing written
    Failed,   // refused or failed inside the transaction: nothing written, the reason shown
};

// Asks, writes after Yes and says how it went; nothing escapes it. `settle` runs after
// `written`, before the success message (the buttons' states after a write).
WriteOutcome confirmAndWrite(const ConfirmedWrite &write, const std::function<void()> &settle = {});
