// The layouts of the QSO entry window, the QSO data page and the MixW selection: the resize
// rules, the Tab order, the input rules and prompts of the fields and the state right after
// construction. Headless, through the test driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/slebackground.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/listbox.h"
#include "platform/gui/menus.h"
#include "platform/gui/tabcontrol.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/layouts/callinput_vo.h"
#include "qso/layouts/callinputmixw_vo.h"
#include "qso/layouts/qsoin_vo.h"
#include "shell/app.h"

namespace qso {
namespace {

using xbase::Symbol;
using xbase::Value;

// What the window's design fixes of each control's behaviour.
struct Row {
  int id;
  const char* name;
  // Input mask: '!' takes a character and makes it upper case, 'X' takes it as typed and '9' takes
  // a digit. Other characters are literals shown in place. An empty mask leaves only the length
  // limit.
  const char* picture;
  // Counts the typed places without the literals: "99.99.9999" has ten characters but a limit of
  // 8.
  int limit;
  // Expected description of the control's hyperlabel, empty also for a control that has no
  // hyperlabel.
  const char* prompt;
  // Expected help context of the same hyperlabel, with the same meaning when empty.
  const char* help;
  char rule;  // P: scales with the width, T: the tab control's, B: the buttons'
  bool enabled;
  bool tabStop;
};

// The window's controls in creation order.
// clang-format off
const Row kRows[] = {
    {100, "QSO_FASTIN_VAR", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 50, "FastInput", "FastInput", 'P', true, true},
    {101, "QSO_CALL_VAR", "!!!!!!!!!!!!!!!!!!!!!!!!!!", 26, "Rufzeichen", "Callsign", 'P', true, true},
    {102, "QSO_CALL_TEXT", "", 0, "", "", 'P', true, false},
    {103, "QSO_DATUM_TEXT", "", 0, "", "", 'P', true, false},
    {104, "QSO_QRG_TEXT", "", 0, "", "", 'P', true, false},
    {105, "QSO_MODE_TEXT", "", 0, "", "", 'P', true, false},
    {106, "QSO_ERPT_TEXT", "", 0, "", "", 'P', true, false},
    {107, "QSO_GRPT_TEXT", "", 0, "", "", 'P', true, false},
    {108, "QSO_EQSL_TEXT", "", 0, "", "", 'P', true, false},
    {109, "QSO_GQSL_TEXT", "", 0, "", "", 'P', true, false},
    {110, "QSO_DIG_TEXT", "", 0, "", "", 'P', true, false},
    {111, "QSO_RIG_TEXT", "", 0, "", "", 'P', true, false},
    {112, "QSO_PWR_TEXT", "", 0, "", "", 'P', true, false},
    {113, "QSO_NAME_TEXT", "", 0, "", "", 'P', true, false},
    {114, "QSO_QTH_TEXT", "", 0, "", "", 'P', true, false},
    {115, "QSO_LOCATOR_TEXT", "", 0, "", "", 'P', true, false},
    {116, "QSO_DOK_TEXT", "", 0, "", "", 'P', true, false},
    {117, "QSO_SPEZIAL_TEXT", "", 0, "", "", 'P', true, false},
    {118, "QSO_IOTA_TEXT", "", 0, "", "", 'P', true, false},
    {119, "QSO_SATMODE_TEXT", "", 0, "", "", 'P', true, false},
    {120, "QSO_SATNAME_TEXT", "", 0, "", "", 'P', true, false},
    {121, "QSO_AZEIT_TEXT", "", 0, "", "", 'P', true, false},
    {122, "QSO_BEM_TEXT", "", 0, "", "", 'P', true, false},
    {123, "QSO_QSLMGR_TEXT", "", 0, "", "", 'P', true, false},
    {124, "QSO_EZEIT_TEXT", "", 0, "", "", 'P', true, false},
    {125, "QSO_DATUM_VAR", "99.99.9999", 8, "Datum", "Date", 'P', true, true},
    {126, "QSO_QRG_VAR", "!!!!!!!!!!!!!!!!", 16, "Frequenz", "Frequency", 'P', true, true},
    {127, "QSO_MODE_VAR", "!!!!!!!!", 8, "Mode", "Mode", 'P', true, true},
    {128, "QSO_ERPT_VAR", "!!!!!!!", 7, "Empfangener Rapport", "Received report", 'P', true, true},
    {129, "QSO_GRPT_VAR", "!!!!!!!", 7, "Gegebener Rapport", "Sent report", 'P', true, true},
    {130, "QSO_EQSL_VAR", "!", 1, "Empfangene QSL", "Incoming QSL", 'P', true, true},
    {131, "QSO_GQSL_VAR", "!", 1, "Gesendete QSL", "Outgoing QSL", 'P', true, true},
    {132, "QSO_DIG_VAR", "!!!!!!", 6, "DIG", "DIG", 'P', true, true},
    {133, "QSO_RIG_VAR", "!!!!", 4, "Stationsbeschreibung", "RIG", 'P', true, true},
    {134, "QSO_PWR_VAR", "!!!!", 4, "Sendeleistung", "Power", 'P', true, true},
    {135, "QSO_NAME_VAR", "!XXXXXXXXXXXXXX", 15, "Name", "Name", 'P', true, true},
    {136, "QSO_QTH_VAR", "!XXXXXXXXXXXXXXXXXXXXXXXX", 25, "Standort", "QTH", 'P', true, true},
    {137, "QSO_LOCATOR_VAR", "!!99!!", 6, "Locator", "Locator", 'P', true, true},
    {138, "QSO_DOK_VAR", "!!!!!!!!!!!!", 12, "DOK", "DOK", 'P', true, true},
    {139, "QSO_SPEZIAL_VAR", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 30, "Spezial Feld", "Special", 'P', true, true},
    {140, "QSO_IOTA_VAR", "!!!!!", 5, "Island On The Air", "IOTA", 'P', true, true},
    {141, "QSO_USSTATE_VAR", "!!", 2, "US State", "USSTATE", 'P', true, true},
    {142, "QSO_USCOUNTY_VAR", "", 30, "US County", "USCOUNTY", 'P', true, true},
    {143, "QSO_AZEIT_VAR", "99:99", 4, "Anfangszeit", "Begin time", 'P', true, true},
    {144, "QSO_BEM_VAR", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 50, "Bemerkungen", "Remarks", 'P', true, true},
    {145, "QSO_QSLMGR_VAR", "!!!!!!!!", 8, "QSL Manager", "QSL Manager", 'P', true, true},
    {146, "QSO_EZEIT_VAR", "99:99", 4, "Endezeit", "End time", 'P', true, true},
    {147, "QSO_SATMODE_VAR", "!!", 2, "Satellite Mode", "SATMODE", 'P', true, true},
    {148, "QSO_SATNAME_VAR", "!!!!!!!!!!", 10, "Satellit name", "SATNAME", 'P', true, true},
    {149, "TABCONTROL", "", 0, "", "", 'T', true, false},
    {150, "QSO_NEU_PB", "", 0, "", "New QSO", 'B', true, false},
    {151, "QSO_SPEICHERN", "", 0, "", "", 'B', true, false},
    {152, "QSOREADCAT", "", 0, "", "", 'B', false, false},
    {153, "QSOSENDCAT", "", 0, "", "", 'B', false, false},
    {154, "QSO_POSTPONE", "", 0, "", "", 'B', false, false},
    {155, "QSO_DXMSG_PB", "", 0, "", "DX Message", 'B', false, false},
    {156, "QSO_MATRIX_PB", "", 0, "", "QSLmatrix", 'B', true, false},
    {157, "QSO_ROTOR_SHORT_PB", "", 0, "", "QSOrotorShort", 'B', true, false},
    {158, "QSO_ROTOR_LONG_PB", "", 0, "", "QSOrotorLong", 'B', true, false},
    {159, "QSO_FASTIN_TEXT", "", 0, "", "", 'P', true, false},
    {160, "GROUPBOX1", "", 0, "", "", 'P', true, false},
    {161, "QSO_DXCC_VAR", "!!!!!", 5, "DXCC", "DXCC", 'P', true, false},
    {162, "QSO_DXCC_TEXT", "", 0, "", "", 'P', true, false},
    {163, "QSO_WPX_VAR", "!!!!!", 5, "WPX", "WPX", 'P', true, false},
    {164, "QSO_WPX_TEXT", "", 0, "", "", 'P', true, false},
    {165, "QSO_WAE_VAR", "!!!!!", 5, "WAE", "WAE", 'P', true, false},
    {166, "QSO_WAE_TEXT", "", 0, "", "", 'P', true, false},
    {167, "QSO_CONTINENT_VAR", "!!", 2, "Continent", "Continent", 'P', true, false},
    {168, "QSO_CONTINENT_TEXT", "", 0, "", "", 'P', true, false},
    {169, "QSO_STAT_WAZ_VAR", "99", 2, "WAZ", "WAZ", 'P', true, false},
    {170, "QSO_STAT_WAZ_TXT", "", 0, "", "", 'P', true, false},
    {171, "QSO_STAT_ITU_VAR", "99", 2, "ITU", "ITU", 'P', true, false},
    {172, "QSO_STAT_ITU_TEXT", "", 0, "", "", 'P', true, false},
    {173, "QSO_LOTW_VAR", "!", 1, "LoTW state", "LoTW-State", 'P', true, false},
    {174, "QSO_LOTW_TEXT", "", 0, "", "", 'P', true, false},
    {175, "QSO_QSLTYPE_VAR", "!", 1, "QSL type", "QSL Type", 'P', true, false},
    {176, "QSO_QSLTYPE_TEXT", "", 0, "", "", 'P', true, false},
    {177, "QSO_DISTRICT_VAR", "!!!", 3, "District", "District", 'P', true, false},
    {178, "QSO_DISTRICT_TEXT", "", 0, "", "", 'P', true, false},
    {179, "QSO_STAT_QRB_VAR", "", 0, "", "QSO_stat_qrb_var", 'P', true, false},
    {180, "QSO_STAT_QRB_TEXT", "", 0, "", "", 'P', true, false},
    {181, "QSO_LAND_VAR", "", 0, "", "", 'P', true, false},
    {182, "QSO_LAND_TEXT", "", 0, "", "", 'P', true, false},
    {183, "QSO_STAT_BEAM_VAR", "", 0, "", "QSO_stat_beam_var", 'P', true, false},
    {184, "QSO_STAT_BEAM_TEXT", "", 0, "", "", 'P', true, false},
    {185, "QSO_STAT_IOTA_NAME", "", 0, "", "QSO_stat_iota_name", 'P', true, false},
    {186, "QSO_STAT_IOTA_TXT", "", 0, "", "", 'P', true, false},
    {187, "QSO_STAT_TIME_VAR", "", 0, "", "QSO_stat_time_var", 'P', true, false},
    {188, "QSO_STAT_TIME_TEXT", "", 0, "", "", 'P', true, false},
    {189, "QSO_STAT_DOK_NAME", "", 0, "", "QSO_stat_dok_name", 'P', true, false},
    {190, "QSO_STAT_DOK_TXT", "", 0, "", "", 'P', true, false},
    {191, "ZEITCC_VO", "", 0, "", "", 'P', true, false},
    {192, "QSO_MIXW_PB", "", 0, "", "QSOmixw", 'B', false, false},
    {193, "QSO_USSTATE_TEXT", "", 0, "", "", 'P', true, false},
    {194, "QSO_USCOUNTY_TEXT", "", 0, "", "", 'P', true, false},
    {195, "QSO_TX_TEXT", "", 0, "", "", 'P', true, false},
    {196, "QSO_TX_VAR", "!!!!", 4, "Transceiverbeschreibung", "TX", 'P', true, true},
    {197, "QSO_ANT_TEXT", "", 0, "", "", 'P', true, false},
    {198, "QSO_ANT_VAR", "!!!!", 4, "Antennenbeschreibung", "Ant", 'P', true, true},
    {199, "QSL_IMAGE_PB", "", 0, "", "QSLimage", 'B', false, false},
};
// clang-format on

std::uint16_t ruleCode(char rule) {
  // Gives the alignment code as the layout stores it, so the test compares whole values. A letter
  // other than T or B counts as P.
  return rule == 'T' ? 0x0D80 : rule == 'B' ? 0x1080 : 0xCC80;
}

// Gives each test the registered classes and a visible owner window of 1200 by 900, in which the
// layouts are then made by class name.
class LayoutTest : public ::testing::Test {
 protected:
  // Runs before each test, so the classes are registered again and again within one process.
  // Registration has to come before createInstance, which finds a class by its name.
  void SetUp() override {
    shell::registerProgramClasses();
    registerQsoLayoutClasses();
    owner_ = gui::create<gui::Window>(nullptr);
    owner_->setRect({0, 0, 1200, 900});
    owner_->show(gui::SW_SHOWNORMAL);
  }

