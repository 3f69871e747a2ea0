// The award result windows through the test driver, over tables the award engines made.
#include "awards/windows/award_window.h"

#include <gtest/gtest.h>

#include "awards/windows/tests/result_window_fixture.h"
#include "framework/menu_helpers.h"
#include "platform/gui/menus.h"
#include "platform/gui/messages.h"
#include "platform/lang/texts.h"

namespace awards {
namespace {

using gui::test::BoxMatch;
using testing::Qso;
using xbase::Symbol;
using xbase::Value;

class AwardWindowTest : public testing::ResultWindowTest {};

const char* const kCounters[] = {"DIPLALLCOUNT", "DIPLCFMDACTCOUNT", "DIPLWRKDACTCOUNT",
                                 "DIPLWRKDMISSEDCOUNT"};

TEST_F(AwardWindowTest, ConstructionSetsTitleTextsAndCounterStartTexts) {
  for (const AwardMember& m : awardMembers()) {
    SCOPED_TRACE(std::string(m.className));
    Value made = xbase::createInstance(Symbol(m.className), {Value()});
    auto* w = made.objectAs<AWARDDIPLOM>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), lang::textOr(m.titleText, ""));
    if (m.actText != 0) {
      EXPECT_EQ(text(*w, "DIPLACTTITEL"), lang::textOr(m.actText, ""));
    }
    const std::string start = m.zeroCounters ? "0" : "";
    for (const char* c : kCounters) EXPECT_EQ(text(*w, c), start) << c;
    EXPECT_EQ(text(*w, "DIPLDELCOUNT"), m.hasDeletedRow() ? "0" : "<none>");
    EXPECT_EQ(w->control("DIPLQSOINFOTEXT") != nullptr, m.multiBand());
    EXPECT_EQ(xbase::hasAssign(*w, Symbol("DELCOUNT")), m.hasDeletedRow());
    EXPECT_TRUE(xbase::hasAssign(*w, Symbol("ARRSELITEM")));
    EXPECT_TRUE(xbase::hasAssign(*w, Symbol("SETSELQSO")));
    // The window cannot be made smaller than built.
    EXPECT_EQ(w->minSize(), w->size());
    w->destroy();
  }
}

TEST_F(AwardWindowTest, ListWindowShowsCountsAndTheFirstEntityOfTheRecordOrder) {
  dxccLog({{"K", 20, "20000101", "SSB", "E"}, {"DL", 40, "20000101"}});
  evaluateDxcc(1);
  AWARDDIPLOM& w = open("DXCCDIPLOM");
  EXPECT_EQ(text(w, "DIPLALLCOUNT"), fields_.ALLCOUNT);
  EXPECT_EQ(text(w, "DIPLCFMDACTCOUNT"), "1");
  EXPECT_EQ(text(w, "DIPLWRKDACTCOUNT"), "1");
  EXPECT_EQ(grid(w).columnOpenCount(), 9);
  // Record order: 4U1 first.
  EXPECT_EQ(text(w, "DIPLINFOTEXT"),
            xbase::PADR("4U1", 7) + "-  " + xbase::PADR("ITU Headquarters", 35));
  EXPECT_EQ(grid(w).cursorRow(), 0);
}

TEST_F(AwardWindowTest, SortStatusGroupsConfirmedWorkedMissingAndToggles) {
  for (int language : {1, 2}) {
    SCOPED_TRACE(language);
    useLanguage(language);
    dxccLog({{"VE", 20, "20000101", "SSB", "E"},
             {"K", 20, "20000101"},
             {"DL", 40, "20000101", "SSB", "E"}});
    evaluateDxcc(1);
    AWARDDIPLOM& w = open("DXCCDIPLOM");
    EXPECT_EQ(order(w, "DXCC"), (std::vector<std::string>{"4U1", "DL", "K", "VE", "Y2"}));
    grid(w).skip(3);
    ASSERT_TRUE(driver_->chooseMenuItem(w, Symbol("_SORTSTATUS")));
    EXPECT_EQ(order(w, "DXCC"), (std::vector<std::string>{"DL", "VE", "K", "4U1", "Y2"}));
    EXPECT_EQ(grid(w).cursorRow(), 0);
    EXPECT_EQ(xbase::TRIM(w.server()->fieldGet(Value("DSTATUS")).asString()),
              language == 1 ? "bestätigt" : " confirmed");
    EXPECT_EQ(text(w, "DIPLINFOTEXT").substr(0, 7), "DL     ");
    ASSERT_TRUE(driver_->chooseMenuItem(w, Symbol("_SORTSTATUS")));
    EXPECT_EQ(order(w, "DXCC"), (std::vector<std::string>{"4U1", "DL", "K", "VE", "Y2"}));
    EXPECT_EQ(text(w, "DIPLINFOTEXT").substr(0, 7), "4U1    ");
    driver_->close(w);
    window_.reset();
    std::filesystem::remove(scratch_ / "LOG.DBF");
    ASSERT_TRUE(
        table::createTable(scratch_ / "LOG.DBF", table::structureOf(data::logFileDefinition())));
  }
}

