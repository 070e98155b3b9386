// The named report commands on a fixture database, and every layout's bindings to them.

#include "TestSupport.h"
#include "data/Connection.h"
#include "data/Values.h"
#include "reports/ReportCommands.h"
#include "reports/ReportPainter.h"
#include "reports/Reports.h"

#include <QDir>
#include <QPdfWriter>
#include <QSet>
#include <QtTest>
#include <sqlite3.h>

namespace {

// Looks up the column index once, then yields one entry per row in row order, so an empty result
// gives an empty list. A missing column yields "<no column>" for each row, so a comparison fails
// and shows that text instead of indexing with -1.
QStringList columnValues(const ReportResult &r, const QString &column)
{
    QStringList out;
    const int c = r.column(column);
    for (const QStringList &row : r.rows)
        out << (c < 0 ? QStringLiteral("<no column>") : row[c]);
    return out;
}

// Derives the other fields from the arguments: for ("INP1", "A") the Surname is "Ason" and the
// NICNumber is "NINP1". CompanyID defaults to an empty QString, so a patient added without a
// company matches no company row.
void addInpatient(TempDatabase &db, const QString &id, const QString &first, const QString &modDate,
                  const QString &company = {})
{
    db.insert("Inpatients_Maintenance", {{"PatientID", id},
                                         {"FirstName", first},
                                         {"Surname", first + "son"},
                                         {"NICNumber", "N" + id},
                                         {"CompanyID", company},
                                         {"ModDate", modDate}});
}

} // namespace

