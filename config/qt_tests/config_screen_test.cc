// The configuration dialogs as the desktop shows them, offscreen, over a program folder with
// three configurations; with VELMAR_SCREENSHOT_DIR set, the pictures are kept there
// (docs/screenshots).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QStyle>
#include <memory>
#include <string>

#include "config/config_classes.h"
#include "config/k_allg.h"
#include "config/k_allg_list.h"
#include "config/k_bandplan.h"
#include "config/k_browsereditmode.h"
#include "config/k_callbook.h"
#include "config/k_contest.h"
#include "config/k_copy_prev_qso.h"
#include "config/k_europaloc.h"
#include "config/k_fieldcolor.h"
#include "config/k_fields.h"
#include "config/k_qsl_criteria.h"
#include "config/k_qslmgr.h"
#include "config/k_shellbg.h"
#include "config/k_various.h"
#include "config/k_vorbes.h"
#include "config/k_vorein.h"
#include "config/konfiguration.h"
#include "data/log_location.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/listbox.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/gui/visual_style.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/xbase/settings.h"
#include "radio/bands.h"
#include "radio/messages.h"
#include "settings/config_file.h"
#include "settings/config_reading.h"
#include "settings/field_colours.h"
#include "settings/qso_entry_layout.h"
#include "shell/app.h"
#include "shell/home_qth.h"
#include "shell/program_home.h"

namespace config {
namespace {

// Every test runs over process-wide state: the working and program folders, the active
// configuration, the global store and the log location. SetUp replaces these with values that
// point into `folder`, and TearDown puts them back, so a new test that changes other shared state
// has to undo that itself.
class ConfigScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt picks its platform plugin when the application object is constructed, so the variable has
    // to be set before the Screen is made; set later, it would not keep the windows off the real
    // desktop.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    screen = std::make_unique<gui::qt::Screen>(argc, argv);
    previousProgram_ = os::programFolder();
    previousWorking_ = os::workingFolder();
    // An empty result means success. If this assertion fails, the test body is skipped but
    // TearDown still runs and restores both folders, which is why they are saved before this line.
    ASSERT_EQ(shell::fillProgramFolder(folder.str(), {VELMAR_SOURCE_DIR "/resources"}), "");
    os::setProgramFolder(folder.str());
    os::setWorkingFolder(folder.str());
    shell::registerProgramClasses();
    registerConfigClasses();
    // The text opens its own section and ends without another header, so each key appended after
    // it below still belongs to [velmar_config_general].
    const std::string general =
        "[velmar_config_general]\nlanguage=ENGLISH\ndateformat=EUROPEAN\nQSOeingabe=R\n"
        "SaveQRB=1\n";
    // This is the configuration the tests run with, and of the three it alone has a [velmar_paths]
    // section. The coordinates are the centre of JO31AB: 0 + 6 degrees + 2.5 minutes gives
    // 6.041667 east, and 50 + 1 degrees + 3.75 minutes gives 51.0625 north. Locator and
    // coordinates must therefore be changed together.
    folder.write("VelCfg/Standard.cfg",
                 "[velmar_paths]\nLogfile_Path=" + folder.str() + "/\nLogfile_name=VELMARW\n" +
                     general +
                     "ConfigurationNbr=1\nownCallsign=DL1ABC\nownDOK=G22\nownLocator=JO31AB\n"
                     "ownLongitude=6.041667\nownLatitude=51.062500\nownName=Hans\n"
                     "ownQTH=Aachen\nownDXCC=DL\nownContinent=EU\ntimediff=-1\n"
                     "homeQthStartDate=20240101\nhomeQthStartTime=00:00\n");
    // Unlike Standard, this home location has an end date as well as a start date, a period from 1
    // to 2 June 2024. Portable below carries no dates.
    folder.write("VelCfg/IARU-Fieldday.cfg",
                 general +
                     "ConfigurationNbr=2\nownCallsign=DL0FD\nownLocator=JO40AA\n"
                     "ownQTH=Hill top\nownDXCC=DL\nownContinent=EU\n"
                     "homeQthStartDate=20240601\nhomeQthEndDate=20240602\n");
    folder.write("VelCfg/Portable.cfg", general +
                                            "ConfigurationNbr=3\nownCallsign=DL1ABC/P\n"
                                            "ownLocator=JN58TD\nownContinent=EU\n");
    // The order matters from here on: the name is made active before configurationPath(), which
    // takes no argument, is asked for the file, and the INIFILE is in the global store before the
    // settings are read.
    framework::setActiveConfiguration("Standard");
    framework::SETGLOBAL(
        xbase::Symbol("VELMARINIFILE"),
        xbase::Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
    // Tests that assign to settings::definitions() do so after this call, so their values lie over
    // the ones read from Standard.cfg.
    settings::GETINIVALUES();
    radio::SETGENERALVALUES();
    settings::SETINPUTFIELDCOLORS();
    // A false result stops the test here, before a dialog is built without home location values.
    ASSERT_TRUE(shell::GETHOMEQTHVALUES());
  }
  void TearDown() override {
    // The windows go first and the pending events they leave are processed while the global store
    // is still filled and `screen` still exists; the fixture's members are destroyed only after
    // TearDown.
    gui::destroyAllWindows();
    gui::processPending();
    framework::AXITGLOBAL();
    lang::unload();
    os::setWorkingFolder(previousWorking_);
    os::setProgramFolder(previousProgram_);
    // The location is put back for all tests, since the configuration names the scratch folder as
    // the log path and TheGeneralSettings sets a further one.
    data::setLogLocation(previousProgram_, "VELMARW");
    framework::setActiveConfiguration("");
  }

