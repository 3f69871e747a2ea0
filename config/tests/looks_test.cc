// The colours, background, contest, QSL criteria, various switches and grid edit mode dialogs
// from the shell's menu: what they show for what the file holds, what their OK writes (read back
// by python3's configparser), and that closing them otherwise changes nothing. Headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/dialog_values.h"
#include "config/k_browsereditmode.h"
#include "config/k_contest.h"
#include "config/k_fieldcolor.h"
#include "config/k_qsl_criteria.h"
#include "config/k_shellbg.h"
#include "config/k_various.h"
#include "config/tests/config_fixture.h"
#include "framework/dialogs/dlgcolors.h"
#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/gui/control.h"
#include "platform/gui/edit.h"
#include "platform/gui/image_io.h"
#include "platform/gui/menus.h"
#include "platform/gui/raster_canvas.h"
#include "platform/gui/visual_style.h"
#include "platform/xbase/strings.h"

namespace config {
namespace {

using xbase::Symbol;

// Fixture with the helpers these tests share: configure() prepares the stored configuration before
// a dialog opens, on() and tick() look a box up by name in a data dialog's layout, and click()
// runs the dialog's button handler.
class LooksTest : public testing::ConfigTest {
 protected:
  // Adds `text` to the active configuration and reads it.
  void configure(const std::string& text) {
    // The text goes behind whatever the file already holds, so it has to open with its own section
    // header; bare keys would fall into the file's last section. Calls add up until the test
    // writes the file anew.
    folder.write("VelCfg/Standard.cfg", folder.read("VelCfg/Standard.cfg") + text);
    // Reading the file again brings the added text into the settings before a dialog is opened on
    // them.
    activate("Standard");
  }
  static bool on(const gui::DataDialog& d, const char* name) {
    return isChecked(d.layout().control(Symbol(name)));
  }
  static void tick(const gui::DataDialog& d, const char* name, bool value) {
    setChecked(d.layout().control(Symbol(name)), value);
  }
  static void click(gui::Window& dialog, gui::Window* button) {
    // A fatal assertion in a helper leaves only the helper: the null button is not dereferenced,
    // but the calling test goes on after it.
    ASSERT_NE(button, nullptr);
    dialog.buttonClick(*button);
  }
  bool menuEnabled(const char* event) const {
    // A command that the menu does not contain counts as not enabled.
    const gui::MenuItem* item = shell->menu()->findEvent(Symbol(event));
    return item && item->enabled();
  }
};

// The colour number as it is stored, with red in the lowest byte and blue in the highest:
// packed(150, 255, 255) is 150 + 65280 + 16711680 = 16777110, the value the tests expect for
// iFieldNotSelectedBG.
std::uint32_t packed(int r, int g, int b) {
  return std::uint32_t(r) + 256u * std::uint32_t(g) + 65536u * std::uint32_t(b);
}

// --- Field colours ---

// Without the section the samples show the built-in colours and OK writes them.
TEST_F(LooksTest, FieldColoursWithoutTheSectionShowAndWriteTheBuiltInColours) {
  withDialog<K_FIELDCOLOR>("_K_FIELD_COLOR", "K_FIELDCOLOR", [&](K_FIELDCOLOR& d) {
    struct Sample {
      const char* name;
      std::uint32_t text, back;
    };
    // A text colour of 0 is black. The same eight numbers come back from the file after the save,
    // for instance yellow, packed(255, 255, 0), as 65535.
    const Sample samples[] = {{"KFCSELTXT", 0, packed(255, 255, 0)},
                              {"KFCNOTSELTXT", packed(0, 0, 255), packed(150, 255, 255)},
                              {"KFCCLOCKTXT", 0, packed(255, 255, 255)},
                              {"KFCNEWCALLTXT", 0, packed(255, 255, 255)}};
    for (const Sample& s : samples) {
      SCOPED_TRACE(s.name);
      auto* sample = dynamic_cast<gui::Control*>(d.control(s.name));
      ASSERT_NE(sample, nullptr);
      EXPECT_EQ(sample->textColor(), s.text);
      EXPECT_EQ(sample->background(), s.back);
    }
    // No colour button has been pressed yet, so the save below has to write all four pairs without
    // a picker having been used.
    EXPECT_EQ(d.editTarget(), 0);
    click(d, d.control("KFCSAVEPB"));
    EXPECT_TRUE(d.ended());
  });
  EXPECT_EQ(readBack("velmar_Colors"),
            "iFieldSelectedFG=0,iFieldSelectedBG=65535,iFieldNotSelectedFG=16711680,"
            "iFieldNotSelectedBG=16777110,LoggingClockFG=0,LoggingClockBG=16777215,NewCallFG=0,"
            "NewCallBG=16777215");
  // The save changes the settings in memory as well, so no rereading is needed to see the new
  // colours.
  EXPECT_EQ(settings::definitions().DEF_IF_NOTSEL_BG, 16777110u);
}

// A pair stored black on black stands for the built-in colours: white behind the clock and the
// new call, yellow behind the selected field with the whole not-selected pair replaced.
TEST_F(LooksTest, FieldColoursTakeBlackOnBlackAsUnset) {
  // The not-selected pair stored here is red on green, which is a valid choice by itself. It is
  // replaced because the selected pair is 0 on 0, not because of its own values.
  configure(
      "[velmar_Colors]\niFieldSelectedFG=0\niFieldSelectedBG=0\niFieldNotSelectedFG=255\n"
      "iFieldNotSelectedBG=65280\nLoggingClockFG=0\nLoggingClockBG=0\nNewCallFG=255\n"
      "NewCallBG=0\n");
  // This has to come after configure(), since reading the file sets the value itself.
  settings::definitions().DEF_IF_CLOCK_BG = 0;  // as an older reader left it
  withDialog<K_FIELDCOLOR>("_K_FIELD_COLOR", "K_FIELDCOLOR", [&](K_FIELDCOLOR& d) {
    const xbase::Rgb white{255, 255, 255};
    EXPECT_EQ(d.pair(K_FIELDCOLOR::kSelected).back, (xbase::Rgb{255, 255, 0}));
    EXPECT_EQ(d.pair(K_FIELDCOLOR::kNotSelected).text, (xbase::Rgb{0, 0, 255}));
    EXPECT_EQ(d.pair(K_FIELDCOLOR::kNotSelected).back, (xbase::Rgb{150, 255, 255}));
    EXPECT_EQ(d.pair(K_FIELDCOLOR::kClock).back, white);
    // Red on black is a choice, not unset.
    EXPECT_EQ(d.pair(K_FIELDCOLOR::kNewCall).text, (xbase::Rgb{255, 0, 0}));
    EXPECT_EQ(d.pair(K_FIELDCOLOR::kNewCall).back, (xbase::Rgb{}));
  });
}

// The picker is preset interleaved and hands its pair back only through its OK; the pair lands
// in the last button's pair; closing the dialog afterwards stores nothing.
TEST_F(LooksTest, FieldColoursThroughThePicker) {
  // Taken before the dialog opens and compared at the end, when a picked but unsaved colour must
  // not have reached the file.
  const std::string file = folder.read("VelCfg/Standard.cfg");
  withDialog<K_FIELDCOLOR>("_K_FIELD_COLOR", "K_FIELDCOLOR", [&](K_FIELDCOLOR& d) {
    // The handler must be registered before the button method is called, because the picker opens
    // and ends within that call.
    driver.expectDialog(Symbol("DLGCOLORS"), [&](gui::DialogWindow& w) {
      auto& picker = static_cast<framework::DLGCOLORS&>(w);
      // Not-selected: blue text on 150,255,255.
      EXPECT_EQ(picker.colours(), (framework::DLGCOLORS::Pair{0, 150, 0, 255, 255, 255}));
      // Six values alternate between text and background for red, green and blue. They are set
      // here but the picker is closed without its OK, so the pair must still be the old one
      // afterwards.
      picker.SETZEFARBEN({10, 20, 30, 40, 50, 60});
      picker.close();
    });
    d.KFCNOTSELPB();
    // The button has already made its pair the target, even though the picker brought nothing
    // back.
    EXPECT_EQ(d.editTarget(), K_FIELDCOLOR::kNotSelected);
    EXPECT_EQ(d.pair(K_FIELDCOLOR::kNotSelected).back, (xbase::Rgb{150, 255, 255}));
    driver.expectDialog(Symbol("DLGCOLORS"), [&](gui::DialogWindow& w) {
      auto& picker = static_cast<framework::DLGCOLORS&>(w);
      // Read in turns, these give the text 10, 30, 50 and the background 20, 40, 60, now accepted
      // by PSHOK.
      picker.SETZEFARBEN({10, 20, 30, 40, 50, 60});
      picker.PSHOK();
    });
    d.KFCCLOCKPB();
    EXPECT_EQ(d.editTarget(), K_FIELDCOLOR::kClock);
    EXPECT_EQ(d.pair(K_FIELDCOLOR::kClock).text, (xbase::Rgb{10, 30, 50}));
    EXPECT_EQ(d.pair(K_FIELDCOLOR::kClock).back, (xbase::Rgb{20, 40, 60}));
    // The sample in the dialog follows the picked pair at once, before any save.
    auto* sample = dynamic_cast<gui::Control*>(d.control("KFCCLOCKTXT"));
    EXPECT_EQ(sample->background(), packed(20, 40, 60));
  });
  EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), file);
  // The setting in memory is still white (16777215) too: the picked pair lived only in the dialog.
  EXPECT_EQ(settings::definitions().DEF_IF_CLOCK_BG, 16777215u);
}

