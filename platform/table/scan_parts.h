// A pass over the stored records of a large table cut into consecutive ranges, each scanned by a
// RangeScan on a thread of its own (the first on the caller's), so that a pass bound by its work
// on each record uses the cores the process may run on. The caller joins the parts' results in
// record order. Small tables are not split: the caller scans them on its own thread as before.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "platform/table/raw_scan.h"
#include "platform/table/side_by_side.h"

namespace table {

class WorkArea;

class ScanParts {
 public:
  // The fewest records a table holds for its passes to be split: below, threads cost more than
  // they give. A hook for tests, which lower it to split small tables.
  static std::uint32_t& fewestRecordsToSplit();

  // The parts of the records of the table `area` holds: one for each core this process may run
  // on, at most `most`, when the table holds at least `fewest` records (a pass whose threads pay
  // only from more records on passes its own); each part but the first begins at a multiple of
  // `align` (a caller that keeps one bit per record number in words of 64 passes 64, so that no
  // two parts share a word). None (empty()) when the table
  // is smaller or a part holds records not yet written to the file: the caller then scans on
  // its own. Made on the area's thread; while the parts live nothing may write the table (the
  // caller holds it open and writes nothing), as for RangeScan.
  ScanParts(WorkArea& area, std::uint32_t most, std::uint32_t align = 1,
            std::uint32_t fewest = fewestRecordsToSplit());
  ScanParts(const ScanParts&) = delete;
  ScanParts& operator=(const ScanParts&) = delete;

  bool empty() const { return scans_.empty(); }
  std::uint32_t size() const { return static_cast<std::uint32_t>(scans_.size()); }
  RangeScan& scan(std::uint32_t part) { return *scans_[part]; }
  // The first record of part `part`.
  std::uint32_t first(std::uint32_t part) const { return firsts_[part]; }
  // True when some part's reads failed: the pass missed records and must not be taken for whole.
  bool failed() const;

  // Runs work(part, scan) for each part, part 0 on this thread and the others on threads of their
  // own (on this one as well when no thread can be had); returns when all have ended.
  // `work` reads nothing that another thread changes meanwhile and raises no run-time error (the
  // error handler belongs to the caller's thread). When a part throws, stopping() turns true for
  // the others to end early, and the first exception by part is thrown again here.
  template <typename Work>
  void run(const Work& work);
  // True once a part threw: a part's work may look at it now and then to end early.
  bool stopping() const { return stop_.load(std::memory_order_relaxed); }

 private:
  std::vector<std::unique_ptr<RangeScan>> scans_;
  std::vector<std::uint32_t> firsts_;
  std::atomic<bool> stop_{false};
};

template <typename Work>
void ScanParts::run(const Work& work) {
  std::vector<std::exception_ptr> errors(scans_.size());
  const auto one = [&](std::uint32_t part) {
    try {
      work(part, *scans_[part]);
    } catch (...) {
      errors[part] = std::current_exception();
      stop_.store(true, std::memory_order_relaxed);
    }
  };
  onThreads(size(), one);
  for (const std::exception_ptr& e : errors)
    if (e) std::rethrow_exception(e);
}

}  // namespace table
