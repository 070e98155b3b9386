/*
 * Tests the search window against a scratch database filled by fill(). Each test drives the window
 * as a user would: it picks a table, then a criterion, then types into the search box. It then
 * checks the drop-down contents, the grid's rows, headers and column widths, and any message boxes
 * that MessageRecorder captured. The order matters: the criterion list opens only after a table is
 * picked, and text is accepted only once a criterion is chosen. Emptying the box reads the table
 * again, and switching tables clears the box.
 */
#include "TestSupport.h"
#include "common/RecordsetModel.h"
#include "shell/frmSearchEngine.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Seeds rows whose values exercise the search edges: a quote in O'Brien, a literal % in
// "Acme%Ltd", and names in mixed case. The counts are three inpatients, two outpatients, three
// inpatient invoices (two for INP0001), two outpatient invoices, three doctors and two schedules,
// and they match the row counts in tableCriteria_data.
void fill(TempDatabase &db)
{
    // Both patient tables take the same seven columns, so one helper fills either of them by table
    // name.
    auto patient = [&](const char *table, const char *id, const char *first, const char *surname,
                       const char *nic, const char *account, const char *companyID,
                       const char *company) {
        db.insert(table, {{"PatientID", id},
                          {"FirstName", first},
                          {"Surname", surname},
                          {"NICNumber", nic},
                          {"AccountType", account},
                          {"CompanyID", companyID},
                          {"CompanyName", company}});
    };
    // "Acme%Ltd" sits beside INP0003's "acme", so a % taken as a wildcard would match both rows,
    // and the literal-% case could tell.
    patient("Inpatients_Maintenance", "INP0001", "Ann", "O'Brien", "801234567V", "Corporate",
            "COM0001", "Acme%Ltd");
    // The lower-case "obama" and the upper-case "O'Brien" both start with an O, so a one-letter
    // "O" search must match both if case is ignored.
    patient("Inpatients_Maintenance", "INP0002", "Bob", "obama", "912345678V", "Personal", "-",
            "-");
    patient("Inpatients_Maintenance", "INP0003", "anna", "Smith", "80999V", "Corporate", "COM0002",
            "acme");
    patient("Outpatients_Maintenance", "OUT0001", "Carl", "Obi", "7001V", "Personal", "-", "-");
    patient("Outpatients_Maintenance", "OUT0002", "Dina", "Xu", "7002V", "Personal", "-", "-");
    db.insert("Inpatient_Billing",
              {{"InvoiceID", "IIN0001"}, {"PatientID", "INP0001"}, {"PatientName", "Ann O'Brien"}});
    db.insert("Inpatient_Billing",
              {{"InvoiceID", "IIN0002"}, {"PatientID", "INP0001"}, {"PatientName", "Ann O'Brien"}});
    db.insert("Inpatient_Billing",
              {{"InvoiceID", "IIN0003"}, {"PatientID", "INP0002"}, {"PatientName", "Bob obama"}});
    db.insert("Outpatient_Billing",
              {{"InvoiceID", "OIN0001"}, {"PatientID", "OUT0001"}, {"PatientName", "Carl Obi"}});
    db.insert("Outpatient_Billing",
              {{"InvoiceID", "OIN0002"}, {"PatientID", "OUT0002"}, {"PatientName", "Dina Xu"}});
    // Every doctor shares the surname "Ng" and the NIC "650V", so only the other columns can
    // separate them in a search.
    auto doctor = [&](const char *id, const char *first, const char *gender, const char *licence,
                      const char *spec) {
        db.insert("Doctors_Maintenance", {{"DoctorID", id},
                                          {"FirstName", first},
                                          {"Surname", "Ng"},
                                          {"Gender", gender},
                                          {"NICNumber", "650V"},
                                          {"LicenceNo", licence},
                                          {"Specialization", spec}});
    };
    // The specialization "Cardiology and Cardiothoracic Surgery" does not contain "Cardiac", so
    // only DOC0003 should match that search text.
    doctor("DOC0001", "Eve", "Female", "E123", "Cardiology and Cardiothoracic Surgery");
    // The licence "e-77" is lower case, so a search for "E" reaches it only if case is ignored.
    doctor("DOC0002", "Finn", "Male", "e-77", "Neurology");
    doctor("DOC0003", "Gita", "Female", "F9", "Cardiac Surgery");
    // Only DoctorID is given. The table's first shown column is ScheduleID, as tableCriteria_data
    // expects.
    db.insert("Doctors_Schedules", {{"DoctorID", "DOC0001"}});
    db.insert("Doctors_Schedules", {{"DoctorID", "DOC0002"}});
}

