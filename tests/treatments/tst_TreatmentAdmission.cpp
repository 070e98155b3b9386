/*
 * Tests that the inpatient add and edit windows refuse to record a treatment for a patient who has
 * no open admission, or whose admission bill is already paid. admit and payAdmission build the
 * admission state in a temporary database. filledAddWindow and shownEditWindow bring a window to
 * the point where Add or Update is pressed. addRefused and updateRefused check the refusal given
 * before the confirmation question. paidWhileAskedRefused pays the bill from inside the handler
 * that answers the question, so only the check made during the write can refuse it. Every case
 * checks the exact message and that no row is added or changed.
 */
#include "TreatmentFixture.h"
#include "app/registerWindows.h"
#include "common/WindowRegistry.h"
#include "treatments/TreatmentEditWindow.h"
#include "treatments/frmAddMedicalTreatments.h"
#include "treatments/frmAddServiceTreatments.h"

#include <QLineEdit>
#include <QScopeGuard>

// An inpatient treatment is billed to the patient's open admission until its bill is paid: the
// add and edit windows refuse one for a patient with no open admission or a paid one, before the
// question and again inside the write's transaction.
namespace {
// Expected both for a patient never admitted and for one whose admission has a discharge row.
const QString noAdmission = QStringLiteral(
    "Error! Patient ID INP0001 Has No Open Admission! A Treatment Is Recorded Only For An "
    "Admitted Patient!");
// Expected when the admission has a billing row marked PAID.
const QString paid = QStringLiteral(
    "Error! The Bill Of Admission ID ADM0001 (Patient ID INP0001) Has Already Been Paid! No "
    "Further Treatment Can Be Recorded For It!");

// Passed through the data tables as an int and cast back with Admission(state) in the tests.
enum class Admission { None, Discharged, Paid, Open };

// Adds one billing row for ADM0001 of INP0001 marked PAID; it is called either during setup or
// while the confirmation question is up.
void payAdmission(TempDatabase &db)
{
    db.insert("Inpatient_Billing", {{"InvoiceID", "IIN0001"},
                                    {"AdmissionID", "ADM0001"},
                                    {"PatientID", "INP0001"},
                                    {"BillStatus", "PAID"}});
}

// None inserts nothing. Every other state inserts admission ADM0001 for INP0001. Discharged then
// adds a discharge row and Paid adds a paid bill, while Open leaves the admission as it is.
void admit(TempDatabase &db, Admission state)
{
    if (state == Admission::None)
        return;
    db.insert(
        "Inpatients_Admission",
        {{"AdmissionID", "ADM0001"}, {"PatientID", "INP0001"}, {"AdmissionDate", "2026-03-01"}});
    if (state == Admission::Discharged)
        db.insert(
            "Discharge_Maintenance",
            {{"DischargeID", "DIS0001"}, {"AdmissionID", "ADM0001"}, {"PatientID", "INP0001"}});
    if (state == Admission::Paid)
        payAdmission(db);
}

// An add window with INP0001 and the first medicine or service picked, as the user does.
std::unique_ptr<AddTreatmentWindow> filledAddWindow(const QString &name)
{
    if (name == QLatin1StringView("frmAddMedicalTreatmentsIn")) {
        auto w = std::make_unique<frmAddMedicalTreatmentsIn>();
        // Row 0 of each list is picked: the first patient and the first medicine.
        choosePick(w->cmdPatientSearchWizard, QStringLiteral("frmInpatientsSearchMedicals"), 0);
        choosePick(w->cmdMedicineSearchWizard, QStringLiteral("frmSearchMedsWizard"), 0);
        // Only the medical window has a quantity box; a quantity of 2 gives it a non-empty total.
        QTest::keyClicks(w->txtQty, QStringLiteral("2"));
        return w;
    }
    // Any name other than frmAddMedicalTreatmentsIn yields the inpatient service window.
    auto w = std::make_unique<frmAddServiceTreatmentsIn>();
    choosePick(w->cmdPatientSearchWizard, QStringLiteral("frmInpatientsSearchAndFind"), 0);
    choosePick(w->cmdServiceSearchWizard, QStringLiteral("frmServicesSearchAndFind"), 0);
    return w;
}

// An edit window showing the patient's one treatment, its charge retyped.
std::unique_ptr<TreatmentEditWindow> shownEditWindow(TempDatabase &db, const QString &name)
{
    // The treatment is stored with a charge of 250, so storedCharge reads "250" unless an Update
    // writes the retyped 300.
    if (name == QLatin1StringView("frmMedicalTreatmentsMaintenance"))
        db.insert("Medical_Treatments", {{"TreatmentID", "MTR0001"},
                                         {"PatientID", "INP0001"},
                                         {"MedicineID", "MED0001"},
                                         {"DateOfIssue", "2026-03-02"},
                                         {"UnitPrice", 250},
                                         {"Qty", 2},
                                         {"Total", 500}});
    else
        db.insert("Service_Treatments", {{"TreatmentID", "STR0001"},
                                         {"PatientID", "INP0001"},
                                         {"ServiceID", "SER0001"},
                                         {"ServiceCharge", 250},
                                         {"TreatmentDate", "2026-03-02"}});
    // Windows are registered before createWindow is called, so the name can be resolved.
    registerAllWindows();
    // qobject_cast returns null if the created window is not a TreatmentEditWindow; the null
    // pointer is returned so the caller's QVERIFY reports it.
    std::unique_ptr<TreatmentEditWindow> w(qobject_cast<TreatmentEditWindow *>(createWindow(name)));
    if (!w)
        return w;
    // First shows the only row; the charge is then retyped so that an accepted Update would store
    // 300 instead of 250.
    w->cmdFirst->click();
    w->txtCharge->selectAll();
    QTest::keyClicks(w->txtCharge, QStringLiteral("300"));
    return w;
}

// Reads the charge of the only treatment row, as text, from the table of the given edit window.
QString storedCharge(TempDatabase &db, const QString &window)
{
    return window == QLatin1StringView("frmMedicalTreatmentsMaintenance")
               ? db.scalar("SELECT UnitPrice FROM Medical_Treatments").toString()
               : db.scalar("SELECT ServiceCharge FROM Service_Treatments").toString();
}

// The count of treatments over both tables, so a write to either one is noticed.
int treatmentRows(TempDatabase &db)
{
    return db
        .scalar("SELECT (SELECT COUNT(*) FROM Medical_Treatments) + "
                "(SELECT COUNT(*) FROM Service_Treatments)")
        .toInt();
}
} // namespace

