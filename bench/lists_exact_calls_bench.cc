// The special callsigns and published lists: opening the special-callsign editor on 50,000 entries
// (its index rebuilt), one search keystroke in it, the continent lists of the spot filter on the
// shipped country tables, and importing a QSL-manager list of 100,000 lines with its index.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/lists_program.h"
#include "browse/search_box.h"
#include "data/korrin_mgr.h"
#include "data/side_index.h"
#include "lists/createkorrin.h"
#include "lists/exact_calls.h"
#include "lookups/dxspot_dxcc.h"
#include "platform/gui/test/driver.h"
#include "platform/os/file_ops.h"
#include "platform/os/paths.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"

namespace {

using xbase::Symbol;
using xbase::Value;

// The list program with the QSL-manager list's reader registered.
class Folder : public bench::ListsProgram {
 public:
  // The base constructor has already set up the scratch folder and registered the shared classes;
  // this adds the one class the import needs on top.
  Folder() { data::registerKorrinClass(); }

  // LAS.DBF of `entries` special callsigns.
  void makeSpecialCallsigns(int entries) {
    const std::string path = scratch() / "LAS.DBF";
    table::createTable(path, {{"CALLSIGN", 'C', 20}, {"DXCC", 'C', 5}});
    table::WorkArea area;
    // Opened neither shared nor read-only, since the records are appended here; the area ends with
    // the method, before an editor opens the table.
    area.use(path, "", table::OpenOptions{false, false});
    for (int i = 0; i < entries; ++i) {
      area.append();
      // The running number at the end keeps the calls distinct, and the digit spreads them evenly
      // over ten prefixes: entry 49,999 becomes DA9X49999, and with 50,000 entries each of DA0 to
      // DA9 has 5,000.
      area.fieldPut("CALLSIGN", Value("DA" + std::to_string(i % 10) + "X" + std::to_string(i)));
      area.fieldPut("DXCC", Value("DL"));
    }
  }
};

void BM_OpenSpecialCallsigns50000(benchmark::State& state) {
  // Declared before the folder and so destroyed after it: the folder's destructor still destroys
  // windows and needs the driver alive.
  gui::test::Driver driver;
  Folder folder;
  folder.makeSpecialCallsigns(50000);
  for (auto _ : state) {
    auto editor = gui::create<lists::SPECIALCALLSIGN>(nullptr);
    editor->show(gui::SW_SHOWNORMAL);
    benchmark::DoNotOptimize(editor.get());
    state.PauseTiming();
    // Closing is left out of the time, and the next pass builds a new editor on the same table.
    editor->destroy();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenSpecialCallsigns50000)->Unit(benchmark::kMillisecond);

void BM_SpecialCallsignSearchKeystroke(benchmark::State& state) {
  gui::test::Driver driver;
  Folder folder;
  folder.makeSpecialCallsigns(50000);
  auto editor = gui::create<lists::SPECIALCALLSIGN>(nullptr);
  editor->show(gui::SW_SHOWNORMAL);
  // Comes before the loop, which types into the search box, and stays outside the timing.
  editor->DATENSATZSUCHE();
  int n = 0;
  for (auto _ : state) {
    // A prefix typed anew each time, so that every keystroke moves the grid.
    editor->searchBox()->setText("DA" + std::to_string(n++ % 10));
    // Inside the timed part, so that work the new text leaves queued counts towards the keystroke.
    driver.drain();
  }
  editor->destroy();
}
BENCHMARK(BM_SpecialCallsignSearchKeystroke)->Unit(benchmark::kMicrosecond);

void BM_DxSpotDxccShipped(benchmark::State& state) {
  Folder folder;
  // The scratch folder is the program folder here, so the two country tables have to be copied
  // into it before the lists are made.
  for (const char* f : {"lan.dbf", "la1n.dbf"})
    std::filesystem::copy_file(std::string(VELMAR_BUILD_RESOURCES) + "/" + f, folder.scratch() / f);
  for (auto _ : state) {
    // Made anew in each pass, so its construction is timed along with the list.
    lookups::DXSPOTDXCC lists;
    benchmark::DoNotOptimize(lists.GETALLEU().size());
  }
  if (lookups::DXSPOTDXCC().GETALLEU().empty()) state.SkipWithError("no European entities");
}
BENCHMARK(BM_DxSpotDxccShipped)->Unit(benchmark::kMillisecond);

void BM_ImportKorrin100000(benchmark::State& state) {
  gui::test::Driver driver;
  Folder folder;
  const os::testing::ScratchFolder& scratch = folder.scratch();
  std::string text;
  for (int i = 0; i < 100000; ++i) {
    std::string call = "K" + std::to_string(i % 10) + "X" + std::to_string(i);
    // Pads the call to a fixed 13 columns, so the text starts in the same place on each line:
    // K2X42 gets eight blanks. The longest call, K9X99999, has 8 characters, so nothing is cut
    // off.
    call.resize(13, ' ');
    text += call + "QSL VIA W1ABC\r\n";
  }
  scratch.write("korrin.txt", text);
  data::SideIndexOptions options;
  options.programFolder = scratch.str() + "/";
  for (auto _ : state) {
    state.PauseTiming();
    auto dialog = gui::create<lists::CREATEKORRIN>(nullptr);
    dialog->control("FILENAMESLE")->setCaption(scratch / "korrin.txt");
    state.ResumeTiming();
    dialog->STARTPB();
    // Called directly after the import and inside the timing, so the figure covers the list and
    // its index together.
    data::buildSideIndexes(options);
    state.PauseTiming();
    // The dialog may already have closed itself during STARTPB, so it is destroyed only while
    // still alive.
    if (dialog->alive()) dialog->destroy();
    state.ResumeTiming();
  }
  table::WorkArea list;
  list.use(scratch / "VXKORRIN.DBF", "", table::OpenOptions{true, true});
  // The count is taken after the last pass, so it also proves that repeated imports replace the
  // list: a second one adding to it would give 200,000.
  if (list.lastRec() != 100000 || !os::fileExists(os::resolvePath(scratch / "VXKORRIN.CDX")))
    state.SkipWithError("the list was not imported with its index");
}
BENCHMARK(BM_ImportKorrin100000)->Unit(benchmark::kMillisecond);

}  // namespace
