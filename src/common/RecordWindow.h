#pragma once

// The boxes, their declarations and checks are BoxForm's (forward declarations there too).
#include "BoxForm.h"
#include "CloseInterface.h"
#include "EnabledStates.h"
#include "PickList.h"
#include "RecordCriterion.h"
#include "RecordGrid.h"
#include "RecordsetModel.h"
#include "SharedRows.h"
#include "Texts.h"
#include "WriteRefused.h"
#include "data/RecordIds.h"
#include "data/Recordset.h"
#include "data/References.h"

#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QWidget>
#include <optional>

class QTableView;

// The question and result texts of Save and Update where a window words them its own way.
struct RecordTexts
{
    QString saveQuestion = ::saveQuestion;
    QString saveQuestionTitle = ::saveQuestionTitle;
    QString saveDone = QStringLiteral("The Record Was Saved Successfully!");
    QString saveDoneTitle = QStringLiteral("Succesful Save Procedure");
    QString updateQuestion = QStringLiteral("Are You Sure You Wish To Update This Record?");
    QString updateQuestionTitle = QStringLiteral("Update This Record?");
    QString updateDone = QStringLiteral("The Record Was Updated Successfully!");
    QString updateDoneTitle = QStringLiteral("Succesful Update Procedure");
};

// Rows of another table that refer to a window's record by its identifier: while one exists the
// record is not deleted, and the refusal names them (`what`, e.g. "Room").
struct RecordReference
{
    const char *table = nullptr;
    const char *column = nullptr;
    QString what = {};
};

// In which modes a control of the window's own is enabled. None: off while idle, unless the
// search launcher opened the window (withAllButtons) or an emptied search left the record's
// controls as they were; while showing, on only after the launcher (withAllButtons).
struct RecordControlStates
{
    std::optional<bool> idle = false;
    std::optional<bool> showing = false;
    std::optional<bool> adding = false;
    bool withAllButtons = true;
};

// What an Update answered No leaves: the window idle and empty, as after Yes (EmptiesWindow);
// the record shown with the boxes as typed (KeepsRecord); or the window idle with the texts left
// in its disabled boxes, the search box as it was and the rows read again (KeepsTexts).
enum class UpdateDeclined { EmptiesWindow, KeepsRecord, KeepsTexts };

// The keyboard's walk through the window: the top row, the boxes, the own buttons, the record
// buttons, the moves, the search and the grid (BoxesFirst); or the search, the boxes, the grid,
// the moves and the record buttons (SearchFirst); or that with the grid last
// (SearchFirstGridLast).
enum class KeyOrder { BoxesFirst, SearchFirst, SearchFirstGridLast };

struct RecordWindowSetup
{
    const char *table = nullptr;             // the table; its prefix comes from the schema
    std::function<RecordsetPtr()> open = {}; // (re)opens the window's rows and returns them
    QString name = {}; // objectName; empty: the class's name, e.g. "frmDepartmentsMaintenance"
    QString caption = {};
    QString boxAreaTitle = {};
    QString gridName = {}; // empty: the window has no grid and no search controls
    QString gridCaption = {};
    QList<RecordCriterion> criteria = {};
    QStringList unbound = {}; // the table's columns no box shows (see BoxForm::declareUnbound)
    QString criteriaLabel = QStringLiteral("Criteria");
    QString searchLabel = QStringLiteral("Search For:");
    // False: the window only corrects rows; it has no Add New, Save or Delete button.
    bool addsRows = true;
    // True: Last reads the rows again from the database before moving. Every window's moves step
    // among the rows the search has left, and the search box keeps its text.
    bool movesWithinSearch = false;
    // True: First and Last read the table afresh, as the window opens, before moving (leaving
    // the rows a pick-list handed over).
    bool firstLastReadAfresh = false;
    // True: new records come only from a hand-over (startNewRecord): no Add New, no Delete, and
    // no Close until Save is answered.
    bool startsByHandOverOnly = false;
    // True: emptying the search leaves the "..." buttons as they were (only the moves and the
    // opening set them).
    bool emptySearchKeepsExtras = false;
    // The note under the boxes that optional boxes are marked with an asterisk.
    bool asteriskNote = true;
    RecordTexts texts = {};
    // What Update answered No leaves.
    UpdateDeclined onUpdateDeclined = UpdateDeclined::EmptiesWindow;
    KeyOrder keyOrder = KeyOrder::BoxesFirst;
    // BoxesFirst: the nine buttons by name (e.g. "cmdClose") in the order the keyboard takes
    // them after the boxes, where it is not the record buttons and then the moves.
    QStringList buttonKeys = {};
};

