#include "frmMDI.h"

#include "Pictures.h"
#include "ShortcutLabel.h"
#include "common/CloseInterface.h"
#include "common/Messages.h"
#include "common/RecordsetModel.h"
#include "common/Seams.h"
#include "common/SessionWindows.h"
#include "common/WindowBehaviour.h"
#include "common/WindowRegistry.h"
#include "data/Clock.h"
#include "data/Connection.h"
#include "data/SharedRecordsets.h"
#include "data/Variables.h"
#include "frmLogin.h"
#include "frmQuickLaunch.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLibrary>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#if QT_CONFIG(xcb)
#include <QGuiApplication>
#include <qguiapplication_platform.h>
#endif

namespace {
QLabel *headingLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    makeHeading(l, 1.15);
    return l;
}

// Whether a keyboard lock (the X keyboard indicator "Caps Lock" or "Num Lock") is on, or nothing
// where the platform cannot tell. Qt itself does not say; under X11 the server does.
std::optional<bool> lockIsOn(const char *indicator)
{
#if QT_CONFIG(xcb)
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        return std::nullopt;
    using InternAtom = unsigned long (*)(void *, const char *, int);
    using GetNamedIndicator = int (*)(void *, unsigned long, int *, int *, void *, int *);
    static QLibrary xlib(QStringLiteral("X11"), 6);
    static const auto internAtom = reinterpret_cast<InternAtom>(xlib.resolve("XInternAtom"));
    static const auto getIndicator =
        reinterpret_cast<GetNamedIndicator>(xlib.resolve("XkbGetNamedIndicator"));
    if (!internAtom || !getIndicator)
        return std::nullopt;
    void *display = x11->display();
    const unsigned long atom = internAtom(display, indicator, 1);
    int on = 0;
    if (!atom || !getIndicator(display, atom, nullptr, &on, nullptr, nullptr))
        return std::nullopt;
    return on != 0;
#else
    Q_UNUSED(indicator);
    return std::nullopt;
#endif
}

const QKeySequence CloseChildKey(Qt::CTRL | Qt::Key_F4);

// A child frame's menu keeps its Close, showing the main window's key for it, but takes no key of
// its own: Qt gives it Ctrl+F4 and Ctrl+W, and a second owner of Ctrl+F4 makes it do nothing.
void giveUpCloseKeys(QMdiSubWindow *frame)
{
    for (QAction *a : frame->systemMenu()->actions())
        if (a->shortcuts().contains(CloseChildKey)) {
            a->setShortcuts({});
            a->setText(a->text() + QLatin1Char('\t') +
                       CloseChildKey.toString(QKeySequence::NativeText));
        }
}

QLabel *iconLabel(QStyle::StandardPixmap which, int size, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setPixmap(parent->style()->standardIcon(which).pixmap(size, size));
    return l;
}
} // namespace

