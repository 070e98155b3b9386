#pragma once

#include "FileLayer.h"
#include "Schema.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A failed database operation. The text is the database's own explanation, with the file
// named where the failure concerns the file itself; the code is SQLite's extended result code
// where SQLite raised it, and 0 where the program refused on its own.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message, int code = 0)
        : std::runtime_error(message.toStdString()), m_code(code)
    {
    }
    QString message() const { return QString::fromStdString(what()); }
    int code() const { return m_code; }

private:
    int m_code;
};

// What opening a file wrote into it, before anything else read it: nothing, the play-back of the
// journal an unfinished write left beside it, or the write-ahead log it was kept with brought in.
enum class OpenWrote { Nothing, Journal, Log };

// How a refusal of the file says what the program wrote into it: nothing, or what its open did.
QString whatWasWritten(OpenWrote wrote);

// The refusal of a file found damaged, naming it and what was found.
DbError damagedFile(const QString &name, const QString &why, OpenWrote wrote = OpenWrote::Nothing);

class Statement;

// Prepared statements of one connection kept for the queries run again, keyed by their text, so
// a window's repeated look-ups and writes skip the parse. A statement in use is taken out, so two
// of the same text may run at once; the least recently used goes when the cache is full.
class StatementCache
{
public:
    StatementCache() = default;
    ~StatementCache() { clear(); }
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    sqlite3_stmt *take(const QByteArray &sql);            // null when none is kept
    void give(const QByteArray &sql, sqlite3_stmt *stmt); // reset and kept, or finalized
    void clear();                                         // finalizes every kept statement
    qsizetype size() const { return m_kept.size(); }

    static constexpr qsizetype Capacity = 64;

private:
    struct Kept
    {
        sqlite3_stmt *stmt;
        quint64 used;
    };
    QHash<QByteArray, Kept> m_kept;
    quint64 m_clock = 0;
};

// A change a snapshot shows only once the outermost transaction has committed.
class PendingChange
{
public:
    virtual ~PendingChange() = default;
    virtual void prepare() {
    } // inside the transaction, just before it commits: read what apply needs
    virtual void apply() = 0; // after the commit; never throws
    virtual void undo() = 0;  // after a rollback of the write it stands for; never throws
};

// One open connection to the database file (RAII over sqlite3*).
class Database
{
public:
    enum class Mode { OpenExisting, CreateNew, ReadOnly };

    // Opens the file; OpenExisting never creates it and refuses a missing, read-only, locked
    // or foreign-format file with a message naming the file and the problem. ReadOnly opens an
    // existing file for reading only (a backup being checked, another process's look at the
    // file), never creating or changing anything; the program's reports read through its one
    // connection.
    explicit Database(const QString &path, Mode mode = Mode::OpenExisting);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString path() const { return m_path; }
    sqlite3 *handle() const { return m_db; }

    // Runs each statement of the text in turn, each through the one door every statement of the
    // connection passes (a write refused while writes are held, as a Statement's is).
    void exec(const char *sql);
    // As exec, for a statement run on every write (a transaction's own): kept prepared.
    void execKept(const char *sql);
    qint64 lastInsertRowId() const;
    int changes() const;
    [[noreturn]] void fail(const QString &what) const;

    // Still the file at the path, and no failure seen that leaves the connection unusable.
    bool isSound() const;
    // The file the connection opened, as the file layer knows it by its descriptor (unknown
    // when it could not be told): every comparison with the file at the path starts from it.
    FileIdentity identity() const { return m_identity; }
    // Empty while the database file is the file the connection opened; else why not. Once it is
    // found removed or replaced, the connection never writes again, and the rows it had saved in
    // the file it opened are first copied into a file of their own beside the path (keptFile).
    // A write-ahead log that another program put beside the file is set aside, never read.
    QString checkFiles();
    // What the open wrote into the file before the connection read or wrote anything of its own.
    OpenWrote openWrote() const { return m_openWrote; }
    // Where the rows of a database file taken away were kept; empty when they could not be.
    QString keptFile() const { return m_kept; }
    bool inTransaction() const { return m_depth > 0; }
    // Runs the change's apply after the outermost commit, or its undo if its write is rolled
    // back; applied at once when no transaction is open.
    void defer(std::unique_ptr<PendingChange> change);
    // What tells a snapshot whether rows may have gone since it read them, without reading the
    // table: the deletes run on this connection and the commits of other connections.
    struct ChangeMark
    {
        quint64 deletes = 0;
        qint64 others = -1;
        bool operator==(const ChangeMark &) const = default;
    };
    ChangeMark changeMark() const;
    // While `until` gives a reason, every write is refused with it, nothing of it written (a file
    // whose whole check has not passed yet); an empty function lets writes through again.
    void holdWrites(std::function<QString()> until);
    QString writesHeld() const; // empty while writes may be made
    // The statements kept for reuse; finalized before the connection closes.
    StatementCache &statements() const { return m_statements; }

private:
    // The file found at the path is the one the connection opened.
    bool holdsFileAt(FileIdentity atPath) const;
    friend class Statement;
    // The one door every statement of the connection is stepped through: one that writes is
    // refused while writes are held, before its first step, as SQLite takes the file's locks for
    // it as it steps and would wait for the check's read to end; a failure is told with the
    // refusal that decided it, never one asked for again. True while a row is ready; a failure
    // is told as `what`: SQLite's words (none: its words alone).
    bool step(sqlite3_stmt *stmt, const char *what) const;
    void refuseHeldWrite(sqlite3_stmt *stmt) const;
    // Refuses a write when the file is no longer the one opened (checkFiles).
    void refuseIfNotHeld();
    // Copies the file the connection opened, which no longer carries the name, beside the path.
    void keepRows(bool replaced);
    void refuseIfBusy(int code) const;
    void refuseIfTakenAway(int code);
    void refuseIfOverwritten(const QString &message, int code) const;
    // A new salt in the file's header for the write under way, named by its journal.
    void renewSalt();
    // A statement failed: the database's own words, or what happened to the file, named.
    [[noreturn]] void failStatement(const QString &message, int code);