// The window through which the user keeps the rows of one table: a grid of the table, one box
// per column, the nine record buttons, the search, the compulsory check, key filters with their
// message panels and the one-second timer. The boxes live in a BoxForm (form()), which binds each
// box to its column by name. A concrete window only declares its data (tests/common/
// tst_headerExamples.cpp compiles this example):
//
//   frmExampleDepartments::frmExampleDepartments(QWidget *parent)
//       : RecordWindow(parent, {.table = "Departments_Maintenance",
//                               .open = sharedRows(openDepartments, rsDepartments),
//                               .caption = "Departments Maintenance Module",
//                               .boxAreaTitle = "Department Information",
//                               .gridName = "dgrdDepartmentsInformation",
//                               .gridCaption = "Departments Information Table",
//                               .criteria = {{"Department ID", "DepartmentID"},
//                                            {"Department Name", "DepartmentName"}}})
//   {
//       QLabel *panel = form()->addPanel("picInvalidDataMsg", onlyLettersMessage);
//       // bound to "DepartmentID", the name without "txt"
//       form()->addLineBox("txtDepartmentID", "Department ID", {.flags = Box::Identifier});
//       QLineEdit *name = form()->addLineBox(
//           "txtDepartmentName", "Department Name",
//           {.flags = Box::Compulsory, .filter = KeyFilter::Letters, .panel = panel});
//       // a box named otherwise gives its column
//       QLineEdit *rate = form()->addLineBox(
//           "txtRate", "Room Rate",
//           {.flags = Box::Compulsory, .filter = KeyFilter::Digits, .column = "RoomRate"});
//       QPlainTextEdit *notes = form()->addNotesBox("txtAdditionalNotes", "*Additional Notes");
//       form()->checks().addCheck({.decides = [name] { return name->text().size() <= 40; },
//                         .message = "Error! The Department Name Cannot Be Greater Than 40 "
//                                    "Characters!",
//                         .title = "Error In Department Name!"});
//       // a rule of the record's own: the notes are open only while a rate is given
//       form()->addRule({.when = [rate] { return !rate->text().isEmpty(); },
//                        .controls = {notes},
//                        .follows = rate,
//                        .offHolds = "-"});
//       setDeleteQuestion("Department ID");
//       finishSetup(); // checks the declarations, lays out, opens the rows: the window is idle
//   }
//
// Every column of the table is shown by a box or named in Setup::unbound; a box naming a column
// the table lacks, or a criterion naming one, stops the window being built (std::logic_error).
// Further declarations: BoxOptions::isEmpty (a compulsory box with its own "empty"; one
// demanded only sometimes is a rule's, RecordRule::demandedWhen), BoxOptions::given (the text a
// box is given for the user, "-" for nothing typed, with what the form does with it: written when
// empty, a placeholder, selected, given at a new record or as the window opens), Box::NoLoneZero,
// addComputed (a total from its inputs), BoxOptions::partners (boxes coloured with a compulsory
// box's result, one group decided by one box), beginGroup (a second box group), nextColumn (boxes
// in a further column, for a small screen), addButtonRow (buttons under the record area, on once
// the search launcher has opened the window, until it is idle again or a new record starts).
//
// The enabled states are the base's, derived in one function (states, applied by applyStates
// as every operation ends) from the window's state: the mode, where the moves stand, whether the
// search launcher opened the window, an emptied search, a hand-over's record, an Update refused
// and the record's own rules. A window's own controls follow the table it declares
// (declareStates; addSearchLauncher, a top row with addTopRow), and a rule of the record's own
// is one BoxForm::addRule. Setup declares the rest: firstLastReadAfresh, startsByHandOverOnly,
// addsRows, movesWithinSearch, keyOrder and buttonKeys. states() applies them in this order, a
// control decided twice taking the later word:
//   1. the nine buttons, from the mode and where the moves stand;
//   2. the search and the grid, off while a new record is pending;
//   3. the button row (addButtonRow), then each declared control's table (declareStates);
//   4. the boxes and their "..." buttons, open with the fields;
//   5. the record's own rules (BoxForm::ruleStates, as a bar window's): while the window holds
//      a record each control is on exactly where its rule holds (an empty window opens it); a
//      box or button only while the fields are open, a label at once; a box's label follows the
//      box's rule unless it has a rule of its own; a rule whose Part has the moves enable the
//      fields after it keeps a shown record's boxes (ShowingOpens) open until the user changes what
//      the rule follows.
//
// Save, Update and Delete run writeRecord/storeRecord (removeRecord) inside one Transaction on
// the rows' connection: a window writing two tables commits both or neither, and on a failure the
// window stays as it was. After the write only the touched row is read again.
//
// Hand-over: startNewRecord({{"PatientID", id}}) starts a new record as Add New does, with the
// presets in their boxes; showRecord(rowId) shows any row of the table (a loading pick-list).
class RecordWindow : public QWidget, public UnsavedWorkWindow
{
    Q_OBJECT
public:
    enum class Mode { Idle, Showing, Adding };
    using Operation = BoxOperation;

