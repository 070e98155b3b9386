/*
 * Holds the main window's menu tree, its shortcut list and the external programs as static tables,
 * and decides from a user's role which menus, shortcuts and windows that user keeps. Menus form a
 * tree through parent names. A role keeps an entry when the entry or any menu above it is listed
 * for the role, or when the entry is a submenu with a listed entry somewhere below it. A window is
 * allowed when a kept entry or shortcut names it, or when its opening entry is kept. A window that
 * nothing names is also allowed. The role lists refer to menus by name and to shortcuts by
 * position, so renaming entries or reordering shortcuts must be matched there.
 */
#include "MainMenus.h"

#include <QList>
#include <QStringList>
#include <iterator>

namespace {

using C = Command;
// A separator has no name and no window, so the name lookups in this file never match it; it
// carries only its parent, which places it.
constexpr MenuEntry sep(const char *parent)
{
    return {parent, nullptr, nullptr, C::Separator};
}

// Each row holds parent name, own name, caption, command and, for windows, the window name;
// top-level menus have no parent. Rows follow menu order, a parent before its children.
// menuEntry() returns the first row with a given name, so a repeated name would reach only that
// row. One window can sit under several entries, such as frmIPDOverallBilling under both bill
// entries, and a role reaches it through any kept one.
const MenuEntry entries[] = {
    {nullptr, "mnuInpatients", "&Inpatients", C::Submenu},
    {"mnuInpatients", "mnuPatientAdmission", "Patient Admission", C::Submenu},
    {"mnuPatientAdmission", "mnuInpatientsMaintenance", "Step 1 - In-patients Maintenance",
     C::OpenInpatients, "frmInpatientsMaintenance"},
    sep("mnuPatientAdmission"),
    {"mnuPatientAdmission", "mnuGuardiansMaintenance", "Step 2 - Guardians Maintenance",
     C::OpenGuardians, "frmGuardiansMaintenance"},
    sep("mnuPatientAdmission"),
    {"mnuPatientAdmission", "mnuRegisterAdmitPatient", "Step 3 - Register / Admit Patient",
     C::OpenAdmissions, "frmAdmitPatient"},
    sep("mnuInpatients"),
    {"mnuInpatients", "mnuTreatment", "Treatments", C::Submenu},
    {"mnuTreatment", "mnuMedicalTreatmentsMaintenance", "Medical Treatments Maintenance",
     C::Submenu},
    {"mnuMedicalTreatmentsMaintenance", "mnuAddMedicalTreatments", "Add Medical Treatments",
     C::OpenWindow, "frmAddMedicalTreatmentsIn"},
    {"mnuMedicalTreatmentsMaintenance", "mnuEditMedicalTreatmentRecords",
     "Edit Medical Treatment Records", C::OpenWindow, "frmMedicalTreatmentsMaintenance"},
    sep("mnuTreatment"),
    {"mnuTreatment", "mnuServiceTreatmentMaintenance", "Service Treatments Maintenance",
     C::Submenu},
    {"mnuServiceTreatmentMaintenance", "mnuAddServiceTreatments", "Add Service Treatments",
     C::OpenWindow, "frmAddServiceTreatmentsIn"},
    {"mnuServiceTreatmentMaintenance", "mnuEditServiceTreatmentRecord",
     "Edit Service Treatment Records", C::OpenWindow, "frmServiceTreatmentsMaintenance"},
    sep("mnuInpatients"),
    {"mnuInpatients", "mnuViewOveralPatientBill", "View Overall Patient Bill", C::ViewBill,
     "frmIPDOverallBilling"},
    sep("mnuInpatients"),
    {"mnuInpatients", "mnuDischargePatient", "Discharge Patient", C::OpenWindow,
     "frmDischargeDetailsMaintenance"},

    {nullptr, "mnuOutpatients", "&Outpatients", C::Submenu},
    {"mnuOutpatients", "mnuOutpatientsMaintenance", "Outpatients Maintenance", C::OpenWindow,
     "frmOutpatientsMaintenance"},
    sep("mnuOutpatients"),
    {"mnuOutpatients", "mnuTreatments", "Treatments", C::Submenu},
    {"mnuTreatments", "mnuMedicalTreatmentMaintenance", "Medical Treatments Maintenance",
     C::Submenu},
    {"mnuMedicalTreatmentMaintenance", "mnuAddMedicalTreatment", "Add Medical Treatments",
     C::OpenWindow, "frmAddMedicalTreatmentsOut"},
    {"mnuMedicalTreatmentMaintenance", "mnuEditMedicalTreatment", "Edit Medical Treatments",
     C::OpenWindow, "frmMedicalTreatmentsOut"},
    sep("mnuTreatments"),
    {"mnuTreatments", "mnuServiceTreatmentsMaintenance", "Service Treatments Maintenance",
     C::Submenu},
    {"mnuServiceTreatmentsMaintenance", "mnuAddServiceTreatment", "Add Service Treatments",
     C::OpenWindow, "frmAddServiceTreatmentsOut"},
    {"mnuServiceTreatmentsMaintenance", "mnuEditServiceTreatmentRecords",
     "Edit Service Treatments Records", C::OpenWindow, "frmServiceTreatmentsOut"},
    sep("mnuOutpatients"),
    {"mnuOutpatients", "mnuViewOverallPatientBill", "View Overall Patient Bill", C::ViewBill,
     "frmOPDOverallBilling"},

    {nullptr, "mnuChanneling", "&Channeling", C::Submenu},
    {"mnuChanneling", "mnuManageAppointments", "Manage Appointments", C::OpenWindow,
     "frmChannelingAppointments"},

    {nullptr, "mnuPayments", "&Payments", C::Submenu},
    {"mnuPayments", "mnuInpatientTransactions", "Inpatients", C::Submenu},
    {"mnuInpatientTransactions", "mnuManagePatientBill", "Manage Patient Bill", C::OpenWindow,
     "frmIPDOverallBilling"},
    sep("mnuInpatientTransactions"),
    {"mnuInpatientTransactions", "mnuSearchPayments", "Search Payments", C::OpenWindow,
     "frmSearchPayments"},
    sep("mnuPayments"),
    {"mnuPayments", "mnuOutpatientsBilling", "Outpatients", C::Submenu},
    {"mnuOutpatientsBilling", "mnuManagePatientsBill", "Manage Patient Bill", C::OpenWindow,
     "frmOPDOverallBilling"},
    sep("mnuOutpatientsBilling"),
    {"mnuOutpatientsBilling", "mnuOSearchPayments", "Search Payments", C::OpenWindow,
     "frmSearchOutpatientPayments"},

    {nullptr, "mnuReports", "&Reports", C::Submenu},
    {"mnuReports", "mnuPatientReports", "Patient Reports", C::Submenu},
    {"mnuPatientReports", "mnuInpatientsMasterReport", "Inpatients Master Report", C::OpenWindow,
     "frmReportInpatientMaster"},
    {"mnuPatientReports", "mnuOutpatientsMasterReport", "Outpatients Master Report", C::OpenWindow,
     "frmReportOutpatientMaster"},
    {"mnuPatientReports", "mnuChannelingPatientsMasterReport", "Channeling Patients Master Report",
     C::OpenWindow, "frmReportChannelingMaster"},
    sep("mnuPatientReports"),
    {"mnuPatientReports", "mnuPatientAdmissionMasterReport", "Patient Admission Master Report",
     C::OpenWindow, "frmReportPatientAdmission"},
    {"mnuPatientReports", "mnuPatientDischargeMasterReport", "Patient Discharge Master Report",
     C::OpenWindow, "frmReportPatientDischarge"},
    sep("mnuPatientReports"),
    {"mnuPatientReports", "mnuDoctorsVisitsMasterReport", "Doctors Visits Master Report",
     C::OpenWindow, "RptVisitingDoctorsShedule"},
    {"mnuPatientReports", "mnuPatientsMedicalTreatmentsMasterReport",
     "Patients' Medical Treatments Master Report", C::Submenu},
    {"mnuPatientsMedicalTreatmentsMasterReport", "mnuInpatientMedicines", "Inpatients",
     C::OpenWindow, "frmReportInpatientMedicalTreatment"},
    {"mnuPatientsMedicalTreatmentsMasterReport", "mnuOutpatientsMedicines", "Outpatients",
     C::OpenWindow, "frmReportOutpatientMedicalTreatments"},
    {"mnuPatientReports", "mnuPatientsMedicalServicesMasterReport",
     "Patients' Medical Services Master Report", C::Submenu},
    {"mnuPatientsMedicalServicesMasterReport", "mnuInpatientsServices", "Inpatients", C::OpenWindow,
     "frmReportInpatientServiceTreatments"},
    {"mnuPatientsMedicalServicesMasterReport", "mnuOutpatientsServices", "Outpatients",
     C::OpenWindow, "frmReportOutPatientPatientServiceTreatements"},
    sep("mnuReports"),
    {"mnuReports", "mnuDoctorReports", "Doctor Reports", C::Submenu},
    {"mnuDoctorReports", "mnuAllDoctors", "Doctors Master Report", C::OpenWindow,
     "RptDoctorsMaster"},
    {"mnuDoctorReports", "mnuDoctorsChannelingSchedule", "Doctors' Channeling Schedule Report",
     C::OpenWindow, "RptAllDoctorsShedule"},
    sep("mnuReports"),
    {"mnuReports", "mnuCorporateReports", "Corporate Reports", C::Submenu},
    {"mnuCorporateReports", "mnuAllCompaniesMasterReport", "All Companies Master Report",
     C::OpenWindow, "RptAllCompaniesMaster"},
    {"mnuCorporateReports", "mnuIndividualCompanyPatientsReport",
     "Companies Patients Report By Division", C::Submenu},
    {"mnuIndividualCompanyPatientsReport", "mnuIndividualCompanyInpatients", "Inpatients",
     C::OpenWindow, "RptIndividualCompanyInpatients"},
    {"mnuIndividualCompanyPatientsReport", "mnuIndividualCompanyOutpatients", "Outpatients",
     C::OpenWindow, "RptIndividualCompanyOutpatients"},
    sep("mnuReports"),
    {"mnuReports", "mnuHospitalReports", "Hospital Reports", C::Submenu},
    {"mnuHospitalReports", "mnuMedicinesMasterReport", "Medicines Master Report", C::OpenWindow,
     "RptMedicinesMaster"},
    {"mnuHospitalReports", "mnuMedicalServicesMasterReport", "Medical Services Master Report",
     C::OpenWindow, "RptMedicalServicesMaster"},
    sep("mnuHospitalReports"),
    {"mnuHospitalReports", "mnuDepartmentsMasterReport", "Departments Master Report", C::OpenWindow,
     "RptDepartmentMaster"},
    {"mnuHospitalReports", "mnuRoomsMasterReport", "Rooms Master Report", C::OpenWindow,
     "RptRoomsMaster"},
    sep("mnuReports"),
    {"mnuReports", "mnuRevenueReports", "Revenue Reports", C::Submenu},
    {"mnuRevenueReports", "mnuInpatientsInvoice", "Inpatient's Invoice", C::OpenWindow,
     "frmReportInpatientInvoice"},
    sep("mnuRevenueReports"),
    {"mnuRevenueReports", "mnuInpatientsRevenueReports", "Inpatients Revenue Reports",
     C::OpenWindow, "frmReportInpatientRevenue"},
    sep("mnuRevenueReports"),
    {"mnuRevenueReports", "mnuOutpatientsRevenueReports", "Outpatients Revenue Reports",
     C::OpenWindow, "frmReportOutpatientRevenue"},
    sep("mnuRevenueReports"),
    {"mnuRevenueReports", "mnuDoctorEarningsReports", "Doctor's Earnings Reports", C::OpenWindow,
     "frmReportDoctorsEarnings"},
    sep("mnuRevenueReports"),
    {"mnuRevenueReports", "mnuBillStatusReport", "Bill Status Report", C::OpenWindow,
     "frmReportAging"},

    {nullptr, "mnuMaintenance", "&Maintenance", C::Submenu},
    {"mnuMaintenance", "mnuDoctorMaintenance", "Doctor's Maintenance", C::Submenu},
    {"mnuDoctorMaintenance", "mnuDoctorsMaintenance", "Doctor's Maintenance", C::OpenWindow,
     "frmDoctorsMaintenance"},
    sep("mnuDoctorMaintenance"),
    {"mnuDoctorMaintenance", "mnuDoctorScheduleMaintenance", "Doctor's Schedule Maintenance",
     C::OpenWindow, "frmDoctorScheduleMaintenance"},
    sep("mnuMaintenance"),
    {"mnuMaintenance", "mnuMedicinesMaintenance", "Medicines Maintenance", C::OpenWindow,
     "frmMedicinesMaintenance"},
    sep("mnuMaintenance"),
    {"mnuMaintenance", "mnuHopitalServicesMaintenance", "Hospital Services Maintenance",
     C::OpenWindow, "frmServicesMaintenance"},
    sep("mnuMaintenance"),
    {"mnuMaintenance", "mnuDepartmentsMaintenance", "Departments Maintenance", C::OpenWindow,
     "frmDepartmentsMaintenance"},
    sep("mnuMaintenance"),
    {"mnuMaintenance", "mnuWardsMaintenance", "Wards Maintenance", C::OpenWindow,
     "frmWardsMaintenance"},
    sep("mnuMaintenance"),
    {"mnuMaintenance", "mnuRoomsMaintenance", "Rooms Maintenance", C::OpenWindow,
     "frmRoomsMaintenance"},
    sep("mnuMaintenance"),
    {"mnuMaintenance", "mnuCorporateMaintenance", "Corporate Maintenance", C::OpenWindow,
     "frmCompaniesMaintenance"},

    {nullptr, "mnuUserAccount", "&User Account", C::Submenu},
    {"mnuUserAccount", "mnuManageUserAccounts", "Manage User Accounts", C::OpenWindow,
     "frmManageUserAccounts"},
    sep("mnuUserAccount"),
    {"mnuUserAccount", "mnuChangePassword", "Change Password", C::OpenWindow, "frmChangePassword"},
    sep("mnuUserAccount"),
    {"mnuUserAccount", "mnuLogOff", "Log Off", C::LogOff},
    sep("mnuUserAccount"),
    {"mnuUserAccount", "mnuExit", "Exit", C::Exit},

    {nullptr, "mnuTools", "&Tools", C::Submenu},
    {"mnuTools", "mnuSearchEngine", "Search Engine", C::OpenWindow, "frmSearchEngine"},
    sep("mnuTools"),
    {"mnuTools", "mnuMicrosoftMagnifier", "Microsoft Magnifier", C::StartProgram},
    sep("mnuTools"),
    {"mnuTools", "mnuMicrosoftNarrator", "Microsoft Narrator", C::StartProgram},
    sep("mnuTools"),
    {"mnuTools", "mnuSystemMediaPlayer", "System Media Player", C::StartProgram},
    sep("mnuTools"),
    {"mnuTools", "mnuCalendar", "Calendar", C::OpenWindow, "frmCalendar"},
    sep("mnuTools"),
    {"mnuTools", "mnuSystemCalculator", "System Calculator", C::StartProgram},
    sep("mnuTools"),
    {"mnuTools", "mnuSystemNotepad", "System Notepad", C::StartProgram},
    sep("mnuTools"),
    {"mnuTools", "mnuBackupDatabase", "Backup Database", C::OpenWindow, "frmBackupDatabase"},

    {nullptr, "mnuWindows", "&Windows", C::Submenu},
    {"mnuWindows", "mnuCascade", "Cascade", C::Cascade},
    sep("mnuWindows"),
    {"mnuWindows", "mnuTileHorizontally", "Tile Horizontally", C::TileHorizontally},
    sep("mnuWindows"),
    {"mnuWindows", "mnuTileVertically", "Tile Vertically", C::TileVertically},
    sep("mnuWindows"),
    {"mnuWindows", "mnuCloseAll", "Close All", C::CloseAll},

    {nullptr, "mnuHelp", "&Help", C::Submenu},
    {"mnuHelp", "mnuAbout", "About", C::OpenWindow, "frmAbout"},
    sep("mnuHelp"),
    {"mnuHelp", "mnuHelpFile", "Help File", C::HelpFile},
};

// Roles refer to these by position, from 0 for Manage Inpatients to 9 for Exit, so inserting or
// moving a row shifts the meaning of every role's shortcut list.
const ShortcutEntry shortcuts[] = {
    {"Manage Inpatients", C::OpenInpatients, "frmInpatientsMaintenance"},
    {"Manage Outpatients", C::OpenWindow, "frmOutpatientsMaintenance"},
    {"Channeling Services", C::OpenWindow, "frmChannelingAppointments"},
    {"Manage Payments", C::OpenWindow, "frmPaymentOptions"},
    {"Reports Quick Launch", C::OpenWindow, "frmReportsQuickLaunch"},
    {"Search Engine", C::OpenWindow, "frmSearchEngine"},
    {"Change Password", C::OpenWindow, "frmChangePassword"},
    {"Log Off / Exit", C::OpenWindow, "frmTurnOff"},
    {"Log Off", C::LogOff},
    {"Exit", C::Exit},
};

// The desktop counterparts of the system's magnifier, narrator, media player, calculator and
// notepad, as Debian packages them.
const SystemProgram programs[] = {
    {"mnuMicrosoftMagnifier", "kmag", "Unable to run Microsoft Magnifier on your computer",
     "Error Loading Microsoft Magnifier!"},
    {"mnuMicrosoftNarrator", "orca", "Unable to run Microsoft Narrator on your computer",
     "Error Loading Microsoft Narrator!"},
    {"mnuSystemMediaPlayer", "vlc", "Unable to run System Media Player on your computer",
     "Error Loading System Media Player!"},
    {"mnuSystemCalculator", "gnome-calculator",
     "Unable to run the Calculator Utility on your computer", "Error Loading Calculator!"},
    {"mnuSystemNotepad", "gedit", "Unable to run the Notepad Utility on your computer",
     "Error Loading Notepad!"},
};

// One role's allowance: positions in shortcuts[] and names of menu entries.
struct RoleRow
{
    QString role;
    QList<int> shortcuts;
    // Listing a submenu keeps its whole branch; listing a leaf keeps that leaf and the submenus
    // leading down to it.
    QStringList menus;
};

// What every one of the five roles keeps.
const RoleRow everyRole = {{},
                           {6, 7, 8, 9},
                           {"mnuChangePassword", "mnuLogOff", "mnuExit", "mnuMicrosoftMagnifier",
                            "mnuMicrosoftNarrator", "mnuSystemMediaPlayer", "mnuCalendar",
                            "mnuSystemCalculator", "mnuSystemNotepad", "mnuWindows", "mnuHelp"}};

// What each role keeps beyond that.
const RoleRow roleTable[] = {
    {"Administrator",
     {0, 1, 2, 3, 4, 5},
     {"mnuInpatients", "mnuOutpatients", "mnuChanneling", "mnuPayments", "mnuReports",
      "mnuMaintenance", "mnuUserAccount", "mnuTools"}},
    {"Cashier", {3}, {"mnuPayments", "mnuViewOveralPatientBill", "mnuViewOverallPatientBill"}},
    {"Receptionist", {2, 5}, {"mnuChanneling", "mnuSearchEngine"}},
    {"Inpatient Staff", {0}, {"mnuInpatients"}},
    {"Outpatient Staff", {1}, {"mnuOutpatients"}},
};

// Windows no menu entry or shortcut names, opened only by the window of an entry: they answer
// to the role as that entry does (the payments, handed a bill by the bill windows).
struct OpenedBy
{
    // openedBy is consulted only when no kept entry or shortcut names the window, and then its
    // answer is final.
    const char *window;
    // The menu entry whose allowance the window takes.
    const char *entry;
};
// frmIPDCreateBill follows mnuManagePatientBill, which sits under mnuPayments, a menu listed for
// Cashier, so a cashier may open it and a receptionist may not.
const OpenedBy openedBy[] = {
    {"frmIPDCreateBill", "mnuManagePatientBill"},
    {"frmOPDCreateBill", "mnuManagePatientsBill"},
};

// An account of any other designation never gets further than the ways out.
const RoleRow unknownRole = {{}, {7, 8, 9}, {"mnuLogOff", "mnuExit"}};

// Linear search of the five named roles; any other name gives nullptr, including the empty role of
// everyRole and unknownRole.
const RoleRow *roleRow(const QString &role)
{
    for (const RoleRow &r : roleTable)
        if (role == r.role)
            return &r;
    return nullptr;
}

// Only exact names count; listed parents and children are handled by keepsAbove() and
// keepsBelow().
bool listed(const RoleRow &row, const QString &name)
{
    return row.menus.contains(name);
}

// A known role keeps its own names plus the shared ones. Any other role keeps only Log Off and
// Exit, with no shared names added.
bool keepsItself(const QString &role, const QString &name)
{
    if (const RoleRow *row = roleRow(role))
        return listed(*row, name) || listed(everyRole, name);
    return listed(unknownRole, name);
}

// Walks from the entry up through parent names to its top menu, and any listed step keeps the
// entry. For a Receptionist, mnuChanneling is listed, so mnuManageAppointments under it is kept. A
// parent name with no row ends the walk.
bool keepsAbove(const QString &role, const MenuEntry *e)
{
    for (; e; e = e->parent ? menuEntry(QLatin1StringView(e->parent)) : nullptr)
        if (keepsItself(role, QLatin1StringView(e->name)))
            return true;
    return false;
}

// Depth-first over every row, returning true once any descendant of name is listed. For a Cashier,
// mnuInpatients has mnuViewOveralPatientBill as a child, so the Inpatients menu is kept to reach
// it. Each level rescans the whole table.
bool keepsBelow(const QString &role, const QString &name)
{
    for (const MenuEntry &e : entries)
        if (e.name && e.parent && name == QLatin1StringView(e.parent) &&
            (keepsItself(role, QLatin1StringView(e.name)) ||
             keepsBelow(role, QLatin1StringView(e.name))))
            return true;
    return false;
}

} // namespace

