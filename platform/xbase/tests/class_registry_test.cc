/*
 * Checks calling methods, reading and writing properties and creating objects by name. A small
 * family of window classes exercises inheritance, and Probe exercises argument conversion. The
 * fixture registers them all anew before each test, so a test may replace or forget one of them
 * without affecting the next. Classes that registerStandIns() does not cover have to be forgotten
 * by the test that adds them.
 */
#include "platform/xbase/class_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/xbase/call_stack.h"
#include "platform/xbase/error.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/settings.h"

namespace xbase {
namespace {

// Stand-ins for the window classes the system registers.
class Window : public Object {
 public:
  // The owner is kept as a plain pointer and must outlive its use. The constructor does not enter
  // the new window in the owner's children.
  explicit Window(Object* owner = nullptr) : owner_(owner) {}
  Symbol className() const override {
    static const Symbol name("WINDOW");
    return name;
  }
  Object* owner() const { return owner_; }
  std::string caption() const { return caption_; }
  void setCaption(std::string caption) { caption_ = std::move(caption); }

  std::string caption_;

 private:
  Object* owner_;
};

// Its data is public so that the tests can compare what a call by name did with the C++ object
// itself.
class ShellWindow : public Window {
 public:
  Symbol className() const override {
    static const Symbol name("SHELLWINDOW");
    return name;
  }
  void registerChild(Window* child) { children.push_back(child); }
  // Not virtual, and LogShell has a function of the same name. A different answer for a LogShell
  // therefore comes from its registration, not from C++ dispatch.
  std::string kind() const { return "shell"; }

