// The contest evaluation window as the desktop shows it, offscreen, on each of its pages; with
// VELMAR_SCREENSHOT_DIR set, the pictures are kept there as contest-evaluation.png,
// contest-uhf.png, contest-wpx.png and contest-dig.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <utility>

#include "contest/contest_classes.h"
#include "contest/contesteval.h"
#include "framework/controls/slebackground.h"
#include "framework/windows/tabstandard.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/lang/texts.h"
#include "platform/os/testing/scratch_folder.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/program_home.h"

namespace contest {
namespace {

TEST(ContestEvalScreenTest, TheWindowShowsTheSenderDataAndEachPage) {
  // Has to come before the Screen, because Qt picks its platform plugin when the application
  // object starts.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder scratch;
  int argc = 1;
  char* argv[] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  shell::registerProgramClasses();
  registerContestClasses();
  // Fills the scratch folder first, since the language file loaded next is read from there.
  ASSERT_EQ(shell::fillProgramFolder(scratch.str(), {VELMAR_SOURCE_DIR "/resources"}), "");
  ASSERT_TRUE(lang::load(scratch / "VELMARUK.DLL"));
  // These settings are shared by the whole process, so the end of the test clears them again.
  settings::definitions().DEF_CALL = "DL0FD";
  settings::definitions().DEF_DXCC = "DL";
  settings::definitions().DEF_CONT = "EU";
  {
    auto window = gui::create<CONTESTEVAL>(nullptr);
    window->CONTESTDATESLE->setText("20.06.2026");
    // Moves the window to 40, 40 and keeps the size it was created with.
    window->setRect({40, 40, window->size().width, window->size().height});
    // The qualified name calls gui::Window's own show, whatever CONTESTEVAL declares under that
    // name.
    window->gui::Window::show(gui::SW_SHOWNORMAL);
    screen.processEvents();
    const std::string path = scratch / "contest-evaluation.png";
    ASSERT_TRUE(screen.grab(*window, path));
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    // One picture pixel for each unit of window size: a scaled or cropped grab fails here.
    EXPECT_EQ(image.size(), QSize(window->size().width, window->size().height));
    ASSERT_NE(window->TABCONTROL, nullptr);
    // The first page is taken as it opens, without selectTab; the loop below then visits the other
    // three.
    EXPECT_EQ(window->TABCONTROL->selectedIndex(), 0);
    EXPECT_TRUE(window->TABCONTROL->currentPage()->isVisible());
    gui::qt::testing::keepScreenshot(image, "contest-evaluation.png");

    // The symbol serves twice: it selects the tab and is then compared with the current page's
    // className, so a selection that did not take effect cannot pass with the picture of the page
    // before.
    for (const auto& [page, file] : {std::pair{"TABCONTESTUHF", "contest-uhf.png"},
                                     std::pair{"TABCONTESTWPX", "contest-wpx.png"},
                                     std::pair{"TABCONTESTDIG", "contest-dig.png"}}) {
      window->TABCONTROL->selectTab(xbase::Symbol(page));
      // Lets the page change and its painting happen before the grab.
      screen.processEvents();
      const std::string shot = scratch / file;
      ASSERT_TRUE(screen.grab(*window, shot)) << page;
      QImage pageImage(QString::fromStdString(shot));
      ASSERT_FALSE(pageImage.isNull()) << page;
      EXPECT_EQ(window->TABCONTROL->currentPage()->className(), xbase::Symbol(page));
      EXPECT_TRUE(window->TABCONTROL->currentPage()->isVisible()) << page;
      gui::qt::testing::keepScreenshot(pageImage, file);
    }
  }
  // The block above has ended, so the test's own handle on the window is gone before the remaining
  // windows are destroyed and the pending work is run.
  gui::destroyAllWindows();
  gui::processPending();
  settings::definitions().DEF_CALL.clear();
  settings::definitions().DEF_DXCC.clear();
  settings::definitions().DEF_CONT.clear();
  lang::unload();
}

}  // namespace
}  // namespace contest