// --- Shell background ---

TEST_F(LooksTest, ShellBackgroundAsATable) {
  struct Case {
    const char* stored;  // ShellBackgroundVal
    // The button expected down on opening. A stored 1 is the gradient and 2 the own picture; 0 and
    // the unknown 7 both show gray.
    const char* pressed;
    bool fileEnabled;
    const char* choose;  // button pressed before OK
    const char* typed;   // file name typed (own picture only)
    // Both keys as read back, joined with the picture first. Choosing gray or the gradient keeps
    // the stored picture name; only the rows with RB_BITMAP replace it, one of them with an empty
    // name.
    const char* written;
  };
  const Case cases[] = {
      {"7", "RB_GRAY", false, "RB_GRAY", "", "ShellBackgroundBmp=c:\\old.bmp,ShellBackgroundVal=0"},
      {"2", "RB_BITMAP", true, "RB_GRADIENT", "",
       "ShellBackgroundBmp=c:\\old.bmp,ShellBackgroundVal=1"},
      {"1", "RB_GRADIENT", false, "RB_BITMAP", "", "ShellBackgroundBmp=,ShellBackgroundVal=2"},
      {"0", "RB_GRAY", false, "RB_BITMAP", "/tmp/pics/sky.png",
       "ShellBackgroundBmp=/tmp/pics/sky.png,ShellBackgroundVal=2"},
  };
  // Each row starts from this untouched text, so neither the keys inserted for the previous row
  // nor its save carry over.
  const std::string base = folder.read("VelCfg/Standard.cfg");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    std::string file = base;
    const std::string section = "[velmar_config_general]\n";
    // The keys are inserted right behind the header of the section the fixture's file already has.
    // Appending them under a second header of the same name would make a duplicate section, which
    // configparser rejects by default.
    file.insert(file.find(section) + section.size(), std::string("ShellBackgroundVal=") + c.stored +
                                                         "\nShellBackgroundBmp=c:\\old.bmp\n");
    folder.write("VelCfg/Standard.cfg", file);
    activate("Standard");
    withDialog<K_SHELLBG>("_SHELLBACKGROUND", "K_SHELLBG", [&](K_SHELLBG& d) {
      EXPECT_TRUE(isChecked(d.control(c.pressed)));
      EXPECT_EQ(d.control("SLE_BITMAP")->isEnabled(), c.fileEnabled);
      EXPECT_EQ(editText(d.control("SLE_BITMAP")), "c:\\old.bmp");
      // A mouse click inside the button, so that the dialog's own reaction runs: the file name
      // field must be enabled exactly while the own picture is chosen.
      driver.click(*d.control(c.choose), {3, 3});
      EXPECT_EQ(d.control("SLE_BITMAP")->isEnabled(), std::string(c.choose) == "RB_BITMAP");
      if (std::string(c.choose) == "RB_BITMAP") setEditText(d.control("SLE_BITMAP"), c.typed);
      click(d, d.control("K_SHELLBGPBOK"));
      EXPECT_TRUE(d.ended());
    });
    const std::string general = readBack("velmar_config_general");
    // The section holds other keys as well, so each of the two is cut out from its name up to the
    // next comma; for the last key there is no comma and substr takes the rest. A picture name
    // with a comma would be cut short here.
    const std::string bmp = general.substr(general.find("ShellBackgroundBmp"));
    const std::string val = general.substr(general.find("ShellBackgroundVal"));
    EXPECT_EQ(bmp.substr(0, bmp.find(',')) + "," + val.substr(0, val.find(',')), c.written);
  }
}

