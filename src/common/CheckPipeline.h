#pragma once

#include "ConfirmedWrite.h"
#include "WriteRefused.h"

#include <QList>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>

class Database;
class QWidget;

enum class BoxOperation { Save, Update, Delete };

// What a stage decides with, of one signature per kind of stage. A stage cannot be declared
// without one: it has no default, takes only a function of its own signature, and refuses an
// empty one (a null std::function handed on).
template <typename Signature> class StageFunction;
template <typename R, typename... Args>
class StageFunction<R(Args...)> : public std::function<R(Args...)>
{
public:
    template <typename F>
    requires(std::is_invocable_r_v<R, const F &, Args...> &&
             !std::is_same_v<std::decay_t<F>, StageFunction>) StageFunction(F f)
        : std::function<R(Args...)>(std::move(f))
    {
        if (!*this)
            throw std::logic_error("a stage was declared with an empty function");
    }
};

// A rule over the boxes: false refuses with its message.
struct RuleCheck
{
    StageFunction<bool()> decides;
    QString message = {}; // required: the base tells it
    QString title = {};
    QList<QWidget *> mark = {}; // coloured: missing colour on failure, filled colour on success
    // mark is coloured only while this holds (a box left "-" is not tested and keeps its colour).
    std::function<bool()> marksWhen = {};
    QWidget *focus = nullptr; // else the first of mark that takes the focus
    // Run by the base once the refusal is told, before the focus moves: what it leaves (boxes
    // emptied or reset).
    std::function<void()> refused = {};
    bool onSave = true;
    bool onUpdate = true;
    bool onDelete = false;
    QMessageBox::Icon icon = QMessageBox::Critical;
    // Told, then the compulsory stage still runs (and colours) before the stop.
    bool waitsForCompulsory = false;
};

// A refusal found in the database: it runs in its place before the question, on the pipeline's
// database, and again inside every write's transaction (confirmAndWrite), where its refusal rolls
// the write back and is told as here: what was checked before the question may have changed
// while it was up. The refusal carries its own message.
struct RefusalCheck
{
    StageFunction<std::optional<WriteRefused>(const Database &)> decides;
    QList<QWidget *> mark = {};
    QWidget *focus = nullptr;
    std::function<void()> refused = {};
    bool onSave = true;
    bool onUpdate = true;
    bool onDelete = false;
    // Asked only inside the write's transaction, where its answer counts, and never before the
    // question: its reading is all it costs (a Delete's references).
    bool insideWriteOnly = false;
};

// What a stage that reads for the write found: what it read, its refusal, or both (a bill paid
// since, refused and shown as stored).
template <typename T> struct Reading
{
    std::optional<T> value = {};
    std::optional<WriteRefused> refusal = {};
};

// A stage that reads what the write needs (CheckPipeline::addReading). It runs in its place
// before every Save and Update's question and again inside its transaction, on the pipeline's
// database; what it read there is handed to the write (StageReads::of), so the write cannot run
// on a reading of its own, on one from before the question, or on none.
template <typename T> struct ReadingCheck
{
    // What it reads, as a failure that names the stage says it ("the bill as stored").
    const char *name;
    // Gives a value, a refusal or both; neither fails at the stage, naming it.
    std::function<Reading<T>(const Database &, BoxOperation)> read;
    QList<QWidget *> mark = {};
    QWidget *focus = nullptr;
    // Run once the refusal is told, with what the stage read then, if anything.
    std::function<void(const std::optional<T> &)> refused = {};
};

// The kinds of row a box may hold the key of, chosen from another table's list; each names its
// table and key column once (CheckPipeline.cpp).
enum class PickKind {
    Doctor,
    Department,
    Ward,
    Room,
    Inpatient,
    Outpatient,
    Company,
    Medicine,
    Service,
    Admission
};

// The stage of a pick: the row whose key `key` gives must still be there when a write stores it,
// refused by its kind where it has gone. An empty key or "-" is no pick.
RefusalCheck pickCheck(std::function<QString()> key, PickKind kind, bool onUpdate = true);

// A window's checks, run as one ordered pipeline before a write's question and again, those that
// read the database, inside its transaction (confirmAndWrite). A BoxForm owns one, with the
// stage of its boxes (the compulsory check, then the figures) among the stages; a window without
// boxes (a doctor's week) holds one of its own. A Delete runs only the stages marked onDelete,
// and no stage of the boxes.
//
// Each stage only decides: the pipeline tells its refusal (a rule's message, a database
// refusal's own), colours its marks, does what the stage declares its refusal leaves, then puts
// the focus where the stage names, else in the first box it marks (focusOf).
class CheckPipeline
{
public:
    CheckPipeline();
    CheckPipeline(const CheckPipeline &) = delete;
    CheckPipeline &operator=(const CheckPipeline &) = delete;
    ~CheckPipeline();

