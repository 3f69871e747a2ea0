// What saving and the postponed QSOs share of the entry window: the refreshes after a new log
// record.
#pragma once

#include "platform/table/dbserver.h"
#include "platform/xbase/value.h"
#include "qso/entry/callinput.h"

namespace qso {

// Calls `method` of page n by name when the page has it.
void sendToPage(const CALLINPUT& w, int n, const char* method,
                std::initializer_list<xbase::Value> args);
// Tells the table of page n (its SERVER) that its file changed and commits it; then to its last
// stored record, whatever its order, when `goBottom`.
void refreshPageTable(const CALLINPUT& w, int n, bool goBottom);
// The log's record count under GIQSOS, and the shell's status bar.
void showLogCount(CALLINPUT& w, table::DbServer& log);

}  // namespace qso
