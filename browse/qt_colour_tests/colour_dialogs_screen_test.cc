// The grid and matrix colour dialogs as the desktop shows them, on colours read from a layout
// file. Offscreen; with VELMAR_SCREENSHOT_DIR set, the pictures are kept there as
// grid_colour_dialog.png and matrix_colour_dialog.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <string>

#include "browse/colour_classes.h"
#include "browse/colour_dialog.h"
#include "browse/matrix_colour_dialog.h"
#include "framework/controls/control_classes.h"
#include "framework/dialogs/dialog_classes.h"
#include "framework/resources.h"
#include "framework/windows/window_classes.h"
#include "platform/gui/classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"

namespace browse {
namespace {

// Each test gets its own layout file in a scratch folder, which becomes the working folder for as
// long as the fixture lives. The members, the screen among them, are built before the constructor
// body registers classes and loads texts.
class ColourScreenTest : public ::testing::Test {
 protected:
  // Runs before the first fixture object and so before screen_ is constructed: Qt chooses its
  // platform when the application object is made, and a later change would have no effect.
  static void SetUpTestSuite() { qputenv("QT_QPA_PLATFORM", "offscreen"); }
  ColourScreenTest() : previous_(os::workingFolder()) {
    gui::registerClasses();
    framework::registerWindowClasses();
    framework::registerControlClasses();
    framework::registerDialogClasses();
    registerBrowseColourClasses();
    lang::load(std::string(VELMAR_SOURCE_DIR) + "/resources/VELMARUK.DLL");
    screen_.setImageResolver([](const std::string& name) {
      return std::string(VELMAR_SOURCE_DIR) + "/resources/images/" + name + ".png";
    });
    // The BG values are the ones the grid test looks for, for example FreezeColorBG 255;255;0
    // behind KFREEZETXT. The section BrowserQslMatrix is left without entries on purpose of the
    // matrix test, which wants the defaults.
    work_.write("VelCfg/shot.bro",
                "[BrowserLogfile]\n"
                "FreezeColorVG={   0;  0;  0 }\nFreezeColorBG={ 255;255;  0 }\n"
                "NormalColorVG={   0;  0;  0 }\nNormalColorBG={ 255;255;255 }\n"
                "CursorColorVG={ 255;255;255 }\nCursorColorBG={   0;  0;128 }\n"
                "SelCellColorVG={   0;  0;  0 }\nSelCellColorBG={ 255;242;204 }\n"
                "GotQslColorVG={   0;100;  0 }\nGotQslColorBG={ 192;255;192 }\n"
                "NoQslColorVG={ 128;  0;  0 }\nNoQslColorBG={ 255;224;224 }\n"
                "[BrowserQslMatrix]\n");
    // The tests name the file by the relative path VelCfg\shot.bro, so this has to happen before a
    // dialog reads it.
    os::setWorkingFolder(work_.str());
  }
  ~ColourScreenTest() override {
    // Windows go first, while screen_ still exists: members are destroyed only after this body.
    // The old working folder is back before the scratch folders go.
    gui::destroyAllWindows();
    gui::processPending();
    os::setWorkingFolder(previous_);
    lang::unload();
  }

  // Shows `w` without running its modal loop, grabs it and keeps the picture when asked.
  QImage shoot(gui::Window& w, const char* name) {
    return gui::qt::testing::shoot(screen_, w, scratch_.str(), name);
  }
  // The colour right of a sample's text, near its right edge.
  static QColor backgroundOf(const QImage& image, gui::Window& sample) {
    // The sample's rectangle is used directly as picture coordinates. With left 10, top 20, width
    // 100 and height 16 the pixel read is (107, 28), three in from the right edge and halfway
    // down.
    const gui::Rect r = sample.rect();
    return image.pixelColor(r.left + r.width - 3, r.top + r.height / 2);
  }

  os::testing::ScratchFolder work_;
  os::testing::ScratchFolder scratch_;
  std::string previous_;
  // Declared before screen_, which takes both in its initializer: members are built in declaration
  // order and destroyed in reverse, so these two outlast the screen.
  int argc_ = 1;
  char* argv_[1] = {nullptr};
  gui::qt::Screen screen_{argc_, argv_};
};

// File and section must be set before READINI, which takes no arguments. Three of the six
// backgrounds in the section are compared, each exactly.
TEST_F(ColourScreenTest, GridColourDialogShowsItsSixPairs) {
  auto dialog = gui::create<K_BROWSERCOLOR>(nullptr);
  dialog->SETINI("VelCfg\\shot.bro");
  dialog->SETSECTION("BrowserLogfile");
  dialog->READINI();
  dialog->ENABLEQSLCONTROLS();
  const QImage image = shoot(*dialog, "grid_colour_dialog.png");
  // Ends the test here, since a null image has no pixels to compare.
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(backgroundOf(image, *dialog->control("KFREEZETXT")), QColor(255, 255, 0));
  EXPECT_EQ(backgroundOf(image, *dialog->control("KCURSORTXT")), QColor(0, 0, 128));
  EXPECT_EQ(backgroundOf(image, *dialog->control("KQSLRECEIVEDTXT")), QColor(192, 255, 192));
}

// The section read has no entries, so the colours expected here can't come from the file. The
// comparison is exact: a default of 255,0,0 instead of 255,1,1 would fail.
TEST_F(ColourScreenTest, MatrixColourDialogShowsTheDefaultPairs) {
  auto dialog = gui::create<K_BRWMATRIXCOLOR>(nullptr);
  dialog->SETINI("VelCfg\\shot.bro");
  dialog->SETSECTION("BrowserQslMatrix");
  dialog->READINI();
  const QImage image = shoot(*dialog, "matrix_colour_dialog.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(backgroundOf(image, *dialog->control("KCONFIRMEDTXT")), QColor(255, 1, 1));
  EXPECT_EQ(backgroundOf(image, *dialog->control("KWORKEDTXT")), QColor(1, 1, 255));
  EXPECT_EQ(backgroundOf(image, *dialog->control("KNEWTXT")), QColor(255, 255, 1));
}

}  // namespace
}  // namespace browse
