// The report parameter windows and the report launcher, driven as a user would.

#include "ReportSupport.h"
#include "ShellFixture.h"
#include "app/registerWindows.h"
#include "common/DateBox.h"
#include "common/Seams.h"
#include "common/SessionWindows.h"
#include "common/WindowRegistry.h"
#include "data/Values.h"
#include "reports/Reports.h"
#include "reportwindows/frmReportChoice.h"
#include "reportwindows/frmReportDateRange.h"
#include "reportwindows/frmReportsQuickLaunch.h"
#include "shell/frmLogin.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

// A date as a date box shows it, and as a clerk types it.
QString boxText(QDate day)
{
    // Built with the default locale and the date boxes' own format, so the text typed into a box
    // and the date a report prints can be compared with the same string.
    return QLocale().toString(day, dateBoxFormat());
}

} // namespace

// Each test starts on a fresh temporary database and a preview handler that records reports
// instead of showing them.
class tst_ReportWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempDatabase> m_db;
    // Titles handed to the preview handler, in order; a test checks how many reports were asked
    // for and under which title.
    QStringList m_titles;
    // Pages of each previewed report, kept so a test can read what was printed after the parameter
    // window has closed.
    ShownReports m_shown;

    // Opens a window by its registered name and casts it to T, giving null when nothing opens or
    // the window is not a T; it waits for the window to be exposed so focus and geometry checks
    // see it mapped.
    template <class T> T *open(const QString &name)
    {
        auto *w = qobject_cast<T *>(showWindow(name));
        if (w)
            (void)QTest::qWaitForWindowExposed(w);
        return w;
    }

