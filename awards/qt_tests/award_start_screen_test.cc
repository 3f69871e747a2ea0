// The DXCC start window and the WAZ mode editor as the desktop shows them, offscreen; with
// VELMAR_SCREENSHOT_DIR set the pictures are kept there as award-start-dxcc.png and
// award-modes-waz.png, and the DLD start window and level dialog as dld-start.png and
// dld-levels.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>

#include "awards/dld/dld_levels.h"
#include "awards/dld/dld_start.h"
#include "awards/windows/award_start.h"
#include "awards/windows/award_window.h"
#include "awards/windows/mode_editor.h"
#include "browse/qt_tests/screen_fixture.h"
#include "platform/gui/listbox.h"
#include "platform/lang/texts.h"
#include "radio/bands.h"
#include "settings/settings.h"

namespace awards {
namespace {

class AwardStartScreenTest : public browse::testing::ScreenTest {
 protected:
  // The language is chosen and the text library loaded from the test folder before any window
  // exists, because the windows are built inside the tests.
  AwardStartScreenTest() {
    registerAwardWindowClasses();
    settings::definitions().DEF_LANGUAGE = 2;
    lang::load(folder.str() + "/VELMARUK.DLL");
    radio::velBands().CREATEBANDSARRAY();
  }
  // Undoes the global language setting, which would otherwise carry over into later tests.
  ~AwardStartScreenTest() override { settings::definitions().DEF_LANGUAGE = 0; }
};

TEST_F(AwardStartScreenTest, TheDxccStartWindowWithNineBandsAndPhoneChosen) {
  auto w = gui::create<AWARDSTART>(nullptr, *startAward("DXCCDIPLOMPRO"));
  // Item numbers count from zero, so 3 is the fourth band entry and 1 the second mode entry.
  for (const auto& [name, item] : {std::pair{"DIPLBANDLB", 3}, std::pair{"DIPLMODELB", 1}}) {
    auto* list = dynamic_cast<gui::ListBox*>(w->control(name));
    ASSERT_NE(list, nullptr);
    list->selectItem(item);
    // The window's selection handler is called directly after selectItem, so that the window acts
    // on the choice as it would on a user's. The enabled start button below depends on both
    // choices having been made.
    w->listBoxSelect(*list);
  }
  EXPECT_TRUE(w->control("DIPLSTARTPB")->isEnabled());
  QImage image = shoot(*w, "award-start-dxcc.png");
  EXPECT_FALSE(image.isNull());
}

TEST_F(AwardStartScreenTest, TheWazModeEditorWithItsFiveRows) {
  auto e = gui::create<ALLDIPLOMMODE>(nullptr);
  // The award type must be known before MODIFYMODEWINDOW arranges the rows for it; the visible
  // fifth text shows that WAZ gets its five.
  e->setAwardType("WAZ");
  e->MODIFYMODEWINDOW();
  EXPECT_TRUE(e->control("MODETXT5")->isVisible());
  QImage image = shoot(*e, "award-modes-waz.png");
  EXPECT_FALSE(image.isNull());
}

TEST_F(AwardStartScreenTest, TheDldStartWindowWithEightyMetresAndCwChosen) {
  auto w = gui::create<DLDDIPLOMPRO>(nullptr);
  for (const auto& [name, item] : {std::pair{"DIPLBANDLB", 1}, std::pair{"DIPLMODELB", 2}}) {
    auto* list = dynamic_cast<gui::ListBox*>(w->control(name));
    ASSERT_NE(list, nullptr);
    list->selectItem(item);
    w->listBoxSelect(*list);
  }
  QImage image = shoot(*w, "dld-start.png");
  EXPECT_FALSE(image.isNull());
}

TEST_F(AwardStartScreenTest, TheDldLevelDialogAt523ConfirmedDoks) {
  auto d = gui::create<DLDDIPLOMAW>(nullptr);
  // 523 lies between two levels: 500 is reached and shows "OK", as does the NADELL field, while
  // 600 stays empty.
  d->SETDLDOK(523);
  d->SETCRITERIA(" 80m", "CW", "01.01.2020", "31.12.2020");
  EXPECT_EQ(d->control("DLD500OK")->caption(), "OK");
  EXPECT_EQ(d->control("DLDNADELLOK")->caption(), "OK");
  EXPECT_EQ(d->control("DLD600OK")->caption(), "");
  QImage image = shoot(*d, "dld-levels.png");
  EXPECT_FALSE(image.isNull());
}

}  // namespace
}  // namespace awards
