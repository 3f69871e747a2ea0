// A dialog with hover buttons as the desktop shows it: idle, hovered, pressed and disabled.
// Offscreen; with VELMAR_SCREENSHOT_DIR set, the picture is kept there as hover_buttons.png
// (docs/screenshots).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <string>

#include "framework/controls/control_classes.h"
#include "framework/controls/hoverdialogwindow.h"
#include "framework/controls/hpbadd.h"
#include "framework/controls/hpbcancel.h"
#include "framework/controls/hpbdelete.h"
#include "framework/controls/hpbok.h"
#include "framework/tests/program_folder_guard.h"
#include "framework/windows/window_classes.h"
#include "platform/gui/classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/os/testing/scratch_folder.h"

namespace framework {
namespace {

// Everything runs in one body because the order matters: platform, screen, window classes, program
// folder, dialog, buttons, then the picture.
TEST(HoverButtonsScreenTest, ADialogWithHoverButtonsRendersEachState) {
  // Qt picks its platform plugin when the application starts, so this has to come before the
  // Screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char* argv[1] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  gui::registerClasses();
  registerWindowClasses();
  registerControlClasses();
  // imageFolder() is the program folder plus images/, so under this guard resourceImagePath()
  // looks in the pictures of the source tree.
  testing::ProgramFolderGuard shipped(std::string(VELMAR_SOURCE_DIR) + "/resources/");
  os::testing::ScratchFolder scratch;

  auto dialog = gui::create<HOVERDIALOGWINDOW>(nullptr, false);
  dialog->setCaption("Hover buttons");
  dialog->setRect({60, 60, 380, 110});
  dialog->show(gui::SW_SHOWNORMAL);
  auto ok = gui::create<HPBOK>(dialog.get(), 1, "&OK");
  auto add = gui::create<HPBADD>(dialog.get(), 3, "&Add");
  auto cancel = gui::create<HPBCANCEL>(dialog.get(), 2, "&Cancel");
  auto remove = gui::create<HPBDELETE>(dialog.get(), 4, "&Delete");
  // The buttons start at 12, 102, 192 and 282, 8 pixels apart; the last ends at 364, inside the
  // dialog's width of 380.
  int x = 12;
  for (HOVERBUTTON* b :
       {static_cast<HOVERBUTTON*>(ok.get()), static_cast<HOVERBUTTON*>(add.get()),
        static_cast<HOVERBUTTON*>(cancel.get()), static_cast<HOVERBUTTON*>(remove.get())}) {
    b->setRect({x, 20, 82, 28});
    b->show(gui::SW_SHOWNORMAL);
    x += 90;
  }
  // The states are set through the fields, so the picture does not depend on where a pointer
  // happens to be.
  ok->MOUSEOVER = true;  // hovered: green silhouette and caption
  add->MOUSEOVER = true;
  add->BUTTONDOWN = true;  // pressed
  remove->disable();
  for (gui::Window* w :
       {static_cast<gui::Window*>(ok.get()), static_cast<gui::Window*>(add.get()),
        static_cast<gui::Window*>(cancel.get()), static_cast<gui::Window*>(remove.get())})
    w->invalidate(false);
  // The repaints asked for above have to run before the grab, or the picture could show the
  // buttons as they were before.
  screen.processEvents();

  const std::string path = scratch / "hover_buttons.png";
  ASSERT_TRUE(screen.grab(*dialog, path));
  QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  // The hovered OK button's caption and icon stand in its green.
  int green = 0;
  // A range is used since smoothed edges blend the colour: (0, 128, 0) counts, while white fails
  // on its red.
  for (int y = 0; y < image.height(); ++y)
    for (int x2 = 0; x2 < image.width(); ++x2)
      if (const QColor c = image.pixelColor(x2, y);
          c.green() > 120 && c.red() < 60 && c.blue() < 60)
        ++green;
  // A failed EXPECT does not end the test, so the picture is still kept for a look.
  EXPECT_GT(green, 10);
  gui::qt::testing::keepScreenshot(image, "hover_buttons.png");
  // The windows are destroyed while the screen, a local of this body, still exists.
  gui::destroyAllWindows();
  gui::processPending();
}

}  // namespace
}  // namespace framework
