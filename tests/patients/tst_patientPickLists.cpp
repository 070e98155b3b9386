/*
 * Builds each patient and bill pick-list window from a factory and shows it against a temporary
 * database, then checks its title, the heading label above the search bar, an optional footer
 * label below the apply button, and the text of the two search labels. The data function supplies
 * one row per window: a ListMaker plus the expected strings. The test function fetches them, and a
 * row fails if any message was recorded while its window was built and checked.
 */
#include "TestSupport.h"
#include "billing/frmInpatientSearchBilling.h"
#include "billing/frmOutpatientSearchBilling.h"
#include "common/PickList.h"
#include "patients/AdmissionPickLists.h"
#include "patients/OutpatientPickLists.h"
#include "patients/frmCompanySearchWizard.h"
#include "patients/frmInpatientSearchWizard.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

using ListMaker = std::function<PickList *()>;
// Registering the std::function type lets QTest keep factories in a data column, so each row
// builds a fresh window only when it runs.
Q_DECLARE_METATYPE(ListMaker)

// What the patient lists and the bill windows' patient lists show around their grid: the header
// band, the footer line and the words of the search bar.
class tst_patientPickLists : public QObject
{
    Q_OBJECT
private slots:
    void dressedAsNamed_data();
    void dressedAsNamed();
};

namespace {
// Gives the y offset of w's top-left corner in list's coordinates, so widgets nested in different
// layouts can be compared on one axis.
int top(QWidget *w, QWidget *list)
{
    return w->mapTo(list, QPoint()).y();
}
} // namespace

void tst_patientPickLists::dressedAsNamed_data()
{
    QTest::addColumn<ListMaker>("make");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("footer");    // empty: none
    QTest::addColumn<QStringList>("words"); // the two search labels; empty: as they come
    // Every wizard row expects this same footer; the two bill rows pass an empty QString instead,
    // which makes the test assert that no footer label exists at all.
    const QString footer = QStringLiteral("Halvern Carewell's Hospital Management System");
    // The two label styles: spaced ends each label with " :", plain has none; which one a window
    // uses differs row by row, even between the two company wizards.
    const QStringList spaced{"Criteria :", "Search For :"};
    const QStringList plain{"Criteria", "Search For"};
    // Values are streamed in addColumn order, so the parameter order here must match the columns
    // above.
    const auto row = [&](const char *name, ListMaker make, const char *caption, const char *header,
                         const QString &foot, const QStringList &words) {
        QTest::newRow(name) << make << caption << header << foot << words;
    };
    // Step 1
    row(
        "frmInpatientSearchWizard", [] { return new frmInpatientSearchWizard(nullptr); },
        "Inpatient Search Wizard", "Inpatients Search Wizard", footer, spaced);
    row(
        "frmCompanySearchWizard", [] { return new frmCompanySearchWizard(nullptr); },
        "Company Search Wizard", "Company Search Wizard", footer, plain);
    // Step 3
    row(
        "frmInpatientSearchWizardAdmit", [] { return new frmInpatientSearchWizardAdmit(nullptr); },
        "Inpatient Search Wizard", "Inpatient Search Wizard", footer, spaced);
    row(
        "frmReferringDoctorWizard", [] { return new frmReferringDoctorWizard(nullptr); },
        "Referring Doctor Search Wizard", "Referring Doctor Search Wizard", footer, spaced);
    row(
        "frmAssignedDocSelectionWizard", [] { return new frmAssignedDocSelectionWizard(nullptr); },
        "Doctor Search Wizard", "Doctor Search Wizard", footer, plain);
    row(
        "frmDepartmentsSearchWizardAdmit",
        [] { return new frmDepartmentsSearchWizardAdmit(nullptr); }, "Departments Search Wizard",
        "Departments Search Wizard", footer, spaced);
    row(
        "frmWardsSearchWizardAdmit", [] { return new frmWardsSearchWizardAdmit(nullptr); },
        "Wards Search Wizard", "Wards Search Wizard", footer, plain);
    row(
        "frmRoomsSearchWizard", [] { return new frmRoomsSearchWizard(nullptr); },
        "Rooms Search Wizard", "Rooms Search Wizard", footer, spaced);
    // outpatient registration
    row(
        "frmOutpatientsSearchWizard", [] { return new frmOutpatientsSearchWizard(nullptr); },
        "Outpatients Search Wizard", "Outpatients Search Wizard", footer, spaced);
    row(
        "frmCompaniesSearchWizard", [] { return new frmCompaniesSearchWizard(nullptr); },
        "Company Search Wizard", "Company Search Wizard", footer, spaced);
    row(
        "frmAssignedDocWizard", [] { return new frmAssignedDocWizard(nullptr); },
        "Doctor Search Wizard", "Doctor Search Wizard", footer, spaced);
    // the bill windows
    row("frmInpatientSearchBilling", [] { return new frmInpatientSearchBilling(nullptr); },
        "Inpatient Search Wizard", "Inpatient Search Wizard", QString(), {});
    row("frmOutpatientSearchBilling", [] { return new frmOutpatientSearchBilling(nullptr); },
        "Outpatient Search Wizard", "Outpatients Search Wizard", QString(), {});
}

void tst_patientPickLists::dressedAsNamed()
{
    QFETCH(ListMaker, make);
    QFETCH(QString, caption);
    QFETCH(QString, header);
    QFETCH(QString, footer);
    QFETCH(QStringList, words);
    // Both are created before make() so the window is built and shown while they are live.
    TempDatabase db;
    MessageRecorder messages;
    // The window has no parent, so the unique_ptr is its only owner and deletes it when the row
    // ends.
    std::unique_ptr<PickList> list(make());
    list->show();
    // The geometry checks below rely on the window being shown and laid out, so the row stops here
    // if exposure times out.
    QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    QCOMPARE(list->windowTitle(), caption);

    // The header band stands above the search bar, across the list.
    auto *band = list->findChild<QLabel *>(QStringLiteral("lblHeading"));
    QVERIFY(band);
    QCOMPARE(band->text(), header);
    QVERIFY(band->isVisible());
    // The band's bottom edge must not pass the combo's top: with the band at y 0 and height 30,
    // the combo must start at 30 or lower.
    QVERIFY(top(band, list.get()) + band->height() <= top(list->cboSearchType, list.get()));
    QVERIFY(band->width() >= list->grid->width());

    auto *line = list->findChild<QLabel *>(QStringLiteral("lblFooter"));
    if (footer.isEmpty()) {
        // The footer must be absent as a child, not merely hidden.
        QVERIFY(!line);
    } else {
        QVERIFY(line && line->isVisible());
        QCOMPARE(line->text(), footer);
        // The footer's top must sit at or below the apply button's bottom edge.
        QVERIFY(top(line, list.get()) >=
                top(list->cmdApply, list.get()) + list->cmdApply->height());
    }
    if (!words.isEmpty())
        QCOMPARE(QStringList({labelOf(list->cboSearchType), labelOf(list->txtSearch)}), words);
    QVERIFY(messages.messages().isEmpty());
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_patientPickLists)
#include "tst_patientPickLists.moc"
