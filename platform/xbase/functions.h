// The functions that expression text can call: the built-in runtime functions and the ones the
// system registers by name. Every function here is pure: none reads or writes files, runs
// programs, changes tables or compiles text.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace xbase {

// Type and width of a value as an index key sees it: 'C' text of `width` characters, 'N' number
// of `width` and `decimals`, 'D' date (width 8), 'L' logical (width 1), 'U' unknown.
struct KeyShape {
  char type = 'U';
  int width = 0;
  int decimals = 0;
};

struct FunctionDef {
  Symbol name;
  int minArgs = 0;
  int maxArgs = 0;  // -1: any number
  // Evaluates the call. Raises a run-time error on arguments of the wrong type.
  std::function<Value(std::span<const Value> args)> call;
  // The result's key shape from the shapes of the arguments; `constants` holds the value of each
  // argument that is a literal (LEFT(x, 4) needs the 4). Empty: the result shape is unknown.
  std::function<KeyShape(std::span<const KeyShape> args,
                         std::span<const std::optional<Value>> constants)>
      shape;
};

// The built-in or registered function of that name (case-insensitive), or null.
const FunctionDef* findFunction(Symbol name);

// Registers a function of the system (FND_TOKEN, report functions). A later registration of the
// same name replaces the earlier one; built-ins cannot be replaced.
// REQUIRES: def.call is set.
bool registerFunction(FunctionDef def);

// Every built-in and registered function, for listings and tests.
std::vector<const FunctionDef*> allFunctions();

}  // namespace xbase
