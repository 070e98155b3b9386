/*
 * Each outside effect (ending the process, starting a program, opening a document, showing a
 * report preview) runs through a handler slot that its setter fills, and falls back to the default
 * only while that slot is empty. Setting an empty function restores the default. slot<F>() keeps
 * one static per function type, so the four handlers stay apart only because their signatures
 * differ; a fifth alias with an existing signature would share that slot.
 */
#include "Seams.h"

#include "ReportPreview.h"
#include "SessionWindows.h"
#include "WindowBehaviour.h"

#include <QApplication>
#include <QDesktopServices>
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

// With a handler set, the handler runs and the process keeps going; without one, every top-level
// window is closed and then the process exits with code.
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

QWidget *showReportPreview(const QString &title, const ReportPreviewPages &pages)
{
    if (slot<PreviewF>())
        return slot<PreviewF>()(title, pages);
    return openReportPreview(title, pages);
}

QWidget *openReportPreview(const QString &title, const ReportPreviewPages &pages)
{
    // No parent owns the preview: WA_DeleteOnClose frees it when it closes, and tracking lets log
    // off close it.
    auto *preview = new ReportPreview(title, pages);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    trackSessionWindow(preview);
    // Maximised and fitted to its width, a page reads at once without zooming first. Sized
    // before it shows, so the first page is painted at the final width, its header at the top.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        preview->setGeometry(screen->availableGeometry());
    // Maximised only after the geometry is set, so that it opens at the screen's available size.
    preview->setWindowState(Qt::WindowMaximized);
    preview->show();
    handFocusBack(preview, preview->focusWidget());
    return preview;
}

void setReportPreviewHandler(ReportPreviewHandler handler)
{
    slot<PreviewF>() = std::move(handler);
}
