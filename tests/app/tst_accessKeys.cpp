#include "BillingFixture.h"
#include "ShellFixture.h"
#include "data/Clock.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
// A key as the clerk presses it: a letter typed, or a key with its modifiers.
struct Key
{
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = {};
    char letter = 0;
};

QList<Key> lettersOf(const QString &text)
{
    QList<Key> keys;
    for (const QChar c : text)
        keys << Key{.letter = char(c.toLatin1())};
    return keys;
}

// Types keys as the clerk's keyboard does: each key comes a few milliseconds after the one before,
// through the event loop, to the window that has the focus as it comes; a key that finds none is
// lost, as a key pressed while no window of the program is active.
class Typist : public QObject
{
public:
    Typist(QList<Key> keys, int gapMs) : m_keys(std::move(keys))
    {
        m_timer.setInterval(gapMs);
        m_timer.callOnTimeout(this, &Typist::next);
    }
    // Begins once `ready` holds (checked at each step).
    void start(std::function<bool()> ready = {})
    {
        m_ready = std::move(ready);
        m_timer.start();
    }
    bool done() const { return m_next == m_keys.size(); }
    int lost = 0;

private:
    void next()
    {
        if (m_ready && !m_ready())
            return;
        m_ready = {};
        const Key &k = m_keys[m_next++];
        QWindow *window = QGuiApplication::focusWindow();
        if (!window)
            ++lost;
        else if (k.letter)
            QTest::keyClick(window, k.letter);
        else
            QTest::keyClick(window, k.key, k.modifiers);
        if (done())
            m_timer.stop();
    }

    QList<Key> m_keys;
    qsizetype m_next = 0;
    QTimer m_timer;
    std::function<bool()> m_ready;
};

// Five inpatients; the last four admitted, each to a room of their own, and paid for, so that the
// discharge list lets them through. A ward with three free rooms besides; two medicines.
void seed(TempDatabase &db)
{
    pinClock(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
    db.insert("Departments_Maintenance",
              {{"DepartmentID", "DEP0001"}, {"DepartmentName", "Surgery"}, {"RoomRate", 1500}});
    db.insert("Wards_Maintenance", {{"WardID", "WRD0001"},
                                    {"WardNo", 1},
                                    {"DepartmentID", "DEP0001"},
                                    {"DepartmentName", "Surgery"}});
    db.insert("Doctors_Maintenance", {{"DoctorID", "DOC0001"},
                                      {"FirstName", "Nimal"},
                                      {"Surname", "Perera"},
                                      {"DoctorCategory", "Permanent"},
                                      {"ServiceCharges", 1500}});
    for (int i = 1; i <= 8; ++i)
        db.insert("Rooms_Maintenance",
                  {{"RoomID", QStringLiteral("ROM%1").arg(i, 4, 10, QLatin1Char('0'))},
                   {"RoomNo", i},
                   {"DepartmentID", "DEP0001"},
                   {"WardID", "WRD0001"},
                   {"WardNo", 1},
                   {"RoomCost", 1500},
                   {"Booked", i >= 2 && i <= 5 ? 1 : 0}});
    for (int i = 1; i <= 5; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        const QString patient = QStringLiteral("INP") + n;
        addInpatient(db, patient, QStringLiteral("Individual"), QStringLiteral("-"));
        db.insert("Guardians_Maintenance", {{"GuardianID", QStringLiteral("GRD") + n},
                                            {"PatientID", patient},
                                            {"FirstName", "Kamala"}});
        if (i == 1)
            continue;
        const QString admission = QStringLiteral("ADM") + n;
        addAdmission(
            db, admission, patient, QStringLiteral("2024-05-30"), QStringLiteral("DOC0001"),
            QStringLiteral("ROM") + n,
            {{"GuardianID", QStringLiteral("GRD") + n}, {"WardID", "WRD0001"}, {"WardNo", 1}});
        addPayment(db, "Inpatient_Billing", patient, admission, 1000, "PAID");
    }
    for (const auto &[id, name] : {std::pair{"MED0001", "Panadol"}, {"MED0002", "Benadryl"}})
        db.insert("Medicines_Maintenance", {{"MedicineID", id},
                                            {"MedicineName", name},
                                            {"DosageForm", "Pills"},
                                            {"UnitPrice", 250},
                                            {"UnitsInStock", 100},
                                            {"ReorderLevel", 10},
                                            {"AdditionalNotes", "-"}});
}

// Brings the window, opened from the menu, to where its list is opened: gives the button that
// opens it.
using ToList = std::function<QPushButton *(QWidget *window)>;

template <class B = QPushButton> B *named(QWidget *w, const char *name)
{
    auto *b = w->findChild<B *>(QLatin1String(name));
    QTest::qVerify(b != nullptr, "named", name, __FILE__, __LINE__);
    return b;
}
} // namespace
Q_DECLARE_METATYPE(ToList)
Q_DECLARE_METATYPE(Key)

