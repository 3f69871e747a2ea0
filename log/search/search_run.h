// The run of a search over the log: the record test every path applies, the one pass over the
// whole file, and the passes that let the log's orders answer. Hits are the numbers of live
// records that pass every criterion, ascending.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "log/search/search_criteria.h"

namespace table {
class WorkArea;
}

namespace logsearch {

// The criteria compiled against one log's structure: fields found by name (a field the log
// lacks reads as empty), alternatives tried in order, special criteria only while the record
// still passes. Not for use by several threads at once.
class RecordTest {
 public:
  // REQUIRES: `criteria` outlives the test; `log` is open (only its structure is read).
  RecordTest(const SearchCriteria& criteria, const table::WorkArea& log);
  // `record`: the stored bytes of one record (deletion byte first, text in Windows-1252).
  bool operator()(std::string_view record) const;

 private:
  // An alternative made ready for matching: a pattern with "*" only is matched as its fixed
  // parts (a beginning, an end, the parts between found in turn); one with "?" by the glob walk.
  struct Pattern {
    std::string text;
    bool keepBlanks = false;  // it holds " *": the field stays untrimmed
    bool glob = false;        // it holds "?"
    bool star = false;        // it holds "*"
    std::string first, last;  // before the first and after the last "*"
    std::vector<std::string> between;
    bool matches(std::string_view field) const;
  };
  struct Slot {
    std::uint32_t offset = 0, width = 0;
    std::vector<Pattern> alternatives;
    std::vector<double> numbers;  // numeric slot: the alternatives' values
    bool numeric = false;
  };
  struct Place {
    std::uint32_t offset = 0, width = 0;
  };
  Place place(const table::WorkArea& log, std::string_view field) const;

  const SearchCriteria& criteria_;
  std::vector<Slot> slots_;
  const std::array<unsigned char, 256>& upper_;
  mutable std::string field_;  // the field being tested, upper-cased: kept, so no run allocates
  Place date_, itu_, qthref_, points_, zone_, power_;
  std::string begin_, end_;  // DTOS of the dates, "" when absent
};

// Which way a run found its hits.
enum class SearchPath {
  kNone,              // no criterion: nothing run
  kUniqueOrderEmpty,  // a unique order showed that no record can match
  kCallsignOrder,     // the keys of log1 / log12 beginning with the callsign criterion
  kFullPass,          // every record of the file
};

struct SearchHits {
  std::vector<std::uint32_t> records;  // ascending
  SearchPath path = SearchPath::kNone;
};

// The hits of `criteria` in the log open in `log` (its index file attached when the orders are
// to help; orders whose key is not the log's own are not used). Leaves the area's order,
// scope and position changed.
SearchHits searchLog(table::WorkArea& log, const SearchCriteria& criteria);
// The same by reading every record of the file: what every other path must equal.
std::vector<std::uint32_t> fullPass(table::WorkArea& log, const SearchCriteria& criteria);

// The additional DXCC of `dxcc` from the table `la2` (fields DXCC and ADD_DXCC): the first
// record's ADD_DXCC without trailing blanks; "" when there is none or the table cannot be
// opened.
std::string additionalDxcc(const std::string& la2, std::string_view dxcc);

}  // namespace logsearch
