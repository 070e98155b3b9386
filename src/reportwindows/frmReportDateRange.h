#pragma once

#include "ReportWindow.h"

class QCalendarWidget;
class QDateEdit;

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
    QDateEdit *txtdate1;
    QDateEdit *txtdate2;

protected:
    Request request() const override;

private:
    int m_days;
};

// What a date box of these windows shows before a date is chosen: the form the box reads.
QString noDateChosenText();
