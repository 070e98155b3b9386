// A master report of 10,000 and 100,000 departments (and 1,000,000 with --rows=1000000) written to
// a PDF, against the plainest program that could print it: a loop that steps the same query with
// sqlite3_step and draws the same text in the same places on a bare QPdfWriter, one page at a
// time. Each iteration runs both, so their ratio comes from the same run.
//
// Peak memory is measured in a child process of this program per operation and size, since a
// process's peak cannot be reset: the child opens the database, runs the operation once and
// reports its resident size just before (start) and its high-water mark after (peak), both from
// /proc/self/status. The counters give the peak of the whole child and its growth over the start.
// BM_PreviewCloses gives the resident memory of a child before a preview opens, while it is open
// and after it closed.

#include "WriteTurns.h"
#include "common/Seams.h"
#include "data/Connection.h"
#include "data/DatabaseCreation.h"
#include "reports/PageHeap.h"
#include "reports/ReportCommands.h"
#include "reports/ReportPainter.h"
#include "reports/Reports.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <time.h>
#include <vector>

namespace {

QString program;
QTemporaryDir *folder;
int rowsHeld = -1;

void makeDatabase(int rows)
{
    if (rowsHeld == rows)
        return;
    dbConnection.reset();
    delete folder;
    folder = new QTemporaryDir;
    const QString path = folder->filePath("kvr.mdb");
    createDatabase(path, "admin", "secret");
    setDatabasePath(path);
    openConnection();
    Transaction t(*dbConnection);
    Statement st(*dbConnection, "INSERT INTO Departments_Maintenance (DepartmentID, "
                                "DepartmentName, RoomRate, AdditionalNotes) VALUES (?, ?, ?, ?)");
    for (int i = 0; i < rows; ++i) {
        st.reset();
        st.bind(1, QString("DEP%1").arg(i, 7, 10, QChar('0')));
        st.bind(2, QString("Department of ward block %1").arg(i));
        st.bind(3, 1000 + i % 5000);
        st.bind(4, "Second floor, east wing, next to the lifts");
        st.run();
    }
    t.commit();
    rowsHeld = rows;
}

RenderContext context()
{
    RenderContext c;
    c.printedAt = QDateTime(QDate(2026, 12, 14), QTime(9, 0));
    return c;
}

const Layout &departments()
{
    return *findLayout("RptDepartmentMaster");
}

// The paper the loop prints on: US Letter, or the preview's printer's paper where the loop is
// set beside the clerk's path.
QPageSize::PageSizeId loopPaper = QPageSize::Letter;

void preparePdf(QPdfWriter &writer)
{
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(loopPaper));
    writer.setPageMargins(QMarginsF());
}

// The report as the program prints it; returns the pages written.
int reportToPdf(const QString &pdf)
{
    QPdfWriter writer(pdf);
    preparePdf(writer);
    return printCommandReport(writer, departments(), {}, context());
}

