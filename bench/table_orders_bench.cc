// Orders through work areas on a generated log: building the 13 log orders from their key texts
// (100,000 and 1,000,000 records), an exact seek in log1 (both sizes), 1,000 ordered skips after a
// seek, and opening the table with its structural CDX.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace {

using namespace table;

// A generated log of `records` QSOs in its own folder, with the 13 orders when `indexed`.
struct Log {
  os::testing::ScratchFolder dir;
  std::vector<std::string> log1Keys;  // a sample of existing log1 keys
};

std::unique_ptr<Log> makeLog(std::uint32_t records, bool indexed) {
  auto log = std::make_unique<Log>();
  if (!createTable(log->dir / "log.dbf", testing::logLayout())) std::abort();
  WorkArea w;
  w.use(log->dir / "log", {}, {false, false});
  std::mt19937 rng(42);
  auto c = [&](unsigned n) { return static_cast<char>('A' + rng() % n); };
  const char* modes[] = {"SSB", "CW", "FT8", "RTTY"};
  const char* bands[] = {"160", " 80", " 40", " 20", " 15", " 10", "  2"};
  const char* qsl = "NJEJRY ";
  char buf[32];
  auto put = [&](const char* name, const std::string& bytes) {
    w.fieldPutRaw(w.fieldPos(name), bytes);
  };
  for (std::uint32_t r = 0; r < records; ++r) {
    w.append();
    std::snprintf(buf, sizeof buf, "%c%c%u%c%c%c", c(26), c(26), static_cast<unsigned>(rng() % 10),
                  c(26), c(26), c(26));
    std::string call = buf;
    put("CALLSIGN", call);
    std::snprintf(buf, sizeof buf, "20%02u%02u%02u", static_cast<unsigned>(rng() % 25),
                  static_cast<unsigned>(1 + rng() % 12), static_cast<unsigned>(1 + rng() % 28));
    std::string date = buf;
    put("DATUM", date);
    std::snprintf(buf, sizeof buf, "%02u:%02u", static_cast<unsigned>(rng() % 24),
                  static_cast<unsigned>(rng() % 60));
    std::string time = buf;
    put("AZEIT", time);
    put("DXCC", call.substr(0, 1 + rng() % 3));
    put("WPX", call.substr(0, 3));
    put("WAE", call.substr(0, 2));
    std::snprintf(buf, sizeof buf, "%02u", static_cast<unsigned>(1 + rng() % 40));
    put("ZONE", buf);
    if (rng() % 4 == 0) put("DOK", std::string(1, c(26)) + std::to_string(rng() % 50));
    std::snprintf(buf, sizeof buf, "%c%c%u%u%c%c", c(18), c(18), static_cast<unsigned>(rng() % 10),
                  static_cast<unsigned>(rng() % 10), c(24), c(24));
    put("LOCATOR", buf);
    if (rng() % 10 == 0) put("IOTA", "EU-" + std::to_string(rng() % 200));
    if (rng() % 8 == 0) put("USSTATE", std::string{c(26), c(26)});
    put("MODE", modes[rng() % 4]);
    put("BAND", bands[rng() % 7]);
    put("EQSL", std::string(1, qsl[rng() % 7]));
    if (r % 97 == 0) {
      std::string key = call;
      key.resize(10, ' ');
      log->log1Keys.push_back(key + date + time);
    }
  }
  if (indexed && createOrders(w, {}, testing::logOrderSpecs()) != CreateResult::kOk) std::abort();
  return log;
}

void BM_BuildLogOrders(benchmark::State& state) {
  auto log = makeLog(static_cast<std::uint32_t>(state.range(0)), false);
  for (auto _ : state) {
    WorkArea w;
    w.use(log->dir / "log", {}, {false, false});
    if (createOrders(w, {}, testing::logOrderSpecs()) != CreateResult::kOk) std::abort();
  }
}
BENCHMARK(BM_BuildLogOrders)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

Log& indexedLog() {
  static std::unique_ptr<Log> log = makeLog(100000, true);
  return *log;
}

Log& indexedMillionLog() {
  static std::unique_ptr<Log> log = makeLog(1000000, true);
  return *log;
}

void BM_SeekLog1(benchmark::State& state) {
  Log& log = state.range(0) > 100000 ? indexedMillionLog() : indexedLog();
  WorkArea w;
  w.use(log.dir / "log", {}, {true, true});
  w.setOrder("log1");
  std::mt19937 rng(1);
  for (auto _ : state) {
    const std::string& key = log.log1Keys[rng() % log.log1Keys.size()];
    if (!w.seek(xbase::Value(key))) std::abort();
  }
}
BENCHMARK(BM_SeekLog1)->Arg(100000)->Arg(1000000)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ThousandOrderedSkipsAfterSeek(benchmark::State& state) {
  Log& log = indexedLog();
  WorkArea w;
  w.use(log.dir / "log", {}, {true, true});
  w.setOrder("log1");
  std::mt19937 rng(2);
  for (auto _ : state) {
    w.seek(xbase::Value(std::string(1, static_cast<char>('A' + rng() % 25))));
    for (int i = 0; i < 1000; ++i) w.skip(1);
    benchmark::DoNotOptimize(w.recNo());
  }
}
BENCHMARK(BM_ThousandOrderedSkipsAfterSeek)->Unit(benchmark::kMicrosecond);

void BM_OpenTableAndCdx(benchmark::State& state) {
  Log& log = indexedLog();
  for (auto _ : state) {
    WorkArea w;
    w.use(log.dir / "log", {}, {true, true});
    if (w.orderCount() != 13) std::abort();
  }
}
BENCHMARK(BM_OpenTableAndCdx)->Unit(benchmark::kMicrosecond);

}  // namespace
