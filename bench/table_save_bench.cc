// One QSO save at the table level on a generated 100,000-QSO log with its 13 orders, opened
// shared as the entry window opens it: a new QSO (append, the fields, commit) and an edited one
// (its keys move in every order). The CPU time of a save is reported apart from its wait on the
// disk: sync_ms is the wait in the syncs of an average save and syncs_per_save their number (the
// change mark made durable before the record, table and index durable before it is cleared, the
// clear itself and the header count).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "bench/generated_log.h"
#include "bench/sync_clock.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"

namespace {

using namespace table;

struct Log {
  os::testing::ScratchFolder dir;
};

Log& indexedLog() {
  static std::unique_ptr<Log> log = [] {
    auto l = std::make_unique<Log>();
    if (!createTable(l->dir / "log.dbf", testing::logLayout())) std::abort();
    WorkArea w;
    w.use(l->dir / "log", {}, {false, false});
    bench::appendGeneratedQsos(w, 100000);
    if (createOrders(w, {}, testing::logOrderSpecs()) != CreateResult::kOk) std::abort();
    return l;
  }();
  return *log;
}

void putQso(WorkArea& w, std::mt19937& rng) {
  static const char* const calls[] = {"DL1ABC", "K1XYZ", "G4AAA", "JA1QRP", "VK2ZZ", "F5NEW"};
  w.fieldPut("CALLSIGN", std::string(calls[rng() % 6]) + std::to_string(rng() % 400));
  w.fieldPut("DXCC", std::string(calls[rng() % 6]).substr(0, 2));
  w.fieldPut("BAND", static_cast<int>(rng() % 8 * 10 + 10));
  w.fieldPut("MODE", std::string(rng() % 2 ? "CW" : "SSB"));
  w.fieldPut("EQSL", std::string(rng() % 2 ? "N" : "J"));
  w.fieldPut("LOCATOR", "JO" + std::to_string(rng() % 90 + 10) + "AB");
  w.fieldPut("DATUM", xbase::Date::fromYmd(2024, 1 + rng() % 12, 1 + rng() % 28));
  w.fieldPut("AZEIT", std::to_string(1000 + rng() % 1300));
}

void runSaves(benchmark::State& state, bool edit) {
  Log& log = indexedLog();
  WorkArea w;
  w.use(log.dir / "log", {}, {true, false});
  std::mt19937 rng(5);
  bench::SyncClock& syncs = bench::syncClock();
  const std::int64_t before = syncs.count;
  const double msBefore = syncs.milliseconds();
  std::int64_t saves = 0;
  for (auto _ : state) {
    if (edit)
      w.goTo(1 + rng() % 100000);
    else
      w.append();
    putQso(w, rng);
    if (!w.commit()) state.SkipWithError("commit failed");
    ++saves;
  }
  state.counters["sync_ms"] = (syncs.milliseconds() - msBefore) / double(saves);
  state.counters["syncs_per_save"] = double(syncs.count - before) / double(saves);
}

void BM_SaveNewQso(benchmark::State& state) {
  runSaves(state, false);
}
BENCHMARK(BM_SaveNewQso)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_SaveEditedQso(benchmark::State& state) {
  runSaves(state, true);
}
BENCHMARK(BM_SaveEditedQso)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
