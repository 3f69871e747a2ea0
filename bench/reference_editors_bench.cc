// The reference table editors: opening the country editor on the shipped country table, one
// search keystroke in it, its close with the rebuild of the table, and opening the DIG list
// editor on 20,000 members.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "browse/browse_dialog_classes.h"
#include "browse/colour_classes.h"
#include "browse/search_box.h"
#include "data/ref_lists.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "reference/editor_member.h"
#include "reference/ref_editor.h"
#include "reference/reference_classes.h"
#include "settings/config_file.h"
#include "shell/app.h"
#include "shell/winshell.h"

namespace {

using xbase::Symbol;
using xbase::Value;

// A program folder with the standard configuration and the shipped country table.
class Folder {
 public:
  // The order matters: the folders are redirected to the scratch folder first, then the files are
  // put there, and only then is the configuration path asked for and the INI object built on it.
  // The classes are registered last, before a benchmark creates its shell or an editor.
  Folder() {
    // The program and working folders belong to the whole process, so the old ones are kept for
    // the destructor to put back. Without that the next benchmark in the same run would start from
    // this one's scratch folder.
    previousProgram_ = os::programFolder();
    previousWorking_ = os::workingFolder();
    os::setProgramFolder(scratch_.str());
    os::setWorkingFolder(scratch_.str());
    std::filesystem::copy_file(VELMAR_SOURCE_DIR "/resources/velbrows.ini",
                               scratch_ / "velbrows.ini");
    // The table and its index are copied as a pair, so the close that rebuilds the country table
    // works on scratch copies and leaves the build's resources as they were.
    for (const char* f : {"lan.dbf", "lan.cdx"})
      std::filesystem::copy_file(std::string(VELMAR_BUILD_RESOURCES) + "/" + f, scratch_ / f);
    // This name has to match the file written on the next line, Standard.cfg under VelCfg.
    framework::setActiveConfiguration("Standard");
    scratch_.write("VelCfg/Standard.cfg", "[velmar_config_general]\nownCallsign=DL1ABC\n");
    framework::SETGLOBAL(
        Symbol("VELMARINIFILE"),
        Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
    shell::registerProgramClasses();
    browse::registerBrowseDialogClasses();
    browse::registerBrowseColourClasses();
    reference::registerReferenceClasses();
  }
  // Windows go first, while the globals and the folder they may use still exist, and the old
  // folders come back last. The scratch_ member is destroyed only after this body, when the
  // process no longer points into it.
  ~Folder() {
    gui::destroyAllWindows();
    framework::AXITGLOBAL();
    framework::setActiveConfiguration("");
    os::setProgramFolder(previousProgram_);
    os::setWorkingFolder(previousWorking_);
  }
  // dig_list.dbf of `members` members with DIG_LIST.CDX.
  void makeDigList(int members) {
    // The structure comes from the program's own definition of the DIG list, so the generated
    // table follows that definition when it changes. This must run before an editor is opened on
    // the list.
    const std::string path = scratch_ / "dig_list.dbf";
    table::createTable(path, table::structureOf(data::digListDefinition()));
    table::WorkArea area;
    area.use(path, "", table::OpenOptions{false, false});
    for (int i = 0; i < members; ++i) {
      area.append();
      // Numbers start at 1 while the call uses the zero-based i: the first row is "1" with DL0A0,
      // and row 20,000 is "20000" with DL9A19999. The digit cycles through 0 to 9, and the full i
      // at the end keeps the calls distinct.
      area.fieldPut("DIGNR", Value(std::to_string(i + 1)));
      area.fieldPut("CALL_AKT", Value("DL" + std::to_string(i % 10) + "A" + std::to_string(i)));
    }
    // The orders are made after the last append, so the index is built once over the finished rows
    // instead of being updated for each one.
    table::createOrders(
        area, scratch_ / "DIG_LIST.CDX",
        {table::OrderSpec("digdig", "DIGNR"), table::OrderSpec("digcall", "CALL_AKT")});
  }

 private:
  os::testing::ScratchFolder scratch_;
  std::string previousProgram_, previousWorking_;
};

// The caller holds the returned editor and has to call destroy() on it; dropping the pointer is
// not used as the way to close the window. The shell must outlive the editor, as it is passed in
// as its owner.
std::shared_ptr<reference::RefEditor> open(const reference::EditorMember& member,
                                           gui::Window& shell) {
  auto editor = gui::create<reference::RefEditor>(member, &shell);
  editor->show(gui::SW_SHOWNORMAL);
  return editor;
}

// Timed are the creation and the showing of the editor; its destruction is paused out. The driver
// is declared before the folder and the shell, so it is still there when Folder's destructor
// destroys the remaining windows.
void BM_OpenCountryEditor(benchmark::State& state) {
  gui::test::Driver driver;
  Folder folder;
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  for (auto _ : state) {
    auto editor = open(reference::kCountryMember, *shell);
    benchmark::DoNotOptimize(editor.get());
    state.PauseTiming();
    editor->destroy();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenCountryEditor)->Unit(benchmark::kMillisecond);

// One editor serves all iterations, so only the keystroke is measured and not the opening.
void BM_CountrySearchKeystroke(benchmark::State& state) {
  gui::test::Driver driver;
  Folder folder;
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  auto editor = open(reference::kCountryMember, *shell);
  // This has to come before the loop, which uses searchBox() without a check.
  editor->DATENSATZSUCHE();
  for (auto _ : state) {
    state.PauseTiming();
    // Emptied outside the timing so that each iteration searches for the same text, "v". Without
    // it the second keystroke would make "vv", then "vvv", and the iterations would no longer be
    // comparable.
    editor->searchBox()->setText("");
    state.ResumeTiming();
    driver.typeKeys("v");
  }
  editor->destroy();
}
BENCHMARK(BM_CountrySearchKeystroke)->Unit(benchmark::kMicrosecond);

// The reverse of the opening benchmark: opening and destroying are paused out and only
// queryClose() is timed. Each iteration needs a fresh editor because the previous one has been
// destroyed.
void BM_CloseCountryEditorWithRebuild(benchmark::State& state) {
  gui::test::Driver driver;
  Folder folder;
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  for (auto _ : state) {
    state.PauseTiming();
    auto editor = open(reference::kCountryMember, *shell);
    state.ResumeTiming();
    editor->queryClose();
    state.PauseTiming();
    editor->destroy();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CloseCountryEditorWithRebuild)->Unit(benchmark::kMillisecond);

void BM_OpenDigListEditor20000(benchmark::State& state) {
  gui::test::Driver driver;
  Folder folder;
  // Made before the loop and therefore not timed. The library may call this function several times
  // to settle the iteration count, and each call has a new Folder and so fills the table again.
  folder.makeDigList(20000);
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  for (auto _ : state) {
    auto editor = open(reference::kDigListMember, *shell);
    benchmark::DoNotOptimize(editor.get());
    state.PauseTiming();
    editor->destroy();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenDigListEditor20000)->Unit(benchmark::kMillisecond);

}  // namespace
