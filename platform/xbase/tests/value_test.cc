/*
 * Pins the dynamic value type: type letters and typed reads, object lifetime, shared arrays, code
 * blocks, emptiness, comparison and descending keys. Lifetime tests rely on leaving scopes or
 * resetting pointers at a set moment, and then look at what the remaining values read. Failed
 * reads and comparisons raise run-time errors, which raisedBy catches so that kind and arguments
 * can be checked.
 */
#include "platform/xbase/value.h"

#include <gtest/gtest.h>

#include <sstream>

#include <memory>

#include "platform/xbase/compare.h"
#include "platform/xbase/error.h"
#include "platform/xbase/tests/raised_by.h"

namespace xbase {
namespace {

class Station : public Object {
 public:
  Symbol className() const override { return Symbol("STATION"); }
  // Raised from inside a code block to prove that the block reaches this very object and not a
  // copy.
  int calls = 0;
};

using testing::raisedBy;

TEST(Value, TypeLettersAndTypedReads) {
  auto station = std::make_shared<Station>();
  const struct {
    Value v;
    char letter;
  } cases[] = {
      {Value(), 'U'},
      {Value(true), 'L'},
      {Value(20), 'N'},
      {Value(14.025), 'N'},
      {Value("CW"), 'C'},
      {Value(Date::fromYmd(2024, 3, 15)), 'D'},
      {Value(Symbol("eqsl")), 'S'},
      {Value(Array{1, 2}), 'A'},
      {Value(station), 'O'},
      {Value(makeBlock([](std::span<const Value>) { return Value(); })), 'B'},
  };
  for (const auto& c : cases) EXPECT_EQ(c.v.typeLetter(), c.letter) << c.v;

  // An int argument marks the number as an integer and a double does not, even when both hold 20.
  EXPECT_TRUE(Value(20).number().integer);
  EXPECT_FALSE(Value(20.0).number().integer);
  EXPECT_EQ(Value(std::string_view("a")).asString(), "a");
  EXPECT_EQ(Value(Symbol("eqsl")).asSymbol(), Symbol("EQSL"));
  EXPECT_EQ(Value(station).objectAs<Station>(), station.get());

  // Text is not converted to a number on reading, and the error carries the refused value.
  Error e = raisedBy([] { Value("20").asNumber(); });
  EXPECT_EQ(e.kind, ErrorKind::kTypeError);
  EXPECT_EQ(e.description, "Data Type Error");
  // ASSERT ends the test here, because args[0] on an empty list would be undefined.
  ASSERT_EQ(e.args.size(), 1u);
  EXPECT_EQ(e.args[0], Value("20"));
}

TEST(Value, FieldNumbersKeepWidthAndDecimals) {
  Value band(Number{20, true, 3, 0});
  EXPECT_EQ(band.number().width, 3);
  EXPECT_EQ(band.asNumber(), 20);
  Value copy = band;
  EXPECT_EQ(copy.number().width, 3);
  // Width 0 means the number did not bring a field width with it.
  EXPECT_EQ(Value(20).number().width, 0);
  EXPECT_EQ(band, Value(20.0));  // equal numbers, whatever their origin
}

TEST(Value, CheckedObjectReferenceReadsNilAfterDestruction) {
  // A unique_ptr fixes the moment of destruction, and the checked value does not own the object.
  auto station = std::make_unique<Station>();
  Value checked = Value::checked(*station);
  Value copy = checked;
  EXPECT_EQ(checked.typeLetter(), 'O');
  EXPECT_EQ(checked.objectAs<Station>(), station.get());
  EXPECT_EQ(checked.asObject()->className(), Symbol("station"));
  EXPECT_FALSE(EMPTY(checked));

  station.reset();
  // The list copies both values once more, so a copy made after the destruction must read nil as
  // well.
  for (const Value& v : {checked, copy}) {
    EXPECT_TRUE(v.isNil());
    EXPECT_EQ(v.typeLetter(), 'U');
    EXPECT_EQ(v.objectAs<Station>(), nullptr);
    EXPECT_TRUE(EMPTY(v));
    EXPECT_TRUE(compare(v, CompareOp::kExactEqual, Value()));
    // Unlike objectAs, which returns nullptr, asObject raises an error on a dead reference.
    EXPECT_EQ(raisedBy([&] { v.asObject(); }).kind, ErrorKind::kTypeError);
  }
}

TEST(Value, OwningObjectReferenceKeepsTheObjectAlive) {
  std::weak_ptr<Station> watch;
  Value held;
  {
    // When this scope ends, the value in held is the only owner left.
    auto station = std::make_shared<Station>();
    watch = station;
    held = Value(station);
  }
  EXPECT_FALSE(watch.expired());
  // The pointer from lock() lasts only for this statement, so it does not keep the object alive
  // when held is cleared below.
  EXPECT_EQ(held.objectAs<Station>(), watch.lock().get());
  held = Value();
  EXPECT_TRUE(watch.expired());
}

TEST(Value, CopiedObjectHasItsOwnIdentity) {
  Station a;
  Value ref = Value::checked(a);
  {
    // The copy is destroyed at the end of the block, and ref must still find the original
    // afterwards.
    Station b = a;
    EXPECT_NE(Value::checked(b).asObject(), ref.asObject());
  }
  EXPECT_EQ(ref.asObject(), &a);
}

TEST(Value, ArraysAreSharedOneBasedAndNested) {
  Array colours{200, 200, 255};
  Value v(colours);
  Value alias = v;
  // Copying a value copies the reference, so this write shows in the original array too.
  alias.at(3) = 128;
  EXPECT_EQ(colours.at(3), Value(128));
  EXPECT_EQ(v.asArray().size(), 3u);

  Array outer{Value(colours), "x"};
  outer.add(Array{});
  EXPECT_EQ(outer.at(1).at(1), Value(200));
  EXPECT_EQ(outer.at(3).asArray().size(), 0u);

  Array copy = outer.clone();
  copy.at(1).at(1) = 0;
  EXPECT_EQ(colours.at(1), Value(200));  // nested arrays are cloned too

  // Growing from 3 to 5 fills the new elements with nil. Both 0 and 6 are then out of bounds, and
  // the error names the bad index.
  outer.resize(5);
  EXPECT_TRUE(outer.at(5).isNil());
  for (std::size_t bad : {std::size_t{0}, std::size_t{6}}) {
    Error e = raisedBy([&] { outer.at(bad); });
    EXPECT_EQ(e.kind, ErrorKind::kBound);
    EXPECT_EQ(e.args.at(0), Value(bad));
  }
  EXPECT_EQ(raisedBy([] { Value(1).at(1); }).kind, ErrorKind::kTypeError);
}

TEST(Value, CodeBlocksWrapCallables) {
  Value block(makeBlock([](std::span<const Value> args) {
    // The size is tested first, since eval() without arguments passes an empty span and args[0]
    // would be out of range.
    return Value(args.size() == 2 && args[0].isString() ? args[0].asString() + args[1].asString()
                                                        : "?");
  }));
  const Value args[] = {"DL", "1ABC"};
  EXPECT_EQ(block.eval(args), Value("DL1ABC"));
  // The block can also be called directly with plain arguments, without building an array of
  // values.
  EXPECT_EQ((*block.asCodeBlock())("DL", "2XYZ"), Value("DL2XYZ"));
  EXPECT_EQ(block.eval(), Value("?"));

  Station station;
  Value counter(makeBlock([](std::span<const Value> args) {
    args[0].objectAs<Station>()->calls++;
    return Value();
  }));
  (*counter.asCodeBlock())(Value::checked(station));
  EXPECT_EQ(station.calls, 1);
}

TEST(Value, Empty) {
  auto station = std::make_shared<Station>();
  // Text of blanks, tabs and line ends counts as empty, but a no-break space does not. An array is
  // empty by its length alone, so one holding a single nil is not, and 0.001 is not rounded to
  // zero.
  const struct {
    Value v;
    bool empty;
  } cases[] = {
      {Value(), true},
      {Value(false), true},
      {Value(true), false},
      {Value(0), true},
      {Value(0.0), true},
      {Value(0.001), false},
      {Value(""), true},
      {Value(" \t\r\n "), true},
      {Value(" x"), false},
      {Value("\u00A0"), false},
      {Value(Date()), true},
      {Value(Date::fromYmd(2024, 1, 1)), false},
      {Value(Symbol()), true},
      {Value(Symbol("A")), false},
      {Value(Array{}), true},
      {Value(Array{Value()}), false},
      {Value(station), false},
      {Value(makeBlock([](std::span<const Value>) { return Value(); })), false},
  };
  for (const auto& c : cases) EXPECT_EQ(EMPTY(c.v), c.empty) << c.v;
}

// One row of a comparison table. In rows that must raise an error, expected carries no meaning.
struct CompareCase {
  Value a;
  CompareOp op;
  Value b;
  bool expected;
};

TEST(Value, CompareByType) {
  Array arr{1};
  // Except under kExactEqual, text is compared only up to the length of the right operand: "ABC"
  // equals "AB", and "2024010112:00" is <= "20240101". An empty right operand is the exception and
  // does not equal "ABC". Nil may be tested for equality against other types, and arrays are equal
  // only when they are the same array, not when their contents match.
  const CompareCase cases[] = {
      {"ABC", CompareOp::kEqual, "AB", true},
      {"ABC", CompareOp::kEqual, "", false},
      {"ABC", CompareOp::kNotEqual, "", true},
      {"AB ", CompareOp::kExactEqual, "AB", false},
      {"2024010112:00", CompareOp::kLessEqual, "20240101", true},
      {"\u00A0no QSO", CompareOp::kGreater, " worked", true},
      {2, CompareOp::kLess, 10, true},
      {2.5, CompareOp::kEqual, 2.5, true},
      {-1, CompareOp::kGreaterEqual, 0, false},
      {Date(), CompareOp::kLess, Date::fromYmd(1, 1, 1), true},
      {Date::fromYmd(2024, 3, 15), CompareOp::kGreater, Date::fromYmd(2024, 3, 14), true},
      {Date::fromYmd(2024, 3, 15), CompareOp::kExactEqual, Date::fromYmd(2024, 3, 15), true},
      {false, CompareOp::kLess, true, true},
      {true, CompareOp::kNotEqual, true, false},
      {Symbol("band"), CompareOp::kEqual, Symbol("BAND"), true},
      {Symbol("band"), CompareOp::kLess, Symbol("mode"), true},
      {Value(), CompareOp::kEqual, Value(), true},
      {Value(), CompareOp::kExactEqual, "x", false},
      {3, CompareOp::kNotEqual, Value(), true},
      {arr, CompareOp::kExactEqual, arr, true},
      {arr, CompareOp::kEqual, Array{1}, false},
      {arr, CompareOp::kNotEqual, Array{1}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(compare(c.a, c.op, c.b), c.expected) << c.a << " op " << int(c.op) << ' ' << c.b;
}

TEST(Value, ComparingDifferentTypesRaisesDataTypeError) {
  // Order needs more than equality does: nil < 1 raises although nil = 1 would not, and two arrays
  // raise under kLess although their types agree.
  const CompareCase cases[] = {
      {"20", CompareOp::kEqual, 20, false},
      {Date::fromYmd(2024, 1, 1), CompareOp::kLess, "20240101", false},
      {true, CompareOp::kExactEqual, 1, false},
      {Value(), CompareOp::kLess, 1, false},
      {Array{}, CompareOp::kLess, Array{}, false},
      {Symbol("A"), CompareOp::kEqual, "A", false},
  };
  for (const auto& c : cases) {
    Error e = raisedBy([&] { compare(c.a, c.op, c.b); });
    EXPECT_EQ(e.kind, ErrorKind::kTypeError) << c.a << ' ' << c.b;
    EXPECT_EQ(e.description, "Data Type Error");
    EXPECT_EQ(e.args.size(), 2u);
  }
  EXPECT_EQ(raisedBy([] { compareValues(1, "1"); }).kind, ErrorKind::kTypeError);
}

TEST(Value, DescendInvertsTheOrder) {
  // The texts include trailing blanks and characters beyond ASCII, whose inverted codes must still
  // sort the right way.
  const char* texts[] = {"AB", "AC", "B ", "\u00A0 ", "a\u00E4", "\u20AC ", "  "};
  for (const char* a : texts)
    for (const char* b : texts) {
      int up = compareWhole(a, b);
      int down = compareWhole(DESCEND(a).asString(), DESCEND(b).asString());
      // Only signs matter here. Together with the zero check below, this covers the greater case
      // too, since a result that is neither negative nor zero is positive.
      EXPECT_EQ(up<0, down> 0) << a << " / " << b;
      EXPECT_EQ(up == 0, down == 0) << a << " / " << b;
    }
  EXPECT_EQ(DESCEND(Value(Number{20, true, 3, 0})), Value(-20));
  // A negated field number keeps its width, as an index key of fixed size needs.
  EXPECT_EQ(DESCEND(Value(Number{20, true, 3, 0})).number().width, 3);
  Value early = DESCEND(Date::fromYmd(2024, 1, 1)), late = DESCEND(Date::fromYmd(2024, 12, 31));
  EXPECT_TRUE(compare(late, CompareOp::kLess, early));
  // The empty date is the smallest, so it comes last in descending order.
  EXPECT_TRUE(compare(early, CompareOp::kLess, DESCEND(Date())));
  EXPECT_EQ(DESCEND(true), Value(false));
  // An array has no order to invert, so the result is nil.
  EXPECT_TRUE(DESCEND(Array{}).isNil());
}

}  // namespace
}  // namespace xbase

namespace xbase {
namespace {

TEST(ValuePrinting, ArrayContainingItselfPrintsToALimitedDepth) {
  Array a{1};
  // The value shares the array's storage, so the array now contains itself, and printing without a
  // depth limit would never end.
  a.add(Value(a));
  std::ostringstream out;
  out << Value(a);
  EXPECT_NE(out.str().find("{...}"), std::string::npos);
  a.items().clear();  // break the cycle so the array can be freed
}

}  // namespace
}  // namespace xbase
