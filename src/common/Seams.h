#pragma once

#include <QString>
#include <QStringList>
#include <functional>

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

// Showing a report preview, from which the user prints or prints to a PDF file; paint draws the
// pages on the printer. The preview is a separate modeless window that log off closes. Returns
// it, or nullptr where a handler shows none.
using ReportPreviewHandler =
    std::function<QWidget *(const QString &title, const std::function<void(QPrinter *)> &paint)>;
QWidget *showReportPreview(const QString &title, const std::function<void(QPrinter *)> &paint);
void setReportPreviewHandler(ReportPreviewHandler handler);
