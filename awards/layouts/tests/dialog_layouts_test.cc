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
  void SetUp() override { shell::registerProgramClasses(); }
  void TearDown() override {
    gui::destroyAllWindows();
    lang::unload();
  }
  static std::string caption(const gui::Window* w) { return w ? w->caption() : "<none>"; }
  static std::uint32_t red() { return gui::predefinedColor(gui::COLORRED).value; }

  gui::test::Driver driver_;
};

// Rows of the control tables, one or more per layout where a fault would show: id and name,
// class, place, caption with its text number, font, tab stop, limit and picture.
TEST(AwardLayoutTable, RowsOfTheControlTables) {
  const struct {
    const gui::LayoutSpec& layout;
    const char* name;
    int id;
    const char* kind;
    gui::Rect dlu;
    int textId;
    const char* caption;
    const char* font;  // "" the dialog font
    int points;
    bool tabStop;
    int limit;
    const char* picture;
  } kRows[] = {
      {startLayout(),
       "DIPLHOMEQTHSLE",
       104,
       "SLEBACKGROUND",
       {193, 36, 20, 13},
       0,
       "",
       "",
       0,
       true,
       2,
       "!!"},
      {startLayout(),
       "DIPLMAXPOWERSLE",
       112,
       "SLEBACKGROUND",
       {186, 135, 27, 12},
       0,
       "",
       "",
       0,
       true,
       4,
       "!!!!"},
      {startLayout(),
       "DIPLRBGROUP",
       105,
       "RADIOBUTTONGROUP",
       {126, 55, 94, 37},
       1700,
       "Diplom Datei",
       "MS Sans Serif",
       8,
       false,
       0,
       ""},
      {startLayout(),
       "DIPLSTARTPB",
       115,
       "PUSHBUTTON",
       {126, 160, 94, 18},
       0,
       "&Start",
       "MS Sans Serif",
       12,
       false,
       0,
       ""},
      {startLayout(),
       "DIPLHOMEQTHNR",
       117,
       "VXFIXEDTEXT",
       {133, 36, 60, 13},
       1761,
       "Home QTH #",
       "",
       0,
       false,
       0,
       ""},
      {modeEditorLayout(),
       "MODETXT2",
       103,
       "VXFIXEDTEXT",
       {6, 36, 47, 13},
       0,
       "CW",
       "Microsoft Sans Serif",
       8,
       false,
       0,
       ""},
      {modeEditorLayout(),
       "MODESLE11",
       107,
       "SLEBACKGROUND",
       {60, 24, 40, 12},
       0,
       "",
       "",
       0,
       true,
       8,
       "!!!!!!!!"},
      {modeEditorLayout(),
       "MODESLE56",
       136,
       "SLEBACKGROUND",
       {260, 73, 40, 13},
       0,
       "",
       "",
       0,
       true,
       8,
       "!!!!!!!!"},
      {modeEditorLayout(),
       "SAVEMODESPB",
       137,
       "PUSHBUTTON",
       {233, 92, 67, 12},
       0,
       "&Save",
       "Microsoft Sans Serif",
       8,
       false,
       0,
       ""},
      {alternateCallLayout(),
       "ALTCALLLISTBOX",
       100,
       "LISTBOX",
       {6, 6, 407, 184},
       0,
       "",
       "Courier New",
       8,
       true,
       0,
       ""},
      {alternateCallLayout(),
       "ALTCALLOKPB",
       101,
       "PUSHBUTTON",
       {333, 209, 80, 18},
       0,
       "&Accept Callsign",
       "",
       0,
       true,
       0,
       ""},
      {selQsoToPrintLayout(),
       "SELQSOCFDWKDRB",
       103,
       "RADIOBUTTON",
       {13, 49, 187, 12},
       2390,
       "nur best. + gearb. QSOs",
       "",
       0,
       true,
       0,
       ""},
      {selQsoToPrintLayout(),
       "SELQSORBG",
       100,
       "RADIOBUTTONGROUP",
       {6, 6, 207, 98},
       1342,
       "Select QSOs",
       "Microsoft Sans Serif",
       8,
       false,
       0,
       ""},
      {topListLayout(5),
       "TOPLISTBAND15",
       108,
       "VXFIXEDTEXT",
       {106, 73, 47, 13},
       0,
       "",
       "Courier New",
       10,
       false,
       0,
       ""},
      {topListLayout(5),
       "TOPLISTBANDTOTAL",
       112,
       "VXFIXEDTEXT",
       {100, 123, 53, 16},
       0,
       "",
       "Courier New",
       14,
       false,
       0,
       ""},
      {topListLayout(9),
       "TOPLISTBANDTXT17",
       114,
       "VXFIXEDTEXT",
       {13, 110, 27, 13},
       0,
       "17m",
       "Courier New",
       10,
       false,
       0,
       ""},
      {topListLayout(9),
       "TOPLIST9PB",
       111,
       "PUSHBUTTON",
       {100, 221, 60, 12},
       0,
       "&OK",
       "Courier New",
       10,
       true,
       0,
       ""},
      {waeAwardLayout(false),
       "WAEPKT6",
       161,
       "VXFIXEDTEXT",
       {226, 30, 20, 13},
       0,
       "0",
       "",
       0,
       false,
       0,
       ""},
      {waeAwardLayout(false),
       "WAEELIGIBLECOUNTDEL",
       158,
       "VXFIXEDTEXT",
       {220, 116, 13, 13},
       0,
       "0",
       "",
       0,
       false,
       0,
       ""},
      {waeAwardLayout(false),
       "WAEOKTOP",
       156,
       "VXFIXEDTEXT",
       {246, 178, 40, 12},
       0,
       "-",
       "",
       0,
       false,
       0,
       ""},
      {waeAwardLayout(true),
       "WAEAWBANDGB",
       100,
       "GROUPBOX",
       {6, 6, 214, 117},
       2268,
       "WAE Auswertung",
       "",
       0,
       false,
       0,
       ""},
      {waeAwardLayout(true),
       "WAEPKT20",
       112,
       "VXFIXEDTEXT",
       {126, 30, 20, 13},
       0,
       "0",
       "",
       0,
       false,
       0,
       ""},
      {waeAwardLayout(true),
       "WAEOKPB",
       144,
       "PUSHBUTTON",
       {173, 190, 47, 13},
       0,
       "&OK",
       "",
       0,
       true,
       0,
       ""},
  };
  for (const auto& r : kRows) {
    SCOPED_TRACE(std::string(r.layout.name) + " " + r.name);
    const gui::ControlSpec* c = nullptr;
    for (const gui::ControlSpec& candidate : r.layout.controls)
      if (candidate.name == r.name) c = &candidate;
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->id, r.id);
    EXPECT_EQ(c->className, r.kind);
    EXPECT_EQ(c->dlu, r.dlu);
    EXPECT_EQ(c->textId, r.textId);
    EXPECT_EQ(c->caption, r.caption);
    EXPECT_EQ(c->font.face, r.font);
    if (*r.font) {
      EXPECT_EQ(c->font.points, r.points);
    }
    EXPECT_EQ((c->style & gui::WS_TABSTOP) != 0, r.tabStop);
    EXPECT_EQ(c->textLimit, r.limit);
    EXPECT_EQ(c->picture, r.picture);
  }
  // Every control lies on its template, in the dialog font.
  for (const gui::LayoutSpec* l :
       {&startLayout(), &modeEditorLayout(), &alternateCallLayout(), &selQsoToPrintLayout(),
        &topListLayout(5), &topListLayout(9), &waeAwardLayout(false), &waeAwardLayout(true)}) {
    SCOPED_TRACE(std::string(l->name));
    EXPECT_EQ(l->font.face, "MS Shell Dlg");
    for (const gui::ControlSpec& c : l->controls) {
      EXPECT_LE(c.dlu.right(), l->dlu.width) << c.name;
      EXPECT_LE(c.dlu.bottom(), l->dlu.height) << c.name;
    }
  }
}

