// The station link dialogs (CAT with its mode substitutions, rotor, MixW) and the spot source
// dialogs (packet radio, spot web page, DX-spot DXCC filter) as the desktop shows them,
// offscreen, over a program folder with the shipped transceiver and country tables; with
// VELMAR_SCREENSHOT_DIR set, the pictures are kept there (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>

#include "config/config_classes.h"
#include "config/k_cat.h"
#include "config/k_cat_xlt.h"
#include "config/k_mixw.h"
#include "config/k_packet.h"
#include "config/k_packet_dxspot.h"
#include "config/k_packettcpip.h"
#include "config/k_rotor.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/combobox.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/listbox.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "radio/bands.h"
#include "settings/config_file.h"
#include "settings/config_reading.h"
#include "shell/app.h"
#include "shell/program_home.h"

namespace config {
namespace {

// All tests share one Standard.cfg that holds a section for each dialog. Several expectations
// below depend on single values in it, so a change to the file text can break a test that does not
// mention it.
class StationLinksScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    screen = std::make_unique<gui::qt::Screen>(argc, argv);
    previousProgram_ = os::programFolder();
    previousWorking_ = os::workingFolder();
    // Two resource folders are merged here, the source tree's and the build's. The saved folders
    // above are already known, so TearDown can restore them even if this fails.
    ASSERT_EQ(shell::fillProgramFolder(folder.str(),
                                       {VELMAR_SOURCE_DIR "/resources", VELMAR_BUILD_RESOURCES}),
              "");
    os::setProgramFolder(folder.str());
    os::setWorkingFolder(folder.str());
    shell::registerProgramClasses();
    registerConfigClasses();
    // CatTransceiver=28 is what TheCatSettings expects to see as IC-7300, and the three
    // PacketSpotBand220 keys are the three selected rows in TheDxSpotFilter. Each key is eight
    // characters with blanks written as underscores, so EU_DL___ stands for "EU DL" followed by
    // three blanks.
    folder.write("VelCfg/Standard.cfg",
                 "[velmar_config_general]\nlanguage=ENGLISH\nownCallsign=DL1ABC\n"
                 "[velmar_cat]\nCatCom=COM2\nCatBaud=19200\nCatParity=0\nCatDbit=8\nCatSbit=0\n"
                 "CatTransceiver=28\nCatActive=YES\nCatReadAuto=YES\nCatSmeter=YES\n"
                 "CatXltLSB=LSB\nCatXltUSB=USB\nCatXltCWW=CW\nCatXltFSK=RTTY\nCatXltAM=AM\n"
                 "CatXltFM=FM\nCatXltRTTY=RTTY\nCatXltPKT=PSK\nCatXltUqrg=1\n"
                 "RigctldHost=127.0.0.1\nRigctldPort=4532\n"
                 "[velmar_Rotor]\nRotorInterface=4\nBigBoyCom=COM3\nBigBoyBaud=4800\n"
                 "BigBoyParity=0\nBigBoyDatabit=8\nBigBoyStopbit=0\nBigBoyDtrFlow=YES\n"
                 "[psk_interface]\nMixWinterfaceOn=YES\nMixWExe=/opt/mixw/mixw3.exe\n"
                 "MixWCopyDate=YES\nMixWCopyTime=YES\nMixWCopyQRG=YES\nMixWCopyMode=YES\n"
                 "[velmar_packet]\nPacketCom=COM2\nPacketBaud=9600\nPacketDbit=8\nPacketProgram=4\n"
                 "PacketSearchMsg=XX_X\nPacketPutDXCC=6\nPacketTelnetHost=dxc.example.org\n"
                 "PacketTelnetPort=7300\nPacketMaxRX=200\nPacketMaxDX=50\nPacketCommand=27\n"
                 "PacketCheckMode=YES\nPacketSaveDX=YES\n"
                 "[packet_search_bands]\nAllBands=0\nBand40M=40\nBand20M=20\nBand15M=15\n"
                 "[PacketSpotDxcc]\nPacketSpotBand220=EU_DL___,EU_F____,AS_JA___\n");
    // The configuration becomes active before its path is asked for, and the INIFILE is stored
    // before GETINIVALUES reads the settings.
    framework::setActiveConfiguration("Standard");
    framework::SETGLOBAL(
        xbase::Symbol("VELMARINIFILE"),
        xbase::Value(std::make_shared<framework::INIFILE>(settings::configurationPath())));
    settings::GETINIVALUES();
    radio::velBands().CREATEBANDSARRAY();
  }
  void TearDown() override {
    // Resetting the bands here, and not in the tests, covers tests that end early on a failed
    // assertion.
    radio::velBands() = radio::VEL_BANDS();
    gui::destroyAllWindows();
    gui::processPending();
    framework::AXITGLOBAL();
    os::setWorkingFolder(previousWorking_);
    os::setProgramFolder(previousProgram_);
    framework::setActiveConfiguration("");
  }

