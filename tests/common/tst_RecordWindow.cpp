/*
 * Qt Test suite that drives RecordWindow, a form window for adding, showing, updating and deleting
 * table rows, against a temporary database. Small subclasses declare boxes, panels, checks and
 * options, then call finishSetup(); each test clicks buttons, types keys, picks grid rows and
 * queues answers to the questions caught by MessageRecorder. It then checks the window's mode, a
 * compact string of enabled states, box texts and colours, and the rows actually stored. The tests
 * that build windows create their TempDatabase first, because a window opens the shared department
 * rows while it is built. Declarations for the build checks are kept in a static list that data
 * rows refer to by index.
 */
#include "TestSupport.h"
#include "app/registerWindows.h"
#include "common/RecordWindow.h"
#include "common/WindowBehaviour.h"
#include "common/WindowRegistry.h"
#include "data/SharedRecordsets.h"
#include "data/Variables.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {
// A small window over the departments table: two compulsory filtered boxes and a notes box
// that shows "-" while empty.
class TestWindow : public RecordWindow
{
public:
    // Criteria are listed ID first and name second, so the tests below pick index 1 of the search
    // type list to search by department name.
    TestWindow()
        : RecordWindow(
              nullptr,
              {.table = "Departments_Maintenance",
               .open = sharedRows(openDepartments, rsDepartments),
               .name = QStringLiteral("TestWindow"),
               .caption = QStringLiteral("Test"),
               .gridName = QStringLiteral("dgrdTest"),
               .criteria = {{QStringLiteral("Department ID"), QStringLiteral("DepartmentID")},
                            {QStringLiteral("Department Name"), QStringLiteral("DepartmentName")}}})
    {
        // The panels are made before the boxes because each filtered box names the panel it shows
        // when a key is refused.
        letters = form()->addPanel(QStringLiteral("picInvalidDataMsg"), onlyLettersMessage);
        digits = form()->addPanel(QStringLiteral("picInvalidKeypressMsg"), onlyDigitsMessage);
        // The identifier box is filled by Add New with the next free number; DEP0001 on an empty
        // table.
        id = form()->addLineBox(QStringLiteral("txtDepartmentID"), QStringLiteral("ID"),
                                {.flags = Box::Identifier});
        // Compulsory and filtered to letters: a refused key shows the letters panel beside it, and
        // an empty or blank-only text turns it to the missing colour on Save.
        name = form()->addLineBox(QStringLiteral("txtName"), QStringLiteral("Name"),
                                  {.flags = Box::Compulsory,
                                   .filter = KeyFilter::Letters,
                                   .panel = letters,
                                   .column = QStringLiteral("DepartmentName")});
        // Compulsory and filtered to digits; its refused keys show the digits panel rather than
        // the letters one.
        rate = form()->addLineBox(QStringLiteral("txtRate"), QStringLiteral("Rate"),
                                  {.flags = Box::Compulsory,
                                   .filter = KeyFilter::Digits,
                                   .panel = digits,
                                   .column = QStringLiteral("RoomRate")});
        // Not compulsory; the leading asterisk in its label marks that, and optionalDash keeps "-"
        // in it while it is empty.
        notes = form()->addLineBox(
            QStringLiteral("txtNotes"), QStringLiteral("*Notes"),
            {.column = QStringLiteral("AdditionalNotes"), .given = optionalDash});
        // The question is built when Delete is pressed, so it names the record then shown, for
        // example "Delete DEP0003?".
        setDeleteQuestion(
            [this] { return QStringLiteral("Delete ") + id->text() + QStringLiteral("?"); });
        // Called after every box and panel is declared; DeclaredWindow does the same after its
        // callback.
        finishSetup();
    }
    // Public so the tests can reach the panels directly.
    QLabel *letters, *digits;
    // Public so the tests can type into and read each box without looking it up by name.
    QLineEdit *id, *name, *rate, *notes;
};

// The test window whose Save writes a second table after its own row; the second write can be
// made to fail.
class TwoTableWindow : public TestWindow
{
public:
    // Starts true, so the first Save fails; a test sets it false before retrying.
    bool failSecond = true;

protected:
    // Stands in for a Save that writes two tables: the own row goes through rs.update(), then the
    // second write fails by throwing DbError.
    void storeRecord(Recordset &rs, Operation, const StageReads &) override
    {
        // The first write is made before the throw; the tests check that the row count stays as it
        // was, so this row does not remain after the failure.
        rs.update();
        // Checked after the first write, so turning it off lets a retry store the row once.
        if (failSecond)
            throw DbError(QStringLiteral("The second write was refused."));
    }
};

// Inserts one department per name, numbering identifiers from DEP0001 and setting RoomRate to 100
// times the number: {"Surgery", "Oncology"} gives DEP0001 Surgery 100 and DEP0002 Oncology 200.
void addDepartments(TempDatabase &db, const QStringList &names)
{
    // All inserts go into one commit, so a window opened afterwards reads them all.
    db.inOneCommit([&db, &names] {
        // The braced list is evaluated left to right, so ++n in the identifier runs before n * 100
        // reads it; the first row gets 1 in both places.
        int n = 0;
        for (const QString &name : names)
            db.insert(QStringLiteral("Departments_Maintenance"),
                      {{"DepartmentID", QStringLiteral("DEP%1").arg(++n, 4, 10, QLatin1Char('0'))},
                       {"DepartmentName", name},
                       {"RoomRate", n * 100},
                       {"AdditionalNotes", "-"}});
    });
}

// Enabled states in a fixed order: the nine buttons, then the boxes, the search and the grid.
template <class Window> QString states(Window &w)
{
    // The format is nine digits, a space, and three digits; "100011001 011" reads as Add New,
    // Close, First and Last on, boxes off, search and grid on.
    QString s;
    // The button order matches the comment in modeTable_data, so the expected strings there line
    // up with these characters.
    for (QWidget *b : {w.cmdAddNew, w.cmdSave, w.cmdUpdate, w.cmdDelete, w.cmdClose, w.cmdFirst,
                       w.cmdPrevious, w.cmdNext, w.cmdLast})
        s += b->isEnabled() ? u'1' : u'0';
    // The space only separates the buttons from the box, search and grid part for readability.
    s += u' ';
    // The name box alone stands for all the record boxes.
    s += w.name->isEnabled() ? u'1' : u'0';
    // The search counts as on only when both its text box and its criterion list are enabled.
    s += w.txtSearch->isEnabled() && w.cboSearchType->isEnabled() ? u'1' : u'0';
    s += w.grid->isEnabled() ? u'1' : u'0';
    return s;
}

// A window declaring its own controls' states: a top row holding a control that leads on while
// a record is shown (an emptied search leaves it as it was), one never enabled and a search
// launcher. First and Last read the table afresh; records may come only from a hand-over.
class StatesWindow : public RecordWindow
{
public:
    // Passing true makes the window start records only by hand-over; it has no name or caption,
    // unlike TestWindow.
    explicit StatesWindow(bool handOverOnly = false)
        : RecordWindow(nullptr, {.table = "Departments_Maintenance",
                                 .open = sharedRows(openDepartments, rsDepartments),
                                 .gridName = QStringLiteral("dgrdTest"),
                                 .criteria = {{QStringLiteral("Department Name"),
                                               QStringLiteral("DepartmentName")}},
                                 .firstLastReadAfresh = true,
                                 .startsByHandOverOnly = handOverOnly})
    {
        id = form()->addLineBox(QStringLiteral("txtDepartmentID"), QStringLiteral("ID"),
                                {.flags = Box::Identifier});
        name = form()->addLineBox(QStringLiteral("txtDepartmentName"), QStringLiteral("Name"),
                                  {.flags = Box::Compulsory});
        rate = form()->addLineBox(QStringLiteral("txtRoomRate"), QStringLiteral("Rate"),
                                  {.flags = Box::Compulsory});
        form()->addLineBox(QStringLiteral("txtAdditionalNotes"), QStringLiteral("*Notes"),
                           {.given = optionalDash});
        // Its idle state is left unset, so an emptied search keeps whatever it had; in
        // declaredStatesFollowModes it is off at open and on once a record shows.
        leads = new QPushButton(QStringLiteral("Leads"), this);
        declareStates(leads, {.idle = std::nullopt, .showing = true});
        // Declared with withAllButtons false; every expected state string in the tests shows it
        // off.
        never = new QPushButton(QStringLiteral("Never"), this);
        declareStates(never, {.withAllButtons = false});
        // The callback only counts its runs, so the tests can compare how many times the launcher
        // fired.
        launcher = addSearchLauncher(QStringLiteral("cmdLaunch"), QStringLiteral("Launch"),
                                     [this] { ++searches; });
        // The three controls go into the top row in this order, the same order ownStates() reads
        // them.
        addTopRow({leads, never, launcher});
        finishSetup();
    }
    QLineEdit *id, *name, *rate;
    QPushButton *leads, *never, *launcher;
    // Incremented by the launcher callback; declaredStatesFollowModes compares it with the
    // expected count.
    int searches = 0;

    // Three digits in the order leads, never, launcher; "101" means leads and launcher on and
    // never off.
    QString ownStates() const
    {
        QString s;
        for (QPushButton *b : {leads, never, launcher})
            s += b->isEnabled() ? u'1' : u'0';
        return s;
    }
};

// A window over the departments table built from the declarations a test gives.
class DeclaredWindow : public RecordWindow
{
public:
    // The callback declares the boxes before finishSetup(), so any error in them surfaces as a
    // std::logic_error from this constructor; declarationsCheckedAtBuild relies on that.
    DeclaredWindow(const QList<Criterion> &criteria,
                   const std::function<void(DeclaredWindow &)> &declare)
        : RecordWindow(nullptr, {.table = "Departments_Maintenance",
                                 .open = sharedRows(openDepartments, rsDepartments),
                                 .name = QStringLiteral("DeclaredWindow"),
                                 .gridName = QStringLiteral("dgrdTest"),
                                 .criteria = criteria})
    {
        declare(*this);
        finishSetup();
    }
};
} // namespace

// Qt Test runs the private slots in their declared order, and each slot ending in _data fills the
// rows for the slot of the same name.
class tst_RecordWindow : public QObject
{
    Q_OBJECT
private slots:
    void asteriskNoteWhereItsPartHasIt_data();
    void asteriskNoteWhereItsPartHasIt();
    void figuresShownWithLocaleSeparator_data();
    void figuresShownWithLocaleSeparator();
    void figureFromListShownAndStoredWithLocaleSeparator();
    void modeTable_data();
    void modeTable();
    void moveMessages();
    void movesStayWithinSearch();
    void refusalFocusesFirstNamedBox();
    void compulsoryColours();
    void checkStagesInDeclaredOrder_data();
    void checkStagesInDeclaredOrder();
    void keyFilterCharacters_data();
    void keyFilterCharacters();
    void keyFilterPasteAndDrop();
    void pasteTakesWhatKeysWould_data();
    void pasteTakesWhatKeysWould();
    void panelBesideBoxHiddenByTick();
    void gridSizedToColumns();
    void columnsWidenForSavedRows();
    void writtenRowIsNeverClipped();
    void searchWidensAsTheGridMeasures_data();
    void searchWidensAsTheGridMeasures();
    void literalSearch_data();
    void literalSearch();
    void searchWithoutCriterionFiltersNothing();
    void saveAfterSharedRowsReopened();
    void updateActsOnShownRowDespiteSearch();
    void closeQuestionAndFrameClose();
    void enterOnDeleteQuestionKeepsRecord();
    void closeBoxOfEveryWindow_data();
    void closeBoxOfEveryWindow();
    void placeholders();
    void identifierLimit();
    void databaseFailureKeepsState();
    void identifierTakenSinceAddNew();
    void databaseStagesRunAgainInsideTheWrite_data();
    void databaseStagesRunAgainInsideTheWrite();
    void updateRefusedWhenStoredRowChanged_data();
    void updateRefusedWhenStoredRowChanged();
    void updateShowsRowsStoredMeanwhile_data();
    void updateShowsRowsStoredMeanwhile();
    void everyRegisteredWindowBuilds();
    void declarationsCheckedAtBuild_data();
    void declarationsCheckedAtBuild();
    void failedSecondWriteKeepsWindowAndSnapshot();
    void identifierTakenThenWriteFailed();
    void showRecordDropsPendingRowAndReachesNewRows();
    void startNewRecordWithPresets();
    void computedBoxAndLoneZero();
    void gridCurrentRowIsTheRecordShown();
    void tabIntoIdleGridShowsFirstRow();
    void windowStaysIdleAfterAnsweredChange_data();
    void windowStaysIdleAfterAnsweredChange();
    void disabledPicturesLookDisabled();
    void newRecordStartsInNormalColours();
    void missingListShowsClearly();
    void openListEndsByKeys_data();
    void openListEndsByKeys();
    void checkedBoxLooksDisabledWhenDisabled();
    void focusAfterAddNewTakesTyping();
    void selectAllInEveryBox();
    void datesTypedInNumericShortDate();
    void declaredStatesFollowModes_data();
    void declaredStatesFollowModes();
    void recordsOnlyByHandOver();
    void firstAndLastReadAfreshLeavingHandedRows();
};

// Each row lists actions to perform, the expected states(w) string, and the mode the window should
// end in.
void tst_RecordWindow::modeTable_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("mode");
    // The modes are stored as int because the data column is declared int; modeTable casts the
    // window's mode the same way.
    const int idle = int(RecordWindow::Mode::Idle), showing = int(RecordWindow::Mode::Showing),
              adding = int(RecordWindow::Mode::Adding);
    // AddNew Save Update Delete Close First Previous Next Last | boxes search grid
    QTest::newRow("opened") << QStringList{} << "100011001 011" << idle;
    // Row 1 is the middle of three departments, so every move button is on.
    QTest::newRow("grid pick") << QStringList{"pick"} << "101111111 111" << showing;
    // On the first row First and Previous are off: "101110011".
    QTest::newRow("first") << QStringList{"first"} << "101110011 111" << showing;
    // On the last row Next and Last are off: "101111100".
    QTest::newRow("last") << QStringList{"last"} << "101111100 111" << showing;
    QTest::newRow("first, next") << QStringList{"first", "next"} << "101111111 111" << showing;
    QTest::newRow("last, previous")
        << QStringList{"last", "previous"} << "101111111 111" << showing;
    // Adding leaves only Save and Close on, the boxes on, and the search and grid off.
    QTest::newRow("add new") << QStringList{"addnew"} << "010010000 100" << adding;
    // "yes" queues an answer before "save", so the save question is answered Yes and the window
    // returns to idle.
    QTest::newRow("save yes") << QStringList{"addnew", "fill", "yes", "save"} << "100011001 011"
                              << idle;
    // With no answer queued the question is taken as No; the window still returns to idle, and
    // nothing is saved.
    QTest::newRow("save no") << QStringList{"addnew", "fill", "save"} << "100011001 011" << idle;
    // Saving with the compulsory boxes empty is refused before any question, so the window stays
    // adding.
    QTest::newRow("save refused") << QStringList{"addnew", "save"} << "010010000 100" << adding;
    // Update and Delete both end in idle whether the question is answered Yes or No.
    QTest::newRow("update yes") << QStringList{"pick", "yes", "update"} << "100011001 011" << idle;
    QTest::newRow("update no") << QStringList{"pick", "update"} << "100011001 011" << idle;
    QTest::newRow("delete yes") << QStringList{"pick", "yes", "delete"} << "100011001 011" << idle;
    QTest::newRow("delete no") << QStringList{"pick", "delete"} << "100011001 011" << idle;
    // Emptying the search keeps the moves as they were and disables Update and Delete.
    QTest::newRow("search emptied")
        << QStringList{"criterion", "pick", "search", "unsearch"} << "100011111 011" << idle;
}

