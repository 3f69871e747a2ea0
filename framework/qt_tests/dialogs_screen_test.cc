// The colour dialog, the About box and the frame styles as the desktop shows them. Offscreen;
// with VELMAR_SCREENSHOT_DIR set, the pictures are kept there as colour_dialog.png and about.png
// (docs/screenshots).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>
#include <string>

#include "framework/controls/control_classes.h"
#include "framework/dialogs/dialog_classes.h"
#include "framework/dialogs/dlgcolors.h"
#include "framework/dialogs/dlgprogress.h"
#include "framework/dialogs/splashscreen.h"
#include "framework/dialogs/velabout.h"
#include "framework/windows/window_classes.h"
#include "platform/gui/classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/screen_impl.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/os/testing/scratch_folder.h"

namespace framework {
namespace {

class DialogsScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { qputenv("QT_QPA_PLATFORM", "offscreen"); }
  DialogsScreenTest() {
    gui::registerClasses();
    registerWindowClasses();
    registerControlClasses();
    registerDialogClasses();
  }
  ~DialogsScreenTest() override {
    gui::destroyAllWindows();
    gui::processPending();
  }

  // Shows `w` without running its modal loop, grabs it and keeps the picture when asked.
  QImage shoot(gui::Window& w, const char* name) {
    return gui::qt::testing::shoot(screen_, w, scratch_.str(), name);
  }
  static QWidget* widgetTitled(const std::string& title) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowTitle() == QString::fromStdString(title)) return w;
    return nullptr;
  }

  os::testing::ScratchFolder scratch_;
  int argc_ = 1;
  char* argv_[1] = {nullptr};
  gui::qt::Screen screen_{argc_, argv_};
};

TEST_F(DialogsScreenTest, ColourDialogShowsItsSampleInTheChosenPair) {
  auto dialog = gui::create<DLGCOLORS>(nullptr);
  dialog->SETZEFARBEN({0, 255, 0, 255, 128, 192});
  const QImage image = shoot(*dialog, "colour_dialog.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(dialog->size().width, dialog->size().height));
  const gui::Rect sample = dialog->layout().control(118)->rect();
  // Right of the text: the background colour of the pair.
  EXPECT_EQ(image.pixelColor(sample.left + sample.width - 4, sample.top + sample.height / 2),
            QColor(255, 255, 192));
}

// A long job that only calls the updates: the dialog is drawn with each new percentage, and a
// click on Cancel that waits with the desktop reaches it at the next update.
TEST_F(DialogsScreenTest, ProgressDialogIsDrawnAndHearsCancelWhileTheJobRuns) {
  auto dialog = gui::create<DLGPROGRESS>(nullptr);
  dialog->setCaption("Index");
  dialog->setCount(10);
  dialog->show(gui::SW_SHOW);
  auto widgetOf = [&](gui::Window* w) -> QWidget* {
    gui::qt::Mirror* m = screen_.impl().mirror(w->handle());
    return m ? m->widget.data() : nullptr;
  };
  // Each update first runs what waits, so the desktop shows what the update before it set.
  ASSERT_TRUE(dialog->UPDATEBAR(3));
  ASSERT_TRUE(dialog->UPDATEBAR(5));
  auto* percent = qobject_cast<QLabel*>(widgetOf(dialog->percentLabel()));
  ASSERT_NE(percent, nullptr);
  EXPECT_EQ(percent->text().toStdString(), "30 %");
  ASSERT_TRUE(dialog->UPDATEBAR(5));
  EXPECT_EQ(percent->text().toStdString(), "50 %");

  QWidget* cancel = widgetOf(dialog->cancelButton());
  ASSERT_NE(cancel, nullptr);
  const QPointF local(cancel->width() / 2.0, cancel->height() / 2.0);
  const QPointF global = cancel->mapToGlobal(local);
  QCoreApplication::postEvent(
      cancel, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier));
  QCoreApplication::postEvent(
      cancel, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                              Qt::NoButton, Qt::NoModifier));
  // With nothing new to show, the desktop's events run at the latest a tenth of a second on.
  const QDeadlineTimer deadline(5000);
  bool going = true;
  while (going && !deadline.hasExpired()) going = dialog->UPDATEBAR(6);
  EXPECT_FALSE(going);
  EXPECT_TRUE(dialog->alive());
}

TEST_F(DialogsScreenTest, AboutBoxIsBlueWithItsName) {
  auto about = gui::create<VELABOUT>(nullptr);
  const QImage image = shoot(*about, "about.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 0, 255));
  // The name is drawn in yellow somewhere in its label.
  const gui::Rect name = about->layout().control(100)->rect();
  bool yellow = false;
  for (int y = name.top; y < name.top + name.height && !yellow; ++y)
    for (int x = name.left; x < name.left + name.width && !yellow; ++x)
      yellow = image.pixelColor(x, y) == QColor(255, 255, 0);
  EXPECT_TRUE(yellow);
}

TEST_F(DialogsScreenTest, FixedAndTopmostFramesReachTheDesktop) {
  auto splash = gui::create<SPLASHSCREEN>();
  splash->Show();
  screen_.processEvents();
  QWidget* frame = widgetTitled("Loading Velmar");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(frame->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
  EXPECT_TRUE(frame->isVisible());
}

}  // namespace
}  // namespace framework
