/*
 * Builds the report windows that ask for a single value, each from one ChoiceReport row: a combo
 * box when the row lists items, otherwise a text box. The base window handles OK and Cancel. This
 * class lays out the input, and request() turns the input's current text into the command's
 * parameters and, where the row names a label, a page-header caption.
 */
#include "frmReportChoice.h"

#include "common/KeyFilter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Built on the first call and kept until the program ends; windows hold references to these rows,
// so the rows must stay in this static list.
const QList<ChoiceReport> &choiceReports()
{
    // Each stands centred on the screen, as the other report windows do.
    static const QList<ChoiceReport> reports = {
        {"frmReportAging",
         "Bill Status",
         "Please Choose Which Bill Status to View in the Aging Report",
         "Please Choose Bill Status",
         "RptAging",
         {"PAID", "UNPAID"},
         {},
         "lblbillstat",
         false},
        {"frmReportChannelingMaster",
         "Channeling Day",
         "Please Choose The Required Channeling Day",
         "Please Choose The Channeling Day",
         "RptChannelingMaster",
         {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
         {},
         "lblbillstat",
         false},
        {"frmReportInpatientInvoice",
         "Inpatients Invoice",
         "Please Insert Patient ID to view the Invoice ",
         "Please Insert Patient ID",
         "RptInpatientInvoice",
         {},
         "INP",
         {},
         true},
    };
    return reports;
}

frmReportChoice::frmReportChoice(const ChoiceReport &report)
    : ReportWindow(QLatin1StringView(report.window), QLatin1StringView(report.caption),
                   QLatin1StringView(report.frameCaption), QLatin1StringView(report.layout)),
      m_report(report)
{
    Label1->setText(QLatin1StringView(report.prompt));
    QWidget *input;
    // Bill Status and Channeling Day list items and get the combo box; the invoice row lists none
    // and gets the text box. request() tells them apart by which of the two pointers is set.
    if (!report.items.isEmpty()) {
        cbobillstat = new QComboBox(Frame1);
        cbobillstat->setObjectName(QStringLiteral("cbobillstat"));
        // Editable without inserting: typed text can be sent but never joins the list. Index -1
        // and an empty edit text open the window with nothing chosen.
        cbobillstat->setEditable(true);
        cbobillstat->setInsertPolicy(QComboBox::NoInsert);
        cbobillstat->addItems(report.items);
        cbobillstat->setCurrentIndex(-1);
        cbobillstat->setEditText(QString());
        input = cbobillstat;
    } else {
        txtinpatientno = new QLineEdit(report.initialText, Frame1);
        txtinpatientno->setObjectName(QStringLiteral("txtinpatientno"));
        KeyFilter::install(txtinpatientno, KeyFilter::None, {});
        input = txtinpatientno;
    }
    input->setMinimumWidth(220);

    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(input, 1, 0);
    grid->addWidget(cmdOK, 0, 1);
    grid->addWidget(cmdCancel, 1, 1);
    grid->setRowStretch(2, 1);
    (new QVBoxLayout(this))->addWidget(Frame1);
    // Of these windows only the bill-status window shows a failure's number.
    if (QLatin1StringView(report.window) == QLatin1StringView("frmReportAging"))
        numberFailures();
    input->setFocus();
}

ReportWindow::Request frmReportChoice::request() const
{
    const QString value = cbobillstat ? cbobillstat->currentText() : txtinpatientno->text();
    Request r;
    // With billFirst the value goes second, after an empty string: a patient number P typed for
    // the invoice gives {"", P}, while choosing PAID gives {"PAID"}. No value is refused here, so
    // an empty input sends an empty parameter.
    r.parameters = m_report.billFirst ? QStringList{QString(), value} : QStringList{value};
    if (!m_report.runTimeLabel.isEmpty())
        r.captions.insert(m_report.runTimeLabel, value);
    return r;
}