class tst_TreatmentAdmission : public QObject
{
    Q_OBJECT
private slots:
    void refused_data();
    void addRefused_data() { refused_data(); }
    void addRefused();
    void updateRefused_data() { refused_data(); }
    void updateRefused();
    void paidWhileAskedRefused_data();
    void paidWhileAskedRefused();
};

void tst_TreatmentAdmission::refused_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    // Shared by addRefused_data and updateRefused_data; the name of the running test function
    // decides whether the add windows or the edit windows are listed.
    const bool adding = QByteArray(QTest::currentTestFunction()).startsWith("add");
    const QStringList windows =
        adding ? QStringList{"frmAddMedicalTreatmentsIn", "frmAddServiceTreatmentsIn"}
               : QStringList{"frmMedicalTreatmentsMaintenance", "frmServiceTreatmentsMaintenance"};
    // Two windows times three refused states gives six rows for each test.
    for (const QString &window : windows) {
        QTest::addRow("%s, never admitted", qPrintable(window))
            << window << int(Admission::None) << noAdmission << "Patient Not Admitted!";
        QTest::addRow("%s, discharged", qPrintable(window))
            << window << int(Admission::Discharged) << noAdmission << "Patient Not Admitted!";
        QTest::addRow("%s, paid", qPrintable(window))
            << window << int(Admission::Paid) << paid << "Admission Already Paid!";
    }
}

