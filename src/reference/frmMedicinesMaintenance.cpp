/*
 * Builds the medicine maintenance window on RecordWindow. The base is given the table, the shared
 * rows to open, the captions, the grid and the search criteria. The constructor then adds the
 * panel, the boxes, a name-length check and two delete refusals to the form, and ends with
 * finishSetup.
 */
#include "frmMedicinesMaintenance.h"

#include "data/SharedRecordsets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

frmMedicinesMaintenance::frmMedicinesMaintenance(QWidget *parent)
    : RecordWindow(parent, {.table = "Medicines_Maintenance",
                            .open = sharedRows(openMedicines, rsMedicines),
                            .caption = QStringLiteral("Medicines Maintenance Module"),
                            .boxAreaTitle = QStringLiteral("Medicine Information"),
                            .gridName = QStringLiteral("dgrdMedicineInfo"),
                            .gridCaption = QStringLiteral("Medicine Information Table"),
                            .criteria = {{"Medicine ID", "MedicineID"},
                                         {"Medicine Name", "MedicineName"},
                                         {"Dosage Form", "DosageForm"}},
                            .keyOrder = KeyOrder::SearchFirst})
{
    // The panel the digit-only boxes point at; a refused keypress in any of them goes with this
    // one message.
    picInvalidKeypressMsg =
        form()->addPanel(QStringLiteral("picInvalidKeypressMsg"), onlyDigitsMessage);
    // One set of options shared by unit price and units in stock: compulsory, digits only, tied to
    // the panel above.
    const BoxOptions digits{
        .flags = Box::Compulsory, .filter = KeyFilter::Digits, .panel = picInvalidKeypressMsg};
    txtMedicineID = form()->addLineBox(QStringLiteral("txtMedicineID"),
                                       QStringLiteral("Medicine ID"), {.flags = Box::Identifier});
    txtMedicineName =
        form()->addLineBox(QStringLiteral("txtMedicineName"), QStringLiteral("Medicine Name"),
                           {.flags = Box::Compulsory});
    cboDosageForm = form()->addListBox(
        QStringLiteral("cboDosageForm"), QStringLiteral("Dosage Form"),
        {"Injection", "Pills", "Syrup", "Balm", "Spray", "Cream"}, {.flags = Box::Compulsory});
    txtUnitPrice =
        form()->addLineBox(QStringLiteral("txtUnitPrice"), QStringLiteral("Unit Price"), digits);
    txtUnitsInStock = form()->addLineBox(QStringLiteral("txtUnitsInStock"),
                                         QStringLiteral("Units In Stock"), digits);
    // The digit options are spelled out field by field because this box also needs a column name,
    // "ReorderLevel", which differs from its own name.
    txtReOrderLevel =
        form()->addLineBox(QStringLiteral("txtReOrderLevel"), QStringLiteral("Re-order Level"),
                           {.flags = digits.flags,
                            .filter = digits.filter,
                            .panel = digits.panel,
                            .column = QStringLiteral("ReorderLevel")});
    txtAdditionalNotes = form()->addNotesBox(QStringLiteral("txtAdditionalNotes"),
                                             QStringLiteral("*Additional Notes"));
    // A name of 25 characters passes; one of 26 is refused with this message and title.
    form()->checks().addCheck(
        {.decides = [this] { return txtMedicineName->text().size() <= 25; },
         .message = QStringLiteral(
             "Error! The Medicine Name Textfield Cannot Consist Of More Than 25 Characters!"),
         .title = QStringLiteral("Error In Medicine Name!")});
    setDeleteQuestion(QStringLiteral("Medicine ID"));
    // Deleting a medicine is refused while an inpatient or outpatient treatment row still carries
    // its MedicineID.
    refuseDeleteWhileReferred(
        {"Medical_Treatments", "MedicineID", QStringLiteral("Inpatient Treatment")});
    refuseDeleteWhileReferred(
        {"Medical_Treatments_Out", "MedicineID", QStringLiteral("Outpatient Treatment")});
    // Called after every box, check and delete refusal has been added.
    finishSetup();
}
