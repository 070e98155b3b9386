/*
 * Tests the services maintenance window against a temporary database: the compulsory-box check
 * followed by a five-column save, the per-key filters of the name and amount boxes with the
 * warning panel each one shows, and the delete question naming the service ID. A MessageRecorder
 * captures the message boxes and supplies the answers queued before each click.
 */
#include "TestSupport.h"
#include "reference/frmServicesMaintenance.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

class tst_frmServicesMaintenance : public QObject
{
    Q_OBJECT
private slots:
    void compulsoryThenSaveOfFiveColumns();
    void keyFilters_data();
    void keyFilters();
    void deleteQuestionNamesTheIdentifier();
};

void tst_frmServicesMaintenance::compulsoryThenSaveOfFiveColumns()
{
    TempDatabase db;
    MessageRecorder messages;
    frmServicesMaintenance w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Hospital Servces Maintenance"));
    w.cmdAddNew->click();
    QCOMPARE(w.txtServiceID->text(), QStringLiteral("SER0001"));
    QTest::keyClicks(w.txtServiceName, QString(60, 'x')); // no length limit
    // The amount filter drops the blank, so the box holds 2500 and that is the value saved.
    QTest::keyClicks(w.txtAmount, "2 500");
    // The average length of stay is still empty, so the save is refused. Only that box is marked
    // missing, and the filled amount is marked filled.
    w.cmdSave->click();
    QCOMPARE(messages.last().title, QStringLiteral("Please Fill Highlighted Textfields"));
    QCOMPARE(w.txtAverageLengthOfStay->palette().color(QPalette::Base),
             RecordWindow::missingColour());
    QCOMPARE(w.txtAmount->palette().color(QPalette::Base), RecordWindow::filledColour());
    QTest::keyClicks(w.txtAverageLengthOfStay, "3-4 days.");
    messages.answer(QMessageBox::Yes);
    w.cmdSave->click();
    QCOMPARE(messages.last().text, QStringLiteral("The Record Was Saved Successfully!"));
    // The five columns are the ID, the name, the amount as a number, the stay text as typed, and
    // "-" for the notes left empty.
    QCOMPARE(db.rows("SELECT * FROM Services_Maintenance"),
             QList<QVariantList>({{"SER0001", QString(60, 'x'), 2500, "3-4 days.", "-"}}));
}

// Each row types a string into one box by object name and expects the refused characters dropped
// and the named panel shown. The name box refuses digits, hyphens and apostrophes; the amount box
// refuses points, letters and blanks.
void tst_frmServicesMaintenance::keyFilters_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("panel");
    QTest::newRow("name refuses digit") << "txtServiceName"
                                        << "X Ray2"
                                        << "X Ray"
                                        << "picInvalidDataMsg";
    QTest::newRow("name refuses hyphen") << "txtServiceName"
                                         << "X-Ray"
                                         << "XRay"
                                         << "picInvalidDataMsg";
    QTest::newRow("name refuses apostrophe") << "txtServiceName"
                                             << "O'Neil"
                                             << "ONeil"
                                             << "picInvalidDataMsg";
    QTest::newRow("amount refuses point") << "txtAmount"
                                          << "12.5"
                                          << "125"
                                          << "picInvalidKeypressMsg";
    QTest::newRow("amount refuses letter and blank") << "txtAmount"
                                                     << "1 a"
                                                     << "1"
                                                     << "picInvalidKeypressMsg";
}

void tst_frmServicesMaintenance::keyFilters()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, panel);
    TempDatabase db;
    frmServicesMaintenance w;
    // The window is shown because a label reports isVisible only when its window is visible too.
    w.show();
    w.cmdAddNew->click();
    // The box is found by object name, which lets the data rows name it as a string.
    auto *edit = w.findChild<QLineEdit *>(box);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), kept);
    QVERIFY(w.findChild<QLabel *>(panel)->isVisible());
}

// cmdLast shows the only record, SER0007. The question names that ID, and Yes removes the row.
void tst_frmServicesMaintenance::deleteQuestionNamesTheIdentifier()
{
    TempDatabase db;
    db.insert("Services_Maintenance", {{"ServiceID", "SER0007"},
                                       {"ServiceName", "ECG"},
                                       {"Amount", 100},
                                       {"AverageDuration", "1"},
                                       {"AdditionalNotes", "-"}});
    MessageRecorder messages;
    frmServicesMaintenance w;
    w.cmdLast->click();
    QCOMPARE(w.txtAdditionalNotes->toPlainText(), QStringLiteral("-"));
    messages.answer(QMessageBox::Yes);
    w.cmdDelete->click();
    QCOMPARE(messages.messages().first().text,
             QStringLiteral("Are You Sure You Wish To Delete Service ID SER0007's Record?"));
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Services_Maintenance").toInt(), 0);
}

QTEST_MAIN(tst_frmServicesMaintenance)
#include "tst_frmServicesMaintenance.moc"
