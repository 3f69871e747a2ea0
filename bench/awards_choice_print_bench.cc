// The DXCC list window over a "New" all-band result of the generated 1,000,000-QSO log of
// bench/qso_log.h (headless): the alternate QSO choice of the home entity on one band, from the
// menu command to the dialog filled (it stops at 1,000 lines; target < 20 ms), and the print of
// every row with the shipped dxccAll.rpt up to its preview with the first page painted
// (target < 300 ms).
//   build/bench/awards_choice_print_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "awards/dxcc_evaluation.h"
#include "awards/windows/award_dialogs.h"
#include "awards/windows/award_members.h"
#include "awards/windows/award_window.h"
#include "bench/award_program.h"
#include "bench/qso_log.h"
#include "data/log_location.h"
#include "framework/global_store.h"
#include "platform/gui/buttons.h"
#include "platform/gui/raster_canvas.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/report/preview_window.h"
#include "platform/xbase/strings.h"
#include "shell/app.h"

namespace {

namespace fs = std::filesystem;
using xbase::Symbol;
using xbase::Value;

// The program folder with the shipped tables and list forms, the bench configuration, the log
// and a new all-band DXCC evaluation of it (its result table and evaluation index); made once.
os::testing::ScratchFolder& program() {
  static os::testing::ScratchFolder* folder = [] {
    auto* f = bench::newAwardProgram(bench::qsoLog());
    fs::copy(VELMAR_SOURCE_DIR "/resources/LST_FORM", *f / "LST_FORM", fs::copy_options::recursive);
    awards::DxccEvaluation dxcc;
    dxcc.fields().BANDCODES = {0, -1, -5, -9};
    for (int band : radio::velBands().GETACTIVEBANDS()) dxcc.fields().BANDCODES.push_back(band);
    if (!dxcc.EVALUATEDXCC(1, 1, "Mixed", false, "New", "")) std::abort();
    framework::SETGLOBAL(Symbol("GCDXCCFNAME"), Value("DXCC_DPL.DBF"));
    return f;
  }();
  return *folder;
}

std::shared_ptr<awards::AWARDDIPLOM> dxccWindow() {
  auto w = gui::create<awards::AWARDDIPLOM>(nullptr, *awards::awardMember("DXCCDIPLOM"));
  w->setCaption("DXCC Award, Mode: Mixed, Band: MixedAll");
  return w;
}

void BM_AlternateChoiceOfTheHomeEntityOnOneBand(benchmark::State& state) {
  program();
  gui::test::Driver driver;
  auto w = dxccWindow();
  table::DbServer* s = w->server();
  for (s->goTop(); !s->eof(); s->skip())
    if (xbase::TRIM(s->fieldGet(Value("DXCC")).asString()) == "DL") break;
  if (s->eof()) state.SkipWithError("no row of the home entity");
  w->state().selectedBand = 3;  // a single band: the row's own
  int lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    driver.expectDialog(Symbol("ALTERNATECALL"), [&](gui::DialogWindow& d) {
      lines = static_cast<int>(static_cast<awards::ALTERNATECALL&>(d).lines().size());
      d.close();
    });
    state.ResumeTiming();
    driver.run([&] { w->_ALTERNATECALL(); });
  }
  if (!driver.expectationsMet()) state.SkipWithError("the choice did not open");
  state.counters["lines"] = lines;
  w->queryClose();
  w->destroy();
}
BENCHMARK(BM_AlternateChoiceOfTheHomeEntityOnOneBand)->Unit(benchmark::kMillisecond);

void BM_PrintPreviewFirstPageOfTheDxccList(benchmark::State& state) {
  os::testing::ScratchFolder& f = program();
  gui::test::Driver driver;
  auto w = dxccWindow();
  int pages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    driver.expectDialog(Symbol("SELQSOTOPRINT"), [](gui::DialogWindow& d) {
      static_cast<awards::SELQSOTOPRINT&>(d).SELQSOSTARTPB();  // "all", as preselected
    });
    driver.expectFileDialog({f / "LST_FORM/dxccAll.rpt"});
    driver.expectDialog(Symbol("RPPREVIEW"), [&](gui::DialogWindow& d) {
      auto& preview = static_cast<report::PreviewWindow&>(d);
      pages = static_cast<int>(preview.document().pages.size());
      // The first page painted as the preview shows it.
      gui::RasterCanvas canvas(d.size());
      preview.expose(canvas, {0, 0, d.size().width, d.size().height});
      d.endDialog(gui::IDCANCEL);
    });
    state.ResumeTiming();
    driver.run([&] { w->DIPL_PRINT(); });
  }
  if (!driver.expectationsMet()) state.SkipWithError("the preview did not open");
  state.counters["pages"] = pages;
  state.counters["rows"] = w->server()->lastRec();
  w->queryClose();
  w->destroy();
}
BENCHMARK(BM_PrintPreviewFirstPageOfTheDxccList)->Unit(benchmark::kMillisecond);

}  // namespace
