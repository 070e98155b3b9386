#pragma once

#include "KeyFilter.h"
#include "RecordsetModel.h"
#include "data/RecordIds.h"
#include "data/Recordset.h"

#include <QColor>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimer;

// What a record window declares (used through RecordWindow's names below).
struct RecordCriterion
{
    QString item = {};   // the text in cboSearchType
    QString column = {}; // the column it searches
};

// The question and result texts of Save and Update where a window words them its own way.
struct RecordTexts
{
    QString saveDone = QStringLiteral("The Record Was Saved Successfully!");
    QString saveDoneTitle = QStringLiteral("Succesful Save Procedure");
    QString updateQuestion = QStringLiteral("Are You Sure You Wish To Update This Record?");
    QString updateQuestionTitle = QStringLiteral("Update This Record?");
    QString updateDone = QStringLiteral("The Record Was Updated Successfully!");
    QString updateDoneTitle = QStringLiteral("Succesful Update Procedure");
};

struct RecordWindowSetup
{
    const char *table = nullptr;             // the table; its prefix comes from the schema
    std::function<RecordsetPtr()> open = {}; // (re)opens the window's rows and returns them
    QString name = {};                       // objectName, e.g. "frmDepartmentsMaintenance"
    QString caption = {};
    QString boxAreaTitle = {};
    QString gridName = {}; // empty: the window has no grid and no search controls
    QString gridCaption = {};
    QList<RecordCriterion> criteria = {};
    RecordTexts texts = {};
    // Update answered No keeps the boxes as typed and the record shown (else the window is reset).
    bool keepRecordWhenUpdateDeclined = false;
};

struct RecordBox
{
    enum Flag {
        Identifier = 0x1,      // read-only, centred, filled by Add New
        Compulsory = 0x2,      // checked by textfieldsValidations, in the order added
        DashWhenEmpty = 0x4,   // written as "-" when empty (Save and Update)
        DashPlaceholder = 0x8, // shows "-" while empty; emptied when it gets the focus
        Locked = 0x10,         // takes no typing (filled by a pick-list or the window)
        NotWritten = 0x20,     // shown from its column but never written
    };
    Q_DECLARE_FLAGS(Flags, Flag)
};
Q_DECLARE_OPERATORS_FOR_FLAGS(RecordBox::Flags)

struct RecordBoxOptions
{
    RecordBox::Flags flags = {};
    KeyFilter::Kind filter = KeyFilter::None;
    QLabel *panel = nullptr;  // shown level with the box on a refused character
    QString column = {};      // default: the next column in the table's order
    QWidget *extra = nullptr; // placed beside the box (a "..." button); enabled with the fields
};

struct RecordCheck
{
    std::function<bool()> passes = {};
    QString message = {};
    QString title = {};
    QList<QWidget *> mark = {}; // coloured: missing colour on failure, filled colour on success
    QWidget *focus = nullptr;
    bool onSave = true;
    bool onUpdate = true;
    QMessageBox::Icon icon = QMessageBox::Critical;
};