// Performs the actions in order, then checks the states, the mode, empty boxes in idle, and that
// the grid lists as many rows as the table holds.
void tst_RecordWindow::modeTable()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, expected);
    QFETCH(int, mode);
    TempDatabase db;
    addDepartments(db, {"Surgery", "Oncology", "Cardiology"});
    MessageRecorder messages;
    TestWindow w;
    for (const QString &a : actions) {
        // Row 1 is Oncology, the second department added.
        if (a == "pick")
            clickRow(w.grid, 1);
        else if (a == "first")
            w.cmdFirst->click();
        else if (a == "last")
            w.cmdLast->click();
        else if (a == "next")
            w.cmdNext->click();
        else if (a == "previous")
            w.cmdPrevious->click();
        else if (a == "addnew")
            w.cmdAddNew->click();
        else if (a == "fill") {
            w.name->setText("Neurology");
            w.rate->setText("5");
        } else if (a == "yes")
            messages.answer(QMessageBox::Yes);
        else if (a == "save")
            w.cmdSave->click();
        else if (a == "update")
            w.cmdUpdate->click();
        else if (a == "delete")
            w.cmdDelete->click();
        else if (a == "criterion")
            w.cboSearchType->setCurrentIndex(1);
        else if (a == "search")
            QTest::keyClicks(w.txtSearch, "S");
        else if (a == "unsearch")
            QTest::keyClick(w.txtSearch, Qt::Key_Backspace);
    }
    // The whole state string is compared at once, so a failure shows every control's state.
    QCOMPARE(states(w), expected);
    QCOMPARE(int(w.mode()), mode);
    // Idle means no record is shown, so the identifier and name boxes must be empty.
    if (w.mode() == RecordWindow::Mode::Idle)
        QVERIFY(w.name->text().isEmpty() && w.id->text().isEmpty());
    // After a Yes to Delete the table holds two rows, and the grid must agree with it.
    QCOMPARE(w.grid->model()->rowCount(),
             db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt());
}

// With two rows, Last then two Previous moves: the first Previous reaches Surgery, the second one
// only shows the first-record message.
void tst_RecordWindow::moveMessages()
{
    TempDatabase db;
    addDepartments(db, {"Surgery", "Oncology"});
    MessageRecorder messages;
    TestWindow w;
    w.cmdLast->click();
    w.cmdPrevious->click();
    w.cmdPrevious->click();
    QCOMPARE(w.name->text(), QStringLiteral("Surgery"));
    // Exactly one message: the legitimate moves say nothing.
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.last().text, QStringLiteral("This is the first record!"));
    QCOMPARE(messages.last().title, QStringLiteral("First Record"));
    QCOMPARE(messages.last().icon, QMessageBox::Information);
    QVERIFY(w.cmdPrevious->isEnabled()); // the message takes the place of disabling
    w.cmdNext->click();
    w.cmdNext->click();
    QCOMPARE(w.name->text(), QStringLiteral("Oncology"));
    QCOMPARE(messages.last().text, QStringLiteral("This is the last record!"));
    QCOMPARE(messages.last().title, QStringLiteral("Last Record"));
    QVERIFY(w.cmdNext->isEnabled());
}

// Shows that Next and Previous step only through the rows the search left, and that the search
// text stays as typed.
void tst_RecordWindow::movesStayWithinSearch()
{
    TempDatabase db;
    addDepartments(db, {"Surgery", "Cardiology", "Oncology", "Cardiac Care"});
    MessageRecorder messages;
    TestWindow w;
    // Index 1 searches by department name.
    w.cboSearchType->setCurrentIndex(1);
    // "Card" matches only names that begin with it, so Cardiology and Cardiac Care remain and
    // Surgery and Oncology drop out.
    QTest::keyClicks(w.txtSearch, "Card");
    QCOMPARE(w.grid->model()->rowCount(), 2);
    clickRow(w.grid, 0);
    QCOMPARE(w.name->text(), QStringLiteral("Cardiology"));
    // Next goes to the second filtered row, not to Oncology, which follows Cardiology in the
    // table.
    w.cmdNext->click();
    QCOMPARE(w.name->text(), QStringLiteral("Cardiac Care"));
    QCOMPARE(w.txtSearch->text(), QStringLiteral("Card"));
    QCOMPARE(w.grid->model()->rowCount(), 2);
    w.cmdNext->click();
    QCOMPARE(messages.last().text, QStringLiteral("This is the last record!"));
    QCOMPARE(w.name->text(), QStringLiteral("Cardiac Care"));
    w.cmdPrevious->click();
    w.cmdPrevious->click();
    QCOMPARE(messages.last().text, QStringLiteral("This is the first record!"));
    QCOMPARE(w.name->text(), QStringLiteral("Cardiology"));
    QCOMPARE(w.txtSearch->text(), QStringLiteral("Card"));
    // Rows read again (a window's First and Last, Update answered No) keep to the search from
    // the next move on.
    w.opening();
    // Last reads the rows afresh, yet the grid still holds the two filtered rows and the search
    // text is unchanged.
    w.cmdLast->click();
    QCOMPARE(w.grid->model()->rowCount(), 2);
    QCOMPARE(w.name->text(), QStringLiteral("Cardiac Care"));
    QCOMPARE(w.txtSearch->text(), QStringLiteral("Card"));

    // A loading list's row brings the list's rows with it: the moves stay within what it found.
    TestWindow picked;
    // A pick list over the same shared rows, with the department name as its only criterion.
    auto *list = new PickList(&picked, {.name = QStringLiteral("frmDepartmentLoader"),
                                        .open = sharedRows(openDepartments, rsDepartments),
                                        .criteria = {{"Department Name", "DepartmentName"}}});
    // The chosen row is handed to the window built before the list.
    list->setChosen(picked.loadsChosenRow());
    // The list deletes itself when closed, so no owner has to free it.
    list->setAttribute(Qt::WA_DeleteOnClose);
    list->show();
    // The list has one criterion, so index 0 is the department name.
    list->cboSearchType->setCurrentIndex(0);
    QTest::keyClicks(list->txtSearch, "Card");
    // Picking row 0 of the list's filtered rows hands Cardiology to the window.
    applyPick(list, 0);
    QCOMPARE(picked.name->text(), QStringLiteral("Cardiology"));
    // The window's own search box stays empty, yet its moves keep to the two rows the list found.
    QVERIFY(picked.txtSearch->text().isEmpty());
    picked.moveNext();
    QCOMPARE(picked.name->text(), QStringLiteral("Cardiac Care"));
    picked.moveNext();
    QCOMPARE(messages.last().text, QStringLiteral("This is the last record!"));
    QCOMPARE(picked.name->text(), QStringLiteral("Cardiac Care"));
    picked.movePrevious();
    picked.movePrevious();
    QCOMPARE(picked.name->text(), QStringLiteral("Cardiology"));
}

// The window must be shown and active, or the focus checks would not see where the focus lands.
void tst_RecordWindow::refusalFocusesFirstNamedBox()
{
    TempDatabase db;
    MessageRecorder messages;
    TestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.cmdAddNew->click();
    // Add New puts the focus on the name box, the first one that can be typed in.
    QCOMPARE(QApplication::focusWidget(), w.name);
    // A refused Save puts the focus on the first box it names.
    w.name->setText(QStringLiteral("Surgery"));
    w.notes->setFocus();
    // The name is filled but the rate is not, so the refusal names only the rate box and focuses
    // it.
    w.cmdSave->click();
    QCOMPARE(messages.last().title, QStringLiteral("Please Fill Highlighted Textfields"));
    QCOMPARE(QApplication::focusWidget(), w.rate);
    w.name->clear();
    w.rate->setText(QStringLiteral("100"));
    w.notes->setFocus();
    // Both boxes are named when the name is emptied, and the focus goes to the name because it
    // comes first.
    w.cmdSave->click();
    QCOMPARE(QApplication::focusWidget(), w.name);
    // Neither refused Save stored anything.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 0);
}

// Saving an empty new record gives one critical message and colours both compulsory boxes as
// missing.
void tst_RecordWindow::compulsoryColours()
{
    TempDatabase db;
    MessageRecorder messages;
    TestWindow w;
    w.cmdAddNew->click();
    w.cmdSave->click();
    // Only one message appears: the refusal comes before any save question.
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(
        messages.last().text,
        QStringLiteral("Error! Please Fill-in The Highlighted Textfields! They Are Compulsory!"));
    QCOMPARE(messages.last().title, QStringLiteral("Please Fill Highlighted Textfields"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QCOMPARE(w.name->palette().color(QPalette::Base), RecordWindow::missingColour());
    QCOMPARE(w.rate->palette().color(QPalette::Base), RecordWindow::missingColour());
    // The test is meaningful only if the two colours differ.
    QVERIFY(RecordWindow::missingColour() != RecordWindow::filledColour());
    // A box of blanks only is as empty as one left so.
    QTest::keyClicks(w.name, "   ");
    w.cmdSave->click();
    QCOMPARE(w.name->palette().color(QPalette::Base), RecordWindow::missingColour());
    QCOMPARE(messages.last().text, compulsoryMessage);
    // The name becomes three blanks followed by "a", which counts as filled, so the name box
    // returns to the filled colour while the rate stays missing.
    QTest::keyClicks(w.name, "a");
    w.cmdSave->click();
    QCOMPARE(w.name->palette().color(QPalette::Base), RecordWindow::filledColour());
    QCOMPARE(w.rate->palette().color(QPalette::Base), RecordWindow::missingColour());
    // The refusal keeps the window adding and stores nothing.
    QCOMPARE(w.mode(), RecordWindow::Mode::Adding);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 0);
}

void tst_RecordWindow::checkStagesInDeclaredOrder_data()
{
    // firstPasses is what the first check returns; waits lets its refusal wait for the compulsory
    // stage.
    QTest::addColumn<bool>("firstPasses");
    QTest::addColumn<bool>("waits");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("nameMissing");
    QTest::addColumn<bool>("notesMissing");
    const QString first = QStringLiteral("First");
    const QString compulsory = QStringLiteral("Please Fill Highlighted Textfields");
    const QString last = QStringLiteral("Last");
    // The first check refuses without waiting, so only its own message shows and no box is
    // coloured.
    QTest::newRow("a refusal before the compulsory stage stops there")
        << false << false << QString() << QString() << QStringList{first} << false << false;
    // The first refusal waits; the compulsory stage then finds the name empty, tells its own
    // message after it and colours the name.
    QTest::newRow("a waiting refusal, then the compulsory stage tells its own")
        << false << true << QString() << QString() << QStringList{first, compulsory} << true
        << false;
    // With the name filled the compulsory stage finds nothing, and the waiting refusal still stops
    // the Save alone.
    QTest::newRow("a waiting refusal stops even with nothing missing")
        << false << true << QStringLiteral("Ward") << QString() << QStringList{first} << false
        << false;
    // The first check passes; the compulsory stage refuses the empty name, so the last check never
    // speaks.
    QTest::newRow("the compulsory stage stops the later checks")
        << true << false << QString() << QString() << QStringList{compulsory} << true << false;
    // The last check refuses, but its marksWhen is false while the notes box holds "-", so the box
    // keeps its colour.
    QTest::newRow("a later check leaves a \"-\" box uncoloured")
        << true << false << QStringLiteral("Ward") << QString() << QStringList{last} << false
        << false;
    // With "x" in the notes, marksWhen is true and the refused check colours the notes box.
    QTest::newRow("a later check colours a box it tested")
        << true << false << QStringLiteral("Ward") << QStringLiteral("x") << QStringList{last}
        << false << true;
}

// The checks run in the order declared, the compulsory one as a stage among them.
void tst_RecordWindow::checkStagesInDeclaredOrder()
{
    QFETCH(bool, firstPasses);
    QFETCH(bool, waits);
    QFETCH(QString, name);
    QFETCH(QString, notes);
    QFETCH(QStringList, titles);
    QFETCH(bool, nameMissing);
    QFETCH(bool, notesMissing);
    TempDatabase db;
    MessageRecorder messages;
    TestWindow w;
    // The first check's result and waiting flag come from the data row.
    w.form()->checks().addCheck({.decides = [&] { return firstPasses; },
                                 .message = QStringLiteral("First refusal"),
                                 .title = QStringLiteral("First"),
                                 .waitsForCompulsory = waits});
    // The compulsory stage is declared between the two checks, so it runs in that place.
    w.form()->checks().addCompulsoryStage();
    // The last check refuses on every Save, and marks the notes box only when the box does not
    // hold "-".
    w.form()->checks().addCheck(
        {.decides = [] { return false; },
         .message = QStringLiteral("Last refusal"),
         .title = QStringLiteral("Last"),
         .mark = {w.notes},
         .marksWhen = [&] { return w.notes->text() != QLatin1String("-"); }});
    w.cmdAddNew->click();
    // An empty name types nothing, so the name box stays empty.
    QTest::keyClicks(w.name, name);
    // The rate is always filled, so only the name decides whether the compulsory stage refuses.
    QTest::keyClicks(w.rate, "5");
    // Notes are set only when given, so otherwise the box keeps its "-".
    if (!notes.isEmpty())
        w.notes->setText(notes);
    w.cmdSave->click();
    QStringList shown;
    for (const RecordedMessage &m : messages.messages())
        shown << m.title;
    // The titles are compared in the order the messages were shown.
    QCOMPARE(shown, titles);
    const auto missing = [](QWidget *box) {
        return box->palette().color(QPalette::Base) == RecordWindow::missingColour();
    };
    QCOMPARE(missing(w.name), nameMissing);
    QCOMPARE(missing(w.notes), notesMissing);
    // Every row ends in a refusal, so the window stays adding and the table stays empty.
    QCOMPARE(w.mode(), RecordWindow::Mode::Adding);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 0);
}

void tst_RecordWindow::keyFilterCharacters_data()
{
    // The kind is stored as an int and cast back to KeyFilter::Kind in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Digits also accept a blank.
    QTest::newRow("digits and blank") << int(KeyFilter::Digits) << "1 0"
                                      << "1 0";
    // Five keys are typed and two kept, so three refusals are counted.
    QTest::newRow("digits refuse letters, stop, hyphen") << int(KeyFilter::Digits) << "1a.-2"
                                                         << "12";
    QTest::newRow("letters and blank") << int(KeyFilter::Letters) << "Ab cZ"
                                       << "Ab cZ";
    // Six keys, three kept: the apostrophe, hyphen and digit are refused.
    QTest::newRow("letters refuse digits, apostrophe, hyphen")
        << int(KeyFilter::Letters) << "O'B-1r"
        << "OBr";
    // The identity card filter keeps digits and v, V, x and X; of eight keys only "a" is refused.
    QTest::newRow("identity card") << int(KeyFilter::IdentityCard) << "12vVxXa9"
                                   << "12vVxX9";
}

// Types each character into a plain filtered box and counts refusals through the callback.
void tst_RecordWindow::keyFilterCharacters()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QLineEdit box;
    int refused = 0;
    // The callback runs once for each refused key.
    KeyFilter::install(&box, KeyFilter::Kind(kind), [&] { ++refused; });
    QTest::keyClicks(&box, typed);
    QCOMPARE(box.text(), kept);
    // Each character not kept is one refusal; for "1a.-2" kept as "12" that is 3.
    QCOMPARE(refused, int(typed.size() - kept.size()));
    // Backspace is accepted, Enter and the control keys that type are refused.
    QTest::keyClick(&box, Qt::Key_Backspace);
    // Backspace removes the last kept character and is not counted as refused.
    QCOMPARE(box.text(), kept.chopped(1));
    const int before = refused;
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_B, Qt::ControlModifier);
    // Return and Ctrl+B each add one refusal.
    QCOMPARE(refused, before + 2);
}

