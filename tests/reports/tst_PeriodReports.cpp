// The patient, treatment, revenue, bill-status and channeling reports and the invoices and
// receipts: their rows, counts and pages against a small hospital.

#include "ReportSupport.h"
#include "TestSupport.h"
#include "common/Seams.h"
#include "data/Clock.h"
#include "data/Values.h"
#include "reports/Documents.h"
#include "reports/ReportCommands.h"
#include "reports/ReportPainter.h"
#include "reports/Reports.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Seeds the temporary database with one room, one inpatient and one outpatient, and their
// admissions, discharge, treatments, bills, invoices and channeling appointments, all dated inside
// the `march` range. Every expected value and count in the tests below comes from these rows.
void fillHospital(TempDatabase &db)
{
    // The admissions report prints this RoomNo of 12 as txtRoomNo, reached through ADM0001's
    // RoomID.
    db.insert("Rooms_Maintenance", {{"RoomID", "ROM0001"}, {"RoomNo", 12}});
    db.insert("Inpatients_Maintenance", {{"PatientID", "INP0001"},
                                         {"FirstName", "Nimal"},
                                         {"Surname", "Perera"},
                                         {"Address", "12 Temple Road, Kandy"},
                                         {"CompanyName", "Lanka Tiles PLC"},
                                         {"ModDate", "2026-03-05 10:00:00"}});
    db.insert("Outpatients_Maintenance", {{"PatientID", "OUT0001"},
                                          {"FirstName", "Sunil"},
                                          {"Surname", "Silva"},
                                          {"ModDate", "2026-03-06 09:00:00"}});
    // ADM0001 joins to ROM0001, so it passes the room join. ADM0002 below names a room that was
    // never inserted.
    db.insert("Inpatients_Admission", {{"AdmissionID", "ADM0001"},
                                       {"PatientID", "INP0001"},
                                       {"RoomID", "ROM0001"},
                                       {"AdmissionDate", "2026-03-05"}});
    // An admission whose room is gone is neither listed nor counted.
    db.insert("Inpatients_Admission", {{"AdmissionID", "ADM0002"},
                                       {"PatientID", "INP0001"},
                                       {"RoomID", "ROM0404"},
                                       {"AdmissionDate", "2026-03-06"}});
    // The only CompanyName seeded is on the inpatient row, so the discharge report's
    // txtCompanyName has to reach it through PatientID.
    db.insert("Discharge_Maintenance", {{"DischargeID", "DIS0001"},
                                        {"AdmissionID", "ADM0001"},
                                        {"PatientID", "INP0001"},
                                        {"DischargeDate", "2026-03-10"}});
    // Two medicines of one patient: two blocks, a count of 2.
    for (const char *id : {"MTR0001", "MTR0002"})
        db.insert("Medical_Treatments", {{"TreatmentID", id},
                                         {"PatientID", "INP0001"},
                                         {"MedicineName", "Paracetamol"},
                                         {"DateOfIssue", "2026-03-06"}});
    // This outpatient medicine, together with the inpatient and outpatient services below, gives
    // each of those three treatment reports exactly one row.
    db.insert(
        "Medical_Treatments_Out",
        {{"TreatmentID", "OMT0001"}, {"PatientID", "OUT0001"}, {"DateOfIssue", "2026-03-06"}});
    db.insert(
        "Service_Treatments",
        {{"TreatmentID", "STR0001"}, {"PatientID", "INP0001"}, {"TreatmentDate", "2026-03-06"}});
    db.insert(
        "Service_Treatments_Out",
        {{"TreatmentID", "OST0001"}, {"PatientID", "OUT0001"}, {"TreatmentDate", "2026-03-06"}});
    // The earnings report prints ChannelingCharges of 1200 once for each inpatient bill naming
    // DOC0001, so the test expects three values of 1200.
    db.insert("Doctors_Maintenance",
              {{"DoctorID", "DOC0001"}, {"FirstName", "Kamala"}, {"ChannelingCharges", 1200}});
    // The admission's bill saved at three visits, and a second patient's.
    for (const auto &[bill, nett] :
         {std::pair{"IPD0001", 1000}, std::pair{"IPD0002", 1800}, std::pair{"IPD0003", 2500}})
        db.insert("Inpatient_Payment_Details", {{"OverallInBillID", bill},
                                                {"AdmissionID", "ADM0001"},
                                                {"PatientID", "INP0001"},
                                                {"FirstName", "Nimal"},
                                                {"AssignedDoctorID", "DOC0001"},
                                                {"AdmissionDate", "2026-03-05"},
                                                {"TodaysDate", "2026-03-07"},
                                                {"NettTotal", nett}});
    // This is the only outpatient bill, with a nett total of 1500. The outpatient revenue report
    // lists it, and outpatient invoice 1 prints it as OPD0001.
    db.insert("Outpatient_Payment_Details", {{"OverallOutBillID", "OPD0001"},
                                             {"PatientID", "OUT0001"},
                                             {"FirstName", "Sunil"},
                                             {"NettTotal", 1500}});
    // Each invoice ID ends with the last character of its date string, day[9], so the two rows
    // become OIN0006 and OIN0008. The receipt tests ask for OIN0006 by ID and for the second
    // invoice by number 2, expecting OIN0008.
    for (const char *day : {"2026-03-06", "2026-03-08"})
        db.insert("Outpatient_Billing", {{"InvoiceID", QString("OIN000") + day[9]},
                                         {"PatientID", "OUT0001"},
                                         {"PatientName", "Sunil Silva"},
                                         {"ModDate", day}});
    // This is the only inpatient invoice. The aging report, filtered on "UNPAID", lists it, and
    // inpatient receipt 1 prints it.
    db.insert("Inpatient_Billing", {{"InvoiceID", "IIN0001"},
                                    {"PatientID", "INP0001"},
                                    {"PatientName", "Nimal Perera"},
                                    {"BillStatus", "UNPAID"}});
    // Both appointments fall on Monday under the same first and last name, with tokens 1 and 2.
    // Because the name matches twice, receipt 2 must pick its row by number rather than by name.
    for (int i = 1; i <= 2; ++i)
        db.insert("Channeling_Appointments", {{"FirstName", "Nimal"},
                                              {"LastName", "Perera"},
                                              {"TokenNo", i},
                                              {"ChosenDay", "Monday"},
                                              {"DoctorID", "DOC0001"}});
}

