// The log grid pages of the entry window (last, earlier and postponed QSOs) as the operator uses
// them: scoping by the analysed callsign, F12 copying and taking back, caption double clicks,
// cell edits that reach the other views of the log, the award titles and the layout-save
// question. Headless, through the test driver, on a fixture program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/log_file.h"
#include "framework/grid/brwbbrowser.h"
#include "framework/windows/dtawindow.h"
#include "platform/grid/column.h"
#include "platform/grid/edit_control.h"
#include "platform/gui/messages.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/table/create.h"
#include "platform/table/notifications.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/entry_pages.h"
#include "qso/page_host.h"
#include "qso/pages/copy_prevqso_dialog.h"
#include "qso/pages/lastqso_page.h"
#include "qso/pages/postpone_page.h"
#include "qso/pages/prevqso_page.h"
#include "qso/qso_page_helpers.h"
#include "settings/settings.h"

namespace qso::testing {
namespace {

using gui::test::BoxMatch;
using gui::test::Driver;

// Counts the "log changed" notices (-1) of the server it is a client of.
class NoticeCounter : public xbase::Object {
 public:
  // Must be the name under which the class is defined in LogEditStandIn, since NOTIFY is
  // registered for that name.
  xbase::Symbol className() const override {
    static const Symbol name("NOTICECOUNTER");
    return name;
  }
  int notices = 0;
};

// The log editor until its own window comes: a data window of that class over its own log,
// registered with the shell.
class LogEditStandIn : public framework::DTAWINDOW {
 public:
  explicit LogEditStandIn(gui::Window* owner) : DTAWINDOW(owner) {
    log_ = std::make_shared<data::LOG_FILE>();
    use(*log_);
    if (!xbase::isClassName(Symbol("LOGEDIT")))
      xbase::defineClass<LogEditStandIn>("LOGEDIT").inherits("DTAWINDOW");
    if (!xbase::isClassName(Symbol("NOTICECOUNTER")))
      xbase::defineClass<NoticeCounter>("NOTICECOUNTER")
          .method("NOTIFY", [](NoticeCounter& c, int code, Value) {
            // Other notification codes pass uncounted, so cursor movements and the like do not
            // disturb the numbers the tests compare.
            if (code == -1) ++c.notices;
          });
    // Done after the class with its NOTIFY method is defined, so the counter can answer from the
    // first notice on.
    log_->registerClient(*counter);
  }
  // The name of the real log editor's class, so that code looking for an open log editor by class
  // name finds this window.
  xbase::Symbol className() const override {
    static const Symbol name("LOGEDIT");
    return name;
  }
  // Created before the constructor body registers it. Being declared ahead of log_, it is also
  // destroyed after it, so the window gives up its log while the client still exists.
  std::shared_ptr<NoticeCounter> counter = std::make_shared<NoticeCounter>();

 private:
  std::shared_ptr<data::LOG_FILE> log_;
};

class LogGridPagesTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    // The grid layout file lies in VelCfg of the working folder.
    previousWorking_ = os::workingFolder();
    // Paths such as VelCfg/Test.bro are relative, so the working folder has to be the scratch
    // folder before any window is opened.
    os::setWorkingFolder(scratch_.str());
    ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
    std::filesystem::copy_file(VELMAR_SOURCE_DIR "/resources/velbrows.ini",
                               scratch_ / "velbrows.ini",
                               std::filesystem::copy_options::overwrite_existing);
    // The settings shared by the tests: earlier QSOs are listed by callsign without regard to the
    // entity, and a cell editor opens with the caret behind the text. Tests that need something
    // else change them before the step concerned.
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_SRZ = true;
    d.DEF_PREVQSO = false;
    d.DEF_BRW_SEL_MODE = "3";
    // The log and its index are removed together, so no old index is left beside the new table.
    // The QSOs written next get the record numbers 1 to 4 in the order listed, and the tests
    // address them by these numbers: 1, 2 and 4 are DL1ABC, 3 is K1ZZ.
    for (const char* file : {"VELMARW.DBF", "VELMARW.CDX"})
      std::filesystem::remove(scratch_ / file);
    // Two QSOs with DL1ABC at home, one portable from France between them, one with K1ZZ.
    writeLogFile({qso("DL1ABC", "", 2025, 5, 1, "DL", 40, "CW", "7.010", "E", "Hans"),
                  qso("DL1ABC", "F", 2025, 5, 20, "F", 20, "SSB", "14.200", "N", "Hans"),
                  qso("K1ZZ", "", 2025, 5, 30, "K", 20, "CW", "14.020", "N", "Bob"),
                  qso("DL1ABC", "", 2025, 6, 2, "DL", 80, "SSB", "3.700", "N", "Hans")});
  }
  // Undoes SetUp in reverse. The working folder goes back last, so that whatever the base fixture
  // still closes runs with the relative paths it was opened with.
  void TearDown() override {
    lang::unload();
    EntryWindowTest::TearDown();
    os::setWorkingFolder(previousWorking_);
  }
  std::string previousWorking_;

  // Time and AWARD5 are the same for every QSO; a test that looks at them needs no particular
  // record.
  static Fields qso(const char* call, const char* prefix, int y, int m, int day, const char* dxcc,
                    int band, const char* mode, const char* freq, const char* eqsl,
                    const char* name) {
    return {{"CALLSIGN", Value(call)},
            {"PREFIX", Value(prefix)},
            {"DATUM", Value(xbase::Date::fromYmd(y, m, day))},
            {"AZEIT", Value("10:00")},
            {"DXCC", Value(dxcc)},
            {"BAND", Value(double(band))},
            {"MODE", Value(mode)},
            {"FREQ", Value(freq)},
            {"EQSL", Value(eqsl)},
            {"OP_NAME", Value(name)},
            {"AWARD5", Value("EU-012")}};
  }

  template <class P>
  P& page(int n) {
    auto* p = dynamic_cast<P*>(window->tabPage(n));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_NE(p, nullptr);
    return *p;
  }
  // The numbers are the tab positions of the entry window: 6 holds the last, 7 the earlier and 9
  // the postponed QSOs.
  TABQSOLASTQSO& lastPage() { return page<TABQSOLASTQSO>(6); }
  TABQSOPREVQSO& prevPage() { return page<TABQSOPREVQSO>(7); }
  TABQSOPOSTPONE& postponePage() { return page<TABQSOPOSTPONE>(9); }