frmMDI::frmMDI(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMDI"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Halvern Carewell's - Hospital Management System"));
    setMinimumSize(900, 600);

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(workspaceBrush());
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopPanel());
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(buildSidePanel());
    row->addWidget(mdiArea, 1);
    column->addLayout(row, 1);
    setCentralWidget(central);

    buildMenus();
    buildStatusBar();
    // When the last child window goes, Qt passes its focus on along the chain, or on the next
    // activation of this window, to the Log Off label, where a Space would ask to log off; the
    // empty workspace takes it instead. Looked at once the close is over: when the focus leaves
    // a child, or comes back from another window (a question answered meanwhile) to this one's
    // panels. Moving about the panels by the keys is left alone.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        const auto inPanels = [this](QWidget *w) {
            return w && w != mdiArea && isAncestorOf(w) && !mdiArea->isAncestorOf(w);
        };
        const bool leftChild =
            old && mdiArea->isAncestorOf(old) && !(now && mdiArea->isAncestorOf(now));
        const bool cameBack = inPanels(now) && !(old && isAncestorOf(old));
        if (!leftChild && !cameBack)
            return;
        QTimer::singleShot(0, this, [this, inPanels] {
            const QList<QMdiSubWindow *> frames = mdiArea->subWindowList();
            const bool childShown = std::any_of(frames.cbegin(), frames.cend(),
                                                [](QMdiSubWindow *f) { return f->isVisible(); });
            QWidget *focus = QApplication::focusWidget();
            if (!childShown && (focus ? inPanels(focus) : isActiveWindow()))
                mdiArea->setFocus(Qt::OtherFocusReason);
        });
    });

    for (int i = 0; i < 10; ++i) {
        connect(lblShortcut[size_t(i)], &ShortcutLabel::hovered, this,
                [this, i] { markShortcut(i); });
        connect(lblShortcut[size_t(i)], &ShortcutLabel::clicked, this, [this, i] {
            const ShortcutEntry &s = shortcutEntries()[size_t(i)];
            runCommand(s.command, QLatin1StringView(s.window));
        });
    }
    QWidget::setTabOrder(lblShortcut[8], lblShortcut[9]);
    QWidget::setTabOrder(lblShortcut[9], lblShortcut[0]);
    for (int i = 0; i < 7; ++i)
        QWidget::setTabOrder(lblShortcut[size_t(i)], lblShortcut[size_t(i + 1)]);

    // Ctrl+F4 closes the active child window. The main window alone owns the key: each child
    // frame's own menu gives it up (see showNamedWindow), or the two would cancel each other out.
    auto *closeChild = new QAction(this);
    closeChild->setObjectName(QStringLiteral("closeChildAction"));
    closeChild->setShortcut(CloseChildKey);
    closeChild->setShortcutContext(Qt::WindowShortcut);
    addAction(closeChild);
    connect(closeChild, &QAction::triggered, this, [this] {
        if (QMdiSubWindow *frame = mdiArea->activeSubWindow())
            closeChildWindow(frame->widget());
    });

    // A session's end by the desktop closes the frame without the exit question.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] { m_quiet = true; });

    setMainWindow(this);
    setShowWindowHandler([this](const QString &name) { return showNamedWindow(name); });
    setOpenWindowLookup([this](const QString &name) { return openNamedWindow(name); });

    openingSequence();
}

frmMDI::~frmMDI()
{
    // The workspace closes its last child as it goes; no focus mending then.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    if (mainWindow() == this) {
        setShowWindowHandler({});
        setOpenWindowLookup({});
    }
}

frmMDI *frmMDI::openMainWindow()
{
    auto *w = new frmMDI;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        w->setGeometry(screen->availableGeometry());
    w->showMaximized();
    // The welcome page opened before the main window was shown.
    if (QMdiSubWindow *page = w->mdiArea->activeSubWindow())
        handFocusBack(page->widget(), page->widget()->focusWidget());
    else
        handFocusBack(w, w->mdiArea);
    return w;
}

frmMDI *frmMDI::current()
{
    return qobject_cast<frmMDI *>(mainWindow());
}

void frmMDI::endNow(int code)
{
    if (frmMDI *w = current())
        w->m_quiet = true;
    endProgram(code);
}

