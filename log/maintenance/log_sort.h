// Sorting the log by date and begin time and clearing index files for their builders, without
// the dialog. A table is opened exclusively before anything of it is erased or renamed (on Linux
// an open file can be erased, so a successful erase proves nothing), and the log table is never
// without a complete copy under a known name. GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace logbook {

enum class SortResult {
  kOk,
  kLogBusy,     // the log is held elsewhere (or its index cannot be erased): nothing changed
  kOpenFailed,  // the log cannot be opened: nothing sorted
  kSortFailed,  // the sorted copy could not be written or take the log's name: log unsorted
  kParkFailed,  // the log could not be set aside under "x_y_z1.dbf": log unsorted
};

// Sorts `folder` + `name` + ".DBF" (folder with a trailing separator) by DATUM then AZEIT,
// equal keys in record order, QSOs without date first, deleted QSOs dropped; QSONBR (when the
// table has more than 36 fields) is each QSO's record number after the sort. The index file is
// erased and `rebuildIndex` (CREATELOGINDEX with packing) called whenever the log was opened.
// Left-overs of an interrupted sort are cleared first: a parked log whose table is missing takes
// the log's name back, otherwise both "x_y_z.dbf" and "x_y_z1.dbf" are erased. A memo file
// beside a table goes with it through every rename and erase.
SortResult sortLog(const std::string& folder, const std::string& name,
                   const std::function<void()>& rebuildIndex);

// Erases the log's index file once the log is proven free and calls `rebuildIndex` (which
// packs); when the pack removed QSOs, QSONBR is renumbered with the record numbers. False (and
// nothing changed) when the log is held elsewhere or its index cannot be erased.
bool reindexLog(const std::string& folder, const std::string& name,
                const std::function<void()>& rebuildIndex);

// The index files of modes 3 and 4: counted (erased when present, a failure counts) and
// uncounted (erased without a test), as paths below the program folder.
struct SideIndexFiles {
  std::vector<std::string> counted;
  std::vector<std::string> uncounted;
};
SideIndexFiles dxccIndexFiles();
// `memberLists`: the names of the club member lists.
SideIndexFiles otherIndexFiles(const std::vector<std::string>& memberLists);

// Opens the table of every present counted index file exclusively first; when one is held
// elsewhere nothing is erased. Returns the number of counted files that are held or could not be
// erased (0: all gone, the builders may recreate them).
int clearSideIndexes(const std::string& programFolder, const SideIndexFiles& files);

}  // namespace logbook
