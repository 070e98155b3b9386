/*
 * Table-driven checks of the doctor rules: the controls each category turns on, blanks and
 * demands, the category and duration lists, how charge text becomes a number, which birth dates
 * are refused, and the ordered validation rules behind Save and Update. Data functions describe
 * each case as rows of flag strings or values. The matching test function decodes those rows and
 * compares them with what the rule functions return. The rule checks walk saveRules() and
 * updateRules() the way the window does and stop at the first rule that fails.
 */
#include "reference/DoctorRules.h"

#include <QtTest>

// QTest data columns need a registered metatype, so DoctorCategory values can only be stored in
// them after this.
Q_DECLARE_METATYPE(DoctorCategory)

class tst_DoctorRules : public QObject
{
    Q_OBJECT
private slots:
    void categoryMatrix_data();
    void categoryMatrix();
    void categoryFromListAndText();
    void chargeValue_data();
    void chargeValue();
    void birthDate_data();
    void birthDate();
    void checkOrder_data();
    void checkOrder();
    void rulesAboutTheirBoxes();
};

void tst_DoctorRules::categoryMatrix_data()
{
    // enabled: service, channeling, duration, referring, visiting-days button
    // blanked when picked / at update: channeling, referring
    // demanded: service, channeling, duration, referring
    QTest::addColumn<DoctorCategory>("category");
    // Each flag string holds one '0' or '1' per control, in the order listed above: enabled has
    // five characters, blanked two and demanded four.
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("blanked");
    QTest::addColumn<QString>("demanded");
    // For example, Permanent's "11100" turns on service, channeling and duration but not referring
    // or the visiting-days button, and "01" means only referring is blanked.
    QTest::newRow("Permanent") << DoctorCategory::Permanent << "11100"
                               << "01"
                               << "1110";
    QTest::newRow("Visiting") << DoctorCategory::Visiting << "11111"
                              << "00"
                              << "1000";
    QTest::newRow("Referring") << DoctorCategory::Referring << "00010"
                               << "10"
                               << "0001";
    QTest::newRow("nothing chosen") << DoctorCategory::None << "11110"
                                    << "00"
                                    << "0000";
}

void tst_DoctorRules::categoryMatrix()
{
    QFETCH(DoctorCategory, category);
    QFETCH(QString, enabled);
    QFETCH(QString, blanked);
    QFETCH(QString, demanded);
    // Reads character i of a flag string as a bool; for example, on("11100", 3) is false.
    const auto on = [](const QString &s, int i) { return s[i] == QLatin1Char('1'); };
    const CategoryControls c = enabledFor(category);
    // Brace initialisation is positional, so CategoryControls' fields must follow the same order
    // as the enabled string.
    QCOMPARE(c, (CategoryControls{on(enabled, 0), on(enabled, 1), on(enabled, 2), on(enabled, 3),
                                  on(enabled, 4)}));
    // The two charges hold "-" exactly where the category turns them off (the window's rules;
    // what they then write is tst_ownRules').
    QCOMPARE(!c.channelingCharges, on(blanked, 0));
    QCOMPARE(!c.referringCharges, on(blanked, 1));
    // Positional too: DemandedCharges' fields follow the demanded string's order of service,
    // channeling, duration and referring.
    QCOMPARE(compulsoryFor(category),
             (DemandedCharges{on(demanded, 0), on(demanded, 1), on(demanded, 2), on(demanded, 3)}));
}

void tst_DoctorRules::categoryFromListAndText()
{
    QCOMPARE(doctorCategories, QStringList({"Permanent", "Visiting", "Referring"}));
    QCOMPARE(categoryAt(1), DoctorCategory::Visiting);
    // An index outside the list gives None rather than failing.
    QCOMPARE(categoryAt(-1), DoctorCategory::None);
    QCOMPARE(categoryNamed("Referring"), DoctorCategory::Referring);
    // Name lookup is case-sensitive, so the lowercase name matches nothing.
    QCOMPARE(categoryNamed("referring"), DoctorCategory::None);
    QCOMPARE(appointmentDurations, QStringList({"10", "15", "20", "30", "45", "60"}));
}

void tst_DoctorRules::chargeValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    QTest::newRow("plain") << "3000" << qint64(3000);
    // Blanks between digits are skipped, so " 30 01" reads as 3001.
    QTest::newRow("blanks skipped") << " 30 01" << qint64(3001);
    // Reading stops at the first character that is neither a digit nor a blank, so "12-5" gives
    // 12.
    QTest::newRow("stops at other text") << "12-5" << qint64(12);
    QTest::newRow("no digits") << "-" << qint64(0);
    QTest::newRow("empty") << "" << qint64(0);
    // Twenty-three digits: for this row the test only asks that the result is at least this value.
    QTest::newRow("huge stays huge") << "99999999999999999999999" << qint64(9999999999999LL);
}

void tst_DoctorRules::chargeValue()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QVERIFY(::chargeValue(text) >= value);
    // The exact comparison runs only for texts shorter than 15 characters, so the huge row checks
    // just the lower bound.
    if (text.size() < 15)
        QCOMPARE(::chargeValue(text), value);
}

void tst_DoctorRules::birthDate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("refused");
    // The same fixed day is passed as today in birthDate, so each row here is judged against it.
    const QDate today(2024, 6, 1);
    QTest::newRow("today") << today << false;
    QTest::newRow("tomorrow") << today.addDays(1) << true;
    // This one past date is refused, while the day after it is accepted.
    QTest::newRow("placeholder") << QDate(2008, 4, 14) << true;
    QTest::newRow("day after placeholder") << QDate(2008, 4, 15) << false;
}

