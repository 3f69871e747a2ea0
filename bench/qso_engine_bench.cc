// The QSO data page's look-ups in the log on a generated 1,000,000-QSO log with twelve bands (nine
// of them searched): the band scan of one award kind for the home entity (300,000 QSOs), the scans
// of all ten kinds each after its seek, the band-worked array and the previous-QSO search of a
// callsign with 200 earlier QSOs. `records_read` counts log records the scan read (0 expected).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/qso_log.h"
#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "qso/qso_data_page.h"
#include "radio/bands.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace {

using xbase::Value;

using bench::kBands;
using bench::qsoLog;
constexpr char kCall[] = "DL1ABC";

// The page on the log, hosted in a plain window with the entry controls it reads.
struct Page : bench::QsoPageHost {
  explicit Page(os::testing::ScratchFolder& program) {
    static bool registered = [] {
      shell::registerProgramClasses();
      qso::registerQsoClasses();
      return true;
    }();
    (void)registered;
    os::setProgramFolder(program.str());
    bench::useBenchConfiguration(program);
    settings::definitions().DEF_SMODE = true;
    data::setLogLocation(qsoLog(), "LOG");

    window = gui::create<gui::Window>(nullptr);
    host(*window);
    page->SETOCALL(kCall);
  }
  std::shared_ptr<gui::Window> window;
};

// Made once and left for the process's end: windows are not torn down after the window
// system's own statics.
Page& page() {
  static os::testing::ScratchFolder program;
  static Page* p = new Page(program);
  return *p;
}

void BM_ScanLogfileOneKind(benchmark::State& state) {
  Page& p = page();
  p.log->setOrder(Value("log2"));
  std::uint64_t reads = 0;
  for (auto _ : state) {
    p.page->CAPTINIT();
    const std::uint64_t before = table::WorkArea::recordReads();
    p.page->SCAN_LOGFILE(2, "DL   ");
    reads += table::WorkArea::recordReads() - before;
    benchmark::DoNotOptimize(p.page->workedState.BANDSTATUS);
  }
  p.log->setOrder(Value("log1"));
  state.counters["records_read"] = double(reads);
  state.SetLabel(p.page->workedState.BANDSTATUS);
}
BENCHMARK(BM_ScanLogfileOneKind)->Unit(benchmark::kMicrosecond);

// The ten kinds as the worked/confirmed search runs them: select the order, seek, scan.
void BM_SeekAndScanAllTenKinds(benchmark::State& state) {
  Page& p = page();
  const std::pair<std::uint32_t, const char*> kinds[] = {{2, "DL   "},
                                                         {6, "DL1  "},
                                                         {10, "DL   "},
                                                         {3, "14"},
                                                         {8, "DL1ABC    "},
                                                         {7, "EU-10"},
                                                         {4, "A1          DL   "},
                                                         {5, "JO62QM"},
                                                         {9, "JO62"},
                                                         {13, "TX"}};
  for (auto _ : state) {
    for (const auto& [kind, key] : kinds) {
      p.page->CAPTINIT();
      p.log->setOrder(Value("log" + std::to_string(kind)));
      if (p.log->seek(Value(key))) p.page->SCAN_LOGFILE(kind, key);
    }
    p.log->setOrder(Value("log1"));
  }
}
BENCHMARK(BM_SeekAndScanAllTenKinds)->Unit(benchmark::kMicrosecond);

void BM_UpdateQrgArr(benchmark::State& state) {
  Page& p = page();
  for (auto _ : state) p.page->UPDATEQRGARR(1);
}
BENCHMARK(BM_UpdateQrgArr)->Unit(benchmark::kMicrosecond);

void BM_CallSuch(benchmark::State& state) {
  Page& p = page();
  for (auto _ : state) p.page->CALL_SUCH();
}
BENCHMARK(BM_CallSuch)->Unit(benchmark::kMicrosecond);

}  // namespace
