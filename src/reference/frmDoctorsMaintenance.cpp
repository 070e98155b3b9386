/*
 * Builds the doctors window on the record window with no grid. It holds line, list, date and notes
 * boxes, key filters that show three warning panels, a button for the doctor pick-list, and
 * buttons that open the specialization and visiting-days windows. The doctor category drives a
 * table of rules: for each charge box, the appointment duration and the schedule button, the
 * category decides whether it is enabled, what it holds when off and whether it is demanded. The
 * checks run in a fixed order: birth date first, then the compulsory boxes, then the Save-only and
 * Update-only rule checks. A delete removes the doctor together with the visiting times, and the
 * calendar's maximum date follows today's date.
 */
#include "frmDoctorsMaintenance.h"

#include "WeeklyHoursDialog.h"
#include "common/Messages.h"
#include "common/RuleChecks.h"
#include "common/SessionWindows.h"
#include "data/Clock.h"
#include "data/SharedRecordsets.h"
#include "data/WeeklyHours.h"
#include "frmDoctorSearchWizard.h"
#include "frmDoctorSpecializationWizard.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// The text that marks a charge as not given. isDash and the off-charge rules both compare against
// it.
const QString dash = QStringLiteral("-");
// A sixth of an inch: the name, phone and NIC panels sit this far below their box's top.
constexpr int panelDrop = 16;
} // namespace

