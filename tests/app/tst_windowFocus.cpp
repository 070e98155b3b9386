#include "ShellFixture.h"
#include "common/KeyFilter.h"
#include "common/PickList.h"
#include "common/RecordWindow.h"
#include "common/RecordsetModel.h"
#include "common/WindowRegistry.h"
#include "data/Variables.h"
#include "reports/Reports.h"
#include "shell/MainMenus.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyleOption>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <memory>

namespace {
// A box that only shows a value (a drop-down list's own editor is the list's business).
bool isReadOnly(const QWidget *w)
{
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->isReadOnly() && !qobject_cast<const QComboBox *>(e->parentWidget());
    if (auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return e->isReadOnly();
    if (auto *e = qobject_cast<const QTextEdit *>(w))
        return e->isReadOnly();
    if (auto *e = qobject_cast<const QAbstractSpinBox *>(w))
        return e->isReadOnly();
    return false;
}

// A box the user cannot type into: read-only, or disabled.
bool isLocked(const QWidget *w)
{
    return !w->isEnabled() || isReadOnly(w);
}

QString describe(const QWidget *w)
{
    return w ? QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName()
             : QStringLiteral("(none)");
}

// The text a box that takes typing holds; null for any other control.
QString typedText(const QWidget *w)
{
    if (auto *c = qobject_cast<const QComboBox *>(w))
        return c->isEditable() && !c->lineEdit()->isReadOnly() ? c->currentText() : QString();
    if (auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text().isNull() ? QStringLiteral("") : e->text();
    if (auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return e->toPlainText().isNull() ? QStringLiteral("") : e->toPlainText();
    if (auto *e = qobject_cast<const QTextEdit *>(w))
        return e->toPlainText().isNull() ? QStringLiteral("") : e->toPlainText();
    if (auto *e = qobject_cast<const QAbstractSpinBox *>(w))
        return e->text().isNull() ? QStringLiteral("") : e->text();
    return {};
}

// A character the box takes: a digit, or a letter where its filter takes letters only.
char characterFor(const QWidget *w)
{
    // Text typed into a calendar starts its typed date, whose editor Qt never frees: it is given
    // an arrow, which reaches it all the same.
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (qobject_cast<const QCalendarWidget *>(p))
            return 0;
    const QWidget *box = w;
    if (auto *c = qobject_cast<const QComboBox *>(w); c && c->lineEdit())
        box = c->lineEdit();
    const auto *filter = box->findChild<KeyFilter *>(QString(), Qt::FindDirectChildrenOnly);
    return filter && !KeyFilter::accepts(filter->kind(), QChar(u'9')) ? 'a' : '9';
}

// Whether the focus stands in the window on a control the user can act on, drawn by the style as
// the keyboard placed it (a button's frame included).
bool focusShownIn(const QWidget *window, const QWidget *focus)
{
    if (!focus || !window->isAncestorOf(focus) || !focus->isVisible() || isLocked(focus))
        return false;
    QStyleOption drawn;
    drawn.initFrom(focus);
    return drawn.state.testFlags(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
}

// Every record window the main window's menu opens, with the control its focus starts on: the
// first of its keyboard walk that is on, never one of the nine buttons, which a Space typed right
// after opening would press. On an empty table and on one with rows.
struct RecordWindowOpening
{
    const char *entry;
    const char *window;
    const char *empty;
    const char *withRows;
};
const RecordWindowOpening recordWindowOpenings[] = {
    {"mnuInpatientsMaintenance", "frmInpatientsMaintenance", "cmdLaunchInpatientSearch",
     "cmdLaunchInpatientSearch"},
    {"mnuGuardiansMaintenance", "frmGuardiansMaintenance", "cboSearchType", "cboSearchType"},
    {"mnuRegisterAdmitPatient", "frmAdmitPatient", "cmdLaunchInpatientSearch",
     "cmdLaunchInpatientSearch"},
    {"mnuEditMedicalTreatmentRecords", "frmMedicalTreatmentsMaintenance", "cboSearchType",
     "cboSearchType"},
    {"mnuEditServiceTreatmentRecord", "frmServiceTreatmentsMaintenance", "cboSearchType",
     "cboSearchType"},
    {"mnuDischargePatient", "frmDischargeDetailsMaintenance", "cboSearchType", "cboSearchType"},
    {"mnuOutpatientsMaintenance", "frmOutpatientsMaintenance", "cmdLaunchOutpatientSearch",
     "cmdLaunchOutpatientSearch"},
    {"mnuEditMedicalTreatment", "frmMedicalTreatmentsOut", "cboSearchType", "cboSearchType"},
    {"mnuEditServiceTreatmentRecords", "frmServiceTreatmentsOut", "cboSearchType", "cboSearchType"},
    {"mnuDoctorsMaintenance", "frmDoctorsMaintenance", "cmdLaunchDocSearch", "cmdLaunchDocSearch"},
    {"mnuMedicinesMaintenance", "frmMedicinesMaintenance", "cboSearchType", "cboSearchType"},
    {"mnuHopitalServicesMaintenance", "frmServicesMaintenance", "cboSearchType", "cboSearchType"},
    {"mnuDepartmentsMaintenance", "frmDepartmentsMaintenance", "cboSearchType", "cboSearchType"},
    {"mnuWardsMaintenance", "frmWardsMaintenance", "cboSearchType", "cboSearchType"},
    {"mnuRoomsMaintenance", "frmRoomsMaintenance", "cboSearchType", "cboSearchType"},
    {"mnuCorporateMaintenance", "frmCompaniesMaintenance", "cboSearchType", "cboSearchType"},
    {"mnuManageUserAccounts", "frmManageUserAccounts", "cboSearchType", "cboSearchType"},
};

// The widget the first key pressed is given to.
class FirstKey : public QObject
{
public:
    FirstKey() { qApp->installEventFilter(this); }
    ~FirstKey() override { qApp->removeEventFilter(this); }
    QPointer<QWidget> receiver;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && !receiver && watched->isWidgetType())
            receiver = static_cast<QWidget *>(watched);
        return false;
    }
};
} // namespace

// Every window, as it opens from the main window's menus: the focus starts where the user can act,
// and Tab passes over the boxes that only show a value.
class tst_windowFocus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerEveryWindowWithoutPreviews(); }
    void cleanup() { closeEveryWindow(); }
    void tabPassesOverLockedBoxes_data();
    void tabPassesOverLockedBoxes();
    void tabLeavesEveryGrid_data() { tabPassesOverLockedBoxes_data(); }
    void tabLeavesEveryGrid();
    void recordWindowsOpenOnTheirFirstControl_data();
    void recordWindowsOpenOnTheirFirstControl();
    void everyRecordWindowOfTheMenuIsTried();
    void firstKeyLandsInShownFocus_data();
    void firstKeyLandsInShownFocus();
    void separateWindowsOpenWithTheirFocusShown_data();
    void separateWindowsOpenWithTheirFocusShown();
    void windowChosenAgainIsActiveWithItsFocusShown_data();
    void windowChosenAgainIsActiveWithItsFocusShown();
    void dayChooserHandsTheFocusBack_data();
    void dayChooserHandsTheFocusBack();
    void leftoverWindowsTakeTheirListsAlong();
};

