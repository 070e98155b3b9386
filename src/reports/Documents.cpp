#include "Documents.h"

#include "ReportCommands.h"
#include "Reports.h"
#include "common/Messages.h"
#include "data/Database.h"

#include <QCoreApplication>

namespace {

// A failure is shown with its number after the description, as these windows show it.
bool shownOrReported(const QString &failure, int number)
{
    if (failure.isEmpty())
        return true;
    showMessage(numberedFailure(failure, number), QCoreApplication::applicationName(),
                QMessageBox::Critical);
    return false;
}

// Shows a layout for the identifier that the lookup finds for the key; a key that finds no row
// fails plainly rather than printing an empty document.
bool showByKey(const char *lookup, qint64 key, const char *layout,
               const std::function<QStringList(const QString &)> &parameters)
{
    QString failure;
    int number = failureWithoutCode;
    try {
        const ReportResult found =
            runReportCommand(QLatin1StringView(lookup), {QString::number(key)});
        if (found.rows.isEmpty())
            failure = QStringLiteral("The saved row to print was not found.");
        else
            failure = showLayout(QLatin1StringView(layout), parameters(found.rows.first().first()),
                                 {}, &number);
    } catch (const DbError &e) {
        failure = e.message();
        if (e.code() != 0)
            number = e.code();
    }
    return shownOrReported(failure, number);
}

QStringList only(const QString &id)
{
    return {id};
}

} // namespace

bool showInpatientInvoice(qint64 billKey)
{
    return showByKey("InpatientBillOfKey", billKey, "RptInpatientInvoice", [](const QString &id) {
        return QStringList{id, QString()};
    });
}

bool showOutpatientInvoice(qint64 billKey)
{
    return showByKey("OutpatientBillOfKey", billKey, "RptOutpatientInvoice", only);
}

bool showInpatientReceipt(qint64 paymentKey)
{
    return showByKey("InpatientPaymentOfKey", paymentKey, "RptInpatientReceipt", only);
}

bool showOutpatientReceipt(qint64 paymentKey)
{
    return showByKey("OutpatientPaymentOfKey", paymentKey, "RptOutpatientReceipt", only);
}

bool showChannelingReceipt(qint64 appointmentKey)
{
    return showByKey("AppointmentOfKey", appointmentKey, "RptChannelingReceipt", only);
}
