/*
 * Copies the open database to a folder and file name the user picks. The drive list holds every
 * mounted volume, and a folders-only tree shows the chosen one. Highlighting a folder writes its
 * path into txtPath; the window's own moves through the tree are kept out of it by
 * m_movingFolders. backup copies the file to targetPath. On success a 10 ms timer steps the
 * progress bar from 0 to 100, then reports the success and hides the bar.
 */
#include "frmBackupDatabase.h"

#include "common/PictureIcon.h"

#include "common/CloseInterface.h"
#include "common/FileChooser.h"
#include "common/KeyFilter.h"
#include "common/Messages.h"
#include "common/WindowBehaviour.h"
#include "data/Backup.h"
#include "data/Clock.h"
#include "data/Connection.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
// Sets the object name and hands back the same pointer, so the members can be named inside the
// initializer list. The widgets have no parent until the layouts below take them; the timer and
// the model belong to the window from the start.
template <typename T> T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1StringView(name));
    return w;
}
} // namespace

frmBackupDatabase::frmBackupDatabase(QWidget *parent)
    : QWidget(parent), Drive(named(new QComboBox, "Drive")), Dir(named(new QTreeView, "Dir")),
      txtPath(named(new QPlainTextEdit, "txtPath")), txtFile(named(new QLineEdit, "txtFile")),
      cmdBackup(named(new QPushButton, "cmdBackup")), cmdClose(named(new QPushButton, "cmdClose")),
      PrgBar(named(new QProgressBar, "PrgBar")), timPrgBar(named(new QTimer(this), "timPrgBar")),
      m_folders(new QFileSystemModel(this))
{
    setObjectName(QStringLiteral("frmBackupDatabase"));
    setWindowTitle(QStringLiteral("Backup Database"));

    const QString current = QDir::currentPath();
    const QString currentRoot = QStorageInfo(current).rootPath();
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        Drive->addItem(volume.rootPath(), volume.rootPath());
    // findData gives -1 when the current folder's root is not among the volumes; std::max then
    // falls back to the first entry.
    Drive->setCurrentIndex(std::max(0, Drive->findData(currentRoot)));

    m_folders->setIconProvider(kindsFromNamesOnly()); // before any folder is read
    // Only folders are listed, without the "." and ".." entries.
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_folders->setRootPath(QStringLiteral("/"));
    Dir->setModel(m_folders);
    // Every column after the name is hidden, leaving a plain folder tree.
    for (int c = 1; c < m_folders->columnCount(); ++c)
        Dir->hideColumn(c);
    Dir->setHeaderHidden(true);
    Dir->setRootIndex(m_folders->index(currentRoot));
    // The signals are connected only further down, so this opening move leaves txtPath empty.
    Dir->setCurrentIndex(m_folders->index(current));
    Dir->scrollTo(Dir->currentIndex());

    // The default file name is today's date in the locale's long format; targetPath adds ".mdb".
    txtFile->setText(QLocale().toString(currentDate(), QLocale::LongFormat));
    for (auto [button, icon, tip] :
         {std::tuple{cmdBackup, QStyle::SP_DialogSaveButton, tr("Backup")},
          std::tuple{cmdClose, QStyle::SP_DialogCloseButton, tr("Close")}}) {
        // The buttons show only an icon, so the same text serves as both tooltip and accessible
        // name.
        button->setIcon(greyedWhenDisabled(style()->standardIcon(icon), QSize(24, 24)));
        button->setIconSize(QSize(24, 24));
        button->setMinimumSize(44, 40);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
    }
    // Three lines of text plus 12 pixels for the frame: with a 16-pixel line spacing that is 60.
    txtPath->setFixedHeight(txtPath->fontMetrics().lineSpacing() * 3 + 12);
    txtPath->setTabChangesFocus(true); // keyboard users leave the path with Tab
    showFocusFrame(txtPath);
    for (QWidget *box : {static_cast<QWidget *>(txtPath), static_cast<QWidget *>(txtFile)})
        KeyFilter::install(box, KeyFilter::None, {});
    PrgBar->setRange(0, 100);
    // The bar's place is kept while it is hidden, so the folders do not jump when it shows.
    QSizePolicy keep = PrgBar->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    PrgBar->setSizePolicy(keep);
    PrgBar->hide();
    // Ticks 0 to 100 each set the bar, and a 102nd tick stops it, so the bar takes about a second.
    // It starts only after backupDatabase has returned.
    timPrgBar->setInterval(10);

    auto *group = new QGroupBox(QStringLiteral("Back Up Information"));
    auto *grid = new QGridLayout(group);
    grid->addWidget(Drive, 0, 0, 1, 2);
    grid->addWidget(Dir, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Back Up Path :")), 2, 0);
    grid->addWidget(txtPath, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Back Up Filename :")), 3, 0);
    grid->addWidget(txtFile, 3, 1);
    grid->addWidget(PrgBar, 4, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdBackup);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, 5, 0, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);

    // activated fires only for the user's choices, not for the setCurrentIndex in the constructor.
    connect(Drive, &QComboBox::activated, this, &frmBackupDatabase::driveChanged);
    // The folder highlighted, by a click or by the keyboard, is the folder the copy goes to; the
    // window's own moves (opening, another drive) leave the path as it is.
    connect(Dir, &QTreeView::clicked, this,
            [this] { txtPath->setPlainText(m_folders->filePath(Dir->currentIndex())); });
    connect(Dir->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &folder) {
                // An invalid index (the current folder cleared) leaves the path as it was.
                if (!m_movingFolders && folder.isValid())
                    txtPath->setPlainText(m_folders->filePath(folder));
            });
    connect(cmdBackup, &QPushButton::clicked, this, &frmBackupDatabase::backup);
    connect(timPrgBar, &QTimer::timeout, this, &frmBackupDatabase::progressTick);
    connect(cmdClose, &QPushButton::clicked, this, [this] { askToCloseInterface(this); });
}

