/*
 * Tests the PickList search lists, which fill a calling window's boxes from a chosen row. Most
 * tests press Add New on a wards window and open its department list over a temporary database
 * with three departments. The tests cover how the list looks, how picking and searching decide the
 * row Apply copies, and how closing, Escape and a second press behave. They also cover the list's
 * lifetime with its opener, the Chosen contract, and where focus returns. checkEveryList walks
 * every registered window and every list it opens, and the last test checks record moves after a
 * search.
 */
#include "ShellFixture.h"
#include "app/registerWindows.h"
#include "billing/frmOutpatientSearchBilling.h"
#include "common/PickList.h"
#include "common/WindowRegistry.h"
#include "data/SharedRecordsets.h"
#include "data/Variables.h"
#include "patients/AdmissionPickLists.h"
#include "patients/OutpatientPickLists.h"
#include "patients/frmInpatientsMaintenance.h"
#include "patients/frmOutpatientsMaintenance.h"
#include "reference/frmDepartmentSearchWizardWards.h"
#include "reference/frmDoctorSpecializationWizard.h"
#include "reference/frmDoctorsMaintenance.h"
#include "reference/frmWardSearchWizard.h"
#include "reference/frmWardsMaintenance.h"
#include "treatments/frmOutpatientSearchMeds.h"
#include "treatments/frmOutpatientsSearchAndFind.h"
#include "treatments/frmOutpatientsSearchMeds.h"
#include "treatments/frmServicesSearchAndFind.h"
#include "treatments/frmServicesSearchNFind.h"
#include "treatments/frmServicesSearchWizard.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStyleOption>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <tuple>

using ListMaker = std::function<PickList *(QWidget *caller)>;
// Declared so the list-making and window-making functions can be QTest data columns.
Q_DECLARE_METATYPE(ListMaker)
using RecordWindowMaker = std::function<RecordWindow *()>;
Q_DECLARE_METATYPE(RecordWindowMaker)

namespace {
void addDepartments(TempDatabase &db)
{
    // IDs DEP0001 to DEP0003 in this order, so the grid's row 1 is DEP0002 Oncology, the row most
    // tests pick.
    const char *names[] = {"Surgery", "Oncology", "Cardiology"};
    for (int i = 0; i < 3; ++i)
        db.insert("Departments_Maintenance",
                  {{"DepartmentID", QStringLiteral("DEP000%1").arg(i + 1)},
                   {"DepartmentName", names[i]},
                   {"RoomRate", (i + 1) * 100},
                   {"AdditionalNotes", "-"}});
}

PickList *openList(frmWardsMaintenance &w)
{
    // The list is then looked up among the top-level windows by the name it opens under.
    w.cmdDepartmentSearchWizard->click();
    return topLevel<PickList>(QStringLiteral("frmDepartmentSearchWizardWards"));
}
} // namespace

class tst_PickList : public QObject
{
    Q_OBJECT
private slots:
    void looksLikeAFixedList();
    void applyRules_data();
    void applyRules();
    void closeCopiesNothing();
    void secondPressBringsSameList();
    void neverWritesIntoClosedWindow();
    void chosenIsTheCallersOnly_data();
    void chosenIsTheCallersOnly();
    void enterOrDoubleClickApplies_data();
    void enterOrDoubleClickApplies();
    void escapeActsAsClose();
    void callerActiveAgainWithItsFocusShown_data();
    void callerActiveAgainWithItsFocusShown();
    void ownedByItsOpener();
    void typingOverCriterionChoosesNone_data();
    void typingOverCriterionChoosesNone();
    void misnamedFillIsNoticed_data();
    void misnamedFillIsNoticed();
    void everyListFillsFromColumnsItsRowsHave();
    void tabLeavesEveryListsGrid();
    void loadingListKeepsMovesWithinItsRows_data();
    void loadingListKeepsMovesWithinItsRows();
};

