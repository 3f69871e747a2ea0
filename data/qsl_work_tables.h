// The work tables of the QSL print and export commands, in the program folder: qsl_sort.dbf and
// qsl_adif.dbf (the log's fields and DXCCMGR) and qslMulti.dbf (the log's fields and eight slots
// of nine fields for the further QSOs of a label). They ship empty; a table that is missing or
// lacks one of its fields is made anew, empty, before a command opens it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/table/create.h"

namespace data {

// The slot fields of a label record: "DATUM", "AZEIT", "MODE", "FREQ", "GRPT", "BAND", "EQSL",
// "BEM", "SPEZ" followed by 1 to 8.
inline constexpr int kLabelSlots = 8;
inline constexpr std::string_view kSlotStems[] = {"DATUM", "AZEIT", "MODE", "FREQ", "GRPT",
                                                  "BAND",  "EQSL",  "BEM",  "SPEZ"};

std::vector<table::FieldSpec> qslSortLayout();   // qsl_sort.dbf and qsl_adif.dbf
std::vector<table::FieldSpec> qslMultiLayout();  // qslMulti.dbf

// Makes `file` (full path) with `layout` when it is missing or lacks a field of it (names
// without regard to case); a table that has every field is left as it is. False with *reason
// when it cannot be written.
bool ensureWorkTable(const std::string& file, const std::vector<table::FieldSpec>& layout,
                     std::string* reason = nullptr);

}  // namespace data
