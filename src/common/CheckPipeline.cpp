/*
 * Runs a window's checks in order before the write is asked for, and runs the database ones again
 * inside the write. Stages are variants: a RuleCheck tests the boxes, a RefusalCheck asks the
 * database, and a ReadingStage reads what Save and Update write. The form's box stage is not
 * stored as a stage but as a position, m_boxStage, where checksPass calls m_boxesPass; checks
 * added with addAfterBoxes are inserted at that position when checksPass first runs. A refusal
 * colours a stage's marked boxes, shows its message and moves the focus; a pass colours them back
 * to filled.
 */
#include "CheckPipeline.h"

#include "BoxForm.h"
#include "Messages.h"
#include "Texts.h"
#include "WindowBehaviour.h"
#include "data/Connection.h"
#include "data/Database.h"
#include "data/References.h"

#include <QWidget>

namespace {
struct PickTable
{
    const char *table;
    const char *key;
    const char *kind; // as the refusal names it
};

// Where each kind of pick lives.
PickTable pickTable(PickKind kind)
{
    switch (kind) {
    case PickKind::Doctor:
        return {"Doctors_Maintenance", "DoctorID", "Doctor"};
    case PickKind::Department:
        return {"Departments_Maintenance", "DepartmentID", "Department"};
    case PickKind::Ward:
        return {"Wards_Maintenance", "WardID", "Ward"};
    case PickKind::Room:
        return {"Rooms_Maintenance", "RoomID", "Room"};
    case PickKind::Inpatient:
        return {"Inpatients_Maintenance", "PatientID", "Patient"};
    case PickKind::Outpatient:
        return {"Outpatients_Maintenance", "PatientID", "Patient"};
    case PickKind::Company:
        return {"Companies_Maintenance", "CompanyID", "Company"};
    case PickKind::Medicine:
        return {"Medicines_Maintenance", "MedicineID", "Medicine"};
    case PickKind::Service:
        return {"Services_Maintenance", "ServiceID", "Service"};
    case PickKind::Admission:
        return {"Inpatients_Admission", "AdmissionID", "Admission"};
    }
    return {};
}

// Returns the stage's flag for the operation; one template serves both RuleCheck and RefusalCheck,
// which carry the same three flags.
template <typename C> bool runsFor(const C &c, BoxOperation op)
{
    switch (op) {
    case BoxOperation::Save:
        return c.onSave;
    case BoxOperation::Update:
        return c.onUpdate;
    case BoxOperation::Delete:
        return c.onDelete;
    }
    return false;
}

// When a stage runs: for the operation at all, and before the question as well as inside the
// write.
struct StageRuns
{
    bool forOp;
    bool beforeQuestion;
};
} // namespace

RefusalCheck pickCheck(std::function<QString()> key, PickKind kind, bool onUpdate)
{
    const PickTable t = pickTable(kind);
    // The query is shared by every copy of the returned check, so it is built once.
    const auto query =
        std::make_shared<const ReferencesQuery>(QList<ReferringColumn>{{t.table, t.key}});
    const QString name = QLatin1String(t.kind);
    return {.decides =
                [key = std::move(key), query, name](const Database &db) {
                    const QString k = key().trimmed();
                    // An empty or "-" key holds no pick, so this check passes and leaves that case
                    // to the compulsory check. Only a key the table no longer holds is refused;
                    // trimming makes " 12 " count as "12".
                    const bool none = k.isEmpty() || k == QLatin1String("-");
                    return refusedWhen(!none && !query->held(db, k).first(), removedPickText(name),
                                       removedPickTitle(name));
                },
            .onUpdate = onUpdate};
}

CheckPipeline::CheckPipeline() = default;
CheckPipeline::~CheckPipeline() = default;

void CheckPipeline::addCheck(RuleCheck check)
{
    // The base tells a rule's refusal: a rule that cannot say why is no rule.
    if (check.message.isEmpty())
        throw std::logic_error("a rule of the checks has no message");
    m_stages << Stage(std::move(check));
}

void CheckPipeline::addCheck(RefusalCheck check)
{
    m_stages << Stage(std::move(check));
}

void CheckPipeline::addReadingStage(ReadingStage stage)
{
    m_stages << Stage(std::move(stage));
}

