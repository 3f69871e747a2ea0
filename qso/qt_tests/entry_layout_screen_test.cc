// The bare layout of the QSO entry window as the desktop shows it: empty fields, captions,
// the information group with its white displays, the empty tab control and the button row.
// Offscreen; with VELMAR_SCREENSHOT_DIR set, the picture is kept there as qso-entry-layout.png
// (docs/screenshots).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <set>
#include <string>

#include "framework/global_store.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/gui/qt/testing/text_fit.h"
#include "platform/lang/texts.h"
#include "platform/os/testing/scratch_folder.h"
#include "qso/layouts/callinput_vo.h"
#include "qso/qt_tests/field_colours.h"
#include "shell/app.h"

namespace qso {
namespace {

using xbase::Symbol;
using xbase::Value;

using testing::storeFieldColors;

TEST(EntryLayoutScreenTest, BareEntryWindowRendersToAPicture) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder folder;
  int argc = 1;
  char* argv[] = {nullptr};
  {
    gui::qt::Screen screen(argc, argv);
    shell::registerProgramClasses();
    registerQsoLayoutClasses();
    storeFieldColors();
    auto window = gui::create<CALLINPUT_VO>(nullptr);
    window->setRect({40, 40, window->size().width, window->size().height});
    window->show(gui::SW_SHOWNORMAL);
    screen.processEvents();

    const std::string path = folder / "qso-entry-layout.png";
    ASSERT_TRUE(screen.grab(*window, path));
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(window->rect().width, window->rect().height));
    // The country display shows its white background.
    const gui::Rect land = window->QSO_LAND_VAR->screenRect();
    const gui::Rect form = window->screenRect();
    EXPECT_EQ(image.pixelColor(land.left - form.left + land.width / 2,
                               land.top - form.top + land.height / 2),
              QColor(255, 255, 255));
    gui::qt::testing::keepScreenshot(image, "qso-entry-layout.png");
    window->destroy();
    gui::processPending();
  }
  framework::AXITGLOBAL();
}

// The captions of the report and QSL row fit their controls at the desktop's font, the English
// "QSL out:" as well as the German texts.
TEST(EntryLayoutScreenTest, TheReportAndQslCaptionsFitInBothLanguages) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char* argv[] = {nullptr};
  {
    gui::qt::Screen screen(argc, argv);
    shell::registerProgramClasses();
    registerQsoLayoutClasses();
    storeFieldColors();
    const std::set<std::string> row = {"QSO_ERPT_TEXT", "QSO_GRPT_TEXT", "QSO_EQSL_TEXT",
                                       "QSO_GQSL_TEXT", "QSO_DIG_TEXT"};
    for (const char* library : {"VELMARUK.DLL", "VELMARGE.DLL"}) {
      SCOPED_TRACE(library);
      ASSERT_TRUE(lang::load(std::string(VELMAR_SOURCE_DIR "/resources/") + library));
      auto window = gui::create<CALLINPUT_VO>(nullptr);
      window->setRect({40, 40, window->size().width, window->size().height});
      window->show(gui::SW_SHOWNORMAL);
      screen.processEvents();
      for (const gui::qt::testing::CutText& c : gui::qt::testing::cutTexts(screen, *window))
        if (row.count(c.control)) ADD_FAILURE() << c;
      window->destroy();
      gui::processPending();
    }
    lang::unload();
  }
  framework::AXITGLOBAL();
}

}  // namespace
}  // namespace qso
