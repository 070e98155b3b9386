/*
 * Builds the reports of the parameter windows and the invoices and receipts as specs handed to
 * blocks(), which does the placing; this file only chooses groups, fields, captions and options.
 * Shared builders cover the two patient registers, the four treatment reports and the two revenue
 * reports, and appointmentGroups gives the channeling report and receipt the same three groups.
 * Two layouts are edited after blocks() returns: the inpatient medical treatments report gains a
 * report header, and the channeling master moves its page header down to make room for a picture.
 */
#include "BlockLayouts.h"
#include "Reports.h"

// The reports a parameter window shows: the patient, treatment, admission and discharge reports
// and the revenue, earnings, bill-status and channeling reports.

using namespace house;
using enum house::Above;

namespace {

// Caption of the personal group in both patient registers and the admissions report, so one change
// shows in all three.
const QString personal = QStringLiteral("PERSONAL INFOMATION");

// The inpatient and outpatient registers differ only in the strings passed in; rangeTo receives
// "Date To:" for inpatients and "To:" for outpatients. Both read the same fourteen columns in
// three groups and count PatientID, so the two commands must return the same column names.
Layout patientRegister(const QString &name, const QString &command, const QString &previewTitle,
                       const QString &title, const QString &rangeTo, const QString &footer)
{
    return blocks({.name = name,
                   .command = command,
                   .previewTitle = previewTitle,
                   .title = title,
                   .printDate = {},
                   .dateRange = true,
                   .rangeTo = rangeTo,
                   .groups = {{personal,
                               {{"PatientID:", "PatientID"},
                                {"FirstName:", "FirstName"},
                                {"Surname:", "Surname"},
                                {"Gender:", "Gender"},
                                {"DateOfBirth:", "DateOfBirth"},
                                {"NICNumber:", "NICNumber"},
                                {"PatientOccupation:", "PatientOccupation"},
                                {"CivilStatus:", "CivilStatus"}},
                               3900},
                              {"CONTACT INFORMATION",
                               {{"Address:", "Address", 3},
                                {"PhoneNoHome:", "PhoneNoHome"},
                                {"PhoneNoMob:", "PhoneNoMob"}}},
                              {"PAYMENT TYPE",
                               {{"AccountType:", "AccountType"},
                                {"CompanyID:", "CompanyID"},
                                {"CompanyName:", "CompanyName", 2}}}},
                   .footerCaption = footer,
                   .footerColumn = "PatientID"});
}

// Filled by position in periodLayouts, so the order of these fields is the order of the values
// there: the six strings, then medical, then inpatient.
struct TreatmentSpec
{
    QString name, command, previewTitle, title, rightCaption, footer;
    // medical picks the medicine fields over the service ones and DOF over DOB; inpatient picks
    // the service field order, and both true adds the report header rule.
    bool medical, inpatient;
};

// The right group follows the flags: medical gives the six medicine fields whatever inpatient is;
// otherwise inpatient gives ServiceID, ServiceName, TreatmentDate, ServiceCharge, and outpatient
// the same four with the charge before the date. The outpatient service report, both flags false,
// takes the last branch.
Layout treatments(const TreatmentSpec &t)
{
    QList<Field> right;
    if (t.medical)
        right = {{"MedicineID:", "MedicineID"},
                 {"MedicineName:", "MedicineName"},
                 {"DateOfIssue:", "DateOfIssue"},
                 {"UnitPrice:", "UnitPrice"},
                 {"Qty:", "Qty"},
                 {"Total:", "Total"}};
    else if (t.inpatient)
        right = {{"ServiceID:", "ServiceID"},
                 {"ServiceName:", "ServiceName"},
                 {"TreatmentDate:", "TreatmentDate"},
                 {"ServiceCharge:", "ServiceCharge"}};
    else
        right = {{"ServiceID:", "ServiceID"},
                 {"ServiceName:", "ServiceName"},
                 {"ServiceCharge:", "ServiceCharge"},
                 {"TreatmentDate:", "TreatmentDate"}};
    // Every variant shares the untitled TreatmentID group and the patient group; only the
    // date-of-birth column changes, DOF for medical reports and DOB for service ones, and the
    // footer counts TreatmentID.
    Layout l = blocks({.name = t.name,
                       .command = t.command,
                       .previewTitle = t.previewTitle,
                       .title = t.title,
                       .printDate = {},
                       .dateRange = true,
                       .groups = {{{}, {{"TreatmentID:", "TreatmentID"}}, 2200},
                                  {"Patient Info",
                                   {{"PatientID:", "PatientID"},
                                    {"FirstName:", "FirstName"},
                                    {"Surname:", "Surname"},
                                    {"Gender", "G"},
                                    {"DateOfBirth", t.medical ? "DOF" : "DOB"},
                                    {"CompanyName", "CN"}}},
                                  {t.rightCaption, right}},
                       .footerCaption = t.footer,
                       .footerColumn = "TreatmentID"});
    // Only the inpatient medical report, with both flags true, gets this 120-high report header
    // with a full-width rule 60 down; the other three keep the report header blocks() gives them.
    if (t.medical && t.inpatient) {
        Section &header = l.section(SectionKind::ReportHeader);
        header.height = 120;
        header.controls << line("linReportHeader", QPoint(0, 60), QPoint(l.width, 60));
    }
    return l;
}

// The admission, its department, ward and room form the second group and the referring and
// assigned doctors the third. The first name and surname are read from Expr1 and Expr2, so the
// layout depends on the command returning those names. The footer counts AdmissionID.
Layout admissions()
{
    return blocks({.name = "RptPatientAdmission",
                   .command = "AdmissionReport",
                   .previewTitle = "DataReport11",
                   .title = "PATIENT ADMISSION MASTER RECORD",
                   .printDate = {},
                   .dateRange = true,
                   .groups = {{personal,
                               {{"PatientID:", "PatientID"},
                                {"FirstName", "Expr1"},
                                {"SurName", "Expr2"},
                                {"GuardianID:", "GuardianID"},
                                {"PatientStatus:", "PatientStatus"},
                                {"ReasonForStat", "ReasonForStatus", 4}},
                               2650},
                              {"ADMISSION INFORMATION",
                               {{"AdmissionID:", "AdmissionID"},
                                {"AdmissionDate:", "AdmissionDate"},
                                {"AdmissionTime:", "AdmissionTime"},
                                {"DepartmentID:", "DepartmentID"},
                                {"DepartmentName:", "DepartmentName", 2},
                                {"WardID:", "WardID"},
                                {"WardNo:", "WardNo"},
                                {"RoomID:", "RoomID"},
                                {"RoomNo:", "RoomNo"}},
                               2950},
                              {"DOCTORS INFORMATION",
                               {{"ReferredDoctorID:", "ReferredDoctorID"},
                                {"ReferredDoctor", "ReferredDoctorName"},
                                {"AssignedDoctorID:", "AssignedDoctorID"},
                                {"AssignedDoctorName:", "AssignedDoctorName"}}}},
                   .footerCaption = "Total No. of Admissions For the Month",
                   .footerColumn = "AdmissionID"});
}

// Lists its header lines as Title then PrintedAt; CompanyID is the one field marked Rule in the
// patient group. The discharge's and the admission's dates and times stand in groups of their own,
// and the footer counts DischargeID.
Layout discharges()
{
    return blocks({.name = "RptPatientDischarge",
                   .command = "DischargeReport",
                   .previewTitle = "DataReport12",
                   .title = "PATIENT DISCHARGE MASTER RECORD",
                   .header = {HeaderLine::Title, HeaderLine::PrintedAt},
                   .printDate = {},
                   .dateRange = true,
                   .groups = {{"DISCHARGED PATIENT INFOMATION",
                               {{"PatientID:", "PatientID"},
                                {"FirstName:", "FirstName"},
                                {"Surname:", "Surname"},
                                {"CompanyID:", "CompanyID", 1, Rule},
                                {"CompanyName:", "CompanyName"}},
                               3600},
                              {"DISCHARGED INFORMATION",
                               {{"DischargeID:", "DischargeID"},
                                {"DischargeDate:", "DischargeDate"},
                                {"DischargeTime:", "DischargeTime"}}},
                              {"ADMISSION INFORMATION",
                               {{"AdmissionID:", "AdmissionID"},
                                {"AdmissionDate:", "AdmissionDate"},
                                {"AdmissionTime:", "AdmissionTime"}}}},
                   .footerCaption = "Total No. of Discharged for this Month",
                   .footerColumn = "DischargeID"});
}

// One line per bill: each value a group of its own, side by side.
Layout revenue(const QString &name, const QString &command, int width, const QString &title,
               const QString &note, const QString &footer)
{
    // The two revenue reports differ only in width (9360 for inpatients, 9225 for outpatients),
    // title, note and footer caption; both set printDate to "Todays Date: %D" and count PatientID.
    return blocks({.name = name,
                   .command = command,
                   .previewTitle = "DataReport1",
                   .title = title,
                   .width = width,
                   .printDate = "Todays Date: %D",
                   .dateRange = true,
                   .note = note,
                   .groups = {{{}, {{"PatientID:", "PatientID"}}},
                              {{}, {{"FirstName:", "FirstName"}}},
                              {{}, {{"Surname:", "Surname"}}},
                              {{}, {{"NettTotal:", "NettTotal"}}}},
                   .footerCaption = footer,
                   .footerColumn = "PatientID"});
}

// The doctor's group at the left; the strip stands below the other two.
constexpr int doctorsDetailsWidth = 3900;

Layout doctorsEarnings()
{
    // The header runs Title then PrintedAt, with width 9216 and printDateFirst set.
    // doctorsDetailsWidth is both the doctor group's number and stripLeft, so the two stay equal
    // when it changes. The doctor's names are read from the table-qualified columns, while the
    // patient group reads the plain FirstName and Surname. The footer counts AssignedDoctorID.
    return blocks({.name = "RptInpatientDoctorsEarnings",
                   .command = "InpatientDoctorsEarnings",
                   .previewTitle = "InpatientDoctorsEarnings",
                   .title = "DOCTORS EARNINGS - INPATIENT DEPARTMENT",
                   .width = 9216,
                   .header = {HeaderLine::Title, HeaderLine::PrintedAt},
                   .printDate = "Todays Date: %D",
                   .dateRange = true,
                   .printDateFirst = true,
                   .groups = {{"Doctors Details",
                               {{"DoctorID:", "AssignedDoctorID"},
                                {"FirstName", "Doctors_Maintenance.FirstName"},
                                {"Surname", "Doctors_Maintenance.Surname"},
                                {"Specialization:", "Specialization"},
                                {"DoctorCategory:", "DoctorCategory"}},
                               doctorsDetailsWidth},
                              {"Basic Doctors Charges",
                               {{"ChannelingCharges:", "ChannelingCharges"},
                                {"ServiceCharges:", "ServiceCharges"},
                                {"ReferringCharges:", "ReferringCharges"}},
                               2700},
                              {"Patient Charged",
                               {{"PatientID:", "PatientID"},
                                {"Surname:", "Surname"},
                                {"FirstName:", "FirstName"}}}},
                   .strip = {{"Date Charged = ", "TodaysDate"},
                             {"Total Doctor's Charges For this Patient = ", "DoctorsCharges"}},
                   .stripLeft = doctorsDetailsWidth,
                   .footerCaption = "Total No. of Charges",
                   .footerColumn = "AssignedDoctorID"});
}

Layout aging()
{
    // Like the channeling master it has no date range; its note goes into the label named
    // lblbillstat, the name the channeling master also gives its note. stripLeft is 9360 / 2 =
    // 4680, the same left edge as the two invoices' NettTotal strips.
    return blocks({.name = "RptAging",
                   .command = "AgingReport",
                   .previewTitle = "DataReport1",
                   .title = "AGING REPORT",
                   .printDate = "Todays Date: %D",
                   .note = "Note: You Are Viewing All the Patients Who's Bill Status is set to",
                   .noteLabel = "lblbillstat",
                   .groups = {{"PATIENT DETAILS",
                               {{"InvoiceID:", "InvoiceID"},
                                {"BillDate:", "BillDate"},
                                {"AdmissionID:", "AdmissionID"},
                                {"PatientID:", "PatientID"},
                                {"PatientName:", "PatientName", 2},
                                {"AccountType:", "AccountType"}}},
                              {"PAYMENT DETAILS",
                               {{"TotalCost:", "TotalCost"},
                                {"Discount:", "Discount"},
                                {"TotalPayable:", "TotalPayable"},
                                {"TotalPaidSoFar:", "TotalPaidSoFar"},
                                {"BalanceOwing:", "BalanceOwing"}}}},
                   // The status in a frame of its own below the payment details.
                   .strip = {{"BillStatus:", "BillStatus"}},
                   .stripLeft = 9360 / 2,
                   .footerCaption = "Total No. of Patients",
                   .footerColumn = "PatientID"});
}

// The appointment, its doctor and its patient: the channeling report and the receipt, whose
// doctor group has a rule at its foot.
const QList<Group> appointmentGroups(const QString &appointment, const QString &doctor,
                                     const QString &patient, bool doctorFootRule = false)
{
    // Both channeling layouts read the same fields in the same three groups, so the
    // ChannelingMaster and ChannelingReceipt commands need the same column names. The appointment
    // group's number is 3000 and the patient's 2700; the doctor group passes 0 and carries
    // doctorFootRule, false for the channeling report and true for the receipt.
    return {{appointment,
             {{"ChosenDate:", "ChosenDate"},
              {"TokenNo:", "TokenNo"},
              {"TodaysDate:", "TodaysDate"},
              {"AppointmentDuration:", "AppointmentDuration"},
              {"StartTime:", "StartTime"},
              {"EndTime:", "EndTime"},
              {"AppointmentStart", "AppointmentStartTime"},
              {"AppointmentEnds", "AppointmentEndTime"}},
             3000},
            {doctor,
             {{"DoctorID:", "DoctorID"},
              {"Specialization:", "Specialization", 2},
              {"ChannelingCharges:", "ChannelingCharges"}},
             0,
             doctorFootRule},
            {patient,
             {{"FirstName:", "FirstName"}, {"LastName:", "LastName"}, {"ContactNo:", "ContactNo"}},
             2700}};
}

Layout channelingMaster()
{
    // reportHeader is 0, the header lines run Banner, PrintedAt, Title, the width is 9228 and the
    // footer counts TokenNo.
    Layout l =
        blocks({.name = "RptChannelingMaster",
                .command = "ChannelingMaster",
                .previewTitle = "DataReport1",
                .title = "CHANNELING MASTER RECORD",
                .width = 9228,
                .reportHeader = 0,
                .header = {HeaderLine::Banner, HeaderLine::PrintedAt, HeaderLine::Title},
                .printDate = "Date: %D",
                .note = "You Are Viewing the Channeling Day for",
                .noteLabel = "lblbillstat",
                .groups = appointmentGroups("APPOINTMENT INFO", "DOCTOR INFO", "PATIENT INFO"),
                .footerCaption = "Total No. of Channeling Patients for the day",
                .footerColumn = "TokenNo"});
    // The empty picture area across the top of the page header.
    Section &header = l.section(SectionKind::PageHeader);
    // Every header control except the first moves down 300; the code treats index 0 as the
    // full-height grey background, so it is left in place here and stretched below instead.
    for (qsizetype i = 1; i < header.controls.size(); ++i)
        header.controls[i].rect.translate(0, 300);
    // The picture spans 30 to 300, inside the 300 freed above the moved controls; inserting at
    // index 1 keeps it after the background, so it is drawn over the grey.
    header.controls.insert(1, image("imgBanner", QRect(0, 30, l.width, 270)));
    // Grows by the same 300 the controls moved, so everything keeps its old distance from the
    // header's foot.
    header.height += 300;
    // The background is stretched to the new height, 300 more than blocks() gave it, so the grey
    // still covers the whole header.
    header.controls[0].rect.setHeight(header.height);
    return l;
}

} // namespace