  // Types `text` into the callsign field and leaves it, so that it is analysed.
  void analyse(const std::string& text) {
    // Real key strokes and the Tab key are used, since it is leaving the field that starts the
    // analysis. A test that analyses a second callsign in the same window empties the field first.
    // A failed ASSERT in here ends this helper, not the test that called it.
    window->QSO_CALL_VAR->setFocus();
    driver_.drain();
    ASSERT_TRUE(driver_.typeKeys(text));
    ASSERT_TRUE(driver_.pressKey(gui::VK_TAB));
    driver_.drain();
  }
  static std::string field(table::DbServer& s, const char* name) {
    return xbase::TRIM(s.fieldGet(Value(name)).asString());
  }
  // The dates of the rows a grid shows, as DTOS.
  static std::vector<std::string> shownDates(framework::BRWBBROWSER& g) {
    std::vector<std::string> dates;
    // Column positions count from 1 and the cells of a row from 0, hence the position less one
    // below. A cell without a date gives an empty string, so the result keeps one entry per row.
    const int position = g.positionOf(*g.findColumn(Symbol("DATUM")));
    for (const grid::Row& r : g.rows())
      dates.push_back(r.cells.at(std::size_t(position - 1)).value.isDate()
                          ? xbase::DTOS(r.cells.at(std::size_t(position - 1)).value.asDate())
                          : std::string());
    return dates;
  }
  int tabImage(const char* page) { return window->TABCONTROL->tabImage(Symbol(page)); }
  // Opens an editor on the cell of `column` in the current row.
  grid::EditControl* edit(framework::BRWBBROWSER& g, const char* column) {
    // The caller chooses the row first with goToRecord; this only moves to the column. The editor
    // belongs to the grid and lasts until commitEdit or cancelEdit ends the edit, so callers test
    // the pointer and fetch a new one for the next cell.
    g.setFocus();
    EXPECT_TRUE(g.setCurrentColumn(g.positionOf(*g.findColumn(Symbol(column)))));
    EXPECT_TRUE(g.beginEdit());
    return g.editor();
  }
  std::uint32_t logRecordOf(const char* call, int band) {
    // A work area of its own reads the file, so the answer shows what has been stored and not what
    // a grid or the window's server still holds. The first match in stored order wins, and only
    // CALLSIGN is compared: before any edit, DL1ABC on 20 m is record 2, the QSO from France.
    table::WorkArea log;
    log.use(scratch_ / "VELMARW.DBF", "", table::OpenOptions{true, true});
    for (log.goTop(); !log.eof(); log.skip())
      if (xbase::TRIM(log.fieldGet("CALLSIGN").asString()) == call &&
          log.fieldGet("BAND").asNumber() == band)
        return log.recNo();
    // Record numbers start at 1, so 0 means no such QSO.
    return 0;
  }
};

TEST(GridPageLayoutsTest, EachLayoutHoldsOneFullPageGridAsDesigned) {
  struct Row {
    const gui::LayoutSpec& layout;
    const char* name;
    gui::Size size;
    const char* grid;
    bool border;
  };
  // The grid is 485 by 91 units on each page, while the page of the last QSOs is one unit wider
  // and higher than that. The postponed list alone has a border.
  const Row rows[] = {{lastQsoLayout(), "QsoLastQso_vo", {486, 92}, "QSOLASTQSOBROWSER", false},
                      {prevQsoLayout(), "QsoPrevQso_vo", {485, 91}, "QSOPREVQSOBROWSER", false},
                      {postponeLayout(), "QsoPostpone_vo", {485, 91}, "QSOPOSTPONEBROWSER", true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.layout.name, r.name);
    EXPECT_EQ(r.layout.dlu.width, r.size.width);
    EXPECT_EQ(r.layout.dlu.height, r.size.height);
    EXPECT_EQ(r.layout.font.face, "MS Shell Dlg");
    EXPECT_EQ(r.layout.font.points, 8);
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(r.layout.controls.size(), 1u);
    const gui::ControlSpec& g = r.layout.controls.front();
    EXPECT_EQ(g.className, "BRWBBROWSER");
    EXPECT_EQ(g.name, r.grid);
    EXPECT_EQ(g.id, 100);
    EXPECT_EQ(g.dlu.left, 0);
    EXPECT_EQ(g.dlu.top, 0);
    EXPECT_EQ(g.dlu.width, 485);
    EXPECT_EQ(g.dlu.height, 91);
    EXPECT_EQ(g.ownerAlignment, 0x3F80);
    // The style holds many bits, so only the border and tab stop bits are picked out and the
    // others are left open.
    EXPECT_EQ((g.style & gui::WS_BORDER) != 0, r.border);
    EXPECT_NE(g.style & gui::WS_TABSTOP, 0u);
  }
}

TEST_F(LogGridPagesTest, TheLayoutsGiveEachPageOneGridAndTheLogPagesTheirOwnServers) {
  open();
  struct Case {
    int page;
    const char* grid;
    bool border;
    bool ownLog;
  };
  // The postponed page has no log of its own: it must show the very server the entry window holds
  // in its tables, so both see the same records.
  const Case cases[] = {{6, "QSOLASTQSOBROWSER", false, true},
                        {7, "QSOPREVQSOBROWSER", false, true},
                        {9, "QSOPOSTPONEBROWSER", true, false}};
  std::vector<table::DbServer*> servers;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    auto* p = dynamic_cast<LogGridPageVo*>(window->tabPage(c.page));
    ASSERT_NE(p, nullptr);
    // The page must also offer its grid under the control's name, and that must be the same object
    // as grid() returns.
    gui::Window* g = xbase::get(*p, Symbol(c.grid)).objectAs<gui::Window>();
    ASSERT_EQ(g, p->grid());
    EXPECT_EQ(g->className(), Symbol("BRWBBROWSER"));
    EXPECT_EQ(g->controlId(), 100);
    EXPECT_TRUE(p->grid()->editable);
    EXPECT_EQ(p->grid()->hasStyle(gui::WS_BORDER), c.border);
    EXPECT_EQ(p->caption(), "");
    // Collected in the order of the cases, so servers[0] belongs to page 6 and servers[1] to page
    // 7.
    servers.push_back(p->server());
    if (c.ownLog)
      EXPECT_NE(dynamic_cast<data::LOG_FILE*>(p->server()), nullptr);
    else
      EXPECT_EQ(p->server(), window->tables.oPostponeServer.get());
  }
  // Scope, order and cursor belong to a server. Sharing one would make scoping page 7 to a
  // callsign change what page 6 shows, or move the entry window's own record.
  EXPECT_NE(servers[0], servers[1]);
  EXPECT_NE(servers[0], window->tables.oLogServer.get());
  // The grid fills the page at twice its size too.
  TABQSOPREVQSO& prev = prevPage();
  const gui::Size before = prev.grid()->size();
  prev.setSize({prev.size().width * 2, prev.size().height * 2});
  EXPECT_EQ(prev.grid()->rect().left, 0);
  EXPECT_EQ(prev.grid()->rect().top, 0);
  // Scaling rounds to whole pixels, so a difference of up to two is accepted.
  EXPECT_NEAR(prev.grid()->size().width, before.width * 2, 2);
  EXPECT_NEAR(prev.grid()->size().height, before.height * 2, 2);
}

