// The database files the start's benchmarks take: a new one, one with every prefixed table full,
// and that one with 100,000 and with 1,000,000 appointments more.
#pragma once

#include "FullTables.h"
#include "data/DatabaseCreation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace startfiles {
constexpr const char *Password = "bench-only";

struct BenchFile
{
    QString name;
    QString path;
};

// Appointments of 500 doctors, ten tokens a day each, day after day, as a busy clinic keeps them.
inline void addAppointments(const QString &path, int count)
{
    Database db(path);
    Transaction t(db);
    Statement add(db, QStringLiteral(R"(
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1)
INSERT INTO Channeling_Appointments (DoctorID, ChosenDate, TokenNo, Specialization,
  ChannelingCharges, AppointmentDuration, ChosenDay, StartTime, EndTime, AppointmentStartTime,
  AppointmentEndTime, FirstName, LastName, ContactNo, TodaysDate)
SELECT printf('DOC%04d', i % 500 + 1), date('2020-01-01', '+' || (i / 5000) || ' days'),
  (i / 500) % 10 + 1, 'Cardiology', 2500, 10, 'Monday', '09:00:00', '17:00:00',
  time('09:00:00', '+' || ((i / 500) % 10 * 10) || ' minutes'),
  time('09:10:00', '+' || ((i / 500) % 10 * 10) || ' minutes'), 'Kamal', 'Silva', '0771234567',
  date('2020-01-01', '+' || (i / 5000) || ' days')
FROM n)"));
    add.bind(1, count);
    add.run();
    t.commit();
}

// Dropped from the page cache as after a reboot: written out first, so every page can go.
inline void dropFromPageCache(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// The four files, each named kvr.mdb in a folder of its own under the given one.
inline std::vector<BenchFile> makeStartFiles(const QString &folder)
{
    std::vector<BenchFile> files;
    for (const char *name : {"fresh", "full", "full+100k", "full+1M"}) {
        QDir(folder).mkpath(QLatin1StringView(name));
        files.push_back(
            {QLatin1StringView(name),
             QDir(folder).filePath(QLatin1StringView(name) + QStringLiteral("/kvr.mdb"))});
    }
    createDatabase(files[0].path, QStringLiteral("admin"), QLatin1StringView(Password));
    QFile::copy(files[0].path, files[1].path);
    {
        Database db(files[1].path);
        full::fillEveryPrefixedTable(db);
    }
    QFile::copy(files[1].path, files[2].path);
    QFile::copy(files[1].path, files[3].path);
    addAppointments(files[2].path, 100000);
    addAppointments(files[3].path, 1000000);
    for (const BenchFile &f : files)
        std::printf("%s: %lld bytes\n", qPrintable(f.name), QFileInfo(f.path).size());
    return files;
}
} // namespace startfiles
