// The master-data layouts: shown from the report menus in their preview, painted into a PDF.

#include "ShellFixture.h"
#include "app/registerWindows.h"
#include "common/RecordsetModel.h"
#include "common/ReportPreview.h"
#include "common/Seams.h"
#include "common/SessionWindows.h"
#include "common/WindowRegistry.h"
#include "data/Clock.h"
#include "data/Connection.h"
#include "data/Values.h"
#include "reports/ReportCommands.h"
#include "reports/ReportPainter.h"
#include "reports/Reports.h"
#include "shell/frmLogin.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>

namespace {

// So many more departments, numbered on from the two of the reference data.
void addDepartments(TempDatabase &db, qsizetype rows)
{
    // The recursive query counts i from 3 up to rows + 2 and adds one department for each, with
    // IDs padded by printf to seven digits. For rows 3, i runs 3, 4, 5, giving DEP0000003 to
    // DEP0000005.
    db.scalar(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n WHERE i < "
                       "%1) INSERT INTO Departments_Maintenance (DepartmentID, DepartmentName, "
                       "RoomRate) SELECT printf('DEP%07d', i), 'Ward block ' || i, 1000 FROM n")
            .arg(rows + 2));
}

// Rows for every master layout: two of each, one doctor's schedule whose doctor is gone.
void fillReferenceData(TempDatabase &db)
{
    // Two rows go into each table, with suffixes 1 and 2. Room 1 gets Booked 1 and room 2 gets
    // Booked 0 from i % 2, which the rooms report prints as True and False.
    for (int i = 1; i <= 2; ++i) {
        const QString n = QString::number(i);
        db.insert("Departments_Maintenance", {{"DepartmentID", "DEP000" + n},
                                              {"DepartmentName", "Cardiology " + n},
                                              {"RoomRate", 1500 * i},
                                              {"AdditionalNotes", "Second floor, east wing"}});
        db.insert("Medicines_Maintenance", {{"MedicineID", "MED000" + n},
                                            {"MedicineName", "Paracetamol"},
                                            {"DosageForm", "Tablet"},
                                            {"UnitPrice", "2.5"},
                                            {"UnitsInStock", 400},
                                            {"ReorderLevel", 50}});
        db.insert("Services_Maintenance", {{"ServiceID", "SER000" + n},
                                           {"ServiceName", "X-Ray"},
                                           {"Amount", 2500},
                                           {"AverageDuration", "30 minutes"},
                                           {"AdditionalNotes", "-"}});
        db.insert("Rooms_Maintenance", {{"RoomID", "ROM000" + n},
                                        {"RoomNo", 10 + i},
                                        {"DepartmentID", "DEP0001"},
                                        {"DepartmentName", "Cardiology"},
                                        {"WardID", "WRD0001"},
                                        {"WardNo", 1},
                                        {"RoomCost", 3000},
                                        {"Booked", i % 2}});
        db.insert("Doctors_Maintenance", {{"DoctorID", "DOC000" + n},
                                          {"FirstName", "Kamala"},
                                          {"Surname", "Wijesinghe"},
                                          {"Gender", "Female"},
                                          {"DateOfBirth", "1970-05-04"},
                                          {"Addresss", "12 Temple Road, Kandy"},
                                          {"Specialization", "Cardiologist"},
                                          {"DoctorCategory", "Permanent"},
                                          {"ChannelingCharges", 1200},
                                          {"ReferringCharges", 500}});
        db.insert("Companies_Maintenance", {{"CompanyID", "COM000" + n},
                                            {"CompanyFullName", "Lanka Tiles PLC " + n},
                                            {"CompanyShortName", "LT"},
                                            {"CompanyAddress", "215 Nawala Road, Nugegoda"},
                                            {"ContactPerson", "S. Fernando"},
                                            {"PhoneNumber", "0112345678"},
                                            {"DiscountAllowed", 10}});
        db.insert("Inpatients_Maintenance", {{"PatientID", "INP000" + n},
                                             {"FirstName", "Nimal"},
                                             {"Surname", "Perera"},
                                             {"NICNumber", "701234567V"},
                                             {"CompanyID", "COM0001"}});
        db.insert("Outpatients_Maintenance", {{"PatientID", "OUT000" + n},
                                              {"FirstName", "Sunil"},
                                              {"Surname", "Silva"},
                                              {"CompanyID", "COM0002"}});
        db.insert(
            "VisitingDoctors_VisitTimes",
            {{"DoctorID", "DOC000" + n}, {"MondayTimeIn", "9:0:0"}, {"MondayTimeOut", "12:30:0"}});
    }
    // DOC0001's schedule sets Monday's start and end and Friday's start; Sunday is never set.
    db.insert("Doctors_Schedules", {{"DoctorID", "DOC0001"},
                                    {"MondayStartTime", "17:0:0"},
                                    {"MondayEndTime", "19:0:0"},
                                    {"FridayStartTime", "8:30:0"}});
    // This schedule's DOC0404 has no doctor row, and the schedule report counts only the one other
    // schedule.
    db.insert("Doctors_Schedules", {{"DoctorID", "DOC0404"}, {"MondayStartTime", "6:0:0"}});
}