// The start and end dates that cover every seeded row. eachLayoutPaintsAPage indexes it by a date
// parameter's position: first the start, then the end.
const QStringList march = {"2026-03-01", "2026-03-31"};

// The first page of a layout laid out for these parameters, on the default paper.
Page firstPage(const QString &layout, const QStringList &parameters)
{
    // An unknown layout gives a default Page. On that page rectOf finds nothing and returns an
    // empty rectangle for every control.
    const Layout *l = findLayout(layout);
    if (!l)
        return {};
    // Runs the layout's command with the parameters and lays out the rows with an empty render
    // context. pages.value(0) yields a default Page when the layout produced no pages.
    const PageModel m = layOutReport(*l, runReportCommand(l->command, parameters), {});
    return m.pages.value(0);
}

// Where a control of the page stands; an empty rectangle when it is not on the page.
QRect rectOf(const Page &page, const QString &control)
{
    const QList<PageItem> items = page.itemsOf(control);
    // Only the first item counts, so for a control repeated per row this is its place in the first
    // block.
    return items.isEmpty() ? QRect() : items.first().rect;
}

// Counts the pixels whose gray level is below 160 on the 0 to 255 scale. This is how a painted
// page is told apart from a blank white one.
int darkPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 160;
    return n;
}

} // namespace

// Each test slot runs between init and cleanup, on a freshly filled database with a pinned clock.
// Report previews never open a window: init's handler records each preview's print function and
// page model. The tests then read those pages back by layout name, or call the recorded print
// function with a real printer.
class tst_PeriodReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDatabase> m_db;
    // Calling an entry paints that preview into the given printer and returns an error text. The
    // tests expect it to be empty.
    QList<std::function<QString(QPrinter *)>> m_paints; // each preview's print
    // Keeps every shown page model, so a test can fetch the most recent one for a layout through
    // last().
    ShownReports m_shown;