void tst_PickList::looksLikeAFixedList()
{
    TempDatabase db;
    addDepartments(db);
    MessageRecorder messages;
    frmWardsMaintenance w;
    w.cmdAddNew->click();
    PickList *list = openList(w);
    QVERIFY(list);
    QCOMPARE(list->windowTitle(), QStringLiteral("Department Search Wizard"));
    QVERIFY(list->windowFlags() & Qt::Dialog);
    QVERIFY(!(list->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(list->minimumSize(), list->maximumSize());
    QCOMPARE(list->cmdApply->text(), QStringLiteral("&Apply"));
    QCOMPARE(list->cmdClose->text(), QStringLiteral("&Close"));
    QCOMPARE(list->grid->objectName(), QStringLiteral("dgrdDepartmentsInfoTable"));
    QCOMPARE(list->grid->model()->columnCount(), 4);
    // No criterion is chosen when the list opens: index -1.
    QCOMPARE(list->cboSearchType->currentIndex(), -1);
    QCOMPARE(list->cboSearchType->itemText(0), QStringLiteral("Department ID"));
    QCOMPARE(list->cboSearchType->itemText(1), QStringLiteral("Department Name"));
    list->close();
}

void tst_PickList::applyRules_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("copied"); // empty: "Please Select a Record First!"
    QTest::newRow("apply at once") << QStringList{} << QString();
    // Row 1 copies DEP0002 into the ID box and Oncology into the name box, joined by one space for
    // the comparison.
    QTest::newRow("pick") << QStringList{"pick1"} << "DEP0002 Oncology";
    // The pick is the row picked, by its key, for as long as it is listed.
    QTest::newRow("pick then search that hides it")
        << QStringList{"pick1", "criterion", "type:C"} << QString();
    // Typing "C" under Department Name leaves only Cardiology listed, so the Oncology pick no
    // longer counts.
    QTest::newRow("pick then search that keeps it")
        << QStringList{"pick1", "criterion", "type:o"} << "DEP0002 Oncology";
    QTest::newRow("pick, kept, then hidden")
        << QStringList{"pick1", "criterion", "type:O", "type:x"} << QString();
    QTest::newRow("pick among the rows found")
        << QStringList{"criterion", "type:C", "pick0"} << "DEP0003 Cardiology";
    // Cardiology, picked at row 2, is still listed after the search and stays the pick, though it
    // is now the only row.
    QTest::newRow("pick below a kept row")
        << QStringList{"pick2", "criterion", "type:C"} << "DEP0003 Cardiology";
    QTest::newRow("pick then emptied search")
        << QStringList{"pick1", "criterion", "type:C", "clear"} << QString();
    QTest::newRow("search matching nothing")
        << QStringList{"pick1", "criterion", "type:Zz"} << QString();
    // Typed text with no criterion chosen filters nothing, so row 2 is still Cardiology.
    QTest::newRow("no criterion filters nothing")
        << QStringList{"type:Zz", "pick2"} << "DEP0003 Cardiology";
    // "%" is matched as the character itself, so no department stays listed and the pick is
    // dropped.
    QTest::newRow("literal percent") << QStringList{"pick0", "criterion", "type:%"} << QString();
}

void tst_PickList::applyRules()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, copied);
    TempDatabase db;
    addDepartments(db);
    MessageRecorder messages;
    frmWardsMaintenance w;
    w.cmdAddNew->click();
    QPointer<PickList> list = openList(w);
    QVERIFY(list);
    for (const QString &a : actions) {
        // pickN clicks grid row N, criterion chooses entry 1 (Department Name), type: sends the
        // keys that follow it, and clear empties the search box.
        if (a.startsWith("pick"))
            clickRow(list->grid, a.mid(4).toInt());
        else if (a == "criterion")
            list->cboSearchType->setCurrentIndex(1);
        else if (a.startsWith("type:"))
            QTest::keyClicks(list->txtSearch, a.mid(5));
        else if (a == "clear")
            list->txtSearch->clear();
    }
    list->cmdApply->click();
    if (copied.isEmpty()) {
        QCOMPARE(messages.last().text, QStringLiteral("Please Select a Record First!"));
        QCOMPARE(messages.last().title, QStringLiteral("No Record Selected!"));
        QCOMPARE(messages.last().icon, QMessageBox::Warning);
        // A refusal leaves the list open and the ward window's boxes empty.
        QVERIFY(list && list->isVisible());
        QVERIFY(w.txtDepartmentID->text().isEmpty());
        list->close();
    } else {
        QVERIFY(messages.messages().isEmpty());
        QCOMPARE(w.txtDepartmentID->text() + ' ' + w.txtDepartmentName->text(), copied);
        // Waited for, because the list is deleted after Apply, not at once.
        QTRY_VERIFY(!list);
        // The ward window's mode and buttons are untouched by the list.
        QCOMPARE(w.mode(), RecordWindow::Mode::Adding);
        QVERIFY(w.cmdSave->isEnabled());
    }
}

void tst_PickList::closeCopiesNothing()
{
    TempDatabase db;
    addDepartments(db);
    MessageRecorder messages;
    frmWardsMaintenance w;
    w.cmdAddNew->click();
    QPointer<PickList> list = openList(w);
    clickRow(list->grid, 0);
    list->cmdClose->click();
    QTRY_VERIFY(!list);
    QVERIFY(w.txtDepartmentID->text().isEmpty());
    QVERIFY(messages.messages().isEmpty());
}

