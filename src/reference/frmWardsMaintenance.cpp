#include "frmWardsMaintenance.h"

#include "common/PickList.h"
#include "data/SharedRecordsets.h"
#include "frmDepartmentSearchWizardWards.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

frmWardsMaintenance::frmWardsMaintenance(QWidget *parent)
    : RecordWindow(parent,
                   {.table = "Wards_Maintenance",
                    .open = sharedRows(openWards, rsWards),
                    .caption = QStringLiteral("Wards Maintenance Module"),
                    .boxAreaTitle = QStringLiteral("Ward Information"),
                    .gridName = QStringLiteral("dgrdWardInformation"),
                    .gridCaption = QStringLiteral("Ward Information Table"),
                    .criteria = {{QStringLiteral("Ward ID"), QStringLiteral("WardID")},
                                 {QStringLiteral("Ward Number"), QStringLiteral("WardNo")}}})
{
    cmdDepartmentSearchWizard =
        form()->addWizardButton(QStringLiteral("cmdDepartmentSearchWizard"),
                                QStringLiteral("Click Here To Select A Department"));
    txtWardID = form()->addLineBox(QStringLiteral("txtWardID"), QStringLiteral("Ward ID"),
                                   {.flags = Box::Identifier});
    txtWardNumber =
        form()->addLineBox(QStringLiteral("txtWardNumber"), QStringLiteral("Ward Number"),
                           {.flags = Box::Locked, .column = QStringLiteral("WardNo")});
    txtDepartmentID =
        form()->addLineBox(QStringLiteral("txtDepartmentID"), QStringLiteral("Department ID"),
                           {.flags = Box::Locked, .extra = cmdDepartmentSearchWizard});
    txtDepartmentName =
        form()->addLineBox(QStringLiteral("txtDepartmentName"), QStringLiteral("Department Name"),
                           {.flags = Box::Locked});
    txtAdditionalNotes = form()->addNotesBox(QStringLiteral("txtAdditionalNotes"),
                                             QStringLiteral("*Additional Notes"));

    // Update checks nothing: the department boxes change only through the list.
    form()->addCheck(chosenCheck(txtDepartmentID, txtDepartmentName, cmdDepartmentSearchWizard,
                                 QStringLiteral("Error! You Have To Select A Department!"),
                                 QStringLiteral("Error In Department ID!"), false));
    setDeleteQuestion([this] {
        return QStringLiteral("Are You Sure You Wish To Delete Ward ID ") + txtWardID->text() +
               QStringLiteral("'s Record?");
    });
    refuseDeleteWhileReferred({"Rooms_Maintenance", "WardID", QStringLiteral("Room")});
    refuseDeleteWhileReferred({"Inpatients_Admission", "WardID", QStringLiteral("Admission")});
    connect(cmdDepartmentSearchWizard, &QPushButton::clicked, this,
            [this] { showPickList(m_departmentList, this); });
    finishSetup();
}

void frmWardsMaintenance::newRecordStarted(const NextId &id)
{
    txtWardNumber->setText(QString::number(id.number));
}

void frmWardsMaintenance::writeRecord(Recordset &rs, Operation op)
{
    // A new ward is numbered after its identifier, which Save moves on when another took it.
    if (op == Operation::Save)
        txtWardNumber->setText(QString::number(txtWardID->text().right(4).toInt()));
    RecordWindow::writeRecord(rs, op);
}