// A pick from the drop-down, as the user makes it.
void pick(QComboBox *list, const QString &item)
{
    // findText gives -1 for an item that is not in the list. QVERIFY2 then fails the test and
    // returns from this helper only.
    const int i = list->findText(item);
    QVERIFY2(i >= 0, qPrintable(item));
    list->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt emits only on user interaction, so it is
    // emitted by hand to reach the window's handler.
    emit list->activated(i);
}

// Returns the cells of the column whose header equals the given text, in model row order. If two
// headers match, the last one wins. If none matches, col stays -1, every index is invalid and each
// row yields an empty string.
QStringList shown(const frmSearchEngine &w, const QString &column)
{
    const QAbstractItemModel *m = w.dgrdInformation->model();
    int col = -1;
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == column)
            col = c;
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, col).data().toString();
    return out;
}

// Returns the list's item texts in display order, for comparison against an expected QStringList.
QStringList items(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// This is the warning text shown when a key is typed before a criterion has been chosen.
const QString noCriterion = "Please Select A Search Criteria!";

} // namespace

// Each slot is one test. A slot ending in _data supplies the rows for the slot of the same name.
class tst_frmSearchEngine : public QObject
{
    Q_OBJECT
private slots:
    void opening();
    void typingBeforeAnyChoice();
    void tableCriteria_data();
    void tableCriteria();
    void search_data();
    void search();
    void emptiedSearchRereads();
    void switchingTables();
};

void tst_frmSearchEngine::opening()
{
    // The database is left unfilled, because this test only looks at the window before any table
    // is picked.
    TempDatabase db;
    frmSearchEngine w;
    QCOMPARE(w.windowTitle(), QString("Search Engine"));
    QCOMPARE(w.cboInfoTable->currentText(),
             QString("-------------------SELECT---------------------"));
    QCOMPARE(w.cboInfoType->currentText(),
             QString("--------------------SELECT-------------------"));
    // The criterion list stays disabled until a table has been picked.
    QVERIFY(!w.cboInfoType->isEnabled());
    QCOMPARE(w.dgrdInformation->model()->rowCount(), 0);
    QVERIFY(w.lblInformation->text().isEmpty());
    QCOMPARE(items(w.cboInfoTable),
             (QStringList{"Inpatient Information", "Outpatient Information",
                          "Inpatient Payment Details", "Outpatient Payment Details",
                          "Doctor Information", "Doctor's Schedule Information"}));
    QCOMPARE(w.cmdClose->toolTip(), QString("Click Here To Close This Interface"));

    // Both lists show their SELECT text whole, however narrow the window.
    w.resize(600, 400);
    w.show();
    // The window must be exposed before its widths are read, so that the layout has given the
    // widgets their real sizes.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // lineEdit() is dereferenced, so both drop-downs must be editable combo boxes or this loop
    // would crash.
    for (QComboBox *list : {w.cboInfoTable, w.cboInfoType})
        QVERIFY2(list->lineEdit()->width() >=
                     list->fontMetrics().horizontalAdvance(list->currentText()),
                 qPrintable(list->objectName()));
}

void tst_frmSearchEngine::typingBeforeAnyChoice()
{
    TempDatabase db;
    fill(db);
    MessageRecorder messages;
    frmSearchEngine w;
    // With no table and no criterion chosen, the keystroke is refused: the box stays empty and
    // exactly one warning appears.
    QTest::keyClick(w.txtSearchData, Qt::Key_A);
    QVERIFY(w.txtSearchData->text().isEmpty());
    QCOMPARE(messages.texts(), QStringList{noCriterion});
    QCOMPARE(messages.last().title, QString("No Search Criteria!"));
    QCOMPARE(messages.last().icon, QMessageBox::Warning);

    // A table without a criterion is no better.
    pick(w.cboInfoTable, "Doctor Information");
    // Clearing the recorder keeps the first refusal out of the count below.
    messages.clear();
    QTest::keyClicks(w.txtSearchData, "E");
    QVERIFY(w.txtSearchData->text().isEmpty());
    QCOMPARE(messages.texts(), QStringList{noCriterion});
    QCOMPARE(w.dgrdInformation->model()->rowCount(), 3);
}

void tst_frmSearchEngine::tableCriteria_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("criteria");
    QTest::addColumn<QString>("firstColumn");
    QTest::addColumn<int>("rows");
    // Inpatients and outpatients offer the same seven criteria.
    const QStringList patient{"Patient ID",   "First Name", "Surname",     "NIC Number",
                              "Account Type", "Company ID", "Company Name"};
    // The expected row counts are the numbers of rows fill() put in each table.
    QTest::newRow("inpatients") << "Inpatient Information" << patient << "PatientID" << 3;
    QTest::newRow("outpatients") << "Outpatient Information" << patient << "PatientID" << 2;
    QTest::newRow("inpatient payments")
        << "Inpatient Payment Details" << QStringList{"Patient ID", "Patient Name"} << "InvoiceID"
        << 3;
    QTest::newRow("outpatient payments")
        << "Outpatient Payment Details" << QStringList{"Patient ID", "Patient Name"} << "InvoiceID"
        << 2;
    QTest::newRow("doctors") << "Doctor Information"
                             << QStringList{"Doctor ID",     "First Name", "Surname",
                                            "Gender",        "NIC Number", "License Number",
                                            "Specialization"}
                             << "DoctorID" << 3;
    // The schedule table offers only Doctor ID as a criterion, while its first grid column is
    // ScheduleID.
    QTest::newRow("schedules") << "Doctor's Schedule Information" << QStringList{"Doctor ID"}
                               << "ScheduleID" << 2;
}