void CheckPipeline::addCompulsoryStage()
{
    // Records a position rather than adding a stage: with two stages declared before it, the box
    // stage runs before the stage at index 2.
    m_boxStage = m_stages.size();
}

void CheckPipeline::addAfterBoxes(RefusalCheck check)
{
    m_afterBoxes << std::move(check);
}

void CheckPipeline::setBoxStage(std::function<bool(bool)> boxesPass)
{
    m_boxesPass = std::move(boxesPass);
}

void CheckPipeline::setFocusOf(std::function<QWidget *(QWidget *)> focusOf)
{
    m_focusOf = std::move(focusOf);
}

std::shared_ptr<Database> CheckPipeline::database() const
{
    // A database source that has been set is used; otherwise the connection is opened and its
    // current database returned.
    if (m_database)
        return m_database();
    openConnection();
    return currentConnection();
}

namespace {
// Only a RefusalCheck marked insideWriteOnly waits for the write. Reading stages skip Delete,
// since they read what Save and Update write.
StageRuns runsOf(const auto &stage, BoxOperation op)
{
    using S = std::decay_t<decltype(stage)>;
    if constexpr (std::is_same_v<S, RuleCheck>)
        return {runsFor(stage, op), true};
    else if constexpr (std::is_same_v<S, RefusalCheck>)
        return {runsFor(stage, op), !stage.insideWriteOnly};
    else // a reading: what Save and Update write
        return {op != BoxOperation::Delete, true};
}
} // namespace

CheckPipeline::StageOutcome CheckPipeline::runStage(const Stage &stage, BoxOperation op)
{
    std::optional<WriteRefused> refusal;
    StageReads reads; // what a reading stage read is told with its refusal, never kept
    bool ok = true;
    if (const auto *rule = std::get_if<RuleCheck>(&stage)) {
        ok = rule->decides();
    } else {
        // A database that cannot be read has told the user so: nothing goes on.
        if (!runGuarded([&] {
                const std::shared_ptr<Database> db = database();
                if (const auto *r = std::get_if<RefusalCheck>(&stage))
                    refusal = r->decides(*db);
                else
                    refusal = std::get<ReadingStage>(stage).read(*db, op, reads);
            }))
            return StageOutcome::Unread;
        ok = !refusal;
    }
    if (!ok) {
        tell(stage, refusal, reads);
        return StageOutcome::Refused;
    }
    // A pass gives the marked boxes the filled colour, undoing a missing colour left by an earlier
    // try; a rule whose marksWhen is false now leaves them as they are.
    std::visit(
        [](const auto &s) {
            if constexpr (std::is_same_v<std::decay_t<decltype(s)>, RuleCheck>)
                if (s.marksWhen && !s.marksWhen())
                    return;
            for (QWidget *w : s.mark)
                BoxForm::colourBox(w, BoxForm::filledColour());
        },
        stage);
    return StageOutcome::Passed;
}

bool CheckPipeline::rulesPass(const QList<RuleCheck> &rules)
{
    // Each rule runs as a Save, stopping at the first that fails; runStage has already told that
    // refusal.
    for (const RuleCheck &rule : rules)
        if (runStage(Stage(rule), BoxOperation::Save) != StageOutcome::Passed)
            return false;
    return true;
}

void CheckPipeline::placeAfterBoxes()
{
    // Inserting from last to first at the same index keeps the declared order: A then B become A
    // at k and B at k+1. m_boxStage does not move, so the box stage still runs before them.
    for (qsizetype i = m_afterBoxes.size() - 1; i >= 0; --i)
        m_stages.insert(m_boxStage, Stage(m_afterBoxes.at(i)));
    // Emptied so that a later checksPass inserts nothing twice.
    m_afterBoxes.clear();
}

