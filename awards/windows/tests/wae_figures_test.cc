// The WAE award figures, and the dialogs that show them.
#include <gtest/gtest.h>

#include "awards/windows/award_dialogs.h"
#include "awards/windows/result_counts.h"
#include "awards/windows/tests/result_window_fixture.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/strings.h"

namespace awards {
namespace {

using testing::Qso;

// Checks the WAE arithmetic on made-up rows, then the dialogs that display it. The first tests
// pass band counters and entity rows straight to waeFigures and compare points, countries and
// award classes. The dialog tests use the fixture's program folder: points and mode go in first,
// CREATEWAEAW then fills the window, and the result table is found through the global GCWAEFNAME.
std::vector<WaeEntity> entities(int count, int points, bool deleted = false) {
  return std::vector<WaeEntity>(std::size_t(count), WaeEntity{points, deleted});
}
// The left side is a copy that grows, so terms chain: 20 + 18 + 2 entities make one list of 40
// rows.
std::vector<WaeEntity> operator+(std::vector<WaeEntity> a, const std::vector<WaeEntity>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Index 0 holds current entities and index 1 deleted ones. An entity's eligible points stop at 5,
// or at 4 in the classic award, so 7 becomes 5 and 6 becomes 4. A deleted entity adds nothing to
// the trophy count.
TEST(WaeFiguresTest, FiguresOfOneEntity) {
  const std::vector<int> none(12, 0);
  WaeFigures f = waeFigures(none, entities(1, 7), false);
  EXPECT_EQ(f.total[0], 7);
  EXPECT_EQ(f.eligible[0], 5);
  EXPECT_EQ(f.trophy, 1);
  f = waeFigures(none, entities(1, 7, true), false);
  EXPECT_EQ(f.total[1], 7);
  EXPECT_EQ(f.eligible[1], 5);
  EXPECT_EQ(f.trophy, 0);
  f = waeFigures(none, entities(1, 6), true);
  EXPECT_EQ(f.total[0], 6);
  EXPECT_EQ(f.eligible[0], 4);
  f = waeFigures(none, entities(1, 0), false);  // worked only: an entity, no country
  EXPECT_EQ(f.entities[0], 1);
  EXPECT_EQ(f.countries[0], 0);
}

// The cases sit on both sides of a limit: 39 countries fail despite 195 points, and 40 countries
// fail with 57 + 42 = 99. The last class takes current entities alone: 69 + 5 deleted miss 70, and
// 270 + 28 = 298 points miss 300 although the deleted ones would add 10.
TEST(WaeFiguresTest, AwardClasses) {
  struct Case {
    const char* name;
    std::vector<WaeEntity> rows;
    bool classic;
    std::array<bool, 4> classes;
  } cases[] = {
      // 38 current countries of 2.5 points on average and 2 deleted: 40 countries, 100 points.
      {"WAE III with deleted ones",
       entities(20, 3) + entities(18, 2) + entities(2, 2, true) + entities(1, 0, true),
       false,
       {true, false, false, false}},
      {"WAE III classic",
       entities(20, 3) + entities(18, 2) + entities(2, 2, true),
       true,
       {true, false, false, false}},
      {"39 countries", entities(39, 5), false, {false, false, false, false}},
      {"99 points", entities(19, 3) + entities(21, 2), false, {false, false, false, false}},
      {"WAE-TOP", entities(60, 5), false, {true, true, true, false}},
      {"WAE-TOP reached", entities(70, 5), false, {true, true, true, true}},
      {"69 current and 5 deleted",
       entities(69, 5) + entities(5, 5, true),
       false,
       {true, true, true, false}},
      {"298 current points and 10 deleted",
       entities(54, 5) + entities(28, 1) + entities(2, 5, true),
       false,
       {true, true, true, false}},
  };
  const std::vector<int> none(12, 0);
  for (const Case& c : cases) {
    const WaeFigures f = waeFigures(none, c.rows, c.classic);
    EXPECT_EQ(f.classes, c.classes) << c.name << " " << f.eligible[0] << "+" << f.eligible[1] << " "
                                    << f.countries[0] << "+" << f.countries[1];
  }
}

// The classic award leaves out these three bands, so its six band points all stay 0.
TEST(WaeFiguresTest, BandsCountOnlyTheAwardsBands) {
  std::vector<int> counters(12, 0);
  counters[3] = 2;  // 30 m
  counters[5] = 1;  // 17 m
  counters[7] = 4;  // 12 m
  EXPECT_EQ(waeFigures(counters, {}, false).bands, 3);
  EXPECT_EQ(waeFigures(counters, {}, true).bands, 0);
  EXPECT_EQ(waeFigures(counters, {}, true).bandPoints, (std::vector<int>{0, 0, 0, 0, 0, 0}));
}

class WaeDialogTest : public testing::ResultWindowTest {};

TEST_F(WaeDialogTest, TheDialogShowsTheTablesFiguresUnderItsModeCaption) {
  writeReferences({{"DL", "Germany", "DL", 1, 0}, {"I", "Italy", "I", 1, 0}}, {}, {},
                  {"DXCC", "LAND", "WAE", "FIRST_WAE", "DEL_WAE"});
  std::vector<Qso> qsos;
  // One entity on seven bands gives 7 points, 5 of them eligible. Classic drops 30 and 17 m, which
  // leaves 5 points, 4 eligible.
  for (int band : {160, 80, 40, 30, 20, 17, 15}) {
    Qso q{"DL", band, "20000101", "SSB", "E"};
    q.keyField = "WAE";
    qsos.push_back(q);
  }
  addQsos(qsos);
  WaeEvaluation e;
  e.fields().MODEITEM = 4;
  ASSERT_TRUE(e.EVALUATEWAE(1, "", false, "New", ""));
  // The dialog is not handed the table, so its name must be set before CREATEWAEAW.
  framework::SETGLOBAL(xbase::Symbol("GCWAEFNAME"), xbase::Value("WAEMBND.DBF"));
  for (bool classic : {false, true}) {
    auto d = gui::create<WAEAWARD>(nullptr, classic);
    xbase::Array points;
    for (int n : e.fields().WAEVARS) points.add(xbase::Value(n));
    d->PUTWAEVARS(points);
    // The leading blank separates the mode from the title, as the caption joins them directly.
    d->PUTMODE(" Mixed");
    d->CREATEWAEAW();
    EXPECT_EQ(
        d->control("WAEAWBANDGB")->caption(),
        (classic ? lang::textOr(2268, "WAE Classic Award") : lang::textOr(1485, "WAE Award")) +
            " Mixed");
    EXPECT_EQ(d->control("WAEALLBANDSCOUNT")->caption(), classic ? "5" : "7");
    EXPECT_EQ(d->control("WAEELIGIBLECOUNT")->caption(), classic ? "4" : "5");
    EXPECT_EQ(d->control("WAECMFDBANDSCOUNT")->caption(), classic ? "5" : "7");
    EXPECT_EQ(d->control("WAECOUNTRYCOUNT")->caption(), "2");
    EXPECT_EQ(d->control("WAEOK3")->caption(), "-");
    // The classic dialog has no trophy control at all, so the lookup gives null.
    EXPECT_EQ(d->control("WAECMFDCNTRYTROPHYCOUNT") != nullptr, !classic);
    d->destroy();
  }
}

TEST_F(WaeDialogTest, AResultTableThatCannotBeOpenedIsToldNotShownAsZeros) {
  // No evaluation has run in this test, so the named table was never made.
  framework::SETGLOBAL(xbase::Symbol("GCWAEFNAME"), xbase::Value("WAE-11C.DBF"));
  // The recorder must exist before CREATEWAEAW, or the error would not be caught here.
  xbase::ErrorRecorder errors;
  auto d = gui::create<WAEAWARD>(nullptr, false);
  d->PUTWAEVARS(xbase::Array{xbase::Value(3)});
  d->PUTMODE(" CW");
  d->CREATEWAEAW();
  const std::vector<xbase::Error> told = errors.take();
  ASSERT_EQ(told.size(), 1u);
  // File name and description are joined and uppercased, so the table may be named in either, in
  // any letter case.
  const std::string said = xbase::UPPER(told[0].fileName + " " + told[0].description);
  EXPECT_NE(said.find("WAE-11C"), std::string::npos) << said;
  d->destroy();
}

}  // namespace
}  // namespace awards