// What a shell made after the save paints behind its windows: the own picture, also when its name
// was typed in another case than the file's, and the gray picture for an empty name.
TEST_F(LooksTest, ShellBackgroundShowsAtTheNextStart) {
  std::filesystem::create_directories(folder / "pics");
  // The picture has a single colour, so the check does not depend on which of its pixels lands at
  // the sampled point. The last byte, FF, is the opacity.
  ASSERT_TRUE(gui::writePng(folder / "pics/sky.png", gui::Image(4, 4, 0x2040C0FF)));
  struct Case {
    std::string typed;
    gui::Color shown;
  };
  // The whole path is upper-cased, the fixture folder included, so the directories must be found
  // without regard to case as well as the file name.
  const Case cases[] = {{xbase::UPPER(folder / "pics/SKY.PNG"), gui::RGB(0x20, 0x40, 0xC0)},
                        {"", gui::RGB(200, 200, 200)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    withDialog<K_SHELLBG>("_SHELLBACKGROUND", "K_SHELLBG", [&](K_SHELLBG& d) {
      press(d.control("RB_BITMAP"));
      setEditText(d.control("SLE_BITMAP"), c.typed);
      click(d, d.control("K_SHELLBGPBOK"));
    });
    // Reading the file again makes the next check see what was stored rather than what the dialog
    // left in memory.
    activate("Standard");
    EXPECT_EQ(settings::definitions().DEF_BACKBMP, c.typed);
    auto next = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    // The window is larger than the 40 by 30 canvas, so the sampled point, the middle of the
    // canvas, lies well inside it.
    next->setSize({400, 300});
    gui::RasterCanvas canvas({40, 30});
    next->expose(canvas, {0, 0, 40, 30});
    EXPECT_EQ(canvas.pixel(20, 15), c.shown);
    next->destroy();
  }
}

// --- Contest ---

TEST_F(LooksTest, ContestAsATable) {
  const char* const kCommands[] = {"_FDCONTEST",  "_UKWCONTEST",    "_WPXCONTEST",
                                   "_DIGCONTEST", "_DIGCONTESTVHF", "_CONTESTNUMMER"};
  // The entries in list order; the index of an entry is the `type` of a case.
  const char* const kTypes[] = {"No Contest",  "IARU-Fieldday",    "UKW-Contest",
                                "WPX-Contest", "DIG-QSO-Party SW", "DIG-QSO-Party VHF"};
  struct Case {
    int type;
    bool fields;
    const char* stored;
    const char* enabled;  // the one contest command enabled with _CONTESTNUMMER, or ""
  };
  // A contest command needs both a contest type and the contest fields: the first row has the
  // fields but no type, the last has WPX without the fields, and both leave all six commands
  // disabled.
  const Case cases[] = {{0, true, "", ""},
                        {1, true, "FD", "_FDCONTEST"},
                        {5, true, "DIGVHF", "_DIGCONTESTVHF"},
                        {3, false, "WPX", ""}};
  // The test never touches contestPrinter after this, so the YES expected after every save shows
  // that saving keeps it.
  configure("[velmar_contest]\ncontestmode=NO\ncontestPrinter=YES\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    withDialog<K_CONTEST>("_K_CONTEST", "K_CONTEST", [&](K_CONTEST& d) {
      auto* list = dynamic_cast<gui::ComboBox*>(d.control("CONTST_POINTSCB"));
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(list->itemCount(), 6);
      for (int i = 0; i < 6; ++i) EXPECT_EQ(list->itemText(i), kTypes[i]);
      list->selectItem(c.type);
      tick(d, "CONTST_FELDERCB", c.fields);
      tick(d, "CONTST_QSONOCB", true);
      click(d, d.control("CONTSTOKPB"));
      EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(readBack("velmar_contest"),
              std::string("contestmode=") + (c.fields ? "YES" : "NO") +
                  ",contestPrinter=YES,contestpunkte=" + c.stored +
                  ",contestDoubleQSO=NO,contestQSOnr=YES,contestFastIn=NO,contestAutoCalc=NO");
    for (const char* command : kCommands) {
      // For type 1 with the fields on, _FDCONTEST and _CONTESTNUMMER are expected enabled and the
      // other four disabled. An empty `enabled` makes the expectation false for every command.
      const bool expected = *c.enabled && (std::string(command) == c.enabled ||
                                           std::string(command) == "_CONTESTNUMMER");
      EXPECT_EQ(menuEnabled(command), expected) << command;
    }
    // The second opening has to show the choice from the file, so the configuration is read again
    // first.
    activate("Standard");
    withDialog<K_CONTEST>("_K_CONTEST", "K_CONTEST", [&](K_CONTEST& d) {
      auto* list = dynamic_cast<gui::ComboBox*>(d.control("CONTST_POINTSCB"));
      EXPECT_EQ(list->selectedIndex(), c.type);
      EXPECT_EQ(on(d, "CONTST_FELDERCB"), c.fields);
    });
  }
}

// --- QSL criteria ---

TEST_F(LooksTest, QslCriteriaReadsOnlyYesAndWritesTwentyOneKeys) {
  // The four stored values try different spellings: only "yes" ticks its box, while "1" and "TRUE"
  // leave theirs clear. The award names are one filled and one empty, and the empty one falls back
  // to the numbered caption.
  configure(
      "[QsoAwardFields]\nQsoAwardField1=DLD\nQsoAwardField3=\n"
      "[velmar_config_qsl_criteria]\nqsl_mode=NO\nqsl_dok=yes\nqsl_iota=1\nqsl_locator=TRUE\n");
  withDialog<K_QSL_CRITERIA>("_K_QSL_CRITERIA", "K_QSL_CRITERIA", [&](K_QSL_CRITERIA& d) {
    EXPECT_TRUE(on(d, "K_QSL_CRITERIA_DOK"));
    EXPECT_FALSE(on(d, "K_QSL_CRITERIA_IOTA"));
    EXPECT_FALSE(on(d, "K_QSL_CRITERIA_LOCATOR"));
    EXPECT_EQ(d.control("K_QSL_CRITERIA_AWARD1")->caption(), "DLD");
    EXPECT_EQ(d.control("K_QSL_CRITERIA_AWARD3")->caption(), "Award_3");
    // One box is cleared and two are set, so the save is checked in both directions; the boxes for
    // "1" and "TRUE" stay clear and are therefore written as NO.
    tick(d, "K_QSL_CRITERIA_DOK", false);
    tick(d, "K_QSL_CRITERIA_MODE", true);
    tick(d, "K_QSL_CRITERIA_AWARD15", true);
    click(d, d.control("K_QSL_CRITERIA_PB"));
    EXPECT_TRUE(d.ended());
  });
  std::string expected =
      "qsl_mode=YES,qsl_dok=NO,qsl_iota=NO,qsl_locator=NO,qsl_usstate=NO,"
      "qsl_uscounty=NO";
  // The fifteen award keys follow the six fixed ones, which makes the 21 keys; only the fifteenth
  // was ticked.
  for (int n = 1; n <= 15; ++n)
    expected += ",qsl_award" + std::to_string(n) + "=" + (n == 15 ? "YES" : "NO");
  EXPECT_EQ(readBack("velmar_config_qsl_criteria"), expected);
  EXPECT_TRUE(settings::definitions().DEF_QSL_AWARD15);
  EXPECT_FALSE(settings::definitions().DEF_QSL_DOK);
}

TEST_F(LooksTest, QslCriteriaClosedStoresNothing) {
  const std::string file = folder.read("VelCfg/Standard.cfg");
  withDialog<K_QSL_CRITERIA>("_K_QSL_CRITERIA", "K_QSL_CRITERIA", [&](K_QSL_CRITERIA& d) {
    for (int n = 1; n <= 15; ++n)
      EXPECT_FALSE(on(d, ("K_QSL_CRITERIA_AWARD" + std::to_string(n)).c_str()));
    // A change is made on purpose before the dialog closes without its button; without it, an
    // unwanted save could leave the value as it was and go unnoticed.
    tick(d, "K_QSL_CRITERIA_MODE", true);
  });
  EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), file);
  EXPECT_FALSE(settings::definitions().DEF_QSL_MODE);
}