void tst_PickList::secondPressBringsSameList()
{
    TempDatabase db;
    addDepartments(db);
    MessageRecorder messages;
    frmWardsMaintenance w;
    w.cmdAddNew->click();
    PickList *first = openList(w);
    first->cboSearchType->setCurrentIndex(1);
    QTest::keyClicks(first->txtSearch, "O");
    clickRow(first->grid, 0);
    PickList *second = openList(w);
    // The second press brings up the same object, with the search text and the pick kept from the
    // first.
    QCOMPARE(second, first);
    QCOMPARE(second->txtSearch->text(), QStringLiteral("O"));
    QVERIFY(second->rowChosen());
    second->close();
}

void tst_PickList::neverWritesIntoClosedWindow()
{
    TempDatabase db;
    addDepartments(db);
    MessageRecorder messages;
    auto *w = new frmWardsMaintenance;
    w->cmdAddNew->click();
    QPointer<PickList> list = openList(*w);
    clickRow(list->grid, 0);
    delete w; // the list goes with the window that opened it
    // The list is either deleted at once or hidden and deleted later; the wait below covers both.
    QVERIFY(!list || !list->isVisible());
    QTRY_VERIFY(!list);
    QVERIFY(messages.messages().isEmpty());
}

// What the caller gives is the list's whole contract with it: accepts may refuse the row (the
// list stays open), take gets the row chosen, closed runs on "&Close" alone; none runs once the
// caller has gone, and a list given nothing closes on Apply having done nothing else.
void tst_PickList::chosenIsTheCallersOnly_data()
{
    QTest::addColumn<QString>("given"); // none, all, refusing
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("calls"); // the parts of Chosen run, with the row each saw
    QTest::addColumn<bool>("staysOpen");
    QTest::newRow("nothing given") << "none"
                                   << "apply" << QStringList{} << false;
    QTest::newRow("taken") << "all"
                           << "apply"
                           << QStringList{"accepts DEP0002", "fill Oncology", "take DEP0002"}
                           << false;
    QTest::newRow("refused") << "refusing"
                             << "apply" << QStringList{"accepts DEP0002"} << true;
    QTest::newRow("closed") << "all"
                            << "close" << QStringList{"closed"} << false;
    QTest::newRow("closed, nothing given") << "none"
                                           << "close" << QStringList{} << false;
    QTest::newRow("caller gone") << "all"
                                 << "apply after the caller went" << QStringList{} << false;
    // A list without a close control of its own runs "&Close" when it closes otherwise.
    QTest::newRow("frame closed, no close control") << "all"
                                                    << "frame" << QStringList{"closed"} << false;
    QTest::newRow("caller gone, no close control") << "all"
                                                   << "caller goes" << QStringList{} << false;
}

void tst_PickList::chosenIsTheCallersOnly()
{
    QFETCH(QString, given);
    QFETCH(QString, action);
    QFETCH(QStringList, calls);
    QFETCH(bool, staysOpen);
    TempDatabase db;
    addDepartments(db);
    MessageRecorder messages;
    auto *caller = new QWidget;
    auto *box = new QLineEdit(caller);
    // closeBox is off only for the two rows that test a list without its own close control.
    QPointer<PickList> list =
        new PickList(caller, {.name = QStringLiteral("frmTestList"),
                              .open = sharedRows(openDepartments, rsDepartments),
                              .closeBox = action != "frame" && action != "caller goes"});
    // Closing deletes the list, so the QPointer shows whether the list is still open.
    list->setAttribute(Qt::WA_DeleteOnClose);
    QStringList ran;
    // Every text change of the box is recorded, so a fill lands in ran between accepts and take.
    connect(box, &QLineEdit::textChanged, [&](const QString &text) { ran << "fill " + text; });
    if (given != "none")
        list->setChosen(
            {.accepts =
                 [&](const Recordset &row) {
                     ran << "accepts " + row.text(u"DepartmentID");
                     return given != "refusing";
                 },
             .fills = {{"DepartmentName", box}},
             .take =
                 [&](const RecordsetPtr &rows) { ran << "take " + rows->text(u"DepartmentID"); },
             .closed = [&] { ran << "closed"; }});
    list->show();
    clickRow(list->grid, 1);
    if (action == "close") {
        list->cmdClose->click();
    } else if (action == "frame") {
        list->close();
    } else if (action == "caller goes") {
        // std::exchange leaves caller null, so the delete at the end does nothing more.
        delete std::exchange(caller, nullptr);
    } else {
        // For "apply after the caller went", the caller is deleted first and Apply is then called
        // directly, if the list still exists.
        if (action != "apply")
            delete std::exchange(caller, nullptr);
        if (list)
            list->apply();
    }
    QCOMPARE(ran, calls);
    QVERIFY(messages.messages().isEmpty());
    // Runs the deferred deletions, so the QPointer tells whether the list closed.
    flushDeletes();
    QCOMPARE(!list.isNull(), staysOpen);
    delete list;
    delete caller;
}

