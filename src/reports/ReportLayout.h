#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <array>

// A banded layout is data: sections of controls placed in twips (1440 to the inch), bound to
// one report command and to its result columns by name. Nothing in a layout is code; the
// renderer reads it.

struct FontSpec
{
    QString family = QStringLiteral("Arial"); // drawn with its metric-compatible free font
    double points = 8.25;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontSpec &) const = default;
};

enum class ControlKind {
    Label,    // its caption, placeholders (%d %D %T %p %P) replaced
    TextBox,  // the value of its column in the current row
    Function, // the number of detail rows of the whole report
    Line,     // from the top-left to the bottom-right corner of its rectangle
    Shape,    // a frame, or a filled band when it has a fill colour
    Image     // an empty area
};

enum class Alignment { Left, Centre, Right };

struct Control
{
    ControlKind kind = ControlKind::Label;
    QString name = {}; // unique within the layout
    QRect rect = {};   // left, top, width, height inside its section, in twips
    QString caption = {};
    QString column = {};
    FontSpec font = {};
    Alignment alignment = Alignment::Left;
    QColor colour = Qt::black; // a line's or a frame's colour
    QColor fill = {};          // invalid: a frame only
};

enum class SectionKind { ReportHeader, PageHeader, Detail, PageFooter, ReportFooter };

struct Section
{
    QString name = {}; // Section4, Section2, Section1, Section3, Section5
    int height = 0;
    QList<Control> controls = {}; // drawn in this order, each later one over the earlier ones
};

struct Layout
{
    QString name = {};         // RptDepartmentMaster
    QString command = {};      // DepartmentMasterReport
    QString previewTitle = {}; // the preview window's title
    int width = 9360;
    int leftMargin = 1440, rightMargin = 1440, topMargin = 1440, bottomMargin = 1440;
    FontSpec defaultFont = {};
    // In the order report header, page header, detail, page footer, report footer.
    std::array<Section, 5> sections{
        Section{QStringLiteral("Section4")}, Section{QStringLiteral("Section2")},
        Section{QStringLiteral("Section1")}, Section{QStringLiteral("Section3")},
        Section{QStringLiteral("Section5")}};

    Section &section(SectionKind kind) { return sections[size_t(kind)]; }
    const Section &section(SectionKind kind) const { return sections[size_t(kind)]; }
};

// Controls as a layout lists them. A control without a font of its own takes the default font.
Control label(const QString &name, QRect rect, const QString &caption, FontSpec font = {},
              Alignment alignment = Alignment::Left);
Control textBox(const QString &name, QRect rect, const QString &column, FontSpec font = {},
                Alignment alignment = Alignment::Left);
Control rowCount(const QString &name, QRect rect, const QString &column, FontSpec font = {});
Control line(const QString &name, QPoint from, QPoint to, QColor colour = Qt::black);
Control shape(const QString &name, QRect rect, QColor fill = {}, QColor colour = Qt::black);
Control image(const QString &name, QRect rect);

// Fonts of the house style.
FontSpec arial(double points, bool bold = false, bool italic = false);
FontSpec timesNewRoman(double points, bool bold = false);
FontSpec arialBlack(double points);
