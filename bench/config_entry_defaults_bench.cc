// The search defaults saved while the QSO entry window is open on the generated 1,000,000-QSO log
// (target < 100 ms): both sections written, the band table's search bands re-read, and the
// window's look-ups run again for an analysed callsign with earlier QSOs, every search on.
#include <benchmark/benchmark.h>

#include "bench/entry_program.h"
#include "config/config_classes.h"
#include "config/k_vorein.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/strings.h"
#include "shell/winshell.h"

namespace {

void BM_SearchDefaultsSaveWithEntryOpen(benchmark::State& state) {
  bench::EntryProgram program;
  config::registerConfigClasses();
  gui::test::Driver driver;
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_SDXC = d.DEF_SWAZ = d.DEF_SDOK = d.DEF_SCALL = d.DEF_SWPX = d.DEF_SWAE = d.DEF_SIOTA =
      d.DEF_SLOC = d.DEF_SSQR = d.DEF_SRZ = true;
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  shell->setRect({0, 0, 1000, 760});
  shell->show(gui::SW_SHOWNORMAL);
  auto* window = gui::create<qso::CALLINPUT>(shell.get()).get();
  window->show(gui::SW_SHOWNORMAL);
  window->QSO_CALL_VAR->setFocus();
  window->QSO_CALL_VAR->setText("DL1ABC");
  window->QSO_NAME_VAR->setFocus();
  driver.drain();
  if (xbase::TRIM(window->QSO_DXCC_VAR->textValue()).empty())
    state.SkipWithError("the callsign was not analysed");
  if (shell->GETCHILD(xbase::Symbol("CALLINPUT")) != window)
    state.SkipWithError("the shell does not know the entry window");
  for (auto _ : state) {
    state.PauseTiming();
    auto dialog = gui::create<config::K_VOREIN>(shell.get());
    state.ResumeTiming();
    driver.run([&] { dialog->K_VOREIN_PB(); });
    state.PauseTiming();
    if (!dialog->ended()) state.SkipWithError("the save failed");
    dialog->destroy();
    state.ResumeTiming();
  }
  state.counters["message_boxes"] = double(driver.messageBoxes().size());
}
BENCHMARK(BM_SearchDefaultsSaveWithEntryOpen)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
