/*
 * Builds each kind of control and each house font as plain values, filling only the fields that
 * kind uses and leaving the rest at the defaults in Control and FontSpec.
 */
#include "ReportLayout.h"

Control label(const QString &name, QRect rect, const QString &caption, FontSpec font,
              Alignment alignment)
{
    return {.kind = ControlKind::Label,
            .name = name,
            .rect = rect,
            .caption = caption,
            .font = std::move(font),
            .alignment = alignment};
}

Control textBox(const QString &name, QRect rect, const QString &column, FontSpec font,
                Alignment alignment)
{
    return {.kind = ControlKind::TextBox,
            .name = name,
            .rect = rect,
            .column = column,
            .font = std::move(font),
            .alignment = alignment};
}

// Marked as a Function control: the renderer prints the report's total of detail rows for it,
// whatever column is stored here.
Control rowCount(const QString &name, QRect rect, const QString &column, FontSpec font)
{
    return {.kind = ControlKind::Function,
            .name = name,
            .rect = rect,
            .column = column,
            .font = std::move(font)};
}

// The end point is kept as the rectangle's width and height, which may be negative; the painter
// draws from the top-left by that width and height, so a line from (100,500) to (900,200) keeps
// its slope.
Control line(const QString &name, QPoint from, QPoint to, QColor colour)
{
    return {.kind = ControlKind::Line,
            .name = name,
            .rect = QRect(from, QSize(to.x() - from.x(), to.y() - from.y())),
            .colour = colour};
}

// An invalid fill, the default, makes the shape an outlined frame.
Control shape(const QString &name, QRect rect, QColor fill, QColor colour)
{
    return {.kind = ControlKind::Shape, .name = name, .rect = rect, .colour = colour, .fill = fill};
}

Control image(const QString &name, QRect rect)
{
    return {.kind = ControlKind::Image, .name = name, .rect = rect};
}

FontSpec arial(double points, bool bold, bool italic)
{
    return {QStringLiteral("Arial"), points, bold, italic};
}

FontSpec timesNewRoman(double points, bool bold)
{
    return {QStringLiteral("Times New Roman"), points, bold, false};
}

FontSpec arialBlack(double points)
{
    return {QStringLiteral("Arial Black"), points, false, false};
}
