#include "BillPrinting.h"

#include "common/Messages.h"
#include "common/Seams.h"
#include "data/Connection.h"

#include <QPainter>
#include <QPrinter>

namespace {
// Until the banded invoice and receipt layouts exist, the preview lists the saved row's columns.
void previewSavedRow(const QString &title, const char *table, const SavedRow &saved)
{
    QList<std::pair<QString, QString>> row;
    if (!runGuarded([&] { row = savedRowByKey(*currentConnection(), table, saved.rowId); }))
        return;
    showReportPreview(title + QLatin1Char(' ') + saved.id, [title, row](QPrinter *printer) {
        QPainter p(printer);
        const int line = p.fontMetrics().height() * 3 / 2;
        int y = line;
        p.drawText(0, y, title);
        y += line * 2;
        for (const auto &[column, value] : row) {
            p.drawText(0, y, column);
            p.drawText(p.fontMetrics().horizontalAdvance(QStringLiteral("M")) * 24, y, value);
            y += line;
        }
    });
}
} // namespace

void printInpatientInvoice(const SavedRow &bill)
{
    previewSavedRow(QStringLiteral("Inpatient Invoice"), "Inpatient_Payment_Details", bill);
}

void printOutpatientInvoice(const SavedRow &bill)
{
    previewSavedRow(QStringLiteral("Outpatient Invoice"), "Outpatient_Payment_Details", bill);
}

void printInpatientReceipt(const SavedRow &payment)
{
    previewSavedRow(QStringLiteral("Inpatient Receipt"), "Inpatient_Billing", payment);
}

void printOutpatientReceipt(const SavedRow &payment)
{
    previewSavedRow(QStringLiteral("Outpatient Receipt"), "Outpatient_Billing", payment);
}