  // Plain pointers, not owned: the tests register windows that live on the stack.
  std::vector<Window*> children;
  bool sendFromButton = false;
  // Takes whatever value is written, where `sendFromButton` and the caption have a fixed type.
  Value valid;
};

class LogShell : public ShellWindow {
 public:
  Symbol className() const override {
    static const Symbol name("LOGSHELL");
    return name;
  }
  std::string kind() const { return "log shell"; }
};

class TabQsoIn : public Window {
 public:
  // Takes arguments, so that createInstance() has something to convert and to refuse.
  TabQsoIn(Window* owner, int page) : Window(owner), page(page) {}
  Symbol className() const override {
    static const Symbol name("TABQSOIN");
    return name;
  }
  int page;
};

// Hands each argument back as its declared type converted it.
class Probe : public Object {
 public:
  Symbol className() const override {
    static const Symbol name("PROBE");
    return name;
  }
  std::string text(std::string_view s) { return std::string(s); }
  int integer(int n) { return n; }
  unsigned natural(unsigned n) { return n; }
  bool logical(bool b) { return b; }
  DateText dateText(const DateText& d) { return d; }
  Date date(Date d) { return d; }
  double number(double n) { return n; }
  Symbol symbol(Symbol s) { return s; }
  // Two parameters, the second a narrow integer, let the tests check which argument an error names
  // and that 40000 is out of range.
  std::string pair(const std::string& s, std::int16_t n) { return s + std::to_string(n); }
  // Receives the whole argument list unconverted, however long it is.
  Value count(std::span<const Value> args) { return static_cast<int>(args.size()); }
};

// Covers the different ways to register: a constructor, a factory function, member functions, a
// lambda and data members. It can run again at any time, even from inside a registered method, as
// the last test does.
void registerStandIns() {
  defineClass<Window>("WINDOW")
      .constructor<Object*>()
      .access("CAPTION", &Window::caption)
      .assign("CAPTION", &Window::setCaption)
      .access("OWNER", &Window::owner);
  defineClass<ShellWindow>("SHELLWINDOW")
      .inherits("WINDOW")
      .factory([] { return std::make_shared<ShellWindow>(); })
      .method("REGISTERCHILD", &ShellWindow::registerChild)
      .method("KIND", &ShellWindow::kind)
      .property("LSENDFROMBUTTON", &ShellWindow::sendFromButton)
      .property("VALID", &ShellWindow::valid);
  defineClass<LogShell>("LOGSHELL")
      .inherits("SHELLWINDOW")
      .constructor<>()
      .method("KIND", &LogShell::kind)
      .method("CHILDCOUNT", [](LogShell& self) { return static_cast<int>(self.children.size()); });
  defineClass<TabQsoIn>("TABQSOIN").inherits("WINDOW").constructor<Window*, int>();
  defineClass<Probe>("PROBE")
      .constructor<>()
      .method("TEXT", &Probe::text)
      .method("INTEGER", &Probe::integer)
      .method("NATURAL", &Probe::natural)
      .method("LOGICAL", &Probe::logical)
      .method("DATETEXT", &Probe::dateText)
      .method("DATE", &Probe::date)
      .method("NUMBER", &Probe::number)
      .method("SYMBOL", &Probe::symbol)
      .method("PAIR", &Probe::pair)
      .method("COUNT", &Probe::count);
}

// The error `f` raises; a default Error (kind kGeneric) when it raises none.
Error raisedBy(const std::function<void()>& f) {
  return trapError(f).value_or(Error{});
}

class ClassRegistry : public ::testing::Test {
 protected:
  // Undoes what the previous test in the same process did to these classes, such as forgetting
  // SHELLWINDOW or giving LOGSHELL another set of methods.
  void SetUp() override { registerStandIns(); }
  ErrorRecorder recorder_;  // no error reaches a log or a box
};

TEST_F(ClassRegistry, CallsByNameSkipWhatTheReceiverDoesNotOffer) {
  Window plain;
  LogShell shell;
  Window child(&shell);
  const Symbol registerChild("RegisterChild");  // names match without regard to case

  EXPECT_FALSE(hasMethod(plain, registerChild));
  // An absent method gives NIL and, as the next line checks, leaves no error behind.
  EXPECT_EQ(sendIfPresent(plain, registerChild, {Value::checked(child)}), Value());
  EXPECT_TRUE(recorder_.empty()) << recorder_.summary();

  EXPECT_TRUE(hasMethod(shell, registerChild));  // inherited
  sendIfPresent(shell, registerChild, {Value::checked(child)});
  ASSERT_EQ(shell.children.size(), 1u);
  EXPECT_EQ(shell.children[0], &child);
  // CHILDCOUNT is LogShell's own, whereas REGISTERCHILD came from its base: one object answers
  // from both levels.
  EXPECT_EQ(send(shell, Symbol("CHILDCOUNT")), Value(1));

  // A read the owner does not offer is skipped by asking first.
  const Symbol setKey("SETKEY");
  EXPECT_FALSE(hasAccess(shell, setKey));
  Value key = hasAccess(shell, setKey) ? get(shell, setKey) : Value("none");
  EXPECT_EQ(key, Value("none"));

  // send() does not skip as sendIfPresent() does: the missing method is an error. It carries the
  // upper-case spelling although the symbol was built from mixed case.
  Error e = raisedBy([&] { send(plain, registerChild); });
  EXPECT_EQ(e.kind, ErrorKind::kNoMethod);
  EXPECT_EQ(e.operation, "REGISTERCHILD");
  EXPECT_EQ(e.className, Symbol("WINDOW"));
  EXPECT_EQ(raisedBy([&] { get(plain, setKey); }).kind, ErrorKind::kNoMethod);
}

TEST_F(ClassRegistry, SettersStoreTheirArgumentAndReturnIt) {
  ShellWindow shell;
  Array list{1, 2};
  EXPECT_EQ(set(shell, Symbol("VALID"), list), Value(list));
  EXPECT_TRUE(shell.valid.asArray().sameAs(list));  // the very array, not a copy
  EXPECT_EQ(set(shell, Symbol("LSENDFROMBUTTON"), true), Value(true));
  EXPECT_TRUE(shell.sendFromButton);
  // A typed setter converts, but the write still returns what it was given.
  EXPECT_EQ(set(shell, Symbol("CAPTION"), Symbol("Log")), Value(Symbol("LOG")));
  // The symbol was upper-cased when it was made from "Log", so the text setter stores "LOG".
  EXPECT_EQ(shell.caption_, "LOG");
  EXPECT_EQ(get(shell, Symbol("CAPTION")), Value("LOG"));
  // The setter is registered for WINDOW only, so this also shows that accessors are inherited.
  EXPECT_TRUE(hasAssign(shell, Symbol("CAPTION")));
  EXPECT_FALSE(hasMethod(shell, Symbol("CAPTION")));  // accessors are not methods
}

TEST_F(ClassRegistry, SubclassOverridesByName) {
  ShellWindow shell;
  LogShell logShell;
  EXPECT_EQ(send(shell, Symbol("KIND")), Value("shell"));
  EXPECT_EQ(send(logShell, Symbol("KIND")), Value("log shell"));
  EXPECT_FALSE(hasMethod(shell, Symbol("CHILDCOUNT")));  // a subclass adds nothing to its base
}

TEST_F(ClassRegistry, FactoryCreatesByNameWithConstructorArguments) {
  ShellWindow owner;
  // The class name is given in lower case on purpose, as Symbol folds it. The integer 0 checks
  // that a zero argument arrives as the page and is not taken for a missing one.
  Value page = createInstance(Symbol("tabqsoin"), {Value::checked(owner), 0});
  ASSERT_TRUE(page.isObject());
  auto* tab = page.objectAs<TabQsoIn>();
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->owner(), &owner);
  EXPECT_EQ(tab->page, 0);
  EXPECT_EQ(get(*tab, Symbol("OWNER")).asObject(), &owner);