// --- Various ---

TEST_F(LooksTest, VariousWithoutKeysShowsAllClearAndWritesNo) {
  withDialog<K_VARIOUS>("_K_VARIOUS", "K_VARIOUS", [&](K_VARIOUS& d) {
    // These ten boxes correspond to the ten keys expected as NO below, seven in the search section
    // and three in the various section.
    for (int id = 101; id <= 110; ++id) EXPECT_FALSE(isChecked(d.layout().control(id))) << id;
    // Without a stored copy choice the first button is down, which is written as 0.
    EXPECT_TRUE(on(d, "COPYQSOFIELDSALLRB"));
    click(d, d.control("K_VARIOUS_PB"));
    EXPECT_TRUE(d.ended());
  });
  EXPECT_EQ(readBack("velmar_config_search_defaults"),
            "search_tx_ant_rig=NO,search_rig=NO,search_rig_tone=NO,selective_rig=NO,"
            "set_time_date=NO,Prev_qso_dxcc=NO,endtime_auto=NO,copy_qso_fields_data=0");
  EXPECT_EQ(readBack("velmar_various_defaults"),
            "Start_VELMAR_DDE_Server=NO,Enable_XP_Themes=NO,SaveQsoUpper=NO");
  EXPECT_FALSE(gui::visualThemes());
}