// Checks that text reaching the box by clipboard, context menu or drag and drop passes the same
// filter as typing.
void tst_RecordWindow::keyFilterPasteAndDrop()
{
    QLineEdit box;
    int refused = 0;
    KeyFilter::install(&box, KeyFilter::Digits, [&] { ++refused; });
    QApplication::clipboard()->setText(QStringLiteral("12"));
    // Ctrl+V and Shift+Insert both paste.
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.text(), QStringLiteral("12"));
    QCOMPARE(refused, 0);
    // Pasting "x3" after "12" keeps the "3" and counts one refusal for the "x".
    QApplication::clipboard()->setText(QStringLiteral("x3"));
    QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(box.text(), QStringLiteral("123"));
    QCOMPARE(refused, 1);
    // Copy, cut and undo work in a filtered box; no other Ctrl key types anything.
    box.selectAll();
    // The clipboard is cleared first, so the copy is what fills it again.
    QApplication::clipboard()->clear();
    QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("123"));
    QTest::keyClick(&box, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(box.text(), QString());
    // Undo brings back the text that Ctrl+X removed.
    QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box.text(), QStringLiteral("123"));
    QCOMPARE(refused, 1);
    // Ctrl+B is refused and counted, and leaves the text as it was.
    QTest::keyClick(&box, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(box.text(), QStringLiteral("123"));
    QCOMPARE(refused, 2);
    // "12" is put back, with "ab" on the clipboard for the menu paste.
    box.setText(QStringLiteral("12"));
    QApplication::clipboard()->setText(QStringLiteral("ab"));

    // The context menu's paste goes through the filter too.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                                box.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&box, &menuEvent);
    QMenu *menu = nullptr;
    // The filter's menu is found among the top-level widgets by its object name and by being
    // visible.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("keyFilterMenu") && w->isVisible())
            menu = qobject_cast<QMenu *>(w);
    QVERIFY(menu);
    QAction *paste = nullptr;
    // The paste entry is matched by its text start, since the full text may carry more after
    // "&Paste".
    for (QAction *a : menu->actions())
        if (a->text().startsWith(QStringLiteral("&Paste")))
            paste = a;
    QVERIFY(paste);
    paste->trigger();
    menu->close();
    // None of "ab" is kept, the text stays "12", and the refusal count rises to 3.
    QCOMPARE(box.text(), QStringLiteral("12"));
    QCOMPARE(refused, 3);

    // A drop of refused text does not reach the box.
    QMimeData data;
    data.setText(QStringLiteral("ab"));
    // The drag must enter before the drop is delivered; the refused drop raises the count to 4.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&box, &enter);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(&box, &drop);
    QCOMPARE(box.text(), QStringLiteral("12"));
    QCOMPARE(refused, 4);
}

void tst_RecordWindow::pasteTakesWhatKeysWould_data()
{
    QTest::addColumn<KeyFilter::Kind>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    // "panel" means the paste counts exactly one refusal, whatever part of it was kept.
    QTest::addColumn<bool>("panel");
    // Plain digits are appended after the cursor: "1" plus "250" gives "1250".
    QTest::newRow("digits") << KeyFilter::Digits << "1"
                            << "250"
                            << "1250" << false;
    // The characters before the figure are dropped, leaving " 150", and one refusal is counted.
    QTest::newRow("currency before a figure") << KeyFilter::Digits << ""
                                              << "Rs 150"
                                              << " 150" << true;
    // Separators and a sign each make the whole paste refused, leaving the box as it was.
    QTest::newRow("thousands and decimals") << KeyFilter::Digits << ""
                                            << "1,000.50"
                                            << "" << true;
    QTest::newRow("a sign") << KeyFilter::Digits << ""
                            << "-5"
                            << "" << true;
    QTest::newRow("a letter inside a figure") << KeyFilter::Digits << ""
                                              << "3x4"
                                              << "" << true;
    QTest::newRow("a price") << KeyFilter::Decimal << ""
                             << "12.50"
                             << "12.50" << false;
    // A second decimal point refuses the paste; "1.5" stays.
    QTest::newRow("a second point") << KeyFilter::Decimal << "1.5"
                                    << ".25"
                                    << "1.5" << true;
    QTest::newRow("grouped price") << KeyFilter::Decimal << ""
                                   << "1,000.50"
                                   << "" << true;
    // For letters the refused characters are left out and the rest kept: "John3" gives "John", and
    // "O'Neil" gives "ONeil".
    QTest::newRow("name with a digit") << KeyFilter::Letters << ""
                                       << "John3"
                                       << "John" << true;
    QTest::newRow("name with an apostrophe") << KeyFilter::Letters << ""
                                             << "O'Neil"
                                             << "ONeil" << true;
    QTest::newRow("identity card") << KeyFilter::IdentityCard << ""
                                   << "123456789V"
                                   << "123456789V" << false;
}

// Pastes with Ctrl+V into a box holding "before", then checks the text and whether one refusal was
// counted.
void tst_RecordWindow::pasteTakesWhatKeysWould()
{
    QFETCH(KeyFilter::Kind, kind);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(bool, panel);
    QLineEdit box(before);
    // Moves the cursor to the end without selecting, so the paste appends rather than replacing.
    box.end(false);
    int refused = 0;
    KeyFilter::install(&box, kind, [&] { ++refused; });
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.text(), after);
    QCOMPARE(refused, panel ? 1 : 0);
}

// Shows that a refused key puts its panel beside the box on the same line, and that one timer tick
// hides every panel.
void tst_RecordWindow::panelBesideBoxHiddenByTick()
{
    TempDatabase db;
    MessageRecorder messages;
    TestWindow w;
    // The window is made large enough for the panels to fit to the right of their boxes.
    w.resize(1200, 800);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.cmdAddNew->click();
    QTest::keyClicks(w.rate, "7");
    // The "1" is refused, so "Eye" is kept and the letters panel shows.
    QTest::keyClicks(w.name, "Eye1");
    QCOMPARE(w.name->text(), QStringLiteral("Eye"));
    QVERIFY(w.letters->isVisible());
    QVERIFY(!w.digits->isVisible());
    QCOMPARE(w.letters->text(),
             QStringLiteral("Sorry! You Cannot Type Digits Here! Only Alphabets Are Allowed!"));
    // The panel sits at the box's height and starts to the right of its right edge.
    QCOMPARE(w.letters->mapTo(&w, QPoint()).y(), w.name->mapTo(&w, QPoint()).y());
    QVERIFY(w.letters->mapTo(&w, QPoint()).x() > w.name->mapTo(&w, QPoint(w.name->width(), 0)).x());
    // The refusal starts a 1000 ms timer that will hide the panel.
    QVERIFY(w.tmrErrMsg->isActive());
    QCOMPARE(w.tmrErrMsg->interval(), 1000);
    // A second refusal in another box shows that box's panel while the first is still up.
    QTest::keyClicks(w.rate, "x");
    QCOMPARE(w.rate->text(), QStringLiteral("7"));
    QVERIFY(w.digits->isVisible());
    QCOMPARE(w.digits->mapTo(&w, QPoint()).y(), w.rate->mapTo(&w, QPoint()).y());
    // The timer slot is called directly instead of waiting; it hides both panels and stops the
    // timer.
    w.tmrErrMsgTimer();
    QVERIFY(!w.letters->isVisible());
    QVERIFY(!w.digits->isVisible());
    QVERIFY(!w.tmrErrMsg->isActive());
}

// Checks that the grid fits its columns without scrolling, fills most of the window, and that
// neither the grid nor the buttons move while the window is used.
void tst_RecordWindow::gridSizedToColumns()
{
    TempDatabase db;
    addDepartments(db, {"Surgery", "Oncology"});
    MessageRecorder messages;
    TestWindow w;
    w.resize(1366, 768);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Every column shows without scrolling, and the grid takes the width and height left.
    QTRY_VERIFY(w.grid->horizontalHeader()->length() <= w.grid->viewport()->width());
    QVERIFY(!w.grid->horizontalScrollBar()->isVisible());
    // The grid must be wider than 90% of the window and reach below 90% of its height.
    QVERIFY(w.grid->width() > w.width() * 9 / 10);
    QVERIFY(w.grid->geometry().bottom() > w.height() * 9 / 10);
    // Nothing moves while the window is in use.
    const QRect grid = w.grid->geometry();
    const QRect addNew = w.cmdAddNew->geometry();
    clickRow(w.grid, 1);
    w.cboSearchType->setCurrentIndex(1);
    QTest::keyClicks(w.txtSearch, "Onc");
    w.txtSearch->clear();
    w.cmdAddNew->click();
    // Pending layout events run before the geometries are compared.
    QCoreApplication::processEvents();
    QCOMPARE(w.grid->geometry(), grid);
    QCOMPARE(w.cmdAddNew->geometry(), addNew);
    // The record buttons stand in one place in every record window, whatever its boxes.
    DeclaredWindow other({}, [](DeclaredWindow &d) {
        d.form()->addLineBox("txtDepartmentID", "A Much Longer Label Than The Test Window's",
                             {.flags = RecordWindow::Box::Identifier});
        d.form()->addLineBox("txtDepartmentName", "Name");
        d.form()->addLineBox("txtRoomRate", "Rate");
        d.form()->addLineBox("txtAdditionalNotes", "*Notes");
    });
    other.resize(1920, 1080);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QCOMPARE(other.cmdAddNew->geometry().topLeft(), addNew.topLeft());
    QCOMPARE(other.cmdLast->geometry().topLeft(), w.cmdLast->geometry().topLeft());
    QVERIFY(other.grid->width() > 1920 * 9 / 10);
}

// A grid opened empty widens its columns to the rows saved into it.
void tst_RecordWindow::columnsWidenForSavedRows()
{
    TempDatabase db;
    MessageRecorder messages;
    TestWindow w;
    w.resize(1366, 768);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const int before = w.grid->columnWidth(1);
    w.cmdAddNew->click();
    QTest::keyClicks(w.name, "Cardiothoracic Surgery And Transplantation");
    QTest::keyClicks(w.rate, "100");
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    QCOMPARE(w.grid->model()->rowCount(), 1);
    // Once the long name is saved, the column widens to exactly the grid's own size hint for it.
    QVERIFY(w.grid->columnWidth(1) > before);
    // sizeHintForColumn() is called through a QAbstractItemView pointer, where it is public;
    // QTableView declares its override protected.
    const QAbstractItemView *view = w.grid;
    QCOMPARE(w.grid->columnWidth(1), view->sizeHintForColumn(1));

    // A row changed while in use widens its column too; the write is told to the grid as that
    // row alone, never as all rows read afresh.
    QSignalSpy resets(w.grid->model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(w.grid->model(), &QAbstractItemModel::rowsInserted);
    w.cmdAddNew->click();
    QTest::keyClicks(w.name, "Eye");
    QTest::keyClicks(w.rate, "100");
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    // One insertion is reported, starting at row 1 for the second saved row.
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted[0][1].toInt(), 1);
    const int wide = w.grid->columnWidth(1);
    QCOMPARE(wide, view->sizeHintForColumn(1)); // never narrowed for the shorter name
    // Moving the rows and picking row 1 shows the short "Eye" row, which is then renamed to a
    // longer name.
    w.rows()->moveTo(1);
    w.pickRow(1);
    w.name->setText("Cardiothoracic Surgery And Lung Transplant");
    messages.answer(QMessageBox::Yes);
    w.cmdUpdate->click();
    QCOMPARE(w.rows()->textAt(1, 1), QString("Cardiothoracic Surgery And Lung Transplant"));
    QVERIFY(w.grid->columnWidth(1) > wide);
    QCOMPARE(w.grid->columnWidth(1), view->sizeHintForColumn(1));
    // No reset was seen through either save or the update.
    QCOMPARE(resets.size(), 0);
}

// A row written widens its column whenever the grid's own measure of it is wider, by however
// little: the quick reckoning that spares most rows that measure never passes one that would not
// fit, whatever pairs of letters its font draws closer or further apart.
void tst_RecordWindow::writtenRowIsNeverClipped()
{
    TempDatabase db;
    addDepartments(db, {"Surgery"});
    MessageRecorder messages;
    TestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Writes the name into row 0 through Update answered Yes, and returns whether the grid then
    // shows exactly that text.
    const auto write = [&](const QString &name) {
        w.rows()->moveTo(0);
        w.pickRow(0);
        w.name->setText(name);
        messages.answer(QMessageBox::Yes);
        w.cmdUpdate->click();
        return w.rows()->textAt(0, 1) == name;
    };
    // Fixed texts with close and wide letter pairs, ligatures, very narrow and very wide letters
    // and punctuation, ending in a name written as Unicode escapes.
    QStringList texts{"AVAVAVAVAVAVAVAVAVAVAV",
                      "Ty To Ta Yo We Wa Te Vo LT L' P. F,",
                      "ffi ffl fi fl ffi ffl fi fl",
                      "iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii",
                      "WWWWWWWWWWWWWWWW",
                      "1111111111.1111111111",
                      R"((!"#$%&'*+,-./:;<=>?@[\]^_`{|}~))",
                      QString::fromUtf8("\u00c6r\u00f8 \u00d6sterreich Ward")};
    // And names of any printable letters, the same on every run.
    QRandomGenerator random(20261215);
    // 150 names of 5 to 34 characters, each between 0x20 and 0x7e, since bounded(0x5f) returns 0
    // to 0x5e.
    for (int i = 0; i < 150; ++i) {
        QString text;
        for (int n = 5 + random.bounded(30); n > 0; --n)
            text += QChar(char16_t(0x20 + random.bounded(0x5f)));
        // Leading and trailing blanks are trimmed before the name is used.
        texts << text.trimmed();
    }
    const QAbstractItemView *view = w.grid;
    // For each text: write it and note the fitting width, write "x", narrow the column to one
    // pixel less, write the text again; the column must be back to exactly the fitting width, for
    // example 180 after being set to 179.
    for (const QString &text : std::as_const(texts)) {
        QVERIFY(write(text));
        const int fits = view->sizeHintForColumn(1);
        QVERIFY(write(QStringLiteral("x")));
        w.grid->setColumnWidth(1, fits - 1);
        QVERIFY(write(text));
        QVERIFY2(w.grid->columnWidth(1) == fits, qPrintable(text));
    }
}

// Each search keystroke leaves every column as wide as the grid's own measure of the rows it then
// samples, or wider (never narrowed), whether shown or not: the quick reckoning that spares the
// measure never skips a row that would widen its column, here one far below the rows sampled at
// open.
void tst_RecordWindow::searchWidensAsTheGridMeasures_data()
{
    // The window is either shown or left hidden; the widths must follow the same rule in both
    // cases.
    QTest::addColumn<bool>("shown");
    QTest::newRow("shown") << true;
    QTest::newRow("not shown") << false;
}

void tst_RecordWindow::searchWidensAsTheGridMeasures()
{
    QFETCH(bool, shown);
    TempDatabase db;
    QStringList names;
    // 120 short rows come first, so the long name lands at row 120, far below the rows sampled at
    // open.
    for (int i = 1; i <= 120; ++i)
        names << QStringLiteral("Ward %1").arg(i);
    names << QStringLiteral("Cardiothoracic Surgery And Transplantation");
    addDepartments(db, names);
    MessageRecorder messages;
    TestWindow w;
    if (shown) {
        w.resize(1366, 768);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
    }
    const QAbstractItemView *view = w.grid;
    const QAbstractItemModel *rows = w.grid->model();
    const int longRow = rows->rowCount() - 1;
    // At open the name column is narrower than the long row would need, because that row was not
    // sampled.
    QVERIFY(w.grid->columnWidth(1) < view->sizeHintForIndex(rows->index(longRow, 1)).width());
    w.cboSearchType->setCurrentIndex(1);
    // The grid's own measure of each column (the stretched last one aside) as it stood at the
    // keystroke's reset, before the window moved on to a row.
    const int measured = rows->columnCount() - 1;
    QList<int> hints;
    // At each reset the grid's hint for every measured column is recorded, capped at 320, before
    // the window moves on to a row.
    connect(rows, &QAbstractItemModel::modelReset, &w, [&] {
        hints.clear();
        for (int c = 0; c < measured; ++c)
            hints << std::min(view->sizeHintForColumn(c), 320);
    });
    // Presses one key, requires a reset to have been recorded, and checks each column equals the
    // larger of its width before the key and its recorded hint.
    const auto press = [&](int key, const QString &text) {
        QList<int> before;
        for (int c = 0; c < measured; ++c)
            before << w.grid->columnWidth(c);
        hints.clear();
        QTest::keyClick(w.txtSearch, Qt::Key(key), Qt::NoModifier);
        if (!text.isEmpty())
            QCOMPARE(w.txtSearch->text().right(1), text);
        // A key that causes no reset leaves hints empty and fails here.
        QCOMPARE(hints.size(), measured);
        for (int c = 0; c < measured; ++c) {
            const int expected = std::max(before[c], hints[c]);
            QVERIFY2(w.grid->columnWidth(c) == expected,
                     qPrintable(QStringLiteral("column %1 after \"%2\": %3, not %4")
                                    .arg(c)
                                    .arg(w.txtSearch->text())
                                    .arg(w.grid->columnWidth(c))
                                    .arg(expected)));
        }
    };
    // Letter keys are sent by their uppercase key codes with no modifier; the text they type is
    // lowercase, as the right(1) check confirms.
    for (const QChar ch : QStringLiteral("card"))
        press(ch.toUpper().unicode(), ch);
    // After "card" only the long row remains, and its column fits it exactly.
    QCOMPARE(rows->rowCount(), 1);
    QCOMPARE(w.grid->columnWidth(1), view->sizeHintForColumn(1));
    // Three backspaces go back to "c", each one checked by the same rule.
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Backspace, {});
    QTest::keyClick(w.txtSearch, Qt::Key_Backspace); // all rows read afresh, fitted apart
    // "ward 1" matches Ward 1, Ward 10 to 19 and Ward 100 to 120, without regard to case.
    for (const QChar ch : QStringLiteral("ward 1"))
        press(ch == u' ' ? int(Qt::Key_Space) : ch.toUpper().unicode(), ch);
    // No search raised a message.
    QVERIFY(messages.messages().isEmpty());
}

