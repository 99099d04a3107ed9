#pragma once

#include <QString>

namespace kestrin {

// A table of a logical database, e.g. {"Kestrin", "Reservations"}. Names are matched without
// regard to case.
struct TableRef
{
    QString database;
    QString table;
};

} // namespace kestrin
