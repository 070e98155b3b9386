// The report preview as a clerk meets it from the main window: from every caller a window of its
// own in front, paged through by the keys to the last row, open after Print, every failure told,
// and nothing left behind when it closes.

#include "BillingFixture.h"
#include "ShellFixture.h"
#include "billing/OverallBillWindow.h"
#include "common/ReportPreview.h"
#include "common/SessionWindows.h"
#include "reportwindows/ReportWindow.h"
#include "reportwindows/frmReportChoice.h"
#include "reportwindows/frmReportDateRange.h"
#include "reportwindows/frmReportsQuickLaunch.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <malloc.h>

namespace {

void addDepartments(TempDatabase &db, int rows)
{
    db.inOneCommit([&db, rows] {
        for (int i = 0; i < rows; ++i)
            db.insert("Departments_Maintenance",
                      {{"DepartmentID", QString("DEP%1").arg(i, 4, 10, QChar('0'))},
                       {"DepartmentName", QString("Ward block %1").arg(i)},
                       {"RoomRate", 1000 + i},
                       {"AdditionalNotes", "East wing"}});
    });
}

ReportPreview *activePreview()
{
    return qobject_cast<ReportPreview *>(QApplication::activeWindow());
}

// Runs the steps in the print dialog once it is up, as a clerk at the keyboard.
void inPrintDialog(std::function<void(QPrintDialog *)> steps)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, steps = std::move(steps)] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        steps(dialog);
        if (dialog->isVisible()) { // a step failed: the test goes on to fail
            qWarning("The print dialog stayed open.");
            dialog->reject();
        }
    });
    poll->start();
}

