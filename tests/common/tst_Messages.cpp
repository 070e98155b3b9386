/*
 * Tests where message boxes stand and what Escape answers. placeClearOfFigures checks
 * messagePlace's arithmetic on a 1366 by 768 area. questionLeavesTotalsInView opens real windows,
 * presses Close, reads the box's frame from inside its modal loop and checks it against named
 * widgets. escapeNeverAnswersYes runs each kind of question, with KeyboardAnswers answering it,
 * and compares what Escape gave.
 */
#include "TestSupport.h"
#include "app/registerWindows.h"
#include "common/Messages.h"
#include "common/WindowRegistry.h"
#include "data/Variables.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

using Ask = std::function<QMessageBox::StandardButton()>;
// Declared so the asking function can be a QTest data column.
Q_DECLARE_METATYPE(Ask)

// Where message boxes stand: never over the figures they ask about. What Escape answers.
class tst_Messages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }
    void cleanup() { closeLeftoverWindows(); }
    void placeClearOfFigures_data();
    void placeClearOfFigures();
    void questionLeavesTotalsInView_data();
    void questionLeavesTotalsInView();
    void escapeNeverAnswersYes_data();
    void escapeNeverAnswersYes();
};

void tst_Messages::placeClearOfFigures_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QList<QRect>>("figures");
    QTest::addColumn<QRect>("expected");
    // Centred: (1366 - 400) / 2 = 483 across and (768 - 160) / 2 = 304 down, the place the first
    // two rows expect.
    const QRect screen(0, 0, 1366, 768);
    const QSize box(400, 160);
    QTest::newRow("nothing to keep clear: centred")
        << screen << QList<QRect>{} << QRect(QPoint(483, 304), box);
    QTest::newRow("figures elsewhere: centred")
        << screen << QList<QRect>{{900, 650, 300, 40}} << QRect(QPoint(483, 304), box);
    // Figures start at y 380, so the box ends at 209 + 160 = 369, just above them.
    QTest::newRow("totals under the centre: just above them")
        << screen << QList<QRect>{{300, 380, 800, 300}} << QRect(QPoint(483, 209), box);
    // The column ends at x 500 + 300 = 800, and the box starts at 811, to its right.
    QTest::newRow("a column of figures in the middle: beside it")
        << screen << QList<QRect>{{500, 0, 300, 768}} << QRect(QPoint(811, 304), box);
    // Figures end at y 100 + 250 = 350, and the box starts at 361, below them.
    QTest::newRow("near the top: below them")
        << screen << QList<QRect>{{200, 100, 900, 250}} << QRect(QPoint(483, 361), box);
}

void tst_Messages::placeClearOfFigures()
{
    QFETCH(QRect, window);
    QFETCH(QList<QRect>, figures);
    QFETCH(QRect, expected);
    const QRect placed = messagePlace(QSize(400, 160), window, figures, window);
    QCOMPARE(placed, expected);
    // Whatever the place, it must not overlap any figure.
    for (const QRect &f : figures)
        QVERIFY(!placed.intersects(f));
}

void tst_Messages::questionLeavesTotalsInView_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("figures");
    QTest::newRow("add medical treatments")
        << "frmAddMedicalTreatmentsIn" << QStringList{"txtNettTotal", "fraItem"};
    QTest::newRow("add service treatments")
        << "frmAddServiceTreatmentsOut" << QStringList{"txtNettTotal", "fraItem"};
    QTest::newRow("inpatient payment")
        << "frmIPDCreateBill" << QStringList{"fraInformation", "fraPaymentInfo"};
    QTest::newRow("inpatient bill") << "frmIPDOverallBilling" << QStringList{"fraBillingDetails"};
}

// The real message box of the close question, on the window as large as the screen.
void tst_Messages::questionLeavesTotalsInView()
{
    QFETCH(QString, window);
    QFETCH(QStringList, figures);
    TempDatabase db;
    currentUserFullName = QStringLiteral("Ann Perera");
    QPointer<QWidget> w = createWindow(window);
    QVERIFY(w);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The window fills the screen's available area, so the box has no room outside the window and
    // must find a clear place over it.
    w->setGeometry(w->screen()->availableGeometry());
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto *close = w->findChild<QPushButton *>(QStringLiteral("cmdClose"));
    QVERIFY(close);
    QRect asked;
    // A zero-delay timer runs inside the question's modal loop, which the Close click starts. It
    // records the box's frame and answers No; if no box is modal, asked stays invalid and the
    // check after the click fails.
    QTimer::singleShot(0, [&asked] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        asked = box->frameGeometry();
        box->button(QMessageBox::No)->click();
    });
    close->click();
    QVERIFY(w);
    QVERIFY(asked.isValid());
    for (const QString &name : figures) {
        auto *f = w->findChild<QWidget *>(name);
        QVERIFY2(f, qPrintable(name));
        // Mapped to screen coordinates, the same coordinates as the box's frame geometry.
        const QRect shown(f->mapToGlobal(QPoint(0, 0)), f->size());
        QVERIFY2(!asked.intersects(shown), qPrintable(name));
    }
}

// Every kind of question the program asks, in a real box: Escape answers No, or Cancel where there
// is one, never Yes.
void tst_Messages::escapeNeverAnswersYes_data()
{
    QTest::addColumn<Ask>("ask");
    QTest::addColumn<int>("expected");
    const QString q = QStringLiteral("Do You Wish To Go On?");
    const QString t = QStringLiteral("Go On?");
    // Where the only choices are Yes and No, Escape must give No. Where Cancel is offered, it must
    // give Cancel, even when Yes or OK is the default button.
    QTest::newRow("Yes or No") << Ask([=] {
        return askYesNo(q, t) ? QMessageBox::Yes : QMessageBox::No;
    }) << int(QMessageBox::No);
    QTest::newRow("Yes or No, Enter answering No")
        << Ask([=] { return askYesNoDefaultNo(q, t) ? QMessageBox::Yes : QMessageBox::No; })
        << int(QMessageBox::No);
    QTest::newRow("Yes, No or Cancel") << Ask([=] {
        return showMessage(q, t, QMessageBox::Question,
                           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                           QMessageBox::Yes);
    }) << int(QMessageBox::Cancel);
    QTest::newRow("OK or Cancel") << Ask([=] {
        return showMessage(q, t, QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel,
                           QMessageBox::Ok);
    }) << int(QMessageBox::Cancel);
    QTest::newRow("Yes or No, Enter answering Yes") << Ask([=] {
        return showMessage(q, t, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                           QMessageBox::Yes);
    }) << int(QMessageBox::No);
}

void tst_Messages::escapeNeverAnswersYes()
{
    QFETCH(Ask, ask);
    QFETCH(int, expected);
    // An active window, so each question has a window to be modal over and keyboard focus to
    // answer with.
    QWidget window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    KeyboardAnswers keys(QStringLiteral("Do You Wish To Go On?"));
    QCOMPARE(int(ask()), expected);
    // The answer is also compared with what KeyboardAnswers recorded for Escape, so a button other
    // than Escape cannot pass the check.
    QCOMPARE(int(keys.escapeAnswered), expected);
}

QTEST_MAIN(tst_Messages)
#include "tst_Messages.moc"
