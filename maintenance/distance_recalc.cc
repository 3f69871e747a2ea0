/*
 * Rewrites the POINTS of log records with the great-circle distance between the own station and
 * the other one. Own locators and entity coordinates are loaded into memory first and handed to
 * the record loop, which finds the home by QTHREF, takes the far position from the locator or the
 * entity, and writes the result under a record lock. Lookups compare keys exactly, so the padding
 * and trimming applied while loading must agree with what the loop reads from the log.
 */
#include "maintenance/distance_recalc.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "data/additional_dxcc.h"
#include "platform/os/file_ops.h"
#include "platform/xbase/error.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "radio/locator.h"
#include "shell/home_qth.h"

namespace maintenance {
namespace {

using xbase::Value;

constexpr double kPi = 3.141592653589793;
// One degree of arc on a sphere of about 6371 km radius, so a quarter circle of 90 degrees is
// 10007.1 km.
constexpr double kKmPerDegree = 111.19;
constexpr double kKmPerMile = 1.609344;

std::string text(const table::WorkArea& area, const char* field) {
  const Value v = area.fieldGet(field);
  return v.isString() ? v.asString() : std::string();
}

// The name is matched without regard to case, as every other reader of the tables matches it.
bool openShared(table::WorkArea& area, const std::string& file) {
  // A missing file and a failed open both give false, so the caller treats them alike.
  xbase::Error error;
  return os::fileExists(file) &&
         area.tryUse(file, "", table::OpenOptions{.shared = true, .readOnly = true}, &error);
}

void addMainPositions(EntityPositions& out, const std::string& file) {
  table::WorkArea area;
  if (!openShared(area, file)) return;
  // A record struck off in the editor stays in the file until a pack can have the table.
  area.setDeletedShown(false);
  for (area.goTop(); !area.eof(); area.skip()) {
    const Value first = area.fieldGet("FIRST_LAND");
    if (!first.isNumber() || first.asNumber() != 1) continue;
    // try_emplace keeps an entry that is already there, so a later record with the same DXCC
    // cannot replace the first.
    out.main.try_emplace(xbase::TRIM(text(area, "DXCC")),
                         EntityPositions::Position{xbase::VAL(text(area, "LAENGE")),
                                                   xbase::VAL(text(area, "BREITE"))});
  }
}

}  // namespace

double CALCPOINTS(double longitudeA, double latitudeA, double longitudeB, double latitudeB,
                  bool kilometres) {
  // Degrees per radian, about 57.3: dividing by it feeds the trigonometric functions, multiplying
  // turns the arc cosine back into degrees.
  const double k = 180 / kPi;
  // Spherical law of cosines. On the equator at longitudes 0 and 90 the sum is 0, the angle 90
  // degrees and the result 10007.1 km or 6218.1 miles.
  const double s = std::clamp(std::sin(latitudeA / k) * std::sin(latitudeB / k) +
                                  std::cos(latitudeA / k) * std::cos(latitudeB / k) *
                                      std::cos((longitudeA - longitudeB) / k),
                              -1.0, 1.0);
  const double km = std::acos(s) * k * kKmPerDegree;
  return kilometres ? km : km / kKmPerMile;
}

int distancePoints(double distance) {
  return int(std::round(distance));
}

std::vector<HomeLocator> homeLocators(const std::string& configFolder) {
  std::vector<HomeLocator> out;
  // Padding makes number "1" into "1 ", which equals a QTHREF read as "1 " but not one read as
  // "1".
  for (const shell::HomeQth& home : shell::readConfigurations(configFolder))
    out.push_back({xbase::PADR(home.number, 2), xbase::PADR(home.locator, 6)});
  return out;
}

const EntityPositions::Position* EntityPositions::find(const std::string& dxcc) const {
  if (auto it = main.find(dxcc); it != main.end()) return &it->second;
  // The first pair listing the code decides: if its entity has no main position the result is
  // null, and later pairs are not tried.
  for (const auto& [entity, added] : additional) {
    if (added != dxcc) continue;
    auto it = main.find(entity);
    return it == main.end() ? nullptr : &it->second;
  }
  return nullptr;
}

EntityPositions entityPositions(const std::string& programFolder) {
  EntityPositions out;
  const std::filesystem::path folder(programFolder);
  // lan.dbf goes first, so its position wins when both tables hold a DXCC.
  addMainPositions(out, (folder / "lan.dbf").string());
  addMainPositions(out, (folder / "la1n.dbf").string());
  for (const data::AdditionalDxcc& pair : data::readAdditionalDxcc((folder / "").string()))
    out.additional.emplace_back(xbase::TRIM(pair.dxcc), xbase::TRIM(pair.addDxcc));
  return out;
}

int recalculateDistances(table::WorkArea& log, const RecalcOptions& options,
                         const std::vector<HomeLocator>& homes, const EntityPositions& entities,
                         const std::function<void(std::uint32_t recno)>& progress) {
  int changed = 0;
  log.setOrder(0);  // record order; the attached orders stay maintained
  for (log.goTop(); !log.eof(); log.skip()) {
    const std::uint32_t recno = log.recNo();
    // Called ahead of the selection tests, so skipped records are reported too.
    if (progress) progress(recno);
    const Value points = log.fieldGet("POINTS");
    if (!options.overwrite && points.isNumber() && points.asNumber() > 0) continue;
    const std::string qthref = text(log, "QTHREF");
    const auto home = std::find_if(homes.begin(), homes.end(),
                                   [&](const HomeLocator& h) { return h.number == qthref; });
    if (home == homes.end()) continue;
    // A home locator that names no square (letters where its digits go too) gives no position
    // to measure from.
    const std::string own = radio::readableLocator(xbase::ALLTRIM(home->locator));
    if (own.empty()) continue;
    double ownLon = 0, ownLat = 0, lon = 0, lat = 0;
    radio::CALC_LOC(own, ownLon, ownLat);

    // Imported logs often hold the locator as it was typed, in small letters or after a blank;
    // a text that names no square has no position to measure to.
    const std::string locator = xbase::ALLTRIM(text(log, "LOCATOR"));
    const bool hasLocator = locator.size() >= 4;
    bool known = false;
    // The locator's length alone picks the source: a text of 4 or more characters that names no
    // square does not fall back to the entity.
    if (hasLocator && options.withLocator) {
      const std::string readable = radio::readableLocator(locator);
      known = !readable.empty();
      if (known) radio::CALC_LOC(readable, lon, lat);
    } else if (!hasLocator && options.withoutLocator) {
      const std::string dxcc = xbase::TRIM(text(log, "DXCC"));
      if (const EntityPositions::Position* p = dxcc.empty() ? nullptr : entities.find(dxcc)) {
        lon = p->longitude;
        lat = p->latitude;
        known = true;
      }
    }
    if (!known || (lon == ownLon && lat == ownLat)) continue;
    if (!log.rlock(recno)) continue;
    log.fieldPut(
        "POINTS",
        Value(double(distancePoints(CALCPOINTS(ownLon, ownLat, lon, lat, options.kilometres)))));
    log.unlock(recno);
    // Counts records written, even when the new distance equals the old one.
    ++changed;
  }
  return changed;
}

}  // namespace maintenance
