#include "TestSupport.h"
#include "common/ActionBar.h"
#include "common/BoxForm.h"
#include "common/CloseInterface.h"
#include "common/Messages.h"
#include "common/WindowBehaviour.h"
#include "common/WriteRefused.h"
#include "data/Variables.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A window that saves one department row and prints it: the smallest user of the bar. Its state
// is whether the row was saved (the write's `written` says so).
class SaveWindow : public QWidget
{
public:
    SaveWindow()
    {
        form = new BoxForm(this, nullptr, "Department");
        name = form->addLineBox("txtName", "Name", {.flags = RecordBox::Unbound});
        form->finish();
        cmdSave = ActionBar::saveButton(this);
        cmdPrint = ActionBar::printButton(this);
        cmdClose = ActionBar::closeButton(this);
        bar =
            new ActionBar(this, {.buttons = {cmdSave, cmdPrint, cmdClose},
                                 .close = cmdClose,
                                 .unsavedWork = [this] { return !name->text().isEmpty(); },
                                 .states =
                                     [this] {
                                         return ActionStates{{cmdSave, !saved}, {cmdPrint, saved}};
                                     },
                                 .form = *form});
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(form->area());
        layout->addLayout(bar->row());
    }
    BoxForm *form;
    QLineEdit *name;
    QPushButton *cmdSave, *cmdPrint, *cmdClose;
    ActionBar *bar;
    QProperty<bool> saved{false};
};

// A window on the bar whose plan list opens its cheque box, by a rule declared as a record window
// declares one: the condition reads the list, which the rule follows. Its own slot on the same
// list may tell the clerk of the change in a message box.
class PlanWindow : public QWidget
{
public:
    explicit PlanWindow(bool tellsChange = false)
    {
        setObjectName(QStringLiteral("PlanWindow"));
        form = new BoxForm(this, nullptr, "Payment Plan");
        cboPlan = form->addListBox("cboPlan", "Plan", {"Cash", "Cheque", "Credit Card"},
                                   {.flags = RecordBox::Unbound});
        txtChequeNo = form->addLineBox("txtChequeNo", "Cheque No.", {.flags = RecordBox::Unbound});
        form->addRule({.when = [this] { return cboPlan->currentText() == QLatin1String("Cheque"); },
                       .controls = {txtChequeNo},
                       .follows = cboPlan});
        form->finish();
        if (tellsChange)
            connect(cboPlan, &QComboBox::currentIndexChanged, this, [] {
                showMessage("The Payment Plan Was Changed!", "Plan Changed",
                            QMessageBox::Information);
            });
        cmdClose = ActionBar::closeButton(this);
        bar = new ActionBar(this, {.buttons = {cmdClose}, .close = cmdClose, .form = *form});
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(form->area());
        layout->addLayout(bar->row());
    }
    BoxForm *form;
    QComboBox *cboPlan;
    QLineEdit *txtChequeNo;
    QPushButton *cmdClose;
    ActionBar *bar;
};

// The window in its MDI frame, as the program shows it; the frame goes when it closes.
QMdiSubWindow *showInFrame(QMdiArea &area, QWidget *w)
{
    QMdiSubWindow *sub = area.addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    sub->show();
    return sub;
}

int departments(TempDatabase &db)
{
    return db.scalar("SELECT COUNT(*) FROM Departments_Maintenance").toInt();
}

// A stage's kind is its type, each taking only a function of its own kind: a stage given none, or
// a function of another kind, does not compile, and no one but addReading makes a reading.
template <typename C>
concept declaredWithoutFunction = requires
{
    C{.mark = {}};
};
static_assert(!declaredWithoutFunction<RuleCheck>);
static_assert(!declaredWithoutFunction<RefusalCheck>);
static_assert(!std::is_default_constructible_v<RuleCheck>);
static_assert(!std::is_default_constructible_v<RefusalCheck>);
using RuleFunction = decltype(RuleCheck::decides);
using RefusalFunction = decltype(RefusalCheck::decides);
static_assert(std::is_constructible_v<RuleFunction, std::function<bool()>>);
static_assert(!std::is_constructible_v<
              RuleFunction, std::function<std::optional<WriteRefused>(const Database &)>>);
