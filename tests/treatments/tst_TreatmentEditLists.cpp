/*
 * Tests the pick lists opened from the four treatment edit windows (inpatient and outpatient,
 * medical and service). addReference stores two rows in each reference table and addTreatment
 * stores one treatment. openList then builds the current case's window, shows its first row and
 * opens either the patient list or the medicine or service list. apply checks each list's
 * captions, grid, criteria, labels and footer, then the refusal without a pick, then that applying
 * the second row fills the edit window's boxes without running any check. searchAndPick checks how
 * a search and its clearing affect the row already picked.
 */
#include "TestSupport.h"
#include "app/registerWindows.h"
#include "common/PickList.h"
#include "common/WindowRegistry.h"
#include "treatments/TreatmentEditWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

namespace {
// Two rows of every table a list offers; the second is the one picked.
void addReference(TempDatabase &db)
{
    for (const char *table : {"Inpatients_Maintenance", "Outpatients_Maintenance"}) {
        // The table name gives the prefix: "Inpatients_..." gives INP and "Outpatients_..." gives
        // OUT, so each table holds, for example, INP0001 and INP0002.
        const QString prefix = QString::fromLatin1(table).startsWith('I') ? "INP" : "OUT";
        db.insert(table, {{"PatientID", prefix + "0001"},
                          {"FirstName", "Ann"},
                          {"Surname", "Silva"},
                          {"NICNumber", "801234567V"},
                          {"AccountType", "Individual"}});
        // This second row of each patient table supplies the values in apply_data's inpatient and
        // outpatient lists.
        db.insert(table, {{"PatientID", prefix + "0002"},
                          {"FirstName", "Ben"},
                          {"Surname", "Perera"},
                          {"NICNumber", "901234567V"},
                          {"AccountType", "Corporate"}});
    }
    // MED0002's price of 2.5 combined with the treatment's stored quantity of 3 gives the expected
    // total of 7.5.
    db.insert("Medicines_Maintenance", {{"MedicineID", "MED0001"},
                                        {"MedicineName", "Panadol"},
                                        {"DosageForm", "Pills"},
                                        {"UnitPrice", "4"}});
    db.insert("Medicines_Maintenance", {{"MedicineID", "MED0002"},
                                        {"MedicineName", "Aspirin"},
                                        {"DosageForm", "Syrup"},
                                        {"UnitPrice", "2.5"}});
    // The service's Amount is expected to appear in the window's txtServiceCharge box after a
    // pick.
    db.insert("Services_Maintenance",
              {{"ServiceID", "SER0001"}, {"ServiceName", "X-Ray"}, {"Amount", "800"}});
    db.insert("Services_Maintenance",
              {{"ServiceID", "SER0002"}, {"ServiceName", "Scan"}, {"Amount", "1200.75"}});
}

// Any table whose name begins with "Medical" receives a medical row, for both the inpatient and
// the outpatient medical tables; every other table receives a service row.
void addTreatment(TempDatabase &db, const QString &table)
{
    if (table.startsWith("Medical"))
        db.insert(table, {{"TreatmentID", "MTR0001"},
                          {"PatientID", "INP0001"},
                          {"FirstName", "Ann"},
                          {"Surname", "Silva"},
                          {"MedicineID", "MED0001"},
                          {"MedicineName", "Panadol"},
                          {"DateOfIssue", "2026-12-01"},
                          {"UnitPrice", "4"},
                          {"Qty", "3"},
                          {"Total", "12"}});
    else
        db.insert(table, {{"TreatmentID", "STR0001"},
                          {"PatientID", "INP0001"},
                          {"FirstName", "Ann"},
                          {"Surname", "Silva"},
                          {"ServiceID", "SER0001"},
                          {"ServiceName", "X-Ray"},
                          {"ServiceCharge", "800"},
                          {"TreatmentDate", "2026-12-01"}});
}

// The window of the current case, showing its row, with the case's list opened from it.
PickList *openList(TempDatabase &db, std::unique_ptr<TreatmentEditWindow> &w)
{
    // QFETCH here reads the data row of the test that is running, so this helper works only from
    // test functions fed by apply_data's columns.
    QFETCH(QString, window);
    QFETCH(QString, table);
    QFETCH(bool, patient);
    QFETCH(QString, list);
    addReference(db);
    addTreatment(db, table);
    registerAllWindows();
    // The unique_ptr passed in takes ownership of the new window, which the test destroys when it
    // ends.
    w.reset(qobject_cast<TreatmentEditWindow *>(createWindow(window)));
    w->show();
    // A row has to be shown first, since the "..." buttons of these windows are disabled until a
    // row is shown.
    w->cmdFirst->click();
    (patient ? w->cmdPatientSearchWizard : w->cmdSubjectSearchWizard)->click();
    // The list is looked up by its object name among the top-level windows; the test's QVERIFY
    // then checks that it was found.
    return topLevel<PickList>(list);
}
} // namespace

