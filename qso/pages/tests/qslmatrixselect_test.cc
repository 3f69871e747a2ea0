// The list of the QSOs behind a matrix cell: its layout, the keys and the selection against a
// brute-force count over random logs, the caption, the opening from the QSO data page, and that
// the list neither edits the log nor shrinks below its size. Headless, through the test driver.
#include "qso/pages/qslmatrixselect.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <tuple>

#include "framework/global_store.h"
#include "framework/grid/brwbbrowser.h"
#include "framework/tests/scratch_working_folder.h"
#include "platform/grid/array_server.h"
#include "platform/grid/grid.h"
#include "platform/gui/test/driver.h"
#include "platform/table/dbserver.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/pages/qslmatrixselect_index.h"
#include "qso/qso_matrix.h"
#include "qso/tests/engine_fixture.h"
#include "settings/config_file.h"

namespace qso::testing {
namespace {

// The kind words that select a cell's key. Most are field names themselves; WAZ, WAS and SQR are
// not, and referenceOf below maps them to the fields they read.
constexpr const char* kKindWords[] = {"DXCC", "CALLSIGN", "WPX",     "WAZ", "WAS",
                                      "IOTA", "DOK",      "LOCATOR", "SQR", "WAE"};

// Opens cell lists on a small log in the scratch folder. A test writes the log first, then opens a
// list through open(), which sets the cell, and compares listed() with records it has counted
// itself.
class CellList : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    registerQslMatrixSelectClasses();
    framework::SETGLOBAL(Symbol("ADDDXCC"),
                         Value(xbase::Array{Value(xbase::Array{Value("I    "), Value("IT9  ")})}));
  }
  void TearDown() override {
    // Lists still open keep a server on the log, so they go before the engine fixture is taken
    // down.
    gui::destroyAllWindows();
    EngineTest::TearDown();
  }

  // A random log: few values per field, so every cell holds several QSOs; some deleted.
  std::vector<Fields> randomLog(unsigned seed, int count) {
    std::mt19937 random(seed);
    auto pick = [&](std::initializer_list<const char*> values) {
      // The remainder is taken directly from the generator, whose sequence the C++ standard fixes,
      // so a seed gives the same log with any library.
      return std::string(values.begin()[random() % values.size()]);
    };
    std::vector<Fields> qsos;
    for (int i = 0; i < count; ++i) {
      const std::string locator = pick({"JO31CD", "JO31", "JO32AB", "JN58"});
      qsos.push_back({{"DXCC", Value(pick({"DL", "I", "IT9", "F"}))},
                      {"CALLSIGN", Value(pick({"DL1ABC", "F5XY", "I2ZZ"}))},
                      {"WPX", Value(pick({"DL1", "F5", "I2"}))},
                      {"ZONE", Value(pick({"14", "15"}))},
                      {"USSTATE", Value(pick({"TX", "", "NY"}))},
                      {"IOTA", Value(pick({"EU005", "", "EU025"}))},
                      {"DOK", Value(pick({"B05", "P01", ""}))},
                      {"LOCATOR", Value(locator)},
                      {"WAE", Value(pick({"IT9", "DL", "GM"}))},
                      {"BAND", Value(double(kBands[1 + 2 * (random() % 3)]))},
                      {"MODE", Value(pick({"SSB", "CW", "FM"}))},
                      {"EQSL", Value(pick({"N", "J", "E", "R", "Y", " "}))}});
    }
    return qsos;
  }
  // Marks records as deleted without removing them, so the record numbers of the others stay as
  // they were.
  void deleteRecords(std::initializer_list<std::uint32_t> recnos) {
    table::WorkArea log;
    log.use(scratch_ / "LOG.DBF", "", table::OpenOptions{true, false});
    for (std::uint32_t r : recnos) {
      log.goTo(r);
      log.deleteRecord();
    }
    log.close();
  }