  // The entry window made by its class name, as the program makes it.
  CALLINPUT_VO* openEntryLayout() {
    // A class that cannot be made, or an object of another type, ends as null, which the callers
    // check with ASSERT_NE. The local value goes away on return, so the window lives on through
    // its owner and the caller gets a pointer it does not own.
    const Value made = xbase::createInstance(Symbol("CALLINPUT_VO"), {Value::checked(*owner_)});
    auto* w = made.isObject() ? dynamic_cast<CALLINPUT_VO*>(made.asObject()) : nullptr;
    if (w) w->show(gui::SW_SHOWNORMAL);
    // Handles the messages queued by creating and showing the window, so that a test looks at a
    // settled state.
    driver_.drain();
    return w;
  }

  // Null when the id is unknown or belongs to something other than an entry field, such as a
  // caption.
  gui::Edit* edit(CALLINPUT_VO& w, int id) {
    return dynamic_cast<gui::Edit*>(w.layout().control(id));
  }

  // Declared before owner_ and therefore destroyed after it, so the driver is still there while
  // the owner window goes down.
  gui::test::Driver driver_;
  std::shared_ptr<gui::Window> owner_;
};

// Walks kRows and the layout's entries side by side, so a control added, removed or moved in the
// layout needs the same change in the table.
TEST_F(LayoutTest, EveryControlOfTheEntryWindowKeepsItsRules) {
  CALLINPUT_VO* w = openEntryLayout();
  ASSERT_NE(w, nullptr);
  // Has to stop the test, because the loop below reads entries() by a running index and would pass
  // its end if the table were longer.
  ASSERT_EQ(w->layout().entries().size(), std::size(kRows));
  std::size_t n = 0;
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    const gui::Layout::Entry& e = w->layout().entries()[n++];
    EXPECT_EQ(e.id, r.id) << "creation order";
    gui::Window* c = w->layout().control(r.id);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->nameSymbol(), Symbol(r.name));
    EXPECT_EQ(e.ownerAlignment, ruleCode(r.rule));
    EXPECT_EQ(c->isEnabled(), r.enabled);
    EXPECT_EQ(c->isTabStop(), r.tabStop);
    // Id 159, the caption QSO_FASTIN_TEXT, is the one control that starts hidden.
    EXPECT_EQ(c->isVisible(), r.id != 159);
    const auto& label = c->hyperLabel();
    EXPECT_EQ(label ? label->description() : "", r.prompt);
    EXPECT_EQ(label ? label->helpContext() : "", r.help);
    // The picture and limit columns are read for entry fields only. In the rows of captions and
    // buttons they are just filled with "" and 0.
    if (auto* field = dynamic_cast<gui::Edit*>(c)) {
      EXPECT_EQ(field->picture(), r.picture);
      EXPECT_EQ(field->textLimit(), r.limit);
      EXPECT_EQ(field->overwrite(), gui::Edit::Overwrite::kNever);
      // Empty: nothing but the picture's literals.
      std::string empty(r.picture);
      // Turns the mask into what an empty field shows: "99:99" becomes two blanks, a colon and two
      // blanks. The trimming below then leaves the two blanks and the colon.
      for (char& ch : empty)
        if (ch == '!' || ch == 'X' || ch == '9') ch = ' ';
      std::string shown = field->textValue();
      // Both sides lose their trailing blanks, so the test does not depend on whether the field
      // pads its value. For a text of blanks only, find_last_not_of gives npos, npos + 1 wraps to
      // 0 and the whole text is erased.
      shown.erase(shown.find_last_not_of(' ') + 1);
      empty.erase(empty.find_last_not_of(' ') + 1);
      EXPECT_EQ(shown, empty);
    }
    // The members CALLINPUT reaches the controls by.
    EXPECT_EQ(xbase::get(*w, Symbol(r.name)), Value::checked(*c));
  }
}

