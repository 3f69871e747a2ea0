// The locator and beam maps: the locator map of the generated 1,000,000-QSO log of
// bench/qso_log.h from Start to the last command (target < 2 s), the beam map of a 10,000-QSO
// search result (< 300 ms), drawing 2,000 squares over EUROPA in our own map program (< 200 ms)
// and opening either dialog (< 100 ms). The commands go to the recording map program, so the
// times are velmar's own.
//   VELMAR_BENCH_RECORDS=1000000 build/bench/awards_maps_bench
#include <benchmark/benchmark.h>

#include <memory>

#include "awards/maps/euroloc_display.h"
#include "awards/maps/europastat.h"
#include "awards/maps/map_classes.h"
#include "awards/maps/program/coastlines.h"
#include "awards/maps/program/map_output.h"
#include "bench/qso_log.h"
#include "data/log_file.h"
#include "data/log_location.h"
#include "platform/gui/listbox.h"
#include "platform/gui/test/driver.h"
#include "platform/ipc/testing/fake_programs.h"
#include "platform/os/folders.h"
#include "platform/table/create.h"
#include "settings/settings.h"
#include "settings/settings_colours.h"
#include "shell/app.h"

namespace {

using awards::maps::EUROLOCDISPLAY;

// The static initialiser runs on the first call only, so the tables are copied and the map
// settings written once, before a timed loop starts. Later calls just return the same shared
// folder.
os::testing::ScratchFolder& program() {
  static bool once = [] {
    bench::copyShippedTables(bench::qsoLogProgram());
    settings::initialMapValues(settings::definitions());
    return true;
  }();
  (void)once;
  // The static exists for its side effects; this use keeps the compiler from warning about an
  // unused variable.
  return bench::qsoLogProgram();
}

// The recording map program, ready at once, version 10.2.
std::unique_ptr<ipc::ProgIdRegistration> recordingMap() {
  // The lambda builds a new FakeMap on each call. Callers hold the returned registration in a
  // local until their loop is over.
  return std::make_unique<ipc::ProgIdRegistration>(std::string(awards::maps::kMapProgId), [] {
    return std::make_unique<ipc::testing::FakeMap>(
        ipc::testing::FakeMapScript{.failingPrefixes = {}, .answers = {{"GetVer", "10.2"}}});
  });
}

void BM_LocatorMapOfTheLogFromStart(benchmark::State& state) {
  program();
  gui::test::Driver driver;
  shell::registerProgramClasses();
  awards::registerMapClasses();
  auto map = recordingMap();
  auto dialog = gui::create<awards::maps::EUROPASTATSELECT>(nullptr);
  // Selecting an item in the control is not enough: listBoxSelect then hands the choice to the
  // dialog, as a user's click would. Item 0 is the first entry.
  for (const char* name : {"ELBANDLB", "ELMODELB"}) {
    auto* list = dynamic_cast<gui::ListBox*>(dialog->control(name));
    list->selectItem(0);
    dialog->listBoxSelect(*list);
  }
  // One dialog serves every iteration, so its construction is not in the measured time.
  for (auto _ : state) dialog->ELSTARTPB();
  dialog->destroy();
}
BENCHMARK(BM_LocatorMapOfTheLogFromStart)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BeamMapOfASearchResult(benchmark::State& state) {
  const os::testing::ScratchFolder& folder = program();
  // The search result: the first 10,000 QSOs of the log.
  const std::string result = folder.str() + "/VEL_SRCH.DBF";
  // The library may call this function several times while it settles the iteration count; a
  // result table that is already there is reused as it stands.
  if (!std::filesystem::exists(result)) {
    table::WorkArea log;
    log.use(data::logTablePath(), "", {.shared = true, .readOnly = true});
    // Without an index the walk follows record order, which is what makes these the first QSOs of
    // the log.
    log.clearIndex();
    table::createTable(result, table::structureOf(data::logFileDefinition()));
    table::WorkArea out;
    out.use(result, "", {.shared = false});
    int n = 0;
    // A log with fewer than 10,000 QSOs ends the copy at eof and gives a smaller result.
    for (log.goTop(); !log.eof() && n < 10000; log.skip(), ++n) {
      out.append();
      out.fieldPut("DXCC", log.fieldGet("DXCC"));
      out.fieldPut("LOCATOR", log.fieldGet("LOCATOR"));
    }
  }
  gui::test::Driver driver;
  auto map = recordingMap();
  std::size_t entities = 0;
  for (auto _ : state) {
    EUROLOCDISPLAY display(nullptr, nullptr);
    // The search stands inside the loop, so reading the result table is timed together with
    // drawing the beams.
    const auto targets = awards::maps::searchBeamTargets(folder.str() + "/");
    display.drawBeams(targets, {-180, -90, 180, 90}, false, true, "1");
    display.DESTROYVM();
    entities = targets.size();
  }
  state.counters["entities"] = double(entities);
}
BENCHMARK(BM_BeamMapOfASearchResult)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TwoThousandSquaresOverEuropa(benchmark::State& state) {
  using namespace awards::maps::program;
  const auto coast = Coastlines::read(VELMAR_SOURCE_DIR "/resources/coastlines.vmc");
  if (!coast) {
    state.SkipWithError("no coastline file");
    return;
  }
  // The document is filled by text commands before the loop, so that only the rendering is timed.
  MapDocument doc;
  MapEvent event;
  doc.apply("drawmap: -12, 35, 32, 72, 0 ", event);
  doc.apply("DrawGrid: 2, 1", event);
  int squares = 0;
  // Each first letter gives 6 x 100 = 600 locators. I, J and K make 1,800, and LL00 to LM99 the
  // last 200. All four loops test the count, because the full ranges would give 2,400.
  for (char f1 = 'I'; f1 <= 'L' && squares < 2000; ++f1)
    for (char f2 = 'L'; f2 <= 'Q' && squares < 2000; ++f2)
      for (int d1 = 0; d1 < 10 && squares < 2000; ++d1)
        for (int d2 = 0; d2 < 10 && squares < 2000; ++d2, ++squares) {
          const std::string loc = {f1, f2, char('0' + d1), char('0' + d2)};
          // Counts divisible by 3 take the second style: 667 of the 2,000 squares, against 1,333
          // in the first.
          doc.apply("DrawFigure:" + loc +
                        (squares % 3 ? ",15,00A300FF,00A300FF,1,,0" : ",10,00FF0000,00FF0000,1,,1"),
                    event);
        }
  // DoNotOptimize keeps the otherwise unused picture from being optimised away.
  for (auto _ : state) benchmark::DoNotOptimize(renderMap(doc, *coast, {880, 740}));
  state.counters["squares"] = double(doc.figures().size());
}
BENCHMARK(BM_TwoThousandSquaresOverEuropa)->Unit(benchmark::kMillisecond)->UseRealTime();

// Creation and destruction are both timed; the classes are registered before the loop.
template <class Dialog>
void BM_OpenDialog(benchmark::State& state) {
  program();
  gui::test::Driver driver;
  shell::registerProgramClasses();
  awards::registerMapClasses();
  for (auto _ : state) {
    auto d = gui::create<Dialog>(nullptr);
    d->destroy();
  }
}
BENCHMARK(BM_OpenDialog<awards::maps::EUROPASTATSELECT>)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_OpenDialog<awards::maps::EUROPASTATSEARCH>)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
