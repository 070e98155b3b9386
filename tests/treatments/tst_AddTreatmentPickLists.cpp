/*
 * Tests the pick lists that the four add-treatment windows open from their search-wizard buttons.
 * It runs each case against its own temporary database seeded with treatment data and a fresh
 * window built by makeWindow. members checks how each list is laid out: captions, grid name,
 * labels, criteria items and whether the criteria combo accepts typing. It then checks that Apply
 * with no row chosen is refused, and that Apply after choosing the second row closes the list and
 * copies three values into the window without touching its total or its grid. searchByCriterion
 * picks a criterion, or types over the editable prompt, types a search text and counts the rows
 * the grid keeps.
 */
#include "TreatmentFixture.h"
#include "treatments/frmAddMedicalTreatments.h"
#include "treatments/frmAddServiceTreatments.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <memory>

namespace {
// The current text an editable criteria combo shows at opening; members expects it only for
// editable lists and an empty current text for the others.
const QString selectPrompt = QStringLiteral("-----------SELECT------------");
// Criteria offered by every patient list, in this order; members compares the whole list, so both
// order and count matter.
const QStringList patientItems{"Patient ID",   "First Name", "Surname",     "NIC Number",
                               "Account Type", "Company ID", "Company Name"};

// Maps a window class name from the data tables to a new window owned by the caller; any name
// other than the first three yields frmAddServiceTreatmentsOut.
std::unique_ptr<AddTreatmentWindow> makeWindow(const QString &name)
{
    if (name == "frmAddMedicalTreatmentsIn")
        return std::make_unique<frmAddMedicalTreatmentsIn>();
    if (name == "frmAddMedicalTreatmentsOut")
        return std::make_unique<frmAddMedicalTreatmentsOut>();
    if (name == "frmAddServiceTreatmentsIn")
        return std::make_unique<frmAddServiceTreatmentsIn>();
    return std::make_unique<frmAddServiceTreatmentsOut>();
}
} // namespace

class tst_AddTreatmentPickLists : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs each test slot once per row added by its matching _data slot, and QFETCH reads
    // that row's columns.
    void members_data();
    void members();
    void searchByCriterion_data();
    void searchByCriterion();
};

void tst_AddTreatmentPickLists::members_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("gridCaption");
    QTest::addColumn<QStringList>("criteria");
    // Whether the criteria combo accepts typed text; for these lists it also decides whether the
    // prompt is the current text.
    QTest::addColumn<bool>("editable");
    // Each entry is split on '=' in members, so a value must not itself contain '='.
    QTest::addColumn<QStringList>("copied"); // box=value after Apply of the second row

    // The same three patient boxes are filled by both kinds of patient list; only the identifier's
    // prefix differs between inpatients and outpatients.
    const QStringList inpatient{"txtPatientID=INP0002", "txtFirstName=Kamala", "txtSurname=Silva"};
    const QStringList outpatient{"txtPatientID=OUT0002", "txtFirstName=Kamala", "txtSurname=Silva"};
    const QStringList medicine{"txtMedicineID=MED0002", "txtMedicineName=Benadryl",
                               "txtUnitPrice=12.5"};
    const QStringList service{"txtServiceID=SER0002", "txtServiceName=ECG", "txtServiceCharge=300"};
    // Medicine and service lists offer their own criteria instead of patientItems.
    const QStringList medicineItems{"Medicine ID", "Medicine Name", "Dosage Form"};
    const QStringList serviceItems{"Service ID", "Service Name"};
    const QString inCaption = "Inpatients Search Wizard", outCaption = "Outpatients Search Wizard";
    const QString inGrid = "dgrdInpatientsInfoTable", outGrid = "dgrdOutpatientsInfoTable";
    const QString inTable = "Inpatients Information Table",
                  outTable = "Outpatients Information Table";

    // Each row is named after the list's object name and gives, in column order: window, button,
    // list, caption, grid, grid caption, criteria, editable and copied.
    QTest::newRow("frmInpatientsSearchMedicals")
        << "frmAddMedicalTreatmentsIn"
        << "cmdPatientSearchWizard"
        << "frmInpatientsSearchMedicals" << inCaption << inGrid << inTable << patientItems << false
        << inpatient;
    QTest::newRow("frmSearchMedsWizard")
        << "frmAddMedicalTreatmentsIn"
        << "cmdMedicineSearchWizard"
        << "frmSearchMedsWizard"
        << "Medicines Search Wizard"
        << "dgrdMedicinesInfoTable"
        << "Medicines Information Table" << medicineItems << false << medicine;
    // Outpatient lists are editable here, while the inpatient lists of the same window type are
    // not.
    QTest::newRow("frmOutpatientSearchMeds") << "frmAddMedicalTreatmentsOut"
                                             << "cmdPatientSearchWizard"
                                             << "frmOutpatientSearchMeds" << outCaption << outGrid
                                             << outTable << patientItems << true << outpatient;
    QTest::newRow("frmMedicinesWizardOut")
        << "frmAddMedicalTreatmentsOut"
        << "cmdMedicineSearchWizard"
        << "frmMedicinesWizardOut"
        << "Medicines Search Wizard"
        << "dgrdMedicinesInfoTable"
        << "Medicines Information Table" << medicineItems << false << medicine;
    QTest::newRow("frmInpatientsSearchAndFind")
        << "frmAddServiceTreatmentsIn"
        << "cmdPatientSearchWizard"
        << "frmInpatientsSearchAndFind" << inCaption << inGrid << inTable << patientItems << false
        << inpatient;
    // The two service lists are both editable, while the two medicine lists are not.
    QTest::newRow("frmServicesSearchAndFind")
        << "frmAddServiceTreatmentsIn"
        << "cmdServiceSearchWizard"
        << "frmServicesSearchAndFind"
        << "Services Search Wizard"
        << "dgrdServicesInformation"
        << "Services Information Table" << serviceItems << true << service;
    QTest::newRow("frmOutpatientsSearchAndFind")
        << "frmAddServiceTreatmentsOut"
        << "cmdPatientSearchWizard"
        << "frmOutpatientsSearchAndFind" << outCaption << outGrid << outTable << patientItems
        << true << outpatient;
    QTest::newRow("frmServicesSearchNFind")
        << "frmAddServiceTreatmentsOut"
        << "cmdServiceSearchWizard"
        << "frmServicesSearchNFind"
        << "Services Search Wizard"
        << "dgrdServicesInformation"
        << "Services Information Table" << serviceItems << true << service;
}

