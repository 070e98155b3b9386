#pragma once

#include "common/Seams.h"
#include "reports/ReportRenderer.h"
#include "reports/Reports.h"

#include <QHash>

#include <QStringList>

// The texts a control printed, page after page, in order.
inline QStringList printed(const PageModel &m, const QString &control)
{
    QStringList out;
    for (const Page &p : m.pages)
        for (const PageItem &i : p.itemsOf(control))
            out << i.text;
    return out;
}

// What a test's preview handler keeps of each showing, by layout: the program keeps nothing.
class ShownReports
{
public:
    void keep(const ReportPreviewPages &pages) { m_shown.insert(shownLayout(pages), pages); }
    // The pages of the layout's last showing, on US Letter paper; none when it was not shown.
    PageModel last(const QString &layout) const
    {
        const auto it = m_shown.constFind(layout);
        return it == m_shown.cend() ? PageModel{} : shownPages(*it);
    }
    void clear() { m_shown.clear(); }
    // Every showing from now on is kept here and shown in the program's own preview.
    void keepWhileShowing()
    {
        setReportPreviewHandler([this](const QString &title, const ReportPreviewPages &pages) {
            keep(pages);
            return openReportPreview(title, pages);
        });
    }

private:
    QHash<QString, ReportPreviewPages> m_shown;
};