  // Shows the dialog in its own size, grabs it and keeps the picture as `name`.
  QImage shoot(gui::Window& dialog, const std::string& name) {
    return gui::qt::testing::shoot(*screen, dialog, folder.str(), name);
  }

  // Qt needs argc and argv to stay valid as long as the application object. Members are destroyed
  // in reverse order of declaration, so both must stay declared ahead of `screen`.
  int argc = 1;
  char* argv[1] = {nullptr};
  std::unique_ptr<gui::qt::Screen> screen;
  os::testing::ScratchFolder folder;
  xbase::DateFormatGuard dates{"DD.MM.YYYY"};

 private:
  // Both are filled in SetUp before the folders are switched and read again in TearDown.
  std::string previousProgram_;
  std::string previousWorking_;
};

TEST_F(ConfigScreenTest, TheConfigurationSelection) {
  auto dialog = gui::create<KONFIGURATION>(nullptr);
  auto* list = static_cast<gui::ListBox*>(dialog->control("KONFIGLISTBOX"));
  // The three items stand for the three .cfg files SetUp writes, so a configuration added there
  // changes this number.
  ASSERT_EQ(list->itemCount(), 3);
  const QImage image = shoot(*dialog, "config-select.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(dialog->size().width, dialog->size().height));
}

TEST_F(ConfigScreenTest, TheGeneralSettings) {
  // The location is set before the dialog is created so that the dialog can show it. The call
  // expected below is ownCallsign from Standard.cfg, which the log name here repeats.
  data::setLogLocation("/HOME/DL1ABC/LOGS/", "DL1ABC");
  auto dialog = gui::create<K_ALLG>(nullptr);
  EXPECT_EQ(dialog->text("K_ALLG_CALL_VAR"), "DL1ABC");
  const QImage image = shoot(*dialog, "general-settings.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(dialog->size().width, dialog->size().height));
}

TEST_F(ConfigScreenTest, TheHomeQthList) {
  // The list dialog is created with a general settings dialog as its owner. The owner is declared
  // first and so outlives it, though only the list is photographed.
  auto owner = gui::create<K_ALLG>(nullptr);
  auto dialog = gui::create<K_ALLG_LIST>(owner.get());
  const QImage image = shoot(*dialog, "home-qth-list.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(dialog->size().width, dialog->size().height));
}

TEST_F(ConfigScreenTest, TheFieldDefaults) {
  // The settings are assigned before the dialog is created, because nothing in the test asks the
  // dialog to read them again afterwards.
  settings::VEL_DEFINITIONS& def = settings::definitions();
  def.DEF_SQRG = 2;
  def.DEF_VQRG = "14.200";
  def.DEF_VMOD = "SSB";
  def.DEF_SERP = def.DEF_SGRP = 1;
  def.DEF_VERP = def.DEF_VGRP = "59";
  def.DEF_VERPCW = def.DEF_VGRPCW = "599";
  def.DEF_SEQ = 0;
  def.DEF_SGQ = 2;
  def.DEF_VPWR = "100";
  def.DEF_SBEM = 3;
  auto dialog = gui::create<K_VORBES>(nullptr);
  const QImage image = shoot(*dialog, "field-defaults.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(dialog->size().width, dialog->size().height));
}

TEST_F(ConfigScreenTest, TheSearchDefaults) {
  radio::velBands().CREATEBANDSARRAY();
  settings::VEL_DEFINITIONS& def = settings::definitions();
  def.DEF_SDXC = def.DEF_BDXC = def.DEF_SCALL = def.DEF_SRZ = def.DEF_SLOC = true;
  def.DEF_SRCHSOUND = 48;
  auto dialog = gui::create<K_VOREIN>(nullptr);
  const QImage image = shoot(*dialog, "search-defaults.png");
  // The bands are reset ahead of the assertions because a failing ASSERT leaves the test at once
  // and would otherwise hand the filled bands to the next test.
  radio::velBands() = radio::VEL_BANDS();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(dialog->size().width, dialog->size().height));
}

TEST_F(ConfigScreenTest, TheFieldOrder) {
  // DIG and Sat Mode hidden, Frequency marking its content.
  std::vector<settings::QsoInField> rows;
  // Shown fields are numbered from 1 and hidden ones follow from 25, which works because exactly
  // 24 of the 26 are shown. Field 7 gets position 7, field 8 gets 25, field 9 gets 8, field 25
  // gets 26 and field 26 gets 24. Hiding one more field means starting `hidden` at 23.
  int shown = 0, hidden = 24;
  for (int field = 1; field <= 26; ++field) {
    const bool out = field == 8 || field == 25;
    // A row holds the field number, its position, 1 if shown, and 1 if its content is marked,
    // which applies to field 2 only.
    rows.push_back({field, out ? ++hidden : ++shown, out ? 0 : 1, field == 2 ? 1 : 0});
  }
  framework::SETGLOBAL(xbase::Symbol("AQSOINFIELDS"), settings::qsoInFieldsArray(rows));
  auto dialog = gui::create<K_FIELDS>(nullptr);
  const QImage image = shoot(*dialog, "field-order.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(dialog->size().width, dialog->size().height));
}

TEST_F(ConfigScreenTest, TheCopyFields) {
  // The new section can simply be appended, since the file text ends with a line break. SetUp has
  // already read the settings by now, so the section must at least be in place before the dialog
  // is created.
  folder.write("VelCfg/Standard.cfg", folder.read("VelCfg/Standard.cfg") +
                                          "[QsoAwardFields]\nQsoAwardField1=DLD\n"
                                          "QsoAwardField2=WAB\nQsoAwardField3=Castles\n");
  settings::VEL_DEFINITIONS& def = settings::definitions();
  def.DEF_PF_COPY_AUTO = true;
  def.DEF_PF_NAME = def.DEF_PF_QTH = def.DEF_PF_LOC = def.DEF_PF_DOK = def.DEF_PF_AWRD1 = true;
  auto dialog = gui::create<K_COPY_PREV_QSO>(nullptr);
  const QImage image = shoot(*dialog, "copy-fields.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(dialog->size().width, dialog->size().height));
}

// The six dialogs of colours, background, contest, QSL criteria, various switches and grid edit
// mode, each in its own size.
TEST_F(ConfigScreenTest, TheLooks) {
  folder.write("VelCfg/Standard.cfg", folder.read("VelCfg/Standard.cfg") +
                                          "[QsoAwardFields]\nQsoAwardField1=DLD\n"
                                          "QsoAwardField2=WAB\n");
  settings::VEL_DEFINITIONS& def = settings::definitions();
  def.DEF_BACKG = 2;
  def.DEF_BACKBMP = "/home/op/Pictures/shack.png";
  def.DEF_CONTST = def.DEF_QSONR = true;
  def.DEF_CTPKT = "FD";
  def.DEF_QSL_MODE = def.DEF_QSL_DOK = def.DEF_QSL_AWARD1 = true;
  def.DEF_DTIME = def.DEF_ENDTIME_AUTO = def.DEF_STN = true;
  def.DEF_COPY_QSO_DATA = 1;
  def.DEF_BRW_EDIT_MODE = "2";
  def.DEF_BRW_SEL_MODE = "3";
  // Each entry shares ownership of its dialog, which keeps all six alive until the test ends. They
  // are all created while the array is initialised, so the settings above have to be complete by
  // then.
  struct Shot {
    std::shared_ptr<gui::Window> dialog;
    const char* name;
  };
  const Shot shots[] = {{gui::create<K_FIELDCOLOR>(nullptr), "field-colours.png"},
                        {gui::create<K_SHELLBG>(nullptr), "shell-background.png"},
                        {gui::create<K_CONTEST>(nullptr), "contest.png"},
                        {gui::create<K_QSL_CRITERIA>(nullptr), "qsl-criteria.png"},
                        {gui::create<K_VARIOUS>(nullptr), "various.png"},
                        {gui::create<K_BROWSEREDITMODE>(nullptr), "grid-edit-mode.png"}};
  for (const Shot& shot : shots) {
    // The trace adds the picture's name to a failure message, which would otherwise not tell which
    // of the dialogs failed. A null image ends the whole test, leaving the later dialogs unshot.
    SCOPED_TRACE(shot.name);
    const QImage image = shoot(*shot.dialog, shot.name);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(shot.dialog->size().width, shot.dialog->size().height));
  }
}

// The band plan on the seed plan with 160 m current, and the Europe map settings with a region
// chosen.
TEST_F(ConfigScreenTest, TheBandPlanAndTheEuropeMap) {
  radio::velBands().CREATEBANDSARRAY();
  auto plan = gui::create<K_BANDPLAN>(nullptr);
  // Going to the top first gives a known starting row, so that the skip lands on the second row
  // whatever row was current after creation.
  plan->BRWLIMITS->goTop();
  plan->BRWLIMITS->skip(1);
  auto map = gui::create<K_EUROPALOC>(nullptr);
  auto* regions = static_cast<gui::ListBox*>(map->control("EUROREGIONLB"));
  regions->selectItem(1);
  // The dialog's handler is called directly after the selection made from code, so that the rest
  // of the dialog follows the chosen region before the picture is taken.
  map->listBoxSelect(*regions);
  // The first element spells out the pair type so that both dialogs, which are of different
  // classes, are held as plain gui::Window pointers. `plan` and `map` keep the ownership.
  for (auto [dialog, name] : {std::pair<gui::Window*, const char*>{plan.get(), "band-plan.png"},
                              {map.get(), "europe-map-settings.png"}}) {
    SCOPED_TRACE(name);
    const QImage image = shoot(*dialog, name);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(dialog->size().width, dialog->size().height));
  }
  radio::velBands() = radio::VEL_BANDS();
}

// Off, the plain Fusion look at once; on again, the look the desktop started with.
TEST_F(ConfigScreenTest, TheLookSwitch) {
  // The name is taken before the first switch, as it is the only record of the starting look. The
  // test ends with themes on, which leaves the application as it was found.
  const QString native = QApplication::style()->name();
  gui::setVisualThemes(false);
  EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
  EXPECT_FALSE(gui::visualThemes());
  gui::setVisualThemes(true);
  EXPECT_EQ(QApplication::style()->name(), native);
  EXPECT_TRUE(gui::visualThemes());
}

// Two callbooks in use, the online one searched first; the password shows as stars only.
TEST_F(ConfigScreenTest, TheCallbookSettings) {
  settings::VEL_DEFINITIONS& def = settings::definitions();
  def.DEF_CD_NOT_USED = false;
  def.DEF_CD_HAMCALL_INST = def.DEF_CD_QRZ_INST = def.DEF_CD_QRZ_XML = true;
  def.DEF_CD_QRZ_ID = "DL1ABC";
  def.DEF_CD_QRZ_PW = "secret";
  def.DEF_CD_SORDER = "102213311";
  def.DEF_CDNAME = def.DEF_CDQTH = def.DEF_CDLOC = def.DEF_CD_FLD_AUTO = true;
  // The path comes from the global store and not from the definitions, so both have to be filled
  // before the dialog is created.
  framework::SETGLOBAL(xbase::Symbol("GCCD1_PATH"), xbase::Value("/MNT/HAMCALL/"));
  auto dialog = gui::create<K_CALLBOOK>(nullptr);
  const QImage image = shoot(*dialog, "callbook-settings.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(dialog->size().width, dialog->size().height));
}

TEST_F(ConfigScreenTest, TheQslManagerSettings) {
  settings::VEL_DEFINITIONS& def = settings::definitions();
  def.DEF_TESSEL_INST = def.DEF_CD_MGR_AUTO = true;
  framework::SETGLOBAL(xbase::Symbol("GCQSLMGR_PATH"), xbase::Value("/HOME/DL1ABC/TESSEL/"));
  auto dialog = gui::create<K_QSLMGR>(nullptr);
  const QImage image = shoot(*dialog, "qsl-manager-settings.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(dialog->size().width, dialog->size().height));
}

}  // namespace
}  // namespace config