TEST_F(LayoutTest, CaptionsDisplaysAndFieldsTakeTheirFontsAndColours) {
  CALLINPUT_VO* w = openEntryLayout();
  ASSERT_NE(w, nullptr);
  // Resolves a control's font handle to its description, or null if the id does not lead to a
  // control, which the loop reports under the id.
  auto fontOf = [&](int id) {
    auto* c = dynamic_cast<gui::Control*>(w->layout().control(id));
    return c ? gui::fontOfHandle(c->font()) : nullptr;
  };
  struct FontCase {
    int id;
    const char* face;
    int points;
    bool bold;
  };
  // A sample of ids from the different kinds: large entry fields, captions, a readout, a button,
  // the group box and an ordinary field.
  const FontCase fonts[] = {{101, "Courier Vel", 12, true},    {100, "Courier Vel", 12, true},
                            {102, "MS Sans Serif", 10, false}, {181, "MS Sans Serif", 10, false},
                            {103, "MS Sans Serif", 8, false},  {159, "MS Sans Serif", 8, false},
                            {151, "MS Sans Serif", 8, true},   {160, "MS Sans Serif", 8, true},
                            {161, "Courier New", 9, true},     {125, "MS Shell Dlg", 8, false}};
  for (const FontCase& f : fonts) {
    SCOPED_TRACE(f.id);
    auto font = fontOf(f.id);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->face, f.face);
    EXPECT_EQ(font->pointSize, f.points);
    // Only bold or not bold is checked, so a weight above FW_BOLD counts as bold too.
    EXPECT_EQ(font->weight >= gui::FW_BOLD, f.bold);
  }
  const std::uint32_t blue = gui::RGB(0, 0, 255).value;
  const std::uint32_t white = gui::RGB(255, 255, 255).value;
  for (int id : {179, 181, 183, 185, 187, 189}) {
    auto* display = dynamic_cast<gui::FixedText*>(w->layout().control(id));
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->textColor(), blue);
    EXPECT_EQ(display->background(), white);
    // The names show an "&" as it is and do not wrap; distance, beam and time wrap.
    const bool name = id == 181 || id == 185 || id == 189;
    // In these displays the two settings are opposites: 181 expects noPrefix and no wrapping, 179
    // expects wrapping and no noPrefix. With prefixes on, a static text would swallow a single "&"
    // and underline the character after it.
    EXPECT_EQ(display->noPrefix(), name) << id;
    EXPECT_EQ(display->wordWrap(), !name) << id;
  }
  auto* caption = dynamic_cast<gui::FixedText*>(w->layout().control(162));
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->textColor(), gui::RGB(0, 0, 0).value);
  // The alignment is a number in the low style bits, not a flag of its own, so the mask has to cut
  // it out before the comparison.
  EXPECT_EQ(caption->style() & gui::SS_TYPEMASK, gui::SS_RIGHT);
}

