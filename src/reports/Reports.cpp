/*
 * Shows report layouts in a modeless preview and answers the preview's later requests. showLayout
 * finds the layout, runs its command into held rows, and wraps them with the layout and a render
 * context in one shared PreviewState. It hands the preview three callbacks that all use that
 * state: layOut plans pages for a paper, paintPage lays out and paints one page of that plan, and
 * print lays the rows out again for a printer. Open previews are kept by layout name, so a new
 * showing closes the old one first.
 */
#include "Reports.h"

#include "PageHeap.h"
#include "ReportCommands.h"
#include "ReportPainter.h"
#include "common/Messages.h"
#include "common/Seams.h"
#include "data/Clock.h"
#include "data/Database.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QPointer>
#include <QPrinter>
#include <memory>

namespace {

// QPointer turns null once its widget is destroyed, so a lookup of a deleted preview yields
// nullptr.
QHash<QString, QPointer<QWidget>> &previews()
{
    static QHash<QString, QPointer<QWidget>> open;
    return open;
}

// What a preview keeps: the rows, and where each page of them begins on its paper. The heap
// its rows took is given back once the last holder lets it go.
struct PreviewState : ReportPreviewPages::Source
{
    PreviewState(const Layout &shown, std::shared_ptr<HeldRows> held, RenderContext at)
        : layout(&shown), rows(std::move(held)), context(std::move(at))
    {
    }
    ~PreviewState() override
    {
        // The rows are released before the heap is given back, so this holder's share is already
        // gone when it is.
        rows.reset();
        giveFreedHeapBack();
    }
    const Layout *layout;
    std::shared_ptr<HeldRows> rows;
    RenderContext context;
    // Empty until layOut runs; paintPage always uses the plan of the latest layOut.
    PagePlan plan;
};

ReportPreviewPages previewPages(std::shared_ptr<PreviewState> state)
{
    ReportPreviewPages pages;
    pages.source = state;
    // Each call replaces the paper and the plan. For example, US Letter is 612 x 792 points, which
    // becomes 12240 x 15840 twips.
    pages.layOut = [state](const QPageSize &paper) {
        const QSizeF points = paper.size(QPageSize::Point);
        state->context.paper = QSize(qRound(points.width() * 20), qRound(points.height() * 20));
        state->plan = planPages(*state->layout, state->rows->count(), state->context);
        return ReportPreviewPages::Plan{state->plan.paper, state->plan.pages};
    };
    // A failure is returned as text for the preview to show; nothing is thrown out of the
    // callback.
    pages.paintPage = [state](QPainter &painter, int page) -> QString {
        try {
            paintPage(painter,
                      layOutPage(*state->layout, state->plan, *state->rows, state->context, page));
            return {};
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    };
    pages.print = [state](QPrinter *printer) -> QString {
        try {
            // Rows may already have been read to the end by an earlier print or shownPages, and
            // printReport reads them from the first.
            state->rows->seek(0);
            // Only a result above zero counts as success.
            if (printReport(*printer, *state->layout, *state->rows, state->context) > 0)
                return {};
            return QStringLiteral("Nothing could be written.");
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    };
    return pages;
}

const PreviewState *stateOf(const ReportPreviewPages &pages)
{
    // The cast gives null for a source that is not a PreviewState, so the two readers below return
    // empty results for pages made elsewhere.
    return dynamic_cast<const PreviewState *>(pages.source.get());
}

} // namespace

PageModel shownPages(const ReportPreviewPages &pages)
{
    const PreviewState *state = stateOf(pages);
    if (!state)
        return {};
    state->rows->seek(0);
    return layOutReport(*state->layout, *state->rows, state->context);
}

QString shownLayout(const ReportPreviewPages &pages)
{
    const PreviewState *state = stateOf(pages);
    return state ? state->layout->name : QString();
}

const QList<Layout> &allLayouts()
{
    // Built once, on first use; findLayout hands out pointers into this list, which is never
    // changed afterwards.
    static const QList<Layout> layouts = [] {
        QList<Layout> all;
        all << masterLayouts() << periodLayouts() << documentLayouts();
        return all;
    }();
    return layouts;
}

const Layout *findLayout(const QString &name)
{
    // This is a linear search, and the first layout of a duplicate name wins.
    for (const Layout &l : allLayouts())
        if (l.name == name)
            return &l;
    return nullptr;
}

QWidget *layoutPreview(const QString &name)
{
    return previews().value(name);
}

QString numberedFailure(const QString &description, int number)
{
    // There is no separator: "Failed" and 9999 give "Failed9999".
    return description + QString::number(number);
}

QString showLayout(const QString &name, const QStringList &parameters,
                   const QHash<QString, QString> &captions, int *number)
{
    // Any failure that does not come from the database keeps this number.
    if (number)
        *number = failureWithoutCode;
    const Layout *layout = findLayout(name);
    if (!layout)
        return QStringLiteral("The report \"%1\" does not exist.").arg(name);
    try {
        // The preview keeps the rows it shows, compactly, and prints those; it lays them out
        // anew for the paper it prints on.
        ReportQuery query(layout->command, parameters);
        RenderContext context;
        context.printedAt = currentDateTime();
        context.captions = captions;
        auto state =
            std::make_shared<PreviewState>(*layout, std::make_shared<HeldRows>(query), context);
        // The old preview is closed before the new rows are shown, and its entry is overwritten
        // below.
        if (QWidget *old = previews().value(name))
            old->close();
        QWidget *preview = showReportPreview(layout->previewTitle, previewPages(std::move(state)));
        // Only a widget that is actually returned is recorded.
        if (preview) {
            preview->setObjectName(name);
            previews().insert(name, preview);
        }
        return {};
    } catch (const DbError &e) {
        // A code of 0 means the database gave no number, so 9999 stays.
        if (number && e.code() != 0)
            *number = e.code();
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

QWidget *showMenuLayout(const QString &name)
{
    const QString failure = showLayout(name);
    if (!failure.isEmpty()) {
        showMessage(failure, QCoreApplication::applicationName(), QMessageBox::Critical);
        return nullptr;
    }
    return layoutPreview(name);
}
