/*
 * Builds the eleven date-range report windows from rows of dateRangeReports(): a calendar, a start
 * box and an end box, with the base window's OK and Cancel. Choosing a start date proposes an end
 * date that lies the row's number of days later. request() refuses a box still at its lowest date,
 * which stands for none chosen. Otherwise it passes both dates to the command in ISO form and
 * their shown text to the page header.
 */
#include "frmReportDateRange.h"

#include "common/DateBox.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const QList<DateRangeReport> &dateRangeReports()
{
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

QString noDateChosenText()
{
    // The box's date format in capitals, so it reads as a pattern rather than as a date; a format
    // written dd/MM/yyyy would show as DD/MM/YYYY.
    return dateBoxFormat().toUpper();
}

namespace {

// The date box of the record windows; its lowest date stands for "none chosen yet" and shows
// the form the box reads.
QDateEdit *reportDateBox(const char *name, QWidget *parent)
{
    auto *box = new QDateEdit(parent);
    box->setObjectName(QLatin1StringView(name));
    setUpDateBox(box);
    // The special text shows only while the date equals the minimum, which the next line sets, so
    // a new box opens showing the pattern.
    box->setSpecialValueText(noDateChosenText());
    box->setDate(box->minimumDate());
    return box;
}

bool chosen(const QDateEdit *box)
{
    // Any date but the minimum counts as chosen, so the minimum itself can never be given as a
    // real date.
    return box->date() != box->minimumDate();
}

} // namespace

frmReportDateRange::frmReportDateRange(const DateRangeReport &report)
    : ReportWindow(QLatin1StringView(report.window), QLatin1StringView(report.caption),
                   QStringLiteral("Please Choose the Dates of the Report Requested"),
                   QLatin1StringView(report.layout)),
      m_days(report.days)
{
    Calendar1 = new QCalendarWidget(Frame1);
    Calendar1->setObjectName(QStringLiteral("Calendar1"));
    Label1->setText(QStringLiteral("Date From:"));
    txtdate1 = reportDateBox("txtdate1", Frame1);
    Label2 = new QLabel(QStringLiteral("Date To:"), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtdate2 = reportDateBox("txtdate2", Frame1);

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
    setTabOrder(Calendar1, txtdate1);
    setTabOrder(txtdate1, txtdate2);
    setTabOrder(txtdate2, cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    // The window opens where a date is given first.
    txtdate1->setFocus();

    // A click or an activation in the calendar fills only the start box; the end box follows
    // through the start box's own change signal.
    connect(Calendar1, &QCalendarWidget::clicked, txtdate1, &QDateEdit::setDate);
    connect(Calendar1, &QCalendarWidget::activated, txtdate1, &QDateEdit::setDate);
    connect(txtdate1, &QDateEdit::dateChanged, this, [this](QDate start) {
        // Without this check, setting the start back to the minimum would move the end date too.
        // For a 31-day row, a start of 1 January 2008 proposes 1 February 2008, and the discharge
        // row's 30 proposes 31 January. Any later change of start overwrites an end date typed by
        // hand.
        if (chosen(txtdate1))
            txtdate2->setDate(start.addDays(m_days));
    });
}

// The first unchosen box stops the check: an empty From box reports "Date From" with 31 January
// 2008 written in the box's display format, and To is checked only once From holds a date. A valid
// pair such as 1 and 31 January 2008 gives the parameters 2008-01-01 and 2008-01-31.
ReportWindow::Request frmReportDateRange::request() const
{
    // The message names the box by its caption: its text, the form it reads, is no date to name.
    for (const auto &[box, caption] : {std::pair{txtdate1, Label1}, std::pair{txtdate2, Label2}})
        if (!chosen(box))
            return {.failure =
                        QStringLiteral("\"%1\" holds no date. Please give the date as %2.")
                            .arg(caption->text().remove(u':'),
                                 box->locale().toString(QDate(2008, 1, 31), box->displayFormat()))};
    // The dates go to the command; the page header shows them as the boxes show them.
    return {.parameters = {txtdate1->date().toString(Qt::ISODate),
                           txtdate2->date().toString(Qt::ISODate)},
            .captions = {{QStringLiteral("lblDate1"), txtdate1->text()},
                         {QStringLiteral("lblDate2"), txtdate2->text()}}};
}