QWidget *frmMDI::buildTopPanel()
{
    picTopNavigation = new PictureBox(PictureBox::Kind::Panel, this);
    picTopNavigation->setObjectName(QStringLiteral("picTopNavigation"));
    picTopNavigation->setMouseTracking(true);
    picTopNavigation->installEventFilter(this);

    lblDesignation = new QLabel(picTopNavigation);
    lblDesignation->setObjectName(QStringLiteral("lblDesignation"));
    makeHeading(lblDesignation, 1.4);
    lblDateTime = new QLabel(QStringLiteral("--"), picTopNavigation);
    lblDateTime->setObjectName(QStringLiteral("lblDateTime"));

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(lblDesignation);
    texts->addWidget(lblDateTime);

    const auto &s = shortcutEntries();
    lblShortcut[8] = new ShortcutLabel(QLatin1StringView(s[8].caption), picTopNavigation);
    lblShortcut[9] = new ShortcutLabel(QLatin1StringView(s[9].caption), picTopNavigation);

    auto *layout = new QHBoxLayout(picTopNavigation);
    layout->setContentsMargins(12, 8, 16, 8);
    layout->setSpacing(8);
    auto *logo = new QLabel(picTopNavigation);
    logo->setPixmap(programIcon().pixmap(36, 36));
    layout->addWidget(logo);
    layout->addSpacing(6);
    layout->addLayout(texts);
    layout->addStretch();
    auto *logOffPicture = new QLabel(picTopNavigation);
    logOffPicture->setObjectName(QStringLiteral("picLogOff"));
    logOffPicture->setPixmap(logOffIcon().pixmap(20, 20));
    layout->addWidget(logOffPicture);
    layout->addWidget(lblShortcut[8]);
    layout->addSpacing(14);
    layout->addWidget(iconLabel(QStyle::SP_DialogCloseButton, 20, picTopNavigation));
    layout->addWidget(lblShortcut[9]);
    return picTopNavigation;
}

QWidget *frmMDI::buildSidePanel()
{
    picRightNavigation = new QWidget(this);
    picRightNavigation->setObjectName(QStringLiteral("picRightNavigation"));
    picRightNavigation->setAutoFillBackground(true);
    picRightNavigation->setMinimumWidth(210);

    const auto &s = shortcutEntries();
    const auto group = [this, &s](PictureBox *&picture, QLabel *&heading, const char *pictureName,
                                  const char *headingName, const QString &title, int first,
                                  int last) {
        picture = new PictureBox(PictureBox::Kind::Panel, picRightNavigation);
        picture->setObjectName(QLatin1StringView(pictureName));
        picture->setMouseTracking(true);
        picture->installEventFilter(this);
        heading = headingLabel(title, picture);
        heading->setObjectName(QLatin1StringView(headingName));
        auto *layout = new QVBoxLayout(picture);
        layout->setContentsMargins(14, 12, 14, 14);
        layout->setSpacing(8);
        layout->addWidget(heading);
        layout->addSpacing(4);
        for (int i = first; i <= last; ++i) {
            lblShortcut[size_t(i)] =
                new ShortcutLabel(QLatin1StringView(s[size_t(i)].caption), picture);
            layout->addWidget(lblShortcut[size_t(i)]);
        }
        return picture;
    };

    auto *layout = new QVBoxLayout(picRightNavigation);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->setSpacing(0);
    layout->addWidget(group(imgRecordExplorer, lblRecordExplorer, "imgRecordExplorer",
                            "lblRecordExplorer", QStringLiteral("Record Explorer"), 0, 5));
    layout->addWidget(group(imgUserAccount, lblUserAccount, "imgUserAccount", "lblUserAccount",
                            QStringLiteral("User Account Panel"), 6, 7));
    imgUserAccount->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    qobject_cast<QVBoxLayout *>(imgUserAccount->layout())->addStretch();

    auto *line = new QFrame(picRightNavigation);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    lblSolutionsProvider =
        new QLabel(QStringLiteral("Powered By : Pellmark.,"), picRightNavigation);
    lblSolutionsProvider->setObjectName(QStringLiteral("lblSolutionsProvider"));
    lblSolutionsProvider->setAlignment(Qt::AlignCenter);
    layout->addWidget(line);
    layout->addSpacing(6);
    layout->addWidget(lblSolutionsProvider);

    for (int i = 0; i < 10; ++i)
        lblShortcut[size_t(i)]->setObjectName(shortcutName(i));
    return picRightNavigation;
}

