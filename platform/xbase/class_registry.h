// Classes known by name: the members each class offers to calls by name (object_model.h), the
// factory that creates an object from its class name, and the class tests.
//
// A class registers once, usually from its folder's start-up registration function (static
// registration objects in a static library may be dropped by the linker):
//
//   defineClass<ShellWindow>("SHELLWINDOW")
//       .inherits("WINDOW")
//       .constructor<Object*>()
//       .method("REGISTERCHILD", &ShellWindow::registerChild)
//       .access("GETCUREDITFIELD", &ShellWindow::curEditField)
//       .assign("DSELECTED", &ShellWindow::setSelected)
//       .property("LSENDFROMBUTTON", &ShellWindow::sendFromButton_);
//
// The definition is registered when the statement ends. A subclass's table extends its base's;
// a member of the same name overrides the base's (method, read and write separately). Each
// registered class must return its registered name from Object::className(), the name its
// members are found by; it runs on every call by name, so it should return a static Symbol.
//
// Arguments are handed over as the declared parameter types; a value a type does not accept
// raises a Data Type Error naming the argument number. Missing arguments arrive as NIL, extra
// ones are ignored.
//   std::string, std::string_view  text; a symbol's name, a number's text, a date by DTOC; NIL ""
//   signed and unsigned integers    a number or the text of one, fraction dropped, in the type's
//                                   range; NIL and blank text 0
//   bool                            a logical; a number (not 0); text T .T. TRUE Y YES 1 or
//                                   F .F. FALSE N NO 0 or blank; NIL false
//   double                          a number or the text of one; NIL and blank text 0
//   DateText                        a date by DTOC, a text unchanged, NIL the empty date's text
//   Date                            a date; a text by CTOD; NIL the empty date
//   Symbol, Array, CodeBlockRef     the same type; a text for a symbol; NIL empty
//   pointers to Object classes      an object of that class; NIL null
//   Value                           as it is
// A method declared with one std::span<const Value> parameter receives the arguments as they are.
// Results: void gives NIL, DateText its text, a pointer to an object a checked reference (NIL for
// null), anything else the Value made from it.
//
// Registration and lookups belong to the GUI thread.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/xbase/date.h"
#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace xbase {

// Parameter type "date as text": a date argument arrives as DTOC text in the date format in
// force, a text arrives unchanged, NIL as the empty date's text.
struct DateText {
  std::string text;
};

// True when `name` is a registered class (with or without a factory).
bool isClassName(Symbol name);
// A new object of the class `name`, made by its factory from `args`; NIL when no class of that
// name is registered or it has no factory. Arguments convert as for methods.
Value createInstance(Symbol name, std::span<const Value> args = {});
Value createInstance(Symbol name, std::initializer_list<Value> args);
// Every registered class name, in alphabetical order.
std::vector<Symbol> registeredClasses();
// Forgets the class `name`, so that it counts as not there; for tests that stand a class in for
// another folder's and must leave the registry as they found it.
void forgetClass(Symbol name);
// The registered base class of `name`; the empty symbol for none or an unregistered class.
Symbol baseClassOf(Symbol name);

// Exact class test: the object's most-derived class name is `name` (a subclass does not count).
bool isExactly(const Object& object, Symbol name);
// Is-a test: the object's class is `name` or is registered as inheriting from it, directly or
// not.
bool isA(const Object& object, Symbol name);
// The most-derived class name of an object value; the empty symbol for any other value.
Symbol classNameOf(const Value& value);

