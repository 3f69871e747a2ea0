// Merging another log table into the current log, without the dialog: the source's QSOs are
// chosen first and then appended (each written whole, the disk synced once at the end), optionally
// only the new ones and with the QSL state set to "N" where the station was worked (or a card
// exchanged) before. GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace table {
class DbServer;
class WorkArea;
}  // namespace table

namespace logbook {

// The source table of a typed name: ".DBF" added unless it ends in it (any case).
std::string mergeSourceTable(const std::string& typed);

enum class MergeSourceCheck { kOk, kMissing, kNotALog, kActiveLog };

// Whether `table` may be merged: it exists, has the log layout, and is not the current log.
MergeSourceCheck checkMergeSource(const std::string& table);

// The QSL update of one direction: off, or on with its band and mode boxes.
struct QslUpdate {
  bool on = false;
  bool band = false;
  bool mode = false;
};

struct MergeOptions {
  bool newOnly = false;       // skip a QSO whose CALLSIGN, date and begin time are in the log
  bool likeQsoInput = false;  // any earlier QSO counts, not only those with a card exchanged
  QslUpdate sent;             // GQSL
  QslUpdate received;         // EQSL
};

struct MergeResult {
  std::uint32_t appended = 0;
  bool refused = false;  // the log refused a QSO (or was not open); the run ended there
  // Writing the log failed (a full disk): the run ended there, and what was appended may be
  // missing from the disk or from the orders (the next open then finds them damaged).
  bool failed = false;
  // A source number wider than its log field (its source record and the field): the run was
  // refused before any QSO was appended.
  struct {
    std::uint32_t record = 0;
    std::string field;
  } tooWide;
};

// Appends the QSOs of `source` (read in record order; records marked as deleted never) to `log`
// (a LOG_FILE with its orders log1 and log8). Fields are read by their names in the log record
// (field 2 of the source counts as CALLSIGN and field 12 as OP_NAME whatever they are called);
// a field the source lacks (or holds as another kind, but a memo's text for a text field) stays
// empty. Text padded with zero bytes is read with blanks; begin and end times written as HHMM or
// HHMMSS are read and written as "HH:MM". QSONBR becomes the new record's number. `progress`
// (when given) receives each source record number while the QSOs are chosen, then the number of
// each one appended, a group of them before the group goes in; it may run events (another work
// area may append to the log then): the appends before are written and their lock let go first.
// QSOs appended earlier count as existing for the later ones.
MergeResult mergeLog(table::DbServer& log, table::WorkArea& source, const MergeOptions& options,
                     const std::function<void(std::uint32_t)>& progress = {});

}  // namespace logbook
