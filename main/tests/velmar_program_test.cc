// The velmar executable as a user starts it, offscreen: it starts on a fixture program folder,
// shows its shell and closes through the menu or on a logout's signal; a second start raises the
// first and ends; without a display it says what to do.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/testing/scratch_folder.h"
#include "platform/os/testing/time_scale.h"
#include "shell/program_home.h"
#include "shell/tests/fixture_files.h"

extern char** environ;

namespace shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class VelmarProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(runtime());
    fs::permissions(runtime(), fs::perms::owner_all, fs::perm_options::replace);
    ASSERT_EQ(fillProgramFolder(home(), {VELMAR_SOURCE_DIR "/resources", VELMAR_BUILD_RESOURCES}),
              "");
    testing::writeConfiguration(homeFolder_, "MYLOG");
    testing::makeLog(homeFolder_ / "MYLOG.DBF", 5);
  }

  std::string runtime() const { return scratch_ / "run"; }
  std::string home() const { return homeFolder_.str(); }

  // Starts velmar with `args`; the environment is this one's with `env` (NAME=value) added and
  // the display variables dropped unless `display`.
  pid_t spawn(std::vector<std::string> args, std::vector<std::string> env, bool display = true) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
      std::string_view v = *e;
      bool drop = v.starts_with("XDG_RUNTIME_DIR=") || v.starts_with("QT_QPA_PLATFORM=") ||
                  v.starts_with("VELMAR_HOME=") ||
                  (!display && (v.starts_with("DISPLAY=") || v.starts_with("WAYLAND_DISPLAY=")));
      if (!drop) environment.emplace_back(v);
    }
    if (std::none_of(env.begin(), env.end(),
                     [](const std::string& e) { return e.starts_with("XDG_RUNTIME_DIR="); }))
      environment.push_back("XDG_RUNTIME_DIR=" + runtime());
    if (display) environment.push_back("QT_QPA_PLATFORM=offscreen");
    for (auto& e : env) environment.push_back(e);
    args.insert(args.begin(), VELMAR_EXECUTABLE);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : environment) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string err = scratch_ / "stderr.txt";
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  // The exit code, or -1 when the process has not ended within `timeout` (scaled; it is then
  // killed).
  static int wait(pid_t pid, std::chrono::milliseconds timeout = 30s) {
    const auto until = os::testing::deadlineIn(timeout);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
      }
      std::this_thread::sleep_for(20ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string errors() const { return scratch_.read("stderr.txt"); }

  // Until a started copy holds the lock and listens for others (before its shell shows).
  void waitForTheFirstCopysSocket() const { waitForTheFirstCopysSocketIn(runtime()); }
  static void waitForTheFirstCopysSocketIn(const std::string& folder) {
    const auto until = os::testing::deadlineIn(30s);
    while (!fs::exists(fs::path(folder) / "velmar.sock") &&
           std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(20ms);
  }

  os::testing::ScratchFolder scratch_;
  os::testing::ScratchFolder homeFolder_;
};

TEST_F(VelmarProgramTest, StartsShowsTheShellAndClosesThroughTheMenu) {
  pid_t pid = spawn({"--folder", home(), "--choose-menu", "DATEIENDE"}, {});
  EXPECT_EQ(wait(pid), 0) << errors();
  // The shell's closing stored its place.
  EXPECT_NE(homeFolder_.read("VelCfg/standard.cfg").find("WinShell="), std::string::npos);
}

// A logout or shutdown sends SIGTERM: the program closes as through its close box (the shell's
// place stored, a normal exit) instead of dying with its exit steps undone. Sent as soon as it
// runs, the signal waits for the shell.
TEST_F(VelmarProgramTest, ALogoutsSigtermClosesTheShellAsItsCloseBoxDoes) {
  pid_t pid = spawn({"--folder", home()}, {});
  waitForTheFirstCopysSocket();
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(wait(pid), 0) << errors();
  EXPECT_NE(homeFolder_.read("VelCfg/standard.cfg").find("WinShell="), std::string::npos);
}

TEST_F(VelmarProgramTest, ASecondStartRaisesTheFirstAndEnds) {
  pid_t first = spawn({"--folder", home()}, {});
  waitForTheFirstCopysSocket();
  const std::string other = scratch_ / "other";
  pid_t second = spawn({"--folder", other, "CONFIGNAME=x"}, {});
  EXPECT_EQ(wait(second, 10s), 0) << errors();
  EXPECT_FALSE(fs::exists(other));
  kill(first, SIGTERM);
  wait(first);
}

// su and runuser keep the XDG_RUNTIME_DIR of the user they came from, where no lock of this user
// can be made: the program folder holds the lock, and a second copy on it still only raises the
// first.
TEST_F(VelmarProgramTest, WithAForeignRuntimeFolderASecondCopyOnTheFolderStillEnds) {
  scratch_.write("not-a-folder", "");
  const std::vector<std::string> foreign = {"XDG_RUNTIME_DIR=" + (scratch_ / "not-a-folder")};
  pid_t first = spawn({"--folder", home()}, foreign);
  waitForTheFirstCopysSocketIn(home());
  pid_t second = spawn({"--folder", home()}, foreign);
  EXPECT_EQ(wait(second, 10s), 0) << errors();
  EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first copy ended";
  kill(first, SIGTERM);
  EXPECT_EQ(wait(first), 0);
}

TEST_F(VelmarProgramTest, WithoutADisplayItSaysSoInOneLine) {
  pid_t pid = spawn({"--folder", home()}, {}, false);
  EXPECT_EQ(wait(pid), 1);
  std::string text = errors();
  EXPECT_NE(text.find("QT_QPA_PLATFORM=offscreen"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

}  // namespace
}  // namespace shell
