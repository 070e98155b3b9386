/*
 * Builds the hospital services maintenance window on RecordWindow, adding the boxes and two
 * feedback panels. Deletion is refused while an inpatient or outpatient service treatment refers
 * to the service.
 */
#include "frmServicesMaintenance.h"

#include "data/SharedRecordsets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

frmServicesMaintenance::frmServicesMaintenance(QWidget *parent)
    : RecordWindow(parent,
                   {.table = "Services_Maintenance",
                    .open = sharedRows(openServices, rsServices),
                    .caption = QStringLiteral("Hospital Servces Maintenance"),
                    .boxAreaTitle = QStringLiteral("Hospital Service Information"),
                    .gridName = QStringLiteral("dgrdServicesInformation"),
                    .gridCaption = QStringLiteral("Hospital Sevices Information Table"),
                    .criteria = {{"Service ID", "ServiceID"}, {"Service Name", "ServiceName"}},
                    .keyOrder = KeyOrder::SearchFirst})
{
    // Two panels: one for a refused letter-only keypress, one for a refused digit-only keypress.
    picInvalidDataMsg = form()->addPanel(QStringLiteral("picInvalidDataMsg"), onlyLettersMessage);
    picInvalidKeypressMsg =
        form()->addPanel(QStringLiteral("picInvalidKeypressMsg"), onlyDigitsMessage);
    txtServiceID = form()->addLineBox(QStringLiteral("txtServiceID"), QStringLiteral("Service ID"),
                                      {.flags = Box::Identifier});
    // The service name takes letters only, with refusals shown on the letters panel.
    txtServiceName = form()->addLineBox(
        QStringLiteral("txtServiceName"), QStringLiteral("Service Name"),
        {.flags = Box::Compulsory, .filter = KeyFilter::Letters, .panel = picInvalidDataMsg});
    txtAmount = form()->addLineBox(
        QStringLiteral("txtAmount"), QStringLiteral("Amount / Rate"),
        {.flags = Box::Compulsory, .filter = KeyFilter::Digits, .panel = picInvalidKeypressMsg});
    // Compulsory but without a key filter; its column is "AverageDuration", not the box's name.
    txtAverageLengthOfStay = form()->addLineBox(
        QStringLiteral("txtAverageLengthOfStay"), QStringLiteral("Average Length Of Stay"),
        {.flags = Box::Compulsory, .column = QStringLiteral("AverageDuration")});
    txtAdditionalNotes = form()->addNotesBox(QStringLiteral("txtAdditionalNotes"),
                                             QStringLiteral("*Additional Notes"));
    setDeleteQuestion(QStringLiteral("Service ID"));
    // Rows in Service_Treatments or Service_Treatments_Out with this ServiceID block the delete.
    refuseDeleteWhileReferred(
        {"Service_Treatments", "ServiceID", QStringLiteral("Inpatient Treatment")});
    refuseDeleteWhileReferred(
        {"Service_Treatments_Out", "ServiceID", QStringLiteral("Outpatient Treatment")});
    finishSetup();
}
