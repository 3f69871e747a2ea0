/*
 * Builds the award dialogs and the two start layouts and checks the state in which they first
 * appear: captions, colours, tab stops, and enabled or hidden controls. Most checks read a freshly
 * created window directly. Where clicks or typing in a modal dialog matter, the test first
 * registers a callback with the driver and then shows the dialog inside the driver's run; the
 * callback does the checks and ends the dialog. The fixture removes windows and loaded texts after
 * each test, so that no state carries over.
 */
#include "awards/layouts/dialog_layouts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "awards/layouts/start_layouts.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/messages.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/xbase/strings.h"
#include "platform/xbase/value.h"
#include "shell/app.h"

namespace awards {
namespace {

using xbase::Value;

class AwardLayoutTest : public ::testing::Test {
 protected:
  // Runs before each test, so the registration has to tolerate being repeated within one process.
  void SetUp() override { shell::registerProgramClasses(); }
  // Also runs when a failed ASSERT has left the test body early, which matters for the language
  // test, whose own destroy and unload would then be skipped. Windows go first, while the texts
  // are still loaded.
  void TearDown() override {
    gui::destroyAllWindows();
    lang::unload();
  }
  static std::string caption(const gui::Window* w) { return w ? w->caption() : "<none>"; }
  static std::uint32_t red() { return gui::predefinedColor(gui::COLORRED).value; }

