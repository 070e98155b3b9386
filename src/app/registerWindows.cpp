#include "registerWindows.h"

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
    registerWindowOf<frmQuickLaunch>();
    registerWindowOf<frmTurnOff>();
    registerWindowOf<frmCalendar>();
    registerWindowOf<frmAbout>();
    registerWindowOf<frmBackupDatabase>();
    registerWindowOf<frmChangePassword>();
    registerWindowOf<frmManageUserAccounts>();
    registerWindowOf<frmSearchEngine>();
    registerWindowOf<frmDepartmentsMaintenance>();
    registerWindowOf<frmWardsMaintenance>();
    registerWindowOf<frmRoomsMaintenance>();
    registerWindowOf<frmMedicinesMaintenance>();
    registerWindowOf<frmServicesMaintenance>();
    registerWindowOf<frmCompaniesMaintenance>();
    registerWindowOf<frmDoctorsMaintenance>();
    registerWindowOf<frmInpatientsMaintenance>();
    registerWindowOf<frmGuardiansMaintenance>();
    registerWindowOf<frmAdmitPatient>();
    registerWindowOf<frmDischargeDetailsMaintenance>();
    registerWindowOf<frmOutpatientsMaintenance>();
    registerWindowOf<frmIPDOverallBilling>();
    registerWindowOf<frmOPDOverallBilling>();
    registerWindowOf<frmPaymentOptions>();
    registerWindowOf<frmIPDCreateBill>();
    registerWindowOf<frmOPDCreateBill>();
    registerWindowOf<frmSearchPayments>();
    registerWindowOf<frmSearchOutpatientPayments>();
    registerWindowOf<frmChannelingAppointments>();
    registerWindowOf<frmDoctorScheduleMaintenance>();
    // The layouts the report menus show directly: "opening" one runs it into its preview.
    for (const Layout &layout : masterLayouts()) {
        const QString name = layout.name;
        registerWindow(name, [name] { return showMenuLayout(name); });
    }
    for (const DateRangeReport &report : dateRangeReports())
        registerWindow(QLatin1StringView(report.window),
                       [&report] { return new frmReportDateRange(report); });
    for (const ChoiceReport &report : choiceReports())
        registerWindow(QLatin1StringView(report.window),
                       [&report] { return new frmReportChoice(report); });
    registerWindowOf<frmReportsQuickLaunch>();
    registerWindowOf<frmAddMedicalTreatmentsIn>();
    registerWindowOf<frmAddMedicalTreatmentsOut>();
    registerWindowOf<frmAddServiceTreatmentsIn>();
    registerWindowOf<frmAddServiceTreatmentsOut>();
    registerWindowOf<frmMedicalTreatmentsMaintenance>();
    registerWindowOf<frmMedicalTreatmentsOut>();
    registerWindowOf<frmServiceTreatmentsMaintenance>();
    registerWindowOf<frmServiceTreatmentsOut>();
}