TEST_F(AwardLayoutTest, WaeDialogsStartAtZeroWithRedMarksAndTheClassicOneLacksTheNewBands) {
  for (bool classic : {false, true}) {
    SCOPED_TRACE(classic ? "classic" : "WAE");
    auto d = gui::create<AwardDialogLayout>(nullptr, waeAwardLayout(classic));
    for (const char* figure : {"WAEPKT160", "WAEPKT80", "WAEPKT10", "WAECOUNTRYCOUNT",
                               "WAECMFDCOUNTRYCOUNTDEL", "WAEALLBANDSCOUNT", "WAEELIGIBLECOUNTDEL"})
      EXPECT_EQ(caption(d->control(figure)), "0") << figure;
    for (const char* mark : {"WAEOK3", "WAEOK2", "WAEOK1"}) {
      auto* m = dynamic_cast<gui::Control*>(d->control(mark));
      ASSERT_NE(m, nullptr) << mark;
      EXPECT_EQ(m->caption(), "-");
      EXPECT_EQ(m->textColor(), red());
    }
    for (const char* onlyNew : {"WAEBND30", "WAEPKT17", "WAEPKT12", "WAEPKT6", "WAEBND2",
                                "WAEPKT70", "WAECMFDCNTRYTROPHYCOUNT", "WAEOKTOP"})
      EXPECT_EQ(d->control(onlyNew) != nullptr, !classic) << onlyNew;
    EXPECT_EQ(caption(d.get()), "WAE Award");
    EXPECT_EQ(waeAwardLayout(classic).textId, classic ? 2267 : 1497);
    EXPECT_EQ(caption(d->control("WAEAWBANDGB")), "WAE Auswertung");
  }
}