  gui::test::Driver driver_;
};

TEST_F(AwardLayoutTest, WaeDialogsStartAtZeroWithRedMarksAndTheClassicOneLacksTheNewBands) {
  for (bool classic : {false, true}) {
    SCOPED_TRACE(classic ? "classic" : "WAE");
    auto d = gui::create<AwardDialogLayout>(nullptr, waeAwardLayout(classic));
    // The figures are captions, so the expected start value is the text "0", not a number.
    for (const char* figure : {"WAEPKT160", "WAEPKT80", "WAEPKT10", "WAECOUNTRYCOUNT",
                               "WAECMFDCOUNTRYCOUNTDEL", "WAEALLBANDSCOUNT", "WAEELIGIBLECOUNTDEL"})
      EXPECT_EQ(caption(d->control(figure)), "0") << figure;
    for (const char* mark : {"WAEOK3", "WAEOK2", "WAEOK1"}) {
      auto* m = dynamic_cast<gui::Control*>(d->control(mark));
      ASSERT_NE(m, nullptr) << mark;
      EXPECT_EQ(m->caption(), "-");
      EXPECT_EQ(m->textColor(), red());
    }
    // One comparison covers both directions: the control must exist in the WAE layout and must be
    // absent from the classic one.
    for (const char* onlyNew : {"WAEBND30", "WAEPKT17", "WAEPKT12", "WAEPKT6", "WAEBND2",
                                "WAEPKT70", "WAECMFDCNTRYTROPHYCOUNT", "WAEOKTOP"})
      EXPECT_EQ(d->control(onlyNew) != nullptr, !classic) << onlyNew;
    EXPECT_EQ(caption(d.get()), "WAE Award");
    // Both variants show the same caption, so the text number is what tells them apart here.
    EXPECT_EQ(waeAwardLayout(classic).textId, classic ? 2267 : 1497);
    EXPECT_EQ(caption(d->control("WAEAWBANDGB")), "WAE Auswertung");
  }
}

TEST_F(AwardLayoutTest, TopListCountsStartEmptyUnderTheirBandsAndFrequencies) {
  // The frequency label's name ends in the band plus one: TOPLISTBANDTXT81 belongs to
  // TOPLISTBAND80. The 80 m text has a leading blank in the five-band layout but none in the
  // nine-band one, and the comparison is exact.
  const struct {
    int bands;
    const char* count;
    const char* qrgName;
    const char* qrg;
    const char* button;
  } kCases[] = {{5, "TOPLISTBAND80", "TOPLISTBANDTXT81", " 3.5", "TOPLIST5PB"},
                {9, "TOPLISTBAND160", "TOPLISTBANDTXT161", "1.8", "TOPLIST9PB"},
                {9, "TOPLISTBAND80", "TOPLISTBANDTXT81", "3.5", "TOPLIST9PB"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.bands);
    auto d = gui::create<AwardDialogLayout>(nullptr, topListLayout(c.bands));
    EXPECT_EQ(caption(d->control(c.count)), "");
    EXPECT_EQ(caption(d->control("TOPLISTBANDTOTAL")), "");
    EXPECT_EQ(caption(d->control(c.qrgName)), c.qrg);
    ASSERT_NE(d->control(c.button), nullptr);
    EXPECT_TRUE(d->control(c.button)->isTabStop());
  }
}

TEST_F(AwardLayoutTest, AlternateCallAcceptStartsGrey) {
  auto d = gui::create<AwardDialogLayout>(nullptr, alternateCallLayout());
  EXPECT_FALSE(d->control("ALTCALLOKPB")->isEnabled());
  EXPECT_EQ(caption(d->control("ALTCALLTEXT")), "");
  EXPECT_EQ(caption(d->control("ACTEXT")), "Information : ");
}

TEST_F(AwardLayoutTest, PrintSelectionHidesTheSixthChoiceWhoseValueIsSix) {
  auto d = gui::create<SELQSOTOPRINT_VO>(nullptr);
  EXPECT_FALSE(d->control("SELQSONODELRB")->isVisible());
  EXPECT_EQ(caption(d->control("SELQSOALLRB")), "alle QSOs");
  EXPECT_EQ(caption(d.get()), "Diplom Listendruck");
  EXPECT_FALSE(d->control("SELQSOSTARTPB")->isTabStop());
  auto* group = dynamic_cast<gui::RadioButtonGroup*>(d->control("SELQSORBG"));
  ASSERT_NE(group, nullptr);
  // The callback must be registered before the dialog is shown. It uses `d` for the controls and
  // `shown` to end the dialog.
  driver_.expectDialog(xbase::Symbol("SELQSOTOPRINT_VO"), [&](gui::DialogWindow& shown) {
    EXPECT_TRUE(d->control("SELQSONORB")->isVisible());
    // The sixth choice starts hidden, so it is made visible before the click. Its value is the
    // text "6"; the click on another choice afterwards proves that the group follows each change.
    d->control("SELQSONODELRB")->show(gui::SW_SHOWNORMAL);
    dynamic_cast<gui::RadioButton*>(d->control("SELQSONODELRB"))->click();
    EXPECT_EQ(group->value(), Value("6"));
    dynamic_cast<gui::RadioButton*>(d->control("SELQSOCFDRB"))->click();
    EXPECT_EQ(group->value(), Value("2"));
    shown.endDialog(0);
  });
  driver_.run([&] { d->show(gui::SW_SHOWNORMAL); });
  // Fails if the dialog never appeared, in which case none of the checks inside the callback would
  // have run.
  EXPECT_TRUE(driver_.expectationsMet());
}

TEST_F(AwardLayoutTest, StartWindowButtonsAreNoTabStopsAndTheRunKindReadsNewOrSaved) {
  for (const char* language :
       {VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL", VELMAR_SOURCE_DIR "/resources/VELMARGE.DLL"}) {
    SCOPED_TRACE(language);
    // Loaded before the window is created, so that its captions can come from this language. The
    // run kinds and the window caption must read the same in both rounds.
    lang::load(language);
    auto w = gui::create<DIPLOMPRO_VO>(nullptr);
    w->show(gui::SW_SHOWNORMAL);
    for (const char* button : {"DIPLMODEPB", "DIPLSTARTPB"})
      EXPECT_FALSE(w->control(button)->isTabStop()) << button;
    auto* group = dynamic_cast<gui::RadioButtonGroup*>(w->control("DIPLRBGROUP"));
    ASSERT_NE(group, nullptr);
    // "Saved" is clicked first, so the later "New" has to come from a click and not from a
    // starting value.
    dynamic_cast<gui::RadioButton*>(w->control("DIPLRBSAVED"))->click();
    EXPECT_EQ(group->value(), Value("Saved"));
    dynamic_cast<gui::RadioButton*>(w->control("DIPLRBNEW"))->click();
    EXPECT_EQ(group->value(), Value("New"));
    EXPECT_EQ(caption(w.get()), "Diplomeigenschaften");
    // The window goes before its texts are unloaded and before the next round loads another
    // language.
    w->destroy();
    lang::unload();
  }
}

TEST_F(AwardLayoutTest, ModeFieldsTakeEightUpperCaseLettersAndReturnMovesOn) {
  auto d = gui::create<ALLDIPLOMMODE_VO>(nullptr);
  EXPECT_FALSE(d->control("SAVEMODESPB")->isTabStop());
  EXPECT_EQ(caption(d->control("MODETXT5")), "Digital");
  driver_.expectDialog(xbase::Symbol("ALLDIPLOMMODE_VO"), [&](gui::DialogWindow& shown) {
    auto* first = dynamic_cast<gui::Edit*>(d->control("MODESLE11"));
    ASSERT_NE(first, nullptr);
    first->setFocus();
    // Lower-case input checks the conversion by the field's picture. TRIM removes any padding, so
    // only the typed characters are compared.
    ASSERT_TRUE(driver_.typeKeys("j3e"));
    EXPECT_EQ(xbase::TRIM(first->caption()), "J3E");
    // Three characters are already there and seven more are offered; the field takes a to e to
    // reach its limit of eight and refuses f and g.
    ASSERT_TRUE(driver_.typeKeys("abcdefg"));
    EXPECT_EQ(xbase::TRIM(first->caption()), "J3EABCDE") << "a ninth character is refused";
    ASSERT_TRUE(driver_.pressKey(gui::VK_RETURN));
    EXPECT_EQ(gui::focusWindow(), d->control("MODESLE12"));
    shown.endDialog(0);
  });
  driver_.run([&] { d->show(gui::SW_SHOWNORMAL); });
  EXPECT_TRUE(driver_.expectationsMet());
}

}  // namespace
}  // namespace awards