frmDoctorsMaintenance::frmDoctorsMaintenance(QWidget *parent)
    : RecordWindow(parent, {.table = "Doctors_Maintenance",
                            .open = sharedRows(openDoctors, rsDoctors),
                            .caption = QStringLiteral("Doctor's Maintenance Module"),
                            .boxAreaTitle = QStringLiteral("Doctor's Information"),
                            .firstLastReadAfresh = true})
{
    picInvalidDataMsg = form()->addPanel(QStringLiteral("picInvalidDataMsg"), onlyLettersMessage);
    picInvalidKeypressMsg =
        form()->addPanel(QStringLiteral("picInvalidKeypressMsg"), onlyDigitsMessage);
    // A third digits panel, used only by the charge boxes, apart from the phones' panel.
    picInvalidKeyMsg = form()->addPanel(QStringLiteral("picInvalidKeyMsg"), onlyDigitsMessage);
    cmdSpecializationWizard =
        form()->addWizardButton(QStringLiteral("cmdSpecializationWizard"),
                                QStringLiteral("Click Here to select a Specialization"));

    // Shorthand for a line box whose name and label are given as Latin-1 literals.
    const auto line = [this](const char *name, const char *label, BoxOptions options = {}) {
        return form()->addLineBox(QLatin1String(name), QLatin1String(label), std::move(options));
    };
    const auto isDash = [](const QString &text) { return text == dash; };
    // Name boxes are compulsory letters-only boxes bound to the given column, with the letters
    // panel dropped below the box top.
    const auto letters = [this](const char *column) {
        return BoxOptions{.flags = Box::Compulsory,
                          .filter = KeyFilter::Letters,
                          .panel = picInvalidDataMsg,
                          .column = QLatin1String(column),
                          .panelDrop = panelDrop};
    };
    // Phone boxes take their flags and given text per box, so the home phone can be compulsory and
    // the mobile optional.
    const auto phone = [this](Box::Flags flags, const char *column, GivenText given = {}) {
        return BoxOptions{.flags = flags,
                          .filter = KeyFilter::Digits,
                          .panel = picInvalidKeypressMsg,
                          .column = QLatin1String(column),
                          .panelDrop = panelDrop,
                          .given = std::move(given)};
    };
    // A charge the category demands is missing while it holds "-".
    const auto charge = [&](Box::Flags flags, GivenText given) {
        // Compulsory is always added. Because isDash counts "-" as empty, a demanded charge that
        // still shows "-" fails the compulsory stage.
        return BoxOptions{.flags = flags | Box::Compulsory,
                          .filter = KeyFilter::Digits,
                          .panel = picInvalidKeyMsg,
                          .isEmpty = isDash,
                          .given = std::move(given)};
    };
    txtDoctorID = line("txtDoctorID", "Doctor ID", {.flags = Box::Identifier});
    txtFirstName = line("txtFirstName", "First Name", letters("FirstName"));
    txtSurname = line("txtSurname", "Surname", letters("Surname"));
    cboGender = form()->addListBox(QStringLiteral("cboGender"), QStringLiteral("Gender"),
                                   doctorGenders, {.flags = Box::Compulsory});
    dtpDateOfBirth =
        form()->addDateBox(QStringLiteral("dtpDateOfBirth"), QStringLiteral("Date Of Birth"));
    // The NIC box is optional and has no Compulsory flag. Its filter admits identity-card keys,
    // and a refused key shows the digits panel.
    txtNICNumber = line("txtNICNumber", "*NIC Number",
                        {.filter = KeyFilter::IdentityCard,
                         .panel = picInvalidKeypressMsg,
                         .panelDrop = panelDrop,
                         .given = optionalDash});
    txtAddress =
        form()->addNotesBox(QStringLiteral("txtAddress"), QStringLiteral("Address"),
                            {.flags = Box::Compulsory, .column = QStringLiteral("Addresss")});
    txtHomePhone = line("txtHomePhone", "Phone No. (Home)", phone(Box::Compulsory, "PhoneNoHome"));
    // Empty flags leave the mobile phone optional, unlike the home phone.
    txtMobPhone = line("txtMobPhone", "*Phone No. (Mob)", phone({}, "PhoneNoMob", optionalDash));
    // A new record gives the licence number "E", which alone counts as missing.
    txtLicenseNo = line("txtLicenseNo", "License No.",
                        {.flags = Box::Compulsory,
                         .column = QStringLiteral("LicenceNo"),
                         .isEmpty = [](const QString &text) { return text == QLatin1String("E"); },
                         .given = {.uses = GivenText::AtNewRecord, .text = QStringLiteral("E")}});
    // Locked and compulsory: its text comes through the wizard button placed beside it.
    txtDoctorSpecialization = line("txtDoctorSpecialization", "Doctor Specialization",
                                   {.flags = Box::Locked | Box::Compulsory,
                                    .column = QStringLiteral("Specialization"),
                                    .extra = cmdSpecializationWizard});
    cboDoctorCategory =
        form()->addListBox(QStringLiteral("cboDoctorCategory"), QStringLiteral("Doctor Category"),
                           doctorCategories, {.flags = Box::Compulsory});
    // The service charge is written as it stands, "-" included once left empty.
    txtServiceCharges =
        line("txtServiceCharges", "Service Charges (Per Day)",
             charge(Box::NoLoneZero, {.uses = GivenText::Placeholder | GivenText::AtNewRecord}));
    txtChannelingCharges =
        line("txtChannelingCharges", "Channeling Charges", charge({}, optionalDash));
    cboAppointmentDuration = form()->addListBox(QStringLiteral("cboAppointmentDuration"),
                                                QStringLiteral("Appointment Duration (Minutes)"),
                                                appointmentDurations, {.flags = Box::Compulsory});
    txtReferringCharges =
        line("txtReferringCharges", "Referring Charges", charge({}, optionalDash));

    // Lengths: the NIC takes 10 characters, each phone 15. Each charge takes 4, so with the digits
    // filter a charge runs from 0 to 9999.
    txtNICNumber->setMaxLength(10);
    txtHomePhone->setMaxLength(15);
    txtMobPhone->setMaxLength(15);
    for (QLineEdit *box : {txtServiceCharges, txtChannelingCharges, txtReferringCharges})
        box->setMaxLength(4);
    // The locked box is coloured as filled so it does not look disabled.
    colourBox(txtDoctorSpecialization, filledColour());

    // The pick-list is kept in m_search, and the row chosen in it is loaded into this window.
    cmdLaunchDocSearch = addSearchLauncher(
        QStringLiteral("cmdLaunchDocSearch"), QStringLiteral("Launch Doctor-Search Wizard"),
        [this] { showPickList(m_search, this, loadsChosenRow()); });
    cmdSetUpDocSchedule =
        new QPushButton(QStringLiteral("Set Up Doctor's Visiting Days Schedule"), this);
    cmdSetUpDocSchedule->setObjectName(QStringLiteral("cmdSetUpDocSchedule"));
    cmdSetUpDocSchedule->setToolTip(
        QStringLiteral("Click here to set up a Doctor's Visiting Schedule"));
    // The search launcher and the schedule button share one row.
    addButtonRow({cmdLaunchDocSearch, cmdSetUpDocSchedule});

    // The question is built at delete time from the surname shown; for "Doe" it reads "...Delete
    // Doctor Doe's Record?".
    setDeleteQuestion([this] {
        return QStringLiteral("Are You Sure You Wish To Delete Doctor ") + txtSurname->text() +
               QStringLiteral("'s Record?");
    });
    // Admissions are checked twice, once for the assigned doctor and once for the referring
    // doctor. A doctor in either column blocks the delete.
    refuseDeleteWhileReferred(
        {"Inpatients_Admission", "AssignedDoctorID", QStringLiteral("Admission")});
    refuseDeleteWhileReferred(
        {"Inpatients_Admission", "ReferredDoctorID", QStringLiteral("Admission")});
    refuseDeleteWhileReferred(
        {"Outpatients_Maintenance", "AssignedDoctorID", QStringLiteral("Outpatient")});
    refuseDeleteWhileReferred(
        {"Inpatient_Payment_Details", "AssignedDoctorID", QStringLiteral("Bill")});
    refuseDeleteWhileReferred(
        {"Outpatient_Payment_Details", "AssignedDoctorID", QStringLiteral("Bill")});
    refuseDeleteWhileReferred(
        {"Channeling_Appointments", "DoctorID", QStringLiteral("Appointment")});

    // The checks are declared before finishSetup, like every other part of the setup.
    declareChecks();
    // Once the calendar has been open, it offers no date after today.
    dtpDateOfBirth->calendarWidget()->window()->installEventFilter(this);
    connect(cmdSpecializationWizard, &QPushButton::clicked, this,
            &frmDoctorsMaintenance::openSpecializations);
    connect(cmdSetUpDocSchedule, &QPushButton::clicked, this,
            &frmDoctorsMaintenance::openVisitingDays);

    // The category shown or picked decides the charges and the visiting days' button, in every
    // mode: a new doctor with none picked yet has every charge open and no visiting days. A charge
    // the category turns off by the user's pick or at Update holds "-" where the table says so.
    const auto category = [this] { return categoryAt(cboDoctorCategory->currentIndex()); };
    // Each row holds the control, its enabled flag in CategoryControls, its demanded flag in
    // DemandedCharges (null for the button, which is never demanded), and whether it shows "-"
    // when off.
    const struct
    {
        QWidget *control;
        bool CategoryControls::*on;
        bool DemandedCharges::*demanded;
        bool offIsDash;
    } rules[] = {{txtServiceCharges, &CategoryControls::serviceCharges,
                  &DemandedCharges::serviceCharges, false},
                 {txtChannelingCharges, &CategoryControls::channelingCharges,
                  &DemandedCharges::channelingCharges, true},
                 {cboAppointmentDuration, &CategoryControls::appointmentDuration,
                  &DemandedCharges::appointmentDuration, false},
                 {txtReferringCharges, &CategoryControls::referringCharges,
                  &DemandedCharges::referringCharges, true},
                 {cmdSetUpDocSchedule, &CategoryControls::visitingDaysButton, nullptr, false}};
    // Each rule rereads the category at every evaluation and follows the category list. Only the
    // channeling and referring charges are given "-" when off. The button row gets an empty
    // function for demandedWhen.
    for (const auto &r : rules)
        form()->addRule({.when = [category, on = r.on] { return enabledFor(category()).*on; },
                         .controls = {r.control},
                         .follows = cboDoctorCategory,
                         .offHolds = r.offIsDash ? std::optional(dash) : std::nullopt,
                         .demandedWhen = r.demanded
                                             ? std::function<bool()>([category, d = r.demanded] {
                                                   return compulsoryFor(category()).*d;
                                               })
                                             : std::function<bool()>()});
    finishSetup();
    // The window opens already cleared, with the placeholder birth date set.
    clearAllFields();
}