TEST_F(LogGridPagesTest, AnAnalysedCallsignListsItsEarlierQsosWithTheCursorOnTheLatest) {
  open();
  // Before a callsign is analysed the list is empty, not the whole log, and the tab carries no
  // mark.
  EXPECT_TRUE(prevPage().grid()->rows().empty());
  EXPECT_EQ(tabImage("TABQSOPREVQSO"), 0);

  analyse("dl1abc");
  framework::BRWBBROWSER& g = *prevPage().grid();
  // Portable operation shares the CALLSIGN part, so it is listed too.
  EXPECT_EQ(shownDates(g), (std::vector<std::string>{"20250501", "20250520", "20250602"}));
  // Record 4 is the QSO of 2 June, the last of the three rows.
  EXPECT_EQ(g.currentRecord(), 4u);
  EXPECT_EQ(tabImage("TABQSOPREVQSO"), 1);

  // A callsign never worked empties the list and the mark.
  window->QSO_CALL_VAR->setTextValue("");
  // The callsign is in none of the four QSOs, so the rows of the previous analysis must disappear
  // rather than stay.
  analyse("dk9zz");
  EXPECT_TRUE(g.rows().empty());
  EXPECT_EQ(tabImage("TABQSOPREVQSO"), 0);
}

TEST_F(LogGridPagesTest, WithTheEntityOptionOnlyQsosWithTheSameEntityAreListed) {
  // Set before the window opens, so that the page and the analysis both see it.
  settings::definitions().DEF_PREVQSO = true;
  open();
  analyse("dl1abc");
  framework::BRWBBROWSER& g = *prevPage().grid();
  // Record 2 of 20 May has the same CALLSIGN but the entity F, so it drops out.
  EXPECT_EQ(shownDates(g), (std::vector<std::string>{"20250501", "20250602"}));
  EXPECT_EQ(g.currentRecord(), 4u);
  // The scope is the callsign padded to ten characters followed by the entity padded to five.
  // Without the padding the two parts would not line up with the key that is searched.
  EXPECT_EQ(prevPage().scope(), "DL1ABC    DL   ");
}

TEST_F(LogGridPagesTest, AfterSavingThePageOfTheLastQsosStandsOnTheNewOne) {
  open();
  framework::BRWBBROWSER& g = *lastPage().grid();
  EXPECT_EQ(g.currentRecord(), 4u);
  analyse("w1aw");
  // The frequency is typed and left with Tab so that it goes through the field's own handling.
  // Time and mode are just set, as their input is not the subject here.
  window->QSO_QRG_VAR->setFocus();
  driver_.drain();
  ASSERT_TRUE(driver_.typeKeys("14.195"));
  ASSERT_TRUE(driver_.pressKey(gui::VK_TAB));
  window->QSO_AZEIT_VAR->setTextValue("14:05");
  window->QSO_MODE_VAR->setTextValue("SSB");
  window->QSO_CALL_VAR->setFocus();
  driver_.drain();
  ASSERT_TRUE(driver_.pressKey(gui::VK_F4));
  driver_.drain();
  // Shows first that F4 stored the QSO; otherwise the cursor checks would say nothing.
  ASSERT_EQ(window->tables.oLogServer->lastRec(), 5u);
  EXPECT_EQ(g.currentRecord(), 5u);
  EXPECT_EQ(field(*lastPage().server(), "CALLSIGN"), "W1AW");
  // Saving ends the entry, and with it the list of earlier QSOs for that callsign.
  EXPECT_TRUE(prevPage().grid()->rows().empty());
}

// Sorted by callsign, the new QSO is not the last row: the cursor must still stand on it, not on
// the callsign that happens to sort last.
TEST_F(LogGridPagesTest, AfterSavingTheCursorStandsOnTheNewQsoInEitherOrder) {
  struct Case {
    bool byCallsign;
    const char* call;
  };
  // In callsign order DL0AAA comes before all others, UA3ZZV after them, and DL1ABC/P shares its
  // CALLSIGN part with three QSOs already there. So a cursor that just went to the bottom, or to
  // the first equal callsign, would be found out.
  const Case cases[] = {{false, "dl0aaa"}, {true, "dl0aaa"}, {true, "ua3zzv"}, {true, "dl1abc/p"}};
  // Four QSOs come from the fixture. The log file stays in place between the cases, so each one
  // adds a record and the expected number runs from 5 to 8.
  std::uint32_t stored = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + (c.byCallsign ? " by callsign" : " in stored order"));
    open();
    TABQSOLASTQSO& p = lastPage();
    framework::BRWBBROWSER& g = *p.grid();
    if (c.byCallsign) {
      // The event is built by hand and sent to the page by name, as if the caption of that column
      // had been double-clicked.
      auto event = std::make_shared<grid::GridEvent>();
      event->control = g.value();
      event->column = Value::checked(*g.findColumn(Symbol("CALLSIGN")));
      xbase::send(p, Symbol("CAPTIONDOUBLECLICK"), {Value(event)});
    }
    analyse(c.call);
    window->QSO_QRG_VAR->setFocus();
    driver_.drain();
    ASSERT_TRUE(driver_.typeKeys("14.074"));
    ASSERT_TRUE(driver_.pressKey(gui::VK_TAB));
    window->QSO_AZEIT_VAR->setTextValue("23:59");
    window->QSO_MODE_VAR->setTextValue("FT8");
    window->QSO_CALL_VAR->setFocus();
    driver_.drain();
    ASSERT_TRUE(driver_.pressKey(gui::VK_F4));
    driver_.drain();
    ASSERT_EQ(window->tables.oLogServer->lastRec(), ++stored);
    // Saving must not fall back to the stored order in order to reach the new record.
    EXPECT_EQ(p.byCallsign(), c.byCallsign);
    EXPECT_EQ(g.currentRecord(), stored);
    EXPECT_EQ(p.server()->recNo(), stored);
    // The window is destroyed and released before the next case opens a new one, so each case
    // starts from freshly built pages on the grown log.
    window->destroy();
    window.reset();
    driver_.drain();
  }
}