void tst_RecordWindow::literalSearch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    // A quote is searched as typed, with no error.
    QTest::newRow("quote") << "O'" << QStringList{"O'Brien Wing"};
    // "%" finds only the name beginning with it, not "50% Ward", since matches are prefixes.
    QTest::newRow("percent") << "%" << QStringList{"%Care"};
    // "A_" finds "A_B" but not "AXB", so the underscore matches only itself.
    QTest::newRow("underscore is not a wildcard") << "A_" << QStringList{"A_B"};
    QTest::newRow("ignores case") << "axb" << QStringList{"AXB"};
    QTest::newRow("bracket") << "[" << QStringList{};
    QTest::newRow("prefix only") << "Wing" << QStringList{};
}

// Searches the name criterion for the text and compares the names left in the grid, in order.
void tst_RecordWindow::literalSearch()
{
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    TempDatabase db;
    addDepartments(db, {"O'Brien Wing", "%Care", "A_B", "AXB", "50% Ward"});
    MessageRecorder messages;
    TestWindow w;
    w.cboSearchType->setCurrentIndex(1);
    QTest::keyClicks(w.txtSearch, text);
    QStringList shown;
    // Column 1 of the grid holds the department name.
    for (int r = 0; r < w.grid->model()->rowCount(); ++r)
        shown << w.grid->model()->index(r, 1).data().toString();
    QCOMPARE(shown, found);
    QVERIFY(messages.messages().isEmpty());
}

void tst_RecordWindow::searchWithoutCriterionFiltersNothing()
{
    TempDatabase db;
    addDepartments(db, {"Surgery", "Oncology"});
    MessageRecorder messages;
    TestWindow w;
    // No criterion has been chosen yet, so the text filters nothing and both rows stay.
    QTest::keyClicks(w.txtSearch, "Zzz");
    QCOMPARE(w.grid->model()->rowCount(), 2);
    // Choosing a criterion does not filter by itself; the next change does.
    w.cboSearchType->setCurrentIndex(1);
    QCOMPARE(w.grid->model()->rowCount(), 2);
    // Backspace changes the text to "Zz", which the name criterion now filters, leaving no rows.
    QTest::keyClick(w.txtSearch, Qt::Key_Backspace);
    QCOMPARE(w.grid->model()->rowCount(), 0);
}

// Shows that Save and Update act on the window's own new or shown record even after another window
// reopens the shared rows and moves on them.
void tst_RecordWindow::saveAfterSharedRowsReopened()
{
    TempDatabase db;
    addDepartments(db, {"Surgery"});
    MessageRecorder messages;
    TestWindow a;
    a.cmdAddNew->click();
    a.name->setText("Radiology");
    a.rate->setText("10");
    // Another window re-opens the same shared rows and moves on them.
    TestWindow b;
    b.cmdLast->click();
    // The shared recordset is reopened and moved to its first row while a's new record is still
    // unsaved.
    openDepartments();
    rsDepartments->moveFirst();
    messages.answer(QMessageBox::Yes);
    // The Save still appends Radiology as DEP0002 after Surgery.
    a.cmdSave->click();
    QCOMPARE(messages.last().text, QStringLiteral("The Record Was Saved Successfully!"));
    const auto rows =
        db.rows("SELECT DepartmentID, DepartmentName FROM Departments_Maintenance ORDER BY rowid");
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0], QVariantList({"DEP0001", "Surgery"}));
    QCOMPARE(rows[1], QVariantList({"DEP0002", "Radiology"}));

    // Update of the shown row also holds when the shared rows were reopened in between.
    a.cmdFirst->click();
    a.name->setText("General Surgery");
    openDepartments();
    rsDepartments->moveLast();
    messages.answer(QMessageBox::Yes);
    a.cmdUpdate->click();
    QCOMPARE(db.rows("SELECT DepartmentName FROM Departments_Maintenance ORDER BY rowid"),
             QList<QVariantList>({{"General Surgery"}, {"Radiology"}}));
}

// Shows that Update writes the shown row even after a search removes it from the grid.
void tst_RecordWindow::updateActsOnShownRowDespiteSearch()
{
    TempDatabase db;
    addDepartments(db, {"Surgery", "Oncology", "Cardiology"});
    MessageRecorder messages;
    TestWindow w;
    // Row 1 is Oncology, whose rate of 200 is changed to 999 after the search hides it.
    clickRow(w.grid, 1);
    w.cboSearchType->setCurrentIndex(1);
    QTest::keyClicks(w.txtSearch, "Card"); // the shown row is no longer in the grid
    w.rate->setText("999");
    messages.answer(QMessageBox::Yes);
    w.cmdUpdate->click();
    // Only the second row changes; Surgery keeps 100 and Cardiology 300.
    QCOMPARE(db.rows("SELECT RoomRate FROM Departments_Maintenance ORDER BY rowid"),
             QList<QVariantList>({{100}, {999}, {300}}));
}

void tst_RecordWindow::closeQuestionAndFrameClose()
{
    TempDatabase db;
    MessageRecorder messages;
    // The close question starts with the current user's full name.
    currentUserFullName = QStringLiteral("Ann Lee");
    QMdiArea area;
    auto *w = new TestWindow;
    QMdiSubWindow *sub = area.addSubWindow(w);
    // The sub-window deletes itself when closed, so the QPointer below turns null once it is gone.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QMdiSubWindow> guard(sub);
    area.show();
    sub->showMaximized();
    w->cmdAddNew->click();
    w->name->setText("Radiology");
    w->cmdClose->click(); // No
    QCOMPARE(messages.last().text,
             QStringLiteral("Ann Lee, Are You Sure You Wish To Close This Interface?"));
    QCOMPARE(messages.last().title, QStringLiteral("Close Interface?"));
    // The question was answered No, so the sub-window is still there and shown, and the new record
    // is untouched.
    QVERIFY(guard && !guard->isHidden());
    QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
    QCOMPARE(w->name->text(), QStringLiteral("Radiology"));
    messages.answer(QMessageBox::Yes);
    w->cmdClose->click();
    // QTRY_VERIFY waits, because the deletion happens later in the event loop.
    QTRY_VERIFY(!guard);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 0);

    // The frame's close box is the window's own Close: it asks before dropping a new record.
    auto *w2 = new TestWindow;
    QPointer<QMdiSubWindow> sub2 = area.addSubWindow(w2);
    sub2->setAttribute(Qt::WA_DeleteOnClose);
    sub2->show();
    w2->cmdAddNew->click();
    w2->name->setText("Oncology");
    messages.clear();
    // Closing the frame asks the same question the Close button does; unanswered, it counts as No.
    sub2->close(); // No
    QCOMPARE(messages.texts(), QStringList{QStringLiteral(
                                   "Ann Lee, Are You Sure You Wish To Close This Interface?")});
    QVERIFY(sub2 && !sub2->isHidden());
    QCOMPARE(w2->mode(), RecordWindow::Mode::Adding);
    QCOMPARE(w2->name->text(), QStringLiteral("Oncology"));
    // Refused, and nothing asked, while the window's Close is off.
    w2->cmdClose->setEnabled(false);
    messages.clear();
    sub2->close();
    QVERIFY(sub2 && !sub2->isHidden());
    QVERIFY(messages.messages().isEmpty());
    w2->cmdClose->setEnabled(true);
    messages.answer(QMessageBox::Yes);
    sub2->close();
    QTRY_VERIFY(!sub2);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 0);

    // An idle window's close box asks nothing; log off closes even a window whose Close is off,
    // new record and all, without a question.
    auto *w3 = new TestWindow;
    QPointer<QMdiSubWindow> sub3 = area.addSubWindow(w3);
    sub3->setAttribute(Qt::WA_DeleteOnClose);
    sub3->show();
    messages.clear();
    sub3->close();
    QTRY_VERIFY(!sub3);
    auto *w4 = new TestWindow;
    QPointer<QMdiSubWindow> sub4 = area.addSubWindow(w4);
    sub4->setAttribute(Qt::WA_DeleteOnClose);
    sub4->show();
    w4->cmdAddNew->click();
    w4->cmdClose->setEnabled(false);
    {
        // While the QuietClose object lives, the close goes through without any question; it
        // stands for log off here.
        QuietClose quiet;
        sub4->close();
    }
    QTRY_VERIFY(!sub4);
    QVERIFY(messages.messages().isEmpty());
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 0);
}

// The real message boxes, answered by Enter alone: the delete question's default is No.
void tst_RecordWindow::enterOnDeleteQuestionKeepsRecord()
{
    TempDatabase db;
    addDepartments(db, {QStringLiteral("Cardiology")});
    TestWindow w;
    w.show();
    w.cmdFirst->click();
    QStringList asked;
    // Every 10 ms the timer looks for an open modal message box, records its text and presses
    // Return in it.
    QTimer enter;
    connect(&enter, &QTimer::timeout, &w, [&asked] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            asked << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    enter.start(10);
    // The click blocks inside each dialog's own event loop, and the timer keeps firing there to
    // answer it.
    w.cmdDelete->click();
    enter.stop();
    // The second box, the cancellation notice, shows that Return chose No on the delete question.
    QCOMPARE(asked, (QStringList{QStringLiteral("Delete DEP0001?"),
                                 QStringLiteral("The Delete Procedure Was Cancelled!")}));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 1);
}

