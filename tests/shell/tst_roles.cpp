/*
 * Checks, for each sign-in role, which menu entries and shortcut labels stay enabled, and that
 * opening a window by name obeys the same table. A menu entry only counts as enabled when it and
 * every menu above it are enabled. Before any test, each window named by a menu entry or shortcut
 * that is not already built gets a factory returning a plain QWidget, so only the role can stop a
 * window from opening. The last two tests check the menu bar's captions and order, and that a
 * later sign-in keeps none of the previous role's disabled entries.
 */
#include "ShellFixture.h"
#include "app/registerWindows.h"

#include "common/WindowRegistry.h"
#include "shell/MainMenus.h"
#include "shell/ShortcutLabel.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// Every menu entry and shortcut against the role table as the system states it: what each role
// loses. Every window is registered here, so only the role decides.
class TestRoles : public QObject
{
    Q_OBJECT

    // Enabled as a user meets it: the entry and every menu above it.
    static bool reachable(frmMDI &mdi, const MenuEntry &e)
    {
        // Walks from the entry up through its parents by name, looking each one up with menuEntry;
        // a top-level menu has a null parent, which ends the walk. For example, a report item is
        // checked first, then mnuReports.
        for (const MenuEntry *m = &e; m;
             m = m->parent ? menuEntry(QLatin1StringView(m->parent)) : nullptr) {
            auto *action = mdi.findChild<QAction *>(QLatin1StringView(m->name));
            // An action that cannot be found counts the same as a disabled one.
            if (!action || !action->isEnabled())
                return false;
        }
        return true;
    }

    static bool lostWithAMenuAbove(const QStringList &lost, const MenuEntry &e)
    {
        // Uses the same upward walk, so naming one menu in the lost list also covers every entry
        // under it. Listing "mnuReports" makes every report item count as lost.
        for (const MenuEntry *m = &e; m;
             m = m->parent ? menuEntry(QLatin1StringView(m->parent)) : nullptr)
            if (lost.contains(QLatin1StringView(m->name)))
                return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        registerAllWindows();
        QStringList names;
        for (const MenuEntry &e : menuEntries())
            if (e.window)
                names << QLatin1StringView(e.window);
        for (const ShortcutEntry &s : shortcutEntries())
            if (s.window)
                names << QLatin1StringView(s.window);
        for (const QString &name : names)
            if (!isWindowBuilt(name))
                registerWindow(name, [] { return new QWidget; });
    }

    // Drops the main window after each row, so the next row's signInAs starts with no frame left
    // over.
    void cleanup() { dropMainWindow(); }

    void roleTable_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QList<int>>("lostShortcuts");
        QTest::addColumn<QStringList>("lostMenus");
        QTest::addColumn<QString>("welcome");

        QTest::newRow("Administrator")
            << "Administrator" << QList<int>{} << QStringList{} << "Welcome, Administrator";
        // Shortcut numbers are positions 0 to 9, used both in shortcutName and in shortcutEntries;
        // each listed number must show a disabled label.
        QTest::newRow("Cashier") << "Cashier" << QList<int>{0, 1, 2, 4, 5}
                                 << QStringList{"mnuPatientAdmission", "mnuTreatment",
                                                "mnuDischargePatient", "mnuOutpatientsMaintenance",
                                                "mnuTreatments",       "mnuChanneling",
                                                "mnuReports",          "mnuManageUserAccounts",
                                                "mnuMaintenance",      "mnuSearchEngine",
                                                "mnuBackupDatabase"}
                                 << "Welcome, Cashier";
        QTest::newRow("Receptionist")
            << "Receptionist" << QList<int>{0, 1, 3, 4}
            << QStringList{"mnuInpatients",    "mnuOutpatients",        "mnuPayments",
                           "mnuReports",       "mnuManageUserAccounts", "mnuMaintenance",
                           "mnuBackupDatabase"}
            << "Welcome, Receptionist";
        QTest::newRow("Inpatient Staff")
            << "Inpatient Staff" << QList<int>{1, 2, 3, 4, 5}
            << QStringList{"mnuOutpatients",  "mnuChanneling",    "mnuPayments",
                           "mnuReports",      "mnuMaintenance",   "mnuManageUserAccounts",
                           "mnuSearchEngine", "mnuBackupDatabase"}
            << "Welcome, Inpatient Staff";
        QTest::newRow("Outpatient Staff")
            << "Outpatient Staff" << QList<int>{0, 2, 3, 4, 5}
            << QStringList{"mnuInpatients",   "mnuChanneling",    "mnuPayments",
                           "mnuReports",      "mnuMaintenance",   "mnuManageUserAccounts",
                           "mnuSearchEngine", "mnuBackupDatabase"}
            << "Welcome, Outpatient Staff";

