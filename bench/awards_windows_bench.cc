// The award result windows: opening the DXCC 9-band window (340 entities) and an IOTA list
// window of 1,200 rows until the first page is read (target < 100 ms), a status sort (< 10 ms),
// the DXCC top list (< 5 ms) and the WAE award figures (< 5 ms).
//   build/bench/awards_windows_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "awards/award_status.h"
#include "awards/windows/award_members.h"
#include "awards/windows/award_window.h"
#include "awards/windows/result_counts.h"
#include "bench/qso_log.h"
#include "data/award_tables.h"
#include "framework/global_store.h"
#include "framework/grid/brwbbrowser.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/orders.h"
#include "platform/table/work_area.h"
#include "shell/app.h"

namespace {

// Indexed modulo 3 below, so the number of entries and that divisor must change together.
const awards::EntryStatus kStatuses[] = {
    awards::EntryStatus::kConfirmed, awards::EntryStatus::kWorked, awards::EntryStatus::kMissing};

// A result table of `rows` entities with mixed statuses and its status order.
void makeResult(const os::testing::ScratchFolder& f, const std::string& file,
                const std::vector<table::FieldSpec>& fields, int rows, const std::string& bag,
                const std::string& tag, const std::string& key, bool multiBand) {
  const std::string path = f / file;
  table::createTable(path, fields);
  table::WorkArea t;
  t.use(path, "", {.shared = false});
  for (int i = 0; i < rows; ++i) {
    t.append();
    char code[8];
    std::snprintf(code, sizeof code, "E%04d", i);
    // The first two columns are filled by position, since the code column is named differently in
    // the DXCC and IOTA layouts.
    t.fieldPut(1, xbase::Value(code));
    t.fieldPut(2, xbase::Value(std::string("Entity ") + code));
    if (multiBand) {
      // Adding the band number mixes the statuses within a row: in row 0 a band number of 40 gives
      // 40 % 3 = 1, worked, and 80 gives 2, missing.
      for (int band : data::kNineBands) {
        const std::string b = std::to_string(band);
        // The call is filled in whatever the status, so missing entries carry one too.
        t.fieldPut("CALL" + b, xbase::Value("K1ABC"));
        t.fieldPut("DSTATUS" + b, xbase::Value(awards::statusText(kStatuses[(i + band) % 3])));
      }
      // Set from the row number alone, not worked out from the band statuses above. Of 340 rows,
      // 114 are confirmed, 113 worked and 113 missing.
      t.fieldPut("STATUSMB", xbase::Value(awards::statusMbText(kStatuses[i % 3])));
    } else {
      t.fieldPut("CALL_", xbase::Value("K1ABC"));
      t.fieldPut("DSTATUS", xbase::Value(awards::statusText(kStatuses[i % 3])));
    }
  }
  xbase::Error e;
  // Erasing the index file first means that it holds only the order created next.
  table::eraseBag(f / bag, &e);
  t.goTop();
  table::createOrder(t, f / bag, table::OrderSpec(tag, key), {}, &e);
}

// Built on the first call and kept until the process ends, so all benchmarks share the same two
// tables.
os::testing::ScratchFolder& program() {
  static os::testing::ScratchFolder* folder = [] {
    auto* f = new os::testing::ScratchFolder;
    os::setProgramFolder(f->str());
    os::setWorkingFolder(f->str());
    bench::useBenchConfiguration(*f);
    // copy_file throws if the target exists; this works because the folder is new and the lambda
    // runs once.
    std::filesystem::copy_file(VELMAR_SOURCE_DIR "/resources/velbrows.ini", *f / "velbrows.ini");
    // The multi-band table sorts by STATUSMB, as it has one DSTATUS column per band and no single
    // one. The IOTA table below uses DSTATUS.
    makeResult(*f, "DXCCMBND.DBF", data::dxccMultiBandLayout(data::kNineBands), 340, "DxccDipl.CDX",
               "dxcc", "STATUSMB+DXCC", true);
    makeResult(*f, "IOTA_DPL.DBF", data::iotaResultLayout(), 1200, "IotaDipl.CDX", "iota",
               "DSTATUS+IOTA", false);
    // The globals name the tables made above, so they must match the file names passed to
    // makeResult.
    framework::SETGLOBAL(xbase::Symbol("GCDXCCFNAME"), xbase::Value("DXCCMBND.DBF"));
    framework::SETGLOBAL(xbase::Symbol("GCIOTAFNAME"), xbase::Value("IOTA_DPL.DBF"));
    shell::registerProgramClasses();
    awards::registerAwardWindowClasses();
    return f;
  }();
  return *folder;
}

void BM_OpenWindow(benchmark::State& state, const char* className) {
  program();
  gui::test::Driver driver;
  std::size_t rows = 0;
  for (auto _ : state) {
    auto w = gui::create<awards::AWARDDIPLOM>(nullptr, *awards::awardMember(className));
    w->SHOW();
    w->SET0ORDER();
    // Counts the rows held by the grid, not the 340 or 1,200 records of the table.
    rows = w->grid()->rows().size();
    w->destroy();
  }
  state.counters["rows shown"] = double(rows);
}
// The second argument only labels the case in the output; the third is passed on as className.
BENCHMARK_CAPTURE(BM_OpenWindow, dxcc9, "DXCCDIPLOM9")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenWindow, iota_list, "IOTADIPLOM")->Unit(benchmark::kMillisecond);

void BM_StatusSort(benchmark::State& state) {
  program();
  gui::test::Driver driver;
  auto w = gui::create<awards::AWARDDIPLOM>(nullptr, *awards::awardMember("IOTADIPLOM"));
  w->SHOW();
  w->SET0ORDER();
  // The window is not rebuilt between passes, so each switch starts from the order the previous
  // one left.
  for (auto _ : state) w->SWITCHINDEX();
  w->destroy();
}
BENCHMARK(BM_StatusSort)->Unit(benchmark::kMillisecond);

void BM_TopList(benchmark::State& state) {
  program();
  gui::test::Driver driver;
  auto w = gui::create<awards::AWARDDIPLOM>(nullptr, *awards::awardMember("DXCCDIPLOM9"));
  long total = 0;
  // Only the last element of the returned counts is kept, and it is reported as the confirmed
  // pairs.
  for (auto _ : state) total = awards::topListCounts(*w->server(), data::kNineBands).back();
  state.counters["confirmed pairs"] = double(total);
  w->destroy();
}
BENCHMARK(BM_TopList)->Unit(benchmark::kMillisecond);

void BM_WaeFigures(benchmark::State& state) {
  std::vector<awards::WaeEntity> entities;
  // The first member cycles through 0 to 12; the second is true for every ninth entry, which makes
  // 9 of the 80 (0, 9, ... 72).
  for (int i = 0; i < 80; ++i) entities.push_back({i % 13, i % 9 == 0});
  const std::vector<int> counters = {3, 20, 40, 12, 60, 8, 40, 5, 30, 2, 1, 0};
  for (auto _ : state) {
    awards::WaeFigures f = awards::waeFigures(counters, entities, false);
    benchmark::DoNotOptimize(f);
  }
}
// Pure arithmetic on vectors in memory, with no table or window, hence microseconds here.
BENCHMARK(BM_WaeFigures)->Unit(benchmark::kMicrosecond);

}  // namespace