void tst_PickList::enterOrDoubleClickApplies_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("double-click") << "double";
    QTest::newRow("arrow then Enter in the grid") << "enter";
    QTest::newRow("pick, then Enter in the search box") << "search";
}

void tst_PickList::enterOrDoubleClickApplies()
{
    QFETCH(QString, how);
    TempDatabase db;
    addDepartments(db);
    MessageRecorder messages;
    frmWardsMaintenance w;
    w.cmdAddNew->click();
    QPointer<PickList> list = openList(w);
    QVERIFY(QTest::qWaitForWindowActive(list));
    if (how == "double") {
        // A single click, then a double-click, on the centre of row 1.
        const QPoint at = list->grid->visualRect(list->grid->model()->index(1, 0)).center();
        QTest::mouseClick(list->grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->grid->viewport(), Qt::LeftButton, {}, at);
    } else if (how == "enter") {
        list->grid->setFocus();
        clickRow(list->grid, 0);
        QTest::keyClick(list->grid, Qt::Key_Down); // the row moved to is the row chosen
        QTest::keyClick(list->grid, Qt::Key_Return);
    } else {
        clickRow(list->grid, 1);
        list->txtSearch->setFocus();
        // Enter in the search box applies the row picked in the grid.
        QTest::keyClick(list->txtSearch, Qt::Key_Return);
    }
    QTRY_VERIFY(!list);
    QVERIFY(messages.messages().isEmpty());
    QCOMPARE(w.txtDepartmentID->text(), QStringLiteral("DEP0002"));
}

// Escape closes a list as its "&Close" does: nothing is copied.
void tst_PickList::escapeActsAsClose()
{
    TempDatabase db;
    addDepartments(db);
    MessageRecorder messages;
    frmWardsMaintenance w;
    w.cmdAddNew->click();
    QPointer<PickList> list = openList(w);
    QVERIFY(QTest::qWaitForWindowActive(list));
    clickRow(list->grid, 1);
    QTest::keyClick(list->grid, Qt::Key_Escape);
    QTRY_VERIFY(!list);
    QVERIFY(messages.messages().isEmpty());
    QVERIFY(w.txtDepartmentID->text().isEmpty());
}

void tst_PickList::callerActiveAgainWithItsFocusShown_data()
{
    // The menu entry that opens the window in the main window's work area, as a clerk opens it;
    // none: the wards window on its own.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("accountType"); // chosen by keys after Add New, where given
    QTest::addColumn<QString>("button");      // the "..." that opens the list
    QTest::addColumn<QString>("box");         // the box the choice fills
    QTest::addColumn<QString>("filled");      // with this, after a choice
    QTest::addColumn<int>("key"); // pressed in the list, its rows in focus, the second chosen
    QTest::addColumn<bool>("chosen");
    const QString wards = "cmdDepartmentSearchWizard";
    QTest::newRow("Return on the grid") << ""
                                        << "" << wards << "txtDepartmentID"
                                        << "DEP0002" << int(Qt::Key_Return) << true;
    QTest::newRow("Alt+A (Apply)") << ""
                                   << "" << wards << "txtDepartmentID"
                                   << "DEP0002" << int(Qt::Key_A) << true;
    QTest::newRow("Escape (Close)") << ""
                                    << "" << wards << "txtDepartmentID"
                                    << "DEP0002" << int(Qt::Key_Escape) << false;
    // A "..." that is the last control of a window in the work area: the walk after it wraps
    // inside that window, never into the main window's header or panels.
    for (const auto &[tag, key, chosen] : {std::tuple{"Return", Qt::Key_Return, true},
                                           std::tuple{"Escape", Qt::Key_Escape, false}}) {
        // Init-captures copy the tuple's parts, so each row maker carries its own key and outcome.
        const auto row = [tag = tag, key = key, chosen = chosen](
                             const char *what, const char *entry, const char *type,
                             const char *button, const char *box, const QString &filled) {
            QTest::newRow(qPrintable(QStringLiteral("%1, from the menu: %2").arg(what, tag)))
                << entry << type << button << box << filled << int(key) << chosen;
        };
        row("outpatient's doctor", "mnuOutpatientsMaintenance", "", "cmdDoctorSearchWizard",
            "txtAssignedDoctorID", "DOC0002");
        row("inpatient's company", "mnuInpatientsMaintenance", "Corporate",
            "cmdCompanySearchWizard", "txtCompanyID", "COM0002");
        // The box is expected to show the second entry of the specialization list.
        row("doctor's specialization", "mnuDoctorsMaintenance", "", "cmdSpecializationWizard",
            "txtDoctorSpecialization", doctorSpecializations.value(1));
    }
}

