#include "Seams.h"

#include "SessionWindows.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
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
    // Large enough to read a page without zooming first.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        dialog->resize(screen->availableSize() * 4 / 5);
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [paint, printer](QPrinter *p) { paint(p); });
    trackSessionWindow(dialog);
    dialog->show();
    return dialog;
}

void setReportPreviewHandler(ReportPreviewHandler handler)
{
    slot<PreviewF>() = std::move(handler);
}
