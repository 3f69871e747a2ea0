// The test driver with the desktop back end's PDF writer, for tests that print reports headless
// through the driver and read the PDF back; the back end runs offscreen. The driver class is the
// test's own (PdfDriver<gui::test::Driver>), so this folder needs not know it. For tests only.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/gui/qt/screen.h"

namespace gui::qt::testing {

template <class Driver>
class PdfDriver : public Driver {
 public:
  explicit PdfDriver(gui::Host& screen) : screen_(screen) {}
  bool writePdf(const std::string& path, const gui::PageJob& job) override {
    return screen_.writePdf(path, job);
  }

 private:
  gui::Host& screen_;
};

// The desktop back end on the offscreen platform; made before the driver that uses it.
struct OffscreenScreen {
  OffscreenScreen() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    screen = std::make_unique<gui::qt::Screen>(argc, argv);
  }
  int argc = 1;
  char* argv[1] = {nullptr};
  std::unique_ptr<gui::qt::Screen> screen;
};

}  // namespace gui::qt::testing
