/*
 * Builds the window that adds service treatments. The shared constructor lays out the service
 * boxes and their checks. The inpatient and outpatient subclasses differ only in table, window
 * name, shared patient rows and pick lists. The charge box's text is parsed by amount, and
 * writeFigures stores that figure as the row's ServiceCharge.
 */
#include "frmAddServiceTreatments.h"

#include "data/SharedRecordsets.h"
#include "frmInpatientsSearchAndFind.h"
#include "frmOutpatientsSearchAndFind.h"
#include "frmServicesSearchAndFind.h"
#include "frmServicesSearchNFind.h"

#include <QLineEdit>
#include <QPushButton>

// Passes the base window its captions and the table the rows are written to; patientRows and
// inpatient come from the subclass.
frmAddServiceTreatments::frmAddServiceTreatments(
    QWidget *parent, const QString &name, const char *table,
    std::function<RecordsetPtr(const QString &)> patientRows, bool inpatient)
    : AddTreatmentWindow(parent,
                         {.name = name,
                          .caption = QStringLiteral("Add Service Treatments"),
                          .table = table,
                          .patientRows = std::move(patientRows),
                          .itemGroupTitle = QStringLiteral("Service Details"),
                          .gridName = QStringLiteral("dgrdServiceTreatmentsInfo"),
                          .gridCaption = QStringLiteral("Service Treatments Information Table"),
                          .another = QStringLiteral("Service Treatment"),
                          .item = QStringLiteral("Service"),
                          .inpatient = inpatient})
{
    beginItemGroup();
    // Made before the ID box because it is handed to that box as its extra widget.
    cmdServiceSearchWizard = form()->addWizardButton(
        QStringLiteral("cmdServiceSearchWizard"), QStringLiteral("Click Here to select a Service"));
    // Picked together, so missing together.
    const auto noService = [this](const QString &) { return txtServiceID->text().isEmpty(); };
    // Shared by the name and charge boxes: locked, compulsory, and empty exactly when no service
    // ID is picked. The lambda reads txtServiceID only when a check calls it, so it can be built
    // before that box exists.
    const BoxOptions service{.flags = Box::Locked | Box::Compulsory, .isEmpty = noService};
    txtServiceID = form()->addLineBox(
        QStringLiteral("txtServiceID"), QStringLiteral("Service ID"),
        {.flags = service.flags, .extra = cmdServiceSearchWizard, .isEmpty = noService});
    form()->addPick(txtServiceID, PickKind::Service);
    txtServiceName = form()->addLineBox(QStringLiteral("txtServiceName"),
                                        QStringLiteral("Service Name"), service);
    txtServiceCharge = form()->addLineBox(QStringLiteral("txtServiceCharge"),
                                          QStringLiteral("Service Charge"), service);
    txtServiceCharge->setAlignment(Qt::AlignRight);
    txtTreatmentDate = form()->addLineBox(QStringLiteral("txtTreatmentDate"),
                                          QStringLiteral("Treatment Date"), {.flags = Box::Locked});
    // Each of the three check makers is applied to the charge box with its label, and the check it
    // returns is added to the form's checks.
    for (const auto check : {figureCheck, tooLargeCheck, storedExactlyCheck})
        form()->checks().addCheck(check(txtServiceCharge, QStringLiteral("Service Charge")));
    setItemBoxes(txtTreatmentDate, {txtServiceID, txtServiceName, txtServiceCharge});
    setItemList(cmdServiceSearchWizard,
                serviceFills(txtServiceID, txtServiceName, txtServiceCharge));
    finishSetup();
}

Money frmAddServiceTreatments::amount() const
{
    // Text that Money cannot parse yields a default Money instead of failing, so an unparsed
    // charge still gives a figure.
    return Money::fromText(txtServiceCharge->text()).value_or(Money());
}

void frmAddServiceTreatments::writeFigures(Recordset &rs) const
{
    // Stores the same figure amount returns, so the saved charge matches what amount reports.
    rs.setValue("ServiceCharge", amount().toStorage());
}

// true marks the rows as inpatients'; the patient rows come from the shared patient service
// treatments recordset.
frmAddServiceTreatmentsIn::frmAddServiceTreatmentsIn(QWidget *parent)
    : frmAddServiceTreatments(
          parent, QStringLiteral("frmAddServiceTreatmentsIn"), "Service_Treatments",
          sharedRowsOf(openPatientServiceTreatments, rsPatientServiceTreatments), true)
{
    // Gives the base the two guarded pointers for this side's patient and service pick lists.
    usePickLists(m_patientList, m_serviceList);
}

// false marks the rows as outpatients', saved to Service_Treatments_Out with their own shared
// patient rows.
frmAddServiceTreatmentsOut::frmAddServiceTreatmentsOut(QWidget *parent)
    : frmAddServiceTreatments(
          parent, QStringLiteral("frmAddServiceTreatmentsOut"), "Service_Treatments_Out",
          sharedRowsOf(openPatientServiceTreatmentsOut, rsPatientServiceTreatmentsOut), false)
{
    usePickLists(m_patientList, m_serviceList);
}
