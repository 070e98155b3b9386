/*
 * Builds the program's save-file dialog and guards that keep file browsers from examining files to
 * learn their kind. One shared icon provider gives kinds from names alone, and
 * keepFromReadingFiles switches a widget's file models to it and drops completers that browse
 * folders. chooseFileToSave calls the handler set by setChooseFileHandler when there is one, else
 * runs the built-in dialog: a folder tree filtered to one suffix above a name field, whose result
 * is joined to the current folder, cleaned and given the suffix.
 */
#include "FileChooser.h"

#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

class KindFromNameOnly : public QFileIconProvider
{
public:
    // Keeps folders on the stock folder icon rather than one a folder may name for itself.
    KindFromNameOnly() { setOptions(DontUseCustomDirectoryIcons); }
    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo &info) const override
    {
        // Only folders go through the stock lookup; every file gets the generic file icon, so no
        // file is examined for its icon or kind.
        return info.isDir() ? QFileIconProvider::icon(info) : QFileIconProvider::icon(File);
    }
    QString type(const QFileInfo &info) const override
    {
        return info.isDir() ? QFileIconProvider::type(info) : QStringLiteral("File");
    }
};

// An empty handler, the state until one is set, means the built-in dialog runs.
ChooseFileHandler &handlerSlot()
{
    static ChooseFileHandler handler;
    return handler;
}

QString withSuffix(const QString &path, const QString &suffix)
{
    // The suffix is added only when the name has none at all: "report" becomes "report.pdf", while
    // "report.txt" stays as typed.
    return QFileInfo(path).suffix().isEmpty() ? path + QLatin1Char('.') + suffix : path;
}

// A folder tree with the files of the suffix, and the name to save under.
QString runChooser(QWidget *parent, const QString &title, const QString &start,
                   const QString &suffix)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FileChooser"));
    dialog.setWindowTitle(title);
    auto *model = new QFileSystemModel(&dialog);
    // Set before setRootPath so no folder is ever listed through the stock provider.
    model->setIconProvider(kindsFromNamesOnly()); // before any folder is read
    model->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    model->setNameFilters({QStringLiteral("*.") + suffix});
    // Files not matching the suffix are hidden, not shown greyed out.
    model->setNameFilterDisables(false);
    model->setRootPath(QStringLiteral("/"));
    auto *folders = new QTreeView;
    folders->setObjectName(QStringLiteral("tvwFolders"));
    folders->setModel(model);
    folders->hideColumn(2); // the kind says nothing here
    folders->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    folders->header()->setStretchLastSection(false);
    auto *name = new QLineEdit;
    name->setObjectName(QStringLiteral("txtFileName"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    auto *form = new QFormLayout;
    form->addRow(QObject::tr("File &name:"), name);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(folders);
    layout->addLayout(form);
    layout->addWidget(buttons);
    dialog.resize(640, 480);

    const QFileInfo startInfo(start);
    // The start itself if it is a folder, else its parent if that exists, else home;
    // "/x/missing/a.pdf" with no "/x/missing" opens home, though the name still gets "a.pdf".
    const QString startFolder = startInfo.isDir()                  ? startInfo.absoluteFilePath()
                                : startInfo.absoluteDir().exists() ? startInfo.absolutePath()
                                                                   : QDir::homePath();
    folders->setCurrentIndex(model->index(startFolder));
    folders->expand(folders->currentIndex()); // its files in view
    folders->scrollTo(folders->currentIndex());
    if (!startInfo.isDir())
        name->setText(startInfo.fileName());

    // The folder a relative name is saved into: the current item if it is a folder, a current
    // file's folder, or home when nothing is current.
    const auto folderOf = [model, folders] {
        const QModelIndex at = folders->currentIndex();
        if (!at.isValid())
            return QDir::homePath();
        return model->isDir(at) ? model->filePath(at) : QFileInfo(model->filePath(at)).path();
    };
    QObject::connect(folders->selectionModel(), &QItemSelectionModel::currentChanged, &dialog,
                     [model, name](const QModelIndex &at) {
                         // Picking a folder keeps the typed name; only a file replaces it.
                         if (at.isValid() && !model->isDir(at))
                             name->setText(model->fileName(at));
                     });
    const auto refreshSave = [buttons, name] {
        buttons->button(QDialogButtonBox::Save)->setEnabled(!name->text().trimmed().isEmpty());
    };
    QObject::connect(name, &QLineEdit::textChanged, &dialog, refreshSave);
    // Run once so Save starts disabled when the name is empty.
    refreshSave();
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    name->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString typed = name->text().trimmed();
    // "out" typed while "/home/a/docs/x.pdf" is current gives "/home/a/docs/out", then "out.pdf"
    // for suffix "pdf".
    const QString path = QFileInfo(typed).isAbsolute() ? typed : QDir(folderOf()).filePath(typed);
    return withSuffix(QDir::cleanPath(path), suffix);
}

} // namespace

QAbstractFileIconProvider *kindsFromNamesOnly()
{
    static auto *const kinds = new KindFromNameOnly;
    return kinds;
}

void keepFromReadingFiles(QWidget *widget)
{
    for (QFileSystemModel *model : widget->findChildren<QFileSystemModel *>())
        model->setIconProvider(kindsFromNamesOnly());
    for (QLineEdit *edit : widget->findChildren<QLineEdit *>())
        if (edit->completer() && qobject_cast<QFileSystemModel *>(edit->completer()->model()))
            edit->setCompleter(nullptr);
}

QString chooseFileToSave(QWidget *parent, const QString &title, const QString &start,
                         const QString &suffix)
{
    if (handlerSlot())
        return handlerSlot()(title, start, suffix);
    return runChooser(parent, title, start, suffix);
}

void setChooseFileHandler(ChooseFileHandler handler)
{
    handlerSlot() = std::move(handler);
}