// However a list closes, the window that opened it is active again with its focus shown: after a
// choice on the control Tab reaches from the "..." that opened the list, inside the window that
// opened it, else on the "..." itself.
void tst_PickList::callerActiveAgainWithItsFocusShown()
{
    QFETCH(QString, entry);
    QFETCH(QString, accountType);
    QFETCH(QString, button);
    QFETCH(QString, box);
    QFETCH(QString, filled);
    QFETCH(int, key);
    QFETCH(bool, chosen);
    TempDatabase db;
    addDepartments(db);
    for (int i = 1; i <= 2; ++i) {
        db.insert("Doctors_Maintenance", {{"DoctorID", QStringLiteral("DOC000%1").arg(i)},
                                          {"DoctorCategory", "Permanent"}});
        db.insert("Companies_Maintenance", {{"CompanyID", QStringLiteral("COM000%1").arg(i)}});
    }
    MessageRecorder messages;
    // Closes every window however the test ends, even when a check returns early.
    const auto dropWindows = qScopeGuard([] { closeEveryWindow(); });
    std::unique_ptr<frmWardsMaintenance> alone;
    QWidget *w = nullptr;
    if (entry.isEmpty()) {
        alone = std::make_unique<frmWardsMaintenance>();
        w = alone.get();
        w->show();
    } else {
        // The menu path: windows are registered, the administrator signs in, the main window
        // opens, and the menu entry opens the window under test in the work area.
        registerAllWindows();
        signInAs(QStringLiteral("Administrator"));
        frmMDI *mdi = frmMDI::openMainWindow();
        QVERIFY(QTest::qWaitForWindowActive(mdi));
        auto *menuEntry = mdi->findChild<QAction *>(entry);
        QVERIFY(menuEntry && menuEntry->isEnabled());
        menuEntry->trigger();
        QVERIFY(mdi->mdiArea->activeSubWindow());
        w = mdi->mdiArea->activeSubWindow()->widget();
    }
    QVERIFY(QTest::qWaitForWindowActive(w->window()));
    // Keys go to the top-level window, so Tab and Shift+Tab move through Qt's focus chain as real
    // keystrokes would.
    QWindow *keys = w->window()->windowHandle();
    w->findChild<QPushButton *>("cmdAddNew")->click();
    if (!accountType.isEmpty()) {
        auto *types = w->findChild<QComboBox *>("cboAccountType");
        types->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(types, accountType);
        QCOMPARE(types->currentText(), accountType);
    }
    auto *opener = w->findChild<QPushButton *>(button);
    QVERIFY(opener && opener->isEnabled());
    opener->setFocus(Qt::TabFocusReason);
    // after is what Tab reaches from the "..."; it must sit inside the window under test.
    // Shift+Tab then returns to the "...", and Space presses it.
    QTest::keyClick(keys, Qt::Key_Tab);
    QPointer<QWidget> after = QApplication::focusWidget();
    QVERIFY(after && after != opener);
    QVERIFY2(w->isAncestorOf(after), qPrintable(after->objectName()));
    QTest::keyClick(keys, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), opener);
    QTest::keyClick(keys, Qt::Key_Space);
    // The list is whatever window becomes active once the "..." is pressed.
    QTRY_VERIFY(QApplication::activeWindow() && QApplication::activeWindow() != w->window());
    QPointer<QWidget> list = QApplication::activeWindow();
    // The second row, chosen as a clerk chooses it.
    if (auto *pickList = qobject_cast<PickList *>(list.data())) {
        pickList->grid->setFocus();
        clickRow(pickList->grid, 1);
    } else {
        auto *rows = list->findChild<QAbstractItemView *>();
        QVERIFY(rows);
        rows->setFocus(Qt::TabFocusReason); // the first row current, not chosen
        QTest::keyClick(rows, Qt::Key_Down);
    }
    // Alt goes with A only, the access key of Apply; Return and Escape are sent bare.
    QTest::keyClick(list->windowHandle(), Qt::Key(key),
                    key == Qt::Key_A ? Qt::AltModifier : Qt::NoModifier);
    QTRY_VERIFY2(!list, qPrintable(messages.texts().join(u'\n')));
    auto *filledBox = w->findChild<QLineEdit *>(box);
    QVERIFY(filledBox);
    QCOMPARE(filledBox->text(), chosen ? filled : QString());
    QTRY_VERIFY(w->isActiveWindow());
    // After a choice, focus must land on what Tab reached from the "..."; after Escape, on the
    // "..." itself.
    QTRY_COMPARE(QApplication::focusWidget(), chosen ? after.data() : opener);
    QWidget *focus = QApplication::focusWidget();
    QStyleOption drawn;
    // initFrom reads the widget's focus state, and State_KeyboardFocusChange means the focus is
    // drawn as a keyboard focus.
    drawn.initFrom(focus);
    QVERIFY(drawn.state.testFlags(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange));
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.texts().join(u'\n')));
}

