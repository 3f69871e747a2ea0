// Random log-like QSOs for the benchmarks: the same QSOs for the same count in every run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "platform/table/work_area.h"

namespace bench {

// Logs made for the benchmarks are kept between runs in the engine's file layout of the build
// that made them; one kept by an older build is made again (2: a large order's lowest index
// nodes lie beside their leaves). A "ready" file marks a whole one, so a run broken off while
// making it starts it again.
inline constexpr int kKeptLogLayout = 2;
inline std::string keptMark(std::uint32_t records) {
  return std::to_string(records) + " layout " + std::to_string(kKeptLogLayout);
}
inline bool isKept(const std::filesystem::path& dir, std::uint32_t records) {
  std::ifstream in(dir / "ready");
  std::string mark;
  return std::getline(in, mark) && mark == keptMark(records);
}
inline void markKept(const std::filesystem::path& dir, std::uint32_t records) {
  std::ofstream(dir / "ready") << keptMark(records) << "\n";
}

struct GeneratedQso {
  std::string call, date, time;  // as stored: DTOS text and "hh:mm"
};

// Appends `records` QSOs to `w`, a log-shaped table; `each` sees the record number (1-based) and
// the QSO after its fields are written, while the record is current.
inline void appendGeneratedQsos(
    table::WorkArea& w, std::uint32_t records,
    const std::function<void(std::uint32_t, const GeneratedQso&)>& each = {}) {
  std::mt19937 rng(42);
  auto c = [&](unsigned n) { return static_cast<char>('A' + rng() % n); };
  auto u = [&](unsigned n) { return static_cast<unsigned>(rng() % n); };
  const char* modes[] = {"SSB", "CW", "FT8", "RTTY"};
  const char* bands[] = {"160", " 80", " 40", " 20", " 15", " 10", "  2"};
  const char* qsl = "NJEJRY ";
  char buf[32];
  auto put = [&](const char* name, const std::string& bytes) {
    w.fieldPutRaw(w.fieldPos(name), bytes);
  };
  GeneratedQso qso;
  for (std::uint32_t r = 1; r <= records; ++r) {
    w.append();
    std::snprintf(buf, sizeof buf, "%c%c%u%c%c%c", c(26), c(26), u(10), c(26), c(26), c(26));
    qso.call = buf;
    put("CALLSIGN", qso.call);
    std::snprintf(buf, sizeof buf, "20%02u%02u%02u", u(25), 1 + u(12), 1 + u(28));
    qso.date = buf;
    put("DATUM", qso.date);
    std::snprintf(buf, sizeof buf, "%02u:%02u", u(24), u(60));
    qso.time = buf;
    put("AZEIT", qso.time);
    put("DXCC", qso.call.substr(0, 1 + rng() % 3));
    put("WPX", qso.call.substr(0, 3));
    put("WAE", qso.call.substr(0, 2));
    std::snprintf(buf, sizeof buf, "%02u", 1 + u(40));
    put("ZONE", buf);
    if (rng() % 4 == 0) put("DOK", std::string(1, c(26)) + std::to_string(rng() % 50));
    std::snprintf(buf, sizeof buf, "%c%c%u%u%c%c", c(18), c(18), u(10), u(10), c(24), c(24));
    put("LOCATOR", buf);
    if (rng() % 10 == 0) put("IOTA", "EU-" + std::to_string(rng() % 200));
    if (rng() % 8 == 0) put("USSTATE", std::string{c(26), c(26)});
    put("MODE", modes[rng() % 4]);
    put("BAND", bands[rng() % 7]);
    put("EQSL", std::string(1, qsl[rng() % 7]));
    if (each) each(r, qso);
  }
}

}  // namespace bench
