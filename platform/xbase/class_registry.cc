/*
 * Keeps a map from class name to specification and answers member lookup, instance creation and
 * ancestry questions from it. Registering or forgetting a class marks member tables stale rather
 * than rebuilding them; the next findMember or resolveMembers builds what it needs, bases first,
 * so a class may be registered before its base. The argument converters turn dynamic values into
 * typed ones for a call: they accept the kinds that fit, read NIL as a default such as 0 or null,
 * and otherwise raise a type error that names the call site and argument number.
 */
#include "platform/xbase/class_registry.h"

#include <algorithm>
#include <cmath>

#include "platform/xbase/call_stack.h"
#include "platform/xbase/error.h"
#include "platform/xbase/member_tables.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"

namespace xbase {
namespace detail {
namespace {

// Deeper chains than this are taken as a registration cycle and cut.
constexpr int kMaxDepth = 64;

struct ClassEntry {
  ClassSpec spec;
  // False when the table was never built or a registration made it stale; resolve() must run
  // before the table is read.
  bool resolved = false;
  // Own and inherited members, once resolved. Shared, so a member being called survives a
  // registration made during the call.
  std::unordered_map<Symbol, std::shared_ptr<const Member>> table;
};

std::unordered_map<Symbol, ClassEntry>& classes() {
  // Built on first use, so classes can be registered from static initializers in any order.
  static std::unordered_map<Symbol, ClassEntry> map;
  return map;
}

ClassEntry* findClass(Symbol name) {
  auto it = classes().find(name);
  // The pointer survives later insertions, since unordered_map does not move its elements when it
  // grows; erasing this class ends it.
  return it == classes().end() ? nullptr : &it->second;
}

// Whether `name` is among the bases of `entry`, registered or not.
bool derivesFrom(const ClassEntry& entry, Symbol name) {
  Symbol base = entry.spec.base;
  for (int depth = 0; !base.empty() && depth < kMaxDepth; ++depth) {
    // Compared before the lookup, so a base that is named but not yet registered still counts. The
    // depth limit ends the walk when bases form a cycle.
    if (base == name) return true;
    const ClassEntry* up = findClass(base);
    if (!up) return false;
    base = up->spec.base;
  }
  return false;
}

// Builds the class's table from its base's and its own members, once per registration state.
void resolve(ClassEntry& entry, int depth = 0) {
  if (entry.resolved) return;
  entry.table.clear();
  if (ClassEntry* base = findClass(entry.spec.base); base && depth < kMaxDepth) {
    resolve(*base, depth + 1);
    // Copies the map but shares the members: each slot points to the base's own Member object.
    entry.table = base->table;
  }
  for (const auto& [name, own] : entry.spec.members) {
    auto& slot = entry.table[name];
    // A fresh copy, because the inherited Member is shared with the base and must not change. Only
    // the parts this class supplies are replaced: if the base has a getter and a setter and this
    // class only a getter, the result pairs the new getter with the inherited setter.
    auto m = slot ? std::make_shared<Member>(*slot) : std::make_shared<Member>();
    if (own.method) m->method = own.method;
    if (own.getter) m->getter = own.getter;
    if (own.setter) m->setter = own.setter;
    slot = std::move(m);
  }
  entry.resolved = true;
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  s = trimRight(s, " \t");
  return s;
}

// Whole text a decimal number: optional sign, digits, at most one point, at least one digit.
bool isNumberText(std::string_view s) {
  // One sign at most is dropped. "-12.", ".5" and "+3" pass; ".", "1e5" and "1 2" do not.
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) s.remove_prefix(1);
  bool digit = false;
  bool point = false;
  for (char c : s) {
    if (c >= '0' && c <= '9')
      digit = true;
    else if (c == '.' && !point)
      point = true;
    else
      return false;
  }
  return digit;
}

// A number or the text of one; NIL and blank text read as 0.
double numeric(const Value& v, const CallSite& site, int number) {
  if (v.isNumber()) return v.asNumber();
  if (v.isNil()) return 0;
  if (v.isString()) {
    std::string_view text = trimBlanks(v.asString());
    if (text.empty()) return 0;
    // The whole text is checked first, so "12abc" ends in the type error instead of reaching VAL.
    if (isNumberText(text)) return VAL(text);
  }
  argumentTypeError(site, number, v);
}

// Integer part of a finite number within [min, max].
double integral(const Value& v, const CallSite& site, int number, double min, double maxPlusOne) {
  // Truncation comes before the range test: with a maximum of 255, 255.9 is accepted as 255, and
  // with a minimum of 0, -0.5 is accepted as 0.
  double n = std::trunc(numeric(v, site, number));
  // The upper bound is exclusive because the largest 64-bit integers have no exact double. 2^63 -
  // 1 rounds to 2^63, which this test rejects, so the callers' casts stay in range.
  if (!std::isfinite(n) || n < min || n >= maxPlusOne) argumentTypeError(site, number, v);
  return n;
}

}  // namespace

void registerClass(ClassSpec spec) {
  // Taken before spec is moved from; the loop below still needs it.
  Symbol name = spec.name;
  classes()[name] = ClassEntry{std::move(spec), false, {}};
  // A new or replaced class changes the tables of the classes that derive from it, and only
  // theirs: a class registered while the program runs (a grid's row class gaining fields) leaves
  // every other table built.
  for (auto& [_, entry] : classes())
    if (entry.resolved && derivesFrom(entry, name)) entry.resolved = false;
}

const std::shared_ptr<const Member>* findMember(const Object& receiver, Symbol name) {
  ClassEntry* entry = findClass(receiver.className());
  if (!entry) return nullptr;
  resolve(*entry);
  auto it = entry->table.find(name);
  // Points at the slot inside the table, which a rebuild clears. A caller that runs code able to
  // register classes must copy the shared_ptr first to keep the member alive.
  return it == entry->table.end() ? nullptr : &it->second;
}

void argumentTypeError(const CallSite& site, int number, const Value& value) {
  raiseError(Error{.kind = ErrorKind::kTypeError,
                   .subsystem = "BASE",
                   .operation = site.member.str(),
                   .className = site.className,
                   .args = {value},
                   .argNumber = number});
}

void receiverTypeError(const CallSite& site, const Object& receiver) {
  raiseError(Error{.kind = ErrorKind::kTypeError,
                   .subsystem = "BASE",
                   .operation = site.member.str(),
                   .className = site.className,
                   .description = "Receiver of class " + receiver.className().str() + " is no " +
                                  site.className.str()});
}

std::string textArg(const Value& v, const CallSite& site, int number) {
  switch (v.type()) {
    case ValueType::kString:
      return v.asString();
    case ValueType::kNil:
      return {};
    case ValueType::kSymbol:
      return v.asSymbol().str();
    case ValueType::kDate:
      return DTOC(v.asDate());
    case ValueType::kNumber: {
      const Number& n = v.number();
      // An integer prints with 0 decimals. Other numbers use their own decimals if they carry a
      // width or decimals, so width 8 with decimals 0 passes 0; with neither, -1 is passed.
      bool carried = n.width > 0 || n.decimals > 0;
      return numberToText(n.value, n.integer ? 0 : carried ? n.decimals : -1);
    }
    default:
      argumentTypeError(site, number, v);
  }
}

std::int64_t signedArg(const Value& v, const CallSite& site, int number, std::int64_t min,
                       std::int64_t max) {
  return static_cast<std::int64_t>(
      integral(v, site, number, static_cast<double>(min), static_cast<double>(max) + 1.0));
}

std::uint64_t unsignedArg(const Value& v, const CallSite& site, int number, std::uint64_t max) {
  // A minimum of 0 makes negative whole numbers a type error instead of letting them wrap in the
  // cast.
  return static_cast<std::uint64_t>(integral(v, site, number, 0.0, static_cast<double>(max) + 1.0));
}

bool logicalArg(const Value& v, const CallSite& site, int number) {
  if (v.isLogic()) return v.asLogic();
  if (v.isNil()) return false;
  // Numbers count as true unless zero, whereas text must match a word in one of the two lists
  // below or it raises the type error.
  if (v.isNumber()) return v.asNumber() != 0;
  if (v.isString()) {
    std::string word = symbolSpelling(trimBlanks(v.asString()));
    for (const char* yes : {"T", ".T.", "TRUE", "Y", ".Y.", "YES", "1"})
      if (word == yes) return true;
    // The empty word is listed, so blank text reads as false, like NIL.
    for (const char* no : {"", "F", ".F.", "FALSE", "N", ".N.", "NO", "0"})
      if (word == no) return false;
  }
  argumentTypeError(site, number, v);
}

double numberArg(const Value& v, const CallSite& site, int number) {
  return numeric(v, site, number);
}

DateText dateTextArg(const Value& v, const CallSite& site, int number) {
  // Text passes through unparsed; only dates and NIL are formatted here.
  if (v.isString()) return DateText{v.asString()};
  if (v.isDate()) return DateText{DTOC(v.asDate())};
  if (v.isNil()) return DateText{DTOC(Date())};
  argumentTypeError(site, number, v);
}

Date dateArg(const Value& v, const CallSite& site, int number) {
  if (v.isDate()) return v.asDate();
  if (v.isNil()) return Date();
  // Text is handed to CTOD as it stands, with no check here of its form.
  if (v.isString()) return CTOD(v.asString());
  argumentTypeError(site, number, v);
}

Symbol symbolArg(const Value& v, const CallSite& site, int number) {
  if (v.isSymbol()) return v.asSymbol();
  if (v.isString()) return Symbol(v.asString());
  if (v.isNil()) return Symbol();
  argumentTypeError(site, number, v);
}

Array arrayArg(const Value& v, const CallSite& site, int number) {
  if (v.isArray()) return v.asArray();
  if (v.isNil()) return Array();
  argumentTypeError(site, number, v);
}

CodeBlockRef blockArg(const Value& v, const CallSite& site, int number) {
  if (v.isCodeBlock()) return v.asCodeBlock();
  if (v.isNil()) return nullptr;
  argumentTypeError(site, number, v);
}

Object* objectArg(const Value& v, const CallSite& site, int number) {
  if (v.isObject()) return v.asObject();
  if (v.isNil()) return nullptr;
  argumentTypeError(site, number, v);
}

}  // namespace detail

