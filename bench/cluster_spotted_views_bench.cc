// The spotted-entity views on the generated 1,000,000-QSO log (bench/qso_log.h): one matrix
// look-up of the home entity (300,000 QSOs over twelve bands, far more than the 5,000 of the
// target), opening the matrix window with its first look-up, and scoping the worked-callsign
// list to a call with its key count.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/qso_log.h"
#include "cluster/cluster_classes.h"
#include "cluster/dxcc_matrix.h"
#include "cluster/spot_matrix.h"
#include "cluster/worked_calls.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/table/work_area.h"
#include "radio/bands.h"
#include "settings/config_file.h"
#include "shell/app.h"

namespace {

const browse::MatrixModes kModes{"SSB     ", "CW      ", "RTTY    "};

// The program folder on the generated log, every band a packet search band.
void prepare() {
  static const bool ready = [] {
    shell::registerProgramClasses();
    cluster::registerClusterClasses();
    bench::qsoLogProgram();
    framework::INIFILE(settings::configurationPath())
        .writeString("packet_search_bands", "AllBands", "1");
    radio::velBands().CREATEBANDSARRAY();
    return true;
  }();
  (void)ready;
}

cluster::WatchedBands allBands() {
  cluster::WatchedBands bands;
  for (int b : bench::kBands) {
    bands.bands.push_back(b);
    bands.watched.push_back(true);
  }
  return bands;
}

void BM_MatrixLookUpOfTheHomeEntity(benchmark::State& state) {
  prepare();
  const cluster::WatchedBands bands = allBands();
  const std::uint64_t readsBefore = table::WorkArea::recordReads();
  cluster::SpotMatrixLookup found;
  for (auto _ : state)
    found = cluster::lookUpSpotMatrix(cluster::kSpotDxcc, "DL   ", std::nullopt, kModes, bands);
  state.counters["records_read"] =
      static_cast<double>(table::WorkArea::recordReads() - readsBefore) /
      static_cast<double>(state.iterations());
  state.SetLabel("SSB " + found.cells[0] + " CW " + found.cells[1]);
}
BENCHMARK(BM_MatrixLookUpOfTheHomeEntity)->Unit(benchmark::kMillisecond);

void BM_OpenTheMatrix(benchmark::State& state) {
  prepare();
  auto owner = gui::create<gui::Window>(nullptr);
  for (auto _ : state) {
    auto matrix = gui::create<cluster::DXCCMATRIX>(owner.get());
    matrix->PUTDXCC("DL   ");
    matrix->PUTWAZ("14");
    matrix->DXCCPB();
    matrix->show(gui::SW_SHOWNORMAL);
    matrix->destroy();
  }
}
BENCHMARK(BM_OpenTheMatrix)->Unit(benchmark::kMillisecond);

void BM_ScopeTheWorkedList(benchmark::State& state) {
  prepare();
  auto owner = gui::create<gui::Window>(nullptr);
  auto worked = gui::create<cluster::PKTWORKEDCALLUPDATE>(owner.get());
  worked->show(gui::SW_SHOWNORMAL);
  for (auto _ : state) worked->SETSCOPE("DL1ABC    ", " 20");
  state.SetLabel(worked->caption());
  worked->destroy();
}
BENCHMARK(BM_ScopeTheWorkedList)->Unit(benchmark::kMillisecond);

}  // namespace