// A view over the static table, valid for the life of the program.
std::span<const MenuEntry> menuEntries()
{
    return entries;
}

std::span<const ShortcutEntry> shortcutEntries()
{
    return shortcuts;
}

std::span<const SystemProgram> systemPrograms()
{
    return programs;
}

// Looks up a row by menu name; entries that start no program, such as mnuCalendar, give nullptr.
const SystemProgram *systemProgram(const QString &menuName)
{
    for (const SystemProgram &p : programs)
        if (menuName == QLatin1StringView(p.menuName))
            return &p;
    return nullptr;
}

// Returns the first row with that name; separators have no name and are never matched, and an
// unknown name gives nullptr.
const MenuEntry *menuEntry(const QString &name)
{
    for (const MenuEntry &e : entries)
        if (e.name && name == QLatin1StringView(e.name))
            return &e;
    return nullptr;
}

QString shortcutName(int index)
{
    // Index 3 gives "lblShortcut3"; the index is the shortcut's position in shortcutEntries().
    return QStringLiteral("lblShortcut%1").arg(index);
}

bool isKnownRole(const QString &role)
{
    // True only for the five roles of roleTable, which are also the only roles that get the shared
    // menus and shortcuts.
    return roleRow(role) != nullptr;
}

bool roleKeepsMenu(const QString &role, const QString &name)
{
    const MenuEntry *e = menuEntry(name);
    // A name with no row is never kept.
    if (!e)
        return false;
    // keepsBelow applies only to submenus, so a leaf is kept only by its own listing or an
    // ancestor's. For a Cashier, mnuInpatients is kept because a child of it is listed. Its
    // sibling entry mnuPatientAdmission is not kept: neither it, mnuInpatients nor anything below
    // it is listed.
    return keepsAbove(role, e) || (e->command == Command::Submenu && keepsBelow(role, name));
}