void tst_DoctorRules::birthDate()
{
    QFETCH(QDate, date);
    QFETCH(bool, refused);
    QCOMPARE(birthDateRefused(date, QDate(2024, 6, 1)), refused);
}

void tst_DoctorRules::checkOrder_data()
{
    QTest::addColumn<QStringList>("values"); // nic, home, mob, channeling, referring
    QTest::addColumn<QString>("saveFails");
    QTest::addColumn<QString>("updateFails");
    QTest::addColumn<QString>("tested"); // per Update rule: whether it looks at its box at all
    const QString ok15 = QStringLiteral("123456789012345");
    // The tested string has one character per Update rule, in the order nic, home, mob,
    // channeling, referring; in these rows a box holding "-" is not looked at, except the home
    // phone's.
    QTest::newRow("all pass") << QStringList{"-", ok15, "-", "3000", "1000"} << ""
                              << ""
                              << "01011";
    QTest::newRow("dashes pass, home phone tested all the same")
        << QStringList{"-", "-", "-", "-", "-"} << ""
        << ""
        << "01000";
    // A NIC of ten characters that include a blank and a letter passes, while the nine-digit NIC
    // below fails both lists.
    QTest::newRow("NIC of 10 digits and blanks")
        << QStringList{"12345 789V", "1", "1", "-", "-"} << ""
        << ""
        << "11100";
    QTest::newRow("NIC of 9") << QStringList{"123456789", "1", "1", "9999", "9999"}
                              << "Error In NIC Number!"
                              << "Error In NIC Number!"
                              << "11111";
    // Save has no phone rules, so the 16-character home phone passes there and Save stops at the
    // 3001 channeling charge instead; Update reaches the phone first.
    QTest::newRow("home phone of 16, Update only")
        << QStringList{"-", ok15 + "6", "-", "3001", "-"} << "Error In Channeling Charges!"
        << "Error In Phone No (Home)!"
        << "01010";
    QTest::newRow("mob phone of 16, Update only")
        << QStringList{"-", "1", ok15 + "6", "-", "1001"} << "Error In Referring Charges!"
        << "Error In Phone No (Mob)!"
        << "01101";
    // Both charges fail, and because channeling's rule comes first, its title is the one reported.
    QTest::newRow("channeling before referring")
        << QStringList{"-", "1", "-", "3001", "1001"} << "Error In Channeling Charges!"
        << "Error In Channeling Charges!"
        << "01011";
    QTest::newRow("referring 1001")
        << QStringList{"-", "1", "-", "-", "1001"} << "Error In Referring Charges!"
        << "Error In Referring Charges!"
        << "01001";
}

void tst_DoctorRules::checkOrder()
{
    QFETCH(QStringList, values);
    QFETCH(QString, saveFails);
    QFETCH(QString, updateFails);
    QFETCH(QString, tested);
    // Fills the five boxes in the order given on the values column.
    const DoctorCheckValues v{values[0], values[1], values[2], values[3], values[4]};
    // The window runs the rules in this order and stops at the first that fails.
    const auto firstFailing = [&v](std::span<const DoctorRule> rules) {
        for (const DoctorRule &rule : rules)
            if (!rule.holds(v))
                return QString::fromLatin1(rule.text.title);
        return QString();
    };
    QCOMPARE(firstFailing(saveRules()), saveFails);
    QCOMPARE(firstFailing(updateRules()), updateFails);
    QString looked;
    // Builds a '1' or '0' for each Update rule, depending on whether it looks at its box, and
    // compares the result with the tested string.
    for (const DoctorRule &rule : updateRules())
        looked += rule.testsBox(v) ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(looked, tested);
}

void tst_DoctorRules::rulesAboutTheirBoxes()
{
    // Save's rules are Update's without the phones; each rule reads the box it colours.
    const auto boxes = [](std::span<const DoctorRule> rules) {
        // Member pointers record which DoctorCheckValues field each rule reads.
        QList<QString DoctorCheckValues::*> about;
        for (const DoctorRule &rule : rules)
            about.append(rule.box);
        return about;
    };
    const QList<QString DoctorCheckValues::*> update{
        &DoctorCheckValues::nicNumber, &DoctorCheckValues::homePhone, &DoctorCheckValues::mobPhone,
        &DoctorCheckValues::channelingCharges, &DoctorCheckValues::referringCharges};
    QCOMPARE(boxes(updateRules()), update);
    // Save's list is Update's first, fourth and fifth entries, in the same order.
    QCOMPARE(boxes(saveRules()), (QList{update[0], update[3], update[4]}));
    for (const DoctorRule &rule : updateRules()) {
        DoctorCheckValues tooLong;
        // Only this rule's box gets 17 characters while the others keep their defaults, so the
        // rule must fail; resetting the box to "-" must make it hold. Together these show each
        // rule depends on its own box.
        tooLong.*rule.box = QStringLiteral("12345678901234567");
        QVERIFY2(!rule.holds(tooLong), rule.text.title);
        tooLong.*rule.box = QStringLiteral("-");
        QVERIFY2(rule.holds(tooLong), rule.text.title);
    }
}

QTEST_GUILESS_MAIN(tst_DoctorRules)
#include "tst_DoctorRules.moc"