    using Criterion = RecordCriterion;
    using Setup = RecordWindowSetup;
    using Box = RecordBox;
    using BoxOptions = RecordBoxOptions;
    using ControlStates = RecordControlStates;

    RecordWindow(QWidget *parent, Setup setup);
    ~RecordWindow() override;

    // Builds the window from what was declared and opens the rows (the window is then idle).
    // Called once at the end of the concrete window's constructor.
    void finishSetup();

    Mode mode() const { return m_mode; }
    RecordsetPtr rows() const { return m_rs; } // the window's own handle, never a shared cursor
    qint64 shownRowId() const { return m_shownRowId; }
    BoxForm *form() const { return m_form; }

    // The window-routine family.
    virtual void clearAllFields();

    // The record operations, as the buttons run them.
    void opening();
    void pickRow(int row);
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();
    void addNew();
    void save();
    void update();
    void deleteRecord();
    void closeInterface(); // the own close button: asks first
    // A new record not yet saved is work the frame's close would drop.
    bool holdsUnsavedWork() const override { return m_mode == Mode::Adding; }
    void closeByOwnButton() override;
    void search(const QString &text);
    // The message timer's tick: hides every panel and stops the timer.
    void tmrErrMsgTimer();

    // Shows the table's row with this rowid, wherever it was found (a loading pick-list, a Step
    // button): a pending new record is dropped, the row becomes the record shown and Update and
    // Delete act on it. False (nothing changed) when the row no longer exists.
    bool showRecord(qint64 rowId);
    // The hand-over: starts a new record as Add New does, with the presets (by column) in their
    // boxes after the identifier and the "-" boxes; only Save and Close are enabled. While the
    // window holds a pending new record the user is asked first; No (or a refused identifier)
    // returns false and leaves the window as it was.
    bool startNewRecord(const QHash<QString, QVariant> &presets);
    // Shows a stored record brought from another window (a Step button): a pending new record is
    // let go first, and the moves go on from the first record.
    bool showStoredRecord(qint64 rowId);
    // Whether a new record not yet saved may be let go: true when there is none, else the user's
    // answer (a hand-over or a Step button is about to take the window's place).
    bool mayLetPendingGo() const;
    // Shows the current row of the rows a pick-list left: Previous and Next then step within
    // them, until First or Last reads the table afresh (firstLastReadAfresh).
    bool showWithin(RecordsetPtr rows);
    // What a loading pick-list's chosen row does here: it is shown within the list's rows, and
    // the list's Close leaves the window as it opens.
    PickList::Chosen loadsChosenRow();
    // The state a search launcher leaves: the boxes and the buttons open for the record the
    // search will show, Save off.
    void openForSearch();
    // The record shown was reached by Previous or Next.
    bool shownByStep() const { return m_mode == Mode::Showing && m_place == Place::Stepped; }

    // The window's own controls, declared: their enabled state in each mode, and a row of them
    // above the record buttons.
    void declareStates(QWidget *control, ControlStates states);
    // Every enabled state the window decides, as its state derives them now (the one function
    // applied as each operation ends).
    ActionStates states() const;
    void addTopRow(const QList<QWidget *> &controls);

    // The colours of the compulsory check: missing (&H80000018) and filled (&H80000004).
    static QColor missingColour() { return BoxForm::missingColour(); }
    static QColor filledColour() { return BoxForm::filledColour(); }
    static void colourBox(QWidget *box, const QColor &colour) { BoxForm::colourBox(box, colour); }

    // Controls every record window has.
    QPushButton *cmdAddNew, *cmdSave, *cmdUpdate, *cmdDelete, *cmdClose;
    QPushButton *cmdFirst, *cmdPrevious, *cmdNext, *cmdLast;
    QLabel *lblCriteria = nullptr, *lblSearchFor = nullptr, *lblMessage = nullptr;
    QComboBox *cboSearchType = nullptr;
    QLineEdit *txtSearch = nullptr;
    QTableView *grid = nullptr; // named after the window's subject (Setup::gridName)
    QTimer *tmrErrMsg;

protected:
    // The window's boxes, panels and checks are declared through form() (constructor only).
    // A row of the window's own buttons under the record area: on once the search launcher has
    // opened the window, off again when it is idle afresh or a new record starts.
    void addButtonRow(const QList<QPushButton *> &buttons);
    // The button that launches the window's search (openForSearch, then open): on while no new
    // record is pending, and where the focus starts.
    QPushButton *addSearchLauncher(const QString &name, const QString &caption,
                                   std::function<void()> open);
    void setDeleteQuestion(std::function<QString()> question);
    // The usual question, naming the record by its identifier: "Are You Sure You Wish To Delete
    // Ward ID W0001's Record?" (what: "Ward ID").
    void setDeleteQuestion(const QString &what);
    // Delete is refused while rows of that table refer to the record shown (checked again inside
    // the Delete's transaction).
    void refuseDeleteWhileReferred(RecordReference reference);
    // The box showing the number of the record's identifier: set as Add New makes the
    // identifier, and again as Save writes, since Save moves the identifier on when another
    // writer took it.
    void numberAfterIdentifier(QWidget *box) { m_numberBox = box; }
    // Shows the panel level with the box and starts the timer.
    void showPanel(QLabel *panel, QWidget *box) { m_form->showPanel(panel, box); }

