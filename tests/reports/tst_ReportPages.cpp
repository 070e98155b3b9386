// Laying a layout and its rows out into pages, on a tiny layout and a small page.

#include "reports/ReportCommands.h"
#include "reports/ReportPainter.h"
#include "reports/ReportRenderer.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {

// Paper 2200 x 2000 twips with margins of 100: a page footer of 100 and a page header of 200
// leave 1500 for the bands.
Layout tinyLayout(int detailHeight = 300)
{
    Layout l;
    l.name = "RptTiny";
    l.command = "Tiny";
    l.previewTitle = "Tiny";
    l.width = 2000;
    l.leftMargin = l.rightMargin = l.topMargin = l.bottomMargin = 100;
    l.section(SectionKind::PageHeader).height = 200;
    l.section(SectionKind::PageHeader).controls
        << label("lblHeading", QRect(0, 0, 1000, 200), "Heading")
        << label("lblDate1", QRect(1000, 0, 1000, 200), "never shown");
    l.section(SectionKind::Detail).height = detailHeight;
    l.section(SectionKind::Detail).controls << textBox("txtName", QRect(0, 0, 500, 255), "Name");
    l.section(SectionKind::PageFooter).height = 100;
    l.section(SectionKind::PageFooter).controls
        << label("lblPageNumber", QRect(0, 0, 2000, 100), "Page %p out of %P");
    l.section(SectionKind::ReportFooter).height = 200;
    l.section(SectionKind::ReportFooter).controls
        << label("lblTotal", QRect(0, 0, 1000, 200), "Total No. of Names")
        << rowCount("fncTotal", QRect(1000, 0, 500, 200), "Name");
    return l;
}

ReportResult names(int count)
{
    ReportResult r;
    r.columns = {"Name"};
    for (int i = 1; i <= count; ++i)
        r.rows << QStringList{QStringLiteral("Name %1").arg(i)};
    r.indexColumns();
    return r;
}

RenderContext smallPage()
{
    RenderContext c;
    c.paper = QSize(2200, 2000);
    c.printedAt = QDateTime(QDate(2026, 3, 9), QTime(7, 5, 9));
    return c;
}

QStringList textsOf(const PageModel &m, const QString &control)
{
    QStringList out;
    for (const Page &p : m.pages)
        for (const PageItem &i : p.itemsOf(control))
            out << i.text;
    return out;
}

// Rows made on demand, counting how many have been read.
class GeneratedNames : public ReportRows
{
public:
    explicit GeneratedNames(int count) : m_count(count) {}
    const QStringList &columns() const override { return m_columns; }
    int column(const QString &name) const override { return int(m_columns.indexOf(name)); }
    qsizetype count() override { return m_count; }
    const QStringList *next() override
    {
        if (read == m_count)
            return nullptr;
        m_row = {QStringLiteral("Name %1").arg(++read)};
        return &m_row;
    }
    int read = 0;

private:
    const int m_count;
    const QStringList m_columns = {"Name"};
    QStringList m_row;
};

} // namespace

class tst_ReportPages : public QObject
{
    Q_OBJECT

private slots:
    void numbersPagesAndRepeatsThePageHeader()
    {
        // Five bands of 300 fill a page: 12 rows take three pages, the footer rides on the third.
        RenderContext c = smallPage();
        c.captions.insert("lblDate1", "01/03/2026");
        const Layout l = tinyLayout();
        const PageModel m = layOutReport(l, names(12), c);
        QCOMPARE(m.pages.size(), 3);
        QCOMPARE(textsOf(m, "lblPageNumber"),
                 QStringList({"Page 1 out of 3", "Page 2 out of 3", "Page 3 out of 3"}));
        QCOMPARE(textsOf(m, "lblDate1"), QStringList({"01/03/2026", "01/03/2026", "01/03/2026"}));
        for (const Page &p : m.pages) {
            QCOMPARE(p.itemsOf("lblHeading").size(), 1);
            QCOMPARE(p.itemsOf("lblHeading").first().rect.top(), 100);
            QCOMPARE(p.itemsOf("lblPageNumber").first().rect.top(), 2000 - 100 - 100);
        }
        // The detail bands follow one another below the page header, in the rows' order.
        const QList<PageItem> first = m.pages[0].itemsOf("txtName");
        QCOMPARE(first.size(), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(first[i].text, QStringLiteral("Name %1").arg(i + 1));
            QCOMPARE(first[i].rect.top(), 300 + 300 * i);
            QCOMPARE(first[i].rect.left(), 100);
        }
        QCOMPARE(m.pages[2].itemsOf("txtName").last().text, "Name 12");
    }