void tst_windowFocus::tabPassesOverLockedBoxes_data()
{
    addRowPerWindow();
}

void tst_windowFocus::tabPassesOverLockedBoxes()
{
    QFETCH(QString, window);
    TempDatabase db;
    MessageRecorder messages;
    QPointer<QWidget> w = openAsAdministrator(window);
    QVERIFY(w);
    QCoreApplication::processEvents();

    // No locked box ever takes Tab, whatever state enables it later (a box whose focus is
    // another's, as a picker's own editor, is that one's business).
    for (const QWidget *box : w->findChildren<QWidget *>())
        QVERIFY2(!isReadOnly(box) || box->focusProxy() || !(box->focusPolicy() & Qt::TabFocus),
                 qPrintable(describe(box)));

    // The window opens with the focus where the user can act, and Tab walks only such controls.
    QWidget *start = QApplication::focusWidget();
    QVERIFY2(!start || !isLocked(start), qPrintable(describe(start)));
    for (int i = 0; start && i < 80; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        if (!now || !w || !w->isAncestorOf(now))
            break; // a control that acts on Tab (a grid) or closes nothing more to walk
        QVERIFY2(!isLocked(now), qPrintable(describe(now)));
        if (now == start)
            break;
    }
    QVERIFY(messages.messages().isEmpty());
}

