#pragma once

#include "reports/ReportRenderer.h"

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
