// Every caption and every value of every layout prints whole: each filled with its longest
// realistic value and measured with the font the page is painted with.

#include "TestSupport.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/Money.h"
#include "data/Schema.h"
#include "data/Values.h"
#include "patients/PatientRules.h"
#include "reference/DoctorRules.h"
#include "reference/frmDoctorSpecializationWizard.h"
#include "reports/ReportCommands.h"
#include "reports/ReportPainter.h"
#include "reports/Reports.h"

#include <QFontMetricsF>
#include <QtTest>

namespace {

QString longestOf(const QStringList &items)
{
    QString longest;
    for (const QString &i : items)
        if (i.size() > longest.size())
            longest = i;
    return longest;
}

// The longest value a clerk would store in a text column, by the column's name.
QString longestText(const QString &column)
{
    static const QHash<QString, QString> values = {
        {"FirstName", "Chathurangani"},
        {"Surname", "Wickramasinghe"},
        {"LastName", "Wickramasinghe"},
        {"Expr1", "Chathurangani"}, // the admission report's first name and surname
        {"Expr2", "Wickramasinghe"},
        {"PatientName", "Chathurangani Wickramasinghe"},
        {"Gender", "Female"},
        {"G", "Female"},
        {"NICNumber", "198765432V"},
        {"PatientOccupation", "Chartered Accountant"},
        {"CivilStatus", longestOf(civilStatuses)},
        {"Address", "No. 125/4, Temple Road, Rajagiriya"},
        {"PhoneNoHome", "+94 11 2345678"},
        {"PhoneNoMob", "+94 77 1234567"},
        {"ContactNo", "+94771234567"},
        {"AccountType", longestOf(accountTypes)},
        {"CompanyName", "Ceylon Tobacco Company"},
        {"CN", "Ceylon Tobacco Company"},
        {"CompanyFullName", "Ceylon Petroleum Corporation"},
        {"CompanyShortName", "CPC"},
        {"MedicineName", "Amoxicillin 500mg Capsules"},
        {"ServiceName", "Physiotherapy Session"},
        {"PatientStatus", longestOf(patientStatuses)},
        {"ReasonForStatus", "Road accident on the Kandy road, with head injuries"},
        {"DepartmentName", "Obstetrics and Gynaecology"},
        {"WardNo", "12B"},
        {"RoomNo", "1204"},
        {"ReferredDoctorName", "Nimal Wickramasinghe"},
        {"AssignedDoctorName", "Nimal Wickramasinghe"},
        {"Specialization", longestOf(doctorSpecializations)},
        {"DoctorCategory", longestOf(doctorCategories)},
        {"AppointmentDuration", longestOf(appointmentDurations)},
        {"ChosenDay", "Wednesday"},
        {"AppointmentStartTime", "23:45:0"}, // stored as worked out, without leading naughts
        {"AppointmentEndTime", "23:59:0"},
        {"BillStatus", "UNPAID"},
        {"PaymentType", "Credit Card"},
        {"ChequeNo", "000123456789"},
        // Printed masked: every digit but the last two hidden.
        {"CardNo", "XXXXXXXXXXXX4321"},
        {"BankName", "Hatton National Bank"},
        {"LengthOfStay", "365"},
        {"AdditionalNotes", "Closed on public holidays"},
        {"DosageForm", "Injection"},
        {"AverageDuration", "3 Days"},
        {"Addresss", "No. 125/4, Temple Road, Rajagiriya"},
        {"CompanyAddress", "No. 125/4, Temple Road, Rajagiriya"},
        {"LicenceNo", "SLMC 123456"},
        {"ContactPerson", "Nimal Wickramasinghe"},
        {"PhoneNumber", "+94 11 2345678"},
        // The schedules' own names of a doctor's columns.
        {"FN", "Chathurangani"},
        {"S", "Wickramasinghe"},
        {"SN", "Wickramasinghe"},
        {"SP", longestOf(doctorSpecializations)},
        {"special", longestOf(doctorSpecializations)},
        {"DC", longestOf(doctorCategories)},
    };
    return values.value(column);
}

// The identifier a table gives its rows (prefix and four digits), when the column is one.
QString identifier(const QString &column)
{
    for (const TableDef &t : schemaTables())
        if (t.prefix && t.identifierColumn() == column)
            return QLatin1StringView(t.prefix) + QStringLiteral("9999");
    return column.endsWith(QLatin1String("ID")) ? QStringLiteral("WRD9999") : QString();
}

// The row a layout's command would print for the longest values, each in the text a report
// prints. A column the layout shows without a longest value known goes to unknown.
ReportResult longestRow(const Layout &layout, QStringList &unknown)
{
    QSet<QString> shown;
    for (const Section &section : layout.sections)
        for (const Control &c : section.controls)
            if (c.kind == ControlKind::TextBox)
                shown << c.column;
    const ReportCommand *cmd = findReportCommand(layout.command);
    Statement st(*currentConnection(), QString::fromUtf8(cmd->sql));
    ReportResult result;
    QStringList row;
    for (int c = 0; c < st.columnCount(); ++c) {
        const QString name = st.columnName(c);
        const QString bare = name.section(u'.', -1);
        result.columns << name;
        switch (st.columnKind(c)) {
        case ColumnKind::Date:
            row << dateText(QDate(2026, 12, 28));
            break;
        case ColumnKind::Time:
            row << timeText(QTime(23, 58, 58));
            break;
        case ColumnKind::DateTime:
            row << dateText(QDate(2026, 12, 28)) + u' ' + timeText(QTime(23, 58, 58));
            break;
        case ColumnKind::Number: {
            // A bill's figure: a long hospital stay, to the cent.
            static const QHash<QString, QString> counts = {
                {"Qty", "999"}, {"RoomNo", "1204"}, {"WardNo", "120"}, {"TokenNo", "99"}};
            row << figureText(counts.value(bare, QStringLiteral("888888.88")));
            break;
        }
        case ColumnKind::YesNo:
            row << QStringLiteral("False");
            break;
        default: {
            QString value = longestText(bare);
            // A day's hours as the schedule stores them.
            if (value.isEmpty() &&
                (bare.endsWith(QLatin1String("Time")) || bare.endsWith(QLatin1String("TimeIn")) ||
                 bare.endsWith(QLatin1String("TimeOut"))))
                value = QStringLiteral("12:00:00 AM");
            if (value.isEmpty())
                value = identifier(bare);
            if (value.isEmpty() && shown.contains(name))
                unknown << name;
            row << value;
        }
        }
    }
    result.indexColumns();
    result.rows << row;
    return result;
}

// The run-time captions a window sets, at their longest.
QHash<QString, QString> longestCaptions()
{
    return {{"lblDate1", dateText(QDate(2026, 12, 28))},
            {"lblDate2", dateText(QDate(2026, 12, 28))},
            {"lblbillstat", "Wednesday"}};
}

} // namespace

