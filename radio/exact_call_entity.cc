#include "radio/exact_call_entity.h"

#include "data/table_lookup.h"
#include "platform/os/folders.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "radio/prefix.h"

namespace radio {

namespace {

bool blank(std::string_view s) {
  return s.find_first_not_of(' ') == std::string_view::npos;
}

// `s` without leading and trailing blanks, as ALLTRIM gives it, without a copy.
std::string_view trimmed(std::string_view s) {
  const std::size_t begin = s.find_first_not_of(' ');
  return begin == std::string_view::npos ? std::string_view() : xbase::trimRight(s.substr(begin));
}

std::string text(table::WorkArea& area, const char* field) {
  const xbase::Value v = area.fieldGet(field);
  return v.isString() ? v.asString() : std::string();
}

}  // namespace

std::optional<SpecialEntity> specialCallEntity(std::string_view wholeCall,
                                               std::string_view lookupKey,
                                               std::string_view folder) {
  const std::string_view whole = trimmed(wholeCall), key = trimmed(lookupKey);
  std::optional<SpecialCallsign> special;
  if (!whole.empty()) special = findSpecialCall(whole, folder);
  if (!special && !key.empty() && key != whole) special = findSpecialCall(key, folder);
  if (!special) return std::nullopt;
  const std::string dir = folder.empty() ? os::programFolder() : std::string(folder);
  SpecialEntity out{xbase::PADR(special->dxcc, 5), "  ", "  ", "  ", "     ", "  "};
  table::WorkArea entities;
  xbase::Error error;
  if (entities.tryUse(dir + "LADXCC.DBF", {}, {.shared = true, .readOnly = true}, &error) &&
      data::seekKey(entities, dir + "LADXCC.CDX", "DXCC", out.dxcc)) {
    out.zone = text(entities, "ZN");
    out.itu = text(entities, "ITU");
    out.continent = text(entities, "CN");
    out.wae = text(entities, "WAE");
    out.oblast = text(entities, "OBLAST");
  }
  entities.close();
  if (!blank(special->zone)) out.zone = special->zone;
  if (!blank(special->itu)) out.itu = special->itu;
  if (!blank(special->continent)) out.continent = special->continent;
  const std::string zone = xbase::PADR(out.zone, 2);
  if (zone != "  " && zone[1] == ' ') out.zone = std::string("0") + zone[0];
  return out;
}

}  // namespace radio
