// The DOK table editor on a small DOK table: the search within a chosen prefix, new and delete
// with the pack at close, and the table made when none is there.
#include "reference/dokupdate.h"

#include <filesystem>

#include "browse/colour_classes.h"
#include "browse/search_box.h"
#include "browse/tests/browse_fixture.h"
#include "data/ref_lists.h"
#include "platform/gui/combobox.h"
#include "platform/gui/tabcontrol.h"
#include "platform/gui/test/driver.h"
#include "platform/table/create.h"
#include "platform/table/table_settings.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "reference/reference_classes.h"

namespace reference {
namespace {

using Dok = std::pair<const char*, const char*>;  // DOK, DXCC

// SetUp leaves the folder without a DOK table or index, so makeDoks has to run before open; a test
// that skips it opens the editor with no table to find.
class DokUpdateTest : public browse::testing::BrowseTest {
 protected:
  void SetUp() override {
    BrowseTest::SetUp();
    browse::registerBrowseColourClasses();
    registerReferenceClasses();
    std::filesystem::remove(folder / "dok.dbf");
    std::filesystem::remove(folder / "dok.CDX");
  }
  // The helper returns void because ASSERT_TRUE and ASSERT_EQ contain a plain return.
  void makeDoks(std::initializer_list<Dok> doks) {
    const std::string path = folder / "dok.dbf";
    ASSERT_TRUE(table::createTable(path, table::structureOf(data::dokDefinition())));
    table::WorkArea area;
    area.use(path, "", table::OpenOptions{false, false});
    for (const auto& [dok, dxcc] : doks) {
      ASSERT_TRUE(area.append());
      // The values go in by field position, so the pair's DOK and DXCC depend on the field order
      // in dokDefinition.
      area.fieldPut(1, xbase::Value(dok));
      area.fieldPut(3, xbase::Value(dxcc));
    }
    // Both orders are built after the appends and so cover every record, whatever order the
    // records were listed in.
    ASSERT_EQ(table::createOrders(
                  area, folder / "dok.CDX",
                  {table::OrderSpec("dok", "DOK+DXCC"), table::OrderSpec("dxcc", "DXCC+DOK")}),
              table::CreateResult::kOk);
  }
  std::shared_ptr<DOKUPDATE> open() {
    auto w = gui::create<DOKUPDATE>(shell.get());
    w->show(gui::SW_SHOWNORMAL);
    return w;
  }
  static std::string current(DOKUPDATE& w) {
    return xbase::TRIM(w.server()->fieldGet(xbase::Value("DOK")).asString()) + "/" +
           xbase::TRIM(w.server()->fieldGet(xbase::Value("DXCC")).asString());
  }
  // Counts through a work area of its own. Records marked deleted are included, so the number
  // falls once a pack has run.
  std::uint32_t records() {
    table::WorkArea area;
    area.use(folder / "dok.dbf", "", table::OpenOptions{true, true});
    return area.lastRec();
  }
};

TEST_F(DokUpdateTest, TheSearchFindsTheFirstDokOfTheChosenPrefix) {
  makeDoks({{"A01", "DL"}, {"B36", "DL"}, {"B01", "OE"}, {"C12", "DL"}, {"B12", "OE"}});
  auto w = open();
  EXPECT_EQ(w->GETDXCCLIST(), (std::vector<std::string>{"ALL", "DL   ", "OE   "}));
  w->DATENSATZSUCHE();
  driver.typeKeys("b");
  // The DOK+DXCC order gives A01, B01, B12, B36, C12, so "b" stops at B01 although B36 was
  // appended first.
  EXPECT_EQ(current(*w), "B01/OE");
  driver.typeKeys("x");
  // No DOK begins with "bx": the record stays where it was and the status line reports it.
  EXPECT_EQ(current(*w), "B01/OE");
  EXPECT_EQ(statusMessage(), lang::text(1895));

  // Index 1 is "DL   " in the list checked above. Within DL the order is A01, B36, C12, so the
  // same "b" now finds B36 and passes over both OE records.
  w->chooseDxcc(1);
  EXPECT_EQ(current(*w), "A01/DL");
  w->searchBox()->setText("");
  w->DATENSATZSUCHE();
  driver.typeKeys("b");
  EXPECT_EQ(current(*w), "B36/DL");
  w->chooseDxcc(0);
  EXPECT_EQ(current(*w), "A01/DL");
}

TEST_F(DokUpdateTest, NewStoresABlankRecordAndDeleteIsPackedAtCloseOnlyWhenConfirmed) {
  makeDoks({{"A01", "DL"}, {"B36", "DL"}});
  auto w = open();
  w->PUSH_NEW();
  EXPECT_EQ(w->tabControl()->selectedIndex(), 1);
  EXPECT_TRUE(w->formPage()->control("DOK")->hasFocus());
  EXPECT_EQ(records(), 3u);

  // Moves off the blank record that New has just added, so that A01 is the one deleted.
  w->server()->goTo(1);
  driver.expectMessageBox(gui::test::BoxMatch{lang::text(1899), lang::text(1897)}, gui::IDNO);
  w->PUSH_DELETE();
  EXPECT_FALSE(w->packNeeded());
  driver.expectMessageBox(gui::test::BoxMatch{lang::text(1899), lang::text(1897)}, gui::IDYES);
  w->PUSH_DELETE();
  EXPECT_TRUE(w->packNeeded());
  EXPECT_TRUE(table::deletedVisible());  // hidden on the window's own server only
  ASSERT_TRUE(driver.close(*w));
  EXPECT_EQ(records(), 2u);  // A01 is gone, the blank new record stays
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(DokUpdateTest, AMissingTableIsCreatedEmpty) {
  auto w = open();
  EXPECT_TRUE(std::filesystem::exists(folder / "dok.dbf"));
  EXPECT_TRUE(w->server()->used());
  // With no record to read from, the list still offers DL, here without the padding that prefixes
  // read from records carry.
  EXPECT_EQ(w->GETDXCCLIST(), (std::vector<std::string>{"ALL", "DL"}));
  ASSERT_TRUE(driver.close(*w));
}

}  // namespace
}  // namespace reference
