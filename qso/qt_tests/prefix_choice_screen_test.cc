// The prefix choice as the desktop shows it, offscreen, offering the parts of "EA8/DL1ABC/P".
// With VELMAR_SCREENSHOT_DIR set, the picture is kept there as prefix-choice.png
// (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/lang/texts.h"
#include "platform/os/testing/scratch_folder.h"
#include "qso/prefix_dialog.h"
#include "shell/app.h"

namespace qso {
namespace {

TEST(PrefixChoiceScreenTest, TheChoiceShowsThePartsWithTheFirstHighlighted) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder folder;
  ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
  {
    int argc = 1;
    char* argv[1] = {nullptr};
    gui::qt::Screen screen(argc, argv);
    shell::registerProgramClasses();
    auto dialog = gui::create<DLGPREFIX>(nullptr);
    dialog->setChoices(xbase::Value("EA8,DL1ABC,P"));
    dialog->setCaption(lang::text(1879));
    const QImage image =
        gui::qt::testing::shoot(screen, *dialog, folder.str(), "prefix-choice.png");
    ASSERT_FALSE(image.isNull());
    dialog->destroy();
    gui::destroyAllWindows();
    gui::processPending();
  }
  lang::unload();
}

}  // namespace
}  // namespace qso
