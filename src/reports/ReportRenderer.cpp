#include "ReportRenderer.h"

#include "ReportCommands.h"
#include "data/Database.h"
#include "data/Values.h"

#include <QLocale>
#include <limits>

QList<PageItem> Page::itemsOf(const QString &control) const
{
    QList<PageItem> out;
    for (const PageItem &item : items)
        if (item.control->name == control)
            out << item;
    return out;
}

int reportLeft(const Layout &layout, int paperWidth)
{
    const int spare = paperWidth - layout.width;
    if (spare >= layout.leftMargin + layout.rightMargin)
        return layout.leftMargin;
    return std::max(0, spare / 2);
}

namespace {

bool carriesText(const Control &c)
{
    return c.kind == ControlKind::Label || c.kind == ControlKind::TextBox ||
           c.kind == ControlKind::Function;
}

int topOf(const Control &c)
{
    return std::min(c.rect.y(), c.rect.y() + c.rect.height());
}

int bottomOf(const Control &c)
{
    return std::max(c.rect.y(), c.rect.y() + c.rect.height());
}

// Lines and frames may reach half their pen beyond the band; text is held to the band.
constexpr int penReach = 20;

QString expandCaption(const QString &caption, const QDateTime &at, int page, int pages)
{
    if (!caption.contains(QLatin1Char('%')))
        return caption;
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i];
        if (c != QLatin1Char('%') || i + 1 == caption.size()) {
            out += c;
            continue;
        }
        switch (caption[i + 1].unicode()) {
        case 'd':
            out += dateText(at.date());
            break;
        case 'D':
            out += QLocale::system().toString(at.date(), QLocale::LongFormat);
            break;
        case 'T':
            out += timeText(at.time());
            break;
        case 'p':
            out += QString::number(page);
            break;
        case 'P':
            out += QString::number(pages);
            break;
        default:
            out += c;
            continue;
        }
        ++i;
    }
    return out;
}

class Pager
{
public:
    // Without a sink the pager only counts pages: no rows are read and nothing is placed.
    Pager(const Layout &layout, const RenderContext &context, ReportRows *rows, qsizetype count,
          int pages, const std::function<void(const Page &)> *sink)
        : m_layout(layout), m_context(context), m_rows(rows), m_count(count), m_pages(pages),
          m_sink(sink), m_left(reportLeft(layout, context.paper.width()))
    {
    }

    int run()
    {
        startPage();
        emitWhole(m_layout.section(SectionKind::ReportHeader), nullptr);
        emitWhole(m_layout.section(SectionKind::PageHeader), nullptr);
        m_bodyTop = m_y;
        placeRest(0, 0, true);
        return m_number;
    }

    // Lays out the pages from one that starts where start says, the pages before it skipped.
    void runFrom(const PageStart &start, int page, HeldRows &rows)
    {
        m_number = page - 1;
        nextPage();
        if (start.inDetail)
            rows.seek(start.row);
        placeRest(start.row, start.from, start.inDetail);
    }

    // Stops after this page; pages before first are skipped.
    void emitOnly(int first, int last)
    {
        m_first = first;
        m_last = last;
    }

    // Where every page after the first starts, recorded as the pages are counted.
    void recordStarts(std::vector<PageStart> *starts) { m_starts = starts; }

private:
    // The detail bands from the row the rows stand at (numbered index, its band begun at from)
    // and the report footer, then the last page handed over.
    void placeRest(qsizetype index, int from, bool inDetail)
    {
        if (inDetail) {
            const Section &detail = m_layout.section(SectionKind::Detail);
            m_row = index;
            if (m_sink) {
                for (const QStringList *row; !m_done && (row = m_rows->next()); ++m_row, from = 0)
                    place(detail, row, from);
            } else {
                for (; m_row < m_count && !m_done; ++m_row, from = 0)
                    place(detail, nullptr, from);
            }
            from = 0;
        }
        m_row = -1;
        if (!m_done)
            place(m_layout.section(SectionKind::ReportFooter), nullptr, from);
        finishPage();
    }

    void finishPage()
    {
        if (m_number >= m_last)
            m_done = true;
        if (!m_sink || m_number == 0 || m_number < m_first || m_number > m_last) {
            m_page.items.clear();
            return;
        }
        for (PageItem &item : m_page.items)
            if (item.control->kind == ControlKind::Label)
                item.text = expandCaption(item.text, m_context.printedAt, m_number, m_pages);
        (*m_sink)(m_page);
        m_page.items.clear();
    }

    void startPage()
    {
        finishPage();
        ++m_number;
        m_y = m_layout.topMargin;
        const Section &footer = m_layout.section(SectionKind::PageFooter);
        m_footerTop = m_context.paper.height() - m_layout.bottomMargin - footer.height;
        const int y = m_y;
        m_y = m_footerTop;
        emitWhole(footer, nullptr);
        m_y = y;
    }

    // A new page, which goes on with the band being placed from its offset from.
    void nextPage(int from = 0)
    {
        if (m_starts)
            m_starts->push_back({m_row, from, m_row >= 0});
        startPage();
        emitWhole(m_layout.section(SectionKind::PageHeader), nullptr);
        m_bodyTop = m_y;
        if (m_footerTop - m_bodyTop <= 0)
            throw DbError(QStringLiteral("The report \"%1\" leaves no room between its page "
                                         "header and its page footer.")
                              .arg(m_layout.name));
    }

    void emitWhole(const Section &section, const QStringList *row)
    {
        emitSlice(section, row, 0, section.height);
        m_y += section.height;
    }

