#pragma once

#include "Schema.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

// A failed database operation. The text is the database's own explanation, with the file
// named where the failure concerns the file itself.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

class Statement;

// One open connection to the database file (RAII over sqlite3*).
class Database
{
public:
    enum class Mode { OpenExisting, CreateNew, ReadOnly };

    // Opens the file; OpenExisting never creates it and refuses a missing, read-only, locked
    // or foreign-format file with a message naming the file and the problem. ReadOnly opens an
    // existing file for reading only (the reports), never creating or changing anything.
    explicit Database(const QString &path, Mode mode = Mode::OpenExisting);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString path() const { return m_path; }
    sqlite3 *handle() const { return m_db; }

    void exec(const char *sql);
    qint64 lastInsertRowId() const;
    int changes() const;
    [[noreturn]] void fail(const QString &what) const;

private:
    sqlite3 *m_db = nullptr;
    QString m_path;
};

// A prepared statement whose values are always bound, never spliced into the text.
class Statement
{
public:
    Statement(const Database &db, const QString &sql);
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
    const Database &m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// Writes that belong together commit together or not at all.
class Transaction
{
public:
    explicit Transaction(Database &db);
    ~Transaction();
    void commit();

private:
    Database &m_db;
    bool m_done = false;
};