class tst_ReportCommands : public QObject
{
    Q_OBJECT

private slots:
    // Both bounds are whole days and each is included. So a last bound of "2026-02-28" still takes
    // INP3, stamped "2026-02-28 23:59:59". Expected IDs are listed in the order the rows are added
    // in the test below.
    void dateRangesIncludeBothDays_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QStringList>("patients");
        QTest::newRow("a month, a time on its last day")
            << "2026-02-01"
            << "2026-02-28" << QStringList{"INP2", "INP3", "INP6"};
        QTest::newRow("across a year's end") << "2025-12-31"
                                             << "2026-01-31" << QStringList{"INP1", "INP4"};
        QTest::newRow("one day") << "2026-02-01"
                                 << "2026-02-01" << QStringList{"INP2"};
        QTest::newRow("one day with a time") << "2026-02-28"
                                             << "2026-02-28" << QStringList{"INP3", "INP6"};
        // A first bound after the last is not an error; it simply matches nothing.
        QTest::newRow("first after last") << "2026-03-01"
                                          << "2026-02-01" << QStringList{};
        // A bound written the way dateText shows a date is taken as a date too, not only the ISO
        // form.
        QTest::newRow("the locale's date text")
            << dateText(QDate(2026, 3, 1)) << dateText(QDate(2026, 3, 1)) << QStringList{"INP5"};
    }

    // Every row uses the same six patients, so each case differs only in its bounds; INP5 on
    // 2026-03-01 falls outside all the February and January ranges.
    void dateRangesIncludeBothDays()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QStringList, patients);
        TempDatabase db;
        addInpatient(db, "INP1", "A", "2026-01-31");
        addInpatient(db, "INP2", "B", "2026-02-01");
        addInpatient(db, "INP3", "C", "2026-02-28 23:59:59");
        addInpatient(db, "INP4", "D", "2025-12-31");
        addInpatient(db, "INP5", "E", "2026-03-01");
        addInpatient(db, "INP6", "F", "2026-02-28");
        const ReportResult r = runReportCommand("InpatientMaintenanceMaster", {first, last});
        QCOMPARE(columnValues(r, "PatientID"), patients);
    }

    // Each bad bound must raise DbError before any row is read. The message quotes the text
    // exactly as given, so a blank bound is refused rather than taken as an open end.
    void refusesABoundThatIsNotADate()
    {
        TempDatabase db;
        addInpatient(db, "INP1", "A", "2026-01-31");
        for (const QString &bad : {QString("31/31/2026"), QString(), QString("yesterday")}) {
            try {
                runReportCommand("AdmissionReport", {"2026-01-01", bad});
                // Reached only when runReportCommand returned instead of throwing.
                QFAIL("a text that is not a date ran");
            } catch (const DbError &e) {
                QCOMPARE(e.message(), QStringLiteral("\"%1\" is not a date.").arg(bad));
            }
        }
    }

    // Invoices are inserted out of order, so the descending InvoiceID order below comes from the
    // command itself and not from storage order.
    void textEqualityIgnoresLetterCase()
    {
        TempDatabase db;
        for (const auto &[invoice, status] :
             {std::pair{"IIN0001", "PAID"}, {"IIN0003", "UNPAID"}, {"IIN0002", "PAID"}})
            db.insert("Inpatient_Billing",
                      {{"InvoiceID", invoice}, {"PatientID", "INP1"}, {"BillStatus", status}});
        for (const char *asked : {"PAID", "paid", "Paid"}) {
            // Any letter case of the status selects the same two PAID invoices. The result names
            // the status column "BillStat", not the table's "BillStatus".
            const ReportResult r = runReportCommand("AgingReport", {asked});
            // From the highest invoice to the lowest.
            QCOMPARE(columnValues(r, "InvoiceID"), QStringList({"IIN0002", "IIN0001"}));
            QCOMPARE(columnValues(r, "BillStat"), QStringList({"PAID", "PAID"}));
        }
        // Three appointments: the second is a namesake of the first by letter case only, and the
        // third shares the first's day in a different case.
        db.insert("Channeling_Appointments", {{"FirstName", "Nimal"},
                                              {"LastName", "Perera"},
                                              {"TokenNo", 1},
                                              {"ChosenDay", "Monday"}});
        db.insert("Channeling_Appointments", {{"FirstName", "nimal"},
                                              {"LastName", "PERERA"},
                                              {"TokenNo", 2},
                                              {"ChosenDay", "Tuesday"}});
        db.insert("Channeling_Appointments", {{"FirstName", "Nimal"},
                                              {"LastName", "Silva"},
                                              {"TokenNo", 3},
                                              {"ChosenDay", "monday"}});
        // The receipt is the appointment saved, never a namesake's.
        QCOMPARE(columnValues(runReportCommand("ChannelingReceipt", {"2"}), "TokenNo"),
                 QStringList({"2"}));
        // "Monday" also matches the stored "monday", so tokens 1 and 3 come back, while the
        // Tuesday namesake stays out.
        QCOMPARE(columnValues(runReportCommand("ChannelingMaster", {"Monday"}), "TokenNo"),
                 QStringList({"1", "3"}));
    }

    // The DOC0009 schedule has no matching doctor row, so the join leaves it out and only Ann's
    // schedule remains.
    void joinsDropRowsWithoutTheirPartner()
    {
        TempDatabase db;
        db.insert("Doctors_Maintenance", {{"DoctorID", "DOC0001"}, {"FirstName", "Ann"}});
        db.insert("Doctors_Schedules", {{"DoctorID", "DOC0001"}, {"MondayStartTime", "9:0:0"}});
        db.insert("Doctors_Schedules", {{"DoctorID", "DOC0009"}, {"MondayStartTime", "8:0:0"}});
        const ReportResult r = runReportCommand("DoctorsScheules");
        // The command returns the doctor's first name under the column "FN".
        QCOMPARE(columnValues(r, "FN"), QStringList{"Ann"});
        QCOMPARE(columnValues(r, "MondayStartTime"), QStringList{"9:0:0"});
        // A day never set prints nothing.
        QCOMPARE(columnValues(r, "SundayEndTime"), QStringList{QString()});
    }

    // Rows are ordered by company name and then by patient. "Alpha" (COM0002) comes first, and
    // zeta's three patients follow in ID order.
    void companyPatientsComeByCompanyNameOnePerPatient()
    {
        TempDatabase db;
        db.insert("Companies_Maintenance", {{"CompanyID", "COM0001"}, {"CompanyFullName", "zeta"}});
        db.insert("Companies_Maintenance",
                  {{"CompanyID", "COM0002"}, {"CompanyFullName", "Alpha"}});
        addInpatient(db, "INP1", "A", "2026-01-01", "COM0001");
        addInpatient(db, "INP2", "B", "2026-01-01", "COM0002");
        addInpatient(db, "INP3", "C", "2026-01-01", "COM0001");
        addInpatient(db, "INP4", "D", "2026-01-01", "COM0001");
        // COM0404 has no company row, so INP5 is left out entirely.
        addInpatient(db, "INP5", "E", "2026-01-01", "COM0404");
        const ReportResult r = runReportCommand("IndividualCompanyPatientInpatient");
        QCOMPARE(columnValues(r, "PatientID"), QStringList({"INP2", "INP1", "INP3", "INP4"}));
        QCOMPARE(columnValues(r, "CompanyFullName"),
                 QStringList({"Alpha", "zeta", "zeta", "zeta"}));
    }

    // One payment-details row for OUT1 and three billing rows for the same patient. Two of those
    // rows fall in April, one with a time on the 20th, yet the bill's total must appear once, not
    // once per matching billing row.
    void eachBillOnceHoweverManyPaymentsInTheRange()
    {
        TempDatabase db;
        db.insert("Outpatient_Payment_Details",
                  {{"OverallOutBillID", "OPD0001"}, {"PatientID", "OUT1"}, {"NettTotal", 1500}});
        for (const char *day : {"2026-04-02", "2026-04-20 10:30:00", "2026-05-01"})
            db.insert("Outpatient_Billing", {{"PatientID", "OUT1"}, {"ModDate", day}});
        const ReportResult r = runReportCommand("OutpatientRevenue", {"2026-04-01", "2026-04-30"});
        QCOMPARE(columnValues(r, "NettTotal"), QStringList({"1500"}));
    }

    // The command takes a bill ID and a patient ID; the bill ID column comes back as "Expr1".
    void inpatientInvoiceByBillOrByPatient()
    {
        TempDatabase db;
        for (const auto &[bill, patient] :
             {std::pair{"IPD0001", "INP1"}, {"IPD0002", "INP2"}, {"IPD0003", "INP1"}})
            db.insert("Inpatient_Payment_Details",
                      {{"OverallInBillID", bill}, {"PatientID", patient}});
        // Given only a bill ID, it returns just that bill.
        QCOMPARE(columnValues(runReportCommand("InpatientInvoice", {"IPD0003", ""}), "Expr1"),
                 QStringList{"IPD0003"});
        // Given only a patient ID, it returns all of that patient's bills, in ID order.
        QCOMPARE(columnValues(runReportCommand("InpatientInvoice", {"", "INP1"}), "Expr1"),
                 QStringList({"IPD0001", "IPD0003"}));
        // With neither given, nothing is returned, not every bill.
        QCOMPARE(columnValues(runReportCommand("InpatientInvoice", {"", ""}), "Expr1"),
                 QStringList());
    }

    // Patient, doctor and payment tables all have a FirstName. The payment row carries its own
    // copy, "Copy", which must not be the one the bare name binds.
    void sharedColumnNamesBindTheColumnMeant()
    {
        TempDatabase db;
        db.insert("Doctors_Maintenance",
                  {{"DoctorID", "DOC0001"}, {"FirstName", "Ann"}, {"Surname", "Doc"}});
        addInpatient(db, "INP1", "Bob", "2026-01-01");
        db.insert("Inpatient_Payment_Details", {{"OverallInBillID", "IPD0001"},
                                                {"PatientID", "INP1"},
                                                {"AssignedDoctorID", "DOC0001"},
                                                {"FirstName", "Copy"},
                                                {"TodaysDate", "2026-01-05"}});
        const ReportResult earnings =
            runReportCommand("InpatientDoctorsEarnings", {"2026-01-01", "2026-01-31"});
        // The bare "FirstName" is the patient's, while the doctor's columns keep their table
        // prefix.
        QCOMPARE(columnValues(earnings, "FirstName"), QStringList{"Bob"});
        QCOMPARE(columnValues(earnings, "Doctors_Maintenance.FirstName"), QStringList{"Ann"});
        QCOMPARE(columnValues(earnings, "Doctors_Maintenance.Surname"), QStringList{"Doc"});

        // The discharge row stores an older name than the patient table, so the test can tell
        // which table a column reads.
        db.insert("Discharge_Maintenance", {{"DischargeID", "DIS0001"},
                                            {"PatientID", "INP1"},
                                            {"FirstName", "Old name"},
                                            {"DischargeDate", "2026-01-09"}});
        const ReportResult discharges =
            runReportCommand("DischargeReport", {"2026-01-09", "2026-01-09"});
        // Here too the bare name is the patient's current one, and the discharge row's copy is
        // reached only through its qualified name.
        QCOMPARE(columnValues(discharges, "FirstName"), QStringList{"Bob"});
        QCOMPARE(columnValues(discharges, "Discharge_Maintenance.FirstName"),
                 QStringList{"Old name"});
        // Dates come back formatted by dateText, not as the stored ISO text.
        QCOMPARE(columnValues(discharges, "DischargeDate"),
                 QStringList{dateText(QDate(2026, 1, 9))});
    }

    // ROM0002 is stored before ROM0001 and is returned first, so this command does not sort by ID.
    void rowsComeInTheOrderStoredAndPrintInTheirGeneralForm()
    {
        TempDatabase db;
        db.insert("Rooms_Maintenance", {{"RoomID", "ROM0002"}, {"RoomNo", 12}, {"Booked", 1}});
        db.insert("Rooms_Maintenance", {{"RoomID", "ROM0001"}, {"RoomNo", 7}, {"Booked", 0}});
        const ReportResult r = runReportCommand("RoomsMasterRecord");
        QCOMPARE(columnValues(r, "RoomID"), QStringList({"ROM0002", "ROM0001"}));
        // Stored 1 and 0 print as "True" and "False"; a column never set prints as a null string.
        QCOMPARE(columnValues(r, "Booked"), QStringList({"True", "False"}));
        QCOMPARE(columnValues(r, "AdditionalNotes"), QStringList({QString(), QString()}));
    }

    // The path points into an empty temporary directory at a file that does not exist.
    void theReportConnectionNeverCreatesTheFile()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath("kvr.mdb");
        setDatabasePath(missing);
        try {
            runReportCommand("DepartmentMasterReport");
            QFAIL("a missing database ran");
        } catch (const DbError &e) {
            QCOMPARE(e.message(),
                     QStringLiteral("The database file \"%1\" was not found.").arg(missing));
        }
        // Not even a hidden file may appear, so the failed open must not create the database or
        // any side file.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // Clears the path set above so it does not carry into the next test.
        setDatabasePath({});
    }

    // An unchanged modification time shows that running the report wrote nothing to the file.
    void readsWhatTheProgramCommittedWithoutWriting()
    {
        TempDatabase db;
        db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0001"}});
        const QDateTime before = QFileInfo(db.path()).lastModified();
        QCOMPARE(columnValues(runReportCommand("DepartmentMasterReport"), "DepartmentID"),
                 QStringList{"DEP0001"});
        QCOMPARE(QFileInfo(db.path()).lastModified(), before);
        // A file the program may not write is still read.
        QFile::setPermissions(db.path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QCOMPARE(runReportCommand("DepartmentMasterReport").rows.size(), 1);
        // Gives the owner write access back after the read-only check.
        QFile::setPermissions(db.path(), QFile::ReadOwner | QFile::WriteOwner);
    }

    // The report must run on the program's own open connection, inside its open transaction,
    // without committing or ending it.
    void readsThroughTheProgramsConnectionAndLeavesItAsItWas()
    {
        TempDatabase db;
        db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0001"}});
        std::shared_ptr<Database> connection = currentConnection();
        {
            // Rows not yet committed are seen by the one connection only.
            Transaction t(*connection);
            db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0002"}});
            // DEP0002 is not yet committed, yet the report sees it because it shares the
            // connection.
            QCOMPARE(columnValues(runReportCommand("DepartmentMasterReport"), "DepartmentID"),
                     QStringList({"DEP0001", "DEP0002"}));
            // The write is still open, and undone as a whole by its rollback.
            QVERIFY(connection->inTransaction());
            QVERIFY(!sqlite3_get_autocommit(connection->handle()));
        }
        // Leaving the scope without commit rolled the transaction back, and the report had not
        // left it in a transaction.
        QVERIFY(sqlite3_get_autocommit(connection->handle()));
        QCOMPARE(columnValues(runReportCommand("DepartmentMasterReport"), "DepartmentID"),
                 QStringList{"DEP0001"});
        QVERIFY(sqlite3_get_autocommit(connection->handle()));
        // A refused parameter ends the read too: the next write begins as ever.
        QVERIFY_THROWS_EXCEPTION(DbError, runReportCommand("AdmissionReport", {"x", "y"}));
        QVERIFY(sqlite3_get_autocommit(connection->handle()));
        // A fresh transaction still opens and commits, so two rows remain: DEP0001 and DEP0003,
        // since DEP0002 was rolled back.
        Transaction t(*connection);
        db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0003"}});
        t.commit();
        QCOMPARE(db.scalar("SELECT count(*) FROM Departments_Maintenance").toInt(), 2);
        // The report must not replace the connection it borrowed.
        QCOMPARE(connection, currentConnection());
    }

    // While a ReportQuery is alive, it keeps one read open across its count and its rows.
    void countsAndReadsOneStateOfTheFile()
    {
        TempDatabase db;
        for (const char *id : {"DEP0001", "DEP0002"})
            db.insert("Departments_Maintenance", {{"DepartmentID", id}});
        {
            ReportQuery query("DepartmentMasterReport");
            QCOMPARE(query.count(), 2);
            // Another program adding a row between the count and the rows is kept out until
            // the report has read them.
            sqlite3 *other = nullptr;
            // A second, separate SQLite connection stands in for another program.
            QCOMPARE(sqlite3_open(db.path().toUtf8().constData(), &other), SQLITE_OK);
            const int added = sqlite3_exec(
                other, "INSERT INTO Departments_Maintenance (DepartmentID) VALUES ('DEP0003')",
                nullptr, nullptr, nullptr);
            // Closes the handle before the comparison, so a failed QCOMPARE does not leave it
            // open.
            sqlite3_close(other);
            // SQLITE_BUSY means the write was held off by the read the query still holds.
            QCOMPARE(added, SQLITE_BUSY);
            QStringList read;
            // next() returns a pointer to the following row and null once the rows are exhausted.
            while (const QStringList *row = query.next())
                read << row->at(query.column("DepartmentID"));
            QCOMPARE(read, QStringList({"DEP0001", "DEP0002"}));
        }
        // The query went out of scope above, so its read is over and this insert succeeds.
        db.insert("Departments_Maintenance", {{"DepartmentID", "DEP0003"}});
        // The next report reads the file as it is now.
        QCOMPARE(ReportQuery("DepartmentMasterReport").count(), 3);
    }

    void printsStraightFromTheCommand()
    {
        TempDatabase db;
        // All 120 inserts go in one commit. The IDs are zero-padded to four digits, DEP0001 to
        // DEP0120.
        db.inOneCommit([&db] {
            for (int i = 1; i <= 120; ++i)
                db.insert(
                    "Departments_Maintenance",
                    {{"DepartmentID", QStringLiteral("DEP%1").arg(i, 4, 10, QLatin1Char('0'))}});
        });
        const Layout &layout = *findLayout("RptDepartmentMaster");
        RenderContext context;
        context.paper = QSize(12240, 15840);
        // The page count comes from laying out the command's rows directly with the same context.
        const qsizetype expected =
            layOutReport(layout, runReportCommand(layout.command), context).pages.size();
        // More than two pages, so the comparison below also covers page breaks.
        QVERIFY(expected > 2);
        QTemporaryDir dir;
        QPdfWriter writer(dir.filePath("report.pdf"));
        writer.setPageSize(QPageSize(QPageSize::Letter));
        // printCommandReport is given no rows. It runs the layout's command itself and returns the
        // number of pages printed, which must match the layout done above.
        QCOMPARE(printCommandReport(writer, layout, {}, context), expected);
        // Printing must also end its read and leave the connection outside any transaction.
        QVERIFY(sqlite3_get_autocommit(currentConnection()->handle()));
    }

    void everyLayoutBindsColumnsItsCommandReturns()
    {
        TempDatabase db;
        QSet<QString> commandsUsed;
        // No command may return the same column name twice, because a duplicate would make the set
        // smaller than the list.
        for (const ReportCommand &c : reportCommands()) {
            const QStringList columns = reportCommandColumns(c.name);
            QCOMPARE(QSet<QString>(columns.begin(), columns.end()).size(), columns.size());
        }
        for (const Layout &l : allLayouts()) {
            // Every layout names an existing command, and no two layouts share one.
            QVERIFY2(findReportCommand(l.command), qPrintable(l.name));
            QVERIFY2(!commandsUsed.contains(l.command), qPrintable(l.command));
            commandsUsed << l.command;
            const QStringList columns = reportCommandColumns(l.command);
            // Declared outside the section loop, so control names must be unique across the whole
            // layout, not just within one section.
            QSet<QString> names;
            // Sections are stored in this fixed order, which is not numeric order.
            const QStringList sectionNames = {"Section4", "Section2", "Section1", "Section3",
                                              "Section5"};
            for (int s = 0; s < 5; ++s) {
                QCOMPARE(l.sections[size_t(s)].name, sectionNames[s]);
                for (const Control &c : l.sections[size_t(s)].controls) {
                    QVERIFY2(!names.contains(c.name), qPrintable(l.name + ": " + c.name));
                    names << c.name;
                    // Only text boxes and functions bind a column, and each must be one the
                    // command returns; other control kinds are not checked.
                    if (c.kind == ControlKind::TextBox || c.kind == ControlKind::Function)
                        QVERIFY2(columns.contains(c.column),
                                 qPrintable(l.name + ": " + c.name + " binds " + c.column));
                    // Each control must lie inside the layout's width and its own section's
                    // height.
                    QVERIFY2(c.rect.x() >= 0 && c.rect.x() + c.rect.width() <= l.width,
                             qPrintable(l.name + ": " + c.name + " leaves the report width"));
                    QVERIFY2(c.rect.y() >= 0 &&
                                 c.rect.y() + c.rect.height() <= l.sections[size_t(s)].height,
                             qPrintable(l.name + ": " + c.name + " leaves its section"));
                }
            }
        }
        // Every command is run: bound by one layout, or a document's lookup of a saved row.
        for (const ReportCommand &c : reportCommands()) {
            const QString name = QLatin1StringView(c.name);
            // A command no layout binds must end in "OfKey".
            QVERIFY2(commandsUsed.contains(name) || name.endsWith(u"OfKey"), c.name);
        }
    }
};

// Generates main() for this test class; the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(tst_ReportCommands)
#include "tst_ReportCommands.moc"
