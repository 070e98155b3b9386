#include "FileCheck.h"

#include "Database.h"
#include "FileLayer.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <sqlite3.h>

namespace {
// Where a check begins to pay for a larger cache (bench_check: none at 39 MB, a third of the
// time at 270 MB).
constexpr qint64 largeFileBytes = qint64(64) << 20;

std::atomic<FileCheck::Observer *> observer{nullptr};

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

// The check's work: each time SQLite takes a page for it, from its cache or the file, and each
// page read for the first time once more with this weight, as that read is checked cell by cell
// and waits for the disk (bench_check: such a read takes about as long as 5 later look-ups with
// the file in the page cache, 60 with it cold).
constexpr qint64 FirstReadWeight = 20;

// The pages the connection has taken for its statements so far, from its cache or the file.
qint64 pagesTaken(sqlite3 *db)
{
    int hits = 0, misses = 0, highest = 0;
    sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_HIT, &hits, &highest, 0);
    sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_MISS, &misses, &highest, 0);
    // Counted as int: kept apart from its sign they reach twice as far.
    return qint64(quint32(hits)) + qint64(quint32(misses));
}

} // namespace

FileCheck::FileCheck(const QString &path, FileIdentity connectionFile, OpenWrote opened)
    : m_path(path), m_file(connectionFile), m_opened(opened)
{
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
    case State::Replaced:
        return QStringLiteral("The database file \"%1\" was replaced by another file before it "
                              "was checked: nothing is written into the file the program opened. "
                              "Nothing was saved. Please close the program and start it again.")
            .arg(m_path);
    case State::Stopped:
        break;
    }
    return QStringLiteral("The database file \"%1\" was not checked: nothing is written into it. "
                          "Nothing was saved.")
        .arg(m_path);
}

void FileCheck::observe(Observer *watching)
{
    observer.store(watching, std::memory_order_release);
}

void FileCheck::stop()
{
    m_stopping = true;
    if (Observer *o = observer.load(std::memory_order_acquire))
        o->stopping(*this);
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

void FileCheck::learnTrees(sqlite3 *db)
{
    m_trees.assign(1, Tree{}); // the schema's own, at page 1
    m_roots.assign(1, {1, 0});
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT type = 'index', tbl_name, name, rootpage FROM sqlite_master "
                           "WHERE rootpage > 0",
                           -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return;
    }
    std::vector<std::pair<QByteArray, QByteArray>> names; // of each tree after the schema's
    while (sqlite3_step(st) == SQLITE_ROW) {
        Tree tree;
        tree.index = sqlite3_column_int(st, 0) != 0;
        names.emplace_back(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)),
                           reinterpret_cast<const char *>(sqlite3_column_text(st, 2)));
        m_roots.emplace_back(sqlite3_column_int64(st, 3), int(m_trees.size()));
        m_trees.push_back(tree);
    }
    sqlite3_finalize(st);
    for (size_t i = 0; i < names.size(); ++i)
        if (m_trees[i + 1].index)
            for (size_t t = 0; t < names.size(); ++t)
                if (!m_trees[t + 1].index && names[t].second == names[i].first)
                    m_trees[i + 1].table = int(t + 1);
    std::sort(m_roots.begin(), m_roots.end());
}

void FileCheck::learnPage(qint64 page, const unsigned char *bytes)
{
    const auto root = std::lower_bound(m_roots.begin(), m_roots.end(), std::pair{page, 0});
    if (root != m_roots.end() && root->first == page)
        m_reading = root->second;
    if (m_reading < 0)
        return;
    // Each tree is checked whole before the next: the pages after its root are its own. The
    // b-tree header says what a page is; anything else is a cell's overflow.
    Tree &tree = m_trees[size_t(m_reading)];
    ++tree.pages;
    const unsigned char *header = bytes + (page == 1 ? 100 : 0);
    const qint64 cells = (header[3] << 8) | header[4];
    switch (header[0]) {
    case 2: // an index's interior page: its cells are entries too
        tree.cells += cells;
        [[fallthrough]];
    case 5:
        if (!tree.leafSeen)
            ++tree.interiors;
        break;
    case 10:
    case 13:
        tree.cells += cells;
        tree.leafSeen = true;
        break;
    default:
        break;
    }
}

qint64 FileCheck::expectedWork() const
{
    // After every page has been checked, SQLite reads each table through once more, looks each
    // row up in each of its indexes (a page of each level below the root), and reads each index
    // twice more, for unique keys and to count its entries.
    const auto lookUp = [](const Tree &t) { return qint64(std::max(t.interiors, 1)); };
    double later = 0;
    for (const Tree &tree : m_trees) {
        if (!tree.index) {
            later += double(tree.pages);
            continue;
        }
        qint64 own = tree.cells * lookUp(tree) + 2 * tree.pages;
        // Until it is read whole, its table's rows and depth stand in for its own.
        if (tree.table >= 0)
            own = std::max(own,
                           m_trees[size_t(tree.table)].cells * lookUp(m_trees[size_t(tree.table)]));
        later += double(own);
    }
    const qint64 read = m_pagesRead.load(), pages = m_pages.load();
    if (read > 0 && read < pages) // the pages still to read are taken for the ones read
        later += later * double(pages - read) / double(read);
    return (FirstReadWeight + 1) * pages + qint64(later);
}

