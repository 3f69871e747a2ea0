// The QSO entry window on the generated 1,000,000-QSO log (bench/qso_log.h) with its thirteen
// orders: opening it, leaving the callsign field with the whole analysis, and F4 up to the cleared
// form, the log shared as the window opens it; a save's CPU time and its syncs apart. The log is
// copied once into a folder of its own, so that the kept log of the other benchmarks does not grow.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/entry_program.h"
#include "bench/sync_clock.h"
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

// Fills the form as the operator leaves it before F4: the fast-input field in focus, a callsign
// analysed, frequency, mode, name and time typed.
void fillForm(qso::CALLINPUT& window, qso::TABQSOIN& page1, int n) {
  window.QSO_FASTIN_VAR->setFocus();
  const std::string call = "DL" + std::to_string(n % 10) + "XYZ";
  window.QSO_CALL_VAR->setTextValue(call);
  page1.SEPARATE_CALL(call);
  window.contact.cAnalysedCall = call;
  window.QSO_DXCC_VAR->setTextValue("DL");
  window.QSO_QRG_VAR->setTextValue("14.195");
  window.QSO_MODE_VAR->setTextValue("SSB");
  window.QSO_NAME_VAR->setTextValue("Hans");
  window.QSO_AZEIT_VAR->setTextValue("14:05");
  page1.SETBAND(20);
}

double processCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The wall time of the save is the benchmark's time; cpu_ms is the process's CPU time and
// sync_ms the wait in the syncs (syncs_per_save of them) of an average save. The first save
// after the window opened is timed apart (first_save_ms, first_save_cpu_ms), before the others.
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
    fillForm(*window, *page1, n++);
    auto wall = std::chrono::steady_clock::now();
    double cpu = processCpuMs();
    window->QSO_SPEICHERN_CLICK();
    state.counters["first_save_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count();
    state.counters["first_save_cpu_ms"] = processCpuMs() - cpu;
    double cpuMs = 0;
    bench::SyncClock& syncs = bench::syncClock();
    const std::int64_t syncsBefore = syncs.count;
    const double syncMsBefore = syncs.milliseconds();
    for (auto _ : state) {
      state.PauseTiming();
      fillForm(*window, *page1, n++);
      state.ResumeTiming();
      cpu = processCpuMs();
      window->QSO_SPEICHERN_CLICK();
      cpuMs += processCpuMs() - cpu;
    }
    const double saves = double(state.iterations());
    state.counters["cpu_ms"] = cpuMs / saves;
    state.counters["sync_ms"] = (syncs.milliseconds() - syncMsBefore) / saves;
    state.counters["syncs_per_save"] = double(syncs.count - syncsBefore) / saves;
    if (!driver.messageBoxes().empty()) state.SkipWithError("a message box came up");
    state.counters["log_records"] = double(window->tables.oLogServer->lastRec());
  }
}
BENCHMARK(BM_SaveQsoToClearedForm)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
