#include "DataSupport.h"
#include "HelperProcess.h"

#include "data/Database.h"
#include "data/FileLayer.h"

#include <QFile>
#include <QScopeGuard>
#include <QTextStream>
#include <QtTest>
#include <cstring>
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

// What the journal's header holds where the tie goes, in bytes SQLite leaves zero: the tie's
// mark, zeros, or the bytes a library wrote there.
QString tieBytesOf(const QString &journal)
{
    QFile file(journal);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.read(48).mid(28) : QByteArray();
    if (bytes.startsWith("hms-tie1"))
        return QStringLiteral("tie");
    if (bytes == QByteArray(20, '\0'))
        return QStringLiteral("zeros");
    return bytes == QByteArray(20, char(0xa5)) ? QStringLiteral("library's") : QStringLiteral("?");
}

// The bytes of a journal header where the tie goes, as a library that writes into them would
// write them; anything else as it comes.
int tieBytesTaken(sqlite3_file *journal, const void *bytes, int amount, qint64 offset,
                  JournalWrite layer)
{
    if (offset % 32 != 0 || amount < 48)
        return layer(journal, bytes, amount, offset);
    QByteArray taken(static_cast<const char *>(bytes), amount);
    std::memset(taken.data() + 28, 0xa5, 20);
    return layer(journal, taken.constData(), amount, offset);
}

// A journal header written in two pieces, neither of which the layer takes for a header.
int inPieces(sqlite3_file *journal, const void *bytes, int amount, qint64 offset,
             JournalWrite layer)
{
    if (offset % 32 != 0 || amount < 48)
        return layer(journal, bytes, amount, offset);
    const int rc = layer(journal, bytes, 16, offset);
    return rc != SQLITE_OK
               ? rc
               : layer(journal, static_cast<const char *>(bytes) + 16, amount - 16, offset + 16);
}

// Run in a process of its own, so that the layer starts under what it is told:
//   start HOW  takes the library for one that writes into the tie's bytes ("writes"), does so
//              only after start ("writes later"), writes its journal header in pieces ("in
//              pieces"), or for an older SQLite ("older"), or for the
//              linked one ("linked"); opens a database ("open"), then on a line of input makes two
//              Saves and prints what each journal held where the tie goes and the rows saved.
int helper(const QStringList &args)
{
    if (args.size() != 2 || args[0] != QLatin1String("start"))
        return 2;
    const QString how = args[1];
    static const OtherLibrary writesTieBytes{0, tieBytesTaken}, writesInPieces{0, inPieces},
        older{3039004, nullptr};
    if (how == QLatin1String("writes"))
        meetLibrary(&writesTieBytes);
    else if (how == QLatin1String("in pieces"))
        meetLibrary(&writesInPieces);
    else if (how == QLatin1String("older"))
        meetLibrary(&older);
    QTextStream out(stdout);
    TempDatabase db;
    out << "open" << Qt::endl;
    QTextStream(stdin).readLine();
    if (how == QLatin1String("writes later"))
        meetLibrary(&writesTieBytes);
    QStringList journals;
    for (const char *ward : {"WRD0001", "WRD0002"}) {
        Transaction save(*dbConnection);
        db.insert(QStringLiteral("Wards_Maintenance"), {{QStringLiteral("WardID"), ward}});
        journals << tieBytesOf(db.path() + QStringLiteral("-journal"));
        save.commit();
    }
    out << journals.join(QLatin1Char(' ')) << ", "
        << db.scalar(QStringLiteral("SELECT COUNT(*) FROM Wards_Maintenance")).toInt() << Qt::endl;
    return 0;
}

} // namespace

// The file layer under SQLite as it meets the system's layer and SQLite's version.
class tst_FileLayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fileOffersWhatItsRealFileOffers();
    void journalTiedUnderEverySqlite3FromTheOldestTested_data();
    void journalTiedUnderEverySqlite3FromTheOldestTested();
    void untiedLibrarySaidOnceAtStart_data();
    void untiedLibrarySaidOnceAtStart();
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

