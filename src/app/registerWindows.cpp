/*
 * Fills the window registry with a factory for every window the program can open, each keyed by
 * the name the rest of the system uses to ask for it. Registering builds no window: each lambda
 * runs only when its name is opened, and each call to one of the fixed factories makes a new
 * window with new. Alongside the fixed windows, the report tables add one entry per master layout,
 * per date-range report and per choice report, so the names those tables hold become openable too.
 * Both the program's main and the start bench call it once, after the application object exists
 * and before any window is shown.
 */
#include "billing/frmIPDCreateBill.h"
#include "billing/frmIPDOverallBilling.h"
#include "billing/frmOPDCreateBill.h"
#include "billing/frmOPDOverallBilling.h"
#include "billing/frmPaymentOptions.h"
#include "billing/frmSearchPayments.h"
#include "channeling/frmChannelingAppointments.h"
#include "channeling/frmDoctorScheduleMaintenance.h"
#include "common/WindowRegistry.h"
#include "reference/frmCompaniesMaintenance.h"
#include "reference/frmDepartmentsMaintenance.h"
#include "reference/frmDoctorsMaintenance.h"
#include "reference/frmMedicinesMaintenance.h"
#include "reference/frmRoomsMaintenance.h"
#include "reference/frmServicesMaintenance.h"
#include "reference/frmWardsMaintenance.h"
#include "reports/Reports.h"
#include "reportwindows/frmReportChoice.h"
#include "reportwindows/frmReportDateRange.h"
#include "reportwindows/frmReportsQuickLaunch.h"

#include "patients/frmAdmitPatient.h"
#include "patients/frmDischargeDetailsMaintenance.h"
#include "patients/frmGuardiansMaintenance.h"
#include "patients/frmInpatientsMaintenance.h"
#include "patients/frmOutpatientsMaintenance.h"

#include "shell/frmBackupDatabase.h"
#include "shell/frmChangePassword.h"
#include "shell/frmManageUserAccounts.h"
#include "shell/frmSearchEngine.h"

#include "treatments/frmAddMedicalTreatments.h"
#include "treatments/frmAddServiceTreatments.h"

#include "shell/frmAbout.h"
#include "shell/frmCalendar.h"
#include "shell/frmQuickLaunch.h"
#include "shell/frmTurnOff.h"

#include "treatments/frmMedicalTreatmentsMaintenance.h"
#include "treatments/frmMedicalTreatmentsOut.h"
#include "treatments/frmServiceTreatmentsMaintenance.h"
#include "treatments/frmServiceTreatmentsOut.h"

