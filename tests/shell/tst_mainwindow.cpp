/*
 * Qt Test suite for the main MDI frame, frmMDI, and the windows it opens. Each test starts from a
 * fresh temporary database, a signed-in Administrator session and a newly opened frame, and
 * cleanup tears these down in reverse order. Tests drive the frame the way a user would, through
 * menu actions, shortcut labels, keys and mouse clicks. MessageRecorder and EndRecorder capture
 * the questions asked and the program-end calls. The start-program, open-document and
 * report-preview handlers are swapped for lambdas that record their calls, and each test resets
 * its handler before it finishes.
 */
#include "BillingFixture.h"
#include "ShellFixture.h"
#include "app/registerWindows.h"
#include "billing/OverallBillWindow.h"

#include "common/RecordWindow.h"
#include "common/RecordsetModel.h"
#include "common/Seams.h"
#include "common/SessionWindows.h"
#include "common/WindowRegistry.h"
#include "data/Clock.h"
#include "data/SharedRecordsets.h"
#include "data/Values.h"
#include "shell/Pictures.h"
#include "shell/ShortcutLabel.h"
#include "shell/frmCalendar.h"
#include "shell/frmLogin.h"
#include "shell/frmQuickLaunch.h"
#include "shell/frmSplash.h"
#include "shell/frmTurnOff.h"

#include <QAction>
#include <QCalendarWidget>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <memory>
#include <sqlite3.h>

namespace {
// Notes, at each close request a window gets, what the check says at that moment.
class CloseWatcher : public QObject
{
public:
    // Takes the predicate to evaluate at each close request; it is called on the event filter's
    // thread during the close, not later.
    explicit CloseWatcher(std::function<bool()> check) : m_check(std::move(check)) {}
    // One entry per Close event seen, in order, so a test can check both how many close requests
    // arrived and the state at each.
    QList<bool> seen;

protected:
    // Only observes: it records the check's result and never swallows the event.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Close)
            seen << m_check();
        // Returning false lets the Close event reach the watched widget, so the close proceeds
        // exactly as it would without the watcher.
        return false;
    }

private:
    // Evaluated at each close, not when the watcher is built.
    std::function<bool()> m_check;
};
} // namespace

// Tests the main window's questions, sign-off paths, window bookkeeping, focus, menus and welcome
// page against the shared fixtures.
class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDatabase> m_db;
    // Snapshot of the names registerAllWindows registers, taken before the test-only names are
    // added, so windowsAreReachedByType iterates the program's windows only.
    QStringList m_builtWindows;
    // Names that initTestCase re-registers with a plain QWidget after the snapshot; their created
    // class cannot match the name, so the class check skips them.
    const QStringList m_standIns{"frmInpatientsMaintenance"};
    // QPointer goes null once the frame is deleted, which lets tests assert the frame is gone
    // after Log Off or Exit.
    QPointer<frmMDI> m_mdi;

    // Finds the action by object name among the frame's descendants; callers dereference the
    // result directly, so a misspelt name crashes the test rather than failing it.
    QAction *action(const char *name) const
    {
        return m_mdi->findChild<QAction *>(QLatin1StringView(name));
    }
    // Counts MDI sub-windows only, so separate windows such as dialogs are not included; right
    // after sign-in it is 1 because of the welcome page.
    int childCount() const { return int(m_mdi->mdiArea->subWindowList().size()); }

    // Sends a buttonless mouse move synchronously, so the label's hover marking runs without a
    // real pointer or an event-loop turn.
    static void hover(QWidget *w, QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }

private slots:
    // Runs once for the whole suite, so every registration here stays in place for all tests.
    void initTestCase()
    {
        registerAllWindows();
        // Taken before the test windows below are registered, so none of them appear in the list.
        m_builtWindows = registeredWindowNames();
        registerWindow(QStringLiteral("tstChild"), [] { return new QWidget; });
        registerWindow(QStringLiteral("tstChild2"), [] { return new QWidget; });
        // Registered as a QDialog so it opens as a separate top-level window rather than inside
        // the MDI area.
        registerWindow(QStringLiteral("tstDialog"), [] { return new QDialog; });
        // A window whose only control is a disabled line edit, so nothing in it can take the focus
        // by itself.
        registerWindow(QStringLiteral("tstAllDisabled"), [] {
            auto *w = new QWidget;
            (new QLineEdit(w))->setEnabled(false);
            return w;
        });
        // Replaces the real inpatients window with a bare widget, so
        // admissionStepsReopenTheirRecords checks only the recordset handling around it.
        registerWindow(QStringLiteral("frmInpatientsMaintenance"), [] { return new QWidget; });
    }

    // Order matters: the database must exist before sign-in, and the frame reads the signed-in
    // user for its status bar and designation.
    void init()
    {
        m_db = std::make_unique<TempDatabase>();
        signInAs(QStringLiteral("Administrator"), QStringLiteral("Ann Perera"));
        m_mdi = frmMDI::openMainWindow();
    }

    // Tears down in reverse of init: windows first, then the login window, then pending deferred
    // deletions, so nothing still holds the database when it is reset.
    void cleanup()
    {
        dropMainWindow();
        closeSessionWindows();
        delete frmLogin::instance();
        // Processes pending deleteLater calls so closed windows are really gone before the
        // database goes.
        flushDeletes();
        m_db.reset();
        // Clears any clock pin a test made, such as in welcomePageAndStatusBar, so the next test
        // does not inherit it.
        pinClock({});
    }

    // Five ways to leave, each with its own wording: Log Off asks to log out, Exit asks to quit,
    // and the close box asks to exit.
    void questionsAndTheirNoPaths_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        const QString logOut =
            QStringLiteral("Ann Perera, Are You Sure You Wish To Log Out Of Your Account?");
        const QString quit =
            QStringLiteral("Ann Perera, Are You Sure You Wish To Quit The Application?");
        QTest::newRow("Log Off menu") << "mnuLogOff" << logOut << "Log Out?";
        QTest::newRow("Log Off shortcut") << "lblShortcut8" << logOut << "Log Out?";
        QTest::newRow("Exit menu") << "mnuExit" << quit << "Quit Application?";
        QTest::newRow("Exit shortcut") << "lblShortcut9" << quit << "Quit Application?";
        QTest::newRow("close box") << "close"
                                   << "Ann Perera, Are You Sure You Wish To Exit The Application?"
                                   << "Exit Application?";
    }

    // No answer is set on the recorder, so each question gets the recorder's default, and the test
    // expects that answer to leave everything in place.
    void questionsAndTheirNoPaths()
    {
        QFETCH(QString, way);
        QFETCH(QString, text);
        QFETCH(QString, title);
        MessageRecorder messages;
        EndRecorder end;
        QPointer<QWidget> child = showWindow(QStringLiteral("tstChild"));
        QPointer<QWidget> dialog = showWindow(QStringLiteral("tstDialog"));

        // close() returns false when the close event is refused, which is what the No answer must
        // do.
        if (way == QLatin1StringView("close"))
            QVERIFY(!m_mdi->close());
        else if (auto *a = m_mdi->findChild<QAction *>(way))
            a->trigger();
        else
            QTest::mouseClick(m_mdi->findChild<ShortcutLabel *>(way), Qt::LeftButton);

        // Exactly one question, so open child windows and dialogs add no questions of their own.
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().text, text);
        QCOMPARE(messages.last().title, title);
        QCOMPARE(messages.last().icon, QMessageBox::Question);
        // Lets any deferred deletions run, so a window scheduled for deletion would show up as a
        // null pointer below.
        flushDeletes();
        QVERIFY(m_mdi && m_mdi->isVisible());
        QVERIFY(child && child->isVisible());
        QVERIFY(dialog && dialog->isVisible());
        // The program was not ended and, below, no login window was shown.
        QCOMPARE(end.calls, 0);
        QVERIFY(!frmLogin::instance());
    }

    // After a Yes, Log Off closes the frame, its children, separate dialogs and tracked session
    // windows, and it asks only one question.
    void logOffClosesEverythingWithoutQuestions()
    {
        MessageRecorder messages;
        QPointer<QWidget> child = showWindow(QStringLiteral("tstChild"));
        QPointer<QWidget> dialog = showWindow(QStringLiteral("tstDialog"));
        // A free-standing tool window, tracked as a session window and deleted on close, stands
        // for windows outside the MDI area.
        QPointer<QWidget> pickList = new QWidget(nullptr, Qt::Tool);
        pickList->setAttribute(Qt::WA_DeleteOnClose);
        trackSessionWindow(pickList);
        pickList->show();

        // The login window is up before the frame closes.
        CloseWatcher watcher(
            [] { return frmLogin::instance() && frmLogin::instance()->isVisible(); });
        // Records, at the frame's Close event, whether the login window is already visible, which
        // shows the order of the two steps.
        m_mdi->installEventFilter(&watcher);
        messages.answer(QMessageBox::Yes);
        action("mnuLogOff")->trigger();
        // The login window is up and the frame hidden at once; the frame itself is deleted only
        // after flushDeletes.
        QVERIFY(frmLogin::instance() && frmLogin::instance()->isVisible());
        QVERIFY(!m_mdi->isVisible());
        flushDeletes();
        // A single close request on the frame, and by then the login window was already visible.
        QCOMPARE(watcher.seen, QList<bool>{true});
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY(!m_mdi);
        QVERIFY(!child);
        QVERIFY(!dialog);
        QVERIFY(!pickList);
        QVERIFY(frmLogin::instance() && frmLogin::instance()->isVisible());
        // Nothing is shown in, or looked up from, the closed frame.
        QVERIFY(!openWindow(QStringLiteral("tstChild")));
    }

    // A Yes at the close box closes everything like Log Off does, but no login window follows.
    void closeBoxYesClosesEverything()
    {
        MessageRecorder messages;
        EndRecorder end;
        QPointer<QWidget> child = showWindow(QStringLiteral("tstChild"));
        QPointer<QWidget> dialog = showWindow(QStringLiteral("tstDialog"));
        messages.answer(QMessageBox::Yes);
        QVERIFY(m_mdi->close());
        flushDeletes();
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY(!m_mdi && !child && !dialog);
        QVERIFY(!frmLogin::instance());
    }

    // Quit ends the program on the first Yes, and any later close of the frame must not ask a
    // second time.
    void quitYesEndsAtOnce()
    {
        MessageRecorder messages;
        EndRecorder end;
        messages.answer(QMessageBox::Yes);
        // Shortcut label 9 is the Exit shortcut, as the question data shows.
        QTest::mouseClick(m_mdi->lblShortcut[9], Qt::LeftButton);
        QCOMPARE(end.calls, 1);
        QCOMPARE(messages.messages().size(), 1);
        // Whatever closes the frame now asks nothing more.
        QVERIFY(m_mdi->close());
        QCOMPARE(messages.messages().size(), 1);
    }

    // Shortcut 7 opens the turn-off dialog; its Cancel, Turn Off and Log Off buttons are tried in
    // turn.
    void turnOffDialog()
    {
        MessageRecorder messages;
        EndRecorder end;
        QTest::mouseClick(m_mdi->lblShortcut[7], Qt::LeftButton);
        QPointer<frmTurnOff> dialog =
            qobject_cast<frmTurnOff *>(openWindow(QStringLiteral("frmTurnOff")));
        QVERIFY(dialog && dialog->isVisible());
        // The dialog is a separate window, so its parent is not one of the MDI sub-windows.
        QVERIFY(!m_mdi->mdiArea->subWindowList().contains(
            qobject_cast<QMdiSubWindow *>(dialog->parentWidget())));

        // Cancel closes only the dialog and leaves the frame open.
        QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
        flushDeletes();
        QVERIFY(!dialog);
        QVERIFY(m_mdi);

        QTest::mouseClick(m_mdi->lblShortcut[7], Qt::LeftButton);
        dialog = qobject_cast<frmTurnOff *>(openWindow(QStringLiteral("frmTurnOff")));
        // Turn Off ends the program directly, with no question.
        QTest::mouseClick(dialog->cmdTurnOff, Qt::LeftButton);
        QCOMPARE(end.calls, 1);
        QVERIFY(messages.messages().isEmpty());

        // The frame is still present after the recorded end, so the same dialog's Log Off can then
        // be tried with a child open.
        QPointer<QWidget> child = showWindow(QStringLiteral("tstChild"));
        // Log Off from this dialog asks nothing, unlike the menu's Log Off.
        QTest::mouseClick(dialog->cmdLogOff, Qt::LeftButton);
        flushDeletes();
        QVERIFY(messages.messages().isEmpty());
        QVERIFY(!m_mdi && !child && !dialog);
        QVERIFY(frmLogin::instance() && frmLogin::instance()->isVisible());
    }

    // showWindow reuses an already open window and activates it, while openWindow only looks one
    // up and returns null when it is not open.
    void eachWindowOpensOnce()
    {
        // Sign-in opens the welcome page as the first sub-window.
        QCOMPARE(childCount(), 1); // the welcome page
        QWidget *child = showWindow(QStringLiteral("tstChild"));
        QWidget *other = showWindow(QStringLiteral("tstChild2"));
        QCOMPARE(m_mdi->mdiArea->activeSubWindow()->widget(), other);
        QCOMPARE(showWindow(QStringLiteral("tstChild")), child);
        QCOMPARE(m_mdi->mdiArea->activeSubWindow()->widget(), child);
        // Child windows open maximized inside their sub-window frame.
        QVERIFY(qobject_cast<QMdiSubWindow *>(child->parentWidget())->isMaximized());
        QWidget *dialog = showWindow(QStringLiteral("tstDialog"));
        QCOMPARE(showWindow(QStringLiteral("tstDialog")), dialog);
        QVERIFY(dialog->isWindow());
        // The welcome page plus two children; the dialog is a top-level window and is not counted.
        QCOMPARE(childCount(), 3);
        QCOMPARE(openWindow(QStringLiteral("tstChild")), child);

        // Closed, it is made anew at the next opening.
        qobject_cast<QMdiSubWindow *>(child->parentWidget())->close();
        flushDeletes();
        QVERIFY(!openWindow(QStringLiteral("tstChild")));
        QVERIFY(showWindow(QStringLiteral("tstChild")));
        // Back to 3: the new window replaces the closed one rather than adding to it.
        QCOMPARE(childCount(), 3);
    }

    // A window whose controls all start disabled still takes the focus, so the next activation
    // of the main window does not hand it back to the welcome page.
    void windowWithNothingEnabledKeepsFocus()
    {
        // Focus is only tracked within the active window, so the frame must be active before the
        // focus checks.
        QVERIFY(QTest::qWaitForWindowActive(m_mdi));
        QWidget *child = showWindow(QStringLiteral("tstAllDisabled"));
        auto *frame = qobject_cast<QMdiSubWindow *>(child->parentWidget());
        QVERIFY(frame);
        QVERIFY(QApplication::focusWidget());
        // The sub-window frame or one of its descendants holds the focus, since the child's only
        // control is disabled.
        QVERIFY(frame == QApplication::focusWidget() ||
                frame->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(m_mdi->mdiArea->activeSubWindow(), frame);
    }

    // Ctrl+F4 closes the active child only, wherever the focus is in it; a record window holding
    // an unsaved new record asks first, as its own Close does.
    void ctrlF4ClosesTheActiveChild()
    {
        // The default answer keeps a window open; answer() sets the next reply where a test needs
        // it.
        MessageRecorder messages;
        QVERIFY(QTest::qWaitForWindowActive(m_mdi));
        QPointer<QWidget> first = showWindow(QStringLiteral("tstChild"));
        QPointer<QWidget> second = showWindow(QStringLiteral("tstAllDisabled"));
        // Focus is in the disabled window's frame, so Ctrl+F4 must still find the active child
        // from there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        flushDeletes();
        QVERIFY(!second);
        QVERIFY(first);

        auto *departments =
            qobject_cast<RecordWindow *>(showWindow(QStringLiteral("frmDepartmentsMaintenance")));
        QPointer<QWidget> guard = departments;
        // Add New puts the window in Adding mode, and the typed name makes it an unsaved new
        // record.
        departments->cmdAddNew->click();
        auto *name = departments->findChild<QLineEdit *>(QStringLiteral("txtDepartmentName"));
        QTest::keyClicks(name, QStringLiteral("Oncology"));
        messages.answer(QMessageBox::No);
        // Ctrl+F4 from inside a line edit is passed up to the child window's close, which asks
        // first.
        QTest::keyClick(name, Qt::Key_F4, Qt::ControlModifier);
        flushDeletes();
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().text,
                 QStringLiteral("Ann Perera, Are You Sure You Wish To Close This Interface?"));
        QCOMPARE(messages.last().title, QStringLiteral("Close Interface?"));
        QVERIFY(guard);
        // On No the window stays, its mode and typed text unchanged.
        QCOMPARE(departments->mode(), RecordWindow::Mode::Adding);
        QCOMPARE(name->text(), QStringLiteral("Oncology"));

        messages.answer(QMessageBox::Yes);
        QTest::keyClick(name, Qt::Key_F4, Qt::ControlModifier);
        flushDeletes();
        // On Yes only the record window goes; the first child stays.
        QVERIFY(!guard);
        QVERIFY(first);

        // An idle record window closes without a question.
        guard = showWindow(QStringLiteral("frmDepartmentsMaintenance"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        flushDeletes();
        QVERIFY(!guard);
        // The count is still 2, from the two earlier Ctrl+F4 questions, so the idle window added
        // none.
        QCOMPARE(messages.messages().size(), 2);
    }

    // Closing the last child window leaves the focus in the empty workspace, where a Space asks
    // nothing; on the Log Off label it would ask to log off.
    void lastChildClosedLeavesFocusInWorkspace_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("byCloseButton");
        QTest::addColumn<bool>("questionWindow"); // the question takes the activation meanwhile
        QTest::newRow("Ctrl+F4") << "tstChild" << false << false;
        QTest::newRow("nothing enabled, Ctrl+F4") << "tstAllDisabled" << false << false;
        QTest::newRow("record window's Close") << "frmDepartmentsMaintenance" << true << false;
        QTest::newRow("record window's Close, asked in a box")
            << "frmDepartmentsMaintenance" << true << true;
        QTest::newRow("add-treatment window's Close, asked in a box")
            << "frmAddMedicalTreatmentsIn" << true << true;
    }
    void lastChildClosedLeavesFocusInWorkspace()
    {
        QFETCH(QString, window);
        QFETCH(bool, byCloseButton);
        QFETCH(bool, questionWindow);
        MessageRecorder messages;
        QVERIFY(QTest::qWaitForWindowActive(m_mdi));
        // Closes the welcome page so the tested window is the only child, and its closing leaves
        // the area empty.
        m_mdi->mdiArea->closeAllSubWindows(); // the window the sign-in opened
        flushDeletes();
        QPointer<QWidget> child = showWindow(window);
        QVERIFY(child);
        if (byCloseButton) {
            // Yes to the close question, so the record and treatment windows do close.
            messages.answer(QMessageBox::Yes); // the close question
            // As a message box does: it takes the activation, and the window manager gives it
            // back to the main window only once the child has closed.
            QWidget box;
            box.setWindowFlag(Qt::Dialog);
            if (questionWindow)
                messages.duringNextQuestion([&box] {
                    box.show();
                    box.activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(&box));
                });
            auto *close = child->findChild<QPushButton *>(QStringLiteral("cmdClose"));
            QVERIFY(close);
            close->setFocus();
            QTest::mouseClick(close, Qt::LeftButton);
            if (questionWindow) {
                // Mirrors the window manager giving activation back to the frame only after the
                // child has gone.
                box.close();
                m_mdi->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(m_mdi));
            }
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4, Qt::ControlModifier);
        }
        flushDeletes();
        QVERIFY(!child);
        QCOMPARE(childCount(), 0);
        // QTRY is needed because focus moves after the activation events, not synchronously with
        // the close.
        QTRY_COMPARE(QApplication::focusWidget(), m_mdi->mdiArea);
        const qsizetype asked = messages.messages().size();
        // With focus in the empty workspace a Space asks nothing; the unchanged message count
        // shows no question was raised.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(messages.messages().size(), asked);
        QVERIFY(m_mdi->isVisible());
    }

    // While a child window has the focus its own access keys win over the menu bar's; a key the
    // child lacks (or whose control is off) still opens its menu.
    void childAccessKeysWinOverMenus()
    {
        MessageRecorder messages;
        QStringList previews;
        // Records each report title and returns no widget, so printing opens no real preview
        // window.
        setReportPreviewHandler([&previews](const QString &title, const auto &) -> QWidget * {
            previews << title;
            return nullptr;
        });
        // The guard restores the default preview handler even if a check fails partway.
        const auto restore = qScopeGuard([] { setReportPreviewHandler({}); });
        addBillReference(*m_db);
        addWorkedExample(*m_db, "Individual");
        QVERIFY(QTest::qWaitForWindowActive(m_mdi));
        auto *bill = qobject_cast<OverallBillWindow *>(showWindow("frmIPDOverallBilling"));
        QVERIFY(bill);
        // Sends Alt plus the key to whatever holds the focus, as a user's access key would.
        const auto press = [](Qt::Key key) {
            QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        };
        // Alt+G is the window's "&Go To Payments Form".
        bill->wizardButton()->setFocus();
        press(Qt::Key_G);
        QCOMPARE(
            messages.last().text,
            QStringLiteral("You Cannot Go To The Payments Process Until You Select A Patient!"));
        // No popup is open, so the window's Alt+G won over any menu.
        QVERIFY(!QApplication::activePopupWidget());
        // Alt+P is its "&Print" once a Save has enabled it, not the "&Payments" menu.
        choosePick(bill->wizardButton(), "frmInpatientSearchBilling", 0);
        messages.answer(QMessageBox::Yes);
        QTest::mouseClick(bill->cmdSave, Qt::LeftButton);
        QVERIFY(bill->cmdPrint->isEnabled());
        // The pick list took the activation, so the frame is activated again before the focus
        // check.
        m_mdi->activateWindow(); // the list had it
        QVERIFY(QTest::qWaitForWindowActive(m_mdi));
        bill->wizardButton()->setFocus();
        QCOMPARE(QApplication::focusWidget(), bill->wizardButton());
        press(Qt::Key_P);
        QVERIFY(!QApplication::activePopupWidget());
        // One preview shows Alt+P reached the enabled Print button instead of the Payments menu.
        QCOMPARE(previews.size(), 1); // the invoice printed
        // A key the child window lacks is the menu bar's.
        auto *other = qobject_cast<RecordWindow *>(showWindow("frmDepartmentsMaintenance"));
        QVERIFY(other);
        other->cmdClose->setFocus();
        // The departments window has no Alt+P, so the menu bar's Payments menu opens.
        press(Qt::Key_P);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("mnuPayments"));
        // Closes the popup so it does not stay open into cleanup.
        menu->close();
    }

    // A separate window stays above the main window it was opened from.
    void separateWindowsOwnedByTheMainWindow()
    {
        // A transient parent is only set on a shown window, so the frame must be active first.
        QVERIFY(QTest::qWaitForWindowActive(m_mdi));
        QWidget *dialog = showWindow(QStringLiteral("tstDialog"));
        QVERIFY(dialog && dialog->isWindow());
        QCOMPARE(dialog->windowHandle()->transientParent(), m_mdi->windowHandle());
    }

    // A menu entry or shortcut is enabled only when its window is built; entries with no window
    // stay enabled.
    void unbuiltWindowsAreDisabled()
    {
        for (const MenuEntry &e : menuEntries())
            if (e.window)
                QVERIFY2(action(e.name)->isEnabled() == isWindowBuilt(QLatin1StringView(e.window)),
                         e.name);
        // Ten shortcut labels, indexed 0 to 9, match shortcutEntries one to one by index.
        for (int i = 0; i < 10; ++i) {
            const ShortcutEntry &s = shortcutEntries()[size_t(i)];
            QCOMPARE(m_mdi->lblShortcut[size_t(i)]->isEnabled(),
                     !s.window || isWindowBuilt(QLatin1StringView(s.window)));
        }
        QVERIFY(action("mnuCalendar")->isEnabled());
        QVERIFY(action("mnuAbout")->isEnabled());
    }

    void signingOffLeavesEveryRowInTheFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Log Off") << "mnuLogOff";
        QTest::newRow("Exit") << "close";
    }

    // A copy of the database file alone, taken once the clerk has signed off or ended the
    // program, holds the day's rows: none is left only in the write-ahead log beside it.
    void signingOffLeavesEveryRowInTheFile()
    {
        QFETCH(QString, how);
        MessageRecorder messages;
        EndRecorder end;
        // Thirty ward rows with zero-padded ids, e.g. i = 7 gives WRD0007.
        for (int i = 1; i <= 30; ++i)
            m_db->insert(
                QStringLiteral("Wards_Maintenance"),
                {{QStringLiteral("WardID"), QStringLiteral("WRD%1").arg(i, 4, 10, QChar('0'))}});
        messages.answer(QMessageBox::Yes);
        if (how == QLatin1String("close"))
            QVERIFY(m_mdi->close());
        else
            action("mnuLogOff")->trigger();
        // Log Off leaves a hidden frame until deferred deletes run; Exit may already have removed
        // it.
        QVERIFY(!m_mdi || !m_mdi->isVisible());

        // Copied by another program, as a clerk copies the file: this one's descriptors stay
        // as they are.
        const QString copy = m_db->dir() + QStringLiteral("/copy.mdb");
        // An external cp copies only the main file, so any row still held only in the write-ahead
        // log would be missing from the copy.
        QCOMPARE(QProcess::execute(QStringLiteral("cp"), {m_db->path(), copy}), 0);
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(copy).constData(), &db, SQLITE_OPEN_READWRITE,
                                 nullptr),
                 SQLITE_OK);
        sqlite3_stmt *count = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM Wards_Maintenance", -1, &count, nullptr);
        // -1 when the query gives no row, which then fails the comparison with 30.
        const int rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
        sqlite3_finalize(count);
        sqlite3_close(db);
        QCOMPARE(rows, 30);
    }

    // Each registered window is created directly and its class name compared to its registered
    // name; after that, type-based lookup is checked on two windows.
    void windowsAreReachedByType()
    {
        // Each window's class bears its registered name, so showWindowOf finds every one.
        MessageRecorder messages;
        for (const QString &name : std::as_const(m_builtWindows)) {
            // Report layouts on the menus open a preview, not a window class of their own; the
            // stand-ins this test registers are not the windows either.
            if (!name.startsWith(u"frm") || m_standIns.contains(name))
                continue;
            // The window is owned here and deleted at the end of each loop pass.
            std::unique_ptr<QWidget> w(createWindow(name));
            const QString className = QString::fromLatin1(w->metaObject()->className());
            // The report parameter windows are one class configured from a table, reached by name.
            if (className == u"frmReportDateRange" || className == u"frmReportChoice") {
                QCOMPARE(w->objectName(), name);
                continue;
            }
            QCOMPARE(className, name);
        }
        // The welcome page opened at sign-in is found by type and reused by showWindowOf.
        auto *page = openWindowOf<frmQuickLaunch>();
        QVERIFY(page);
        QCOMPARE(showWindowOf<frmQuickLaunch>(), page);
        QCOMPARE(page->lblDesignation->text(), QStringLiteral("Administrator"));
        // The calendar is not open yet, so lookup by type returns null until showWindowOf creates
        // it.
        QVERIFY(!openWindowOf<frmCalendar>());
        auto *calendar = showWindowOf<frmCalendar>();
        QVERIFY(calendar);
        QCOMPARE(openWindowOf<frmCalendar>(), calendar);
    }

    // Opening the bill through View disables Save and Go To Payments, and they stay disabled until
    // that window is closed and opened fresh.
    void viewBillSwitchesOffSavingUntilClosed()
    {
        // Skipped rather than failed when the bill window is not built, since its menu entry is
        // then disabled.
        if (!action("mnuManagePatientBill")->isEnabled())
            QSKIP("the bill window is not registered");
        action("mnuManagePatientBill")->trigger();
        QWidget *bill = openWindow(QStringLiteral("frmIPDOverallBilling"));
        auto *save = bill->findChild<QPushButton *>(QStringLiteral("cmdSave"));
        auto *pay = bill->findChild<QPushButton *>(QStringLiteral("cmdGoToPayments"));
        QVERIFY(save->isEnabled() && pay->isEnabled());

        action("mnuViewOveralPatientBill")->trigger();
        // View reuses the same open window rather than opening a second one.
        QCOMPARE(openWindow(QStringLiteral("frmIPDOverallBilling")), bill);
        QVERIFY(!save->isEnabled() && !pay->isEnabled());
        action("mnuManagePatientBill")->trigger();
        // Choosing Manage again while the window is open does not re-enable saving.
        QVERIFY(!save->isEnabled() && !pay->isEnabled());

        qobject_cast<QMdiSubWindow *>(bill->parentWidget())->close();
        flushDeletes();
        action("mnuManagePatientBill")->trigger();
        // A fresh window opened after the close starts with saving enabled.
        bill = openWindow(QStringLiteral("frmIPDOverallBilling"));
        QVERIFY(bill->findChild<QPushButton *>(QStringLiteral("cmdSave"))->isEnabled());
    }

    // Each admission menu or shortcut opening replaces the shared recordset, so a reopened window
    // works on new records.
    void admissionStepsReopenTheirRecords()
    {
        // Starts with no inpatients recordset, so the shortcut itself must create one.
        rsInpatients.reset();
        QTest::mouseClick(m_mdi->lblShortcut[0], Qt::LeftButton);
        QVERIFY(rsInpatients);
        QVERIFY(openWindow(QStringLiteral("frmInpatientsMaintenance")));
        const RecordsetPtr first = rsInpatients;
        action("mnuInpatientsMaintenance")->trigger();
        // A second opening builds a new recordset rather than reusing the first.
        QVERIFY(rsInpatients != first);

        action("mnuGuardiansMaintenance")->trigger();
        const RecordsetPtr firstGuardians = rsGuardians;
        action("mnuGuardiansMaintenance")->trigger();
        QVERIFY(rsGuardians != firstGuardians);
        QWidget *w = openWindow(QStringLiteral("frmGuardiansMaintenance"));
        auto *grid = w->findChild<QTableView *>(QStringLiteral("dgrdGuardiansInfo"));
        // The grid shows the recordset made by the last opening, not the earlier one.
        QCOMPARE(qobject_cast<RecordsetModel *>(grid->model())->recordset(), rsGuardians);
        QCOMPARE(childCount(), 3);
    }

    // One row per system-program menu entry, with the error text and title shown when that program
    // fails to start.
    void systemPrograms_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("magnifier") << "mnuMicrosoftMagnifier"
                                   << "Unable to run Microsoft Magnifier on your computer"
                                   << "Error Loading Microsoft Magnifier!";
        QTest::newRow("narrator") << "mnuMicrosoftNarrator"
                                  << "Unable to run Microsoft Narrator on your computer"
                                  << "Error Loading Microsoft Narrator!";
        QTest::newRow("media player") << "mnuSystemMediaPlayer"
                                      << "Unable to run System Media Player on your computer"
                                      << "Error Loading System Media Player!";
        QTest::newRow("calculator") << "mnuSystemCalculator"
                                    << "Unable to run the Calculator Utility on your computer"
                                    << "Error Loading Calculator!";
        QTest::newRow("notepad") << "mnuSystemNotepad"
                                 << "Unable to run the Notepad Utility on your computer"
                                 << "Error Loading Notepad!";
    }

    void systemPrograms()
    {
        QFETCH(QString, entry);
        QFETCH(QString, text);
        QFETCH(QString, title);
        MessageRecorder messages;
        QStringList started;
        bool starts = true;
        // Records each program and reports success only while starts is true and no arguments are
        // passed.
        setStartProgramHandler([&](const QString &program, const QStringList &arguments) {
            started << program;
            return starts && arguments.isEmpty();
        });
        auto *a = m_mdi->findChild<QAction *>(entry);
        a->trigger();
        QCOMPARE(started.size(), 1);
        // The program name carries no spaces, so no arguments are packed into it.
        QVERIFY(!started.first().contains(QLatin1Char(' ')));
        QVERIFY(messages.messages().isEmpty());

        // A failed start repeats the same program, then shows one error message while the frame
        // stays up.
        starts = false;
        a->trigger();
        QCOMPARE(started.size(), 2);
        QCOMPARE(started.at(1), started.at(0));
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().text, text);
        QCOMPARE(messages.last().title, title);
        QVERIFY(m_mdi->isVisible());
        // Resets the handler; a failed check above would return before reaching this.
        setStartProgramHandler({});
    }

    // The help file is looked up next to the executable; a missing file or a failed open each show
    // a plain message.
    void helpFileFromTheProgramsFolder()
    {
        MessageRecorder messages;
        QStringList opened;
        bool opens = true;
        setOpenDocumentHandler([&](const QString &path) {
            opened << path;
            return opens;
        });
        const QString path =
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("HELP.hlp"));
        // Removes any left-over file so the first trigger takes the missing-file path.
        QFile::remove(path);

        action("mnuHelpFile")->trigger();
        QVERIFY(opened.isEmpty());
        QCOMPARE(messages.messages().size(), 1);
        QVERIFY(messages.last().text.contains(QStringLiteral("HELP.hlp")));
        QCOMPARE(messages.last().title, QCoreApplication::applicationName());
        // The missing-file message names the file, uses the application name as its title and has
        // no icon.
        QCOMPARE(messages.last().icon, QMessageBox::NoIcon);

        QFile file(path);
        // An empty file is enough, since only its presence is checked before the open handler
        // runs.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        action("mnuHelpFile")->trigger();
        QCOMPARE(opened, QStringList{path});
        QCOMPARE(messages.messages().size(), 1);

        // The file exists but opening fails, which gives a second plain message.
        opens = false;
        action("mnuHelpFile")->trigger();
        QCOMPARE(messages.messages().size(), 2);
        QCOMPARE(messages.last().icon, QMessageBox::NoIcon);
        QFile::remove(path);
        setOpenDocumentHandler({});
    }

    void windowsMenuArranges()
    {
        // A large frame gives tiling room, so the three frames get distinct positions.
        m_mdi->resize(1200, 800);
        showWindow(QStringLiteral("tstChild"));
        showWindow(QStringLiteral("tstChild2"));
        const QRect area = m_mdi->mdiArea->viewport()->rect();

        action("mnuTileHorizontally")->trigger();
        auto frames = m_mdi->mdiArea->subWindowList();
        // Three frames: the welcome page plus the two test children.
        QCOMPARE(frames.size(), 3);
        QList<int> tops;
        for (QMdiSubWindow *f : frames) {
            QVERIFY(!f->isMaximized());
            // Tiled horizontally, each frame spans the viewport width and they stack at distinct
            // tops.
            QCOMPARE(f->width(), area.width());
            tops << f->y();
        }
        std::sort(tops.begin(), tops.end());
        QVERIFY(tops[0] < tops[1] && tops[1] < tops[2]);

        action("mnuTileVertically")->trigger();
        QList<int> lefts;
        for (QMdiSubWindow *f : frames) {
            // Tiled vertically, each frame spans the viewport height and they sit side by side.
            QCOMPARE(f->height(), area.height());
            lefts << f->x();
        }
        std::sort(lefts.begin(), lefts.end());
        QVERIFY(lefts[0] < lefts[1] && lefts[1] < lefts[2]);

        // After Close All the test expects all three frames still listed, visible and not
        // maximized.
        action("mnuCloseAll")->trigger();
        flushDeletes();
        QCOMPARE(m_mdi->mdiArea->subWindowList().size(), 3);
        for (QMdiSubWindow *f : m_mdi->mdiArea->subWindowList())
            QVERIFY(f->isVisible() && !f->isMaximized());
    }

    // Only one shortcut is marked at a time; marking means a dark blue text colour and an
    // underline.
    void hoverMarksOneShortcut()
    {
        // Shortcuts whose windows exist here, so they take the pointer.
        auto *logOff = m_mdi->lblShortcut[8];
        auto *turnOff = m_mdi->lblShortcut[7];
        hover(logOff, {2, 2});
        QVERIFY(logOff->isMarked());
        // RGB (0, 0, 128) is the marked text colour checked for the Log Off label.
        QCOMPARE(logOff->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QVERIFY(logOff->font().underline());
        hover(turnOff, {2, 2});
        QVERIFY(turnOff->isMarked() && !logOff->isMarked());
        QVERIFY(!logOff->font().underline());

        // Moving over a heading keeps the current mark, while the bare account picture clears
        // every mark.
        hover(m_mdi->lblUserAccount, {2, 2}); // a heading keeps the mark
        QVERIFY(turnOff->isMarked());
        hover(m_mdi->imgUserAccount, {2, 2}); // the bare picture clears it
        for (auto *label : m_mdi->lblShortcut)
            QVERIFY(!label->isMarked() && !label->font().underline());

        hover(m_mdi->lblShortcut[9], {2, 2});
        QVERIFY(m_mdi->lblShortcut[9]->isMarked());
        // The middle of the top navigation picture also clears the mark.
        hover(m_mdi->picTopNavigation, {m_mdi->picTopNavigation->width() / 2, 2});
        QVERIFY(!m_mdi->lblShortcut[9]->isMarked());
    }

    void welcomePageAndStatusBar()
    {
        // Drops the frame made in init so the sign-in below, with a pinned clock, builds a new
        // one.
        dropMainWindow();
        const QDateTime signIn(QDate(2026, 3, 4), QTime(9, 15, 30));
        pinClock(signIn);
        signInAs(QStringLiteral("Receptionist"), QStringLiteral("Kamal Fernando"));
        m_mdi = frmMDI::openMainWindow();
        auto *page = qobject_cast<frmQuickLaunch *>(openWindow(QStringLiteral("frmQuickLaunch")));
        QVERIFY(page);
        QCOMPARE(page->lblDesignation->text(), QStringLiteral("Receptionist"));
        QCOMPARE(page->lblDisplayTimeIn->text(), timeText(signIn.time()));
        // The welcome page's timer ticks every 100 ms.
        QCOMPARE(page->tmrTimer->interval(), 100);
        QVERIFY(page->tmrTimer->isActive());
        // A freshly made welcome page shows no present time before its first tick.
        QVERIFY(frmQuickLaunch().lblDisplayPresentTime->text().isEmpty()); // until the first tick
        // 9:15:30 plus 65 s gives 9:16:35, which the manual tick then displays, while the sign-in
        // time stays 9:15:30.
        pinClock(signIn.addSecs(65));
        page->tick();
        QCOMPARE(page->lblDisplayPresentTime->text(), timeText(QTime(9, 16, 35)));
        QCOMPARE(page->lblDisplayTimeIn->text(), timeText(signIn.time()));
        const QString today = QStringLiteral("Today is ") +
                              QLocale::system().toString(signIn.date(), QLocale::LongFormat);
        // The same long-format date line appears on the welcome page and in the frame.
        QCOMPARE(page->lblCurrentDateTime->text(), today);
        QCOMPARE(m_mdi->lblDateTime->text(), today);
        QCOMPARE(m_mdi->lblDesignation->text(), QStringLiteral("Welcome, Receptionist"));

        // Status panels 0, 3 and 4 hold the system title, the user's name and the role.
        QCOMPARE(m_mdi->statusPanels[0]->text(),
                 QStringLiteral("Halvern Carewell Hospital Management System "));
        QCOMPARE(m_mdi->statusPanels[3]->text(), QStringLiteral("Kamal Fernando"));
        QCOMPARE(m_mdi->statusPanels[4]->text(), QStringLiteral("Receptionist"));

        // The welcome page's About button opens the About window.
        QTest::mouseClick(page->cmdAbout, Qt::LeftButton);
        QVERIFY(openWindow(QStringLiteral("frmAbout")));
    }

    void calendarAsksAboutLeavesQuietly()
    {
        // The calendar opens on the pinned clock's date.
        pinClock(QDateTime(QDate(2026, 7, 9), QTime(10, 0)));
        MessageRecorder messages;
        action("mnuCalendar")->trigger();
        QPointer<frmCalendar> calendar =
            qobject_cast<frmCalendar *>(openWindow(QStringLiteral("frmCalendar")));
        QCOMPARE(calendar->cldrSystemCalendar->selectedDate(), QDate(2026, 7, 9));
        // The first Close gets the recorder's default answer, so the calendar stays open.
        QTest::mouseClick(calendar->cmdClose, Qt::LeftButton);
        QCOMPARE(messages.last().text,
                 QStringLiteral("Ann Perera, Are You Sure You Wish To Close This Interface?"));
        QCOMPARE(messages.last().title, QStringLiteral("Close Interface?"));
        flushDeletes();
        QVERIFY(calendar);
        messages.answer(QMessageBox::Yes);
        QTest::mouseClick(calendar->cmdClose, Qt::LeftButton);
        flushDeletes();
        QVERIFY(!calendar);
        // Only the welcome page remains after the calendar closes on Yes.
        QCOMPARE(childCount(), 1);

        messages.clear();
        action("mnuAbout")->trigger();
        QPointer<QWidget> about = openWindow(QStringLiteral("frmAbout"));
        // The notices the splash shows, a warning, and where to ask.
        const auto label = [&about](const char *name) {
            const auto *l = about->findChild<QLabel *>(QLatin1StringView(name));
            return l && l->isVisible() ? l->text() : QString();
        };
        // The About window shows the same rights notice that rightsNotice() returns.
        QCOMPARE(label("lblNotice"), rightsNotice());
        for (const char *words : {"property of Halvern Carewell Hospital",
                                  "All rights, moral rights", "without written permission"})
            QVERIFY2(rightsNotice().contains(QLatin1StringView(words)), words);
        QVERIFY(label("lblWarning").startsWith(QStringLiteral("Warning: ")));
        QCOMPARE(label("lblEnquiries"),
                 QStringLiteral("For permission and all other enquiries write to "
                                "systems@halverncarewell.org."));
        QTest::mouseClick(about->findChild<QPushButton *>(QStringLiteral("cmdClose")),
                          Qt::LeftButton);
        flushDeletes();
        QVERIFY(!about);
        // The About window closes without any question.
        QVERIFY(messages.messages().isEmpty());
        QCOMPARE(childCount(), 1);
    }
};

// QTEST_MAIN builds the application object, and the moc include is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