// The access keys of the program act as they are pressed, as Return does: the row a list hands
// back is the row chosen, and every key typed after one reaches where the action left the focus.
class tst_accessKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerEveryWindowWithoutPreviews(); }
    void cleanup() { closeEveryWindow(); }
    void listKeepsChosenRowAndTyping_data();
    void listKeepsChosenRowAndTyping();
    void messageBoxAnswersAtOnce_data();
    void messageBoxAnswersAtOnce();
};

void tst_accessKeys::listKeepsChosenRowAndTyping_data()
{
    QTest::addColumn<QString>("entry");     // the main window's menu entry
    QTest::addColumn<ToList>("toList");     // the window brought to its list
    QTest::addColumn<QString>("list");      // the list's name
    QTest::addColumn<QString>("row");       // the row chosen, by its first column
    QTest::addColumn<Key>("apply");         // the key that applies it
    QTest::addColumn<QString>("typed");     // typed right after
    QTest::addColumn<QString>("handedTo");  // the box the row's key is handed to
    QTest::addColumn<QString>("typedInto"); // the box the focus is handed to

    const ToList discharge = [](QWidget *w) {
        QTest::mouseClick(named(w, "cmdAddNew"), Qt::LeftButton);
        return named(w, "cmdInpatientSearchWizard");
    };
    const ToList medicine = [](QWidget *w) {
        choosePick(named(w, "cmdPatientSearchWizard"),
                   QStringLiteral("frmInpatientsSearchMedicals"), QStringLiteral("INP0002"));
        return named(w, "cmdMedicineSearchWizard");
    };
    const ToList room = [](QWidget *w) {
        choosePick(named(w, "cmdLaunchInpatientSearch"),
                   QStringLiteral("frmInpatientSearchWizardAdmit"), QStringLiteral("INP0002"));
        return named(w, "cmdRoomIDWizardButton");
    };
    const Key altA{Qt::Key_A, Qt::AltModifier};
    const Key enter{Qt::Key_Return};
    for (const auto &[pressed, key] : {std::pair{"Alt+A", altA}, std::pair{"Return", enter}}) {
        const char *how = pressed;
        const auto row = [how](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(name, how)));
        };
        row("discharge's admission, a row before the last")
            << "mnuDischargePatient" << discharge << "frmInpatientSearchDischarge"
            << "INP0004" << key << "Improving"
            << "txtPatientID"
            << "txtAdditionalNotes";
        row("discharge's admission, the last row")
            << "mnuDischargePatient" << discharge << "frmInpatientSearchDischarge"
            << "INP0005" << key << "Recovered"
            << "txtPatientID"
            << "txtAdditionalNotes";
        row("treatment's medicine, the second row")
            << "mnuAddMedicalTreatments" << medicine << "frmSearchMedsWizard"
            << "MED0002" << key << "25"
            << "txtMedicineID"
            << "txtQty";
        row("admission's room") << "mnuRegisterAdmitPatient" << room << "frmRoomsSearchWizard"
                                << "ROM0007" << key << "Rested"
                                << "txtRoomID"
                                << "txtAdditionalNotes";
    }
}