// Checks the state right after construction, before pages are added to the tab control. No
// language library is loaded here, so the caption is the built-in one.
TEST_F(LayoutTest, TheWindowStartsCaptionedWithAnEmptyTabControlAndEnterMovesOn) {
  CALLINPUT_VO* w = openEntryLayout();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), "QSO-Eingabe");
  ASSERT_NE(w->hyperLabel(), nullptr);
  EXPECT_EQ(w->hyperLabel()->name(), Symbol("CALLINPUT_VO"));
  EXPECT_EQ(w->formKeys(), gui::Window::FormKeys::kEnter);
  ASSERT_NE(w->TABCONTROL, nullptr);
  EXPECT_EQ(w->TABCONTROL->tabCount(), 0);
  EXPECT_TRUE(w->TABCONTROL->style() & gui::TCS_BOTTOM);
  EXPECT_TRUE(w->TABCONTROL->style() & gui::TCS_TOOLTIPS);
  EXPECT_FALSE(w->QSO_FASTIN_TEXT->isVisible());
  EXPECT_TRUE(w->QSO_FASTIN_VAR->isVisible());
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  for (gui::Edit* e :
       {static_cast<gui::Edit*>(w->QSO_CALL_VAR), static_cast<gui::Edit*>(w->QSO_FASTIN_VAR)})
    EXPECT_EQ(e->focusSelect(), gui::Edit::FocusSelect::kHome);
  // The field carries the registered menu class, and none rather than failing while that class
  // cannot be made (another test of this program may have registered it).
  const gui::Menu* menu = w->QSO_RIG_VAR->contextMenu().get();
  if (menu)
    EXPECT_EQ(menu->className(), Symbol("RIGFILEMENU"));
  else
    EXPECT_TRUE(xbase::createInstance(Symbol("RIGFILEMENU")).isNil());
}

