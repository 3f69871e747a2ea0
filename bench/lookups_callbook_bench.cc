// The callbook window's search headless (the test driver as host) on the CD fakes: CD_SRCH asks
// the RACB and HamCall sources, marks their buttons and shows the first ranked (target < 5 ms).
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/global_store.h"
#include "lookups/callbookcd.h"
#include "lookups/testing/callbook_fakes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace {

// Times the CD_SRCH calls alone: the folders, fakes, settings and window are made before the loop,
// and the result is checked once after it, so neither enters the figure.
void BM_CallbookWindowSearch(benchmark::State& state) {
  os::testing::ScratchFolder scratch;
  os::setProgramFolder(scratch.str() + "/");
  os::setWorkingFolder(scratch.str());
  shell::registerProgramClasses();
  lookups::registerCallbookWindow();
  auto racb = std::make_shared<lookups::testing::TableRacb>();
  auto hamCall = std::make_shared<lookups::testing::TableHamCall>();
  // The RACB fake is keyed in lower case and the HamCall fake in upper case, although the search
  // passes W1AW; keep each spelling when adding calls.
  racb->answers["w1aw"] = lookups::testing::racbAnswer(
      {{2, "JOHN DOE, NEWINGTON"}, {4, "NEWINGTON"}, {6, "CT"}, {13, "HARTFORD"}});
  hamCall->answers["W1AW"] =
      lookups::testing::hamCallAnswer({{4, "HIRAM"}, {11, "BOSTON"}, {12, "MA"}, {28, "K1MGR"}});
  radio::CallbookLibraryGuard libraries(racb, hamCall);
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_CD_RACB_INST = d.DEF_CD_HAMCALL_INST = true;
  d.DEF_CD_QRZ_INST = false;
  d.DEF_CD_SORDER = "";
  framework::SETGLOBAL(xbase::Symbol("GCCD_PATH"), xbase::Value(scratch.str() + "/cd/"));
  gui::test::Driver driver;
  auto w = gui::create<lookups::CALLBOOKCD>(nullptr);
  w->show(gui::SW_SHOWNORMAL);
  for (auto _ : state) w->CD_SRCH("W1AW");
  if (w->callsign() != "W1AW" || w->shown().name.empty()) state.SkipWithError("nothing shown");
  // Destroyed by hand while the library guard and the scratch folder, declared earlier, still
  // exist.
  w->destroy();
  gui::destroyAllWindows();
  // The program folder is a process-wide setting and must not go on naming the scratch folder
  // after this function ends.
  os::setProgramFolder("");
}
BENCHMARK(BM_CallbookWindowSearch)->Unit(benchmark::kMillisecond);

}  // namespace
