// beaconclock: shows which beacon of the NCDXF/IARU network is on the air on each beacon
// frequency, from velmar's program folder (found as velmar finds it: --folder, $VELMAR_HOME,
// $XDG_DATA_HOME/velmar, ~/.local/share/velmar).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "beaconclock/mainwindow.h"
#include "framework/resources.h"
#include "platform/gui/application.h"
#include "platform/gui/classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/os/folders.h"

namespace {

// For start-up measurements: ends the program once its window has first been painted.
class MeasuredWindow : public beaconclock::MAINWINDOW {
 public:
  using MAINWINDOW::MAINWINDOW;
  void expose(gui::Canvas& canvas, gui::Rect area) override {
    MAINWINDOW::expose(canvas, area);
    gui::postQuitMessage();
  }
};

class App : public gui::Application {
 public:
  App(std::string folder, bool quitWhenShown)
      : folder_(std::move(folder)), quitWhenShown_(quitWhenShown) {}

  void start() override {
    std::shared_ptr<beaconclock::MAINWINDOW> window =
        quitWhenShown_ ? gui::create<MeasuredWindow>(nullptr, folder_)
                       : gui::create<beaconclock::MAINWINDOW>(nullptr, folder_);
    window->show(gui::SW_SHOWNORMAL);
  }

 private:
  std::string folder_;
  bool quitWhenShown_;
};

bool displayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folderOption;
  bool quitWhenShown = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--folder" && i + 1 < argc)
      folderOption = argv[++i];
    else if (arg.starts_with("--folder="))
      folderOption = arg.substr(9);
    else if (arg == "--quit-when-shown")
      quitWhenShown = true;
  }
  if (!displayAvailable()) {
    std::fprintf(stderr, "beaconclock: no display (DISPLAY and WAYLAND_DISPLAY are unset)\n");
    return 1;
  }
  const std::string folder = os::programHome(folderOption);
  // Only read from: the program icon and velmar's settings.
  os::setProgramFolder(folder);
  gui::qt::Screen screen(argc, argv);
  screen.setImageResolver(
      [](const std::string& name) { return framework::resourceImagePath(name); });
  gui::registerClasses();
  App app(folder, quitWhenShown);
  app.exec();
  gui::destroyAllWindows();
  return 0;
}
