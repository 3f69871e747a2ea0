// The manual transceiver window as the desktop shows it, tuned to 14.074 MHz USB by a link.
// Offscreen; with VELMAR_SCREENSHOT_DIR set, the picture is kept there as transceiver.png
// (docs/screenshots).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "framework/global_store.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/gui/qt/testing/text_fit.h"
#include "platform/os/testing/scratch_folder.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "station/station_classes.h"
#include "station/transceiver/transceiver.h"

namespace station::transceiver {
namespace {

TEST(TransceiverScreenTest, ShowsTheFrequencyAndTheModeALinkDelivered) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder folder;
  int argc = 1;
  char* argv[] = {nullptr};
  {
    gui::qt::Screen screen(argc, argv);
    shell::registerProgramClasses();
    registerStationClasses();
    auto& d = settings::definitions();
    const settings::VEL_DEFINITIONS saved = d;
    auto window = gui::create<TRANSCEIVER>(nullptr);
    window->PUTQRGVALUE("0014.07400");
    d.DEF_VMODE = 2;
    window->PUTMODEVALUE();
    const QImage image = gui::qt::testing::shoot(screen, *window, folder.str(), "transceiver.png");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(window->rect().width, window->rect().height));
    EXPECT_EQ(window->QRG_SLE->currentText(), "0014.07400");
    EXPECT_EQ(window->MODETEXT->caption(), "USB");
    // Every caption fits its control at the desktop's font.
    for (const gui::qt::testing::CutText& c : gui::qt::testing::cutTexts(screen, *window))
      ADD_FAILURE() << c;
    window->destroy();
    gui::processPending();
    d = saved;
  }
  framework::AXITGLOBAL();
}

}  // namespace
}  // namespace station::transceiver
