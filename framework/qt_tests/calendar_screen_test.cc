// The calendar dialog as the desktop shows it, opened from a date field. Offscreen; with
// VELMAR_SCREENSHOT_DIR set, the picture is kept there as calendar.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <string>

#include "framework/controls/control_classes.h"
#include "framework/controls/datesle.h"
#include "framework/controls/dlgpecalendar.h"
#include "framework/tests/program_folder_guard.h"
#include "framework/windows/window_classes.h"
#include "platform/gui/classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/xbase/clock.h"
#include "platform/xbase/settings.h"

namespace framework {
namespace {

// Grabs the dialog once its modal loop runs, then closes it.
class Grabber : public gui::Window {
 public:
  Grabber(gui::qt::Screen& screen, std::string path) : screen_(screen), path_(std::move(path)) {}
  // SHOWCALENDAR does not return while the dialog is open, so the picture has to be taken from
  // inside its modal loop. The test posts WM_USER beforehand and that loop delivers it here.
  std::int64_t dispatch(const gui::Message& m) override {
    if (m.msg != gui::WM_USER) return gui::Window::dispatch(m);
    // If no dialog is active, grabbed stays false and the test's assertion fails instead of an
    // empty picture passing.
    if (auto* dialog = dynamic_cast<gui::DialogWindow*>(gui::activeWindow())) {
      screen_.processEvents();
      grabbed = screen_.grab(*dialog, path_);
      // Read before endDialog, while the dialog still has its rectangle.
      size = dialog->rect().size();
      dialog->endDialog(gui::IDCANCEL);
    }
    return 0;
  }
  bool grabbed = false;
  gui::Size size;

 private:
  gui::qt::Screen& screen_;
  std::string path_;
};

TEST(CalendarScreenTest, TheCalendarDialogRendersToAPicture) {
  // Qt reads this variable when the application object is created, so it is set before the Screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char* argv[1] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  gui::registerClasses();
  registerWindowClasses();
  registerControlClasses();
  testing::ProgramFolderGuard shipped(std::string(VELMAR_SOURCE_DIR) + "/resources/");
  xbase::DateFormatGuard european("DD.MM.YYYY");
  os::testing::ScratchFolder scratch;

  auto form = gui::create<gui::DialogWindow>(nullptr, false);
  form->setCaption("QSO date");
  form->setRect({60, 60, 260, 80});
  form->show(gui::SW_SHOWNORMAL);
  auto date = gui::create<DATESLE>(form.get(), 101);
  date->setRect({20, 20, 120, 22});
  date->show(gui::SW_SHOWNORMAL);
  date->FIRSTDAYOFTHEWEEK = 2;
  // Written in the order the DD.MM.YYYY guard above sets.
  date->setTextValue("17.12.2026");
  date->setFocus();
  screen.processEvents();

  const std::string path = scratch / "calendar.png";
  auto grabber = gui::create<Grabber>(screen, path);
  // Posted before SHOWCALENDAR, because nothing after that call runs until the dialog has closed.
  gui::postMessage(*grabber, gui::WM_USER);
  date->SHOWCALENDAR();
  ASSERT_TRUE(grabber->grabbed);

  QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(grabber->size.width, grabber->size.height));
  // Saturday and Sunday stand in red among the weekday names.
  int red = 0;
  // Only strong red counts: (255, 0, 0) passes, while a half-blended edge pixel such as (255, 128,
  // 128) does not, hence the low threshold below.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (const QColor c = image.pixelColor(x, y); c.red() > 200 && c.green() < 90 && c.blue() < 90)
        ++red;
  EXPECT_GT(red, 10);
  // The dialog was ended with IDCANCEL, so the field must keep its date.
  EXPECT_EQ(date->textValue(), "17.12.2026");
  gui::qt::testing::keepScreenshot(image, "calendar.png");
  // Windows go while the Screen still exists, and the messages left over are then worked off.
  gui::destroyAllWindows();
  gui::processPending();
}

}  // namespace
}  // namespace framework
