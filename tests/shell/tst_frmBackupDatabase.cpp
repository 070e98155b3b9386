/*
 * Tests the backup window by building frmBackupDatabase against a temporary database and driving
 * its folder tree, path and file boxes, drive list and backup button with simulated keys, clicks
 * and direct slot calls. Each test checks the messages recorded, the progress bar and timer, and
 * the files left on disk. The clock is pinned for every test so the default file name is a known
 * date. Tests that need the tree on the database folder change the current directory only while
 * the window is built. Progress is driven by calling progressTick by hand rather than waiting for
 * the timer.
 */
#include "TestSupport.h"
#include "data/Clock.h"
#include "data/Variables.h"
#include "shell/frmBackupDatabase.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFocusFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <sqlite3.h>

class tst_frmBackupDatabase : public QObject
{
    Q_OBJECT
private slots:
    // Pins the clock to 5 March 2024, so opening can compare the default file name with that date
    // in the locale's long format.
    void init() { pinClock(QDateTime(QDate(2024, 3, 5), QTime(9, 0))); }
    void cleanup() { pinClock({}); }
    void opening();
    void thePathBoxShowsTheFocus();
    void folderClickFillsPath();
    void theFolderHighlightedByKeyboardIsUsed();
    void showingTheDatabaseFolderKeepsItsLocks();
    void backupThenProgressThenSuccess();
    void invalidPath_data();
    void invalidPath();
    void driveNotReady();
};

void tst_frmBackupDatabase::opening()
{
    TempDatabase db;
    frmBackupDatabase w;
    QCOMPARE(w.windowTitle(), QString("Backup Database"));
    QCOMPARE(w.txtFile->text(), QLocale().toString(QDate(2024, 3, 5), QLocale::LongFormat));
    QVERIFY(w.txtPath->toPlainText().isEmpty());
    QVERIFY(w.PrgBar->isHidden());
    QVERIFY(!w.timPrgBar->isActive());
    // With 101 ticks filling the bar (see backupThenProgressThenSuccess), a 10 ms interval shows
    // the bar for about a second.
    QCOMPARE(w.timPrgBar->interval(), 10);

    // Tab leaves the several-line path box for the file name instead of typing a tab.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The window must be active for the key click to reach the focused box; otherwise the focus
    // checks below fail.
    w.activateWindow();
    w.txtPath->setFocus();
    QTest::keyClick(w.txtPath, Qt::Key_Tab);
    QVERIFY(w.txtPath->toPlainText().isEmpty());
    QVERIFY(w.txtFile->hasFocus());
}

// The box of many lines shows the focus while it holds it, and only then: a frame round it, as the
// box of one line shows its own.
void tst_frmBackupDatabase::thePathBoxShowsTheFocus()
{
    TempDatabase db;
    frmBackupDatabase w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // A frame counts only if it is visible and attached to this box, since one may outlive the
    // focus or be moved to another widget.
    const auto frameRound = [&w](QWidget *box) {
        for (QFocusFrame *frame : w.findChildren<QFocusFrame *>())
            if (frame->isVisible() && frame->widget() == box)
                return true;
        return false;
    };
    w.Dir->setFocus();
    QTest::keyClick(w.Dir, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.txtPath);
    QVERIFY(frameRound(w.txtPath));
    QTest::keyClick(w.txtPath, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.txtFile);
    QVERIFY(!frameRound(w.txtPath));
}

