// Pictures of the offscreen tests: with VELMAR_SCREENSHOT_DIR set, a test keeps what it grabbed
// there under a fixed name (docs/screenshots is made that way). For tests only (gtest).
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/gui/qt/screen.h"
#include "platform/gui/window.h"

namespace gui::qt::testing {

// Saves `image` as `name` in the folder VELMAR_SCREENSHOT_DIR names, expecting the save to
// succeed; does nothing without it.
inline void keepScreenshot(const QImage& image, const std::string& name) {
  if (const char* keep = std::getenv("VELMAR_SCREENSHOT_DIR")) {
    EXPECT_TRUE(image.save(QString::fromStdString(std::string(keep) + "/" + name)));
  }
}

// Shows `w` at 40,40 in its own size without running a modal loop, grabs it as `name` in
// `folder` and keeps the picture (keepScreenshot). A failed grab is a test failure and gives a
// null image.
inline QImage shoot(Screen& screen, Window& w, const std::string& folder, const std::string& name) {
  w.setRect({40, 40, w.size().width, w.size().height});
  w.gui::Window::show(SW_SHOWNORMAL);
  screen.processEvents();
  const std::string path = folder + "/" + name;
  EXPECT_TRUE(screen.grab(w, path));
  QImage image(QString::fromStdString(path));
  keepScreenshot(image, name);
  return image;
}

// How many colours every second pixel of every second row of `image` shows: a picture with a
// handful is blank or unpainted.
inline std::size_t sampledColours(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
  return colours.size();
}

}  // namespace gui::qt::testing
