#pragma once

#include "RecordCriterion.h"
#include "SharedRows.h"
#include "data/Recordset.h"

#include <QPointer>
#include <QWidget>

class RecordsetModel;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

// A fixed dialog through which the user chooses one row for the window that opened it. It keeps
// its caller as a guarded pointer and never writes into a window that has closed. A filling list
// only declares its data:
//
//   frmDepartmentSearchWizardWards::frmDepartmentSearchWizardWards(QWidget *caller)
//       : PickList(caller, {.name = "frmDepartmentSearchWizardWards",
//                           .caption = "Department Search Wizard",
//                           .open = sharedRows(openDepartments, rsDepartments),
//                           .gridName = "dgrdDepartmentsInfoTable",
//                           .gridCaption = "Departments Information Table",
//                           .criteria = {{"Department ID", "DepartmentID"},
//                                        {"Department Name", "DepartmentName"}},
//                           .copies = {{"DepartmentID", "txtDepartmentID"},
//                                      {"DepartmentName", "txtDepartmentName"}}})
//   {
//   }
//
// and its caller shows it with showPickList(m_departmentList, this). Apply hands over the row the
// user picked, found by its key, and only while it is listed: a search that hides it clears the
// pick. The list closes when its caller goes. A loading list (Setup::loadsRecord) shows the row
// in its record window, which then moves within the list's rows, and its Close resets that
// window; a list that hands rows over otherwise overrides applyRow, and one that refuses some
// rows overrides applyAllowed.
class PickList : public QWidget
{
    Q_OBJECT
public:
    struct Copy
    {
        QString column = {}; // of the list's rows
        QString box = {};    // objectName of the caller's box
    };

    struct Setup
    {
        QString name = {};
        QString caption = {};
        std::function<RecordsetPtr()> open = {}; // (re)opens the rows offered; may read the caller
        QString gridName = {};
        QString gridCaption = {};
        QList<RecordCriterion> criteria = {};
        QString criterionPrompt =
            {}; // non-empty: the criterion box also takes typing and shows this
        QList<Copy> copies = {};
        bool closeBox = true; // the frame's own close control
        // Apply shows the row in the caller, a RecordWindow, which adopts the list's rows so that
        // Previous and Next stay within what the search found; Close resets the caller.
        bool loadsRecord = false;
        bool centred = true;
        QString heading = {};    // non-empty: a header over the search bar
        bool headingBand = true; // a band in the colours of a selection; else plain bold text
        QString footer = {};     // non-empty: a line under the buttons (pickListFooter)
        QString criteriaLabel = QStringLiteral("Criteria");
        QString searchLabel = QStringLiteral("Search For:");
    };

    PickList(QWidget *caller, Setup setup);

    bool rowChosen() const { return m_picked >= 0; }
    // The copies that cannot be made ("column -> box"): a box its caller lacks or a column its
    // rows lack. Found when the list is made, each with a warning; Apply leaves them out.
    QStringList brokenCopies() const { return m_brokenCopies; }
    QWidget *caller() const { return m_caller; }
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
    // False refuses the current row (its message has been shown); the list stays open.
    virtual bool applyAllowed(const Recordset &rs);
    // Hands the current row over to the caller; the default copies Setup::copies by name, or
    // loads the row into the caller (Setup::loadsRecord).
    virtual void applyRow(const Recordset &rs, QWidget *caller);
    // "&Close"; a loading list also resets its record window.
    virtual void closeButton();
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void noticeBrokenCopies();

    Setup m_setup;
    QPointer<QWidget> m_caller;
    RecordsetPtr m_rs;
    RecordsetModel *m_model;
    qint64 m_picked = -1; // the key (rowid) of the row picked, -1 for none
    bool m_handedOver = false;
    bool m_closingByButton = false;
    QStringList m_brokenCopies;
};

// The line under the buttons of the lists that carry the program's name, and the prompt an
// editable criterion list shows while no criterion is chosen.
inline const QString pickListFooter =
    QStringLiteral("Halvern Carewell's Hospital Management System");
inline const QString pickListPrompt = QStringLiteral("-----------SELECT------------");

// Places a list in the middle of the screen.
void centreOnScreen(QWidget *window);

void trackPickList(PickList *list);

// Shows the caller's one list: opens it if it is not open, else brings the open one forward with
// its rows, search and pick unchanged. The list is tracked so log off closes it.
template <class List> List *showPickList(QPointer<List> &list, QWidget *caller)
{
    if (!list) {
        list = new List(caller);
        list->setAttribute(Qt::WA_DeleteOnClose);
        trackPickList(list);
    }
    list->show();
    list->raise();
    list->activateWindow();
    return list;
}
