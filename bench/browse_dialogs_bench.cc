// Opening the browse dialogs and windows headless (the test driver as host): the font dialog,
// find and replace, the award-field dialog, the notes print dialog, the note editor, and the
// QSO-notes window on 20,000 notes; and the notes window following one keystroke of its search
// box. Targets: every opening < 100 ms; a keystroke < 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "browse/award_field_dialog.h"
#include "browse/browse_dialog_classes.h"
#include "browse/find_replace.h"
#include "browse/font_dialog.h"
#include "browse/note_editor.h"
#include "browse/notes_print.h"
#include "browse/notes_window.h"
#include "browse/search_box.h"
#include "data/ref_notes.h"
#include "data/side_index.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "settings/config_file.h"
#include "settings/settings_paths_fonts.h"
#include "shell/app.h"
#include "shell/program_home.h"

namespace {

namespace fs = std::filesystem;

constexpr int kNotes = 20000;

// A callsign of the generated notes: prefix, digit, two or three letters.
std::string callsign(std::mt19937& random) {
  static const char* prefixes[] = {"DL", "DK", "DJ", "DF", "G",  "F",  "K",  "W",  "N",  "OH",
                                   "SM", "PA", "ON", "I",  "EA", "JA", "VK", "ZL", "UA", "OK"};
  std::string call = prefixes[random() % std::size(prefixes)];
  call += char('0' + random() % 10);
  for (int i = 0, n = 2 + int(random() % 2); i < n; ++i) call += char('A' + random() % 26);
  return call;
}

// A program folder made once: shipped data, the standard configuration, 20,000 notes.
void prepare() {
  static const bool ready = [] {
    const fs::path dir = fs::temp_directory_path() / "velmar-browse-bench";
    fs::remove_all(dir);
    shell::fillProgramFolder(dir.string(),
                             {VELMAR_SOURCE_DIR "/resources", VELMAR_BUILD_RESOURCES});
    fs::create_directories(dir / "VelCfg");
    std::ofstream(dir / "VelCfg" / "Standard.cfg")
        << "[velmar_config_general]\nownCallsign=DL1ABC\n";
    const std::string path = (dir / "QSONOTIZ.DBF").string();
    table::createTable(path, table::structureOf(data::qsoNotizDefinition()));
    {
      table::WorkArea area;
      area.use(path, "", table::OpenOptions{false, false});
      std::mt19937 random(20);
      for (int i = 0; i < kNotes; ++i) {
        area.append();
        area.fieldPut(1, xbase::Value(callsign(random)));
        area.fieldPut(2, xbase::Value("worked on " + std::to_string(1 + i % 30) + " m, note " +
                                      std::to_string(i)));
      }
    }
    os::setProgramFolder(dir.string());
    os::setWorkingFolder(dir.string());
    data::SideIndexOptions options;
    options.programFolder = dir.string() + "/";
    data::buildSideIndexes(options);
    shell::registerProgramClasses();
    browse::registerBrowseDialogClasses();
    lang::load((dir / "VELMARUK.DLL").string());
    framework::setActiveConfiguration("Standard");
    framework::SETGLOBAL(
        xbase::Symbol("VELMARINIFILE"),
        xbase::Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
    const char* keys[] = {"FONTQSOINCALL", "FONTQSOINOTHER", "FONTBBROWSER",
                          "FONTPACKET",    "FONTPRCLUSTER",  "FONTQSONOTES"};
    for (const char* key : keys)
      framework::SETGLOBAL(xbase::Symbol(key), settings::fontValue({"Arial", 10, false, false}));
    return true;
  }();
  (void)ready;
}

// Creates the window, shows it (without a modal loop) and ends it, the end not timed.
template <typename T, typename... A>
void openOnce(benchmark::State& state, A... args) {
  prepare();
  gui::test::Driver driver;
  for (auto _ : state) {
    auto w = gui::create<T>(nullptr, args...);
    w->gui::Window::show(gui::SW_SHOWNORMAL);
    state.PauseTiming();
    w->destroy();
    w.reset();
    state.ResumeTiming();
  }
}

void BM_OpenFontDialog(benchmark::State& state) {
  openOnce<browse::DLGFONT>(state);
}
void BM_OpenFindReplace(benchmark::State& state) {
  openOnce<browse::FAR>(state);
}
void BM_OpenAwardFieldDialog(benchmark::State& state) {
  openOnce<browse::DIALOGAWARDFIELD>(state);
}
void BM_OpenNotesPrintDialog(benchmark::State& state) {
  openOnce<browse::QSONOTIZPRINT>(state);
}

// The note editor as the log editor opens it: the window and the callsign's note read.
void BM_OpenNoteEditor(benchmark::State& state) {
  prepare();
  gui::test::Driver driver;
  for (auto _ : state) {
    auto w = gui::create<browse::LE_NOTIZ>(nullptr);
    w->SET_TEXT(data::readQsoNote("DL1ABC"), "DL1ABC");
    w->gui::Window::show(gui::SW_SHOWNORMAL);
    state.PauseTiming();
    w->destroy();
    w.reset();
    state.ResumeTiming();
  }
}

void BM_OpenNotesWindow20k(benchmark::State& state) {
  openOnce<browse::QSONOTIZUPDATE>(state);
}

// One keystroke in the search box of the open notes window: the box's text grows letter by
// letter along callsigns of the table and of none, and the grid follows.
void BM_NotesSearchKeystroke(benchmark::State& state) {
  prepare();
  gui::test::Driver driver;
  auto w = gui::create<browse::QSONOTIZUPDATE>(nullptr);
  w->show(gui::SW_SHOWNORMAL);
  browse::SUCHE_SINGLELINEEDIT& box = *w->searchBox();
  const std::string typed[] = {"DL1ABC", "OH2XX", "VK9ZZZ", "QQ0Q", "W7AB"};
  std::size_t word = 0, length = 0;
  for (auto _ : state) {
    if (length == typed[word].size()) {
      word = (word + 1) % std::size(typed);
      length = 0;
    }
    box.setText(typed[word].substr(0, ++length));
  }
  w->destroy();
}

BENCHMARK(BM_OpenFontDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFindReplace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAwardFieldDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenNotesPrintDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenNoteEditor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenNotesWindow20k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotesSearchKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