bool roleKeepsWindow(const QString &role, const QString &window)
{
    // Set when some table names the window but the role keeps none of the names that carry it.
    bool named = false;
    for (const MenuEntry &e : entries)
        if (e.window && window == QLatin1StringView(e.window)) {
            // One kept entry is enough: frmIPDOverallBilling sits under both
            // mnuViewOveralPatientBill and mnuManagePatientBill, and a Cashier keeps both.
            if (roleKeepsMenu(role, QLatin1StringView(e.name)))
                return true;
            named = true;
        }
    for (int i = 0; i < int(std::size(shortcuts)); ++i)
        if (shortcuts[i].window && window == QLatin1StringView(shortcuts[i].window)) {
            // Checked by position, so a role outside the table still reaches frmTurnOff through
            // shortcut 7.
            if (roleKeepsShortcut(role, i))
                return true;
            named = true;
        }
    // Reached only when no kept entry or shortcut names the window; the opening entry then decides
    // alone.
    for (const OpenedBy &o : openedBy)
        if (window == QLatin1StringView(o.window))
            return roleKeepsMenu(role, QLatin1StringView(o.entry));
    // A window no table names is open to every role, while one that is named but kept nowhere is
    // refused.
    return !named;
}

bool roleKeepsShortcut(const QString &role, int index)
{
    // A role outside the table gets only positions 7, 8 and 9, while a known role gets its own
    // list plus 6 to 9. For a Cashier, index 3 (Manage Payments) is kept and index 0 is not.
    const RoleRow *row = roleRow(role);
    const RoleRow &extra = row ? *row : unknownRole;
    return extra.shortcuts.contains(index) || (row && everyRole.shortcuts.contains(index));
}