static_assert(std::is_constructible_v<
              RefusalFunction, std::function<std::optional<WriteRefused>(const Database &)>>);
static_assert(!std::is_constructible_v<RefusalFunction, std::function<bool()>>);
static_assert(!std::is_constructible_v<RuleFunction, std::function<void()>>);
// A rule has a message; a refusal carries its own and no field for one.
template <typename C>
concept hasMessage = requires(C c)
{
    c.message;
};
static_assert(hasMessage<RuleCheck> && !hasMessage<RefusalCheck>);
static_assert(!std::is_constructible_v<RuleFunction, std::function<bool(const Database &)>>);
static_assert(
    !std::is_constructible_v<RefusalFunction, std::function<std::optional<WriteRefused>(
                                                  const Database &, BoxOperation, StageReads &)>>);

} // namespace

class tst_ActionBar : public QObject
{
    Q_OBJECT
private slots:
    void init() { currentUserFullName = QStringLiteral("Ann Lee"); }
    void save_data();
    void save();
    void statesSetBeforeTheSuccessMessage();
    void stageRefusesAgainInsideTheWrite();
    void writeGetsWhatItsStageReadInside();
    void readingOfNothingFailsAtItsStage_data();
    void readingOfNothingFailsAtItsStage();
    void stageWithoutDecisionRefused();
    void rulesRunOnTheirOwnAsAtSave();
    void print_data();
    void print();
    void closeBox_data();
    void closeBox();
    void keyboardCloseGoesThroughClose();
    void ruleFollowsKeyPick_data();
    void ruleFollowsKeyPick();
    void pickFollowedOnce_data();
    void pickFollowedOnce();
};

void tst_ActionBar::save_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("sayNoModifications");
    QTest::addColumn<bool>("refuse"); // the write checks again and refuses after its insert
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<int>("rows");
    QTest::addColumn<WriteOutcome>("outcome");

    const QString question = "Are You Sure You Wish To Save This Record?";
    QTest::newRow("Yes") << QMessageBox::Yes << true << false
                         << QStringList{question, "The Record Was Saved Successfully!"} << 1
                         << WriteOutcome::Written;
    QTest::newRow("No") << QMessageBox::No << true << false
                        << QStringList{question, "No Modifications Have Taken Place!"} << 0
                        << WriteOutcome::Declined;
    QTest::newRow("No, silently") << QMessageBox::No << false << false << QStringList{question} << 0
                                  << WriteOutcome::Declined;
    QTest::newRow("refused inside the write")
        << QMessageBox::Yes << true << true
        << QStringList{question, "Error! The Department Was Taken Meanwhile!"} << 0
        << WriteOutcome::Failed;
}

void tst_ActionBar::save()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, sayNoModifications);
    QFETCH(bool, refuse);
    TempDatabase db;
    MessageRecorder messages;
    SaveWindow w;
    messages.answer(answer);
    const WriteOutcome got = w.bar->save(
        {.question = "Are You Sure You Wish To Save This Record?",
         .questionTitle = "Save This Record?",
         .write =
             [&](Database &d, const StageReads &) {
                 Statement st(d, R"(INSERT INTO "Departments_Maintenance" ("DepartmentID")
                                    VALUES ('DEP0001'))");
                 st.run();
                 if (refuse)
                     throw WriteRefused("Error! The Department Was Taken Meanwhile!",
                                        "Department Taken!");
             },
         .written = [&] { w.saved = true; },
         .done = "The Record Was Saved Successfully!",
         .doneTitle = "Succesful Save Procedure",
         .sayNoModifications = sayNoModifications});
    QFETCH(WriteOutcome, outcome);
    QCOMPARE(got, outcome);
    QFETCH(QStringList, said);
    QCOMPARE(messages.texts(), said);
    QFETCH(int, rows);
    QCOMPARE(departments(db), rows);
    // Save is off and Print on only once something was written; otherwise Save is tried again.
    QCOMPARE(w.cmdSave->isEnabled(), rows == 0);
    QCOMPARE(w.cmdPrint->isEnabled(), rows == 1);
    if (outcome == WriteOutcome::Failed)
        QCOMPARE(messages.last().title, "Department Taken!");
    if (answer == QMessageBox::No && sayNoModifications) {
        QCOMPARE(messages.last().title, "No Modifications!");
        QCOMPARE(messages.last().icon, QMessageBox::Information);
    }
}

