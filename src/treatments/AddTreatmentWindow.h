#pragma once

#include "TreatmentFills.h"
#include "common/BoxForm.h"
#include "common/PickList.h"
#include "data/Money.h"

#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QProperty>
#include <QPushButton>
#include <QWidget>
#include <optional>

class ActionBar;
class QTableView;
class RecordsetModel;

struct AddTreatmentSetup
{
    QString name = {};
    QString caption = {};
    const char *table = nullptr;
    // Opens the rows of the patient (the grid, and the recordset a new row is added to).
    std::function<RecordsetPtr(const QString &patientID)> patientRows = {};
    QString itemGroupTitle = {}; // the frame of the medicine or service boxes
    QString gridName = {};
    QString gridCaption = {};
    QString another = {};   // "Do You Wish To Add Another <another> For This Patient?"
    QString item = {};      // "Are You Sure You Wish To Remove This <item>?" and its answers
    bool inpatient = false; // billed to the patient's open admission, so refused without one
};

// The window through which treatments given to a patient are added one row at a time: the
// patient and the item come from two pick-lists, each confirmed add writes one row and lists
// the patient's rows, a running nett total covers what was added while the window is open, and
// a picked row can be removed again. It has no record moves, search or update, so it stands on
// BoxForm alone. A concrete window declares its item boxes between the constructor and
// finishSetup(), as a record window does.
class AddTreatmentWindow : public QWidget
{
    Q_OBJECT
public:
    using Box = RecordBox;
    using BoxOptions = RecordBoxOptions;

    AddTreatmentWindow(QWidget *parent, AddTreatmentSetup setup);

    // The window's operations, as its controls run them.
    void add();
    void pickRow(int row);
    void deleteTreatment();

    BoxForm *form() const { return m_form; }
    // The nett total: what the rows added in this opening come to, less those removed again.
    Money nettTotal() const { return m_nettTotal.value(); }

    QLineEdit *txtPatientID, *txtFirstName, *txtSurname;
    QPushButton *cmdPatientSearchWizard;
    QLineEdit *txtNettTotal;
    QTableView *grid;
    QPushButton *cmdAdd, *cmdDelete, *cmdClose;

protected:
    // Declaring (constructor only). The item's boxes stand in a frame of their own; dateBox gets
    // today's date; emptied are cleared when another item is to be added for the same patient.
    QGroupBox *beginItemGroup();
    void setItemBoxes(QLineEdit *dateBox, const QList<QWidget *> &emptied);
    void finishSetup();

    // The item's "..." button and what its pick-list fills (constructor only).
    void setItemList(QPushButton *button, QList<PickList::Fill> fills)
    {
        m_itemButton = button;
        m_itemFills = std::move(fills);
    }
    // Connects the two "..." buttons to the window's own pick-lists: the patient list fills the
    // patient's boxes, the item list what setItemList() gave.
    template <class PatientList, class ItemList>
    void usePickLists(QPointer<PatientList> &patients, QPointer<ItemList> &items)
    {
        openTreatmentLists(this, cmdPatientSearchWizard, patients,
                           patientFills(txtPatientID, txtFirstName, txtSurname), m_itemButton,
                           items, m_itemFills);
    }

    // What this treatment adds to the nett total (the checks have passed).
    virtual Money amount() const = 0;
    // Stages the figures of the new row as stored numbers (after the boxes were written).
    virtual void writeFigures(Recordset &rs) const = 0;

    void closeEvent(QCloseEvent *event) override;

private:
    void askForAnother();
    void refillGrid(const RecordsetPtr &rows);
    void showNettTotal();

    AddTreatmentSetup m_setup;
    QPushButton *m_itemButton = nullptr;
    QList<PickList::Fill> m_itemFills;
    ActionBar *m_bar;
    const TableDef *m_table;
    BoxForm *m_form;
    RecordsetModel *m_model;
    QLineEdit *m_dateBox = nullptr;
    QList<QWidget *> m_emptied;
    // The window's state, which its bar follows.
    QProperty<Money> m_nettTotal;
    QHash<qint64, Money> m_addedHere; // rows added in this opening, by rowid, with their amount
    QProperty<QString> m_gridPatient; // whose rows the grid lists
    QProperty<qint64> m_pickedRowId{-1};
    // Yes to another: Close waits until the patient's rows are gone.
    QProperty<bool> m_closeHeld{false};
};