TEST_F(AwardWindowTest, MatrixStatusColoursAndStatusOrder) {
  dxccLog({{"K", 80, "20000101", "SSB", "E"},
           {"K", 40, "20000101", "SSB", "E"},
           {"K", 20, "20000101", "SSB", "E"},
           {"K", 15, "20000101", "SSB", "E"},
           {"K", 10, "20000101", "SSB", "E"},
           {"DL", 80, "20000101"},
           {"DL", 40, "20000101"},
           {"DL", 20, "20000101"},
           {"DL", 15, "20000101"},
           {"DL", 10, "20000101", "SSB", "E"}});
  evaluateDxcc(3);
  AWARDDIPLOM& w = open("DXCCDIPLOM5");
  table::DbServer& s = *w.server();
  // 4U1 stays missing; VE gets a blank status, which no condition colours.
  s.goTop();
  while (!s.eof() && xbase::TRIM(s.fieldGet(Value("DXCC")).asString()) != "VE") s.skip();
  s.fieldPut(Value("STATUSMB"), Value(" "));
  s.commit();
  s.goTop();
  grid(w).refresh();
  const int column = grid(w).positionOf(*grid(w).findColumn(Symbol("STATUSMB")));
  ASSERT_GT(column, 0);
  std::map<std::string, const grid::ColorCondition*> byEntity;
  for (std::size_t r = 0; r < grid(w).rows().size(); ++r) {
    const grid::Row& row = grid(w).rows()[r];
    byEntity[xbase::TRIM(row.cells[0].text)] = row.cells[std::size_t(column - 1)].condition;
  }
  ASSERT_NE(byEntity["K"], nullptr);
  EXPECT_EQ(byEntity["K"]->foreground(), gui::predefinedColor(gui::COLORRED));
  EXPECT_EQ(byEntity["K"]->background().color, gui::predefinedColor(gui::COLORYELLOW));
  ASSERT_NE(byEntity["DL"], nullptr);
  EXPECT_EQ(byEntity["DL"]->background().color, gui::predefinedColor(gui::COLORGREEN));
  ASSERT_NE(byEntity["4U1"], nullptr);
  EXPECT_EQ(byEntity["4U1"]->foreground(), gui::predefinedColor(gui::COLORBLACK));
  EXPECT_EQ(byEntity["4U1"]->background().color, gui::predefinedColor(gui::COLORWHITE));
  EXPECT_EQ(byEntity["VE"], nullptr);

  ASSERT_TRUE(driver_->chooseMenuItem(w, Symbol("_SORTSTATUS")));
  EXPECT_EQ(order(w, "DXCC"), (std::vector<std::string>{"VE", "K", "DL", "4U1", "Y2"}));
}

