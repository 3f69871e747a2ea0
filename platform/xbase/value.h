// The dynamically typed value of table fields, control values, the global store, evaluated
// expressions and calls by name. Typed C++ is used everywhere else.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/xbase/date.h"
#include "platform/xbase/symbol.h"

namespace xbase {

class Value;

// In the order of Value's alternatives.
enum class ValueType : std::uint8_t {
  kNil,
  kLogic,
  kNumber,
  kString,
  kDate,
  kSymbol,
  kArray,
  kObject,
  kCodeBlock,
};

// U, L, N, C, D, S, A, O, B.
char typeLetter(ValueType type);

struct Number {
  double value = 0;
  bool integer = false;  // written without a decimal part (an integer literal or count)
  // width > 0: read from a numeric field of that width and decimals (number-to-text keeps them).
  // width == 0: a computed number; decimals > 0 then says how many decimals it was written with,
  // 0 that the process default applies to a non-integer.
  std::int16_t width = 0;
  std::int16_t decimals = 0;
};

// A shared, growable array. Copying an Array (or a Value holding one) shares the elements, as
// arrays are references in the language; clone() makes an independent copy. Element access is
// 1-based. Like a shared pointer, a const Array still gives write access to its elements. An
// array that contains itself is never freed.
class Array {
 public:
  Array();                        // a new, empty array
  explicit Array(std::size_t n);  // a new array of n NILs
  Array(std::initializer_list<Value> items);

  std::size_t size() const;
  bool empty() const;
  // Element n, 1-based. Raises a Bound Error when n is 0 or past the end.
  Value& at(std::size_t n) const;
  void add(Value v) const;
  // New elements are NIL.
  void resize(std::size_t n) const;
  // The elements, 0-based, for C++ loops.
  std::vector<Value>& items() const { return *items_; }

  // A new array with copies of the elements; nested arrays are cloned too.
  Array clone() const;
  bool sameAs(const Array& other) const { return items_ == other.items_; }

 private:
  std::shared_ptr<std::vector<Value>> items_;  // never null
};

class Object;

namespace detail {
struct ObjectHandle {
  Object* object;  // null once the object is destroyed
};
}  // namespace detail

// Base of every platform or system object a Value can refer to. However the object is owned,
// checked references to it (ObjectRef::checked) read null once it is destroyed. Copying an object
// makes a new object with its own identity. Objects and their references belong to one thread.
class Object {
 public:
  Object() = default;
  Object(const Object&) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  // The most-derived class name, used by class tests and calls by name.
  virtual Symbol className() const = 0;

  // Ends the object's life for the language before the C++ object goes (a destroyed window that
  // C++ code still holds): checked references read NIL from now on, also ones made later.
  void invalidateReferences();
  bool referencesInvalidated() const { return dead_; }

 private:
  friend class ObjectRef;
  std::shared_ptr<detail::ObjectHandle> handle_;  // made by the first checked reference
  bool dead_ = false;                             // invalidateReferences() was called
};

// A reference to an Object: either owning (keeps it alive) or checked (does not; reads null once
// the object is destroyed).
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(std::shared_ptr<Object> owner) : owner_(std::move(owner)) {}
  static ObjectRef checked(Object& object);

  // The object, or null for an empty reference and a checked one whose object is gone.
  Object* get() const {
    if (owner_) return owner_.get();
    return handle_ ? handle_->object : nullptr;
  }
  bool owning() const { return owner_ != nullptr; }

 private:
  std::shared_ptr<Object> owner_;
  std::shared_ptr<detail::ObjectHandle> handle_;
};

// Something callable with values: a block compiled from text or a wrapped C++ callable.
class CodeBlock {
 public:
  virtual ~CodeBlock() = default;
  // Evaluates the block with its arguments. A block reads missing arguments as NIL.
  virtual Value eval(std::span<const Value> args) const = 0;
  template <typename... Args>
  Value operator()(Args&&... args) const;
};
using CodeBlockRef = std::shared_ptr<const CodeBlock>;

// A code block around a C++ callable.
class FunctionBlock final : public CodeBlock {
 public:
  using Function = std::function<Value(std::span<const Value>)>;
  explicit FunctionBlock(Function function) : function_(std::move(function)) {}
  Value eval(std::span<const Value> args) const override;

 private:
  Function function_;
};
CodeBlockRef makeBlock(FunctionBlock::Function function);

template <typename T>
concept ValueInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
                       !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
                       !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

class Value {
 public:
  Value() = default;  // NIL
  Value(bool b) : data_(b) {}
  template <ValueInteger I>
  Value(I i) : data_(Number{static_cast<double>(i), true, 0, 0}) {}
  template <std::floating_point F>
  Value(F f) : data_(Number{static_cast<double>(f), false, 0, 0}) {}
  Value(Number n) : data_(n) {}
  Value(std::string s) : data_(std::move(s)) {}
  Value(std::string_view s) : data_(std::string(s)) {}
  Value(const char* s) : data_(std::string(s)) {}
  Value(Date d) : data_(d) {}
  Value(Symbol s) : data_(s) {}
  Value(Array a) : data_(std::move(a)) {}
  Value(ObjectRef o) : data_(std::move(o)) {}
  template <std::derived_from<Object> T>
  Value(std::shared_ptr<T> o) : data_(ObjectRef(std::shared_ptr<Object>(std::move(o)))) {}
  Value(CodeBlockRef b) : data_(std::move(b)) {}

