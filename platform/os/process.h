// Starting outside programs with an argument vector (never through a shell), and the
// non-blocking stand-in for waiting until a started program is ready for input.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// A started child process. Owns the right to reap it: a Process dropped while its child still
// runs hands the child to a background list that later calls reap, so no zombie stays behind.
class Process {
 public:
  Process() = default;
  Process(Process&& other) noexcept;
  Process& operator=(Process&& other) noexcept;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();

  // False when the start failed; startError() then holds the errno of the failure.
  bool started() const { return pid_ > 0; }
  int startError() const { return startError_; }
  pid_t pid() const { return pid_; }

  // True while the child runs. Does not block.
  bool running();
  // Blocks until the child ends and returns its exit status; 128 + signal number when a signal
  // ended it, -1 when it was never started. Not for the GUI thread.
  int wait();
  // The exit status once the child has ended (as wait()), else nullopt.
  std::optional<int> exitStatus() const { return exitStatus_; }

 private:
  friend Process startProcess(const std::vector<std::string>&, const std::string&);
  friend Process startCommandLine(std::string_view);
  void release();

  pid_t pid_ = -1;                 // child id, -1 when not started
  int startError_ = 0;             // errno of a failed start
  std::optional<int> exitStatus_;  // set once the child has been reaped
};

// The folder part of a program path: everything before the last '/' or '\', "" without one.
std::string folderOfProgram(std::string_view program);

// Starts args[0] with the arguments args (args[0] becomes the child's argv[0]) in a new process:
// no shell, normal priority, standard input and output shared with this process, no other open
// file inherited. A program name without '/' is searched in PATH. The child works in
// workingFolder, or, when that is empty, in folderOfProgram(args[0]) (this process's folder when
// that is empty too). REQUIRES: args is not empty.
Process startProcess(const std::vector<std::string>& args, const std::string& workingFolder = {});

// Splits commandLine with splitCommandLine and starts it as startProcess does.
Process startCommandLine(std::string_view commandLine);

// Runs a command line in the Windows fashion: the result is at least 32 on success, and below 32
// on failure, with the Windows error number (2 file not found, 3 path not found, 5 access denied,
// 11 not an executable, 0 any other failure). The program is left running on its own.
int runCommandLine(std::string_view commandLine);
constexpr int kRunStarted = 33;

// The states of waiting until a started program is ready.
enum class IdleState { kPending, kIdle, kTimeout, kFailed };

// Waits, without blocking, until a started program is ready for input. Without an endpoint test
// the program counts as ready once it has stayed alive for the settle time; with one, once the
// test answers true (its IPC endpoint has appeared). kTimeout when that has not happened within
// the timeout; kFailed when the program was never started or ended before it was ready. Time is
// read from xbase::clock(). The caller polls from a timer of the GUI thread; the optional
// callback runs once, from poll(), when the state leaves kPending.
class IdleWait {
 public:
  using Duration = std::chrono::milliseconds;
  IdleWait(Process process, Duration settle, Duration timeout,
           std::function<bool()> endpointUp = {}, std::function<void(IdleState)> done = {});

  IdleState poll();
  IdleState state() const { return state_; }
  Process& process() { return process_; }

 private:
  Process process_;
  std::chrono::system_clock::time_point start_;  // when the wait began
  Duration settle_;
  Duration timeout_;
  std::function<bool()> endpointUp_;     // empty: readiness by settle time
  std::function<void(IdleState)> done_;  // called once with the final state
  IdleState state_ = IdleState::kPending;
};

// Default times of the original wait.
constexpr std::chrono::milliseconds kIdleSettle{1000};
constexpr std::chrono::milliseconds kIdleTimeout{15000};

}  // namespace os
