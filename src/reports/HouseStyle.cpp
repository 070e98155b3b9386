/*
 * Builds report layouts as plain data: small helpers return controls or whole sections at the
 * positions they are given, and the three family builders, table, weeklyHours and companyPatients,
 * stack those pieces down the page header and detail while a running y holds the next free
 * position. Each builder places its header controls first and only then prepends the grey
 * background, because the background needs the final header height. Every family ends with
 * addFooters, so all of them share one page-number footer and one count band.
 */
#include "HouseStyle.h"

#include "ReportPainter.h"

namespace house {

namespace {

// Monday comes first in both arrays and they share indices, so each day's caption in the grid
// stays paired with the day prefix of its value columns; reordering one array alone would put a
// day's values under another day's caption.
const QString dayCaptions[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
const QString dayNames[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                            "Friday", "Saturday", "Sunday"};
const QColor blockRuleColour(0x00, 0x00, 0x80);

// Pre-increments, so the first rule is lin1; table and weeklyHours each keep one counter per call
// and pass it to every rule, so names are unique within such a layout and repeat across layouts.
QString ruleName(int &counter)
{
    return QStringLiteral("lin%1").arg(++counter);
}

} // namespace

FontSpec captionFont()
{
    return arial(8.25, true);
}

// The fitted width plus a 30 gap; doctors() takes the largest of these over a group's captions, so
// the widest caption decides where all that group's values start.
int captionWidth(const QString &caption)
{
    constexpr int gap = 30;
    return fittingWidth(caption, captionFont()) + gap;
}

Control pageHeaderBackground(int width, int height)
{
    return shape(QStringLiteral("shpPageHeader"), QRect(0, 0, width, height), pageHeaderGrey,
                 pageHeaderGrey);
}

// The bar spans top to top + 420 and the caption top + 45 to top + 390; callers step 480 past top,
// leaving 60 before what follows.
QList<Control> title(const QString &caption, int width, int top)
{
    return {shape(QStringLiteral("shpTitleBar"), QRect(0, top, width, 420), titleBarColour,
                  titleBarColour),
            label(QStringLiteral("lblTitle"), QRect(0, top + 45, width, 345), caption,
                  timesNewRoman(14.25, true), Alignment::Centre)};
}

// Both lines are 2640 wide and end 60 short of the right edge (width - 2700 + 2640); callers step
// 2 * rowStep + 30 = 600 past top.
QList<Control> printedAt(int width, int top)
{
    return {label(QStringLiteral("lblPrintDate"), QRect(width - 2700, top, 2640, rowHeight),
                  QStringLiteral("Date: %d"), {}, Alignment::Centre),
            label(QStringLiteral("lblPrintTime"),
                  QRect(width - 2700, top + rowStep, 2640, rowHeight), QStringLiteral("Time: %T"),
                  {}, Alignment::Centre)};
}

Control banner(int width, int top)
{
    return label(QStringLiteral("lblBanner"), QRect(0, top, width, 300),
                 QStringLiteral("Halvern Carewell Hospital Management System") +
                     QString(16, QLatin1Char(' ')) +
                     QStringLiteral("Powered By: Pellmark Software"),
                 arialBlack(8), Alignment::Centre);
}

Section pageFooter(int width)
{
    return {
        QStringLiteral("Section3"),
        360,
        {label(QStringLiteral("lblPageNumber"), QRect(0, 60, width, rowHeight),
               QStringLiteral("Page %p out of %P"), arial(8.25, true, true), Alignment::Centre)}};
}

Section reportFooter(int width, const QString &caption, const QString &column)
{
    return {
        QStringLiteral("Section5"),
        420,
        {shape(QStringLiteral("shpReportFooter"), QRect(0, 0, width, 420), reportFooterGrey,
               reportFooterGrey),
         label(QStringLiteral("lblTotal"), QRect(120, 90, 4500, rowHeight), caption, captionFont()),
         rowCount(QStringLiteral("fncTotal"), QRect(4800, 90, 1500, rowHeight), column,
                  captionFont())}};
}

// Assigns whole sections, so any footer controls set on l before this call are replaced, not added
// to.
void addFooters(Layout &l, const QString &caption, const QString &column)
{
    l.section(SectionKind::PageFooter) = pageFooter(l.width);
    l.section(SectionKind::ReportFooter) = reportFooter(l.width, caption, column);
}

QList<Control> captioned(const QString &caption, const QString &column, QRect captionRect,
                         QRect valueRect)
{
    return {label(QStringLiteral("lbl") + column, captionRect, caption, captionFont()),
            textBox(QStringLiteral("txt") + column, valueRect, column)};
}

// With printedAt the title is at 60, the date at 540 and the column captions at 1140, giving a
// header 1485 high; without it the captions move up to 540 and the header is 885.
Layout table(const TableSpec &spec)
{
    Layout l{.name = spec.name, .command = spec.command, .previewTitle = spec.previewTitle};
    int rules = 0;

    Section &header = l.section(SectionKind::PageHeader);
    int y = 60;
    header.controls << title(spec.title, l.width, y);
    y += 480;
    if (spec.printedAt) {
        header.controls << printedAt(l.width, y);
        y += 2 * rowStep + 30;
    }
    const int captionsTop = y;
    y += rowHeight + 60;
    header.height = y + 30;
    header.controls.prepend(pageHeaderBackground(l.width, header.height));

    Section &detail = l.section(SectionKind::Detail);
    // The detail fits the tallest column: a three-line column gives 3 * 255 + 120 = 885, and since
    // every box starts 60 down, the tallest ends 60 above the detail's foot.
    int lines = 1;
    for (const TableColumn &c : spec.columns)
        lines = std::max(lines, c.lines);
    detail.height = lines * rowHeight + 120;

    int x = 0;
    // Columns are placed from x 0 without gaps, each caption directly over its box at the same x
    // and width. A vertical rule follows every column but the last, so n columns get rules lin1 to
    // lin(n-1), and the two closing rules take the next two names.
    for (qsizetype i = 0; i < spec.columns.size(); ++i) {
        const TableColumn &c = spec.columns[i];
        header.controls << label(QStringLiteral("lbl") + c.column,
                                 QRect(x, captionsTop, c.width, rowHeight), c.caption,
                                 captionFont(), spec.alignment);
        detail.controls << textBox(QStringLiteral("txt") + c.column,
                                   QRect(x, 60, c.width, c.lines * rowHeight), c.column, {},
                                   spec.alignment);
        x += c.width;
        if (i + 1 < spec.columns.size())
            detail.controls << line(ruleName(rules), QPoint(x, 0), QPoint(x, detail.height));
    }
    header.controls << line(ruleName(rules), QPoint(0, header.height - 30),
                            QPoint(l.width, header.height - 30));
    detail.controls << line(ruleName(rules), QPoint(0, detail.height - 15),
                            QPoint(l.width, detail.height - 15));

    addFooters(l, spec.footerCaption, spec.footerColumn);
    return l;
}

// With a banner, the banner is at 60, the title at 420 and the print date at 900, giving a header
// 1530 high; without one the title is at 60, the date at 540 and the header 1170.
Layout weeklyHours(const WeeklyHoursSpec &spec)
{
    Layout l{.name = spec.name, .command = spec.command, .previewTitle = spec.previewTitle};
    int rules = 0;

    Section &header = l.section(SectionKind::PageHeader);
    int y = 60;
    if (spec.banner) {
        header.controls << banner(l.width, y);
        y += 360;
    }
    header.controls << title(spec.title, l.width, y);
    y += 480;
    header.controls << printedAt(l.width, y);
    header.height = y + 2 * rowStep + 60;
    header.controls.prepend(pageHeaderBackground(l.width, header.height));

    Section &detail = l.section(SectionKind::Detail);
    QList<Control> &d = detail.controls;
    // Must stay the detail's first control: its height is known only once the grid is placed, and
    // d[0] below sets it.
    d << shape(QStringLiteral("shpBlock"), QRect(0, 60, l.width, 0)); // height set below
    y = 120;
    for (const auto &[caption, column] : spec.left) {
        d << captioned(caption, column, QRect(120, y, 1500, rowHeight),
                       QRect(1650, y, 2800, rowHeight));
        y += rowStep;
    }
    int yr = 120;
    for (const auto &[caption, column] : spec.right) {
        d << captioned(caption, column, QRect(4800, yr, 1800, rowHeight),
                       QRect(6600, yr, 2640, rowHeight));
        yr += rowStep;
    }
    // For five left pairs and three right ones, y is 120 + 5 * 285 = 1545 and yr is 975, so
    // gridTop is 1605 and the rule above the grid lies at 1575.
    const int gridTop = std::max(y, yr) + 60;
    d << line(ruleName(rules), QPoint(0, gridTop - 30), QPoint(l.width, gridTop - 30));

    const int captionWidth = 1260;
    // The caption column is 1260 wide and the rest is split into seven equal days by integer
    // division, so any remainder is left empty at the right edge.
    const int dayWidth = (l.width - captionWidth) / 7;
    const std::pair<QString, QString> rows[] = {spec.firstRow, spec.secondRow};
    for (int r = 0; r < 2; ++r) {
        const int ry = gridTop + (r + 1) * rowStep;
        d << label(QStringLiteral("lbl") + rows[r].second,
                   QRect(120, ry, captionWidth - 150, rowHeight), rows[r].first, captionFont());
    }
    for (int day = 0; day < 7; ++day) {
        const int x = captionWidth + day * dayWidth;
        d << line(ruleName(rules), QPoint(x, gridTop - 30), QPoint(x, gridTop + 3 * rowStep));
        d << label(QStringLiteral("lbl") + dayCaptions[day], QRect(x, gridTop, dayWidth, rowHeight),
                   dayCaptions[day], captionFont(), Alignment::Centre);
        for (int r = 0; r < 2; ++r) {
            // The value column is the day's name followed by the row's column: Monday and
            // StartTime give MondayStartTime and the box txtMondayStartTime.
            const QString column = dayNames[day] + rows[r].second;
            d << textBox(QStringLiteral("txt") + column,
                         QRect(x, gridTop + (r + 1) * rowStep, dayWidth, rowHeight), column, {},
                         Alignment::Centre);
        }
    }
    for (int r = 1; r <= 2; ++r)
        d << line(ruleName(rules), QPoint(0, gridTop + r * rowStep - 15),
                  QPoint(l.width, gridTop + r * rowStep - 15));
    // The block runs from 60 down to the grid's foot; with gridTop 1605 the foot is 2460, the
    // block 2400 high and the detail 2580.
    const int blockBottom = gridTop + 3 * rowStep;
    d[0].rect.setHeight(blockBottom - 60);
    detail.height = blockBottom + 120;

    addFooters(l, spec.footerCaption, spec.footerColumn);
    return l;
}

// With printedAt the date is at 60 and the title at 660, giving a header 1140 high; without it the
// title is at 60 and the header 540.
Layout companyPatients(const CompanyPatientsSpec &spec)
{
    Layout l{.name = spec.name, .command = spec.command, .previewTitle = spec.previewTitle};

    Section &header = l.section(SectionKind::PageHeader);
    int y = 60;
    if (spec.printedAt) {
        header.controls << printedAt(l.width, y);
        y += 2 * rowStep + 30;
    }
    header.controls << title(spec.title, l.width, y);
    header.height = y + 480;
    header.controls.prepend(pageHeaderBackground(l.width, header.height));

    Section &detail = l.section(SectionKind::Detail);
    y = 120;
    const std::pair<QString, QString> company[] = {
        {QStringLiteral("CompanyID:"), QStringLiteral("CompanyID")},
        {QStringLiteral("CompanyFullName:"), QStringLiteral("CompanyFullName")},
        {QStringLiteral("CompanyShortName:"), QStringLiteral("CompanyShortName")}};
    for (const auto &[caption, column] : company) {
        detail.controls << captioned(caption, column, QRect(120, y, 1800, rowHeight),
                                     QRect(1950, y, 5000, rowHeight));
        y += rowStep;
    }
    y += 60;
    const std::pair<QString, QString> patient[] = {
        {QStringLiteral("PatientID:"), QStringLiteral("PatientID")},
        {QStringLiteral("FirstName:"), QStringLiteral("FirstName")},
        {QStringLiteral("Surname:"), QStringLiteral("Surname")},
        {QStringLiteral("NICNumber:"), QStringLiteral("NICNumber")}};
    // The four patient pairs share one line at 1035, each in a quarter of the width: the caption
    // 1000 wide from the quarter's left plus 60, the value from plus 1060 to 30 short of the next
    // quarter.
    const int pairWidth = l.width / 4;
    int x = 0;
    for (const auto &[caption, column] : patient) {
        detail.controls << captioned(caption, column, QRect(x + 60, y, 1000, rowHeight),
                                     QRect(x + 1060, y, pairWidth - 1090, rowHeight));
        x += pairWidth;
    }
    y += rowStep + 60;
    detail.controls << line(QStringLiteral("linBlockEnd"), QPoint(0, y), QPoint(l.width, y),
                            blockRuleColour);
    detail.height = y + 60;

    addFooters(l, QStringLiteral("Total No. of Companies"), QStringLiteral("CompanyID"));
    return l;
}

} // namespace house