TEST_F(LogGridPagesTest, CaptionDoubleClicksSortTheLastQsosByCallsignOrStoredOrder) {
  open();
  TABQSOLASTQSO& p = lastPage();
  framework::BRWBBROWSER& g = *p.grid();
  const gui::Color red = gui::predefinedColor(gui::COLORRED);
  const gui::Color blue = gui::predefinedColor(gui::COLORBLUE);
  auto captionClick = [&](const char* field) {
    auto event = std::make_shared<grid::GridEvent>();
    event->control = g.value();
    event->column = Value::checked(*g.findColumn(Symbol(field)));
    xbase::send(p, Symbol("CAPTIONDOUBLECLICK"), {Value(event)});
  };
  struct Case {
    const char* column;
    bool byCallsign;
    std::vector<std::string> dates;
  };
  const std::vector<std::string> stored{"20250501", "20250520", "20250530", "20250602"};
  // By callsign the three DL1ABC QSOs come first, in date order, and K1ZZ of 30 May moves to the
  // end.
  const std::vector<std::string> byCall{"20250501", "20250520", "20250602", "20250530"};
  // The cases build on each other: OP_NAME must keep the callsign order set just before it, and
  // MODE the stored order set by DATUM.
  const Case cases[] = {{"CALLSIGN", true, byCall},
                        {"OP_NAME", true, byCall},  // any other column changes nothing
                        {"DATUM", false, stored},
                        {"MODE", false, stored}};
  // The red caption marks the column that decides the order and the blue one the column that
  // could; at the start it is the date.
  EXPECT_EQ(*g.findColumn(Symbol("DATUM"))->captionForeground, red);
  EXPECT_EQ(*g.findColumn(Symbol("CALLSIGN"))->captionForeground, blue);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    captionClick(c.column);
    // Sorting leaves the cursor on its record, so the list is brought back to its first row before
    // the dates are compared.
    g.goTop();
    EXPECT_EQ(p.byCallsign(), c.byCallsign);
    EXPECT_EQ(shownDates(g), c.dates);
    EXPECT_EQ(*g.findColumn(Symbol("CALLSIGN"))->captionForeground, c.byCallsign ? red : blue);
    EXPECT_EQ(*g.findColumn(Symbol("DATUM"))->captionForeground, c.byCallsign ? blue : red);
  }
}

TEST_F(LogGridPagesTest, AFrequencyEditSetsTheBandAndReachesThePreviousQsosAndTheLogEditor) {
  open();
  // Opened before the edits so that it is among the shell's windows when they are passed on.
  auto editor = gui::create<LogEditStandIn>(shell.get());
  // Puts record 1 on page 7 as well, so that the edit on page 6 has a second view to reach.
  analyse("dl1abc");
  framework::BRWBBROWSER& g = *lastPage().grid();
  g.goToRecord(1);
  grid::EditControl* cell = edit(g, "FREQ");
  ASSERT_NE(cell, nullptr);
  cell->setText("14.250");
  ASSERT_TRUE(g.commitEdit());
  // Record 1 was on 40 m. Now it is the first DL1ABC found on 20 m; had the band stayed as it was,
  // the search would give record 2.
  EXPECT_EQ(logRecordOf("DL1ABC", 20), 1u);
  // One committed cell gives one notice. The count goes up to 2 with the second edit below.
  EXPECT_EQ(editor->counter->notices, 1);
  // Page 7 reads the record afresh; the log editor's server was told.
  table::DbServer& prev = *prevPage().server();
  prev.goTo(1);
  EXPECT_EQ(prev.fieldGet(Value("BAND")).asNumber(), 20);
  EXPECT_EQ(xbase::TRIM(prevPage()
                            .grid()
                            ->rows()
                            .front()
                            .cells
                            .at(std::size_t(prevPage().grid()->positionOf(
                                                *prevPage().grid()->findColumn(Symbol("FREQ"))) -
                                            1))
                            .text),
            "14.250");

  // Outside every band the band becomes 0.
  g.goToRecord(3);
  cell = edit(g, "FREQ");
  cell->setText("99.000");
  ASSERT_TRUE(g.commitEdit());
  EXPECT_EQ(logRecordOf("K1ZZ", 0), 3u);
  EXPECT_EQ(editor->counter->notices, 2);
  editor->destroy();

  // Still being edited when the entry window closes, the cell reaches the log all the same.
  g.goToRecord(3);
  // No commitEdit here: closing the window has to finish the edit. The answer to its question is
  // laid down first, since the box appears inside close().
  edit(g, "FREQ")->setText("7.020");
  driver_.expectMessageBox(BoxMatch{"Velmar", lang::text(1891)}, gui::IDYES);
  ASSERT_TRUE(close());
  // 7.020 lies in the 40 m band, so the band was worked out for the unfinished cell too.
  EXPECT_EQ(logRecordOf("K1ZZ", 40), 3u);
  EXPECT_TRUE(driver_.expectationsMet());
}

