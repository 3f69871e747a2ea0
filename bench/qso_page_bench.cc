// The QSO data page's callsign analysis on the generated 1,000,000-QSO log (bench/qso_log.h) with
// the shipped reference tables: FIND_DDLZ of all ten award kinds, each seek and band scan with its
// row, and one whole analysis of a callsign as the entry window runs it when the field is left
// (SEPARATE_CALL, then CALL_CHECK with the entity look-up, every watched row and the
// previous-QSO search of a callsign with 200 earlier QSOs).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/qso_log.h"
#include "data/dxcc_list_file.h"
#include "data/log_location.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/xbase/class_registry.h"
#include "qso/qso_data_page.h"
#include "radio/bands.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace {

using xbase::Value;

// The entry window as far as the analysis reads it back: the information group by name.
class BenchEntryWindow : public gui::Window {
 public:
  using gui::Window::Window;
  xbase::Symbol className() const override {
    static const xbase::Symbol name("QSOBENCHWINDOW");
    return name;
  }
  std::map<std::string, std::string> info;
};

void registerBenchWindow() {
  auto def = xbase::defineClass<BenchEntryWindow>("QSOBENCHWINDOW");
  def.inherits("WINDOW");
  for (const char* part : {"LAND", "WAZ", "CN", "ITU", "DXCC", "WAE", "WPX", "TIME", "BEAM"}) {
    const std::string key = part;
    def.assign("PUT" + key + "VAR", [key](BenchEntryWindow& w, std::string v) { w.info[key] = v; });
    def.method("GET" + key + "VAR", [key](BenchEntryWindow& w) { return w.info[key]; });
  }
}

struct AnalysedPage : bench::QsoPageHost {
  explicit AnalysedPage(os::testing::ScratchFolder& program) {
    shell::registerProgramClasses();
    qso::registerQsoClasses();
    registerBenchWindow();
    os::setProgramFolder(program.str());
    bench::copyShippedTables(program);
    bench::useBenchConfiguration(program);
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_SDXC = d.DEF_SWPX = d.DEF_SWAE = d.DEF_SWAZ = d.DEF_SCALL = d.DEF_SIOTA = d.DEF_SDOK =
        d.DEF_SLOC = d.DEF_SSQR = d.DEF_SWAS = true;
    d.DEF_SRZ = true;
    d.DEF_CD_NOT_USED = true;
    d.DEF_LOC = "JO31AA";
    d.DEF_EIGLG = 6.5;
    d.DEF_EIGBR = 51;
    data::setLogLocation(bench::qsoLog(), "LOG");

    window = gui::create<BenchEntryWindow>(nullptr);
    host(*window, {{13, "A01"}, {16, "EU-10"}, {20, "TX"}});  // DOK, IOTA, US state
    window->info["DXCC"] = "DL   ";
    window->info["WPX"] = "DL1  ";
    window->info["WAE"] = "DL   ";
  }
  std::shared_ptr<BenchEntryWindow> window;
};

// Made once and left for the process's end, as the windows' statics outlive the benchmarks.
AnalysedPage& analysed() {
  static os::testing::ScratchFolder program;
  static AnalysedPage* p = new AnalysedPage(program);
  return *p;
}

void BM_FindDdlzAllTenKinds(benchmark::State& state) {
  AnalysedPage& p = analysed();
  const std::pair<int, const char*> kinds[] = {
      {2, "DL"},    {6, "DL1  "}, {10, "DL"},    {3, "14"},     {8, "DL1ABC"},
      {7, "EU-10"}, {4, "A01"},   {5, "JO62QM"}, {9, "JO62QM"}, {13, "TX"}};
  for (auto _ : state)
    for (const auto& [code, value] : kinds) p.page->FIND_DDLZ(value, code, false);
  state.SetLabel(p.page->workedState.BANDSTATUS);
}
BENCHMARK(BM_FindDdlzAllTenKinds)->Unit(benchmark::kMicrosecond);

void BM_WholeAnalysis(benchmark::State& state) {
  AnalysedPage& p = analysed();
  for (auto _ : state) {
    // A new QSO each time, so every run is a first analysis with the entity looked up.
    p.page->PUT_CSAVECALL(std::string(qso::kCallWidth, ' '));
    p.edits[0]->setTextValue("DL1ABC/P");
    p.page->SEPARATE_CALL("DL1ABC/P");
    p.page->CALL_CHECK(true);
  }
  state.SetLabel(p.window->info["LAND"]);
}
BENCHMARK(BM_WholeAnalysis)->Unit(benchmark::kMicrosecond);

}  // namespace
