// For tests: passes over tables split into parts from two records on while the guard lives, so
// that a small fixture takes the paths a large log takes.
#pragma once

#include <cstdint>

#include "platform/table/scan_parts.h"

namespace table::testing {

class SplitSmallTables {
 public:
  SplitSmallTables() : kept_(ScanParts::fewestRecordsToSplit()) {
    ScanParts::fewestRecordsToSplit() = 2;
  }
  ~SplitSmallTables() { ScanParts::fewestRecordsToSplit() = kept_; }
  SplitSmallTables(const SplitSmallTables&) = delete;
  SplitSmallTables& operator=(const SplitSmallTables&) = delete;

 private:
  std::uint32_t kept_;
};

}  // namespace table::testing
