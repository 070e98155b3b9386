/*
 * Builds the settings every doctor pick-list shares; only the window name and the routine that
 * opens its rows vary by caller.
 */
#include "DoctorLists.h"
#include "common/Texts.h"

PickList::Setup doctorListSetup(const QString &name, std::function<RecordsetPtr()> open)
{
    // Each criterion pairs the caption shown with the column searched, e.g. "License Number"
    // searches the LicenceNo column and "Doctor ID" searches DoctorID.
    return {.name = name,
            .caption = QStringLiteral("Doctor Search Wizard"),
            .open = std::move(open),
            .gridName = QStringLiteral("dgrdDoctorsInfoTable"),
            .gridCaption = QStringLiteral("Doctor's Information Table"),
            .criteria = {{"Doctor ID", "DoctorID"},
                         {"Doctor First Name", "FirstName"},
                         {"Doctor Surname", "Surname"},
                         {"Gender", "Gender"},
                         {"NIC Number", "NICNumber"},
                         {"License Number", "LicenceNo"},
                         {"Specialization", "Specialization"},
                         {"Doctor Category", "DoctorCategory"}},
            .criteriaLabel = QStringLiteral("Criteria :"),
            .searchLabel = searchForLabel};
}