// A list stays above the window it was opened from, as a dialog above its parent.
void tst_PickList::ownedByItsOpener()
{
    TempDatabase db;
    addDepartments(db);
    MessageRecorder messages;
    frmWardsMaintenance w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.cmdAddNew->click();
    QPointer<PickList> list = openList(w);
    QVERIFY(list && list->windowHandle());
    // Qt's transient parent of the list's window is the ward window's, which keeps the list above
    // that window.
    QCOMPARE(list->windowHandle()->transientParent(), w.windowHandle());
    list->close();
}

// Every list whose criterion box also takes typing: text typed over a chosen criterion unchooses
// it, so the search then filters nothing, until an item is chosen from the list again.
void tst_PickList::typingOverCriterionChoosesNone_data()
{
    QTest::addColumn<ListMaker>("make");
    const auto row = [](const char *name, ListMaker make) { QTest::newRow(name) << make; };
    // The two ward lists both search within DEP0001, the department of the one ward inserted
    // below.
    const auto department = [] { return QStringLiteral("DEP0001"); };
    row("wards of the rooms window",
        [=](QWidget *c) { return new frmWardSearchWizard(c, department); });
    row("wards of the admission",
        [=](QWidget *c) { return new frmWardsSearchWizardAdmit(c, department); });
    row("outpatients of registration",
        [](QWidget *c) { return new frmOutpatientsSearchWizard(c); });
    row("outpatients of the bill", [](QWidget *c) { return new frmOutpatientSearchBilling(c); });
    row("outpatients of added medicines",
        [](QWidget *c) { return new frmOutpatientSearchMeds(c); });
    row("outpatients of added services",
        [](QWidget *c) { return new frmOutpatientsSearchAndFind(c); });
    row("outpatients of medicine edits",
        [](QWidget *c) { return new frmOutpatientsSearchMeds(c); });
    row("services of added services", [](QWidget *c) { return new frmServicesSearchAndFind(c); });
    row("services of outpatient services",
        [](QWidget *c) { return new frmServicesSearchNFind(c); });
    row("services of service edits", [](QWidget *c) { return new frmServicesSearchWizard(c); });
}

void tst_PickList::typingOverCriterionChoosesNone()
{
    QFETCH(ListMaker, make);
    TempDatabase db;
    addDepartments(db);
    // One row each of wards, outpatients and services, so every list starts with exactly one row.
    db.insert("Wards_Maintenance", {{"WardID", "WRD0001"},
                                    {"WardNo", 4},
                                    {"DepartmentID", "DEP0001"},
                                    {"DepartmentName", "Surgery"}});
    db.insert("Outpatients_Maintenance",
              {{"PatientID", "OUT0001"}, {"FirstName", "Sunil"}, {"Surname", "Silva"}});
    db.insert("Services_Maintenance",
              {{"ServiceID", "SER0001"}, {"ServiceName", "X-Ray"}, {"Amount", 900}});
    MessageRecorder messages;
    QWidget caller;
    std::unique_ptr<PickList> list(make(&caller));
    QComboBox *criteria = list->cboSearchType;
    QVERIFY(criteria->isEditable());
    // This text is shown while no criterion is chosen.
    QCOMPARE(criteria->currentText(), QStringLiteral("-----------SELECT------------"));
    QCOMPARE(list->grid->model()->rowCount(), 1);

    criteria->setCurrentIndex(0); // chosen from the drop-down
    // Selecting everything before typing makes "Zq" replace the chosen text, leaving index -1.
    criteria->lineEdit()->selectAll();
    QTest::keyClicks(criteria->lineEdit(), "Zq");
    QCOMPARE(criteria->currentIndex(), -1);
    QCOMPARE(criteria->currentText(), QStringLiteral("Zq"));
    QTest::keyClicks(list->txtSearch, "Zz");
    // With no criterion, "Zz" still leaves the one row listed.
    QCOMPARE(list->grid->model()->rowCount(), 1);

    // Chosen again, the criterion filters the next change of the search.
    criteria->setCurrentIndex(0);
    QTest::keyClicks(list->txtSearch, "z");
    // The search text is now "Zzz", searched under criterion 0, so the one row no longer matches.
    QCOMPARE(list->grid->model()->rowCount(), 0);
    QVERIFY(messages.messages().isEmpty());
}

