#pragma once

#include <QString>
#include <functional>

class QAbstractFileIconProvider;
class QWidget;

// Tells a file's kind from its name alone. The stock provider reads a file whose name does not
// tell its kind, such as the database's -wal and -shm files; every file browser of the program
// uses this one, so none opens the database's files. Shared and never freed: a file model's
// reading thread may still ask it while the model closes.
QAbstractFileIconProvider *kindsFromNamesOnly();

// Gives every file model inside the widget (a stock dialog's completer, say) the name-only kinds
// and takes away the completers that browse folders as the user types.
void keepFromReadingFiles(QWidget *widget);

// Asks where to save a file of the given suffix ("pdf"), starting at start (a file or a folder).
// The chosen path, with the suffix added when the name has none, or empty when cancelled. The
// program's own chooser, over name-only kinds; tests replace it.
QString chooseFileToSave(QWidget *parent, const QString &title, const QString &start,
                         const QString &suffix);
using ChooseFileHandler =
    std::function<QString(const QString &title, const QString &start, const QString &suffix)>;
void setChooseFileHandler(ChooseFileHandler handler);