void frmMDI::buildMenus()
{
    QHash<QString, QMenu *> menus;
    for (const MenuEntry &e : menuEntries()) {
        QMenu *parentMenu = e.parent ? menus.value(QLatin1StringView(e.parent)) : nullptr;
        if (e.command == Command::Separator) {
            parentMenu->addSeparator();
            continue;
        }
        const QString name = QLatin1StringView(e.name);
        const QString caption = QString::fromUtf8(e.caption);
        if (e.command == Command::Submenu) {
            QMenu *menu = parentMenu ? parentMenu->addMenu(caption) : menuBar()->addMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            menus.insert(name, menu);
            m_actions.insert(name, menu->menuAction());
            continue;
        }
        QAction *action = parentMenu->addAction(caption);
        action->setObjectName(name);
        const Command command = e.command;
        const QString window = QLatin1StringView(e.window);
        connect(action, &QAction::triggered, this,
                [this, command, window, name] { runCommand(command, window, name); });
        m_actions.insert(name, action);
    }
}

void frmMDI::buildStatusBar()
{
    BottomStatusBar = statusBar();
    BottomStatusBar->setObjectName(QStringLiteral("BottomStatusBar"));
    const int stretch[5] = {9, 1, 1, 2, 2};
    for (int i = 0; i < 5; ++i) {
        auto *panel = new QLabel(BottomStatusBar);
        panel->setObjectName(QStringLiteral("statusPanel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        panel->setMinimumWidth(40);
        BottomStatusBar->addWidget(panel, stretch[i]);
        statusPanels[size_t(i)] = panel;
    }
    statusPanels[0]->setText(QStringLiteral("Halvern Carewell Hospital Management System "));
    showLockStates();
    // The two lock panels follow the keys pressed in the program, and catch up with a change
    // made elsewhere when the program becomes active again.
    qApp->installEventFilter(this);
}

void frmMDI::showLockStates()
{
    // Blank where the platform cannot tell the state, rather than a guess.
    const auto show = [](QLabel *panel, std::optional<bool> on, const QString &text) {
        panel->setText(on.value_or(false) ? text : QString());
    };
    show(statusPanels[1], lockIsOn("Caps Lock"), QStringLiteral("CAPS"));
    show(statusPanels[2], lockIsOn("Num Lock"), QStringLiteral("NUM"));
}

void frmMDI::openingSequence()
{
    const bool known = isKnownRole(currentUserRole);
    if (known)
        lblDesignation->setText(QStringLiteral("Welcome, ") + currentUserRole);
    applyRole(currentUserRole);

    if (auto *page = showWindowOf<frmQuickLaunch>())
        page->lblDesignation->setText(known ? currentUserRole : QString());

    lblDateTime->setText(QStringLiteral("Today is ") +
                         QLocale::system().toString(currentDate(), QLocale::LongFormat));
    statusPanels[3]->setText(currentUserFullName);
    statusPanels[4]->setText(currentUserRole);
    // A long name is never cut short.
    for (QLabel *panel : {statusPanels[3], statusPanels[4]})
        panel->setMinimumWidth(panel->sizeHint().width());
}

void frmMDI::applyRole(const QString &role)
{
    for (const MenuEntry &e : menuEntries()) {
        if (!e.name)
            continue;
        const QString name = QLatin1StringView(e.name);
        bool on = roleKeepsMenu(role, name);
        if (e.window && !isWindowBuilt(QLatin1StringView(e.window)))
            on = false;
        m_actions.value(name)->setEnabled(on);
    }
    const auto &s = shortcutEntries();
    for (int i = 0; i < 10; ++i) {
        bool on = roleKeepsShortcut(role, i);
        if (s[size_t(i)].window && !isWindowBuilt(QLatin1StringView(s[size_t(i)].window)))
            on = false;
        lblShortcut[size_t(i)]->setEnabled(on);
    }
}

QWidget *frmMDI::openNamedWindow(const QString &name) const
{
    // A window that closes is hidden at once but deleted only once the event loop runs again:
    // from its close on it is open no more, and choosing it again makes it anew (a report's
    // preview runs the report anew).
    QWidget *w = m_windows.value(name);
    const auto *frame = w ? qobject_cast<QMdiSubWindow *>(w->parentWidget()) : nullptr;
    return w && (frame ? static_cast<const QWidget *>(frame) : w)->isVisible() ? w : nullptr;
}

QWidget *frmMDI::showNamedWindow(const QString &name)
{
    // Every way of opening a window by name passes here, so none can open what the role lacks.
    if (!roleKeepsWindow(currentUserRole, name))
        return nullptr;
    if (QWidget *open = openNamedWindow(name)) {
        // Where the clerk left its focus.
        handFocusBack(open, nullptr);
        return open;
    }
    QWidget *w = createWindow(name);
    if (!w)
        return nullptr;
    if (w->objectName().isEmpty())
        w->setObjectName(name);
    w->setAttribute(Qt::WA_DeleteOnClose);
    m_windows.insert(name, w);
    // A child window opens with the focus on the control it chose as it was made, where that
    // takes Tab, else on the first of its keyboard walk: the frame would give it to the first
    // control made that takes any focus, a disabled or locked one included, and the first key
    // typed would be lost.
    const QPointer<QWidget> chosen = takesFocus(w->focusWidget()) ? w->focusWidget() : nullptr;
    // A parentless widget always reports the plain window type; only dialog-type widgets
    // (dialogs, tool windows) are meant to stand on their own.
    if (w->windowType() != Qt::Window && w->windowType() != Qt::Widget) {
        trackSessionWindow(w);
        w->show();
        handFocusBack(w, chosen);
        return w;
    }
    QMdiSubWindow *frame = mdiArea->addSubWindow(w);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    giveUpCloseKeys(frame);
    frame->setWindowIcon(windowIcon());
    frame->showMaximized();
    handFocusBack(w, chosen);
    return w;
}

void frmMDI::runCommand(Command command, const QString &window, const QString &entry)
{
    switch (command) {
    case Command::Submenu:
    case Command::Separator:
        return;
    case Command::OpenWindow:
        showNamedWindow(window);
        return;
    case Command::OpenInpatients:
        if (runGuarded(openInpatients))
            showNamedWindow(window);
        return;
    case Command::OpenAdmissions:
        if (runGuarded(openAdmissions))
            showNamedWindow(window);
        return;
    case Command::OpenGuardians: {
        if (!runGuarded(openGuardians))
            return;
        // The guardians window leaves its grid unbound when it opens; it lists the guardians
        // reopened here.
        if (auto *w = dynamic_cast<ReopenedRowsWindow *>(showNamedWindow(window)))
            w->showReopenedRows(rsGuardians);
        return;
    }
    case Command::ViewBill: {
        // Viewing a bill may neither save it nor go on to a payment, until the window closes.
        if (auto *w = dynamic_cast<ViewOnlyWindow *>(showNamedWindow(window)))
            w->setViewOnly();
        return;
    }
    case Command::StartProgram:
        startSystemProgram(entry);
        return;
    case Command::Cascade:
    case Command::TileHorizontally:
    case Command::TileVertically:
    case Command::CloseAll:
        arrange(command);
        return;
    case Command::LogOff:
        logOff();
        return;
    case Command::Exit:
        quit();
        return;
    case Command::HelpFile:
        openHelpFile();
        return;
    }
}

void frmMDI::startSystemProgram(const QString &menuName)
{
    const SystemProgram *p = systemProgram(menuName);
    if (!p)
        return;
    if (!startProgram(QLatin1StringView(p->program)))
        showMessage(QLatin1StringView(p->failureText), QLatin1StringView(p->failureTitle),
                    QMessageBox::Critical);
}

void frmMDI::openHelpFile()
{
    const QString path =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("HELP.hlp"));
    QString error;
    if (!QFileInfo::exists(path))
        error = QStringLiteral("The help file \"%1\" was not found.")
                    .arg(QDir::toNativeSeparators(path));
    else if (!openDocument(path))
        error = QStringLiteral("The help file \"%1\" could not be opened: no viewer for it is "
                               "installed.")
                    .arg(QDir::toNativeSeparators(path));
    if (!error.isEmpty())
        showMessage(error, QCoreApplication::applicationName(), QMessageBox::NoIcon);
}

void frmMDI::arrange(Command command)
{
    QList<QMdiSubWindow *> frames;
    for (QMdiSubWindow *f : mdiArea->subWindowList())
        if (f->isVisible() && !f->isMinimized()) {
            f->showNormal();
            frames << f;
        }
    if (command == Command::Cascade || command == Command::CloseAll || frames.isEmpty()) {
        mdiArea->cascadeSubWindows();
        return;
    }
    const QRect area = mdiArea->viewport()->rect();
    const int n = int(frames.size());
    for (int i = 0; i < n; ++i) {
        if (command == Command::TileHorizontally) {
            const int h = area.height() / n;
            frames[i]->setGeometry(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
        } else {
            const int w = area.width() / n;
            frames[i]->setGeometry(i * w, 0, i == n - 1 ? area.width() - i * w : w, area.height());
        }
    }
}

void frmMDI::markShortcut(int index)
{
    for (int i = 0; i < 10; ++i)
        lblShortcut[size_t(i)]->setMarked(i == index);
}

bool frmMDI::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationStateChange &&
        QGuiApplication::applicationState() == Qt::ApplicationActive)
        showLockStates();
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock)
            showLockStates();
    }
    // Only the bare pictures and the top panel's background clear the mark; a heading, the
    // small pictures and the labels leave it as it is.
    if (event->type() == QEvent::MouseMove &&
        (watched == imgRecordExplorer || watched == imgUserAccount ||
         watched == picTopNavigation)) {
        auto *panel = static_cast<QWidget *>(watched);
        const auto *me = static_cast<QMouseEvent *>(event);
        if (!panel->childAt(me->position().toPoint()))
            markShortcut(-1);
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMDI::logOff()
{
    if (askYesNo(currentUserFullName +
                     QStringLiteral(", Are You Sure You Wish To Log Out Of Your Account?"),
                 QStringLiteral("Log Out?")))
        logOffNow();
}

void frmMDI::logOffNow()
{
    frmLogin::showLogin();
    m_quiet = true;
    close();
}

void frmMDI::quit()
{
    if (askYesNo(currentUserFullName +
                     QStringLiteral(", Are You Sure You Wish To Quit The Application?"),
                 QStringLiteral("Quit Application?")))
        endNow();
}

void frmMDI::closeEvent(QCloseEvent *event)
{
    if (!m_quiet &&
        !askYesNo(currentUserFullName +
                      QStringLiteral(", Are You Sure You Wish To Exit The Application?"),
                  QStringLiteral("Exit Application?"))) {
        event->ignore();
        return;
    }
    m_quiet = true;
    closeEverythingQuietly();
    // Signing off or ending: a database file taken away meanwhile has its rows kept.
    runGuarded(checkConnectionFiles);
    event->accept();
    // From here on nothing is opened in, or looked up from, a frame that is going away.
    if (mainWindow() == this) {
        setMainWindow(nullptr);
        setShowWindowHandler({});
        setOpenWindowLookup({});
    }
}

void frmMDI::closeEverythingQuietly()
{
    // A child window's frame closes it without its question; one that still refuses is
    // dropped all the same, with whatever was typed in it.
    QuietClose quiet;
    for (QMdiSubWindow *frame : mdiArea->subWindowList())
        frame->close();
    for (QMdiSubWindow *frame : mdiArea->subWindowList())
        delete frame;
    closeSessionWindows();
}
