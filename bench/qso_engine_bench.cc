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

#include "bench/generated_log.h"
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

constexpr int kBands[] = {160, 80, 60, 40, 30, 20, 17, 15, 12, 10, 6, 2};
constexpr char kCall[] = "DL1ABC";

// VELMAR_BENCH_RECORDS, else 1,000,000, as the other benchmarks size their log.
std::uint32_t benchRecords() {
  const char* n = std::getenv("VELMAR_BENCH_RECORDS");
  return n ? static_cast<std::uint32_t>(std::max(1000, std::atoi(n))) : 1000000;
}

// The generated QSOs with twelve bands, every third-and-a-bit QSO from the home entity "DL" and
// every 5,000th with DL1ABC; made once with the thirteen log orders and kept like cachedLog.
std::string qsoLog() {
  namespace fs = std::filesystem;
  const std::uint32_t records = benchRecords();
  const char* root = std::getenv("VELMAR_BENCH_DATA");
  fs::path base =
      root ? fs::path(root) : fs::read_symlink("/proc/self/exe").parent_path() / "bench-data";
  fs::path dir = base / ("qso-log-" + std::to_string(records));
  if (fs::exists(dir / "ready")) return dir.string() + "/";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::fprintf(stderr, "making a %u-QSO log in %s\n", records, dir.c_str());
  const std::string path = (dir / "LOG.DBF").string();
  if (!table::createTable(path, table::structureOf(data::logFileDefinition()))) std::abort();
  table::WorkArea w;
  w.use(path, {}, {.shared = false});
  char band[8];
  bench::appendGeneratedQsos(w, records, [&](std::uint32_t r, const bench::GeneratedQso&) {
    std::snprintf(band, sizeof band, "%3d", kBands[(r * 7) % 12]);
    w.fieldPutRaw(w.fieldPos("BAND"), band);
    if (r % 10 < 3) {
      w.fieldPutRaw(w.fieldPos("DXCC"), "DL   ");
      w.fieldPutRaw(w.fieldPos("WAE"), "DL   ");
    }
    if (r % (records / 200) == 1) {
      w.fieldPutRaw(w.fieldPos("CALLSIGN"), "DL1ABC    ");
      w.fieldPutRaw(w.fieldPos("DXCC"), "DL   ");
    }
  });
  std::vector<table::OrderSpec> specs;
  for (const data::LogOrder& o : data::logOrders())
    specs.emplace_back(std::string(o.name), std::string(o.key), "", o.unique);
  if (table::createOrders(w, "", specs) != table::CreateResult::kOk) std::abort();
  if (!w.commit()) std::abort();
  w.close();
  std::ofstream(dir / "ready") << records << "\n";
  return dir.string() + "/";
}

// The page on the log, hosted in a plain window with the entry controls it reads.
struct Page {
  explicit Page(os::testing::ScratchFolder& program) {
    static bool registered = [] {
      shell::registerProgramClasses();
      qso::registerQsoClasses();
      return true;
    }();
    (void)registered;
    os::setProgramFolder(program.str());
    std::filesystem::create_directories(program.path() / "VelCfg");
    framework::setActiveConfiguration("Bench");
    std::string config = "[velmar_freq_values]\n";
    const char* edges[] = {"1.8-2",       "3.5-3.8",  "5.3-5.4",       "7-7.2",
                           "10.1-10.15",  "14-14.35", "18.068-18.168", "21-21.45",
                           "24.89-24.99", "28-29.7",  "50-52",         "144-146"};
    for (int i = 0; i < 12; ++i)
      config += "Band" + std::to_string(kBands[i]) + "m=" + std::to_string(kBands[i]) + ":" +
                edges[i] + "\n";
    config += "[velmar_search_bands]\n";
    for (int b : {160, 80, 40, 30, 20, 17, 15, 12, 10})
      config += "Band" + std::to_string(b) + "=" + std::to_string(b) + "\n";
    program.write("VelCfg/Bench.cfg", config);
    framework::SETGLOBAL(xbase::Symbol("VELMARINIFILE"),
                         std::make_shared<framework::INIFILE>(settings::configurationPath()));
    radio::velBands().CREATEBANDSARRAY();
    settings::definitions().DEF_SMODE = true;
    data::setLogLocation(qsoLog(), "LOG");

    window = gui::create<gui::Window>(nullptr);
    xbase::Array controls;
    for (int i = 0; i < 24; ++i) {
      edits.push_back(gui::create<gui::Edit>(window.get(), 0));
      controls.items().push_back(Value::checked(*edits.back()));
    }
    edits[2]->setTextValue("SSB");      // mode
    edits[12]->setTextValue("JO62QM");  // locator
    page = gui::create<qso::TABQSOIN>(window.get());
    page->PUT_CALLOBJ(controls);
    log = std::make_shared<data::LOG_FILE>(Value(true));
    page->PUT_QSODB(log.get());
    page->SETOCALL(kCall);
  }
  std::shared_ptr<gui::Window> window;
  std::vector<std::shared_ptr<gui::Edit>> edits;
  std::shared_ptr<qso::TABQSOIN> page;
  std::shared_ptr<data::LOG_FILE> log;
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
    benchmark::DoNotOptimize(p.page->BANDSTATUS);
  }
  p.log->setOrder(Value("log1"));
  state.counters["records_read"] = double(reads);
  state.SetLabel(p.page->BANDSTATUS);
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