// A German operator types the decimal comma into a frequency cell as into the entry form: the
// log keeps the point that every other reader of FREQ expects, and the band follows the
// frequency typed.
TEST_F(LogGridPagesTest, AFrequencyCellTypedWithADecimalCommaIsStoredWithAPoint) {
  open();
  struct Case {
    const char* typed;
    const char* stored;
    int band;
  };
  // The number of decimals is kept as typed: "7,0475" does not lose its last digit and "18,1"
  // gains none. The last case has a point already and must come through unchanged.
  const Case cases[] = {{"3,573", "3.573", 80},
                        {"14,074", "14.074", 20},
                        {"7,0475", "7.0475", 40},
                        {"18,1", "18.1", 17},
                        {"14.195", "14.195", 20}};
  // Both log pages are tried. Page 7 needs an analysed callsign before it has rows, and K1ZZ in
  // record 3 is not among them, so there the edits go to record 4.
  for (const bool previousPage : {false, true}) {
    if (previousPage) analyse("dl1abc");
    framework::BRWBBROWSER& g = previousPage ? *prevPage().grid() : *lastPage().grid();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.typed) + (previousPage ? " on page 7" : " on page 6"));
      g.goToRecord(previousPage ? 4 : 3);
      grid::EditControl* cell = edit(g, "FREQ");
      ASSERT_NE(cell, nullptr);
      cell->setText(c.typed);
      ASSERT_TRUE(g.commitEdit());
      // Opened anew for each case, so that the value comes from the file and not from the grid's
      // server.
      table::WorkArea log;
      log.use(scratch_ / "VELMARW.DBF", "", table::OpenOptions{true, true});
      log.goTo(previousPage ? 4 : 3);
      EXPECT_EQ(xbase::TRIM(log.fieldGet("FREQ").asString()), c.stored);
      EXPECT_EQ(log.fieldGet("BAND").asNumber(), c.band);
    }
  }
}

// A date cell typed wrong must not wipe the QSO's date: the operator is told, the editor keeps
// what was typed, and the stored date stays until a readable one is given.
TEST_F(LogGridPagesTest, AnUnreadableDateInACellIsRefusedAndTheDateKept) {
  open();
  framework::BRWBBROWSER& g = *lastPage().grid();
  // Reads record 2 from the file each time, because the grid could show the old date although the
  // stored one was already gone.
  auto storedDate = [&] {
    table::WorkArea log;
    log.use(scratch_ / "VELMARW.DBF", "", table::OpenOptions{true, true});
    log.goTo(2);
    return xbase::DTOS(log.fieldGet("DATUM").asDate());
  };
  struct Case {
    const char* typed;
    bool refused;
    const char* stored;
  };
  // The order matters: the refused entries come first and expect the fixture's 20 May, then the
  // accepted ones replace it. The 31st of February and the 32nd of January do not exist, and the
  // year-first form is not read. A year of two digits is taken as 2025, and day and month may have
  // one digit.
  const Case cases[] = {{"31.02.2025", true, "20250520"},
                        {"32.01.2025", true, "20250520"},
                        {"2025-05-21", true, "20250520"},
                        {"21.5.25", false, "20250521"},
                        {"01.06.2025", false, "20250601"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    g.goToRecord(2);
    grid::EditControl* cell = edit(g, "DATUM");
    ASSERT_NE(cell, nullptr);
    cell->setText(c.typed);
    // The box must name the text typed. It is announced before commitEdit, which does not return
    // until the box has been answered.
    if (c.refused) driver_.expectMessageBox(BoxMatch{"Velmar", c.typed}, gui::IDOK);
    EXPECT_EQ(g.commitEdit(), !c.refused);
    EXPECT_TRUE(driver_.expectationsMet());
    // After a refusal the edit goes on, so the operator can correct the text instead of typing it
    // again.
    EXPECT_EQ(g.editing(), c.refused);
    if (c.refused) {
      EXPECT_EQ(g.editor()->text(), c.typed);
    }
    EXPECT_EQ(storedDate(), c.stored);
    // Ends the refused edit without storing it, so that the next case starts with no open editor.
    if (g.editing()) g.cancelEdit();
  }
}

// A cell typed with more than its field can hold must not be cut or crash the window: the
// operator is told, the editor keeps what was typed and the record keeps its value. Numbers go
// by the field's width; text by its characters, so Windows-1252 letters count once.
TEST_F(LogGridPagesTest, AValueItsFieldCannotHoldIsRefusedAndTheRecordKept) {
  {
    // One postponed QSO, so that page 9 has a row to edit. The inner block closes the work area
    // again before the entry window opens the same table.
    table::WorkArea t;
    t.use(scratch_ / "ROUNDQSO.DBF", "", table::OpenOptions{false, false});
    ASSERT_TRUE(t.append());
    t.fieldPut("CALLSIGN", Value("DL1ABC"));
    t.fieldPut("BAND", Value(20.0));
    t.fieldPut("AWARD5", Value("EU-012"));
  }
  open();
  struct Case {
    const char* column;
    const char* typed;
    const char* stored;  // trimmed, numbers as whole numbers; null: refused, the value kept
  };
  // ORT takes the 22 characters of "Garmisch-Partenkirchen" but not 26. "Wöllstädt " with its
  // blank is ten characters yet twelve bytes in UTF-8, so a check that counted bytes would be
  // stricter than the field. In BAND, "1296" has too many digits and "abc" and "6 m" are no
  // numbers, while a leading blank does no harm.
  const Case cases[] = {{"ORT", "Garmisch-Partenkirchen Ost", nullptr},
                        {"AWARD5", "EU-012-ABCDE", nullptr},
                        {"BAND", "1296", nullptr},
                        {"BAND", "abc", nullptr},
                        {"BAND", "6 m", nullptr},
                        {"ORT", "Garmisch-Partenkirchen", "Garmisch-Partenkirchen"},
                        {"AWARD5", "Wöllstädt ", "Wöllstädt"},
                        {"BAND", " 6", "6"}};
  struct Place {
    const char* name;
    int page;
    std::uint32_t record;
  };
  // Each record is one its page shows: record 4 is among the DL1ABC QSOs of page 7, and record 1
  // is the postponed QSO added above.
  const Place places[] = {{"last QSOs", 6, 2}, {"earlier QSOs", 7, 4}, {"postponed QSOs", 9, 1}};
  // Without this page 7 would have no rows and no cell to edit.
  analyse("dl1abc");
  for (const Place& place : places) {
    auto* p = dynamic_cast<LogGridPageVo*>(window->tabPage(place.page));
    ASSERT_NE(p, nullptr);
    framework::BRWBBROWSER& g = *p->grid();
    table::DbServer& records = *p->server();
    // Goes to the record before each reading, because the edits and the grid move the same
    // server's cursor. Numbers are turned into whole-number text so that BAND compares with the
    // same strings as the text fields.
    auto stored = [&](const char* column) {
      records.goTo(place.record);
      const Value v = records.fieldGet(Value(column));
      return v.isNumber() ? std::to_string(int(v.asNumber())) : xbase::TRIM(v.asString());
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(place.name) + ": " + c.column + " " + c.typed);
      // Read anew for every case, since the accepted values change the record as the table is
      // worked through.
      const std::string before = stored(c.column);
      g.goToRecord(place.record);
      grid::EditControl* cell = edit(g, c.column);
      ASSERT_NE(cell, nullptr);
      cell->setText(c.typed);
      // The box must name the column, so the operator knows which value did not fit.
      if (!c.stored) driver_.expectMessageBox(BoxMatch{"Velmar", c.column}, gui::IDOK);
      EXPECT_EQ(g.commitEdit(), c.stored != nullptr);
      EXPECT_TRUE(driver_.expectationsMet());
      EXPECT_EQ(g.editing(), !c.stored);
      if (!c.stored) {
        EXPECT_EQ(g.editor()->text(), c.typed);
      }
      if (g.editing()) g.cancelEdit();
      EXPECT_EQ(stored(c.column), c.stored ? c.stored : before);
    }
  }
}

