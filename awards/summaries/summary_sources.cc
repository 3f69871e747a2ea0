/*
 * Reads the reference tables into plain lists of codes. Each table is opened shared and read-only
 * and walked once, and codes are converted to Windows-1252 and padded to a fixed width, so that
 * later comparisons are plain byte comparisons. A table that fails to open ends the whole read
 * with nullopt instead of a partial list.
 */
#include "awards/summaries/summary_sources.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/os/folders.h"
#include "platform/table/raw_scan.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/strings.h"

namespace awards::summaries {
namespace {

// True for an empty field as well.
bool blank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

// `s` cut or padded with blanks to `n` bytes.
std::string sourcesPadded(std::string_view s, std::size_t n) {
  std::string out(s.substr(0, std::min(s.size(), n)));
  out.resize(n, ' ');
  return out;
}

// Blank gives 0, and decimals are dropped: "1.0" is 1.
int whole(std::string_view stored) {
  const std::string t = xbase::ALLTRIM(stored);
  return t.empty() ? 0 : std::atoi(t.c_str());
}

// `failed` may be null and is written only when the open fails.
bool openShared(table::WorkArea& area, const std::string& path, std::string* failed) {
  xbase::Error e;
  if (area.tryUse(path, "", {.shared = true, .readOnly = true}, &e)) {
    area.clearIndex();
    return true;
  }
  // The reason, as the log's failure gives it: the path alone leaves the operator guessing.
  if (failed) *failed = e.description.empty() ? path : path + ": " + e.description;
  return false;
}

}  // namespace

std::optional<std::vector<Entity>> readEntities(std::string* failed) {
  // The map sorts the codes and holds each once. As try_emplace keeps an existing entry, lan.dbf
  // wins over la1n.dbf.
  std::map<std::string, int> entities;
  for (const char* name : {"lan.dbf", "la1n.dbf"}) {
    table::WorkArea ref;
    if (!openShared(ref, os::programFolder() + name, failed)) return std::nullopt;
    const int code = ref.fieldPos("DXCC"), first = ref.fieldPos("FIRST_LAND"),
              deleted = ref.fieldPos("DEL_CTRY");
    table::RawScan scan(ref);
    while (scan.next()) {
      // A record struck off in the editor stays in the file until a pack can have the table.
      if (!scan.live()) continue;
      const std::string_view c = scan.field(code);
      if (blank(c) || whole(scan.field(first)) != 1) continue;
      entities.try_emplace(sourcesPadded(c, 5), whole(scan.field(deleted)));
    }
  }
  std::vector<Entity> out;
  for (const auto& [code, deleted] : entities) out.push_back({code, deleted});
  return out;
}

std::vector<AdditionalCode> readAdditionalCodes() {
  std::vector<AdditionalCode> rows = AwardEvaluation::additionalCodes();
  for (AdditionalCode& r : rows) {
    // Converted before padding, since the width counts bytes: an umlaut is two bytes in UTF-8 but
    // one in Windows-1252.
    r.code = sourcesPadded(xbase::utf8ToCp1252(r.code), 5);
    r.addCode = sourcesPadded(xbase::utf8ToCp1252(r.addCode), 5);
  }
  return rows;
}

std::string mappedCode(std::string_view code, const std::vector<AdditionalCode>& additional) {
  std::string current(code);
  // With the rows B for A and then C for B, code A ends as C; in the opposite row order it stops
  // at B.
  for (const AdditionalCode& r : additional)
    if (current == r.addCode) current = r.code;
  return current;
}

std::optional<std::vector<std::string>> readDoks(const DokChoice& choice, std::string* failed) {
  table::WorkArea dok;
  if (!openShared(dok, os::programFolder() + "dok.dbf", failed)) return std::nullopt;
  const int dokPos = dok.fieldPos("DOK"), dxccPos = dok.fieldPos("DXCC"),
            districtPos = dok.fieldPos("DISTRICT"), flagsPos = dok.fieldPos("FLAGS");
  const std::string dxcc = sourcesPadded(xbase::utf8ToCp1252(choice.dxcc), 5);
  const std::optional<std::string> district =
      choice.district ? std::optional(sourcesPadded(xbase::utf8ToCp1252(*choice.district), 3))
                      : std::nullopt;
  std::vector<std::string> doks;
  table::RawScan scan(dok);
  while (scan.next()) {
    const std::string_view code = scan.field(dokPos);
    if (!scan.live() || blank(code)) continue;
    // Without a FLAGS field no DOK counts as special, whereas a chosen district without a DISTRICT
    // field matches nothing.
    if (choice.withoutSpecial && flagsPos && scan.field(flagsPos).starts_with('S')) continue;
    if (district && (!districtPos || sourcesPadded(scan.field(districtPos), 3) != *district))
      continue;
    if (sourcesPadded(scan.field(dxccPos), 5) == dxcc) doks.push_back(sourcesPadded(code, 12));
  }
  // unique drops only neighbouring repeats, so the sort has to come first.
  std::sort(doks.begin(), doks.end());
  doks.erase(std::unique(doks.begin(), doks.end()), doks.end());
  return doks;
}

}  // namespace awards::summaries