TEST_F(AwardWindowTest, EntityLineCutsAndMarksDeletedEntities) {
  Value made = xbase::createInstance(Symbol("DXCCDIPLOM9"), {Value()});
  auto* w = made.objectAs<AWARDDIPLOM>();
  ASSERT_NE(w, nullptr);
  auto* line = dynamic_cast<gui::Control*>(w->control("DIPLINFOTEXT"));
  const std::string name40(40, 'n');
  struct Case {
    int flag;
    const char* mark;
    int colour;
  } cases[] = {
      {1, " (deleted)", gui::COLORRED}, {0, "", gui::COLORBLACK}, {2, "", gui::COLORBLACK}};
  for (const Case& c : cases) {
    xbase::send(*w, Symbol("PUTDXLAND"), {Value("ABCDEFGH"), Value(name40), Value(c.flag)});
    EXPECT_EQ(line->caption(), "ABCDEFG-  " + std::string(35, 'n') + c.mark);
    EXPECT_EQ(line->textColor(), gui::predefinedColor(c.colour).value);
  }
  Value iota = xbase::createInstance(Symbol("IOTADIPLOM"), {Value()});
  xbase::send(*iota.objectAs<AWARDDIPLOM>(), Symbol("PUTIOTALAND"),
              {Value("EU-005"), Value("G    "), Value("Great Britain  ")});
  EXPECT_EQ(text(*iota.objectAs<AWARDDIPLOM>(), "DIPLINFOTEXT"), "EU-005(G) - Great Britain  ");
  for (const char* cls : {"WAZDIPLOM", "WASDIPLOM5", "WACDIPLOM"}) {
    Value other = xbase::createInstance(Symbol(cls), {Value()});
    auto* o = other.objectAs<AWARDDIPLOM>();
    const std::string op = "PUT" + std::string(o->member().entityField) + "NAME";
    xbase::send(*o, Symbol(op), {Value("14"), Value(name40)});
    EXPECT_EQ(text(*o, "DIPLINFOTEXT"), "14 - " + std::string(30, 'n')) << cls;
  }
}

TEST_F(AwardWindowTest, NotificationsAndCellSelectionKeepTheQsoLineOfTheColumnsBand) {
  dxccLog({{"DL", 80, "20000101", "CW", "E"}, {"DL", 20, "20000102", "SSB"}});
  table::WorkArea log;
  log.use(data::logTablePath(), "", {.shared = false});
  log.goTop();
  log.fieldPut("PREFIX", "DL");
  log.fieldPut("CALLSIGN", "DL1ABC");
  log.fieldPut("SUFFIX", "P");
  log.close();
  evaluateDxcc(4);
  AWARDDIPLOM& w = open("DXCCDIPLOM9");
  grid(w).skip(1);                           // DL
  ASSERT_TRUE(grid(w).setCurrentColumn(3));  // CALL80
  const std::string date = xbase::DTOC(xbase::Date::fromYmd(2000, 1, 1));
  EXPECT_EQ(text(w, "DIPLQSOINFOTEXT"),
            "DL/DL1ABC/P -> " + date + " 12:00 CW       " + xbase::PADR(" confirmed", 10));
  ASSERT_TRUE(grid(w).setCurrentColumn(6));  // CALL20: no prefix, no suffix
  EXPECT_EQ(text(w, "DIPLQSOINFOTEXT").substr(0, 11), "K1ABC -> " + date.substr(0, 2));
  ASSERT_TRUE(grid(w).setCurrentColumn(2));  // CALL160: no QSO
  EXPECT_EQ(text(w, "DIPLQSOINFOTEXT").substr(0, 4), " -> ");
  // Codes 2 and 6 change nothing, 3 to 5 refresh.
  w.SETQSOINFO("x");
  for (int code : {2, 6}) {
    xbase::send(w, Symbol("NOTIFY"), {Value(code), Value()});
    EXPECT_EQ(text(w, "DIPLQSOINFOTEXT"), "x");
  }
  for (int code : {3, 4, 5}) {
    w.SETQSOINFO("x");
    xbase::send(w, Symbol("NOTIFY"), {Value(code), Value()});
    EXPECT_NE(text(w, "DIPLQSOINFOTEXT"), "x") << code;
  }
  ASSERT_TRUE(grid(w).setCurrentColumn(1));  // the entity column
  EXPECT_EQ(text(w, "DIPLQSOINFOTEXT"), "");
  // A moved column keeps its band: 80 m now stands first.
  ASSERT_TRUE(grid(w).userMoveColumn(3, 1));
  ASSERT_TRUE(grid(w).setCurrentColumn(1));
  EXPECT_EQ(text(w, "DIPLQSOINFOTEXT").substr(0, 11), "DL/DL1ABC/P");
  driver_->expectMessageBox(BoxMatch{lang::textOr(2090, ""), lang::text(1876)}, gui::IDNO);
  const std::string before = scratch_.read("VelCfg/Test.bro");
  driver_->close(w);
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_EQ(scratch_.read("VelCfg/Test.bro"), before);
}