private slots:
    // Registered once before every test, so showWindow and openWindow can find each window by
    // name.
    void initTestCase() { registerAllWindows(); }

    void init()
    {
        m_db = std::make_unique<TempDatabase>();
        m_titles.clear();
        // Replaces the real preview: the title and pages are recorded and no preview widget is
        // made, which is why nullptr is returned.
        setReportPreviewHandler([this](const QString &title, const auto &pages) -> QWidget * {
            m_titles << title;
            m_shown.keep(pages);
            return nullptr;
        });
    }

    void cleanup()
    {
        // The handler and kept pages go first, then every window, and the temporary database last,
        // once nothing open can still reach it.
        setReportPreviewHandler({});
        m_shown.clear();
        closeSessionWindows();
        closeLeftoverWindows();
        m_db.reset();
    }

    void eachDateRangeWindowProposesItsEndDate_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QDate>("end");
        // Every window starts from 31 January 2008; the expected end is that day plus the report's
        // days, so 31 days gives 2 March 2008 in that leap year.
        const QDate start(2008, 1, 31);
        for (const DateRangeReport &r : dateRangeReports())
            QTest::newRow(r.window)
                << QString(r.window) << QString(r.caption) << start.addDays(r.days);
    }

    // Both boxes show the no-date text until a day is picked; a calendar click fills Date From and
    // proposes Date To.
    void eachDateRangeWindowProposesItsEndDate()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QDate, end);
        auto *w = open<frmReportDateRange>(window);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->txtdate1->text(), noDateChosenText());
        QCOMPARE(w->txtdate2->text(), noDateChosenText());
        emit w->Calendar1->clicked(QDate(2008, 1, 31));
        QCOMPARE(w->txtdate1->date(), QDate(2008, 1, 31));
        QCOMPARE(w->txtdate2->date(), end);
        // The discharge window proposes one day less: 3/1/2008 against 3/2/2008.
        QCOMPARE(end,
                 window == "frmReportPatientDischarge" ? QDate(2008, 3, 1) : QDate(2008, 3, 2));
        // A typed end date stays while the same day is picked again.
        w->txtdate2->setFocus();
        // Typing goes to the focused end box; picking the same start day again must leave the
        // typed end date alone.
        QTest::keyClicks(w->txtdate2, boxText(QDate(2008, 2, 10)));
        emit w->Calendar1->clicked(QDate(2008, 1, 31));
        QCOMPARE(w->txtdate2->date(), QDate(2008, 2, 10));
    }

    // Both boxes are the date box of the record windows: they show the form they read, take
    // typing in that form, and the report reads the dates they show.
    void okShowsTheRangeAsTheBoxesShowIt()
    {
        // Only the first row's ModDate falls between 1 and 31 March, so one patient and a count of
        // one are expected.
        m_db->insert(
            "Inpatients_Maintenance",
            {{"PatientID", "INP0001"}, {"FirstName", "Nimal"}, {"ModDate", "2026-03-05 10:00:00"}});
        m_db->insert(
            "Inpatients_Maintenance",
            {{"PatientID", "INP0002"}, {"FirstName", "Kamal"}, {"ModDate", "2026-05-05 10:00:00"}});
        QPointer<frmReportDateRange> w = open<frmReportDateRange>("frmReportInpatientMaster");
        QCOMPARE(w->txtdate1->displayFormat(), dateBoxFormat());
        QCOMPARE(w->txtdate2->displayFormat(), dateBoxFormat());
        // Date From takes typing; a day above 12 and one below it are read the same way.
        w->txtdate1->setFocus();
        // Typing 1 March also proposes 1 April as the end, which the next typing then replaces
        // with 31 March.
        QTest::keyClicks(w->txtdate1, boxText(QDate(2026, 3, 1)));
        QCOMPARE(w->txtdate1->date(), QDate(2026, 3, 1));
        QCOMPARE(w->txtdate2->date(), QDate(2026, 4, 1));
        w->txtdate2->setFocus();
        QTest::keyClicks(w->txtdate2, boxText(QDate(2026, 3, 31)));
        QCOMPARE(w->txtdate2->date(), QDate(2026, 3, 31));
        // Any message box raised by OK is captured here; none means the range was accepted.
        MessageRecorder messages;
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QCOMPARE(messages.messages().size(), 0);
        QCOMPARE(m_titles, QStringList{"DataReport8"});
        // The window deletes itself after OK; the QPointer only turns null once deferred deletions
        // are run.
        flushDeletes();
        QVERIFY(!w);
        const PageModel m = m_shown.last("RptInpatientMaster");
        // The printed date captions must match the boxes' own text, not some other date format.
        QCOMPARE(printed(m, "lblDate1"), QStringList{boxText(QDate(2026, 3, 1))});
        QCOMPARE(printed(m, "lblDate2"), QStringList{boxText(QDate(2026, 3, 31))});
        QCOMPARE(printed(m, "txtPatientID"), QStringList{"INP0001"});
        QCOMPARE(printed(m, "fncTotal"), QStringList{"1"});
    }

    // Shares the rows of the end-date test, so every date-range window is covered.
    void eachDateRangeWindowOpensInDateFrom_data() { eachDateRangeWindowProposesItsEndDate_data(); }

    void eachDateRangeWindowOpensInDateFrom()
    {
        QFETCH(QString, window);
        auto *w = open<frmReportDateRange>(window);
        QVERIFY(w);
        // The focus widget is only meaningful once the window is active, so activation is awaited
        // before comparing.
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(QApplication::focusWidget(), w->txtdate1);
    }

    // OK names the box that holds no date.
    void okWithAnEmptyDateBoxKeepsTheWindowOpen_data()
    {
        // startChosen picks a day and then sets the end box to its minimum date, which the box
        // shows as holding no date; named is the caption the message must name.
        QTest::addColumn<bool>("startChosen");
        QTest::addColumn<QString>("named");
        QTest::newRow("neither chosen") << false << "Date From";
        QTest::newRow("the end box emptied") << true << "Date To";
    }

    void okWithAnEmptyDateBoxKeepsTheWindowOpen()
    {
        QFETCH(bool, startChosen);
        QFETCH(QString, named);
        auto *w = open<frmReportDateRange>("frmReportPatientAdmission");
        if (startChosen) {
            emit w->Calendar1->clicked(QDate(2026, 3, 1));
            w->txtdate2->setDate(w->txtdate2->minimumDate());
        }
        MessageRecorder messages;
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        // The message names the empty box and gives the expected form by example, 31 January 2008
        // as a date box shows it.
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("\"%1\" holds no date. Please give the date as %2.")
                                 .arg(named, boxText(QDate(2008, 1, 31)))});
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
        QVERIFY(m_titles.isEmpty());
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtdate2->text(), noDateChosenText());
    }

    void cancelLeavesNoTrace()
    {
        // Cancel must close the window without a preview, and a fresh opening must show empty
        // boxes again.
        QPointer<frmReportDateRange> w = open<frmReportDateRange>("frmReportDoctorsEarnings");
        emit w->Calendar1->clicked(QDate(2026, 3, 1));
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        flushDeletes();
        QVERIFY(!w);
        QVERIFY(m_titles.isEmpty());
        w = open<frmReportDateRange>("frmReportDoctorsEarnings");
        QCOMPARE(w->txtdate1->text(), noDateChosenText());
        QCOMPARE(w->txtdate2->text(), noDateChosenText());
    }

    // rows are the expected printed values of box; label is what lblbillstat prints, an empty list
    // where the layout prints none.
    void theChoiceWindowsPassTheirValue_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("label");
        // IIN0003 is PAID, so only the two UNPAID invoices print.
        QTest::newRow("bill status")
            << "frmReportAging"
            << "Bill Status" << QStringList{"PAID", "UNPAID"} << "UNPAID"
            << "RptAging"
            << "txtInvoiceID" << QStringList{"IIN0002", "IIN0001"} << QStringList{"UNPAID"};
        QTest::newRow("bill status left empty")
            << "frmReportAging"
            << "Bill Status" << QStringList{"PAID", "UNPAID"} << ""
            << "RptAging"
            << "txtInvoiceID" << QStringList{} << QStringList{""};
        // 3 March 2026 is a Tuesday, so only the two Mondays print.
        QTest::newRow("channeling day")
            << "frmReportChannelingMaster"
            << "Channeling Day" << QStringList{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"}
            << "Monday"
            << "RptChannelingMaster"
            << "txtChosenDate"
            << QStringList{dateText(QDate(2026, 3, 2)), dateText(QDate(2026, 3, 9))}
            << QStringList{"Monday"};
        // INP0001 owns IPD0001 and IPD0003, whose nett totals are 1000 and 1500; INP0002's 700 is
        // left out.
        QTest::newRow("invoice of a patient")
            << "frmReportInpatientInvoice"
            << "Inpatients Invoice" << QStringList{} << "INP0001"
            << "RptInpatientInvoice"
            << "txtNettTotal" << QStringList{"1000", "1500"} << QStringList{};
        QTest::newRow("invoice of INP alone") << "frmReportInpatientInvoice"
                                              << "Inpatients Invoice" << QStringList{} << ""
                                              << "RptInpatientInvoice"
                                              << "txtNettTotal" << QStringList{} << QStringList{};
    }

    void theChoiceWindowsPassTheirValue()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QStringList, items);
        QFETCH(QString, value);
        QFETCH(QString, layout);
        QFETCH(QString, box);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, label);
        // The same rows serve every data row; each window reads only its own table.
        m_db->insert("Inpatient_Billing", {{"InvoiceID", "IIN0001"}, {"BillStatus", "UNPAID"}});
        m_db->insert("Inpatient_Billing", {{"InvoiceID", "IIN0002"}, {"BillStatus", "UNPAID"}});
        m_db->insert("Inpatient_Billing", {{"InvoiceID", "IIN0003"}, {"BillStatus", "PAID"}});
        // ChosenDay uses English day names, whatever the system locale, so it matches the combo's
        // items.
        for (const QDate d : {QDate(2026, 3, 2), QDate(2026, 3, 3), QDate(2026, 3, 9)})
            m_db->insert("Channeling_Appointments",
                         {{"ChosenDate", d.toString(Qt::ISODate)},
                          {"ChosenDay", QLocale(QLocale::English).dayName(d.dayOfWeek())}});
        m_db->insert(
            "Inpatient_Payment_Details",
            {{"OverallInBillID", "IPD0001"}, {"PatientID", "INP0001"}, {"NettTotal", 1000}});
        m_db->insert(
            "Inpatient_Payment_Details",
            {{"OverallInBillID", "IPD0002"}, {"PatientID", "INP0002"}, {"NettTotal", 700}});
        m_db->insert(
            "Inpatient_Payment_Details",
            {{"OverallInBillID", "IPD0003"}, {"PatientID", "INP0001"}, {"NettTotal", 1500}});

        // Each window is opened twice: the item list must not grow between openings, and each OK
        // must bring one report, two titles in all.
        for (int opening = 0; opening < 2; ++opening) {
            QPointer<frmReportChoice> w = open<frmReportChoice>(window);
            QVERIFY(w);
            QCOMPARE(w->windowTitle(), caption);
            // The invoice window has no combo; its patient box starts with the INP prefix, and
            // only the rest is typed, e.g. 0001 for INP0001 or nothing for the empty value.
            if (w->cbobillstat) {
                QCOMPARE(w->cbobillstat->currentText(), QString());
                QStringList listed;
                for (int i = 0; i < w->cbobillstat->count(); ++i)
                    listed << w->cbobillstat->itemText(i);
                QCOMPARE(listed, items); // never accumulated over openings
                QTest::keyClicks(w->cbobillstat, value);
            } else {
                QCOMPARE(w->txtinpatientno->text(), "INP");
                // Moves the cursor to the end without selecting, so typing appends to the prefix
                // instead of replacing it.
                w->txtinpatientno->end(false);
                QTest::keyClicks(w->txtinpatientno, value.mid(3));
            }
            MessageRecorder messages;
            QTest::mouseClick(w->cmdOK, Qt::LeftButton);
            QCOMPARE(messages.messages().size(), 0);
            flushDeletes();
            QVERIFY(!w);
        }
        // The kept pages of the second opening, which must print the same rows as the first.
        const PageModel m = m_shown.last(layout);
        QCOMPARE(printed(m, box), rows);
        QCOMPARE(printed(m, "lblbillstat"), label);
        QCOMPARE(m_titles.size(), 2);
    }

    // Only the bill-status window follows the description with the failure's number: SQLite's
    // result code, or the program's own number where the database gave none.
    void aFailureKeepsTheChoiceWindowOpen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("foreign");
        QTest::addColumn<QString>("expected");
        const QString missing = QStringLiteral("The database file \"%1\" was not found.");
        const QString notADatabase =
            QStringLiteral("The database file \"%1\" cannot be used: The database could not run "
                           "a query: file is not a database.");
        QTest::newRow("bill status, file gone") << "frmReportAging" << false << missing + "9999";
        QTest::newRow("bill status, not a database")
            << "frmReportAging" << true << notADatabase + "26";
        QTest::newRow("channeling day, file gone")
            << "frmReportChannelingMaster" << false << missing;
        QTest::newRow("channeling day, not a database")
            << "frmReportChannelingMaster" << true << notADatabase;
    }

    void aFailureKeepsTheChoiceWindowOpen()
    {
        QFETCH(QString, window);
        QFETCH(bool, foreign);
        QFETCH(QString, expected);
        auto *w = open<frmReportChoice>(window);
        QTest::keyClicks(w->cbobillstat, "PAID");
        // The database file is moved aside while OK runs, and in the foreign case replaced by 4096
        // bytes of x, which SQLite refuses as a database.
        const QString path = m_db->path();
        QFile::rename(path, path + ".away");
        if (foreign) {
            QFile garbage(path);
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            garbage.write(QByteArray(4096, 'x'));
        }
        MessageRecorder messages;
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QFile::remove(path);
        QFile::rename(path + ".away", path);
        // The expected text carries the file path in place of %1.
        QCOMPARE(messages.texts(), QStringList{expected.arg(path)});
        QCOMPARE(messages.last().icon, QMessageBox::Critical);
        QVERIFY(w->isVisible());
        // After the failure the window stays open with the chosen value still in the combo.
        QCOMPARE(w->cbobillstat->currentText(), "PAID");
    }

    // Whatever the screen, a parameter window stands centred on it, wholly on it.
    void theParameterWindowsStandCentred_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *w : {"frmReportAging", "frmReportChannelingMaster",
                              "frmReportInpatientInvoice", "frmReportInpatientMaster"})
            QTest::newRow(w) << QString(w);
    }

    void theParameterWindowsStandCentred()
    {
        QFETCH(QString, window);
        auto *w = open<ReportWindow>(window);
        QVERIFY(w);
        // Frame geometry includes the title bar and borders, so the whole window, not only its
        // client area, must lie on the available area.
        const QRect available = w->screen()->availableGeometry();
        const QRect frame = w->frameGeometry();
        QVERIFY(available.contains(frame));
        // Two pixels of tolerance allow for halving an odd width or height.
        QVERIFY2((frame.center() - available.center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(frame.width())
                                .arg(frame.height())));
        // A separate window, tracked for log off.
        QVERIFY(w->isWindow());
        // Not modal, so other windows stay usable while it is open.
        QVERIFY(!w->isModal());
        QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    }

    // On a wide screen the launcher's banner stands centred above its centred buttons.
    void theLauncherStandsCentredWhateverItsWidth_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 680);
        QTest::newRow("1920x1080") << QSize(1920, 990);
    }

    void theLauncherStandsCentredWhateverItsWidth()
    {
        QFETCH(QSize, size);
        auto *w = open<frmReportsQuickLaunch>("frmReportsQuickLaunch");
        QVERIFY(w);
        w->resize(size);
        // The resize may be applied later by the window system, so the size is polled until it
        // matches.
        QTRY_COMPARE(w->size(), size);
        // Forces the layout to place the children at the new size before their centres are
        // measured.
        w->layout()->activate();
        for (QWidget *part :
             std::initializer_list<QWidget *>{w->imgBanner, w->Label10, w->cmdClose})
            QVERIFY2(std::abs(part->geometry().center().x() - w->rect().center().x()) <= 2,
                     qPrintable(part->objectName()));
    }

    void theLauncherOpensOneWindowPerButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("window");
        // Each launcher button's object name paired with the registered window it opens; two
        // buttons keep generic names.
        const std::pair<const char *, const char *> buttons[] = {
            {"cmdInpatientsMasterReport", "frmReportInpatientMaster"},
            {"cmdOutpatientsMasterReport", "frmReportOutpatientMaster"},
            {"Command1", "frmReportChannelingMaster"},
            {"cmdPatientAdmissionMasterReport", "frmReportPatientAdmission"},
            {"Command2", "frmReportPatientDischarge"},
            {"cmdInpatientsMedicalTreatmentsReport", "frmReportInpatientMedicalTreatment"},
            {"cmdOutpatientsMedicalTreatmentsReport", "frmReportOutpatientMedicalTreatments"},
            {"cmdInpatientsServiceTreatmentsReport", "frmReportInpatientServiceTreatments"},
            {"cmdOutpatientsServiceTreatmentsReport",
             "frmReportOutPatientPatientServiceTreatements"},
            {"cmdInpatientsInvoice", "frmReportInpatientInvoice"},
            {"cmdInpatientsRevenueReport", "frmReportInpatientRevenue"},
            {"cmdOutpatientsRevenueReport", "frmReportOutpatientRevenue"},
            {"cmdBillStatusReport", "frmReportAging"}};
        for (const auto &[b, w] : buttons)
            QTest::newRow(b) << QString(b) << QString(w);
    }

    void theLauncherOpensOneWindowPerButton()
    {
        QFETCH(QString, button);
        QFETCH(QString, window);
        // The launcher is used with a signed-in session and the main window open, as it is in use.
        signInAs("Administrator");
        frmMDI::openMainWindow();
        auto *launcher = qobject_cast<frmReportsQuickLaunch *>(showWindow("frmReportsQuickLaunch"));
        QVERIFY(launcher);
        auto *b = launcher->findChild<QPushButton *>(button);
        QVERIFY(b);
        // The whole caption shows.
        QVERIFY2(b->width() >= b->sizeHint().width() && b->height() >= b->sizeHint().height(),
                 qPrintable(QStringLiteral("%1 wide, caption needs %2")
                                .arg(b->width())
                                .arg(b->sizeHint().width())));
        QTest::mouseClick(b, Qt::LeftButton);
        QWidget *first = openWindow(window);
        QVERIFY(first && first->isVisible() && first->isWindow());
        // A second click must bring back the window already open, not a second copy; the top-level
        // count confirms only one is visible.
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(openWindow(window), first);
        int shown = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            shown += w->objectName() == window && w->isVisible();
        QCOMPARE(shown, 1);
        QVERIFY(launcher->isVisible());
        // Closes the main window so the next test starts without it.
        dropMainWindow();
    }

    void theLaunchersCloseAsks()
    {
        // The display name given at sign-in opens the close question.
        signInAs("Administrator", "Ann Perera");
        frmMDI::openMainWindow();
        QPointer<QWidget> launcher = showWindow("frmReportsQuickLaunch");
        auto *close = launcher->findChild<QPushButton *>("cmdClose");
        QTest::mouseClick(launcher->findChild<QPushButton *>("cmdBillStatusReport"),
                          Qt::LeftButton);
        QPointer<QWidget> report = openWindow("frmReportAging");
        MessageRecorder messages;
        // No must keep the launcher, Yes must delete it, while the report window it opened stays
        // visible.
        messages.answer(QMessageBox::No);
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(messages.last().text,
                 "Ann Perera, Are You Sure You Wish To Close This Interface?");
        QCOMPARE(messages.last().title, "Close Interface?");
        QCOMPARE(messages.last().icon, QMessageBox::Question);
        flushDeletes();
        QVERIFY(launcher);
        messages.answer(QMessageBox::Yes);
        QTest::mouseClick(close, Qt::LeftButton);
        flushDeletes();
        QVERIFY(!launcher);
        QVERIFY(report && report->isVisible());
        dropMainWindow();
    }
};

// Creates the application and runs every private slot; the moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_ReportWindows)
#include "tst_ReportWindows.moc"
