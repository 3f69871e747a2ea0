// The backup, restore and name conflict dialogs as the desktop shows them, offscreen; with
// VELMAR_SCREENSHOT_DIR set, the pictures are kept there as backup.png, restore.png and
// restore-conflict.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "data/log_location.h"
#include "maintenance/logbackup.h"
#include "maintenance/logrestore.h"
#include "maintenance/maintenance_classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace maintenance {
namespace {

template <class Dialog>
void grab(gui::qt::Screen& screen, const os::testing::ScratchFolder& scratch, Dialog& dialog,
          const char* name) {
  dialog.setRect({40, 40, dialog.size().width, dialog.size().height});
  dialog.gui::Window::show(gui::SW_SHOWNORMAL);
  screen.processEvents();
  const std::string path = scratch / name;
  ASSERT_TRUE(screen.grab(dialog, path));
  QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(dialog.size().width, dialog.size().height));
  gui::qt::testing::keepScreenshot(image, name);
}

TEST(BackupScreenTest, TheBackupRestoreAndConflictDialogs) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder scratch;
  os::setProgramFolder(scratch.str());
  int argc = 1;
  char* argv[] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  shell::registerProgramClasses();
  registerMaintenanceClasses();
  ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
  settings::definitions().DEF_LOGBK = "A:\\";
  data::setLogLocation("C:\\VELMAR\\", "MYLOG");
  {
    auto backup = gui::create<LOGBACKUP>(nullptr);
    grab(screen, scratch, *backup, "backup.png");
    auto restore = gui::create<LOGRESTORE>(nullptr);
    grab(screen, scratch, *restore, "restore.png");
    auto conflict = gui::create<LOGRESTCF>(restore.get());
    conflict->PUTOLDNAME("MYLOG");
    grab(screen, scratch, *conflict, "restore-conflict.png");
  }
  gui::destroyAllWindows();
  gui::processPending();
  lang::unload();
  os::setProgramFolder("");
}

}  // namespace
}  // namespace maintenance
