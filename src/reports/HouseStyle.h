#pragma once

#include "ReportLayout.h"

// The pieces every layout shares, and the four families of master-data layouts, as data
// builders: a layout lists what is its own and takes the rest from here.
namespace house {

constexpr int rowHeight = 255; // one line of 8.25-point text
constexpr int rowStep = 285;   // from one line of values to the next
const QColor pageHeaderGrey(0xE0, 0xE0, 0xE0);
const QColor titleBarColour(0xB0, 0xC4, 0xDE);
const QColor reportFooterGrey(0xC0, 0xC0, 0xC0);

FontSpec captionFont(); // bold Arial 8.25, the captions of values and columns

// The width a caption's box takes to print the caption whole in captionFont(), with a gap before
// the value beside it.
int captionWidth(const QString &caption);

// The grey behind the whole page header; stored first, so everything else is drawn over it.
Control pageHeaderBackground(int width, int height);
// The title centred on a full-width bar.
QList<Control> title(const QString &caption, int width, int top);
// "Date: %d" and "Time: %T" at the right, one above the other.
QList<Control> printedAt(int width, int top);
// The full-width banner of the hospital and the software's maker.
Control banner(int width, int top);
// "Page %p out of %P", centred.
Section pageFooter(int width);
// The silver band with the count's caption and the row count over a column.
Section reportFooter(int width, const QString &caption, const QString &column);
// Both footers, as every house report ends.
void addFooters(Layout &l, const QString &caption, const QString &column);

// A caption (bold, ending with a colon where the layout says so) and its value box beside it.
QList<Control> captioned(const QString &caption, const QString &column, QRect captionRect,
                         QRect valueRect);

// Family of tables: one line per record, captions in a row in the page header, the columns
// separated by vertical rules.
struct TableColumn
{
    QString caption = {};
    QString column = {};
    int width = 0;
    int lines = 1; // a box several lines high
};
struct TableSpec
{
    QString name = {}, command = {}, previewTitle = {}, title = {};
    bool printedAt = true;
    Alignment alignment = Alignment::Left;
    QList<TableColumn> columns = {}; // widths add up to the report width
    QString footerCaption = {}, footerColumn = {};
};
Layout table(const TableSpec &spec);

// Family of weekly hours: the doctor's details, then a grid of the seven days.
struct WeeklyHoursSpec
{
    QString name = {}, command = {}, previewTitle = {}, title = {};
    bool banner = false;
    QList<std::pair<QString, QString>> left = {}, right = {}; // caption, column
    // Caption, and the column's name after the day's.
    std::pair<QString, QString> firstRow = {}, secondRow = {};
    QString footerCaption = {}, footerColumn = {};
};
Layout weeklyHours(const WeeklyHoursSpec &spec);

// Family of company patients: the company's details above one patient per block.
struct CompanyPatientsSpec
{
    QString name = {}, command = {}, previewTitle = {}, title = {};
    bool printedAt = true;
};
Layout companyPatients(const CompanyPatientsSpec &spec);

} // namespace house
