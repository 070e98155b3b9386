#include "ConfirmedWrite.h"

#include "BoxForm.h"
#include "Messages.h"
#include "Texts.h"
#include "data/Connection.h"

WriteOutcome confirmAndWrite(BoxForm &form, BoxOperation op, const ConfirmedWrite &w,
                             const std::function<void()> &settle)
{
    const bool yes = w.defaultNo ? askYesNoDefaultNo(w.question, w.questionTitle)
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
    std::optional<BoxForm::StageRefusal> refused;
    if (!runGuarded([&] {
            std::shared_ptr<Database> db = w.database;
            if (!db) {
                openConnection();
                db = currentConnection();
            }
            Transaction transaction(*db);
            if (w.first)
                w.first(*db);
            refused = form.refusalAgain(*db, op);
            if (refused)
                return; // rolled back, nothing written
            w.write(*db);
            transaction.commit();
        }))
        return WriteOutcome::Failed;
    if (refused) {
        form.tellRefusal(*refused);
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
