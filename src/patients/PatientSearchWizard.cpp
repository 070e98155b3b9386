#include "PatientSearchWizard.h"

#include "PatientForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

PatientSearchWizard::PatientSearchWizard(QWidget *caller, Setup setup)
    : PickList(caller, std::move(setup))
{
}

void PatientSearchWizard::applyRow(const Recordset &rs, QWidget *caller)
{
    if (auto *form = qobject_cast<PatientForm *>(caller))
        form->showPickedPatient(rs);
}

void PatientSearchWizard::closeButton()
{
    close();
    if (auto *form = qobject_cast<PatientForm *>(caller())) {
        form->clearAllFields();
        form->Form_Load();
    }
}

QList<RecordCriterion> patientCriteria()
{
    return {{QStringLiteral("Patient ID"), QStringLiteral("PatientID")},
            {QStringLiteral("First Name"), QStringLiteral("FirstName")},
            {QStringLiteral("Surname"), QStringLiteral("Surname")},
            {QStringLiteral("NIC Number"), QStringLiteral("NICNumber")},
            {QStringLiteral("Account Type"), QStringLiteral("AccountType")},
            {QStringLiteral("Company ID"), QStringLiteral("CompanyID")},
            {QStringLiteral("Company Name"), QStringLiteral("CompanyName")}};
}

void spacedSearchLabels(PickList *list)
{
    for (QLabel *label : list->findChildren<QLabel *>()) {
        if (label->buddy() == list->cboSearchType)
            label->setText(QStringLiteral("Criteria :"));
        else if (label->buddy() == list->txtSearch)
            label->setText(QStringLiteral("Search For :"));
    }
}