  std::shared_ptr<QSLMATRIXSELECT> open(const std::string& kind, const std::string& key, int band,
                                        const std::string& mode) {
    auto list = gui::create<QSLMATRIXSELECT>(nullptr);
    // The list shows no particular cell until SET_INDEX has been called. The last argument is the
    // band as the caption prints it: band 20 becomes " 20m".
    list->SET_INDEX(kind, key, band, mode, " " + std::to_string(band) + "m");
    return list;
  }
  // The record numbers of the list in its order.
  static std::vector<std::uint32_t> listed(QSLMATRIXSELECT& list) {
    // Walks the server the list itself uses, so the result has the list's order and limits. The
    // walk moves the cursor, and the final goTop puts it back on the first QSO for the caption
    // checks that follow.
    std::vector<std::uint32_t> recnos;
    table::DbServer& log = *list.server();
    for (log.goTop(); !log.eof(); log.skip(1)) recnos.push_back(log.recNo());
    log.goTop();
    return recnos;
  }
};

// The reference of a kind in a record, as a brute-force reader sees it.
std::string referenceOf(const std::string& kind, table::WorkArea& log) {
  auto f = [&](const char* name) { return log.fieldGet(name).asString(); };
  if (kind == "WAZ") return f("ZONE");
  if (kind == "WAS") return f("USSTATE");
  // A DOK counts only together with its DXCC, so the reference is both fields joined at full
  // width: twelve characters of DOK and five of DXCC.
  if (kind == "DOK") return f("DOK") + f("DXCC");
  if (kind == "SQR") return f("LOCATOR").substr(0, 4);
  // The remaining kinds carry the name of their field.
  return f(kind.c_str());
}

TEST_F(CellList, LayoutAsDesignedGridGrowsWithTheWindow) {
  writeLog({});
  auto a = gui::create<QSLMATRIXSELECT_VO>(nullptr);
  auto b = gui::create<QSLMATRIXSELECT_VO>(nullptr);
  EXPECT_EQ(a->caption(), "QSL-Matrix:Selected QSOs");
  ASSERT_EQ(a->layout().controls().size(), 1u);
  ASSERT_EQ(a->layout().entries().size(), 1u);
  const gui::Layout::Entry* entry = &a->layout().entries()[0];
  EXPECT_EQ(entry->id, 100);
  EXPECT_EQ(entry->name, Symbol("QSLMATRIXSELECTBROWSER"));
  EXPECT_EQ(entry->className, Symbol("BRWBBROWSER"));
  EXPECT_EQ(entry->ownerAlignment, 0x0580);
  EXPECT_EQ(entry->design, gui::dluToPixels(gui::Rect{2, 2, 300, 123}));
  ASSERT_NE(a->QSLMATRIXSELECTBROWSER, nullptr);
  // The flag is on in the design, yet the list opens no editor; the refusal is tested separately
  // below.
  EXPECT_TRUE(a->QSLMATRIXSELECTBROWSER->editable);
  // Each window reads the log through a server of its own.
  ASSERT_NE(a->server(), nullptr);
  // With a shared server, moving the cursor or setting the index in one list would disturb the
  // other.
  EXPECT_NE(a->server(), b->server());
  EXPECT_TRUE(a->server()->used());

  EXPECT_EQ(a->layout().designSize(), gui::dluToPixels(gui::Size{305, 128}));
  const gui::Size grid = a->QSLMATRIXSELECTBROWSER->size();
  const gui::Size window = a->size();
  a->setSize({window.width + 50, window.height + 30});
  // The grid takes up the whole gain of the window, 50 pixels across and 30 down.
  EXPECT_EQ(a->QSLMATRIXSELECTBROWSER->size(), (gui::Size{grid.width + 50, grid.height + 30}));
}

