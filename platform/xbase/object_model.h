// Calls by name: methods and readable/writable properties of objects looked up by symbol at run
// time, as the system's windows and the expression evaluator call each other. Classes register
// their members in class_registry.h. A call by name pushes a "CLASS:NAME" frame on the call stack
// while it runs; set returns the value it was given, whatever the setter returns.
#pragma once

#include <initializer_list>
#include <span>

#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace xbase {

bool hasMethod(const Object& receiver, Symbol method);
bool hasAccess(const Object& receiver, Symbol property);  // readable property
bool hasAssign(const Object& receiver, Symbol property);  // writable property

// Calls the method; raises a kNoMethod error when the receiver has none of that name.
Value send(Object& receiver, Symbol method, std::span<const Value> args = {});
// Calls the method when the receiver has it; otherwise does nothing and returns NIL.
Value sendIfPresent(Object& receiver, Symbol method, std::span<const Value> args = {});
// Reads / writes a property; raise a kNoMethod error when the receiver has no such property.
Value get(Object& receiver, Symbol property);
Value set(Object& receiver, Symbol property, const Value& value);

// The same with the arguments written in place: send(window, Symbol("SETKEY"), {key, 1}).
Value send(Object& receiver, Symbol method, std::initializer_list<Value> args);
Value sendIfPresent(Object& receiver, Symbol method, std::initializer_list<Value> args);

}  // namespace xbase