TEST_F(LogGridPagesTest, EditsOfModeQslOrEntityUpdateThePacketStatusOthersDoNot) {
  // Made before the window opens. It has columns for 20 m and 40 m alone, the two bands the edited
  // QSOs use.
  ASSERT_TRUE(table::createTable(scratch_ / "PACKDXCC.DBF",
                                 {{"DXCC", 'C', 5}, {"B20", 'C', 2}, {"B40", 'C', 2}}));
  // One line per entity with its 20 m and 40 m marks, in stored order, read from the file after
  // every edit.
  auto packRecords = [&] {
    std::vector<std::string> rows;
    table::WorkArea pack;
    pack.use(scratch_ / "PACKDXCC.DBF", "", table::OpenOptions{true, true});
    for (pack.goTop(); !pack.eof(); pack.skip())
      rows.push_back(xbase::TRIM(pack.fieldGet("DXCC").asString()) + " " +
                     pack.fieldGet("B20").asString() + " " + pack.fieldGet("B40").asString());
    return rows;
  };
  open();
  framework::BRWBBROWSER& g = *lastPage().grid();
  struct Case {
    std::uint32_t record;
    const char* column;
    const char* text;
    std::vector<std::string> pack;
  };
  // The lists add up, as nothing is reset between the cases. In these rows "01" is a CW contact
  // without a card, "11" one with a card, "22" an SSB contact with a card and "00" a band without
  // any. Changing the name writes nothing, and the frequency edit at the end leaves the three
  // entries as they are.
  const Case cases[] = {{1, "OP_NAME", "Hannes", {}},
                        {1, "MODE", "CW", {"DL 00 11"}},  // 40 m CW, card received
                        {3, "DXCC", "KH6", {"DL 00 11", "KH6 01 00"}},
                        {2, "EQSL", "E", {"DL 00 11", "KH6 01 00", "F 22 00"}},
                        {2, "FREQ", "14.210", {"DL 00 11", "KH6 01 00", "F 22 00"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    g.goToRecord(c.record);
    grid::EditControl* cell = edit(g, c.column);
    ASSERT_NE(cell, nullptr);
    cell->setText(c.text);
    ASSERT_TRUE(g.commitEdit());
    EXPECT_EQ(packRecords(), c.pack);
  }
}

TEST_F(LogGridPagesTest, SelectionModePlacesTheCaretInTheCellEditor) {
  open();
  struct Case {
    const char* mode;
    std::size_t start, end;
  };
  // The callsign cell holds "DL1ABC" padded to ten; an empty setting counts as "3".
  const Case cases[] = {{"1", 0, 10}, {"2", 0, 0}, {"3", 6, 6}, {"", 6, 6}};
  framework::BRWBBROWSER& g = *lastPage().grid();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // The pages were built with "3", so setting and grid are both brought in line here. "2" and
    // "3" give the grid the same mode, so the difference between them has to come from the
    // setting, read when the editor opens.
    settings::definitions().DEF_BRW_SEL_MODE = c.mode;
    g.selectionMode = std::string(c.mode) == "1" ? 1 : 3;  // as the page sets it when built
    g.goToRecord(1);
    grid::EditControl* cell = edit(g, "CALLSIGN");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->selectionStart(), c.start);
    EXPECT_EQ(cell->selectionEnd(), c.end);
    // Nothing is committed, so every case finds the same "DL1ABC" in the cell.
    g.cancelEdit();
  }
}

std::string flagsText(const xbase::Array& a) {
  std::string text;
  // Arrays of this kind count from 1, so character n of the text is flag n.
  for (std::size_t n = 1; n <= a.size(); ++n) text += a.at(n).asLogic() ? '1' : '0';
  return text;
}