frmDoctorsMaintenance::~frmDoctorsMaintenance() = default;

void frmDoctorsMaintenance::clearAllFields()
{
    // The base empties the boxes and the lists, so nothing of the last doctor is left for the
    // next; the date of birth is this window's own.
    RecordWindow::clearAllFields();
    // The date is set after the base's clear, so the clear cannot undo it.
    dtpDateOfBirth->setDate(placeholderBirthDate());
}

// ---- the windows it opens -----------------------------------------------------------------------

void frmDoctorsMaintenance::openSpecializations()
{
    // The wizard fills txtDoctorSpecialization from its single Specialization column.
    showSeparateWindow(
        m_specializations,
        [this] {
            return new frmDoctorSpecializationWizard(
                this, {.fills = {{QStringLiteral("Specialization"), txtDoctorSpecialization}}});
        },
        this);
}

void frmDoctorsMaintenance::openVisitingDays()
{
    showSeparateWindow(
        m_visitingDays,
        [this] {
            // The guarded pointer lets the visiting-days window read the current doctor ID at each
            // call. Once the box is gone, it gets an empty string.
            QPointer<QLineEdit> idBox = txtDoctorID;
            return new frmDoctorVisitingDaysWizard(
                [idBox] { return idBox ? idBox->text() : QString(); });
        },
        this);
}