    void printsTheReportFooterOnceWithTheRowCount()
    {
        const Layout l = tinyLayout();
        const PageModel m = layOutReport(l, names(12), smallPage());
        QCOMPARE(textsOf(m, "txtName").size(), 12);
        QCOMPARE(textsOf(m, "fncTotal"), QStringList{"12"});
        QCOMPARE(m.pages[2].itemsOf("fncTotal").size(), 1);
        // Directly below the last detail band.
        QCOMPARE(m.pages[2].itemsOf("lblTotal").first().rect.top(), 300 + 2 * 300);
    }

    void zeroRowsMakeOnePageWithACountOfNothing()
    {
        const Layout l = tinyLayout();
        const PageModel m = layOutReport(l, names(0), smallPage());
        QCOMPARE(m.pages.size(), 1);
        QCOMPARE(textsOf(m, "txtName"), QStringList());
        QCOMPARE(textsOf(m, "fncTotal"), QStringList{"0"});
        QCOMPARE(textsOf(m, "lblPageNumber"), QStringList{"Page 1 out of 1"});
        QCOMPARE(m.pages[0].itemsOf("lblHeading").size(), 1);
    }

    void splitsABandAtTheTopOfTheValueThatWouldBeCut()
    {
        // A band of 800 with a value at 0 and one at 500: after one band, 700 are left; the cut
        // at 700 would go through neither, but a second band starting at 800 has 700 of room,
        // and its second value (500..755) would be cut at 700: the cut moves up to 500.
        Layout l = tinyLayout(800);
        l.section(SectionKind::Detail).controls
            << textBox("txtSecond", QRect(0, 500, 500, 255), "Name")
            << line("linFrame", QPoint(1900, 0), QPoint(1900, 800));
        const PageModel m = layOutReport(l, names(2), smallPage());
        QCOMPARE(m.pages.size(), 2);
        const QList<PageItem> seconds = m.pages[0].itemsOf("txtSecond");
        QCOMPARE(seconds.size(), 1); // the first band's; the second band's moved on
        QCOMPARE(m.pages[0].itemsOf("txtName").size(), 2);
        const QList<PageItem> moved = m.pages[1].itemsOf("txtSecond");
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.first().text, "Name 2");
        // It continues directly below the next page's header, whole.
        QCOMPARE(moved.first().rect.top(), 300);
        QCOMPARE(moved.first().clip, moved.first().rect);
        // The rule crosses both pages, each page drawing its own part.
        QCOMPARE(m.pages[0].itemsOf("linFrame").size(), 2);
        QCOMPARE(m.pages[1].itemsOf("linFrame").size(), 1);
        QVERIFY(m.pages[0].itemsOf("linFrame").last().clip.bottom() < 1900);
        // The report footer follows the rest of the band on the second page.
        QCOMPARE(m.pages[1].itemsOf("lblTotal").first().rect.top(), 300 + 300);
    }

    void aRemainderWithNothingInItMakesNoPage()
    {
        // Bands of 1000 with their value at the top: the second band's value fits in the 500
        // left on the page; the blank rest of it makes no page of its own.
        Layout l = tinyLayout(1000);
        l.section(SectionKind::ReportFooter).height = 0;
        l.section(SectionKind::ReportFooter).controls.clear();
        const PageModel m = layOutReport(l, names(2), smallPage());
        QCOMPARE(m.pages.size(), 1);
        QCOMPARE(textsOf(m, "txtName"), QStringList({"Name 1", "Name 2"}));
        QCOMPARE(textsOf(m, "lblPageNumber"), QStringList{"Page 1 out of 1"});
    }

    void aValueTallerThanAPageIsCutWhereThePageEnds()
    {
        // The value moves to a fresh page first; it does not fit there either, so it is cut
        // where the page ends and its rest continues on the next one.
        Layout l = tinyLayout(2500);
        l.section(SectionKind::Detail).controls
            << textBox("txtTall", QRect(0, 300, 500, 2000), "Name");
        const PageModel m = layOutReport(l, names(1), smallPage());
        QCOMPARE(m.pages.size(), 3);
        QCOMPARE(m.pages[0].itemsOf("txtName").size(), 1);
        QCOMPARE(m.pages[0].itemsOf("txtTall").size(), 0);
        const PageItem a = m.pages[1].itemsOf("txtTall").first();
        const PageItem b = m.pages[2].itemsOf("txtTall").first();
        QCOMPARE(a.clip.top(), 300);
        QCOMPARE(a.clip.bottom() + 1, 1800); // the page footer's top
        QCOMPARE(b.clip.top(), 300);         // below the page header, the rest of the box
        QCOMPARE(a.clip.height() + b.clip.height(), 2000);
        QCOMPARE(a.text, "Name 1");
    }

    // A page laid out alone from the plan is the page laid out with all before it: where bands
    // split, where a remainder makes no page, where the report footer moves on.
    void eachPageLaidOutAloneIsThePageOfTheWhole_data()
    {
        QTest::addColumn<int>("detail");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("second"); // a second value at 500, cut where a page ends
        QTest::newRow("bands whole, footer moved on") << 300 << 14 << false;
        QTest::newRow("bands split at a value") << 800 << 7 << true;
        QTest::newRow("blank remainders") << 1000 << 5 << false;
        QTest::newRow("a band taller than a page") << 2500 << 2 << true;
        QTest::newRow("no rows") << 300 << 0 << false;
    }

    void eachPageLaidOutAloneIsThePageOfTheWhole()
    {
        QFETCH(int, detail);
        QFETCH(int, rows);
        QFETCH(bool, second);
        Layout l = tinyLayout(detail);
        if (second)
            l.section(SectionKind::Detail).controls
                << textBox("txtSecond", QRect(0, 500, 500, 1900), "Name")
                << line("linFrame", QPoint(1900, 0), QPoint(1900, detail));
        const PageModel whole = layOutReport(l, names(rows), smallPage());
        QVERIFY(whole.pages.size() > (rows > 2 ? 2 : 0));
        GeneratedNames source(rows);
        HeldRows held(source);
        const PagePlan plan = planPages(l, rows, smallPage());
        QCOMPARE(plan.pages, whole.pages.size());
        // From the last page back, so no page leans on the rows standing where the last left them.
        for (int n = plan.pages; n >= 1; --n) {
            const Page alone = layOutPage(l, plan, held, smallPage(), n);
            const Page &expected = whole.pages[n - 1];
            QCOMPARE(alone.items.size(), expected.items.size());
            for (qsizetype i = 0; i < alone.items.size(); ++i) {
                const PageItem &a = alone.items[i], &e = expected.items[i];
                QVERIFY2(a.control == e.control && a.rect == e.rect && a.clip == e.clip &&
                             a.text == e.text,
                         qPrintable(QString("page %1, item %2").arg(n).arg(i)));
            }
        }
        QVERIFY(layOutPage(l, plan, held, smallPage(), plan.pages + 1).items.isEmpty());
    }

    // Held rows read back as they were, in order and from any row, across the blocks they are
    // packed in (a block holds about a quarter of a megabyte of text).
    void heldRowsReadBackFromAnyRow()
    {
        const QString padding(60, QChar(0x00e9)); // two bytes each
        ReportResult source;
        source.columns = {"Name", "Note"};
        for (int i = 0; i < 30000; ++i)
            source.rows << QStringList{QString("Name %1").arg(i), i % 7 ? padding : QString()};
        source.indexColumns();
        ResultRows rows(source);
        HeldRows held(rows);
        QCOMPARE(held.count(), 30000);
        QCOMPARE(held.column("Note"), 1);
        for (qsizetype i = 0; i < 30000; ++i)
            QCOMPARE(*held.next(), source.rows[i]);
        QCOMPARE(held.next(), nullptr);
        for (qsizetype row : {29998, 0, 17000, 16999, 5, 29000, 1}) {
            held.seek(row);
            QCOMPARE(*held.next(), source.rows[row]);
            QCOMPARE(*held.next(), source.rows[row + 1]);
        }
        held.seek(29999);
        QVERIFY(held.next() && !held.next());
    }

    void boxesClipAndNeverGrow()
    {
        const QString longName = QString(200, QLatin1Char('W'));
        ReportResult r;
        r.columns = {"Name"};
        r.rows << QStringList{longName};
        r.indexColumns();
        const Layout l = tinyLayout();
        const PageModel m = layOutReport(l, r, smallPage());
        const PageItem box = m.pages[0].itemsOf("txtName").first();
        QCOMPARE(box.text, longName);
        QCOMPARE(box.rect.size(), QSize(500, 255));
        QCOMPARE(box.clip, box.rect);
        // The following band is not pushed down.
        QCOMPARE(m.pages[0].itemsOf("lblTotal").first().rect.top(), 300 + 300);

        // Painted, nothing of the text reaches beyond the box's right edge.
        QImage image(2200, 2000, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            Page only;
            only.items << box;
            paintPage(p, only);
        }
        int inside = 0, outside = 0;
        for (int y = box.rect.top(); y <= box.rect.bottom(); ++y)
            for (int x = box.rect.left(); x < 2200; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ++(x <= box.rect.right() ? inside : outside);
        QVERIFY(inside > 0);
        QCOMPARE(outside, 0);
    }

    void nullValuesLeaveTheBoxEmpty()
    {
        ReportResult r;
        r.columns = {"Name"};
        r.rows << QStringList{QString()};
        r.indexColumns();
        const Layout l = tinyLayout();
        QCOMPARE(textsOf(layOutReport(l, r, smallPage()), "txtName"), QStringList{QString()});
    }

    void replacesPlaceholdersWithThePinnedClock()
    {
        if (QLocale::system().name() != QLatin1String("C"))
            QSKIP("the expected texts are the C locale's");
        Layout l = tinyLayout();
        l.section(SectionKind::PageHeader).controls
            << label("lblStamp", QRect(0, 0, 2000, 200), "%d|%D|%T|%p/%P|100%|%x");
        // A value is printed as stored, placeholders and all.
        ReportResult r = names(1);
        r.rows[0][0] = "%d %p";
        const PageModel m = layOutReport(l, r, smallPage());
        QCOMPARE(textsOf(m, "lblStamp"),
                 QStringList{"9 Mar 2026|Monday, 9 March 2026|07:05:09|1/1|100%|%x"});
        QCOMPARE(textsOf(m, "txtName"), QStringList{"%d %p"});
    }

    void handsEachPageOverBeforeReadingTheNext_data()
    {
        QTest::addColumn<int>("detailHeight");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        // Five bands of 300 to a page; a band of 1700 is split over two pages.
        QTest::newRow("no rows") << 300 << 0 << 1;
        QTest::newRow("a page and the footer") << 300 << 4 << 1;
        QTest::newRow("the footer on a page of its own") << 300 << 5 << 2;
        QTest::newRow("many pages") << 300 << 1000 << 201;
        QTest::newRow("bands of a page each") << 1700 << 3 << 4;
    }

    void handsEachPageOverBeforeReadingTheNext()
    {
        QFETCH(int, detailHeight);
        QFETCH(int, rows);
        QFETCH(int, pages);
        const Layout l = tinyLayout(detailHeight);
        QCOMPARE(countPages(l, rows, smallPage()), pages);
        GeneratedNames source(rows);
        QList<Page> handed;
        QList<int> readAtHandOver;
        const int laidOut = layOutPages(l, source, smallPage(), [&](const Page &page) {
            handed << page;
            readAtHandOver << source.read;
        });
        QCOMPARE(laidOut, pages);
        QCOMPARE(handed.size(), pages);
        // A page is handed over once the row after its last has been read, never later.
        int shown = 0;
        for (int p = 0; p < pages; ++p) {
            QCOMPARE(handed[p].itemsOf("lblPageNumber").first().text,
                     QStringLiteral("Page %1 out of %2").arg(p + 1).arg(pages));
            for (const PageItem &item : handed[p].itemsOf("txtName"))
                if (item.rect.top() == item.clip.top())
                    ++shown;
            QVERIFY2(readAtHandOver[p] <= std::min(rows, shown + 1),
                     qPrintable(QStringLiteral("page %1 was handed over after %2 rows")
                                    .arg(p + 1)
                                    .arg(readAtHandOver[p])));
        }
        QCOMPARE(shown, rows);
        // The same pages as the whole model of the same rows.
        const PageModel whole = layOutReport(l, names(rows), smallPage());
        QCOMPARE(whole.pages.size(), pages);
        for (int p = 0; p < pages; ++p) {
            QCOMPARE(handed[p].items.size(), whole.pages[p].items.size());
            for (qsizetype i = 0; i < handed[p].items.size(); ++i) {
                QCOMPARE(handed[p].items[i].control, whole.pages[p].items[i].control);
                QCOMPARE(handed[p].items[i].rect, whole.pages[p].items[i].rect);
                QCOMPARE(handed[p].items[i].clip, whole.pages[p].items[i].clip);
                QCOMPARE(handed[p].items[i].text, whole.pages[p].items[i].text);
            }
        }
        QCOMPARE(textsOf(whole, "fncTotal"), QStringList{QString::number(rows)});
    }

    void keepsTheReportWidthOnEveryPaper()
    {
        Layout l;
        // US Letter keeps the one-inch margins; A4 is narrower and shares the loss equally.
        QCOMPARE(reportLeft(l, 12240), 1440);
        QCOMPARE(reportLeft(l, 11906), (11906 - 9360) / 2);
        QCOMPARE(reportLeft(l, 16838), 1440);
        QCOMPARE(reportLeft(l, 8000), 0);
    }
};

QTEST_MAIN(tst_ReportPages)
#include "tst_ReportPages.moc"