namespace detail {

using MethodFn = std::function<Value(Object& self, std::span<const Value> args)>;
using GetterFn = std::function<Value(Object& self)>;
using SetterFn = std::function<void(Object& self, const Value& value)>;
using FactoryFn = std::function<Value(std::span<const Value> args)>;

// What one name stands for in a class: any of a method, a read and a write accessor.
struct Member {
  MethodFn method;
  GetterFn getter;
  SetterFn setter;
};

struct ClassSpec {
  Symbol name;
  Symbol base;  // empty: no registered base
  std::unordered_map<Symbol, Member> members;
  FactoryFn factory;
};

// Adds a class, replacing an earlier one of the same name.
void registerClass(ClassSpec spec);
// The member `name` of the receiver's class, its own or inherited; null when there is none.
// The pointer is valid until the next registration; a copy of the shared member stays valid.
const std::shared_ptr<const Member>* findMember(const Object& receiver, Symbol name);

// Names an argument in a conversion error.
struct CallSite {
  Symbol className;
  Symbol member;
};

[[noreturn]] void argumentTypeError(const CallSite& site, int number, const Value& value);
[[noreturn]] void receiverTypeError(const CallSite& site, const Object& receiver);

// Each converts argument `number` (1-based) or raises a Data Type Error naming it.
std::string textArg(const Value& v, const CallSite& site, int number);
std::int64_t signedArg(const Value& v, const CallSite& site, int number, std::int64_t min,
                       std::int64_t max);
std::uint64_t unsignedArg(const Value& v, const CallSite& site, int number, std::uint64_t max);
bool logicalArg(const Value& v, const CallSite& site, int number);
double numberArg(const Value& v, const CallSite& site, int number);
DateText dateTextArg(const Value& v, const CallSite& site, int number);
Date dateArg(const Value& v, const CallSite& site, int number);
Symbol symbolArg(const Value& v, const CallSite& site, int number);
Array arrayArg(const Value& v, const CallSite& site, int number);
CodeBlockRef blockArg(const Value& v, const CallSite& site, int number);
// Null for NIL (and a checked reference whose object is gone).
Object* objectArg(const Value& v, const CallSite& site, int number);

template <typename T>
inline constexpr bool kUnsupported = false;

// A parameter is held as its plain type; string views are held as strings.
template <typename P>
using Held = std::conditional_t<std::same_as<std::remove_cvref_t<P>, std::string_view>, std::string,
                                std::remove_cvref_t<P>>;

template <typename P>
P convertArg(const Value& v, const CallSite& site, int number) {
  if constexpr (std::same_as<P, Value>) {
    return v;
  } else if constexpr (std::same_as<P, std::string>) {
    return textArg(v, site, number);
  } else if constexpr (std::same_as<P, bool>) {
    return logicalArg(v, site, number);
  } else if constexpr (ValueInteger<P> && std::is_signed_v<P>) {
    return static_cast<P>(
        signedArg(v, site, number, std::numeric_limits<P>::min(), std::numeric_limits<P>::max()));
  } else if constexpr (ValueInteger<P>) {
    return static_cast<P>(unsignedArg(v, site, number, std::numeric_limits<P>::max()));
  } else if constexpr (std::floating_point<P>) {
    return static_cast<P>(numberArg(v, site, number));
  } else if constexpr (std::same_as<P, DateText>) {
    return dateTextArg(v, site, number);
  } else if constexpr (std::same_as<P, Date>) {
    return dateArg(v, site, number);
  } else if constexpr (std::same_as<P, Symbol>) {
    return symbolArg(v, site, number);
  } else if constexpr (std::same_as<P, Array>) {
    return arrayArg(v, site, number);
  } else if constexpr (std::same_as<P, CodeBlockRef>) {
    return blockArg(v, site, number);
  } else if constexpr (std::is_pointer_v<P> &&
                       std::derived_from<std::remove_cv_t<std::remove_pointer_t<P>>, Object>) {
    Object* object = objectArg(v, site, number);
    if (!object) return nullptr;
    if (auto* typed = dynamic_cast<P>(object)) return typed;
    argumentTypeError(site, number, v);
  } else {
    static_assert(kUnsupported<P>, "unsupported parameter type for a call by name");
  }
}

template <typename R>
Value resultValue(R&& r) {
  using Plain = std::remove_cvref_t<R>;
  if constexpr (std::same_as<Plain, DateText>) {
    return Value(std::move(r.text));
  } else if constexpr (std::is_pointer_v<Plain> &&
                       std::derived_from<std::remove_cv_t<std::remove_pointer_t<Plain>>, Object>) {
    return r ? Value::checked(*r) : Value();
  } else {
    return Value(std::forward<R>(r));
  }
}

template <typename... A>
struct TypeList {};

// Return and parameter types of member function pointers and of call operators.
template <typename F>
struct Signature;
template <typename R, typename C, typename... A>
struct Signature<R (C::*)(A...)> {
  using Result = R;
  using Params = TypeList<A...>;
};
template <typename R, typename C, typename... A>
struct Signature<R (C::*)(A...) const> : Signature<R (C::*)(A...)> {};
template <typename R, typename C, typename... A>
struct Signature<R (C::*)(A...) noexcept> : Signature<R (C::*)(A...)> {};
template <typename R, typename C, typename... A>
struct Signature<R (C::*)(A...) const noexcept> : Signature<R (C::*)(A...)> {};

template <typename R, typename... A, typename Call>
Value invokeConverted(TypeList<A...>, Call&& call, std::span<const Value> args,
                      const CallSite& site) {
  if constexpr (sizeof...(A) == 1 &&
                (std::same_as<std::remove_cvref_t<A>, std::span<const Value>> && ...)) {
    if constexpr (std::is_void_v<R>) {
      call(args);
      return Value();
    } else {
      return resultValue(call(args));
    }
  } else {
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
      const Value nil;
      // Braced initialisation converts the arguments in order, so the first bad one is named.
      std::tuple<Held<A>...> converted{
          convertArg<Held<A>>(I < args.size() ? args[I] : nil, site, int(I) + 1)...};
      if constexpr (std::is_void_v<R>) {
        std::apply(call, std::move(converted));
        return Value();
      } else {
        return resultValue(std::apply(call, std::move(converted)));
      }
    }
    (std::index_sequence_for<A...>{});
  }
}