// Ten menu action names, matched by index with the preview titles in the data function.
const QStringList menuReports = {
    "mnuDoctorsVisitsMasterReport",   "mnuAllDoctors",
    "mnuDoctorsChannelingSchedule",   "mnuAllCompaniesMasterReport",
    "mnuIndividualCompanyInpatients", "mnuIndividualCompanyOutpatients",
    "mnuMedicinesMasterReport",       "mnuMedicalServicesMasterReport",
    "mnuDepartmentsMasterReport",     "mnuRoomsMasterReport"};

// Counts the pixels whose gray level is below 160, as a measure of how much ink a page carries.
int darkPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 160;
    return n;
}

} // namespace

class tst_MasterReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDatabase> m_db;
    // The preview handler fills this list with the title of each preview it is asked to show.
    QStringList m_titles;
    QList<std::function<QString(QPrinter *)>> m_paints; // each preview's print

    // A fixed print time makes the printed date text predictable.
    RenderContext context() const
    {
        RenderContext c;
        c.printedAt = QDateTime(QDate(2026, 12, 14), QTime(17, 30, 0));
        return c;
    }

private slots:
    void initTestCase() { registerAllWindows(); }

    // Each test gets a new database with the reference rows. The handler records the title and
    // print function of each preview and returns null, so no preview window opens.
    void init()
    {
        m_db = std::make_unique<TempDatabase>();
        fillReferenceData(*m_db);
        m_titles.clear();
        m_paints.clear();
        setReportPreviewHandler([this](const QString &title, const auto &pages) -> QWidget * {
            m_titles << title;
            m_paints << pages.print;
            return nullptr;
        });
    }

    // Shuts the windows and the login window first and flushes their deferred deletes before the
    // database is released and the clock is unpinned.
    void cleanup()
    {
        setReportPreviewHandler({});
        dropMainWindow();
        closeSessionWindows();
        delete frmLogin::instance();
        flushDeletes();
        m_db.reset();
        pinClock({});
    }

    // The channeling schedule and all-companies entries both expect the title DataReport6.
    void theMenusShowEachLayoutInItsPreview_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("title");
        const QStringList titles = {"DataReport19", "DataReport9",  "DataReport6", "DataReport6",
                                    "DataReport17", "DataReport18", "DataReport4", "DataReport3",
                                    "DataReport1",  "DataReport2"};
        for (int i = 0; i < menuReports.size(); ++i)
            QTest::newRow(qPrintable(menuReports[i])) << menuReports[i] << titles[i];
    }

    void theMenusShowEachLayoutInItsPreview()
    {
        QFETCH(QString, entry);
        QFETCH(QString, title);
        // Signs in as Administrator and checks that the action is enabled, so the trigger shows
        // the report with no message and opens exactly one preview.
        signInAs("Administrator");
        frmMDI *mdi = frmMDI::openMainWindow();
        QAction *a = mdi->findChild<QAction *>(entry);
        QVERIFY(a);
        QVERIFY(a->isEnabled());
        MessageRecorder messages;
        a->trigger();
        QCOMPARE(messages.messages().size(), 0);
        QCOMPARE(m_titles, QStringList{title});
    }

    void aFailureIsShownAndOpensNoPreview()
    {
        signInAs("Administrator");
        frmMDI *mdi = frmMDI::openMainWindow();
        const QString path = m_db->path();
        // Moving the file away makes the database fail to open. The error names the path, no
        // preview opens, and the file is not created again. The file is moved back so cleanup
        // finds it.
        QFile::rename(path, path + ".away");
        MessageRecorder messages;
        mdi->findChild<QAction *>("mnuRoomsMasterReport")->trigger();
        QVERIFY(m_titles.isEmpty());
        QCOMPARE(messages.messages().size(), 1);
        QCOMPARE(messages.last().text,
                 QStringLiteral("The database file \"%1\" was not found.").arg(path));
        QCOMPARE(messages.last().title, QCoreApplication::applicationName());
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
        QVERIFY(!QFile::exists(path));
        QFile::rename(path + ".away", path);
    }

    void everyPageOfEveryLayoutPaintsIntoAPdf()
    {
        QTemporaryDir dir;
        for (const Layout &layout : allLayouts()) {
            m_paints.clear();
            // Every date range the widest, every text parameter empty.
            QStringList parameters;
            // A date gets 1900-01-01 only when it is the first parameter; every later date gets
            // 2999-12-31. For two date parameters this gives 1900-01-01 then 2999-12-31, and a
            // text parameter gets an empty string.
            for (ParameterKind kind : findReportCommand(layout.command)->parameters)
                parameters << (kind == ParameterKind::Date
                                   ? (parameters.isEmpty() ? "1900-01-01" : "2999-12-31")
                                   : QString());
            QCOMPARE(showLayout(layout.name, parameters), QString());
            QCOMPARE(m_paints.size(), 1);
            const ReportResult result = runReportCommand(layout.command, parameters);
            // The page model is laid out separately so its page count can be compared with the
            // PDF.
            const PageModel model = layOutReport(layout, result, context());

            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setPageSize(QPageSize(QPageSize::Letter));
            const QString pdf = dir.filePath(layout.name + ".pdf");
            printer.setOutputFileName(pdf);
            QCOMPARE(m_paints.first()(&printer), QString());
            QFile f(pdf);
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(layout.name));
            const QByteArray bytes = f.readAll();
            // Matches "/Type /Page" followed by anything but "s", which skips the "/Pages" tree
            // node and counts only page objects.
            static const QRegularExpression page("/Type\\s*/Page[^s]");
            // One page object in the PDF for each page of the model.
            QCOMPARE(QString::fromLatin1(bytes).count(page), model.pages.size());

            // The same painter on an image: every page carries ink inside the report area.
            for (const Page &p : model.pages) {
                // The image is a tenth of the paper size and the painter is scaled by 0.1, so the
                // whole page fits. More than 200 dark pixels shows the page was drawn.
                QImage image(model.paper / 10, QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.scale(0.1, 0.1);
                paintPage(painter, p);
                painter.end();
                QVERIFY2(darkPixels(image) > 200, qPrintable(layout.name));
            }
        }
    }

    // Each row gives a layout, an item box, the texts expected from that box across all pages in
    // order, and the one fncTotal count.
    void theLayoutsPrintTheirRowsAndCounts_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("count");
        QTest::newRow("departments")
            << "RptDepartmentMaster"
            << "txtDepartmentName" << QStringList{"Cardiology 1", "Cardiology 2"} << "2";
        // Booked 1 and 0 print as True and False.
        QTest::newRow("rooms' yes/no") << "RptRoomsMaster"
                                       << "txtBooked" << QStringList{"True", "False"} << "2";
        QTest::newRow("a schedule without its doctor")
            << "RptAllDoctorsShedule"
            << "txtMondayStartTime" << QStringList{"17:0:0"} << "1";
        // A day whose time was never set prints as an empty string.
        QTest::newRow("a day never set") << "RptAllDoctorsShedule"
                                         << "txtSundayEndTime" << QStringList{QString()} << "1";
        QTest::newRow("visiting hours")
            << "RptVisitingDoctorsShedule"
            << "txtMondayTimeOut" << QStringList{"12:30:0", "12:30:0"} << "2";
        // Both inpatients belong to COM0001, so that company's name is printed once for each of
        // them.
        QTest::newRow("a company with two inpatients")
            << "RptIndividualCompanyInpatients"
            << "txtCompanyFullName" << QStringList{"Lanka Tiles PLC 1", "Lanka Tiles PLC 1"} << "2";
        QTest::newRow("doctors") << "RptDoctorsMaster"
                                 << "txtDoctorID" << QStringList{"DOC0001", "DOC0002"} << "2";
    }

    void theLayoutsPrintTheirRowsAndCounts()
    {
        QFETCH(QString, layout);
        QFETCH(QString, box);
        QFETCH(QStringList, values);
        QFETCH(QString, count);
        const Layout *l = findLayout(layout);
        QVERIFY(l);
        // Collects every item of the box and every fncTotal item from all pages. Exactly one total
        // is expected.
        const PageModel m = layOutReport(*l, runReportCommand(l->command), context());
        QStringList printed, counts;
        for (const Page &p : m.pages) {
            for (const PageItem &i : p.itemsOf(box))
                printed << i.text;
            for (const PageItem &i : p.itemsOf("fncTotal"))
                counts << i.text;
        }
        QCOMPARE(printed, values);
        QCOMPARE(counts, QStringList{count});
    }

    // Figures are stored with "." and shown with the machine's decimal separator, in the
    // reports as in the record grids; whole numbers and text stay as stored.
    void figuresUseTheLocaleSeparator()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // The scope guard restores the locale even when a failed QCOMPARE returns early.
        const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
        const Layout *l = findLayout("RptMedicinesMaster");
        QVERIFY(l);
        const PageModel m = layOutReport(*l, runReportCommand(l->command), context());
        QStringList prices, stock;
        for (const Page &p : m.pages) {
            for (const PageItem &i : p.itemsOf("txtUnitPrice"))
                prices << i.text;
            for (const PageItem &i : p.itemsOf("txtUnitsInStock"))
                stock << i.text;
        }
        // "2.5" is stored with a point and shown as "2,5" under the German locale, while the whole
        // number 400 stays unchanged.
        QCOMPARE(prices, QStringList({"2,5", "2,5"}));
        QCOMPARE(stock, QStringList({"400", "400"}));

        // The grid reads the same table through the current connection, which is opened here.
        openConnection();
        RecordsetModel grid;
        grid.setRecordset(
            Recordset::openTable(currentConnection(), tableDef("Medicines_Maintenance")));
        const auto column = [&grid](const QString &name) {
            for (int c = 0; c < grid.columnCount(); ++c)
                if (grid.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == name)
                    return c;
            return -1;
        };
        QCOMPARE(grid.index(0, column("UnitPrice")).data().toString(), "2,5");
        QCOMPARE(grid.index(0, column("UnitsInStock")).data().toString(), "400");
        QCOMPARE(grid.index(0, column("MedicineName")).data().toString(), "Paracetamol");
    }

    void printDateAndTimeOnlyWhereTheLayoutHasThem_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("printed");
        QTest::newRow("departments") << "RptDepartmentMaster" << false;
        QTest::newRow("outpatient companies") << "RptIndividualCompanyOutpatients" << false;
        QTest::newRow("inpatient companies") << "RptIndividualCompanyInpatients" << true;
        QTest::newRow("medicines") << "RptMedicinesMaster" << true;
    }

    // Page 1 either has one print-date item or none, as the data row says. When it has one, the
    // item shows the date of the fixed print time.
    void printDateAndTimeOnlyWhereTheLayoutHasThem()
    {
        QFETCH(QString, layout);
        QFETCH(bool, printed);
        const Layout *l = findLayout(layout);
        const PageModel m = layOutReport(*l, runReportCommand(l->command), context());
        const QList<PageItem> dates = m.pages[0].itemsOf("lblPrintDate");
        QCOMPARE(dates.size(), printed ? 1 : 0);
        if (printed)
            QCOMPARE(dates.first().text, "Date: " + dateText(QDate(2026, 12, 14)));
    }

    void thePreviewIsASeparateWindowThatLogOffCloses()
    {
        // With no handler set, showLayout opens a real preview window.
        setReportPreviewHandler({});
        QCOMPARE(showLayout("RptDepartmentMaster"), QString());
        QPointer<QWidget> preview = layoutPreview("RptDepartmentMaster");
        QVERIFY(preview);
        QVERIFY(qobject_cast<ReportPreview *>(preview));
        QCOMPARE(preview->windowTitle(), "DataReport1");
        QVERIFY(preview->isVisible());
        // It opens at a size a clerk reads at once: maximised, at the top of the first page.
        QVERIFY(preview->windowState() & Qt::WindowMaximized);
        QCOMPARE(qobject_cast<ReportPreview *>(preview)->currentPage(), 1);
        QVERIFY(!preview->isModal());
        // Shown again, the layout's preview is replaced by one with the rows of the moment.
        QCOMPARE(showLayout("RptDepartmentMaster"), QString());
        flushDeletes();
        QVERIFY(!preview);
        preview = layoutPreview("RptDepartmentMaster");
        QVERIFY(preview && preview->isVisible());
        closeSessionWindows();
        flushDeletes();
        QVERIFY(!preview);
    }

    // However long the report, the preview paints the pages in view and no other, when it opens
    // and as the clerk pages through it by keyboard.
    void thePreviewPaintsOnlyThePagesInView()
    {
        const Layout &layout = *findLayout("RptDepartmentMaster");
        // Picks enough rows for about 5500 pages. If 1000 rows fill 40 pages, rows is 137500 at 25
        // rows a page, which gives 5500 pages. The check below allows for rounding.
        const qsizetype rows = 5500LL * 1000 / countPages(layout, 1000, RenderContext());
        addDepartments(*m_db, rows);
        QList<int> painted;
        QPointer<ReportPreview> preview;
        // Wraps paintPage to log each page number it paints, then opens the real preview with the
        // wrapped pages.
        setReportPreviewHandler([&](const QString &title, const ReportPreviewPages &pages) {
            ReportPreviewPages counted = pages;
            counted.paintPage = [&painted, paint = pages.paintPage](QPainter &p, int page) {
                painted << page;
                return paint(p, page);
            };
            preview = qobject_cast<ReportPreview *>(openReportPreview(title, counted));
            return preview.data();
        });
        QCOMPARE(showLayout("RptDepartmentMaster"), QString());
        QVERIFY(preview);
        const int last = preview->pageCount();
        QVERIFY(last >= 5000);
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        // A page is taller than the window is high: two pages at most are ever in view.
        const auto onlyInView = [&](int top) {
            QTRY_VERIFY(!painted.isEmpty());
            for (int page : std::as_const(painted))
                QVERIFY2(page == top || page == top + 1, qPrintable(QString::number(page)));
            painted.clear();
        };
        onlyInView(1);
        // The focus widget is the page view that receives the keys.
        QWidget *pages = preview->focusWidget();
        QVERIFY(pages);
        // Ctrl+Page Down and Ctrl+Page Up go by page.
        const std::tuple<Qt::Key, Qt::KeyboardModifiers, int> steps[] = {
            {Qt::Key_PageDown, Qt::ControlModifier, 2},
            {Qt::Key_End, Qt::NoModifier, last},
            {Qt::Key_PageUp, Qt::ControlModifier, last - 1},
            {Qt::Key_Home, Qt::NoModifier, 1}};
        for (const auto &[key, modifiers, page] : steps) {
            QTest::keyClick(pages, key, modifiers);
            QCOMPARE(preview->currentPage(), page);
            onlyInView(page);
        }
        closeSessionWindows();
    }

    // The preview prints the pages and text the report printed from rows read whole.
    void printingFromThePreviewPrintsThePagesOfTheReport()
    {
        // The clock is pinned so the preview's print and the direct print carry the same time.
        pinClock(QDateTime(QDate(2026, 12, 14), QTime(17, 30, 0)));
        const Layout &layout = *findLayout("RptDepartmentMaster");
        const qsizetype perPage = 1000 / countPages(layout, 1000, RenderContext());
        // Adds two and a half pages' worth of rows on top of the two reference departments, which
        // gives three pages. With 25 rows a page it adds 62, for 64 rows in all.
        addDepartments(*m_db, 2 * perPage + perPage / 2);
        QCOMPARE(showLayout(layout.name), QString());
        QCOMPARE(m_paints.size(), 1);
        QTemporaryDir dir;
        const auto pdfText = [&](const QString &name, const auto &print) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setPageSize(QPageSize(QPageSize::Letter));
            printer.setOutputFileName(dir.filePath(name + ".pdf"));
            print(printer);
            QProcess text;
            // pdftotext with -layout writes the text to standard output and separates pages with
            // form feeds. On failure, an explanatory text is returned instead, so the comparison
            // shows it.
            text.start("pdftotext", {"-layout", printer.outputFileName(), "-"});
            if (!text.waitForFinished() || text.exitCode() != 0)
                return QString("pdftotext failed (poppler-utils installs it)");
            return QString::fromUtf8(text.readAllStandardOutput());
        };
        const QString preview =
            pdfText("preview", [&](QPrinter &printer) { m_paints.first()(&printer); });
        RenderContext context;
        context.printedAt = currentDateTime();
        // The direct print runs the command again and prints the report with the same time, and
        // its text must match the preview's print.
        const QString whole = pdfText("whole", [&](QPrinter &printer) {
            printReport(printer, layout, runReportCommand(layout.command), context);
        });
        QCOMPARE(preview, whole);
        const QStringList pages = preview.split('\f', Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), 3);
        QVERIFY(pages[0].contains("DEP0001") && pages[0].contains("Page 1 out of 3"));
        // The last department is number 2 * perPage + perPage / 2 + 2, padded to seven digits as
        // addDepartments did, so with 25 a page it is DEP0000064.
        QVERIFY(pages[2].contains(
            QString("DEP%1").arg(2 * perPage + perPage / 2 + 2, 7, 10, QChar('0'))));
    }
};

QTEST_MAIN(tst_MasterReports)
#include "tst_MasterReports.moc"
