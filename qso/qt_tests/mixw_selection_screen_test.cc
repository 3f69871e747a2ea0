// The "MixW Selection" dialog as the desktop shows it: two configured programs, the first one
// selected. Offscreen; with VELMAR_SCREENSHOT_DIR set, the picture is kept there as
// mixw-selection.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <string>

#include "framework/global_store.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/os/testing/scratch_folder.h"
#include "qso/entry/callinput_mixw.h"
#include "qso/qso_data_page.h"
#include "shell/app.h"

namespace qso {
namespace {

TEST(MixwSelectionScreenTest, DialogShowsThePathsWithTheFirstSelected) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder folder;
  int argc = 1;
  char* argv[] = {nullptr};
  {
    gui::qt::Screen screen(argc, argv);
    shell::registerProgramClasses();
    registerQsoClasses();
    auto dialog = gui::create<CALLINPUTMIXW>(nullptr);
    dialog->setChoices({"C:\\PROGRAM FILES\\MIXW\\MIXW2.EXE", "D:\\HAM\\MIXW3\\MIXW3.EXE"});
    const QImage image =
        gui::qt::testing::shoot(screen, *dialog, folder.str(), "mixw-selection.png");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(dialog->rect().width, dialog->rect().height));
    EXPECT_EQ(dialog->AUSWAHL(), "C:\\PROGRAM FILES\\MIXW\\MIXW2.EXE");
    // The selected first row is drawn in the highlight colour, not in the list's white.
    const gui::Rect list = dialog->MIXWLB->rect();
    EXPECT_NE(image.pixelColor(list.left + list.width / 2, list.top + 6), QColor(255, 255, 255));
    dialog->destroy();
    gui::processPending();
  }
  framework::AXITGLOBAL();
}

}  // namespace
}  // namespace qso
