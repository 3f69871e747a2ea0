/*
 * Turns a list of log record numbers into the table VEL_SRCH.DBF, sorted as the search form asks.
 * resultOrder picks at most one index order from the request, with joinedSortKey and FELDSUCHE
 * supplying key expressions from the sort field table. buildResultTable copies the hits into the
 * temporary $VELSRCH.DBF, builds that order on it and then copies it over the result, so the rows
 * land physically in key order. Failures come back as a ResultOutcome naming the file concerned,
 * whether a call reported them or an xBase runtime error was thrown.
 */
#include "log/search/result_table.h"

#include <filesystem>

#include "data/log_copies.h"
#include "platform/os/file_ops.h"
#include "platform/os/paths.h"
#include "platform/table/copy_to.h"
#include "platform/table/create.h"
#include "platform/table/orders.h"
#include "platform/table/raw_scan.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error.h"
#include "platform/xbase/strings.h"
#include "radio/wildcard.h"

namespace logsearch {
namespace {

struct SortField {
  const char* german;
  const char* english;
  const char* key;
};

// A row's index is the field number a SortChoice carries, so moving a row changes what that number
// selects. The keys must yield text because joinedSortKey concatenates them: DTOS turns a date
// into sortable digits, and STR pads a number on the left, so 7 sorts before 10.
constexpr SortField kSortFields[kSortFieldCount] = {
    {"      ", "      ", ""},
    {"Rufzeichen", "Callsign", "CALLSIGN"},
    {"Datum", "Date", "DTOS(DATUM)"},
    {"Mode", "Mode", "MODE"},
    {"Band", "Band", "STR(BAND,3)"},
    {"Operator Name", "Operator Name", "OP_NAME"},
    {"Standort", "Location", "ORT"},
    {"DOK", "DOK", "DOK"},
    {"Locator", "Locator", "LOCATOR"},
    {"Bemerkungen", "Remarks", "BEM"},
    {"Qsl Manager", "Qsl Manager", "QSLMGR"},
    {"US State", "US State", "USSTATE"},
    {"Zone (WAZ)", "Zone (WAZ)", "STR(VAL(ZONE),2)"},
    {"Continent", "Continent", "CN"},
    {"DIG", "DIG", "STR(VAL(DIG),6)"},
    {"Spezial Feld", "Special field", "SPEZ"},
    {"DXCC", "DXCC", "DXCC"},
    {"WAE", "WAE", "WAE"},
    {"WPX", "WPX", "WPX"},
    {"IOTA", "IOTA", "IOTA"},
    {"ITU", "ITU", "ITU"},
    {"AWARD1", "AWARD1", "AWARD1"},
    {"AWARD2", "AWARD2", "AWARD2"},
    {"AWARD3", "AWARD3", "AWARD3"},
    {"AWARD4", "AWARD4", "AWARD4"},
    {"AWARD5", "AWARD5", "AWARD5"},
    {"AWARD6", "AWARD6", "AWARD6"},
    {"AWARD7", "AWARD7", "AWARD7"},
    {"AWARD8", "AWARD8", "AWARD8"},
    {"AWARD9", "AWARD9", "AWARD9"},
    {"AWARD10", "AWARD10", "AWARD10"},
    {"AWARD11", "AWARD11", "AWARD11"},
    {"AWARD12", "AWARD12", "AWARD12"},
    {"AWARD13", "AWARD13", "AWARD13"},
    {"AWARD14", "AWARD14", "AWARD14"},
    {"AWARD15", "AWARD15", "AWARD15"},
    {"Punkte", "Points", "STR(POINTS,6)"},
    {"Power", "Power", "STR(VAL(PWR),4)"},
};

// The trim runs before the stars go: "DLD*  " gives "DLD", while "AB *" keeps its blank and gives
// "AB ".
std::string awardText(std::string_view criterion) {
  std::string text = xbase::RTRIM(criterion);
  std::erase(text, '*');
  return text;
}

ResultOutcome failed(std::string file, AwardOrder award) {
  return {false, std::move(file), std::move(award)};
}

}  // namespace

std::string FELDSUCHE(int n) {
  return n >= 1 && n < kSortFieldCount ? kSortFields[n].key : "";
}

std::string sortFieldCaption(int n, bool german) {
  if (n < 0 || n >= kSortFieldCount) return {};
  return german ? kSortFields[n].german : kSortFields[n].english;
}

// Boxes without a field are skipped, and the spelling of the wrapper follows the box, not the
// part. Field 1 descending, then field 2, gives "DESCEND(CALLSIGN) + DTOS(DATUM)"; an empty first
// box with field 3 descending in the second gives "Descend(MODE)".
std::string joinedSortKey(const std::array<SortChoice, 3>& sort) {
  std::string key;
  for (std::size_t k = 0; k < sort.size(); ++k) {
    std::string part = FELDSUCHE(sort[k].field);
    if (part.empty()) continue;
    if (sort[k].descending) part = (k == 0 ? "DESCEND(" : "Descend(") + part + ")";
    key += (key.empty() ? "" : " + ") + part;
  }
  return key;
}

// `award` must not be null: it is reset first, so a request without an award order leaves
// specSearch 0 and an empty separator. When both award options are ticked both texts are filled
// in, but specSearch 2 and the SPEZ key win.
std::optional<table::OrderSpec> resultOrder(const ResultRequest& request, AwardOrder* award) {
  *award = {};
  if (request.remarksAward || request.specialAward) {
    award->separator = xbase::RTRIM(request.separator);
    if (award->separator.empty()) award->separator.push_back(',');
    if (request.remarksAward) {
      award->remarksAward = awardText(request.remarksText);
      award->specSearch = 1;
    }
    // The special field's order replaces the remarks order when both are asked for.
    if (request.specialAward) {
      award->specialAward = awardText(request.specialText);
      award->specSearch = 2;
    }
    const bool special = request.specialAward;
    return table::OrderSpec(
        "RESULT",
        radio::fndTokenKey(special ? "SPEZ" : "BEM",
                           special ? award->specialAward : award->remarksAward, award->separator),
        {}, request.unique);
  }
  // Unique whatever the unique option says: JO31AB and JO31XY share the key JO31 and so leave one
  // record for the square.
  if (request.locatorSquares) return table::OrderSpec("RESULT", "LEFT(LOCATOR,4)", {}, true);
  if (request.unique) {
    for (const SortChoice& s : request.sort)
      if (s.field > 0 && s.field < kSortFieldCount)
        return table::OrderSpec("RESULT", FELDSUCHE(s.field), {}, true);
    // Without a chosen sort field there is no key to be unique on, so no order is built at all.
    return std::nullopt;
  }
  std::string key = joinedSortKey(request.sort);
  if (key.empty()) return std::nullopt;
  return table::OrderSpec("RESULT", key);
}

ResultOutcome buildResultTable(const std::string& folder, table::WorkArea& log,
                               const std::vector<std::uint32_t>& hits,
                               const ResultRequest& request) {
  AwardOrder award;
  std::optional<table::OrderSpec> order = resultOrder(request, &award);
  const std::string result = folder + "VEL_SRCH.DBF", temp = folder + "$VELSRCH.DBF";
  const std::string tempBag = folder + "$VELSRCH.CDX";
  try {
    const std::vector<table::FieldSpec> layout = table::structureOf(data::searchFileDefinition());
    if (!os::fileExists(result) && !table::createTable(result, layout))
      return failed(result, award);
    table::WorkArea t1;
    xbase::Error error;
    // The result is always written in the log's record layout: a table another program or an
    // older version left with other fields would lose columns of the hits, and a damaged one is
    // replaced, since the rows are rebuilt anyway. A table another window holds is kept.
    if (!t1.tryUse(result, "t1", {.shared = false}, &error) &&
        error.kind != xbase::ErrorKind::kCorrupt)
      return failed(result, award);
    // t1 is used again for the temporary table, and the exclusive hold on the result has to end
    // before copyTo writes that file.
    t1.close();
    if (!table::createTable(temp, layout, &error)) return failed(temp, award);
    std::error_code ignored;
    // An index bag left by an earlier run belongs to other rows. The error is ignored because a
    // missing bag is the normal case.
    std::filesystem::remove(os::resolvePath(tempBag), ignored);
    if (!t1.tryUse(temp, "t1", {.shared = false}, &error)) return failed(temp, award);
    t1.clearIndex();

    // Fields of the log that the result takes as stored bytes, found by name.
    struct Copy {
      int pos, logPos;
      std::uint32_t offset, width;
      bool raw;
    };
    std::vector<Copy> copies;
    const int qsonbr = t1.fieldPos("QSONBR");
    for (int i = 1; i <= t1.fcount(); ++i) {
      // Position 0 means the log lacks this field; it is then left as append() made it. QSONBR is
      // skipped since it gets the record number below.
      const int logPos = log.fieldPos(t1.fieldName(i));
      if (i == qsonbr || !logPos) continue;
      const table::FieldDescriptor* mine = t1.fieldInfo(i);
      const table::FieldDescriptor* theirs = log.fieldInfo(logPos);
      copies.push_back({i, logPos, theirs->offset, theirs->width,
                        mine->type == theirs->type && mine->width == theirs->width});
    }
    // Raw copying takes bytes at the log's offset and needs equal type and width. A field 10 wide
    // in the log and 15 wide here goes through fieldGet and fieldPut instead, which needs the log
    // positioned on the hit.
    table::RawScan scan(log);
    for (std::uint32_t r : hits) {
      if (!scan.read(r)) return failed(log.path(), award);
      t1.append();
      for (const Copy& c : copies) {
        if (c.raw) {
          t1.fieldPutRaw(c.pos, scan.record().substr(c.offset, c.width));
        } else {
          log.goTo(r);
          t1.fieldPut(c.pos, log.fieldGet(c.logPos));
        }
      }
      if (qsonbr) t1.fieldPut(qsonbr, xbase::Value(static_cast<double>(r)));
      // The deletion mark is carried over, so a deleted log record is also marked deleted in the
      // result.
      if (!scan.live()) t1.deleteRecord();
    }
    if (order && table::createOrder(t1, tempBag, *order, {}, &error) != table::CreateResult::kOk)
      return failed(tempBag, award);
    // The result is left without an index, so its old bag goes before the new rows are written.
    table::eraseBag(folder + "VEL_SRCH.CDX");
    if (!table::copyTo(t1, result, {}, &error)) return failed(result, award);
    return {true, {}, award};
  } catch (const xbase::RuntimeError& e) {
    // An error that names no file is put down to the result table.
    return failed(e.error().fileName.empty() ? result : e.error().fileName, award);
  }
}

}  // namespace logsearch
