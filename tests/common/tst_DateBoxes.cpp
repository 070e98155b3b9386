// Every date box of every window, as the main window shows it: it takes no letter however it
// comes, and shows its hint and its longest value whole.

#include "ShellFixture.h"
#include "common/WindowRegistry.h"
#include "reports/Reports.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QTest>

namespace {
// The letters an access key of the window (a button, a label's box, a menu) carries.
QSet<QChar> carriedLetters(QWidget *top)
{
    QSet<QChar> carried;
    const auto add = [&carried](const QString &text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            carried << QChar(key[0].key()).toUpper();
    };
    for (const QAbstractButton *b : top->findChildren<QAbstractButton *>())
        add(b->text());
    for (const QLabel *l : top->findChildren<QLabel *>())
        add(l->text());
    for (const QMenuBar *bar : top->findChildren<QMenuBar *>())
        for (const QAction *a : bar->actions())
            add(a->text());
    return carried;
}

QLineEdit *editorOf(QDateTimeEdit *box)
{
    return box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
}
} // namespace

class tst_DateBoxes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerEveryWindowWithoutPreviews(); }
    void cleanup() { closeEveryWindow(); }
    void everyDateBox_data();
    void everyDateBox();
};

void tst_DateBoxes::everyDateBox_data()
{
    addRowPerWindow();
}

void tst_DateBoxes::everyDateBox()
{
    QFETCH(QString, window);
    TempDatabase db;
    MessageRecorder messages;
    QPointer<QWidget> w = openAsAdministrator(window);
    QVERIFY(w);
    // A box the window opens locked is tried all the same: a state of the window opens it.
    statesSetByTest();
    QList<QDateEdit *> boxes;
    for (QDateEdit *box : w->findChildren<QDateEdit *>())
        if (box->isVisible()) {
            box->setEnabled(true);
            box->setReadOnly(false);
            boxes << box;
        }
    if (boxes.isEmpty())
        QSKIP("no date box");
    const QSet<QChar> carried = carriedLetters(w->window());

    for (QDateEdit *box : std::as_const(boxes)) {
        const QString name = box->objectName();
        QLineEdit *edit = editorOf(box);
        QVERIFY2(edit, qPrintable(name));

        // The hint, the pattern and the widest value show whole in the box's own font: the
        // editor keeps a margin of 2 on each side of its text and one for the cursor.
        const QFontMetrics metrics(box->font());
        // It also keeps room for the glyphs' overhang at either end.
        const auto room = [&] {
            return edit->contentsRect().marginsRemoved(edit->textMargins()).width() - 2 * 2 - 1 -
                   std::max(0, -metrics.minLeftBearing()) - std::max(0, -metrics.minRightBearing());
        };
        QStringList shown{box->specialValueText(), box->displayFormat().toUpper()};
        for (char16_t d = u'0'; d <= u'9'; ++d) {
            QString value = box->displayFormat();
            for (QChar &c : value)
                if (c.isLetter())
                    c = QChar(d);
            shown << value;
        }
        int widest = 0;
        for (const QString &text : std::as_const(shown))
            widest = std::max(widest, metrics.horizontalAdvance(text));
        // Once the window has settled its layout.
        QTRY_VERIFY2(widest <= room(),
                     qPrintable(QStringLiteral("%1: \"%2\" is %3 wide, the box shows %4")
                                    .arg(name, shown.join(u'|'))
                                    .arg(widest)
                                    .arg(room())));

        // No letter gets in: typed, shifted, with an Alt key nothing carries, or pasted.
        box->setFocus(Qt::TabFocusReason);
        const QDate date = box->date();
        const QString text = edit->text();
        const auto unchanged = [&](const QString &how) {
            QCoreApplication::processEvents();
            QVERIFY2(
                edit->text() == text && box->date() == date,
                qPrintable(QStringLiteral("%1, %2: shows \"%3\"").arg(name, how, edit->text())));
        };
        QTest::keyClick(box, Qt::Key_A);
        unchanged(QStringLiteral("a typed"));
        QTest::keyClick(box, Qt::Key_P, Qt::ShiftModifier);
        unchanged(QStringLiteral("P typed"));
        for (char16_t letter = u'A'; letter <= u'Z'; ++letter) {
            if (carried.contains(QChar(letter)))
                continue;
            QTest::keyClick(box, Qt::Key(Qt::Key_A + (letter - u'A')), Qt::AltModifier);
            if (!w)
                QFAIL(qPrintable(QStringLiteral("Alt+%1 closed the window").arg(QChar(letter))));
            unchanged(QStringLiteral("Alt+") + QChar(letter));
        }
        for (const QString &pasted :
             {QStringLiteral("ab"), QStringLiteral("12/ab/2026"), QStringLiteral("1a")}) {
            QApplication::clipboard()->setText(pasted);
            QTest::keySequence(box, QKeySequence::Paste);
            unchanged(QStringLiteral("\"%1\" pasted").arg(pasted));
        }
        // A date pasted whole is taken, as typed.
        const QDate whole(2026, 3, 5);
        if (whole >= box->minimumDate() && whole <= box->maximumDate()) {
            QApplication::clipboard()->setText(box->locale().toString(whole, box->displayFormat()));
            QTest::keySequence(box, QKeySequence::Paste);
            QCOMPARE(box->date(), whole);
        }
    }
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.texts().join(u'\n')));
}

QTEST_MAIN(tst_DateBoxes)
#include "tst_DateBoxes.moc"