void tst_RecordWindow::closeBoxOfEveryWindow_data()
{
    // Each row names a registered window to build.
    QTest::addColumn<QString>("window");
    // The windows that once closed on their own terms, and a plain one.
    for (const char *name : {"frmDepartmentsMaintenance", "frmDoctorsMaintenance",
                             "frmOutpatientsMaintenance", "frmInpatientsMaintenance"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void tst_RecordWindow::closeBoxOfEveryWindow()
{
    QFETCH(QString, window);
    TempDatabase db;
    MessageRecorder messages;
    currentUserFullName = QStringLiteral("Ann Lee");
    // The windows must be registered before createWindow() can build one by name.
    registerAllWindows();
    QMdiArea area;
    // qobject_cast gives null if the registered window is not a RecordWindow, which QVERIFY then
    // reports.
    auto *w = qobject_cast<RecordWindow *>(createWindow(window));
    QVERIFY(w);
    QPointer<QMdiSubWindow> sub = area.addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    sub->show();
    w->cmdAddNew->click();
    QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
    messages.clear();
    sub->close(); // No
    QCOMPARE(messages.texts(), QStringList{QStringLiteral(
                                   "Ann Lee, Are You Sure You Wish To Close This Interface?")});
    QVERIFY(sub);
    QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
    // With Close off, the frame's close is refused without a second question; the count stays at
    // one.
    w->cmdClose->setEnabled(false);
    sub->close();
    QVERIFY(sub);
    QCOMPARE(messages.messages().size(), 1);
    {
        // Under QuietClose the window closes even with its Close off and a new record pending.
        QuietClose logOff;
        sub->close();
    }
    QTRY_VERIFY(!sub);
}

// The window is shown so that focus changes take effect.
void tst_RecordWindow::placeholders()
{
    TempDatabase db;
    MessageRecorder messages;
    TestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.cmdAddNew->click();
    QCOMPARE(w.notes->text(), QStringLiteral("-"));
    w.notes->setFocus();
    QTRY_VERIFY(w.notes->hasFocus());
    // Taking the focus empties the "-" so the user types into a blank box.
    QCOMPARE(w.notes->text(), QString());
    w.name->setFocus();
    QTRY_VERIFY(w.name->hasFocus());
    // Leaving the box while it is empty puts the "-" back.
    QCOMPARE(w.notes->text(), QStringLiteral("-"));
}

// With DEP9999 already stored, Add New has no next identifier, so it shows a critical message
// naming 9999 and stays idle with nothing pending.
void tst_RecordWindow::identifierLimit()
{
    TempDatabase db;
    db.insert("Departments_Maintenance", {{"DepartmentID", "DEP9999"},
                                          {"DepartmentName", "Last"},
                                          {"RoomRate", 1},
                                          {"AdditionalNotes", "-"}});
    MessageRecorder messages;
    TestWindow w;
    w.cmdAddNew->click();
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QVERIFY(messages.last().text.contains(QStringLiteral("9999")));
    QCOMPARE(w.mode(), RecordWindow::Mode::Idle);
    QVERIFY(!w.rows()->isAdding());
    QVERIFY(!w.cmdSave->isEnabled());
    QVERIFY(w.id->text().isEmpty());
}

// A refused insert keeps the window adding with the typed text and Save and Close on; a refused
// delete keeps the record shown and its row current.
void tst_RecordWindow::databaseFailureKeepsState()
{
    TempDatabase db;
    MessageRecorder messages;
    TestWindow w;
    w.cmdAddNew->click();
    w.name->setText("Radiology");
    w.rate->setText("10");
    // The database refuses the write, as a full disk would.
    currentConnection()->exec("CREATE TRIGGER refuse BEFORE INSERT ON Departments_Maintenance "
                              "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    QCOMPARE(messages.last().title, QStringLiteral("Database Error"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    QCOMPARE(w.mode(), RecordWindow::Mode::Adding);
    QCOMPARE(w.name->text(), QStringLiteral("Radiology"));
    QVERIFY(w.cmdSave->isEnabled());
    QVERIFY(w.cmdClose->isEnabled());
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 0);

    // A Delete the database refuses keeps the record shown, its row highlighted and stored.
    currentConnection()->exec("DROP TRIGGER refuse");
    // The trigger is dropped first so these rows can be stored.
    addDepartments(db, {"Surgery", "Oncology"});
    TestWindow shown;
    // Moving the rows and picking row 1 shows Oncology, the second department.
    shown.rows()->moveTo(1);
    shown.pickRow(1);
    QCOMPARE(shown.grid->currentIndex().row(), 1);
    // Now every delete fails in the same way.
    currentConnection()->exec("CREATE TRIGGER refuse BEFORE DELETE ON Departments_Maintenance "
                              "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    messages.answer(QMessageBox::Yes);
    shown.cmdDelete->click();
    QCOMPARE(messages.last().title, QStringLiteral("Database Error"));
    QCOMPARE(shown.mode(), RecordWindow::Mode::Showing);
    QCOMPARE(shown.name->text(), QStringLiteral("Oncology"));
    QCOMPARE(shown.grid->currentIndex().row(), 1);
    QVERIFY(shown.cmdDelete->isEnabled());
    // Both the window's recordset and the table still hold both rows.
    QCOMPARE(shown.rows()->recordCount(), 2);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 2);
}

// Another copy of the program saves a record after Add New: Save takes the next free identifier
// inside its write and says so, where the unique guard used to refuse the record.
void tst_RecordWindow::identifierTakenSinceAddNew()
{
    TempDatabase db;
    MessageRecorder messages;
    TestWindow w;
    w.cmdAddNew->click();
    // The table is empty, so Add New gives DEP0001.
    QCOMPARE(w.id->text(), QStringLiteral("DEP0001"));
    w.name->setText("Radiology");
    w.rate->setText("10");
    // The callback runs while the save question is open, storing DEP0001 through a second
    // connection.
    messages.duringNextQuestion([&] {
        Database other(db.path());
        Statement(other, QStringLiteral("INSERT INTO Departments_Maintenance (DepartmentID, "
                                        "DepartmentName) VALUES ('DEP0001', 'Other')"))
            .run();
    });
    messages.answer(QMessageBox::Yes);
    // The Save finds DEP0001 taken and stores the record as DEP0002, saying so in its message.
    w.cmdSave->click();
    QCOMPARE(messages.last().text,
             QStringLiteral("The Record Was Saved Successfully! Identifier DEP0001 Was No Longer "
                            "Free, So It Was Saved As DEP0002!"));
    QCOMPARE(db.rows("SELECT DepartmentID, DepartmentName FROM Departments_Maintenance ORDER BY "
                     "rowid"),
             QList<QVariantList>({{"DEP0001", "Other"}, {"DEP0002", "Radiology"}}));
    // The grid's first row holds the identifier actually stored, not the one Add New showed.
    QCOMPARE(w.grid->model()->index(0, 0).data().toString(), QStringLiteral("DEP0002"));

    // Nothing taken since: the identifier shown is the one saved, and nothing more is said.
    w.cmdAddNew->click();
    QCOMPARE(w.id->text(), QStringLiteral("DEP0003"));
    w.name->setText("Oncology");
    w.rate->setText("20");
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    QCOMPARE(messages.last().text, QStringLiteral("The Record Was Saved Successfully!"));
    QCOMPARE(db.scalar("SELECT DepartmentName FROM Departments_Maintenance WHERE DepartmentID = "
                       "'DEP0003'"),
             QVariant("Oncology"));
}

// Another copy changes or deletes the row shown, before Update is pressed or while its question
// is open: the Update is refused and writes nothing; shown again, the record can be updated.
// Rows another program stored while the question was up come into the grid with the Update,
// whether it goes through or is refused, each once and after the rows already listed.
void tst_RecordWindow::updateShowsRowsStoredMeanwhile_data()
{
    // Whether another writer also changes the shown row while the question is open, so the Update
    // is refused.
    QTest::addColumn<bool>("refused");
    QTest::newRow("written") << false;
    QTest::newRow("refused") << true;
}

void tst_RecordWindow::updateShowsRowsStoredMeanwhile()
{
    QFETCH(bool, refused);
    TempDatabase db;
    addDepartments(db, {"Surgery", "Cardiology"});
    MessageRecorder messages;
    TestWindow w;
    // Row 0 is Surgery, renamed in the box before Update.
    clickRow(w.grid, 0);
    w.name->setText("General Surgery");
    // While the question is open another connection stores two rows, and in the refused case also
    // changes the shown row's rate.
    messages.duringNextQuestion([&] {
        Database other(db.path());
        Statement(other, "INSERT INTO Departments_Maintenance (DepartmentID, DepartmentName, "
                         "RoomRate) VALUES ('DEP0003', 'Oncology', 90), ('DEP0004', 'Eye', 80)")
            .run();
        if (refused)
            Statement(other, "UPDATE Departments_Maintenance SET RoomRate = 150 WHERE rowid = 1")
                .run();
    });
    messages.answer(QMessageBox::Yes);
    w.cmdUpdate->click();
    // The title tells which way the Update went; the success title is compared exactly as the
    // window shows it.
    QCOMPARE(messages.last().title, refused ? QStringLiteral("Record Changed!")
                                            : QStringLiteral("Succesful Update Procedure"));
    QStringList listed;
    for (int r = 0; r < w.grid->model()->rowCount(); ++r)
        listed << w.grid->model()->index(r, 1).data().toString();
    // The grid keeps its first two rows and lists the new ones after them, each once; when
    // refused, Surgery keeps its stored name.
    QCOMPARE(listed, (QStringList{refused ? "Surgery" : "General Surgery", "Cardiology", "Oncology",
                                  "Eye"}));
}

// A stage that reads the database refuses before the question, and again inside the write when
// another writer changed what it read while the question was up; it runs for its own operations
// only.
void tst_RecordWindow::databaseStagesRunAgainInsideTheWrite_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("blocked"); // when another writer blocks: "", "before", "asked"
    // Nine rows: Save, Update and Delete, each never blocked, blocked before the button, or
    // blocked while the question is open.
    for (const auto &[op, name] : {std::pair{BoxOperation::Save, "Save"},
                                   {BoxOperation::Update, "Update"},
                                   {BoxOperation::Delete, "Delete"}})
        for (const char *when : {"", "before", "asked"})
            QTest::addRow("%s, blocked %s", name, *when ? when : "never") << int(op) << when;
}

void tst_RecordWindow::databaseStagesRunAgainInsideTheWrite()
{
    QFETCH(int, op);
    QFETCH(QString, blocked);
    // The operation under test decides which check is active and which button is pressed.
    const auto operation = BoxOperation(op);
    TempDatabase db;
    addDepartments(db, {"Surgery"});
    MessageRecorder messages;
    TestWindow w;
    // Read on the connection it is given: inside the write, that is the write's own.
    const auto refusal = [](const Database &on) -> std::optional<WriteRefused> {
        // The stage passes while Wards_Maintenance is empty and refuses once any ward exists.
        Statement st(on, "SELECT COUNT(*) FROM Wards_Maintenance");
        if (st.step() && st.int64(0) == 0)
            return std::nullopt;
        return WriteRefused(QStringLiteral("Blocked meanwhile"), QStringLiteral("Blocked!"),
                            QMessageBox::Warning);
    };
    // The check runs only for the operation under test, and marks the name box when it refuses.
    w.form()->checks().addCheck({.decides = refusal,
                                 .mark = {w.name},
                                 .onSave = operation == BoxOperation::Save,
                                 .onUpdate = operation == BoxOperation::Update,
                                 .onDelete = operation == BoxOperation::Delete});
    // The other operations' stage always refuses, and must not run.
    w.form()->checks().addCheck({.decides = [] { return false; },
                                 .message = QStringLiteral("Not mine"),
                                 .onSave = operation != BoxOperation::Save,
                                 .onUpdate = operation != BoxOperation::Update,
                                 .onDelete = operation != BoxOperation::Delete});
    const QString everything = "SELECT * FROM Departments_Maintenance ORDER BY rowid";
    // Blocking stores a ward through a separate connection, as another copy of the program would.
    const auto block = [&] {
        Database other(db.path());
        Statement(other, "INSERT INTO Wards_Maintenance (WardID, WardNo, DepartmentID, "
                         "AdditionalNotes) VALUES ('WRD0001', 1, 'DEP0001', '-')")
            .run();
    };
    // "before" blocks ahead of the button, so the first run of the stage refuses; "asked" blocks
    // while the question is open, so only the run inside the write sees it.
    if (blocked == "before")
        block();
    else if (blocked == "asked")
        messages.duringNextQuestion(block);
    // Save is the default; for Update and Delete the button is replaced below.
    QPushButton *button = w.cmdSave;
    if (operation == BoxOperation::Save) {
        w.cmdAddNew->click();
        QTest::keyClicks(w.name, "Dental");
        QTest::keyClicks(w.rate, "5");
    } else {
        // Update and Delete act on row 0, shown first, with its name changed.
        clickRow(w.grid, 0);
        w.name->setText("General");
        button = operation == BoxOperation::Update ? w.cmdUpdate : w.cmdDelete;
    }
    // The table's contents before the button press, compared afterwards.
    const QList<QVariantList> before = db.rows(everything);
    messages.answer(QMessageBox::Yes);
    button->click();

    // A question is recognised by a title ending in "?".
    const bool asked =
        std::any_of(messages.messages().cbegin(), messages.messages().cend(),
                    [](const RecordedMessage &m) { return m.title.endsWith(QLatin1String("?")); });
    // Only a block before the press stops the Save, Update or Delete before its question.
    QCOMPARE(asked, blocked != "before");
    // When nothing blocks, the operation goes through and changes the table.
    if (blocked.isEmpty()) {
        QVERIFY(db.rows(everything) != before);
        return;
    }
    QCOMPARE(messages.last().text, QStringLiteral("Blocked meanwhile"));
    QCOMPARE(messages.last().title, QStringLiteral("Blocked!"));
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
    // A refused operation leaves the table exactly as it was.
    QCOMPARE(db.rows(everything), before);
    // Refused before the question or inside the write, the stage's mark is coloured alike.
    if (operation != BoxOperation::Delete)
        QCOMPARE(w.name->palette().color(QPalette::Base), RecordWindow::missingColour());
}

void tst_RecordWindow::updateRefusedWhenStoredRowChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("whileAsked");
    // Each change is made through another connection, before Update or while its question is open.
    const QString rename = "UPDATE Departments_Maintenance SET DepartmentName = 'Oncology' WHERE "
                           "DepartmentID = 'DEP0001'";
    const QString rate = "UPDATE Departments_Maintenance SET RoomRate = 150 WHERE DepartmentID = "
                         "'DEP0001'";
    const QString gone = "DELETE FROM Departments_Maintenance WHERE DepartmentID = 'DEP0001'";
    QTest::newRow("renamed") << rename << false;
    QTest::newRow("renamed while asked") << rename << true;
    // A change to a column the user did not edit still counts as the row having changed.
    QTest::newRow("another column") << rate << true;
    // This statement empties the notes of every row, the shown one included.
    QTest::newRow("notes emptied")
        << "UPDATE Departments_Maintenance SET AdditionalNotes = NULL" << true;
    // The shown row is deleted while the question is open.
    QTest::newRow("deleted while asked") << gone << true;
}

// Shows that an Update is refused and writes nothing when the stored row changed since it was
// shown, and that it goes through once the row is shown again.
void tst_RecordWindow::updateRefusedWhenStoredRowChanged()
{
    QFETCH(QString, change);
    QFETCH(bool, whileAsked);
    TempDatabase db;
    addDepartments(db, {"Surgery", "Cardiology"});
    MessageRecorder messages;
    TestWindow w;
    clickRow(w.grid, 0);
    w.name->setText("General Surgery");
    const QString everything = "SELECT * FROM Departments_Maintenance ORDER BY rowid";
    QList<QVariantList> leftByOther;
    // Makes the change through another connection, then records the table as that change left it.
    const auto changeElsewhere = [&] {
        Database other(db.path());
        Statement(other, change).run();
        leftByOther = db.rows(everything);
    };
    if (whileAsked)
        messages.duringNextQuestion(changeElsewhere);
    else
        changeElsewhere();
    messages.answer(QMessageBox::Yes);
    w.cmdUpdate->click();
    QCOMPARE(messages.last().text,
             QStringLiteral("Error! This Record Has Been Changed Since It Was Shown! Please Show "
                            "It Again Before Updating It!"));
    QCOMPARE(messages.last().title, QStringLiteral("Record Changed!"));
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    // The table is as the other writer left it, so the refused Update wrote nothing.
    QCOMPARE(db.rows(everything), leftByOther);
    // What was typed stays; Update waits until the record is shown again.
    QCOMPARE(w.name->text(), QStringLiteral("General Surgery"));
    QVERIFY(!w.cmdUpdate->isEnabled());
    QVERIFY(w.cmdClose->isEnabled());
    // After a delete there is nothing to show again: Delete is off too, and the grid has dropped
    // the row.
    if (change.startsWith("DELETE")) {
        QVERIFY(!w.cmdDelete->isEnabled());
        QCOMPARE(w.grid->model()->rowCount(), 1); // the grid no longer lists the deleted row
        return;
    }
    // Shown again, the record holds the other's change, and the Update goes through.
    clickRow(w.grid, 0);
    QVERIFY(w.cmdUpdate->isEnabled());
    // The stored name is either the other writer's rename or the original one, depending on the
    // data row.
    const QString storedName =
        db.scalar("SELECT DepartmentName FROM Departments_Maintenance WHERE rowid = 1").toString();
    QCOMPARE(w.name->text(), storedName);
    w.rate->setText("175");
    messages.answer(QMessageBox::Yes);
    w.cmdUpdate->click();
    QCOMPARE(messages.last().text, QStringLiteral("The Record Was Updated Successfully!"));
    // Name and rate are joined with ":" so one comparison checks both.
    QCOMPARE(db.scalar("SELECT DepartmentName || ':' || RoomRate FROM Departments_Maintenance "
                       "WHERE rowid = 1"),
             QVariant(storedName + ":175"));
}

// Every window the menus can open is built: each box names a column of its table, each column is
// shown or declared unbound, each criterion names a column.
void tst_RecordWindow::everyRegisteredWindowBuilds()
{
    TempDatabase db;
    MessageRecorder messages;
    registerAllWindows();
    const QStringList names = registeredWindowNames();
    // The list must at least hold this window, so an empty registry cannot pass.
    QVERIFY(names.contains(QStringLiteral("frmDoctorsMaintenance")));
    for (const QString &name : names) {
        // Each window is owned here and deleted at the end of its loop pass.
        std::unique_ptr<QWidget> w;
        // A build that throws std::logic_error fails the test with the window's name and the error
        // text.
        try {
            w.reset(createWindow(name));
        } catch (const std::logic_error &e) {
            QFAIL(qPrintable(name + QStringLiteral(": ") + QString::fromUtf8(e.what())));
        }
        QVERIFY2(w, qPrintable(name));
        // A record window is named as it is registered, however it declares its name.
        if (auto *record = qobject_cast<RecordWindow *>(w.get()))
            QCOMPARE(record->objectName(), name);
    }
}

namespace {
using Declare = std::function<void(DeclaredWindow &)>;
// A static list outlives the data function, so the test function can find each declaration by the
// index its row carries.
QList<Declare> &declarations()
{
    static QList<Declare> list;
    return list;
}
// Appends the declaration and returns its index.
int declaration(Declare d)
{
    declarations() << std::move(d);
    return int(declarations().size() - 1);
}
} // namespace

void tst_RecordWindow::declarationsCheckedAtBuild_data()
{
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<int>("declaration"); // index into declarations()
    QTest::addColumn<QString>("error");   // empty: builds
    // Declares a box for every column, each named "txt" plus the column name, with the notes in a
    // notes box.
    const int all = declaration([](DeclaredWindow &w) {
        w.form()->addLineBox("txtDepartmentID", "ID", {.flags = RecordBox::Identifier});
        w.form()->addLineBox("txtDepartmentName", "Name");
        w.form()->addLineBox("txtRoomRate", "Rate");
        w.form()->addNotesBox("txtAdditionalNotes", "Notes");
    });
    QTest::newRow("every column by its box's name") << "DepartmentName" << all << "";
    // "txtDeptName" names the column DeptName, which the table lacks, so the build throws.
    QTest::newRow("misspelled column")
        << "DepartmentName" << declaration([](DeclaredWindow &w) {
               w.form()->addLineBox("txtDepartmentID", "ID");
               w.form()->addLineBox("txtDeptName", "Name");
           })
        << "DeclaredWindow: the box txtDeptName names the column DeptName, which the table "
           "Departments_Maintenance lacks";
    // Leaving out the rate box leaves RoomRate neither shown nor declared unbound.
    QTest::newRow("column left out") << "DepartmentName" << declaration([](DeclaredWindow &w) {
        w.form()->addLineBox("txtDepartmentID", "ID");
        w.form()->addLineBox("txtDepartmentName", "Name");
        w.form()->addNotesBox("txtAdditionalNotes", "Notes");
    }) << "DeclaredWindow: no box shows the column RoomRate and it is not declared unbound";
    // Builds a declaration with a default group and a second group "fraMore"; twice arranges
    // fraMore in two columns, otherwise the default group is left out.
    const auto arranged = [](bool twice) {
        return declaration([twice](DeclaredWindow &w) {
            QGroupBox *first = w.form()->group();
            w.form()->addLineBox("txtDepartmentID", "ID", {.flags = RecordBox::Identifier});
            w.form()->addLineBox("txtDepartmentName", "Name");
            QGroupBox *second = w.form()->beginGroup("fraMore", "More");
            w.form()->addLineBox("txtRoomRate", "Rate");
            w.form()->addNotesBox("txtAdditionalNotes", "Notes");
            w.form()->arrangeColumns(twice ? QList<QList<QGroupBox *>>{{first, second}, {second}}
                                           : QList<QList<QGroupBox *>>{{second}});
        });
    };
    // fraMore appears in both columns of the arrangement.
    QTest::newRow("group arranged twice")
        << "DepartmentName" << arranged(true)
        << "DeclaredWindow: the group fraMore is not arranged exactly once";
    // Only fraMore is arranged; the default group, named fraInformation, is left out.
    QTest::newRow("group not arranged")
        << "DepartmentName" << arranged(false)
        << "DeclaredWindow: the group fraInformation is not arranged exactly once";
    // The boxes are right, but the criterion names a column the table lacks.
    QTest::newRow("misspelled criterion")
        << "DepartmentNam" << all
        << "DeclaredWindow: the criterion Name names the column DepartmentNam, which the table "
           "lacks";
}

// Builds the window with one criterion and the chosen declaration, and compares any
// std::logic_error text with the expected one.
void tst_RecordWindow::declarationsCheckedAtBuild()
{
    QFETCH(QString, criterion);
    QFETCH(int, declaration);
    QFETCH(QString, error);
    TempDatabase db;
    MessageRecorder messages;
    addDepartments(db, {"Surgery"});
    QString thrown;
    try {
        // The window is built inside the try, so a declaration error is caught as the build fails.
        DeclaredWindow w({{QStringLiteral("Name"), criterion}}, declarations()[declaration]);
        // The box named after its column shows that column.
        w.cmdFirst->click();
        QCOMPARE(w.findChild<QLineEdit *>("txtRoomRate")->text(), QStringLiteral("100"));
    } catch (const std::logic_error &e) {
        thrown = QString::fromUtf8(e.what());
    }
    // An empty expected error means the build must succeed.
    QCOMPARE(thrown, error);
}

// A save whose second write fails stores nothing, shows nothing the database lacks, and leaves
// the window adding so that a retry saves exactly one row.
void tst_RecordWindow::failedSecondWriteKeepsWindowAndSnapshot()
{
    TempDatabase db;
    addDepartments(db, {"Surgery"});
    MessageRecorder messages;
    TwoTableWindow w;
    w.cmdAddNew->click();
    QTest::keyClicks(w.name, "Radiology");
    QTest::keyClicks(w.rate, "10");
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    QCOMPARE(messages.last().text, QStringLiteral("The second write was refused."));
    // Only Surgery is stored; the row the failed Save wrote first is gone.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 1);
    // The window's recordset and the grid both still hold only the stored row.
    QCOMPARE(w.rows()->recordCount(), 1);
    QCOMPARE(w.grid->model()->rowCount(), 1);
    QCOMPARE(w.mode(), RecordWindow::Mode::Adding);
    QVERIFY(w.rows()->isAdding());
    // The states are those of Add New, so Save can be pressed again.
    QCOMPARE(states(w), QStringLiteral("010010000 100"));
    QCOMPARE(w.name->text(), QStringLiteral("Radiology"));

    // The retry's second write succeeds.
    w.failSecond = false;
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    QCOMPARE(messages.last().text, QStringLiteral("The Record Was Saved Successfully!"));
    QCOMPARE(db.rows("SELECT DepartmentID, DepartmentName FROM Departments_Maintenance ORDER BY "
                     "rowid"),
             (QList<QVariantList>{{"DEP0001", "Surgery"}, {"DEP0002", "Radiology"}}));
    QCOMPARE(w.grid->model()->rowCount(), 2);
    QCOMPARE(w.mode(), RecordWindow::Mode::Idle);
}

// The identifier Add New showed is taken while the question is up and the write then fails:
// nothing is saved, the box shows the identifier Add New gave, and the next Save checks it again
// and takes the next free one.
void tst_RecordWindow::identifierTakenThenWriteFailed()
{
    TempDatabase db;
    MessageRecorder messages;
    TwoTableWindow w;
    w.cmdAddNew->click();
    QCOMPARE(w.id->text(), QStringLiteral("DEP0001"));
    QTest::keyClicks(w.name, "Radiology");
    QTest::keyClicks(w.rate, "10");
    // While the question is open, Surgery is stored as DEP0001, taking the identifier Add New
    // showed.
    messages.duringNextQuestion([&] { addDepartments(db, {"Surgery"}); });
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    QCOMPARE(messages.last().text, QStringLiteral("The second write was refused."));
    // After the failed write the box still shows DEP0001, as Add New gave it.
    QCOMPARE(w.id->text(), QStringLiteral("DEP0001"));
    // Only Surgery is stored.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 1);

    w.failSecond = false;
    // DEP0002 is taken during the second question, so the Save moves on to DEP0003.
    messages.duringNextQuestion([&] {
        db.insert(QStringLiteral("Departments_Maintenance"),
                  {{"DepartmentID", "DEP0002"}, {"DepartmentName", "Oncology"}});
    });
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    QCOMPARE(messages.last().text,
             QStringLiteral("The Record Was Saved Successfully! Identifier DEP0001 Was No Longer "
                            "Free, So It Was Saved As DEP0003!"));
    QCOMPARE(db.rows("SELECT DepartmentID, DepartmentName FROM Departments_Maintenance ORDER BY "
                     "rowid"),
             (QList<QVariantList>{
                 {"DEP0001", "Surgery"}, {"DEP0002", "Oncology"}, {"DEP0003", "Radiology"}}));
}

// A row shown by its rowid is the one Update writes: a pending new row is dropped (no insert),
// and a row stored after the window read its rows is reached and updated.
void tst_RecordWindow::showRecordDropsPendingRowAndReachesNewRows()
{
    TempDatabase db;
    addDepartments(db, {"Surgery"});
    MessageRecorder messages;
    TestWindow w;
    // Stored after the window read its rows; insert returns the new row's rowid.
    const qint64 later = db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0002"},
                                                               {"DepartmentName", "Oncology"},
                                                               {"RoomRate", 7},
                                                               {"AdditionalNotes", "-"}});
    w.cmdAddNew->click();
    QVERIFY(w.rows()->isAdding());
    // Showing the record by rowid drops the pending new row and switches to showing.
    QVERIFY(w.showRecord(later));
    QCOMPARE(w.mode(), RecordWindow::Mode::Showing);
    QVERIFY(!w.rows()->isAdding());
    // Open as any record shown: Save goes with the pending record, the search and grid return.
    QCOMPARE(states(w), QStringLiteral("101111001 111"));
    QCOMPARE(w.name->text(), QStringLiteral("Oncology"));
    QCOMPARE(w.rate->text(), QStringLiteral("7"));
    w.name->setText("Neurology");
    messages.answer(QMessageBox::Yes);
    // Here update() is the window's Update action, as the success message that follows shows.
    w.update();
    QCOMPARE(messages.last().text, QStringLiteral("The Record Was Updated Successfully!"));
    QCOMPARE(db.rows("SELECT DepartmentName FROM Departments_Maintenance ORDER BY rowid"),
             (QList<QVariantList>{{"Surgery"}, {"Neurology"}}));
    // The Yes to Update already returned the window to idle; an unknown rowid returns false and
    // leaves it so.
    QVERIFY(!w.showRecord(later + 100)); // no such row: nothing changes
    QCOMPARE(w.mode(), RecordWindow::Mode::Idle);
}

