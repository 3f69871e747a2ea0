/*
 * Renders a run-time error as a block of labelled text lines and appends it to a file. One
 * mutex-guarded state holds the target path and the on/off switch, and the setters, getters and
 * the append all go through it. The append builds the whole block first, then takes the lock and
 * keeps it from checking the switch until the last byte is written, so blocks from different
 * threads follow one another. Text fields, string arguments and call-stack frames pass through the
 * same escaping on their way into the block.
 */
#include "platform/xbase/error_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <mutex>

#include "platform/xbase/value.h"

namespace xbase {
namespace {

struct LogState {
  std::mutex mutex;
  std::string path;  // empty: no file
  bool on = true;
};

// Built on first use, so it also works when called during static initialization of another file.
LogState& state() {
  static LogState s;
  return s;
}

// Appends `text` with control characters and backslashes escaped, so it stays on one line.
void appendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    // Through a signed char, bytes from 0x80 up would be negative, pass the test below 0x20 and be
    // escaped; as unsigned they are copied unchanged.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      // Room for a backslash, x, two hex digits and the terminator: a line feed becomes \x0A.
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02X", u);
      out += buf;
    } else if (c == '\\') {
      // Doubling keeps a backslash that was in the text distinct from one that starts an escape.
      out += "\\\\";
    } else {
      out += c;
    }
  }
}

void appendNumber(std::string& out, double n) {
  char buf[32];
  // Gives the shortest digits that read back as the same double, whatever the locale; 0.1 is
  // written as 0.1.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
  out.append(buf, ec == std::errc() ? end : buf);
}

// Arrays are written to a limited depth and length: they may be large or contain themselves.
void appendValue(std::string& out, const Value& v, int depth) {
  switch (v.type()) {
    case ValueType::kNil:
      out += "NIL";
      return;
    case ValueType::kLogic:
      out += v.asLogic() ? ".T." : ".F.";
      return;
    case ValueType::kNumber:
      appendNumber(out, v.asNumber());
      return;
    case ValueType::kString:
      out += '"';
      appendEscaped(out, v.asString());
      out += '"';
      return;
    case ValueType::kDate:
      out += v.asDate().empty() ? std::string("D\"        \"") : "D\"" + DTOS(v.asDate()) + "\"";
      return;
    case ValueType::kSymbol:
      out += '#';
      appendEscaped(out, v.asSymbol().str());
      return;
    case ValueType::kArray: {
      constexpr std::size_t kMaxItems = 16;
      const auto& items = v.asArray().items();
      // The outermost array has depth 0, so three levels are written out; an array whose only item
      // is itself ends as {{{{...}}}}.
      if (depth >= 3) {
        out += items.empty() ? "{}" : "{...}";
        return;
      }
      out += '{';
      for (std::size_t i = 0; i < items.size() && i < kMaxItems; ++i) {
        if (i) out += ", ";
        appendValue(out, items[i], depth + 1);
      }
      if (items.size() > kMaxItems) out += ", ...";
      out += '}';
      return;
    }
    case ValueType::kObject:
      out += "Object(";
      appendEscaped(out, v.asObject()->className().str());
      out += ')';
      return;
    case ValueType::kCodeBlock:
      out += "{|| ... }";
      return;
  }
}

void line(std::string& out, std::string_view label, std::string_view text) {
  // Skipping empty text lets formatErrorBlock pass optional fields without testing them first.
  if (text.empty()) return;
  out += label;
  out += ": ";
  appendEscaped(out, text);
  out += '\n';
}

std::string_view severityText(Severity s) {
  switch (s) {
    case Severity::kWarning:
      return "warning";
    case Severity::kError:
      return "error";
    case Severity::kCatastrophic:
      return "catastrophic";
  }
  return "error";
}

}  // namespace

void setErrorLogPath(std::string path) {
  std::lock_guard lock(state().mutex);
  state().path = std::move(path);
}

std::string errorLogPath() {
  std::lock_guard lock(state().mutex);
  return state().path;
}

void setErrorLogging(bool on) {
  std::lock_guard lock(state().mutex);
  state().on = on;
}

bool errorLogging() {
  std::lock_guard lock(state().mutex);
  return state().on;
}

std::string errorArgumentText(const Error& error, std::size_t index) {
  if (index >= error.args.size()) return {};
  // Tested before the value is formatted, so a secret never enters the text.
  if (isSecretArg(error, index)) return "***";
  std::string text;
  appendValue(text, error.args[index], 0);
  return text;
}

std::string formatErrorBlock(const Error& error, const LocalDateTime& when) {
  char stamp[40];
  std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", when.year, when.month,
                when.day, when.hour, when.minute, when.second);
  std::string out = "----- ";
  out += stamp;
  out += " -----\n";
  line(out, "Description", error.description.empty() ? describe(error.kind) : error.description);
  line(out, "Severity", severityText(error.severity));
  line(out, "Subsystem", error.subsystem);
  line(out, "Operation", error.operation);
  line(out, "Class", error.className.str());
  if (!error.args.empty()) {
    out += "Arguments:\n";
    // Positions are printed from 1 while the index counts from 0: args[0] appears as "1:".
    for (std::size_t i = 0; i < error.args.size(); ++i)
      out += "  " + std::to_string(i + 1) + ": " + errorArgumentText(error, i) + '\n';
  }
  if (error.argNumber) line(out, "Argument number", std::to_string(error.argNumber));
  if (error.osCode) line(out, "OS error", std::to_string(error.osCode));
  line(out, "File", error.fileName);
  if (!error.callStack.empty()) {
    out += "Call stack:\n";
    for (const std::string& frame : error.callStack) {
      out += "  ";
      appendEscaped(out, frame);
      out += '\n';
    }
  }
  out += '\n';
  return out;
}

bool appendErrorLog(const Error& error) {
  // Formatted before locking, so other threads don't wait while the values are turned into text.
  std::string block = formatErrorBlock(error, clock().localNow());
  std::lock_guard lock(state().mutex);
  if (!state().on || state().path.empty()) return false;
  int fd = ::open(state().path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  // One write per block, so blocks of two processes sharing the log do not interleave.
  std::size_t done = 0;
  while (done < block.size()) {
    ssize_t n = ::write(fd, block.data() + done, block.size() - done);
    // An interrupted write has written nothing, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // False after a write that stopped early, though the bytes already written stay in the file.
  return done == block.size();
}

}  // namespace xbase