class tst_TreatmentEditLists : public QObject
{
    Q_OBJECT
private slots:
    void apply_data();
    void apply();
    void searchAndPick_data() { apply_data(); }
    void searchAndPick();
};

void tst_TreatmentEditLists::apply_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("patient"); // the patient's "..." or the medicine's or service's
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("grid");
    // For example "Patient ID|Criteria :|Search For :|" splits into the first item, the combo's
    // label, the search box's label and an empty prompt, which means the combo is not editable.
    QTest::addColumn<QString>("criteria"); // the first criterion, the labels, the prompt
    // Whether a footer label with the expected text must exist; when false, the footer text must
    // be empty or the label absent.
    QTest::addColumn<bool>("footer");
    QTest::addColumn<QStringList>("filled"); // box=value after applying the second row
    const QStringList inpatient{"txtPatientID=INP0002", "txtFirstName=Ben", "txtSurname=Perera"};
    const QStringList outpatient{"txtPatientID=OUT0002", "txtFirstName=Ben", "txtSurname=Perera"};
    // The total of 7.5 is the picked price of 2.5 times the quantity of 3 already stored in the
    // row.
    const QStringList medicine{"txtMedicineID=MED0002", "txtMedicineName=Aspirin",
                               "txtUnitPrice=2.5", "txtQty=3", "txtTotal=7.5"};
    const QStringList service{"txtServiceID=SER0002", "txtServiceName=Scan",
                              "txtServiceCharge=1200.75"};
    const QString colons = "|Criteria :|Search For :|";
    QTest::newRow("frmInpatientsWizardMedicals")
        << "frmMedicalTreatmentsMaintenance"
        << "Medical_Treatments" << true << "frmInpatientsWizardMedicals"
        << "Inpatients Search Wizard"
        << "Inpatients Search Wizard"
        << "dgrdInpatientsInfoTable"
        << "Patient ID" + colons << true << inpatient;
    // The medicines list's labels carry no colons, unlike those of the other lists.
    QTest::newRow("frmMedicinesSearchMeds")
        << "frmMedicalTreatmentsMaintenance"
        << "Medical_Treatments" << false << "frmMedicinesSearchMeds"
        << "Medicines Search Wizard"
        << "Medicines Search Wizard"
        << "dgrdMedicinesInfoTable"
        << "Medicine ID|Criteria|Search For|" << true << medicine;
    QTest::newRow("frmInpatientsWizardService")
        << "frmServiceTreatmentsMaintenance"
        << "Service_Treatments" << true << "frmInpatientsWizardService"
        << "Inpatients Search Wizard"
        << "Inpatients Search Wizard"
        << "dgrdInpatientsInfoTable"
        << "Patient ID" + colons << true << inpatient;
    // The inpatient services list is editable and shows the prompt; the outpatient medicines list
    // below is the other editable one.
    QTest::newRow("frmServicesSearchWizard")
        << "frmServiceTreatmentsMaintenance"
        << "Service_Treatments" << false << "frmServicesSearchWizard"
        << "Services Search Wizard"
        << "Services Search Wizard"
        << "dgrdServicesInformation"
        << "Service ID" + colons + "-----------SELECT------------" << true << service;
    QTest::newRow("frmOutpatientsSearchMeds")
        << "frmMedicalTreatmentsOut"
        << "Medical_Treatments_Out" << true << "frmOutpatientsSearchMeds"
        << "Outpatients Search Wizard"
        << "Outpatients Search Wizard"
        << "dgrdOutpatientsInfoTable"
        << "Patient ID" + colons + "-----------SELECT------------" << false << outpatient;
    // This list's window title differs from its heading.
    QTest::newRow("frmMedsSearchMeds") << "frmMedicalTreatmentsOut"
                                       << "Medical_Treatments_Out" << false << "frmMedsSearchMeds"
                                       << "Search Medicines Wizard"
                                       << "Medicines Search Wizard"
                                       << "dgrdMedicinesInfoTable"
                                       << "Medicine ID" + colons << false << medicine;
    QTest::newRow("frmOPTSearchTreatments")
        << "frmServiceTreatmentsOut"
        << "Service_Treatments_Out" << true << "frmOPTSearchTreatments"
        << "Outpatients Search Wizard"
        << "Outpatients Search Wizard"
        << "dgrdOutpatientsInfoTable"
        << "Patient ID" + colons << false << outpatient;
    QTest::newRow("frmSearchServicesWizard")
        << "frmServiceTreatmentsOut"
        << "Service_Treatments_Out" << false << "frmSearchServicesWizard"
        << "Services Search Wizard"
        << "Services Search Wizard"
        << "dgrdServicesInformation"
        << "Service ID" + colons << false << service;
}

