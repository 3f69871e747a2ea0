// The outgoing-QSL window in both views, opened from the shell's menu: rows and order, captions,
// a QSO leaving the view when its card is booked as sent, unmarking within the view, and closing
// under the view's own placement key.
#include "qsl/qsl_selectall.h"

#include "framework/grid/brwbbrowser.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/gui/toolbar.h"
#include "platform/table/table_settings.h"
#include "qsl/qsl_pages.h"
#include "qsl/tests/qsl_fixture.h"

namespace qsl {
namespace {

using xbase::Symbol;
using xbase::Value;

class OutgoingWindowTest : public testing::QslTest {
 protected:
  QSL_SELECTALL* open(const char* command) {
    choose(command);
    auto* w = dynamic_cast<QSL_SELECTALL*>(shell->CURRENTCHILD());
    EXPECT_NE(w, nullptr);
    return w;
  }
  // The records the grid shows, top to bottom, read from the top.
  std::vector<std::uint32_t> shownRecords(QSL_SELECTALL& w) {
    framework::BRWBBROWSER& g = *w.pageGrid();
    g.goTop();
    std::vector<std::uint32_t> ids;
    for (const grid::Row& r : g.rows()) ids.push_back(std::uint32_t(r.id));
    return ids;
  }
  void storeField(std::uint32_t recno, const char* field, const char* value) {
    table::WorkArea log;
    log.use(data::logTablePath(), {}, {.shared = true});
    log.goTo(recno);
    log.fieldPut(field, Value(value));
    log.commit();
  }
};

TEST_F(OutgoingWindowTest, TheAllQsoViewShowsEveryShownQsoInRecordOrder) {
  QSL_SELECTALL* w = open("_QSLSELECTALL");
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->OUTOFALLQSO);
  EXPECT_EQ(w->caption(), "Alle Logbuchdaten - QSO # 1 - Marked QSOs: 3");
  EXPECT_EQ(shownRecords(*w), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 7}));
  ASSERT_TRUE(driver.close(*w));
  EXPECT_NE(ini->getString("WindowPos", "QslAllQso"), "");
  EXPECT_EQ(ini->getString("WindowPos", "QslOutgoing"), "");
}

TEST_F(OutgoingWindowTest, TheOutgoingViewListsTheCardsToSendAndABookedCardLeavesIt) {
  QSL_SELECTALL* w = open("_QSLSELECTOUTQSL");
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->OUTOFALLQSO);
  // By DXCC, then callsign: DL1ABC twice (record order), then DL1XYZ.
  EXPECT_EQ(shownRecords(*w), (std::vector<std::uint32_t>{3, 5, 2}));
  // The deleted DL0OLD, whose card was to be sent, is neither shown nor counted.
  EXPECT_EQ(w->viewCount(), 3u);
  EXPECT_EQ(w->caption(), "Abgehende QSL - QSOs: 3 (1) - Marked QSOs: 3");
  // The card of the QSO on screen is booked as sent in the form: it leaves the view at once.
  w->pageGrid()->goToRecord(5);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("TAB2")));
  auto& form = *dynamic_cast<TABQSLEINGANGFORM*>(w->tabPage(2));
  auto* gqsl = dynamic_cast<gui::Edit*>(form.fieldEdit("GQSL"));
  ASSERT_TRUE(gqsl);
  gqsl->setFocus();
  gqsl->setSelection({0, 1});
  ASSERT_TRUE(driver.typeKeys("a"));
  ASSERT_TRUE(driver.pressKey(gui::VK_TAB));
  EXPECT_EQ(stored(5, "GQSL"), "A");
  EXPECT_EQ(shownRecords(*w), (std::vector<std::uint32_t>{3, 2}));
  ASSERT_TRUE(driver.close(*w));
  EXPECT_NE(ini->getString("WindowPos", "QslOutgoing"), "");
}

TEST_F(OutgoingWindowTest, UnmarkingInTheOutgoingViewLeavesTheMarksOutsideIt) {
  storeField(7, "SQSL", "M");  // card already sent: outside the view
  QSL_SELECTALL* w = open("_QSLSELECTOUTQSL");
  ASSERT_TRUE(w);
  ASSERT_TRUE(driver.chooseMenuItem(*w, Symbol("QSLUNSELECTQSO")));
  EXPECT_TRUE(w->caption().ends_with(" - Marked QSOs: 0")) << w->caption();
  for (std::uint32_t r : {2u, 3u, 5u}) EXPECT_EQ(stored(r, "SQSL"), "") << r;
  EXPECT_EQ(stored(7, "SQSL"), "M");
}

TEST_F(OutgoingWindowTest, F10InTheAllQsoViewCountsInTheCaption) {
  QSL_SELECTALL* w = open("_QSLSELECTALL");
  ASSERT_TRUE(w);
  ASSERT_EQ(w->server()->recNo(), 1u);  // K1ZZ, unmarked
  ASSERT_TRUE(driver.pressKey(gui::VK_F1 + 9));
  EXPECT_EQ(stored(1, "SQSL"), "M");
  EXPECT_EQ(w->caption(), "Alle Logbuchdaten - QSO # 1 - Marked QSOs: 4");
}

TEST_F(OutgoingWindowTest, TheToolbarMarksAndMovesAboveTheGrid) {
  QSL_SELECTALL* w = open("_QSLSELECTALL");
  ASSERT_TRUE(w && w->toolBar());
  gui::ToolBar& bar = *w->toolBar();
  EXPECT_EQ(bar.buttonCount(), 8);
  EXPECT_EQ(bar.rect().top, 0);
  EXPECT_GE(w->tabControl()->rect().top + w->frame().rect().top, gui::ToolBar::kHeight);
  ASSERT_TRUE(bar.click(bar.commandToIndex(23856)));  // next record
  driver.drain();
  EXPECT_EQ(w->server()->recNo(), 2u);
  ASSERT_TRUE(bar.click(bar.commandToIndex(23872)));  // "Mark a QSO": DL1XYZ's mark goes
  driver.drain();
  EXPECT_EQ(stored(2, "SQSL"), "");
}

TEST_F(OutgoingWindowTest, ASecondOutgoingViewLeavesTheFirstOnesRows) {
  QSL_SELECTALL* first = open("_QSLSELECTOUTQSL");
  ASSERT_TRUE(first);
  storeField(7, "GQSL", "J");  // a card to send that the first view was opened without
  QSL_SELECTALL* second = open("_QSLSELECTOUTQSL");
  ASSERT_TRUE(second);
  EXPECT_EQ(shownRecords(*second), (std::vector<std::uint32_t>{3, 5, 2, 7}));
  first->pageGrid()->refresh();
  EXPECT_EQ(shownRecords(*first), (std::vector<std::uint32_t>{3, 5, 2}));
}

TEST_F(OutgoingWindowTest, TheLogsOwnOrdersFollowAChangeMadeInTheOutgoingView) {
  QSL_SELECTALL* w = open("_QSLSELECTOUTQSL");
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->pageGrid()->goToRecord(2));
  w->putField("CALLSIGN", "DL9NEW");
  w->server()->commit();
  table::WorkArea log;
  log.use(data::logTablePath(), {}, {.shared = true, .readOnly = true});
  ASSERT_TRUE(log.setIndex(data::logIndexPath()));
  ASSERT_TRUE(log.setOrder("log1"));
  EXPECT_TRUE(log.seek(xbase::Value("DL9NEW"), false));
  EXPECT_EQ(log.recNo(), 2u);
}

}  // namespace
}  // namespace qsl
