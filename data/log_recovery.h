// What a long run over the log (merge, import, sort, restore, refresh) leaves when it is killed
// or the power fails half way, and how the next start finds it: the sort's parked copy of the
// log, and a run marker, a small file beside the log written when the run begins and removed when
// it ends. GUI thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace data {

// The sort's files in the log folder: the sorted copy it writes, and the log set aside under
// this name between its two renames.
inline constexpr std::string_view kSortedCopy = "x_y_z.dbf";
inline constexpr std::string_view kParkedLog = "x_y_z1.dbf";

// Marks a long run over the current log for as long as the object lives: the marker (log path
// + ".RUN") holds the run's name, its start and the QSOs the log held then, and reaches the disk
// before the run changes anything. `run` is the text the notice names it by ("merge", ...).
// A marker already there (a run cut short that no start has seen yet) is kept.
class RunMarker {
 public:
  explicit RunMarker(std::string_view run);
  ~RunMarker();
  RunMarker(const RunMarker&) = delete;
  RunMarker& operator=(const RunMarker&) = delete;

 private:
  std::string path_;  // empty when this object wrote no marker
};

// What the start found and did; empty texts when nothing was cut short.
struct Recovery {
  std::string sort;  // a sort cut short: what became of the log
  std::string run;   // a run cut short: which, when it began, QSOs before and now
  std::string save;  // a QSO save cut short: the blank record it left went
  bool empty() const { return sort.empty() && run.empty() && save.empty(); }
};

// Puts the log back after a sort cut short (the parked copy takes the log's name again when the
// log is missing; with both there the sort's renames were done, and the parked copy goes), and
// reads and removes the run marker; without a marker, drops the blank record a QSO save killed
// half way left (while no other program holds the log). Call before the log is opened. The texts
// are in the current language.
Recovery recoverInterruptedRuns();

}  // namespace data
