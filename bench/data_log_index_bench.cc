// CREATELOGINDEX on a generated 1,000,000-QSO log: the 13 log orders built one after the other,
// each behind its progress dialog, after the age and order-count tests and the QSO count.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"

namespace {

constexpr std::uint32_t kQsos = 1000000;

// The log, generated once per run; every QSO already has its serial number.
os::testing::ScratchFolder& logFolder() {
  static auto dir = [] {
    auto d = std::make_unique<os::testing::ScratchFolder>();
    std::string path = *d / "VELMARW.DBF";
    if (!table::createTable(path, table::structureOf(data::logFileDefinition()))) std::abort();
    table::WorkArea w;
    w.use(path, {}, {.shared = false});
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
    for (std::uint32_t r = 0; r < kQsos; ++r) {
      w.append();
      std::snprintf(buf, sizeof buf, "%c%c%u%c%c%c", c(26), c(26), u(10), c(26), c(26), c(26));
      std::string call = buf;
      put("CALLSIGN", call);
      std::snprintf(buf, sizeof buf, "20%02u%02u%02u", u(25), 1 + u(12), 1 + u(28));
      put("DATUM", buf);
      std::snprintf(buf, sizeof buf, "%02u:%02u", u(24), u(60));
      put("AZEIT", buf);
      put("DXCC", call.substr(0, 1 + rng() % 3));
      put("WPX", call.substr(0, 3));
      put("WAE", call.substr(0, 2));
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
      std::snprintf(buf, sizeof buf, "%8u", r + 1);
      put("QSONBR", buf);
    }
    if (!w.commit()) std::abort();
    return d;
  }();
  return *dir;
}

void BM_CreateLogIndex(benchmark::State& state) {
  auto& dir = logFolder();
  data::setLogLocation(dir / "", "VELMARW");
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(dir / "VELMARW.CDX");
    state.ResumeTiming();
    if (!data::CREATELOGINDEX(nullptr)) state.SkipWithError("CREATELOGINDEX failed");
  }
  table::WorkArea w;
  w.use(dir / "VELMARW.DBF");
  if (w.orderCount() != data::kLogOrderCount) state.SkipWithError("orders missing");
  state.SetItemsProcessed(state.iterations() * kQsos);
}
BENCHMARK(BM_CreateLogIndex)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
