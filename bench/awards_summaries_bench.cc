// The summaries and lists on the generated 1,000,000-QSO log of bench/qso_log.h (real entity
// codes, 30 % DL, a quarter of the QSOs with a DOK) and a DOK table of 1,300 DL DOKs: the DXCC
// summary made to its filled dialog (target < 500 ms), the DOK summary for DL (< 1 s), the DXCC
// matrix over all bands, the DOK/OK matrix for DL and the DL top list to their files (< 1 s
// each), and opening a list dialog (< 100 ms).
//   VELMAR_BENCH_RECORDS=1000000 build/bench/awards_summaries_bench
#include <benchmark/benchmark.h>

#include "awards/summaries/doksum.h"
#include "awards/summaries/dxccsum.h"
#include "awards/summaries/matrix_dialogs.h"
#include "awards/summaries/summary_classes.h"
#include "awards/summaries/veldltoplist.h"
#include "bench/qso_log.h"
#include "platform/gui/listbox.h"
#include "platform/gui/test/driver.h"
#include "shell/app.h"

namespace {

// The program folder of bench/qso_log.h with the shipped tables and the DOK table.
os::testing::ScratchFolder& program() {
  static os::testing::ScratchFolder& folder = []() -> os::testing::ScratchFolder& {
    os::testing::ScratchFolder& f = bench::qsoLogProgram();
    bench::copyShippedTables(f);
    table::createTable(f / "dok.dbf", {{"DOK", 'C', 12, 0},
                                       {"DOK_NAME", 'C', 50, 0},
                                       {"DXCC", 'C', 5, 0},
                                       {"DISTRICT", 'C', 3, 0},
                                       {"FLAGS", 'C', 3, 0}});
    table::WorkArea dok;
    dok.use(f / "dok.dbf", {}, {.shared = false});
    for (char letter = 'A'; letter <= 'Z'; ++letter)
      for (int n = 0; n < 50; ++n) {
        dok.append();
        dok.fieldPut("DOK", xbase::Value(std::string(1, letter) + std::to_string(n)));
        dok.fieldPut("DXCC", xbase::Value("DL"));
      }
    gui::test::Driver driver;
    shell::registerProgramClasses();
    awards::registerSummaryClasses();
    return f;
  }();
  return folder;
}

// Made as the menu command makes it: the summaries count in their constructor.
template <class Dialog>
void BM_Summary(benchmark::State& state) {
  program();
  gui::test::Driver driver;
  for (auto _ : state) {
    auto d = gui::create<Dialog>(nullptr);
    d->destroy();
  }
}
BENCHMARK(BM_Summary<awards::summaries::DXCCSUM>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Summary<awards::summaries::DOKSUM>)->Unit(benchmark::kMillisecond)->UseRealTime();

template <class Dialog>
void BM_List(benchmark::State& state) {
  os::testing::ScratchFolder& folder = program();
  gui::test::Driver driver;
  auto d = gui::create<Dialog>(nullptr);
  if constexpr (std::is_same_v<Dialog, awards::summaries::VELDLTOPLIST>)
    static_cast<gui::ListBox*>(d->control("VELSTATSELBANDBOX"))->selectItem(5);  // 20 m
  for (auto _ : state) {
    std::filesystem::remove(folder / "DXC_LIST.TXT");
    std::filesystem::remove(folder / "DOK_LIST.TXT");
    std::filesystem::remove(folder / "TOP_LIST.TXT");
    d->VELSTATSTARTPB();
  }
  state.SetLabel(d->control("VELSTATSTATUSTXT")->caption());
  d->destroy();
}
BENCHMARK(BM_List<awards::summaries::VELDXCCLIST>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_List<awards::summaries::VELDOKLIST>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_List<awards::summaries::VELDLTOPLIST>)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening a list dialog: the same construction as the summaries', without a count.
BENCHMARK(BM_Summary<awards::summaries::VELDXCCLIST>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Summary<awards::summaries::VELDOKLIST>)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
