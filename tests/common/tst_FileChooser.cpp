/*
 * Tests that the program's file chooser and the print dialog's file box can list the database's
 * folder while a read holds SQLite's locks, without losing any of them. They also check that the
 * print dialog's browse button goes through the program's chooser, and that a typed name gets the
 * folder and the suffix. Every dialog here is modal, so each test arms inNextDialog before the
 * call that opens it, and the steps then run inside that dialog's own event loop. cleanup clears
 * the chooser handler, so a later test gets the real chooser again.
 */
#include "TestSupport.h"
#include "common/FileChooser.h"
#include "common/Seams.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeView>

// The program's file choosers list the database's folder without opening its files: closing a
// file the process opened would drop the locks its connection holds on it.
class tst_FileChooser : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void listingTheDatabasesFolderKeepsItsLocks_data();
    void listingTheDatabasesFolderKeepsItsLocks();
    void printDialogBrowsesWithTheProgramsChooser();
    void chosenNameGetsTheSuffix();
};

namespace {

// Runs what the user does in the next modal dialog, once it shows.
void inNextDialog(std::function<void(QDialog *)> steps)
{
    // The timer has no parent and polls every 10 ms: the call that opens the dialog blocks in the
    // dialog's own event loop, which still delivers this timer's timeouts.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, steps] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the steps run, because the steps spin the event loop themselves
        // (waitForListing's QTRY waits); a running timer would fire again and run the steps a
        // second time on the same dialog.
        timer->stop();
        timer->deleteLater();
        steps(dialog);
    });
    timer->start();
}

// Whether the model has told the kind of every file of the folder it lists.
bool toldEveryKind(const QFileSystemModel &model, const QString &folder)
{
    // Only plain files are checked. An index that is not valid, for a file the model has not
    // listed, counts as told, so such a file never holds the wait back.
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files)) {
        const QModelIndex at = model.index(file.absoluteFilePath());
        if (at.isValid() && model.type(at).isEmpty())
            return false;
    }
    return true;
}

// Waits until every file model in the dialog has read the folder and told each file's kind, as
// it does for the user browsing there.
void waitForListing(QDialog *dialog, const QString &folder, const QString &file)
{
    // A failed check here returns from this helper alone; the caller's steps still reject the
    // dialog, and the test is already marked failed.
    const QList<QFileSystemModel *> models = dialog->findChildren<QFileSystemModel *>();
    QVERIFY(!models.isEmpty());
    for (QFileSystemModel *model : models) {
        const QModelIndex at = model->index(folder);
        // fetchMore starts reading the folder if the model has not read it yet. The model gathers
        // file details asynchronously, so each wait allows up to 10 seconds.
        if (model->canFetchMore(at))
            model->fetchMore(at);
        // First the printed file's kind, then every file's. A kind stays empty until the model has
        // looked at that file.
        QTRY_VERIFY_WITH_TIMEOUT(!model->type(model->index(file)).isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(toldEveryKind(*model, folder), 10000);
    }
}

QWidget *showPreview()
{
    // A one-page preview whose painting and printing draw one line of text: just enough for the
    // preview's Print action to open the print dialog.
    ReportPreviewPages pages;
    pages.layOut = [](const QPageSize &) {
        return ReportPreviewPages::Plan{QSize(12240, 15840), 1};
    };
    pages.paintPage = [](QPainter &painter, int) {
        painter.drawText(100, 100, QStringLiteral("Wards"));
        return QString();
    };
    pages.print = [](QPrinter *printer) {
        QPainter painter(printer);
        painter.drawText(100, 100, QStringLiteral("Wards"));
        return QString();
    };
    return showReportPreview(QStringLiteral("Wards"), pages);
}

} // namespace

void tst_FileChooser::cleanup()
{
    setChooseFileHandler({});
    closeLeftoverWindows();
}

void tst_FileChooser::listingTheDatabasesFolderKeepsItsLocks_data()
{
    QTest::addColumn<QString>("chooser");
    QTest::newRow("the program's chooser") << "own";
    QTest::newRow("the print dialog's file box") << "print";
}

