#pragma once

#include "CheckPipeline.h"
#include "EnabledStates.h"
#include "KeyFilter.h"
#include "data/Schema.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class Database;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;
class Recordset;

struct RecordBox
{
    enum Flag {
        Identifier = 0x1,  // read-only, centred, filled by Add New
        Compulsory = 0x2,  // checked by the compulsory stage, in the order added
        Locked = 0x10,     // takes no typing (filled by a pick-list or the window)
        NotWritten = 0x20, // shown from its column but never written
        Unbound = 0x40,    // no column: the window fills and reads it itself
        NoLoneZero = 0x80, // a lone "0" typed is refused with a message and emptied
    };
    Q_DECLARE_FLAGS(Flags, Flag)
};
Q_DECLARE_OPERATORS_FOR_FLAGS(RecordBox::Flags)

// The text a box is given for the user (the "-" that stands for nothing typed), declared once
// with all the form does with it.
struct GivenText
{
    enum Use {
        WrittenWhenEmpty = 0x1, // an empty box is written as the text (Save and Update)
        // Emptied as the focus arrives while the box holds the text; put back as it leaves empty.
        Placeholder = 0x2,
        // Selected as the focus arrives other than by the mouse (Tab, a pick handing it back)
        // while the box holds exactly the text, as Tab into a line box does: what is typed takes
        // its place.
        Selected = 0x4,
        AtNewRecord = 0x8, // a new record (Add New, a hand-over) gives the box the text
        AtOpening = 0x10,  // the window opens with the text in the box
    };
    Q_DECLARE_FLAGS(Uses, Use)
    Uses uses = {}; // none: the box is given nothing
    QString text = QStringLiteral("-");
};
Q_DECLARE_OPERATORS_FOR_FLAGS(GivenText::Uses)
// An optional box that shows "-" while nothing is typed in it, and is written so.
inline const GivenText optionalDash{.uses = GivenText::WrittenWhenEmpty | GivenText::Placeholder |
                                            GivenText::AtNewRecord};

struct RecordBoxOptions
{
    RecordBox::Flags flags = {};
    KeyFilter::Kind filter = KeyFilter::None;
    QLabel *panel = nullptr; // shown level with the box on a refused character
    // The column; default: the box's name without its three-letter prefix ("txtRoomRate" ->
    // "RoomRate"). A name the table lacks stops the window being built.
    QString column = {};
    QWidget *extra = nullptr; // placed beside the box (a "..." button); enabled with the fields
    // Compulsory boxes: what counts as empty; default: the empty text. Blanks alone count as
    // empty whatever this says, and so does "-" in a box a pick fills (addPick).
    std::function<bool(const QString &text)> isEmpty = {};
    int panelDrop = 0; // the panel stands this far below the box's top
    // Compulsory boxes: coloured with this box's result (a group decided by one box).
    QList<QWidget *> partners = {};
    GivenText given = {};
};

// What a showing opens past a record rule until the user changes what the rule follows, where the
// moves enable every field after the rule: nothing; the boxes; the boxes and, after Previous or
// Next, the rule's other controls (its "..." button).
enum class ShowingOpens { Nothing, Boxes, BoxesAndSteppedButtons };

// A rule of the record's own (a doctor's category, a patient's account type) or of a bar
// window's state (a payment's plan), declared once: the form derives from it which controls are
// on (ruleStates, which both bases, RecordWindow and ActionBar, apply again at ruleFollowed),
// which of its compulsory boxes are demanded, and what an off box holds and writes.
struct RecordRule
{
    std::function<bool()> when = {}; // the rule holds: its controls are on
    // Boxes (each with its label, unless the label has a rule of its own), labels and buttons.
    QList<QWidget *> controls = {};
    // The list or box whose change derives every state again, once: each pick of the user (of the
    // entry shown too) and each change by the program, never the form's own filling or emptying.
    QWidget *follows = nullptr;
    // What an off text box holds: set when the user's change turns it off; a box shown off
    // with another text counts as holding it for the checks after the compulsory one and the
    // write, and keeps showing its text.
    std::optional<QString> offHolds = {};
    // What an off text box writes, the box keeping its text.
    std::optional<QString> offWrites = {};
    // A compulsory box among the controls is demanded only while the rule holds ...
    bool compulsoryOnlyWhenOn = false;
    // ... or only while this holds (a rule whose controls are on more often than demanded).
    std::function<bool()> demandedWhen = {};
    ShowingOpens showingOpens = ShowingOpens::Nothing;
};