    friend class Transaction;
    sqlite3 *m_db = nullptr;
    QString m_path;
    FileIdentity m_identity; // the file opened, as the file layer knows it
    mutable bool m_broken = false;
    int m_depth = 0;
    bool m_aborted = false; // SQLite itself rolled the whole transaction back
    std::vector<std::unique_ptr<PendingChange>> m_pending;
    mutable StatementCache m_statements;
    bool m_watchFiles = false; // opened to write: the file's identity and the logs are checked
    bool m_verified = false;   // the open found the file whole and of the schema
    QString m_lost;            // why the file is no longer the one opened (checkFiles)
    QString m_kept;            // the copy of the file taken away (checkFiles)
    QString m_keepError;       // why no copy could be made
    quint64 m_deletes = 0;     // rows deleted through this connection, counted by SQLite's hook
    std::function<QString()> m_writesHeld;
    // What SQLite's commit hook last read of the writes held: why it refused a commit.
    mutable QString m_refusedAtCommit;
    OpenWrote m_openWrote = OpenWrote::Nothing;
};

// A prepared statement whose values are always bound, never spliced into the text. Its prepared
// form is kept by the connection for the next statement of the same text.
class Statement
{
public:
    Statement(const Database &db, const QString &sql);
    // The text as UTF-8 already: a query run often keeps it so, sparing the conversion.
    Statement(const Database &db, const QByteArray &utf8Sql);
    Statement(const Database &db, const char *utf8Sql) : Statement(db, QByteArray(utf8Sql)) {}
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bind(int index, const QVariant &value); // 1-based, as SQLite counts
    void bindText(int index, QStringView text);
    void bindNull(int index);
    bool step(); // true while a row is ready
    void run();  // step to completion
    void reset();

    int columnCount() const;
    bool isNull(int col) const;
    QString text(int col) const;
    qint64 int64(int col) const;
    double real(int col) const;
    QVariant value(int col) const;
    QString columnName(int col) const; // the result's name for the column, alias included
    // The kind of the table column a result column comes from; Text for a computed one.
    ColumnKind columnKind(int col) const;
    sqlite3_stmt *handle() const { return m_stmt; }

private:
    void bound(int rc) const; // refuses a value SQLite did not take
    const Database &m_db;
    QByteArray m_sql;
    sqlite3_stmt *m_stmt = nullptr;
};

// Writes that belong together commit together or not at all. A transaction begun while another
// is open on the connection nests inside it (a savepoint): its commit keeps its writes for the
// outer one to commit, its rollback undoes only its own. Destroyed without commit, it rolls back.
// A write of one statement needs no savepoint when nested: SQLite undoes a failed statement by
// itself. Should it fail after its statement ran, the outer transaction can no longer commit.
class Transaction
{
public:
    enum class Writes { Several, OneStatement };
    explicit Transaction(Database &db, Writes writes = Writes::Several);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    void undoFrom(size_t mark) noexcept;

    Database &m_db;
    int m_level;   // 0 for the outermost
    size_t m_mark; // the first pending change made inside this transaction
    bool m_savepoint = false;
    bool m_done = false;
};

// Reads that belong together: they see one state of the file and take its read lock once, where
// each statement run on its own takes and drops the lock and may see a commit the one before it
// did not. Inside a transaction already open it adds nothing. Only reads run in it: a write's
// Transaction cannot begin inside it.
class ReadTransaction
{
public:
    explicit ReadTransaction(const Database &db);
    ~ReadTransaction(); // ends the read, whatever the reads did
    ReadTransaction(const ReadTransaction &) = delete;
    ReadTransaction &operator=(const ReadTransaction &) = delete;

private:
    const Database &m_db;
    bool m_began = false;
};