class tst_ReportFit : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDatabase> m_db;

private slots:
    void init() { m_db = std::make_unique<TempDatabase>(); }
    void cleanup() { m_db.reset(); }

    void everyCaptionAndValuePrintsWhole_data()
    {
        QTest::addColumn<QString>("layout");
        for (const Layout &l : allLayouts())
            QTest::newRow(qPrintable(l.name)) << l.name;
    }

    // A one-line box cuts its text at its edge and a taller one wraps it, so the text must be
    // no wider than the one, and its lines no taller than the other.
    void everyCaptionAndValuePrintsWhole()
    {
        QFETCH(QString, layout);
        const Layout *l = findLayout(layout);
        QVERIFY(l);
        QStringList unknown;
        const ReportResult row = longestRow(*l, unknown);
        QVERIFY2(unknown.isEmpty(), qPrintable("No longest value for " + unknown.join(", ")));
        RenderContext context;
        context.printedAt = QDateTime(QDate(2026, 12, 28), QTime(23, 58, 58));
        context.captions = longestCaptions();
        const PageModel pages = layOutReport(*l, row, context);
        QVERIFY(!pages.pages.isEmpty());
        QStringList cut;
        int measured = 0;
        for (const PageItem &item : pages.pages.first().items) {
            const Control &c = *item.control;
            if (item.text.isEmpty() ||
                (c.kind != ControlKind::Label && c.kind != ControlKind::TextBox &&
                 c.kind != ControlKind::Function))
                continue;
            ++measured;
            const QFontMetricsF metrics(reportFont(c.font));
            const QRectF box =
                QRectF(item.rect.normalized()).adjusted(reportTextInset, 0, -reportTextInset, 0);
            const bool wraps = box.height() >= c.font.points * 20 * 2.1;
            const QRectF needed =
                wraps ? metrics.boundingRect(QRectF(0, 0, box.width(), 1e6), Qt::TextWordWrap,
                                             item.text)
                      : QRectF(0, 0, metrics.horizontalAdvance(item.text), metrics.height());
            if (needed.width() > box.width() || (wraps && needed.height() > box.height()))
                cut << QStringLiteral("%1 \"%2\" needs %3 by %4, has %5 by %6")
                           .arg(c.name, item.text)
                           .arg(needed.width(), 0, 'f', 0)
                           .arg(needed.height(), 0, 'f', 0)
                           .arg(box.width(), 0, 'f', 0)
                           .arg(box.height(), 0, 'f', 0);
        }
        QVERIFY(measured > 5);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }
};

QTEST_MAIN(tst_ReportFit)
#include "tst_ReportFit.moc"
