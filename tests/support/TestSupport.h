#pragma once

#include "DataSupport.h"
#include "common/Messages.h"
#include "common/PickList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <deque>

struct RecordedMessage
{
    QString text;
    QString title;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton; // what Enter answers
};

// Records every message and answers from a queue; with nothing queued it answers Ok, or No to a
// question.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    void answer(QMessageBox::StandardButton button) { m_answers.push_back(button); }
    // Runs the action when the next question is asked, before it is answered: what another copy
    // of the program writes while the user reads the question.
    void duringNextQuestion(std::function<void()> action) { m_duringQuestion = std::move(action); }
    const QList<RecordedMessage> &messages() const { return m_messages; }
    RecordedMessage last() const
    {
        return m_messages.isEmpty() ? RecordedMessage{} : m_messages.last();
    }
    QStringList texts() const;
    void clear() { m_messages.clear(); }

private:
    QList<RecordedMessage> m_messages;
    std::deque<QMessageBox::StandardButton> m_answers;
    std::function<void()> m_duringQuestion;
};

// Answers the real message boxes as a clerk at the keyboard: Escape to the one question, Return
// to every other box; notes the boxes' texts and what Escape answered (NoButton: it left the box
// up, which is then closed so that the test goes on to fail).
class KeyboardAnswers : public QObject
{
public:
    explicit KeyboardAnswers(QString escaped);
    QStringList asked;
    QMessageBox::StandardButton escapeAnswered = QMessageBox::NoButton;

private:
    void look();
    QString m_escaped;
    QPointer<QMessageBox> m_last;
    QTimer m_timer;
};

// Counts calls of endProgram instead of ending the test.
class EndRecorder
{
public:
    EndRecorder();
    ~EndRecorder();
    int calls = 0;
};

// Every open window's controls are compared with its state function between the steps of a
// test, at each message and at clean-up; a difference fails the test. A test that sets controls
// itself, to reach one the window keeps off, says so first: nothing is compared for the rest of
// that test (its row of data, its clean-up).
void statesSetByTest();

// Clicks the first cell of a grid's row, as the user picks it.
void clickRow(QTableView *grid, int row);

// The text of the label that names a box (whose buddy it is), or a null string.
QString labelOf(QWidget *box);

// The text a box of one line or of many holds; empty for any other control.
QString textOf(const QWidget *box);

// The colour a box is painted in (compulsory boxes left empty are highlighted).
QColor baseColour(QWidget *box);

// The shown top-level window of that object name (a pick-list, a dialog), or null.
template <class T> T *topLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return qobject_cast<T *>(w);
    return nullptr;
}

// The shown top-level window of that type, or null. A check that a window is not shown names
// it by type: a misspelt name would pass unnoticed, a misspelt type does not compile.
template <class T> T *shownWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// Deletes every window a test left open (record windows, pick-lists, dialogs, the main window)
// without their questions, then what they posted. Tests call it from cleanup().
void closeLeftoverWindows();

// A pick-list driven as a user drives it. openPickList clicks the button and gives the list of
// that name it showed (null when none); applyPick clicks the row and "&Apply", after which a list
// that closed is gone, as between two clicks of a user; choosePick does both, and fails the test
// when the list does not open. A row is given by number or by the text of its first column.
template <class List = PickList> List *openPickList(QAbstractButton *button, const QString &name)
{
    QTest::mouseClick(button, Qt::LeftButton);
    return topLevel<List>(name);
}
int rowWith(QTableView *grid, const QString &firstColumn); // -1 when no row shows it
void applyPick(PickList *list, int row);
void applyPick(PickList *list, const QString &firstColumn);
template <class List = PickList, class Row>
QPointer<List> choosePick(QAbstractButton *button, const QString &name, const Row &row)
{
    QPointer<List> list = openPickList<List>(button, name);
    if (QTest::qVerify(!list.isNull(), "openPickList(button, name)", qPrintable(name), __FILE__,
                       __LINE__))
        applyPick(list, row);
    return list;
}

// Runs the deletions that closed windows asked for, and what they posted.
void flushDeletes();

// Runs the events posted so far, as the event loop does before the user's next key: a call posted
// now runs once they all have. False when it did not run in time.
bool runPostedEvents();

// The controls of the window that Tab walks through, in its order, starting from the first name
// given and taking only the names given (a list's own editor or a grid's viewport is passed over).
QStringList tabWalk(QWidget *window, const QStringList &names);

// Whether the row counted `row` (from 0) of a table is this run's. A test CTest runs as parts,
// each its own entry given HMS_TEST_PART ("2/4": the second of four) so that the parts run side
// by side, takes every fourth row from its own on; a run without it takes every row. A function
// not split so runs in the one part its row number names.
bool inThisPart(int row);

// One row in every table with identifiers, so that every grid over them shows a row to move on.
void addOneRowEverywhere(TempDatabase &db);

// Presses Tab and Shift+Tab inside the grid (its window active): each must take the focus out of
// the grid, and the opposite key back into it. Empty when they do, else what went wrong.
QString tabOutOfGridFault(QTableView *grid);