// The window through which the user keeps the rows of one table: a grid of the table, one box
// per column, the nine record buttons, the search, the compulsory check, key filters with their
// message panels and the one-second timer. A concrete window only declares its data:
//
//   frmDepartmentsMaintenance::frmDepartmentsMaintenance(QWidget *parent)
//       : RecordWindow(parent, {.table = "Departments_Maintenance",
//                               .open = sharedRows(openDepartments, rsDepartments),
//                               .name = "frmDepartmentsMaintenance",
//                               .caption = "Departments Maintenance Module",
//                               .boxAreaTitle = "Department Information",
//                               .gridName = "dgrdDepartmentsInformation",
//                               .gridCaption = "Departments Information Table",
//                               .criteria = {{"Department ID", "DepartmentID"},
//                                            {"Department Name", "DepartmentName"}}})
//   {
//       picInvalidDataMsg = addPanel("picInvalidDataMsg", onlyLettersMessage);
//       txtDepartmentID = addLineBox("txtDepartmentID", "Department ID", {.flags =
//       Box::Identifier}); txtDepartmentName = addLineBox("txtDepartmentName", "Department Name",
//                                      {.flags = Box::Compulsory, .filter = KeyFilter::Letters,
//                                       .panel = picInvalidDataMsg});
//       ...
//       txtAdditionalNotes = addNotesBox("txtAdditionalNotes", "*Additional Notes");
//       addCheck({.passes = [this] { return txtDepartmentName->text().size() <= 40; },
//                 .message = "Error! The Department Name Cannot Be Greater Than 40 Characters!",
//                 .title = "Error In Department Name!"});
//       setDeleteQuestion([this] { return "Are You Sure ... " + txtDepartmentName->text() ...; });
//       finishSetup(); // lays out, opens the rows: the window is idle
//   }
//
// Boxes map to the table's columns in the order they are added (or to the column named in
// their options). The virtual hooks below are for the windows whose behaviour departs.
class RecordWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Idle, Showing, Adding };
    enum class Operation { Save, Update };

    using Criterion = RecordCriterion;
    using Setup = RecordWindowSetup;
    using Box = RecordBox;
    using BoxOptions = RecordBoxOptions;
    using Check = RecordCheck;

    RecordWindow(QWidget *parent, Setup setup);
    ~RecordWindow() override;

    // Builds the window from what was declared and opens the rows (the window is then idle).
    // Called once at the end of the concrete window's constructor.
    void finishSetup();

    Mode mode() const { return m_mode; }
    RecordsetPtr rows() const { return m_rs; } // the window's own handle (D2)
    qint64 shownRowId() const { return m_shownRowId; }

    // The window-routine family.
    virtual void clearAllFields();
    virtual void enableAllFields();
    virtual void disableAllFields();
    virtual void enableAllButtons();
    virtual void disableAllButtons();
    // True when a compulsory box is empty (its message has then been shown).
    bool textfieldsValidations();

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
    void search(const QString &text);
    // The message timer's tick: hides every panel and stops the timer.
    void tmrErrMsgTimer();

    // Shows the row of another recordset of the same table (a loading pick-list): the boxes are
    // filled from its current row and that row becomes the record shown.
    void loadRecord(const Recordset &rs);
    // Shows the row of the window's table with this database key, found among the rows the
    // window holds (read again only when it is not among them), which then step on from it.
    // The buttons are the caller's. False when the table has no such row.
    bool showStoredRow(qint64 rowId);

    // The colours of the compulsory check: missing (&H80000018) and filled (&H80000004).
    static QColor missingColour();
    static QColor filledColour();
    static void colourBox(QWidget *box, const QColor &colour);

    // Controls every record window has.
    QPushButton *cmdAddNew, *cmdSave, *cmdUpdate, *cmdDelete, *cmdClose;
    QPushButton *cmdFirst, *cmdPrevious, *cmdNext, *cmdLast;
    QLabel *lblCriteria = nullptr, *lblSearchFor = nullptr, *lblMessage = nullptr;
    QComboBox *cboSearchType = nullptr;
    QLineEdit *txtSearch = nullptr;
    QTableView *grid = nullptr; // named after the window's subject (Setup::gridName)
    QTimer *tmrErrMsg;