TEST_F(LayoutTest, LanguageTextsReplaceBuiltInOnesWhereTheLibraryHasThem) {
  os::testing::ScratchFolder folder;
  // The three numbers reach three different kinds of text: 1000 a caption, 1874 a field's prompt
  // and 1135 the window title. The texts checked at the end have no entry here on purpose.
  folder.write("lang/VELMARUK.txt", "1000=Callsign:\n1874=Call of the station\n1135=QSO entry\n");
  // The name passed ends in .DLL while the folder holds only a .txt with the same base name, so
  // success also shows that the text file is found by way of the library's name.
  ASSERT_TRUE(lang::load(folder.str() + "/VELMARUK.DLL"));
  CALLINPUT_VO* w = openEntryLayout();
  // The texts are taken over while the window is built, so the library can go before they are
  // compared. Unloading ahead of the assertion also keeps a failed test from leaving the language
  // loaded for the tests after it.
  lang::unload();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), "QSO entry");
  EXPECT_EQ(w->QSO_CALL_TEXT->caption(), "Callsign:");
  EXPECT_EQ(w->QSO_CALL_VAR->hyperLabel()->description(), "Call of the station");
  // Missing from the library: the built-in texts.
  EXPECT_EQ(w->QSO_DATUM_TEXT->caption(), "Datum:");
  EXPECT_EQ(w->QSO_DATUM_VAR->hyperLabel()->description(), "Datum");
  EXPECT_EQ(w->QSO_SPEICHERN->caption(), "&Speichern");
}

