#pragma once

#include "CheckHold.h"
#include "TestSupport.h"
#include "app/registerWindows.h"
#include "common/Seams.h"
#include "common/WindowRegistry.h"
#include "data/FileCheck.h"
#include "data/Passwords.h"
#include "data/Variables.h"
#include "reports/Reports.h"
#include "shell/ProgramStart.h"
#include "shell/frmMDI.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTest>

// Adds an account; a password given as is is stored in the clear, as older databases hold it.
inline void addAccount(TempDatabase &db, const QString &id, const QString &user,
                       const QVariant &password, const QString &designation,
                       const QString &first = QStringLiteral("Ann"),
                       const QString &last = QStringLiteral("Perera"))
{
    db.insert(QStringLiteral("UserAccount"), {{QStringLiteral("UserID"), id},
                                              {QStringLiteral("FirstName"), first},
                                              {QStringLiteral("LastName"), last},
                                              {QStringLiteral("EMail"), QStringLiteral("-")},
                                              {QStringLiteral("Designation"), designation},
                                              {QStringLiteral("Username"), user},
                                              {QStringLiteral("Password"), password}});
}

// The program's start on the file set as the database: the connection opened anew as the start
// opens it and the file's whole check begun beside the windows; the checking ends with the object.
struct ProgramStarted
{
    ProgramStarted()
    {
        dbConnection.reset();
        openDatabaseForTheRun();
    }
    ~ProgramStarted()
    {
        letChecksGo();
        checkEachFileOpened({});
    }
    ProgramStarted(const ProgramStarted &) = delete;
    ProgramStarted &operator=(const ProgramStarted &) = delete;
};

// Drops whatever main window a test left open, without its questions.
inline void dropMainWindow()
{
    delete frmMDI::current();
    flushDeletes();
}

// For a test over every window as the main window opens it: every window registered, and a master
// report opened as a window shows no preview.
inline void registerEveryWindowWithoutPreviews()
{
    registerAllWindows();
    setReportPreviewHandler([](const QString &, const auto &) -> QWidget * { return nullptr; });
}

// Leaves no window, and no main window, behind a test function.
inline void closeEveryWindow()
{
    closeLeftoverWindows();
    dropMainWindow();
}

inline void signInAs(const QString &role, const QString &fullName = QStringLiteral("Ann Perera"))
{
    currentUserRole = role;
    currentUserFullName = fullName;
}

// The windows a user opens as windows: a master report shows at once as a preview instead.
inline QStringList windowsOpenedAsWindows()
{
    QStringList reports;
    for (const Layout &layout : masterLayouts())
        reports << layout.name;
    QStringList windows;
    for (const QString &name : registeredWindowNames())
        if (!reports.contains(name))
            windows << name;
    return windows;
}

// One row a window a user opens as one (of this part's, where the test runs as parts).
inline void addRowPerWindow()
{
    QTest::addColumn<QString>("window");
    int at = 0;
    for (const QString &name : windowsOpenedAsWindows())
        if (inThisPart(at++))
            QTest::newRow(qPrintable(name)) << name;
}

// The window a menu entry of the main window opens in its work area, chosen by an Administrator
// as a clerk chooses it (the main window opened first where none is); null when none comes up.
inline QWidget *openFromMenu(const QString &entry)
{
    signInAs(QStringLiteral("Administrator"));
    frmMDI *mdi = frmMDI::current() ? frmMDI::current() : frmMDI::openMainWindow();
    if (!QTest::qWaitForWindowActive(mdi))
        return nullptr;
    auto *action = mdi->findChild<QAction *>(entry);
    if (!action || !action->isEnabled())
        return nullptr;
    action->trigger();
    QMdiSubWindow *frame = mdi->mdiArea->activeSubWindow();
    return frame ? frame->widget() : nullptr;
}

// The named window opened from the main window by an Administrator, active; null when it does
// not come up so.
inline QPointer<QWidget> openAsAdministrator(const QString &window)
{
    signInAs(QStringLiteral("Administrator"));
    frmMDI *mdi = frmMDI::openMainWindow();
    if (!QTest::qWaitForWindowActive(mdi))
        return nullptr;
    QPointer<QWidget> w = mdi->showNamedWindow(window);
    // A window of its own is active for the application a little after its platform window.
    if (!w || !QTest::qWaitForWindowActive(w->window()) ||
        !QTest::qWaitFor([&w] { return w && w->isActiveWindow(); }))
        return nullptr;
    return w;
}
