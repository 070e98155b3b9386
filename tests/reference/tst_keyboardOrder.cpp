/*
 * Checks the Tab order of three catalogue windows. Each data row holds a factory that builds the
 * window and the object names Tab should visit: the search controls, the editing boxes, the grid
 * for medicines and services, then the nine record buttons shared by all three.
 */
#include "TestSupport.h"
#include "reference/frmCompaniesMaintenance.h"
#include "reference/frmMedicinesMaintenance.h"
#include "reference/frmServicesMaintenance.h"

#include <QTest>
#include <functional>
#include <memory>

using WindowMaker = std::function<QWidget *()>;
// Registers the std::function type so QTest can hold it in a data column.
Q_DECLARE_METATYPE(WindowMaker)

// The order in which Tab walks the controls of the catalogue windows.
class tst_keyboardOrder : public QObject
{
    Q_OBJECT
private slots:
    void tabWalksTheWindow_data();
    void tabWalksTheWindow();
};

void tst_keyboardOrder::tabWalksTheWindow_data()
{
    QTest::addColumn<WindowMaker>("make");
    QTest::addColumn<QStringList>("order");
    // Every window ends its Tab walk with the same nine buttons in this order.
    const QStringList moves{"cmdFirst", "cmdPrevious", "cmdNext",   "cmdLast", "cmdAddNew",
                            "cmdSave",  "cmdUpdate",   "cmdDelete", "cmdClose"};
    QTest::newRow("medicines") << WindowMaker([] { return new frmMedicinesMaintenance; })
                               << QStringList{"cboSearchType",   "txtSearch",
                                              "txtMedicineName", "cboDosageForm",
                                              "txtUnitPrice",    "txtUnitsInStock",
                                              "txtReOrderLevel", "txtAdditionalNotes",
                                              "dgrdMedicineInfo"} +
                                      moves;
    QTest::newRow("services") << WindowMaker([] { return new frmServicesMaintenance; })
                              << QStringList{"cboSearchType",          "txtSearch",
                                             "txtServiceName",         "txtAmount",
                                             "txtAverageLengthOfStay", "txtAdditionalNotes",
                                             "dgrdServicesInformation"} +
                                     moves;
    QTest::newRow("companies") << WindowMaker([] { return new frmCompaniesMaintenance; })
                               << QStringList{"cboSearchType",      "txtSearch",
                                              "txtCompanyFullName", "txtCompanyShortName",
                                              "txtCompanyAddress",  "txtContactPerson",
                                              "txtPhoneNumber",     "cboDiscountAllowed"} +
                                      moves;
}

void tst_keyboardOrder::tabWalksTheWindow()
{
    QFETCH(WindowMaker, make);
    QFETCH(QStringList, order);
    TempDatabase db;
    // The window is destroyed before the database because it is declared after it.
    std::unique_ptr<QWidget> w(make());
    // Joining the names with spaces makes a failure print both orders as one readable line.
    QCOMPARE(tabWalk(w.get(), order).join(u' '), order.join(u' '));
}

QTEST_MAIN(tst_keyboardOrder)
#include "tst_keyboardOrder.moc"
