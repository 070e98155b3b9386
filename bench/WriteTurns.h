// A write of the program set beside the bare statement it comes down to: the two taken in turn
// in one loop (which goes first alternates), so whatever the machine and the file do meanwhile
// moves both alike; each write timed by hand, for medians of the time passed and of the thread's
// processor time, collected over every repetition and printed with their ratio at the end. The
// other benchmarks take their operations in turn with their baselines through the same helpers.
#pragma once

#include "data/Connection.h"
#include "data/Database.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QString>
#include <QThread>
#include <QVariantList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace turns {

// Every write timed in this run, by name, over all repetitions.
struct Samples
{
    std::vector<double> wall, cpu;
    bool failed = false; // some run of it did not do what it should: its figures say nothing
};

inline QMap<QString, Samples> &samples()
{
    static QMap<QString, Samples> s;
    return s;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The machine's load, printed with the figures: other programs' work moves the time passed.
inline QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readLine()).section(' ', 0, 2)
                                       : QStringLiteral("unknown");
}

inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The times of one kind of write in one repetition.
class WriteTimes
{
public:
    // An untimed pause before each write, the same on both sides of a pair: each then meets the
    // disk with the last sync settled, where otherwise the untimed work between writes, longer
    // on one side, would decide which side waits for the disk.
    int pauseMs = 0;

    void start()
    {
        if (pauseMs > 0)
            QThread::msleep(ulong(pauseMs));
        m_cpuStart = threadCpuMs();
        m_clock.start();
    }
    void stop()
    {
        m_wall.push_back(double(m_clock.nsecsElapsed()) / 1e6);
        m_cpu.push_back(threadCpuMs() - m_cpuStart);
    }
    // Kept under the name for the ratios, and shown as this repetition's own medians.
    void report(benchmark::State &state, const QString &name, const std::string &prefix)
    {
        if (m_wall.empty())
            return;
        Samples &all = samples()[name];
        if (state.error_occurred()) {
            all.failed = true;
            return;
        }
        all.wall.insert(all.wall.end(), m_wall.begin(), m_wall.end());
        all.cpu.insert(all.cpu.end(), m_cpu.begin(), m_cpu.end());
        state.counters[prefix + "ms"] = median(m_wall);
        state.counters[prefix + "cpu_ms"] = median(m_cpu);
    }

private:
    QElapsedTimer m_clock;
    double m_cpuStart = 0;
    std::vector<double> m_wall, m_cpu;
};

// Each iteration runs one turn of each; a turn times its own write and returns false when the
// write did not do what it should, which ends the run as failed.
template <class ProgramTurn, class BareTurn>
void loopInTurns(benchmark::State &state, ProgramTurn &&programTurn, BareTurn &&bareTurn,
                 const char *failure)
{
    bool programFirst = false;
    for (auto _ : state) {
        programFirst = !programFirst;
        if (!(programFirst ? programTurn() && bareTurn() : bareTurn() && programTurn())) {
            state.SkipWithError(failure);
            break;
        }
    }
}

// The bare statement, timed from its BEGIN to its COMMIT; true when it wrote its one row.
inline bool timedBare(WriteTimes &times, const QString &sql, const QVariantList &values)
{
    auto db = currentConnection();
    times.start();
    Transaction t(*db);
    Statement st(*db, sql);
    for (int i = 0; i < values.size(); ++i)
        st.bind(i + 1, values[i]);
    st.run();
    t.commit();
    times.stop();
    return db->changes() == 1;
}

// One line: the program's operation against its baseline (the bare write, or the loop), by the
// names they were reported under. A run that failed gives no ratio.
inline void printRatio(const char *label, const QString &program, const QString &bare,
                       const char *baseline = "bare")
{
    if (!samples().contains(program) || !samples().contains(bare))
        return;
    const Samples &p = samples()[program], &b = samples()[bare];
    if (p.failed || b.failed) {
        std::printf("  %-22s failed, no ratio\n", label);
        return;
    }
    const double pw = median(p.wall), bw = median(b.wall), pc = median(p.cpu), bc = median(b.cpu);
    std::printf("  %-22s %7.3f ms, %s %7.3f ms, ratio %5.2fx | cpu %6.3f ms, %6.3f ms, ratio "
                "%5.2fx (%zu turns each)\n",
                label, pw, baseline, bw, pw / bw, pc, bc, pc / bc, p.wall.size());
}

inline void printHeading(const char *what)
{
    std::printf("\n%s against the bare statement (medians of every write of this run, all "
                "repetitions; time passed, then processor time), load %s:\n",
                what, qPrintable(loadAverage()));
}

} // namespace turns
