#include "Reports.h"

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

QHash<QString, QPointer<QWidget>> &previews()
{
    static QHash<QString, QPointer<QWidget>> open;
    return open;
}

struct Shown
{
    std::shared_ptr<HeldRows> rows;
    RenderContext context;
};

// What a preview keeps: the rows, and where each page of them begins on its paper.
struct PreviewState
{
    const Layout *layout = nullptr;
    std::shared_ptr<HeldRows> rows;
    RenderContext context;
    PagePlan plan;
};

ReportPreviewPages previewPages(const Layout &layout, const Shown &shown)
{
    auto state =
        std::make_shared<PreviewState>(PreviewState{&layout, shown.rows, shown.context, {}});
    ReportPreviewPages pages;
    pages.layOut = [state](const QPageSize &paper) {
        const QSizeF points = paper.size(QPageSize::Point);
        state->context.paper = QSize(qRound(points.width() * 20), qRound(points.height() * 20));
        state->plan = planPages(*state->layout, state->rows->count(), state->context);
        return ReportPreviewPages::Plan{state->plan.paper, state->plan.pages};
    };
    pages.paintPage = [state](QPainter &painter, int page) {
        try {
            paintPage(painter,
                      layOutPage(*state->layout, state->plan, *state->rows, state->context, page));
        } catch (const std::exception &) {
            // The plan was laid out whole before the preview showed: a page of it lays out too.
        }
    };
    pages.print = [state](QPrinter *printer) {
        try {
            state->rows->seek(0);
            printReport(*printer, *state->layout, *state->rows, state->context);
        } catch (const std::exception &e) {
            showMessage(QString::fromUtf8(e.what()), QCoreApplication::applicationName(),
                        QMessageBox::Critical);
        }
    };
    return pages;
}

QHash<QString, Shown> &lastShown()
{
    static QHash<QString, Shown> shown;
    return shown;
}

} // namespace

PageModel lastShownPages(const QString &name)
{
    const Layout *layout = findLayout(name);
    const auto it = lastShown().constFind(name);
    if (!layout || it == lastShown().cend())
        return {};
    it->rows->seek(0);
    return layOutReport(*layout, *it->rows, it->context);
}

const QList<Layout> &allLayouts()
{
    static const QList<Layout> layouts = [] {
        QList<Layout> all;
        all << masterLayouts() << periodLayouts() << documentLayouts();
        return all;
    }();
    return layouts;
}

const Layout *findLayout(const QString &name)
{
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
    return description + QString::number(number);
}

QString showLayout(const QString &name, const QStringList &parameters,
                   const QHash<QString, QString> &captions, int *number)
{
    if (number)
        *number = failureWithoutCode;
    const Layout *layout = findLayout(name);
    if (!layout)
        return QStringLiteral("The report \"%1\" does not exist.").arg(name);
    try {
        // The preview keeps the rows it shows, compactly, and prints those; it lays them out
        // anew for the paper it prints on.
        ReportQuery query(layout->command, parameters);
        Shown shown{std::make_shared<HeldRows>(query), {}};
        shown.context.printedAt = currentDateTime();
        shown.context.captions = captions;
        lastShown().insert(name, shown);
        if (QWidget *old = previews().value(name))
            old->close();
        QWidget *preview = showReportPreview(layout->previewTitle, previewPages(*layout, shown));
        if (preview) {
            preview->setObjectName(name);
            previews().insert(name, preview);
        }
        return {};
    } catch (const DbError &e) {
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