QString frmBackupDatabase::targetPath() const
{
    // For example, "D:/Backups" and "May" give "D:/Backups/May.mdb"; a path that already ends in
    // "/" gets a second one.
    return txtPath->toPlainText() + QLatin1Char('/') + txtFile->text() + QStringLiteral(".mdb");
}

void frmBackupDatabase::driveChanged(int index)
{
    const QString root = Drive->itemData(index).toString();
    const QStorageInfo volume(root);
    // A volume whose state cannot be read counts as not ready.
    if (!volume.isValid() || !volume.isReady()) {
        showMessage(QStringLiteral("The Drive Is Not Ready!"), QStringLiteral("Drive Not Ready!"),
                    QMessageBox::Warning);
        return;
    }
    // The rollback sets the flag back to false when the function returns, so only these two moves
    // are ignored. A drive that is not ready returns earlier and leaves the tree where it was.
    const QScopedValueRollback moving(m_movingFolders, true);
    Dir->setRootIndex(m_folders->index(root));
    Dir->setCurrentIndex(m_folders->index(root));
}

void frmBackupDatabase::backup()
{
    // Copies the open connection's file when there is one, else the configured database path.
    const QString source = dbConnection ? dbConnection->path() : databasePath();
    bool busy = false;
    // The busy flag tells a short hold by another program apart from a bad target path, and picks
    // the message below.
    if (!backupDatabase(source, targetPath(), nullptr, &busy)) {
        // Another program's write or long read holds the file for a moment: the path is fine.
        if (busy)
            showMessage(QStringLiteral("The Database File Is Busy For a Moment, Please Try Again"),
                        QStringLiteral("Database File Busy!"), QMessageBox::Warning);
        else
            showMessage(QStringLiteral("Invalid Path Setting, Please Try Again"),
                        QStringLiteral("Invalid Path Setting!"), QMessageBox::Critical);
        return;
    }
    // Reset so that a second backup starts the bar from 0 again.
    m_progress = 0;
    PrgBar->setValue(0);
    PrgBar->show();
    timPrgBar->start();
}

void frmBackupDatabase::progressTick()
{
    if (m_progress <= 100) {
        PrgBar->setValue(m_progress);
        ++m_progress;
        return;
    }
    // Stopped before the message, whose wait would otherwise let more ticks through.
    timPrgBar->stop();
    showMessage(QStringLiteral("The Backup Procedure Has Been Successfully Completed!"),
                QStringLiteral("Successful Backup Procedure!"), QMessageBox::Information);
    // The bar hides only after the message is closed; its place in the layout is kept.
    PrgBar->hide();
}
