// The serial CAT controller feeding the QSO entry window from simulated transceivers on
// pseudo-terminals: from the last byte of a CI-V transceive frame or a Kenwood auto-information
// answer to the frequency in the entry field (watcher, notification, answer check, delivery),
// one read request's round trip through the link's thread with its pauses on a test clock, and a
// Yaesu status block of 1636 bytes decoded and delivered without its wire time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/qso_log.h"
#include "data/log_copies.h"
#include "data/log_file.h"
#include "data/log_location.h"
#include "data/small_tables.h"
#include "framework/global_store.h"
#include "framework/waits.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/ipc/testing/dde_fixture.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "qso/entry/callinput.h"
#include "qso/qso_data_page.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/winshell.h"
#include "station/cat/catcontrol.h"
#include "station/cat/yaesu_byte.h"
#include "station/station_classes.h"
#include "station/testing/cat_settings.h"
#include "station/testing/cat_test_clock.h"
#include "station/testing/simulated_icom.h"
#include "station/testing/simulated_kenwood.h"
#include "station/testing/simulated_yaesu_byte.h"

namespace {

using namespace std::chrono_literals;

// A program folder with an empty log, the shell, an entry window and CAT on the transceiver.
class CatBench {
 public:
  // The transceiver of `maker` and `model` on `port`; the simulated Icom when none is given.
  explicit CatBench(bool readAuto, const char* maker = "ICOM", int model = 0x5C,
                    const std::string& port = "") {
    previousFolder_ = os::programFolder();
    os::setProgramFolder(program_.str());
    bench::useBenchConfiguration(program_);
    shell::registerProgramClasses();
    qso::registerQsoClasses();
    station::registerStationClasses();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d = station::testing::withModeTexts(settings::VEL_DEFINITIONS());
    data::setLogLocation(program_.str() + "/", "LOG");
    const std::string log = program_.str() + "/LOG.DBF";
    table::createTable(log, table::structureOf(data::logFileDefinition()));
    {
      table::WorkArea area;
      area.use(log, "", table::OpenOptions{false, false});
      table::createOrders(area, "", data::logOrderSpecs());
    }
    table::createTable(program_.str() + "/ROUNDQSO.DBF",
                       table::structureOf(data::postponeFileDefinition()));
    table::createTable(program_.str() + "/VXQSLMGR.DBF",
                       table::structureOf(data::qslManagerFileDefinition()));
    d.DEF_CPNY = maker;
    d.DEF_ADDR = model;
    d.DEF_COM1 = port.empty() ? rig.portPath() : port;
    d.DEF_BAUD1 = 9600;
    d.DEF_DBIT1 = 8;
    d.DEF_RVALUE = readAuto;
    d.DEF_COMRIG = true;
    shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    shell->STARTCAT();
    window = gui::create<qso::CALLINPUT>(shell.get());
    controller = dynamic_cast<station::cat::CATCONTROL*>(shell::catLinkOf(shell->OCAT()));
    if (controller) controller->putCallInput(window.get());
  }
  ~CatBench() {
    shell->STOPCAT();
    window->destroy();
    shell->destroy();
    gui::destroyAllWindows();
    framework::AXITGLOBAL();
    os::setProgramFolder(previousFolder_);
  }
  std::string qrgText() const { return window->QSO_QRG_VAR->currentText(); }

  ipc::testing::RuntimeFolder runtime;
  os::testing::ScratchFolder program_;
  gui::test::Driver driver;
  station::testing::SimulatedIcom rig;
  std::shared_ptr<shell::WINSHELL> shell;
  std::shared_ptr<qso::CALLINPUT> window;
  station::cat::CATCONTROL* controller = nullptr;

 private:
  std::string previousFolder_;
};

void BM_TransceiveFrameToEntryWindow(benchmark::State& state) {
  CatBench b(true);
  if (!b.controller) return state.SkipWithError("no CAT controller");
  const std::string frames[] = {
      b.rig.frame(std::string(1, '\0') + station::testing::SimulatedIcom::bcd(14'074'000), 0),
      b.rig.frame(std::string(1, '\0') + station::testing::SimulatedIcom::bcd(14'076'000), 0)};
  const std::string shown[] = {"14.074", "14.076"};
  long n = 0;
  for (auto _ : state) {
    const std::string& want = shown[n & 1];
    b.rig.pty().send(frames[n & 1]);
    b.driver.waitUntil([&] { return b.qrgText().rfind(want, 0) == 0; }, 1000ms);
    ++n;
  }
}
BENCHMARK(BM_TransceiveFrameToEntryWindow)->Unit(benchmark::kMicrosecond);

void BM_ReadRequestControllerWork(benchmark::State& state) {
  CatBench b(false);
  if (!b.controller) return state.SkipWithError("no CAT controller");
  // The read runs on the link's thread, which serves the transceiver at its pauses; the
  // figure is the whole round trip until the reading has reached the window.
  station::testing::CatTestClock waits([&](std::uint32_t ms) { b.rig.serve(ms == 300); });
  long n = 0;
  for (auto _ : state) {
    b.rig.hz = (n & 1) ? 14'074'000 : 14'076'000;
    if (!b.controller->GETQRGFROMXCVR()) return state.SkipWithError("no answer");
    if (!station::testing::settleCat(
            b.shell->OCAT(), [&] { b.driver.drain(); }, std::chrono::steady_clock::now() + 10s))
      return state.SkipWithError("not settled");
    ++n;
  }
}
BENCHMARK(BM_ReadRequestControllerWork)->Unit(benchmark::kMicrosecond);

void BM_KenwoodAutoInfoToEntryWindow(benchmark::State& state) {
  station::testing::SimulatedKenwood kenwood(2000);
  CatBench b(true, "KENWOOD", 2000, kenwood.portPath());
  if (!b.controller) return state.SkipWithError("no CAT controller");
  const std::string answers[] = {"FA00014074000;", "FA00014076000;"};
  const std::string shown[] = {"14.074", "14.076"};
  long n = 0;
  for (auto _ : state) {
    const std::string& want = shown[n & 1];
    kenwood.pty().send(answers[n & 1]);
    b.driver.waitUntil([&] { return b.qrgText().rfind(want, 0) == 0; }, 1000ms);
    ++n;
  }
}
BENCHMARK(BM_KenwoodAutoInfoToEntryWindow)->Unit(benchmark::kMicrosecond);

void BM_YaesuStatusBlockToEntryWindow(benchmark::State& state) {
  station::testing::SimulatedYaesuByte yaesu(1000);
  CatBench b(false, "YAESU", 1000, yaesu.portPath());
  if (!b.controller) return state.SkipWithError("no CAT controller");
  std::vector<std::uint8_t> blocks[2];
  for (int i = 0; i < 2; ++i) {
    yaesu.hz = i ? 14'076'000 : 14'074'000;
    const std::string s = yaesu.status();
    blocks[i].assign(s.begin(), s.end());
  }
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  long n = 0;
  for (auto _ : state) {
    b.controller->deliver(station::cat::CHECKYAESU(blocks[n & 1], "", d));
    ++n;
  }
  if (b.qrgText().rfind("14.07", 0) != 0) state.SkipWithError("not delivered");
}
BENCHMARK(BM_YaesuStatusBlockToEntryWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
