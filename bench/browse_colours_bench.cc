// The browse windows' colour dialogs and menus: opening each (made, loaded from a layout file and
// shown, without a modal loop), and a grid colour set applied to a 60-column log grid (the 59 log
// fields and one expression column) over a generated 20,000-QSO log, reloading and painting the
// shown page. Targets: each opening < 100 ms, the applying < 5 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/generated_log.h"
#include "browse/colour_classes.h"
#include "browse/colour_dialog.h"
#include "browse/context_menus.h"
#include "browse/grid_colours.h"
#include "browse/matrix_colour_dialog.h"
#include "browse/window_menus.h"
#include "data/log_file.h"
#include "framework/dialogs/dialog_classes.h"
#include "framework/windows/window_classes.h"
#include "platform/grid/grid.h"
#include "platform/gui/classes.h"
#include "platform/gui/data_window.h"
#include "platform/gui/desktop.h"
#include "platform/gui/recording_canvas.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"

namespace {

constexpr std::uint32_t kQsos = 20000;
// Sets the grid's height further down: its caption plus this many rows, so a paint covers one page
// and not the whole log.
constexpr int kPageRows = 40;

// The working folder: the log and a layout file with every colour key.
os::testing::ScratchFolder& folder() {
  // The lambda runs on the first call only. The library may call a benchmark function several
  // times to settle its iteration count, and those calls and the other benchmarks share this one
  // folder, which lives until the program ends.
  static auto dir = [] {
    auto d = std::make_unique<os::testing::ScratchFolder>();
    const std::string log = *d / "VELMARW.DBF";
    // No benchmark state is at hand here to report an error to, so a failed setup step ends the
    // program.
    if (!table::createTable(log, table::structureOf(data::logFileDefinition()))) std::abort();
    table::WorkArea w;
    w.use(log, {}, {.shared = false});
    bench::appendGeneratedQsos(w, kQsos);
    // Committed and closed before any benchmark opens the log through a server of its own.
    if (!w.commit()) std::abort();
    w.close();
    d->write("VelCfg/bench.bro",
             "[BrowserLogfile]\nFreezeColorBG={ 255;255;  0 }\nGotQslColorBG={ 192;255;192 }\n"
             "[BrowserQslMatrix]\nNewColorBG={ 255;242;204 }\n");
    // The dialogs name the layout file by a relative path, so the working folder must be set
    // before their READINI.
    if (os::setWorkingFolder(d->str()) != 0) std::abort();
    gui::registerClasses();
    framework::registerWindowClasses();
    framework::registerDialogClasses();
    grid::registerGridClasses();
    table::registerServerClasses();
    browse::registerBrowseColourClasses();
    return d;
  }();
  return *dir;
}

void BM_OpenGridColourDialog(benchmark::State& state) {
  // Called for its side effects, the files and the registered classes, and ahead of the loop so
  // that the first call's work is not timed.
  folder();
  auto owner = gui::create<gui::Window>();
  for (auto _ : state) {
    auto dialog = gui::create<browse::K_BROWSERCOLOR>(owner.get());
    dialog->SETINI("VelCfg\\bench.bro");
    dialog->SETSECTION("BrowserLogfile");
    dialog->SETWINDOW(owner.get());
    dialog->SETFREEZE(3);
    // Reads with the file and section set above, so it has to follow those setters.
    dialog->READINI();
    dialog->ENABLEQSLCONTROLS();
    // The qualified name calls the base window's show directly, past any override in the dialog's
    // class.
    dialog->gui::Window::show(gui::SW_SHOWNORMAL);
    // Inside the timed loop, so the figure covers closing the dialog as well as opening it.
    dialog->destroy();
  }
  owner->destroy();
}
BENCHMARK(BM_OpenGridColourDialog)->Unit(benchmark::kMillisecond);

void BM_OpenMatrixColourDialog(benchmark::State& state) {
  folder();
  auto owner = gui::create<gui::Window>();
  for (auto _ : state) {
    auto dialog = gui::create<browse::K_BRWMATRIXCOLOR>(owner.get());
    dialog->SETINI("VelCfg\\bench.bro");
    dialog->SETSECTION("BrowserQslMatrix");
    dialog->SETWINDOW(owner.get());
    dialog->READINI();
    dialog->gui::Window::show(gui::SW_SHOWNORMAL);
    dialog->destroy();
  }
  owner->destroy();
}
BENCHMARK(BM_OpenMatrixColourDialog)->Unit(benchmark::kMillisecond);

// A window given its window menu with toolbar and keys, or a grid its four context menus.
template <typename Menu>
void BM_OpenWindowMenu(benchmark::State& state) {
  folder();
  for (auto _ : state) {
    auto window = gui::create<gui::Window>();
    window->setRect({0, 0, 800, 600});
    // Each pass makes a new menu object, so building the menu counts along with attaching it.
    browse::USEWINDOWMENU(*window, std::make_shared<Menu>());
    window->show(gui::SW_SHOWNORMAL);
    window->destroy();
  }
}
BENCHMARK(BM_OpenWindowMenu<browse::QSO_UPDATE_MENU>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWindowMenu<browse::QSL_STATUS_MENU>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenWindowMenu<browse::VEL_EDIT_MENU>)->Unit(benchmark::kMillisecond);

template <typename Menu>
void BM_SetGridContextMenus(benchmark::State& state) {
  folder();
  auto owner = gui::create<gui::Window>();
  auto g = gui::create<grid::Grid>(owner.get(), 1);
  // One grid takes the menus again and again; making it and its owner stays outside the
  // measurement.
  for (auto _ : state) browse::setGridContextMenus<Menu>(*g);
  owner->destroy();
}
BENCHMARK(BM_SetGridContextMenus<browse::BBROWSERCOUNTYMENU>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetGridContextMenus<browse::BBROWSERMATRIXMODEMENU>)->Unit(benchmark::kMicrosecond);

// The window whose BROWSER is the grid, as REFRESHBBROWSERCOLOR finds it by name.
class GridWindow : public gui::Window {
 public:
  // Must be the same name as in the defineClass call below, which gives this class its BROWSER
  // access.
  xbase::Symbol className() const override { return xbase::Symbol("BENCHGRIDWINDOW"); }
  std::shared_ptr<grid::Grid> grid;
};

void BM_RefreshBrowserColour60Columns(benchmark::State& state) {
  auto& dir = folder();
  xbase::defineClass<GridWindow>("BENCHGRIDWINDOW")
      .inherits("WINDOW")
      .access("BROWSER", [](GridWindow& w) { return w.grid.get(); });
  // Declared before the window, so it is destroyed after it and outlives the grid that uses it.
  table::DbServer server;
  server.init(xbase::Value(dir / "VELMARW.DBF"));
  auto window = gui::create<GridWindow>();
  window->setRect({0, 0, 1200, 900});
  window->grid = gui::create<grid::Grid>(window.get(), 1);
  grid::Grid& g = *window->grid;
  g.setRect({0, 0, 1200, g.captionHeight() + kPageRows * g.rowHeight()});
  g.use(server);
  const table::ServerDefinition& log = data::logFileDefinition();
  std::vector<xbase::Value> fields;
  for (const auto& f : log.fields) fields.emplace_back(xbase::Symbol(f.name));
  // The expression column: a code block passed as text, where the log fields go in as symbols.
  fields.push_back(xbase::Value("{|s| s:CALLSIGN}"));
  g.clear();
  g.openColumns(fields);
  // 59 fields and one expression make 60. After SkipWithError the timed loop runs no pass, and
  // control still reaches the clean-up at the end.
  if (g.columnOpenCount() != 60)
    state.SkipWithError(
        ("columns: " + std::to_string(g.columnOpenCount()) + " of " + std::to_string(fields.size()))
            .c_str());
  std::vector<std::string> colours;
  // Twelve different colours: i = 0 gives 0, 255, 128 and i = 11 gives 220, 35, 128. From i = 13
  // on, red would pass 255 and green fall below 0.
  for (int i = 0; i < 12; ++i) colours.push_back(browse::storedColour({i * 20, 255 - i * 20, 128}));
  gui::RecordingCanvas canvas({1200, 900});
  for (auto _ : state) {
    browse::REFRESHBBROWSERCOLOR(*window, colours, 3);
    // Drops the last pass's recorded operations; otherwise the list would grow with each paint and
    // later passes would cost more.
    canvas.clear();
    g.paintTo(canvas);
    benchmark::DoNotOptimize(canvas.ops().size());
  }
  // g refers to the grid the window holds, so this comes before the window is destroyed, while the
  // server still exists too.
  g.release();
  window->destroy();
}
BENCHMARK(BM_RefreshBrowserColour60Columns)->Unit(benchmark::kMillisecond);

}  // namespace
