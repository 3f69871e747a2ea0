// A light stack of frame names for error boxes and the error log: late-bound calls, menu
// handlers and expression evaluation push a frame for as long as they run. Not a debugger stack.
// Each thread has its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/symbol.h"

namespace xbase {

// Pushes a frame for its lifetime. Frames are cheap (no text is built until a snapshot), so hot
// paths may push them.
class CallFrame {
 public:
  // A frame written as `name`. REQUIRES: the text outlives the frame (a literal, typically).
  explicit CallFrame(std::string_view name);
  // A frame written "CLASS:METHOD".
  CallFrame(Symbol className, Symbol method);
  ~CallFrame();
  CallFrame(const CallFrame&) = delete;
  CallFrame& operator=(const CallFrame&) = delete;
};

// The frame names of the calling thread, innermost first.
std::vector<std::string> callStack();

}  // namespace xbase