// What the window shows under the success message is what was stored: the figures and the
// buttons are set first.
void tst_ActionBar::statesSetBeforeTheSuccessMessage()
{
    TempDatabase db;
    SaveWindow w;
    QStringList seen;
    setMessageHandler([&](const QString &text, const QString &, QMessageBox::Icon,
                          QMessageBox::StandardButtons, QMessageBox::StandardButton) {
        seen << QStringLiteral("%1 save:%2 print:%3 id:%4")
                    .arg(text.left(8))
                    .arg(w.cmdSave->isEnabled())
                    .arg(w.cmdPrint->isEnabled())
                    .arg(w.name->text());
        return QMessageBox::Yes;
    });
    w.bar->save({.question = "Are You Sure?",
                 .write = [](Database &, const StageReads &) {},
                 .written =
                     [&] {
                         w.name->setText("DEP0001");
                         w.saved = true;
                     },
                 .done = "Saved!"});
    setMessageHandler({});
    QCOMPARE(seen,
             (QStringList{"Are You  save:1 print:0 id:", "Saved! save:0 print:1 id:DEP0001"}));
}

// A stage that reads the database runs again inside every Save of the bar: what it found before
// the question may change while the question is up. Its refusal then rolls the write back and
// is told as before the question: its message, its mark, what it leaves and the focus.
void tst_ActionBar::stageRefusesAgainInsideTheWrite()
{
    TempDatabase db;
    MessageRecorder messages;
    SaveWindow w;
    QLineEdit *other = new QLineEdit(&w);
    w.show();
    int runs = 0;
    bool taken = false;
    w.form->checks().addCheck({.decides = [&](const Database &) -> std::optional<WriteRefused> {
                                   ++runs;
                                   if (!taken)
                                       return std::nullopt;
                                   return WriteRefused("Error! The Department Was Taken Meanwhile!",
                                                       "Department Taken!");
                               },
                               .mark = {w.name},
                               .refused = [&] { w.name->setText("emptied"); }});
    w.name->setText("Radiology");
    other->setFocus();
    messages.answer(QMessageBox::Yes);
    messages.duringNextQuestion([&] { taken = true; });
    const WriteOutcome got =
        w.bar->save({.question = "Are You Sure You Wish To Save This Record?",
                     .write =
                         [&](Database &d, const StageReads &) {
                             Statement(d, R"(INSERT INTO "Departments_Maintenance" ("DepartmentID")
                                 VALUES ('DEP0001'))")
                                 .run();
                         },
                     .written = [&] { w.saved = true; },
                     .done = "The Record Was Saved Successfully!"});
    QCOMPARE(runs, 2); // before the question, run by the save itself, and inside the write
    QCOMPARE(got, WriteOutcome::Failed);
    QCOMPARE(departments(db), 0);
    QCOMPARE(messages.texts(), (QStringList{"Are You Sure You Wish To Save This Record?",
                                            "Error! The Department Was Taken Meanwhile!"}));
    QCOMPARE(w.name->text(), "emptied");
    QCOMPARE(baseColour(w.name), BoxForm::missingColour());
    QTRY_VERIFY(w.name->hasFocus());
    QVERIFY(w.cmdSave->isEnabled());
}

