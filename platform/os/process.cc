/*
 * Starts child programs with posix_spawn and sees that each is reaped once. A running child
 * belongs to one Process; when that lets go of it, the pid moves to a shared list guarded by a
 * mutex, which the next startProcess sweeps. The command-line functions split their text and go
 * through startProcess, and runCommandLine turns its errno into a Windows error number. IdleWait
 * takes over a Process and advances only when poll() is called.
 */
#include "platform/os/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "platform/os/command_line.h"
#include "platform/xbase/clock.h"

extern char** environ;

namespace os {
namespace {

// Children whose Process was dropped while they ran; reaped whenever a process call comes by.
std::mutex gDetachedMutex;
std::vector<pid_t> gDetached;

void reapDetached() {
  std::lock_guard<std::mutex> lock(gDetachedMutex);
  // waitpid with WNOHANG returns 0 while the child runs, and only then does the pid stay listed.
  // Reaped pids must leave at once, since the system may give the number to another process.
  std::erase_if(gDetached, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

int statusFromWait(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child killed by signal 9 reports 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

bool isDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string currentFolder() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) ? std::string(buf) : std::string();
}

}  // namespace

// The source is left with pid -1. If both objects kept the pid, both would try to reap the child
// or list it.
Process::Process(Process&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      startError_(other.startError_),
      exitStatus_(std::exchange(other.exitStatus_, std::nullopt)) {}

Process& Process::operator=(Process&& other) noexcept {
  if (this != &other) {
    // The child held so far must be handed over before pid_ is overwritten, or nothing would be
    // left to reap it.
    release();
    pid_ = std::exchange(other.pid_, -1);
    startError_ = other.startError_;
    exitStatus_ = std::exchange(other.exitStatus_, std::nullopt);
  }
  return *this;
}

Process::~Process() {
  release();
}

void Process::release() {
  // A stored exit status means the child is already reaped and its pid no longer ours, so it must
  // not be listed.
  if (pid_ > 0 && !exitStatus_) {
    std::lock_guard<std::mutex> lock(gDetachedMutex);
    gDetached.push_back(pid_);
  }
  pid_ = -1;
}

bool Process::running() {
  if (pid_ <= 0 || exitStatus_) return false;
  int status = 0;
  // A successful call here reaps the child, so the status must be stored: a later wait() can only
  // answer from exitStatus_.
  pid_t r = waitpid(pid_, &status, WNOHANG);
  if (r == 0) return true;
  // -1: someone else reaped it; its status is lost.
  exitStatus_ = r == pid_ ? statusFromWait(status) : -1;
  return false;
}

int Process::wait() {
  if (pid_ <= 0) return -1;
  if (exitStatus_) return *exitStatus_;
  int status = 0;
  pid_t r;
  do {
    // A signal handler can interrupt the blocking call, which says nothing about the child, so it
    // is repeated.
    r = waitpid(pid_, &status, 0);
  } while (r < 0 && errno == EINTR);
  exitStatus_ = r == pid_ ? statusFromWait(status) : -1;
  return *exitStatus_;
}

std::string folderOfProgram(std::string_view program) {
  std::size_t cut = program.find_last_of("/\\");
  if (cut == std::string_view::npos) return {};
  // A separator in first place is itself the folder: "/tool" gives "/", not "".
  return std::string(program.substr(0, cut == 0 ? 1 : cut));
}

Process startProcess(const std::vector<std::string>& args, const std::string& workingFolder) {
  if (args.empty()) throw std::invalid_argument("startProcess: no program");
  reapDetached();
  Process p;
  const std::string& program = args[0];
  std::string folder = workingFolder.empty() ? folderOfProgram(program) : workingFolder;
  // The child changes folder before exec, so a relative program path must be made absolute.
  std::string path = program;
  if (!folder.empty() && program.find('/') != std::string::npos && program[0] != '/') {
    // With args[0] "bin/tool" and no folder given, the child first enters "bin", where "bin/tool"
    // would mean "bin/bin/tool". The child's argv[0] keeps the caller's spelling.
    path = currentFolder() + "/" + program;
  }

  std::vector<char*> argv;
  // The pointers borrow from args, which outlives the spawn call; the cast only meets the char*
  // signature.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  // The child starts with default signal handling and nothing blocked, whatever this process set.
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  pid_t pid = -1;
  int rc = path.find('/') != std::string::npos
               ? posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), environ)
               : posix_spawnp(&pid, path.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // posix_spawn returns its error number instead of setting errno, so rc is what gets stored.
  if (rc == 0) {
    p.pid_ = pid;
  } else {
    p.startError_ = rc;
  }
  return p;
}

Process startCommandLine(std::string_view commandLine) {
  std::vector<std::string> args = splitCommandLine(commandLine);
  if (args.empty() || args[0].empty()) {
    Process p;
    p.startError_ = ENOENT;  // an empty command line names no file
    return p;
  }
  return startProcess(args);
}

int runCommandLine(std::string_view commandLine) {
  std::vector<std::string> args = splitCommandLine(commandLine);
  if (args.empty() || args[0].empty()) return 2;
  Process p = startProcess(args);
  // Returning destroys p, which passes the running child to the detached list without stopping it.
  if (p.started()) return kRunStarted;
  switch (p.startError()) {
    case ENOENT: {
      // ENOENT can mean the program or the folder the child was to enter. If "/opt/x" is missing,
      // "/opt/x/tool" gives 3; if only the tool is missing, 2.
      std::string folder = folderOfProgram(args[0]);
      return folder.empty() || isDirectory(folder) ? 2 : 3;
    }
    case ENOTDIR:
      return 3;
    case EACCES:
    case EPERM:
      return 5;
    case ENOEXEC:
      return 11;
    default:
      return 0;
  }
}

IdleWait::IdleWait(Process process, Duration settle, Duration timeout,
                   std::function<bool()> endpointUp, std::function<void(IdleState)> done)
    : process_(std::move(process)),
      start_(xbase::clock().now()),
      settle_(settle),
      timeout_(timeout),
      endpointUp_(std::move(endpointUp)),
      done_(std::move(done)) {}

IdleState IdleWait::poll() {
  // A final state is never left again, which also keeps the callback from running twice.
  if (state_ != IdleState::kPending) return state_;
  auto elapsed = xbase::clock().now() - start_;
  // The order of the tests decides ties. An endpoint that is up counts even if the process has
  // ended or time has run out. A dead process fails before its settle time is looked at, and
  // settling wins over the timeout.
  if (endpointUp_ && endpointUp_()) {
    state_ = IdleState::kIdle;
  } else if (!process_.running()) {
    state_ = IdleState::kFailed;
  } else if (!endpointUp_ && elapsed >= settle_) {
    state_ = IdleState::kIdle;
  } else if (elapsed >= timeout_) {
    state_ = IdleState::kTimeout;
  }
  // state_ is already final here, so a callback that calls poll() gets the answer at once and does
  // not recurse.
  if (state_ != IdleState::kPending && done_) done_(state_);
  return state_;
}

}  // namespace os
