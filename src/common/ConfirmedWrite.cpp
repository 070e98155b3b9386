#include "ConfirmedWrite.h"

#include "Messages.h"
#include "Texts.h"
#include "data/Connection.h"

WriteOutcome confirmAndWrite(const ConfirmedWrite &w, const std::function<void()> &settle)
{
    if (!askYesNo(w.question, w.questionTitle)) {
        if (w.sayNoModifications)
            showMessage(noModificationsMessage, noModificationsTitle, QMessageBox::Information);
        return WriteOutcome::Declined;
    }
    if (!runGuarded([&w] {
            std::shared_ptr<Database> db = w.database;
            if (!db) {
                openConnection();
                db = currentConnection();
            }
            Transaction transaction(*db);
            w.write(*db);
            transaction.commit();
        }))
        return WriteOutcome::Failed;
    if (w.written)
        runGuarded(w.written); // the row is stored whatever showing it does
    if (settle)
        settle();
    if (!w.done.isEmpty())
        showMessage(w.done, w.doneTitle, QMessageBox::Information);
    return WriteOutcome::Written;
}
