#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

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
// nullptr where a handler shows none.
struct ReportPreviewPages
{
    struct Plan
    {
        QSize paper; // twips
        int pages = 0;
    };
    // Lays the pages out for the paper, keeping the plan for paintPage.
    std::function<Plan(const QPageSize &)> layOut;
    // Paints one page (from 1) of the last plan; the painter's units are twips on the paper.
    std::function<void(QPainter &, int page)> paintPage;
    // Lays out and paints every page once onto the printer, for its paper, one page at a time.
    std::function<void(QPrinter *)> print;
};
using ReportPreviewHandler =
    std::function<QWidget *(const QString &title, const ReportPreviewPages &pages)>;
QWidget *showReportPreview(const QString &title, const ReportPreviewPages &pages);
void setReportPreviewHandler(ReportPreviewHandler handler);
// The program's own preview window, shown whatever handler is set.
QWidget *openReportPreview(const QString &title, const ReportPreviewPages &pages);