// The hand-over starts a new record as Add New does, with the presets in their boxes; a pending
// new record is only dropped when the user says so.
void tst_RecordWindow::startNewRecordWithPresets()
{
    TempDatabase db;
    addDepartments(db, {"Surgery"});
    MessageRecorder messages;
    TestWindow w;
    // Presets are given by column name; DepartmentName fills the name box.
    QVERIFY(w.startNewRecord({{QStringLiteral("DepartmentName"), QStringLiteral("Oncology")}}));
    QCOMPARE(w.mode(), RecordWindow::Mode::Adding);
    QCOMPARE(states(w), QStringLiteral("010010000 100"));
    // DEP0002 follows Surgery's DEP0001, and the notes get their "-" as on Add New.
    QCOMPARE(w.id->text(), QStringLiteral("DEP0002"));
    QCOMPARE(w.name->text(), QStringLiteral("Oncology"));
    QCOMPARE(w.notes->text(), QStringLiteral("-"));
    QVERIFY(messages.messages().isEmpty());

    QTest::keyClicks(w.rate, "5");
    // A record is pending with a rate typed; the drop question goes unanswered, so it counts as No
    // and nothing changes.
    QVERIFY(!w.startNewRecord({{QStringLiteral("DepartmentName"), QStringLiteral("Cardiology")}}));
    QCOMPARE(messages.last().title, QStringLiteral("Drop Unsaved Record?"));
    QCOMPARE(messages.last().icon, QMessageBox::Question);
    QCOMPARE(w.name->text(), QStringLiteral("Oncology"));
    QCOMPARE(w.rate->text(), QStringLiteral("5"));

    messages.answer(QMessageBox::Yes);
    // With Yes queued the pending record is dropped, and the new one starts with only the preset
    // filled.
    QVERIFY(w.startNewRecord({{QStringLiteral("DepartmentName"), QStringLiteral("Cardiology")}}));
    QCOMPARE(w.name->text(), QStringLiteral("Cardiology"));
    QVERIFY(w.rate->text().isEmpty());
    // This Yes answers the save question after the rate is typed.
    messages.answer(QMessageBox::Yes);
    QTest::keyClicks(w.rate, "9");
    w.cmdSave->click();
    QCOMPARE(db.rows("SELECT DepartmentID, DepartmentName FROM Departments_Maintenance ORDER BY "
                     "rowid"),
             (QList<QVariantList>{{"DEP0001", "Surgery"}, {"DEP0002", "Cardiology"}}));
}

// A computed box follows its inputs however their text changes; a lone "0" is refused.
void tst_RecordWindow::computedBoxAndLoneZero()
{
    TempDatabase db;
    addDepartments(db, {"Surgery"});
    MessageRecorder messages;
    DeclaredWindow w({}, [](DeclaredWindow &d) {
        d.form()->addLineBox("txtDepartmentID", "ID", {.flags = RecordBox::Identifier});
        // The notes box is locked, so only the rule below fills it.
        auto *notes =
            d.form()->addLineBox("txtAdditionalNotes", "Notes", {.flags = RecordBox::Locked});
        auto *name = d.form()->addLineBox("txtDepartmentName", "Name");
        // NoLoneZero refuses a figure that would begin with "0".
        auto *rate = d.form()->addLineBox("txtRoomRate", "Rate", {.flags = RecordBox::NoLoneZero});
        // The notes read name, " at ", rate; an empty rate gives an empty text, for example
        // "Oncology" and "10" give "Oncology at 10".
        d.form()->addComputed(notes, {name, rate}, [name, rate] {
            return rate->text().isEmpty() ? QString() : name->text() + " at " + rate->text();
        });
    });
    auto *name = w.findChild<QLineEdit *>("txtDepartmentName");
    auto *rate = w.findChild<QLineEdit *>("txtRoomRate");
    auto *notes = w.findChild<QLineEdit *>("txtAdditionalNotes");
    w.cmdFirst->click(); // a shown row's text runs the rule too
    QCOMPARE(notes->text(), QStringLiteral("Surgery at 100"));
    w.cmdAddNew->click();
    QTest::keyClicks(name, "Oncology");
    // A lone "0" is refused with a message, so the rate stays empty and so do the computed notes.
    QTest::keyClicks(rate, "0");
    QCOMPARE(messages.last().text, QStringLiteral("Error! The Figure Cannot Begin With Zero!"));
    QCOMPARE(messages.last().title, QStringLiteral("Cannot Begin Figure With 0!"));
    QVERIFY(rate->text().isEmpty());
    QVERIFY(notes->text().isEmpty());
    // "10" begins with 1, so its 0 is kept.
    QTest::keyClicks(rate, "10");
    QCOMPARE(rate->text(), QStringLiteral("10"));
    QCOMPARE(notes->text(), QStringLiteral("Oncology at 10"));
}

// However a grid row becomes current, it is the record shown, and Update and Delete act on it.
void tst_RecordWindow::gridCurrentRowIsTheRecordShown()
{
    TempDatabase db;
    addDepartments(db, {"Surgery", "Oncology", "Cardiology", "Neurology"});
    MessageRecorder messages;
    TestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    clickRow(w.grid, 0);
    QCOMPARE(w.id->text(), QStringLiteral("DEP0001"));
    QCOMPARE(w.mode(), RecordWindow::Mode::Showing);
    QVERIFY(w.cmdDelete->isEnabled() && w.cmdUpdate->isEnabled());
    // Each key moves the current grid row; with four rows PageUp reaches the first and PageDown
    // the last.
    const struct
    {
        Qt::Key key;
        const char *shown;
    } moves[] = {
        {Qt::Key_Down, "DEP0002"}, {Qt::Key_PageUp, "DEP0001"}, {Qt::Key_PageDown, "DEP0004"}};
    for (const auto &m : moves) {
        QTest::keyClick(w.grid, m.key);
        QCOMPARE(w.id->text(), QLatin1String(m.shown));
        // Row and identifier agree: DEP0004 ends in 4 and sits at row 3.
        QCOMPARE(w.grid->currentIndex().row(), w.id->text().right(1).toInt() - 1);
    }
    QTest::keyClick(w.grid, Qt::Key_Up);
    QCOMPARE(w.id->text(), QStringLiteral("DEP0003"));
    QCOMPARE(w.name->text(), QStringLiteral("Cardiology"));
    messages.answer(QMessageBox::Yes);
    // Up moved to DEP0003, so Delete asks about and removes that row.
    w.cmdDelete->click();
    // The first message is the delete question, naming the record shown.
    QCOMPARE(messages.messages().first().text, QStringLiteral("Delete DEP0003?"));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance WHERE DepartmentID = ?",
                       {"DEP0003"})
                 .toInt(),
             0);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 3);
    // Back to idle: no row is highlighted while no record is shown.
    QCOMPARE(w.mode(), RecordWindow::Mode::Idle);
    QVERIFY(!w.grid->currentIndex().isValid());
    QVERIFY(w.grid->selectionModel()->selectedRows().isEmpty());
    // A move by button highlights the row it shows.
    w.cmdLast->click();
    // With three rows left, Last shows DEP0004 at row 2.
    QCOMPARE(w.grid->currentIndex().row(), 2);
    QCOMPARE(w.id->text(), QStringLiteral("DEP0004"));
}

// Tab into the grid of an idle window shows the first row; while a new record is being typed
// Tab never reaches the grid, and the new record stays as typed.
void tst_RecordWindow::tabIntoIdleGridShowsFirstRow()
{
    TempDatabase db;
    addDepartments(db, {"Surgery", "Oncology", "Cardiology"});
    TestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Presses Tab up to the given number of times, stopping when the grid has the focus, and
    // reports whether it does.
    const auto tabUntilGrid = [&w](int presses) {
        for (int i = 0; i < presses && QApplication::focusWidget() != w.grid; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget() == w.grid;
    };

    w.cmdAddNew->setFocus();
    QVERIFY(tabUntilGrid(40));
    // Entering the grid from idle shows its first row; QTRY_COMPARE waits for that.
    QTRY_COMPARE(w.grid->currentIndex().row(), 0);
    QCOMPARE(w.id->text(), QStringLiteral("DEP0001"));
    QCOMPARE(w.name->text(), QStringLiteral("Surgery"));
    QCOMPARE(w.mode(), RecordWindow::Mode::Showing);
    QVERIFY(w.cmdUpdate->isEnabled() && w.cmdDelete->isEnabled());
    // Leaving and coming back keeps the row the user moved to.
    QTest::keyClick(w.grid, Qt::Key_Down);
    w.cmdAddNew->setFocus();
    QVERIFY(tabUntilGrid(40));
    // Whatever events the tabbing posted run before the check.
    QVERIFY(runPostedEvents());
    // Coming back to the grid shows the row the user had moved to, not the first.
    QCOMPARE(w.id->text(), QStringLiteral("DEP0002"));

    // Add New from the keyboard: the focus moves on from the button it disables.
    w.cmdAddNew->setFocus();
    // Space presses Add New from the keyboard.
    QTest::keyClick(w.cmdAddNew, Qt::Key_Space);
    QVERIFY(runPostedEvents());
    QTest::keyClicks(w.name, QStringLiteral("Neurology"));
    // While the new record is being typed, 40 presses of Tab do not reach the grid.
    QVERIFY(!tabUntilGrid(40));
    QCOMPARE(w.mode(), RecordWindow::Mode::Adding);
    // Three rows are stored, so the new record takes DEP0004.
    QCOMPARE(w.id->text(), QStringLiteral("DEP0004"));
    QCOMPARE(w.name->text(), QStringLiteral("Neurology"));
}

// Update and Delete, pressed in a window that has the focus and answered through the message
// seam, leave the window idle and empty: the focus Qt passes on from the button idle disables
// shows no row.
void tst_RecordWindow::windowStaysIdleAfterAnsweredChange_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("stored");
    // Answered Yes, Update stores the typed name.
    QTest::newRow("update, yes") << false << true << QStringList{"Oncology", "Cardiology"};
    QTest::newRow("update, no") << false << false << QStringList{"Surgery", "Cardiology"};
    // Answered Yes, Delete removes Surgery.
    QTest::newRow("delete, yes") << true << true << QStringList{"Cardiology"};
    QTest::newRow("delete, no") << true << false << QStringList{"Surgery", "Cardiology"};
}