// The boxes of a window bound to the columns of one table, without any record buttons: the
// compulsory check and its colours, the further checks, "-" boxes and placeholders, key filters
// with their message panels, the one-second message timer, computed boxes. RecordWindow is built
// on it; a window without the nine record buttons (add-treatment, bill, payment) uses it alone
// (tests/common/tst_headerExamples.cpp compiles this example):
//
//   ExampleTreatment::ExampleTreatment()
//   {
//       m_form = new BoxForm(this, "Medical_Treatments", "Treatment Information");
//       QLabel *panel = m_form->addPanel("picInvalidKeypressMsg", onlyDigitsMessage);
//       m_form->addLineBox("txtTreatmentID", "Treatment ID", {.flags = Box::Identifier});
//       QLineEdit *qty = m_form->addLineBox(
//           "txtQty", "Quantity",
//           {.flags = Box::Compulsory, .filter = KeyFilter::Digits, .panel = panel});
//       QLineEdit *total = m_form->addLineBox("txtTotal", "Total", {.flags = Box::Locked});
//       m_form->addComputed(total, {qty}, [qty] { return qty->text(); });
//       m_form->declareUnbound({"PatientID", "FirstName", "Surname", "MedicineID", "MedicineName",
//                               "DateOfIssue", "UnitPrice"});
//       m_form->finish(); // checks every declaration, lays the boxes out
//       (new QVBoxLayout(this))->addWidget(m_form->area());
//   }
//
//   WriteOutcome ExampleTreatment::save(Recordset &rs)
//   {
//       // checks the boxes, asks, runs the stages again inside the transaction, writes
//       return confirmAndWrite(m_form->checks(), BoxOperation::Save,
//                              {.question = saveQuestion,
//                               .questionTitle = saveQuestionTitle,
//                               .write =
//                                   [&](Database &, const StageReads &) {
//                                       rs.addNew();
//                                       m_form->write(rs);
//                                       rs.update();
//                                   },
//                               .done = "The Record Was Saved Successfully!",
//                               .doneTitle = "Succesful Save Procedure"});
//   }
//
// Every box is bound to a column by name, never by position; finish() refuses (std::logic_error
// naming the window, box and column) a column the table lacks, and a table column that no box
// binds and that is not declared unbound.
class BoxForm : public QObject
{
    Q_OBJECT
public:
    using Box = RecordBox;
    using BoxOptions = RecordBoxOptions;
    using Operation = BoxOperation;

    // table may be null for a window whose boxes have no table (then every box is unbound).
    BoxForm(QWidget *window, const char *table, const QString &title);

    // ---- declaring (before finish) ----
    QLineEdit *addLineBox(const QString &name, const QString &label, BoxOptions options = {});
    QPlainTextEdit *
    addNotesBox(const QString &name, const QString &label,
                BoxOptions options = {
                    .given = {.uses = GivenText::WrittenWhenEmpty | GivenText::Selected}});
    QComboBox *addListBox(const QString &name, const QString &label, const QStringList &items,
                          BoxOptions options = {});
    QDateEdit *addDateBox(const QString &name, const QString &label, BoxOptions options = {});
    void addBox(QWidget *box, const QString &label, BoxOptions options = {}); // any other widget
    QLabel *addPanel(const QString &name, const QString &text);
    QPushButton *addWizardButton(const QString &name, const QString &toolTip); // a "..." button
    void addExtra(QWidget *control); // enabled and disabled with the fields
    // The box holds the key of a row of that kind, chosen from its list: the row must still be
    // there when a write stores it, checked right after the compulsory stage and again inside
    // the write, and refused by its kind where it has gone. A box left empty or "-" holds none,
    // and the compulsory check counts it missing.
    void addPick(QWidget *box, PickKind kind, bool onUpdate = true);
    // A rule of the record's own; a record window derives its controls' states from it.
    void addRule(RecordRule rule);
    // partner (declared after box) is coloured with the compulsory result of box.
    void colourWith(QWidget *box, QWidget *partner);
    // The box's text is compute()'s whenever the text of one of the inputs changes.
    void addComputed(QWidget *box, const QList<QWidget *> &inputs,
                     std::function<QString()> compute);
    // The table's columns that no box shows (filled by the window or by the database).
    void declareUnbound(const QStringList &columns);
    // The boxes added from now on stand in a second group of their own, under the first.
    QGroupBox *beginGroup(const QString &name, const QString &title);
    // The boxes added from now on stand in a further column of the group, to the right, so a
    // window with many boxes fits a small screen. Keyboard order stays the order of adding.
    void nextColumn();

