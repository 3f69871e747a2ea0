#include "awards/maps/map_squares.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "platform/table/raw_scan.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "radio/locator.h"

namespace awards::maps {
namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

int wholeNumber(std::string_view s) {
  s = trimmed(s);
  int n = 0;
  std::from_chars(s.data(), s.data() + s.size(), n);
  return n;
}

}  // namespace

std::string squareOf(std::string_view locator) {
  const std::string_view all = trimmed(locator);
  if (all.empty() || all.size() == 5) return {};
  const std::string_view square = trimmed(all.substr(0, 4));
  if (square.size() != 4) return {};
  // Imported logs write locators in small letters: "jo31" is the square JO31, and the map program
  // takes it only in capitals. The digits are tested too: the map program refuses a square such
  // as "JOXX", and its refusal would end the drawing of every square after it.
  return radio::readableLocator(square);
}

bool passes(const LocatorFilter& f, const LocatorQso& q) {
  if (f.homeQth > 0 && q.homeQth != f.homeQth) return false;
  if (!f.apply) return true;
  if (q.date > f.last || q.date < f.first) return false;
  if (f.band > 0 && q.band != f.band) return false;
  return f.mode == "ALL" || q.mode.substr(0, f.mode.size()) == f.mode;
}

namespace {

// Squares seen so far, by square; the flag says confirmed.
class SquareSet {
 public:
  void add(const LocatorFilter& filter, const LocatorQso& qso) {
    std::string square = squareOf(qso.locator);
    if (square.empty()) return;
    auto it = squares_.find(square);
    // A confirmed square stays confirmed: its further QSOs need no test.
    if (it != squares_.end() && it->second) return;
    if (!passes(filter, qso)) return;
    const std::string_view card = trimmed(qso.eqsl);
    const bool confirmed = card == "E" || card == "R";
    if (it == squares_.end())
      squares_.emplace(std::move(square), confirmed);
    else
      it->second = confirmed;
  }
  std::vector<SquareMark> marks() const {
    std::vector<SquareMark> out;
    out.reserve(squares_.size());
    for (const auto& [square, confirmed] : squares_) out.push_back({square, confirmed});
    return out;
  }

 private:
  std::map<std::string, bool> squares_;
};

}  // namespace

std::vector<SquareMark> locatorSquares(const std::vector<LocatorQso>& qsos,
                                       const LocatorFilter& filter) {
  SquareSet set;
  for (const LocatorQso& q : qsos) set.add(filter, q);
  return set.marks();
}

std::vector<SquareMark> locatorSquares(table::WorkArea& area, const LocatorFilter& filter) {
  const int locator = area.fieldPos("LOCATOR"), date = area.fieldPos("DATUM"),
            band = area.fieldPos("BAND"), mode = area.fieldPos("MODE"),
            eqsl = area.fieldPos("EQSL"), qthref = area.fieldPos("QTHREF");
  const bool hideDeleted = !table::deletedVisible();
  SquareSet set;
  table::RawScan scan(area);
  while (scan.next()) {
    if (hideDeleted && !scan.live()) continue;
    const std::string_view loc = scan.field(locator);
    if (trimmed(loc).size() < 4) continue;
    set.add(filter, {.locator = loc,
                     .date = scan.field(date),
                     .mode = scan.field(mode),
                     .eqsl = scan.field(eqsl),
                     .band = wholeNumber(scan.field(band)),
                     .homeQth = static_cast<int>(xbase::VAL(scan.field(qthref)))});
  }
  return set.marks();
}

std::vector<BeamTarget> beamTargets(
    const std::vector<EntityPosition>& entities,
    const std::vector<std::pair<std::string, std::string>>& additional,
    const std::vector<BeamQso>& qsos) {
  std::map<std::string, const EntityPosition*> byCode;
  for (const EntityPosition& e : entities) byCode.emplace(e.dxcc, &e);
  std::map<std::string, bool> drawn;
  std::vector<BeamTarget> out;
  for (const BeamQso& q : qsos) {
    std::string code(trimmed(q.dxcc));
    for (const auto& [entity, extra] : additional)
      if (extra == code) {
        code = entity;
        break;
      }
    const auto found = byCode.find(code);
    if (found == byCode.end() || drawn[code]) continue;
    drawn[code] = true;
    BeamTarget t;
    // A six-character locator that names no subsquare stands for nothing: the entity's place.
    const std::string locator = radio::readableLocator(trimmed(q.locator));
    if (locator.size() < 6) {
      t.latitude = found->second->latitude;
      t.longitude = found->second->longitude;
      t.square = radio::MAKE_LOC(t.longitude, t.latitude);
    } else {
      // Imported locators come in small letters; the map program takes the square in capitals.
      radio::CALC_LOC(locator, t.longitude, t.latitude);
      t.square = locator;
    }
    if (t.longitude > 180) t.longitude -= 360;
    out.push_back(std::move(t));
  }
  return out;
}

namespace {

bool openShared(table::WorkArea& area, const std::string& file) {
  xbase::Error e;
  if (!area.tryUse(file, "", {.shared = true, .readOnly = true}, &e)) return false;
  area.clearIndex();
  return true;
}

std::string fieldText(const table::WorkArea& area, std::string_view name) {
  const xbase::Value v = area.fieldGet(name);
  return v.isString() ? std::string(trimmed(v.asString())) : std::string();
}

}  // namespace

std::vector<BeamTarget> searchBeamTargets(const std::string& folder) {
  std::vector<EntityPosition> entities;
  std::map<std::string, bool> known;
  for (const char* file : {"lan.dbf", "la1n.dbf"}) {
    table::WorkArea t;
    if (!openShared(t, folder + file)) continue;
    // A record struck off in the editor stays in the file until a pack can have the table.
    t.setDeletedShown(false);
    for (t.goTop(); !t.eof(); t.skip()) {
      const std::string dxcc = fieldText(t, "DXCC");
      if (dxcc.empty() || t.fieldGet("FIRST_LAND").asNumber() != 1 || known[dxcc]) continue;
      known[dxcc] = true;
      entities.push_back(
          {dxcc, xbase::VAL(fieldText(t, "BREITE")), xbase::VAL(fieldText(t, "LAENGE"))});
    }
  }
  std::sort(entities.begin(), entities.end(),
            [](const EntityPosition& a, const EntityPosition& b) { return a.dxcc < b.dxcc; });
  std::vector<std::pair<std::string, std::string>> additional;
  {
    table::WorkArea t;
    if (openShared(t, folder + "la2.dbf")) {
      t.setDeletedShown(false);
      for (t.goTop(); !t.eof(); t.skip())
        additional.emplace_back(fieldText(t, "DXCC"), fieldText(t, "ADD_DXCC"));
    }
  }
  // The additional-entity table is read in the order of its entity codes.
  std::stable_sort(additional.begin(), additional.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<BeamQso> qsos;
  {
    table::WorkArea t;
    if (openShared(t, folder + "VEL_SRCH.DBF"))
      for (t.goTop(); !t.eof(); t.skip())
        qsos.push_back({fieldText(t, "DXCC"), fieldText(t, "LOCATOR")});
  }
  return beamTargets(entities, additional, qsos);
}

}  // namespace awards::maps
