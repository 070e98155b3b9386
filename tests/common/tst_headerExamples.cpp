#include "TestSupport.h"
#include "common/BoxForm.h"
#include "common/ConfirmedWrite.h"
#include "common/RecordWindow.h"
#include "data/SharedRecordsets.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

// The usage examples of the shared window headers, compiled here as they stand there, so that an
// example that no longer builds fails the build, and one changed on one side only fails the test.
class tst_headerExamples : public QObject
{
    Q_OBJECT
private slots:
    void examplesAreCompiled_data();
    void examplesAreCompiled();
    void recordWindowExampleFollowsItsRule();
};

// Outside any unnamed namespace: an example's function is compiled whether a test calls it or not.
class frmExampleDepartments : public RecordWindow
{
public:
    explicit frmExampleDepartments(QWidget *parent = nullptr);
};

class ExampleTreatment : public QWidget
{
public:
    using Box = RecordBox;
    ExampleTreatment();
    WriteOutcome save(Recordset &rs);
    BoxForm *m_form;
};

// ---- the example of RecordWindow.h

frmExampleDepartments::frmExampleDepartments(QWidget *parent)
    : RecordWindow(parent, {.table = "Departments_Maintenance",
                            .open = sharedRows(openDepartments, rsDepartments),
                            .caption = "Departments Maintenance Module",
                            .boxAreaTitle = "Department Information",
                            .gridName = "dgrdDepartmentsInformation",
                            .gridCaption = "Departments Information Table",
                            .criteria = {{"Department ID", "DepartmentID"},
                                         {"Department Name", "DepartmentName"}}})
{
    QLabel *panel = form()->addPanel("picInvalidDataMsg", onlyLettersMessage);
    // bound to "DepartmentID", the name without "txt"
    form()->addLineBox("txtDepartmentID", "Department ID", {.flags = Box::Identifier});
    QLineEdit *name = form()->addLineBox(
        "txtDepartmentName", "Department Name",
        {.flags = Box::Compulsory, .filter = KeyFilter::Letters, .panel = panel});
    // a box named otherwise gives its column
    QLineEdit *rate = form()->addLineBox(
        "txtRate", "Room Rate",
        {.flags = Box::Compulsory, .filter = KeyFilter::Digits, .column = "RoomRate"});
    QPlainTextEdit *notes = form()->addNotesBox("txtAdditionalNotes", "*Additional Notes");
    form()->checks().addCheck({.decides = [name] { return name->text().size() <= 40; },
                               .message = "Error! The Department Name Cannot Be Greater Than 40 "
                                          "Characters!",
                               .title = "Error In Department Name!"});
    // a rule of the record's own: the notes are open only while a rate is given
    form()->addRule({.when = [rate] { return !rate->text().isEmpty(); },
                     .controls = {notes},
                     .follows = rate,
                     .offHolds = "-"});
    setDeleteQuestion("Department ID");
    finishSetup(); // checks the declarations, lays out, opens the rows: the window is idle
}

// ---- the example of BoxForm.h

ExampleTreatment::ExampleTreatment()
{
    m_form = new BoxForm(this, "Medical_Treatments", "Treatment Information");
    QLabel *panel = m_form->addPanel("picInvalidKeypressMsg", onlyDigitsMessage);
    m_form->addLineBox("txtTreatmentID", "Treatment ID", {.flags = Box::Identifier});
    QLineEdit *qty =
        m_form->addLineBox("txtQty", "Quantity",
                           {.flags = Box::Compulsory, .filter = KeyFilter::Digits, .panel = panel});
    QLineEdit *total = m_form->addLineBox("txtTotal", "Total", {.flags = Box::Locked});
    m_form->addComputed(total, {qty}, [qty] { return qty->text(); });
    m_form->declareUnbound({"PatientID", "FirstName", "Surname", "MedicineID", "MedicineName",
                            "DateOfIssue", "UnitPrice"});
    m_form->finish(); // checks every declaration, lays the boxes out
    (new QVBoxLayout(this))->addWidget(m_form->area());
}

WriteOutcome ExampleTreatment::save(Recordset &rs)
{
    // checks the boxes, asks, runs the stages again inside the transaction, writes
    return confirmAndWrite(m_form->checks(), BoxOperation::Save,
                           {.question = saveQuestion,
                            .questionTitle = saveQuestionTitle,
                            .write =
                                [&](Database &, const StageReads &) {
                                    rs.addNew();
                                    m_form->write(rs);
                                    rs.update();
                                },
                            .done = "The Record Was Saved Successfully!",
                            .doneTitle = "Succesful Save Procedure"});
}

namespace {

// The text without its blanks and line breaks, so the comment's layout does not count.
QString compact(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

QString read(const QString &file)
{
    QFile f(QStringLiteral(HMS_SOURCE_DIR "/") + file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The header's example: its lines indented in the comment, from the one that starts it.
QString exampleIn(const QString &header, const QString &start)
{
    QStringList lines;
    bool in = false;
    for (const QString &line : read(header).split(u'\n')) {
        // A line of the comment left blank stays within the example.
        const QString code = line == QLatin1String("//")               ? QStringLiteral("")
                             : line.startsWith(QLatin1String("//   ")) ? line.mid(5)
                                                                       : QString();
        if (!in && code.startsWith(start))
            in = true;
        else if (in && code.isNull())
            break;
        if (in)
            lines << code;
    }
    return lines.join(u'\n');
}

} // namespace

void tst_headerExamples::examplesAreCompiled_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("start");
    QTest::newRow("RecordWindow.h") << "src/common/RecordWindow.h"
                                    << "frmExampleDepartments::";
    QTest::newRow("BoxForm.h") << "src/common/BoxForm.h"
                               << "ExampleTreatment::";
}

void tst_headerExamples::examplesAreCompiled()
{
    QFETCH(QString, header);
    QFETCH(QString, start);
    const QString example = exampleIn(header, start);
    QVERIFY2(example.count(u'\n') > 5, qPrintable(header + ": no example found"));
    QVERIFY2(compact(read(QStringLiteral("tests/common/tst_headerExamples.cpp")))
                 .contains(compact(example)),
             qPrintable(header + ": the example differs from the one compiled here"));
}

// The example window builds, and its rule turns the notes on with a rate and off again.
void tst_headerExamples::recordWindowExampleFollowsItsRule()
{
    TempDatabase db;
    MessageRecorder messages;
    frmExampleDepartments w;
    w.show();
    w.cmdAddNew->click();
    auto *rate = w.findChild<QLineEdit *>(QStringLiteral("txtRate"));
    auto *notes = w.findChild<QPlainTextEdit *>(QStringLiteral("txtAdditionalNotes"));
    QVERIFY(!notes->isEnabled());
    QTest::keyClicks(rate, "500");
    QVERIFY(notes->isEnabled());
    QTest::keyClicks(notes, "Ward 2");
    rate->clear();
    QVERIFY(!notes->isEnabled());
    QCOMPARE(notes->toPlainText(), QStringLiteral("-"));
}

QTEST_MAIN(tst_headerExamples)
#include "tst_headerExamples.moc"