// Returned in the order shown, thirteen layouts in all.
QList<Layout> periodLayouts()
{
    // The treatments calls end with medical then inpatient, so the four cover each pairing once:
    // true, true is inpatient medical; true, false outpatient medical; false, true inpatient
    // service; false, false outpatient service.
    return {patientRegister("RptInpatientMaster", "InpatientMaintenanceMaster", "DataReport8",
                            "INPATIENT MASTER RECORD", "Date To:", "Total No. of Inpatients"),
            patientRegister("RptOutpatientMaster", "OutpatientMaintenanceMaster", "DataReport10",
                            "OUTPATIENT MASTER RECORD", "To:", "Total No. of Outpatients"),
            treatments({"RptINPatientMedicalTreatment", "INPatientMedicalTreatements",
                        "DataReport13", "INPATIENT MEDICAL TREATEMENTS REPORT",
                        "Medical Treatements", "Total No. of Medical Treatments", true, true}),
            treatments({"RptOUTPatientMedicalTreatment", "OUTPatientMedicalTreatements",
                        "DataReport15", "OUTPATIENT MEDICAL TREATEMENTS REPORT",
                        "Medical Treatements", "Total No. of Medical Treatments", true, false}),
            treatments({"RptINPatientServiceTreatment", "INPatientServiceTreatments",
                        "DataReport14", "INPATIENT SERVICE TREATEMENTS REPORT",
                        "Service Treatements", "Total No. of Service Treatements", false, true}),
            treatments({"RptOUTPatientServiceTreatment", "OUTPatientServiceTreatements",
                        "DataReport16", "OUTPATIENT SERVICE TREATEMENTS REPORT",
                        "Sevice Treatements", "Total No. of Service Treatements", false, false}),
            admissions(),
            discharges(),
            revenue("RptInpatientRevenue", "InpatientRevenue", 9360, "INPATIENT REVENUE",
                    "*Shows The Nett Total Per Patient*", "Total No. of Inpatients"),
            revenue("RptOutpatientRevenue", "OutpatientRevenue", 9225, "OUTPATIENT REVENUE",
                    "*Shows The Nett Total Per OutPatient*", "Total No. of Outpatients"),
            doctorsEarnings(),
            aging(),
            channelingMaster()};
}