TEST_F(AwardLayoutTest, TopListCountsStartEmptyUnderTheirBandsAndFrequencies) {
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
  driver_.expectDialog(xbase::Symbol("SELQSOTOPRINT_VO"), [&](gui::DialogWindow& shown) {
    EXPECT_TRUE(d->control("SELQSONORB")->isVisible());
    d->control("SELQSONODELRB")->show(gui::SW_SHOWNORMAL);
    dynamic_cast<gui::RadioButton*>(d->control("SELQSONODELRB"))->click();
    EXPECT_EQ(group->value(), Value("6"));
    dynamic_cast<gui::RadioButton*>(d->control("SELQSOCFDRB"))->click();
    EXPECT_EQ(group->value(), Value("2"));
    shown.endDialog(0);
  });
  driver_.run([&] { d->show(gui::SW_SHOWNORMAL); });
  EXPECT_TRUE(driver_.expectationsMet());
}

TEST_F(AwardLayoutTest, StartWindowButtonsAreNoTabStopsAndTheRunKindReadsNewOrSaved) {
  for (const char* language :
       {VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL", VELMAR_SOURCE_DIR "/resources/VELMARGE.DLL"}) {
    SCOPED_TRACE(language);
    lang::load(language);
    auto w = gui::create<DIPLOMPRO_VO>(nullptr);
    w->show(gui::SW_SHOWNORMAL);
    for (const char* button : {"DIPLMODEPB", "DIPLSTARTPB"})
      EXPECT_FALSE(w->control(button)->isTabStop()) << button;
    auto* group = dynamic_cast<gui::RadioButtonGroup*>(w->control("DIPLRBGROUP"));
    ASSERT_NE(group, nullptr);
    dynamic_cast<gui::RadioButton*>(w->control("DIPLRBSAVED"))->click();
    EXPECT_EQ(group->value(), Value("Saved"));
    dynamic_cast<gui::RadioButton*>(w->control("DIPLRBNEW"))->click();
    EXPECT_EQ(group->value(), Value("New"));
    EXPECT_EQ(caption(w.get()), "Diplomeigenschaften");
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
    ASSERT_TRUE(driver_.typeKeys("j3e"));
    EXPECT_EQ(xbase::TRIM(first->caption()), "J3E");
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