TEST_F(CellList, NativeKeysEqualTheStoredKeyTexts) {
  writeLog(randomLog(7, 60));
  table::WorkArea log;
  log.use(scratch_ / "LOG.DBF", "", table::OpenOptions{true, true});
  for (const char* kind : kKindWords)
    for (bool byMode : {false, true}) {
      // The key exists twice, as expression text and as a function. Both are run on each record,
      // because an index whose entries were made one way and looked up the other would miss QSOs
      // if they differed.
      const auto compiled =
          xbase::tryCompile(cellKeyExpression(kind, byMode), {.schema = log.schema()});
      ASSERT_TRUE(compiled.ok()) << kind;
      const table::KeyFunction native = cellKeyFunction(kind, byMode);
      for (std::uint32_t r = 1; r <= log.lastRec(); ++r) {
        log.goTo(r);
        EXPECT_EQ(native(log.record()), compiled.expression.evaluate(xbase::Context{&log.record()}))
            << kind << " " << r;
      }
    }
  // The mode stands between band and card letter, so fixing reference, band and mode still leaves
  // the QSOs sorted by letter.
  EXPECT_EQ(cellKeyExpression("DOK", true),
            "DOK+DXCC+Str(BAND)+MODE+if(eqsl=='N' .or. eqsl=='J' .or. "
            "eqsl=='E',eqsl,if(eqsl=='R','E','J'))");
  EXPECT_EQ(cellKeyExpression("WAE", false),
            "WAE+STR(BAND)+if(eqsl=='N' .or. eqsl=='J' .or. eqsl=='E',eqsl,if(eqsl=='R','E','J'))");
  // A word that is no known kind gives an empty expression.
  EXPECT_EQ(cellKeyExpression("DIG", false), "");
  // Keys are brought to the width of the stored fields: the DXCC part is filled up to five
  // characters here, and the locator below is cut to four.
  EXPECT_EQ(cellKey("DOK", "B05         DL"), "B05         DL   ");
  EXPECT_EQ(cellKey("SQR", "JO31CD"), "JO31");
  // R is folded into E, and whatever is not N, J, E or R becomes J, including blank, empty and
  // lower-case e. Since E sorts before J and J before N, the plain key order puts received cards
  // first.
  const std::pair<const char*, char> letters[] = {{"N", 'N'}, {"J", 'J'}, {"E", 'E'}, {"R", 'E'},
                                                  {"Y", 'J'}, {" ", 'J'}, {"", 'J'},  {"e", 'J'}};
  for (const auto& [eqsl, letter] : letters) EXPECT_EQ(qslLetter(eqsl), letter) << eqsl;
}

// Every kind, band and both mode settings on random logs: the list holds exactly the cell's
// QSOs (deleted ones too; for DXCC I also those of its additional DXCC IT9), E and R first,
// then J, Y and blank, then N, each by record number.
TEST_F(CellList, ListsExactlyTheQsosOfTheCell) {
  for (unsigned seed : {1u}) {
    writeLog(randomLog(seed, 300));
    // These records remain in the expected lists below, which do not look at the deletion mark.
    deleteRecords({3, 50, 77});
    table::WorkArea log;
    log.use(scratch_ / "LOG.DBF", "", table::OpenOptions{true, true});
    std::mt19937 random(seed);
    for (const char* kind : kKindWords)
      for (bool byMode : {false, true})
        for (int trial = 0; trial < 3; ++trial) {
          // Set before the list opens, because the setting decides whether the mode is part of the
          // cell.
          settings::definitions().DEF_SMODE = byMode;
          // The reference comes from a random record, so it does occur in the log. The band is
          // drawn separately, so a cell may still turn out empty.
          log.goTo(1 + random() % log.lastRec());
          std::string key = referenceOf(kind, log);
          // One trial always uses I, so the additional DXCC is tested whatever the draw gives.
          if (std::string(kind) == "DXCC" && trial == 0) key = "I    ";
          // Picks index 1, 3 or 5, the same three bands that randomLog uses.
          const int band = kBands[1 + 2 * (random() % 3)];
          // Eight characters, the width of the MODE field, because the comparison below is exact.
          const std::string mode = xbase::PADR(log.fieldGet("MODE").asString(), 8);

          std::vector<std::tuple<std::string, char, std::uint32_t>> expected;
          for (std::uint32_t r = 1; r <= log.lastRec(); ++r) {
            log.goTo(r);
            const std::string ref = referenceOf(kind, log);
            const bool entity =
                ref == key || (std::string(kind) == "DXCC" && key == "I    " && ref == "IT9  ");
            if (!entity || log.fieldGet("BAND").asNumber() != band) continue;
            if (byMode && log.fieldGet("MODE").asString() != mode) continue;
            const char e = log.fieldGet("EQSL").asString()[0];
            // The folding is written out again instead of calling qslLetter, so a mistake there
            // cannot hide in the expectation.
            const char letter = e == 'E' || e == 'R' ? 'E' : e == 'N' ? 'N' : 'J';
            expected.emplace_back(ref, letter, r);
          }
          std::sort(expected.begin(), expected.end());
          std::vector<std::uint32_t> recnos;
          for (const auto& e : expected) recnos.push_back(std::get<2>(e));

          auto list = open(kind, key, band, mode);
          EXPECT_EQ(listed(*list), recnos) << kind << " " << key << " " << band << " " << byMode;
          // An empty cell has to read QSO 0 of 0. Otherwise the position is 1, since listed() left
          // the cursor at the top.
          EXPECT_TRUE(list->caption().ends_with("QSO " + std::to_string(recnos.empty() ? 0 : 1) +
                                                " of " + std::to_string(recnos.size()) + " QSOs"))
              << list->caption();
          list->destroy();
        }
  }
}

