#include "Database.h"
#include "DatabaseInternal.h"

#include <sqlite3.h>

// Every write leaves a salt of its own in the file's header, and its journal names the salt
// before and after: a copy of the file from before the write, put in its place, is not taken
// for the file the journal was written for, whatever its counts say.
void Database::renewSalt()
{
    quint32 salt = 0;
    sqlite3_randomness(int(sizeof salt), &salt);
    announceSalt(openedFile(m_db), salt);
    exec(("PRAGMA user_version=" + QByteArray::number(qint32(salt))).constData());
}

void Database::defer(std::unique_ptr<PendingChange> change)
{
    if (m_depth == 0) {
        change->prepare();
        change->apply();
        return;
    }
    m_pending.push_back(std::move(change));
}

Transaction::Transaction(Database &db, Writes writes)
    : m_db(db), m_level(db.m_depth), m_mark(db.m_pending.size())
{
    if (m_level == 0) {
        if (const QString why = m_db.writesHeld(); !why.isEmpty())
            throw DbError(why);
        m_db.refuseIfNotHeld();
        m_db.execKept("BEGIN IMMEDIATE");
        try {
            m_db.renewSalt();
        } catch (const DbError &) {
            sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
        m_db.m_aborted = false;
    } else if (writes == Writes::Several) {
        m_db.execKept("SAVEPOINT nested");
        m_savepoint = true;
    }
    ++m_db.m_depth;
}

void Transaction::undoFrom(size_t mark) noexcept
{
    auto &pending = m_db.m_pending;
    for (size_t i = pending.size(); i > mark; --i)
        pending[i - 1]->undo();
    pending.erase(pending.begin() + qsizetype(mark), pending.end());
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    if (m_level == 0) {
        try {
            m_db.execKept("ROLLBACK");
        } catch (const DbError &) {
            // The failure itself may already have rolled the transaction back.
        }
    } else if (!m_savepoint || sqlite3_get_autocommit(m_db.handle())) {
        m_db.m_aborted = true; // nothing left to roll back to; the outer one cannot commit
    } else {
        try {
            m_db.execKept("ROLLBACK TO nested");
            m_db.execKept("RELEASE nested");
        } catch (const DbError &) {
            m_db.m_aborted = true;
        }
    }
    undoFrom(m_mark);
    --m_db.m_depth;
}

void Transaction::commit()
{
    if (m_level > 0) {
        if (m_savepoint)
            m_db.execKept("RELEASE nested");
        m_done = true;
        --m_db.m_depth;
        return;
    }
    if (m_db.m_aborted || sqlite3_get_autocommit(m_db.handle()))
        throw DbError(QStringLiteral("The changes could not be saved: the database abandoned "
                                     "them after an earlier failure."));
    for (auto &change : m_db.m_pending)
        change->prepare();
    m_db.execKept("COMMIT");
    m_done = true;
    m_db.m_depth = 0;
    auto pending = std::move(m_db.m_pending);
    m_db.m_pending.clear();
    for (auto &change : pending)
        change->apply();
}

ReadTransaction::ReadTransaction(const Database &db) : m_db(db)
{
    if (!sqlite3_get_autocommit(db.handle()))
        return; // the transaction open already holds the reads together
    Statement(db, QStringLiteral("BEGIN")).run();
    m_began = true;
}

ReadTransaction::~ReadTransaction()
{
    if (!m_began || sqlite3_get_autocommit(m_db.handle()))
        return;
    try {
        Statement(m_db, QStringLiteral("COMMIT")).run();
    } catch (const DbError &) {
        // Nothing was written: giving the read up is all that is left.
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}