// The receiver as a T; raises when the object is of another class than its name claims.
template <typename T>
T& receiverAs(Object& self, const CallSite& site) {
  if (auto* typed = dynamic_cast<T*>(&self)) return *typed;
  receiverTypeError(site, self);
}

template <typename List>
struct DropFirst;
template <typename First, typename... A>
struct DropFirst<TypeList<First, A...>> {
  using Rest = TypeList<A...>;
};

// A member function pointer of T, or a callable taking (T&, params...).
template <typename T, typename F>
MethodFn makeMethod(F fn, CallSite site) {
  if constexpr (std::is_member_function_pointer_v<F>) {
    using Sig = Signature<F>;
    return [fn, site](Object& self, std::span<const Value> args) {
      T& object = receiverAs<T>(self, site);
      return invokeConverted<typename Sig::Result>(
          typename Sig::Params{},
          [&](auto&&... a) -> decltype(auto) {
            return (object.*fn)(std::forward<decltype(a)>(a)...);
          },
          args, site);
    };
  } else {
    using Sig = Signature<decltype(&F::operator())>;
    return [fn, site](Object& self, std::span<const Value> args) {
      T& object = receiverAs<T>(self, site);
      return invokeConverted<typename Sig::Result>(
          typename DropFirst<typename Sig::Params>::Rest{},
          [&](auto&&... a) -> decltype(auto) {
            return fn(object, std::forward<decltype(a)>(a)...);
          },
          args, site);
    };
  }
}

}  // namespace detail

// Collects the members of class T registered as `name`; registers them when the statement that
// made it ends. See the top of this file.
template <std::derived_from<Object> T>
class ClassDef {
 public:
  explicit ClassDef(std::string_view name) { spec_.name = Symbol(name); }
  ~ClassDef() { detail::registerClass(std::move(spec_)); }
  ClassDef(const ClassDef&) = delete;
  ClassDef& operator=(const ClassDef&) = delete;

  // The registered class whose members this one inherits. REQUIRES: T derives from the C++ class
  // registered under that name.
  ClassDef& inherits(std::string_view baseName) {
    spec_.base = Symbol(baseName);
    return *this;
  }

  // A method: a member function of T or a callable taking (T&, params...).
  template <typename F>
  ClassDef& method(std::string_view name, F fn) {
    Symbol sym(name);
    member(sym).method = detail::makeMethod<T>(fn, {spec_.name, sym});
    return *this;
  }

  // A read accessor: a member function of T without parameters, or a callable taking (T&).
  template <typename F>
  ClassDef& access(std::string_view name, F getter) {
    Symbol sym(name);
    auto call = detail::makeMethod<T>(getter, {spec_.name, sym});
    member(sym).getter = [call](Object& self) { return call(self, {}); };
    return *this;
  }

  // A write accessor: a member function of T with one parameter, or a callable taking (T&, p).
  // Whatever it returns, a write by name returns the value it was given.
  template <typename F>
  ClassDef& assign(std::string_view name, F setter) {
    Symbol sym(name);
    auto call = detail::makeMethod<T>(setter, {spec_.name, sym});
    member(sym).setter = [call](Object& self, const Value& v) { call(self, std::span(&v, 1)); };
    return *this;
  }

  // A data member readable and writable by name.
  template <typename M>
  ClassDef& property(std::string_view name, M T::*field) {
    Symbol sym(name);
    detail::CallSite site{spec_.name, sym};
    Member& m = member(sym);
    m.getter = [field, site](Object& self) {
      return detail::resultValue(detail::receiverAs<T>(self, site).*field);
    };
    m.setter = [field, site](Object& self, const Value& v) {
      detail::receiverAs<T>(self, site).*field = detail::convertArg<M>(v, site, 1);
    };
    return *this;
  }

  // createInstance makes a T with the arguments converted to A...
  template <typename... A>
  ClassDef& constructor() {
    return factory([](A... a) { return std::make_shared<T>(std::move(a)...); });
  }

  // createInstance calls `make` (a callable taking params..., returning a shared_ptr to a T).
  template <typename F>
  ClassDef& factory(F make) {
    using Sig = detail::Signature<decltype(&F::operator())>;
    detail::CallSite site{spec_.name, spec_.name};
    spec_.factory = [make, site](std::span<const Value> args) {
      return detail::invokeConverted<typename Sig::Result>(typename Sig::Params{}, make, args,
                                                           site);
    };
    return *this;
  }

 private:
  using Member = detail::Member;
  Member& member(Symbol name) { return spec_.members[name]; }

  detail::ClassSpec spec_;
};

// Starts the definition of class T under `name`.
template <std::derived_from<Object> T>
ClassDef<T> defineClass(std::string_view name) {
  return ClassDef<T>(name);
}

}  // namespace xbase
