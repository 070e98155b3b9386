#pragma once

#include "ReportSupport.h"
#include "reports/Reports.h"

#include "TestSupport.h"
#include "common/Seams.h"
#include "data/Clock.h"

#include <memory>

// Reference rows every bill test shares: a doctor charging 1500 a day, a room costing 2000 a
// day, a company allowing 10 percent. The clock stands at 12 March 2026.
inline void addBillReference(TempDatabase &db)
{
    pinClock(QDateTime(QDate(2026, 3, 12), QTime(10, 0)));
    db.insert("Doctors_Maintenance", {{"DoctorID", "DOC0001"},
                                      {"FirstName", "Ann"},
                                      {"Surname", "Perera"},
                                      {"DoctorCategory", "Permanent"},
                                      {"ServiceCharges", 1500}});
    db.insert("Rooms_Maintenance", {{"RoomID", "ROM0001"}, {"RoomNo", 1}, {"RoomCost", 2000}});
    db.insert(
        "Companies_Maintenance",
        {{"CompanyID", "COM0001"}, {"CompanyFullName", "Acme Holdings"}, {"DiscountAllowed", 10}});
}

inline void addInpatient(TempDatabase &db, const QString &id, const QString &accountType,
                         const QString &companyID = QStringLiteral("COM0001"))
{
    db.insert("Inpatients_Maintenance", {{"PatientID", id},
                                         {"FirstName", "Kamal"},
                                         {"Surname", "Silva"},
                                         {"AccountType", accountType},
                                         {"CompanyID", companyID}});
}

inline void addAdmission(TempDatabase &db, const QString &id, const QString &patientID,
                         const QString &date, const QString &doctor = QStringLiteral("DOC0001"),
                         const QString &room = QStringLiteral("ROM0001"),
                         const QVariantMap &more = {})
{
    QVariantMap row{{"AdmissionID", id},
                    {"PatientID", patientID},
                    {"AdmissionDate", date},
                    {"AssignedDoctorID", doctor},
                    {"DepartmentID", "DEP0001"},
                    {"DepartmentName", "Surgery"},
                    {"WardNo", 2},
                    {"RoomID", room}};
    row.insert(more);
    db.insert("Inpatients_Admission", row);
}

inline void addMedicine(TempDatabase &db, const QString &patientID, const QString &date,
                        const QVariant &unitPrice, int qty, const QVariant &total)
{
    static int n = 0;
    db.insert("Medical_Treatments",
              {{"TreatmentID", QStringLiteral("MTR%1").arg(++n, 4, 10, QLatin1Char('0'))},
               {"PatientID", patientID},
               {"DateOfIssue", date},
               {"UnitPrice", unitPrice},
               {"Qty", qty},
               {"Total", total}});
}

inline void addService(TempDatabase &db, const QString &patientID, const QString &date,
                       const QVariant &charge)
{
    static int n = 0;
    db.insert("Service_Treatments",
              {{"TreatmentID", QStringLiteral("STR%1").arg(++n, 4, 10, QLatin1Char('0'))},
               {"PatientID", patientID},
               {"TreatmentDate", date},
               {"ServiceCharge", charge}});
}

inline void addPayment(TempDatabase &db, const char *table, const QString &patientID,
                       const QString &admissionID, const QVariant &amount, const QString &status)
{
    static int n = 0;
    QVariantMap row{{"InvoiceID", QStringLiteral("X%1").arg(++n)},
                    {"PatientID", patientID},
                    {"AmountPaid", amount},
                    {"BillStatus", status}};
    if (!admissionID.isEmpty())
        row.insert("AdmissionID", admissionID);
    db.insert(table, row);
}

// The worked example: admitted 10 March (three days to the 12th), medicines 300 (100 times 3)
// and 150.5, a service of 1200.
inline void addWorkedExample(TempDatabase &db, const QString &accountType)
{
    addInpatient(db, "INP0001", accountType);
    addAdmission(db, "ADM0001", "INP0001", "2026-03-10");
    addMedicine(db, "INP0001", "2026-03-10", 100, 3, 300);
    addMedicine(db, "INP0001", "2026-03-11", 150.5, 1, 150.5);
    addService(db, "INP0001", "2026-03-11", 1200);
}

// What every bill and payment test starts from: a fresh database with the reference rows, the
// messages recorded, and the titles of the previews shown in place of their windows. A test
// class derives from it and gets its init() and cleanup().
class BillTest : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        db = std::make_unique<TempDatabase>();
        messages = std::make_unique<MessageRecorder>();
        previews.clear();
        setReportPreviewHandler([this](const QString &title, const auto &pages) -> QWidget * {
            previews << title;
            shownReports.keep(pages);
            return nullptr;
        });
        addBillReference(*db);
    }
    void cleanup()
    {
        closeLeftoverWindows();
        setReportPreviewHandler({});
        shownReports.clear();
        messages.reset();
        db.reset();
    }

protected:
    // A bill window shown as its menu entry shows it, gone when it closes.
    template <class W> W *openBill()
    {
        auto *w = new W;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return w;
    }

    // Every text the last showing of a layout put on its pages.
    QString shownText(const QString &layout) const
    {
        QStringList texts;
        for (const Page &page : shownReports.last(layout).pages)
            for (const PageItem &item : page.items)
                texts << item.text;
        return texts.join(QLatin1Char('\n'));
    }

    std::unique_ptr<TempDatabase> db;
    std::unique_ptr<MessageRecorder> messages;
    QStringList previews;
    ShownReports shownReports;
};
