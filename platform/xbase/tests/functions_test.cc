/*
 * Checks the function table of the expression language on three levels: the value a call returns,
 * the error it raises for bad arguments, and the key shape it predicts from the shapes of its
 * arguments. The cases mostly sit in tables whose rows go through call() or shapeOf(); both look
 * the function up by name and turn a missing one into a test failure. Results that depend on
 * default decimals, date format, language or time are pinned by guard objects local to the test.
 * Registration changes a table shared by the whole process, so the names used there must not clash
 * with those other tests expect to be absent.
 */
#include "platform/xbase/functions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xbase/clock.h"
#include "platform/xbase/error.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"
#include "platform/xbase/tests/raised_by.h"

namespace xbase {
namespace {

// Runs the stored function directly, without the parser or evaluator, so argument checks seen
// through it belong to the table entry itself. An unknown name records a failure and yields a
// default Value, which lets the remaining rows of a table still run.
Value call(std::string_view name, std::vector<Value> args) {
  const FunctionDef* f = findFunction(Symbol(name));
  if (!f) {
    ADD_FAILURE() << "no function " << name;
    return Value();
  }
  return f->call(args);
}

using testing::raisedBy;

// A value read from a numeric field of that width and decimals.
Value field(double v, int width, int decimals = 0) {
  // The integer flag stays false even for whole values such as 20; what sets a field value apart
  // from a literal is its width. STR of field(20, 3) therefore gives three characters, while STR
  // of a plain 20 gives ten.
  return Value(
      Number{v, false, static_cast<std::int16_t>(width), static_cast<std::int16_t>(decimals)});
}

// One row: function, arguments and expected value. Number traits such as the integer flag or
// decimals are checked outside these tables, through number().
struct CallCase {
  const char* name;
  std::vector<Value> args;
  Value want;
};

// A wrong value is recorded and the loop goes on, so one run shows every mismatch. The name in the
// message is what identifies the row.
void expectCalls(const std::vector<CallCase>& cases) {
  for (const CallCase& c : cases) {
    Value got = call(c.name, c.args);
    EXPECT_EQ(got, c.want) << c.name << " gave " << got;
  }
}

TEST(Functions, NamesAreCaseInsensitiveAndTheTableHoldsNoSideEffects) {
  for (const char* name :
       {"LEN",     "LEFT",    "RIGHT",   "SUBSTR",    "TRIM", "RTRIM",     "LTRIM",   "ALLTRIM",
        "UPPER",   "LOWER",   "PADR",    "PADL",      "PADC", "REPLICATE", "SPACE",   "AT",
        "RAT",     "STRTRAN", "STUFF",   "CHR",       "ASC",  "ISDIGIT",   "ISALPHA", "ISUPPER",
        "PROPER",  "EMPTY",   "DESCEND", "VAL",       "STR",  "ROUND",     "INT",     "MOD",
        "ABS",     "MIN",     "MAX",     "TRANSFORM", "DTOS", "STOD",      "DTOC",    "CTOD",
        "DAY",     "MONTH",   "YEAR",    "DOW",       "CDOW", "CMONTH",    "DATE",    "TIME",
        "SECONDS", "VALTYPE"}) {
    const FunctionDef* f = findFunction(Symbol(name));
    // Has to be fatal, since the next line reads through f.
    ASSERT_NE(f, nullptr) << name;
    EXPECT_EQ(f->name, Symbol(name));
  }
  // Comparing the pointers shows that both spellings reach the same entry, not two equal ones.
  EXPECT_EQ(findFunction(Symbol("Left")), findFunction(Symbol("LEFT")));
  EXPECT_EQ(findFunction(Symbol("dToS")), findFunction(Symbol("DTOS")));
  // Forms of the evaluator, and nothing that acts outside the expression.
  for (const char* name : {"IF", "IIF", "DELETED", "RECNO", "FILE", "RUN", "MEMOWRIT", "MEMOREAD",
                           "DBAPPEND", "FERASE", "EVAL", "&"})
    EXPECT_EQ(findFunction(Symbol(name)), nullptr) << name;
}

// Positions count from 1 and lengths count characters: "bestätigt" has 9, although ä takes two
// bytes in UTF-8. PADC puts the odd fill character on the right: "ab" in 5 needs three, one before
// and two after. An empty fill text falls back to blanks. STRTRAN's fourth argument is the first
// occurrence to replace and the fifth is how many, so 2 leaves the first comma of "a,b,c" alone.
// ASC and CHR work with single-byte codes, where € is 0x80 as in Windows-1252. UPPER keeps ß, so
// the length doesn't change.
TEST(Functions, TextFunctionsWrapTheStringHelpers) {
  expectCalls({
      {"LEN", {"bestätigt"}, 9},
      {"LEN", {Array{1, 2, 3}}, 3},
      {"Left", {"DL1ABC", 2}, "DL"},
      {"RIGHT", {"DL1ABC", 3.9}, "ABC"},  // counts are truncated
      {"SUBSTR", {"hello", 2}, "ello"},
      {"SUBSTR", {"hello", 2, 3}, "ell"},
      {"SUBSTR", {"hello", 2, Value()}, "ello"},  // NIL counts as omitted
      {"TRIM", {"CW      "}, "CW"},
      {"RTRIM", {" CW "}, " CW"},
      {"LTRIM", {" CW "}, "CW "},
      {"ALLTRIM", {" CW "}, "CW"},
      {"UPPER", {"straße äöü"}, "STRAßE ÄÖÜ"},
      {"LOWER", {"ÄB"}, "äb"},
      {"PROPER", {"op name"}, "Op Name"},
      {"PADR", {"DL", 5}, "DL   "},
      {"PADL", {"7", 3, "0"}, "007"},
      {"PADC", {"ab", 5, "*"}, "*ab**"},
      {"PADR", {"x", 3, ""}, "x  "},
      {"REPLICATE", {"ab", 3}, "ababab"},
      {"SPACE", {3}, "   "},
      {"SPACE", {-1}, ""},
      {"AT", {"B", "ABCB"}, 2},
      {"RAT", {"B", "ABCB"}, 4},
      {"STRTRAN", {"a,b,c", ",", ";"}, "a;b;c"},
      {"STRTRAN", {"a,b,c", ","}, "abc"},
      {"STRTRAN", {"a,b,c", ",", ";", 2}, "a,b;c"},
      {"STRTRAN", {"a,b,c,d", ",", ";", 1, 2}, "a;b;c,d"},
      {"STUFF", {"DL1ABC", 3, 1, "9"}, "DL9ABC"},
      {"CHR", {0xA0}, "\u00A0"},
      {"ASC", {"€"}, 0x80},
      {"ISDIGIT", {"1A"}, true},
      {"ISALPHA", {"é"}, true},
      {"ISUPPER", {"a"}, false},
  });
  Value len = call("LEN", {"abc"});
  EXPECT_TRUE(len.number().integer);
}

TEST(Functions, WrongArgumentsRaiseWithTheFunctionAndArgumentNumber) {
  // argNumber counts from 1. It is 0 when the number of arguments is wrong, as no single argument
  // is to blame then.
  struct Case {
    const char* name;
    std::vector<Value> args;
    ErrorKind kind;
    int argNumber;
  };
  // The size rows sit just past the limit or far beyond it. kMaxTextLength / 2 + 1 copies of a
  // two-character text exceed the maximum by one or two characters, and STUFF adds one character
  // to a text already at the maximum. STRTRAN would turn 60000 blanks into 6,000,000 characters,
  // so a short call can ask for a huge result; the replacement text, argument 3, is the one
  // reported.
  const Case cases[] = {
      {"LEFT", {5, 2}, ErrorKind::kTypeError, 1},
      {"LEFT", {"abc", "2"}, ErrorKind::kTypeError, 2},
      {"UPPER", {Value()}, ErrorKind::kTypeError, 1},
      {"PADR", {"x", 3, 1}, ErrorKind::kTypeError, 3},
      {"DTOS", {"20240315"}, ErrorKind::kTypeError, 1},
      {"CTOD", {Date::fromYmd(2024, 3, 15)}, ErrorKind::kTypeError, 1},
      {"STR", {"20"}, ErrorKind::kTypeError, 1},
      {"MAX", {1, Date::fromYmd(2024, 3, 15)}, ErrorKind::kTypeError, 2},
      {"TRANSFORM", {Array{}, "@!"}, ErrorKind::kTypeError, 1},
      {"LEFT", {"abc"}, ErrorKind::kArgument, 0},
      {"DATE", {1}, ErrorKind::kArgument, 0},
      {"SUBSTR", {"a", 1, 1, 1}, ErrorKind::kArgument, 0},
      {"MOD", {1, 0}, ErrorKind::kZeroDivide, 2},
      // Sizes that only a hostile or broken text asks for.
      {"STR", {1, 256}, ErrorKind::kArgument, 2},
      {"STR", {1, 10, 300}, ErrorKind::kArgument, 3},
      {"ROUND", {1, -1000}, ErrorKind::kArgument, 2},
      {"SPACE", {kMaxTextLength + 1}, ErrorKind::kArgument, 1},
      {"PADL", {"x", 1e12}, ErrorKind::kArgument, 2},
      {"REPLICATE", {"ab", kMaxTextLength / 2 + 1}, ErrorKind::kArgument, 2},
      {"STRTRAN", {std::string(60000, ' '), " ", std::string(100, 'x')}, ErrorKind::kArgument, 3},
      {"STUFF", {std::string(kMaxTextLength, 'x'), 1, 0, "y"}, ErrorKind::kArgument, 4},
  };
  for (const Case& c : cases) {
    Error e = raisedBy([&] { call(c.name, c.args); });
    EXPECT_EQ(e.kind, c.kind) << c.name;
    EXPECT_EQ(e.argNumber, c.argNumber) << c.name;
    EXPECT_EQ(e.operation, c.name);
    EXPECT_EQ(e.subsystem, "BASE");
    // Type errors also carry the offending value. argNumber is at least 1 in these rows, so
    // argNumber - 1 is a valid index into the row's arguments.
    if (c.kind == ErrorKind::kTypeError) {
      // Fatal, because e.args[0] is read next.
      ASSERT_EQ(e.args.size(), 1u) << c.name;
      EXPECT_EQ(e.args[0], c.args[c.argNumber - 1]) << c.name;
      EXPECT_EQ(e.description, "Data Type Error");
    }
  }
  // A long but reasonable result is fine.
  EXPECT_EQ(call("STRTRAN", {std::string(1000, ' '), " ", "xx"}).asString().size(), 2000u);
}

// STR without a width takes it from the number: a field's own width, otherwise 10 for the whole
// part, plus a point and the decimals if there are any. VAL("12.50") has two decimals and so gives
// 10 + 1 + 2 = 13 characters. A width without decimals rounds to a whole number (14.025 in 6 gives
// "    14"), and a number that doesn't fit becomes asterisks. ROUND takes halves away from zero,
// so -2.5 becomes -3, and MOD keeps the sign of the dividend, so -5 by 10 stays -5.
TEST(Functions, NumberResultsCarryWidthAndDecimals) {
  // Fixes the decimals used for numbers that bring none of their own. The 2.5 row depends on it:
  // 10 + 1 + 10 = 21 characters.
  DecimalsGuard decimals(10);
  expectCalls({
      {"STR", {field(20, 3)}, " 20"},
      {"STR", {20}, "        20"},
      {"STR", {14.025, 16, 4}, "         14.0250"},
      {"STR", {14.025, 6}, "    14"},
      {"STR", {1234, 3}, "***"},
      {"STR", {field(14.025, 8, 3)}, "  14.025"},
      {"STR", {call("VAL", {"12.50"})}, "        12.50"},
      {"STR", {call("VAL", {"14"})}, "        14"},
      {"STR", {call("ROUND", {2.345, 2})}, "         2.35"},
      {"STR", {call("INT", {-2.7})}, "        -2"},
      {"STR", {2.5}, "         2.5000000000"},  // computed: the process default decimals
      {"STR", {call("ABS", {field(-20, 3)})}, " 20"},
      {"ROUND", {-2.5, 0}, -3},
      {"MOD", {-5, 10}, -5},
      {"VAL", {"abc"}, 0},
      {"MIN", {3, 2}, 2},
      {"MAX", {Date::fromYmd(2024, 1, 1), Date::fromYmd(2025, 1, 1)}, Date::fromYmd(2025, 1, 1)},
      {"TRANSFORM", {-12.5, "@( 999.99"}, "( 12.50)"},
      {"TRANSFORM", {field(20, 3), ""}, " 20"},
      {"TRANSFORM", {"dl1abc", "@!"}, "DL1ABC"},
      {"TRANSFORM", {true, ""}, "T"},
  });
  // VAL reads the leading number and stops at the first character that can't continue it, here the
  // x. The decimals come from the text, so one digit after the point gives 1.
  Number val = call("VAL", {"-3.5x"}).number();
  EXPECT_EQ(val.value, -3.5);
  EXPECT_FALSE(val.integer);
  EXPECT_EQ(val.decimals, 1);
  // Leading blanks are skipped, and a text without a decimal point yields an integer.
  EXPECT_TRUE(call("VAL", {"  12abc"}).number().integer);
  EXPECT_EQ(call("ROUND", {2.345, 2}).number().value, 2.35);
  EXPECT_TRUE(call("INT", {-2.7}).number().integer);
  EXPECT_TRUE(call("MOD", {-5, 10}).number().integer);
  // MOD gives an integer for whole operands, as above, but 5.5 by 2 leaves 1.5 and must not carry
  // the flag.
  Number mod = call("MOD", {5.5, 2}).number();
  EXPECT_EQ(mod.value, 1.5);
  EXPECT_FALSE(mod.integer);
  EXPECT_EQ(call("MAX", {field(5, 3), 2}).number().width, 3);  // the chosen value as it was
}

// Texts that are no date, such as seven digits or 31 February, give the empty date and not an
// error. The empty date in turn formats as blanks of full length, eight for DTOS, so keys built
// from it keep their width. DOW counts from Sunday as 1.
TEST(Functions, DateFunctionsReadTheSettingsAndTheClock) {
  // Declared before its guard, so it is destroyed after the guard. The last member is in
  // nanoseconds: 250000000 is the quarter second that SECONDS has to show.
  FixedClock clock(LocalDateTime{2026, 3, 1, 14, 5, 30, 250000000});
  ClockGuard useClock(clock);
  DateFormatGuard european("DD.MM.YYYY");
  LanguageGuard english(Language::kEnglish);
  expectCalls({
      {"DTOS", {Date::fromYmd(2024, 3, 15)}, "20240315"},
      {"DTOS", {Date()}, "        "},
      {"STOD", {"20240315"}, Date::fromYmd(2024, 3, 15)},
      {"STOD", {"2024031"}, Date()},
      {"DTOC", {Date::fromYmd(2005, 12, 24)}, "24.12.2005"},
      {"DTOC", {Date()}, "  .  .    "},
      {"CTOD", {"15.11.1945"}, Date::fromYmd(1945, 11, 15)},
      {"CTOD", {"31.02.2024"}, Date()},
      {"DAY", {Date::fromYmd(2024, 3, 15)}, 15},
      {"MONTH", {Date::fromYmd(2024, 3, 15)}, 3},
      {"YEAR", {Date::fromYmd(2024, 3, 15)}, 2024},
      {"DOW", {Date::fromYmd(1996, 10, 20)}, 1},
      {"CDOW", {Date::fromYmd(1996, 10, 20)}, "Sunday"},
      {"CMONTH", {Date::fromYmd(1996, 10, 20)}, "October"},
      {"DATE", {}, Date::fromYmd(2026, 3, 1)},
      {"TIME", {}, "14:05:30"},
  });
  Number seconds = call("SECONDS", {}).number();
  // 50400 + 300 + 30.25 = 50730.25 seconds since midnight.
  EXPECT_DOUBLE_EQ(seconds.value, 14 * 3600 + 5 * 60 + 30.25);
  EXPECT_EQ(seconds.decimals, 2);
  EXPECT_TRUE(call("DAY", {Date::fromYmd(2024, 3, 15)}).number().integer);
}

// DESCEND turns a value into one that sorts the other way round: a number is negated and text is
// mapped so that comparison reverses. A type it can't reverse, such as an array, gives NIL and
// raises no error. EMPTY holds for blank text, zero, the empty date and NIL.
TEST(Functions, EmptyDescendAndValtypeTakeAnyType) {
  expectCalls({
      {"EMPTY", {"   "}, true},
      {"EMPTY", {0}, true},
      {"EMPTY", {Date()}, true},
      {"EMPTY", {Value()}, true},
      {"EMPTY", {"a"}, false},
      {"DESCEND", {field(5, 6)}, field(-5, 6)},
      {"DESCEND", {Array{}}, Value()},
      {"VALTYPE", {"a"}, "C"},
      {"VALTYPE", {Date::fromYmd(2024, 1, 1)}, "D"},
      {"VALTYPE", {Value()}, "U"},
  });
  // Descending text order: "B" before "A".
  EXPECT_TRUE(compare(call("DESCEND", {"B"}), CompareOp::kLess, call("DESCEND", {"A"})));
}

// The shape rule of a function; constants[i] is the literal value of argument i, if any.
KeyShape shapeOf(std::string_view name, std::vector<KeyShape> args,
                 std::vector<std::optional<Value>> constants = {}) {
  const FunctionDef* f = findFunction(Symbol(name));
  if (!f) {
    ADD_FAILURE() << "no function " << name;
    return {};
  }
  // A function without a shape rule counts as having no fixed shape, the same answer as kNone.
  if (!f->shape) return {};
  // Pads the list with empty entries so that a rule finds one constant per argument. Rows can then
  // leave out trailing constants.
  constants.resize(args.size());
  return f->shape(args, constants);
}

// The answer when no fixed width can be promised, for instance because a count is known only at
// run time.
constexpr KeyShape kNone{};
KeyShape C(int width) {
  return {'C', width, 0};
}
// Width 0 stands for a number without a field width, such as a literal or a computed value; STR
// then falls back to 10 for the whole part.
KeyShape N(int width, int decimals = 0) {
  return {'N', width, decimals};
}
constexpr KeyShape D{'D', 8, 0};
constexpr KeyShape L{'L', 1, 0};

// Shapes are worked out without running the function, so a width that depends on a count needs
// that count as a literal. SUBSTR of C(10) from 3 leaves 8, from -4 the last 4, and from 12, past
// the end, 0. STR of N(0, 2) gives 10 + 1 + 2 = 13. TRIM keeps the full width, because the value
// may already fill it. In a TRANSFORM picture only the part after the @ functions counts: "XX-XXX"
// is 6.
TEST(Functions, KeyShapesFollowTheArguments) {
  // DTOC's width is the length of the date format, 10 for this one.
  DateFormatGuard european("DD.MM.YYYY");
  struct Case {
    const char* name;
    std::vector<KeyShape> args;
    std::vector<std::optional<Value>> constants;
    KeyShape want;
  };
  // Holds the place of an argument that is no literal, so the constants stay lined up with the
  // arguments.
  const std::optional<Value> none;
  const Case cases[] = {
      {"LEFT", {C(6), N(0)}, {none, 4}, C(4)},
      {"LEFT", {C(6), N(0)}, {}, kNone},  // a count that is no literal
      {"RIGHT", {C(10), N(0)}, {none, 3}, C(3)},
      {"SUBSTR", {C(10), N(0), N(0)}, {none, 2, 5}, C(5)},
      {"SUBSTR", {C(10), N(0)}, {none, 3}, C(8)},
      {"SUBSTR", {C(10), N(0)}, {none, -4}, C(4)},
      {"SUBSTR", {C(10), N(0)}, {none, 12}, C(0)},
      {"PADR", {C(2), N(0)}, {none, 20}, C(20)},
      {"PADL", {C(2), N(0), C(1)}, {none, 6, "0"}, C(6)},
      {"PADC", {C(2), N(0)}, {none, 9}, C(9)},
      {"STR", {N(3)}, {}, C(3)},
      {"STR", {N(8, 3)}, {}, C(8)},
      {"STR", {N(0)}, {20}, C(10)},
      {"STR", {N(0, 2)}, {}, C(13)},
      {"STR", {N(3), N(0)}, {none, 3}, C(3)},
      {"STR", {N(0), N(0), N(0)}, {none, 16, 4}, C(16)},
      {"STR", {C(5)}, {}, kNone},
      {"DTOS", {D}, {}, C(8)},
      {"DTOC", {D}, {}, C(10)},
      {"TRIM", {C(8)}, {}, C(8)},
      {"ALLTRIM", {C(8)}, {}, C(8)},
      {"UPPER", {C(2)}, {}, C(2)},
      {"LOWER", {C(2)}, {}, C(2)},
      {"PROPER", {C(15)}, {}, C(15)},
      {"UPPER", {C(0)}, {"dl"}, C(0)},
      {"UPPER", {kNone}, {"dl"}, C(2)},  // a literal whose shape the caller left open
      {"DESCEND", {N(6)}, {}, N(6)},
      {"DESCEND", {C(10)}, {}, C(10)},
      {"DESCEND", {D}, {}, N(0)},  // the negative day number
      {"SPACE", {N(0)}, {5}, C(5)},
      {"REPLICATE", {C(2), N(0)}, {none, 3}, C(6)},
      {"REPLICATE", {kNone, N(0)}, {"ab", 3}, C(6)},
      {"CTOD", {C(10)}, {}, D},
      {"STOD", {C(8)}, {}, D},
      {"DATE", {}, {}, D},
      {"VAL", {C(2)}, {}, N(0)},
      {"ROUND", {N(0), N(0)}, {none, 2}, N(0, 2)},
      {"LEN", {C(5)}, {}, N(0)},
      {"EMPTY", {C(5)}, {}, L},
      {"CHR", {N(0)}, {}, C(1)},
      {"TRANSFORM", {C(5), C(0)}, {none, "@! XX-XXX"}, C(6)},
      {"TRANSFORM", {N(6, 2), C(0)}, {none, "999.99"}, C(6)},
      {"TRANSFORM", {N(6, 2), C(0)}, {none, "@( 999.99"}, kNone},  // wider when negative
      {"CMONTH", {D}, {}, kNone},
  };
  for (const Case& c : cases) {
    KeyShape got = shapeOf(c.name, c.args, c.constants);
    EXPECT_EQ(got, c.want) << c.name << " gave " << got.type << got.width << "," << got.decimals;
  }
}

// The log's keys as the compiler combines them: field widths from the log record, the functions'
// shapes, and IF(..) of one-letter texts, one character.
TEST(Functions, LogKeyWidthsAddUp) {
  const std::optional<Value> none;
  const KeyShape callsign = C(10), datum = D, azeit = C(5), dxcc = C(5), band = N(3), mode = C(8),
                 zone = C(2), dok = C(12), locator = C(6), wpx = C(5), iota = C(5), wae = C(5),
                 usstate = C(2), eqslChoice = C(1);
  // STR takes over the width of the field, so BAND adds three characters to each key.
  const KeyShape strBand = shapeOf("STR", {band});
  const KeyShape dtos = shapeOf("DTOS", {datum});
  const KeyShape left4 = shapeOf("LEFT", {locator, N(0)}, {none, 4});
  const std::vector<std::vector<KeyShape>> keys = {
      {callsign, dtos, azeit},
      {dxcc, strBand, eqslChoice, mode},
      {zone, strBand, eqslChoice, mode},
      {dok, dxcc, strBand, eqslChoice, mode},
      {locator, strBand, eqslChoice, mode},
      {wpx, strBand, eqslChoice, mode},
      {iota, strBand, eqslChoice, mode},
      {callsign, strBand, eqslChoice, mode},
      {left4, strBand, eqslChoice, mode},
      {wae, strBand, eqslChoice, mode},
      {callsign, dxcc, dtos, azeit},
      {callsign, strBand},
      {shapeOf("UPPER", {usstate}), strBand, eqslChoice, mode},
  };
  // One sum per row above, in the same order. The first is 10 + 8 + 5 = 23, the second 5 + 3 + 1 +
  // 8 = 17; a new key needs an entry in both lists.
  const int want[] = {23, 17, 14, 29, 18, 17, 17, 22, 16, 17, 28, 13, 14};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    int width = 0;
    for (const KeyShape& piece : keys[i]) {
      // A piece of another type would make the sum meaningless, which is why the date enters
      // through DTOS and the band through STR.
      EXPECT_EQ(piece.type, 'C') << "log" << i + 1;
      width += piece.width;
    }
    EXPECT_EQ(width, want[i]) << "log" << i + 1;
  }
}

// A stand-in for the system's FND_TOKEN: the token of the list that equals the value, padded to
// the declared key width.
FunctionDef fndToken(std::string_view name) {
  FunctionDef def;
  def.name = Symbol(name);
  def.minArgs = 2;
  def.maxArgs = 3;
  def.call = [](std::span<const Value> args) {
    std::string list = args[0].asString();
    const std::string& value = args[1].asString();
    std::string sep = args.size() > 2 ? args[2].asString() : ",";
    for (std::size_t start = 0; start <= list.size();) {
      std::size_t end = list.find(sep, start);
      // The last token has no separator after it and runs to the end of the list. For "A,B" and
      // "B", the first pass compares "A" and sets start to 2; the second finds no comma, sets end
      // to 3 and compares "B".
      if (end == std::string::npos) end = list.size();
      if (list.substr(start, end - start) == value) return Value(PADR(value, 20));
      start = end + sep.size();
    }
    return Value(SPACE(20));
  };
  // Promises 20 characters whatever the arguments are. Both returns above keep to it, by padding
  // the token or by giving 20 blanks.
  def.shape = fixedShape({'C', 20, 0});
  return def;
}

// The steps build on each other: the first definition is called, then replaced, and its old
// pointer is used again. The refused registrations come last and must leave the table as it was.
TEST(Functions, RegisteredFunctionsAreCalledByNameAndCannotReplaceBuiltins) {
  ASSERT_TRUE(registerFunction(fndToken("FND_TOKEN")));
  EXPECT_EQ(call("fnd_token", {"A,B", "B"}), Value("B" + std::string(19, ' ')));
  EXPECT_EQ(call("Fnd_Token", {"AB;CD", "CD", ";"}), Value("CD" + std::string(18, ' ')));
  EXPECT_EQ(shapeOf("FND_TOKEN", {C(50), C(2), C(1)}), C(20));
  // The body reads args[1] without looking at the count, so minArgs has to be enforced before the
  // body runs.
  Error e = raisedBy([] { call("FND_TOKEN", {"A"}); });
  EXPECT_EQ(e.kind, ErrorKind::kArgument);
  EXPECT_EQ(e.operation, "FND_TOKEN");

  bool listed = false;
  for (const FunctionDef* f : allFunctions()) listed = listed || f->name == Symbol("FND_TOKEN");
  EXPECT_TRUE(listed);

  // A later registration replaces the earlier one; the earlier definition stays usable.
  const FunctionDef* first = findFunction(Symbol("FND_TOKEN"));
  FunctionDef second = fndToken("FND_TOKEN");
  second.call = [](std::span<const Value>) { return Value("second"); };
  ASSERT_TRUE(registerFunction(std::move(second)));
  EXPECT_EQ(call("FND_TOKEN", {"A,B", "B"}), Value("second"));
  EXPECT_EQ(first->call(std::vector<Value>{"A,B", "A"}), Value("A" + std::string(19, ' ')));

  // IIF, IF, DELETED and RECNO are not in the table, yet they are refused like the built-ins,
  // because the evaluator handles them itself. Lower-case spellings are refused too.
  for (const char* name : {"LEFT", "str", "IIF", "if", "DELETED", "RECNO"})
    EXPECT_FALSE(registerFunction(fndToken(name))) << name;
  EXPECT_EQ(call("LEFT", {"DL1ABC", 2}), Value("DL"));
  FunctionDef noCall = fndToken("NO_CALL");
  // A definition without a body is refused, and the lookup below confirms that no entry is left
  // behind.
  noCall.call = nullptr;
  EXPECT_FALSE(registerFunction(std::move(noCall)));
  EXPECT_EQ(findFunction(Symbol("NO_CALL")), nullptr);
}

}  // namespace
}  // namespace xbase
