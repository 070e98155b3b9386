/*
 * Provides the date-range report windows, which share one dialog class and are each configured by
 * a row of dateRangeReports(). A start date picked on the calendar fills a read-only field, and an
 * end date m_days later is proposed into the editable one. On OK, request() parses both texts with
 * parseReportDate, passes ISO dates as the command's parameters, and passes the typed texts as the
 * lblDate1 and lblDate2 captions. parseReportDate accepts the locale's numeric short date with a
 * two- or four-digit year.
 */
#include "frmReportDateRange.h"

#include "data/Values.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

const QList<DateRangeReport> &dateRangeReports()
{
    // Each row gives the window name, caption, layout name and proposed span in days. showLayout
    // reports a layout name it cannot find as a missing report.
    static const QList<DateRangeReport> reports = {
        {"frmReportInpatientMaster", "Inpatients Master Report", "RptInpatientMaster", 31},
        {"frmReportOutpatientMaster", "Outpatients Master Report", "RptOutpatientMaster", 31},
        {"frmReportPatientAdmission", "Patient Admission Details Report", "RptPatientAdmission",
         31},
        {"frmReportPatientDischarge", "Patient Discharge Information Report", "RptPatientDischarge",
         30},
        {"frmReportInpatientMedicalTreatment", "Inpatients Medical Treatments",
         "RptINPatientMedicalTreatment", 31},
        {"frmReportOutpatientMedicalTreatments", "Outpatients Medical Treatments Report",
         "RptOUTPatientMedicalTreatment", 31},
        {"frmReportInpatientServiceTreatments", "Inpatients Services Report",
         "RptINPatientServiceTreatment", 31},
        {"frmReportOutPatientPatientServiceTreatements", "Outpatients Service Treatments",
         "RptOUTPatientServiceTreatment", 31},
        {"frmReportInpatientRevenue", "Inpatients Revenue Report", "RptInpatientRevenue", 31},
        {"frmReportOutpatientRevenue", "Outpatient Revenue Report", "RptOutpatientRevenue", 31},
        {"frmReportDoctorsEarnings", "Doctor Earnings Report", "RptInpatientDoctorsEarnings", 31},
    };
    return reports;
}

QDate parseReportDate(const QString &text)
{
    // The year is the digit group standing where the locale's date puts it among the numbers.
    static const QRegularExpression groups(QStringLiteral("\\d+"));
    const QString format = displayDateFormat();
    const bool monthInDigits = !format.contains(QStringLiteral("MMM"));
    const qsizetype y = format.indexOf(QLatin1Char('y')), m = format.indexOf(QLatin1Char('M')),
                    d = format.indexOf(QLatin1Char('d'));
    // For "M/d/yyyy", y is 4, M is 0 and d is 2, so the year is group 2. For "dd-MMM-yy", the
    // month is a word and only two groups remain; y is 7 and d is 0, so the year is group 1.
    const int yearGroup = int((monthInDigits && y > m) + (y > d));
    QList<QRegularExpressionMatch> found;
    for (auto it = groups.globalMatch(text); it.hasNext();)
        found << it.next();
    // Exactly three digit groups, or two when the month is named, must appear; a missing field or
    // any extra number makes the date invalid.
    if (found.size() != (monthInDigits ? 3 : 2))
        return {};
    const QRegularExpressionMatch &year = found[yearGroup];
    QString full = text;
    // "1/31/08" becomes "1/31/2008", with "20" inserted where the year starts. A year of one or
    // three digits is rejected.
    if (year.capturedLength() == 2)
        full.insert(year.capturedStart(), QStringLiteral("20"));
    else if (year.capturedLength() != 4)
        return {};
    return parseDateText(full);
}

frmReportDateRange::frmReportDateRange(const DateRangeReport &report)
    : ReportWindow(QLatin1StringView(report.window), QLatin1StringView(report.caption),
                   QStringLiteral("Please Choose the Dates of the Report Requested"),
                   QLatin1StringView(report.layout)),
      m_days(report.days)
{
    Calendar1 = new QCalendarWidget(Frame1);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Label1->setText(QStringLiteral("Date From:"));
    // The hint text has no digits, so it never parses. Because the field is read-only, the start
    // date comes only from the calendar.
    txtdate1 = new QLineEdit(QStringLiteral("M/D/YYYY"), Frame1);
    txtdate1->setObjectName(QStringLiteral("txtdate1"));
    txtdate1->setReadOnly(true);
    Label2 = new QLabel(QStringLiteral("Date To:"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtdate2 = new QLineEdit(QStringLiteral("M/D/YYYY"), Frame1);
    txtdate2->setObjectName(QStringLiteral("txtdate2"));

    auto *side = new QVBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, txtdate1, Label2, txtdate2})
        side->addWidget(w);
    side->addSpacing(12);
    side->addWidget(cmdOK);
    side->addWidget(cmdCancel);
    side->addStretch();
    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(Calendar1, 0, 0);
    grid->addLayout(side, 0, 1);
    grid->setColumnStretch(0, 1);
    (new QVBoxLayout(this))->addWidget(Frame1);
    // txtdate1 is left out of the tab order because it cannot be typed into.
    setTabOrder(Calendar1, txtdate2);
    setTabOrder(txtdate2, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    // Both a single click and activation (a double click or Enter) set the start date.
    connect(Calendar1, &QCalendarWidget::clicked, this,
            [this](QDate day) { txtdate1->setText(dateText(day)); });
    connect(Calendar1, &QCalendarWidget::activated, this,
            [this](QDate day) { txtdate1->setText(dateText(day)); });
    // Every new start date overwrites the end date. With m_days of 31, a start of 1/1/2008
    // proposes 2/1/2008.
    connect(txtdate1, &QLineEdit::textChanged, this, [this](const QString &text) {
        const QDate start = parseReportDate(text);
        if (start.isValid())
            txtdate2->setText(dateText(start.addDays(m_days)));
    });
}

ReportWindow::Request frmReportDateRange::request() const
{
    const QString first = txtdate1->text(), last = txtdate2->text();
    const QDate from = parseReportDate(first), to = parseReportDate(last);
    // The first date is checked before the last, so the failure names the first bad text. The
    // example shows 31 January 2008 in the display format.
    for (const auto &[text, date] : {std::pair{first, from}, std::pair{last, to}})
        if (!date.isValid())
            return {.failure = QStringLiteral("\"%1\" is not a date. Please give the date as %2.")
                                   .arg(text, dateText(QDate(2008, 1, 31)))};
    // The parsed dates go to the command; the page header shows the texts as they were typed.
    return {.parameters = {from.toString(Qt::ISODate), to.toString(Qt::ISODate)},
            .captions = {{QStringLiteral("lblDate1"), first}, {QStringLiteral("lblDate2"), last}}};
}
