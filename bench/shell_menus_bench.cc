// Menu commands of the shell, headless through the test driver:
// - OutgoingQslWindow: "Selekt. aus abgeh. QSLs" on the shared generated log (1,000,000 QSOs
//   unless VELMAR_BENCH_RECORDS says otherwise), a quarter of them with an outgoing card and
//   every fortieth marked: the outgoing-card index rebuilt, the marks counted in it, the window
//   (a stand-in holding its own log server) shown. Target < 1 s.
// - LanguageSwitch: one switch of the running program's language (texts, menu, report language,
//   help). Target < 50 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/cached_log.h"
#include "data/log_location.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "framework/windows/dtawindow.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/table/dbserver.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/winshell.h"

namespace {

namespace fs = std::filesystem;
using xbase::Symbol;
using xbase::Value;

// The outgoing-QSL window as the QSL folder makes it: its own server on the log.
class QslWindow : public framework::DTAWINDOW {
 public:
  explicit QslWindow(gui::Window* owner) : DTAWINDOW(owner) {
    server.init(Value(data::logTablePath()));
  }
  Symbol className() const override {
    static const Symbol name("QSL_SELECTALL");
    return name;
  }
  table::DbServer server;
};

// The program folder beside the cached log, with a copy of the log whose QSL fields are filled:
// made once.
std::string programFolder() {
  static const std::string folder = [] {
    fs::path log = bench::cachedLog(bench::benchRecords());
    fs::path dir = log.parent_path() / ("menus-" + log.filename().string());
    if (!fs::exists(dir / "ready")) {
      fs::remove_all(dir);
      shell::fillProgramFolder(dir.string(),
                               {VELMAR_SOURCE_DIR "/resources", VELMAR_BUILD_RESOURCES});
      fs::copy_file(log / "log.dbf", dir / "QSLLOG.DBF");
      fs::copy_file(log / "log.cdx", dir / "QSLLOG.CDX");
      table::WorkArea w;
      w.use((dir / "QSLLOG.DBF").string(), {}, {.shared = false});
      int gqsl = w.fieldPos("GQSL"), sqsl = w.fieldPos("SQSL");
      w.setOrder(0);
      for (std::uint32_t r = 1; r <= w.lastRec(); ++r) {
        if (r % 4 != 0 && r % 40 != 0) continue;
        w.goTo(r);
        if (r % 4 == 0) w.fieldPutRaw(gqsl, r % 8 == 0 ? "J" : "Y");
        if (r % 40 == 0) w.fieldPutRaw(sqsl, "M");
      }
      if (!w.commit()) std::abort();
      w.close();
      std::ofstream(dir / "ready") << "1\n";
    }
    os::setProgramFolder(dir.string());
    shell::registerProgramClasses();
    xbase::defineClass<QslWindow>("QSL_SELECTALL")
        .inherits("DTAWINDOW")
        .factory([](gui::Window* owner) { return gui::create<QslWindow>(owner).get(); })
        .access("SERVER", [](QslWindow& w) { return &w.server; });
    data::setLogLocation(dir.string() + "/", "QSLLOG");
    return dir.string();
  }();
  return folder;
}

std::shared_ptr<shell::WINSHELL> makeShell() {
  framework::SETGLOBAL(Symbol("VELMARINIFILE"),
                       Value(std::make_shared<framework::INIFILE>(programFolder() + "/bench.cfg")));
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  shell->setRect({0, 0, 900, 700});
  shell->show(gui::SW_SHOWNORMAL);
  return shell;
}

void BM_OutgoingQslWindow(benchmark::State& state) {
  programFolder();
  gui::test::Driver driver;
  auto shell = makeShell();
  for (auto _ : state) {
    driver.run([&] { shell->QSLSELECTOUTQSL(); });
    state.PauseTiming();
    if (driver.find(Symbol("QSL_SELECTALL")) == nullptr) state.SkipWithError("no window");
    gui::Window* w = shell->CURRENTCHILD();
    state.SetLabel(w ? w->caption() : "");
    if (w) w->destroy();
    state.ResumeTiming();
  }
  gui::destroyAllWindows();
}
BENCHMARK(BM_OutgoingQslWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LanguageSwitch(benchmark::State& state) {
  programFolder();
  gui::test::Driver driver;
  auto shell = makeShell();
  bool german = true;
  for (auto _ : state) {
    if (german)
      shell->SPRACHEDEUTSCH();
    else
      shell->SPRACHEENGLISH();
    german = !german;
  }
  gui::destroyAllWindows();
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