// The invoices and receipts: one bill, payment or appointment per block, each block nearly a
// page for the bills and payments, closed by a silver band; no counts.
QList<Layout> documentLayouts()
{
    // The two receipts share this caption and these six fields as their third group, so a change
    // here shows on both. Both receipts set captionsInHeader to false, and the outpatient receipt
    // is the only document with pageNumbers turned off. The inpatient receipt's TotalPayable and
    // BillStatus carry a Rule with a caption of their own, and BalanceOwing a Rule alone.
    const QString paymentPlan = QStringLiteral("CUSTOMERS PAYMENT PLAN");
    const QList<Field> plan = {{"PaymentType:", "PaymentType"},
                               {"ChequeNo:", "ChequeNo"},
                               {"CardNo:", "CardNo"},
                               {"BankName:", "BankName"},
                               {"TotalReceived:", "TotalReceived"},
                               {"Balance:", "Balance"}};
    // The five names match those Documents.cpp passes to showLayout after a Save, so renaming one
    // needs both places changed. All five set reportHeader to 90, a fixed height and closingBand.
    // The inpatient invoice puts its NettTotal strip at 4680, level with LengthOfStay, the last of
    // its Details fields, and marks Total with Frame; the outpatient invoice uses untitled groups
    // with the same strip at 4680. The channeling receipt orders its header PrintedAt, Title,
    // Banner, sets bannerTail and passes true for the doctor group's foot rule.
    return {
        blocks({.name = "RptInpatientInvoice",
                .command = "InpatientInvoice",
                .previewTitle = "DataReport20",
                .title = "INPATIENT INVOICE",
                .reportHeader = 90,
                .groups = {{"Details",
                            {{"TodaysDate:", "TodaysDate"},
                             {"PatientID:", "PatientID", 1, Rule},
                             {"FirstName:", "FirstName"},
                             {"Surname:", "Surname"},
                             {"AdmissionID:", "AdmissionID"},
                             {"AdmissionDate:", "AdmissionDate"},
                             {"AccountType:", "AccountType"},
                             {"AssignedDoctorID:", "AssignedDoctorID"},
                             {"DepartmentID:", "DepartmentID"},
                             {"DepartmentName:", "DepartmentName"},
                             {"WardNo:", "WardNo"},
                             {"RoomID:", "RoomID"},
                             {"LengthOfStay:", "LengthOfStay"}}},
                           // The charges, then the totals in a frame of their own.
                           {"Cost Details",
                            {{"DoctorsCharges:", "DoctorsCharges"},
                             {"MedicalTreatementCharges:", "MedicalTreatementCharges"},
                             {"ServiceTreatementCharges:", "ServiceTreatementCharges"},
                             {"RoomCharges:", "RoomCharges"},
                             {"HospitalCharges:", "HospitalCharges"},
                             {"Total:", "Total", 1, Frame},
                             {"VAT:", "VAT"},
                             {"Discount:", "Discount"}}}},
                .strip = {{"NettTotal:", "NettTotal"}},
                .stripLeft = 4680,
                .stripLevelWith = "LengthOfStay",
                .height = 12162,
                .closingBand = true}),
        blocks({.name = "RptInpatientReceipt",
                .command = "InpatientReceipt",
                .previewTitle = "DataReport21",
                .title = "INPATIENT RECEIPT",
                .reportHeader = 90,
                .captionsInHeader = false,
                .groups = {{"PATIENT DETAILS",
                            {{"InvoiceID:", "InvoiceID"},
                             {"BillDate:", "BillDate"},
                             {"AdmissionID:", "AdmissionID"},
                             {"PatientID:", "PatientID"},
                             {"PatientName:", "PatientName", 2},
                             {"AccountType:", "AccountType"}}},
                           {"PREVIOUS BILLING DETAILS",
                            {{"TotalCost:", "TotalCost"},
                             {"TotalPaidSoFar:", "TotalPaidSoFar"},
                             {"TotalPayable:", "TotalPayable", 1, Rule, "TODAYS BILLING DETAILS"},
                             {"Discount:", "Discount"},
                             {"AmountPaid:", "AmountPaid"},
                             {"BillStatus:", "BillStatus", 1, Rule, "UPDATED DETAILS"},
                             {"BalanceOwing:", "BalanceOwing", 1, Rule}}},
                           {paymentPlan, plan}},
                .height = 12567,
                .closingBand = true}),
        blocks({.name = "RptOutpatientInvoice",
                .command = "OutpatientInvoice",
                .previewTitle = "DataReport1",
                .title = "OUTPATIENT INVOICE",
                .reportHeader = 90,
                .printDate = "Date: %D",
                .groups = {{{},
                            {{"OverallOutBillID:", "OverallOutBillID"},
                             {"PatientID:", "PatientID"},
                             {"FirstName:", "FirstName"},
                             {"Surname:", "Surname"},
                             {"AccountType:", "AccountType"},
                             {"AssignedDoctorID:", "AssignedDoctorID"}}},
                           {{},
                            {{"DoctorsCharges:", "DoctorsCharges"},
                             {"HospitalCharges:", "HospitalCharges"},
                             {"Total:", "Total"},
                             {"VAT:", "VAT"},
                             {"Discount:", "Discount"}}}},
                .strip = {{"NettTotal:", "NettTotal"}},
                .stripLeft = 4680,
                .height = 3603,
                .closingBand = true}),
        blocks({.name = "RptOutpatientReceipt",
                .command = "OutpatientReceipt",
                .previewTitle = "DataReport23",
                .title = "OUTPATIENT RECEIPT",
                .reportHeader = 90,
                .captionsInHeader = false,
                .groups = {{"PATIENT DETAILS",
                            {{"InvoiceID:", "InvoiceID"},
                             {"BillDate:", "BillDate"},
                             {"PatientID:", "PatientID"},
                             {"PatientName:", "PatientName", 2},
                             {"AccountType:", "AccountType"}}},
                           {"TODAYS BILLING DETAILS",
                            {{"TotalCost:", "TotalCost"},
                             {"TotalPayable:", "TotalPayable"},
                             {"Discount:", "Discount"},
                             {"AmountPaid:", "AmountPaid"},
                             {"BillStatus:", "BillStatus"}}},
                           {paymentPlan, plan}},
                .height = 11982,
                .closingBand = true,
                .pageNumbers = false}),
        blocks({.name = "RptChannelingReceipt",
                .command = "ChannelingReceipt",
                .previewTitle = "DataReport2",
                .title = "CHANNELING RECEIPT",
                .reportHeader = 90,
                .header = {HeaderLine::PrintedAt, HeaderLine::Title, HeaderLine::Banner},
                .bannerTail = "Orlanby PVT Limited.",
                .printDate = " Todays Date: %D",
                .groups = appointmentGroups("Appointment Info", "Your Assigned Doctor",
                                            "Patient's Info", true),
                .height = 4035,
                .closingBand = true})};
}