// In every grid Tab and Shift+Tab go on along the window's order, as from any other control:
// the arrows and Page Up/Down move between the rows.
void tst_windowFocus::tabLeavesEveryGrid()
{
    QFETCH(QString, window);
    TempDatabase db;
    addOneRowEverywhere(db); // a grid with no row lets Tab through whatever it does
    MessageRecorder messages;
    QPointer<QWidget> w = openAsAdministrator(window);
    QVERIFY(w);
    // The grids over records (a calendar's own table of days is the calendar's business).
    QList<QTableView *> grids = w->findChildren<QTableView *>();
    grids.removeIf([](const QTableView *g) { return !qobject_cast<RecordsetModel *>(g->model()); });
    if (grids.isEmpty())
        QSKIP("no grid");
    statesSetByTest();
    for (QTableView *grid : grids) {
        // A grid the window keeps disabled until a record is chosen is walked all the same.
        grid->setEnabled(true);
        if (!grid->isVisible())
            continue;
        const QString fault = tabOutOfGridFault(grid);
        QVERIFY2(fault.isEmpty(), qPrintable(grid->objectName() + QStringLiteral(": ") + fault));
    }
}

void tst_windowFocus::recordWindowsOpenOnTheirFirstControl_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QString>("focus");
    int at = 0;
    for (const RecordWindowOpening &o : recordWindowOpenings) {
        if (!inThisPart(at++))
            continue;
        QTest::newRow(qPrintable(QStringLiteral("%1 empty").arg(QLatin1String(o.window))))
            << o.entry << o.window << false << o.empty;
        QTest::newRow(qPrintable(QStringLiteral("%1 with rows").arg(QLatin1String(o.window))))
            << o.entry << o.window << true << o.withRows;
    }
}

// A record window chosen from the main window's menu opens with its focus shown on the first
// control of its keyboard walk that is on (its criteria list where it has one), never on a button
// of its bar, which the next Space would press.
void tst_windowFocus::recordWindowsOpenOnTheirFirstControl()
{
    QFETCH(QString, entry);
    QFETCH(QString, window);
    QFETCH(bool, filled);
    QFETCH(QString, focus);
    TempDatabase db;
    if (filled)
        addOneRowEverywhere(db);
    MessageRecorder messages;
    QPointer<QWidget> w = openFromMenu(entry);
    QVERIFY2(w && w->objectName() == window, qPrintable(entry));
    QTRY_VERIFY(w->isActiveWindow());
    const auto focusName = [&w] {
        QWidget *f = QApplication::focusWidget();
        return f && w && w->isAncestorOf(f) ? f->objectName() : describe(f);
    };
    QTRY_COMPARE(focusName(), focus);
    QVERIFY2(focusShownIn(w, QApplication::focusWidget()),
             qPrintable(describe(QApplication::focusWidget())));
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.texts().join(u'\n')));
}

// The table above holds every record window the main window's menu opens.
void tst_windowFocus::everyRecordWindowOfTheMenuIsTried()
{
    if (!inThisPart(1))
        QSKIP("Another part runs it");
    TempDatabase db;
    MessageRecorder messages;
    QStringList tried;
    for (const RecordWindowOpening &o : recordWindowOpenings)
        tried << QLatin1String(o.entry);
    QStringList missing;
    int recordWindows = 0;
    for (const MenuEntry &e : menuEntries()) {
        if (!e.window)
            continue;
        std::unique_ptr<QWidget> w(createWindow(QLatin1String(e.window)));
        if (!qobject_cast<RecordWindow *>(w.get()))
            continue;
        ++recordWindows;
        if (!tried.contains(QLatin1String(e.name)))
            missing << QLatin1String(e.name);
    }
    QCOMPARE(missing, QStringList());
    QCOMPARE(recordWindows, tried.size());
}

