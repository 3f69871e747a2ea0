// The club member lists: closing the registry with five active lists whose indexes exist (the
// rebuild of the searched lists and the shell's index check), opening a member file of 50,000
// members in the editor, and importing a DIG list of 20,000 lines with the rebuild of its index.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/lists_program.h"
#include "data/member_registry.h"
#include "data/program_lists.h"
#include "data/ref_lists.h"
#include "lists/creatediglist.h"
#include "lists/member_file_editor.h"
#include "lists/member_lists.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "shell/winshell.h"

namespace {

using xbase::Symbol;
using xbase::Value;

// The list program with the member-list registry and its folder.
class Folder : public bench::ListsProgram {
 public:
  // Binds to the base's scratch folder, which is built before this class and outlives it. The
  // registry table starts empty; addList adds one record for each list.
  Folder() : scratch_(scratch()) {
    std::filesystem::create_directories(scratch_ / "MemberFiles");
    table::createTable(scratch_ / "MEMBRDAT.DBF",
                       table::structureOf(data::memberRegistryDefinition()));
  }
  // Runs before the base destructor, while the scratch folder and the global store still exist.
  ~Folder() { data::FILLMGDARRAY(); }

  // MemberFiles/<name>.DBF of `members` members with its index, registered as searched.
  std::string addList(const std::string& name, int members) {
    const std::string path = scratch_ / ("MemberFiles/" + name + ".DBF");
    table::createTable(path, {{"NR", 'C', 6, 0},
                              {"CALL", 'C', 10, 0},
                              {"NAME", 'C', 15, 0},
                              {"DOK", 'C', 8, 0},
                              {"BEMERKUNG", 'C', 20, 0}});
    {
      // The inner block ends the exclusive use of the member table before the registry gets a
      // record naming it.
      table::WorkArea area;
      area.use(path, "", table::OpenOptions{false, false});
      for (int i = 0; i < members; ++i) {
        area.append();
        area.fieldPut("NR", Value(std::to_string(i + 1)));
        // Calls stay distinct and within the field's 10 characters: with 50,000 members the last
        // is DL9A49999, which has 9.
        area.fieldPut("CALL", Value("DL" + std::to_string(i % 10) + "A" + std::to_string(i)));
        area.fieldPut("NAME", Value("Member"));
      }
      // The table names its field CALL while the order's key is CALLSIGN, so the alias must be set
      // before the orders are created or the key would name no field.
      area.setFieldAlias("CALLSIGN", area.fieldPos("CALL"));
      table::createOrders(area, scratch_ / ("MemberFiles/" + name + ".CDX"),
                          {table::OrderSpec("CALLSIGN", "CALLSIGN"), table::OrderSpec("NR", "NR")});
    }
    table::WorkArea registry;
    // Opened exclusively and released on return, so that the next addList can open it again.
    registry.use(scratch_ / "MEMBRDAT.DBF", "", table::OpenOptions{false, false});
    registry.append();
    registry.fieldPut("FILE_NAME", Value(name));
    registry.fieldPut("SEARCH_MEM", Value("X"));
    registry.fieldPut("MEMBERTEXT", Value(name));
    registry.fieldPut("TO_FIELD", Value("1"));
    return path;
  }

 private:
  const os::testing::ScratchFolder& scratch_;
};

void BM_CloseRegistryWithFiveActiveLists(benchmark::State& state) {
  gui::test::Driver driver;
  Folder folder;
  // All lists are built before the shell and the loop, so neither their records nor their first
  // indexes are timed.
  for (const char* name : {"AGCW", "HSC", "FISTS", "QCWA", "TENTEN"}) folder.addList(name, 2000);
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  for (auto _ : state) {
    state.PauseTiming();
    // A new registry window for each pass, created and shown with the clock stopped.
    auto registry = gui::create<lists::MGDUPDATE>(shell.get());
    registry->show(gui::SW_SHOWNORMAL);
    state.ResumeTiming();
    // The only timed call: the work done on closing hangs on queryClose, while destroy below
    // merely clears the window away.
    registry->queryClose();
    state.PauseTiming();
    registry->destroy();
    state.ResumeTiming();
  }
  // Guards the figure: with fewer than five lists searched, closing would have had less to
  // rebuild.
  if (data::GAMEMBERFILES().size() != 5) state.SkipWithError("the five lists are not searched");
}
BENCHMARK(BM_CloseRegistryWithFiveActiveLists)->Unit(benchmark::kMillisecond);

void BM_OpenMemberFile50000(benchmark::State& state) {
  gui::test::Driver driver;
  Folder folder;
  const std::string path = folder.addList("BIG", 50000);
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  for (auto _ : state) {
    // openMemberFile is evaluated inside the timing, so opening the table counts as well as
    // building the editor around it.
    auto editor = gui::create<lists::MGDFILEUPDATE>(shell.get(), lists::openMemberFile(path));
    // The editor is given its file name before it is shown.
    editor->SETFN(path);
    editor->show(gui::SW_SHOWNORMAL);
    benchmark::DoNotOptimize(editor.get());
    state.PauseTiming();
    // Not timed; each pass opens the file again with a new editor.
    editor->destroy();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenMemberFile50000)->Unit(benchmark::kMillisecond);

void BM_ImportDigList20000(benchmark::State& state) {
  gui::test::Driver driver;
  Folder folder;
  const os::testing::ScratchFolder& scratch = folder.scratch();
  // The target table is created empty beforehand, with the structure the program defines for it.
  table::createTable(scratch / "dig_list.dbf", table::structureOf(data::digListDefinition()));
  std::string text = "\"LFDNR\";\"DIG_NR\";\"CALL\";\"VORNAME\";\"NAME\";\"DOK\";\"SIL\"\r\n";
  // Seven fields to match the header, the last left empty by the closing semicolon: i = 57 gives
  // 58;58;DL7A57;Vorname;Name;A7; with the DOK repeating every 50 lines.
  for (int i = 0; i < 20000; ++i)
    text += std::to_string(i + 1) + ";" + std::to_string(i + 1) + ";DL" + std::to_string(i % 10) +
            "A" + std::to_string(i) + ";Vorname;Name;A" + std::to_string(i % 50) + ";\r\n";
  scratch.write("dig.csv", text);
  auto shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
  for (auto _ : state) {
    state.PauseTiming();
    auto dialog = gui::create<lists::CREATEDIGLISTE>(shell.get());
    // The file name is put straight into the dialog's control, so no file selection is involved.
    dialog->control("FILENAMESLE")->setCaption(scratch / "dig.csv");
    state.ResumeTiming();
    // Unlike the QSL-manager import, no index call follows; what is timed is this one step.
    dialog->STARTPB();
    state.PauseTiming();
    dialog->destroy();
    state.ResumeTiming();
  }
  table::WorkArea list;
  list.use(scratch / "dig_list.dbf", "", table::OpenOptions{true, true});
  // Checked after all passes, so it holds only if each import replaces the members of the one
  // before.
  if (list.lastRec() != 20000) state.SkipWithError("the members were not imported");
}
BENCHMARK(BM_ImportDigList20000)->Unit(benchmark::kMillisecond);

}  // namespace