// A stage that reads for the write hands the write what it read inside the write's transaction,
// not before the question; a write asking for what no stage read is refused and writes nothing.
void tst_ActionBar::writeGetsWhatItsStageReadInside()
{
    TempDatabase db;
    MessageRecorder messages;
    SaveWindow w;
    const ReadKey<int> counted = w.form->checks().addReading<int>(
        {.name = "the departments counted", .read = [](const Database &d, BoxOperation) {
             Statement st(d, R"(SELECT COUNT(*) FROM "Departments_Maintenance")");
             return Reading<int>{.value = st.step() ? int(st.int64(0)) : -1};
         }});
    QVERIFY(w.form->checks().checksPass(BoxOperation::Save));
    int handed = -1;
    const auto save = [&](ReadKey<int> key) {
        return w.bar->save({.question = "Are You Sure You Wish To Save This Record?",
                            .write =
                                [&](Database &d, const StageReads &reads) {
                                    handed = reads.of(key);
                                    Statement(d, R"(INSERT INTO "Departments_Maintenance"
                                        ("DepartmentID") VALUES ('DEP0009'))")
                                        .run();
                                },
                            .done = "The Record Was Saved Successfully!"});
    };
    messages.answer(QMessageBox::Yes);
    messages.duringNextQuestion([&] {
        db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0001"}});
        db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0002"}});
    });
    QCOMPARE(save(counted), WriteOutcome::Written);
    QCOMPARE(handed, 2);
    QCOMPARE(departments(db), 3);

    handed = -1;
    messages.answer(QMessageBox::Yes);
    QCOMPARE(save(ReadKey<int>()), WriteOutcome::Failed);
    QCOMPARE(handed, -1);
    QCOMPARE(departments(db), 3);
}

// A reading that gives neither a value nor a refusal fails at its stage, before the question or
// inside the write, naming what it reads; nothing is written.
void tst_ActionBar::readingOfNothingFailsAtItsStage_data()
{
    QTest::addColumn<int>("givesFrom"); // the run from which it gives nothing: 1 before, 2 inside
    QTest::newRow("before the question") << 1;
    QTest::newRow("inside the write") << 2;
}

void tst_ActionBar::readingOfNothingFailsAtItsStage()
{
    QFETCH(int, givesFrom);
    TempDatabase db;
    MessageRecorder messages;
    SaveWindow w;
    int runs = 0;
    const ReadKey<int> key = w.form->checks().addReading<int>(
        {.name = "the departments counted", .read = [&](const Database &, BoxOperation) {
             return ++runs < givesFrom ? Reading<int>{.value = 1} : Reading<int>{};
         }});
    bool written = false;
    messages.answer(QMessageBox::Yes);
    const WriteOutcome got =
        w.bar->save({.question = "Are You Sure You Wish To Save This Record?",
                     .write = [&](Database &, const StageReads &reads) { written = reads.of(key); },
                     .done = "The Record Was Saved Successfully!"});
    QCOMPARE(got, givesFrom == 1 ? WriteOutcome::Refused : WriteOutcome::Failed);
    QCOMPARE(runs, givesFrom);
    QVERIFY(!written);
    QCOMPARE(messages.last().title, "Unexpected Error");
    QVERIFY2(messages.last().text.contains("the reading of the departments counted gave neither"),
             qPrintable(messages.last().text));
}

// A stage is refused where it is declared when it could not decide, or could not tell why.
void tst_ActionBar::stageWithoutDecisionRefused()
{
    SaveWindow w;
    QVERIFY_THROWS_EXCEPTION(std::logic_error, RuleFunction(std::function<bool()>()));
    QVERIFY_THROWS_EXCEPTION(
        std::logic_error,
        RefusalFunction(std::function<std::optional<WriteRefused>(const Database &)>()));
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             w.form->checks().addCheck({.decides = [] { return true; }}));
    // Only a rule runs outside a write's checks (rulesPass takes rules alone): the database is
    // read inside the write.
    static_assert(std::is_invocable_v<decltype(&CheckPipeline::rulesPass), CheckPipeline &,
                                      const QList<RuleCheck> &>);
}

// Rules run on their own (a GO before Save) are told by the base as at Save: the first refused
// shows its message, colours its marks, leaves what it declares and takes the focus; the rest do
// not run.
void tst_ActionBar::rulesRunOnTheirOwnAsAtSave()
{
    MessageRecorder messages;
    SaveWindow w;
    auto *other = new QLineEdit(&w);
    w.show();
    other->setFocus();
    BoxForm::colourBox(other, BoxForm::missingColour());
    bool laterRan = false;
    const QList<RuleCheck> rules = {
        {.decides = [] { return true; }, .message = "First", .mark = {other}},
        {.decides = [] { return false; },
         .message = "Error! The Name Is Too Long!",
         .title = "Name Too Long!",
         .mark = {w.name},
         .refused = [&] { w.name->setText("0"); }},
        {.decides = [&] { return laterRan = true; }, .message = "Later"}};
    w.name->setText("Radiology");
    QVERIFY(!w.form->checks().rulesPass(rules));
    QCOMPARE(messages.texts(), QStringList{"Error! The Name Is Too Long!"});
    QCOMPARE(messages.last().title, "Name Too Long!");
    QCOMPARE(w.name->text(), "0");
    QCOMPARE(w.name->palette().color(QPalette::Base), BoxForm::missingColour());
    QCOMPARE(other->palette().color(QPalette::Base), BoxForm::filledColour());
    QVERIFY(!laterRan);
    QTRY_VERIFY(w.name->hasFocus());
    QVERIFY(w.form->checks().rulesPass({rules.first()}));
}

