// The merge and the sort dialogs as the desktop shows them, offscreen; with
// VELMAR_SCREENSHOT_DIR set, the pictures are kept there as log_merge.png and log_sort.png
// (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "data/log_location.h"
#include "log/log_classes.h"
#include "log/maintenance/log_ordnen.h"
#include "log/maintenance/log_verein.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/lang/texts.h"
#include "platform/os/testing/scratch_folder.h"
#include "shell/app.h"

namespace logbook {
namespace {

// Shows `dialog`, grabs it and keeps the picture as `name`; the picture has the dialog's size.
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

TEST(MaintenanceScreenTest, TheMergeAndTheSortDialogs) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder scratch;
  int argc = 1;
  char* argv[] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  shell::registerProgramClasses();
  registerLogClasses();
  ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
  data::setLogLocation("C:\\VELMAR\\", "MYLOG");
  {
    auto merge = gui::create<LOG_VEREIN>(nullptr);
    grab(screen, scratch, *merge, "log_merge.png");
    auto sort = gui::create<LOG_ORDNEN>(nullptr);
    grab(screen, scratch, *sort, "log_sort.png");
  }
  gui::destroyAllWindows();
  gui::processPending();
  lang::unload();
}

}  // namespace
}  // namespace logbook