    // ---- declaring, in the order the stages run ----
    void addCheck(RuleCheck check);
    void addCheck(RefusalCheck check);
    // A stage that reads for the write: the key the write asks StageReads with.
    template <typename T> ReadKey<T> addReading(ReadingCheck<T> check)
    {
        const ReadKey<T> key(m_readings++);
        const QString name = QString::fromUtf8(check.name);
        const auto value = [key](const StageReads &reads) {
            const auto r = reads.m_reads.constFind(key.m_id);
            return r == reads.m_reads.cend() ? std::optional<T>()
                                             : std::optional<T>(std::any_cast<const T &>(*r));
        };
        addReadingStage(
            {.read =
                 [read = check.read, key, name](const Database &db, BoxOperation op,
                                                StageReads &into) {
                     Reading<T> r = read(db, op);
                     if (!r.value && !r.refusal)
                         throw std::logic_error(
                             QStringLiteral("the reading of %1 gave neither a value nor a refusal")
                                 .arg(name)
                                 .toStdString());
                     if (r.value)
                         into.m_reads.insert(key.m_id, std::move(*r.value));
                     return r.refusal;
                 },
             .refusedWith =
                 [refused = check.refused, value](const StageReads &reads) {
                     if (refused)
                         refused(value(reads));
                 },
             .mark = check.mark,
             .focus = check.focus});
        return key;
    }
    // The stage of the boxes runs here among the stages added, instead of first.
    void addCompulsoryStage();
    // A stage that runs right after the stage of the boxes, before what hangs on it (a pick,
    // before a room of its ward is asked); in the order added there.
    void addAfterBoxes(RefusalCheck check);
    // The database the stages read, before the question and inside the write, and the write runs
    // on: named once per window; default: the program's connection.
    void setDatabase(std::function<std::shared_ptr<Database>()> database)
    {
        m_database = std::move(database);
    }

    // What the form gives: the stage of its boxes (false stops, its refusal told; `colourOnly`:
    // a rule before it has refused, so it only colours and tells what is missing), and where a
    // refusal about a box puts the focus (the box, else its "..." button).
    void setBoxStage(std::function<bool(bool colourOnly)> boxesPass);
    void setFocusOf(std::function<QWidget *(QWidget *box)> focusOf);

    // ---- running ----
    // The checks for op in their order; false stops (its refusal has been told).
    bool checksPass(BoxOperation op);
    // Rules run on their own as a Save runs them (a button that applies some before Save, the
    // payment's GO): the first refused is told as at Save; false then.
    bool rulesPass(const QList<RuleCheck> &rules);
    // After a refusal's message: the focus where it names, in the box or on its "..." button.
    void focusAfterRefusal(QWidget *named) const;

private:
    friend WriteOutcome confirmAndWrite(CheckPipeline &checks, BoxOperation op,
                                        const ConfirmedWrite &write,
                                        const std::function<void()> &settle);
    struct ReadingStage
    {
        std::function<std::optional<WriteRefused>(const Database &, BoxOperation, StageReads &)>
            read;
        std::function<void(const StageReads &)> refusedWith;
        QList<QWidget *> mark;
        QWidget *focus;
    };
    using Stage = std::variant<RuleCheck, RefusalCheck, ReadingStage>;
    // A stage that refused inside the write, to be told once the write is rolled back.
    struct StageRefusal
    {
        qsizetype stage;
        WriteRefused refusal;
    };
    enum class StageOutcome { Passed, Refused, Unread };

    void addReadingStage(ReadingStage stage);
    // The stages added after the boxes' go to their place among the others.
    void placeAfterBoxes();
    QWidget *focusOf(QWidget *named) const; // the control a refusal naming it focuses, if any
    std::shared_ptr<Database> database() const;
    // One stage before the question: passed (its marks coloured so), refused (told), or a
    // database that could not be read (told).
    StageOutcome runStage(const Stage &stage, BoxOperation op);
    // Inside the write's transaction: the stages for op that read the database run again on db;
    // the first refusal, if any. What the reading stages read there goes into reads.
    std::optional<StageRefusal> refusalAgain(const Database &db, BoxOperation op,
                                             StageReads &reads) const;
    void tellRefusal(const StageRefusal &refused, const StageReads &reads);
    // A stage's refusal told: its marks coloured, its message (or the refusal's, when it has
    // one), what it leaves, then the focus.
    void tell(const Stage &stage, const std::optional<WriteRefused> &refusal,
              const StageReads &reads);

    QList<Stage> m_stages;
    QList<RefusalCheck> m_afterBoxes;
    qsizetype m_boxStage = 0; // the number of stages that run before the boxes' own
    int m_readings = 0;       // the reading stages declared
    std::function<bool(bool)> m_boxesPass;
    std::function<QWidget *(QWidget *)> m_focusOf;
    std::function<std::shared_ptr<Database>()> m_database;
};