void tst_FileChooser::listingTheDatabasesFolderKeepsItsLocks()
{
    QFETCH(QString, chooser);
    TempDatabase db;
    // The row gives the read below something to step onto.
    db.insert(QStringLiteral("Wards_Maintenance"), {{QStringLiteral("WardID"), "WRD0001"}});
    // A read under way holds SQLite's lock on the file, which any close of it elsewhere in the
    // process would drop.
    Statement reading(*dbConnection, QStringLiteral("SELECT WardID FROM Wards_Maintenance"));
    // step() leaves the statement in the middle of its read, so the lock stays held through the
    // dialog until reset() below. The locks taken now are the baseline that locksLost compares
    // against.
    QVERIFY(reading.step());
    const QStringList held = locksHeldOn(db.path());
    QVERIFY(!held.isEmpty());
    // A file that exists in the folder gives the dialog something to list and to ask the kind of.
    const QString printed = db.dir() + QStringLiteral("/wards.pdf");
    QFile pdf(printed);
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.close();

    bool shown = false;
    if (chooser == QLatin1String("own")) {
        inNextDialog([&](QDialog *dialog) {
            shown = dialog->objectName() == QLatin1String("FileChooser");
            waitForListing(dialog, db.dir(), printed);
            dialog->reject();
        });
        // The dialog is rejected, so the chooser returns an empty string only after the steps have
        // run.
        QCOMPARE(chooseFileToSave(nullptr, QStringLiteral("Save"), db.dir(), "pdf"), QString());
    } else {
        QPointer<QWidget> preview = showPreview();
        QVERIFY(preview);
        inNextDialog([&](QDialog *dialog) {
            auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
            shown = qobject_cast<QPrintDialog *>(dialog) && fileName;
            if (fileName) {
                fileName->clear();
                // Typing the folder, ending in a slash, makes the print dialog's file box look
                // into the database's folder. shown also requires that the box has no completer.
                QTest::keyClicks(fileName, db.dir() + QLatin1Char('/'));
                shown = shown && !fileName->completer();
            }
            waitForListing(dialog, db.dir(), printed);
            dialog->reject();
        });
        // trigger() runs the modal print dialog to its end, so the steps have already run when the
        // loop finishes.
        for (QAction *action : preview->findChildren<QAction *>())
            if (action->text() == QStringLiteral("Print"))
                action->trigger();
    }
    QVERIFY(shown);
    QCOMPARE(locksLost(held, locksHeldOn(db.path())), QStringList());
    reading.reset();
    // After the read is reset, the connection still reads the row it wrote, so the file was never
    // closed under it.
    QCOMPARE(db.scalar("SELECT WardID FROM Wards_Maintenance").toString(), QString("WRD0001"));
}

void tst_FileChooser::printDialogBrowsesWithTheProgramsChooser()
{
    TempDatabase db;
    QStringList asked;
    const QString chosen = db.dir() + QStringLiteral("/wards.pdf");
    setChooseFileHandler([&](const QString &title, const QString &, const QString &suffix) {
        asked << title << suffix;
        return chosen;
    });
    QPointer<QWidget> preview = showPreview();
    QString shownFile;
    inNextDialog([&](QDialog *dialog) {
        if (auto *browse = dialog->findChild<QAbstractButton *>(QStringLiteral("fileBrowser")))
            QTest::mouseClick(browse, Qt::LeftButton);
        if (auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
            shownFile = fileName->text();
        dialog->reject();
    });
    for (QAction *action : preview->findChildren<QAction *>())
        if (action->text() == QStringLiteral("Print"))
            action->trigger();
    QCOMPARE(asked, (QStringList{"Print To File ...", "pdf"}));
    QCOMPARE(shownFile, chosen);
}

// The name typed, in the folder chosen, with the suffix added when the name has none.
void tst_FileChooser::chosenNameGetsTheSuffix()
{
    // The canonical path, so the expected paths compare equal to the chooser's answer when the
    // temporary folder sits behind a symbolic link.
    QTemporaryDir dir;
    const QString folder = QDir(dir.path()).canonicalPath();
    QVERIFY(QDir(folder).mkdir(QStringLiteral("reports")));
    // A bare name gets the folder and the suffix. A name that already ends in .pdf gets no second
    // suffix. A full path keeps its own folder and gets the suffix.
    for (const auto &[name, expected] :
         {std::pair{QStringLiteral("wards"), folder + "/reports/wards.pdf"},
          std::pair{QStringLiteral("wards.pdf"), folder + "/reports/wards.pdf"},
          std::pair{folder + "/other", folder + "/other.pdf"}}) {
        const QString typed = name;
        // A plain copy of the name for the lambda, which runs later inside the chooser's modal
        // loop; Return accepts what was typed.
        inNextDialog([typed](QDialog *dialog) {
            auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("txtFileName"));
            box->clear();
            QTest::keyClicks(box, typed);
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(chooseFileToSave(nullptr, QStringLiteral("Save"), folder + "/reports", "pdf"),
                 expected);
    }
}

QTEST_MAIN(tst_FileChooser)
#include "tst_FileChooser.moc"