private slots:
    void init()
    {
        // Pinning the clock keeps the printed date and time in headers from varying between runs.
        // The database is rebuilt after it, so rows a previous test added or broke never reach
        // this one.
        pinClock(QDateTime(QDate(2026, 12, 14), QTime(17, 30, 0)));
        m_db = std::make_unique<TempDatabase>();
        fillHospital(*m_db);
        m_paints.clear();
        // Replaces the preview window. The handler records the print function and pages, then
        // returns nullptr, so no widget is shown.
        setReportPreviewHandler([this](const QString &, const auto &pages) -> QWidget * {
            m_paints << pages.print;
            m_shown.keep(pages);
            return nullptr;
        });
    }

    void cleanup()
    {
        // Undoes init: it restores the default preview handler, drops the kept pages and the
        // database, and unpins the clock with an empty date-time.
        setReportPreviewHandler({});
        m_shown.clear();
        m_db.reset();
        pinClock({});
    }

    // Each row names a layout and its parameters, a value box whose printed texts must equal the
    // list in order, and the text expected from the fncTotal count box.
    void eachReportListsItsRowsAndCountsThem_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("parameters");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("count");
        QTest::newRow("inpatients") << "RptInpatientMaster" << march << "txtAddress"
                                    << QStringList{"12 Temple Road, Kandy"} << "1";
        QTest::newRow("outpatients")
            << "RptOutpatientMaster" << march << "txtFirstName" << QStringList{"Sunil"} << "1";
        QTest::newRow("admissions with their room")
            << "RptPatientAdmission" << march << "txtRoomNo" << QStringList{"12"} << "1";
        QTest::newRow("discharges") << "RptPatientDischarge" << march << "txtCompanyName"
                                    << QStringList{"Lanka Tiles PLC"} << "1";
        QTest::newRow("two medicines, two blocks")
            << "RptINPatientMedicalTreatment" << march << "txtTreatmentID"
            << QStringList{"MTR0001", "MTR0002"} << "2";
        QTest::newRow("outpatient medicines") << "RptOUTPatientMedicalTreatment" << march
                                              << "txtTreatmentID" << QStringList{"OMT0001"} << "1";
        QTest::newRow("inpatient services") << "RptINPatientServiceTreatment" << march
                                            << "txtTreatmentID" << QStringList{"STR0001"} << "1";
        QTest::newRow("outpatient services") << "RptOUTPatientServiceTreatment" << march
                                             << "txtTreatmentID" << QStringList{"OST0001"} << "1";
        // The range starts after every medical treatment's issue day, so the report has no rows,
        // prints no boxes and counts 0.
        QTest::newRow("a range before the rows")
            << "RptINPatientMedicalTreatment" << QStringList{"2026-03-07", "2026-03-31"}
            << "txtTreatmentID" << QStringList{} << "0";
        // The three inpatient bills share ADM0001, yet only IPD0003's 2500 appears. The revenue
        // report therefore keeps one row per admission, taken from its last bill.
        QTest::newRow("an admission once, by its latest bill")
            << "RptInpatientRevenue" << march << "txtNettTotal" << QStringList{"2500"} << "1";
        QTest::newRow("a bill once, however many payments")
            << "RptOutpatientRevenue" << march << "txtNettTotal" << QStringList{"1500"} << "1";
        // Unlike revenue, the earnings report keeps all three bills, and each carries the doctor's
        // 1200.
        QTest::newRow("doctors' earnings: each bill")
            << "RptInpatientDoctorsEarnings" << march << "txtChannelingCharges"
            << QStringList{"1200", "1200", "1200"} << "3";
        // RptAging and RptChannelingMaster each take a single non-date parameter: the bill status
        // and the chosen day.
        QTest::newRow("bill status") << "RptAging" << QStringList{"UNPAID"} << "txtPatientName"
                                     << QStringList{"Nimal Perera"} << "1";
        QTest::newRow("channeling day") << "RptChannelingMaster" << QStringList{"Monday"}
                                        << "txtTokenNo" << QStringList{"1", "2"} << "2";
    }

    void eachReportListsItsRowsAndCountsThem()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, parameters);
        QFETCH(QString, box);
        QFETCH(QStringList, values);
        QFETCH(QString, count);
        // An empty string means showLayout succeeded. The page model is not returned; it comes
        // back through the preview handler into m_shown.
        QCOMPARE(showLayout(layout, parameters), QString());
        const PageModel m = m_shown.last(layout);
        QCOMPARE(printed(m, box), values);
        QCOMPARE(printed(m, "fncTotal"), QStringList{count});
        // The page label reads "Page 1 out of N", where N is the model's page count, so the
        // footer's total is checked against the pages actually laid out.
        QCOMPARE(printed(m, "lblPageNumber").first(),
                 QStringLiteral("Page 1 out of %1").arg(m.pages.size()));
    }

    void theInvoicesAndReceiptsPrintTheRowSaved()
    {
        // A single invoice, nearly a page tall, is one page.
        QVERIFY(showInpatientInvoice(2));
        PageModel m = m_shown.last("RptInpatientInvoice");
        QCOMPARE(printed(m, "txtNettTotal"), QStringList{"1800"});
        QCOMPARE(printed(m, "lblPageNumber"), QStringList{"Page 1 out of 1"});
        // The patient's three bills: one block each, each continuing over its page end.
        QCOMPARE(showLayout("RptInpatientInvoice", {QString(), "INP0001"}), QString());
        m = m_shown.last("RptInpatientInvoice");
        QCOMPARE(printed(m, "txtNettTotal"), QStringList({"1000", "1800", "2500"}));
        QCOMPARE(printed(m, "lblPageNumber"),
                 QStringList({"Page 1 out of 3", "Page 2 out of 3", "Page 3 out of 3"}));

        QVERIFY(showOutpatientInvoice(1));
        QCOMPARE(printed(m_shown.last("RptOutpatientInvoice"), "txtOverallOutBillID"),
                 QStringList{"OPD0001"});
        QVERIFY(showInpatientReceipt(1));
        QCOMPARE(printed(m_shown.last("RptInpatientReceipt"), "txtInvoiceID"),
                 QStringList{"IIN0001"});
        // Number 2 picks the second outpatient invoice, OIN0008. This receipt has no page-number
        // label, so printed returns an empty list for it.
        QVERIFY(showOutpatientReceipt(2));
        m = m_shown.last("RptOutpatientReceipt");
        QCOMPARE(printed(m, "txtInvoiceID"), QStringList{"OIN0008"});
        QCOMPARE(m.pages.size(), 1);
        QVERIFY(printed(m, "lblPageNumber").isEmpty());
        // Two appointments under one name: the receipt is the one just saved.
        QVERIFY(showChannelingReceipt(2));
        m = m_shown.last("RptChannelingReceipt");
        QCOMPARE(printed(m, "txtTokenNo"), QStringList{"2"});
        QCOMPARE(printed(m, "lblPageNumber"), QStringList{"Page 1 out of 1"});
    }

    // The page header lines from top to bottom, as each layout orders them.
    void pageHeadersStandInTheirOrder_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QStringList>("parameters");
        // The range is far wider than the seeded dates, so the dated layouts have rows and their
        // headers appear on page one.
        const QStringList range{"2000-01-01", "2100-12-31"};
        QTest::newRow("discharges") << "RptPatientDischarge"
                                    << QStringList{"lblTitle", "lblDate1", "lblPrintTime"} << range;
        QTest::newRow("doctors' earnings")
            << "RptInpatientDoctorsEarnings"
            << QStringList{"lblTitle", "lblPrintDate", "lblDate1", "lblPrintTime", "lblGroup1"}
            << range;
        // These are not header lines. In RptAging the status box stands below the strip, and the
        // strip stands below the balance owing.
        QTest::newRow("aging, status framed below the payment")
            << "RptAging" << QStringList{"txtBalanceOwing", "shpStrip", "txtBillStatus"}
            << QStringList{"UNPAID"};
        QTest::newRow("admissions, title below")
            << "RptPatientAdmission" << QStringList{"lblDate1", "lblTitle"} << range;
        QTest::newRow("channeling receipt, banner below the title")
            << "RptChannelingReceipt"
            << QStringList{"lblPrintDate", "lblPrintTime", "lblTitle", "lblBanner", "lblGroup1"}
            << QStringList{"1"};
    }

    void pageHeadersStandInTheirOrder()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, order);
        QFETCH(QStringList, parameters);
        const Layout *l = findLayout(layout);
        QVERIFY(l);
        const PageModel m =
            layOutReport(*l, runReportCommand(l->command, parameters), RenderContext{});
        QVERIFY(!m.pages.isEmpty());
        // Each listed control's first item must start strictly lower than the previous one's top.
        // The starting value of -1 lets the first control pass even at top 0.
        int above = -1;
        for (const QString &name : order) {
            const QList<PageItem> items = m.pages[0].itemsOf(name);
            QVERIFY2(!items.isEmpty(), qPrintable(name));
            QVERIFY2(items.first().rect.top() > above, qPrintable(name));
            above = items.first().rect.top();
        }
    }

    // In every invoice and receipt each value stands inside one frame, and no two frames overlap.
    void theDocumentsFrameEveryValue_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("parameters");
        QTest::newRow("inpatient invoice") << "RptInpatientInvoice" << QStringList{"IPD0001", ""};
        QTest::newRow("outpatient invoice") << "RptOutpatientInvoice" << QStringList{"OPD0001"};
        QTest::newRow("inpatient receipt") << "RptInpatientReceipt" << QStringList{"IIN0001"};
        QTest::newRow("outpatient receipt") << "RptOutpatientReceipt" << QStringList{"OIN0006"};
        QTest::newRow("channeling receipt") << "RptChannelingReceipt" << QStringList{"1"};
    }

    // A frame is any shape without a valid fill, so filled shapes are left out. Every pair of
    // frames must be disjoint, and each text box must lie inside exactly one frame. The minimums
    // of 2 frames and 10 boxes keep a nearly empty page from passing trivially.
    void theDocumentsFrameEveryValue()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, parameters);
        const Page page = firstPage(layout, parameters);
        QList<QRect> frames;
        for (const PageItem &i : page.items)
            if (i.control->kind == ControlKind::Shape && !i.control->fill.isValid())
                frames << i.rect;
        QVERIFY(frames.size() >= 2);
        for (qsizetype a = 0; a < frames.size(); ++a)
            for (qsizetype b = a + 1; b < frames.size(); ++b)
                QVERIFY2(!frames[a].intersects(frames[b]),
                         qPrintable(QStringLiteral("frames %1 and %2").arg(a).arg(b)));
        int boxes = 0;
        for (const PageItem &i : page.items) {
            if (i.control->kind != ControlKind::TextBox)
                continue;
            ++boxes;
            // QRect::contains with a rectangle is true only when the box lies wholly within the
            // frame.
            const auto holds = [&](const QRect &f) { return f.contains(i.rect); };
            QVERIFY2(std::count_if(frames.cbegin(), frames.cend(), holds) == 1,
                     qPrintable(i.control->name));
        }
        QVERIFY(boxes >= 10);
    }

    // The inpatient invoice's costs: the charges in one frame, the totals in another below it,
    // and the nett total at the right-hand end level with the length of stay.
    void theInpatientInvoiceFramesChargesAndTotals()
    {
        const Page page = firstPage("RptInpatientInvoice", {"IPD0001", ""});
        // rectOf returns an empty rectangle for a missing control, and contains is false with an
        // empty rectangle on either side. A missing frame or box therefore fails the checks below
        // instead of passing them.
        const QRect details = rectOf(page, "shpGroup1");
        const QRect charges = rectOf(page, "shpGroup2");
        const QRect totals = rectOf(page, "shpGroup2Frame2");
        const QRect strip = rectOf(page, "shpStrip");
        for (const char *box :
             {"txtDoctorsCharges", "txtMedicalTreatementCharges", "txtServiceTreatementCharges",
              "txtRoomCharges", "txtHospitalCharges"})
            QVERIFY2(charges.contains(rectOf(page, box)), box);
        for (const char *box : {"txtTotal", "txtVAT", "txtDiscount"})
            QVERIFY2(totals.contains(rectOf(page, box)), box);
        // The required order from top to bottom is charges frame, totals frame, strip. The patient
        // details frame must lie entirely left of the charges.
        QVERIFY(totals.top() > charges.bottom());
        QVERIFY(strip.top() > totals.bottom());
        QVERIFY(charges.left() > details.right());
        QVERIFY(strip.contains(rectOf(page, "txtNettTotal")));
        // Equal tops put the nett total and its label on the same line as the length of stay and
        // its label.
        QCOMPARE(rectOf(page, "txtNettTotal").top(), rectOf(page, "txtLengthOfStay").top());
        QCOMPARE(rectOf(page, "lblNettTotal").top(), rectOf(page, "lblLengthOfStay").top());
        QVERIFY(rectOf(page, "lblNettTotal").left() > details.right());
        // The block's frames end together at its foot.
        QCOMPARE(strip.bottom(), details.bottom());
    }

    // The doctors' earnings strip stands below the charges and the patient, not the doctor: it
    // starts where the middle group does and ends with the right one, one pair a line when one
    // line leaves its values too little room.
    void theEarningsStripStandsBelowTheChargesAndThePatient()
    {
        const Page page = firstPage("RptInpatientDoctorsEarnings", march);
        const QRect doctor = rectOf(page, "shpGroup1");
        const QRect charges = rectOf(page, "shpGroup2");
        const QRect patient = rectOf(page, "shpGroup3");
        const QRect strip = rectOf(page, "shpStrip");
        // Without this check, a missing strip would make the comparisons below run against an
        // empty rectangle.
        QVERIFY(!strip.isEmpty());
        QCOMPARE(strip.left(), charges.left());
        QCOMPARE(strip.right(), patient.right());
        QVERIFY(strip.left() > doctor.right());
        QVERIFY(strip.top() > charges.bottom());
        for (const char *box :
             {"lblTodaysDate", "txtTodaysDate", "lblDoctorsCharges", "txtDoctorsCharges"})
            QVERIFY2(strip.contains(rectOf(page, box)), box);
        const QRect date = rectOf(page, "txtTodaysDate");
        const QRect total = rectOf(page, "txtDoctorsCharges");
        // Each value box keeps a width of at least 1500. At that width the date and total pairs
        // are expected on separate lines, with the total below the date and both labels starting
        // at the same left edge.
        QVERIFY(date.width() >= 1500 && total.width() >= 1500);
        QVERIFY2(total.top() > date.bottom(), "the two pairs on two lines");
        QCOMPARE(rectOf(page, "lblTodaysDate").left(), rectOf(page, "lblDoctorsCharges").left());
    }

    // A rule across the doctor group of the channeling receipt, near the foot of its frame.
    void theChannelingReceiptRulesTheDoctorGroup()
    {
        const Page page = firstPage("RptChannelingReceipt", {"1"});
        const QRect doctor = rectOf(page, "shpGroup2");
        const QRect charges = rectOf(page, "txtChannelingCharges");
        QList<QRect> rules;
        // A rule is a Line control of zero height whose left end lies inside the doctor frame.
        // Exactly one such line is expected.
        for (const PageItem &i : page.items)
            if (i.control->kind == ControlKind::Line && i.rect.height() == 0 &&
                doctor.contains(i.rect.topLeft()))
                rules << i.rect;
        QCOMPARE(rules.size(), 1);
        QVERIFY(rules[0].top() > charges.bottom());
        // The rule must lie below the channeling charges and within 285 units of the frame's foot.
        // Its right end must also be inside the frame, and it must span more than nine tenths of
        // the frame's width.
        QVERIFY(doctor.bottom() - rules[0].top() <= 285);
        QVERIFY(doctor.contains(rules[0].topRight()));
        QVERIFY(rules[0].width() > doctor.width() * 9 / 10);
    }

    // A failed print shows the description followed at once by its number: SQLite's result
    // code, or the program's own number where the database gave none.
    void aFailedPrintShowsItsNumber_data()
    {
        QTest::addColumn<int>("document");
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<QString>("expected");
        // The number follows the description directly, with no separator. In notADatabase, %1 is
        // replaced with the database path by the test's arg call.
        const QString gone = "The saved row to print was not found.9999";
        const QString notADatabase =
            QStringLiteral("The database file \"%1\" cannot be used: The database could not run "
                           "a query: file is not a database.26");
        const char *names[] = {"inpatient invoice", "outpatient invoice", "inpatient receipt",
                               "outpatient receipt", "channeling receipt"};
        // Five documents with two failure rows each. The index d must follow the same order as the
        // print array in the test function.
        for (int d = 0; d < 5; ++d) {
            QTest::addRow("%s, row gone", names[d]) << d << false << gone;
            QTest::addRow("%s, not a database", names[d]) << d << true << notADatabase;
        }
    }

    void aFailedPrintShowsItsNumber()
    {
        QFETCH(int, document);
        QFETCH(bool, foreign);
        QFETCH(QString, expected);
        const std::function<bool(qint64)> print[] = {showInpatientInvoice, showOutpatientInvoice,
                                                     showInpatientReceipt, showOutpatientReceipt,
                                                     showChannelingReceipt};
        const QString path = m_db->path();
        // The real file is moved aside and 4096 'x' bytes are written at its path, so the path
        // exists but holds no database. The original is restored right after the print call,
        // before any check, so a failing QVERIFY cannot leave the file broken.
        if (foreign) {
            QFile::rename(path, path + ".away");
            QFile garbage(path);
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            garbage.write(QByteArray(4096, 'x'));
        }
        MessageRecorder messages;
        // Row 99 is beyond every seeded row in each document's table, which gives the row-gone
        // case. Row 1 exists, so in the foreign case only the broken file can cause the failure.
        const bool shown = print[document](foreign ? 1 : 99);
        if (foreign) {
            QFile::remove(path);
            QFile::rename(path + ".away", path);
        }
        QVERIFY(!shown);
        QCOMPARE(messages.texts(), QStringList{expected.arg(path)});
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
        // A failed print must not reach the preview handler, so no print function is recorded.
        QVERIFY(m_paints.isEmpty());
    }

    // A report saved from its preview as a PDF file carries its title and the program's name.
    void aSavedPdfNamesTheReportAndTheProgram_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("parameters");
        QTest::addColumn<QString>("title");
        QTest::newRow("a report") << "RptInpatientMaster" << march << "INPATIENT MASTER RECORD";
        QTest::newRow("a receipt")
            << "RptChannelingReceipt" << QStringList{"1"} << "CHANNELING RECEIPT";
        QTest::newRow("a master list")
            << "RptDoctorsMaster" << QStringList{} << "DOCTORS MASTER RECORD";
    }

    void aSavedPdfNamesTheReportAndTheProgram()
    {
        QFETCH(QString, layout);
        QFETCH(QStringList, parameters);
        QFETCH(QString, title);
        // The application name is expected to appear in the PDF's Creator entry.
        QCoreApplication::setApplicationName(QStringLiteral("Halvern Carewell HMS"));
        QCOMPARE(showLayout(layout, parameters), QString());
        QCOMPARE(m_paints.size(), 1);
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("saved.pdf"));
        // Paints the single recorded preview into the PDF printer. An empty return means success.
        QCOMPARE(m_paints.first()(&printer), QString());
        QFile f(dir.filePath("saved.pdf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        // The document information holds its texts as UTF-16 behind a byte-order mark.
        const auto pdfText = [](const QString &text) {
            // The bytes FE FF are the big-endian byte-order mark. Each character is then appended
            // high byte first, matching how the PDF's document information strings are compared.
            QByteArray out("\xFE\xFF");
            for (const QChar c : text)
                out.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
            return out;
        };
        const auto entry = [&pdf](const QByteArray &key) {
            // Returns the bytes from "/Key" up to the next ')', which covers the key and its
            // string value. It returns an empty array when the key is absent.
            const qsizetype at = pdf.indexOf("/" + key);
            return at < 0 ? QByteArray() : pdf.mid(at, pdf.indexOf(')', at) - at);
        };
        QVERIFY2(entry("Title").contains(pdfText(title)), entry("Title").constData());
        QVERIFY2(entry("Creator").contains(pdfText("Halvern Carewell HMS")),
                 entry("Creator").constData());
    }

    // One page of each layout, painted into a PDF and an image: never blank.
    void eachLayoutPaintsAPage()
    {
        QTemporaryDir dir;
        const QString looks = qEnvironmentVariable("REPORT_PICTURES");
        // Every period and document layout is shown with its command's parameters, printed to a
        // Letter PDF and painted into an image.
        for (const Layout &l : periodLayouts() + documentLayouts()) {
            QStringList parameters;
            // Builds one parameter per parameter kind of the command. Date kinds take the start
            // and then the end of march by position; all others stay empty. The chain below
            // replaces the whole list for commands that need a specific status, day or ID.
            for (ParameterKind kind : findReportCommand(l.command)->parameters)
                parameters << (kind == ParameterKind::Date ? march[parameters.size()] : "");
            if (l.command == "AgingReport")
                parameters = {"UNPAID"};
            else if (l.command == "ChannelingMaster")
                parameters = {"Monday"};
            else if (l.command == "InpatientInvoice")
                parameters = {"IPD0003", ""};
            else if (l.command == "ChannelingReceipt")
                parameters = {"1"};
            else if (l.command.endsWith("Receipt"))
                parameters = {l.command.startsWith("In") ? "IIN0001" : "OIN0006"};
            else if (l.command == "OutpatientInvoice")
                parameters = {"OPD0001"};
            // Clearing here makes first() below refer to this layout's print function and not an
            // earlier one.
            m_paints.clear();
            // The third argument sets label texts: the two dates and, as lblbillstat, the first
            // parameter.
            QCOMPARE(showLayout(l.name, parameters,
                                {{"lblDate1", "3/1/2026"},
                                 {"lblDate2", "3/31/2026"},
                                 {"lblbillstat", parameters.value(0)}}),
                     QString());
            const PageModel m = m_shown.last(l.name);
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setPageSize(QPageSize(QPageSize::Letter));
            const QString pdf = dir.filePath(l.name + ".pdf");
            printer.setOutputFileName(pdf);
            QCOMPARE(m_paints.first()(&printer), QString());
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // Matches "/Type /Page" but not "/Pages" because of the trailing [^s]. The count of
            // matches must equal the page model's page count.
            static const QRegularExpression page("/Type\\s*/Page[^s]");
            QCOMPARE(QString::fromLatin1(f.readAll()).count(page), m.pages.size());
            // Dividing the paper size by ten and scaling the painter by 0.1 renders the first page
            // at a tenth of its layout size.
            QImage image(m.paper / 10, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(0.1, 0.1);
            paintPage(painter, m.pages.first());
            painter.end();
            // A threshold above 2000 dark pixels is what this test treats as not blank.
            QVERIFY2(darkPixels(image) > 2000, qPrintable(l.name));
            // A value box of the first row carries its value on the first page.
            bool valued = false;
            for (const PageItem &i : m.pages.first().items)
                valued |= i.control->kind == ControlKind::TextBox && !i.text.isEmpty();
            QVERIFY2(valued, qPrintable(l.name));
            // When REPORT_PICTURES names a directory, each layout's image is saved there as a PNG
            // named after the layout.
            if (!looks.isEmpty())
                image.save(looks + "/" + l.name + ".png");
        }
    }
};

// QTEST_MAIN supplies main, which runs every private slot with init before it and cleanup after
// it.
QTEST_MAIN(tst_PeriodReports)
#include "tst_PeriodReports.moc"