  // A checked reference to `object`: reads NIL once the object is destroyed.
  static Value checked(Object& object) { return Value(ObjectRef::checked(object)); }

  // The type; an object reference whose object is gone is NIL.
  ValueType type() const {
    auto t = static_cast<ValueType>(data_.index());
    if (t == ValueType::kObject && !std::get_if<ObjectRef>(&data_)->get()) return ValueType::kNil;
    return t;
  }
  char typeLetter() const { return xbase::typeLetter(type()); }
  bool isNil() const { return type() == ValueType::kNil; }
  bool isLogic() const { return data_.index() == 1; }
  bool isNumber() const { return data_.index() == 2; }
  bool isString() const { return data_.index() == 3; }
  bool isDate() const { return data_.index() == 4; }
  bool isSymbol() const { return data_.index() == 5; }
  bool isArray() const { return data_.index() == 6; }
  bool isObject() const { return type() == ValueType::kObject; }
  bool isCodeBlock() const { return data_.index() == 8; }

  // Typed reads. Each raises a Data Type Error when the value has another type.
  bool asLogic() const { return get<bool>(); }
  double asNumber() const { return get<Number>().value; }
  const Number& number() const { return get<Number>(); }
  const std::string& asString() const { return get<std::string>(); }
  Date asDate() const { return get<Date>(); }
  Symbol asSymbol() const { return get<Symbol>(); }
  const Array& asArray() const { return get<Array>(); }
  // Never null: a reference whose object is gone raises like any other non-object.
  Object* asObject() const;
  const CodeBlockRef& asCodeBlock() const { return get<CodeBlockRef>(); }

  // The object as a T, or null when this is no live object of that class.
  template <typename T>
  T* objectAs() const {
    auto* ref = std::get_if<ObjectRef>(&data_);
    return ref ? dynamic_cast<T*>(ref->get()) : nullptr;
  }
  // Element n (1-based) of an array value; raises when this is no array or n is out of range.
  Value& at(std::size_t n) const { return asArray().at(n); }
  // Evaluates a code-block value; raises when this is no code block.
  Value eval(std::span<const Value> args = {}) const { return asCodeBlock()->eval(args); }

  // C++ equality (tests, containers): the same type and equal by `==`, arrays, objects and
  // blocks by identity. Never raises; different types are simply unequal.
  friend bool operator==(const Value& a, const Value& b);

 private:
  template <typename T>
  const T& get() const {
    if (auto* p = std::get_if<T>(&data_)) return *p;
    wrongType();
  }
  [[noreturn]] void wrongType() const;

  std::variant<std::monostate, bool, Number, std::string, Date, Symbol, Array, ObjectRef,
               CodeBlockRef>
      data_;
};

std::ostream& operator<<(std::ostream& out, const Value& v);

// The relational operators of the language.
enum class CompareOp {
  kEqual,       // =   texts: `a` begins with `b`; an empty `b` matches only an empty `a`
  kExactEqual,  // ==  texts: same characters and length
  kNotEqual,    // <>, !=, #: not `=`
  kLess,        // <, <=, >, >=: texts compare over the length of `b` only
  kLessEqual,
  kGreater,
  kGreaterEqual,
};

// Applies a relational operator. Numbers compare numerically, dates by value (the empty date
// lowest), logicals FALSE < TRUE, symbols by name; texts by the rules of compare.h. NIL equals
// only NIL and may be tested for (in)equality against any type. Arrays, objects and code blocks
// are equal only to themselves and cannot be ordered. Any other mix of types raises a Data Type
// Error.
bool compare(const Value& a, CompareOp op, const Value& b);
// Three-way order of two values of one type, as used by the order operators: <0, 0 or >0.
// Raises a Data Type Error for different types and for types without an order.
int compareValues(const Value& a, const Value& b);

// True for NIL, FALSE, 0, a text of blanks only (tabs, CR and LF count as blanks), the empty
// date, the empty symbol, an empty array and an object reference whose object is gone.
bool EMPTY(const Value& v);
// A value whose ascending order is the descending order of v: texts get each Windows-1252 code
// inverted (256 - code), numbers their negative, dates the negative Julian day number as a
// number, logicals their negation. Other types give NIL.
Value DESCEND(const Value& v);

// Out of line: the element type must be complete.
inline std::size_t Array::size() const {
  return items_->size();
}
inline bool Array::empty() const {
  return items_->empty();
}

template <typename... Args>
Value CodeBlock::operator()(Args&&... args) const {
  if constexpr (sizeof...(Args) == 0) {
    return eval({});
  } else {
    const Value argv[] = {Value(std::forward<Args>(args))...};
    return eval(argv);
  }
}

}  // namespace xbase
