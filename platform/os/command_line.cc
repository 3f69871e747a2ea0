/*
 * Converts between one Windows-style command string and an argument vector, and holds two pieces
 * of process-wide state: the recorded arguments and the trace sink. setCommandLine fills the
 * vector that commandLine later joins; the vector has no lock, so it is to be set before other
 * threads read it. The sink is used and swapped only under gTraceMutex.
 */
#include "platform/os/command_line.h"

#include <cstdlib>
#include <mutex>
#include <utility>

namespace os {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::vector<std::string>& recordedArgs() {
  static std::vector<std::string> args;
  return args;
}

std::mutex gTraceMutex;
TraceSink gTraceSink;

}  // namespace

std::vector<std::string> splitCommandLine(std::string_view line) {
  std::vector<std::string> args;
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < line.size() && isBlank(line[i])) ++i;
  };
  skipBlanks();
  if (i == line.size()) return args;

  // The program name: quotes only, backslashes are path separators.
  std::string program;
  bool quoted = false;
  // For `"C:\my dir\" x` the program becomes `C:\my dir\`: the last backslash does not escape the
  // quote after it.
  for (; i < line.size() && (quoted || !isBlank(line[i])); ++i) {
    if (line[i] == '"') {
      quoted = !quoted;
    } else {
      program += line[i];
    }
  }
  args.push_back(std::move(program));

  for (;;) {
    skipBlanks();
    if (i == line.size()) break;
    std::string arg;
    quoted = false;
    while (i < line.size() && (quoted || !isBlank(line[i]))) {
      char c = line[i];
      if (c == '\\') {
        std::size_t n = 0;
        while (i < line.size() && line[i] == '\\') ++n, ++i;
        if (i < line.size() && line[i] == '"') {
          // With an even count the quote stays unread, and the next round lets it toggle quoting:
          // `a\\"b c"` gives `a\b c`. With an odd count it is taken here as text.
          arg.append(n / 2, '\\');
          if (n % 2 == 1) {
            arg += '"';
            ++i;
          }
        } else {
          arg.append(n, '\\');
        }
      } else if (c == '"') {
        if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          arg += '"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        arg += c;
        ++i;
      }
    }
    // Pushed even when empty, so `""` on the line yields an empty argument.
    args.push_back(std::move(arg));
  }
  return args;
}

std::string joinCommandLine(const std::vector<std::string>& args) {
  std::string line;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (k > 0) line += ' ';
    bool needsQuotes = arg.empty() || arg.find_first_of(" \t\"") != std::string::npos;
    if (k == 0) {
      if (needsQuotes) {
        line += '"' + arg + '"';
      } else {
        line += arg;
      }
      continue;
    }
    if (!needsQuotes) {
      line += arg;
      continue;
    }
    line += '"';
    // Counts a run of backslashes held back until the next character is known. `a b\` is written
    // as `"a b\\"`; with a single backslash the closing quote would be read back as a literal one.
    std::size_t backslashes = 0;
    for (char c : arg) {
      if (c == '\\') {
        ++backslashes;
        continue;
      }
      // Backslashes before a quote are escaped, and so is the quote.
      line.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
      backslashes = 0;
      line += c;
    }
    // ... and so are those before the closing quote.
    line.append(backslashes * 2, '\\');
    line += '"';
  }
  return line;
}

void setCommandLine(int argc, const char* const* argv) {
  recordedArgs().assign(argv, argv + argc);
}

std::string commandLine() {
  return joinCommandLine(recordedArgs());
}

std::optional<std::string> environmentVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

void traceLine(std::string_view line) {
  std::lock_guard<std::mutex> lock(gTraceMutex);
  // The sink runs with the mutex held and the mutex is not recursive, so a sink must not call
  // traceLine or create or destroy a guard.
  if (gTraceSink) gTraceSink(line);
}

TraceSinkGuard::TraceSinkGuard(TraceSink sink) {
  std::lock_guard<std::mutex> lock(gTraceMutex);
  previous_ = std::exchange(gTraceSink, std::move(sink));
}

TraceSinkGuard::~TraceSinkGuard() {
  std::lock_guard<std::mutex> lock(gTraceMutex);
  gTraceSink = std::move(previous_);
}

}  // namespace os
