/*
 * Supplies the helpers the tests share: message and end-of-program recorders that replace the
 * program's handlers for their lifetime, keyboard answering of real message boxes, grid, pick-list
 * and focus-walk helpers, window clean-up, and the splitting of data rows across parallel runs. An
 * application-wide event filter installed at start compares each open ActionBar's and
 * RecordWindow's shown states with their state functions at every key or mouse press.
 * MessageRecorder and closeLeftoverWindows run the same comparison. statesSetByTest turns it off
 * for the rest of the current function and data row.
 */
#include "TestSupport.h"

#include "common/AccessKeys.h"
#include "common/ActionBar.h"
#include "common/OptionKeys.h"
#include "common/RecordWindow.h"
#include "common/Seams.h"
#include "data/Schema.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <utility>

namespace {

// Takes each top-level widget that is a W, plus every W inside each top-level widget.
template <class W> QList<W *> everyOpen()
{
    QList<W *> found;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *w = qobject_cast<W *>(top))
            found << w;
        found << top->findChildren<W *>();
    }
    return found;
}

// A window's state function, evaluated afresh, gives what the window shows. A bar follows its
// state as it changes, so it holds at any moment; a record window derives its states as each
// operation ends, so it holds between the user's steps (no message box up).
// The test (function and row of data) that set controls itself.
QString &testSettingStates()
{
    static QString test;
    return test;
}

QString currentTest()
{
    return QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('/') +
           QString::fromLatin1(QTest::currentDataTag());
}

void checkStatesHeld(bool betweenSteps)
{
    // The key is the function name and data tag, so setting states in one row does not turn off
    // the comparison for the next row.
    if (testSettingStates() == currentTest())
        return;
    QStringList faults;
    for (const ActionBar *bar : everyOpen<ActionBar>())
        if (const QStringList wrong = statesNotHeld(bar->states()); !wrong.isEmpty())
            faults << bar->parent()->objectName() + QStringLiteral(": ") + wrong.join(u", ");
    if (betweenSteps && !QApplication::activeModalWidget())
        for (const RecordWindow *w : everyOpen<RecordWindow>())
            if (const QStringList wrong = statesNotHeld(w->states()); !wrong.isEmpty())
                faults << w->objectName() + QStringLiteral(": ") + wrong.join(u", ");
    // Fails the test once, listing every stale window.
    QTest::qVerify(faults.isEmpty(), "statesNotHeld(window's state function) is empty",
                   qPrintable(QStringLiteral("stale states: ") + faults.join(u"; ")), __FILE__,
                   __LINE__);
}

// Every press of a key or a mouse button begins a step of a test: the one before it has ended.
class StatesWatch : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) &&
            watched->isWidgetType())
            checkStatesHeld(true);
        // Returning false lets every event reach its target unchanged; the filter only looks.
        return false;
    }
};

void watchStates()
{
    auto *watch = new StatesWatch;
    watch->setParent(qApp); // goes with the application
    qApp->installEventFilter(watch);
}
Q_COREAPP_STARTUP_FUNCTION(watchStates)

// What the program's own application takes as it starts, a test's takes too.
Q_COREAPP_STARTUP_FUNCTION(takeListEndsByKeys)
Q_COREAPP_STARTUP_FUNCTION(takeAccessKeysAtOnce)

} // namespace

void statesSetByTest()
{
    testSettingStates() = currentTest();
}

MessageRecorder::MessageRecorder()
{
    setMessageHandler([this](const QString &text, const QString &title, QMessageBox::Icon icon,
                             QMessageBox::StandardButtons buttons,
                             QMessageBox::StandardButton defaultButton) {
        // False: at a message a record window is mid-operation, so only the bars are compared.
        checkStatesHeld(false);
        m_messages << RecordedMessage{text, title, icon, defaultButton};
        if (icon == QMessageBox::Question && m_duringQuestion)
            std::exchange(m_duringQuestion, {})();
        if (!m_answers.empty()) {
            const auto a = m_answers.front();
            m_answers.pop_front();
            return a;
        }
        // With nothing queued, the answer is Ok when the box offers it and No otherwise, even when
        // No is not among its buttons.
        return buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No;
    });
}

MessageRecorder::~MessageRecorder()
{
    setMessageHandler({});
}

QStringList MessageRecorder::texts() const
{
    QStringList t;
    for (const auto &m : m_messages)
        t << m.text;
    return t;
}

KeyboardAnswers::KeyboardAnswers(QString escaped) : m_escaped(std::move(escaped))
{
    // Polls every 10 ms for the active modal box, since a real box blocks the test in its own
    // event loop.
    m_timer.callOnTimeout(this, &KeyboardAnswers::look);
    m_timer.start(10);
}

void KeyboardAnswers::look()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    // m_last keeps a box that is still up from being answered twice.
    if (!box || box == m_last || !box->isVisible())
        return;
    m_last = box;
    asked << box->text();
    // Keys go to the focused button when there is one, as a clerk's keys would.
    QWidget *keys = box->focusWidget() ? box->focusWidget() : box;
    if (box->text() != m_escaped) {
        QTest::keyClick(keys, Qt::Key_Return);
        return;
    }
    QTest::keyClick(keys, Qt::Key_Escape);
    // Escape left the box up: it is closed with NoButton, which escapeAnswered keeps, so the test
    // fails instead of hanging.
    if (box->isVisible()) {
        box->done(QMessageBox::NoButton);
        return;
    }
    escapeAnswered = box->standardButton(box->clickedButton());
}

