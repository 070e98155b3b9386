#pragma once

#include "RecordCriterion.h"
#include "SharedRows.h"
#include "WindowBehaviour.h"
#include "data/Recordset.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class RecordsetModel;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

// A fixed dialog through which the user chooses one row for the window that opened it. It keeps
// its caller as a guarded pointer and never writes into a window that has closed. A list only
// declares its data:
//
//   frmDepartmentSearchWizardWards::frmDepartmentSearchWizardWards(QWidget *caller)
//       : PickList(caller, {.name = "frmDepartmentSearchWizardWards",
//                           .caption = "Department Search Wizard",
//                           .open = sharedRows(openDepartments, rsDepartments),
//                           .gridName = "dgrdDepartmentsInfoTable",
//                           .gridCaption = "Departments Information Table",
//                           .criteria = {{"Department ID", "DepartmentID"},
//                                        {"Department Name", "DepartmentName"}}})
//   {
//   }
//
// and its caller shows it with the boxes the chosen row fills:
//
//   showPickList(m_departmentList, this,
//                {.fills = {{"DepartmentID", txtDepartmentID},
//                           {"DepartmentName", txtDepartmentName}}});
//
// Apply hands over the row the user picked, found by its key, and only while it is listed: a
// search that hides it clears the pick. However the list closes, the caller's window is made
// active again, its focus shown: after a choice on the control after the one that opened the
// list (unless the caller moved it), else back on that one. The list closes when its caller goes.
// What the caller does with the row is the caller's: it gives the list a Chosen when it opens it,
// so a list knows neither its caller's class nor its boxes. A list that refuses some rows by a rule
// of its own overrides applyAllowed.
class PickList : public QWidget
{
    Q_OBJECT
public:
    // A box of the caller that the chosen row fills from one of its columns.
    struct Fill
    {
        QString column = {}; // of the list's rows
        QWidget *box = nullptr;
    };

    struct Setup
    {
        QString name = {};
        QString caption = {};
        std::function<RecordsetPtr()> open = {}; // (re)opens the rows offered
        QString gridName = {};
        QString gridCaption = {};
        QList<RecordCriterion> criteria = {};
        // Non-empty: the criterion box also takes typing and shows this.
        QString criterionPrompt = {};
        bool closeBox = true; // the frame's own close control
        bool centred = true;
        QString heading = {};    // non-empty: a header over the search bar
        bool headingBand = true; // a band in the colours of a selection; else plain bold text
        QString footer = {};     // non-empty: a line under the buttons (pickListFooter)
        QString criteriaLabel = QStringLiteral("Criteria");
        QString searchLabel = QStringLiteral("Search For:");
    };

    // What the caller does with the row the user chose, given by the caller when it opens the
    // list. Each part is optional; none runs once the caller has closed.
    struct Chosen
    {
        // False refuses the row (the caller has said why); the list stays open for another.
        std::function<bool(const Recordset &row)> accepts = {};
        // Filled from the row once it is accepted, in this order; a Null fills as empty text.
        QList<Fill> fills = {};
        // Takes the row, after the fills; the list's rows stand at it.
        std::function<void(const RecordsetPtr &rows)> take = {};
        // "&Close" (or the frame's close of a list without a close control) without a choice.
        std::function<void()> closed = {};
        // The list has closed, however, after the rest: for a caller whose state follows
        // whether its list is up.
        std::function<void()> gone = {};
    };

    PickList(QWidget *caller, Setup setup);

    void setChosen(Chosen chosen);

    bool rowChosen() const { return m_picked >= 0; }
    // The fills that cannot be made: the columns its rows lack. Found when the caller's Chosen
    // is given, each with a warning; Apply leaves them out.
    QStringList brokenFills() const { return m_brokenFills; }
    RecordsetPtr rows() const { return m_rs; }

    // The list's operations, as its controls run them.
    void opening();
    void pickRow(int row);
    void search(const QString &text);
    void apply();

    QComboBox *cboSearchType;
    QLineEdit *txtSearch;
    QTableView *grid;
    QPushButton *cmdApply;
    QPushButton *cmdClose;

protected:
    // False refuses the current row by the list's own rule (its message has been shown); the
    // list stays open. Asked before the caller's Chosen::accepts.
    virtual bool applyAllowed(const Recordset &rs);
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void noticeBrokenFills();
    void fill(const Recordset &rs);
    void closeButton(); // "&Close"

    Setup m_setup;
    Chosen m_chosen;
    QPointer<QWidget> m_caller;
    QPointer<QWidget> m_openedFrom; // the caller's control that had the focus as it opened
    RecordsetPtr m_rs;
    RecordsetModel *m_model;
    qint64 m_picked = -1; // the key (rowid) of the row picked, -1 for none
    bool m_handedOver = false;
    bool m_closingByButton = false;
    QStringList m_brokenFills;
};

// The line under the buttons of the lists that carry the program's name, and the prompt an
// editable criterion list shows while no criterion is chosen.
inline const QString pickListFooter =
    QStringLiteral("Halvern Carewell's Hospital Management System");
inline const QString pickListPrompt = QStringLiteral("-----------SELECT------------");

// Fills the caller's boxes from the row a list hands back: `text` gives a column's text, or none
// where the row lacks the column (a Null fills as empty text). Every list fills its caller so,
// also one whose rows are no table's (the doctor specializations).
void fillChosen(const QList<PickList::Fill> &fills,
                const std::function<std::optional<QString>(const QString &column)> &text);

// Places a list in the middle of the screen.
void centreOnScreen(QWidget *window);

void trackPickList(PickList *list);

// Shows the caller's one list: opens it if it is not open, made from the caller and `made`,
// else brings the open one forward with its rows, search and pick unchanged; active, its focus
// shown. The list is tracked so log off closes it. `chosen` is what the caller does with the row
// the user chooses.
template <class List, class... Made>
List *showPickList(QPointer<List> &list, QWidget *caller, PickList::Chosen chosen = {},
                   Made &&...made)
{
    if (!list) {
        list = new List(caller, std::forward<Made>(made)...);
        list->setAttribute(Qt::WA_DeleteOnClose);
        list->setChosen(std::move(chosen));
        trackPickList(list);
    }
    list->show();
    handFocusBack(list, list->focusWidget());
    return list;
}