void tst_frmSearchEngine::tableCriteria()
{
    QFETCH(QString, table);
    QFETCH(QStringList, criteria);
    QFETCH(QString, firstColumn);
    QFETCH(int, rows);
    TempDatabase db;
    fill(db);
    MessageRecorder messages;
    frmSearchEngine w;
    pick(w.cboInfoTable, table);
    QCOMPARE(items(w.cboInfoType), criteria);
    QVERIFY(w.cboInfoType->isEnabled());
    QCOMPARE(w.cboInfoType->currentText(),
             QString("--------------------SELECT-------------------"));
    // The caption is the picked table's name with " Table" appended.
    QCOMPARE(w.lblInformation->text(), table + " Table");
    QCOMPARE(w.dgrdInformation->model()->rowCount(), rows);
    QCOMPARE(w.dgrdInformation->model()->headerData(0, Qt::Horizontal).toString(), firstColumn);
    // Every column is wide enough for what it holds.
    const QAbstractItemModel *m = w.dgrdInformation->model();
    // Every cell is checked, and each column must be strictly wider than its text so that no value
    // is clipped.
    for (int c = 0; c < m->columnCount(); ++c)
        for (int r = 0; r < m->rowCount(); ++r)
            QVERIFY(w.dgrdInformation->columnWidth(c) >
                    w.dgrdInformation->fontMetrics().horizontalAdvance(
                        m->index(r, c).data().toString()));
    // Picking a table while the search box is empty raises no warning.
    QVERIFY(messages.messages().isEmpty()); // the search box was empty
}

void tst_frmSearchEngine::search_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("criterion");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("keyColumn");
    QTest::addColumn<QStringList>("keys");
    const QString in = "Inpatient Information";
    QTest::newRow("patient id") << in << "Patient ID"
                                << "INP0002"
                                << "PatientID" << QStringList{"INP0002"};
    // "ANN" matches both "Ann" and "anna", so the case of the search text is ignored.
    QTest::newRow("first name, any case") << in << "First Name"
                                          << "ANN"
                                          << "PatientID" << QStringList{"INP0001", "INP0003"};
    // "O" matches "O'Brien" and "obama" but not "Smith".
    QTest::newRow("surname") << in << "Surname"
                             << "O"
                             << "PatientID" << QStringList{"INP0001", "INP0002"};
    // The apostrophe in "o'b" has to reach the query as data; if it ended a quoted SQL string, the
    // search would fail.
    QTest::newRow("surname with a quote") << in << "Surname"
                                          << "o'b"
                                          << "PatientID" << QStringList{"INP0001"};
    QTest::newRow("nic number") << in << "NIC Number"
                                << "80"
                                << "PatientID" << QStringList{"INP0001", "INP0003"};
    QTest::newRow("account type") << in << "Account Type"
                                  << "corp"
                                  << "PatientID" << QStringList{"INP0001", "INP0003"};
    QTest::newRow("company id") << in << "Company ID"
                                << "COM0002"
                                << "PatientID" << QStringList{"INP0003"};
    // "acme%" matches only "Acme%Ltd" and not "acme", which shows that % is matched literally
    // rather than as a LIKE wildcard.
    QTest::newRow("company name, literal %") << in << "Company Name"
                                             << "acme%"
                                             << "PatientID" << QStringList{"INP0001"};
    QTest::newRow("outpatient surname") << "Outpatient Information"
                                        << "Surname"
                                        << "x"
                                        << "PatientID" << QStringList{"OUT0002"};
    // INP0001 has two invoices, so both IIN0001 and IIN0002 are listed.
    QTest::newRow("inpatient payments by id") << "Inpatient Payment Details"
                                              << "Patient ID"
                                              << "INP0001"
                                              << "InvoiceID" << QStringList{"IIN0001", "IIN0002"};
    QTest::newRow("inpatient payments by name") << "Inpatient Payment Details"
                                                << "Patient Name"
                                                << "bob"
                                                << "InvoiceID" << QStringList{"IIN0003"};
    QTest::newRow("outpatient payments by name") << "Outpatient Payment Details"
                                                 << "Patient Name"
                                                 << "Carl"
                                                 << "InvoiceID" << QStringList{"OIN0001"};
    // "E" finds "E123" and "e-77" but not "F9".
    QTest::newRow("licence number") << "Doctor Information"
                                    << "License Number"
                                    << "E"
                                    << "DoctorID" << QStringList{"DOC0001", "DOC0002"};
    // "f" matches "Female" only; "Male" contains no f.
    QTest::newRow("gender") << "Doctor Information"
                            << "Gender"
                            << "f"
                            << "DoctorID" << QStringList{"DOC0001", "DOC0003"};
    QTest::newRow("specialization") << "Doctor Information"
                                    << "Specialization"
                                    << "Cardiac"
                                    << "DoctorID" << QStringList{"DOC0003"};
    // Taken as a LIKE wildcard, "_" would match every one-letter-or-longer first name; the
    // expected empty list shows it is matched literally.
    QTest::newRow("wildcard is literal") << "Doctor Information"
                                         << "First Name"
                                         << "_"
                                         << "DoctorID" << QStringList{};
    // The lower-case "doc0002" still finds DOC0002.
    QTest::newRow("schedule doctor") << "Doctor's Schedule Information"
                                     << "Doctor ID"
                                     << "doc0002"
                                     << "DoctorID" << QStringList{"DOC0002"};
}

