// The manual transceiver window and the rig daemon link: opening the window (layout, controls,
// the opening steps), and one poll of a running rigctld on loopback (mode, then frequency) with
// the delivery to both registered windows, the answers waited for on the loop.
#include <benchmark/benchmark.h>

#include "framework/global_store.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "station/links/rigctld_link.h"
#include "station/station_classes.h"
#include "station/testing/cat_settings.h"
#include "station/testing/recording_windows.h"
#include "station/testing/rigctld_daemon.h"
#include "station/transceiver/transceiver.h"

namespace {

void BM_OpenTransceiverWindow(benchmark::State& state) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  station::registerStationClasses();
  settings::definitions() = station::testing::withModeTexts();
  for (auto _ : state) {
    auto window = gui::create<station::transceiver::TRANSCEIVER>(nullptr);
    benchmark::DoNotOptimize(window.get());
    state.PauseTiming();
    window->destroy();
    state.ResumeTiming();
  }
  gui::destroyAllWindows();
  framework::AXITGLOBAL();
}
BENCHMARK(BM_OpenTransceiverWindow)->Unit(benchmark::kMicrosecond);

void BM_RigctldPollTick(benchmark::State& state) {
  station::testing::Daemon daemon;
  if (!daemon.ready()) return state.SkipWithError("rigctld did not start");
  gui::test::Driver driver;
  station::registerStationClasses();
  station::testing::registerRecordingWindow("CATTESTENTRY");
  station::testing::registerRecordingWindow("CATTESTMANUAL");
  station::testing::registerRecordingPage();
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d = station::testing::withModeTexts();
  d.DEF_RIGCTLD_HOST = "127.0.0.1";
  d.DEF_RIGCTLD_PORT = daemon.port();
  auto link = gui::create<station::links::RIGCTLDLINK>(nullptr);
  auto entry =
      gui::create<station::testing::RecordingWindow>(nullptr, xbase::Symbol("CATTESTENTRY"));
  auto manual =
      gui::create<station::testing::RecordingWindow>(nullptr, xbase::Symbol("CATTESTMANUAL"));
  link->putCallInput(entry.get());
  link->putTransceiver(manual.get());
  for (auto _ : state) {
    link->readMode();
    link->readQrg();
    // The answers come from the link's thread; the loop delivers them.
    driver.waitUntil([&] { return link->settled(); }, std::chrono::seconds(10));
    if (station::testing::deliveries().empty()) return state.SkipWithError("nothing delivered");
    station::testing::deliveries().clear();
  }
  link->end();
  gui::destroyAllWindows();
  framework::AXITGLOBAL();
}
BENCHMARK(BM_RigctldPollTick)->Unit(benchmark::kMicrosecond);

}  // namespace
