/*
 * Sets up the companies window on the shared record window. The base gets the table, the search
 * criteria and a keyboard order that visits the search before the grid. The constructor then adds
 * the boxes, each key filter with the warning panel it shows, a check on the phone length, and
 * delete refusals while an inpatient or outpatient record names the company. The discount
 * drop-down keeps its choice across clears except in two cases: after a search box held text, or
 * after a Save. recordStored sets the flag that clearAllFields reads and then resets.
 */
#include "frmCompaniesMaintenance.h"

#include "data/SharedRecordsets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

frmCompaniesMaintenance::frmCompaniesMaintenance(QWidget *parent)
    : RecordWindow(parent, {.table = "Companies_Maintenance",
                            .open = sharedRows(openCompanies, rsCompanies),
                            .caption = QStringLiteral("Companies Maintenance Module"),
                            .boxAreaTitle = QStringLiteral("Company Information"),
                            .gridName = QStringLiteral("dgrdCompanyInformation"),
                            .gridCaption = QStringLiteral("Company Information Table"),
                            .criteria = {{"Company ID", "CompanyID"},
                                         {"Company Full Name", "CompanyFullName"},
                                         {"Discount Allowed", "DiscountAllowed"}},
                            // The keyboard walks the search first; the grid comes last.
                            .keyOrder = KeyOrder::SearchFirstGridLast})
{
    // Both panels are created first because the boxes below name them as the panel their key
    // filter shows.
    picInvalidDataMsg = form()->addPanel(QStringLiteral("picInvalidDataMsg"), onlyLettersMessage);
    picInvalidKeypressMsg =
        form()->addPanel(QStringLiteral("picInvalidKeypressMsg"), onlyDigitsMessage);
    txtCompanyID = form()->addLineBox(QStringLiteral("txtCompanyID"), QStringLiteral("Company ID"),
                                      {.flags = Box::Identifier});
    txtCompanyFullName =
        form()->addLineBox(QStringLiteral("txtCompanyFullName"),
                           QStringLiteral("Company Full Name"), {.flags = Box::Compulsory});
    // The leading "*" marks the short name as the only box with no Compulsory flag.
    txtCompanyShortName = form()->addLineBox(
        QStringLiteral("txtCompanyShortName"), QStringLiteral("*Company Short Name"),
        {.given = {.uses = GivenText::WrittenWhenEmpty | GivenText::Selected}});
    txtCompanyAddress =
        form()->addNotesBox(QStringLiteral("txtCompanyAddress"), QStringLiteral("Company Address"),
                            {.flags = Box::Compulsory});
    txtContactPerson = form()->addLineBox(
        QStringLiteral("txtContactPerson"), QStringLiteral("Contact Person"),
        {.flags = Box::Compulsory, .filter = KeyFilter::Letters, .panel = picInvalidDataMsg});
    txtPhoneNumber = form()->addLineBox(
        QStringLiteral("txtPhoneNumber"), QStringLiteral("Phone Number"),
        {.flags = Box::Compulsory, .filter = KeyFilter::Digits, .panel = picInvalidKeypressMsg});
    lblPercent = new QLabel(QStringLiteral("%"), this);
    lblPercent->setObjectName(QStringLiteral("lblPercent"));
    cboDiscountAllowed =
        form()->addListBox(QStringLiteral("cboDiscountAllowed"), QStringLiteral("Discount Allowed"),
                           {"7", "10"}, {.flags = Box::Compulsory, .extra = lblPercent});
    // The check passes at 15 characters or fewer: 15 digits pass and 16 fail. It counts
    // characters, not only digits.
    form()->checks().addCheck(
        {.decides = [this] { return txtPhoneNumber->text().size() <= 15; },
         .message = QStringLiteral("Error! The Phone Number Cannot Be Greater Than 15 Digits!"),
         .title = QStringLiteral("Error In Phone Number!")});
    setDeleteQuestion(QStringLiteral("Company ID"));
    refuseDeleteWhileReferred({"Inpatients_Maintenance", "CompanyID", QStringLiteral("Inpatient")});
    refuseDeleteWhileReferred(
        {"Outpatients_Maintenance", "CompanyID", QStringLiteral("Outpatient")});
    // The search box going from some text to empty takes the discount's choice away too.
    connect(txtSearch, &QLineEdit::textChanged, this, [this](const QString &text) {
        // Only a change from some text to empty clears the discount; typing into an empty search
        // box leaves it alone.
        if (text.isEmpty() && !m_lastSearch.isEmpty())
            cboDiscountAllowed->setCurrentIndex(-1);
        // The last text is stored each time, so the next change can tell whether the box went from
        // text to empty.
        m_lastSearch = text;
    });
    finishSetup();
}

void frmCompaniesMaintenance::clearAllFields()
{
    // The choice and the search state are read before the base clears, because the base's clear
    // changes them.
    const int discount = cboDiscountAllowed->currentIndex();
    const bool searchHeldText = txtSearch && !txtSearch->text().isEmpty();
    RecordWindow::clearAllFields();
    // With "10" chosen (index 1), an empty search and no Save just before, index 1 is restored.
    // After a Save, or with search text, the choice becomes -1 (none).
    cboDiscountAllowed->setCurrentIndex(searchHeldText || m_discountStored ? -1 : discount);
    // The Save flag counts for one clear only.
    m_discountStored = false;
}

void frmCompaniesMaintenance::recordStored(Operation op)
{
    // Only a Save sets the flag. Any other operation clears it, so the discount then survives the
    // next clear.
    m_discountStored = op == Operation::Save;
}
