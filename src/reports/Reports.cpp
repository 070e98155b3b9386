#include "Reports.h"

#include "ReportCommands.h"
#include "ReportPainter.h"
#include "common/Messages.h"
#include "common/Seams.h"
#include "data/Clock.h"
#include "data/Database.h"

#include <QCoreApplication>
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
    std::shared_ptr<const ReportResult> result;
    RenderContext context;
};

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
    return layOutReport(*layout, *it->result, it->context);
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
        // The preview keeps the rows it shows, and prints those; it lays them out anew for the
        // paper the user picks.
        auto result =
            std::make_shared<const ReportResult>(runReportCommand(layout->command, parameters));
        RenderContext context;
        context.printedAt = currentDateTime();
        context.captions = captions;
        lastShown().insert(name, {result, context});
        if (QWidget *old = previews().value(name))
            old->close();
        QWidget *preview =
            showReportPreview(layout->previewTitle, [layout, result, context](QPrinter *printer) {
                try {
                    printReport(*printer, *layout, *result, context);
                } catch (const std::exception &e) {
                    // The preview asks again whenever the paper changes; a failure then
                    // is shown, never thrown through the event loop.
                    showMessage(QString::fromUtf8(e.what()), QCoreApplication::applicationName(),
                                QMessageBox::Critical);
                }
            });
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
