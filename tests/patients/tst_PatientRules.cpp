/*
 * Checks the patient field rules on their own, with no window. fieldRules runs the list from
 * patientFieldRules in order over four values. It keeps the title of the first rule that fails and
 * one digit per rule for whether that rule looks at its box at all, then compares both with the
 * data table. It also checks that nicNumberRules judges the NIC number the same way.
 * rulesAboutTheirBoxes checks that each rule points at the member it reads and carries the
 * expected message.
 */
#include "patients/PatientRules.h"

#include <QtTest>

class tst_PatientRules : public QObject
{
    Q_OBJECT
private slots:
    void fieldRules_data();
    void fieldRules();
    void rulesAboutTheirBoxes();
};

void tst_PatientRules::fieldRules_data()
{
    QTest::addColumn<QStringList>("values"); // nic, home phone, mob phone, occupation
    QTest::addColumn<QString>("fails");      // the title of the first rule that fails
    QTest::addColumn<QString>("tested");     // per rule: whether it looks at its box at all
    // ok15 and ok30 sit exactly at the phone and occupation limits the messages state. ok15 + "6"
    // is 16 characters and ok30 + "1" is 31, one over each limit.
    const QString ok15 = QStringLiteral("123456789012345");
    const QString ok30 = ok15 + ok15;
    QTest::newRow("all pass") << QStringList{"801380123V", ok15, ok15, ok30} << ""
                              << "1111";
    // A dash turns off the NIC and phone rules. The occupation rule still looks at its box and
    // lets the one-character value pass.
    QTest::newRow("dashes are not tested") << QStringList{"-", "-", "-", "-"} << ""
                                           << "0001";
    // Once the NIC rule fails, the home phone of 16 and the occupation of 31 are not reported.
    // Every rule's testsBox is still recorded, and the dash in the mobile box gives its 0.
    QTest::newRow("NIC of 9 first")
        << QStringList{"801380123", ok15 + "6", "-", ok30 + "1"} << "Error In NIC Number!"
        << "1101";
    // The trailing blank does not switch the NIC rule off, and an empty occupation is still
    // tested, as the last digit 1 shows.
    QTest::newRow("NIC blanks count")
        << QStringList{"80138012 ", "1", "1", ""} << "Error In NIC Number!"
        << "1111";
    QTest::newRow("home phone of 16")
        << QStringList{"-", ok15 + "6", ok15 + "6", ""} << "Error In Phone No (Home)!"
        << "0111";
    QTest::newRow("mob phone of 16")
        << QStringList{"-", "-", ok15 + "6", ok30 + "1"} << "Error In Phone No (Mob)!"
        << "0011";
    QTest::newRow("occupation of 31")
        << QStringList{"-", "1", "-", ok30 + "1"} << "Error In Patient Occupation!"
        << "0101";
}

void tst_PatientRules::fieldRules()
{
    QFETCH(QStringList, values);
    QFETCH(QString, fails);
    QFETCH(QString, tested);
    const PatientFieldValues v{values[0], values[1], values[2], values[3]};
    // The windows run the rules in this order and stop at the first that fails.
    QString failed;
    QString looked;
    for (const PatientFieldRule &rule : patientFieldRules()) {
        // failed is set only while it is empty, so the first failing rule's title is kept. The
        // loop still runs to the end so that looked gets a digit for every rule.
        if (failed.isEmpty() && !rule.holds(v))
            failed = QString::fromLatin1(rule.text.title);
        looked += rule.testsBox(v) ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(failed, fails);
    QCOMPARE(looked, tested);
    // A guardian's window checks the NIC number alone.
    QCOMPARE(nicNumberRules().size(), 1u);
    // The NIC rule comes first in the list, so it fails exactly in the rows whose reported failure
    // names NIC.
    QCOMPARE(nicNumberRules().front().holds(v), !fails.contains("NIC"));
}

void tst_PatientRules::rulesAboutTheirBoxes()
{
    // Each rule reads the box it colours, and its message names what it refuses.
    const QList<QString PatientFieldValues::*> boxes{
        &PatientFieldValues::nicNumber, &PatientFieldValues::phoneHome,
        &PatientFieldValues::phoneMob, &PatientFieldValues::occupation};
    const QStringList messages{
        "Error! The NIC Number Has To Consist Of 10 Characters!",
        "Error! The Phone No (Home) Textfield Cannot Consist Of More Than 15 Digits!",
        "Error! The Phone No (Mob) Textfield Cannot Consist Of More Than 15 Digits!",
        "Error! The Patient Occupation Textfield Cannot Consist Of More Than 30 Characters"};
    // The rules and the boxes are matched by index, so the order of patientFieldRules must match
    // the order of boxes and messages.
    const std::span<const PatientFieldRule> rules = patientFieldRules();
    QCOMPARE(qsizetype(rules.size()), boxes.size());
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const PatientFieldRule &rule = rules[size_t(i)];
        QVERIFY(rule.box == boxes[i]);
        QCOMPARE(QString::fromLatin1(rule.text.message), messages[i]);
        PatientFieldValues tooLong;
        // 31 ones exceed each limit the messages state (10, 15, 30), so every rule must refuse
        // this value. The other members keep their defaults.
        tooLong.*rule.box = QString(31, QLatin1Char('1'));
        QVERIFY2(!rule.holds(tooLong), rule.text.title);
    }
    QVERIFY(nicNumberRules().front().box == &PatientFieldValues::nicNumber);
}

QTEST_GUILESS_MAIN(tst_PatientRules)
#include "tst_PatientRules.moc"