TEST_F(AwardWindowTest, ClosingEnablesTheStartButtonAndSavesTheLayoutOnYes) {
  dxccLog({{"K", 20, "20000101", "SSB", "E"}});
  evaluateDxcc(1);
  AWARDDIPLOM& plain = open("DXCCDIPLOM");
  EXPECT_FALSE(startButton_->isEnabled());
  driver_->close(plain);  // nothing moved: no question
  EXPECT_TRUE(driver_->messageBoxes().empty());
  EXPECT_TRUE(startButton_->isEnabled());
  startButton_->disable();
  AWARDDIPLOM& w = open("DXCCDIPLOM");
  ASSERT_TRUE(grid(w).userMoveColumn(9, 1));
  driver_->expectMessageBox(BoxMatch{lang::textOr(2090, ""), lang::text(1876)}, gui::IDYES);
  driver_->close(w);
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_TRUE(startButton_->isEnabled());
  EXPECT_NE(scratch_.read("VelCfg/Test.bro").find("Spalte1=Status,DSTATUS"), std::string::npos);
}

TEST_F(AwardWindowTest, MenuKeysAndGreyItems) {
  dxccLog({{"K", 20, "20000101", "SSB", "E"}});
  evaluateDxcc(1);
  AWARDDIPLOM& w = open("DXCCDIPLOM");
  const gui::Menu* menu = w.menu().get();
  ASSERT_NE(menu, nullptr);
  for (const char* grey :
       {"DIPLADIF", "DXCCTOPLIST", "DLDEVALUATION", "WAEEVALUATION", "WAECLASSICEVAL"})
    EXPECT_FALSE(framework::MENUISENABLED(menu, Symbol(grey))) << grey;
  for (const char* on : {"GOTOP", "SKIPNEXT", "_SORTSTATUS", "DIPL_PRINT"})
    EXPECT_TRUE(framework::MENUISENABLED(menu, Symbol(on))) << on;
  EXPECT_EQ(framework::MENUGETID(menu, Symbol("WAECLASSICEVAL")), 24767);
  grid(w).setFocus();
  ASSERT_TRUE(driver_->pressKey(gui::VK_F1 + 11));  // F12
  EXPECT_EQ(text(w, "DIPLINFOTEXT").substr(0, 7), "Y2     ");
  ASSERT_TRUE(driver_->pressKey(gui::VK_F1 + 10));  // F11
  EXPECT_EQ(text(w, "DIPLINFOTEXT").substr(0, 7), "4U1    ");
}

TEST_F(AwardWindowTest, TopListCountsConfirmedCurrentEntitiesPerBand) {
  std::vector<Qso> qsos;
  for (int band : {80, 40, 20, 15, 10}) {
    qsos.push_back({"K", band, "20000101", "SSB", "E"});
    qsos.push_back({"Y2", band, "20000101", "SSB", "E"});  // deleted: adds nothing
  }
  qsos.push_back({"DL", 20, "20000101"});  // worked: adds nothing
  qsos.push_back({"VE", 40, "20000101", "SSB", "E"});
  dxccLog(qsos);
  // Evaluated with the German texts, counted with the English interface.
  useLanguage(1);
  evaluateDxcc(3);
  useLanguage(2);
  AWARDDIPLOM& w = open("DXCCDIPLOM5");
  grid(w).skip(2);
  const auto row = grid(w).currentRecord();
  std::map<std::string, std::string> shown;
  driver_->expectDialog(Symbol("WINDXCCTOPLIST5"), [&](gui::DialogWindow& d) {
    for (const char* c : {"TOPLISTBAND80", "TOPLISTBAND40", "TOPLISTBAND20", "TOPLISTBAND15",
                          "TOPLISTBAND10", "TOPLISTBANDTOTAL"})
      shown[c] = gui::test::Driver::findChild(d, Symbol(c))->caption();
    d.close();
  });
  w.DXCCTOPLIST();
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_EQ(shown["TOPLISTBAND80"], "     1");
  EXPECT_EQ(shown["TOPLISTBAND40"], "     2");
  EXPECT_EQ(shown["TOPLISTBAND20"], "     1");
  EXPECT_EQ(shown["TOPLISTBANDTOTAL"], "     6");
  EXPECT_EQ(grid(w).currentRecord(), row);
}

}  // namespace
}  // namespace awards
