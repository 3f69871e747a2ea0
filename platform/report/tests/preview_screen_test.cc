// The print preview shown by the desktop back end without a display. With VELMAR_SCREENSHOT_DIR
// set, the picture is kept there as report_preview.png (docs/screenshots).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/image_io.h"
#include "platform/gui/messages.h"
#include "platform/gui/qt/screen.h"
#include "platform/report/preview_window.h"
#include "platform/report/rp_report.h"
#include "platform/report/tests/report_fixture.h"

namespace report {
namespace {

constexpr std::uint32_t kLook = gui::WM_USER + 1;

// The preview's owner: a message posted to it is handled inside the preview's modal loop, where
// it photographs the preview and closes it.
class PreviewOwner : public gui::Window {
 public:
  PreviewOwner(gui::qt::Screen& screen, std::string path)
      : gui::Window(nullptr), screen_(screen), path_(std::move(path)) {}
  std::int64_t dispatch(const gui::Message& m) override {
    if (m.msg != kLook) return gui::Window::dispatch(m);
    for (gui::Window* w : ownedWindows()) {
      auto* preview = dynamic_cast<PreviewWindow*>(w);
      if (!preview) continue;
      screen_.processEvents();
      shown = preview->isVisible();
      grabbed = screen_.grab(*preview, path_);
      preview->endDialog(gui::IDCANCEL);
    }
    return 0;
  }
  bool shown = false, grabbed = false;

 private:
  gui::qt::Screen& screen_;
  std::string path_;
};

TEST(PreviewScreen, TheBackEndShowsThePreviewWithItsFirstPage) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int argc = 1;
  char* argv[1] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  testing::ReportFixture fixture;
  const std::string shot = fixture.folder / "preview.png";
  auto owner = gui::create<PreviewOwner>(screen, shot);
  owner->setRect({0, 0, 300, 200});
  owner->show(gui::SW_SHOWNORMAL);
  {
    RpReport r(owner.get(), fixture.form("log.rpt", testing::kLogbookForm), fixture.folder.str(),
               {{"Vel_Srch", "log"}});
    ASSERT_TRUE(r.IsValid()) << fixture.errorLog();
    gui::postMessage(*owner, kLook);
    EXPECT_TRUE(r.PrintPreview("VELMAR Report", "VELPRINT.PRN", "VELMAR Logbook - log.rpt",
                               "Printing in progress..", true));
    r.Close();
  }
  EXPECT_TRUE(owner->shown);
  ASSERT_TRUE(owner->grabbed);
  auto image = gui::readPng(shot);
  ASSERT_TRUE(image);
  // A white sheet on the grey desk, with dark text on it.
  int white = 0, dark = 0;
  for (std::size_t at = 0; at + 3 < image->pixels.size(); at += 4) {
    const int r = image->pixels[at], g = image->pixels[at + 1], b = image->pixels[at + 2];
    if (r == 255 && g == 255 && b == 255) ++white;
    if (r + g + b < 240) ++dark;
  }
  const int area = image->width * image->height;
  EXPECT_GT(white, area / 4);
  EXPECT_GT(dark, 50);
  if (const char* keep = std::getenv("VELMAR_SCREENSHOT_DIR"))
    std::filesystem::copy_file(shot, std::string(keep) + "/report_preview.png",
                               std::filesystem::copy_options::overwrite_existing);
  owner->destroy();
}

}  // namespace
}  // namespace report