bool CheckPipeline::checksPass(BoxOperation op)
{
    placeAfterBoxes(); // declared by now: the checks run once the window is built
    bool refused = false;
    // The loop goes one past the last stage, so a box stage placed after every stage (m_boxStage
    // == size) still runs before the break.
    for (qsizetype i = 0; i <= m_stages.size(); ++i) {
        // Delete never runs the box stage. An earlier deferred refusal is passed in as colourOnly,
        // so the boxes are only coloured, and the pipeline then stops even if they pass.
        if (i == m_boxStage && op != BoxOperation::Delete && m_boxesPass)
            if (!m_boxesPass(refused) || refused)
                return false;
        if (i == m_stages.size())
            break;
        const Stage &stage = m_stages.at(i);
        const StageRuns runs = std::visit([op](const auto &s) { return runsOf(s, op); }, stage);
        if (!runs.forOp || !runs.beforeQuestion)
            continue;
        const StageOutcome outcome = runStage(stage, op);
        if (outcome == StageOutcome::Passed)
            continue;
        const auto *rule = std::get_if<RuleCheck>(&stage);
        // Only a RuleCheck with waitsForCompulsory, placed before the box stage, is deferred. Its
        // message has been shown, and the stages up to the box stage still run so that the
        // compulsory boxes are coloured before the stop.
        if (outcome == StageOutcome::Unread || !rule || !rule->waitsForCompulsory ||
            i >= m_boxStage || !m_boxesPass)
            return false;
        refused = true;
    }
    return !refused;
}

QWidget *CheckPipeline::focusOf(QWidget *named) const
{
    if (!named)
        return nullptr;
    if (m_focusOf)
        return m_focusOf(named);
    return takesFocus(named) ? named : nullptr;
}

void CheckPipeline::focusAfterRefusal(QWidget *named) const
{
    if (QWidget *focus = focusOf(named))
        focus->setFocus(Qt::OtherFocusReason);
}

void CheckPipeline::tell(const Stage &stage, const std::optional<WriteRefused> &refusal,
                         const StageReads &reads)
{
    std::visit(
        [&](const auto &s) {
            using S = std::decay_t<decltype(s)>;
            bool marks = true;
            if constexpr (std::is_same_v<S, RuleCheck>)
                marks = !s.marksWhen || s.marksWhen();
            if (marks)
                for (QWidget *w : s.mark)
                    BoxForm::colourBox(w, BoxForm::missingColour());
            // A database refusal with an empty text shows no message; a rule's own message is
            // shown only when no refusal text came from the database.
            if (refusal) {
                if (!refusal->text.isEmpty())
                    showMessage(refusal->text, refusal->title, refusal->icon);
            } else if constexpr (std::is_same_v<S, RuleCheck>) {
                showMessage(s.message, s.title, s.icon);
            }
            // A reading stage hands its reads to refusedWith; the other stages call refused with
            // nothing.
            if constexpr (std::is_same_v<S, ReadingStage>) {
                if (s.refusedWith)
                    s.refusedWith(reads);
            } else if (s.refused) {
                s.refused();
            }
            // Where the stage names, else the first box it marks that can take the focus.
            QList<QWidget *> named{s.focus};
            named << s.mark;
            for (QWidget *w : std::as_const(named))
                if (focusOf(w)) {
                    focusAfterRefusal(w);
                    break;
                }
        },
        stage);
}

std::optional<CheckPipeline::StageRefusal>
CheckPipeline::refusalAgain(const Database &db, BoxOperation op, StageReads &reads) const
{
    // Inside the write only the database stages run again, since the rule checks have already
    // passed on the boxes. The first refusal is returned with its index, so tellRefusal can tell
    // that same stage.
    for (qsizetype i = 0; i < m_stages.size(); ++i) {
        const Stage &stage = m_stages.at(i);
        std::optional<WriteRefused> refusal;
        if (const auto *r = std::get_if<RefusalCheck>(&stage)) {
            // Unlike checksPass, this also runs the refusals marked insideWriteOnly.
            if (runsFor(*r, op))
                refusal = r->decides(db);
        } else if (const auto *reading = std::get_if<ReadingStage>(&stage)) {
            if (op != BoxOperation::Delete)
                refusal = reading->read(db, op, reads);
        }
        if (refusal)
            return StageRefusal{i, *refusal};
    }
    return std::nullopt;
}

void CheckPipeline::tellRefusal(const StageRefusal &refused, const StageReads &reads)
{
    // The index comes from refusalAgain over the same m_stages, so it names the stage that
    // refused.
    tell(m_stages.at(refused.stage), refused.refusal, reads);
}