  // ASSERT macros need a function returning void, so the picture is checked here and not returned.
  // A failure leaves only this helper and not the calling test, so the call is best kept as a
  // test's last step.
  void shootWhole(gui::Window& dialog, const std::string& name) {
    const QImage image = gui::qt::testing::shoot(*screen, dialog, folder.str(), name);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(dialog.size().width, dialog.size().height));
  }

  // Qt requires both to outlive the application object, hence their place ahead of `screen`.
  int argc = 1;
  char* argv[1] = {nullptr};
  std::unique_ptr<gui::qt::Screen> screen;
  os::testing::ScratchFolder folder;

 private:
  std::string previousProgram_;
  std::string previousWorking_;
};

TEST_F(StationLinksScreenTest, TheCatSettings) {
  auto dialog = gui::create<K_CAT>(nullptr);
  // The name is looked up from the stored number 28, so this also checks that the transceiver
  // table reached the program folder.
  EXPECT_EQ(static_cast<gui::ComboBox*>(dialog->control("TRANSCEIVERBOX"))->text(), "IC-7300");
  shootWhole(*dialog, "cat-settings.png");
}

TEST_F(StationLinksScreenTest, TheModeSubstitutions) {
  // The substitutions dialog takes a CAT dialog as owner, which is declared first so that it is
  // destroyed last.
  auto owner = gui::create<K_CAT>(nullptr);
  auto dialog = gui::create<K_CAT_XLT>(owner.get());
  shootWhole(*dialog, "cat-modes.png");
}

TEST_F(StationLinksScreenTest, TheRotorSettings) {
  auto dialog = gui::create<K_ROTOR>(nullptr);
  shootWhole(*dialog, "rotor-settings.png");
}

TEST_F(StationLinksScreenTest, TheMixwSettings) {
  auto dialog = gui::create<K_MIXW>(nullptr);
  shootWhole(*dialog, "mixw-settings.png");
}

TEST_F(StationLinksScreenTest, ThePacketSettings) {
  auto dialog = gui::create<K_PACKET>(nullptr);
  // The host field is expected to be usable with the stored PacketProgram=4; another program
  // number in the file may change that.
  EXPECT_TRUE(dialog->control("TELNETHOST_VAR")->isEnabled());
  shootWhole(*dialog, "packet-settings.png");
}

TEST_F(StationLinksScreenTest, TheSpotWebPage) {
  auto owner = gui::create<K_PACKET>(nullptr);
  auto dialog = gui::create<K_PACKETTCPIP>(owner.get());
  shootWhole(*dialog, "spot-web-page.png");
}

TEST_F(StationLinksScreenTest, TheDxSpotFilter) {
  auto owner = gui::create<K_PACKET>(nullptr);
  auto dialog = gui::create<K_PACKET_DXSPOT>(owner.get());
  // More than 300 entities can only come from the country tables copied in SetUp, so an empty or
  // missing table fails here before the selection is checked.
  EXPECT_GT(dialog->DXCCARR().size(), 300u);
  EXPECT_EQ(static_cast<gui::ListBox*>(dialog->control("DXCCLB"))->selectedCount(), 3);
  shootWhole(*dialog, "dx-spot-filter.png");
}

}  // namespace
}  // namespace config