// Each list as written, its refusal without a pick, and its Apply into the edit window.
void tst_TreatmentEditLists::apply()
{
    QFETCH(QString, list);
    QFETCH(QString, caption);
    QFETCH(QString, heading);
    QFETCH(QString, grid);
    QFETCH(QString, criteria);
    QFETCH(bool, footer);
    QFETCH(QStringList, filled);
    TempDatabase db;
    MessageRecorder messages;
    std::unique_ptr<TreatmentEditWindow> w;
    auto *l = openList(db, w);
    QVERIFY(l);
    QCOMPARE(l->windowTitle(), caption);
    QCOMPARE(l->findChild<QLabel *>("lblHeading")->text(), heading);
    QCOMPARE(l->grid->objectName(), grid);
    // Both stored rows of the reference table are listed when the list opens.
    QCOMPARE(l->grid->model()->rowCount(), 2);
    const QStringList parts = criteria.split('|');
    QCOMPARE(l->cboSearchType->itemText(0), parts[0]);
    QCOMPARE(labelOf(l->cboSearchType), parts[1]);
    QCOMPARE(labelOf(l->txtSearch), parts[2]);
    // The combo is editable exactly when a prompt is given.
    QCOMPARE(l->cboSearchType->isEditable(), !parts[3].isEmpty());
    QCOMPARE(l->cboSearchType->currentText(), parts[3]);
    // The footer label may be absent, which counts as an empty footer.
    auto *footLine = l->findChild<QLabel *>("lblFooter");
    QCOMPARE(footLine ? footLine->text() : QString(),
             footer ? QStringLiteral("Halvern Carewell's Hospital Management System") : QString());

    // Without a pick, Apply warns with a warning icon and leaves the list open.
    l->cmdApply->click();
    QCOMPARE(messages.texts(), QStringList{"Please Select a Record First!"});
    QCOMPARE(messages.last().title, QStringLiteral("No Record Selected!"));
    QCOMPARE(messages.last().icon, QMessageBox::Warning);
    QVERIFY(l->isVisible());

    clickRow(l->grid, 1);
    l->cmdApply->click();
    // Pending deletions are processed first, so a list closed by Apply is no longer found among
    // the top-level windows.
    flushDeletes();
    QVERIFY(!topLevel<PickList>(list));
    for (const QString &f : filled) {
        // section('=', 0, 0) is the box name, and section('=', 1) is the rest of the entry after
        // the first '='.
        const QString name = f.section('=', 0, 0);
        QCOMPARE(w->findChild<QLineEdit *>(name)->text(), f.section('=', 1));
    }
    // Apply sets boxes only: no check ran, Update is as it was.
    QCOMPARE(baseColour(w->txtPatientID), baseColour(w->txtTreatmentID));
    QVERIFY(w->cmdUpdate->isEnabled());
    // The only message is the earlier refusal.
    QCOMPARE(messages.messages().size(), 1);
}

// A search keeps the pick while the row stays listed; emptying it forgets the pick.
void tst_TreatmentEditLists::searchAndPick()
{
    QFETCH(QStringList, filled);
    TempDatabase db;
    MessageRecorder messages;
    std::unique_ptr<TreatmentEditWindow> w;
    auto *l = openList(db, w);
    QVERIFY(l);
    // The second row is picked before any search.
    clickRow(l->grid, 1);
    // Criterion 0 is the first item, the identifier criterion checked in apply.
    l->cboSearchType->setCurrentIndex(0);
    // "zz" matches no identifier, so the picked row leaves the grid.
    QTest::keyClicks(l->txtSearch, "zz");
    QCOMPARE(l->grid->model()->rowCount(), 0);
    // A pick whose row is not listed is not applied: Apply refuses it.
    l->cmdApply->click();
    QCOMPARE(messages.texts(), QStringList{"Please Select a Record First!"});
    // Clearing the search lists both rows again, but the earlier pick is forgotten.
    l->txtSearch->clear();
    QCOMPARE(l->grid->model()->rowCount(), 2);
    QVERIFY(!l->rowChosen());
    // The identifier's prefix keeps both rows; the second stays picked.
    clickRow(l->grid, 1);
    // For example "txtPatientID=INP0002" gives "INP0002", then "INP", then "inp"; both rows share
    // that prefix, and typing it in lower case shows that the search ignores case.
    QTest::keyClicks(l->txtSearch, filled.first().section('=', 1).left(3).toLower());
    QCOMPARE(l->grid->model()->rowCount(), 2);
    l->cmdApply->click();
    const QString first = filled.first();
    // The picked row, found by its key while it stays listed (not the first row listed).
    QCOMPARE(w->findChild<QLineEdit *>(first.section('=', 0, 0))->text(), first.section('=', 1));
}

QTEST_MAIN(tst_TreatmentEditLists)
#include "tst_TreatmentEditLists.moc"
