#pragma once

#include <QHash>
#include <QMessageBox>
#include <QString>
#include <any>
#include <functional>
#include <stdexcept>

class CheckPipeline;
class Database;
enum class BoxOperation; // CheckPipeline.h

// Which of a pipeline's stages reads a value of type T for the write (CheckPipeline::addReading
// gives it).
template <typename T> class ReadKey
{
public:
    ReadKey() = default; // names no stage: a write asking with it is refused
private:
    friend class CheckPipeline;
    friend class StageReads;
    explicit ReadKey(int id) : m_id(id) {}
    int m_id = -1;
};

// What the form's reading stages read inside a write's transaction, handed to the write. Only
// confirmAndWrite fills one, once they have run again there: a write never gets a reading made
// before the question, nor one of a stage that did not run for it.
class StageReads
{
public:
    template <typename T> const T &of(ReadKey<T> key) const
    {
        const auto read = m_reads.constFind(key.m_id);
        if (read == m_reads.cend())
            throw std::logic_error("a write asked for what no stage read for it");
        return std::any_cast<const T &>(*read);
    }

private:
    friend class CheckPipeline;
    QHash<int, std::any> m_reads;
};

// A write the user confirms first: the question, the write it guards and what is said after.
struct ConfirmedWrite
{
    // Empty: the write goes ahead unasked (a window that asks nothing, as a doctor's week).
    QString question = {};
    QString questionTitle = {};
    // True: Enter answers No (a question whose Yes cannot be undone, as a Delete's).
    bool defaultNo = false;
    // Runs once the form's checks have passed, before the question: what the write takes from
    // the boxes as they were checked.
    std::function<void()> checked = {};
    // Runs after Yes, before the transaction opens: what the write needs that reads nothing of
    // the file and takes long (a password's hash), so that the file is not held meanwhile.
    std::function<void()> prepare = {};
    // Runs after Yes, inside the transaction, before the form's stages are checked again: what
    // the write needs to stand as it was shown (the record an Update changes, still stored so).
    std::function<void(Database &)> first = {};
    // Runs after Yes, inside one transaction, once the form's stages that read the database
    // have passed again, given what its reading stages read there. A WriteRefused thrown here
    // rolls everything back and shows its own message, as a database failure shows the
    // database's.
    std::function<void(Database &, const StageReads &)> write = {};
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
};

enum class WriteOutcome {
    Refused,  // a check before the question refused (it has told why): nothing asked
    Written,  // committed and said so
    Declined, // No: nothing written
    Failed,   // refused or failed inside the transaction: nothing written, the reason shown
};

// Runs the checks of `checks` for `op` (CheckPipeline::checksPass), then asks, writes after Yes
// and says how it went; nothing escapes it. No caller runs the checks itself, so none can leave
// them out. The write runs on the pipeline's database, the one its stages read
// (CheckPipeline::setDatabase). Inside the write's transaction the stages for `op` that read the
// database run again, whatever the caller: what they found before the question may have changed
// while it was up. A stage that refuses there rolls the write back and is told as before the
// question (its message, marks, what it leaves, the focus). `settle` runs after `written`, before
// the success message.
WriteOutcome confirmAndWrite(CheckPipeline &checks, BoxOperation op, const ConfirmedWrite &write,
                             const std::function<void()> &settle = {});
