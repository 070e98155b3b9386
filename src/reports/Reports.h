#pragma once

// The report engine: every report, invoice and receipt is a Layout (ReportLayout.h), plain data
// bound by name to one command of ReportCommands.h. Showing a layout reads its command's rows
// through the program's connection and opens a modeless print preview that keeps them
// (HeldRows): it plans their pages (ReportRenderer.h: which rows on which page) for its paper
// and lays out and paints only the pages in view (ReportPainter.h); printing lays the rows out
// for the printer or PDF file the user picks and paints each page as it is laid out, once.
// printCommandReport prints a command straight from the database, one row and one page at a
// time. Tests assert on the page model and replace the preview through setReportPreviewHandler.
//
// Adding a layout:
//   1. Its command must be in reportCommands() (all the system's commands are).
//   2. Write a function returning the Layout: name, command, preview title, and the controls
//      of its five sections (label, textBox, rowCount, line, shape, image), in twips. The house
//      style (title bar, print date and time, banner, page and report footers) and the families
//      of master-data layouts (table, weeklyHours, companyPatients) are in HouseStyle.h; the
//      framed blocks of the period reports and the documents (header order, frames, rules, a
//      strip) are declared through BlockLayouts.h. MasterLayouts.cpp is the model to follow;
//      keep the file to data.
//   3. Return it from a list function like masterLayouts() and add that list to allLayouts()
//      in Reports.cpp. Every list a new report touches (its menu entry, a parameter window's
//      row, the quick-launch button) is named in docs/architecture.md, under the windows.
//   4. The bindings test (tests/reports) checks every text box and count against the command's
//      result columns by itself; show the layout with showLayout().

#include "ReportLayout.h"
#include "ReportRenderer.h"

#include <QHash>
#include <QStringList>

class QWidget;
struct ReportPreviewPages;

// Every layout, and one by name (nullptr when there is none).
const QList<Layout> &allLayouts();
const Layout *findLayout(const QString &name);
QList<Layout> masterLayouts();
QList<Layout> periodLayouts();   // shown by the report parameter windows
QList<Layout> documentLayouts(); // the invoices and receipts (Documents.h)

// Shows a layout in its preview: runs its command with the parameters in order and sets the
// run-time labels (lblDate1, lblDate2, lblbillstat) from captions. Showing a layout whose preview
// is still open replaces that preview with the new rows. Returns the failure's description (the
// database missing, a command that fails, a date that is not a date, the preview failing), or
// an empty text when the preview opened; nothing is thrown.
// Where number is given, it receives the failure's number: the database's result code, or
// failureWithoutCode when the failure did not come from the database.
QString showLayout(const QString &name, const QStringList &parameters = {},
                   const QHash<QString, QString> &captions = {}, int *number = nullptr);

// The number of a failure the database gave no code for (a row that is gone, a report that
// does not exist, a preview that cannot open).
inline constexpr int failureWithoutCode = 9999;

// The text of a failure for the windows that show its number: the description followed at once
// by the number.
QString numberedFailure(const QString &description, int number);

// For a preview handler: the pages of a showing (its rows and run-time captions of that moment),
// laid out whole on the paper the preview last laid them out for (US Letter before), and the
// name of its layout; no pages and no name for pages the engine did not make.
PageModel shownPages(const ReportPreviewPages &pages);
QString shownLayout(const ReportPreviewPages &pages);

// The open preview of a layout, or nullptr.
QWidget *layoutPreview(const QString &name);

// For the report menus: shows a layout without parameters; a failure is shown as a critical
// message titled with the program's name. Returns the preview, or nullptr.
QWidget *showMenuLayout(const QString &name);