void tst_PickList::misnamedFillIsNoticed_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("broken");
    QTest::newRow("as declared") << "DepartmentName"
                                 << "";
    QTest::newRow("other case") << "departmentname"
                                << "";
    QTest::newRow("no such column") << "DepartmentNam"
                                    << "DepartmentNam";
}

void tst_PickList::misnamedFillIsNoticed()
{
    QFETCH(QString, column);
    QFETCH(QString, broken);
    TempDatabase db;
    addDepartments(db);
    frmWardsMaintenance w;
    PickList list(&w, {.name = "frmTestList", .open = sharedRows(openDepartments, rsDepartments)});
    // Only a broken fill logs the warning; expecting it keeps that warning from failing the test.
    if (!broken.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^frmTestList fills from "));
    list.setChosen({.fills = {{"DepartmentID", w.txtDepartmentID}, {column, w.txtDepartmentName}}});
    QCOMPARE(list.brokenFills(), broken.isEmpty() ? QStringList() : QStringList{broken});
    // Apply still fills what it can, and nothing is written through the broken fill.
    list.show();
    // Row 1 is DEP0002 Oncology; the broken fill leaves the name box empty.
    applyPick(&list, 1);
    QCOMPARE(w.txtDepartmentID->text(), QStringLiteral("DEP0002"));
    QCOMPARE(w.txtDepartmentName->text(), broken.isEmpty() ? "Oncology" : "");
}

namespace {
// Opens every registered window and presses each of its search and wizard buttons; every list
// that opens is checked, then closed. Gives the names of the lists opened.
QSet<QString> checkEveryList(const std::function<void(const QString &window, PickList *)> &check)
{
    // Each button is pressed whatever state its window keeps it in.
    statesSetByTest();
    // Windows are registered and the role is set before any window is shown.
    registerAllWindows();
    currentUserRole = QStringLiteral("Administrator");
    const QRegularExpression opener(QStringLiteral("Wizard|Search"),
                                    QRegularExpression::CaseInsensitiveOption);
    QSet<QString> lists;
    for (const QString &name : registeredWindowNames()) {
        QPointer<QWidget> window = showWindow(name);
        // QTest::qVerify instead of QVERIFY, whose bare return cannot compile in a function that
        // returns a set.
        if (!QTest::qVerify(!window.isNull(), "window", qPrintable(name), __FILE__, __LINE__))
            return lists;
        // QPointer buttons, because a click can close the window and delete the rest of its
        // buttons.
        for (const QPointer<QAbstractButton> button : window->findChildren<QAbstractButton *>()) {
            if (!button || !opener.match(button->objectName()).hasMatch())
                continue;
            // Enabled by force, so a button the window keeps disabled is pressed all the same.
            button->setEnabled(true);
            button->click();
            QList<QPointer<PickList>> opened;
            // Every visible PickList among the top-level windows counts as opened by this press.
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *list = qobject_cast<PickList *>(top); list && list->isVisible())
                    opened << list;
            for (PickList *list : std::as_const(opened))
                if (list) {
                    lists << list->objectName();
                    check(name, list);
                    delete list;
                }
            // The click may have closed the window; after the first failure the walk stops.
            if (!window || QTest::currentTestFailed())
                break;
        }
        closeLeftoverWindows();
        if (QTest::currentTestFailed())
            break;
    }
    // The number of distinct lists is logged.
    qInfo("%lld lists opened", qint64(lists.size()));
    return lists;
}
} // namespace

void tst_PickList::everyListFillsFromColumnsItsRowsHave()
{
    // Every list that opens must fill its window's boxes from columns its rows have.
    TempDatabase db;
    MessageRecorder messages;
    const QSet<QString> lists = checkEveryList([](const QString &name, PickList *list) {
        // brokenFills lists the fill columns that the list's rows lack.
        QVERIFY2(list->brokenFills().isEmpty(),
                 qPrintable(name + ": " + list->objectName() + " fills from " +
                            list->brokenFills().join(", ")));
    });
    // The walk reaches the lists of every kind of window, not only the first it tries.
    for (const char *list :
         {"frmDepartmentSearchWizardWards", "frmRoomsSearchWizard", "frmInpatientSearchBilling",
          "frmServicesSearchNFind", "frmDoctorSearchChanneling", "frmMedicinesSearchMeds"})
        QVERIFY2(lists.contains(QLatin1String(list)), list);
}