// The baseline: the same query stepped by hand, each band's text and rules drawn where the
// report draws them, a page painted and left as soon as the next one starts. Assumes what holds
// for this layout: a detail band never splits and the report footer fits below the last row.
int loopToPdf(const QString &pdf)
{
    const Layout &l = departments();
    sqlite3 *db = nullptr;
    sqlite3_open_v2(databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *count = nullptr, *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM Departments_Maintenance", -1, &count, nullptr);
    sqlite3_step(count);
    const qint64 rows = sqlite3_column_int64(count, 0);
    sqlite3_finalize(count);
    sqlite3_prepare_v2(db, "SELECT * FROM Departments_Maintenance ORDER BY rowid", -1, &st,
                       nullptr);

    QPdfWriter writer(pdf);
    preparePdf(writer);
    const QSize paper = paperTwips(writer);
    const int left = reportLeft(l, paper.width());
    const Section &reportHeader = l.section(SectionKind::ReportHeader);
    const Section &pageHeader = l.section(SectionKind::PageHeader);
    const Section &detail = l.section(SectionKind::Detail);
    const Section &pageFooter = l.section(SectionKind::PageFooter);
    const Section &reportFooter = l.section(SectionKind::ReportFooter);
    const int footerTop = paper.height() - l.bottomMargin - pageFooter.height;
    const int bodyTop = l.topMargin + pageHeader.height;
    const int perPage = (footerTop - bodyTop) / detail.height;
    const int firstPage = (footerTop - bodyTop - reportHeader.height) / detail.height;
    const qint64 pages = rows <= firstPage ? 1 : 1 + (rows - firstPage + perPage - 1) / perPage;

    // Fonts and value columns resolved once.
    QHash<const Control *, QFont> fonts;
    QHash<const Control *, int> columns;
    for (const Section &s : l.sections)
        for (const Control &c : s.controls) {
            fonts.insert(&c, reportFont(c.font));
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                if (c.column == QString::fromUtf8(sqlite3_column_name(st, i)))
                    columns.insert(&c, i);
        }

    QPainter p(&writer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(writer.logicalDpiX() / 1440.0, writer.logicalDpiY() / 1440.0);
    int page = 1;
    const auto draw = [&](const Section &s, int y, bool row) {
        for (const Control &c : s.controls) {
            const QRect r = c.rect.translated(left, y);
            switch (c.kind) {
            case ControlKind::Label:
            case ControlKind::TextBox:
            case ControlKind::Function: {
                QString text;
                if (c.kind == ControlKind::Label)
                    text = QString(c.caption)
                               .replace("%p", QString::number(page))
                               .replace("%P", QString::number(pages));
                else if (c.kind == ControlKind::Function)
                    text = QString::number(rows);
                else if (row)
                    text = QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(st, columns.value(&c))));
                p.setFont(fonts.value(&c));
                p.setPen(Qt::black);
                const QRect box = r.normalized().adjusted(15, 0, -15, 0);
                const bool wrap = box.height() >= int(c.font.points * 20 * 2.1);
                p.drawText(
                    box,
                    int(Qt::AlignTop | (c.alignment == Alignment::Right    ? Qt::AlignRight
                                        : c.alignment == Alignment::Centre ? Qt::AlignHCenter
                                                                           : Qt::AlignLeft)) |
                        (wrap ? Qt::TextWordWrap : Qt::TextSingleLine),
                    text);
                break;
            }
            case ControlKind::Line:
                p.setPen(QPen(c.colour, 15));
                p.drawLine(r.topLeft(), r.topLeft() + QPoint(r.width(), r.height()));
                break;
            case ControlKind::Shape:
                if (c.fill.isValid()) {
                    p.fillRect(r, c.fill);
                } else {
                    p.setPen(QPen(c.colour, 15));
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(r);
                }
                break;
            case ControlKind::Image:
                break;
            }
        }
    };
    int y = l.topMargin;
    draw(pageFooter, footerTop, false);
    draw(reportHeader, y, false);
    y += reportHeader.height;
    draw(pageHeader, y, false);
    y += pageHeader.height;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (y + detail.height > footerTop) {
            writer.newPage();
            ++page;
            draw(pageFooter, footerTop, false);
            y = l.topMargin;
            draw(pageHeader, y, false);
            y += pageHeader.height;
        }
        draw(detail, y, true);
        y += detail.height;
    }
    draw(reportFooter, y, false);
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return page;
}

// The milliseconds from the rows being read to the preview's first page painted, in the last
// menuToPdf of this process.
double firstPageMs = -1;