// ---- Add New, checks, Delete --------------------------------------------------------------------

// The date is told before the compulsory boxes; both stop Save and Update. The charges the
// category turns off then hold "-" (their rules), and the field checks follow (only Save's colour
// a box).
void frmDoctorsMaintenance::declareChecks()
{
    // The birth-date check is added first so it is told before the compulsory stage; both stop
    // Save and Update.
    form()->checks().addCheck(birthDateCheck(dtpDateOfBirth));
    form()->checks().addCompulsoryStage();
    const QList<RuleBox<DoctorCheckValues>> boxes{
        {&DoctorCheckValues::nicNumber, txtNICNumber},
        {&DoctorCheckValues::homePhone, txtHomePhone},
        {&DoctorCheckValues::mobPhone, txtMobPhone},
        {&DoctorCheckValues::channelingCharges, txtChannelingCharges},
        {&DoctorCheckValues::referringCharges, txtReferringCharges}};
    // The same boxes get two rule sets. The Save rules run only on Save and colour boxes; the
    // Update rules colour nothing and skip Save.
    addRuleChecks(*form(), saveRules(), boxes, {.onUpdate = false});
    addRuleChecks(*form(), updateRules(), boxes, {.colours = false, .onSave = false});
}

void frmDoctorsMaintenance::removeRecord(Recordset &rs)
{
    // The delete is replaced: the doctor and the visiting times are removed by the ID shown.
    deleteDoctorWithVisitTimes(rs, txtDoctorID->text());
}

bool frmDoctorsMaintenance::eventFilter(QObject *watched, QEvent *event)
{
    // Each time the popup hides, the maximum becomes today, so a date after today cannot be picked
    // at the next opening. The event still goes on to the base filter.
    if (event->type() == QEvent::Hide && watched == dtpDateOfBirth->calendarWidget()->window())
        dtpDateOfBirth->setMaximumDate(currentDate());
    return RecordWindow::eventFilter(watched, event);
}