// A menu with nothing but a class name, enough to tell which class the fields asked for.
class FieldMenu : public gui::Menu {
 public:
  Symbol className() const override { return Symbol("SPECIALFIELDMENU"); }
};

TEST_F(LayoutTest, UsStateAndCountyEachGetTheirOwnMenuOfTheRegisteredClass) {
  // Registered before the window is opened, so the fields can find the class when they get their
  // menus. The factory makes a new object on each call.
  xbase::defineClass<FieldMenu>("SPECIALFIELDMENU").inherits("MENU").factory([] {
    return std::make_shared<FieldMenu>();
  });
  CALLINPUT_VO* w = openEntryLayout();
  ASSERT_NE(w, nullptr);
  const auto& state = w->QSO_USSTATE_VAR->contextMenu();
  const auto& county = w->QSO_USCOUNTY_VAR->contextMenu();
  ASSERT_NE(state, nullptr);
  ASSERT_NE(county, nullptr);
  // Compares the pointers: one menu shared by both fields would fail here even though its class is
  // right.
  EXPECT_NE(state, county);
  EXPECT_EQ(state->className(), Symbol("SPECIALFIELDMENU"));
}

// Enlarges the window in both directions at once and checks the three resize rules against the
// design rectangles: P in the first loop, T for the tab control, B in the last loop.
TEST_F(LayoutTest, WiderScalesFieldsAndTabsButHigherOnlyGrowsTabsAndMovesButtons) {
  CALLINPUT_VO* w = openEntryLayout();
  ASSERT_NE(w, nullptr);
  const gui::Size design = w->layout().designSize();
  const gui::Size before = w->surface().size();
  // The expected positions are worked out from the design size, so the window must start at
  // exactly that size.
  ASSERT_EQ(before, design);
  const int dx = gui::dluToPixelsX(100);
  const int dy = gui::dluToPixelsY(50);
  // The outer size grows by dx and dy. The frame stays the same, so the surface inside must grow
  // by the same amounts, which is asserted before positions are compared.
  w->setSize({w->size().width + dx, w->size().height + dy});
  driver_.drain();
  ASSERT_EQ(w->surface().size(), (gui::Size{design.width + dx, design.height + dy}));
  // Dereferences the control and its entry unchecked, so it may be called only with ids the layout
  // contains.
  auto designOf = [&](int id) { return w->layout().entry(*w->layout().control(id))->design; };
  // Scales v by new width over design width, rounded to the nearest pixel in whole numbers. With a
  // design width of 1000, dx of 150 and v of 105 the exact result is 120.75, and (105 * 1150 * 2 +
  // 1000) / 2000 gives 121.
  auto scaled = [&](int v) {
    return (v * (design.width + dx) * 2 + design.width) / (2 * design.width);
  };
  for (int id : {101, 125, 136, 103, 181, 160, 191}) {
    SCOPED_TRACE(id);
    const gui::Rect d = designOf(id);
    const gui::Rect now = w->layout().control(id)->rect();
    // One pixel of tolerance allows for rounding at a different step. Top and height are compared
    // exactly, because the extra height must not touch these controls.
    EXPECT_NEAR(now.left, scaled(d.left), 1);
    EXPECT_NEAR(now.width, scaled(d.width), 1);
    EXPECT_EQ(now.top, d.top);
    EXPECT_EQ(now.height, d.height);
  }
  const gui::Rect tabs = designOf(149);
  EXPECT_EQ(w->TABCONTROL->rect().top, tabs.top);
  // The top stays and the height takes all of dy, so the tab control absorbs the whole vertical
  // growth and the button row can move down by the same amount.
  EXPECT_EQ(w->TABCONTROL->rect().height, tabs.height + dy);
  EXPECT_NEAR(w->TABCONTROL->rect().width, scaled(tabs.width), 1);
  for (int id : {150, 151, 152, 156, 192, 199}) {
    SCOPED_TRACE(id);
    const gui::Rect d = designOf(id);
    // Buttons keep their left edge and size and only move down by dy. Nothing is scaled, so the
    // rectangles must match exactly.
    EXPECT_EQ(w->layout().control(id)->rect(), (gui::Rect{d.left, d.top + dy, d.width, d.height}));
  }
}