  EXPECT_TRUE(isClassName(Symbol("TABQSOIN")));
  EXPECT_FALSE(isClassName(Symbol("NOSUCHPAGE")));
  // An unknown class gives NIL instead of raising an error, even when arguments are passed.
  EXPECT_TRUE(createInstance(Symbol("NOSUCHPAGE"), {Value::checked(owner), 0}).isNil());
  EXPECT_TRUE(createInstance(Symbol("LOGSHELL")).objectAs<LogShell>());

  // The owner argument must be a window.
  Probe probe;
  // Probe derives from Object but not from Window, so the first argument, counted from 1, cannot
  // become the Window* that the constructor takes.
  Error e = raisedBy([&] { createInstance(Symbol("TABQSOIN"), {Value::checked(probe), 0}); });
  EXPECT_EQ(e.kind, ErrorKind::kTypeError);
  EXPECT_EQ(e.argNumber, 1);

  std::vector<Symbol> names = registeredClasses();
  // Each name is searched for by itself, so other classes registered in the process do not matter.
  for (const char* name : {"LOGSHELL", "PROBE", "SHELLWINDOW", "TABQSOIN", "WINDOW"})
    EXPECT_NE(std::find(names.begin(), names.end(), Symbol(name)), names.end()) << name;
  // Symbols compare by spelling, so this means alphabetical order.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
}

TEST_F(ClassRegistry, AForgottenClassIsNoLongerThereNorInheritedFrom) {
  ShellWindow shell;
  LogShell logShell;
  forgetClass(Symbol("ShellWindow"));
  EXPECT_FALSE(isClassName(Symbol("SHELLWINDOW")));
  EXPECT_TRUE(createInstance(Symbol("SHELLWINDOW")).isNil());
  // An object made before the class was forgotten loses its methods as well.
  EXPECT_FALSE(hasMethod(shell, Symbol("KIND")));
  // The subclass keeps its own members and loses its base's.
  EXPECT_EQ(send(logShell, Symbol("KIND")), Value("log shell"));
  // CAPTION belongs to WINDOW, which is still registered, but the way to it from LOGSHELL led
  // through the forgotten class.
  EXPECT_FALSE(hasAccess(logShell, Symbol("CAPTION")));
}

TEST_F(ClassRegistry, ExactAndIsATests) {
  Window window;
  ShellWindow shell;
  LogShell logShell;
  const Symbol kShell("SHELLWINDOW");
  EXPECT_TRUE(isExactly(shell, kShell));
  EXPECT_FALSE(isExactly(logShell, kShell));  // a subclass does not count
  EXPECT_TRUE(isA(logShell, kShell));
  EXPECT_TRUE(isA(logShell, Symbol("WINDOW")));
  EXPECT_FALSE(isA(window, kShell));
  EXPECT_FALSE(isExactly(shell, Symbol("WINDOW")));
  EXPECT_EQ(classNameOf(Value::checked(logShell)), Symbol("LOGSHELL"));
  // A value that is not an object has no class name and gives the empty symbol.
  EXPECT_EQ(classNameOf(Value("x")), Symbol());
  EXPECT_EQ(baseClassOf(Symbol("LOGSHELL")), kShell);
}

TEST_F(ClassRegistry, ArgumentsArriveAsTheDeclaredType) {
  // The default format is month first, so the day-first texts in the table depend on this guard.
  // It puts the old format back when the test ends.
  DateFormatGuard format("DD.MM.YYYY");
  const Date christmas = Date::fromYmd(2005, 12, 24);
  // Each row sends one argument to the Probe method of that type. Fractions are cut off, not
  // rounded ("7.9" gives 7, 3.99 gives 3). 4000000000 is too large for a 32-bit int but fits the
  // unsigned type. An empty date keeps its separators and has blanks for digits.
  const struct {
    const char* method;
    Value argument;
    Value expected;
  } cases[] = {
      {"TEXT", "abc", "abc"},
      {"TEXT", Symbol("eqsl"), "EQSL"},
      {"TEXT", 14, "14"},
      {"TEXT", christmas, "24.12.2005"},
      {"TEXT", Value(), ""},
      {"INTEGER", " -12 ", -12},
      {"INTEGER", "7.9", 7},
      {"INTEGER", 3.99, 3},
      {"INTEGER", "", 0},
      {"INTEGER", Value(), 0},
      {"NATURAL", "4000000000", 4000000000u},
      {"LOGICAL", ".T.", true},
      {"LOGICAL", "y", true},
      {"LOGICAL", "False", false},
      {"LOGICAL", " ", false},
      {"LOGICAL", 2, true},
      {"DATETEXT", christmas, "24.12.2005"},
      {"DATETEXT", "24.12.2005", "24.12.2005"},
      {"DATETEXT", Date(), "  .  .    "},
      {"DATE", "24.12.2005", christmas},
      {"NUMBER", "14.025", 14.025},
      {"SYMBOL", "tabqsoin", Symbol("TABQSOIN")},
  };
  Probe probe;
  for (const auto& c : cases) {
    EXPECT_EQ(send(probe, Symbol(c.method), {c.argument}), c.expected)
        << c.method << " " << c.argument;
  }
  EXPECT_EQ(send(probe, Symbol("PAIR"), {"n", "5"}), Value("n5"));
  // A NIL text arrives as "" and a NIL number as 0, so the joined result is "0".
  EXPECT_EQ(send(probe, Symbol("PAIR")), Value("0"));  // missing arguments arrive as NIL
  EXPECT_EQ(send(probe, Symbol("COUNT"), {1, 2, 3}), Value(3));
  EXPECT_TRUE(recorder_.empty()) << recorder_.summary();
}

TEST_F(ClassRegistry, UnconvertibleArgumentRaisesDataTypeErrorNamingIt) {
  // The rows fail for different reasons: text after the digits, a value outside the parameter's
  // range (3000000000 for int, -1 for unsigned, 40000 for a 16-bit integer whose limit is 32767),
  // or a kind of value that has no conversion. The exponent form "1e5" is refused too.
  const struct {
    const char* method;
    std::vector<Value> args;
    int argNumber;
  } cases[] = {
      {"INTEGER", {"12abc"}, 1}, {"INTEGER", {"3000000000"}, 1}, {"INTEGER", {true}, 1},
      {"NATURAL", {-1}, 1},      {"LOGICAL", {"maybe"}, 1},      {"DATETEXT", {5}, 1},
      {"TEXT", {Array{}}, 1},    {"NUMBER", {"1e5"}, 1},         {"PAIR", {"n", "x"}, 2},
      {"PAIR", {"n", 40000}, 2},
  };
  Probe probe;
  for (const auto& c : cases) {
    Error e = raisedBy([&] { send(probe, Symbol(c.method), c.args); });
    EXPECT_EQ(e.kind, ErrorKind::kTypeError) << c.method;
    EXPECT_EQ(e.description, "Data Type Error");
    EXPECT_EQ(e.argNumber, c.argNumber) << c.method;
    EXPECT_EQ(e.className, Symbol("PROBE"));
    EXPECT_EQ(e.operation, c.method);
    ASSERT_EQ(e.args.size(), 1u);
    // The error holds just the offending argument, and its number counts from 1: for PAIR with "n"
    // and "x" the number is 2 and the value is args[1], "x".
    EXPECT_EQ(e.args[0], c.args[c.argNumber - 1]);
  }
}

TEST_F(ClassRegistry, CallsByNamePushFramesOnTheCallStack) {
  ShellWindow shell;
  std::vector<std::string> seen;
  // The lambda refers to the local `seen` and stays registered after the test, so it must not be
  // called later. The next SetUp() replaces the class.
  defineClass<ShellWindow>("SHELLWINDOW").inherits("WINDOW").method("POSTINIT", [&](ShellWindow&) {
    seen = callStack();
  });
  CallFrame menu("MENU _CALLIN");
  send(shell, Symbol("POSTINIT"));
  // The newest frame comes first, written as class and method with a colon between them.
  EXPECT_EQ(seen, (std::vector<std::string>{"SHELLWINDOW:POSTINIT", "MENU _CALLIN"}));
  // The frame of the call is gone once send() returns, while `menu` lasts until the end of its
  // scope.
  EXPECT_EQ(callStack(), std::vector<std::string>{"MENU _CALLIN"});
}

// Not part of registerStandIns(), because its test needs to register it before its base exists.
class LateWindow : public Window {
 public:
  Symbol className() const override {
    static const Symbol name("LATEWINDOW");
    return name;
  }
};

// A class registered again reaches every class deriving from it, down each level, and one
// registered only after a class naming it as its base was used reaches that class too.
TEST_F(ClassRegistry, ARegisteredBaseReachesEveryClassDerivingFromIt) {
  LogShell shell;
  TabQsoIn page(nullptr, 1);
  LateWindow late;
  defineClass<LateWindow>("LATEWINDOW").inherits("LATEBASE");
  // Asked before any base has TITLE, so that an answer remembered from this round would fail the
  // second one. `shell` is two levels below WINDOW, `page` is one, and the base of `late` is not
  // registered yet.
  for (Object* o : std::initializer_list<Object*>{&shell, &page, &late})
    EXPECT_FALSE(hasMethod(*o, Symbol("TITLE")));
  defineClass<Window>("WINDOW").access("CAPTION", &Window::caption).method("TITLE", [](Window& w) {
    return w.caption();
  });
  // A second name for the same C++ type: what links LATEWINDOW to it is the name given to
  // inherits().
  defineClass<Window>("LATEBASE").method("TITLE", [](Window& w) { return w.caption(); });
  for (Object* o : std::initializer_list<Object*>{&shell, &page, &late})
    EXPECT_TRUE(hasMethod(*o, Symbol("TITLE")));
  EXPECT_TRUE(hasMethod(shell, Symbol("KIND")));
  // SetUp() would not remove these two, so they would stay for the tests that follow.
  forgetClass(Symbol("LATEWINDOW"));
  forgetClass(Symbol("LATEBASE"));
}

TEST_F(ClassRegistry, RegistrationDuringACallLeavesTheRunningMemberIntact) {
  LogShell shell;
  int calls = 0;
  defineClass<LogShell>("LOGSHELL").inherits("SHELLWINDOW").method("RELOAD", [&](LogShell& self) {
    ++calls;
    // The lambda running here is itself replaced, yet it goes on to use `self` and returns a
    // value. The following send() already finds the new registration.
    registerStandIns();  // replaces every class, this one included
    return send(self, Symbol("KIND"));
  });
  EXPECT_EQ(send(shell, Symbol("RELOAD")), Value("log shell"));
  EXPECT_EQ(calls, 1);
  // The new LOGSHELL has no RELOAD, which shows that registering replaces the members instead of
  // adding to them.
  EXPECT_FALSE(hasMethod(shell, Symbol("RELOAD")));
}

}  // namespace
}  // namespace xbase
