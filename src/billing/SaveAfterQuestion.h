#pragma once

#include "data/Billing.h"

#include <functional>

// Asks the save question; Yes writes the row with the table's next identifier and gives it back
// once committed, No says that nothing changed. Nothing comes back when nothing was written.
std::optional<SavedRow> saveAfterQuestion(const QString &question, const QString &title,
                                          const char *table, const std::function<BillRow()> &row);