void tst_frmSearchEngine::search()
{
    QFETCH(QString, table);
    QFETCH(QString, criterion);
    QFETCH(QString, text);
    QFETCH(QString, keyColumn);
    QFETCH(QStringList, keys);
    TempDatabase db;
    fill(db);
    MessageRecorder messages;
    frmSearchEngine w;
    pick(w.cboInfoTable, table);
    pick(w.cboInfoType, criterion);
    // The text is typed key by key, and the rows are compared only after the last key.
    QTest::keyClicks(w.txtSearchData, text);
    QCOMPARE(shown(w, keyColumn), keys);
    // A search with both a table and a criterion chosen raises no warning.
    QVERIFY(messages.messages().isEmpty());
}

void tst_frmSearchEngine::emptiedSearchRereads()
{
    TempDatabase db;
    fill(db);
    MessageRecorder messages;
    frmSearchEngine w;
    pick(w.cboInfoTable, "Inpatient Information");
    pick(w.cboInfoType, "Surname");
    QTest::keyClicks(w.txtSearchData, "Sm");
    // "Sm" leaves only Smith, which is INP0003.
    QCOMPARE(shown(w, "PatientID"), QStringList{"INP0003"});
    // This row is added behind the window's back, so it can appear in the grid only if the window
    // reads the table again.
    db.insert("Inpatients_Maintenance",
              {{"PatientID", "INP0004"}, {"Surname", "Stored Elsewhere"}});
    // Choosing another criterion filters nothing by itself.
    pick(w.cboInfoType, "First Name");
    // The grid still holds only INP0003 even though no first name contains "Sm", which shows that
    // a change of criterion does not search again.
    QCOMPARE(shown(w, "PatientID"), QStringList{"INP0003"});
    QTest::keyClick(w.txtSearchData, Qt::Key_Backspace);
    QTest::keyClick(w.txtSearchData, Qt::Key_Backspace);
    // After both letters are deleted, all four rows appear, including INP0004. An emptied box
    // therefore rereads the table rather than restoring the rows it had before.
    QCOMPARE(shown(w, "PatientID"), (QStringList{"INP0001", "INP0002", "INP0003", "INP0004"}));
    QVERIFY(messages.messages().isEmpty());
}

void tst_frmSearchEngine::switchingTables()
{
    TempDatabase db;
    fill(db);
    MessageRecorder messages;
    frmSearchEngine w;
    pick(w.cboInfoTable, "Inpatient Information");
    pick(w.cboInfoType, "Surname");
    QTest::keyClicks(w.txtSearchData, "Smi");
    QCOMPARE(shown(w, "PatientID"), QStringList{"INP0003"});
    // Switching tables empties the search box. That emptying happens with no criterion chosen, so
    // it raises the one noCriterion warning.
    pick(w.cboInfoTable, "Outpatient Information");
    QVERIFY(w.txtSearchData->text().isEmpty());
    QCOMPARE(messages.texts(), QStringList{noCriterion});
    QCOMPARE(shown(w, "PatientID"), (QStringList{"OUT0001", "OUT0002"}));
    pick(w.cboInfoTable, "Inpatient Information");
    // Going back to inpatients shows all three rows. The box was already empty, so the count at
    // the next line stays at one message.
    QCOMPARE(shown(w, "PatientID"), (QStringList{"INP0001", "INP0002", "INP0003"}));
    QCOMPARE(messages.messages().size(), 1); // the box was already empty
}

// QTEST_MAIN supplies main(), creating the application object and running every private slot of
// the test class.
QTEST_MAIN(tst_frmSearchEngine)
#include "tst_frmSearchEngine.moc"