    // Hooks for the windows that depart.
    // Add New has made the identifier and started the pending row; presets go here.
    virtual void newRecordStarted(const NextId &id);
    // After the question's Yes, before the write's transaction opens: what the write needs that
    // reads nothing of the file and takes long (a password's hash), so the file is not held
    // meanwhile.
    virtual void prepareRecord(Operation op);
    // Writes the boxes into the row being saved or updated (pending or current row of rs).
    virtual void writeRecord(Recordset &rs, Operation op);
    // Stores what writeRecord staged. Runs inside the operation's transaction: a window whose
    // change spans tables writes them here too, on the same connection, given what its reading
    // stages read there (CheckPipeline::addReading).
    virtual void storeRecord(Recordset &rs, Operation op, const StageReads &reads);
    // Deletes the record shown (the current row of rs), inside the operation's transaction.
    virtual void removeRecord(Recordset &rs);
    // A record has been copied into the boxes.
    virtual void recordShown();
    // The record shown is a grid row the user chose (a click or the keys), not a move's.
    virtual void rowPicked() {}
    // Save or Update has committed and said so; the window is reset after this returns, unless
    // this closed it (a hand-over to the next window).
    virtual void recordStored(Operation op);
    // The record window's mode changed.
    virtual void modeChanged(Mode mode);

    // The column index of a box in the table (for hooks), or -1.
    int columnOf(const QWidget *box) const;
    QList<QWidget *> boxes() const { return m_form->boxes(); }
    void setMode(Mode mode);

    void closeEvent(QCloseEvent *event) override;

    // Lists these rows in the grid and moves through them from now on. A pending new record of
    // the rows left behind is dropped, so a window that is adding keeps its rows.
    void bindRows(RecordsetPtr rows);

private:
    void buildLayout();
    void reopenRows();
    void idleState();
    void showCurrentRow();
    void afterChange();
    bool seekShown();
    // The references that hold, if any.
    std::optional<WriteRefused> referenceRefusal(const Database &db) const;
    bool beginNewRecord(const QHash<QString, QVariant> &presets);
    void move(const std::function<void()> &step);
    bool addsAndDeletes() const { return m_setup.addsRows && !m_setup.startsByHandOverOnly; }
    // Sets every enabled state as states() derives it; every operation ends here.
    void applyStates();
    bool declaredOn(const ControlStates &states) const;
    bool fieldsOpen() const;
    void selectGridRow();

    Setup m_setup;
    const TableDef *m_table = nullptr;
    BoxForm *m_form;
    RecordsetPtr m_rs;
    RecordsetModel *m_model = nullptr;
    // Where the moves stand: none yet (First and Last only), at the first or last record,
    // anywhere (a grid row, the launcher), or reached by Previous or Next.
    enum class Place { None, First, Last, Within, Stepped };

    Mode m_mode = Mode::Idle;
    Place m_place = Place::None;
    bool m_launched = false;   // the search launcher opened the window since it was last idle
    bool m_boxesOpen = false;  // idle: ... and the boxes, Update and Delete are open for its record
    bool m_recordLeft = false; // idle: a search emptied while a record was shown
    bool m_extrasKept = false; // idle: the emptied search left the "..." buttons open
    bool m_closeHeld = false;  // adding: a hand-over's record holds Close until Save is answered
    bool m_updateHeld = false; // showing: the stored row changed; Update waits for a new showing
    bool m_deleteHeld = false; // showing: ... and the stored row is gone
    qint64 m_shownRowId = -1;
    std::optional<NextId> m_newId; // the identifier Add New showed, checked again at Save
    QList<QPushButton *> m_ownButtons;
    QList<QWidget *> m_topRow;
    QList<std::pair<QWidget *, ControlStates>> m_states;
    QPushButton *m_searchLauncher = nullptr;
    QWidget *m_numberBox = nullptr;
    std::function<QString()> m_deleteQuestion;
    QList<RecordReference> m_references;
    std::optional<ReferencesQuery> m_referencesQuery; // asks for them all; made once declared
    QLabel *m_gridCaption = nullptr;
    bool m_closed = false;
};
