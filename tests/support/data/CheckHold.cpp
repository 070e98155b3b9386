#include "CheckHold.h"

#include "data/FileCheck.h"

#include <condition_variable>
#include <mutex>

namespace {

class Hold final : public FileCheck::Observer
{
public:
    void after(qint64 pages)
    {
        {
            const std::lock_guard guard(m_mutex);
            m_after = pages;
        }
        m_changed.notify_all();
    }

    void pageRead(const FileCheck &check, qint64 pagesRead) override
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock,
                       [&] { return m_after < 0 || pagesRead < m_after || check.stopping(); });
    }

    void stopping(const FileCheck &) override
    {
        {
            const std::lock_guard guard(m_mutex); // a held check sees it at once
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    qint64 m_after = -1; // none held below 0
};

// Never destroyed: a check may still be waiting on it while the test program ends.
Hold &hold()
{
    static Hold *const held = [] {
        auto *made = new Hold;
        FileCheck::observe(made);
        return made;
    }();
    return *held;
}

} // namespace

void holdChecksAfter(qint64 pages)
{
    hold().after(pages);
}

void letChecksGo()
{
    hold().after(-1);
}