// The clerk's path: the report's menu entry (the function the menu calls) reads the rows and opens
// the preview, which paints the page in view; then the preview's Print asks for the printer in
// the print dialog, where the PDF file is chosen, and prints every page to it.
int menuToPdf(const QString &pdf)
{
    QElapsedTimer clock;
    double rowsRead = -1, painted = -1;
    int pages = 0;
    setReportPreviewHandler([&](const QString &title, const ReportPreviewPages &shown) {
        rowsRead = double(clock.nsecsElapsed()) / 1e6;
        ReportPreviewPages timed = shown;
        timed.paintPage = [&, paint = shown.paintPage](QPainter &painter, int page) {
            const QString failure = paint(painter, page);
            if (painted < 0)
                painted = double(clock.nsecsElapsed()) / 1e6;
            return failure;
        };
        timed.layOut = [&, layOut = shown.layOut](const QPageSize &paper) {
            const ReportPreviewPages::Plan plan = layOut(paper);
            pages = plan.pages;
            return plan;
        };
        return openReportPreview(title, timed);
    });
    clock.start();
    QPointer<QWidget> preview = showMenuLayout(departments().name);
    setReportPreviewHandler({});
    while (preview && painted < 0 && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!preview || painted < 0)
        return 0;
    firstPageMs = painted - rowsRead;
    // What the clerk does in the print dialog: the PDF file, by name.
    QTimer fill;
    fill.setInterval(5);
    QObject::connect(&fill, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        fill.stop();
        if (auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers")))
            printers->setCurrentIndex(printers->count() - 1);
        if (auto *fileName = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
            fileName->setText(pdf);
        dialog->accept();
    });
    fill.start();
    for (QAction *action : preview->findChildren<QAction *>())
        if (action->text() == QLatin1String("Print")) {
            action->trigger();
            break;
        }
    return preview ? pages : 0; // the preview stays open after Print
}

// Wall-clock time, and the processor time of this process, which other programs' load on the
// machine does not inflate.
struct Seconds
{
    double wall = 0, cpu = 0, lastWall = 0;
};

double cpuNow()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

template <typename F> int timed(Seconds &total, F &&operation)
{
    QElapsedTimer timer;
    const double cpu = cpuNow();
    timer.start();
    const int pages = operation();
    total.lastWall = double(timer.nsecsElapsed()) / 1e9;
    total.wall += total.lastWall;
    total.cpu += cpuNow() - cpu;
    return pages;
}

using Operation = int (*)(const QString &);

Operation operation(const QString &name)
{
    if (name == QLatin1String("menu"))
        return menuToPdf;
    return name == QLatin1String("report") ? reportToPdf : loopToPdf;
}

struct Peak
{
    double start = 0, peak = 0; // MiB
    double cpu = 0, wall = 0;   // seconds
    double firstPage = -1;      // milliseconds from the rows read to the first page shown
    bool ok = false;
};

// Runs one operation once in a child process on the current database.
Peak measurePeak(const QString &name, QPageSize::PageSizeId paper = QPageSize::Letter)
{
    QProcess child;
    const QString pdf = folder->filePath("child.pdf");
    QFile::remove(pdf); // a file the last child left proves nothing
    child.start(program, {"--child=" + name, "--database=" + databasePath(), "--pdf=" + pdf,
                          "--paper=" + QString::number(int(paper))});
    Peak peak;
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        return peak;
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() != 5)
        return peak;
    peak.start = figures[0].toDouble() / 1024;
    peak.peak = figures[1].toDouble() / 1024;
    peak.cpu = figures[2].toDouble();
    peak.wall = figures[3].toDouble();
    peak.firstPage = figures[4].toDouble();
    peak.ok = true;
    return peak;
}

double statusKiB(const char *field)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toDouble();
    return 0;
}

int runChild(const QString &name, const QString &database, const QString &pdf)
{
    setDatabasePath(database);
    openConnection();
    currentConnection()->exec("SELECT count(*) FROM Departments_Maintenance");
    const double start = statusKiB("VmRSS:");
    Seconds time;
    const int pages = timed(time, [&] { return operation(name)(pdf); });
    const double peak = statusKiB("VmHWM:");
    printf("%.0f %.0f %.3f %.3f %.1f\n", start, peak, time.cpu, time.wall, firstPageMs);
    return pages > 0 && QFileInfo(pdf).size() > 0 ? 0 : 1;
}