void forgetClass(Symbol name) {
  detail::classes().erase(name);
  // Tables of derived classes still hold the members inherited from the erased class, so they must
  // be rebuilt. Clearing every flag costs only a rebuild at the next lookup.
  for (auto& [_, entry] : detail::classes()) entry.resolved = false;
}

bool isClassName(Symbol name) {
  return detail::findClass(name) != nullptr;
}

void resolveMembers(Symbol name) {
  if (detail::ClassEntry* entry = detail::findClass(name)) detail::resolve(*entry);
}

Value createInstance(Symbol name, std::span<const Value> args) {
  detail::ClassEntry* entry = detail::findClass(name);
  // An unknown class and one registered without a factory both give NIL, not an error.
  if (!entry || !entry->spec.factory) return Value();
  static const Symbol init("INIT");
  // Must be in place before the factory runs, so that a call stack taken during construction shows
  // the class with INIT.
  CallFrame frame(name, init);
  return entry->spec.factory(args);
}

Value createInstance(Symbol name, std::initializer_list<Value> args) {
  // The span refers to the initializer list's storage, which lasts until the call returns.
  return createInstance(name, std::span<const Value>(args.begin(), args.size()));
}

std::vector<Symbol> registeredClasses() {
  std::vector<Symbol> names;
  names.reserve(detail::classes().size());
  for (const auto& [name, _] : detail::classes()) names.push_back(name);
  // The map has no defined order; sorting makes the result independent of it.
  std::sort(names.begin(), names.end());
  return names;
}

Symbol baseClassOf(Symbol name) {
  detail::ClassEntry* entry = detail::findClass(name);
  return entry ? entry->spec.base : Symbol();
}

bool isExactly(const Object& object, Symbol name) {
  return object.className() == name;
}

bool isA(const Object& object, Symbol name) {
  Symbol cls = object.className();
  // The object's own class is tested first, then up to 64 bases. An unregistered class matches
  // only its own name, because baseClassOf() then gives the empty symbol and ends the loop.
  for (int depth = 0; depth <= detail::kMaxDepth && !cls.empty(); ++depth) {
    if (cls == name) return true;
    cls = baseClassOf(cls);
  }
  return false;
}

Symbol classNameOf(const Value& value) {
  return value.isObject() ? value.asObject()->className() : Symbol();
}

}  // namespace xbase
