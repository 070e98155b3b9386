#include "Seams.h"

#include "FileChooser.h"
#include "SessionWindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QUrl>

namespace {
template <class F> F &slot()
{
    static F f;
    return f;
}
using EndF = std::function<void(int)>;
using StartF = std::function<bool(const QString &, const QStringList &)>;
using DocF = std::function<bool(const QString &)>;
using PreviewF = ReportPreviewHandler;

// The stock print dialog browses for its output file with the stock file dialog, which reads
// files to tell their kinds (the database's -wal and -shm among them). The preview's Print opens
// it here instead, with the program's own chooser behind its "..." button.
void printWithOwnChooser(QPrintPreviewDialog *preview, QPrinter *printer)
{
    QPrintDialog dialog(printer, preview);
    keepFromReadingFiles(&dialog);
    auto *fileName = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
    if (auto *browse = dialog.findChild<QAbstractButton *>(QStringLiteral("fileBrowser"))) {
        QObject::disconnect(browse, nullptr, nullptr, nullptr);
        QObject::connect(browse, &QAbstractButton::clicked, &dialog, [&dialog, fileName, printers] {
            const QString chosen =
                chooseFileToSave(&dialog, QPrintDialog::tr("Print To File ..."),
                                 fileName ? fileName->text() : QString(), QStringLiteral("pdf"));
            if (chosen.isEmpty() || !fileName)
                return;
            fileName->setText(chosen);
            if (printers) // the last printer is the PDF file
                printers->setCurrentIndex(printers->count() - 1);
        });
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (auto *pages = preview->findChild<QPrintPreviewWidget *>())
        pages->print();
    preview->accept();
}
} // namespace

void endProgram(int code)
{
    if (slot<EndF>()) {
        slot<EndF>()(code);
        return;
    }
    QApplication::closeAllWindows();
    std::exit(code);
}

void setEndProgramHandler(std::function<void(int)> handler)
{
    slot<EndF>() = std::move(handler);
}

bool startProgram(const QString &program, const QStringList &arguments)
{
    if (slot<StartF>())
        return slot<StartF>()(program, arguments);
    return QProcess::startDetached(program, arguments);
}

void setStartProgramHandler(std::function<bool(const QString &, const QStringList &)> handler)
{
    slot<StartF>() = std::move(handler);
}

bool openDocument(const QString &path)
{
    if (slot<DocF>())
        return slot<DocF>()(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setOpenDocumentHandler(std::function<bool(const QString &)> handler)
{
    slot<DocF>() = std::move(handler);
}

QWidget *showReportPreview(const QString &title, const std::function<void(QPrinter *)> &paint)
{
    if (slot<PreviewF>())
        return slot<PreviewF>()(title, paint);
    // The printer lives as long as the connection that paints on it, which outlives the dialog.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    auto *dialog = new QPrintPreviewDialog(printer.get());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(title);
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [paint, printer](QPrinter *p) { paint(p); });
    trackSessionWindow(dialog);
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction *action : dialog->findChildren<QAction *>())
        if (action->text() == print) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::disconnect(action, SIGNAL(triggered(bool)), dialog, nullptr);
            QObject::connect(action, &QAction::triggered, dialog,
                             [dialog, printer] { printWithOwnChooser(dialog, printer.get()); });
        }
    // Maximised and fitted to its width, a page reads at once without zooming first. The
    // dialog's own "Fit width" button is pressed, so its toolbar shows the zoom it has.
    // Sized before it shows, so the first pages are laid out at the final width.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        dialog->setGeometry(screen->availableGeometry());
    dialog->setWindowState(Qt::WindowMaximized);
    dialog->show();
    const QString fitWidth = QCoreApplication::translate("QPrintPreviewDialog", "Fit width");
    for (QAction *action : dialog->findChildren<QAction *>())
        if (action->text() == fitWidth && action->isCheckable())
            action->trigger();
    if (auto *view = dialog->findChild<QPrintPreviewWidget *>())
        view->fitToWidth();
    // The top of the first page in view: its header is what the clerk reads first.
    if (auto *pages = dialog->findChild<QGraphicsView *>())
        pages->verticalScrollBar()->setValue(pages->verticalScrollBar()->minimum());
    return dialog;
}

void setReportPreviewHandler(ReportPreviewHandler handler)
{
    slot<PreviewF>() = std::move(handler);
}