        // Any other designation fails closed: only the ways out stay.
        QStringList everything;
        // Gathers every top-level menu, that is every named entry with no parent, as the starting
        // point for the fail-closed row.
        for (const MenuEntry &e : menuEntries())
            if (e.name && !e.parent)
                everything << QLatin1StringView(e.name);
        // The User Account menu itself stays reachable, but its two entries listed just below are
        // lost. Signing out therefore stays possible.
        everything.removeAll(QStringLiteral("mnuUserAccount"));
        everything << "mnuManageUserAccounts"
                   << "mnuChangePassword";
        // The role name is matched with case, so "administrator" in small letters gets the
        // fail-closed row: shortcuts 0 to 6 lost and an empty welcome.
        QTest::newRow("administrator, small letter")
            << "administrator" << QList<int>{0, 1, 2, 3, 4, 5, 6} << everything << "";
    }

    void roleTable()
    {
        QFETCH(QString, role);
        QFETCH(QList<int>, lostShortcuts);
        QFETCH(QStringList, lostMenus);
        QFETCH(QString, welcome);
        TempDatabase db; // the built windows open on it
        MessageRecorder messages;
        signInAs(role);
        frmMDI mdi;

        // Each of the ten labels must be enabled exactly when its number is missing from the lost
        // list; the label text is printed when a label does not match.
        for (int i = 0; i < 10; ++i) {
            auto *label = mdi.findChild<ShortcutLabel *>(shortcutName(i));
            QVERIFY(label);
            QVERIFY2(label->isEnabled() == !lostShortcuts.contains(i), qPrintable(label->text()));
        }
        int checked = 0;
        for (const MenuEntry &e : menuEntries()) {
            if (!e.name)
                continue;
            const bool expected = !lostWithAMenuAbove(lostMenus, e);
            QVERIFY2(reachable(mdi, e) == expected, e.name);
            ++checked;
        }
        // Fixes the number of named entries at 98, so this row fails if an entry is added to the
        // table or removed from it.
        QCOMPARE(checked, 98);
        QCOMPARE(mdi.lblDesignation->text(), welcome);

        // Opening by name, as another window or a shortcut does, obeys the same table.
        QHash<QString, bool> kept;
        // A window can sit under more than one entry. It stays open to the user if any one of
        // those entries is reachable, so the results are OR-ed, starting from false.
        for (const MenuEntry &e : menuEntries())
            if (e.window)
                kept[QLatin1StringView(e.window)] |= reachable(mdi, e);
        for (int i = 0; i < 10; ++i)
            if (const char *window = shortcutEntries()[size_t(i)].window)
                kept[QLatin1StringView(window)] |= !lostShortcuts.contains(i);
        // A non-null result from showWindow means the window opened; it must open exactly for the
        // names the role keeps.
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            QVERIFY2(bool(showWindow(it.key())) == it.value(), qPrintable(it.key()));
        // The payment windows, handed a bill by the bill windows, open as those windows do.
        const std::pair<const char *, const char *> payments[] = {
            {"frmIPDCreateBill", "mnuManagePatientBill"},
            {"frmOPDCreateBill", "mnuManagePatientsBill"}};
        // These windows are reached only through bill windows. Each is expected to open exactly
        // when its paired bill-management entry is reachable.
        for (const auto &[window, entry] : payments)
            QVERIFY2(bool(showWindow(QLatin1StringView(window))) ==
                         reachable(mdi, *menuEntry(QLatin1StringView(entry))),
                     window);
    }

    void menuBarInOrder()
    {
        signInAs(QStringLiteral("Administrator"));
        frmMDI mdi;
        QStringList captions;
        for (QAction *a : mdi.menuBar()->actions())
            captions << a->text();
        // Captions keep their '&' mnemonics, so the comparison also checks each menu's access key.
        QCOMPARE(captions,
                 (QStringList{"&Inpatients", "&Outpatients", "&Channeling", "&Payments", "&Reports",
                              "&Maintenance", "&User Account", "&Tools", "&Windows", "&Help"}));
        auto *tools = mdi.findChild<QMenu *>(QStringLiteral("mnuTools"));
        QStringList toolEntries;
        // Separators are recorded as "-" so that the grouping is compared as well as the order.
        for (QAction *a : tools->actions())
            toolEntries << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(toolEntries, (QStringList{"Search Engine", "-", "Microsoft Magnifier", "-",
                                           "Microsoft Narrator", "-", "System Media Player", "-",
                                           "Calendar", "-", "System Calculator", "-",
                                           "System Notepad", "-", "Backup Database"}));
    }

    void nextUserInheritsNothing()
    {
        signInAs(QStringLiteral("Cashier"));
        {
            // The Cashier frame is destroyed at the end of this block, before the Administrator
            // frame is built.
            frmMDI cashier;
            QVERIFY(!cashier.findChild<QAction *>(QStringLiteral("mnuReports"))->isEnabled());
        }
        signInAs(QStringLiteral("Administrator"));
        frmMDI admin;
        for (QAction *a : admin.findChildren<QAction *>())
            if (a->objectName().startsWith(QLatin1StringView("mnu")))
                QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        // All ten shortcut labels, the ones the Cashier lost included, must be enabled again for
        // the Administrator.
        for (int i = 0; i < 10; ++i)
            QVERIFY(admin.lblShortcut[size_t(i)]->isEnabled());
    }
};

QTEST_MAIN(TestRoles)
#include "tst_roles.moc"