void tst_frmBackupDatabase::folderClickFillsPath()
{
    TempDatabase db;
    const QString old = QDir::currentPath();
    // The window opens its tree on the current directory, so db.dir() becomes the current index;
    // the old directory is restored at once so later tests are unaffected.
    QDir::setCurrent(db.dir());
    frmBackupDatabase w;
    QDir::setCurrent(old);
    w.resize(800, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The row has a valid rectangle only once the window is shown and big enough to lay the tree
    // out.
    const QRect cell = w.Dir->visualRect(w.Dir->currentIndex());
    QVERIFY(cell.isValid());
    QTest::mouseClick(w.Dir->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(QDir(w.txtPath->toPlainText()).canonicalPath(), QDir(db.dir()).canonicalPath());
}

// A click, then the arrow keys: the copy goes to the folder the keys highlighted.
void tst_frmBackupDatabase::theFolderHighlightedByKeyboardIsUsed()
{
    TempDatabase db;
    for (const char *name : {"first", "second"})
        QVERIFY(QDir(db.dir()).mkdir(name));
    const QString old = QDir::currentPath();
    QDir::setCurrent(db.dir());
    MessageRecorder messages;
    frmBackupDatabase w;
    QDir::setCurrent(old);
    w.resize(800, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QModelIndex here = w.Dir->currentIndex();
    QTest::mouseClick(w.Dir->viewport(), Qt::LeftButton, {}, w.Dir->visualRect(here).center());
    // QFileSystemModel lists a folder in the background, so the test waits for both children
    // before pressing keys: the first Down selects "first", the second selects "second".
    w.Dir->expand(here);
    QTRY_COMPARE(w.Dir->model()->rowCount(here), 2);
    QTest::keyClick(w.Dir, Qt::Key_Down);
    QTest::keyClick(w.Dir, Qt::Key_Down);
    QCOMPARE(w.Dir->currentIndex().data().toString(), QStringLiteral("second"));
    QCOMPARE(QDir(w.txtPath->toPlainText()).canonicalPath(),
             QDir(db.dir() + "/second").canonicalPath());
    w.txtFile->setText("nightly");
    QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
    QVERIFY(QFile::exists(db.dir() + "/second/nightly.mdb"));
    QVERIFY(!QFile::exists(db.dir() + "/nightly.mdb"));
    // Stops the timer the backup started, so no further tick can reach the completion message.
    w.timPrgBar->stop();
}

// Reading a file to tell its kind and closing it again would release the locks SQLite holds on
// the database file while it reads or writes; another program could then write under a read.
void tst_frmBackupDatabase::showingTheDatabaseFolderKeepsItsLocks()
{
    TempDatabase db;
    db.insert("Wards_Maintenance", {{"WardID", "WRD0001"}});
    // A folder beside the files, which the window lists: its kind is told with theirs.
    const QString beside = db.dir() + QStringLiteral("/saved");
    QVERIFY(QDir().mkdir(beside));
    // A read under way holds SQLite's lock on the file, which any close of it elsewhere in the
    // process would drop.
    Statement reading(*dbConnection, QStringLiteral("SELECT WardID FROM Wards_Maintenance"));
    QVERIFY(reading.step());
    const QStringList before = locksHeldOn(db.path());
    QVERIFY(!before.isEmpty());

    const QString old = QDir::currentPath();
    QDir::setCurrent(db.dir());
    frmBackupDatabase w;
    QDir::setCurrent(old);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *folders = qobject_cast<QFileSystemModel *>(w.Dir->model());
    QSignalSpy loaded(folders, &QFileSystemModel::directoryLoaded);
    w.Dir->expand(w.Dir->currentIndex()); // lists the database's own folder
    // Waits for the database folder to be listed and then for the kind of the sibling folder to be
    // filled in, the step that inspects the listed entries.
    QTRY_VERIFY(loaded.contains({QDir(db.dir()).canonicalPath()}));
    QTRY_VERIFY(!folders->type(folders->index(beside)).isEmpty());

    // An empty list means no lock taken before the window opened was lost while it listed the
    // folder.
    QCOMPARE(locksLost(before, locksHeldOn(db.path())), QStringList());
}

void tst_frmBackupDatabase::backupThenProgressThenSuccess()
{
    TempDatabase db;
    MessageRecorder messages;
    frmBackupDatabase w;
    const QString folder = db.dir() + "/saved";
    QVERIFY(QDir().mkdir(folder));
    w.txtPath->setPlainText(folder);
    w.txtFile->setText("nightly");
    // The target joins the folder, the file name and the ".mdb" suffix: "nightly" becomes folder +
    // "/nightly.mdb".
    QCOMPARE(w.targetPath(), folder + "/nightly.mdb");

    // The second round adds one department, so a count of 1 in the final copy shows it replaced
    // the first copy rather than leaving it.
    for (int round = 0; round < 2; ++round) { // the second replaces the first
        if (round == 1)
            db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0001"}});
        QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
        QVERIFY(QFile::exists(folder + "/nightly.mdb"));
        QVERIFY(!w.PrgBar->isHidden());
        QVERIFY(w.timPrgBar->isActive());
        QCOMPARE(w.PrgBar->value(), 0);
        // Ticks 0 through 100, that is 101 calls, take the bar from 0 to 100 with no message; the
        // next tick shows the success message, hides the bar and stops the timer.
        for (int tick = 0; tick <= 100; ++tick)
            w.progressTick();
        QCOMPARE(w.PrgBar->value(), 100);
        QVERIFY(messages.messages().isEmpty());
        w.progressTick();
        QCOMPARE(messages.texts(),
                 QStringList{"The Backup Procedure Has Been Successfully Completed!"});
        QCOMPARE(messages.last().title, QString("Successful Backup Procedure!"));
        QCOMPARE(messages.last().icon, QMessageBox::Information);
        QVERIFY(w.PrgBar->isHidden());
        QVERIFY(!w.timPrgBar->isActive());
        messages.clear();
    }
    Database copy(folder + "/nightly.mdb");
    Statement count(copy, "SELECT COUNT(*) FROM Departments_Maintenance");
    QVERIFY(count.step());
    QCOMPARE(count.int64(0), 1);
}

void tst_frmBackupDatabase::invalidPath_data()
{
    QTest::addColumn<QString>("folder"); // relative to the database's folder
    QTest::addColumn<QString>("file");
    // An exclusive transaction on a second connection keeps the backup out past its wait, which
    // gives a warning rather than the critical path message.
    QTest::addColumn<bool>("busy"); // another program holds the database meanwhile
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    const QString invalid = QStringLiteral("Invalid Path Setting, Please Try Again");
    QTest::newRow("missing folder")
        << "gone"
        << "copy" << false << invalid << "Invalid Path Setting!" << int(QMessageBox::Critical);
    QTest::newRow("the live database")
        << ""
        << "kvr" << false << invalid << "Invalid Path Setting!" << int(QMessageBox::Critical);
    QTest::newRow("the database busy past the wait")
        << ""
        << "copy" << true << "The Database File Is Busy For a Moment, Please Try Again"
        << "Database File Busy!" << int(QMessageBox::Warning);
}

void tst_frmBackupDatabase::invalidPath()
{
    QFETCH(QString, folder);
    QFETCH(QString, file);
    QFETCH(bool, busy);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, icon);
    TempDatabase db;
    MessageRecorder messages;
    frmBackupDatabase w;
    w.txtPath->setPlainText(db.dir() + "/" + folder);
    w.txtFile->setText(file);
    sqlite3 *other = nullptr;
    if (busy) {
        // A raw SQLite connection outside the data layer plays the other program.
        QCOMPARE(sqlite3_open(QFile::encodeName(db.path()).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    const QStringList before =
        QDir(db.dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
    // The other connection is closed before the checks, so a failed check does not leave the
    // database locked; for the rows where busy is false, other is still null and SQLite treats the
    // close as a no-op.
    sqlite3_close_v2(other);
    QCOMPARE(messages.texts(), QStringList{text});
    QCOMPARE(messages.last().title, title);
    QCOMPARE(int(messages.last().icon), icon);
    QVERIFY(w.PrgBar->isHidden());
    QVERIFY(!w.timPrgBar->isActive());
    // The folder listing, hidden files included, is unchanged: a refused backup leaves no
    // temporary or partial file.
    QCOMPARE(QDir(db.dir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             before);
    // The live database still answers reads after the refusal.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM UserAccount").toInt(), 1);
}

void tst_frmBackupDatabase::driveNotReady()
{
    TempDatabase db;
    MessageRecorder messages;
    frmBackupDatabase w;
    // Root and current index are kept to show that a drive that is not ready leaves the tree where
    // it was.
    const QModelIndex root = w.Dir->rootIndex();
    const QModelIndex current = w.Dir->currentIndex();
    w.txtPath->setPlainText("kept");
    w.Drive->addItem("/no/such/volume", "/no/such/volume");
    // The slot is called directly with the index of the entry just added, the last in the list.
    w.driveChanged(w.Drive->count() - 1);
    QCOMPARE(messages.texts(), QStringList{"The Drive Is Not Ready!"});
    QCOMPARE(messages.last().title, QString("Drive Not Ready!"));
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
    QCOMPARE(w.Dir->rootIndex(), root);
    QCOMPARE(w.Dir->currentIndex(), current);
    QCOMPARE(w.txtPath->toPlainText(), QString("kept"));

    // A ready volume moves the folder list to its root, without a message.
    const int rootVolume = w.Drive->findData("/");
    QVERIFY(rootVolume >= 0);
    w.driveChanged(rootVolume);
    // Still one message: the change to a ready volume adds none.
    QCOMPARE(messages.messages().size(), 1);
    const auto *model = static_cast<QFileSystemModel *>(w.Dir->model());
    QCOMPARE(model->filePath(w.Dir->rootIndex()), QString("/"));
}

QTEST_MAIN(tst_frmBackupDatabase)
#include "tst_frmBackupDatabase.moc"
