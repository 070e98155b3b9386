/*
 * Takes a confirmed write from the pipeline's checks through the user's question into one
 * transaction on the pipeline's database, where the stages that read run again and fill the reads
 * handed to the write. A refusal found there is kept and told only after the guarded block has
 * left the transaction.
 */
#include "ConfirmedWrite.h"

#include "CheckPipeline.h"
#include "Messages.h"
#include "Texts.h"
#include "data/Database.h"

WriteOutcome confirmAndWrite(CheckPipeline &checks, BoxOperation op, const ConfirmedWrite &w,
                             const std::function<void()> &settle)
{
    if (!checks.checksPass(op))
        return WriteOutcome::Refused;
    if (w.checked)
        w.checked();
    // An empty question counts as Yes without asking.
    const bool yes = w.question.isEmpty() ? true
                     : w.defaultNo        ? askYesNoDefaultNo(w.question, w.questionTitle)
                                          : askYesNo(w.question, w.questionTitle);
    if (!yes) {
        if (!w.sayNoModifications)
            return WriteOutcome::Declined;
        if (w.declined.isEmpty())
            showMessage(noModificationsMessage, noModificationsTitle, QMessageBox::Information);
        else
            showMessage(w.declined, w.declinedTitle, w.declinedIcon);
        return WriteOutcome::Declined;
    }
    std::optional<CheckPipeline::StageRefusal> refused;
    StageReads reads; // filled inside the transaction only
    if (!runGuarded([&] {
            // Taken inside the guarded block, so a failure to get the connection ends as Failed.
            const std::shared_ptr<Database> db = checks.database();
            if (w.prepare)
                w.prepare();
            Transaction transaction(*db);
            // Runs before the stages run again, so they check what it has made stand.
            if (w.first)
                w.first(*db);
            refused = checks.refusalAgain(*db, op, reads);
            if (refused)
                return; // rolled back, nothing written
            w.write(*db, reads);
            transaction.commit();
        }))
        return WriteOutcome::Failed;
    // Failed rather than Refused: the question has already been answered Yes.
    if (refused) {
        checks.tellRefusal(*refused, reads);
        return WriteOutcome::Failed;
    }
    if (w.written)
        runGuarded(w.written); // the row is stored whatever showing it does
    if (settle)
        settle();
    if (!w.done.isEmpty())
        showMessage(w.done, w.doneTitle, QMessageBox::Information);
    return WriteOutcome::Written;
}
