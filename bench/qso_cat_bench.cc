// One CAT reading as a link delivers it to the QSO entry window on the GUI thread: mode,
// frequency and S-meter by name, the focus handed back, and frequency and mode published to two
// other programs holding advise links on the DDE topic. The log is empty: a reading touches no
// table.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/qso_log.h"
#include "data/log_copies.h"
#include "data/log_file.h"
#include "data/log_location.h"
#include "data/small_tables.h"
#include "framework/global_store.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/ipc/testing/dde_fixture.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "qso/entry/callinput.h"
#include "qso/entry/tests/entry_station_peers.h"
#include "qso/qso_data_page.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/winshell.h"
#include "station/station_classes.h"

namespace {

using xbase::Symbol;
using xbase::Value;

void BM_CatReadingIntoEntryWindow(benchmark::State& state) {
  ipc::testing::RuntimeFolder runtime;
  os::testing::ScratchFolder program;
  const std::string previousFolder = os::programFolder();
  os::setProgramFolder(program.str());
  bench::useBenchConfiguration(program);
  shell::registerProgramClasses();
  qso::registerQsoClasses();
  station::registerStationClasses();
  settings::definitions() = settings::VEL_DEFINITIONS();
  data::setLogLocation(program.str() + "/", "LOG");
  {
    const std::string log = program.str() + "/LOG.DBF";
    table::createTable(log, table::structureOf(data::logFileDefinition()));
    table::WorkArea area;
    area.use(log, "", table::OpenOptions{false, false});
    table::createOrders(area, "", data::logOrderSpecs());
  }
  for (const auto& [file, definition] :
       {std::pair{"/ROUNDQSO.DBF", &data::postponeFileDefinition()},
        std::pair{"/VXQSLMGR.DBF", &data::qslManagerFileDefinition()}})
    table::createTable(program.str() + file, table::structureOf(*definition));
  {
    gui::test::Driver driver;
    auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    shell->CREATEQSXER();
    auto window = gui::create<qso::CALLINPUT>(shell.get());
    window->QSO_NAME_VAR->setFocus();
    driver.drain();
    const std::vector<std::string> items = {"FREQUENCY", "MODE"};
    qso::testing::AdviseClient first("VELMAR4WIN", "VELMAR_DATA", items),
        second("VELMAR4WIN", "VELMAR_DATA", items);
    if (!first.linked() || !second.linked()) state.SkipWithError("no advise link");
    const Value field = xbase::get(*window, Symbol("GETCUREDITFIELD"));
    const Value qrgs[] = {Value("14.074"), Value("14.076")};
    const Value modes[] = {Value("USB"), Value("LSB")};
    long n = 0;
    for (auto _ : state) {
      xbase::send(*window, Symbol("PUTMODEVALUE"), {modes[n & 1]});
      xbase::send(*window, Symbol("PUTQRGVALUE"), {qrgs[n & 1], Value(false)});
      xbase::send(*window, Symbol("PUTSMETERVALUE"), {Value("59")});
      xbase::send(*window, Symbol("SELTABCI"), {field});
      ++n;
    }
    state.counters["updates_seen"] = double(first.log.size() + second.log.size());
    window->destroy();
    shell->destroy();
    gui::destroyAllWindows();
  }
  framework::AXITGLOBAL();
  os::setProgramFolder(previousFolder);
}
BENCHMARK(BM_CatReadingIntoEntryWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