void tst_windowFocus::firstKeyLandsInShownFocus_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("filled");
    int at = 0;
    for (const QString &name : windowsOpenedAsWindows()) {
        if (!inThisPart(at++))
            continue;
        QTest::newRow(qPrintable(name + QStringLiteral(" empty"))) << name << false;
        QTest::newRow(qPrintable(name + QStringLiteral(" filled"))) << name << true;
    }
}

// Every window opens with its focus shown on a control the user can act on, on empty tables and
// filled ones, and the first key typed goes there: into the box, when it is one.
void tst_windowFocus::firstKeyLandsInShownFocus()
{
    QFETCH(QString, window);
    QFETCH(bool, filled);
    TempDatabase db;
    if (filled)
        addOneRowEverywhere(db);
    MessageRecorder messages;
    QPointer<QWidget> w = openAsAdministrator(window);
    QVERIFY(w);
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focusShownIn(w, focus), qPrintable(describe(focus)));

    const char typed = characterFor(focus);
    const QString before = typedText(focus);
    FirstKey first;
    if (typed)
        QTest::keyClick(w->window()->windowHandle(), typed);
    else
        QTest::keyClick(w->window()->windowHandle(), Qt::Key_Right);
    QCOMPARE(describe(first.receiver), describe(focus));
    if (!before.isNull())
        QVERIFY2(typedText(focus) != before && typedText(focus).contains(QLatin1Char(typed)),
                 qPrintable(describe(focus) + QStringLiteral(": ") + typedText(focus)));
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.texts().join(u'\n')));
}

void tst_windowFocus::separateWindowsOpenWithTheirFocusShown_data()
{
    QTest::addColumn<QString>("window");    // opened from the main window
    QTest::addColumn<QStringList>("steps"); // buttons pressed; "pick:" a list's first row
    QTest::newRow("doctor's week")
        << "frmDoctorScheduleMaintenance"
        << QStringList{"pick:cmdDoctorSearchWizard", "cmdSetUpChannelingTimes"};
    QTest::newRow("doctor's specialization")
        << "frmDoctorsMaintenance" << QStringList{"cmdAddNew", "cmdSpecializationWizard"};
    QTest::newRow("outpatient's doctor list")
        << "frmOutpatientsMaintenance" << QStringList{"cmdAddNew", "cmdDoctorSearchWizard"};
}

// A window a window opens beside itself opens as every window does: its focus shown on a control
// the user can act on, where the first key lands.
void tst_windowFocus::separateWindowsOpenWithTheirFocusShown()
{
    if (!inThisPart(1))
        QSKIP("Another part runs it");
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    TempDatabase db;
    addOneRowEverywhere(db);
    MessageRecorder messages;
    QPointer<QWidget> w = openAsAdministrator(window);
    QVERIFY(w);
    for (QString step : std::as_const(steps)) {
        const bool pick = step.startsWith(QStringLiteral("pick:"));
        auto *button = w->findChild<QPushButton *>(step.remove(QStringLiteral("pick:")));
        QVERIFY2(button, qPrintable(step));
        QTest::mouseClick(button, Qt::LeftButton);
        if (pick) {
            QTRY_VERIFY(qobject_cast<PickList *>(QApplication::activeWindow()));
            QPointer<PickList> list = qobject_cast<PickList *>(QApplication::activeWindow());
            applyPick(list, 0);
            QTRY_VERIFY(!list && w->isActiveWindow());
        }
    }
    QTRY_VERIFY(QApplication::activeWindow() && QApplication::activeWindow() != w->window());
    QWidget *opened = QApplication::activeWindow();
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focusShownIn(opened, focus), qPrintable(describe(focus)));
    FirstKey first;
    QTest::keyClick(opened->windowHandle(), Qt::Key_Right);
    QCOMPARE(describe(first.receiver), describe(focus));
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.texts().join(u'\n')));
}

