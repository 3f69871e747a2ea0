/*
 * Keeps one vector of frames per thread. A CallFrame pushes on construction and its destructor
 * pops the last entry, so frames must end in reverse order of creation, as scoped locals do;
 * callStack() reads from the back.
 */
#include "platform/xbase/call_stack.h"

namespace xbase {
namespace {

struct Frame {
  std::string_view name;  // used when not empty
  Symbol className;
  Symbol method;
};

thread_local std::vector<Frame> frames;

}  // namespace

CallFrame::CallFrame(std::string_view name) {
  frames.push_back(Frame{name, {}, {}});
}

CallFrame::CallFrame(Symbol className, Symbol method) {
  frames.push_back(Frame{{}, className, method});
}

CallFrame::~CallFrame() {
  frames.pop_back();
}

std::vector<std::string> callStack() {
  std::vector<std::string> names;
  names.reserve(frames.size());
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
    if (!it->name.empty())
      names.emplace_back(it->name);
    else
      names.push_back(it->className.str() + ":" + it->method.str());
  }
  return names;
}

}  // namespace xbase