// The entry window as page 7's F12 sees it: its copy operations, recorded.
class CopyHost : public gui::Window, public PageHost, public EntryPages {
 public:
  explicit CopyHost(gui::Window* owner) : gui::Window(owner) {}
  xbase::Symbol className() const override {
    // Matches the name given to defineClass in the test below.
    static const Symbol name("COPYHOST");
    return name;
  }
  gui::Window* GETCUREDITFIELD() const override { return nullptr; }
  std::string CALL_VAR() const override { return {}; }
  void SELTAB() override {}
  // Recorded because the automatic copy returns to the entry page and the copy through the dialog
  // does not.
  void SELTABCI(const Value&) override { calls.push_back("SELTABCI"); }
  void SETQSOADDVAL(const Value&) override {}
  void UPDATE_QSL_FIELDS() override {}
  void SETQRB_BEAM(const std::string&, const std::string&) override {}
  void PUT_MGRCD_INFO(const std::string&, const std::string&, const std::string&,
                      const std::string&) override {}
  void PUTQSLMGR(const std::string&) override {}
  void PUTLOCATOR(const std::string&) override {}
  table::DbServer* GETVELQSLMGRDB() const override { return nullptr; }
  table::DbServer* GETPOSTPONEDB() const override { return nullptr; }
  void PUTPOSTPONEDQSODATA(const xbase::Array&) override {}
  void FILL_PFCOPY(const xbase::Array& flags, bool copy, bool onlyEmpty) override {
    // The two letters at the end are the arguments copy and onlyEmpty: "TT" completes empty
    // fields, "TF" overwrites.
    calls.push_back("FILL_PFCOPY " + flagsText(flags) + " " + (copy ? "T" : "F") +
                    (onlyEmpty ? "T" : "F"));
  }
  void PUTPREVIOUSQSODATA(const xbase::Array& v) override {
    // Keeps value 1, which is the name, value 16, which is AWARD5, and the number of values. That
    // is enough to show which QSO was taken and that its list is complete.
    calls.push_back("PUT " + xbase::TRIM(v.at(1).asString()) + " " +
                    xbase::TRIM(v.at(16).asString()) + " " + std::to_string(v.size()));
  }
  bool HASCDDATA() const override { return false; }
  void HASCDDATA(bool) override {}
  bool HASDIGDATA() const override { return false; }
  void HASDIGDATA(bool) override {}
  xbase::Object* entryPage(int) const override { return nullptr; }
  // In the order of the calls, so the tests can check that the flags are handed over before the
  // values.
  std::vector<std::string> calls;
};

TEST_F(LogGridPagesTest, F12CopiesTheEarlierQsoBySwitchesOrThroughTheDialog) {
  if (!xbase::isClassName(Symbol("COPYHOST"))) xbase::defineClass<CopyHost>("COPYHOST");
  auto host = gui::create<CopyHost>(shell.get());
  // The host is the page's owner, so the page's copy calls land in the recorder instead of a real
  // entry window.
  auto page = gui::create<TABQSOPREVQSO>(host.get());
  host->show(gui::SW_SHOWNORMAL);
  page->show(gui::SW_SHOWNORMAL);
  framework::BRWBBROWSER& g = *page->grid();
  settings::VEL_DEFINITIONS& d = settings::definitions();
  auto pressF12 = [&] {
    // Starts every key press with an empty record and returns a copy, so one result cannot run
    // into the next.
    host->calls.clear();
    g.setFocus();
    EXPECT_TRUE(driver_.pressKey(gui::VK_F12));
    driver_.drain();
    return host->calls;
  };

  // An empty list copies nothing, whatever the switches.
  page->SETSCOPE("#");
  d.DEF_PF_COPY_AUTO = true;
  EXPECT_TRUE(pressF12().empty());

  // Padded to ten characters like the callsign part of the scope. The cursor then goes to the last
  // of the three QSOs, record 4.
  page->SETSCOPE("DL1ABC    ");
  page->server()->goBottom();
  d.DEF_PF_NAME = d.DEF_PF_AWRD5 = d.DEF_PF_COPY_SEL = true;
  // 26 flags, of which the 1st (name) and the 16th (AWARD5) are set, as switched on in the
  // settings.
  const std::string flags = "10000000000000010000000000";
  EXPECT_EQ(pressF12(), (std::vector<std::string>{"FILL_PFCOPY " + flags + " TT",
                                                  "PUT Hans EU-012 26", "SELTABCI"}));

  // Through the dialog: it opens with the configured ticks every time; its two buttons choose
  // overwriting or completing, Esc and the close box copy nothing.
  d.DEF_PF_COPY_AUTO = false;
  enum class End { kCopy, kComplete, kEsc, kCloseBox };
  // The result of the two clicks below: box 1 stays ticked, box 2 is added and box 16 is taken
  // away.
  const std::string ticked = "11000000000000000000000000";
  const std::pair<End, std::vector<std::string>> cases[] = {
      {End::kCopy, {"FILL_PFCOPY " + ticked + " TF", "PUT Hans EU-012 26"}},
      {End::kComplete, {"FILL_PFCOPY " + ticked + " TT", "PUT Hans EU-012 26"}},
      {End::kEsc, {}},
      {End::kCloseBox, {}}};
  for (const auto& [end, calls] : cases) {
    // The handler is laid down before F12, because the dialog runs inside the key press. The name
    // end comes from a structured binding, so it is captured through a copy of its own.
    driver_.expectDialog(Symbol("COPY_PREVQSO"), [&, end = end](gui::DialogWindow& dlg) {
      auto& dialog = dynamic_cast<COPY_PREVQSO&>(dlg);
      // Checked in every round: the ticks changed in the previous dialog must not come back, even
      // after it ended with a copy.
      EXPECT_TRUE(dialog.copyBox(1)->checked());
      EXPECT_FALSE(dialog.copyBox(2)->checked());
      EXPECT_TRUE(dialog.copyBox(16)->checked());
      driver_.click(*dialog.copyBox(2), {3, 3});
      driver_.click(*dialog.copyBox(16), {3, 3});
      switch (end) {
        case End::kCopy:
          driver_.click(*Driver::findChild(dlg, Symbol("COPY_PB")), {5, 5});
          break;
        case End::kComplete:
          driver_.click(*Driver::findChild(dlg, Symbol("SEL_PB")), {5, 5});
          break;
        case End::kEsc:
          driver_.pressKey(gui::VK_ESCAPE);
          break;
        case End::kCloseBox:
          driver_.close(dlg);
          break;
      }
    });
    EXPECT_EQ(pressF12(), calls);
  }
  EXPECT_TRUE(driver_.expectationsMet());
  // Box 2 was ticked four times, but ticking in the dialog is for this copy alone and does not
  // reach the settings.
  EXPECT_FALSE(d.DEF_PF_QTH);
  page->destroy();
}

