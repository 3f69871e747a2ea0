// The Korrin list import as the desktop shows it, offscreen; with VELMAR_SCREENSHOT_DIR set, the
// picture is kept there as qsl-manager-import.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "lists/createkorrin.h"
#include "lists/lists_classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/os/testing/scratch_folder.h"
#include "shell/app.h"

namespace lists {
namespace {

TEST(KorrinScreenTest, TheDialogShowsThePathFieldAndItsButtons) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder scratch;
  int argc = 1;
  char* argv[] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  shell::registerProgramClasses();
  registerListsClasses();
  {
    auto dialog = gui::create<CREATEKORRIN>(nullptr);
    dialog->control("FILENAMESLE")->setCaption("C:\\Velmar\\korrin.txt");
    const QImage image =
        gui::qt::testing::shoot(screen, *dialog, scratch.str(), "qsl-manager-import.png");
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(gui::qt::testing::sampledColours(image), 8u);
  }
  gui::destroyAllWindows();
  gui::processPending();
}

}  // namespace
}  // namespace lists