void tst_windowFocus::windowChosenAgainIsActiveWithItsFocusShown_data()
{
    QTest::addColumn<QString>("entry");  // the menu entry of the window chosen again
    QTest::addColumn<QString>("window"); // the window it opens
    QTest::addColumn<QString>("away");   // how the clerk left it meanwhile
    for (const auto &[entry, window] :
         {std::pair{"mnuDepartmentsMaintenance", "frmDepartmentsMaintenance"},
          std::pair{"mnuInpatientsRevenueReports", "frmReportInpatientRevenue"}})
        for (const char *away : {"another window clicked", "minimised"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(window, away)))
                << entry << window << away;
}

// A window already open, chosen again from the main window's menu, is the active window again
// with its focus shown where the clerk left it, however the clerk left it meanwhile.
void tst_windowFocus::windowChosenAgainIsActiveWithItsFocusShown()
{
    if (!inThisPart(2))
        QSKIP("Another part runs it");
    QFETCH(QString, entry);
    QFETCH(QString, window);
    QFETCH(QString, away);
    TempDatabase db;
    MessageRecorder messages;
    signInAs(QStringLiteral("Administrator"));
    frmMDI *mdi = frmMDI::openMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(mdi));
    const auto choose = [mdi](const QString &name) {
        auto *menuEntry = mdi->findChild<QAction *>(name);
        QVERIFY2(menuEntry && menuEntry->isEnabled(), qPrintable(name));
        menuEntry->trigger();
    };
    // The window the clerk sees as the one in front: a child window of the work area, or one of
    // its own.
    const auto inFront = [mdi]() -> QWidget * {
        QWidget *active = QApplication::activeWindow();
        if (active != mdi)
            return active;
        QMdiSubWindow *frame = mdi->mdiArea->activeSubWindow();
        return frame ? frame->widget() : nullptr;
    };
    choose(entry);
    QTRY_VERIFY(inFront() && inFront()->objectName() == window);
    QPointer<QWidget> w = inFront();
    QTRY_VERIFY(focusShownIn(w, QApplication::focusWidget()));
    // The focus moved on by a key, so the window has one of its own the clerk chose.
    QTest::keyClick(w->window()->windowHandle(), Qt::Key_Tab);
    QPointer<QWidget> left = QApplication::focusWidget();
    QVERIFY(left && w->isAncestorOf(left));

    auto *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    QWidget *shown = frame ? static_cast<QWidget *>(frame) : w.data();
    if (away == QLatin1String("minimised")) {
        shown->showMinimized();
        QTRY_VERIFY(shown->isMinimized());
    } else {
        choose(QStringLiteral("mnuWardsMaintenance"));
        QTRY_VERIFY(inFront() && inFront() != w);
        QWidget *other = inFront();
        QVERIFY(QTest::qWaitForWindowActive(other->window()));
        auto *box = other->findChild<QLineEdit *>(QStringLiteral("txtSearch"));
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton);
        QTRY_COMPARE(QApplication::focusWidget(), box);
    }
    if (QApplication::activeWindow() != mdi) {
        mdi->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(mdi));
    }

    choose(entry);
    QTRY_COMPARE(inFront(), w.data());
    QVERIFY(w->window()->isActiveWindow());
    QVERIFY(!shown->isMinimized() && w->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), left.data());
    QVERIFY2(focusShownIn(w, left), qPrintable(describe(left)));
    FirstKey first;
    QTest::keyClick(w->window()->windowHandle(), Qt::Key_Right);
    QCOMPARE(describe(first.receiver), describe(left));
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.texts().join(u'\n')));
}

void tst_windowFocus::dayChooserHandsTheFocusBack_data()
{
    QTest::addColumn<QString>("button"); // pressed in the chooser, Monday chosen
    QTest::addColumn<QString>("focus");  // where the booking window's focus then is
    QTest::newRow("OK") << "cmdOK"
                        << "dtpChosenDate";
    QTest::newRow("Close") << "cmdClose"
                           << "cmdCheckChannelingDays";
}