void tst_ActionBar::print_data()
{
    QTest::addColumn<int>("printer"); // 0 prints, 1 reports a failure, 2 throws
    QTest::addColumn<bool>("closed");
    QTest::newRow("printed") << 0 << true;
    QTest::newRow("printer said no") << 1 << false;
    QTest::newRow("printing failed") << 2 << false;
}

void tst_ActionBar::print()
{
    QFETCH(int, printer);
    QFETCH(bool, closed);
    TempDatabase db;
    MessageRecorder messages;
    QMdiArea area;
    auto *w = new SaveWindow;
    QPointer<QMdiSubWindow> sub = showInFrame(area, w);
    w->name->setText("Radiology"); // even with unsaved work, a printed window closes unasked
    statesSetByTest();
    w->cmdPrint->setEnabled(true);
    w->bar->print([printer] {
        if (printer == 2)
            throw WriteRefused("Error! The Printer Could Not Be Reached!", "Print Failed!");
        return printer == 0;
    });
    flushDeletes();
    QCOMPARE(sub.isNull(), closed);
    QCOMPARE(messages.texts(), printer == 2
                                   ? QStringList{"Error! The Printer Could Not Be Reached!"}
                                   : QStringList{});
    if (!closed)
        QVERIFY(w->cmdPrint->isEnabled() && !sub->isHidden()); // to try again
}

void tst_ActionBar::closeBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("closeOn");
    QTest::addColumn<bool>("quiet"); // log off or exit
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closed");

    QTest::newRow("unsaved, No") << "Radiology" << true << false << QMessageBox::No << true
                                 << false;
    QTest::newRow("unsaved, Yes") << "Radiology" << true << false << QMessageBox::Yes << true
                                  << true;
    QTest::newRow("nothing unsaved") << "" << true << false << QMessageBox::No << false << true;
    QTest::newRow("Close off") << "" << false << false << QMessageBox::Yes << false << false;
    QTest::newRow("Close off, unsaved")
        << "Radiology" << false << false << QMessageBox::Yes << false << false;
    QTest::newRow("log off") << "Radiology" << false << true << QMessageBox::No << false << true;
}

// The frame's close box is the window's own Close.
void tst_ActionBar::closeBox()
{
    QFETCH(QString, typed);
    QFETCH(bool, closeOn);
    QFETCH(bool, quiet);
    QFETCH(QMessageBox::StandardButton, answer);
    TempDatabase db;
    MessageRecorder messages;
    QMdiArea area;
    auto *w = new SaveWindow;
    QPointer<QMdiSubWindow> sub = showInFrame(area, w);
    w->name->setText(typed);
    w->cmdClose->setEnabled(closeOn);
    messages.answer(answer);
    if (quiet) {
        QuietClose quietly;
        sub->close();
    } else {
        sub->close();
    }
    flushDeletes();
    QFETCH(bool, asked);
    QFETCH(bool, closed);
    QCOMPARE(messages.texts(),
             asked ? QStringList{"Ann Lee, Are You Sure You Wish To Close This Interface?"}
                   : QStringList{});
    QCOMPARE(sub.isNull(), closed);
    if (!closed)
        QCOMPARE(w->name->text(), typed);
}

