#include "TestSupport.h"
#include "common/BoxText.h"
#include "common/Texts.h"
#include "patients/frmInpatientsMaintenance.h"
#include "patients/frmOutpatientsMaintenance.h"
#include "reference/frmDoctorsMaintenance.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// The record windows whose own rules (a doctor's category, a patient's account type) turn
// controls on and off: whatever an operation leaves, the controls stand as the rule says.

using NewRecord = std::function<RecordWindow *(const QString &choice)>;
Q_DECLARE_METATYPE(NewRecord)

class tst_ownRules : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void failedSaveKeepsTheRule_data();
    void failedSaveKeepsTheRule();
    void failedSaveLeavesTheBoxes_data();
    void failedSaveLeavesTheBoxes();
    void offBoxWritesAndDemands_data();
    void offBoxWritesAndDemands();
    void offChargeWrittenAtUpdate();
    void onePickFollowedOnce_data();
    void onePickFollowedOnce();
};

namespace {

// Picks the entry as the user does.
void pick(QComboBox *list, const QString &entry)
{
    const int i = list->findText(entry);
    list->setCurrentIndex(i);
    emit list->activated(i);
}

// A new doctor every check passes, of that category.
RecordWindow *newDoctor(const QString &category)
{
    auto *w = new frmDoctorsMaintenance;
    w->cmdAddNew->click();
    QTest::keyClicks(w->txtFirstName, "Kamal");
    QTest::keyClicks(w->txtSurname, "Perera");
    w->cboGender->setCurrentIndex(0);
    w->dtpDateOfBirth->setDate(QDate(1965, 1, 2));
    QTest::keyClicks(w->txtAddress, "12 Lake Road");
    QTest::keyClicks(w->txtHomePhone, "0112345");
    w->txtLicenseNo->setText("E5521");
    w->txtDoctorSpecialization->setText("Cardiologist");
    w->txtServiceCharges->setText("500");
    w->txtChannelingCharges->setText("1000");
    w->txtReferringCharges->setText("300");
    w->cboAppointmentDuration->setCurrentIndex(1);
    pick(w->cboDoctorCategory, category);
    return w;
}

// A new patient every check passes, of that account type.
template <class W> RecordWindow *newPatient(const QString &accountType)
{
    auto *w = new W;
    w->cmdAddNew->click();
    QTest::keyClicks(w->txtFirstName, "Sunil");
    QTest::keyClicks(w->txtSurname, "Silva");
    w->cboGender->setCurrentIndex(0);
    w->dtpDateOfBirth->setDate(QDate(1980, 5, 17));
    QTest::keyClicks(w->txtAddress, "12 Lake Road");
    w->txtPhoneHome->setText("0912233");
    QTest::keyClicks(w->txtPatientOccupation, "Teacher");
    w->cboCivilStatus->setCurrentIndex(0);
    if constexpr (std::is_same_v<W, frmOutpatientsMaintenance>)
        w->txtAssignedDoctorID->setText("DOC0001");
    w->txtCompanyID->setText("COM0001");
    w->txtCompanyName->setText("Lanka Tea");
    pick(w->cboAccountType, accountType);
    return w;
}

// The rows a new patient's picks name.
void pickedRows(TempDatabase &db)
{
    db.insert("Companies_Maintenance", {{"CompanyID", "COM0001"}});
    db.insert("Doctors_Maintenance", {{"DoctorID", "DOC0001"}});
}

std::unique_ptr<RecordWindow> shown(const NewRecord &make, const QString &choice)
{
    std::unique_ptr<RecordWindow> w(make(choice));
    w->show();
    return w;
}

// Each control named, and the label of a box among them: "name" when on, "-name" when off.
QStringList statesOf(RecordWindow *w, const QStringList &names)
{
    QStringList states;
    for (const QString &name : names) {
        auto *control = w->findChild<QWidget *>(name);
        if (!control) {
            states << QStringLiteral("no ") + name;
            continue;
        }
        const auto state = [](const QWidget *c, const QString &shown) {
            return c->isEnabled() ? shown : QStringLiteral("-") + shown;
        };
        states << state(control, name);
        if (const QLabel *label = w->form()->labelOf(control))
            states << state(label, name + QStringLiteral(" label"));
    }
    return states;
}

const QStringList doctorControls{"txtServiceCharges", "txtChannelingCharges",
                                 "cboAppointmentDuration", "txtReferringCharges",
                                 "cmdSetUpDocSchedule"};
const QStringList companyControls{"lblCompanyID", "txtCompanyID", "lblCompanyName",
                                  "txtCompanyName", "cmdCompanySearchWizard"};

// The controls as the rule says: each on, unless its position in `on` reads '0'.
QStringList ruled(const QStringList &controls, const QString &on)
{
    QStringList names;
    for (qsizetype i = 0; i < controls.size(); ++i)
        names << (on.at(i) == u'1' ? QString() : QStringLiteral("-")) + controls.at(i);
    return names;
}

// Save answered Yes on a full disk: the write runs, then the database refuses it (a trigger on
// the table stands in). What the refusal was told with.
QString saveOnAFullDisk(TempDatabase &db, MessageRecorder &recorder, RecordWindow *w,
                        const QString &table)
{
    db.scalar(QStringLiteral("CREATE TRIGGER refuse AFTER INSERT ON %1 BEGIN "
                             "SELECT RAISE(ABORT, 'the disk is full'); END")
                  .arg(table));
    recorder.answer(QMessageBox::Yes);
    w->cmdSave->click();
    return recorder.last().text;
}

} // namespace