// A list opened from a window of the main window's menu, a row chosen by a click, the list's
// key pressed and a word typed at once: the row handed back is the one chosen and the box the
// focus goes to holds every letter.
void tst_accessKeys::listKeepsChosenRowAndTyping()
{
    QFETCH(QString, entry);
    QFETCH(ToList, toList);
    QFETCH(QString, list);
    QFETCH(QString, row);
    QFETCH(Key, apply);
    QFETCH(QString, typed);
    QFETCH(QString, handedTo);
    QFETCH(QString, typedInto);
    TempDatabase db;
    seed(db);
    MessageRecorder messages;
    QPointer<QWidget> w = openFromMenu(entry);
    QVERIFY(w);
    QPushButton *opens = toList(w);
    QVERIFY(opens && opens->isEnabled());
    QPointer<PickList> picks = openPickList(opens, list);
    QVERIFY(picks);
    QTRY_VERIFY(picks->isActiveWindow());
    const int at = rowWith(picks->grid, row);
    QVERIFY(at >= 0);
    clickRow(picks->grid, at);

    Typist typist(QList<Key>{apply} + lettersOf(typed), 5);
    typist.start();
    QTRY_VERIFY(typist.done() && !picks);
    QCOMPARE(textOf(named<QWidget>(w, qPrintable(handedTo))), row);
    auto *box = named<QWidget>(w, qPrintable(typedInto));
    QTRY_COMPARE(textOf(box), typed);
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(typist.lost, 0);
    QVERIFY2(messages.messages().isEmpty(), qPrintable(messages.texts().join(u'\n')));
}

void tst_accessKeys::messageBoxAnswersAtOnce_data()
{
    QTest::addColumn<Key>("key");
    QTest::addColumn<int>("answer");
    QTest::newRow("Alt+Y") << Key{Qt::Key_Y, Qt::AltModifier} << int(QMessageBox::Yes);
    QTest::newRow("Alt+N") << Key{Qt::Key_N, Qt::AltModifier} << int(QMessageBox::No);
    QTest::newRow("Y alone") << Key{Qt::Key_Y} << int(QMessageBox::Yes);
    QTest::newRow("N alone") << Key{Qt::Key_N} << int(QMessageBox::No);
    QTest::newRow("Return") << Key{Qt::Key_Return} << int(QMessageBox::Yes);
}

// A real question, answered by a key with a word typed right after it: the answer is the key's,
// and the word reaches the box that had the focus before the question.
void tst_accessKeys::messageBoxAnswersAtOnce()
{
    QFETCH(Key, key);
    QFETCH(int, answer);
    TempDatabase db;
    QPointer<QWidget> w = openFromMenu(QStringLiteral("mnuDepartmentsMaintenance"));
    QVERIFY(w);
    QTest::mouseClick(named(w, "cmdAddNew"), Qt::LeftButton);
    auto *box = named<QLineEdit>(w, "txtDepartmentName");
    QTRY_COMPARE(QApplication::focusWidget(), box);
    Typist typist(QList<Key>{key} + lettersOf(QStringLiteral("Surgery")), 5);
    typist.start([] {
        auto *question = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        return question && question->isActiveWindow();
    });
    const int answered =
        showMessage(QStringLiteral("Do You Wish To Go On?"), QStringLiteral("Go On?"),
                    QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(answered, answer);
    QTRY_VERIFY(typist.done());
    QTRY_COMPARE(box->text(), QStringLiteral("Surgery"));
    QCOMPARE(typist.lost, 0);
}

QTEST_MAIN(tst_accessKeys)
#include "tst_accessKeys.moc"
