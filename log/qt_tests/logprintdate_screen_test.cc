// The logbook print's date dialog as the desktop shows it, offscreen; with VELMAR_SCREENSHOT_DIR
// set, the picture is kept there as log_print_dates.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "data/log_location.h"
#include "log/log_classes.h"
#include "log/logprintdate.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/lang/texts.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/xbase/settings.h"
#include "shell/app.h"

namespace logbook {
namespace {

// Looks for the blue of the range text inside that label's own rectangle, so blue elsewhere in the
// dialog cannot satisfy the check.
TEST(LogPrintDateScreenTest, TheDialogShowsTheLogsRangeInBlueAboveTheFields) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder scratch;
  int argc = 1;
  char* argv[] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  shell::registerProgramClasses();
  registerLogClasses();
  ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
  xbase::DateFormatGuard dates{"DD.MM.YYYY"};
  // The range is shared state outside the dialog, so it is set before the dialog is created and
  // emptied again at the end of the test.
  data::setQsoDates(xbase::Date::fromYmd(2019, 4, 6), xbase::Date::fromYmd(2024, 11, 30));
  {
    auto dialog = gui::create<LOGPRINTDATE>(nullptr);
    dialog->setRect({40, 40, dialog->size().width, dialog->size().height});
    dialog->gui::Window::show(gui::SW_SHOWNORMAL);
    screen.processEvents();
    const std::string path = scratch / "log_print_dates.png";
    ASSERT_TRUE(screen.grab(*dialog, path));
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    // Equal sizes mean one picture pixel per dialog unit, which lets the label's rectangle serve
    // directly as pixel coordinates below.
    EXPECT_EQ(image.size(), QSize(dialog->size().width, dialog->size().height));
    const gui::Rect label = dialog->control("LDSELDATE1TEXT")->rect();
    bool blue = false;
    // The bounds are half open: a label at top 10 with height 12 is scanned from row 10 to row 21.
    for (int y = label.top; y < label.top + label.height && !blue; ++y)
      for (int x = label.left; x < label.left + label.width && !blue; ++x)
        blue = image.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_TRUE(blue);
    gui::qt::testing::keepScreenshot(image, "log_print_dates.png");
  }
  gui::destroyAllWindows();
  gui::processPending();
  data::setQsoDates({}, {});
  lang::unload();
}

}  // namespace
}  // namespace logbook
