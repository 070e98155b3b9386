#pragma once

#include "ReportLayout.h"

#include <QDateTime>
#include <QHash>
#include <QSize>
#include <functional>
#include <vector>

class HeldRows;
class ReportRows;
struct ReportResult;

// What is drawn where, on which page: the renderer lays a layout and a result out into this,
// and the painter only draws it. Every rectangle is in twips on the paper.
// The layout must outlive the page model: items point at its controls.
struct PageItem
{
    const Control *control = nullptr; // kind, font, alignment, colours
    QRect rect;                       // where the whole control stands
    QRect clip;                       // the part of it on this page; nothing is drawn outside it
    QString text;                     // labels, text boxes and functions
};

struct Page
{
    QList<PageItem> items;
    // The items of one control on this page, in drawing order.
    QList<PageItem> itemsOf(const QString &control) const;
};

struct PageModel
{
    QSize paper; // twips
    QList<Page> pages;
};

struct RenderContext
{
    QSize paper = QSize(12240, 15840); // US Letter, twips
    QDateTime printedAt;               // for %d %D %T, in the system locale's forms
    // Run-time captions set by the caller, by label name; they replace the layout's own.
    QHash<QString, QString> captions;
};

// Lays every row out into pages: the report header once, the page header at the top of every
// page, one detail band per row, the report footer after the last row, the page footer at the
// bottom of every page. A band that does not fit is split at the top edge of the first text
// control that would be cut, and continued below the next page header; a remainder that starts
// no control makes no page. Boxes clip their text and never grow, so where every band falls
// depends on the number of rows alone: the pages are counted first, for "Page x out of N", and
// each page is handed to the sink as soon as it is complete and dropped after, so only one page
// is ever held. Returns the number of pages.
int layOutPages(const Layout &layout, ReportRows &rows, const RenderContext &context,
                const std::function<void(const Page &)> &sink);

// The pages a report of so many rows takes. Throws DbError for a layout that leaves no room
// between its page header and page footer.
int countPages(const Layout &layout, qsizetype rows, const RenderContext &context);

// Every page of a result at once, as layOutPages hands them over.
PageModel layOutReport(const Layout &layout, const ReportResult &result,
                       const RenderContext &context);
PageModel layOutReport(const Layout &layout, ReportRows &rows, const RenderContext &context);

// The left edge of the report on the paper: the layout's margin, shrunk equally on both sides
// where the paper is too narrow for the report and its margins; the text is never scaled.
int reportLeft(const Layout &layout, int paperWidth);

// Where a page after the first begins: in the band of a detail row or in the report footer, and
// how far into that band.
struct PageStart
{
    qsizetype row = 0; // the detail row; meaningless in the report footer
    int from = 0;      // twips into the band
    bool inDetail = true;
};

// The pages of a report without their contents: how many, and where each begins, enough to lay
// any one of them out alone. Its size grows with the pages, not with what is on them.
struct PagePlan
{
    QSize paper; // twips
    qsizetype rows = 0;
    int pages = 0;
    std::vector<PageStart> starts; // of the pages from the second on
};

// Counts the pages of so many rows on the context's paper, noting where each begins.
PagePlan planPages(const Layout &layout, qsizetype rows, const RenderContext &context);

// One page (numbered from 1) of a plan made with the same layout and context, laid out from the
// rows it holds; an empty page outside the plan.
Page layOutPage(const Layout &layout, const PagePlan &plan, HeldRows &rows,
                const RenderContext &context, int page);
