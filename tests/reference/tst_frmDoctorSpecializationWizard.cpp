/*
 * Checks the doctor specialization list dialog. It offers the 31 entries of doctorSpecializations
 * in order, with OK disabled until an item is chosen. OK writes the chosen entry into the box the
 * hand-back names, and the dialog then deletes itself. Cancel writes nothing, and OK after the
 * caller is gone writes nothing. The hand-back comes from chosenInto. Dialogs made with new are
 * tracked by QPointer, so flushDeletes followed by isNull shows that the dialog deleted itself
 * once closed.
 */
#include "TestSupport.h"
#include "reference/frmDoctorSpecializationWizard.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {
// The doctors window's hand-back: the chosen specialization into its box.
PickList::Chosen chosenInto(QLineEdit *box)
{
    // Only fills is set, mapping the field name Specialization to the given box. The other members
    // of PickList::Chosen keep their defaults.
    return {.fills = {{QStringLiteral("Specialization"), box}}};
}
} // namespace

class tst_frmDoctorSpecializationWizard : public QObject
{
    Q_OBJECT
private slots:
    void offersTheThirtyOneInOrder();
    void okWritesTheChosenItem();
    void focusAloneChoosesNothing();
    void cancelWritesNothing();
    void okAfterTheCallerWentWritesNothing();
};

void tst_frmDoctorSpecializationWizard::offersTheThirtyOneInOrder()
{
    QLineEdit box;
    frmDoctorSpecializationWizard dlg(&box, chosenInto(&box));
    // The dialog deletes itself on close, as the other cases show. This one lives on the stack, so
    // delete-on-close is switched off.
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Doctor Specialization Selection Wizard"));
    QCOMPARE(dlg.lstSpecializations->count(), 31);
    QCOMPARE(dlg.lstSpecializations->item(0)->text(), QStringLiteral("Anesthesiologist"));
    QCOMPARE(dlg.lstSpecializations->item(20)->text(), QStringLiteral("Orthopedic surgeon"));
    QCOMPARE(dlg.lstSpecializations->item(30)->text(), QStringLiteral("Urologist"));
    QStringList shown;
    for (int i = 0; i < dlg.lstSpecializations->count(); ++i)
        shown << dlg.lstSpecializations->item(i)->text();
    QCOMPARE(shown, doctorSpecializations);
    // OK starts disabled because nothing is chosen when the dialog opens.
    QVERIFY(!dlg.cmdOK->isEnabled());
    QCOMPARE(dlg.cmdOK->text(), QStringLiteral("&OK"));
    QCOMPARE(dlg.cmdCancel->text(), QStringLiteral("&Cancel"));
}

void tst_frmDoctorSpecializationWizard::okWritesTheChosenItem()
{
    QLineEdit box(QStringLiteral("Dentist"));
    QPointer<frmDoctorSpecializationWizard> dlg =
        new frmDoctorSpecializationWizard(&box, chosenInto(&box));
    dlg->show();
    QListWidget *list = dlg->lstSpecializations;
    const QRect r = list->visualItemRect(list->item(3));
    // A real mouse click on item 3 enables OK. setCurrentRow(20) then changes the choice, and OK
    // writes the later row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QVERIFY(dlg->cmdOK->isEnabled());
    list->setCurrentRow(20); // by keys or mouse alike
    dlg->cmdOK->click();
    QCOMPARE(box.text(), QStringLiteral("Orthopedic surgeon"));
    // Lets the deferred deletion run, after which the QPointer reads null.
    flushDeletes();
    QVERIFY(dlg.isNull());
}

void tst_frmDoctorSpecializationWizard::focusAloneChoosesNothing()
{
    QLineEdit box(QStringLiteral("Dentist"));
    QPointer<frmDoctorSpecializationWizard> dlg =
        new frmDoctorSpecializationWizard(&box, chosenInto(&box));
    dlg->show();
    dlg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dlg));
    QListWidget *list = dlg->lstSpecializations;
    list->setFocus(Qt::TabFocusReason); // the list marks its first item current, unchosen
    QVERIFY(list->hasFocus());
    QVERIFY(!dlg->cmdOK->isEnabled());
    QTest::keyClick(list, Qt::Key_Down); // choosing by keys
    QVERIFY(dlg->cmdOK->isEnabled());
    // Read back from the list so the comparison does not depend on which row the focus had made
    // current before Down.
    const QString chosen = list->selectedItems().value(0)->text();
    dlg->cmdOK->click();
    QCOMPARE(box.text(), chosen);
    // Guards against the box merely keeping its old text.
    QVERIFY(chosen != QStringLiteral("Dentist"));
}

void tst_frmDoctorSpecializationWizard::cancelWritesNothing()
{
    QLineEdit box(QStringLiteral("Dentist"));
    QPointer<frmDoctorSpecializationWizard> dlg =
        new frmDoctorSpecializationWizard(&box, chosenInto(&box));
    dlg->show();
    dlg->lstSpecializations->setCurrentRow(2);
    // Cancel after a choice has been made: the box keeps "Dentist", and the dialog still deletes
    // itself.
    dlg->cmdCancel->click();
    QCOMPARE(box.text(), QStringLiteral("Dentist"));
    flushDeletes();
    QVERIFY(dlg.isNull());
}

// The doctors window closed while its list was up: OK hands nothing to it.
void tst_frmDoctorSpecializationWizard::okAfterTheCallerWentWritesNothing()
{
    // The dialog is given caller, and the box the hand-back names belongs to caller. Deleting
    // caller before OK therefore removes that box, and OK must write nothing yet still close and
    // delete the dialog.
    auto *caller = new QWidget;
    auto *box = new QLineEdit(caller);
    QPointer<frmDoctorSpecializationWizard> dlg =
        new frmDoctorSpecializationWizard(caller, chosenInto(box));
    dlg->show();
    dlg->lstSpecializations->setCurrentRow(3);
    delete caller;
    dlg->cmdOK->click();
    flushDeletes();
    QVERIFY(dlg.isNull());
}

QTEST_MAIN(tst_frmDoctorSpecializationWizard)
#include "tst_frmDoctorSpecializationWizard.moc"
