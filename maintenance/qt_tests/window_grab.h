// Shows a window of the model at 40,40 on the offscreen desktop (a modal dialog without its
// loop), grabs it into the scratch folder as `name` and keeps the picture when asked
// (VELMAR_SCREENSHOT_DIR).
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/gui/window.h"
#include "platform/os/testing/scratch_folder.h"

namespace maintenance::testing {

inline void grab(gui::qt::Screen& screen, const os::testing::ScratchFolder& scratch, gui::Window& w,
                 const char* name) {
  w.setRect({40, 40, w.size().width, w.size().height});
  w.gui::Window::show(gui::SW_SHOWNORMAL);
  screen.processEvents();
  const std::string path = scratch / name;
  ASSERT_TRUE(screen.grab(w, path));
  QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(w.size().width, w.size().height));
  gui::qt::testing::keepScreenshot(image, name);
}

}  // namespace maintenance::testing
