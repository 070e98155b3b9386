#pragma once

#include "TreatmentFills.h"
#include "common/PickList.h"
#include "common/RecordWindow.h"

#include <QLineEdit>
#include <QPushButton>

// What one treatment-edit window is: its table and names, and whether it corrects medicines
// (unit price, quantity and total) or services (a charge).
struct TreatmentEditSetup
{
    enum Subject { Medicine, Service };

    const char *table = nullptr;
    std::function<RecordsetPtr()> open = {};
    QString name = {};
    QString caption = {};
    Subject subject = Medicine;
    QString gridName = {};
    QString lastNameCriterion = {}; // the fourth search criterion's item
    QString patientTip = {};
    QString subjectTip = {};
    bool inpatient = false; // billed to the patient's open admission, so refused without one
};

// The window in which staff correct the medicine or service treatments already recorded for a
// patient: a grid of the whole table, the moves, Update and Close, and two "..." buttons whose
// pick-lists fill the patient and the medicine or service. It neither adds nor deletes rows.
//
// Patient, medicine and service identifiers and names come only from the pick-lists; the unit
// price and the service charge take a figure only (digits, one decimal point). The total is the
// unit price times the quantity, computed exactly whenever either changes; a shown row keeps its
// stored total until the user changes one of them.
class TreatmentEditWindow : public RecordWindow
{
    Q_OBJECT
public:
    TreatmentEditWindow(QWidget *parent, const TreatmentEditSetup &setup);

    QLineEdit *txtTreatmentID;
    QLineEdit *txtPatientID;
    QLineEdit *txtFirstName;
    QLineEdit *txtSurname;
    QPushButton *cmdPatientSearchWizard;
    // txtMedicineID or txtServiceID, with its name and its unit price or service charge.
    QLineEdit *txtSubjectID;
    QLineEdit *txtSubjectName;
    QLineEdit *txtCharge;
    QPushButton *cmdSubjectSearchWizard; // cmdMedicineSearchWizard or cmdServicesSearchWizard
    QLineEdit *txtDate;                  // txtDateOfIssue or txtTreatmentDate
    // Medicines only (null for services).
    QLineEdit *txtQty = nullptr;
    QLineEdit *txtTotal = nullptr;
    QLabel *picInvalidTypingMsg = nullptr;
    QLabel *picInvalidFigureMsg;

    // The total of a unit price and a quantity as the window shows it: empty when the price is
    // not a figure, "?" when the price or the product is past the money range, the quantity's
    // blanks dropped, an empty quantity counting as 0.
    static QString totalOf(const QString &unitPrice, const QString &qty);

protected:
    // The "..." buttons open these lists (each one at a time), which fill the patient's and
    // the medicine's or service's boxes and do nothing else.
    template <class PatientList, class SubjectList>
    void openListsWith(QPointer<PatientList> &patients, QPointer<SubjectList> &subjects)
    {
        openTreatmentLists(this, cmdPatientSearchWizard, patients,
                           patientFills(txtPatientID, txtFirstName, txtSurname),
                           cmdSubjectSearchWizard, subjects, m_subjectFills);
    }

private:
    QList<PickList::Fill> m_subjectFills;
};
