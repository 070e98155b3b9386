/*
 * Builds the company pick-list that fills a corporate patient's company boxes: a PickList over the
 * shared company rows, searched by company ID, full name or discount allowed.
 */
#include "frmCompanySearchWizard.h"

#include "data/SharedRecordsets.h"

// The name and labels default to the Step 1 window's list, so the outpatient window reuses this
// class by passing its own.
frmCompanySearchWizard::frmCompanySearchWizard(QWidget *caller, const QString &name,
                                               SearchLabels labels)
    : PickList(caller,
               patientWindowListSetup({.name = name,
                                       .caption = QStringLiteral("Company Search Wizard"),
                                       .open = sharedRows(openCompanies, rsCompanies),
                                       .gridName = QStringLiteral("dgrdCompaniesInfoTable"),
                                       .gridCaption = QStringLiteral("Companies Information Table"),
                                       .criteria = {{"Company ID", "CompanyID"},
                                                    {"Company Full Name", "CompanyFullName"},
                                                    {"Discount Allowed", "DiscountAllowed"}}},
                                      labels))
{
}