void tst_TreatmentAdmission::addRefused()
{
    QFETCH(QString, window);
    QFETCH(int, state);
    QFETCH(QString, message);
    QFETCH(QString, title);
    TempDatabase db;
    seedTreatmentData(db, false);
    // Admission(state) turns the int from the data row back into the enum.
    admit(db, Admission(state));
    MessageRecorder messages;
    const auto w = filledAddWindow(window);
    // A Yes is queued for the confirmation question, so only an early refusal can explain why no
    // row is written.
    messages.answer(QMessageBox::Yes);
    w->cmdAdd->click();
    // Exactly one message, the error: the question was never asked.
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, title);
    QCOMPARE(messages.last().icon, QMessageBox::Critical);
    // The refused treatment neither reaches the database nor adds to the nett total.
    QCOMPARE(treatmentRows(db), 0);
    QCOMPARE(w->nettTotal().toDisplay(), QStringLiteral("0"));
    QVERIFY(w->isEnabled() && w->cmdAdd->isEnabled()); // the boxes kept for another patient
}

void tst_TreatmentAdmission::updateRefused()
{
    QFETCH(QString, window);
    QFETCH(int, state);
    QFETCH(QString, message);
    QFETCH(QString, title);
    TempDatabase db;
    seedTreatmentData(db, false);
    admit(db, Admission(state));
    MessageRecorder messages;
    const auto w = shownEditWindow(db, window);
    QVERIFY(w);
    // Drops the messages from setup, so texts() covers only what Update shows.
    messages.clear();
    messages.answer(QMessageBox::Yes);
    w->cmdUpdate->click();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, title);
    // The stored charge stays 250 while the box keeps the typed 300, and the window returns to
    // Showing mode.
    QCOMPARE(storedCharge(db, window), QStringLiteral("250"));
    QCOMPARE(w->txtCharge->text(), QStringLiteral("300"));
    QCOMPARE(w->mode(), RecordWindow::Mode::Showing);
}

// The bill is paid (elsewhere) while the question is up: the write's own check refuses it.
void tst_TreatmentAdmission::paidWhileAskedRefused_data()
{
    // Both add windows and both inpatient edit windows are checked.
    QTest::addColumn<QString>("window");
    for (const char *w : {"frmAddMedicalTreatmentsIn", "frmAddServiceTreatmentsIn",
                          "frmMedicalTreatmentsMaintenance", "frmServiceTreatmentsMaintenance"})
        QTest::newRow(w) << w;
}

void tst_TreatmentAdmission::paidWhileAskedRefused()
{
    QFETCH(QString, window);
    TempDatabase db;
    seedTreatmentData(db, false);
    admit(db, Admission::Open);
    // Windows whose names begin with "frmAdd" are add windows; the others are edit windows.
    const bool adding = window.startsWith(QLatin1StringView("frmAdd"));
    // w owns either kind of window as a QWidget; edit keeps a non-owning pointer to the same edit
    // window so that its Update button can be reached.
    std::unique_ptr<QWidget> w;
    TreatmentEditWindow *edit = nullptr;
    if (adding) {
        // This recorder exists only while the window is being set up, so setup messages do not
        // reach the handler installed below.
        MessageRecorder quiet;
        w = filledAddWindow(window);
    } else {
        MessageRecorder quiet;
        auto shown = shownEditWindow(db, window);
        edit = shown.get();
        w = std::move(shown);
    }
    QVERIFY(w);
    QStringList shown;
    // Every message goes through this handler. The confirmation question, which begins "Are You
    // Sure", pays the bill and answers Yes, and any other message is answered Ok.
    setMessageHandler([&](const QString &text, const QString &, QMessageBox::Icon,
                          QMessageBox::StandardButtons, QMessageBox::StandardButton) {
        shown << text;
        if (text.startsWith(QLatin1StringView("Are You Sure"))) {
            payAdmission(db);
            return QMessageBox::Yes;
        }
        return QMessageBox::Ok;
    });
    // The handler is reset on every exit from the test, including the early return of a failed
    // QCOMPARE.
    const auto restore = qScopeGuard([] { setMessageHandler({}); });
    if (adding)
        static_cast<AddTreatmentWindow *>(w.get())->cmdAdd->click();
    else
        edit->cmdUpdate->click();
    // Two messages: the question, then the refusal made by the write's own check.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.last(), paid);
    // The add window writes no row; the edit window's single row remains with its charge
    // unchanged.
    QCOMPARE(treatmentRows(db), adding ? 0 : 1);
    if (!adding)
        QCOMPARE(storedCharge(db, window), QStringLiteral("250"));
}

QTEST_MAIN(tst_TreatmentAdmission)
#include "tst_TreatmentAdmission.moc"