// Chooses the PDF file and types its name in the dialog's file box, then presses Enter there.
void typeFileName(QPrintDialog *dialog, const QString &name)
{
    if (auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers")))
        printers->setCurrentIndex(printers->count() - 1);
    auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
    QVERIFY(box);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, name);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

class tst_reportpreviews : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDatabase> m_db;
    QPointer<frmMDI> m_mdi;

    QAction *action(const QString &name) const { return m_mdi->findChild<QAction *>(name); }

    // A date window filled in by typing, then OK by Enter.
    static void fillDates(QWidget *window)
    {
        auto *w = qobject_cast<frmReportDateRange *>(window);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->txtdate1->setFocus();
        QTest::keyClicks(w->txtdate1,
                         QLocale().toString(QDate(2026, 1, 1), w->txtdate1->displayFormat()));
        QTest::keyClick(w->txtdate1, Qt::Key_Return);
    }

private slots:
    void initTestCase() { registerAllWindows(); }

    void init()
    {
        m_db = std::make_unique<TempDatabase>();
        setReportPreviewHandler({});
        m_mdi = openAsAdministrator(QStringLiteral("frmQuickLaunch")) ? frmMDI::current() : nullptr;
        QVERIFY(m_mdi);
    }

    void cleanup()
    {
        setReportPreviewHandler({});
        closeEveryWindow();
        m_db.reset();
    }

    // Every caller, started where the clerk starts: the preview is a window of its own, in front
    // and active; Escape leaves nothing behind (no frame in the work area, the main window's title
    // as it was, the focus back in the main window, never on Log Off); each showing shows it again.
    void everyCallerShowsAWindowOfItsOwnInFront_data()
    {
        QTest::addColumn<QString>("caller");
        QTest::addColumn<QString>("title");
        QTest::newRow("menu: departments") << "mnuDepartmentsMasterReport"
                                           << "DataReport1";
        QTest::newRow("menu: medicines") << "mnuMedicinesMasterReport"
                                         << "DataReport4";
        QTest::newRow("date window") << "mnuInpatientsMasterReport"
                                     << "DataReport8";
        QTest::newRow("choice window") << "mnuBillStatusReport"
                                       << "DataReport1";
        QTest::newRow("launcher") << "cmdInpatientsMasterReport"
                                  << "DataReport8";
        QTest::newRow("invoice") << "frmIPDOverallBilling"
                                 << "DataReport20";
    }

    void everyCallerShowsAWindowOfItsOwnInFront()
    {
        QFETCH(QString, caller);
        QFETCH(QString, title);
        addDepartments(*m_db, 3);
        MessageRecorder messages;
        // The clerk was at work in the work area.
        QWidget *start = m_mdi->mdiArea->activeSubWindow()->widget();
        QPointer<OverallBillWindow> bill;
        if (caller == "frmIPDOverallBilling") {
            addBillReference(*m_db);
            addWorkedExample(*m_db, "Individual");
        }
        const auto show = [&] {
            if (caller.startsWith("mnu")) {
                QAction *entry = action(caller);
                QVERIFY(entry && entry->isEnabled());
                entry->trigger();
                QTRY_VERIFY(qobject_cast<QDialog *>(QApplication::activeWindow()));
                if (auto *dates = qobject_cast<frmReportDateRange *>(QApplication::activeWindow()))
                    fillDates(dates);
                else if (auto *choice =
                             qobject_cast<frmReportChoice *>(QApplication::activeWindow()))
                    QTest::keyClick(choice->cmdOK, Qt::Key_Space);
            } else if (caller.startsWith("cmd")) {
                auto *launcher = showWindowOf<frmReportsQuickLaunch>();
                QVERIFY(launcher);
                auto *button = launcher->findChild<QPushButton *>(caller);
                button->setFocus();
                QTest::keyClick(button, Qt::Key_Space);
                QTRY_VERIFY(qobject_cast<frmReportDateRange *>(QApplication::activeWindow()));
                fillDates(QApplication::activeWindow());
            } else {
                bill = qobject_cast<OverallBillWindow *>(showWindow(caller));
                QVERIFY(bill);
                choosePick(bill->wizardButton(), "frmInpatientSearchBilling", 0);
                messages.answer(QMessageBox::Yes);
                QTest::mouseClick(bill->cmdSave, Qt::LeftButton);
                m_mdi->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(m_mdi));
                bill->wizardButton()->setFocus();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
            }
        };
        for (int showing = 1; showing <= 2; ++showing) {
            start->setFocus();
            QWidget *before = QApplication::focusWidget();
            show();
            const QString mainTitle = m_mdi->windowTitle();
            QTRY_VERIFY2(activePreview(), qPrintable(messages.texts().join('\n')));
            QPointer<ReportPreview> preview = activePreview();
            QCOMPARE(preview->windowTitle(), title);
            QVERIFY(preview->isWindow());
            QVERIFY(!preview->parentWidget());
            QVERIFY(!m_mdi->isAncestorOf(preview));
            for (QMdiSubWindow *frame : m_mdi->mdiArea->subWindowList())
                QVERIFY(!frame->windowTitle().startsWith("DataReport"));
            QVERIFY(!m_mdi->windowTitle().contains("DataReport"));
            QTest::keyClick(preview->focusWidget(), Qt::Key_Escape);
            flushDeletes();
            QVERIFY(!preview);
            QTRY_COMPARE(QApplication::activeWindow(), m_mdi.data());
            QCOMPARE(m_mdi->windowTitle(), mainTitle);
            for (QMdiSubWindow *frame : m_mdi->mdiArea->subWindowList())
                QVERIFY(!frame->windowTitle().startsWith("DataReport"));
            // Where the clerk was, or else in the work area; never in the panels (Log Off).
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            QVERIFY2(m_mdi->mdiArea == focus || m_mdi->mdiArea->isAncestorOf(focus),
                     qPrintable(focus->objectName()));
            if (caller.startsWith("mnuD") || caller.startsWith("mnuM"))
                QCOMPARE(focus, before);
            if (bill)
                bill->close();
        }
    }

    // A page taller than the view: Page Down from the first page goes a screenful at a time
    // through every page, and every row is seen whole at least once; Ctrl+Page Down goes a page;
    // Ctrl+minus shows the whole page, Ctrl+plus the page's width again.
    void pageDownShowsEveryRow()
    {
        addDepartments(*m_db, 120);
        QHash<int, QList<QRectF>> seen; // per page, the parts of it in view, in twips
        ShownReports shown;
        ReportPreviewPages kept;
        setReportPreviewHandler([&](const QString &title, const ReportPreviewPages &pages) {
            kept = pages;
            ReportPreviewPages watched = pages;
            watched.paintPage = [&seen, paint = pages.paintPage](QPainter &p, int page) {
                const QRect device(0, 0, p.device()->width(), p.device()->height());
                seen[page] << p.transform().inverted().mapRect(QRectF(device));
                return paint(p, page);
            };
            return openReportPreview(title, watched);
        });
        action("mnuDepartmentsMasterReport")->trigger();
        QTRY_VERIFY(activePreview());
        ReportPreview *preview = activePreview();
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        QTRY_VERIFY(!seen.isEmpty());
        auto *view = preview->focusWidget();
        auto *scroll = qobject_cast<QAbstractScrollArea *>(view);
        QVERIFY(scroll);
        const PageModel model = shownPages(kept);
        QVERIFY(model.pages.size() >= 3);
        // The view is shorter than a page.
        QVERIFY(!seen[1].first().contains(QRectF(QPointF(0, 0), QSizeF(model.paper))));
        QScrollBar *bar = scroll->verticalScrollBar();
        for (int presses = 0; bar->value() < bar->maximum() && presses < 500; ++presses) {
            QTest::keyClick(view, Qt::Key_PageDown);
            QCoreApplication::processEvents();
            scroll->viewport()->repaint();
        }
        QCOMPARE(bar->value(), bar->maximum());
        for (int page = 1; page <= int(model.pages.size()); ++page)
            for (const PageItem &item : model.pages[page - 1].itemsOf("txtDepartmentID")) {
                const QList<QRectF> parts = seen.value(page);
                QVERIFY2(std::any_of(parts.cbegin(), parts.cend(),
                                     [&](const QRectF &part) { return part.contains(item.rect); }),
                         qPrintable(QString("%1 on page %2").arg(item.text).arg(page)));
            }
        // By page, and back.
        QTest::keyClick(view, Qt::Key_Home);
        QCOMPARE(preview->currentPage(), 1);
        QTest::keyClick(view, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(preview->currentPage(), 2);
        QTest::keyClick(view, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(preview->currentPage(), 1);
        // The whole page in view, then its width again.
        QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(preview->showsWholePage());
        seen.clear();
        scroll->viewport()->repaint();
        QVERIFY(seen.value(1).last().contains(QRectF(QPointF(0, 0), QSizeF(model.paper))));
        QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(!preview->showsWholePage());
        QCOMPARE(preview->currentPage(), 1);
    }

    // Print leaves the preview open for a second copy. A name without a folder is a file in the
    // clerk's home folder; a folder that does not exist is refused by the dialog, naming it; a
    // print that cannot write says so, naming the file; a page that cannot be laid out is told.
    void printKeepsThePreviewAndTellsEveryFailure()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        const auto restore = qScopeGuard([&] { qputenv("HOME", oldHome); });
        QVERIFY(QDir(home.path()).mkdir("gone"));
        addDepartments(*m_db, 60);
        MessageRecorder messages;
        setReportPreviewHandler([&](const QString &title, const ReportPreviewPages &pages) {
            ReportPreviewPages failing = pages;
            // The folder goes while the report prints; page 2 cannot be laid out.
            failing.print = [&home, print = pages.print](QPrinter *printer) {
                if (printer->outputFileName().contains("gone"))
                    QDir(home.filePath("gone")).removeRecursively();
                return print(printer);
            };
            failing.paintPage = [paint = pages.paintPage](QPainter &p, int page) {
                return page == 2 ? QStringLiteral("Out of memory.") : paint(p, page);
            };
            return openReportPreview(title, failing);
        });
        action("mnuDepartmentsMasterReport")->trigger();
        QTRY_VERIFY(activePreview());
        QPointer<ReportPreview> preview = activePreview();
        QWidget *view = preview->focusWidget();

        inPrintDialog([](QPrintDialog *dialog) {
            typeFileName(dialog, "missing/copy.pdf"); // refused, the dialog stays
            typeFileName(dialog, "copy.pdf");
        });
        QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
        const QString missing = QDir::toNativeSeparators(home.filePath("missing"));
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY2(messages.last().text.contains(missing), qPrintable(messages.last().text));
        QVERIFY(QFileInfo(home.filePath("copy.pdf")).size() > 0);
        QVERIFY(preview && preview->isVisible());

        // A second copy, to a file that cannot be written.
        QTRY_VERIFY(preview->isActiveWindow());
        inPrintDialog([&](QPrintDialog *dialog) { typeFileName(dialog, "gone/copy.pdf"); });
        QTest::keyClick(view, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(messages.messages().size(), 2);
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
        QVERIFY2(
            messages.last().text.contains(QDir::toNativeSeparators(home.filePath("gone/copy.pdf"))),
            qPrintable(messages.last().text));
        QVERIFY(preview && preview->isVisible());

        // Page 2 in view: told once, in a message and on the page.
        QTest::keyClick(view, Qt::Key_PageDown, Qt::ControlModifier);
        QTRY_COMPARE(messages.messages().size(), 3);
        QVERIFY(messages.last().text.contains("Page 2"));
        QVERIFY(messages.last().text.contains("Out of memory."));
        view->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(messages.messages().size(), 3);
    }

    // Every showing from the menu runs the report anew, whatever was done in the preview closed
    // before it: printed to a file, closed, and chosen again, it shows the rows as they are now.
    void aPrintedReportShowsAgainFromTheMenu()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        const auto restore = qScopeGuard([&] { qputenv("HOME", oldHome); });
        addDepartments(*m_db, 3);
        ShownReports shown;
        setReportPreviewHandler([&](const QString &title, const ReportPreviewPages &pages) {
            shown.keep(pages);
            return openReportPreview(title, pages);
        });
        action("mnuDepartmentsMasterReport")->trigger();
        QTRY_VERIFY(activePreview());
        QPointer<ReportPreview> printedOne = activePreview();
        inPrintDialog([](QPrintDialog *dialog) { typeFileName(dialog, "copy.pdf"); });
        QTest::keyClick(printedOne->focusWidget(), Qt::Key_P, Qt::ControlModifier);
        QVERIFY(QFileInfo(home.filePath("copy.pdf")).size() > 0);
        QTRY_VERIFY(printedOne->isActiveWindow());
        QTest::keyClick(printedOne->focusWidget(), Qt::Key_Escape);
        flushDeletes();
        QTRY_COMPARE(QApplication::activeWindow(), m_mdi.data());

        m_db->insert("Departments_Maintenance", {{"DepartmentID", "DEP0900"},
                                                 {"DepartmentName", "Added after the print"},
                                                 {"RoomRate", 900},
                                                 {"AdditionalNotes", "-"}});
        shown.clear();
        action("mnuDepartmentsMasterReport")->trigger();
        QTRY_VERIFY(activePreview());
        QVERIFY(activePreview()->isVisible());
        QCOMPARE(printed(shown.last("RptDepartmentMaster"), "txtDepartmentID").size(), 4);
        QVERIFY(printed(shown.last("RptDepartmentMaster"), "txtDepartmentID").contains("DEP0900"));
    }

    // Escape on a preview, then its menu entry chosen again before the event loop runs: the
    // closed preview is not shown again, the report runs anew and shows the rows as they are.
    void aClosedPreviewChosenAgainAtOnceShowsAnew()
    {
        addDepartments(*m_db, 3);
        MessageRecorder messages;
        ShownReports shown;
        shown.keepWhileShowing();
        action("mnuDepartmentsMasterReport")->trigger();
        QTRY_VERIFY(activePreview());
        QPointer<ReportPreview> closed = activePreview();
        m_db->insert("Departments_Maintenance", {{"DepartmentID", "DEP0900"},
                                                 {"DepartmentName", "Added meanwhile"},
                                                 {"RoomRate", 900},
                                                 {"AdditionalNotes", "-"}});
        shown.clear();
        QTest::keyClick(closed->focusWidget(), Qt::Key_Escape);
        action("mnuDepartmentsMasterReport")->trigger();
        flushDeletes();
        QVERIFY(!closed);
        QTRY_VERIFY(activePreview());
        QVERIFY(activePreview()->isVisible());
        QVERIFY(printed(shown.last("RptDepartmentMaster"), "txtDepartmentID").contains("DEP0900"));
        QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.texts().join('\n')));
    }

    // Every print dialog takes the file name typed where its focus stands, then Return: twice in
    // the preview first shown, and again in the one shown anew from the menu after a close.
    void everyPrintDialogTakesTheTypedName()
    {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        const auto restore = qScopeGuard([&] { qputenv("HOME", oldHome); });
        addDepartments(*m_db, 3);
        const auto printTo = [&](ReportPreview *preview, const QString &name) {
            QString typedInto;
            inPrintDialog([&typedInto, name](QPrintDialog *dialog) {
                QTRY_VERIFY(dialog->isActiveWindow());
                if (auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers")))
                    QCOMPARE(printers->currentIndex(), printers->count() - 1); // the PDF file
                // Return anywhere else would press another button (Properties) and print nothing.
                const auto focusName = [] {
                    QWidget *focus = QApplication::focusWidget();
                    return focus ? focus->objectName() : QString();
                };
                QTRY_COMPARE(focusName(), QStringLiteral("filename"));
                QWidget *focus = QApplication::focusWidget();
                QVERIFY(dialog->isAncestorOf(focus));
                typedInto = focus->objectName();
                QTest::keyClicks(focus, name);
                QTest::keyClick(focus, Qt::Key_Return);
            });
            QTest::keyClick(preview->focusWidget(), Qt::Key_P, Qt::ControlModifier);
            QVERIFY2(QFileInfo(home.filePath(name)).size() > 0, qPrintable(typedInto));
            QTRY_VERIFY(preview->isActiveWindow());
        };

        action("mnuMedicinesMasterReport")->trigger();
        QTRY_VERIFY(activePreview());
        QPointer<ReportPreview> first = activePreview();
        printTo(first, "first.pdf");
        if (QTest::currentTestFailed())
            return;
        printTo(first, "again.pdf");
        if (QTest::currentTestFailed())
            return;
        QTest::keyClick(first->focusWidget(), Qt::Key_Escape);
        flushDeletes();
        QVERIFY(!first);
        QTRY_COMPARE(QApplication::activeWindow(), m_mdi.data());

        action("mnuMedicinesMasterReport")->trigger();
        QTRY_VERIFY(activePreview());
        QPointer<ReportPreview> shownAgain = activePreview();
        QVERIFY(shownAgain->isVisible());
        printTo(shownAgain, "shown again.pdf");
        if (QTest::currentTestFailed())
            return;
        printTo(shownAgain, "once more.pdf");
    }

    // What a preview held is given back when it closes: the heap in use comes back to where it
    // was before it opened.
    void aClosedPreviewGivesItsHeapBack()
    {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("The address sanitizer's allocator keeps a heap the C library does not count.");
#endif
        addDepartments(*m_db, 3000);
        // A first showing, painted, brings in what any preview needs (fonts, glyphs, the
        // painting's own caches): the test does not rely on a test before it having done so.
        QPointer<QWidget> preview = showMenuLayout("RptMedicinesMaster");
        QVERIFY(preview);
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        preview->repaint();
        preview->close();
        flushDeletes();
        const size_t before = mallinfo2().uordblks;
        preview = showMenuLayout("RptDepartmentMaster");
        QVERIFY(preview);
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        const size_t open = mallinfo2().uordblks;
        QVERIFY2(open > before + 256 * 1024, qPrintable(QString::number(open - before)));
        preview->close();
        flushDeletes();
        QVERIFY(!preview);
        const size_t after = mallinfo2().uordblks;
        QVERIFY2(after < before + (open - before) / 10,
                 qPrintable(QString("%1 %2 %3").arg(before).arg(open).arg(after)));
    }

    // Every parameter window opens centred on the main window, its title bar on the screen,
    // wherever the main window stands.
    void parameterWindowsOpenCentredOnTheMainWindow_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QRect>("main");
        for (const char *entry : {"mnuPatientDischargeMasterReport", "mnuInpatientsMasterReport",
                                  "mnuBillStatusReport"}) {
            QTest::addRow("%s, whole screen", entry) << QString(entry) << QRect();
            QTest::addRow("%s, aside", entry) << QString(entry) << QRect(300, 150, 480, 420);
        }
    }

    void parameterWindowsOpenCentredOnTheMainWindow()
    {
        QFETCH(QString, entry);
        QFETCH(QRect, main);
        const QRect available = m_mdi->screen()->availableGeometry();
        if (main.isValid()) {
            m_mdi->setMinimumSize(0, 0);
            m_mdi->showNormal();
            m_mdi->setGeometry(main);
            QTRY_VERIFY((m_mdi->pos() - main.topLeft()).manhattanLength() <= 4);
        }
        action(entry)->trigger();
        QTRY_VERIFY(qobject_cast<ReportWindow *>(QApplication::activeWindow()));
        QWidget *w = QApplication::activeWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRect frame = w->frameGeometry();
        QRect expected = frame;
        expected.moveCenter(m_mdi->frameGeometry().center());
        expected.moveRight(std::min(expected.right(), available.right()));
        expected.moveBottom(std::min(expected.bottom(), available.bottom()));
        expected.moveLeft(std::max(expected.left(), available.left()));
        expected.moveTop(std::max(expected.top(), available.top()));
        QVERIFY2((frame.center() - expected.center()).manhattanLength() <= 2,
                 qPrintable(QString("%1,%2 against %3,%4")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(expected.x())
                                .arg(expected.y())));
        QVERIFY(available.contains(frame)); // the title bar too
        QTest::keyClick(w, Qt::Key_Escape);
        flushDeletes();
    }
};

QTEST_MAIN(tst_reportpreviews)
#include "tst_reportpreviews.moc"