    // The message panels stand over the whole window (a grid beside the boxes), so the box
    // groups keep no room for them on their right.
    void panelsOverWindow() { m_panelsOverWindow = true; }

    // The width of the boxes added from here on, for a window whose grid beside the boxes needs
    // the room.
    void setBoxWidth(int width) { m_boxWidth = width; }

    // How the groups stand (default: one under another, in the order begun). Each inner list is
    // a column of groups, top to bottom; the columns stand side by side and every group appears
    // once. The panels then keep no room inside the groups: the spare width goes after the
    // columns, or to the last column's panel room when lastTakesSpare (the panels show there).
    void arrangeColumns(const QList<QList<QGroupBox *>> &columns, bool lastTakesSpare = false);

    // Checks every declaration and lays the boxes out; starts the message timer.
    void finish();

    // ---- using ----
    QWidget *area() const { return m_area; }              // the box groups, laid out
    QGroupBox *group() const { return m_groups.first(); } // the first group ("fraInformation")
    const TableDef *table() const { return m_table; }
    QTimer *timer() const { return m_timer; }
    QList<QWidget *> boxes() const;
    QList<QWidget *> extras() const; // the controls enabled and disabled with the fields
    QLabel *labelOf(const QWidget *box) const;
    QWidget *boxOf(QAnyStringView column) const; // nullptr when no box shows it
    QString columnOf(const QWidget *box) const;  // empty when unbound
    QWidget *identifierBox() const;
    QList<QWidget *> focusOrder() const; // the boxes top to bottom, each followed by its extra
    // Where a new record starts: the first enabled box that takes typing, or the "..." of a
    // locked box before it (the record starts with a pick); nullptr when there is none.
    QWidget *firstEntry() const;

    void clear(); // text boxes emptied, lists left with no item chosen

    struct RuleInForce
    {
        RecordRule rule;
        bool picked = false; // the user changed what it follows since a record was shown
    };
    const QList<RuleInForce> &rules() const { return m_rules; }
    // Where a window stands when the states of its rules are derived; a bar window stands as the
    // defaults say.
    struct RuleStanding
    {
        bool holdsRecord = true;  // else an empty record window: every control is opened
        bool fieldsOpen = true;   // else a box or button waits for the fields, a label does not
        bool showing = false;     // a record shown: ShowingOpens keeps its boxes open until picked
        bool shownByStep = false; // ... and its buttons, where the rule says so, after a step
    };
    // The enabled state of every control of the rules, and of a box's label unless the label has
    // a rule of its own: the one derivation of a rule, which both window bases apply, again each
    // time ruleFollowed is emitted.
    ActionStates ruleStates(const RuleStanding &standing) const;
    // Whether the compulsory check demands the box now (its flag, its condition, its rules).
    bool demanded(const QWidget *box) const;

    // Copies the current row of rs into the boxes, by column name.
    void fill(const Recordset &rs);
    // Writes the boxes into the pending or current row of rs, by column name, each as
    // writtenValue gives it; the boxes stay as they are.
    void write(Recordset &rs) const;
    // The new-record state: the identifier, the "-" placeholders, then the presets by column.
    void startNew(const QString &identifier, const QHash<QString, QVariant> &presets = {});
    // Each value into the box of its column (a column no box shows is a programming error).
    void preset(const QHash<QString, QVariant> &presets);
    // What the box counts as holding: its text, or what its rule gives it while off.
    QString heldText(const QWidget *box) const;
    // What a write stores of the box: its held text, its given text where it is empty and
    // written so.
    QVariant writtenValue(const QWidget *box) const;

signals:
    // What rules follow was changed (a pick, or the program outside the form's own filling): every
    // state is to be derived again. Once for each change or pick, however many rules follow it.
    void ruleFollowed();

public:
    // The window's checks, with the stage of the boxes (the compulsory check, then the figures)
    // among them: declared here, run by confirmAndWrite.
    CheckPipeline &checks() { return m_checks; }