void tst_AddTreatmentPickLists::members()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, list);
    QFETCH(QString, caption);
    QFETCH(QString, grid);
    QFETCH(QString, gridCaption);
    QFETCH(QStringList, criteria);
    QFETCH(bool, editable);
    QFETCH(QStringList, copied);
    // The database lives until the end of the test, so the window and its list read the seeded
    // rows for the whole case.
    TempDatabase db;
    seedTreatmentData(db);
    // Messages shown during the test are read back through last(), with their text and title.
    MessageRecorder messages;
    auto w = makeWindow(window);
    // findChild returns null for an unknown object name, so the QVERIFY stops the case before
    // clicking through a null pointer.
    auto *wizard = w->findChild<QPushButton *>(button);
    QVERIFY(wizard);
    // A QPointer becomes null once the list is destroyed; the check after the second Apply relies
    // on this to detect that the list closed.
    QPointer<PickList> l = openPickList(wizard, list);
    QVERIFY(l);
    QCOMPARE(l->windowTitle(), caption);
    // The heading label repeats the window caption in every list.
    QCOMPARE(l->findChild<QLabel *>("lblHeading")->text(), caption);
    QCOMPARE(l->grid->objectName(), grid);
    // The grid caption is looked for among the texts of all the list's labels, not under a fixed
    // object name.
    QStringList labels;
    for (const QLabel *label : l->findChildren<QLabel *>())
        labels << label->text();
    QVERIFY(labels.contains(gridCaption));
    QCOMPARE(labelOf(l->cboSearchType), QStringLiteral("Criteria :"));
    QCOMPARE(labelOf(l->txtSearch), QStringLiteral("Search For :"));
    QStringList items;
    // Collected in combo order, so the QCOMPARE against criteria checks order, count and wording
    // together.
    for (int i = 0; i < l->cboSearchType->count(); ++i)
        items << l->cboSearchType->itemText(i);
    QCOMPARE(items, criteria);
    QCOMPARE(l->cboSearchType->isEditable(), editable);
    // A non-editable list opens with no criterion chosen, so its current text is empty.
    QCOMPARE(l->cboSearchType->currentText(), editable ? selectPrompt : QString());

    // Apply before a pick refuses; a picked row fills the three boxes of the window.
    l->cmdApply->click();
    QCOMPARE(messages.last().text, QStringLiteral("Please Select a Record First!"));
    QCOMPARE(messages.last().title, QStringLiteral("No Record Selected!"));
    // Row index 1 is the second listed row, whose values are the ones in copied.
    clickRow(l->grid, 1);
    l->cmdApply->click();
    // QTRY_VERIFY keeps processing events until the QPointer is null, so a deletion that completes
    // only after the click returns is still seen.
    QTRY_VERIFY(!l);
    for (const QString &c : copied) {
        // For example "txtUnitPrice=12.5" gives the box name "txtUnitPrice" and the expected text
        // "12.5".
        const QStringList pair = c.split('=');
        QCOMPARE(w->findChild<QLineEdit *>(pair[0])->text(), pair[1]);
    }
    // Nothing else of the window changes.
    QCOMPARE(w->txtNettTotal->text(), QStringLiteral("0"));
    QCOMPARE(w->grid->model()->rowCount(), 0);
}

