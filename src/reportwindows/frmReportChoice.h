#pragma once

#include "ReportWindow.h"

class QComboBox;
class QLineEdit;

// The report windows that ask for one value instead of a range: the bill status, the
// channeling day and the patient whose invoices to print. One window, configured by a row of
// choiceReports().
struct ChoiceReport
{
    const char *window, *caption, *frameCaption, *prompt, *layout;
    QStringList items;    // a combo box with these; none: a text box
    QString initialText;  // the text box's text at opening
    QString runTimeLabel; // the page-header label that shows the choice; empty: none
    bool billFirst;       // the command takes an empty bill identifier before the value
};

const QList<ChoiceReport> &choiceReports();

class frmReportChoice : public ReportWindow
{
    Q_OBJECT
public:
    explicit frmReportChoice(const ChoiceReport &report);

    QComboBox *cbobillstat = nullptr;    // bill status and channeling day
    QLineEdit *txtinpatientno = nullptr; // the invoice's patient

protected:
    Request request() const override;

private:
    const ChoiceReport &m_report;
};
