/*
 * Asks before saving, then writes one row under the table's next identifier inside a guarded
 * transaction. A No answer, a failed guarded run or a table whose identifiers are used up all give
 * back nothing.
 */
#include "SaveAfterQuestion.h"

#include "common/Messages.h"
#include "common/Texts.h"
#include "data/Connection.h"

std::optional<SavedRow> saveAfterQuestion(const QString &question, const QString &title,
                                          const char *table, const std::function<BillRow()> &row)
{
    if (!askYesNo(question, title)) {
        showMessage(noModificationsMessage, noModificationsTitle, QMessageBox::Information);
        return std::nullopt;
    }
    std::optional<SavedRow> saved;
    bool full = false;
    if (!runGuarded([&] {
            Database &db = *currentConnection();
            // The row is made inside the transaction: what it re-reads still holds at the write.
            Transaction transaction(db);
            saved = insertWithNextId(db, table, row());
            // No saved row means no identifier was free; its message waits until the guarded run
            // has ended.
            full = !saved;
            transaction.commit();
        }))
        return std::nullopt;
    if (full)
        showMessage(QStringLiteral("Error! Nothing More Can Be Saved Here: Every Number Of Its "
                                   "Identifiers Is In Use!"),
                    QStringLiteral("Identifiers Used Up!"), QMessageBox::Critical);
    return saved;
}
