// The copy dialog for earlier QSOs as the desktop shows it, in English, with the configured ticks
// and award titles. Offscreen; with VELMAR_SCREENSHOT_DIR set, the picture is kept there as
// copy-previous-qso.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "framework/award_titles.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "qso/pages/copy_prevqso_dialog.h"
#include "qso/qso_data_page.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace qso {
namespace {

TEST(CopyDialogScreenTest, TheCopyDialogShowsItsTicksAndAwardTitles) {
  // Qt chooses its platform plugin when the application object is built, so this must be set
  // before the screen exists.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder folder;
  // Working folder, active configuration and settings are shared by the whole process, so each old
  // value is kept before it is changed and put back at the end.
  const std::string previousWorking = os::workingFolder();
  os::setWorkingFolder(folder.str());
  std::filesystem::create_directories(folder.path() / "VelCfg");
  const std::string previousConfiguration = framework::activeConfiguration();
  framework::setActiveConfiguration("Shot");
  folder.write(
      "VelCfg/Shot.cfg",
      "[QsoAwardFields]\nQsoAwardField1=SOTA\nQsoAwardField2=WWFF\nQsoAwardField5=Island\n");
  ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
  settings::VEL_DEFINITIONS& d = settings::definitions();
  const settings::VEL_DEFINITIONS saved = d;
  // Only these four ticks are forced on; the other settings keep the values they had.
  d.DEF_PF_NAME = d.DEF_PF_QTH = d.DEF_PF_LOC = d.DEF_PF_AWRD1 = true;
  {
    // Qt needs argc and argv for as long as its application object lives; declared first, they
    // outlast the screen.
    int argc = 1;
    char* argv[1] = {nullptr};
    gui::qt::Screen screen(argc, argv);
    shell::registerProgramClasses();
    registerQsoClasses();
    auto dialog = gui::create<COPY_PREVQSO>(nullptr);
    // Box 12 belongs to the first award field, so it must carry the title given to QsoAwardField1
    // above.
    EXPECT_EQ(dialog->copyBox(12)->caption(), "SOTA");
    const QImage image =
        gui::qt::testing::shoot(screen, *dialog, folder.str(), "copy-previous-qso.png");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(dialog->size().width, dialog->size().height));
    dialog->destroy();
    // Windows are destroyed and pending work is handled while the screen still exists, and before
    // the settings and texts they were built with are changed back.
    gui::destroyAllWindows();
    gui::processPending();
  }
  d = saved;
  lang::unload();
  framework::setActiveConfiguration(previousConfiguration);
  os::setWorkingFolder(previousWorking);
}

}  // namespace
}  // namespace qso
