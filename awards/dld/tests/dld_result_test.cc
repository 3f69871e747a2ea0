// The DLD result window after a run of its start window: the alternate QSO choice of a DOK row,
// a saved result reopened in the other language, and the layout question on closing.
#include <gtest/gtest.h>

#include <filesystem>

#include "awards/dld/tests/dld_window_fixture.h"
#include "framework/grid/brwbbrowser.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "radio/qsl_state.h"

namespace awards {
namespace {

using gui::test::BoxMatch;
using xbase::Symbol;

class DldResultTest : public testing::DldStartTest {
 protected:
  static void goToDok(AWARDDIPLOM& w, const std::string& dok) {
    table::DbServer* s = w.server();
    for (s->goTop(); !s->eof(); s->skip())
      if (xbase::TRIM(field(w, "DOK")) == dok) return;
    FAIL() << dok;
  }
  static std::string field(AWARDDIPLOM& w, const char* name) {
    const xbase::Value v = w.server()->fieldGet(xbase::Value(name));
    return v.isString() ? v.asString() : std::string();
  }
  static std::string counters(const AWARDDIPLOM& w) {
    return w.counter("DIPLALLCOUNT") + "/" + w.counter("DIPLCFMDACTCOUNT") + "/" +
           w.counter("DIPLWRKDACTCOUNT") + "/" + w.counter("DIPLWRKDMISSEDCOUNT");
  }
  // Opens the choice for the current row; picks line `pick` (from 1, 0: cancels). The lines
  // offered, the heading and the caption after it.
  struct Offer {
    std::vector<std::string> lines;
    std::string heading, caption;
  };
  Offer choose(AWARDDIPLOM& w, int pick) {
    Offer offer;
    driver_->expectDialog(Symbol("ALTERNATECALL"), [&](gui::DialogWindow& d) {
      auto* list =
          dynamic_cast<gui::ListBox*>(gui::test::Driver::findChild(d, Symbol("ALTCALLLISTBOX")));
      for (int i = 0; i < list->itemCount(); ++i) offer.lines.push_back(list->itemText(i));
      offer.heading = gui::test::Driver::findChild(d, Symbol("ALTCALLTEXT"))->caption();
      offer.caption = d.caption();
      if (pick == 0) return d.close();
      list->selectItem(pick - 1);
      d.listBoxSelect(*list);
      xbase::send(d, Symbol("ALTCALLOKPB"));
    });
    w._ALTERNATECALL();
    EXPECT_TRUE(driver_->expectationsMet());
    return offer;
  }
};

TEST_F(DldResultTest, AlternateChoiceOffersTheRowsQsosAndRecountsTheTable) {
  addQsos({{"A01", "N", "CW", "20180101", "DL3N"},
           {"A01", "J", "CW", "20190101", "DL2XYZ"},
           {"A01", "E", "CW", "20190101", "DL9X", 40},  // another band
           {"A01", "E", "SSB", "20190101", "DL8S"}});   // another mode
  DLDDIPLOMPRO& start = open();
  AWARDDIPLOM* w = run(start, "CW");
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(counters(*w), "3/1/1/1");
  goToDok(*w, "A01");
  ASSERT_EQ(field(*w, "DSTATUS"), " confirmed");

  const Offer offer = choose(*w, 3);
  const auto line = [](const char* call, const char* date, const char* eqsl) {
    return xbase::PADR(call, 10) + "/" + std::string(6, ' ') + " " +
           xbase::DTOC(xbase::STOD(date)) + " QSL:" + radio::GSTAT(" ") + " " + radio::ESTAT(eqsl);
  };
  // The received card first, then by card class: "J" before an earlier "N".
  EXPECT_EQ(offer.lines, (std::vector<std::string>{line("DL1ABC", "20200101", "E"),
                                                   line("DL2XYZ", "20190101", "J"),
                                                   line("DL3N", "20180101", "N")}));
  EXPECT_EQ(offer.heading, "A01         -, Band:  80m, Mode: CW      ");
  EXPECT_TRUE(offer.caption.ends_with(" DL1ABC    ")) << offer.caption;
  // The "N" QSO, chosen for a confirmed row: worked, and the counters follow the table.
  EXPECT_EQ(xbase::TRIM(field(*w, "DSTATUS")), " worked");
  EXPECT_EQ(xbase::TRIM(field(*w, "CALLSIGN_")), "DL3N");
  EXPECT_EQ(xbase::TRIM(field(*w, "BAND_")), "80m");
  EXPECT_EQ(counters(*w), "3/0/2/1");

  // Cancelled: the row stays.
  choose(*w, 0);
  EXPECT_EQ(xbase::TRIM(field(*w, "CALLSIGN_")), "DL3N");

  // C03 has only an SSB QSO: the box, and the row as it was.
  goToDok(*w, "C03");
  driver_->expectMessageBox(BoxMatch{"", lang::text(1901)});
  w->_ALTERNATECALL();
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_EQ(xbase::TRIM(field(*w, "CALLSIGN_")), "");

  // Without the run's log order nothing is offered or written.
  std::filesystem::remove(scratch_ / "DLD_LOG.CDX");
  goToDok(*w, "B02");
  driver_->expectMessageBox(BoxMatch{});
  w->_ALTERNATECALL();
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_EQ(xbase::TRIM(field(*w, "DSTATUS")), " worked");
  driver_->close(start);
}

TEST_F(DldResultTest, AlternateListStopsAtAThousandQsos) {
  std::vector<DokQso> many(1200, DokQso{"B02", "J", "CW", "20190101"});
  addQsos(many);
  DLDDIPLOMPRO& start = open();
  AWARDDIPLOM* w = run(start, "CW");
  ASSERT_NE(w, nullptr);
  goToDok(*w, "B02");
  EXPECT_EQ(choose(*w, 0).lines.size(), 1000u);
  driver_->close(start);
}

TEST_F(DldResultTest, SavedResultReopensInTheOtherLanguageWithItsOwnQsos) {
  useLanguage(1);
  DLDDIPLOMPRO& start = open();
  AWARDDIPLOM* fresh = run(start, "CW");
  ASSERT_NE(fresh, nullptr);
  driver_->expectMessageBox({"", lang::text(1908)});
  xbase::send(*fresh, Symbol("DIPL_SAVE"));
  driver_->close(*fresh);
  // A later run for another mode replaces the log order of the CW run.
  AWARDDIPLOM* ssb = run(start, "SSB");
  ASSERT_NE(ssb, nullptr);
  EXPECT_EQ(counters(*ssb), "3/1/0/2");
  driver_->close(*ssb);

  useLanguage(2);
  AWARDDIPLOM* saved = run(start, "CW", "Saved");
  ASSERT_NE(saved, nullptr);
  // "bestätigt" and "gearbeitet" count as in the language that wrote them.
  EXPECT_EQ(counters(*saved), "3/1/1/1");
  EXPECT_FALSE(framework::MENUISENABLED(saved->menu().get(), Symbol("DIPL_SAVE")));
  goToDok(*saved, "B02");
  // The CW QSO of B02 is offered again: the saved run built its own log order.
  EXPECT_EQ(choose(*saved, 1).lines.size(), 1u);
  EXPECT_EQ(xbase::TRIM(field(*saved, "DSTATUS")), " worked");
  driver_->close(start);
}

TEST_F(DldResultTest, WithoutItsStatusOrderSortStatusSaysSoAndKeepsTheGrid) {
  DLDDIPLOMPRO& start = open();
  AWARDDIPLOM* w = run(start, "CW");
  ASSERT_NE(w, nullptr);
  driver_->close(*w);
  std::filesystem::remove(scratch_ / "DldDipl.CDX");
  xbase::Value made = xbase::createInstance(Symbol("DLDDIPLOM"), {xbase::Value()});
  auto* bare = made.objectAs<AWARDDIPLOM>();
  ASSERT_NE(bare, nullptr);
  bare->SET0ORDER();
  bare->server()->skip();
  const std::uint32_t row = bare->server()->recNo();
  driver_->expectMessageBox(BoxMatch{"", "The status order of this result is missing"});
  bare->_SORTSTATUS();
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_EQ(bare->server()->recNo(), row);
  driver_->close(start);
}

TEST_F(DldResultTest, ClosingAsksAboutTheLayoutOnlyAfterAColumnMoved) {
  DLDDIPLOMPRO& start = open();
  AWARDDIPLOM* w = run(start, "CW");
  ASSERT_NE(w, nullptr);
  driver_->close(*w);
  EXPECT_TRUE(driver_->messageBoxes().empty());

  w = run(start, "CW");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->grid()->userMoveColumn(3, 1));
  const std::string before = scratch_.read("VelCfg/Test.bro");
  driver_->expectMessageBox(BoxMatch{lang::textOr(1907, ""), lang::text(1876)}, gui::IDNO);
  driver_->close(*w);
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_EQ(scratch_.read("VelCfg/Test.bro"), before);
  driver_->close(start);
}

}  // namespace
}  // namespace awards
