#pragma once

#include "ReportRenderer.h"

#include <QFont>

class QPainter;
class QPagedPaintDevice;

// Draws a page model; the painter's units are twips on the paper.
void paintPage(QPainter &painter, const Page &page);

// The font a report draws with: Arial and Times New Roman by their metric-compatible free fonts,
// so a page measures the same on every machine. Sized in twips, for a painter that counts them.
QFont reportFont(const FontSpec &spec);

// A text box keeps this much clear at its left and right edges, in twips.
inline constexpr int reportTextInset = 15;

// The width of a one-line box that prints text whole in that font: the font's own measure of
// the text and the box's insets, rounded up to whole twips.
int fittingWidth(const QString &text, const FontSpec &spec);

// The title a layout prints in its title bar (its preview's title when it has none): the title
// of a file it is saved to, beside the program's name as the file's creator.
QString reportTitle(const Layout &layout);

// The paper of a printer or PDF writer, in twips.
QSize paperTwips(const QPagedPaintDevice &device);

// Draws every page on a printer or PDF writer from the paper's corner, twips scaled to its
// resolution, laying the rows out for that paper and painting each page as soon as it is laid
// out. Returns the pages drawn (none when the device cannot be painted on).
int printReport(QPagedPaintDevice &device, const Layout &layout, ReportRows &rows,
                RenderContext context);
// Rows read whole.
int printReport(QPagedPaintDevice &device, const Layout &layout, const ReportResult &result,
                RenderContext context);
// Straight from the layout's command, one row and one page at a time, whatever its size.
int printCommandReport(QPagedPaintDevice &device, const Layout &layout,
                       const QStringList &parameters, RenderContext context);
