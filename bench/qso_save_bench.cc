// The QSO entry window on the generated 1,000,000-QSO log (bench/qso_log.h) with its thirteen
// orders: opening it, leaving the callsign field with the whole analysis, and F4 up to the cleared
// form, the log shared as the window opens it. The log is copied once into a folder of its own,
// so that the kept log of the other benchmarks does not grow.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/entry_program.h"
#include "data/log_copies.h"
#include "data/log_file.h"
#include "data/log_location.h"
#include "data/small_tables.h"
#include "framework/global_store.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/qso_data_page.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace {

using bench::EntryProgram;
using xbase::Value;

void BM_OpenEntryWindow(benchmark::State& state) {
  EntryProgram program;
  gui::test::Driver driver;
  for (auto _ : state) {
    qso::CALLINPUT* window = gui::create<qso::CALLINPUT>(nullptr).get();
    benchmark::DoNotOptimize(window);
    state.PauseTiming();
    if (!window->tables.oLogServer) state.SkipWithError("the entry window has no log");
    window->destroy();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenEntryWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LeaveCallsignFieldWithAnalysis(benchmark::State& state) {
  EntryProgram program;
  gui::test::Driver driver;
  qso::CALLINPUT* window = gui::create<qso::CALLINPUT>(nullptr).get();
  // Callsigns of the log and new ones, so that some have earlier QSOs and some none.
  const char* calls[] = {"DL1ABC", "W1AW", "JA1XYZ", "F5ZZ", "UA9ABC", "VK2DEF", "EA8/DL1ABC/P"};
  int n = 0, analysed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    window->QSO_CALL_VAR->setFocus();
    driver.drain();
    window->QSO_CALL_VAR->setText(calls[n++ % std::size(calls)]);
    state.ResumeTiming();
    window->QSO_NAME_VAR->setFocus();
    driver.drain();
    state.PauseTiming();
    if (xbase::TRIM(window->QSO_DXCC_VAR->textValue()) != "") ++analysed;
    state.ResumeTiming();
  }
  state.counters["with_entity"] = double(analysed);
  state.counters["message_boxes"] = double(driver.messageBoxes().size());
}
BENCHMARK(BM_LeaveCallsignFieldWithAnalysis)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_SaveQsoToClearedForm(benchmark::State& state) {
  EntryProgram program;
  {
    gui::test::Driver driver;
    qso::CALLINPUT* window = gui::create<qso::CALLINPUT>(nullptr).get();
    auto* page1 = dynamic_cast<qso::TABQSOIN*>(window->tabPage(1));
    if (!page1 || !window->tables.oLogServer) {
      state.SkipWithError("the entry window has no log or no page 1");
      return;
    }
    int n = 0;
    for (auto _ : state) {
      state.PauseTiming();
      // F4 from the fast-input field of a form whose callsign was analysed.
      window->QSO_FASTIN_VAR->setFocus();
      const std::string call = "DL" + std::to_string(n++ % 10) + "XYZ";
      window->QSO_CALL_VAR->setTextValue(call);
      page1->SEPARATE_CALL(call);
      window->contact.cAnalysedCall = call;
      window->QSO_DXCC_VAR->setTextValue("DL");
      window->QSO_QRG_VAR->setTextValue("14.195");
      window->QSO_MODE_VAR->setTextValue("SSB");
      window->QSO_NAME_VAR->setTextValue("Hans");
      window->QSO_AZEIT_VAR->setTextValue("14:05");
      page1->SETBAND(20);
      state.ResumeTiming();
      window->QSO_SPEICHERN_CLICK();
    }
    if (!driver.messageBoxes().empty()) state.SkipWithError("a message box came up");
    state.counters["log_records"] = double(window->tables.oLogServer->lastRec());
  }
}
BENCHMARK(BM_SaveQsoToClearedForm)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
