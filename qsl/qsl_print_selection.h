// The conditions of the QSL print and export commands on a log work area, by the raw one-letter
// fields: to send is GQSL "J" or "Y", marked is SQSL "M", a QSL type is QSLTYPE exactly " ", "D"
// or "E". A work area without these fields selects nothing.
#pragma once

#include <string>

#include "platform/table/bulk.h"
#include "qsl/qsl_window.h"

namespace qsl {

table::Condition selectionCondition(QslSelection selection, const table::WorkArea& area);
// The QSOs to send of QSL type `type` (" ", "D", "E"); any other code ("A") takes every type.
table::Condition toSendCondition(const std::string& type, const table::WorkArea& area);
// The code a command hands the mark step: "A", " ", "D", "E" ("A" for the marked selection).
std::string typeCode(QslSelection selection);

}  // namespace qsl
