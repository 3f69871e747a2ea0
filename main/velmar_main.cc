// velmar: finds and fills the user's program folder, makes sure only one copy runs, and runs the
// application object on the desktop.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/resources.h"
#include "main/open_stopwatch.h"
#include "main/program_classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/error_box.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/menus.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/udisks_formatter.h"
#include "platform/ipc/hub.h"
#include "platform/ipc/peer_windows.h"
#include "platform/os/folders.h"
#include "platform/os/medium_format.h"
#include "platform/os/single_instance.h"
#include "platform/report/function_libs.h"
#include "platform/xbase/error_log.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/session_end.h"

namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

struct Arguments {
  std::string folder;      // --folder DIR
  std::string chooseMenu;  // --choose-menu EVENT: chosen once the shell is shown (scripts, tests)
  std::string commandLine;
};

Arguments parse(int argc, char** argv) {
  Arguments a;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto option = [&](std::string_view name, std::string& into) {
      if (arg == name && i + 1 < argc) {
        into = argv[++i];
        return true;
      }
      if (arg.starts_with(std::string(name) + "=")) {
        into = arg.substr(name.size() + 1);
        return true;
      }
      return false;
    };
    if (option("--folder", a.folder) || option("--choose-menu", a.chooseMenu)) continue;
    if (!a.commandLine.empty()) a.commandLine += ' ';
    a.commandLine += arg;
  }
  return a;
}

// The report kit's function libraries (RPWIN.INI) lie beside the program in the build tree, else
// in the installed library folder. Loaded once, before the first report.
void loadReportFunctions() {
  std::string kit = os::executableFolder();
  std::error_code ec;
  if (!std::filesystem::exists(std::filesystem::path(kit) / "RPWIN.INI", ec))
    kit = (std::filesystem::path(kit) / VELMAR_LIBRARY_FROM_BIN).lexically_normal().string();
  report::loadFunctionLibs(kit);
}

bool displayAvailable() {
  return !env("DISPLAY").empty() || !env("WAYLAND_DISPLAY").empty() ||
         !env("QT_QPA_PLATFORM").empty();
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args = parse(argc, argv);
  if (!displayAvailable()) {
    std::fprintf(stderr,
                 "velmar: no display (DISPLAY and WAYLAND_DISPLAY are unset); to run without one "
                 "set QT_QPA_PLATFORM=offscreen\n");
    return 1;
  }
  std::string folder = os::programHome(args.folder);
  if (folder.empty()) {
    std::fprintf(stderr, "velmar: no program folder: give --folder DIR or set VELMAR_HOME\n");
    return 1;
  }

  // The lock comes first: a second copy touches no file. It and the desktop libraries live in
  // the user's runtime folder, which a session without one is given here.
  std::string lockFolder = os::ensureRuntimeFolder();
  if (lockFolder.empty()) {
    lockFolder = folder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
  }
  // From here a logout's SIGTERM waits for the shell and closes it as its close box does.
  shell::SessionEnd sessionEnd;
  auto lock = std::make_unique<os::SingleInstance>(lockFolder, "velmar");
  os::SingleInstance::Result locked = lock->acquire();
  // A runtime folder taken over from another user (su, runuser) holds no lock of ours: the
  // program folder holds it then, so that two copies at least never share one folder.
  if (locked == os::SingleInstance::Result::kFailed && lockFolder != folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    lock = std::make_unique<os::SingleInstance>(folder, "velmar");
    locked = lock->acquire();
  }
  if (locked == os::SingleInstance::Result::kOtherRunning) return 0;
  os::SingleInstance& instance = *lock;
  if (std::string error = shell::fillProgramFolder(folder, shell::shippedDataFolders());
      !error.empty()) {
    std::fprintf(stderr, "velmar: %s\n", error.c_str());
    // Started from the desktop's menu there is no terminal to read it in.
    gui::qt::Screen screen(argc, argv);
    gui::messageBox(nullptr, "The program folder " + folder + " cannot be used: " + error + ".",
                    "VELMAR", gui::MB_OK | gui::MB_ICONHAND);
    return 1;
  }
  os::setProgramFolder(folder);
  // Run-time errors are kept beside the log, where an operator sending a report finds them.
  xbase::setErrorLogPath((std::filesystem::path(folder) / "ERROR.LOG").string());

  gui::qt::Screen screen(argc, argv);
  gui::installErrorBox();
  screen.setImageResolver(
      [](const std::string& name) { return framework::resourceImagePath(name); });
  os::setMediumFormatter(gui::qt::makeUDisksFormatter());
  shell::registerProgramClasses();
  loadReportFunctions();
  velmar::registerFolderClasses();
  // Other programs' conversations are served while the loop waits, and the searches for a
  // program's window find this user's programs by the services they offer.
  ipc::EventLoopLink conversations;
  ipc::PeerWindows peers;

  shell::APP app(args.commandLine);
  app.setShellShown([&](shell::WINSHELL& shell) {
    instance.setRaiseHandler([&shell] {
      if (shell.iconic()) shell.show(gui::SW_RESTORE);
      shell.activate();
    });
    shell.setPoll(
        [&instance, &sessionEnd, &shell] {
          instance.pollRequests();
          sessionEnd.poll(shell);
        },
        250);
    if (!args.chooseMenu.empty())
      if (int id = shell.menu()->idOf(xbase::Symbol(args.chooseMenu)))
        gui::postMessage(shell, gui::WM_COMMAND, std::uint64_t(id));
    // VELMAR_EXIT_AT_IDLE: the start-up benchmark's finish line, the first wait of the loop.
    if (!env("VELMAR_EXIT_AT_IDLE").empty())
      screen.atNextIdle([&app] {
        std::puts("idle");
        std::fflush(stdout);
        app.quit();
      });
    if (std::string event = env("VELMAR_TIME_OPEN"); !event.empty())
      velmar_main::timeMenuOpenings(screen, shell, app, event);
  });
  app.exec();
  if (app.outcome() == shell::APP::Outcome::kRunning) app.exitSteps();
  gui::destroyAllWindows();
  return app.outcome() == shell::APP::Outcome::kRunning ? 0 : 1;
}
