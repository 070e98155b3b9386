#pragma once

#include "data/Billing.h"

#include <functional>

// Asks the save question; Yes writes the row with the table's next identifier and gives it back
// once committed, No says that nothing changed. Nothing comes back when nothing was written.
// The row is made inside the write's transaction, so it may check again what it stands on and
// refuse (WriteRefused).
std::optional<SavedRow> saveAfterQuestion(const QString &question, const QString &title,
                                          const char *table, const std::function<BillRow()> &row);