TEST_F(CellList, CaptionNamesTheCellAndFollowsTheCursor) {
  std::vector<Fields> qsos;
  for (const char* eqsl : {"J", "R", "N", "E", "Y", " "})
    qsos.push_back({{"DXCC", Value("DL")},
                    {"BAND", Value(20.0)},
                    {"MODE", Value("SSB")},
                    {"EQSL", Value(eqsl)}});
  // Record 7 is the only one in CW, which makes the two settings of DEF_SMODE tell apart.
  qsos.push_back(
      {{"DXCC", Value("DL")}, {"BAND", Value(20.0)}, {"MODE", Value("CW")}, {"EQSL", Value("J")}});
  writeLog(qsos);

  settings::definitions().DEF_SMODE = false;
  auto list = open("DXCC", "DL", 20, "SSB     ");
  // R and E, records 2 and 4, come first; then J, Y, blank and the CW QSO with J, records 1, 5, 6
  // and 7; and N, record 3, is last.
  EXPECT_EQ(listed(*list), (std::vector<std::uint32_t>{2, 4, 1, 5, 6, 7, 3}));
  // The SSB passed in is ignored while DEF_SMODE is off, and the caption says ALL.
  EXPECT_EQ(list->caption(), "QSL Matrix: DXCC=DL, Band=20m, Mode=ALL          QSO 1 of 7 QSOs");
  grid::Grid& g = *list->QSLMATRIXSELECTBROWSER;
  // The grid gets room for its rows and is shown before the cursor is moved through it.
  list->setSize({700, 400});
  list->show(gui::SW_SHOWNORMAL);
  g.refresh();
  // Two steps from the first QSO lead to position 3, which is a place in the list and not a record
  // number.
  g.skip(2);
  EXPECT_EQ(list->caption(), "QSL Matrix: DXCC=DL, Band=20m, Mode=ALL          QSO 3 of 7 QSOs");
  g.goBottom();
  EXPECT_EQ(list->caption(), "QSL Matrix: DXCC=DL, Band=20m, Mode=ALL          QSO 7 of 7 QSOs");
  gui::test::Driver driver;
  g.setFocus();
  driver.pressKey(gui::VK_UP);
  EXPECT_EQ(list->caption(), "QSL Matrix: DXCC=DL, Band=20m, Mode=ALL          QSO 6 of 7 QSOs");

  settings::definitions().DEF_SMODE = true;
  auto bySsb = open("DXCC", "DL", 20, "SSB     ");
  // Only record 7 drops out, and the order of the rest does not change.
  EXPECT_EQ(listed(*bySsb), (std::vector<std::uint32_t>{2, 4, 1, 5, 6, 3}));
  EXPECT_EQ(bySsb->caption(), "QSL Matrix: DXCC=DL, Band=20m, Mode=SSB          QSO 1 of 6 QSOs");

  // The mode may also be passed without its trailing blanks.
  auto none = open("DXCC", "F", 20, "SSB");
  EXPECT_TRUE(listed(*none).empty());
  EXPECT_EQ(none->caption(), "QSL Matrix: DXCC=F, Band=20m, Mode=SSB          QSO 0 of 0 QSOs");
}