// Presses Update or Delete with the real mouse on a focused window, answers Yes or No, and checks
// the window ends idle and empty with the table as expected.
void tst_RecordWindow::windowStaysIdleAfterAnsweredChange()
{
    QFETCH(bool, deleting);
    QFETCH(bool, yes);
    QFETCH(QStringList, stored);
    TempDatabase db;
    addDepartments(db, {"Surgery", "Cardiology"});
    MessageRecorder messages;
    TestWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Row 0 is Surgery; its whole name is selected and replaced by typing.
    clickRow(w.grid, 0);
    w.name->selectAll();
    QTest::keyClicks(w.name, QStringLiteral("Oncology"));
    QPushButton *button = deleting ? w.cmdDelete : w.cmdUpdate;
    messages.answer(yes ? QMessageBox::Yes : QMessageBox::No);
    // A real mouse click is used, so the button takes the focus and Qt has to pass it on.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget() == button, false); // Qt moved it on
    // Whatever the click and the focus moved on posted has run: nothing of it shows a row.
    QVERIFY(runPostedEvents());
    QCOMPARE(w.mode(), RecordWindow::Mode::Idle);
    // These are the idle states of an opened window.
    QCOMPARE(states(w), QStringLiteral("100011001 011"));
    QVERIFY(w.id->text().isEmpty() && w.name->text().isEmpty());
    // No grid row is current, so nothing shows a record.
    QVERIFY(!w.grid->currentIndex().isValid());
    QStringList names;
    for (const QVariantList &row :
         db.rows("SELECT DepartmentName FROM Departments_Maintenance ORDER BY rowid"))
        names << row[0].toString();
    QCOMPARE(names, stored);
}

// Checks each button's disabled picture: different from normal, with every visible pixel grey and
// under half opaque.
void tst_RecordWindow::disabledPicturesLookDisabled()
{
    TempDatabase db;
    TestWindow w;
    for (QPushButton *b : {w.cmdAddNew, w.cmdSave, w.cmdUpdate, w.cmdDelete, w.cmdClose, w.cmdFirst,
                           w.cmdPrevious, w.cmdNext, w.cmdLast}) {
        const QImage normal = b->icon().pixmap(b->iconSize(), QIcon::Normal).toImage();
        const QImage disabled = b->icon().pixmap(b->iconSize(), QIcon::Disabled).toImage();
        // The disabled picture must differ from the normal one.
        QVERIFY2(normal != disabled, qPrintable(b->objectName()));
        int seen = 0;
        for (int y = 0; y < disabled.height(); ++y)
            for (int x = 0; x < disabled.width(); ++x) {
                const QColor c = disabled.pixelColor(x, y);
                if (c.alpha() == 0)
                    continue;
                ++seen;
                QVERIFY2(c.red() == c.green() && c.green() == c.blue(),
                         qPrintable(b->objectName())); // grey
                QVERIFY(c.alpha() < 128);              // and faded
            }
        // At least one visible pixel is required, so an empty picture cannot pass.
        QVERIFY(seen > 0);
    }
    // As drawn on the button's face: the file picture of Add New, a white page, turns paler when
    // the button is disabled, never darker: no pixel moves clearly away from the face, and the
    // picture as a whole stands out clearly less.
    const QColor face = w.cmdAddNew->palette().color(QPalette::Button);
    // Paints the picture in the given mode over a fill of the face colour.
    const auto drawnOnFace = [&](QIcon::Mode mode) {
        QImage image(w.cmdAddNew->iconSize(), QImage::Format_ARGB32);
        image.fill(face);
        QPainter painter(&image);
        painter.drawPixmap(0, 0, w.cmdAddNew->icon().pixmap(w.cmdAddNew->iconSize(), mode));
        painter.end();
        return image;
    };
    const QImage enabled = drawnOnFace(QIcon::Normal), disabled = drawnOnFace(QIcon::Disabled);
    // The normal picture shows where the picture lies; pixels at least half opaque count as drawn.
    const QImage shape = w.cmdAddNew->icon().pixmap(w.cmdAddNew->iconSize()).toImage();
    int drawn = 0, darker = 0;
    qint64 onContrast = 0, offContrast = 0;
    for (int y = 0; y < enabled.height(); ++y)
        for (int x = 0; x < enabled.width(); ++x) {
            if (shape.pixelColor(x, y).alpha() < 128)
                continue; // no picture here
            ++drawn;
            // Contrast is the distance in grey level from the face colour.
            const int on = std::abs(qGray(enabled.pixel(x, y)) - qGray(face.rgb()));
            const int off = std::abs(qGray(disabled.pixel(x, y)) - qGray(face.rgb()));
            onContrast += on;
            offContrast += off;
            darker += off > on + 16; // clearly further than it was
        }
    qInfo("Add New picture: contrast %lld enabled, %lld disabled; %d of %d pixels further from "
          "the face",
          onContrast, offContrast, darker, drawn);
    // More than 50 drawn pixels, so the comparison rests on a real picture.
    QVERIFY(drawn > 50);
    QCOMPARE(darker, 0);
    // Disabled contrast must be at most 80% of enabled contrast: 1000 enabled allows 800 disabled
    // at most.
    QVERIFY(offContrast * 10 <= onContrast * 8);
}

// "Filled" is the normal colour of a box, and a new record starts with every box normal.
void tst_RecordWindow::newRecordStartsInNormalColours()
{
    TempDatabase db;
    MessageRecorder messages;
    TestWindow w;
    // The filled colour is the application's base colour.
    QCOMPARE(RecordWindow::filledColour(), QApplication::palette().color(QPalette::Base));
    w.cmdAddNew->click();
    w.cmdSave->click();
    QCOMPARE(baseColour(w.name), RecordWindow::missingColour());
    QTest::keyClicks(w.name, "Surgery");
    QTest::keyClicks(w.rate, "100");
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 1);
    w.cmdAddNew->click();
    for (QWidget *box : w.form()->boxes()) {
        // No palette of its own is left on any box, so each shows the application's base colour.
        QVERIFY2(!box->testAttribute(Qt::WA_SetPalette), qPrintable(box->objectName()));
        QCOMPARE(baseColour(box), QApplication::palette().color(QPalette::Base));
    }
    // A refusal, then No at the save question: the next record is normal too.
    w.cmdSave->click();
    QCOMPARE(baseColour(w.rate), RecordWindow::missingColour());
    w.name->clear();
    QTest::keyClicks(w.name, "Oncology");
    QTest::keyClicks(w.rate, "200");
    // Unanswered, the save question counts as No and the record is not stored.
    w.cmdSave->click(); // No
    w.cmdAddNew->click();
    // After that refusal and the No, the next record's boxes again carry no palette of their own.
    QVERIFY(!w.name->testAttribute(Qt::WA_SetPalette) && !w.rate->testAttribute(Qt::WA_SetPalette));
}

// A list flagged as missing is painted flat in the colour, as a text box is, and keeps its
// height: the box below it does not move.
void tst_RecordWindow::missingListShowsClearly()
{
    TempDatabase db;
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *list = new QComboBox(&page);
    list->setObjectName("cboTest");
    list->addItems({"A", "B"});
    auto *below = new QLineEdit(&page);
    layout->addWidget(list);
    layout->addWidget(below);
    layout->addStretch();
    page.resize(200, 200);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QRect listPlace = list->geometry();
    const QRect belowPlace = below->geometry();
    // Colouring it missing must change neither its geometry nor the geometry of the box below.
    RecordWindow::colourBox(list, RecordWindow::missingColour());
    layout->activate();
    QCOMPARE(list->geometry(), listPlace);
    QCOMPARE(below->geometry(), belowPlace);
    const QImage face = list->grab().toImage();
    // A point a third of the way across and halfway down is sampled for the fill colour.
    const QColor centre = face.pixelColor(face.width() / 3, face.height() / 2);
    QCOMPARE(centre.rgb(), RecordWindow::missingColour().rgb());
    RecordWindow::colourBox(list, RecordWindow::filledColour());
    layout->activate();
    // The filled colour removes the style sheet the missing colour used.
    QVERIFY(list->styleSheet().isEmpty());
    QCOMPARE(list->geometry(), listPlace);
    QCOMPARE(below->geometry(), belowPlace);
}

// End and Home in an open list go to its last and first entry that can be chosen, also while
// nothing is chosen yet, as a clerk opening the list with Alt+Down meets it.
void tst_RecordWindow::openListEndsByKeys_data()
{
    // Whether the list is part of a form or in a plain widget built without any form.
    QTest::addColumn<bool>("inForm"); // else a list of a plain window, no form made before it
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("lands");
    // Entries 0 and 4 cannot be chosen, so End lands on Emergency, at index 3.
    QTest::newRow("End, nothing chosen, no form") << false << -1 << int(Qt::Key_End) << "Emergency";
    // Home lands on Accident, at index 1.
    QTest::newRow("Home from the fourth, no form") << false << 3 << int(Qt::Key_Home) << "Accident";
    QTest::newRow("End, nothing chosen") << true << -1 << int(Qt::Key_End) << "Emergency";
    QTest::newRow("Home, nothing chosen") << true << -1 << int(Qt::Key_Home) << "Accident";
    QTest::newRow("End from the second") << true << 1 << int(Qt::Key_End) << "Emergency";
    QTest::newRow("Home from the fourth") << true << 3 << int(Qt::Key_Home) << "Accident";
}

// Opens the list with Alt+Down, presses Home or End, chooses with Return, and checks which entry
// is chosen.
void tst_RecordWindow::openListEndsByKeys()
{
    QFETCH(bool, inForm);
    QFETCH(int, chosen);
    QFETCH(int, key);
    QFETCH(QString, lands);
    TempDatabase db;
    const QStringList items{"Death", "Accident", "Crime", "Emergency", "Ailment"};
    QComboBox *list = nullptr;
    std::unique_ptr<QWidget> w;
    if (inForm) {
        // In a form the list is the name column's list box, between the other boxes.
        auto *declared = new DeclaredWindow({}, [&list, &items](DeclaredWindow &d) {
            d.form()->addLineBox("txtDepartmentID", "ID", {.flags = RecordWindow::Box::Identifier});
            list = d.form()->addListBox("cboDepartmentName", "Name", items);
            d.form()->addLineBox("txtRoomRate", "Rate");
            d.form()->addLineBox("txtAdditionalNotes", "*Notes");
        });
        w.reset(declared);
    } else {
        w = std::make_unique<QWidget>();
        list = new QComboBox(w.get());
        list->addItems(items);
    }
    // The first and last entries cannot be chosen.
    auto *entries = qobject_cast<QStandardItemModel *>(list->model());
    QVERIFY(entries);
    entries->item(0)->setEnabled(false);
    entries->item(4)->setEnabled(false);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // Only a form window needs Add New to enable its boxes.
    if (auto *declared = dynamic_cast<DeclaredWindow *>(w.get()))
        declared->cmdAddNew->click();
    // -1 leaves nothing chosen.
    list->setCurrentIndex(chosen);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
    // QTRY_VERIFY waits for the popup to appear, and after Return for it to close.
    QTRY_VERIFY(list->view()->isVisible());
    QTest::keyClick(list->view(), Qt::Key(key));
    QTest::keyClick(list->view(), Qt::Key_Return);
    QTRY_VERIFY(!list->view()->isVisible());
    QCOMPARE(list->currentText(), lands);
}

// A box the check found filled still looks disabled once disabled.
void tst_RecordWindow::checkedBoxLooksDisabledWhenDisabled()
{
    // The application palette is changed for this test and restored by the guard below.
    const QPalette appPalette = QApplication::palette();
    QPalette greyWhenDisabled = appPalette; // as on a desktop style
    greyWhenDisabled.setColor(QPalette::Disabled, QPalette::Base, Qt::lightGray);
    QApplication::setPalette(greyWhenDisabled);
    // The guard restores the palette even when a failing check returns early.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(appPalette); });
    QLineEdit text;
    QComboBox list;
    for (QWidget *box : {static_cast<QWidget *>(&text), static_cast<QWidget *>(&list)}) {
        // After missing and then filled, the box shows the filled colour.
        RecordWindow::colourBox(box, RecordWindow::missingColour());
        RecordWindow::colourBox(box, RecordWindow::filledColour());
        QCOMPARE(baseColour(box), RecordWindow::filledColour());
        box->setEnabled(false);
        // Once disabled, it shows the palette's disabled base colour rather than the filled
        // colour.
        QCOMPARE(baseColour(box), QColor(Qt::lightGray));
    }
}

void tst_RecordWindow::focusAfterAddNewTakesTyping()
{
    TempDatabase db;
    MessageRecorder messages;
    TestWindow w;
    w.cmdAddNew->click();
    QCOMPARE(w.focusWidget(), w.name); // not the read-only identifier
    // A first box that is locked is passed over too.
    DeclaredWindow locked({}, [](DeclaredWindow &d) {
        d.form()->addLineBox("txtDepartmentID", "ID", {.flags = RecordWindow::Box::Identifier});
        d.form()->addLineBox("txtDepartmentName", "Name", {.flags = RecordWindow::Box::Locked});
        d.form()->addLineBox("txtRoomRate", "Rate");
        d.form()->addLineBox("txtAdditionalNotes", "*Notes");
    });
    locked.cmdAddNew->click();
    QCOMPARE(locked.focusWidget()->objectName(), QStringLiteral("txtRoomRate"));
    // A record that starts with a pick starts on the pick's "..." (Space opens the list).
    DeclaredWindow picked({}, [](DeclaredWindow &d) {
        d.form()->addLineBox("txtDepartmentID", "ID", {.flags = RecordWindow::Box::Identifier});
        // The pick button is attached to the locked name box as its extra control.
        QPushButton *pick = d.form()->addWizardButton("cmdPick", "Pick");
        d.form()->addLineBox("txtDepartmentName", "Name",
                             {.flags = RecordWindow::Box::Locked, .extra = pick});
        d.form()->addLineBox("txtRoomRate", "Rate");
        d.form()->addLineBox("txtAdditionalNotes", "*Notes");
    });
    picked.cmdAddNew->click();
    // With the name locked and a pick beside it, Add New focuses the pick button.
    QCOMPARE(picked.focusWidget()->objectName(), QStringLiteral("cmdPick"));
}

// Ctrl+A selects the whole text of any box, filtered or not, and types nothing.
void tst_RecordWindow::selectAllInEveryBox()
{
    TempDatabase db;
    MessageRecorder messages;
    TestWindow w;
    w.cmdAddNew->click();
    QTest::keyClicks(w.name, "Surgery");
    QTest::keyClicks(w.rate, "120");
    w.notes->setText("Ward notes");
    // Ctrl+A is pressed in each box, with the cursor at its start, and must select the whole text
    // without typing.
    for (QLineEdit *box : {w.name, w.rate, w.notes}) {
        const QString before = box->text();
        box->setCursorPosition(0);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(box->selectedText(), before);
        QCOMPARE(box->text(), before);
    }
    // Neither panel showed, so Ctrl+A was not refused in the filtered boxes.
    QVERIFY(!w.letters->isVisible() && !w.digits->isVisible());
    // Copy works in a filtered box; a control key that would type is refused.
    QTest::keyClick(w.rate, Qt::Key_C, Qt::ControlModifier);
    // Ctrl+C in the rate box raises no panel; Ctrl+B does.
    QVERIFY(w.digits->isHidden());
    QTest::keyClick(w.rate, Qt::Key_B, Qt::ControlModifier);
    QVERIFY(!w.digits->isHidden());
}