// "yes" reads as set, "TRUE" and "1" do not; the look follows the box at once; a copy choice
// outside 0-2 presses no button and is kept.
TEST_F(LooksTest, VariousReadsYesSwitchesTheLookAndKeepsAnUnknownCopyChoice) {
  configure(
      "[velmar_config_search_defaults]\nset_time_date=yes\nPrev_qso_dxcc=TRUE\nendtime_auto=1\n"
      "copy_qso_fields_data=5\n[velmar_various_defaults]\nSaveQsoUpper=Yes\n");
  withDialog<K_VARIOUS>("_K_VARIOUS", "K_VARIOUS", [&](K_VARIOUS& d) {
    EXPECT_TRUE(on(d, "K_VOREIN_DT"));
    EXPECT_FALSE(on(d, "K_VOREIN_PREVQSO"));
    EXPECT_FALSE(on(d, "K_VOREIN_ENDTIME_AUTO_CB"));
    EXPECT_TRUE(on(d, "K_VOREIN_SAVE_UPPER"));
    for (const char* rb :
         {"COPYQSOFIELDSALLRB", "COPYQSOFIELDSCONFIGUREDRB", "COPYQSOFIELDSNONERB"})
      EXPECT_FALSE(on(d, rb)) << rb;
    tick(d, "K_VOREIN_XPSTYLE", true);
    click(d, d.control("K_VARIOUS_PB"));
  });
  EXPECT_TRUE(gui::visualThemes());
  EXPECT_EQ(settings::definitions().DEF_COPY_QSO_DATA, 5u);
  // Only two keys matter here, so they are searched for in the section instead of comparing all of
  // it: "yes" comes back as YES, and the 5 that matches no button is written unchanged.
  const std::string search = readBack("velmar_config_search_defaults");
  EXPECT_NE(search.find("set_time_date=YES"), std::string::npos) << search;
  EXPECT_NE(search.find("copy_qso_fields_data=5"), std::string::npos) << search;
  withDialog<K_VARIOUS>("_K_VARIOUS", "K_VARIOUS", [&](K_VARIOUS& d) {
    // The second round goes the other way: the look is switched off again, and pressing a button
    // replaces the unknown 5 with 2.
    tick(d, "K_VOREIN_XPSTYLE", false);
    press(d.control("COPYQSOFIELDSNONERB"));
    click(d, d.control("K_VARIOUS_PB"));
  });
  EXPECT_FALSE(gui::visualThemes());
  EXPECT_EQ(settings::definitions().DEF_COPY_QSO_DATA, 2u);
}

