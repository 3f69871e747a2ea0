// The error log: one block of text per run-time error, appended to a file. The default error
// handler writes it; start-up sets the file (ERROR.LOG in the program folder) and may switch
// logging off. Process-wide; safe to use from any thread.
#pragma once

#include <cstddef>
#include <string>

#include "platform/xbase/clock.h"
#include "platform/xbase/error.h"

namespace xbase {

// The log file. Empty (the default) means no file is written until one is set.
void setErrorLogPath(std::string path);
std::string errorLogPath();

// Logging is on by default.
void setErrorLogging(bool on);
bool errorLogging();

// The block written for `error` at local time `when`: a header line with the time stamp, one
// "Label: text" line per field that is set, the arguments and the call stack, and a blank line.
// Every field is written on one line (control characters escaped), so text in an error cannot
// forge another block; secret arguments are written as "***".
std::string formatErrorBlock(const Error& error, const LocalDateTime& when);

// The argument at `index` (0-based) as the log and the error box write it.
std::string errorArgumentText(const Error& error, std::size_t index);

// Appends formatErrorBlock(error, clock().localNow()) to the log file when logging is on and a
// file is set. Returns whether a block was written; a file that cannot be written is skipped.
bool appendErrorLog(const Error& error);

}  // namespace xbase
