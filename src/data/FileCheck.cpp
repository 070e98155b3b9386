#include "FileCheck.h"

#include "Database.h"
#include "FileLayer.h"

#include <QFile>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <sqlite3.h>

namespace {

struct Hold
{
    std::mutex mutex;
    std::condition_variable changed;
    qint64 after = -1; // the pages a check reads before it waits; none held below 0
};

// Never destroyed: a check may still be waiting on it while the program ends.
Hold &hold()
{
    static auto *h = new Hold;
    return *h;
}

struct Running
{
    std::mutex mutex;
    std::vector<FileCheck *> checks;
};

Running &running()
{
    static auto *r = new Running;
    return *r;
}

// However the program ends, no check reads on while the rest of it is taken down.
void stopEveryCheck()
{
    const std::lock_guard guard(running().mutex);
    for (FileCheck *check : running().checks)
        check->stop();
}

QString answerTo(sqlite3 *db, const char *sql, int *rc)
{
    sqlite3_stmt *st = nullptr;
    *rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    QString answer;
    if (*rc == SQLITE_OK) {
        *rc = sqlite3_step(st);
        if (*rc == SQLITE_ROW) {
            answer = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
            *rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return answer;
}

bool isDamage(int rc)
{
    return (rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB;
}

} // namespace

FileCheck::FileCheck(const QString &path, OpenWrote opened) : m_path(path), m_opened(opened)
{
    hold(); // made before any check can wait on it
    {
        const std::lock_guard guard(running().mutex);
        static const bool registered = std::atexit(stopEveryCheck) == 0;
        Q_UNUSED(registered);
        running().checks.push_back(this);
    }
    m_thread = std::thread([this] { run(); });
}

FileCheck::~FileCheck()
{
    stop();
    const std::lock_guard guard(running().mutex);
    auto &checks = running().checks;
    checks.erase(std::remove(checks.begin(), checks.end(), this), checks.end());
}

QString FileCheck::refusal() const
{
    const std::lock_guard guard(m_mutex);
    return m_refusal;
}

QString FileCheck::writeRefusal() const
{
    switch (state()) {
    case State::Passed:
        return {};
    case State::Refused:
        return refusal();
    case State::Checking:
        return QStringLiteral("The database file \"%1\" is still being checked: nothing is "
                              "written into it before the check has passed. Nothing was saved. "
                              "Please try again in a moment.")
            .arg(m_path);
    case State::Stopped:
        break;
    }
    return QStringLiteral("The database file \"%1\" was not checked: nothing is written into it. "
                          "Nothing was saved.")
        .arg(m_path);
}

void FileCheck::holdBackAfter(qint64 pages)
{
    {
        const std::lock_guard guard(hold().mutex);
        hold().after = pages;
    }
    hold().changed.notify_all();
}

void FileCheck::letGo()
{
    holdBackAfter(-1);
}

void FileCheck::stop()
{
    m_stopping = true;
    {
        const std::lock_guard guard(hold().mutex); // a held check sees it at once
    }
    hold().changed.notify_all();
    if (!m_thread.joinable())
        return;
    // Told again until the thread ends: told between two statements, SQLite forgets it.
    std::unique_lock lock(m_mutex);
    while (!m_ended.wait_for(lock, std::chrono::milliseconds(5), [this] { return m_done; }))
        if (m_db)
            sqlite3_interrupt(m_db);
    lock.unlock();
    m_thread.join();
}

bool FileCheck::pageRead(void *self, qint64 offset, int amount)
{
    auto *check = static_cast<FileCheck *>(self);
    if (check->m_pageSize > 0 && offset >= 0 && amount > 0) {
        const qint64 last = std::min<qint64>((offset + amount - 1) / check->m_pageSize,
                                             qint64(check->m_seen.size()) - 1);
        for (qint64 page = offset / check->m_pageSize; page <= last; ++page)
            if (!check->m_seen[size_t(page)]) {
                check->m_seen[size_t(page)] = true;
                ++check->m_pagesRead;
            }
    }
    std::unique_lock lock(hold().mutex);
    hold().changed.wait(lock, [check] {
        return hold().after < 0 || check->m_pagesRead < hold().after || check->m_stopping;
    });
    return !check->m_stopping;
}

void FileCheck::run()
{
    sqlite3 *db = nullptr;
    // Read-only through the program's file layer, after the program's own connection has played
    // back or set aside any journal: the check only reads.
    int rc = sqlite3_open_v2(QFile::encodeName(m_path).constData(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, rollbackVfs());
    {
        const std::lock_guard guard(m_mutex);
        m_db = db;
        if (m_stopping && db)
            sqlite3_interrupt(db);
    }
    QString answer;
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 5000);
        // Every page comes through the layer's reads, where they are counted.
        sqlite3_exec(db, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr);
        // Each row is looked up in its table's indexes: with the default cache those look-ups
        // read the index pages again and again, three times as long on a million rows.
        sqlite3_exec(db, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
        sqlite3_file *file = nullptr;
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK)
            watchReads(file, &FileCheck::pageRead, this);
        m_pageSize = answerTo(db, "PRAGMA page_size", &rc).toLongLong();
        const qint64 pages =
            rc == SQLITE_OK ? answerTo(db, "PRAGMA page_count", &rc).toLongLong() : 0;
        // A free page holds nothing to read; the check only counts it.
        const qint64 free =
            rc == SQLITE_OK ? answerTo(db, "PRAGMA freelist_count", &rc).toLongLong() : 0;
        m_seen.assign(size_t(std::max<qint64>(pages, 0)), false);
        m_pages = std::max<qint64>(pages - free, 0);
        // The pages read to learn that (the schema's) are read again, and counted, by the check.
        sqlite3_db_release_memory(db);
        // One fault found is enough to refuse the file: the check ends there.
        if (rc == SQLITE_OK)
            answer = answerTo(db, "PRAGMA integrity_check(1)", &rc);
    }
    const QString why =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    {
        const std::lock_guard guard(m_mutex);
        m_db = nullptr;
    }
    sqlite3_close_v2(db);

    if (m_stopping)
        finish(State::Stopped, {});
    else if (rc == SQLITE_OK && answer == QLatin1String("ok"))
        finish(State::Passed, {});
    else if (rc == SQLITE_OK || isDamage(rc))
        finish(State::Refused,
               damagedFile(m_path, rc == SQLITE_OK ? answer : why, m_opened).message());
    else
        finish(State::Refused,
               QStringLiteral("The database file \"%1\" cannot be used: it could not be checked "
                              "(%2). %3.")
                   .arg(m_path, why, whatWasWritten(m_opened)));
}

void FileCheck::finish(State state, const QString &refusal)
{
    {
        const std::lock_guard guard(m_mutex);
        m_refusal = refusal;
        m_state = state;
        m_done = true;
    }
    m_ended.notify_all();
    if (state != State::Stopped)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_stopping)
                    emit ended();
            },
            Qt::QueuedConnection);
}