void tst_ownRules::cleanup()
{
    closeLeftoverWindows();
}

void tst_ownRules::failedSaveKeepsTheRule_data()
{
    QTest::addColumn<NewRecord>("make");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QString>("on"); // per control, '1' on and '0' off, as the rule says
    const NewRecord doctor = newDoctor;
    for (const auto &[category, on] :
         {std::pair{"Permanent", "11100"}, std::pair{"Visiting", "11111"},
          std::pair{"Referring", "00010"}})
        QTest::addRow("doctor %s", category)
            << doctor << "Doctors_Maintenance" << category << doctorControls << on;
    const std::tuple<const char *, NewRecord, const char *> patients[] = {
        {"outpatient", newPatient<frmOutpatientsMaintenance>, "Outpatients_Maintenance"},
        {"inpatient", newPatient<frmInpatientsMaintenance>, "Inpatients_Maintenance"}};
    for (const auto &[kind, make, table] : patients)
        for (const auto &[type, on] :
             {std::pair{"Corporate", "11111"}, std::pair{"Individual", "00000"}})
            QTest::addRow("%s %s", kind, type) << make << table << type << companyControls << on;
}

// The write refused by the database (another program's lock, a full disk): the new record
// stays for another try, with every control of its rule as the rule says.
void tst_ownRules::failedSaveKeepsTheRule()
{
    QFETCH(NewRecord, make);
    QFETCH(QString, table);
    QFETCH(QString, choice);
    QFETCH(QStringList, controls);
    QFETCH(QString, on);
    TempDatabase db;
    pickedRows(db);
    MessageRecorder recorder;
    const std::unique_ptr<RecordWindow> w = shown(make, choice);
    const QStringList expected = ruled(controls, on);
    QCOMPARE(statesOf(w.get(), controls).filter(QStringLiteral("no ")), QStringList());
    const auto asRuled = [&] {
        QStringList shown = statesOf(w.get(), controls);
        // Labels follow their box; the rule is compared on the controls themselves.
        shown.removeIf([](const QString &s) { return s.endsWith(QLatin1String(" label")); });
        return shown;
    };
    QCOMPARE(asRuled(), expected);

    const QString told = saveOnAFullDisk(db, recorder, w.get(), table);
    QVERIFY2(told.contains(QLatin1String("the disk is full")), qPrintable(told));
    QCOMPARE(w->mode(), RecordWindow::Mode::Adding);
    QVERIFY(w->cmdSave->isEnabled());
    QCOMPARE(asRuled(), expected);
    // A box's label stands with its box.
    const QStringList shown = statesOf(w.get(), controls);
    for (const QString &s : shown)
        if (s.endsWith(QLatin1String(" label"))) {
            const QString box = s.chopped(6);
            QVERIFY2(shown.contains(box), qPrintable(s));
        }
}

void tst_ownRules::failedSaveLeavesTheBoxes_data()
{
    QTest::addColumn<NewRecord>("make");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("companyID");   // put into the company boxes before Individual
    QTest::addColumn<QString>("companyName"); // is picked
    QTest::addColumn<bool>("secondSaved");    // Corporate again: saved, else refused as missing
    const std::tuple<const char *, NewRecord, const char *> patients[] = {
        {"outpatient", newPatient<frmOutpatientsMaintenance>, "Outpatients_Maintenance"},
        {"inpatient", newPatient<frmInpatientsMaintenance>, "Inpatients_Maintenance"}};
    for (const auto &[kind, make, table] : patients) {
        QTest::addRow("%s company picked", kind) << make << table << "COM0001"
                                                 << "Lanka Tea" << true;
        QTest::addRow("%s company empty", kind) << make << table << ""
                                                << "" << false;
        // As a record stored with an individual account shows them.
        QTest::addRow("%s company dashes", kind) << make << table << "-"
                                                 << "-" << false;
    }
}

