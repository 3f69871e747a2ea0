// Award fields for generated logs (the QSO benchmarks' log and the cross-check's): real entity
// codes of the shipped country table spread around the home entity DL, with their CQ zone,
// continent and WAE code, US states, IOTA references, dates 1945-2025, all twelve bands, empty
// and digital modes, power, home QTH and both confirmations. The same QSOs for the same table and
// random source.
#pragma once

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace awards::testing {

struct AwardEntity {
  std::string dxcc, zone, cn, wae;  // as stored
};

// The first-listed current records of the country table `lan` (empty when it cannot be read).
inline std::vector<AwardEntity> awardEntities(const std::string& lan) {
  std::vector<AwardEntity> entities;
  table::WorkArea t;
  xbase::Error e;
  if (!t.tryUse(lan, "", {.shared = true, .readOnly = true}, &e)) return entities;
  t.clearIndex();
  for (t.goTop(); !t.eof(); t.skip()) {
    if (t.fieldGet("FIRST_LAND").asNumber() != 1 || t.fieldGet("DEL_CTRY").asNumber() != 0)
      continue;
    entities.push_back(
        {t.fieldGet("DXCC").asString(), t.fieldGet("ZN").asString(), t.fieldGet("CN").asString(),
         t.fieldGet("FIRST_WAE").asNumber() == 1 ? t.fieldGet("WAE").asString() : std::string()});
  }
  return entities;
}

// The island groups the generated IOTA references are drawn from: EU001..EU200, OC001..OC100.
inline std::string iotaReference(unsigned n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%s%03u", n < 200 ? "EU" : "OC", n < 200 ? n + 1 : n - 199);
  return buf;
}
inline constexpr unsigned kIotaGroups = 300;

// Writes the award fields of the current record of the log-shaped `w`: `homePercent` of the
// QSOs with DL, 35 with other European entities, the rest with any entity.
inline void putAwardFields(table::WorkArea& w, std::mt19937& rng,
                           const std::vector<AwardEntity>& entities, unsigned homePercent = 25) {
  static const char* const kModes[] = {"SSB", "CW",  "RTTY", "FT8", "PSK31", "SSTV", "AM",
                                       "FM",  "SAT", "",     "J3E", "A1A",   "MFSK", "SSB"};
  static const int kBands[] = {160, 80, 40, 30, 20, 17, 15, 12, 10, 6, 2, 70, 60};
  static const char* const kStates[] = {"NY", "CA", "TX", "FL", "OH", "WA", "MA", "IL",
                                        "AK", "HI", "ME", "CO", "AZ", "VA", "GA", "MN"};
  static const char* const kPower[] = {"", "100", "5", "1500", "400", "50"};
  const auto put = [&](const char* name, const std::string& value) {
    w.fieldPutRaw(w.fieldPos(name), value);
  };
  const auto u = [&](unsigned n) { return static_cast<unsigned>(rng() % n); };
  if (!entities.empty()) {
    const unsigned pick = u(100);
    const AwardEntity* e = &entities[u(static_cast<unsigned>(entities.size()))];
    if (pick < homePercent) {
      for (const AwardEntity& x : entities)
        if (xbase::TRIM(x.dxcc) == "DL") e = &x;
    } else if (pick < homePercent + 35) {
      // Neighbours: the European entities.
      for (int tries = 0; tries < 8 && xbase::TRIM(e->cn) != "EU"; ++tries)
        e = &entities[u(static_cast<unsigned>(entities.size()))];
    }
    put("DXCC", e->dxcc);
    put("ZONE", e->zone);
    put("CN", e->cn);
    put("WAE", e->wae);
    put("USSTATE", xbase::TRIM(e->dxcc) == "K" ? kStates[u(16)] : "");
  }
  put("IOTA", u(8) == 0 ? iotaReference(u(kIotaGroups)) : "");
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04u%02u%02u", 1945 + u(81), 1 + u(12), 1 + u(28));
  put("DATUM", buf);
  std::snprintf(buf, sizeof buf, "%3d", kBands[u(13)]);
  put("BAND", buf);
  put("MODE", kModes[u(14)]);
  put("PWR", kPower[u(6)]);
  put("QTHREF", u(5) == 0 ? "2 " : "1 ");
  put("EQSL", std::string(1, "NJERY "[u(6)]));
  put("LOTW_STATE", u(5) == 0 ? "C" : "");
}

}  // namespace awards::testing
