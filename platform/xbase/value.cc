/*
 * Implements what the language does with a Value: shared arrays, object references that read NIL
 * once their object is gone, comparison, emptiness, inverted sort values and printing. The
 * comparison functions check the types first, send arrays, objects and blocks to an identity test,
 * and leave the rest to orderSameType. Array copies share one vector, and checked references share
 * one handle per object, so a change through one copy is seen by the others. Failures are raised
 * as errors and not returned.
 */
#include "platform/xbase/value.h"

#include <ostream>

#include "platform/xbase/codepage.h"
#include "platform/xbase/compare.h"
#include "platform/xbase/error.h"

namespace xbase {
namespace {

[[noreturn]] void typeError(std::string operation, std::vector<Value> args) {
  raiseError(Error{.kind = ErrorKind::kTypeError,
                   .subsystem = "BASE",
                   .operation = std::move(operation),
                   .args = std::move(args)});
}

const char* opName(CompareOp op) {
  switch (op) {
    case CompareOp::kEqual:
      return "=";
    case CompareOp::kExactEqual:
      return "==";
    case CompareOp::kNotEqual:
      return "<>";
    case CompareOp::kLess:
      return "<";
    case CompareOp::kLessEqual:
      return "<=";
    case CompareOp::kGreater:
      return ">";
    case CompareOp::kGreaterEqual:
      return ">=";
  }
  return "?";
}

template <typename T>
int threeWay(const T& a, const T& b) {
  return a < b ? -1 : b < a ? 1 : 0;
}

bool isBlankText(const std::string& s) {
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  return true;
}

// Identity of reference types; only called for two values of the same such type.
bool sameReference(const Value& a, const Value& b) {
  // type() reports a reference whose object is gone as NIL, so asObject() finds a live object here
  // and does not raise.
  switch (a.type()) {
    case ValueType::kArray:
      return a.asArray().sameAs(b.asArray());
    case ValueType::kObject:
      return a.asObject() == b.asObject();
    case ValueType::kCodeBlock:
      return a.asCodeBlock() == b.asCodeBlock();
    default:
      return false;
  }
}

bool isReference(ValueType t) {
  return t == ValueType::kArray || t == ValueType::kObject || t == ValueType::kCodeBlock;
}

// Order of two values of one orderable type, under the text rule of the order operators.
int orderSameType(const Value& a, const Value& b) {
  switch (a.type()) {
    case ValueType::kNil:
      return 0;
    case ValueType::kLogic:
      return threeWay(a.asLogic(), b.asLogic());
    case ValueType::kNumber:
      return threeWay(a.asNumber(), b.asNumber());
    case ValueType::kString:
      // The result depends on the order of the arguments, since only the length of b counts: "ABC"
      // against "AB" gives 0, "AB" against "ABC" does not.
      return compareText(a.asString(), b.asString());
    case ValueType::kDate:
      return threeWay(a.asDate(), b.asDate());
    case ValueType::kSymbol:
      return compareWhole(a.asSymbol().str(), b.asSymbol().str());
    default:
      return 0;  // not reached: callers exclude reference types
  }
}

}  // namespace

char typeLetter(ValueType type) {
  static constexpr char kLetters[] = "ULNCDSAOB";
  // The letters stand in the order of ValueType, so kNil (0) gives U and kArray (6) gives A. A new
  // type needs its letter at the same position.
  return kLetters[static_cast<int>(type)];
}

Array::Array() : items_(std::make_shared<std::vector<Value>>()) {}
Array::Array(std::size_t n) : items_(std::make_shared<std::vector<Value>>(n)) {}
Array::Array(std::initializer_list<Value> items)
    : items_(std::make_shared<std::vector<Value>>(items)) {}

Value& Array::at(std::size_t n) const {
  // Zero is tested apart because n - 1 would wrap around for an unsigned n. With 3 elements, n = 3
  // reads index 2 and n = 4 raises.
  if (n == 0 || n > items_->size())
    raiseError(Error{.kind = ErrorKind::kBound,
                     .subsystem = "BASE",
                     .operation = "array access",
                     .args = {Value(n)},
                     .argNumber = 1});
  return (*items_)[n - 1];
}

void Array::add(Value v) const {
  // Growing may move the elements, so a reference obtained from at() must not be used across add()
  // or resize().
  items_->push_back(std::move(v));
}
void Array::resize(std::size_t n) const {
  items_->resize(n);
}

Array Array::clone() const {
  Array copy;
  copy.items_->reserve(items_->size());
  // Only nested arrays are copied in depth; objects and code blocks in the copy are still the same
  // ones as in the source.
  for (const Value& v : *items_)
    copy.items_->push_back(v.isArray() ? Value(v.asArray().clone()) : v);
  return copy;
}

Object::~Object() {
  // The handle outlives the object as long as a reference holds it. Clearing its pointer is what
  // makes those references read null instead of a dangling address.
  if (handle_) handle_->object = nullptr;
}

void Object::invalidateReferences() {
  // dead_ stops checked() from making a new handle later. Owning references do not go through the
  // handle and still reach the object.
  dead_ = true;
  if (handle_) handle_->object = nullptr;
  handle_.reset();
}

ObjectRef ObjectRef::checked(Object& object) {
  if (object.dead_) return ObjectRef();
  // The handle is made on first use and then shared, so clearing one pointer reaches every checked
  // reference to this object.
  if (!object.handle_)
    object.handle_ = std::make_shared<detail::ObjectHandle>(detail::ObjectHandle{&object});
  ObjectRef ref;
  ref.handle_ = object.handle_;
  return ref;
}

Value FunctionBlock::eval(std::span<const Value> args) const {
  return function_(args);
}

CodeBlockRef makeBlock(FunctionBlock::Function function) {
  return std::make_shared<FunctionBlock>(std::move(function));
}

Object* Value::asObject() const {
  // Two cases fall through to the error: a value of another type, and a reference whose object is
  // gone.
  if (auto* ref = std::get_if<ObjectRef>(&data_))
    if (Object* o = ref->get()) return o;
  wrongType();
}

void Value::wrongType() const {
  typeError("value access", {*this});
}

bool operator==(const Value& a, const Value& b) {
  // A reference to a destroyed object has type NIL here, so it equals NIL and any other such
  // reference.
  ValueType t = a.type();
  if (t != b.type()) return false;
  if (isReference(t)) return sameReference(a, b);
  // Texts need their own test: orderSameType would also return 0 when a merely begins with b.
  if (t == ValueType::kString) return textExactEquals(a.asString(), b.asString());
  return orderSameType(a, b) == 0;
}

int compareValues(const Value& a, const Value& b) {
  ValueType t = a.type();
  if (t != b.type() || isReference(t)) typeError("compare", {a, b});
  return orderSameType(a, b);
}

bool compare(const Value& a, CompareOp op, const Value& b) {
  ValueType ta = a.type(), tb = b.type();
  bool equality =
      op == CompareOp::kEqual || op == CompareOp::kExactEqual || op == CompareOp::kNotEqual;
  if (ta != tb) {
    // Different types pass only for an equality operator with NIL on one side: NIL = 5 is false
    // and NIL <> 5 is true, while NIL < 5 and "5" = 5 raise.
    if (!equality || (ta != ValueType::kNil && tb != ValueType::kNil))
      typeError(opName(op), {a, b});
    return op == CompareOp::kNotEqual;
  }
  if (isReference(ta)) {
    if (!equality) typeError(opName(op), {a, b});
    // The inequality test flips the result: for the same array, = gives true != false, so true,
    // and <> gives true != true, so false.
    return sameReference(a, b) != (op == CompareOp::kNotEqual);
  }
  // Only texts tell == from =; for the other types both end in order == 0 below.
  if (op == CompareOp::kExactEqual && ta == ValueType::kString)
    return textExactEquals(a.asString(), b.asString());
  int order = orderSameType(a, b);
  switch (op) {
    case CompareOp::kEqual:
    case CompareOp::kExactEqual:
      return order == 0;
    case CompareOp::kNotEqual:
      return order != 0;
    case CompareOp::kLess:
      return order < 0;
    case CompareOp::kLessEqual:
      return order <= 0;
    case CompareOp::kGreater:
      return order > 0;
    case CompareOp::kGreaterEqual:
      return order >= 0;
  }
  return false;
}

bool EMPTY(const Value& v) {
  switch (v.type()) {
    case ValueType::kNil:
      return true;
    case ValueType::kLogic:
      return !v.asLogic();
    case ValueType::kNumber:
      return v.asNumber() == 0;
    case ValueType::kString:
      // A text of length zero counts as blank too, as the loop finds no character that speaks
      // against it.
      return isBlankText(v.asString());
    case ValueType::kDate:
      return v.asDate().empty();
    case ValueType::kSymbol:
      return v.asSymbol().empty();
    case ValueType::kArray:
      return v.asArray().empty();
    case ValueType::kObject:
    case ValueType::kCodeBlock:
      return false;
  }
  return false;
}

Value DESCEND(const Value& v) {
  switch (v.type()) {
    case ValueType::kString: {
      const std::string& s = v.asString();
      std::string out;
      out.reserve(s.size() + s.size() / 2);
      // The loop has no step of its own: nextChar moves pos past the character it reads.
      for (std::size_t pos = 0; pos < s.size();) {
        int code = cp1252Code(nextChar(s, pos));
        if (code < 0) code = '?';  // stored as '?' in any key
        // "A" (65) becomes 191 and "B" (66) becomes 190, which reverses their order. The mask
        // keeps the result in one byte: code 0 gives 256 and so stays 0.
        appendChar(out, cp1252Char(static_cast<unsigned char>((256 - code) & 0xFF)));
      }
      return Value(std::move(out));
    }
    case ValueType::kNumber: {
      // Working on a copy of the whole Number keeps its width, decimals and integer flag; only the
      // sign changes.
      Number n = v.number();
      n.value = -n.value;
      return Value(n);
    }
    case ValueType::kDate:
      // The result is a number, so it can be ordered against other DESCEND results but raises when
      // ordered against a date.
      return Value(-v.asDate().julian());
    case ValueType::kLogic:
      return Value(!v.asLogic());
    default:
      return Value();
  }
}

namespace {
// Nested arrays print to a limited depth, so an array that contains itself cannot recurse forever.
void print(std::ostream& out, const Value& v, int depth) {
  switch (v.type()) {
    case ValueType::kNil:
      out << "NIL";
      return;
    case ValueType::kLogic:
      out << (v.asLogic() ? ".T." : ".F.");
      return;
    case ValueType::kNumber:
      out << v.asNumber();
      return;
    case ValueType::kString:
      out << '"' << v.asString() << '"';
      return;
    case ValueType::kDate:
      out << "D\"" << DTOS(v.asDate()) << '"';
      return;
    case ValueType::kSymbol:
      out << '#' << v.asSymbol().str();
      return;
    case ValueType::kArray: {
      // The outermost array has depth 0, so eight levels are printed and an array on the ninth
      // appears as {...}.
      if (depth >= 8) {
        out << "{...}";
        return;
      }
      out << '{';
      const char* sep = "";
      for (const Value& e : v.asArray().items()) {
        out << sep;
        print(out, e, depth + 1);
        sep = ", ";
      }
      out << '}';
      return;
    }
    case ValueType::kObject:
      out << "Object(" << v.asObject()->className().str() << ')';
      return;
    case ValueType::kCodeBlock:
      out << "{|| ... }";
      return;
  }
}
}  // namespace

std::ostream& operator<<(std::ostream& out, const Value& v) {
  print(out, v, 0);
  return out;
}

}  // namespace xbase
