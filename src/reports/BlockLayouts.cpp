/*
 * Turns a BlockSpec into a Layout of framed blocks, one per row. The page header is built top to
 * bottom in the spec's order, and its running y sets the header height. The detail section places
 * each group in its column, splitting it into frames where a field asks for one. It then stretches
 * each group's last frame down to a common bottom and adds the optional strip. Finally it closes
 * the block with a rule or a band. The page and report footers follow from the flags. Positions
 * are in the report's own units; the default width is 9360.
 */
#include "BlockLayouts.h"

#include <algorithm>

namespace house {

namespace {

// The least width a value of a strip is given beside the others: a date or an amount.
constexpr int stripValueRoom = 1500;

// The captions of a group stand in one column, as wide as the widest of them.
int groupCaptionWidth(const Group &g)
{
    // Starts at 0, so a group with no fields gets a caption column 0 wide.
    int widest = 0;
    for (const Field &f : g.fields)
        widest = std::max(widest, captionWidth(f.caption));
    return widest;
}

} // namespace

Layout blocks(const BlockSpec &spec)
{
    // Sections are reached through l.section by kind; only the ones touched below get controls or
    // a height.
    Layout l{.name = spec.name,
             .command = spec.command,
             .previewTitle = spec.previewTitle,
             .width = spec.width};
    l.section(SectionKind::ReportHeader).height = spec.reportHeader;

    Section &header = l.section(SectionKind::PageHeader);
    // The running top of the next header line; each header line below moves it down by its own
    // height.
    int y = 60;
    // At the right: the range, print date, print time, one line each.
    const auto printedAt = [&] {
        // The block at the right is 3900 wide; with the default width of 9360 it starts at 5460.
        const int right = l.width - 3900;
        int lines = 0;
        // Each printed line takes the next slot through lines++, so the date lands above or below
        // the range depending on when it is called.
        const auto printDate = [&] {
            if (!spec.printDate.isEmpty())
                header.controls << label(QStringLiteral("lblPrintDate"),
                                         QRect(right, y + lines++ * rowStep, 3840, rowHeight),
                                         spec.printDate, {}, Alignment::Centre);
        };
        if (spec.printDateFirst)
            printDate();
        if (spec.dateRange) {
            // The captions as wide as they print; the two dates share the rest of the line.
            const int ry = y + lines++ * rowStep;
            const QString from = QStringLiteral("Date From: ");
            const int fromWidth = captionWidth(from);
            const int toWidth = captionWidth(spec.rangeTo);
            // With a caption of 1000 and a rangeTo of 400, each date gets (3900 − 1400) / 2 =
            // 1250.
            const int dateWidth = (3900 - fromWidth - toWidth) / 2;
            const int toLeft = right + fromWidth + dateWidth;
            header.controls << label(QStringLiteral("lblDateFrom"),
                                     QRect(right, ry, fromWidth, rowHeight), from, captionFont())
                            << label(QStringLiteral("lblDate1"),
                                     QRect(right + fromWidth, ry, dateWidth, rowHeight), QString())
                            << label(QStringLiteral("lblDateTo"),
                                     QRect(toLeft, ry, toWidth, rowHeight), spec.rangeTo,
                                     captionFont())
                            << label(QStringLiteral("lblDate2"),
                                     QRect(toLeft + toWidth, ry, dateWidth, rowHeight), QString());
        }
        if (!spec.printDateFirst)
            printDate();
        if (spec.printTime)
            header.controls << label(QStringLiteral("lblPrintTime"),
                                     QRect(right, y + lines++ * rowStep, 3840, rowHeight),
                                     QStringLiteral("Time: %T"), {}, Alignment::Centre);
        // With date, range and time all printed, three lines add 3 × rowStep + 30. With none
        // printed, only the 30 is added.
        y += lines * rowStep + 30;
    };
    // Header lines are laid out in the order given, so a spec may place the banner, title and
    // dates in any order.
    for (const HeaderLine line : spec.header)
        switch (line) {
        case HeaderLine::Banner: {
            Control b = banner(l.width, y);
            if (!spec.bannerTail.isEmpty())
                b.caption += QString(8, QLatin1Char(' ')) + spec.bannerTail;
            header.controls << b;
            y += 360;
            break;
        }
        case HeaderLine::Title:
            header.controls << title(spec.title, l.width, y);
            y += 480;
            break;
        case HeaderLine::PrintedAt:
            printedAt();
            break;
        }
    if (!spec.note.isEmpty()) {
        // Without a noteLabel the note is centred across the whole width. With one, the note is
        // left-aligned at its caption width, capped at width − 1500, and the label takes the rest
        // of the line.
        const int noteWidth =
            spec.noteLabel.isEmpty() ? l.width : std::min(l.width - 1500, captionWidth(spec.note));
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
    // Widths 3000, 0, 0 at width 9360 give fixed 3000 and shared 2, so each unset group gets (9360
    // − 3000) / 2 = 3180. The max(1, …) keeps the division off zero when every group has a width.
    int fixed = 0, shared = 0;
    for (const Group &g : spec.groups) {
        fixed += g.width;
        shared += g.width == 0;
    }
    for (const Group &g : spec.groups)
        widths << (g.width ? g.width : (l.width - fixed) / std::max(1, shared));

    bool headerCaptions = false;
    // x sums the widths of the groups before i, so each caption sits over its own column.
    for (qsizetype i = 0, x = 0; i < spec.groups.size(); x += widths[i], ++i)
        if (spec.captionsInHeader && !spec.groups[i].caption.isEmpty()) {
            header.controls << label(QStringLiteral("lblGroup%1").arg(i + 1),
                                     QRect(int(x), y, widths[i], rowHeight + 30),
                                     spec.groups[i].caption, arial(9.75, true), Alignment::Centre);
            headerCaptions = true;
        }
    // The header moves down for group captions only if at least one caption was placed.
    if (headerCaptions)
        y += rowStep + 60;
    header.height = y + 30;
    // The background is placed first in the list, ahead of every header control, and sized to the
    // final height.
    header.controls.prepend(pageHeaderBackground(l.width, header.height));

    Section &detail = l.section(SectionKind::Detail);
    int rules = 0;
    int bottom = 0;
    QList<Control> frames, values;
    // One frame of a group; a group with Above::Frame fields has several stacked frames.
    struct Frame
    {
        qsizetype group;
        int top, bottom;
        int valuesEnd = 0; // below the group's last value
    };
    QList<Frame> groupFrames;
    QList<qsizetype> lastFrames; // of each group, stretched to the foot of the block below
    int levelTop = -1;           // the value the strip stands level with
    for (qsizetype i = 0, x = 0; i < spec.groups.size(); x += widths[i], ++i) {
        const Group &g = spec.groups[i];
        const int gx = int(x), gw = widths[i];
        // Values start 120 down and the first frame 60 down, leaving 60 between the frame's top
        // and the first value.
        int gy = 120;
        int frameTop = 60;
        if (!spec.captionsInHeader && !g.caption.isEmpty()) {
            values << label(QStringLiteral("lblGroup%1").arg(i + 1),
                            QRect(gx + 60, gy, gw - 120, rowHeight), g.caption, arial(9, true),
                            Alignment::Centre);
            gy += rowStep + 30;
        }
        const int cw = groupCaptionWidth(g);
        for (const Field &f : g.fields) {
            // A rule is drawn 15 above the value and pushes the value down 30.
            if (f.above == Above::Rule) {
                values << ::line(QStringLiteral("lin%1").arg(++rules), QPoint(gx + 60, gy - 15),
                                 QPoint(gx + gw - 60, gy - 15));
                gy += 30;
            } else if (f.above == Above::Frame) {
                groupFrames << Frame{i, frameTop, gy + 30};
                frameTop = gy + 90;
                gy += 150;
            }
            if (!f.heading.isEmpty()) {
                values << label(QStringLiteral("lblHeading") + f.column,
                                QRect(gx + 60, gy, gw - 120, rowHeight), f.heading, arial(9, true),
                                Alignment::Centre);
                gy += rowStep + 30;
            }
            // Records the top of the value the strip lines up with; if no field has that column,
            // levelTop stays −1.
            if (f.column == spec.stripLevelWith)
                levelTop = gy;
            values << captioned(f.caption, f.column, QRect(gx + 90, gy, cw, rowHeight),
                                QRect(gx + 90 + cw, gy, gw - cw - 150, f.lines * rowHeight));
            // A box of 3 lines moves gy by 2 × rowHeight + rowStep; a one-line box moves it by
            // rowStep.
            gy += (f.lines - 1) * rowHeight + rowStep;
        }
        // The size before appending is the index the group's last frame is about to take.
        lastFrames << groupFrames.size();
        // valuesEnd keeps where the values stop, before the frame is stretched.
        groupFrames << Frame{i, frameTop, gy + 30, gy};
        bottom = std::max(bottom, gy + 30);
    }
    // The strip level with a value stands in the columns it spans, which end at their values.
    const bool levelled = !spec.strip.isEmpty() && levelTop >= 0;
    const int stripTop = levelled ? levelTop : bottom + 30;
    if (levelled)
        bottom = std::max(bottom, stripTop + rowHeight + 30);
    QList<int> groupLeft;
    for (qsizetype i = 0, x = 0; i < spec.groups.size(); x += widths[i], ++i)
        groupLeft << int(x);
    // Every last frame runs down to the common bottom, except when levelled: a group whose column
    // reaches past stripLeft keeps its own bottom and leaves room for the strip.
    for (const qsizetype last : lastFrames) {
        const qsizetype i = groupFrames[last].group;
        if (!levelled || groupLeft[i] + widths[i] <= spec.stripLeft)
            groupFrames[last].bottom = bottom;
    }
    for (qsizetype f = 0, part = 1; f < groupFrames.size(); ++f) {
        const Frame &fr = groupFrames[f];
        // The part count restarts at 1 when the group changes; a group's second frame is named
        // shpGroupNFrame2.
        part = f > 0 && groupFrames[f - 1].group == fr.group ? part + 1 : 1;
        const QString name = part == 1
                                 ? QStringLiteral("shpGroup%1").arg(fr.group + 1)
                                 : QStringLiteral("shpGroup%1Frame%2").arg(fr.group + 1).arg(part);
        frames << shape(name, QRect(groupLeft[fr.group] + 30, fr.top, widths[fr.group] - 60,
                                    fr.bottom - fr.top));
    }
    for (const qsizetype last : lastFrames) {
        const Frame &fr = groupFrames[last];
        if (!spec.groups[fr.group].footRule)
            continue;
        // The foot rule sits 150 above the frame's bottom, but never above the group's last value.
        const int ry = std::max(fr.bottom - 150, fr.valuesEnd);
        const int gx = groupLeft[fr.group], gw = widths[fr.group];
        values << ::line(QStringLiteral("lin%1").arg(++rules), QPoint(gx + 60, ry),
                         QPoint(gx + gw - 60, ry));
    }
    if (!spec.strip.isEmpty()) {
        const int sy = stripTop;
        // Each caption as wide as it prints; the values share what the captions leave, on one
        // line while each keeps room for a date or an amount, else one pair a line, the values
        // beside one column of captions.
        const int room = l.width - spec.stripLeft;
        int captions = 0, widest = 0;
        for (const Field &f : spec.strip) {
            // Each caption counts with 150 of spacing, matching the step x takes past each pair
            // below.
            captions += captionWidth(f.caption) + 150;
            widest = std::max(widest, captionWidth(f.caption));
        }
        const int n = int(spec.strip.size());
        // A levelled strip always stays on one line. Otherwise, with room 6000, captions totalling
        // 3000 and 2 pairs, each value gets 1500, just enough for one line; at 1499 the pairs
        // stack.
        const bool oneLine = levelled || (room - captions) / n >= stripValueRoom;
        int x = spec.stripLeft, lineTop = sy;
        for (const Field &f : spec.strip) {
            const int cw = oneLine ? captionWidth(f.caption) : widest;
            // Stacked pairs share the widest caption column, and each value fills the rest of the
            // strip less 240.
            const int vw = oneLine ? (room - captions) / n : room - cw - 240;
            values << captioned(f.caption, f.column, QRect(x + 90, lineTop, cw, rowHeight),
                                QRect(x + 90 + cw, lineTop, vw, rowHeight));
            if (oneLine)
                x += cw + vw + 150;
            else
                lineTop += rowStep;
        }
        const int lastLine = oneLine ? sy : sy + (n - 1) * rowStep;
        // A levelled strip's frame reaches the block's bottom, so it ends flush with the stretched
        // frames beside it.
        const int frameBottom = levelled ? bottom : lastLine + rowHeight + 30;
        frames << shape(QStringLiteral("shpStrip"),
                        QRect(spec.stripLeft + 30, sy - 30, room - 60, frameBottom - (sy - 30)));
        if (!levelled)
            bottom = lastLine + rowHeight + 60;
    }
    // The band or rule goes below everything placed so far, and bottom grows by its height.
    if (spec.closingBand) {
        values << shape(QStringLiteral("shpBlockEnd"), QRect(0, bottom + 30, l.width, 120),
                        reportFooterGrey, reportFooterGrey);
        bottom += 150;
    } else {
        values << ::line(QStringLiteral("linBlockEnd"), QPoint(0, bottom + 45),
                         QPoint(l.width, bottom + 45));
        bottom += 60;
    }
    // Frames come before values in the list, ahead of the values they surround.
    detail.controls = frames + values;
    // spec.height is a floor: a block whose contents need more grows past it.
    detail.height = std::max(bottom + 60, spec.height);

    // Without page numbers the footer is left empty but still 360 high.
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
