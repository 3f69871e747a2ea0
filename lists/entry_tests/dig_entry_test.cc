// The DIG list import beside the real QSO entry window: after an import the shell rebuilds the
// list's orders and the callbook page finds a member the list did not hold before.
#include <gtest/gtest.h>

#include <string>

#include "data/ref_lists.h"
#include "lists/creatediglist.h"
#include "lists/lists_classes.h"
#include "platform/os/paths.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "qso/entry/callinput.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/pages/callbook_page.h"
#include "settings/settings.h"

namespace lists {
namespace {

using xbase::Symbol;

class DigEntryTest : public qso::testing::EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    registerListsClasses();
    ASSERT_TRUE(table::createTable(scratch_ / "dig_list.dbf",
                                   table::structureOf(data::digListDefinition())));
    settings::definitions().DEF_SDIG = true;
    open();
  }

  // The import dialog, owned by the shell, run on `path`.
  void import(const std::string& path) {
    driver_.expectDialog(Symbol("CREATEDIGLISTE"), [&](gui::DialogWindow& d) {
      auto& dialog = static_cast<CREATEDIGLISTE&>(d);
      dialog.control("FILENAMESLE")->setCaption(path);
      dialog.buttonClick(*dialog.control("STARTPB"));
      if (dialog.alive() && !dialog.ended()) dialog.endDialog(0);
    });
    auto d = gui::create<CREATEDIGLISTE>(shell.get());
    driver_.run([&] { d->show(gui::SW_SHOWNORMAL); });
  }
  std::string digShown(const std::string& call) {
    qso::CALLINPUT& w = *window;
    w.QSO_NEU_PB_CLICK();
    w.QSO_CALL_VAR->setFocus();
    w.QSO_CALL_VAR->setText(call);
    w.QSO_NAME_VAR->setFocus();
    driver_.drain();
    auto* page = dynamic_cast<qso::TABQSOCALLBOOK*>(w.tabPage(4));
    return page && page->DIG_DIG_TXT ? page->DIG_DIG_TXT->caption() : "?";
  }
};

TEST_F(DigEntryTest, AnImportedMemberIsFoundByTheCallbookPage) {
  EXPECT_EQ(digShown("DL7NEW"), "");
  scratch_.write("dig.csv",
                 "\"LFDNR\";\"DIG_NR\";\"CALL\";\"VORNAME\";\"NAME\";\"DOK\";\"SIL\"\r\n"
                 "1;4711;DL7NEW;Nina;Neu;D07;\r\n");
  import(scratch_ / "dig.csv");
  table::WorkArea list;
  list.use(scratch_ / "dig_list.dbf", "", {.shared = true, .readOnly = true});
  ASSERT_TRUE(list.setIndex(os::resolvePath(scratch_ / "dig_list.cdx")));
  ASSERT_EQ(list.orderCount(), 2);
  EXPECT_EQ(list.orderInfo(1)->name, "DIGDIG");
  EXPECT_EQ(list.orderInfo(2)->name, "DIGCALL");
  list.close();
  EXPECT_EQ(digShown("DL7NEW"), "4711");
  EXPECT_TRUE(driver_.expectationsMet());
}

}  // namespace
}  // namespace lists
