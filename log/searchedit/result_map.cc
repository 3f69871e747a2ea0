/*
 * Loads entity coordinates from two reference tables and turns the records of a search result into
 * pixel positions on a map. The map built by entityPositions is the fallback that resultMapPoints
 * uses for records without a locator. It holds latitude first, whereas the projection takes
 * longitude first.
 */
#include "log/searchedit/result_map.h"

#include <set>

#include "platform/table/work_area.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "radio/locator.h"
#include "radio/map.h"

namespace logbook {

std::map<std::string, std::pair<double, double>> entityPositions(const std::string& folder) {
  std::map<std::string, std::pair<double, double>> positions;
  // The order decides which table wins, because try_emplace below keeps the first position stored
  // for a code.
  for (const char* file : {"lan.dbf", "la1n.dbf"}) {
    table::WorkArea area;
    if (!area.tryUse(folder + file, "", {.shared = true, .readOnly = true}, nullptr)) continue;
    const int dxcc = area.fieldPos("DXCC"), first = area.fieldPos("FIRST_LAND"),
              lat = area.fieldPos("BREITE"), lon = area.fieldPos("LAENGE");
    // fieldPos gives 0 for a field the table lacks; such a table is passed over whole.
    if (!dxcc || !first || !lat || !lon) continue;
    // A record struck off in the editor stays in the file until a pack can have the table.
    area.setDeletedShown(false);
    for (area.goTop(); !area.eof(); area.skip(1)) {
      const std::string code = area.fieldGet(dxcc).asString();
      if (xbase::TRIM(code).empty() || area.fieldGet(first).asNumber() != 1) continue;
      positions.try_emplace(xbase::TRIM(code), xbase::VAL(area.fieldGet(lat).asString()),
                            xbase::VAL(area.fieldGet(lon).asString()));
    }
  }
  return positions;
}

ResultMap resultMapPoints(table::WorkArea& result, const data::MapRecord& map,
                          const std::map<std::string, std::pair<double, double>>& entities) {
  ResultMap out;
  radio::MapPixels pixels{};
  std::set<std::string> drawn;
  // Each projection also yields the own station's pixels, so `own` is set once there is at least
  // one point.
  auto add = [&](double lon, double lat) {
    radio::CALC_XY(map.name, map.lo1, map.lo2, map.la1, map.la2, pixels, 3, lon, lat);
    out.points.push_back({pixels[0], pixels[1]});
    out.own = {pixels[2], pixels[3]};
  };
  const int locatorPos = result.fieldPos("LOCATOR"), dxccPos = result.fieldPos("DXCC");
  // Moves the record pointer of `result` and does not restore it; a caller that depends on its
  // position must save it first.
  for (std::uint32_t r = 1; r <= result.lastRec(); ++r) {
    result.goTo(r);
    const std::string locator = xbase::TRIM(result.fieldGet(locatorPos).asString());
    if (!locator.empty()) {
      double lon = 0, lat = 0;
      radio::CALC_LOC(locator, lon, lat);
      add(lon, lat);
      // Leaves `drawn` untouched, so a later record of the same entity without a locator still
      // gets the entity's point.
      continue;
    }
    const std::string dxcc = xbase::TRIM(result.fieldGet(dxccPos).asString());
    auto entity = entities.find(dxcc);
    if (entity == entities.end() || !drawn.insert(dxcc).second) continue;
    add(entity->second.second, entity->second.first);
  }
  return out;
}

}  // namespace logbook
