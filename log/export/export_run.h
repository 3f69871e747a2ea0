// The export of marked QSOs behind the dialog's Start, without the dialog: the text-based
// formats walk the caller's server and write one file; the dBase format appends to a table with
// the log record's layout. GUI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "log/export/export_formats.h"

namespace table {
class DbServer;
}

namespace logbook {

enum class ExportFormat { kDbase, kIotaMem, kText, kAdif };

// ".DBF", ".UPF", ".TXT" or ".ADI".
const char* exportExtension(ExportFormat format);

// What the dialog asks of the window that opened it; an empty function is an operation the
// owner does not offer.
struct ExportOwner {
  std::function<void(bool byManager)> indexDbf;     // mode "Q", before any record is read
  std::function<void()> updateLogLotw;              // mode "S", after each written record
  std::function<void(double qsoNumber)> setLotw2u;  // mode "Q", after each written record
};

struct TextExport {
  ExportFormat format = ExportFormat::kText;
  std::string path;        // the target file
  std::string mode;        // "E", "S" or "Q"
  bool replace = false;    // else appended at the end (a missing file is created)
  bool markedOnly = true;  // only records whose SQSL holds the mode's mark
  bool lotw = false;       // mark every written QSO as uploaded to LoTW
  bool sortByManager = false;
  char separator = ' ';  // in Windows-1252, as the file holds it
  ExportFlags flags{};
  std::string logName;  // named in the ADIF header
};

// The mark letter of a mode: "#" for "E", "M" for any other.
char exportMark(const std::string& mode);

// Writes the records of `server` that its own filter lets through, in its current order, to
// job.path; with markedOnly only those carrying the mode's mark. Returns 0, or the system error
// number when the file cannot be created or opened (then nothing is written and the server is
// untouched) or not written whole. The written QSOs are marked as uploaded to LoTW only once the
// file is whole. The server's filter is never changed; it is back on its record afterwards with
// its pending changes committed.
int runTextExport(table::DbServer& server, const TextExport& job, const ExportOwner& owner);

// Whether `table` is the current log's table file, compared by the file it names (case and
// spelling of the path do not count).
bool isActiveLogTable(const std::string& table);

// The dBase export's outcome.
enum class DbaseCheck { kOk, kActiveLog, kReserved, kEmptyName, kWrongStructure };

// Whether `name` may be used as a dBase target in `folder` (with a trailing separator): not
// empty, not the active log's name nor its table (compared by path), not a reserved name. An
// existing table must have CALLSIGN, MODE and SPEZ as fields 2, 7 and 24.
DbaseCheck checkDbaseTarget(const std::string& folder, const std::string& name);

struct DbaseExport {
  std::string path;  // the target table
  std::string mode;  // "E", "S" or "Q"
  bool markedOnly = true;
  bool keepRecords = true;  // an existing table keeps its records (else it is emptied first)
  bool sortByManager = false;
  std::string searchTable;  // VEL_SRCH.DBF for mode "S"
};

// Creates the target with the log record's layout when it is missing, opens it exclusively and
// appends: from the log table (mode "E") or the search table (mode "S") every record, or only
// those with the mode's mark; in mode "Q" every record of `server` with its 58 fields other
// than SQSL. The server's pending changes are committed before a table file is read. Returns the
// number appended; raises the table layer's error when a table cannot
// be opened or created.
std::uint32_t runDbaseExport(table::DbServer& server, const DbaseExport& job,
                             const ExportOwner& owner);

}  // namespace logbook