// The list is a view: typing, Enter and an edit asked for by code open no editor, and the log
// stays as it was; the window keeps at least the size it opened with.
TEST_F(CellList, RefusesEditsAndShrinking) {
  writeLog({{{"DXCC", Value("DL")},
             {"CALLSIGN", Value("DL1ABC")},
             {"BAND", Value(20.0)},
             {"EQSL", Value("J")}}});
  settings::definitions().DEF_BRW_EDIT_MODE = "2";
  auto list = open("DXCC", "DL", 20, "");
  grid::Grid& g = *list->QSLMATRIXSELECTBROWSER;
  // Makes sure that the setting has reached the grid; without autoEdit, typing would open no
  // editor anyway and the checks below would prove nothing.
  ASSERT_TRUE(g.autoEdit);
  list->show(gui::SW_SHOWNORMAL);
  g.setFocus();
  gui::test::Driver driver;
  driver.typeKeys("XY");
  driver.pressKey(gui::VK_RETURN);
  EXPECT_FALSE(g.editing());
  // The refusal must also hold for a direct call, not just for keys.
  EXPECT_FALSE(g.beginEdit());
  list->destroy();
  table::WorkArea log;
  log.use(scratch_ / "LOG.DBF", "", table::OpenOptions{true, true});
  // Read back through a separate work area after the list is gone. The field is ten characters
  // wide, hence the blanks.
  EXPECT_EQ(log.fieldGet("CALLSIGN").asString(), "DL1ABC    ");

  auto other = open("DXCC", "DL", 20, "");
  const gui::Size opened = other->size();
  other->setSize({opened.width / 2, opened.height / 2});
  EXPECT_GE(other->size().width, opened.width);
  EXPECT_GE(other->size().height, opened.height);
}

TEST_F(CellList, AwardColumnsTakeTheOperatorsTitles) {
  framework::testing::ScratchWorkingFolder work;
  std::filesystem::create_directories(work.path() / "VelCfg");
  const std::string layout =
      "[BrowserLastQso]\nSpalten=3\nSpalte1=Call,CALLSIGN,80\nSpalte2=Aw3,AWARD3,60\n"
      "Spalte3=Aw5,AWARD5,60\nFreeze=1\n";
  scratch_.write("velbrows.ini", layout);  // the template the layout file is completed from
  work.write("VelCfg/Test.bro", layout);
  // The titles are read from the configuration file of the working folder.
  work.write("VelCfg/Test.cfg", "[QsoAwardFields]\nQsoAwardField3=SOTA\n");
  writeLog({});
  auto list = open("DXCC", "DL", 20, "");
  grid::Grid& g = *list->QSLMATRIXSELECTBROWSER;
  ASSERT_NE(g.findColumn(Symbol("AWARD3")), nullptr);
  EXPECT_EQ(g.findColumn(Symbol("AWARD3"))->captionText(), "SOTA");
  // Without a configured title the column falls back to Award_5, not to the Aw5 of the layout
  // file.
  EXPECT_EQ(g.findColumn(Symbol("AWARD5"))->captionText(), "Award_5");
  EXPECT_EQ(g.freeze(), 1);
  work.write("VelCfg/Test.cfg", "[QsoAwardFields]\nQsoAwardField5=WWFF\n");
  // The titles are read when asked for, so the changed configuration shows in a list that is
  // already open.
  xbase::send(*list, Symbol("SETAWARDTITLE"));
  EXPECT_EQ(g.findColumn(Symbol("AWARD5"))->captionText(), "WWFF");
}

