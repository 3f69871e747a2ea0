/*
 * Turns a function name found in expression text into something callable. A name is looked up
 * first in a table of built-ins, made once on first use from four groups of rows, then in a
 * registry that is filled by registerFunction. Call hands the arguments to a built-in's body and
 * raises the errors for wrong types and values. ShapeCall does the matching job for the shape
 * rules, but answers with an unknown shape, null or nullopt where Call would raise. The built-in
 * table is read without a lock, since it stays as first made; the registry is used under its
 * mutex.
 */
#include "platform/xbase/functions.h"

#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/xbase/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/functions_builtin.h"

namespace xbase {
namespace builtin {

// A missing argument is reported as a type error here, so a body can ask for one without testing
// the count first. The lower end is not tested: n must be at least 1.
const Value& Call::arg(int n) const {
  if (n > static_cast<int>(args_.size())) typeError(n);
  return args_[n - 1];
}

const std::string& Call::text(int n) const {
  const Value& v = arg(n);
  if (!v.isString()) typeError(n);
  return v.asString();
}

const Number& Call::number(int n) const {
  const Value& v = arg(n);
  if (!v.isNumber()) typeError(n);
  return v.number();
}

// The bounds are tested before the cast because casting a double outside the int range is
// undefined. The clamp leaves out the lowest int, so a caller can negate the result or take its
// absolute value. -2.7 gives -2 and 3e9 gives 2147483647.
int Call::integer(int n) const {
  double d = std::trunc(real(n));
  if (std::isnan(d)) return 0;
  constexpr double kMax = std::numeric_limits<int>::max();
  if (d > kMax) return std::numeric_limits<int>::max();
  if (d < -kMax) return -std::numeric_limits<int>::max();
  return static_cast<int>(d);
}

// Negative numbers pass, since the limit is an upper one; the function that receives the result
// has to deal with them.
int Call::atMost(int n, int limit) const {
  int i = integer(n);
  if (i > limit) argumentError(n, "Argument Error: " + std::to_string(i) + " is too large");
  return i;
}

Date Call::date(int n) const {
  const Value& v = arg(n);
  if (!v.isDate()) typeError(n);
  return v.asDate();
}

void Call::typeError(int n) const {
  fail(ErrorKind::kTypeError, n);
}

void Call::argumentError(int n, std::string description) const {
  fail(ErrorKind::kArgument, n, std::move(description));
}

void Call::fail(ErrorKind kind, int n, std::string description) const {
  Error e{.kind = kind,
          .subsystem = "BASE",
          .operation = std::string(name_),
          .description = std::move(description),
          .argNumber = n};
  // A missing argument has no value to attach, so the error then carries its number alone.
  if (n >= 1 && n <= static_cast<int>(args_.size())) e.args.push_back(args_[n - 1]);
  raiseError(std::move(e));
}

KeyShape ShapeCall::arg(int n) const {
  return n <= static_cast<int>(args_.size()) ? args_[n - 1] : kUnknownShape;
}

const Value* ShapeCall::constant(int n) const {
  if (n > static_cast<int>(constants_.size()) || !constants_[n - 1]) return nullptr;
  return &*constants_[n - 1];
}

std::optional<int> ShapeCall::integer(int n) const {
  const Value* v = constant(n);
  if (!v || !v->isNumber()) return std::nullopt;
  double d = std::trunc(v->asNumber());
  // Also false for NaN; the call itself refuses counts this large.
  if (!(std::fabs(d) <= kMaxTextLength)) return std::nullopt;
  return static_cast<int>(d);
}

std::optional<int> ShapeCall::count(int n) const {
  std::optional<int> i = integer(n);
  if (i && *i < 0) return 0;
  return i;
}

// A known text shape wins over the literal. The literal is measured in characters, not bytes, to
// match the unit of KeyShape::width.
std::optional<int> ShapeCall::textWidth(int n) const {
  KeyShape s = arg(n);
  if (s.type == 'C') return s.width;
  const Value* v = constant(n);
  if (v && v->isString()) return static_cast<int>(charCount(v->asString()));
  return std::nullopt;
}

KeyShape textShape(std::optional<int> width) {
  return width ? KeyShape{'C', *width, 0} : kUnknownShape;
}

// The value is not rounded here; the decimals only say how it is to be written. The cap at
// kMaxWidth also keeps the narrowing to 16 bits in range.
Value numberValue(double value, int decimals) {
  if (decimals <= 0) return Value(Number{value, true, 0, 0});
  return Value(Number{value, false, 0, static_cast<std::int16_t>(std::min(decimals, kMaxWidth))});
}

namespace {

// EMPTY, DESCEND and VALTYPE take any type.

Value callEmpty(const Call& c) {
  return Value(EMPTY(c.arg(1)));
}

Value callDescend(const Call& c) {
  return DESCEND(c.arg(1));
}

Value callValtype(const Call& c) {
  return Value(std::string(1, c.arg(1).typeLetter()));
}

// DESCEND of a date is a number (the negative day number), of a text a text as wide.
KeyShape shapeDescend(const ShapeCall& s) {
  KeyShape a = s.arg(1);
  // A date-time field counts as its date, so it becomes a number too. Other types keep the shape
  // they came with.
  return a.type == 'D' || a.type == 'T' ? kNumberShape : a;
}

constexpr Builtin kGeneral[] = {
    {"EMPTY", 1, 1, callEmpty, shapeLogic},
    {"DESCEND", 1, 1, callDescend, shapeDescend},
    {"VALTYPE", 1, 1, callValtype, constantShape<'C', 1>},
};

}  // namespace
}  // namespace builtin

namespace {

using builtin::Builtin;

void checkCount(std::string_view name, int min, int max, std::size_t count) {
  int n = static_cast<int>(count);
  // A negative max lifts the upper bound. LEFT has 2 and 2, so with one argument it fails here
  // before its body runs.
  if (n >= min && (max < 0 || n <= max)) return;
  raiseError(Error{.kind = ErrorKind::kArgument,
                   .subsystem = "BASE",
                   .operation = std::string(name),
                   .description = "Argument Error: " + std::string(name) + " called with " +
                                  std::to_string(n) + " argument(s)"});
}

FunctionDef makeDef(const Builtin& b) {
  FunctionDef def;
  def.name = Symbol(b.name);
  def.minArgs = b.minArgs;
  def.maxArgs = b.maxArgs;
  std::string_view name = def.name.name();  // interned, lives as long as the process
  // The counts, name and body are captured by value, so the closure does not depend on the row `b`
  // staying alive.
  def.call = [min = b.minArgs, max = b.maxArgs, name, body = b.call](std::span<const Value> args) {
    checkCount(name, min, max, args.size());
    return body(builtin::Call(name, args));
  };
  // Without a rule def.shape stays empty, which callers read as an unknown shape.
  if (b.shape) {
    def.shape = [rule = b.shape](std::span<const KeyShape> args,
                                 std::span<const std::optional<Value>> constants) {
      return rule(builtin::ShapeCall(args, constants));
    };
  }
  return def;
}

using Table = std::unordered_map<Symbol, std::unique_ptr<const FunctionDef>>;

const Table& builtins() {
  // A local static is initialised once even when several threads arrive together, and it is const
  // afterwards.
  static const Table table = [] {
    Table t;
    for (auto group : {std::span<const Builtin>(builtin::kGeneral), builtin::textFunctions(),
                       builtin::numberFunctions(), builtin::dateFunctions()}) {
      for (const Builtin& b : group) {
        auto def = std::make_unique<const FunctionDef>(makeDef(b));
        Symbol name = def->name;
        t.emplace(name, std::move(def));
      }
    }
    return t;
  }();
  return table;
}

// Registered functions. Replaced definitions are kept, since compiled expressions point at them.
struct Registry {
  std::mutex mutex;
  std::unordered_map<Symbol, const FunctionDef*> current;
  // Owns the definitions that `current` points at. Nothing is removed from it, so the list grows
  // with each successful registration.
  std::vector<std::unique_ptr<const FunctionDef>> all;
};

Registry& registry() {
  static Registry r;
  return r;
}

bool isEvaluatorForm(Symbol name) {
  static const Symbol forms[] = {Symbol("IF"), Symbol("IIF"), Symbol("DELETED"), Symbol("RECNO")};
  for (Symbol f : forms)
    if (f == name) return true;
  return false;
}

}  // namespace

ShapeRule fixedShape(KeyShape shape) {
  return
      [shape](std::span<const KeyShape>, std::span<const std::optional<Value>>) { return shape; };
}

const FunctionDef* findFunction(Symbol name) {
  const Table& table = builtins();
  if (auto it = table.find(name); it != table.end()) return it->second.get();
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.current.find(name);
  // The pointer may be used after the lock is released, because `all` goes on owning the
  // definition.
  return it == r.current.end() ? nullptr : it->second;
}

bool registerFunction(FunctionDef def) {
  if (def.name.empty() || !def.call || isEvaluatorForm(def.name) || builtins().contains(def.name))
    return false;
  auto wrapped = std::make_unique<FunctionDef>(std::move(def));
  // The given body is moved into the closure before the closure takes its place, so the wrapper
  // calls that body and not itself. The shape rule stays as the caller set it.
  wrapped->call = [body = std::move(wrapped->call), name = wrapped->name.name(),
                   min = wrapped->minArgs, max = wrapped->maxArgs](std::span<const Value> args) {
    checkCount(name, min, max, args.size());
    return body(args);
  };
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.current[wrapped->name] = wrapped.get();
  r.all.push_back(std::move(wrapped));
  return true;
}

// Built-ins come first, but within both parts the order is that of a hash map. Definitions that
// were replaced are left out.
std::vector<const FunctionDef*> allFunctions() {
  std::vector<const FunctionDef*> out;
  for (const auto& [name, def] : builtins()) out.push_back(def.get());
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  for (const auto& [name, def] : r.current) out.push_back(def);
  return out;
}

NumberLayout layoutOf(const Number& n) {
  NumberShape shape{.integer = n.integer};
  // A width above 0 marks a field value, where 0 decimals is a real setting and is passed on. For
  // a computed number 0 means that none are carried, so shape.decimals is left alone and
  // defaultLayout decides.
  if (n.width > 0) {
    shape.fieldWidth = n.width;
    shape.fieldDecimals = n.decimals;
  } else if (n.decimals > 0) {
    shape.decimals = n.decimals;
  }
  return defaultLayout(shape);
}

}  // namespace xbase