    // Places a band below the last one (from its offset from on), splitting it over as many
    // pages as it needs.
    void place(const Section &section, const QStringList *row, int from)
    {
        const int height = section.height;
        while (from < height && !m_done) {
            const int room = m_footerTop - m_y;
            if (height - from <= room) {
                emitSlice(section, row, from, height);
                m_y += height - from;
                return;
            }
            int cut = from + std::max(0, room);
            // Never cut through a caption or value that could start on the next page.
            for (bool moved = true; moved;) {
                moved = false;
                for (const Control &c : section.controls)
                    if (carriesText(c) && topOf(c) >= from && topOf(c) < cut && bottomOf(c) > cut) {
                        cut = topOf(c);
                        moved = true;
                    }
            }
            // A part without a caption or value in it is not worth a split: the band moves on.
            if (cut <= from || !textBetween(section, from, cut)) {
                if (m_y > m_bodyTop) {
                    nextPage(from);
                    continue;
                }
                if (cut <= from)
                    cut = from + room; // taller than a whole page: cut where the page ends
            }
            emitSlice(section, row, from, cut);
            m_y += cut - from;
            from = cut;
            if (!startsSomething(section, from))
                return;
            nextPage(from);
        }
    }

    static bool textBetween(const Section &section, int from, int to)
    {
        for (const Control &c : section.controls)
            if (carriesText(c) && topOf(c) < to && bottomOf(c) > from)
                return true;
        return false;
    }

    // Whether anything is left to print below the cut: a control that starts there, or text cut
    // through. The rest of a frame or rule begun above is no reason for a page of its own.
    static bool startsSomething(const Section &section, int from)
    {
        for (const Control &c : section.controls)
            if (topOf(c) >= from || (carriesText(c) && bottomOf(c) > from))
                return true;
        return false;
    }

    void emitSlice(const Section &section, const QStringList *row, int from, int to)
    {
        if (to <= from || !m_sink || m_number < m_first || m_done)
            return;
        Page &page = m_page;
        const int shift = m_y - from;
        const QRect band(m_left, m_y, m_layout.width, to - from);
        const QRect reach = band.adjusted(-penReach, from == 0 ? -penReach : 0, penReach,
                                          to == section.height ? penReach : 0);
        for (const Control &c : section.controls) {
            const int top = topOf(c), bottom = bottomOf(c);
            const bool inside =
                top == bottom ? (top >= from && top < to) : (top < to && bottom > from);
            if (!inside)
                continue;
            PageItem item;
            item.control = &c;
            item.rect = c.rect.translated(m_left, shift);
            switch (c.kind) {
            case ControlKind::Label:
                item.text = m_context.captions.value(c.name, c.caption);
                item.clip = item.rect.normalized() & band;
                break;
            case ControlKind::TextBox: {
                const int col = m_rows->column(c.column);
                if (row && col >= 0)
                    item.text = row->at(col);
                item.clip = item.rect.normalized() & band;
                break;
            }
            case ControlKind::Function:
                item.text = QString::number(m_count);
                item.clip = item.rect.normalized() & band;
                break;
            default:
                item.clip = reach;
                break;
            }
            page.items << std::move(item);
        }
    }

    const Layout &m_layout;
    const RenderContext &m_context;
    ReportRows *const m_rows;
    const qsizetype m_count;
    const int m_pages;
    const std::function<void(const Page &)> *const m_sink;
    const int m_left;
    Page m_page;
    int m_first = 1, m_last = std::numeric_limits<int>::max(); // the pages handed over
    bool m_done = false;                                       // past the last of them
    std::vector<PageStart> *m_starts = nullptr;
    qsizetype m_row = -1; // the detail row being placed; -1 outside the detail bands
    int m_number = 0;     // of the page being laid out, from 1
    int m_y = 0;
    int m_bodyTop = 0;
    int m_footerTop = 0;
};

} // namespace

int countPages(const Layout &layout, qsizetype rows, const RenderContext &context)
{
    return Pager(layout, context, nullptr, rows, 0, nullptr).run();
}

int layOutPages(const Layout &layout, ReportRows &rows, const RenderContext &context,
                const std::function<void(const Page &)> &sink)
{
    const qsizetype count = rows.count();
    return Pager(layout, context, &rows, count, countPages(layout, count, context), &sink).run();
}

PageModel layOutReport(const Layout &layout, const ReportResult &result,
                       const RenderContext &context)
{
    ResultRows rows(result);
    return layOutReport(layout, rows, context);
}

PageModel layOutReport(const Layout &layout, ReportRows &rows, const RenderContext &context)
{
    PageModel model;
    model.paper = context.paper;
    layOutPages(layout, rows, context, [&model](const Page &page) { model.pages << page; });
    return model;
}

PagePlan planPages(const Layout &layout, qsizetype rows, const RenderContext &context)
{
    PagePlan plan;
    plan.paper = context.paper;
    plan.rows = rows;
    Pager pager(layout, context, nullptr, rows, 0, nullptr);
    pager.recordStarts(&plan.starts);
    plan.pages = pager.run();
    return plan;
}

Page layOutPage(const Layout &layout, const PagePlan &plan, HeldRows &rows,
                const RenderContext &context, int page)
{
    Page out;
    if (page < 1 || page > plan.pages)
        return out;
    const std::function<void(const Page &)> sink = [&out](const Page &p) { out = p; };
    Pager pager(layout, context, &rows, plan.rows, plan.pages, &sink);
    pager.emitOnly(page, page);
    if (page == 1) {
        rows.seek(0);
        pager.run();
    } else {
        pager.runFrom(plan.starts[size_t(page) - 2], page, rows);
    }
    return out;
}