// The preview from the menu, its first page painted, then closed by the clerk: resident memory
// (KiB) before it opened, while it was open and after it closed. A preview of an empty report
// opened and closed first brings in what any window needs, so the figures are this report's.
int previewChild(const QString &database)
{
    setDatabasePath(database);
    openConnection();
    bool painted = false;
    setReportPreviewHandler([&painted](const QString &title, const ReportPreviewPages &shown) {
        ReportPreviewPages watched = shown;
        watched.paintPage = [&painted, paint = shown.paintPage](QPainter &p, int page) {
            painted = true;
            return paint(p, page);
        };
        return openReportPreview(title, watched);
    });
    const auto showAndClose = [&painted](const QString &layout, double *open) {
        painted = false;
        QPointer<QWidget> preview = showMenuLayout(layout);
        QElapsedTimer clock;
        clock.start();
        while (preview && !painted && clock.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!preview || !painted)
            return false;
        if (open)
            *open = statusKiB("VmRSS:");
        preview->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return !preview;
    };
    if (!showAndClose(QStringLiteral("RptMedicinesMaster"), nullptr))
        return 1;
    const double before = statusKiB("VmRSS:");
    double open = 0;
    if (!showAndClose(departments().name, &open))
        return 1;
    printf("%.0f %.0f %.0f\n", before, open, statusKiB("VmRSS:"));
    return 0;
}

// Resident memory before the preview opened, while open and after it closed, from a child
// process of its own.
void BM_PreviewCloses(benchmark::State &state)
{
    makeDatabase(int(state.range(0)));
    QList<QByteArray> figures;
    for (auto _ : state) {
        QProcess child;
        child.start(program, {"--child=preview", "--database=" + databasePath()});
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0 ||
            (figures = child.readAllStandardOutput().trimmed().split(' ')).size() != 3) {
            state.SkipWithError("the child process failed");
            return;
        }
    }
    const double before = figures[0].toDouble() / 1024, open = figures[1].toDouble() / 1024,
                 after = figures[2].toDouble() / 1024;
    state.counters["before_MiB"] = before;
    state.counters["open_MiB"] = open;
    state.counters["after_MiB"] = after;
    std::printf("  %d rows: resident %.1f MiB before the preview, %.1f MiB open, %.1f MiB after "
                "it closed (%+.1f MiB); load %s\n",
                int(state.range(0)), before, open, after, after - before,
                qPrintable(turns::loadAverage()));
}

