// Opening a log grid as the log editor does: its 38-column layout read from the configuration's
// layout file (completed from the template), the columns built with captions, colours and the
// two paper-QSL conditions, and the first page painted, on a generated 1,000,000-QSO log in
// record order. The log and the files are made once per run in a scratch working folder.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/generated_log.h"
#include "data/log_file.h"
#include "framework/grid/column_layout.h"
#include "framework/grid/grid_build.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/recording_canvas.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/work_area.h"

namespace {

constexpr std::uint32_t kQsos = 1000000;
constexpr int kColumns = 38;
constexpr int kPageRows = 40;
constexpr const char* kLayout = "VelCfg\\bench.bro";

// The working folder: the log, the template (as program folder) and VelCfg.
os::testing::ScratchFolder& folder() {
  static auto dir = [] {
    auto d = std::make_unique<os::testing::ScratchFolder>();
    std::string log = *d / "VELMARW.DBF";
    const table::ServerDefinition& def = data::logFileDefinition();
    if (!table::createTable(log, table::structureOf(def))) std::abort();
    table::WorkArea w;
    w.use(log, {}, {.shared = false});
    bench::appendGeneratedQsos(w, kQsos);
    if (!w.commit()) std::abort();
    w.close();
    std::string section = "[BrowserLogfile]\r\nSpalten=" + std::to_string(kColumns) + "\r\n";
    for (int i = 0; i < kColumns; ++i) {
      std::string name(def.fields[i].name);
      section += "Spalte" + std::to_string(i + 1) + "=" + name + "," + name + ",60\r\n";
    }
    section += "Freeze=3\r\nGotQslColorBG={ 192;255;192 }\r\nNoQslColorBG={ 255;224;224 }\r\n";
    d->write("prog/velbrows.ini", section);
    d->write("VelCfg/keep", "");
    if (os::setWorkingFolder(d->str()) != 0) std::abort();
    os::setProgramFolder(*d / "prog");
    return d;
  }();
  return *dir;
}

void BM_OpenLogGridFromLayout(benchmark::State& state) {
  auto& dir = folder();
  grid::registerGridClasses();
  table::registerServerClasses();
  table::DbServer server;
  server.init(xbase::Value(dir / "VELMARW.DBF"));
  auto owner = gui::create<gui::Window>();
  owner->setRect({0, 0, 1000, 900});
  std::vector<framework::CaptionNumber> captions = {{xbase::Symbol("PREFIX"), 1600},
                                                    {xbase::Symbol("CALLSIGN"), 1601}};
  gui::RecordingCanvas canvas({1000, 900});
  for (auto _ : state) {
    auto grid = gui::create<grid::Grid>(owner.get(), 1);
    grid->setRect({0, 0, 1000, grid->captionHeight() + kPageRows * grid->rowHeight()});
    grid->use(server);
    framework::ColumnList columns = framework::CREATEBBROWSERINI(kLayout, "BrowserLogfile");
    framework::CREATEBBROWSER(*grid, columns, captions, 3);
    grid->setFreeze(3);
    canvas.clear();
    grid->paintTo(canvas);
    benchmark::DoNotOptimize(canvas.ops().size());
    if (grid->columnOpenCount() != kColumns) state.SkipWithError("columns missing");
    grid->release();
    grid->destroy();
  }
  owner->destroy();
}
BENCHMARK(BM_OpenLogGridFromLayout)->Unit(benchmark::kMillisecond);

}  // namespace
