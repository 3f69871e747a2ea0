// The functions that expression text can call: the built-in runtime functions and the ones the
// system registers by name. Every function here is pure: none reads or writes files, runs
// programs, changes tables or compiles text (there is no macro operator, no FILE(), no RUN), so
// text from configuration files, layout files or users can only fail, never act.
//
// Built-ins: LEN LEFT RIGHT SUBSTR TRIM RTRIM LTRIM ALLTRIM UPPER LOWER PROPER PADR PADL PADC
// REPLICATE SPACE AT RAT STRTRAN STUFF CHR ASC ISDIGIT ISALPHA ISUPPER, EMPTY DESCEND VALTYPE,
// VAL STR ROUND INT MOD ABS MIN MAX TRANSFORM, DTOS STOD DTOC CTOD DAY MONTH YEAR DOW CDOW CMONTH
// DATE TIME SECONDS. IF/IIF, DELETED() and RECNO() are forms of the evaluator, not functions.
//
// A call with too few or too many arguments raises an Argument Error; an argument of the wrong
// type a Data Type Error naming the argument (Error::argNumber). NIL in an optional place counts
// as omitted. Widths and decimals given to STR and ROUND are limited to 255 and texts built by
// SPACE, REPLICATE, PADR/PADL/PADC, STRTRAN and STUFF to kMaxTextLength characters (an Argument
// Error otherwise), so text read from a file cannot exhaust memory through them.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/xbase/numbers.h"
#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace xbase {

// The longest text, in characters, that SPACE, REPLICATE, PADR/PADL/PADC, STRTRAN and STUFF
// build.
inline constexpr int kMaxTextLength = 1 << 20;

// Type and width of a value as an index key sees it: 'C' text of `width` characters, 'N' number,
// 'D' date (width 8), 'T' a date-time field (width 8; its value is the date), 'L' logical
// (width 1), 'U' unknown.
// For 'N', width > 0 is the layout of a numeric field (width and decimals), which STR keeps;
// width 0 is a computed number that carries `decimals` (0: an integer or not known), which STR
// lays out 10 wide, or 11 + decimals with decimals.
struct KeyShape {
  char type = 'U';
  int width = 0;
  int decimals = 0;

  friend bool operator==(const KeyShape&, const KeyShape&) = default;
};

using ShapeRule = std::function<KeyShape(std::span<const KeyShape> args,
                                         std::span<const std::optional<Value>> constants)>;

struct FunctionDef {
  Symbol name;
  int minArgs = 0;
  int maxArgs = 0;  // -1: any number
  // Evaluates the call. Raises a run-time error on arguments of the wrong type.
  std::function<Value(std::span<const Value> args)> call;
  // The result's key shape from the shapes of the arguments; `constants` holds the value of each
  // argument that is a literal (LEFT(x, 4) needs the 4). Empty: the result shape is unknown.
  // `constants` has one entry per argument.
  ShapeRule shape;
};

// A shape rule for a function whose result always has one shape (a UDF's declared key width:
// fixedShape({'C', 20}) for FND_TOKEN).
ShapeRule fixedShape(KeyShape shape);

// The built-in or registered function of that name (case-insensitive), or null. The definition
// stays valid for the life of the process, also after its name is registered again.
const FunctionDef* findFunction(Symbol name);

// Registers a function of the system (FND_TOKEN, report functions). A later registration of the
// same name replaces the earlier one; built-ins and the evaluator's forms (IF, IIF, DELETED,
// RECNO) cannot be replaced: false then, and for an empty name or call. The registered call is
// wrapped so that minArgs/maxArgs are checked like a built-in's.
bool registerFunction(FunctionDef def);

// Every built-in and registered function, for listings and tests.
std::vector<const FunctionDef*> allFunctions();

// The layout STR gives a number value without a width: a field value keeps its field's width
// and decimals, an integer is 10 wide, another number 10 + 1 + the decimals it carries (the
// process default when it carries none). Also the layout TRANSFORM starts from.
NumberLayout layoutOf(const Number& n);

}  // namespace xbase