// The start applies the stored look.
TEST_F(LooksTest, TheStartAppliesTheStoredLook) {
  const std::string base = folder.read("VelCfg/Standard.cfg");
  // The look is switched on first, so in the second round the start has to turn off what the first
  // round left on.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    // configure() appends, so the file is put back first; otherwise the second round would add the
    // same section twice.
    folder.write("VelCfg/Standard.cfg", base);
    configure(std::string("[velmar_various_defaults]\nEnable_XP_Themes=") + (on ? "yes" : "NO") +
              "\n");
    auto next = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    // The assertion leaves only the lambda when it fails, so the look is still checked and the
    // window destroyed.
    driver.run([&] { ASSERT_TRUE(next->BUILD()); });
    EXPECT_EQ(gui::visualThemes(), on);
    next->destroy();
  }
}

// --- Grid edit mode ---

TEST_F(LooksTest, GridEditModeWithoutTheSectionAndItsSave) {
  const std::string file = folder.read("VelCfg/Standard.cfg");
  // Opens the dialog through the menu and runs `action` in it. If the action did not end the
  // dialog it is closed here, because the menu call returns only after that.
  auto run = [&](const std::function<void(K_BROWSEREDITMODE&)>& action) {
    driver.expectDialog(Symbol("K_BROWSEREDITMODE"), [&](gui::DialogWindow& w) {
      auto& d = static_cast<K_BROWSEREDITMODE&>(w);
      action(d);
      if (!d.ended()) d.close();
    });
    ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_K_BROWSEREDITMODE")));
    EXPECT_TRUE(driver.expectationsMet());
  };
  run([&](K_BROWSEREDITMODE& d) {
    EXPECT_TRUE(isChecked(d.control("ENTERKEYRB")));
    EXPECT_TRUE(isChecked(d.control("ENDRB")));
    // A different button is pressed but the dialog is closed without OK, so the file must stay the
    // same, and the second run begins from the defaults again.
    press(d.control("ANYKEYRB"));
  });
  EXPECT_EQ(folder.read("VelCfg/Standard.cfg"), file);
  run([&](K_BROWSEREDITMODE& d) {
    press(d.control("ANYKEYRB"));
    press(d.control("BEGINNRB"));
    click(d, d.control("OKPB"));
    EXPECT_TRUE(d.ended());
  });
  EXPECT_EQ(readBack("VelBrowser"), "EnterEditMode=2,SelectionMode=2");
  // This setting is held as text, hence the comparison with a string.
  EXPECT_EQ(settings::definitions().DEF_BRW_EDIT_MODE, "2");
}

