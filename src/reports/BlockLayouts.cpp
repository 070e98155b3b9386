#include "BlockLayouts.h"

#include <algorithm>

namespace house {

namespace {

constexpr int captionCharWidth = 96; // bold 8.25-point Arial, an average letter

int captionWidth(const Group &g, int groupWidth)
{
    qsizetype longest = 0;
    for (const Field &f : g.fields)
        longest = std::max(longest, f.caption.size());
    return std::min(int(longest) * captionCharWidth + 90, groupWidth / 2 + 300);
}

} // namespace

Layout blocks(const BlockSpec &spec)
{
    Layout l{.name = spec.name,
             .command = spec.command,
             .previewTitle = spec.previewTitle,
             .width = spec.width};
    l.section(SectionKind::ReportHeader).height = spec.reportHeader;

    Section &header = l.section(SectionKind::PageHeader);
    int y = 60;
    if (spec.banner) {
        Control b = banner(l.width, y);
        if (!spec.bannerTail.isEmpty())
            b.caption += QString(8, QLatin1Char(' ')) + spec.bannerTail;
        header.controls << b;
        y += 360;
    }
    if (spec.titleFirst) {
        header.controls << title(spec.title, l.width, y);
        y += 480;
    }
    // At the right: the range, print date, print time, one line each.
    const int right = l.width - 3900;
    int lines = 0;
    const auto printDate = [&] {
        if (!spec.printDate.isEmpty())
            header.controls << label(QStringLiteral("lblPrintDate"),
                                     QRect(right, y + lines++ * rowStep, 3840, rowHeight),
                                     spec.printDate, {}, Alignment::Centre);
    };
    if (spec.printDateFirst)
        printDate();
    if (spec.dateRange) {
        const int ry = y + lines++ * rowStep;
        header.controls << label(QStringLiteral("lblDateFrom"), QRect(right, ry, 900, rowHeight),
                                 QStringLiteral("Date From: "), captionFont())
                        << label(QStringLiteral("lblDate1"),
                                 QRect(right + 900, ry, 1300, rowHeight), QString())
                        << label(QStringLiteral("lblDateTo"),
                                 QRect(right + 2220, ry, 600, rowHeight), spec.rangeTo,
                                 captionFont())
                        << label(QStringLiteral("lblDate2"),
                                 QRect(right + 2820, ry, 1080, rowHeight), QString());
    }
    if (!spec.printDateFirst)
        printDate();
    if (spec.printTime)
        header.controls << label(QStringLiteral("lblPrintTime"),
                                 QRect(right, y + lines++ * rowStep, 3840, rowHeight),
                                 QStringLiteral("Time: %T"), {}, Alignment::Centre);
    y += lines * rowStep + 30;
    if (!spec.titleFirst) {
        header.controls << title(spec.title, l.width, y);
        y += 480;
    }
    if (!spec.note.isEmpty()) {
        const int noteWidth = spec.noteLabel.isEmpty()
                                  ? l.width
                                  : std::min(l.width - 1500, int(spec.note.size()) * 88 + 120);
        header.controls << label(QStringLiteral("lblNote"), QRect(0, y, noteWidth, rowHeight),
                                 spec.note, captionFont(),
                                 spec.noteLabel.isEmpty() ? Alignment::Centre : Alignment::Left);
        if (!spec.noteLabel.isEmpty())
            header.controls << label(spec.noteLabel,
                                     QRect(noteWidth, y, l.width - noteWidth, rowHeight), QString(),
                                     captionFont());
        y += rowStep;
    }

    // Group widths: fixed ones as given, the rest share what is left.
    QList<int> widths;
    int fixed = 0, shared = 0;
    for (const Group &g : spec.groups) {
        fixed += g.width;
        shared += g.width == 0;
    }
    for (const Group &g : spec.groups)
        widths << (g.width ? g.width : (l.width - fixed) / std::max(1, shared));

    bool headerCaptions = false;
    for (qsizetype i = 0, x = 0; i < spec.groups.size(); x += widths[i], ++i)
        if (spec.captionsInHeader && !spec.groups[i].caption.isEmpty()) {
            header.controls << label(QStringLiteral("lblGroup%1").arg(i + 1),
                                     QRect(int(x), y, widths[i], rowHeight + 30),
                                     spec.groups[i].caption, arial(9.75, true), Alignment::Centre);
            headerCaptions = true;
        }
    if (headerCaptions)
        y += rowStep + 60;
    header.height = y + 30;
    header.controls.prepend(pageHeaderBackground(l.width, header.height));

    Section &detail = l.section(SectionKind::Detail);
    int rules = 0;
    int bottom = 0;
    QList<Control> frames, values;
    for (qsizetype i = 0, x = 0; i < spec.groups.size(); x += widths[i], ++i) {
        const Group &g = spec.groups[i];
        const int gx = int(x), gw = widths[i];
        int gy = 120;
        if (!spec.captionsInHeader && !g.caption.isEmpty()) {
            values << label(QStringLiteral("lblGroup%1").arg(i + 1),
                            QRect(gx + 60, gy, gw - 120, rowHeight), g.caption, arial(9, true),
                            Alignment::Centre);
            gy += rowStep + 30;
        }
        const int cw = captionWidth(g, gw);
        for (const Field &f : g.fields) {
            if (f.ruleAbove) {
                values << ::line(QStringLiteral("lin%1").arg(++rules), QPoint(gx + 60, gy - 15),
                                 QPoint(gx + gw - 60, gy - 15));
                gy += 30;
            }
            if (!f.heading.isEmpty()) {
                values << label(QStringLiteral("lblHeading") + f.column,
                                QRect(gx + 60, gy, gw - 120, rowHeight), f.heading, arial(9, true),
                                Alignment::Centre);
                gy += rowStep + 30;
            }
            values << captioned(f.caption, f.column, QRect(gx + 90, gy, cw, rowHeight),
                                QRect(gx + 90 + cw, gy, gw - cw - 150, f.lines * rowHeight));
            gy += (f.lines - 1) * rowHeight + rowStep;
        }
        bottom = std::max(bottom, gy + 30);
    }
    for (qsizetype i = 0, x = 0; i < spec.groups.size(); x += widths[i], ++i)
        frames << shape(QStringLiteral("shpGroup%1").arg(i + 1),
                        QRect(int(x) + 30, 60, widths[i] - 60, bottom - 60));
    if (!spec.strip.isEmpty()) {
        const int sy = bottom + 30;
        const int pairWidth = (l.width - spec.stripLeft) / int(spec.strip.size());
        int x = spec.stripLeft;
        for (const Field &f : spec.strip) {
            const int cw = std::min(int(f.caption.size()) * captionCharWidth + 90, pairWidth - 900);
            values << captioned(f.caption, f.column, QRect(x + 90, sy, cw, rowHeight),
                                QRect(x + 90 + cw, sy, pairWidth - cw - 150, rowHeight));
            x += pairWidth;
        }
        frames << shape(
            QStringLiteral("shpStrip"),
            QRect(spec.stripLeft + 30, sy - 30, l.width - spec.stripLeft - 60, rowHeight + 60));
        bottom = sy + rowHeight + 60;
    }
    if (spec.closingBand) {
        values << shape(QStringLiteral("shpBlockEnd"), QRect(0, bottom + 30, l.width, 120),
                        reportFooterGrey, reportFooterGrey);
        bottom += 150;
    } else {
        values << ::line(QStringLiteral("linBlockEnd"), QPoint(0, bottom + 45),
                         QPoint(l.width, bottom + 45));
        bottom += 60;
    }
    detail.controls = frames + values;
    detail.height = std::max(bottom + 60, spec.height);

    if (spec.pageNumbers)
        l.section(SectionKind::PageFooter) = pageFooter(l.width);
    else
        l.section(SectionKind::PageFooter).height = 360;
    if (!spec.footerCaption.isEmpty()) {
        Section &footer = l.section(SectionKind::ReportFooter);
        footer = reportFooter(l.width, spec.footerCaption, spec.footerColumn);
        // A block may print a column named Total; the count's caption keeps a name of its own.
        footer.controls[1].name = QStringLiteral("lblCount");
    }
    return l;
}

} // namespace house
