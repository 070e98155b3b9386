#include "../treatments/TreatmentFixture.h"
#include "TestSupport.h"
#include "app/registerWindows.h"
#include "common/Messages.h"
#include "common/WindowRegistry.h"
#include "data/Variables.h"
#include "treatments/frmAddMedicalTreatments.h"
#include "treatments/frmAddServiceTreatments.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>

using Ask = std::function<QMessageBox::StandardButton()>;
Q_DECLARE_METATYPE(Ask)
using TreatmentWindow = std::function<AddTreatmentWindow *()>;
Q_DECLARE_METATYPE(TreatmentWindow)

namespace {
// Answers the real message boxes as a clerk at the keyboard: Escape to the one question, Return
// to every other box; notes what Escape answered (NoButton: it left the box up).
class KeyboardAnswers : public QObject
{
public:
    explicit KeyboardAnswers(QString escaped) : m_escaped(std::move(escaped))
    {
        m_timer.callOnTimeout(this, &KeyboardAnswers::look);
        m_timer.start(10);
    }
    QStringList asked;
    QMessageBox::StandardButton escapeAnswered = QMessageBox::NoButton;

private:
    void look()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == m_last || !box->isVisible())
            return;
        m_last = box;
        asked << box->text();
        QWidget *keys = box->focusWidget() ? box->focusWidget() : box;
        if (box->text() != m_escaped) {
            QTest::keyClick(keys, Qt::Key_Return);
            return;
        }
        QTest::keyClick(keys, Qt::Key_Escape);
        if (box->isVisible()) { // left up: closed here, so the test goes on to fail
            box->done(QMessageBox::NoButton);
            return;
        }
        escapeAnswered = box->standardButton(box->clickedButton());
    }
    QString m_escaped;
    QPointer<QMessageBox> m_last;
    QTimer m_timer;
};
} // namespace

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
    void escapeDeclinesAnotherTreatment_data();
    void escapeDeclinesAnotherTreatment();
};

void tst_Messages::placeClearOfFigures_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QList<QRect>>("figures");
    QTest::addColumn<QRect>("expected");
    const QRect screen(0, 0, 1366, 768);
    const QSize box(400, 160);
    QTest::newRow("nothing to keep clear: centred")
        << screen << QList<QRect>{} << QRect(QPoint(483, 304), box);
    QTest::newRow("figures elsewhere: centred")
        << screen << QList<QRect>{{900, 650, 300, 40}} << QRect(QPoint(483, 304), box);
    QTest::newRow("totals under the centre: just above them")
        << screen << QList<QRect>{{300, 380, 800, 300}} << QRect(QPoint(483, 209), box);
    QTest::newRow("a column of figures in the middle: beside it")
        << screen << QList<QRect>{{500, 0, 300, 768}} << QRect(QPoint(811, 304), box);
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
    w->setGeometry(w->screen()->availableGeometry());
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto *close = w->findChild<QPushButton *>(QStringLiteral("cmdClose"));
    QVERIFY(close);
    QRect asked;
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
    QWidget window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    KeyboardAnswers keys(QStringLiteral("Do You Wish To Go On?"));
    QCOMPARE(int(ask()), expected);
    QCOMPARE(int(keys.escapeAnswered), expected);
}

void tst_Messages::escapeDeclinesAnotherTreatment_data()
{
    QTest::addColumn<TreatmentWindow>("make");
    QTest::addColumn<QString>("patients");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("question");
    const QString medication =
        QStringLiteral("Do You Wish To Add Another Medication For This Patient?");
    const QString service =
        QStringLiteral("Do You Wish To Add Another Service Treatment For This Patient?");
    QTest::newRow("inpatient medication")
        << TreatmentWindow([] { return new frmAddMedicalTreatmentsIn; })
        << "frmInpatientsSearchMedicals"
        << "frmSearchMedsWizard" << medication;
    QTest::newRow("outpatient medication")
        << TreatmentWindow([] { return new frmAddMedicalTreatmentsOut; })
        << "frmOutpatientSearchMeds"
        << "frmMedicinesWizardOut" << medication;
    QTest::newRow("inpatient service")
        << TreatmentWindow([] { return new frmAddServiceTreatmentsIn; })
        << "frmInpatientsSearchAndFind"
        << "frmServicesSearchAndFind" << service;
    QTest::newRow("outpatient service")
        << TreatmentWindow([] { return new frmAddServiceTreatmentsOut; })
        << "frmOutpatientsSearchAndFind"
        << "frmServicesSearchNFind" << service;
}

// After an add the window asks whether another is to be added; Escape answers No, which closes the
// window, as the clerk is done.
void tst_Messages::escapeDeclinesAnotherTreatment()
{
    QFETCH(TreatmentWindow, make);
    QFETCH(QString, patients);
    QFETCH(QString, items);
    QFETCH(QString, question);
    TempDatabase db;
    seedTreatmentData(db);
    currentUserFullName = QStringLiteral("Ann Perera");
    QPointer<AddTreatmentWindow> w = make();
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    choosePick(w->cmdPatientSearchWizard, patients, 0);
    QVERIFY(w);
    choosePick(w->findChild<QPushButton *>(
                   QRegularExpression(QStringLiteral("cmd(Medicine|Service)SearchWizard"))),
               items, 0);
    if (auto *qty = w->findChild<QLineEdit *>(QStringLiteral("txtQty")))
        QTest::keyClicks(qty, QStringLiteral("2"));
    KeyboardAnswers keys(question);
    w->cmdAdd->click();
    QCOMPARE(keys.asked.size(), 3);
    QCOMPARE(keys.asked.last(), question);
    QCOMPARE(int(keys.escapeAnswered), int(QMessageBox::No));
    QTRY_VERIFY(!w);
}

QTEST_MAIN(tst_Messages)
#include "tst_Messages.moc"
