// Appending 1,000,000 generated QSOs (the real 59-field log layout) with the 13 log orders
// maintained, side by side with SQLite inserting the same rows into a table with 13 indexes: both
// read each QSO's filled fields from the same source table, both run in one transaction ended by
// one durable commit, and SQLite's page cache is set to the engine's index page cache (48 MB).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/generated_log.h"
#include "bench/log_sqlite.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace {

using Folder = os::testing::ScratchFolder;

// The QSOs to append, generated once per run into their own table. The area is never
// destroyed: at exit the engine's registries it would still use may be gone.
table::WorkArea& source(std::uint32_t records) {
  static Folder dir;
  static auto& w = *new table::WorkArea;
  if (!w.used()) {
    if (!table::createTable(dir / "source.dbf", table::testing::logLayout())) std::abort();
    w.use(dir / "source.dbf", {}, {false, false});
    bench::appendGeneratedQsos(w, records);
    if (!w.commit()) std::abort();
  }
  return w;
}

std::vector<int> filledPositions(const table::WorkArea& w) {
  std::vector<int> pos;
  for (const char* f : bench::kFilledFields) pos.push_back(w.fieldPos(f));
  return pos;
}

void BM_TableAppendWithThirteenOrders(benchmark::State& state) {
  const auto n = static_cast<std::uint32_t>(state.range(0));
  table::WorkArea& from = source(n);
  const std::vector<int> pos = filledPositions(from);
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<Folder>();
    table::createTable(*dir / "log.dbf", table::testing::logLayout());
    table::WorkArea w;
    w.use(*dir / "log.dbf", {}, {false, false});
    if (table::createOrders(w, {}, table::testing::logOrderSpecs()) != table::CreateResult::kOk)
      std::abort();
    state.ResumeTiming();
    for (std::uint32_t r = 1; r <= n; ++r) {
      from.goTo(r);
      w.append();
      for (int p : pos) w.fieldPutRaw(p, from.fieldGetRaw(p));
    }
    if (!w.commit()) state.SkipWithError("commit failed");
    state.PauseTiming();
    w.close();
    dir.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TableAppendWithThirteenOrders)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_SqliteInsertWithThirteenIndexes(benchmark::State& state) {
  const auto n = static_cast<std::uint32_t>(state.range(0));
  table::WorkArea& from = source(n);
  const std::vector<int> pos = filledPositions(from);
  for (auto _ : state) {
    state.PauseTiming();
    auto dir = std::make_unique<Folder>();
    {
      bench::LogDb db(*dir / "log.sqlite");
      db.createIndexes();
      sqlite3_stmt* stmt = db.prepareInsert();
      state.ResumeTiming();
      db.exec("BEGIN");
      for (std::uint32_t r = 1; r <= n; ++r) {
        from.goTo(r);
        db.insertCurrent(stmt, from, pos);
      }
      db.exec("COMMIT");
      sqlite3_finalize(stmt);
      state.PauseTiming();
    }
    dir.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SqliteInsertWithThirteenIndexes)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