// In every list's grid Tab and Shift+Tab go on to the list's other controls.
void tst_PickList::tabLeavesEveryListsGrid()
{
    TempDatabase db;
    addOneRowEverywhere(db); // a grid with no row lets Tab through whatever it does
    MessageRecorder messages;
    int grids = 0;
    checkEveryList([&grids](const QString &name, PickList *list) {
        if (!QTest::qWaitForWindowActive(list))
            QFAIL(qPrintable(list->objectName() + " is not active"));
        // An empty fault means Tab and Shift+Tab both left the grid.
        const QString fault = tabOutOfGridFault(list->grid);
        QVERIFY2(fault.isEmpty(), qPrintable(name + ": " + list->objectName() + ": " + fault));
        ++grids;
    });
    // At least ten grids must have been checked, so a walk that reached almost no lists fails.
    QVERIFY(grids >= 10);
}

void tst_PickList::loadingListKeepsMovesWithinItsRows_data()
{
    QTest::addColumn<RecordWindowMaker>("make");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("idColumn");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("launcher");
    QTest::addColumn<QString>("list");
    QTest::newRow("inpatients") << RecordWindowMaker([] { return new frmInpatientsMaintenance; })
                                << "Inpatients_Maintenance"
                                << "PatientID"
                                << "INP"
                                << "cmdLaunchInpatientSearch"
                                << "frmInpatientSearchWizard";
    QTest::newRow("outpatients") << RecordWindowMaker([] { return new frmOutpatientsMaintenance; })
                                 << "Outpatients_Maintenance"
                                 << "PatientID"
                                 << "OUT"
                                 << "cmdLaunchOutpatientSearch"
                                 << "frmOutpatientsSearchWizard";
    QTest::newRow("doctors") << RecordWindowMaker([] { return new frmDoctorsMaintenance; })
                             << "Doctors_Maintenance"
                             << "DoctorID"
                             << "DOC"
                             << "cmdLaunchDocSearch"
                             << "frmDoctorSearchWizard";
}

// A clerk who searched "am" and presses Next sees the next one the search found, never one it
// did not find.
void tst_PickList::loadingListKeepsMovesWithinItsRows()
{
    QFETCH(RecordWindowMaker, make);
    QFETCH(QString, table);
    QFETCH(QString, idColumn);
    QFETCH(QString, prefix);
    QFETCH(QString, launcher);
    QFETCH(QString, list);
    TempDatabase db;
    // Searching "am" under the first name finds 0001 Amara and 0003 Amal, as the moves below
    // trace; Sunil and Kamal are not found, though Kamal holds "am" inside.
    const QStringList names{"Amara", "Sunil", "Amal", "Kamal"};
    for (qsizetype i = 0; i < names.size(); ++i)
        db.insert(table, {{idColumn, prefix + QStringLiteral("000%1").arg(i + 1)},
                          {"FirstName", names[i]},
                          {"Surname", "Silva"}});
    MessageRecorder messages;
    std::unique_ptr<RecordWindow> w(make());
    auto *launch = w->findChild<QPushButton *>(launcher);
    QVERIFY(launch);
    // The launcher opens the list named in the row.
    PickList *picks = openPickList(launch, list);
    QVERIFY(picks);
    picks->cboSearchType->setCurrentIndex(1); // the first name
    QTest::keyClicks(picks->txtSearch, "am");
    // Row 0 of the search is Amara, so the window loads ID 0001.
    applyPick(picks, 0);
    QLineEdit *id = w->findChild<QLineEdit *>(QStringLiteral("txt") + idColumn);
    QVERIFY(id);
    QCOMPARE(id->text(), prefix + "0001");
    QTest::mouseClick(w->cmdNext, Qt::LeftButton);
    // Next skips 0002 Sunil for 0003 Amal, the next row the search found.
    QCOMPARE(id->text(), prefix + "0003");
    QTest::mouseClick(w->cmdNext, Qt::LeftButton);
    // Past the last row found, the window says so and keeps 0003.
    QCOMPARE(messages.last().text, QStringLiteral("This is the last record!"));
    QCOMPARE(id->text(), prefix + "0003");
    QTest::mouseClick(w->cmdPrevious, Qt::LeftButton);
    QTest::mouseClick(w->cmdPrevious, Qt::LeftButton);
    QCOMPARE(messages.last().text, QStringLiteral("This is the first record!"));
    // Two Previous presses: the first goes back to 0001 and the second says it is the first
    // record.
    QCOMPARE(id->text(), prefix + "0001");
    // Last reads the whole table again.
    QTest::mouseClick(w->cmdLast, Qt::LeftButton);
    // Last ends on 0004 Kamal, a row the search did not find.
    QCOMPARE(id->text(), prefix + "0004");
}

QTEST_MAIN(tst_PickList)
#include "tst_PickList.moc"
