#pragma once

#include "Database.h"

#include <QObject>
#include <QString>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

struct sqlite3;

// The whole check of a database file (SQLite's integrity check, the one a backup runs), which
// finds what a look at the pages alone misses, such as an index at odds with its table. It reads
// every page, so it runs on a connection and a thread of its own, beside the windows, from the
// moment it is made; a connection whose writes wait for it is told so by writeRefusal.
class FileCheck : public QObject
{
    Q_OBJECT
public:
    enum class State { Checking, Passed, Refused, Stopped };

    // What the connection's open wrote into the file before the check, which its refusal tells.
    explicit FileCheck(const QString &path, OpenWrote opened = OpenWrote::Nothing);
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

    // Ends the check at once (the program ends or opens another file): it neither passes nor
    // refuses the file. Returns when its thread has ended.
    void stop();

    // For tests: a check that has read that many of the file's pages (0: none) waits before it
    // reads on, as the check of a large file on a slow disk takes its time, until letGo; a check
    // stopped meanwhile still ends at once.
    static void holdBackAfter(qint64 pages);
    static void letGo();

signals:
    // Passed or refused, in the thread that made the check; never after stop.
    void ended();

private:
    void run();
    void finish(State state, const QString &refusal);
    static bool pageRead(void *self, qint64 offset, int amount);

    const QString m_path;
    const OpenWrote m_opened;
    std::atomic<State> m_state{State::Checking};
    std::atomic<qint64> m_pagesRead{0};
    std::atomic<qint64> m_pages{0};
    std::atomic<bool> m_stopping{false};
    qint64 m_pageSize = 0;      // the checking thread's own
    std::vector<bool> m_seen;   // the pages read, each counted once; the checking thread's own
    mutable std::mutex m_mutex; // guards m_refusal, m_db and m_done
    QString m_refusal;
    sqlite3 *m_db = nullptr; // the checking connection while it is open
    bool m_done = false;     // the checking thread has nothing left to do
    std::condition_variable m_ended;
    std::thread m_thread;
};