EndRecorder::EndRecorder()
{
    setEndProgramHandler([this](int) { ++calls; });
}

EndRecorder::~EndRecorder()
{
    setEndProgramHandler({});
}

void clickRow(QTableView *grid, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, 0)).center());
}

QStringList tabWalk(QWidget *window, const QStringList &names)
{
    // Empty names, or a first name with no such control, give an empty list.
    QWidget *from = names.isEmpty() ? nullptr : window->findChild<QWidget *>(names.first());
    if (!from)
        return {};
    QStringList walked{names.first()};
    // Follows the focus chain once around from the first control and stops early when every name
    // is found; only controls Tab can reach are taken.
    for (QWidget *x = from->nextInFocusChain(); x != from && walked.size() < names.size();
         x = x->nextInFocusChain())
        if (names.contains(x->objectName()) && (x->focusPolicy() & Qt::TabFocus))
            walked << x->objectName();
    return walked;
}

void addOneRowEverywhere(TempDatabase &db)
{
    // A number no fixture account or row takes.
    for (const TableDef &t : schemaTables())
        if (t.prefix)
            db.insert(QLatin1String(t.name),
                      {{t.identifierColumn(), QLatin1String(t.prefix) + QStringLiteral("0901")}});
}

QString tabOutOfGridFault(QTableView *grid)
{
    const auto name = [](const QWidget *w) {
        return w ? QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName()
                 : QStringLiteral("(none)");
    };
    // Tab is tried with Shift+Tab as the key back, then the other way round.
    for (const auto &[key, back] :
         {std::pair{Qt::Key_Tab, Qt::Key_Backtab}, std::pair{Qt::Key_Backtab, Qt::Key_Tab}}) {
        const QString keyName =
            key == Qt::Key_Tab ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab");
        grid->setFocus(Qt::OtherFocusReason);
        if (!grid->hasFocus())
            return QStringLiteral("the grid takes no focus");
        QTest::keyClick(grid, key);
        QWidget *out = QApplication::focusWidget();
        // Focus on nothing, on the grid, or on a child such as its cell editor counts as not
        // leaving.
        if (!out || out == grid || grid->isAncestorOf(out))
            return keyName + QStringLiteral(" stays in the grid");
        QTest::keyClick(out, back);
        if (QApplication::focusWidget() != grid)
            return keyName + QStringLiteral(" leads to ") + name(out) +
                   QStringLiteral(", from which the key back leads to ") +
                   name(QApplication::focusWidget());
    }
    return {};
}

QString labelOf(QWidget *box)
{
    for (QLabel *label : box->window()->findChildren<QLabel *>())
        if (label->buddy() == box)
            return label->text();
    return {};
}

QString textOf(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (auto *notes = qobject_cast<const QPlainTextEdit *>(box))
        return notes->toPlainText();
    return {};
}

QColor baseColour(QWidget *box)
{
    return box->palette().color(QPalette::Base);
}

int rowWith(QTableView *grid, const QString &firstColumn)
{
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, 0).data().toString() == firstColumn)
            return r;
    return -1;
}

void applyPick(PickList *list, int row)
{
    // A negative row clicks only Apply, with the list's current row.
    if (row >= 0)
        clickRow(list->grid, row);
    QTest::mouseClick(list->cmdApply, Qt::LeftButton);
    flushDeletes();
}

void applyPick(PickList *list, const QString &firstColumn)
{
    const int row = rowWith(list->grid, firstColumn);
    QTest::qVerify(row >= 0, "rowWith(list->grid, firstColumn) >= 0", qPrintable(firstColumn),
                   __FILE__, __LINE__);
    applyPick(list, row);
}

void closeLeftoverWindows()
{
    checkStatesHeld(true);
    // Only the windows nothing owns: a pop-up owned by a widget (a combo box's list) goes with
    // its owner, which keeps a plain pointer to it and would reach it after it was deleted.
    // Deleting a window may delete another window it owns: hold them guarded.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (!w->parentWidget())
            windows << w;
    // An earlier deletion may already have deleted a later window; its QPointer is then null and
    // deleting null does nothing.
    for (const QPointer<QWidget> &w : std::as_const(windows))
        delete w.data();
    flushDeletes();
}

void flushDeletes()
{
    // The deferred deletions run first; processEvents then handles what those deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

bool inThisPart(int row)
{
    // For "2/4": parts is 4 and own is 1, so rows 1, 5, 9 are this part's. With no variable, the
    // split gives one empty string, so parts is 1 and every row is taken. "0/4" or "2/0" stop the
    // run.
    const QStringList part = qEnvironmentVariable("HMS_TEST_PART").split(u'/');
    const int parts = part.size() == 2 ? part.at(1).toInt() : 1;
    const int own = parts > 1 ? part.at(0).toInt() - 1 : 0;
    if (parts < 1 || own < 0 || own >= parts)
        qFatal("HMS_TEST_PART is not like 2/4");
    return row % parts == own;
}

bool runPostedEvents()
{
    bool ran = false;
    // Posted last, the call runs only after every event posted before it; the wait gives up after
    // 10 seconds.
    QMetaObject::invokeMethod(
        qApp, [&ran] { ran = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&ran] { return ran; }, 10000);
}