// A write the database refuses after it ran (a full disk) leaves every box as the user left it,
// off boxes and empty ones included; a company box holding "-" is a company not chosen.
void tst_ownRules::failedSaveLeavesTheBoxes()
{
    QFETCH(NewRecord, make);
    QFETCH(QString, table);
    QFETCH(QString, companyID);
    QFETCH(QString, companyName);
    QFETCH(bool, secondSaved);
    TempDatabase db;
    pickedRows(db);
    MessageRecorder recorder;
    const std::unique_ptr<RecordWindow> w = shown(make, QStringLiteral("Corporate"));
    auto *account = w->findChild<QComboBox *>(QStringLiteral("cboAccountType"));
    auto *id = w->findChild<QLineEdit *>(QStringLiteral("txtCompanyID"));
    auto *name = w->findChild<QLineEdit *>(QStringLiteral("txtCompanyName"));
    QVERIFY(account && id && name);
    id->setText(companyID);
    name->setText(companyName);
    pick(account, QStringLiteral("Individual"));
    const auto texts = [&] {
        QStringList out;
        for (const QWidget *box : w->form()->boxes())
            out << box->objectName() + QLatin1Char('=') + boxText(box);
        return out;
    };
    const QStringList before = texts();

    const QString told = saveOnAFullDisk(db, recorder, w.get(), table);
    QVERIFY2(told.contains(QLatin1String("the disk is full")), qPrintable(told));
    QCOMPARE(texts(), before);

    db.scalar(QStringLiteral("DROP TRIGGER refuse"));
    pick(account, QStringLiteral("Corporate"));
    recorder.clear();
    recorder.answer(QMessageBox::Yes);
    w->cmdSave->click();
    const QString stored = QStringLiteral("SELECT CompanyID, CompanyName FROM %1").arg(table);
    if (secondSaved) {
        QVERIFY2(!recorder.messages().isEmpty() && recorder.messages().first().text == saveQuestion,
                 qPrintable(recorder.texts().join(u'|')));
        QCOMPARE(db.rows(stored), QList<QVariantList>({{companyID, companyName}}));
    } else {
        QCOMPARE(recorder.texts(), QStringList{compulsoryMessage});
        QCOMPARE(db.rows(stored), QList<QVariantList>());
    }
}

void tst_ownRules::offBoxWritesAndDemands_data()
{
    QTest::addColumn<NewRecord>("make");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("holds");   // what the box shows once the pick turned it off
    QTest::addColumn<QString>("put");     // then put into it (a value a shown record may hold)
    QTest::addColumn<QString>("written"); // what Save stores of it
    const NewRecord doctor = newDoctor;
    // An off charge the category has no use for holds "-" and writes it whatever it held; the
    // service charge keeps its text; none of them is demanded ("-" passes).
    QTest::newRow("doctor Permanent: referring charges") << doctor << "Doctors_Maintenance"
                                                         << "Permanent"
                                                         << "txtReferringCharges"
                                                         << "-"
                                                         << "300"
                                                         << "-";
    QTest::newRow("doctor Referring: channeling charges") << doctor << "Doctors_Maintenance"
                                                          << "Referring"
                                                          << "txtChannelingCharges"
                                                          << "-"
                                                          << "1000"
                                                          << "-";
    QTest::newRow("doctor Referring: service charges") << doctor << "Doctors_Maintenance"
                                                       << "Referring"
                                                       << "txtServiceCharges"
                                                       << "500"
                                                       << "-"
                                                       << "-";
    QTest::newRow("doctor Referring: appointment duration") << doctor << "Doctors_Maintenance"
                                                            << "Referring"
                                                            << "cboAppointmentDuration"
                                                            << "15"
                                                            << ""
                                                            << "";
    // The company boxes of an individual account keep their text, are not demanded (empty
    // passes) and write "-".
    const std::tuple<const char *, NewRecord, const char *> patients[] = {
        {"outpatient", newPatient<frmOutpatientsMaintenance>, "Outpatients_Maintenance"},
        {"inpatient", newPatient<frmInpatientsMaintenance>, "Inpatients_Maintenance"}};
    for (const auto &[kind, make, table] : patients) {
        QTest::addRow("%s Individual: company ID", kind) << make << table << "Individual"
                                                         << "txtCompanyID"
                                                         << "COM0001"
                                                         << ""
                                                         << "-";
        QTest::addRow("%s Individual: company name", kind) << make << table << "Individual"
                                                           << "txtCompanyName"
                                                           << "Lanka Tea"
                                                           << "Other"
                                                           << "-";
    }
}

