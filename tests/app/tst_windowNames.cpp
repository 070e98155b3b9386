#include "TestSupport.h"
#include "app/registerWindows.h"
#include "common/WindowRegistry.h"
#include "reports/Reports.h"
#include "reportwindows/frmReportChoice.h"
#include "reportwindows/frmReportDateRange.h"
#include "reportwindows/frmReportsQuickLaunch.h"
#include "shell/MainMenus.h"

#include <QPushButton>
#include <QSet>
#include <QTest>

// A window or layout is reached by a name written in a table: a name misspelt there would only
// grey its entry out, so every name of every table must be registered.
class tst_windowNames : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    void menuAndShortcutWindowsAreRegistered()
    {
        int named = 0;
        for (const MenuEntry &e : menuEntries())
            if (e.window) {
                ++named;
                QVERIFY2(isWindowBuilt(QLatin1StringView(e.window)), e.window);
            }
        for (const ShortcutEntry &s : shortcutEntries())
            if (s.window) {
                ++named;
                QVERIFY2(isWindowBuilt(QLatin1StringView(s.window)), s.window);
            }
        QVERIFY(named > 0);
    }

    // Each button of the report launcher shows the window it names.
    void quickLaunchWindowsAreRegistered()
    {
        QStringList shown;
        setShowWindowHandler([&](const QString &name) -> QWidget * {
            shown << name;
            return nullptr;
        });
        frmReportsQuickLaunch launcher;
        int buttons = 0;
        for (QPushButton *b : launcher.findChildren<QPushButton *>()) {
            if (b == launcher.cmdClose)
                continue;
            ++buttons;
            b->click();
        }
        setShowWindowHandler({});
        QCOMPARE(shown.size(), buttons);
        QVERIFY(buttons > 0);
        for (const QString &name : std::as_const(shown))
            QVERIFY2(isWindowBuilt(name), qPrintable(name));
    }

    // Every report window's layout exists, and every layout of a period is shown by one.
    void reportListLayoutsExist()
    {
        QStringList named;
        for (const DateRangeReport &r : dateRangeReports())
            named << QLatin1StringView(r.layout);
        for (const ChoiceReport &r : choiceReports())
            named << QLatin1StringView(r.layout);
        for (const QString &layout : std::as_const(named))
            QVERIFY2(findLayout(layout), qPrintable(layout));
        for (const Layout &l : periodLayouts())
            QVERIFY2(named.count(l.name) == 1, qPrintable(l.name));
        for (const Layout &l : masterLayouts())
            QVERIFY2(isWindowBuilt(l.name), qPrintable(l.name));
    }
};

QTEST_MAIN(tst_windowNames)
#include "tst_windowNames.moc"