// Dates are typed in the locale's numeric short date with a four-digit year, kept as typed.
void tst_RecordWindow::datesTypedInNumericShortDate()
{
    const QLocale before;
    // The UK locale is in force only while the window is built.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    TempDatabase db;
    MessageRecorder messages;
    QDateEdit *date = nullptr;
    DeclaredWindow w({}, [&](DeclaredWindow &d) {
        d.form()->addLineBox("txtDepartmentID", "ID", {.flags = RecordWindow::Box::Identifier});
        d.form()->addLineBox("txtDepartmentName", "Name");
        d.form()->addLineBox("txtRoomRate", "Rate");
        d.form()->addLineBox("txtAdditionalNotes", "*Notes");
        date = d.form()->addDateBox("dtpTest", "Date", {.flags = RecordWindow::Box::Unbound});
    });
    // The old locale is restored before the checks, so the format was fixed at build.
    QLocale::setDefault(before);
    // The UK short date with a four-digit year gives dd/MM/yyyy.
    QCOMPARE(date->displayFormat(), QStringLiteral("dd/MM/yyyy"));
    QVERIFY(date->calendarPopup());
    w.cmdAddNew->click();
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    date->setDate(QDate(1975, 3, 3));
    // The date shows as typed in that format: 3 March 1975 as "03/03/1975".
    QCOMPARE(date->text(), QStringLiteral("03/03/1975"));
}

void tst_RecordWindow::declaredStatesFollowModes_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("searches");
    // AddNew Save Update Delete Close First Previous Next Last | boxes search grid | leads never
    // launcher
    QTest::newRow("opened") << QStringList{} << "100011001 011 001" << 0;
    // A record shown by First turns leads on, and never stays off.
    QTest::newRow("first") << QStringList{"first"} << "101110011 111 101" << 0;
    // Launching once leaves every move button on, and the callback ran once.
    QTest::newRow("launched") << QStringList{"launch"} << "101111111 111 101" << 1;
    QTest::newRow("shown, launched") << QStringList{"first", "launch"} << "101111111 111 101" << 1;
    // After emptying the search, leads stays on as it was while a record was shown.
    QTest::newRow("search emptied")
        << QStringList{"criterion", "search", "pick", "unsearch"} << "100011111 011 101" << 0;
    // Adding turns all three of the window's own controls off.
    QTest::newRow("add new") << QStringList{"addnew"} << "010010000 100 000" << 0;
    // Unanswered, the save question counts as No, and the window returns to the idle states.
    QTest::newRow("save answered no")
        << QStringList{"first", "addnew", "fill", "save"} << "100011001 011 001" << 0;
}

// A window's own controls follow the states it declared, mode by mode; the launcher opens the
// window for the record its search will show and takes the focus when the window opens.
void tst_RecordWindow::declaredStatesFollowModes()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, expected);
    QFETCH(int, searches);
    TempDatabase db;
    addDepartments(db, {"Surgery", "Oncology", "Cardiology"});
    MessageRecorder messages;
    StatesWindow w;
    // The launcher has the focus as the window opens.
    QCOMPARE(w.focusWidget(), w.launcher);
    for (const QString &a : actions) {
        if (a == "first")
            w.cmdFirst->click();
        else if (a == "launch")
            w.launcher->click();
        else if (a == "criterion")
            w.cboSearchType->setCurrentIndex(0);
        else if (a == "search")
            QTest::keyClicks(w.txtSearch, "S");
        else if (a == "pick")
            clickRow(w.grid, 0);
        else if (a == "unsearch")
            QTest::keyClick(w.txtSearch, Qt::Key_Backspace);
        else if (a == "addnew")
            w.cmdAddNew->click();
        else if (a == "fill") {
            w.name->setText("Neurology");
            w.rate->setText("5");
        } else if (a == "save")
            w.cmdSave->click();
    }
    // The shared states and the window's own are compared as one string.
    QCOMPARE(states(w) + u' ' + w.ownStates(), expected);
    QCOMPARE(w.searches, searches);
}

// A window whose records only a hand-over starts has no Add New or Delete in any mode, and no
// Close while the handed-over record waits for Save; a Step showing a stored record lets the
// pending one go.
void tst_RecordWindow::recordsOnlyByHandOver()
{
    TempDatabase db;
    addDepartments(db, {"Surgery", "Oncology"});
    MessageRecorder messages;
    StatesWindow w(true);
    // Add New and Delete are hidden, and Save is kept.
    QVERIFY(w.cmdAddNew->isHidden() && w.cmdDelete->isHidden() && !w.cmdSave->isHidden());
    // Idle without Add New: "000011001".
    QCOMPARE(states(w), QStringLiteral("000011001 011"));
    clickRow(w.grid, 0);
    QCOMPARE(states(w), QStringLiteral("001011111 111"));
    // Called directly, addNew() and deleteRecord() change nothing: the window stays showing and
    // both rows remain.
    w.addNew();
    w.deleteRecord();
    QCOMPARE(w.mode(), RecordWindow::Mode::Showing);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 2);

    QVERIFY(w.startNewRecord({{QStringLiteral("DepartmentName"), QStringLiteral("Cardiology")}}));
    // With a handed-over record pending, only Save is on among the buttons; Close and the window's
    // own controls are off.
    QCOMPARE(states(w) + u' ' + w.ownStates(), QStringLiteral("010000000 100 000"));
    const qint64 oncology =
        db.scalar("SELECT rowid FROM Departments_Maintenance WHERE DepartmentName = 'Oncology'")
            .toLongLong();
    // Showing a stored record by rowid lets the pending one go, without a question.
    QVERIFY(w.showStoredRecord(oncology));
    QVERIFY(!w.rows()->isAdding());
    QCOMPARE(w.name->text(), QStringLiteral("Oncology"));
    // Update, Close, Next and Last are on, and Delete stays off.
    QCOMPARE(states(w) + u' ' + w.ownStates(), QStringLiteral("001010011 111 101"));
    QVERIFY(messages.messages().isEmpty());

    QVERIFY(w.startNewRecord({{QStringLiteral("DepartmentName"), QStringLiteral("Cardiology")}}));
    w.rate->setText("5");
    // Unanswered, the question counts as No; the window returns to idle and nothing is stored.
    w.cmdSave->click(); // answered No
    QCOMPARE(states(w), QStringLiteral("000011001 011"));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt(), 2);
}

void tst_RecordWindow::asteriskNoteWhereItsPartHasIt_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("note");
    // These windows have boxes that are not compulsory, so the asterisk note must show.
    for (const char *w :
         {"frmDepartmentsMaintenance", "frmWardsMaintenance", "frmRoomsMaintenance",
          "frmMedicinesMaintenance", "frmServicesMaintenance", "frmCompaniesMaintenance",
          "frmDoctorsMaintenance", "frmInpatientsMaintenance", "frmOutpatientsMaintenance"})
        QTest::newRow(w) << QString::fromLatin1(w) << true;
    // Their boxes are compulsory or filled by the window: no asterisk to explain.
    for (const char *w :
         {"frmGuardiansMaintenance", "frmAdmitPatient", "frmDischargeDetailsMaintenance",
          "frmMedicalTreatmentsMaintenance", "frmMedicalTreatmentsOut",
          "frmServiceTreatmentsMaintenance", "frmServiceTreatmentsOut"})
        QTest::newRow(w) << QString::fromLatin1(w) << false;
}

// Builds the window, shows it, and looks for a visible label with exactly the note text.
void tst_RecordWindow::asteriskNoteWhereItsPartHasIt()
{
    QFETCH(QString, window);
    QFETCH(bool, note);
    TempDatabase db;
    registerAllWindows();
    std::unique_ptr<QWidget> w(createWindow(window));
    QVERIFY(w);
    w->show();
    const QString text = QStringLiteral(
        "***Please Note That All Non-Compulsory Fields Have Been Marked With An Asterisk");
    bool shown = false;
    for (const QLabel *label : w->findChildren<QLabel *>())
        shown = shown || (label->isVisible() && label->text() == text);
    QCOMPARE(shown, note);
}

// Each row stores a row in one window's table and names the box and the text it must show.
void tst_RecordWindow::figuresShownWithLocaleSeparator_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("shown");
    QTest::newRow("unit price") << "frmMedicinesMaintenance"
                                << "Medicines_Maintenance"
                                << QVariantMap{{"MedicineID", "MED0001"},
                                               {"MedicineName", "Panadol"},
                                               {"UnitPrice", "12.5"}}
                                << "txtUnitPrice"
                                << "12,5";
    QTest::newRow("room rate") << "frmDepartmentsMaintenance"
                               << "Departments_Maintenance"
                               << QVariantMap{{"DepartmentID", "DEP0001"},
                                              {"DepartmentName", "Surgery"},
                                              {"RoomRate", "1500.75"}}
                               << "txtRoomRate"
                               << "1500,75";
    QTest::newRow("service amount")
        << "frmServicesMaintenance"
        << "Services_Maintenance"
        << QVariantMap{{"ServiceID", "SER0001"}, {"ServiceName", "X-Ray"}, {"Amount", "99.5"}}
        << "txtAmount"
        << "99,5";
    QTest::newRow("channeling charges") << "frmDoctorsMaintenance"
                                        << "Doctors_Maintenance"
                                        << QVariantMap{{"DoctorID", "DOC0001"},
                                                       {"FirstName", "Ravi"},
                                                       {"Surname", "Perera"},
                                                       {"DoctorCategory", "Visiting"},
                                                       {"ChannelingCharges", "75.5"}}
                                        << "txtChannelingCharges"
                                        << "75,5";
    // A whole number is shown without a separator or decimals: 40 stays "40".
    QTest::newRow("whole figure as it is")
        << "frmMedicinesMaintenance"
        << "Medicines_Maintenance"
        << QVariantMap{{"MedicineID", "MED0001"}, {"MedicineName", "Panadol"}, {"UnitPrice", 40}}
        << "txtUnitPrice"
        << "40";
}

// A stored row's figure fills its box with the locale's decimal separator, as grids show it.
void tst_RecordWindow::figuresShownWithLocaleSeparator()
{
    QFETCH(QString, window);
    QFETCH(QString, table);
    QFETCH(QVariantMap, row);
    QFETCH(QString, box);
    QFETCH(QString, shown);
    const QLocale before;
    // The German locale uses a comma as its decimal separator.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The guard restores the locale at the end, even when a check fails.
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    TempDatabase db;
    MessageRecorder messages;
    db.insert(table, row);
    registerAllWindows();
    // The window is owned here and deleted when the test ends.
    std::unique_ptr<RecordWindow> w(qobject_cast<RecordWindow *>(createWindow(window)));
    QVERIFY(w);
    // First shows the stored row in the boxes.
    QTest::mouseClick(w->cmdFirst, Qt::LeftButton);
    auto *figure = w->findChild<QLineEdit *>(box);
    QVERIFY(figure);
    QCOMPARE(figure->text(), shown);
}

// A pick-list fills a figure with the locale's separator, and the figure is stored with "."
// as a number the database can add.
void tst_RecordWindow::figureFromListShownAndStoredWithLocaleSeparator()
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
    TempDatabase db;
    MessageRecorder messages;
    // MED0002 is the medicine the pick list will hand over, at 7.25.
    db.insert("Medicines_Maintenance",
              {{"MedicineID", "MED0002"}, {"MedicineName", "Amoxil"}, {"UnitPrice", "7.25"}});
    // The outpatient named by the treatment row below.
    db.insert("Outpatients_Maintenance", {{"PatientID", "OUT0001"}});
    // The treatment starts at 25.5 for 2, a total of 51.
    db.insert("Medical_Treatments_Out", {{"TreatmentID", "MTR0001"},
                                         {"PatientID", "OUT0001"},
                                         {"FirstName", "Ann"},
                                         {"Surname", "Silva"},
                                         {"MedicineID", "MED0001"},
                                         {"MedicineName", "Panadol"},
                                         {"DateOfIssue", "2026-12-01"},
                                         {"UnitPrice", "25.5"},
                                         {"Qty", 2},
                                         {"Total", 51}});
    registerAllWindows();
    std::unique_ptr<RecordWindow> w(
        qobject_cast<RecordWindow *>(createWindow(QStringLiteral("frmMedicalTreatmentsOut"))));
    QVERIFY(w);
    w->show();
    QTest::mouseClick(w->cmdFirst, Qt::LeftButton);
    auto *price = w->findChild<QLineEdit *>(QStringLiteral("txtUnitPrice"));
    auto *qty = w->findChild<QLineEdit *>(QStringLiteral("txtQty"));
    auto *medicines = w->findChild<QPushButton *>(QStringLiteral("cmdMedicineSearchWizard"));
    QVERIFY(price && qty && medicines);
    // The stored 25.5 is shown as "25,5".
    QCOMPARE(price->text(), QStringLiteral("25,5"));
    // Opens the medicine pick list from the wizard button.
    PickList *list = openPickList(medicines, QStringLiteral("frmMedsSearchMeds"));
    QVERIFY(list);
    applyPick(list, QStringLiteral("MED0002"));
    // The picked price fills the box with a comma: "7,25".
    QCOMPARE(price->text(), QStringLiteral("7,25"));
    qty->setFocus();
    qty->selectAll();
    // With the quantity changed to 4, the Update stores 7.25 and a total of 29.
    QTest::keyClicks(qty, "4");
    messages.answer(QMessageBox::Yes);
    QTest::mouseClick(w->cmdUpdate, Qt::LeftButton);
    QCOMPARE(messages.last().text, QStringLiteral("The Record Was Updated Successfully!"));
    // typeof() reports real, so the price was stored as a number with "." rather than the text
    // shown.
    QCOMPARE(db.rows("SELECT typeof(UnitPrice), UnitPrice, Total FROM Medical_Treatments_Out"),
             QList<QVariantList>({{"real", 7.25, 29}}));
}

// Previous and Next step within the rows a pick-list handed over; First and Last read the table
// afresh, rows stored elsewhere since included.
void tst_RecordWindow::firstAndLastReadAfreshLeavingHandedRows()
{
    TempDatabase db;
    addDepartments(db, {"Surgery", "Cardiology", "Oncology", "Cardiac Care"});
    MessageRecorder messages;
    StatesWindow w;
    // The launcher is pressed before the rows are handed over.
    w.launcher->click();
    openDepartments();
    RecordsetPtr picked = rsDepartments;
    // Filtering the reopened shared rows on "Card" leaves Cardiology and Cardiac Care.
    picked->setFilter(picked->columnIndex(QStringLiteral("DepartmentName")),
                      QStringLiteral("Card"));
    picked->moveFirst();
    // The window shows the handed-over row and steps only through those rows.
    QVERIFY(w.showWithin(picked));
    QCOMPARE(w.name->text(), QStringLiteral("Cardiology"));
    w.cmdNext->click();
    QCOMPARE(w.name->text(), QStringLiteral("Cardiac Care"));
    w.cmdNext->click();
    QCOMPARE(messages.last().text, QStringLiteral("This is the last record!"));
    QCOMPARE(w.name->text(), QStringLiteral("Cardiac Care"));

    // Stored after the hand-over, as another copy of the program would.
    db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0005"},
                                          {"DepartmentName", "Dermatology"},
                                          {"RoomRate", 5},
                                          {"AdditionalNotes", "-"}});
    // Last reads the table afresh, so the new Dermatology row is reached.
    w.cmdLast->click();
    QCOMPARE(w.name->text(), QStringLiteral("Dermatology"));
    QVERIFY(!w.cmdLast->isEnabled() && w.cmdFirst->isEnabled());
    // First also reads afresh; Next then steps through the whole table, not the handed rows.
    w.cmdFirst->click();
    QCOMPARE(w.name->text(), QStringLiteral("Surgery"));
    w.cmdNext->click();
    QCOMPARE(w.name->text(), QStringLiteral("Cardiology"));
    w.cmdNext->click();
    QCOMPARE(w.name->text(), QStringLiteral("Oncology"));
}

// QTEST_MAIN supplies main() with the application object the widgets need; the .moc include that
// follows holds the meta-object code for the Q_OBJECT test class declared in this file.
QTEST_MAIN(tst_RecordWindow)
#include "tst_RecordWindow.moc"