// From the QSO data page: a double click on a cell opens the list of that cell; the next one
// ends it before building its own index, and the index lives in a private folder only while a
// list is open.
TEST_F(CellList, OpenedFromTheDataPagesMatrix) {
  writeLog({{{"WAE", Value("IT9")},
             {"DXCC", Value("I")},
             {"BAND", Value(20.0)},
             {"MODE", Value("SSB")},
             {"EQSL", Value("E")}},
            {{"WAE", Value("IT9")},
             {"DXCC", Value("I")},
             {"BAND", Value(40.0)},
             {"MODE", Value("CW")},
             {"EQSL", Value("N")}},
            {{"WAE", Value("GM")},
             {"DXCC", Value("G")},
             {"BAND", Value(20.0)},
             {"MODE", Value("SSB")},
             {"EQSL", Value("J")}},
            {{"WAE", Value("IT9")},
             {"DXCC", Value("I")},
             {"BAND", Value(20.0)},
             {"MODE", Value("CW")},
             {"EQSL", Value("J")}}});
  settings::definitions().DEF_SMODE = false;
  makeRows({"WAE"});
  // Index 0 is the row's label, so 2 is the 40 m cell and 3 the 20 m cell, matching the bands
  // listed in MATRIXINFO below.
  page_->workedState.MATRIXROWS.items()[0].asArray().items()[2] = Value("W");
  page_->workedState.MATRIXROWS.items()[0].asArray().items()[3] = Value("C");
  // Band numbers, band labels and row kinds. The first two start with an empty slot for the label
  // column, so one column index serves the rows and both band lists.
  page_->workedState.MATRIXINFO =
      xbase::Array{Value(xbase::Array{Value(), Value(80), Value(40), Value(20)}),
                   Value(xbase::Array{Value(), Value(" 80m"), Value(" 40m"), Value(" 20m")}),
                   Value(xbase::Array{Value("WAE")})};
  window_->shown["PUTWAEVAR"] = "IT9";
  window_->edit("QSO_MODE_VAR").setTextValue("SSB");
  auto* g = dynamic_cast<grid::Grid*>(gui::test::Driver::findChild(*page_, Symbol("BBRWQSOIN")));
  ASSERT_NE(g, nullptr);
  const xbase::Array fields{Value(xbase::Array{Value("LABEL"), Value("C"), Value(6), Value(0)}),
                            Value(xbase::Array{Value(" 80m"), Value("C"), Value(1), Value(0)}),
                            Value(xbase::Array{Value(" 40m"), Value("C"), Value(1), Value(0)}),
                            Value(xbase::Array{Value(" 20m"), Value("C"), Value(1), Value(0)})};
  g->use(std::make_shared<grid::ArrayServer>(page_->workedState.MATRIXROWS, fields));
  window_->show(gui::SW_SHOWNORMAL);
  page_->show(gui::SW_SHOWNORMAL);
  g->setRect({0, 0, 400, 150});
  g->refresh();
  gui::test::Driver driver;
  auto doubleClick = [&](int column) {
    // Columns are counted from 1 with the label first, so 4 is 20 m and 3 is 40 m. Two pixels
    // below the captions is the single WAE row.
    const int x = g->visibleColumns()[std::size_t(column - 1)].x + 2;
    const int y = g->captionHeight() + 2;
    for (std::uint32_t msg : {gui::WM_LBUTTONDOWN, gui::WM_LBUTTONUP, gui::WM_LBUTTONDBLCLK})
      driver.send(*g, msg, 0, gui::MAKELPARAM(std::uint32_t(x), std::uint32_t(y)));
  };

  doubleClick(4);  // WAE IT9 on 20 m: both modes, the card first
  auto* first = dynamic_cast<QSLMATRIXSELECT*>(page_->cellList());
  ASSERT_NE(first, nullptr);
  // Record 1 has the card and comes before record 4 with J. Record 3 is on the same band but
  // belongs to GM.
  EXPECT_EQ(listed(*first), (std::vector<std::uint32_t>{1, 4}));
  EXPECT_EQ(first->caption(), "QSL Matrix: WAE=IT9, Band=20m, Mode=ALL          QSO 1 of 2 QSOs");
  const std::string bag = first->indexFile();
  ASSERT_FALSE(bag.empty());
  EXPECT_TRUE(std::filesystem::exists(bag));
  EXPECT_FALSE(bag.starts_with(scratch_.str()));
  struct stat folder {};
  ASSERT_EQ(::stat(std::filesystem::path(bag).parent_path().c_str(), &folder), 0);
  // The folder of the index is open to its owner alone.
  EXPECT_EQ(folder.st_mode & 0777, 0700u);

  // The handle is kept because the next double click destroys the first window, after which its
  // pointer must not be used.
  const gui::Handle firstHandle = first->handle();
  doubleClick(3);  // 40 m: the first list ends, the second has its own index
  EXPECT_EQ(gui::findWindow(firstHandle), nullptr);
  auto* second = dynamic_cast<QSLMATRIXSELECT*>(page_->cellList());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(listed(*second), (std::vector<std::uint32_t>{2}));
  EXPECT_TRUE(second->isVisible());

  driver.close(*second);
  gui::processPending();
  // The path belongs to the first list; its index must not be left behind once both lists have
  // ended.
  EXPECT_FALSE(std::filesystem::exists(bag));
  framework::INIFILE ini(settings::configurationPath());
  // Closing the list stored its place under this key.
  EXPECT_FALSE(ini.getString("WindowPos", "QslMatrixSelect").empty());
}

}  // namespace
}  // namespace qso::testing
