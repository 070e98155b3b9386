#pragma once

#include "Database.h"

#include <QObject>
#include <QString>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

struct sqlite3;

// The whole check of a database file (SQLite's integrity check, the one a backup runs), which
// finds what a look at the pages alone misses, such as an index at odds with its table. It reads
// every page, so it runs on a connection and a thread of its own, beside the windows, from the
// moment it is made; a connection whose writes wait for it is told so by writeRefusal. It opens
// the file at the path on its own and checks it only when that is the file the connection opened.
class FileCheck : public QObject
{
    Q_OBJECT
public:
    // Replaced: the file at the path when the check opened it was another than the connection's
    // (put in its place meanwhile); nothing was checked, and the connection is opened anew.
    enum class State { Checking, Passed, Refused, Stopped, Replaced };

    // The file the connection opened (Database::identity) and what the connection's open wrote
    // into it before the check, which its refusal tells.
    FileCheck(const QString &path, FileIdentity connectionFile,
              OpenWrote opened = OpenWrote::Nothing);
    ~FileCheck() override; // stops the check

    QString path() const { return m_path; }
    State state() const { return m_state.load(); }
    // Refused: why, naming the file, as the program tells it before it ends.
    QString refusal() const;
    // Empty once the check has passed; until then why a write into the file is refused.
    QString writeRefusal() const;
    // How far it has come: the file's pages read so far, of the pages in use (0 until known).
    qint64 pagesRead() const { return std::min(m_pagesRead.load(), pages()); }
    qint64 pages() const { return m_pages.load(); }
    // How much of the check is done, in ten-thousandths: each page SQLite has taken for it, from
    // its cache or the file (a first read weighing more), against the pages it will take, worked
    // out from the pages read. Never goes back, and is whole only once the check has passed.
    int doneOf10000() const { return m_done10000.load(); }

    // Ends the check at once (the program ends or opens another file): it neither passes nor
    // refuses the file. Returns when its thread has ended.
    void stop();

    // Told that stop was called: a check held back by its observer must read on at once.
    bool stopping() const { return m_stopping.load(); }

    // For tests, which hold a check back to write or sign in while it runs: told of each page a
    // check reads, on its thread, before it reads on, and of each check told to stop. The program
    // sets none, and a check pays one load of a pointer a page for it.
    class Observer
    {
    public:
        virtual ~Observer() = default;
        virtual void pageRead(const FileCheck &check, qint64 pagesRead) = 0;
        virtual void stopping(const FileCheck &check) = 0;
    };
    static void observe(Observer *observer); // null: none

signals:
    // Passed, refused or replaced, in the thread that made the check; never after stop.
    void ended();

private:
    // What the check has learned of one b-tree of the file from its pages read: SQLite checks
    // each tree page by page first, from its root down, before it checks each table's rows
    // against its indexes, which takes most of its time.
    struct Tree
    {
        int table = -1;        // an index: the tree of its table
        bool index = false;    // its pages are an index's
        qint64 pages = 0;      // read so far
        qint64 cells = 0;      // a table's rows, an index's entries, read so far
        int interiors = 0;     // pages above its first leaf: its depth below the root
        bool leafSeen = false; // the first leaf read: interiors is its depth
    };
    void learnTrees(sqlite3 *db);
    void learnPage(qint64 page, const unsigned char *bytes);
    qint64 expectedWork() const;
    void updateDone();
    void run();
    void finish(State state, const QString &refusal);
    static bool pageRead(void *self, qint64 offset, int amount, const void *bytes);
    static int stepsTaken(void *self);

    const QString m_path;
    const FileIdentity m_file; // the connection's
    const OpenWrote m_opened;
    std::atomic<State> m_state{State::Checking};
    std::atomic<qint64> m_pagesRead{0};
    std::atomic<qint64> m_pages{0};
    std::atomic<bool> m_stopping{false};
    qint64 m_pageSize = 0;    // the checking thread's own
    std::vector<bool> m_seen; // the pages read, each counted once; the checking thread's own
    std::atomic<int> m_done10000{0};
    // The checking thread's own: the trees by root page, the tree being read, and the pages the
    // connection had taken from its cache or the file before the check began.
    std::vector<Tree> m_trees;
    std::vector<std::pair<qint64, int>> m_roots; // sorted by page
    int m_reading = -1;
    sqlite3 *m_reader = nullptr; // the checking connection, once the check proper begins
    qint64 m_visitsBefore = 0;
    qint64 m_expected = 0;      // the work the check will take, as last worked out
    mutable std::mutex m_mutex; // guards m_refusal, m_db and m_done
    QString m_refusal;
    sqlite3 *m_db = nullptr; // the checking connection while it is open
    bool m_done = false;     // the checking thread has nothing left to do
    std::condition_variable m_ended;
    std::thread m_thread;
};
