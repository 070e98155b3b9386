#pragma once

#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeView;

// Copies the database to a folder and file name the user chooses.
class frmBackupDatabase : public QWidget
{
    Q_OBJECT
public:
    explicit frmBackupDatabase(QWidget *parent = nullptr);

    // The folder, "/", the file name and ".mdb", joined as they stand.
    QString targetPath() const;

    void driveChanged(int index);
    void backup();
    void progressTick(); // timPrgBar's tick

    QComboBox *Drive;
    QTreeView *Dir;
    QPlainTextEdit *txtPath;
    QLineEdit *txtFile;
    QPushButton *cmdBackup;
    QPushButton *cmdClose;
    QProgressBar *PrgBar;
    QTimer *timPrgBar;

private:
    QFileSystemModel *m_folders;
    int m_progress = 0;
    bool m_movingFolders = false; // the window moves the folder list, not the user
};
