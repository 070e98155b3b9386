#pragma once

#include "data/Recordset.h"

#include <functional>

// An opener for a window working on a shared recordset: runs the routine and hands back the
// recordset it opened, which the window then keeps as its own handle.
inline std::function<RecordsetPtr()> sharedRows(void (*open)(), RecordsetPtr &shared)
{
    return [open, &shared] {
        open();
        return shared;
    };
}

// The same for a routine that opens the rows of one value (a patient's treatments).
inline std::function<RecordsetPtr(const QString &)> sharedRowsOf(void (*open)(const QString &),
                                                                 RecordsetPtr &shared)
{
    return [open, &shared](const QString &value) {
        open(value);
        return shared;
    };
}

// The same for rows of one value another party gives (a pick-list's caller), read at each open.
inline std::function<RecordsetPtr()> sharedRowsWithin(std::function<QString()> value,
                                                      void (*open)(const QString &),
                                                      RecordsetPtr &shared)
{
    return [value = std::move(value), open, &shared] {
        open(value ? value() : QString());
        return shared;
    };
}