TEST_F(LogGridPagesTest, F12TakesAPostponedQsoBackAfterTheQuestion) {
  {
    // Two postponed QSOs, one with prefix and suffix and one with neither, written and closed
    // before the entry window opens the table.
    table::WorkArea t;
    t.use(scratch_ / "ROUNDQSO.DBF", "", table::OpenOptions{false, false});
    for (auto [prefix, call, suffix] : {std::tuple{"F", "DL1ABC", "P"}, {"", "K1ZZ", ""}}) {
      ASSERT_TRUE(t.append());
      t.fieldPut("PREFIX", Value(prefix));
      t.fieldPut("CALLSIGN", Value(call));
      t.fieldPut("SUFFIX", Value(suffix));
      t.fieldPut("OP_NAME", Value("Hans"));
      t.fieldPut("AWARD5", Value("EU-012"));
    }
  }
  open();
  // The records were written straight to the file, so the mark that postponing would leave on the
  // tab is set by hand.
  window->SETTABICON("TABQSOPOSTPONE", 1);
  window->TABCONTROL->SELECTTAB(Symbol("TABQSOPOSTPONE"));
  TABQSOPOSTPONE& p = postponePage();
  framework::BRWBBROWSER& g = *p.grid();
  ASSERT_EQ(g.rows().size(), 2u);
  // Text in the callsign field is what brings the question, since taking a QSO back would replace
  // the entry in progress.
  window->QSO_CALL_VAR->setTextValue("DL2XX");
  g.goTop();
  g.setFocus();

  driver_.expectMessageBox(BoxMatch{lang::text(1889), lang::text(1890)}, gui::IDNO);
  ASSERT_TRUE(driver_.pressKey(gui::VK_F12));
  driver_.drain();
  // After No the postponed QSO stays in the list and the entry keeps its callsign.
  EXPECT_EQ(p.recordCount(), 2u);
  EXPECT_EQ(xbase::TRIM(window->QSO_CALL_VAR->textValue()), "DL2XX");

  driver_.expectMessageBox(BoxMatch{lang::text(1889), lang::text(1890)}, gui::IDYES);
  // Selected again before the key is pressed, so that F12 goes to this page's grid whatever tab
  // the step before left in front.
  window->TABCONTROL->SELECTTAB(Symbol("TABQSOPOSTPONE"));
  g.setFocus();
  ASSERT_TRUE(driver_.pressKey(gui::VK_F12));
  driver_.drain();
  // Prefix, callsign and suffix are stored apart and joined again with slashes.
  EXPECT_EQ(xbase::TRIM(window->QSO_CALL_VAR->textValue()), "F/DL1ABC/P");
  EXPECT_EQ(p.recordCount(), 1u);
  // One QSO is still waiting, so the tab keeps its mark.
  EXPECT_EQ(tabImage("TABQSOPOSTPONE"), 1);

  // With the callsign field empty no question is asked; the last one clears the mark.
  window->QSO_CALL_VAR->setTextValue("");
  window->TABCONTROL->SELECTTAB(Symbol("TABQSOPOSTPONE"));
  g.setFocus();
  ASSERT_TRUE(driver_.pressKey(gui::VK_F12));
  driver_.drain();
  EXPECT_EQ(xbase::TRIM(window->QSO_CALL_VAR->textValue()), "K1ZZ");
  EXPECT_EQ(p.recordCount(), 0u);
  EXPECT_EQ(tabImage("TABQSOPOSTPONE"), 0);
  // Counts all boxes of the test: the No and the Yes above, and none for the empty callsign field.
  EXPECT_EQ(driver_.messageBoxes().size(), 2u);

  // An empty list changes nothing.
  window->QSO_CALL_VAR->setTextValue("");
  window->TABCONTROL->SELECTTAB(Symbol("TABQSOPOSTPONE"));
  g.setFocus();
  ASSERT_TRUE(driver_.pressKey(gui::VK_F12));
  driver_.drain();
  EXPECT_EQ(xbase::TRIM(window->QSO_CALL_VAR->textValue()), "");
}

TEST_F(LogGridPagesTest, ARenamedAwardFieldShowsOnEveryPageAtOnce) {
  open();
  for (int n : {6, 7, 9}) window->tabPage(n);  // made before the field is renamed
  // The base configuration is written again with the new section behind it, so no other setting is
  // lost.
  scratch_.write("VelCfg/Test.cfg", configText() + "[QsoAwardFields]\nQsoAwardField5=Island\n");
  for (int n : {6, 7, 9}) {
    SCOPED_TRACE(n);
    auto* p = dynamic_cast<LogGridPageVo*>(window->tabPage(n));
    ASSERT_NE(p, nullptr);
    grid::Column* award5 = p->grid()->findColumn(Symbol("AWARD5"));
    ASSERT_NE(award5, nullptr);
    // The file alone changes nothing on a page that already exists; the new title arrives with
    // SETAWARDTITLE.
    EXPECT_EQ(award5->captionText(), "Award_5");
    xbase::send(*p, Symbol("SETAWARDTITLE"));
    EXPECT_EQ(award5->captionText(), "Island");
    // Looked up with a condition, as a grid need not show AWARD3. Where it does, a field without a
    // configured name keeps its standard title.
    if (grid::Column* award3 = p->grid()->findColumn(Symbol("AWARD3"))) {
      EXPECT_EQ(award3->captionText(), "Award_3");
    }
  }
}

TEST_F(LogGridPagesTest, TheLayoutIsOfferedForSavingOnlyAfterAColumnWasMoved) {
  open();
  const std::string file = "VelCfg/" + std::string("Test.bro");
  // Untouched grids close without a question.
  prevPage().destroy();
  EXPECT_TRUE(driver_.messageBoxes().empty());

  framework::BRWBBROWSER& g = *lastPage().grid();
  // Remembers the field of the first column, because after the move that position holds another
  // one.
  const Symbol first = g.getOpenColumn(1)->fieldSym();
  ASSERT_TRUE(g.userMoveColumn(1, 2));
  // Laid down before destroy(), which asks the question while the page is closing.
  driver_.expectMessageBox(BoxMatch{lang::text(1877), lang::text(1876)}, gui::IDYES);
  lastPage().destroy();
  ASSERT_EQ(driver_.messageBoxes().size(), 1u);
  // Read back from the layout file, since the page and its grid are gone; this proves that Yes
  // wrote the section of this page.
  framework::ColumnList saved =
      framework::CREATEBBROWSERINI(framework::layoutFileName(), "BrowserLastQso");
  ASSERT_GE(saved.size(), 2u);
  // The saved list counts from 0, so entry 1 is the second column, where the first one was moved
  // to.
  EXPECT_EQ(saved[1].field.asSymbol(), first);
}

}  // namespace
}  // namespace qso::testing