void tst_AddTreatmentPickLists::searchByCriterion_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("list");
    // The empty criterion is handled in searchByCriterion by typing "Service Name" into the
    // combo's line edit instead of choosing an item.
    QTest::addColumn<QString>("criterion"); // empty: text typed over the prompt
    QTest::addColumn<QString>("search");
    // The number of grid rows expected once the whole search text has been typed.
    QTest::addColumn<int>("rows");
    QTest::newRow("NIC number") << "frmAddMedicalTreatmentsIn"
                                << "cmdPatientSearchWizard"
                                << "frmInpatientsSearchMedicals"
                                << "NIC Number"
                                << "6555" << 1;
    QTest::newRow("company name") << "frmAddServiceTreatmentsOut"
                                  << "cmdPatientSearchWizard"
                                  << "frmOutpatientsSearchAndFind"
                                  << "Company Name"
                                  << "lanka" << 1;
    QTest::newRow("dosage form") << "frmAddMedicalTreatmentsOut"
                                 << "cmdMedicineSearchWizard"
                                 << "frmMedicinesWizardOut"
                                 << "Dosage Form"
                                 << "Inj" << 1;
    // "zz" matches no service, so the grid empties; this is the row that also checks Apply's
    // refusal on an empty grid.
    QTest::newRow("service name") << "frmAddServiceTreatmentsIn"
                                  << "cmdServiceSearchWizard"
                                  << "frmServicesSearchAndFind"
                                  << "Service Name"
                                  << "zz" << 0;
    // Typing over the prompt chooses no item, and "X" still leaves three rows listed.
    QTest::newRow("typed over the prompt") << "frmAddServiceTreatmentsIn"
                                           << "cmdServiceSearchWizard"
                                           << "frmServicesSearchAndFind"
                                           << ""
                                           << "X" << 3;
}

void tst_AddTreatmentPickLists::searchByCriterion()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, list);
    QFETCH(QString, criterion);
    QFETCH(QString, search);
    QFETCH(int, rows);
    TempDatabase db;
    seedTreatmentData(db);
    MessageRecorder messages;
    auto w = makeWindow(window);
    QPointer<PickList> l = openPickList(w->findChild<QPushButton *>(button), list);
    QVERIFY(l);
    // selectAll first, so the typed text replaces the prompt rather than being appended to it.
    if (criterion.isEmpty()) {
        l->cboSearchType->lineEdit()->selectAll();
        QTest::keyClicks(l->cboSearchType->lineEdit(), "Service Name");
        // Text that equals an item's wording does not select that item; the combo stays at index
        // -1.
        QCOMPARE(l->cboSearchType->currentIndex(), -1);
    } else {
        // findText returns -1 for wording the combo does not have, which would leave no criterion
        // chosen.
        l->cboSearchType->setCurrentIndex(l->cboSearchType->findText(criterion));
    }
    // keyClicks sends one key event per character; the row count is checked only after the last
    // one.
    QTest::keyClicks(l->txtSearch, search);
    QCOMPARE(l->grid->model()->rowCount(), rows);
    // With nothing listed there is nothing to pick, so Apply gives the same refusal as before any
    // pick.
    if (rows == 0) {
        l->cmdApply->click();
        QCOMPARE(messages.last().text, QStringLiteral("Please Select a Record First!"));
    }
    // No pick is applied in this test, so the list is closed here explicitly.
    l->close();
}

QTEST_MAIN(tst_AddTreatmentPickLists)
#include "tst_AddTreatmentPickLists.moc"