void tst_ownRules::offBoxWritesAndDemands()
{
    QFETCH(NewRecord, make);
    QFETCH(QString, table);
    QFETCH(QString, choice);
    QFETCH(QString, box);
    QFETCH(QString, holds);
    QFETCH(QString, put);
    QFETCH(QString, written);
    TempDatabase db;
    pickedRows(db);
    MessageRecorder recorder;
    const std::unique_ptr<RecordWindow> w = shown(make, choice);
    QWidget *off = w->findChild<QWidget *>(box);
    QVERIFY(off);
    QVERIFY(!off->isEnabled());
    QCOMPARE(boxText(off), holds);
    setBoxText(off, put);
    QVERIFY(!w->form()->demanded(off));
    recorder.answer(QMessageBox::Yes);
    w->cmdSave->click();
    QVERIFY2(recorder.last().text.startsWith(QStringLiteral("The Record Was Saved Successfully!")),
             qPrintable(recorder.last().text));
    const QString column = w->form()->columnOf(off);
    QCOMPARE(db.scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\" ORDER BY rowid DESC LIMIT 1")
                           .arg(column, table))
                 .toString(),
             written);
}

// A stored doctor whose category turns a charge off is updated with "-" in it, before the field
// checks read it: a channeling charge over the limit stored with a Referring doctor is no refusal.
void tst_ownRules::offChargeWrittenAtUpdate()
{
    TempDatabase db;
    db.insert("Doctors_Maintenance", {{"DoctorID", "DOC0001"},
                                      {"FirstName", "Kamal"},
                                      {"Surname", "Perera"},
                                      {"Gender", "Male"},
                                      {"DateOfBirth", "1965-01-02"},
                                      {"NICNumber", "-"},
                                      {"Addresss", "12 Lake Road"},
                                      {"PhoneNoHome", "0112345"},
                                      {"PhoneNoMob", "-"},
                                      {"LicenceNo", "E5521"},
                                      {"Specialization", "Cardiologist"},
                                      {"DoctorCategory", "Referring"},
                                      {"ServiceCharges", "500"},
                                      {"ChannelingCharges", "5000"},
                                      {"AppointmentDuration", ""},
                                      {"ReferringCharges", "300"}});
    MessageRecorder recorder;
    frmDoctorsMaintenance w;
    w.show();
    w.cmdFirst->click();
    QCOMPARE(w.txtChannelingCharges->text(), QStringLiteral("5000")); // shown as stored
    QVERIFY(!w.txtChannelingCharges->isEnabled());
    QVERIFY(!w.form()->demanded(w.txtChannelingCharges));
    recorder.answer(QMessageBox::Yes);
    w.cmdUpdate->click();
    QCOMPARE(recorder.last().text, QStringLiteral("The Record Was Updated Successfully!"));
    QCOMPARE(db.rows("SELECT ServiceCharges, ChannelingCharges FROM Doctors_Maintenance"),
             QList<QVariantList>({{"500", "-"}}));
}

void tst_ownRules::onePickFollowedOnce_data()
{
    QTest::addColumn<NewRecord>("make");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("sameAfterCode"); // set by code, then its entry chosen again
    const struct
    {
        const char *name;
        NewRecord make;
        const char *choice, *list;
    } windows[] = {
        {"doctor category, five rules", newDoctor, "Permanent", "cboDoctorCategory"},
        {"outpatient account type", newPatient<frmOutpatientsMaintenance>, "Corporate",
         "cboAccountType"},
        {"inpatient account type", newPatient<frmInpatientsMaintenance>, "Corporate",
         "cboAccountType"},
    };
    for (const auto &w : windows)
        for (const bool sameAfterCode : {false, true})
            QTest::addRow("%s%s", w.name, sameAfterCode ? ", the same entry after code" : "")
                << w.make << QString::fromLatin1(w.choice) << QString::fromLatin1(w.list)
                << sameAfterCode;
}

// One key on a list that rules follow is one pick: the states are derived again once, however
// many rules follow the list. So is the entry shown chosen again from the list after code set it.
void tst_ownRules::onePickFollowedOnce()
{
    QFETCH(NewRecord, make);
    QFETCH(QString, choice);
    QFETCH(QString, list);
    QFETCH(bool, sameAfterCode);
    TempDatabase db;
    pickedRows(db);
    MessageRecorder recorder;
    const std::unique_ptr<RecordWindow> w = shown(make, choice);
    auto *followed = w->findChild<QComboBox *>(list);
    QVERIFY(followed && followed->isEnabled());
    if (sameAfterCode)
        followed->setCurrentIndex(1);
    else
        pick(followed, followed->itemText(0));
    followed->setFocus();
    QSignalSpy derived(w->form(), &BoxForm::ruleFollowed);
    if (sameAfterCode) {
        QTest::keyClick(followed, Qt::Key_F4);
        QTRY_VERIFY(followed->view()->isVisible());
        QTest::keyClick(followed->view(), Qt::Key_Return);
        QTRY_VERIFY(!followed->view()->isVisible());
    } else {
        QTest::keyClick(followed, Qt::Key_Down);
    }
    QCOMPARE(followed->currentIndex(), 1);
    QCOMPARE(derived.count(), 1);
}

QTEST_MAIN(tst_ownRules)
#include "tst_ownRules.moc"
