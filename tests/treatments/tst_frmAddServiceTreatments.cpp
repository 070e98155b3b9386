/*
 * Tests the service-treatment add windows for inpatients and outpatients against a seeded
 * temporary database. A service carries its own charge, so an add needs only a patient and a
 * service picked through the wizard buttons. Answers are queued on a MessageRecorder in the order
 * confirm, acknowledge, add another. The tests check the stored rows, the grid, the state of
 * Delete and the nett total.
 */
#include "TreatmentFixture.h"
#include "data/Clock.h"
#include "data/Values.h"
#include "treatments/frmAddServiceTreatments.h"

#include <QLineEdit>
#include <QPointer>

namespace {
using Answer = QMessageBox::StandardButton;

// A confirmed add of the service at that row of the list, then the answer to another.
void addService(frmAddServiceTreatments &w, MessageRecorder &messages, int service,
                Answer another = Answer::Yes)
{
    // The object name suffix decides which service search window is expected.
    choosePick(w.cmdServiceSearchWizard,
               w.objectName().endsWith("In") ? "frmServicesSearchAndFind"
                                             : "frmServicesSearchNFind",
               service);
    // Confirm and acknowledge are always Yes and Ok. The answer to another is the caller's, and No
    // closes the window.
    messages.answer(Answer::Yes);
    messages.answer(Answer::Ok);
    messages.answer(another);
    w.cmdAdd->click();
}
} // namespace

class tst_frmAddServiceTreatments : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { pinClock({}); }
    void addWritesEightColumns_data();
    void addWritesEightColumns();
    void nettTotal_data();
    void nettTotal();
    void declinedAddStillAsksForAnother();
    void chargeMustReadAsNumber();
};

void tst_frmAddServiceTreatments::addWritesEightColumns_data()
{
    QTest::addColumn<bool>("inpatients");
    QTest::newRow("inpatients") << true;
    QTest::newRow("outpatients") << false;
}