TEST_F(LayoutTest, TabAndEnterRunThroughTheEntryFieldsInIdOrderAndWrap) {
  CALLINPUT_VO* w = openEntryLayout();
  ASSERT_NE(w, nullptr);
  w->QSO_FASTIN_VAR->setFocus();
  driver_.drain();
  std::vector<int> seen;
  // There are 28 stops: 100 and 101, the 24 ids from 125 to 148, then 196 and 198. The 29th step
  // must be back at 100, which proves the wrap.
  for (int i = 0; i < 29; ++i) {
    gui::Window* f = gui::focusWindow();
    // Recorded before the key is pressed, so the first entry is the starting field. -1 marks a
    // moment without focus and shows up in the comparison.
    seen.push_back(f ? f->controlId() : -1);
    driver_.pressKey(gui::VK_TAB);
  }
  std::vector<int> expected{100, 101};
  for (int id = 125; id <= 148; ++id) expected.push_back(id);
  expected.insert(expected.end(), {196, 198, 100});
  EXPECT_EQ(seen, expected);
  // Enter moves on as Tab does.
  w->QSO_CALL_VAR->setFocus();
  driver_.pressKey(gui::VK_RETURN);
  // The ids 102 to 124 between the two fields are captions and no tab stops, so the step from 101
  // leads to 125.
  EXPECT_EQ(gui::focusWindow(), w->QSO_DATUM_VAR);
}

