#pragma once

#include <QString>

// A search criterion a record window or pick-list offers: the text in its criterion list and the
// column it searches.
struct RecordCriterion
{
    QString item = {};
    QString column = {};
};
