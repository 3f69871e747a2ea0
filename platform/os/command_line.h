// The command line in the Windows form (one string), its split into an argument vector with the
// Windows quoting rules, the process environment and the trace-log line sink.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace os {

// Splits a command line the way Windows programs read theirs: arguments are separated by blanks
// and tabs outside double quotes; "..." groups text that may hold blanks; `""` inside quotes is a
// literal quote; 2n backslashes before a quote give n backslashes and the quote toggles quoting,
// 2n+1 give n backslashes and a literal quote; other backslashes are literal. The first argument
// (the program) is read by quotes alone, so a path ending in a backslash survives. Nothing is
// expanded or interpreted: ';', '|', '$' and the like are ordinary characters.
std::vector<std::string> splitCommandLine(std::string_view line);

// The inverse of splitCommandLine: quotes each argument that needs it, so that
// splitCommandLine(joinCommandLine(args)) == args for every args whose first element holds no '"'.
std::string joinCommandLine(const std::vector<std::string>& args);

// Records the program's arguments (argv[0] included); called once by main.
void setCommandLine(int argc, const char* const* argv);
// The recorded arguments as one string in the Windows form ("" before setCommandLine).
std::string commandLine();

// The value of an environment variable; nullopt when it is not set.
std::optional<std::string> environmentVariable(const std::string& name);

// Debug trace output: one line per call, without the newline. By default the lines go nowhere;
// a sink installed by TraceSinkGuard receives them (a log file, a test's recorder).
using TraceSink = std::function<void(std::string_view line)>;
void traceLine(std::string_view line);

// Installs `sink` for the lifetime of the guard, then puts the previous one back.
class TraceSinkGuard {
 public:
  explicit TraceSinkGuard(TraceSink sink);
  ~TraceSinkGuard();
  TraceSinkGuard(const TraceSinkGuard&) = delete;
  TraceSinkGuard& operator=(const TraceSinkGuard&) = delete;

 private:
  TraceSink previous_;
};

}  // namespace os