// Each iteration is a pair, the report and the loop taken in turn (which goes first alternates);
// the ratios are the medians of the pairs' own ratios.
void BM_ReportToPdf(benchmark::State &state)
{
    makeDatabase(int(state.range(0)));
    const QString pdf = folder->filePath("report.pdf");
    const QString loopPdf = folder->filePath("loop.pdf");
    Seconds reportTime, loopTime;
    std::vector<double> wallRatios, cpuRatios;
    bool reportFirst = false;
    for (auto _ : state) {
        int pages = 0, loopPages = 0;
        const double reportCpu = reportTime.cpu, loopCpu = loopTime.cpu;
        reportFirst = !reportFirst;
        try {
            if (!reportFirst)
                loopPages = timed(loopTime, [&] { return loopToPdf(loopPdf); });
            pages = timed(reportTime, [&] { return reportToPdf(pdf); });
            if (reportFirst)
                loopPages = timed(loopTime, [&] { return loopToPdf(loopPdf); });
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            return;
        }
        if (pages <= 1 || pages != loopPages || QFileInfo(pdf).size() == 0) {
            state.SkipWithError(qPrintable(
                QString("the report wrote %1 pages, the loop %2").arg(pages).arg(loopPages)));
            return;
        }
        wallRatios.push_back(reportTime.lastWall / loopTime.lastWall);
        cpuRatios.push_back((reportTime.cpu - reportCpu) / (loopTime.cpu - loopCpu));
        state.SetIterationTime(reportTime.lastWall);
    }
    const Peak report = measurePeak("report"), loop = measurePeak("loop");
    if (!report.ok || !loop.ok) {
        state.SkipWithError("a child process failed");
        return;
    }
    const double n = double(state.iterations());
    state.counters["loop_s"] = loopTime.wall / n;
    state.counters["time_ratio"] = turns::median(wallRatios);
    state.counters["cpu_s"] = reportTime.cpu / n;
    state.counters["loop_cpu_s"] = loopTime.cpu / n;
    state.counters["cpu_ratio"] = turns::median(cpuRatios);
    state.counters["child_cpu_ratio"] = report.cpu / loop.cpu;
    state.counters["peak_MiB"] = report.peak;
    state.counters["loop_peak_MiB"] = loop.peak;
    state.counters["peak_ratio"] = report.peak / loop.peak;
    state.counters["growth_MiB"] = report.peak - report.start;
    state.counters["loop_growth_MiB"] = loop.peak - loop.start;
    state.counters["growth_ratio"] = (report.peak - report.start) / (loop.peak - loop.start);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    std::printf(
        "  %d rows: report %.3f s, loop %.3f s, ratio %.2fx over %zu pairs "
        "(lowest %.2fx, highest %.2fx), load %s\n",
        int(state.range(0)), reportTime.wall / n, loopTime.wall / n, turns::median(wallRatios),
        wallRatios.size(), *std::min_element(wallRatios.begin(), wallRatios.end()),
        *std::max_element(wallRatios.begin(), wallRatios.end()), qPrintable(turns::loadAverage()));
}

// The clerk's path against the loop, each run as a process of its own, the two taken in turn
// (which goes first alternates): time from the menu to the PDF on disk, peak memory, and the
// time from the rows read to the preview's first page. Ratios are the medians of the pairs'.
void BM_MenuToPdf(benchmark::State &state)
{
    makeDatabase(int(state.range(0)));
    // The loop prints the same pages as the preview: on the paper the preview shows.
    const QPageSize::PageSizeId paper = QLocale().measurementSystem() == QLocale::ImperialUSSystem
                                            ? QPageSize::Letter
                                            : QPageSize::A4;
    std::vector<double> timeRatios, cpuRatios, peakRatios, menuTimes, loopTimes, menuPeaks,
        loopPeaks, firstPages;
    bool menuFirst = false;
    for (auto _ : state) {
        menuFirst = !menuFirst;
        Peak menu, loop;
        if (!menuFirst)
            loop = measurePeak("loop", paper);
        menu = measurePeak("menu");
        if (menuFirst)
            loop = measurePeak("loop", paper);
        if (!menu.ok || !loop.ok) {
            state.SkipWithError("a child process failed");
            return;
        }
        timeRatios.push_back(menu.wall / loop.wall);
        cpuRatios.push_back(menu.cpu / loop.cpu);
        peakRatios.push_back(menu.peak / loop.peak);
        menuTimes.push_back(menu.wall);
        loopTimes.push_back(loop.wall);
        menuPeaks.push_back(menu.peak);
        loopPeaks.push_back(loop.peak);
        firstPages.push_back(menu.firstPage);
        state.SetIterationTime(menu.wall);
    }
    state.counters["time_ratio"] = turns::median(timeRatios);
    state.counters["cpu_ratio"] = turns::median(cpuRatios);
    state.counters["peak_ratio"] = turns::median(peakRatios);
    state.counters["first_page_ms"] = turns::median(firstPages);
    std::printf(
        "  %d rows, menu to PDF against the loop, medians of %zu pairs: %.3f s against "
        "%.3f s, ratio %.2fx (lowest %.2fx, highest %.2fx; processor time %.2fx); peak %.1f "
        "MiB against %.1f MiB, ratio %.2fx; first page %.1f ms after the rows were read (highest "
        "%.1f "
        "ms); load %s\n",
        int(state.range(0)), timeRatios.size(), turns::median(menuTimes), turns::median(loopTimes),
        turns::median(timeRatios), *std::min_element(timeRatios.begin(), timeRatios.end()),
        *std::max_element(timeRatios.begin(), timeRatios.end()), turns::median(cpuRatios),
        turns::median(menuPeaks), turns::median(loopPeaks), turns::median(peakRatios),
        turns::median(firstPages), *std::max_element(firstPages.begin(), firstPages.end()),
        qPrintable(turns::loadAverage()));
}

