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

// Showing a report preview, from which the user prints; paint draws the pages on the printer.
void showReportPreview(const QString &title, const std::function<void(QPrinter *)> &paint);
void setReportPreviewHandler(
    std::function<void(const QString &, const std::function<void(QPrinter *)> &)> handler);

// Choosing a folder. Empty when the user cancels.
QString chooseFolder(QWidget *parent, const QString &caption, const QString &start = {});
void setChooseFolderHandler(
    std::function<QString(const QString &caption, const QString &start)> handler);