void tst_ActionBar::keyboardCloseGoesThroughClose()
{
    TempDatabase db;
    MessageRecorder messages;
    QMdiArea area;
    auto *w = new SaveWindow;
    QPointer<QMdiSubWindow> sub = showInFrame(area, w);
    w->name->setText("Radiology");
    closeChildWindow(w); // No
    QCOMPARE(messages.texts(),
             QStringList{"Ann Lee, Are You Sure You Wish To Close This Interface?"});
    QVERIFY(sub);
    w->cmdClose->setEnabled(false);
    closeChildWindow(w);
    QCOMPARE(messages.texts().size(), 1);
    QVERIFY(sub);
    w->cmdClose->setEnabled(true);
    w->name->clear();
    closeChildWindow(w); // nothing to lose: no question
    flushDeletes();
    QVERIFY(!sub);
    QCOMPARE(messages.texts().size(), 1);
}

void tst_ActionBar::ruleFollowsKeyPick_data()
{
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<QList<bool>>("chequeOn"); // after each key
    QTest::newRow("down to Cheque")
        << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Down} << QList<bool>{false, true};
    QTest::newRow("on to Credit Card") << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}
                                       << QList<bool>{false, true, false};
    QTest::newRow("End, then up to Cheque")
        << QList<Qt::Key>{Qt::Key_End, Qt::Key_Up} << QList<bool>{false, true};
}

// The clerk chooses the plan by keys: the box its rule opens is on, with its label, at once, and
// off again as soon as another plan is chosen, as in a record window.
void tst_ActionBar::ruleFollowsKeyPick()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(QList<bool>, chequeOn);
    PlanWindow w;
    w.show();
    w.activateWindow();
    w.cboPlan->setFocus();
    QVERIFY(!w.txtChequeNo->isEnabled());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QTest::keyClick(w.cboPlan, keys.at(i));
        QCOMPARE(w.txtChequeNo->isEnabled(), chequeOn.at(i));
        QCOMPARE(w.form->labelOf(w.txtChequeNo)->isEnabled(), chequeOn.at(i));
    }
}

void tst_ActionBar::pickFollowedOnce_data()
{
    QTest::addColumn<bool>("tellsChange"); // the window's own slot opens a message box
    QTest::addColumn<int>("setByCode");    // the entry the list is set to first, or -1
    QTest::addColumn<bool>("sameEntry");   // the pick keeps the entry shown (from the list)
    QTest::addColumn<int>("told");         // message boxes the pick brought up
    QTest::newRow("a key, a message box on the same list") << true << -1 << false << 1;
    QTest::newRow("set by code, then another entry by a key") << false << 0 << false << 0;
    QTest::newRow("set by code, then the same entry from the list") << false << 1 << true << 0;
    QTest::newRow("the same entry from the list, a message box") << true << -1 << true << 0;
}

// One pick is followed once: the rules are derived again once, whatever the window's own slot on
// the list does meanwhile and whatever code set the list before.
void tst_ActionBar::pickFollowedOnce()
{
    QFETCH(bool, tellsChange);
    QFETCH(int, setByCode);
    QFETCH(bool, sameEntry);
    KeyboardAnswers answers{QString()};
    PlanWindow w(tellsChange);
    w.show();
    w.activateWindow();
    w.cboPlan->setFocus();
    if (setByCode >= 0)
        w.cboPlan->setCurrentIndex(setByCode);
    else
        QTest::keyClick(w.cboPlan, Qt::Key_Down);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    const qsizetype toldBefore = answers.asked.size();
    QSignalSpy followed(w.form, &BoxForm::ruleFollowed);
    const int entry = sameEntry ? w.cboPlan->currentIndex() : w.cboPlan->currentIndex() + 1;
    if (sameEntry) {
        // The list opened by its key, the entry shown chosen again with Enter.
        QTest::keyClick(w.cboPlan, Qt::Key_F4);
        QTRY_VERIFY(w.cboPlan->view()->isVisible());
        QTest::keyClick(w.cboPlan->view(), Qt::Key_Return);
    } else {
        QTest::keyClick(w.cboPlan, Qt::Key_Down);
    }
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(w.cboPlan->currentIndex(), entry);
    QCOMPARE(followed.count(), 1);
    QFETCH(int, told);
    QCOMPARE(answers.asked.size() - toldBefore, told);
    QCOMPARE(w.txtChequeNo->isEnabled(), entry == 1);
}

QTEST_MAIN(tst_ActionBar)
#include "tst_ActionBar.moc"