void BM_ReadCommand(benchmark::State &state)
{
    makeDatabase(int(state.range(0)));
    for (auto _ : state) {
        const ReportResult result = runReportCommand("DepartmentMasterReport");
        if (result.rows.size() != state.range(0)) {
            state.SkipWithError("the command read the wrong number of rows");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LayOut(benchmark::State &state)
{
    makeDatabase(int(state.range(0)));
    const Layout &layout = departments();
    const ReportResult result = runReportCommand(layout.command);
    for (auto _ : state)
        if (layOutReport(layout, result, context()).pages.isEmpty()) {
            state.SkipWithError("no pages");
            return;
        }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

int main(int argc, char **argv)
{
    // As the program itself runs: the report and the loop both print with this setting.
    keepHeapBetweenPages();
    // Painting text needs the font database; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The clerk's path opens windows; the others paint text only.
    bool menu = false;
    for (int i = 1; i < argc; ++i)
        menu = menu || qstrcmp(argv[i], "--child=menu") == 0 ||
               qstrcmp(argv[i], "--child=preview") == 0;
    const std::unique_ptr<QGuiApplication> app(menu ? new QApplication(argc, argv)
                                                    : new QGuiApplication(argc, argv));
    program = QCoreApplication::applicationFilePath();
    QString child, database, pdf, make;
    QList<int> sizes = {10000, 100000};
    for (const QString &a : QCoreApplication::arguments()) {
        if (a.startsWith("--child="))
            child = a.mid(8);
        else if (a.startsWith("--database="))
            database = a.mid(11);
        else if (a.startsWith("--pdf="))
            pdf = a.mid(6);
        else if (a.startsWith("--paper="))
            loopPaper = QPageSize::PageSizeId(a.mid(8).toInt());
        else if (a.startsWith("--make="))
            make = a.mid(7);
        else if (a.startsWith("--rows="))
            sizes = {a.mid(7).toInt()};
    }
    if (child == QLatin1String("preview"))
        return previewChild(database);
    if (!child.isEmpty())
        return runChild(child, database, pdf);
    if (!make.isEmpty()) {
        // A database for running the children by hand, at the largest sizes.
        makeDatabase(sizes.first());
        dbConnection.reset();
        return QFile::copy(databasePath(), make) ? 0 : 1;
    }
    for (int rows : sizes) {
        benchmark::RegisterBenchmark("BM_PreviewCloses", BM_PreviewCloses)
            ->Arg(rows)
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
        benchmark::RegisterBenchmark("BM_MenuToPdf", BM_MenuToPdf)
            ->Arg(rows)
            ->Iterations(rows >= 100000 ? 3 : 5)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
        benchmark::RegisterBenchmark("BM_ReportToPdf", BM_ReportToPdf)
            ->Arg(rows)
            ->Iterations(rows >= 1000000 ? 2 : 6)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
        benchmark::RegisterBenchmark("BM_ReadCommand", BM_ReadCommand)
            ->Arg(rows)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_LayOut", BM_LayOut)
            ->Arg(rows)
            ->Unit(benchmark::kMillisecond);
    }
    std::printf("Load at the start: %s\n", qPrintable(turns::loadAverage()));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("Load at the end: %s\n", qPrintable(turns::loadAverage()));
    delete folder;
    return 0;
}
