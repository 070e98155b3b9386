#pragma once

#include "MainMenus.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>

class PictureBox;
class QLabel;
class QMdiArea;
class QStatusBar;
class ShortcutLabel;

// The frame of the system once a user has signed in: menus, shortcut panels and status bar,
// enabled as the signed-in role allows, with the windows the user opens inside it. A new one is
// built at every sign-in; log off closes it.
class frmMDI : public QMainWindow
{
    Q_OBJECT
public:
    explicit frmMDI(QWidget *parent = nullptr);
    ~frmMDI() override;

    static frmMDI *openMainWindow(); // shown maximised for the role now signed in
    static frmMDI *current();        // the open main window, or nullptr
    // The program ends at once, with the code given: no window asks anything.
    static void endNow(int code = 0);

    void logOff();    // the log-off question
    void logOffNow(); // the login window, then this window closes with all the user opened
    void quit();      // the quit question

    // The one instance of a window: a child window of the frame, or a separate window for a
    // dialog-type widget; a window already open is brought to the front.
    QWidget *showNamedWindow(const QString &name);
    QWidget *openNamedWindow(const QString &name) const;

    void runCommand(Command command, const QString &window, const QString &entry = {});

    QMdiArea *mdiArea;
    PictureBox *picTopNavigation;
    QLabel *lblDesignation;
    QLabel *lblDateTime;
    QWidget *picRightNavigation;
    PictureBox *imgRecordExplorer;
    PictureBox *imgUserAccount;
    QLabel *lblRecordExplorer;
    QLabel *lblUserAccount;
    QLabel *lblSolutionsProvider;
    std::array<ShortcutLabel *, 10> lblShortcut{};
    QStatusBar *BottomStatusBar;
    std::array<QLabel *, 5> statusPanels{};

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    QWidget *buildTopPanel();
    QWidget *buildSidePanel();
    void buildStatusBar();
    void showLockStates(); // the Caps Lock and Num Lock panels
    void openingSequence();
    void applyRole(const QString &role);
    void startSystemProgram(const QString &menuName);
    void openHelpFile();
    void arrange(Command command);
    void markShortcut(int index); // -1 clears every mark
    void closeEverythingQuietly();

    bool m_quiet = false; // closing by the program itself: nothing asks
    QHash<QString, QPointer<QWidget>> m_windows;
    QHash<QString, QAction *> m_actions;
};