// The booking window's day chooser hands the focus back as a pick list does: the booking window,
// opened from the menu, is active again with its focus shown, on the date after a day was chosen.
void tst_windowFocus::dayChooserHandsTheFocusBack()
{
    if (!inThisPart(3))
        QSKIP("Another part runs it");
    QFETCH(QString, button);
    QFETCH(QString, focus);
    TempDatabase db;
    db.insert("Doctors_Maintenance", {{"DoctorID", "DOC0001"},
                                      {"DoctorCategory", "Permanent"},
                                      {"ChannelingCharges", "1500"},
                                      {"AppointmentDuration", "30"}});
    db.insert("Doctors_Schedules",
              {{"DoctorID", "DOC0001"}, {"MondayStartTime", "9:0:0"}, {"MondayEndTime", "10:0:0"}});
    MessageRecorder messages;
    signInAs(QStringLiteral("Administrator"));
    frmMDI *mdi = frmMDI::openMainWindow();
    QVERIFY(QTest::qWaitForWindowActive(mdi));
    mdi->findChild<QAction *>(QStringLiteral("mnuManageAppointments"))->trigger();
    QMdiSubWindow *frame = mdi->mdiArea->activeSubWindow();
    QVERIFY(frame);
    QPointer<QWidget> w = frame->widget();
    QCOMPARE(w->objectName(), QStringLiteral("frmChannelingAppointments"));
    choosePick(w->findChild<QPushButton *>(QStringLiteral("cmdLaunchDocSearch")),
               QStringLiteral("frmDoctorSearchChanneling"), QStringLiteral("DOC0001"));
    auto *days = w->findChild<QPushButton *>(QStringLiteral("cmdCheckChannelingDays"));
    QTRY_COMPARE(QApplication::focusWidget(), days);
    QTest::keyClick(mdi->windowHandle(), Qt::Key_Space);
    QTRY_VERIFY(QApplication::activeWindow() && QApplication::activeWindow() != mdi);
    QPointer<QWidget> chooser = QApplication::activeWindow();
    QCOMPARE(chooser->objectName(), QStringLiteral("frmSelectADay"));
    QTest::mouseClick(chooser->findChild<QAbstractButton *>(QStringLiteral("optMonday")),
                      Qt::LeftButton);
    QTest::mouseClick(chooser->findChild<QPushButton *>(button), Qt::LeftButton);
    QTRY_VERIFY(!chooser);
    QTRY_VERIFY(mdi->isActiveWindow());
    QCOMPARE(mdi->mdiArea->activeSubWindow(), frame);
    QWidget *expected = w->findChild<QWidget *>(focus);
    QVERIFY(expected);
    QTRY_COMPARE(QApplication::focusWidget(), expected);
    QVERIFY2(focusShownIn(w, expected), qPrintable(describe(expected)));
    FirstKey first;
    QTest::keyClick(mdi->windowHandle(), Qt::Key_Right); // changes no date
    QCOMPARE(describe(first.receiver), describe(expected));
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.texts().join(u'\n')));
}

// The clean-up after a test deletes a window with the lists its boxes own, never a list before
// its box: a box reaches its list as its window goes (the list of one of them open).
void tst_windowFocus::leftoverWindowsTakeTheirListsAlong()
{
    if (!inThisPart(0))
        QSKIP("Another part runs it");
    int listsGoneFirst = 0;
    QComboBox *open = nullptr;
    for (int i = 0; i < 16; ++i) {
        auto *window = new QWidget;
        auto *box = new QComboBox(window);
        box->addItems({QStringLiteral("Death"), QStringLiteral("Discharged")});
        window->show();
        QWidget *list = box->view()->window(); // a window of its own, owned by the box
        QVERIFY(list != window && list->parentWidget() == box);
        connect(list, &QObject::destroyed, [&listsGoneFirst, window = QPointer(window)] {
            if (window && window->isVisible())
                ++listsGoneFirst;
        });
        open = box;
    }
    QVERIFY(QTest::qWaitForWindowExposed(open->window()));
    open->showPopup();
    QTRY_VERIFY(open->view()->isVisible());
    closeLeftoverWindows();
    QCOMPARE(listsGoneFirst, 0);
}

QTEST_MAIN(tst_windowFocus)
#include "tst_windowFocus.moc"
