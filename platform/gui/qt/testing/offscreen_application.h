// The application the offscreen tests that need no Screen of their own paint with: made once per
// test program, without a display. For tests only.
#pragma once

#include <QApplication>
#include <QByteArray>

namespace gui::qt::testing {

inline void ensureOffscreenApplication() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "gui_qt_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
}

}  // namespace gui::qt::testing