void FileCheck::updateDone()
{
    if (!m_reader)
        return;
    const qint64 done =
        FirstReadWeight * m_pagesRead.load() + pagesTaken(m_reader) - m_visitsBefore;
    // Short of its end until the check has passed, as the work learned may be short of it.
    const int share =
        int(std::clamp<qint64>(done * 10000 / std::max<qint64>(m_expected, 1), 0, 9900));
    if (share > m_done10000.load())
        m_done10000 = share;
}

int FileCheck::stepsTaken(void *self)
{
    auto *check = static_cast<FileCheck *>(self);
    check->updateDone();
    return check->m_stopping ? 1 : 0;
}

bool FileCheck::pageRead(void *self, qint64 offset, int amount, const void *bytes)
{
    auto *check = static_cast<FileCheck *>(self);
    if (check->m_pageSize > 0 && offset >= 0 && amount > 0) {
        const qint64 last = std::min<qint64>((offset + amount - 1) / check->m_pageSize,
                                             qint64(check->m_seen.size()) - 1);
        bool learned = false;
        for (qint64 page = offset / check->m_pageSize; page <= last; ++page)
            if (!check->m_seen[size_t(page)]) {
                check->m_seen[size_t(page)] = true;
                ++check->m_pagesRead;
                if (amount == check->m_pageSize && offset % check->m_pageSize == 0) {
                    check->learnPage(page + 1, static_cast<const unsigned char *>(bytes));
                    learned = true;
                }
            }
        // Worked out again now and then: enough for a bar, cheap beside the reads.
        if (learned && (check->m_pagesRead % 64 == 0 || check->m_pagesRead >= check->m_pages))
            check->m_expected = check->expectedWork();
        check->updateDone();
    }
    if (Observer *o = observer.load(std::memory_order_acquire))
        o->pageRead(*check, check->m_pagesRead.load());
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
    sqlite3_file *file = nullptr;
    if (rc == SQLITE_OK)
        sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    // Another file put at the path since the connection opened its own: checking it would pass
    // or refuse a file the connection never reads.
    const bool replaced = rc == SQLITE_OK && !(m_file.known() && openedIdentity(file) == m_file);
    if (rc == SQLITE_OK && !replaced) {
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 5000);
        // Every page comes through the layer's reads, where it is counted, never mapped: a file
        // truncated in place by another program meanwhile would end the program instead of
        // failing its check.
        sqlite3_exec(db, "PRAGMA mmap_size=0", nullptr, nullptr, nullptr);
        watchReads(file, &FileCheck::pageRead, this);
        // Counted from the check proper on: the pages read to set it up are read again by it.
        const qint64 pageSize = answerTo(db, "PRAGMA page_size", &rc).toLongLong();
        const qint64 pages =
            rc == SQLITE_OK ? answerTo(db, "PRAGMA page_count", &rc).toLongLong() : 0;
        // A free page holds nothing to read; the check only counts it.
        const qint64 free =
            rc == SQLITE_OK ? answerTo(db, "PRAGMA freelist_count", &rc).toLongLong() : 0;
        // Only a large file's index lookups pay for a cache beyond SQLite's default (as the shell
        // keeps it): a smaller one pays only for setting that memory up page by page on this new
        // thread.
        if (pageSize * pages > largeFileBytes)
            sqlite3_exec(db, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
        m_seen.assign(size_t(std::max<qint64>(pages, 0)), false);
        m_pages = std::max<qint64>(pages - free, 0);
        if (rc == SQLITE_OK)
            learnTrees(db);
        m_expected = expectedWork();
        // The pages read to learn that (the schema's) are read again, and counted, by the check.
        sqlite3_db_release_memory(db);
        m_visitsBefore = pagesTaken(db);
        m_reader = db;
        m_pageSize = pageSize;
        sqlite3_progress_handler(db, 1000, &FileCheck::stepsTaken, this);
        // One fault found is enough to refuse the file: the check ends there.
        if (rc == SQLITE_OK)
            answer = answerTo(db, "PRAGMA integrity_check(1)", &rc);
    }
    const QString why =
        db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    m_reader = nullptr;
    {
        const std::lock_guard guard(m_mutex);
        m_db = nullptr;
    }
    sqlite3_close_v2(db);

    if (m_stopping)
        finish(State::Stopped, {});
    else if (replaced)
        finish(State::Replaced, {});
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
        if (state == State::Passed)
            m_done10000 = 10000;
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
