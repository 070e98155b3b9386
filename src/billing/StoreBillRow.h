#pragma once

#include "data/Billing.h"

// Writes a bill or payment row under its table's next identifier, inside the caller's
// transaction; refused (WriteRefused) when the prefix has no identifier left.
SavedRow storeBillRow(Database &db, const char *table, const BillRow &row);
