// A power cut for tests: records every call that changes a file below one folder (writes,
// syncs, truncations, creations, renames, removals), made by anything in the test process while
// recording, and rebuilds from the folder as it was when recording began the states a power cut
// could leave at any point: the prefix of the calls up to the cut, where a write not yet synced
// (in 4 KB blocks, as the page cache writes back) may be on the disk or not. Directory changes are
// taken as kept in order, as a journalling file system keeps them.
//
// The calls are caught by definitions of the C library's file functions in this library, which
// a test executable that links it uses in place of the C library's (the executable exports them,
// so that calls made inside the C++ library are caught too); they pass everything on unchanged,
// and record only while a PowerCut lives. One PowerCut at a time, in one test process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace table::testing {

class PowerCut {
 public:
  // Takes the folder's files as they are and starts recording.
  explicit PowerCut(const std::string& folder);
  ~PowerCut();
  PowerCut(const PowerCut&) = delete;
  PowerCut& operator=(const PowerCut&) = delete;

  // Ends recording; the states stay to be rebuilt.
  void stop();
  // Puts a note into the record: the number of things (QSOs saved, say) that must survive any
  // cut after this point. A state's `promised` is the last note before its cut.
  void note(std::uint32_t promised);
  // Calls recorded (notes not counted) and those of them that wrote.
  std::size_t calls() const;
  std::size_t writes() const;

  struct Cut {
    std::size_t prefix = 0;  // calls kept in order
    int keep = 0;            // unsynced writes: 0 all dropped, 1 all kept, 2 a random subset
    std::uint32_t seed = 0;  // for the subset
  };
  // Every prefix with the unsynced writes dropped and with them all kept (a killed process), then
  // `subsets` random prefixes with random subsets of their unsynced writes.
  std::vector<Cut> cuts(std::size_t subsets, std::uint32_t seed = 1) const;
  // Writes the state of `cut` into `target` (emptied first; every file gets the same time stamp,
  // so that no check can rely on stamps). Returns the promised count at the cut.
  std::uint32_t rebuild(const Cut& cut, const std::string& target) const;
  // "cut after call 12 of 40, unsynced writes dropped" and the like (`total`: calls()), for
  // failure messages; notes count among the calls of a prefix.
  static std::string describe(const Cut& cut, std::size_t total);

  struct Record;

 private:
  std::unique_ptr<Record> record_;
};

}  // namespace table::testing