// Every window that exists, by the system's name for it.
void registerAllWindows()
{
    // Each fixed key is spelled exactly as the class its factory builds, so a search for either
    // name finds the other.
    registerWindow(QStringLiteral("frmQuickLaunch"), [] { return new frmQuickLaunch; });
    registerWindow(QStringLiteral("frmTurnOff"), [] { return new frmTurnOff; });
    registerWindow(QStringLiteral("frmCalendar"), [] { return new frmCalendar; });
    registerWindow(QStringLiteral("frmAbout"), [] { return new frmAbout; });
    // The backup, password and account windows are built only when their names are opened, so none
    // of their construction falls on the start.
    registerWindow(QStringLiteral("frmBackupDatabase"), [] { return new frmBackupDatabase; });
    registerWindow(QStringLiteral("frmChangePassword"), [] { return new frmChangePassword; });
    registerWindow(QStringLiteral("frmManageUserAccounts"),
                   [] { return new frmManageUserAccounts; });
    registerWindow(QStringLiteral("frmSearchEngine"), [] { return new frmSearchEngine; });
    registerWindow(QStringLiteral("frmDepartmentsMaintenance"),
                   [] { return new frmDepartmentsMaintenance; });
    registerWindow(QStringLiteral("frmWardsMaintenance"), [] { return new frmWardsMaintenance; });
    registerWindow(QStringLiteral("frmRoomsMaintenance"), [] { return new frmRoomsMaintenance; });
    registerWindow(QStringLiteral("frmMedicinesMaintenance"),
                   [] { return new frmMedicinesMaintenance; });
    registerWindow(QStringLiteral("frmServicesMaintenance"),
                   [] { return new frmServicesMaintenance; });
    registerWindow(QStringLiteral("frmCompaniesMaintenance"),
                   [] { return new frmCompaniesMaintenance; });
    registerWindow(QStringLiteral("frmDoctorsMaintenance"),
                   [] { return new frmDoctorsMaintenance; });
    registerWindow(QStringLiteral("frmInpatientsMaintenance"),
                   [] { return new frmInpatientsMaintenance; });
    registerWindow(QStringLiteral("frmGuardiansMaintenance"),
                   [] { return new frmGuardiansMaintenance; });
    registerWindow(QStringLiteral("frmAdmitPatient"), [] { return new frmAdmitPatient; });
    registerWindow(QStringLiteral("frmDischargeDetailsMaintenance"),
                   [] { return new frmDischargeDetailsMaintenance; });
    registerWindow(QStringLiteral("frmOutpatientsMaintenance"),
                   [] { return new frmOutpatientsMaintenance; });
    // Billing comes in pairs, IPD and OPD, each with its own key and its own class.
    registerWindow(QStringLiteral("frmIPDOverallBilling"), [] { return new frmIPDOverallBilling; });
    registerWindow(QStringLiteral("frmOPDOverallBilling"), [] { return new frmOPDOverallBilling; });
    registerWindow(QStringLiteral("frmPaymentOptions"), [] { return new frmPaymentOptions; });
    registerWindow(QStringLiteral("frmIPDCreateBill"), [] { return new frmIPDCreateBill; });
    registerWindow(QStringLiteral("frmOPDCreateBill"), [] { return new frmOPDCreateBill; });
    registerWindow(QStringLiteral("frmSearchPayments"), [] { return new frmSearchPayments; });
    registerWindow(QStringLiteral("frmSearchOutpatientPayments"),
                   [] { return new frmSearchOutpatientPayments; });
    registerWindow(QStringLiteral("frmChannelingAppointments"),
                   [] { return new frmChannelingAppointments; });
    registerWindow(QStringLiteral("frmDoctorScheduleMaintenance"),
                   [] { return new frmDoctorScheduleMaintenance; });
    // The layouts the report menus show directly: "opening" one runs it into its preview.
    for (const Layout &layout : masterLayouts()) {
        // The name is copied out of the loop's reference and captured by value, so the factory
        // keeps its own string after the loop has moved on.
        const QString name = layout.name;
        registerWindow(name, [name] { return showMenuLayout(name); });
    }
    // Each date-range report becomes a frmReportDateRange under the name in its entry's window
    // field; the lambda captures the entry by reference, so the window is built from the entry
    // itself, not from a copy taken here.
    for (const DateRangeReport &report : dateRangeReports())
        registerWindow(QLatin1StringView(report.window),
                       [&report] { return new frmReportDateRange(report); });
    // Choice reports follow the same pattern with frmReportChoice; the window field is read as
    // Latin-1 text to make the key.
    for (const ChoiceReport &report : choiceReports())
        registerWindow(QLatin1StringView(report.window),
                       [&report] { return new frmReportChoice(report); });
    registerWindow(QStringLiteral("frmReportsQuickLaunch"),
                   [] { return new frmReportsQuickLaunch; });
    // The treatment windows are registered as In and Out pairs, one key for each, each building
    // its own class.
    registerWindow(QStringLiteral("frmAddMedicalTreatmentsIn"),
                   [] { return new frmAddMedicalTreatmentsIn; });
    registerWindow(QStringLiteral("frmAddMedicalTreatmentsOut"),
                   [] { return new frmAddMedicalTreatmentsOut; });
    registerWindow(QStringLiteral("frmAddServiceTreatmentsIn"),
                   [] { return new frmAddServiceTreatmentsIn; });
    registerWindow(QStringLiteral("frmAddServiceTreatmentsOut"),
                   [] { return new frmAddServiceTreatmentsOut; });
    // The maintenance windows and their Out counterparts for medical and service treatments close
    // the list.
    registerWindow(QStringLiteral("frmMedicalTreatmentsMaintenance"),
                   [] { return new frmMedicalTreatmentsMaintenance; });
    registerWindow(QStringLiteral("frmMedicalTreatmentsOut"),
                   [] { return new frmMedicalTreatmentsOut; });
    registerWindow(QStringLiteral("frmServiceTreatmentsMaintenance"),
                   [] { return new frmServiceTreatmentsMaintenance; });
    registerWindow(QStringLiteral("frmServiceTreatmentsOut"),
                   [] { return new frmServiceTreatmentsOut; });
}