void tst_FileLayer::journalTiedUnderEverySqlite3FromTheOldestTested_data()
{
    QTest::addColumn<int>("version"); // 0: the SQLite the program runs on
    QTest::addColumn<bool>("tied");
    QTest::newRow("the linked SQLite") << 0 << true;
    QTest::newRow("the oldest SQLite the tie was tested with") << 3040001 << true;
    QTest::newRow("a newer SQLite 3") << 3046001 << true;
    QTest::newRow("an older SQLite") << 3039004 << false;
    QTest::newRow("not SQLite 3") << 4000000 << false;
}

// The tie rests on the journal header SQLite 3 documents, not on one version: a journal is tied
// under every SQLite 3 from the oldest the tie was tested with; under any other, whose header
// may use the bytes the tie takes, it is written as SQLite alone writes it. Either way the
// program opens the file and saves as ever.
void tst_FileLayer::journalTiedUnderEverySqlite3FromTheOldestTested()
{
    QFETCH(int, version);
    QFETCH(bool, tied);
    const OtherLibrary library{version, nullptr};
    meetLibrary(version != 0 ? &library : nullptr);
    const auto back = qScopeGuard([] { meetLibrary(nullptr); });
    TempDatabase db;
    bool written = false, marked = false;
    {
        Transaction save(*dbConnection);
        db.insert(QStringLiteral("Wards_Maintenance"), {{QStringLiteral("WardID"), "WRD0001"}});
        written = QFile::exists(db.path() + QStringLiteral("-journal"));
        marked = tieBytesOf(db.path() + QStringLiteral("-journal")) == QLatin1String("tie");
        save.commit();
    }
    QVERIFY(written);
    QCOMPARE(marked, tied);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Wards_Maintenance")).toInt(), 1);
}

void tst_FileLayer::untiedLibrarySaidOnceAtStart_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("journals"); // what each Save's journal holds where the tie goes
    QTest::addColumn<QString>("version");  // named in the notice
    QTest::addColumn<bool>("atStart");     // the notice comes before any Save
    QTest::addColumn<int>("notices");
    const QString linked = QString::fromLatin1(sqlite3_libversion());
    QTest::newRow("the linked SQLite") << "linked"
                                       << "tie tie" << linked << false << 0;
    QTest::newRow("a library writing where the tie goes")
        << "writes"
        << "library's library's" << linked << true << 1;
    QTest::newRow("a library found writing there after start")
        << "writes later"
        << "library's library's" << linked << false << 1;
    QTest::newRow("a library writing its header in pieces") << "in pieces"
                                                            << "zeros zeros" << linked << true << 1;
    QTest::newRow("an older SQLite") << "older"
                                     << "zeros zeros"
                                     << "3.39.4" << true << 1;
}

// Under a library whose journal header takes the bytes the tie goes into, the layer leaves them
// as the library wrote them, writes journals untied and says so on the error output once, at
// start where the library shows it then; the Saves go on as ever. Under the linked SQLite every
// journal is tied and nothing is said.
void tst_FileLayer::untiedLibrarySaidOnceAtStart()
{
    QFETCH(QString, how);
    QFETCH(QString, journals);
    QFETCH(QString, version);
    QFETCH(bool, atStart);
    QFETCH(int, notices);
    const QByteArray notice = "journals are written untied under SQLite " + version.toLatin1();
    QProcess program;
    program.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--helper"), QStringLiteral("start"), how});
    QCOMPARE(helperLine(program), QString("open"));
    QByteArray said;
    if (atStart)
        QTRY_VERIFY_WITH_TIMEOUT((said += program.readAllStandardError()).contains(notice), 30000);
    program.write("save\n");
    QCOMPARE(helperLine(program), journals + QStringLiteral(", 2"));
    QVERIFY(program.waitForFinished(30000));
    said += program.readAllStandardError();
    QCOMPARE(said.count("journals are written untied"), notices);
    QCOMPARE(said.count(notice), notices);
}

HELPER_TEST_MAIN(tst_FileLayer, helper)
#include "tst_filelayer.moc"
