// REFRESHQSOIN on the generated 1,000,000-QSO log: the worked/confirmed grid of the QSO data
// page rebuilt and every search switch on, for an analysed callsign with earlier QSOs, as after
// the search settings or the grid colours changed.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/entry_program.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/strings.h"

namespace {

void BM_RefreshQsoData(benchmark::State& state) {
  bench::EntryProgram program;
  gui::test::Driver driver;
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_SDXC = d.DEF_SWAZ = d.DEF_SDOK = d.DEF_SCALL = d.DEF_SWPX = d.DEF_SWAE = d.DEF_SIOTA =
      d.DEF_SLOC = d.DEF_SSQR = true;
  qso::CALLINPUT* window = gui::create<qso::CALLINPUT>(nullptr).get();
  window->QSO_CALL_VAR->setFocus();
  window->QSO_CALL_VAR->setText("DL1ABC");
  window->QSO_NAME_VAR->setFocus();
  driver.drain();
  window->setEntryText(qso::kFieldLocator, "JO30RN");
  window->setEntryText(qso::kFieldDok, "G01");
  window->setEntryText(qso::kFieldIota, "EU-001");
  if (xbase::TRIM(window->QSO_DXCC_VAR->textValue()).empty())
    state.SkipWithError("the callsign was not analysed");
  for (auto _ : state) window->REFRESHQSOIN();
  // Letters the searches left in the grid: none would mean nothing was searched.
  int marked = 0;
  if (auto* page = dynamic_cast<qso::TABQSOIN*>(window->tabPage(1)))
    for (const xbase::Value& row : page->workedState.MATRIXROWS.items())
      for (std::size_t n = 2; n <= row.asArray().size(); ++n)
        marked += xbase::TRIM(row.asArray().at(n).asString()).empty() ? 0 : 1;
  state.counters["marked_cells"] = marked;
  state.counters["message_boxes"] = double(driver.messageBoxes().size());
}
BENCHMARK(BM_RefreshQsoData)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
