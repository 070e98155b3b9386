#pragma once

#include "ReportWindow.h"

class QCalendarWidget;
class QLineEdit;

// The eleven date-range report windows: one window, configured by a row of dateRangeReports().
struct DateRangeReport
{
    const char *window;  // frmReportInpatientMaster
    const char *caption; // "Inpatients Master Report"
    const char *layout;  // RptInpatientMaster; its command takes the two dates
    int days;            // the end date proposed after the start date
};

const QList<DateRangeReport> &dateRangeReports();

class frmReportDateRange : public ReportWindow
{
    Q_OBJECT
public:
    explicit frmReportDateRange(const DateRangeReport &report);

    QCalendarWidget *Calendar1;
    QLabel *Label2;
    QLineEdit *txtdate1;
    QLineEdit *txtdate2;

protected:
    Request request() const override;

private:
    int m_days;
};

// A date as the report windows read it: the locale's short date with a four-digit year, or a
// two-digit year meaning 20yy; invalid otherwise.
QDate parseReportDate(const QString &text);
