#include "DataSupport.h"

#include "data/Database.h"
#include "data/FileLayer.h"

#include <QFile>
#include <QScopeGuard>
#include <QtTest>
#include <sqlite3.h>

namespace {

// A system file layer whose files offer the first version of the method table only (no shared
// memory, no mapped pages), as some systems' layers do. It is made the default before the
// program's layer is first asked for, so that every file of this test program wraps one of its.
sqlite3_vfs *systemLayer = nullptr;
sqlite3_vfs firstVersionLayer;

int openFirstVersion(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *out)
{
    const int rc = systemLayer->xOpen(systemLayer, name, file, flags, out);
    if (rc != SQLITE_OK || !file->pMethods)
        return rc;
    // The system's layer has a few tables; each gets its copy of the first version.
    static sqlite3_io_methods copies[8];
    static const sqlite3_io_methods *originals[8];
    for (int i = 0; i < 8; ++i) {
        if (!originals[i]) {
            originals[i] = file->pMethods;
            copies[i] = *file->pMethods;
            copies[i].iVersion = 1;
        }
        if (originals[i] == file->pMethods) {
            file->pMethods = &copies[i];
            return rc;
        }
    }
    return rc;
}

bool journalTied(const QString &journal)
{
    QFile file(journal);
    // The tie's mark, where SQLite's journal header leaves its bytes unused.
    return file.open(QIODevice::ReadOnly) && file.read(36).mid(28) == "hms-tie1";
}

} // namespace

// The file layer under SQLite as it meets the system's layer and SQLite's version.
class tst_FileLayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fileOffersWhatItsRealFileOffers();
    void journalTiedOnlyUnderTestedVersions_data();
    void journalTiedOnlyUnderTestedVersions();
};

void tst_FileLayer::initTestCase()
{
    systemLayer = sqlite3_vfs_find(nullptr);
    QVERIFY(systemLayer);
    firstVersionLayer = *systemLayer;
    firstVersionLayer.zName = "first-version";
    firstVersionLayer.xOpen = openFirstVersion;
    QCOMPARE(sqlite3_vfs_register(&firstVersionLayer, 1), SQLITE_OK);
}

// A file opened through the layer offers SQLite the methods its real file has, never more: a
// file of the first version is asked for no shared memory and no mapped page, and still saves.
void tst_FileLayer::fileOffersWhatItsRealFileOffers()
{
    TempDatabase db;
    sqlite3_file *file = nullptr;
    QCOMPARE(sqlite3_file_control(dbConnection->handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file),
             SQLITE_OK);
    QVERIFY(file && file->pMethods);
    QCOMPARE(file->pMethods->iVersion, 1);
    db.insert(QStringLiteral("Wards_Maintenance"), {{QStringLiteral("WardID"), "WRD0001"}});
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Wards_Maintenance")).toInt(), 1);
}

void tst_FileLayer::journalTiedOnlyUnderTestedVersions_data()
{
    QTest::addColumn<int>("version"); // 0: the SQLite the program runs on
    QTest::addColumn<bool>("tied");
    QTest::newRow("the SQLite the tie was tested with") << 0 << true;
    QTest::newRow("an older SQLite") << 3039004 << false;
    QTest::newRow("a newer SQLite") << 3046001 << false;
}

// Under an SQLite the tie was not tested with, whose journal header may use the bytes the tie
// takes, a journal is written as SQLite alone writes it, and the program opens the file and
// saves as ever.
void tst_FileLayer::journalTiedOnlyUnderTestedVersions()
{
    QFETCH(int, version);
    QFETCH(bool, tied);
    assumeSqliteVersion(version);
    const auto back = qScopeGuard([] { assumeSqliteVersion(0); });
    TempDatabase db;
    bool written = false, marked = false;
    {
        Transaction save(*dbConnection);
        db.insert(QStringLiteral("Wards_Maintenance"), {{QStringLiteral("WardID"), "WRD0001"}});
        written = QFile::exists(db.path() + QStringLiteral("-journal"));
        marked = journalTied(db.path() + QStringLiteral("-journal"));
        save.commit();
    }
    QVERIFY(written);
    QCOMPARE(marked, tied);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Wards_Maintenance")).toInt(), 1);
}

QTEST_GUILESS_MAIN(tst_FileLayer)
#include "tst_filelayer.moc"
