// The station descriptions: opening the transceiver editor on a table of 500 records (both
// pages, the grid from its layout section), and one cell stored in its grid with the entry
// window's list of the table read again.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "browse/browse_dialog_classes.h"
#include "browse/colour_classes.h"
#include "data/station_convert.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/grid/brwbbrowser.h"
#include "framework/inifile.h"
#include "framework/windows/dtawindow.h"
#include "platform/grid/edit_control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "qso/qso_station_lists.h"
#include "settings/config_file.h"
#include "shell/app.h"
#include "shell/winshell.h"
#include "station/editors/equipment_editor.h"
#include "station/station_classes.h"

namespace {

using xbase::Symbol;
using xbase::Value;

// The entry window's first page as far as the editors reach it: FILLTXARR reads the table as
// the real page does.
class ListPage : public gui::Window {
 public:
  using gui::Window::Window;
  // Answers the name under which registerClasses defines FILLTXARR, so the two spellings have to
  // stay equal for a call by name to reach this page.
  Symbol className() const override { return Symbol("BENCHENTRYPAGE"); }
  xbase::Array list;
};
class EntryWindow : public framework::DTAWINDOW {
 public:
  explicit EntryWindow(gui::Window* owner) : DTAWINDOW(owner) {
    page = gui::create<ListPage>(this);
  }
  Symbol className() const override { return Symbol("CALLINPUT"); }
  std::shared_ptr<ListPage> page;
};

// A program folder with the standard configuration and TX.DBF of `records` transceivers.
class Folder {
 public:
  // Notes the previous folders before changing them, because the destructor puts them back. The
  // later steps depend on this order: createMissingEquipmentTables takes no path, yet TX.DBF is
  // then opened in the scratch folder, and configurationPath is asked after the configuration is
  // named and its file written.
  explicit Folder(int records) {
    previousProgram_ = os::programFolder();
    previousWorking_ = os::workingFolder();
    os::setProgramFolder(scratch_.str());
    os::setWorkingFolder(scratch_.str());
    std::filesystem::copy_file(VELMAR_SOURCE_DIR "/resources/velbrows.ini",
                               scratch_ / "velbrows.ini");
    framework::setActiveConfiguration("Standard");
    scratch_.write("VelCfg/Standard.cfg", "[velmar_config_general]\nownCallsign=DL1ABC\n");
    framework::SETGLOBAL(
        Symbol("VELMARINIFILE"),
        Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
    data::createMissingEquipmentTables();
    table::WorkArea area;
    area.use(scratch_ / "TX.DBF", "", table::OpenOptions{false, false});
    for (int i = 0; i < records; ++i) {
      area.append();
      area.fieldPut("ID", Value("T" + std::to_string(i)));
      area.fieldPut("STATION", Value("Transceiver " + std::to_string(i)));
      area.fieldPut("LOW_QRG", Value("1.8"));
      area.fieldPut("HIGH_QRG", Value("30"));
      area.fieldPut("POWER", Value("100"));
    }
    // The order is created after the rows are in, so the keys T0 to T499 are built in one go
    // instead of being maintained through 500 appends.
    table::createOrders(area, scratch_ / "TX.CDX", {table::OrderSpec("tx", "ID")});
  }
  // Windows go first, while the globals, the folders and the tables still exist. The scratch
  // folder is a member, so it is destroyed after this body has run.
  ~Folder() {
    gui::destroyAllWindows();
    framework::AXITGLOBAL();
    framework::setActiveConfiguration("");
    os::setProgramFolder(previousProgram_);
    os::setWorkingFolder(previousWorking_);
  }

 private:
  os::testing::ScratchFolder scratch_;
  std::string previousProgram_, previousWorking_;
};

void registerClasses() {
  shell::registerProgramClasses();
  browse::registerBrowseDialogClasses();
  browse::registerBrowseColourClasses();
  station::registerStationClasses();
  xbase::defineClass<ListPage>("BENCHENTRYPAGE")
      .inherits("WINDOW")
      .method("FILLTXARR", [](ListPage& p) {
        p.list = qso::readEquipment(qso::Equipment::kTransmitter, false, "1");
      });
  // The page is handed out in a fresh one-element array at each access, so a caller that changes
  // the array does not disturb the window.
  xbase::defineClass<EntryWindow>("CALLINPUT")
      .inherits("DTAWINDOW")
      .access("GETTABPAGES", [](EntryWindow& e) {
        xbase::Array pages;
        pages.add(e.page->value());
        return pages;
      });
}

// Creating and showing the editor is timed; closing it is not. Destroying it inside the loop keeps
// one editor alive at a time, so later rounds do not run beside leftover windows. The driver is
// declared before the folder and therefore outlives the destroyAllWindows call in the folder's
// destructor.
void BM_OpenTransceiverEditor500(benchmark::State& state) {
  gui::test::Driver driver;
  Folder folder(500);
  registerClasses();
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  for (auto _ : state) {
    auto editor = gui::create<station::editors::RIG_TX_UPDATE>(shell.get());
    editor->show(gui::SW_SHOWNORMAL);
    benchmark::DoNotOptimize(editor.get());
    state.PauseTiming();
    editor->queryClose();
    editor->destroy();
    state.ResumeTiming();
  }
  xbase::forgetClass(Symbol("CALLINPUT"));
}
BENCHMARK(BM_OpenTransceiverEditor500)->Unit(benchmark::kMillisecond);

// The entry window is never passed to the editor: it is created under the same shell and
// registered as CALLINPUT, and the list size checked after the loop shows whether the reload
// reached it.
void BM_StoredCellWithEntryListReload(benchmark::State& state) {
  gui::test::Driver driver;
  Folder folder(500);
  registerClasses();
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  auto entry = gui::create<EntryWindow>(shell.get());
  auto editor = gui::create<station::editors::RIG_TX_UPDATE>(shell.get());
  editor->show(gui::SW_SHOWNORMAL);
  framework::BRWBBROWSER& g = *editor->gridPage()->browser();
  g.setFocus();
  // The result of findColumn is dereferenced directly, so the grid layout must contain a POWER
  // column.
  g.setCurrentColumn(g.positionOf(*g.findColumn(Symbol("POWER"))));
  int n = 0;
  for (auto _ : state) {
    g.beginEdit();
    // The text runs from 0 to 999 and starts again, so consecutive rounds store different values
    // of at most three digits: round 1000 writes 999 and round 1001 writes 0.
    g.editor()->setText(std::to_string(n++ % 1000));
    g.commitEdit();
  }
  // FILLTXARR is what fills this list, so 500 entries, one per transceiver, mean that the stored
  // cells led to a read of the table.
  if (entry->page->list.size() != 500) state.SkipWithError("the list was not read");
  editor->queryClose();
  xbase::forgetClass(Symbol("CALLINPUT"));
}
BENCHMARK(BM_StoredCellWithEntryListReload)->Unit(benchmark::kMillisecond);

}  // namespace
