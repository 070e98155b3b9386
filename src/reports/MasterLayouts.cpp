/*
 * Builds the ten master layouts shown from the report menus, returned by masterLayouts in a fixed
 * order. Four tables, two weekly-hours grids and two company-patients layouts come from the house
 * family builders, with only their names, captions and columns given here. doctors() and
 * companies() place their detail controls by hand but take the title, print time, background and
 * footers from the same house pieces.
 */
#include "HouseStyle.h"
#include "Reports.h"

// The layouts of reference data and of the companies' patients, shown from the report menus
// without parameters.

using namespace house;

namespace {

// The four widths add to 9360, as in every table here; the three-line AdditionalNotes makes the
// detail 885 high, and without the print time the captions sit at 540.
Layout departments()
{
    return table({.name = "RptDepartmentMaster",
                  .command = "DepartmentMasterReport",
                  .previewTitle = "DataReport1",
                  .title = "DEPARTMENT MASTER RECORD",
                  .printedAt = false,
                  .columns = {{"DepartmentID:", "DepartmentID", 1400},
                              {"DepartmentName:", "DepartmentName", 2800},
                              {"RoomRate:", "RoomRate", 1300},
                              {"AdditionalNotes:", "AdditionalNotes", 3860, 3}},
                  .footerCaption = "Total No. of Departments",
                  .footerColumn = "DepartmentID"});
}

// Six one-line columns adding to 9360; the detail is 375 high and the header, with the print time,
// 1485.
Layout medicines()
{
    return table({.name = "RptMedicinesMaster",
                  .command = "MedicinesMaintainenceMaster",
                  .previewTitle = "DataReport4",
                  .title = "MEDICINES MASTER REPORT",
                  .alignment = Alignment::Centre,
                  .columns = {{"MedicineID:", "MedicineID", 1300},
                              {"MedicineName:", "MedicineName", 2260},
                              {"DosageForm:", "DosageForm", 1500},
                              {"UnitPrice:", "UnitPrice", 1300},
                              {"UnitsInStock:", "UnitsInStock", 1500},
                              {"ReorderLevel:", "ReorderLevel", 1500}},
                  .footerCaption = "Total No. of Medicines",
                  .footerColumn = "MedicineID"});
}

// Every column is three lines, so all boxes match in height and the detail is 885; captions keep
// TableSpec's left alignment.
Layout services()
{
    return table({.name = "RptMedicalServicesMaster",
                  .command = "ServicesMaintainenceMaster",
                  .previewTitle = "DataReport3",
                  .title = "MEDICAL SERVICES MASTER REPORT",
                  .columns = {{"ServiceID:", "ServiceID", 1200, 3},
                              {"ServiceName:", "ServiceName", 2400, 3},
                              {"Amount:", "Amount", 1200, 3},
                              {"AverageDuration:", "AverageDuration", 1700, 3},
                              {"AdditionalNotes:", "AdditionalNotes", 2860, 3}},
                  .footerCaption = "Total No. of Services",
                  .footerColumn = "ServiceID"});
}

// Eight two-line columns adding to 9360, centred; the detail is 2 * 255 + 120 = 630 high.
Layout rooms()
{
    return table({.name = "RptRoomsMaster",
                  .command = "RoomsMasterRecord",
                  .previewTitle = "DataReport2",
                  .title = "ROOMS MASTER RECORD",
                  .alignment = Alignment::Centre,
                  .columns = {{"RoomID:", "RoomID", 1000, 2},
                              {"RoomNo:", "RoomNo", 900, 2},
                              {"DepartmentID:", "DepartmentID", 1400, 2},
                              {"DepartmentName:", "DepartmentName", 2000, 2},
                              {"WardID:", "WardID", 1100, 2},
                              {"WardNo:", "WardNo", 900, 2},
                              {"RoomCost:", "RoomCost", 1100, 2},
                              {"Booked:", "Booked", 960, 2}},
                  .footerCaption = "Total No. of Rooms",
                  .footerColumn = "RoomID"});
}

// Each record spans several rows in three side-by-side groups, each with its own caption column,
// which table() cannot lay out.
Layout doctors()
{
    Layout l{.name = "RptDoctorsMaster",
             .command = "DoctorsMaintenanceMaster",
             .previewTitle = "DataReport9"};
    // The hospital's column is the widest: a specialization takes two lines of it.
    const int groupWidths[] = {2900, 2900, l.width - 5800};
    // Each left edge is the sum of the widths before it, so changing groupWidths needs these
    // changed with it.
    const int groupLeft[] = {0, 2900, 5800};

    Section &header = l.section(SectionKind::PageHeader);
    // Title at 60 and print time at 540 follow table()'s spacing; the header is then fixed at
    // 1500, so anything added above the group captions at 1170 needs that raised by hand.
    header.controls << title("DOCTORS MASTER RECORD", l.width, 60) << printedAt(l.width, 540);
    const char *groups[] = {"PERSONAL INFO", "CONTACT INFO", "HOSPITAL INFO"};
    for (int g = 0; g < 3; ++g)
        header.controls << label(QStringLiteral("lblGroup%1").arg(g + 1),
                                 QRect(groupLeft[g], 1170, groupWidths[g], rowHeight), groups[g],
                                 arial(9.75, true), Alignment::Centre);
    header.height = 1500;
    header.controls.prepend(pageHeaderBackground(l.width, header.height));

    // Each group's captions, as wide as the widest prints, then its values.
    struct Entry
    {
        const char *caption, *column;
        int lines = 1;
    };
    const QList<QList<Entry>> columns = {{{"DoctorID:", "DoctorID"},
                                          {"FirstName:", "FirstName"},
                                          {"Surname:", "Surname"},
                                          {"Gender:", "Gender"},
                                          {"DateOfBirth:", "DateOfBirth"},
                                          {"NICNumber:", "NICNumber"}},
                                         {{"Addresss:", "Addresss", 2},
                                          {"PhoneNoHome:", "PhoneNoHome"},
                                          {"PhoneNoMob:", "PhoneNoMob"}},
                                         {{"LicenceNo:", "LicenceNo"},
                                          {"Specialization:", "Specialization", 2},
                                          {"DoctorCategory:", "DoctorCategory"},
                                          {"ChannelingCharges:", "ChannelingCharges"},
                                          {"ReferringCharges:", "ReferringCharges"}}};

    Section &detail = l.section(SectionKind::Detail);
    // Six rowSteps hold the tallest groups: the first has six one-line values, and the third five
    // values with Specialization taking two steps. The block runs from 60 to 1890, 60 above the
    // 1950 foot.
    detail.height = 120 + 6 * rowStep + 120;
    detail.controls << shape("shpBlock", QRect(0, 60, l.width, detail.height - 120));
    for (int g = 0; g < 3; ++g) {
        // A group's captions share the widest captionWidth, and each value fills the rest of the
        // group less 60 at each side.
        const int x = groupLeft[g], group = groupWidths[g];
        int captions = 0;
        for (const Entry &e : columns[g])
            captions = std::max(captions, captionWidth(e.caption));
        // The first group has no rule at its left; the others get lin1 and lin2, named from g
        // rather than from a counter.
        if (g > 0)
            detail.controls << line(QStringLiteral("lin%1").arg(g), QPoint(x, 60),
                                    QPoint(x, detail.height - 60));
        int y = 120;
        for (const Entry &e : columns[g]) {
            detail.controls << captioned(
                e.caption, e.column, QRect(x + 60, y, captions, rowHeight),
                QRect(x + 60 + captions, y, group - captions - 120, e.lines * rowHeight));
            // A two-line value advances two rowSteps (570) while its box is two rowHeights (510),
            // keeping the usual 30 below it.
            y += e.lines * rowStep;
        }
    }

    addFooters(l, "Total No. of Doctors", "DoctorID");
    return l;
}

Layout companies()
{
    Layout l{.name = "RptAllCompaniesMaster",
             .command = "AllCompaniesMaster",
             .previewTitle = "DataReport6"};

    Section &header = l.section(SectionKind::PageHeader);
    // Banner at 60, print time at 420 and title at 1020, the bar ending at 1440; the header is
    // fixed at 1500.
    header.controls << banner(l.width, 60) << printedAt(l.width, 420)
                    << title("ALL COMPANIES MASTER RECORD", l.width, 1020);
    header.height = 1500;
    header.controls.prepend(pageHeaderBackground(l.width, header.height));

    Section &detail = l.section(SectionKind::Detail);
    // CompanyFullName's value is two lines, so CompanyShortName skips to 120 + 3 * rowStep.
    detail.controls << captioned("CompanyID:", "CompanyID", QRect(60, 120, 1750, rowHeight),
                                 QRect(1810, 120, 1430, rowHeight))
                    << captioned("CompanyFullName:", "CompanyFullName",
                                 QRect(60, 120 + rowStep, 1750, rowHeight),
                                 QRect(1810, 120 + rowStep, 1430, 2 * rowHeight))
                    << captioned("CompanyShortName:", "CompanyShortName",
                                 QRect(60, 120 + 3 * rowStep, 1750, rowHeight),
                                 QRect(1810, 120 + 3 * rowStep, 1430, rowHeight));
    struct Column
    {
        const char *caption, *column;
        int width, lines;
    };
    // Widths add to 6060, so from x 3300 the last column ends at 9360, beside the left block's
    // values that end at 3240.
    const Column right[] = {{"CompanyAddress:", "CompanyAddress", 1600, 4},
                            {"ContactPerson:", "ContactPerson", 1450, 2},
                            {"PhoneNumber:", "PhoneNumber", 1350, 1},
                            {"DiscountAllowed:", "DiscountAllowed", 1660, 1}};
    // The address value starts at 120 + 285 and is 4 * 255 = 1020 high, ending at 1425; 120 more
    // gives 1545.
    detail.height = 120 + rowStep + 4 * rowHeight + 120; // below the tallest, the address
    int x = 3300;
    // Each column gets a vertical rule at its left, named lin plus its column, with its caption
    // above its value, both inset 30 at each side.
    for (const Column &c : right) {
        detail.controls << line(QStringLiteral("lin") + c.column, QPoint(x, 60),
                                QPoint(x, detail.height - 60))
                        << captioned(
                               c.caption, c.column, QRect(x + 30, 120, c.width - 60, rowHeight),
                               QRect(x + 30, 120 + rowStep, c.width - 60, c.lines * rowHeight));
        x += c.width;
    }

    // The closing rule lies 15 above the detail's foot, as in table().
    detail.controls << line("linBlockEnd", QPoint(0, detail.height - 15),
                            QPoint(l.width, detail.height - 15));

    addFooters(l, "Total No. of Registered Companies", "CompanyID");
    return l;
}

Layout channelingSchedule()
{
    // The only weekly-hours layout with the banner, so its header is 1530 high; the grid reads
    // MondayStartTime through SundayEndTime.
    return weeklyHours({.name = "RptAllDoctorsShedule",
                        .command = "DoctorsScheules",
                        .previewTitle = "DataReport6",
                        .title = "DOCTORS CHANNELING SCHEDULE REPORT",
                        .banner = true,
                        .left = {{"ScheduleID:", "ScheduleID"},
                                 {"DoctorID:", "DoctorID"},
                                 {"FIrstName", "FN"},
                                 {"Surname", "S"},
                                 {"Gender", "G"}},
                        .right = {{"Specialization", "SP"},
                                  {"DoctorCatergory", "DC"},
                                  {"Channeling Charges", "CC"}},
                        .firstRow = {"StartTime:", "StartTime"},
                        .secondRow = {"EndTime:", "EndTime"},
                        .footerCaption = "Total No. of Schedules",
                        .footerColumn = "ScheduleID"});
}

Layout visitingSchedule()
{
    // Without the banner the header is 1170 high; the grid reads MondayTimeIn through
    // SundayTimeOut.
    return weeklyHours(
        {.name = "RptVisitingDoctorsShedule",
         .command = "DoctorsVisitingSchedule",
         .previewTitle = "DataReport19",
         .title = "VISTING DOCTORS' VISITING SCHEDULE",
         .left = {{"VisitID:", "VisitID"}, {"DoctorID:", "DoctorID"}, {"FN:", "FN"}, {"SN:", "SN"}},
         .right = {{"Specialization", "special"}, {"DoctorsCatergory", "DC"}, {"Gender", "G"}},
         .firstRow = {"Time In:", "TimeIn"},
         .secondRow = {"TimeOut", "TimeOut"},
         .footerCaption = "Total No. of Schedules",
         .footerColumn = "VisitID"});
}

} // namespace

// The two company-patients layouts differ only in name, command, preview title, title and
// printedAt: without the print time the outpatient title moves up to 60 and its header to 540.
QList<Layout> masterLayouts()
{
    return {departments(),
            medicines(),
            services(),
            rooms(),
            doctors(),
            companies(),
            channelingSchedule(),
            visitingSchedule(),
            companyPatients({.name = "RptIndividualCompanyInpatients",
                             .command = "IndividualCompanyPatientInpatient",
                             .previewTitle = "DataReport17",
                             .title = "Companies Patient Report By Division - Inpatients"}),
            companyPatients({.name = "RptIndividualCompanyOutpatients",
                             .command = "IndividualCompanyPatientOutpatient",
                             .previewTitle = "DataReport18",
                             .title = "Companies Patient Report By Division - Outpatients",
                             .printedAt = false})};
}
