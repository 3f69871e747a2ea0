// Saving a contact from the QSO entry window into the generated 1,000,000-QSO log (bench/qso_log.h)
// with its thirteen orders: F4 up to the cleared form, the log shared as the window opens it. The
// log is copied once into a folder of its own, so that the kept log of the other benchmarks does
// not grow.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/qso_log.h"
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
#include "qso/entry/callinput.h"
#include "qso/qso_data_page.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace {

using xbase::Value;

void BM_SaveQsoToClearedForm(benchmark::State& state) {
  const std::string source = bench::qsoLog();
  os::testing::ScratchFolder program;
  for (const char* file : {"LOG.DBF", "LOG.cdx"})
    std::filesystem::copy_file(source + file, program.path() / file);
  const std::string previousFolder = os::programFolder();
  os::setProgramFolder(program.str());
  bench::useBenchConfiguration(program);
  shell::registerProgramClasses();
  qso::registerQsoClasses();
  settings::definitions() = settings::VEL_DEFINITIONS();
  data::setLogLocation(program.str() + "/", "LOG");
  table::createTable(program.str() + "/ROUNDQSO.DBF",
                     table::structureOf(data::postponeFileDefinition()));
  table::createTable(program.str() + "/VXQSLMGR.DBF",
                     table::structureOf(data::qslManagerFileDefinition()));
  {
    gui::test::Driver driver;
    qso::CALLINPUT* window = gui::create<qso::CALLINPUT>(nullptr).get();
    auto* page1 = dynamic_cast<qso::TABQSOIN*>(window->tabPage(1));
    if (!page1 || !window->oLogServer) {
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
      window->cAnalysedCall = call;
      window->QSO_DXCC_VAR->setTextValue("DL");
      window->QSO_QRG_VAR->setTextValue("14.195");
      window->QSO_MODE_VAR->setTextValue("SSB");
      window->QSO_NAME_VAR->setTextValue("Hans");
      page1->SETBAND(20);
      state.ResumeTiming();
      window->QSO_SPEICHERN_CLICK();
    }
    if (!driver.messageBoxes().empty()) state.SkipWithError("a message box came up");
    state.counters["log_records"] = double(window->oLogServer->lastRec());
    gui::destroyAllWindows();
  }
  framework::AXITGLOBAL();
  os::setProgramFolder(previousFolder);
}
BENCHMARK(BM_SaveQsoToClearedForm)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
