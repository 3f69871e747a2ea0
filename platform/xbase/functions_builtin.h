// What the groups of built-in functions share: argument reading with the standard errors, shape
// helpers and the table entry each group lists. Internal to the function table.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/xbase/date.h"
#include "platform/xbase/error.h"
#include "platform/xbase/functions.h"
#include "platform/xbase/value.h"

namespace xbase::builtin {

inline constexpr int kMaxWidth = 255;  // widths and decimals given to STR and ROUND

// The arguments of one call, read by 1-based number. Each typed read raises a Data Type Error
// naming the function and the argument when the argument has another type (or is missing).
class Call {
 public:
  Call(std::string_view name, std::span<const Value> args) : name_(name), args_(args) {}

  std::span<const Value> args() const { return args_; }
  // Argument n is there and not NIL.
  bool has(int n) const { return n <= static_cast<int>(args_.size()) && !args_[n - 1].isNil(); }
  const Value& arg(int n) const;
  const std::string& text(int n) const;
  const Number& number(int n) const;
  double real(int n) const { return number(n).value; }
  // Truncated toward zero and clamped to the int range; NaN reads as 0.
  int integer(int n) const;
  // integer(n), raising an Argument Error when it is above `limit`.
  int atMost(int n, int limit) const;
  Date date(int n) const;

  [[noreturn]] void typeError(int n) const;
  [[noreturn]] void argumentError(int n, std::string description) const;
  [[noreturn]] void fail(ErrorKind kind, int n, std::string description = {}) const;

 private:
  std::string_view name_;        // upper-case function name, for errors
  std::span<const Value> args_;  // the call's arguments
};

// The argument shapes of a call and the values of its literal arguments, by 1-based number.
class ShapeCall {
 public:
  ShapeCall(std::span<const KeyShape> args, std::span<const std::optional<Value>> constants)
      : args_(args), constants_(constants) {}

  bool given(int n) const { return n <= static_cast<int>(args_.size()); }
  // 'U' when there is no such argument.
  KeyShape arg(int n) const;
  // The value of argument n when it is a literal, else null.
  const Value* constant(int n) const;
  // The literal number of argument n truncated to an integer; nullopt when it is no literal
  // number or out of the range of texts (beyond +-kMaxTextLength).
  std::optional<int> integer(int n) const;
  // integer(n) as a count: negative counts as 0.
  std::optional<int> count(int n) const;
  // Width of a text argument (its shape, else its literal); nullopt when not known.
  std::optional<int> textWidth(int n) const;

 private:
  std::span<const KeyShape> args_;
  std::span<const std::optional<Value>> constants_;
};

inline constexpr KeyShape kUnknownShape{};
inline constexpr KeyShape kNumberShape{'N', 0, 0};
inline constexpr KeyShape kDateShape{'D', 8, 0};
inline constexpr KeyShape kLogicShape{'L', 1, 0};
// The rule of a function whose result has one shape whatever its arguments.
template <char Type, int Width>
KeyShape constantShape(const ShapeCall&) {
  return {Type, Width, 0};
}
inline constexpr auto shapeNumber = constantShape<'N', 0>;
inline constexpr auto shapeLogic = constantShape<'L', 1>;
inline constexpr auto shapeDate = constantShape<'D', 8>;

// 'C' of that width; 'U' for nullopt.
KeyShape textShape(std::optional<int> width);

// A computed number that carries `decimals` (an integer when decimals <= 0).
Value numberValue(double value, int decimals);

struct Builtin {
  const char* name;
  int minArgs;
  int maxArgs;  // -1: any number
  Value (*call)(const Call&);
  KeyShape (*shape)(const ShapeCall&);  // null: unknown
};

std::span<const Builtin> textFunctions();
std::span<const Builtin> numberFunctions();
std::span<const Builtin> dateFunctions();

}  // namespace xbase::builtin
