/*
 * Dispatches calls, reads and writes by symbol to the members registered for an object's class.
 * Each operation first looks up the member and checks that it has the needed part (method, getter
 * or setter), then pushes a call frame, then runs that part. The lookup comes before the frame, so
 * a missing member is reported from the caller's frame.
 */
#include "platform/xbase/object_model.h"

#include <memory>

#include "platform/xbase/call_stack.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/error.h"

namespace xbase {
namespace {

using detail::Member;

[[noreturn]] void noMethod(const Object& receiver, Symbol name) {
  raiseError(Error{.kind = ErrorKind::kNoMethod,
                   .subsystem = "BASE",
                   .operation = name.str(),
                   .className = receiver.className()});
}

// The member when it has the part `part`; null otherwise.
template <typename Part>
std::shared_ptr<const Member> lookup(const Object& receiver, Symbol name, Part Member::*part) {
  // A name that exists without the wanted part counts as missing, such as a property with a getter
  // but no setter. The returned shared_ptr is a copy, so the member outlives its own call even if
  // the table changes meanwhile.
  const auto* m = detail::findMember(receiver, name);
  return m && (**m).*part ? *m : nullptr;
}

}  // namespace

bool hasMethod(const Object& receiver, Symbol method) {
  return lookup(receiver, method, &Member::method) != nullptr;
}

bool hasAccess(const Object& receiver, Symbol property) {
  return lookup(receiver, property, &Member::getter) != nullptr;
}

bool hasAssign(const Object& receiver, Symbol property) {
  return lookup(receiver, property, &Member::setter) != nullptr;
}

Value send(Object& receiver, Symbol method, std::span<const Value> args) {
  auto m = lookup(receiver, method, &Member::method);
  if (!m) noMethod(receiver, method);
  CallFrame frame(receiver.className(), method);
  return m->method(receiver, args);
}

Value sendIfPresent(Object& receiver, Symbol method, std::span<const Value> args) {
  auto m = lookup(receiver, method, &Member::method);
  // Only a missing method is tolerated; an error raised inside a method that exists still reaches
  // the caller.
  if (!m) return Value();
  CallFrame frame(receiver.className(), method);
  return m->method(receiver, args);
}

Value get(Object& receiver, Symbol property) {
  auto m = lookup(receiver, property, &Member::getter);
  if (!m) noMethod(receiver, property);
  CallFrame frame(receiver.className(), property);
  return m->getter(receiver);
}

Value set(Object& receiver, Symbol property, const Value& value) {
  auto m = lookup(receiver, property, &Member::setter);
  if (!m) noMethod(receiver, property);
  CallFrame frame(receiver.className(), property);
  m->setter(receiver, value);
  return value;
}

Value send(Object& receiver, Symbol method, std::initializer_list<Value> args) {
  // The explicit span selects the other overload; passing args as it is would call this function
  // again without end. The list's values live until the caller's full expression ends, so the span
  // stays valid throughout the call.
  return send(receiver, method, std::span<const Value>(args.begin(), args.size()));
}

Value sendIfPresent(Object& receiver, Symbol method, std::initializer_list<Value> args) {
  return sendIfPresent(receiver, method, std::span<const Value>(args.begin(), args.size()));
}

}  // namespace xbase