protected:
    // Declaring the window's data (constructor only).
    QLineEdit *addLineBox(const QString &name, const QString &label, BoxOptions options = {});
    QPlainTextEdit *addNotesBox(const QString &name, const QString &label,
                                BoxOptions options = {.flags = Box::DashWhenEmpty});
    QComboBox *addListBox(const QString &name, const QString &label, const QStringList &items,
                          BoxOptions options = {});
    QDateEdit *addDateBox(const QString &name, const QString &label, BoxOptions options = {});
    void addBox(QWidget *box, const QString &label, BoxOptions options = {}); // any other widget
    QLabel *addPanel(const QString &name, const QString &text);
    QPushButton *addWizardButton(const QString &name, const QString &toolTip); // a "..." button
    void addExtra(QWidget *control); // enabled and disabled with the fields
    void addCheck(Check check);      // own checks, run in the order added after the compulsory one
    void setDeleteQuestion(std::function<QString()> question);

    // Shows the panel level with the box and starts the timer.
    void showPanel(QLabel *panel, QWidget *box);

    // Hooks for the windows that depart.
    // Runs the checks of Save or Update; false stops the operation (its message has been shown).
    virtual bool checksPass(Operation op);
    // Add New has made the identifier and started the pending row; presets go here.
    virtual void newRecordStarted(const NextId &id);
    // Writes the boxes into the row being saved or updated (pending or current row of rs).
    virtual void writeRecord(Recordset &rs, Operation op);
    // Stores what writeRecord staged; a window whose change spans rows wraps it in a transaction.
    virtual void storeRecord(Recordset &rs, Operation op);
    // False refuses the delete (its message has been shown); nothing is asked or deleted.
    virtual bool deleteAllowed();
    // Deletes the record shown (the current row of rs).
    virtual void removeRecord(Recordset &rs);
    // A record has been copied into the boxes.
    virtual void recordShown();
    // Save or Update has committed and said so; the window is reset after this returns, unless
    // this closed it.
    virtual void recordStored(Operation op);
    // The record window's mode changed.
    virtual void modeChanged(Mode mode);

    // The column index of a box (for hooks), or -1.
    int columnOf(const QWidget *box) const;
    QList<QWidget *> boxes() const;
    void setMode(Mode mode);

    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct BoxEntry
    {
        QWidget *box;
        QLabel *label;
        int column;
        Box::Flags flags;
        KeyFilter::Kind filter;
        QLabel *panel;
        QWidget *extra;
    };
    void addEntry(QWidget *box, const QString &label, const BoxOptions &options);
    void buildLayout();
    void reopenRows();
    void showCurrentRow();
    void afterChange();
    bool seekShown();
    void applyDashes();
    void move(const std::function<void()> &step);
    void setEnabledSafe(QWidget *w, bool on);
    void selectGridRow();

    Setup m_setup;
    const TableDef *m_table = nullptr;
    RecordsetPtr m_rs;
    RecordsetModel *m_model = nullptr;
    Mode m_mode = Mode::Idle;
    qint64 m_shownRowId = -1;
    std::optional<NextId> m_newId;
    QList<BoxEntry> m_boxes;
    QList<QLabel *> m_panels;
    QList<QWidget *> m_extras;
    QList<Check> m_checks;
    std::function<QString()> m_deleteQuestion;
    QGroupBox *m_boxArea = nullptr;
    QGridLayout *m_boxGrid = nullptr;
    QLabel *m_gridCaption = nullptr;
    int m_nextColumn = 0;
    bool m_closingByButton = false;
    bool m_closed = false;
};

// The check of a box filled only through a pick-list: refused while empty, the box and its
// partner coloured, the focus on the list's button.
RecordCheck chosenCheck(QLineEdit *box, QWidget *partner, QWidget *button, const QString &message,
                        const QString &title, bool onUpdate);

// A grid bound to the model whose clicked row, or the row chosen with Enter, becomes current
// before onRowChosen runs.
QTableView *makeRecordGrid(QWidget *parent, const QString &name, RecordsetModel *model,
                           std::function<void(int)> onRowChosen);

// Sizes the grid's columns to their contents (a long column kept to a readable width) and gives
// back the width the grid needs to show them all, frame, row numbers and scroll bar included.
int fitGridColumns(QTableView *grid);

// An opener for a window working on a shared recordset: runs the routine and hands back the
// recordset it opened, which the window then keeps as its own handle.
inline std::function<RecordsetPtr()> sharedRows(void (*open)(), RecordsetPtr &shared)
{
    return [open, &shared] {
        open();
        return shared;
    };
}
