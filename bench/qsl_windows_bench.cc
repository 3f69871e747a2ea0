// The incoming-QSL window on a generated 1,000,000-QSO log with every 1,000th QSO marked for
// printing: opening it from the shell with the count of marks (target < 300 ms), one keystroke
// of the callsign search (< 1 ms), one record move with the radio groups and the card-picture
// look-up (< 2 ms), and "Unmark QSOs" (< 1 s).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/generated_log.h"
#include "browse/browse_dialog_classes.h"
#include "browse/colour_classes.h"
#include "browse/search_box.h"
#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "data/log_record.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/grid/brwbbrowser.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/status_bar.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "qsl/qsl_classes.h"
#include "qsl/qsl_eingang.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/winshell.h"

namespace {

namespace fs = std::filesystem;

std::uint32_t records() {
  const char* n = std::getenv("VELMAR_BENCH_RECORDS");
  return n ? static_cast<std::uint32_t>(std::max(1000, std::atoi(n))) : 1000000;
}

// The generated log with every 1,000th QSO marked "M" and its thirteen orders, made once.
std::string qslLog() {
  const std::uint32_t n = records();
  const char* root = std::getenv("VELMAR_BENCH_DATA");
  fs::path base =
      root ? fs::path(root) : fs::read_symlink("/proc/self/exe").parent_path() / "bench-data";
  fs::path dir = base / ("qsl-log-" + std::to_string(n));
  if (bench::isKept(dir, n)) return dir.string() + "/";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::fprintf(stderr, "making a %u-QSO log in %s\n", n, dir.c_str());
  const std::string path = (dir / "LOG.DBF").string();
  if (!table::createTable(path, table::structureOf(data::logFileDefinition()))) std::abort();
  table::WorkArea w;
  w.use(path, {}, {.shared = false});
  bench::appendGeneratedQsos(w, n, [&](std::uint32_t r, const bench::GeneratedQso&) {
    w.fieldPutRaw(w.fieldPos("SQSL"), r % 1000 == 0 ? "M" : " ");
  });
  if (table::createOrders(w, "", data::logOrderSpecs()) != table::CreateResult::kOk) std::abort();
  if (!w.commit()) std::abort();
  w.close();
  bench::markKept(dir, n);
  return dir.string() + "/";
}

// A program folder on a copy of the log, the shell shown, the QSL classes registered.
struct Program {
  Program() {
    previousFolder = os::programFolder();
    previousWorking = os::workingFolder();
    const std::string source = qslLog();
    for (const char* file : {"LOG.DBF", "LOG.cdx"})
      fs::copy_file(source + file, folder.path() / file);
    os::setProgramFolder(folder.str());
    os::setWorkingFolder(folder.str());
    fs::copy_file(VELMAR_SOURCE_DIR "/resources/velbrows.ini", folder.path() / "velbrows.ini");
    // A small card-picture table: the look-up of every record move runs.
    table::createTable(folder / "QSLIMAGE.DBF",
                       {{"CALLSIGN", 'C', 26, 0}, {"FILENAME", 'C', 100, 0}});
    {
      table::WorkArea images;
      images.use(folder / "QSLIMAGE.DBF", {}, {.shared = false});
      images.append();
      images.fieldPut("CALLSIGN", xbase::Value("DL1ABC"));
      table::createOrder(images, folder / "qslimage.cdx", {"CALLSIGN", "CALLSIGN"});
    }
    shell::registerProgramClasses();
    browse::registerBrowseDialogClasses();
    browse::registerBrowseColourClasses();
    qsl::registerQslClasses();
    fs::create_directories(folder.path() / "VelCfg");
    framework::setActiveConfiguration("Bench");
    folder.write("VelCfg/Bench.cfg", "");
    framework::SETGLOBAL(xbase::Symbol("VELMARINIFILE"),
                         std::make_shared<framework::INIFILE>(settings::configurationPath()));
    settings::definitions() = settings::VEL_DEFINITIONS();
    data::setLogLocation(folder.str() + "/", "LOG");
    shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    shell->setRect({0, 0, 1200, 900});
    shell->setStatusBar(std::make_unique<gui::StatusBar>());
    shell->show(gui::SW_SHOWNORMAL);
  }
  ~Program() {
    gui::destroyAllWindows();
    shell.reset();
    framework::AXITGLOBAL();
    os::setProgramFolder(previousFolder);
    os::setWorkingFolder(previousWorking);
  }
  qsl::QSL_EINGANG* open() {
    driver.run([&] { shell->QSLEINGANG(); });
    return dynamic_cast<qsl::QSL_EINGANG*>(shell->CURRENTCHILD());
  }

  os::testing::ScratchFolder folder;
  gui::test::Driver driver;
  std::shared_ptr<shell::WINSHELL> shell;
  std::string previousFolder, previousWorking;
};

void BM_OpenIncomingWindowWithMarks(benchmark::State& state) {
  Program p;
  for (auto _ : state) {
    qsl::QSL_EINGANG* w = p.open();
    if (!w) {
      state.SkipWithError("no window");
      break;
    }
    state.PauseTiming();
    state.counters["marked"] = double(w->GETMARKEDQSO());
    p.driver.close(*w);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenIncomingWindowWithMarks)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SearchKeystroke(benchmark::State& state) {
  Program p;
  qsl::QSL_EINGANG* w = p.open();
  if (!w || !w->searchBox()) {
    state.SkipWithError("no window");
    return;
  }
  const char* texts[] = {"D", "DL", "DL1", "K", "KA"};
  std::size_t i = 0;
  for (auto _ : state) {
    w->searchBox()->setText(texts[i++ % 5]);
    w->editChange(*w->searchBox());
  }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_RecordMoveWithStatesAndPicture(benchmark::State& state) {
  Program p;
  qsl::QSL_EINGANG* w = p.open();
  if (!w || !w->pageGrid()) {
    state.SkipWithError("no window");
    return;
  }
  framework::BRWBBROWSER& grid = *w->pageGrid();
  bool forward = true;
  for (auto _ : state) {
    grid.skip(forward ? 1 : -1);
    forward = !forward;
  }
}
BENCHMARK(BM_RecordMoveWithStatesAndPicture)->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_UnmarkQsos(benchmark::State& state) {
  Program p;
  qsl::QSL_EINGANG* w = p.open();
  if (!w) {
    state.SkipWithError("no window");
    return;
  }
  for (auto _ : state) {
    w->QSLUNSELECTQSO();
    state.PauseTiming();
    // The marks back for the next run, straight into the file.
    w->server()->suspendNotification();
    for (std::uint32_t r = 1000; r <= w->server()->lastRec(); r += 1000) {
      w->server()->goTo(r);
      w->server()->fieldPut(xbase::Value("SQSL"), xbase::Value("M"));
    }
    w->server()->commit();
    w->server()->resetNotification();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UnmarkQsos)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