// --- A configuration that cannot be written ---

// Each save names the file and the reason, and its dialog stays open with what was chosen; the
// settings stay as they were.
TEST_F(LooksTest, AWriteFailureKeepsEachDialogOpen) {
  struct Case {
    const char* event;
    const char* dialog;
    const char* save;
    const char* box;  // ticked before the save, still ticked after it
  };
  // One row for each dialog; the field colours have no box to tick, so their name is empty.
  const Case cases[] = {
      {"_K_FIELD_COLOR", "K_FIELDCOLOR", "KFCSAVEPB", ""},
      {"_SHELLBACKGROUND", "K_SHELLBG", "K_SHELLBGPBOK", "RB_GRADIENT"},
      {"_K_CONTEST", "K_CONTEST", "CONTSTOKPB", "CONTST_FELDERCB"},
      {"_K_QSL_CRITERIA", "K_QSL_CRITERIA", "K_QSL_CRITERIA_PB", "K_QSL_CRITERIA_MODE"},
      {"_K_VARIOUS", "K_VARIOUS", "K_VARIOUS_PB", "K_VOREIN_DT"},
      {"_K_BROWSEREDITMODE", "K_BROWSEREDITMODE", "OKPB", "ANYKEYRB"},
  };
  std::filesystem::remove(folder / "VelCfg/Standard.cfg");
  // A directory in the place of the file makes the write fail for every user, whereas taking away
  // write permission would not stop root.
  std::filesystem::create_directory(folder / "VelCfg/Standard.cfg");
  const settings::VEL_DEFINITIONS& def = settings::definitions();
  // Joins one setting from each of the six dialogs. `def` is a reference, so each call reads the
  // current values; the text serves only to be compared with an earlier one.
  const auto settingsText = [&] {
    return std::to_string(def.DEF_IF_SEL_BG) + std::to_string(def.DEF_BACKG) +
           std::to_string(def.DEF_CONTST) + std::to_string(def.DEF_QSL_MODE) +
           std::to_string(def.DEF_DTIME) + def.DEF_BRW_EDIT_MODE;
  };
  const std::string before = settingsText();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    driver.expectDialog(Symbol(c.dialog), [&](gui::DialogWindow& w) {
      // Five of the dialogs are data dialogs, whose controls are found through the layout. The
      // grid edit mode is a plain dialog window and is asked through its own control().
      const auto find = [&](const char* name) -> gui::Window* {
        if (auto* data = dynamic_cast<gui::DataDialog*>(&w))
          return data->layout().control(Symbol(name));
        return static_cast<K_BROWSEREDITMODE&>(w).control(name);
      };
      // Null for the field colours, where the check for a box still ticked after the save is
      // therefore skipped.
      gui::Window* box = *c.box ? find(c.box) : nullptr;
      setChecked(box, true);
      press(box);
      // Registered before the click, because the message comes up while the button handler is
      // running.
      driver.expectMessageBox(gui::test::BoxMatch{"", "Standard.cfg"});
      w.buttonClick(*find(c.save));
      EXPECT_FALSE(w.ended());
      if (box) {
        EXPECT_TRUE(isChecked(box));
      }
      // The failed save left the dialog open, so it has to be closed here for the menu call below
      // to return.
      w.close();
    });
    ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol(c.event)));
    EXPECT_TRUE(driver.expectationsMet());
    // Compared after each dialog, so a setting changed by a failed save is reported under the
    // dialog that changed it.
    EXPECT_EQ(settingsText(), before);
  }
}

}  // namespace
}  // namespace config