TEST_F(LayoutTest, FieldsTakeWhatTheirPicturesAllow) {
  CALLINPUT_VO* w = openEntryLayout();
  ASSERT_NE(w, nullptr);
  struct Case {
    int id;
    const char* typed;
    const char* shown;
  };
  // Characters that do not fit a place are dropped without using it up: "1a7x122026" loses the a
  // and the x, and the dots are stepped over, giving 17.12.2026. In "jox62qm" the x meets a digit
  // place. The callsign is full after 26 letters, so 0123 is lost. The county has no mask, and its
  // limit of 30 cuts only the final w.
  const Case cases[] = {
      {101, "dl1abc/p", "DL1ABC/P"},
      {101, "abcdefghijklmnopqrstuvwxyz0123", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
      {125, "1a7x122026", "17.12.2026"},
      {143, "09x45", "09:45"},
      {146, "2359", "23:59"},
      {137, "jox62qm", "JO62QM"},
      {135, "hans peter", "Hans peter"},
      {136, "bad homburg", "Bad homburg"},
      {142, "Lake and Peninsula Borough xyzw", "Lake and Peninsula Borough xyz"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    gui::Edit* e = edit(*w, c.id);
    ASSERT_NE(e, nullptr);
    e->setTextValue("");
    e->setFocus();
    // Puts the caret at the first place, whatever selection the field made on getting the focus,
    // so typing always starts at the beginning of the mask.
    e->setSelection({0, 0});
    driver_.typeKeys(c.typed);
    // Read while the field still has the focus, so this is the text as typed. Places not filled
    // may show as blanks, hence the trimming.
    std::string text = e->currentText();
    text.erase(text.find_last_not_of(' ') + 1);
    EXPECT_EQ(text, c.shown);
  }
}

TEST_F(LayoutTest, TheDataPageGridFillsThePageAndIsNeverEditedInPlace) {
  // A plain window is enough as the page's owner, so the page can be tested without an entry
  // window or a tab control.
  auto tabs = gui::create<gui::Window>(owner_.get());
  const Value made = xbase::createInstance(Symbol("QSOIN_VO"), {Value::checked(*tabs)});
  auto* page = made.isObject() ? dynamic_cast<QSOIN_VO*>(made.asObject()) : nullptr;
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->BBRWQSOIN, nullptr);
  grid::Grid& g = *page->BBRWQSOIN;
  EXPECT_EQ(g.nameSymbol(), Symbol("BBRWQSOIN"));
  EXPECT_EQ(g.className(), Symbol("BBROWSER"));
  EXPECT_FALSE(g.editable);
  EXPECT_TRUE(g.isTabStop());
  // The layout supplies the grid without columns, so whoever uses the page has to add them.
  EXPECT_TRUE(g.columnList().empty());
  EXPECT_EQ(g.columnOpenCount(), 0);
  EXPECT_EQ(page->caption(), "");
  EXPECT_EQ(page->hyperLabel()->name(), Symbol("QSOIN_VO"));
  EXPECT_EQ(xbase::get(*page, Symbol("BBRWQSOIN")), Value::checked(g));

  // The starting rectangle doubles as the check that the grid fills the design area and as the
  // base for the size expected after growing.
  const gui::Rect design = g.rect();
  EXPECT_EQ(design, gui::dluToPixels(gui::Rect{0, 0, 486, 91}));
  // Unlike the fields of the entry window, the grid takes the full growth in both directions and
  // stays at 0, 0.
  page->setSize(
      {page->size().width + gui::dluToPixelsX(40), page->size().height + gui::dluToPixelsY(40)});
  driver_.drain();
  EXPECT_EQ(g.rect(), (gui::Rect{0, 0, design.width + gui::dluToPixelsX(40),
                                 design.height + gui::dluToPixelsY(40)}));
}

TEST_F(LayoutTest, MixWSelectionStartsEmptyWithoutADefaultButton) {
  const Value made = xbase::createInstance(Symbol("CALLINPUTMIXW_VO"), {Value::checked(*owner_)});
  auto* d = made.isObject() ? dynamic_cast<CALLINPUTMIXW_VO*>(made.asObject()) : nullptr;
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->caption(), "MixW Selection");
  EXPECT_EQ(d->hyperLabel()->name(), Symbol("CALLINPUTMIXW_VO"));
  EXPECT_EQ(d->size(), gui::dluToPixels(gui::Size{263, 83}));
  // Zero means that no button is the default.
  EXPECT_EQ(d->defaultButton(), 0);
  ASSERT_NE(d->MIXWLB, nullptr);
  EXPECT_EQ(d->MIXWLB->itemCount(), 0);
  EXPECT_FALSE(d->MIXWLB->multiSelect());
  // Without LBS_SORT the list keeps the order in which its entries are added.
  EXPECT_FALSE(d->MIXWLB->style() & gui::LBS_SORT);
  EXPECT_TRUE(d->MIXWLB->style() & gui::LBS_DISABLENOSCROLL);
  EXPECT_TRUE(d->MIXWLB->isTabStop());
  struct ButtonCase {
    gui::PushButton* button;
    const char* name;
    const char* text;
    gui::Rect dlu;
  };
  // Positions are in dialog units and converted when compared, so the table holds the same kind of
  // numbers as a layout.
  const ButtonCase buttons[] = {{d->PSHOK, "PSHOK", "&OK", {206, 67, 54, 13}},
                                {d->PSHCANCEL, "PSHCANCEL", "&Cancel", {0, 67, 53, 13}}};
  for (const ButtonCase& b : buttons) {
    SCOPED_TRACE(b.name);
    ASSERT_NE(b.button, nullptr);
    EXPECT_EQ(b.button->nameSymbol(), Symbol(b.name));
    EXPECT_EQ(xbase::get(*d, Symbol(b.name)), Value::checked(*b.button));
    EXPECT_EQ(b.button->caption(), b.text);
    EXPECT_EQ(b.button->rect(), gui::dluToPixels(b.dlu));
    EXPECT_TRUE(b.button->isEnabled());
    EXPECT_FALSE(b.button->isTabStop());
    // Button kinds are numbers, not single flags, so the type bits are masked out first. A default
    // push button would differ here.
    EXPECT_EQ(b.button->style() & gui::BS_TYPEMASK, gui::BS_PUSHBUTTON);
    auto font = gui::fontOfHandle(b.button->font());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->face, "Microsoft Sans Serif");
    EXPECT_GE(font->weight, gui::FW_BOLD);
  }
  // Closes the dialog explicitly while its owner window still exists, instead of leaving that to
  // the fixture's teardown.
  d->destroy();
}

}  // namespace
}  // namespace qso
