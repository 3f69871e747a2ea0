// The log's index orders log1..log13 in its compound index file (log path + ".CDX"), the
// operation that keeps that file current, and the index builds behind a progress dialog that
// the program adds to every table server (__CREATEINDEX, __CREATEGQSLINDEX,
// __CREATESQSLINDEX). GUI thread only; dialogs and boxes go through the window model.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/gui/window.h"
#include "platform/table/dbserver.h"
#include "platform/table/order_create.h"
#include "platform/table/orders.h"

namespace data {

struct LogOrder {
  std::string_view name;
  std::string_view key;  // stored exactly so in the index file
  bool unique;
};
// The thirteen orders in the sequence they are built.
std::span<const LogOrder> logOrders();
inline constexpr int kLogOrderCount = 13;
// The thirteen orders as table::createOrders takes them, in the same sequence, none filtered.
std::vector<table::OrderSpec> logOrderSpecs();

// Keeps the current log's index file current and sets GIQSOS (named global store),
// FIRST_QSO_DATE and LAST_QSO_DATE. The log is opened exclusively; only then is a stale index
// file (older than the table by its time stamp, holding fewer than 13 orders, or, checked only
// while the log is held, with log1 or log12 not holding a key per record) erased, the
// records without a serial number (QSONBR below 1, when the first record has none) numbered
// with their record number, the table packed when `lPack`, and a missing index file built with
// the thirteen orders, each behind a progress dialog owned by `owner`. Temporary files of an
// index build killed earlier are removed first (table::removeIndexLeftovers).
// When another process holds the log, it is opened shared for the counts and nothing is
// changed: a current index file is kept; a stale or missing one is reported and the result is
// FALSE. A stale index file that cannot be erased is reported and the result is FALSE, since the
// log must not be used with it. FALSE also when the log cannot be opened at all (reported).
bool CREATELOGINDEX(gui::Window* owner, bool lPack = false);

// __CREATEINDEX (the C++ name may not begin with two underscores): builds the order `order`
// with key text `key` (evaluated per record, or by `keyFunction` when given) into the index file
// `indexFile` (".CDX" added when it has no extension), unique when `unique`, behind a progress
// dialog with `caption` and `text`. On success the new order becomes the server's order, the
// server goes top and commits. Failures are shown in a box; the result tells whether the order
// was built.
bool CREATEINDEX(table::DbServer& server, gui::Window* owner, std::string_view order,
                 std::string_view indexFile, std::string_view key,
                 const table::KeyFunction& keyFunction, bool unique, std::string_view caption,
                 std::string_view text);

// __CREATEGQSLINDEX: the order "_gqsl_" (key "DXCC+CALLSIGN", FOR "GQSL = 'J' .or. GQSL =
// 'Y'") into `file` (empty: program folder + "__gqsl__.CDX"), on the log server of the
// outgoing-QSL window.
bool CREATEGQSLINDEX(table::DbServer& server, gui::Window* owner, std::string_view file = {});
// The deleted QSOs of the log that `server` holds whose card is to be sent: keys of "_gqsl_"
// that the outgoing view, which hides deleted QSOs, does not show. One pass over the file, which
// moves no record pointer; `whole`, when given, is false after a pass that a read error ended.
std::uint32_t deletedOutgoingCards(table::DbServer& server, bool* whole = nullptr);
// __CREATESQSLINDEX: the order "_sqsl_" (key "DXCCMGR+CALLSIGN") into program folder +
// "__sqsl__.CDX", on a QSL print table.
bool CREATESQSLINDEX(table::DbServer& server, gui::Window* owner);

// Adds __CREATEINDEX, __CREATEGQSLINDEX and __CREATESQSLINDEX to DBSERVER; each returns the
// server. The owner argument is a window object or NIL.
void registerIndexMethods();

}  // namespace data
