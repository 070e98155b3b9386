#include "frmServicesMaintenance.h"

#include "data/SharedRecordsets.h"

#include <QLineEdit>

frmServicesMaintenance::frmServicesMaintenance(QWidget *parent)
    : RecordWindow(parent,
                   {.table = "Services_Maintenance",
                    .open = sharedRows(openServices, rsServices),
                    .name = QStringLiteral("frmServicesMaintenance"),
                    .caption = QStringLiteral("Hospital Servces Maintenance"),
                    .boxAreaTitle = QStringLiteral("Hospital Service Information"),
                    .gridName = QStringLiteral("dgrdServicesInformation"),
                    .gridCaption = QStringLiteral("Hospital Sevices Information Table"),
                    .criteria = {{"Service ID", "ServiceID"}, {"Service Name", "ServiceName"}}})
{
    picInvalidDataMsg = addPanel(QStringLiteral("picInvalidDataMsg"), onlyLettersMessage);
    picInvalidKeypressMsg = addPanel(QStringLiteral("picInvalidKeypressMsg"), onlyDigitsMessage);
    txtServiceID = addLineBox(QStringLiteral("txtServiceID"), QStringLiteral("Service ID"),
                              {.flags = Box::Identifier});
    txtServiceName = addLineBox(
        QStringLiteral("txtServiceName"), QStringLiteral("Service Name"),
        {.flags = Box::Compulsory, .filter = KeyFilter::Letters, .panel = picInvalidDataMsg});
    txtAmount = addLineBox(
        QStringLiteral("txtAmount"), QStringLiteral("Amount / Rate"),
        {.flags = Box::Compulsory, .filter = KeyFilter::Digits, .panel = picInvalidKeypressMsg});
    txtAverageLengthOfStay =
        addLineBox(QStringLiteral("txtAverageLengthOfStay"),
                   QStringLiteral("Average Length Of Stay"), {.flags = Box::Compulsory});
    txtAdditionalNotes =
        addNotesBox(QStringLiteral("txtAdditionalNotes"), QStringLiteral("*Additional Notes"));
    setDeleteQuestion([this] {
        return QStringLiteral("Are You Sure You Wish To Delete Service ID ") +
               txtServiceID->text() + QStringLiteral("'s Record?");
    });
    finishSetup();
}