void tst_frmAddServiceTreatments::addWritesEightColumns()
{
    QFETCH(bool, inpatients);
    TempDatabase db;
    seedTreatmentData(db);
    MessageRecorder messages;
    // Pinned before the window is built, so the date box and the stored date show the same fixed
    // day.
    pinClock(QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
    QPointer<frmAddServiceTreatments> w;
    if (inpatients)
        w = new frmAddServiceTreatmentsIn;
    else
        w = new frmAddServiceTreatmentsOut;
    w->setAttribute(Qt::WA_DeleteOnClose);
    QCOMPARE(w->windowTitle(), QStringLiteral("Add Service Treatments"));
    QCOMPARE(w->txtTreatmentDate->text(), dateText(QDate(2026, 4, 1)));
    choosePick(w->cmdPatientSearchWizard,
               inpatients ? "frmInpatientsSearchAndFind" : "frmOutpatientsSearchAndFind", 0);
    // No to another closes the window, which then deletes itself and leaves the QPointer null.
    addService(*w, messages, 0, Answer::No);
    QCOMPARE(messages.texts(),
             QStringList({"Are You Sure You Wish To Add This Record?",
                          "The Record Was Added Successfully!",
                          "Do You Wish To Add Another Service Treatment For This Patient?"}));
    QCOMPARE(messages.last().title, QStringLiteral("Add New Service Treatment?"));
    QTRY_VERIFY(!w);
    const QString table = inpatients ? "Service_Treatments" : "Service_Treatments_Out";
    // The stored row has eight columns: identifier, patient, first name, surname, service, service
    // name, charge 500 and date. It has no quantity or total.
    QCOMPARE(db.rows("SELECT * FROM " + table),
             QList<QVariantList>(
                 {{inpatients ? "STR0001" : "OST0001", inpatients ? "INP0001" : "OUT0001", "Nimal",
                   "Perera", "SER0001", "X-Ray", 500, "2026-04-01"}}));
}

void tst_frmAddServiceTreatments::nettTotal_data()
{
    QTest::addColumn<QList<int>>("services"); // rows of the list, added in turn
    QTest::addColumn<int>("deleteRow");       // grid row removed afterwards; -1 none
    QTest::addColumn<QString>("nett");
    QTest::addColumn<bool>("deleteEnabled"); // by a pick after the adds
    // Service rows 0, 1 and 2 carry charges of 500, 300 and 0. The expected nett totals are
    // therefore 500 + 300 = 800, 800 - 300 = 500, 0, and 300 + 0 - 0 = 300.
    QTest::newRow("500 + 300") << QList<int>{0, 1} << -1 << "800" << true;
    QTest::newRow("500 + 300, second removed") << QList<int>{0, 1} << 1 << "500" << true;
    QTest::newRow("charge 0 is added") << QList<int>{2} << -1 << "0" << false;
    QTest::newRow("charge 0 after 300") << QList<int>{1, 2} << 1 << "300" << true;
}

void tst_frmAddServiceTreatments::nettTotal()
{
    QFETCH(QList<int>, services);
    QFETCH(int, deleteRow);
    QFETCH(QString, nett);
    QFETCH(bool, deleteEnabled);
    TempDatabase db;
    seedTreatmentData(db);
    MessageRecorder messages;
    frmAddServiceTreatmentsIn w;
    // Patient row 1 is used in every case, and the adds follow in the listed order.
    choosePick(w.cmdPatientSearchWizard, "frmInpatientsSearchAndFind", 1);
    for (int s : services)
        addService(w, messages, s);
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Service_Treatments").toInt(), services.size());
    QCOMPARE(w.grid->model()->rowCount(), services.size());
    // Picks the last added row, then checks whether Delete came on for it.
    clickRow(w.grid, services.size() - 1);
    QCOMPARE(w.cmdDelete->isEnabled(), deleteEnabled);
    if (deleteRow >= 0) {
        clickRow(w.grid, deleteRow);
        messages.clear();
        messages.answer(Answer::Yes);
        w.cmdDelete->click();
        QCOMPARE(messages.texts(), QStringList({"Are You Sure You Wish To Remove This Service?",
                                                "The Service Has Been Removed Successfully!"}));
        QCOMPARE(messages.messages()[0].title, QStringLiteral("Remove Service?"));
        QCOMPARE(messages.messages()[1].title, QStringLiteral("Successfully Removed Service!"));
        // Exactly one row goes: the one picked.
        QCOMPARE(db.scalar("SELECT COUNT(*) FROM Service_Treatments").toInt(), services.size() - 1);
    }
    QCOMPARE(w.txtNettTotal->text(), nett);
}

void tst_frmAddServiceTreatments::declinedAddStillAsksForAnother()
{
    TempDatabase db;
    seedTreatmentData(db);
    MessageRecorder messages;
    frmAddServiceTreatmentsOut w;
    choosePick(w.cmdPatientSearchWizard, "frmOutpatientsSearchAndFind", 0);
    choosePick(w.cmdServiceSearchWizard, "frmServicesSearchNFind", 0);
    messages.answer(Answer::No);
    messages.answer(Answer::Ok);
    // Yes to another keeps the window open with the patient kept, the service boxes cleared and
    // Close disabled, even though nothing was stored.
    messages.answer(Answer::Yes);
    w.cmdAdd->click();
    QCOMPARE(messages.texts(),
             QStringList({"Are You Sure You Wish To Add This Record?",
                          "No Modifications Have Taken Place!",
                          "Do You Wish To Add Another Service Treatment For This Patient?"}));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Service_Treatments_Out").toInt(), 0);
    QVERIFY(!w.cmdClose->isEnabled());
    QCOMPARE(w.txtServiceID->text() + w.txtServiceName->text() + w.txtServiceCharge->text(),
             QString());
    QCOMPARE(w.txtPatientID->text(), QStringLiteral("OUT0001"));

    // Refused by the compulsory check: nothing asked, nothing written.
    messages.clear();
    // With the service boxes now empty, the add is refused before any question. The charge box is
    // marked missing, while the kept patient box stays filled.
    w.cmdAdd->click();
    QCOMPARE(messages.texts(), QStringList({"Error! Please Fill-in The Highlighted Textfields! "
                                            "They Are Compulsory!"}));
    QCOMPARE(baseColour(w.txtServiceCharge), BoxForm::missingColour());
    QCOMPARE(baseColour(w.txtPatientID), BoxForm::filledColour());
}

void tst_frmAddServiceTreatments::chargeMustReadAsNumber()
{
    TempDatabase db;
    seedTreatmentData(db);
    // Service row 1 is SER0002, and its amount is set to text that does not read as a number.
    db.scalar("UPDATE Services_Maintenance SET Amount = 'free' WHERE ServiceID = 'SER0002'");
    MessageRecorder messages;
    frmAddServiceTreatmentsIn w;
    choosePick(w.cmdPatientSearchWizard, "frmInpatientsSearchAndFind", 0);
    choosePick(w.cmdServiceSearchWizard, "frmServicesSearchAndFind", 1);
    // The add is refused with its own message before any question, so nothing is stored and the
    // nett total stays 0.
    w.cmdAdd->click();
    QCOMPARE(messages.texts(), QStringList({"Error! The Service Charge Is Not A Number!"}));
    QCOMPARE(messages.last().title, QStringLiteral("Invalid Service Charge!"));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Service_Treatments").toInt(), 0);
    QCOMPARE(w.txtNettTotal->text(), QStringLiteral("0"));
}

QTEST_MAIN(tst_frmAddServiceTreatments)
#include "tst_frmAddServiceTreatments.moc"
