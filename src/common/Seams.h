#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPageSize;
class QPainter;
class QPrinter;
class QWidget;

// Ending the program. Tests intercept it instead of the process exiting.
void endProgram(int code = 0);
void setEndProgramHandler(std::function<void(int)> handler);

// Starting a system program by a fixed name, without a shell. False when it could not start.
bool startProgram(const QString &program, const QStringList &arguments = {});
void setStartProgramHandler(std::function<bool(const QString &, const QStringList &)> handler);

// Opening a document (the help file) with the desktop's viewer. False when it could not.
bool openDocument(const QString &path);
void setOpenDocumentHandler(std::function<bool(const QString &)> handler);

// Showing a report preview, from which the user prints or prints to a PDF file. The preview is a
// separate modeless window that log off closes; it lays the report's pages out for the paper of
// its printer and paints those in view, page by page, as they come into view. Returns it, or
// nullptr where a handler shows none. Whatever the pages hold is let go with the last copy of
// them: a handler keeps a copy for as long as it needs it.
struct ReportPreviewPages
{
    struct Plan
    {
        QSize paper; // twips
        int pages = 0;
    };
    // What the pages are drawn from, for the engine that made them to read back.
    struct Source
    {
        virtual ~Source() = default;
    };
    std::shared_ptr<Source> source;
    // Lays the pages out for the paper, keeping the plan for paintPage.
    std::function<Plan(const QPageSize &)> layOut;
    // Paints one page (from 1) of the last plan; the painter's units are twips on the paper.
    // Returns why the page could not be laid out, or an empty text.
    std::function<QString(QPainter &, int page)> paintPage;
    // Lays out and paints every page once onto the printer, for its paper, one page at a time.
    // Returns why it could not, or an empty text.
    std::function<QString(QPrinter *)> print;
};
using ReportPreviewHandler =
    std::function<QWidget *(const QString &title, const ReportPreviewPages &pages)>;
QWidget *showReportPreview(const QString &title, const ReportPreviewPages &pages);
void setReportPreviewHandler(ReportPreviewHandler handler);
// The program's own preview window, shown whatever handler is set.
QWidget *openReportPreview(const QString &title, const ReportPreviewPages &pages);
