/*
 * Turns a laid-out page model into drawing on a printer or PDF writer. reportFont maps a layout's
 * fonts to free families sized in twips, and paintPage draws each page item in that font, clipped
 * where a page end cuts it. printReport names the document, takes the paper size from the device,
 * and counts the pages before opening a painter so that an unprintable layout throws first. It
 * then scales the painter from twips to the device's resolution and paints each page as the
 * renderer hands it over.
 */
#include "ReportPainter.h"

#include "ReportCommands.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>

namespace {

constexpr int twipsPerInch = 1440;
constexpr int penWidth = 15;

QString freeFamily(const QString &family)
{
    if (family.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    if (family.startsWith(QLatin1String("Arial"), Qt::CaseInsensitive))
        return QStringLiteral("Liberation Sans");
    return family;
}

Qt::Alignment horizontal(Alignment a)
{
    switch (a) {
    case Alignment::Centre:
        return Qt::AlignHCenter;
    case Alignment::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

QFont reportFont(const FontSpec &spec)
{
    QFont font(freeFamily(spec.family));
    // One point is 20 twips, and the painter counts twips as pixels: 8.25 points gives a pixel
    // size of 165.
    font.setPixelSize(qRound(spec.points * 20));
    font.setBold(spec.bold);
    // No free font matches Arial Black's metrics; the heaviest weight of its family stands in.
    if (spec.family.compare(QLatin1String("Arial Black"), Qt::CaseInsensitive) == 0)
        font.setWeight(QFont::Black);
    font.setItalic(spec.italic);
    // With hinting and kerning off, a text's advance depends on the font alone, as fittingWidth
    // measures it.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

QString reportTitle(const Layout &layout)
{
    // A non-empty caption on the page header's lblTitle control wins; otherwise the preview title
    // is used.
    for (const Control &c : layout.section(SectionKind::PageHeader).controls)
        if (c.name == QLatin1String("lblTitle") && !c.caption.isEmpty())
            return c.caption;
    return layout.previewTitle;
}

int fittingWidth(const QString &text, const FontSpec &spec)
{
    // For example, an advance of 1000.3 twips rounds up to 1001, plus 15 at each side, giving
    // 1031.
    return int(std::ceil(QFontMetricsF(reportFont(spec)).horizontalAdvance(text))) +
           2 * reportTextInset;
}

void paintPage(QPainter &painter, const Page &page)
{
    // Fonts are built once per page, not once per value.
    QList<std::pair<FontSpec, QFont>> fonts;
    // Found by a linear search of the specs already seen on this page; the returned font is copied
    // by setFont at once.
    const auto fontFor = [&fonts](const FontSpec &spec) -> const QFont & {
        for (const auto &[s, f] : fonts)
            if (s == spec)
                return f;
        fonts.append({spec, reportFont(spec)});
        return fonts.last().second;
    };
    for (const PageItem &item : page.items) {
        const Control &c = *item.control;
        // Only what a page end cuts needs a clip of its own; a text box clips itself.
        const bool cut = !item.clip.contains(item.rect.normalized());
        if (cut)
            painter.setClipRect(item.clip);
        switch (c.kind) {
        case ControlKind::Label:
        case ControlKind::TextBox:
        case ControlKind::Function: {
            painter.setFont(fontFor(c.font));
            painter.setPen(Qt::black);
            const QRect box =
                item.rect.normalized().adjusted(reportTextInset, 0, -reportTextInset, 0);
            // A box two lines high or more wraps its text; a one-line box is cut at its edge.
            const bool wrap = box.height() >= int(c.font.points * 20 * 2.1);
            painter.drawText(box,
                             int(horizontal(c.alignment) | Qt::AlignTop) |
                                 (wrap ? Qt::TextWordWrap : Qt::TextSingleLine),
                             item.text);
            break;
        }
        case ControlKind::Line: {
            painter.setPen(QPen(c.colour, penWidth));
            const QPoint from = item.rect.topLeft();
            painter.drawLine(from, from + QPoint(item.rect.width(), item.rect.height()));
            break;
        }
        case ControlKind::Shape:
            // A valid fill paints a solid band with no outline; otherwise only the frame is drawn,
            // in the control's colour.
            if (c.fill.isValid()) {
                painter.fillRect(item.rect, c.fill);
            } else {
                painter.setPen(QPen(c.colour, penWidth));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(item.rect);
            }
            break;
        case ControlKind::Image:
            break;
        }
        if (cut)
            painter.setClipping(false);
    }
}

QSize paperTwips(const QPagedPaintDevice &device)
{
    // For example, A4 at 595.28 by 841.89 points gives 11906 by 16838 twips.
    const QSizeF points = device.pageLayout().fullRect(QPageLayout::Point).size();
    return QSize(qRound(points.width() * 20), qRound(points.height() * 20));
}

int printReport(QPagedPaintDevice &device, const Layout &layout, ReportRows &rows,
                RenderContext context)
{
    // A saved file names the report and the program that made it.
    const QString title = reportTitle(layout);
    const QString program = QCoreApplication::applicationName();
    // A printer prints from the paper's corner; other devices get zero margins, so twip 0 is the
    // paper's edge on both.
    if (auto *printer = dynamic_cast<QPrinter *>(&device)) {
        printer->setFullPage(true);
        printer->setDocName(title);
        printer->setCreator(program);
    } else {
        device.setPageMargins(QMarginsF());
        if (auto *pdf = dynamic_cast<QPdfWriter *>(&device)) {
            pdf->setTitle(title);
            pdf->setCreator(program);
        }
    }
    context.paper = paperTwips(device);
    // The rows counted and a layout that cannot be laid out refused before the device is opened.
    countPages(layout, rows.count(), context);
    QPainter painter(&device);
    // No pages are drawn when the device cannot be painted on, and 0 is returned.
    if (!painter.isActive())
        return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // At 1200 dpi each twip is 1200/1440, about 0.83 device units.
    painter.scale(device.logicalDpiX() / double(twipsPerInch),
                  device.logicalDpiY() / double(twipsPerInch));
    int painted = 0;
    layOutPages(layout, rows, context, [&](const Page &page) {
        // Every page after the first needs a new page first; the painter begins on the first one.
        if (painted++ > 0)
            device.newPage();
        paintPage(painter, page);
    });
    return painted;
}

int printReport(QPagedPaintDevice &device, const Layout &layout, const ReportResult &result,
                RenderContext context)
{
    ResultRows rows(result);
    return printReport(device, layout, rows, std::move(context));
}

int printCommandReport(QPagedPaintDevice &device, const Layout &layout,
                       const QStringList &parameters, RenderContext context)
{
    // The query's read transaction lasts for the whole printing, so no write may begin on the
    // connection until this returns.
    ReportQuery rows(layout.command, parameters);
    return printReport(device, layout, rows, std::move(context));
}
