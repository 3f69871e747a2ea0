// The search result table VEL_SRCH.DBF: one record per hit, a copy of its log record whose
// QSONBR holds the hit's record number in the log, written physically in the order the form asks
// for and left without an index. The order is built on the temporary table $VELSRCH.DBF.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/order_create.h"

namespace table {
class WorkArea;
}

namespace logsearch {

inline constexpr int kSortFieldCount = 38;  // numbers 0 (none) to 37

// The key expression of sort field `n` (FELDSUCHE); "" outside 1 to 37.
std::string FELDSUCHE(int n);
// The caption of sort field `n` in the combo boxes: German or English; six blanks for 0.
std::string sortFieldCaption(int n, bool german);

struct SortChoice {
  int field = 0;  // 0: none
  bool descending = false;
};

// What the search form asks of the result's order.
struct ResultRequest {
  bool remarksAward = false;  // "Bemerkungen" ticked
  bool specialAward = false;  // "Spezial" ticked
  std::string remarksText{};  // the remarks and special-field criteria as typed
  std::string specialText{};
  std::string separator{};  // the separator edit
  bool unique = false;      // one QSO per key
  bool locatorSquares = false;
  std::array<SortChoice, 3> sort{};
};

// The award order the result was built with, and the separator it used.
struct AwardOrder {
  std::string remarksAward, specialAward;  // award texts; "" without that order
  int specSearch = 0;                      // 0 none, 1 remarks, 2 special field
  std::string separator;                   // "," when the form's was blank
};

// The joined key of the sort choices ("" when none is chosen): descending fields wrapped in
// DESCEND( ) for the first part and Descend( ) after it, parts joined by " + ".
std::string joinedSortKey(const std::array<SortChoice, 3>& sort);

// The one order the request asks for (precedence: special field, remarks, locator squares, sort
// fields); nullopt when none. With the unique option the sort order is on the first chosen sort
// field alone, ascending.
std::optional<table::OrderSpec> resultOrder(const ResultRequest& request, AwardOrder* award);

struct ResultOutcome {
  bool ok = false;
  std::string failedFile;  // the table or index that could not be opened, read or written
  AwardOrder award;
};

// Writes VEL_SRCH.DBF in `folder` (created with the result layout when missing) from the records
// `hits` of the log open in `log`, ordered as `request` asks. The previous result is replaced only
// when the new one is complete; on failure it stays as it was. Leaves `log`'s position changed.
ResultOutcome buildResultTable(const std::string& folder, table::WorkArea& log,
                               const std::vector<std::uint32_t>& hits,
                               const ResultRequest& request);

}  // namespace logsearch