    // Shows the panel level with the box (and its extra) and starts the timer.
    void showPanel(QLabel *panel, QWidget *box, int drop = 0);
    void tick(); // hides every panel and stops the timer

    // The colours of the compulsory check: missing (&H80000018, the tooltip background) and
    // filled (the normal background of a box). A box given the filled colour is back to normal.
    static QColor missingColour();
    static QColor filledColour();
    static void colourBox(QWidget *box, const QColor &colour);
    static void normalColours(QWidget *box); // the box's own colours, disabled look included

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The compulsory stage: true when a compulsory box is empty (its message has then been
    // shown).
    bool textfieldsValidations();
    // The stage of the boxes in the pipeline: the compulsory check, then (unless colourOnly)
    // the figures; false stops, its refusal told.
    bool boxesPass(bool colourOnly);

    struct Entry
    {
        QWidget *box;
        QLabel *label;
        int column; // in the table; -1 when unbound
        QString columnName;
        RecordBoxOptions options;
        QGroupBox *group;
        int side; // the group's column of boxes, from the left
    };
    const Entry *entryOf(const QWidget *box) const;
    // Where a refusal about the box leaves the focus: the box, else its "..." button, if either
    // takes it now.
    QWidget *focusFor(QWidget *box) const;
    void addEntry(QWidget *box, const QString &label, BoxOptions options);
    [[noreturn]] void refuse(const QString &what) const;
    bool figuresPass();
    void layOutGroups();
    // The user changed what rules follow: each of them takes the pick, then the states are
    // derived again, once.
    void follow(const QWidget *follows);
    // The rule that turns the box off and says what it holds or writes then, if any.
    const RecordRule *offRuleOf(const QWidget *box) const;

    QWidget *m_window;
    const TableDef *m_table = nullptr;
    QWidget *m_area;
    QVBoxLayout *m_areaLayout;
    QList<QGroupBox *> m_groups;
    QList<Entry> m_entries;
    QList<QLabel *> m_panels;
    QList<QWidget *> m_extras;
    CheckPipeline m_checks;
    QList<std::pair<QWidget *, RefusalCheck>> m_picks; // placed in the pipeline at finish
    QList<RuleInForce> m_rules;
    bool m_settingBoxes = false; // the form fills or empties its boxes: no change is the user's
    QStringList m_unbound;
    QTimer *m_timer;
    bool m_finished = false;
    bool m_panelsOverWindow = false;
    int m_boxWidth = 280;
    QList<QList<QGroupBox *>> m_columns; // empty: stacked
    bool m_lastTakesSpare = false;
    int m_side = 0; // the column of boxes new boxes go to
};

// Makes a box one the user reads but never types into: read-only, and passed over by Tab (a
// click still gives it the focus, to select and copy its text). Every locked box of every window
// is made so here.
void lockBox(QWidget *box);

// A figure the window computes with must read as a number ("-" reads as 0); one that does not
// (empty, a letter) stops the operation with a message naming it, never counting as 0.
RuleCheck figureCheck(QLineEdit *box, const QString &name);
// A figure past what a bill can add, and one the database would not give back digit for digit,
// are refused with a message naming them (a figure that does not read is left to figureCheck).
// A box that takes typing into a number column has these checks without declaring them.
RuleCheck tooLargeCheck(QLineEdit *box, const QString &name);
RuleCheck storedExactlyCheck(QLineEdit *box, const QString &name);
// A date of birth after today is refused; the compulsory boxes are still coloured before the stop.
RuleCheck birthDateCheck(QDateEdit *box);

// The check of a box filled only through a pick-list: refused while empty, the box and its
// partner coloured, the focus on the list's button.
RuleCheck chosenCheck(QLineEdit *box, QWidget *partner, QWidget *button, const QString &message,
                      const QString &title, bool onUpdate);
