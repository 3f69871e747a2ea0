// Provisional: no class registers anything yet, so every lookup fails.
#include "platform/xbase/object_model.h"

#include "platform/xbase/error.h"

namespace xbase {
namespace {
[[noreturn]] void noMethod(const Object& receiver, Symbol name) {
  raiseError(Error{.kind = ErrorKind::kNoMethod, .operation = name.str(), .className = receiver.className()});
}
}  // namespace

bool hasMethod(const Object&, Symbol) { return false; }
bool hasAccess(const Object&, Symbol) { return false; }
bool hasAssign(const Object&, Symbol) { return false; }
Value send(Object& receiver, Symbol method, std::span<const Value>) { noMethod(receiver, method); }
Value sendIfPresent(Object&, Symbol, std::span<const Value>) { return Value(); }
Value get(Object& receiver, Symbol property) { noMethod(receiver, property); }
Value set(Object& receiver, Symbol property, const Value&) { noMethod(receiver, property); }

}  // namespace xbase
