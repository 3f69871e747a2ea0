#include "platform/xbase/expression.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/xbase/codepage.h"
#include "platform/xbase/compare.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/quote.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/tests/function_standins.h"
#include "platform/xbase/tests/log_fixture.h"

namespace xbase {
namespace {

using testing::blankLogRecord;
using testing::logKeys;
using testing::logSchema;
using testing::sampleLogRecord;

class ExpressionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::registerStandIns(); }
  // Runs after each test, so an error raised outside a trap fails the test even if its other
  // checks passed.
  void TearDown() override { EXPECT_TRUE(recorder_.empty()) << recorder_.summary(); }

  ErrorRecorder recorder_;  // no error may reach the default handler unexpected
};

// Runs f and hands back the error it raised. If none was raised, the failure is recorded and a
// default Error returned, so the caller's checks go on; a fatal assertion is not possible in a
// function that returns a value.
Error errorOf(const std::function<void()>& f) {
  if (auto error = trapError(f)) return *error;
  ADD_FAILURE() << "no error raised";
  return {};
}

// Compiles without a schema, so names are looked up at run time. Compile errors are raised as well
// and can be caught by errorOf.
Value eval(std::string_view text, const Context& context = {}) {
  return Expression::compile(text).evaluate(context);
}

TEST_F(ExpressionTest, OperatorsAndLiterals) {
  // The cases fix precedence and grouping. 2 + 3 * 4 ^ 2 is 2 + 3 * 16 = 50, 10 - 2 - 3 runs left
  // to right, and .and. binds before .or., so .T. .or. .F. .and. .F. is true. The remainder takes
  // the sign of the dividend: -5 % 10 is -5 and 7 % -3 is 1. A bracketed list yields its last
  // value.
  struct Case {
    const char* text;
    Value expected;
  } cases[] = {
      {"1 + 2 * 3", 7},
      {"(1 + 2) * 3", 9},
      {"2 + 3 * 4 ^ 2", 50},
      {"-2 ^ 2", 4},  // unary minus binds tightest
      {"2 ** 3", 8},
      {"-5 % 10", -5},
      {"7 % -3", 1},
      {"10 - 2 - 3", 5},
      {"'ab' + 'cd' + 'e'", "abcde"},
      {"'DL' $ 'DL,OE'", true},
      {"'dl' $ 'DL'", false},
      {".T. .or. .F. .and. .F.", true},
      {"! .T. .and. .F.", false},
      {".NOT. .f.", true},
      {".y. == .T.", true},
      {".N.", false},
      {"NIL", Value()},
      {"nil == NIL", true},
      {"CTOD('15.03.2024') + 1 == CTOD('16.03.2024')", true},
      {"CTOD('15.03.2024') - CTOD('01.03.2024')", 14},
      {"DTOS(CTOD('01.03.2024') - 1)", "20240229"},
      {"(1, 2, 'last')", "last"},
      {"IIF(.T., 'yes', 'no')", "yes"},
      {"if(1 > 2, 'yes', 'no')", "no"},
  };
  for (const auto& c : cases) EXPECT_EQ(eval(c.text), c.expected) << c.text;
}

TEST_F(ExpressionTest, ComparisonVectors) {
  // Apart from ==, a comparison stops at the end of the right-hand text. 'DL1ABC' thus equals 'DL'
  // and is both >= and <= it, but not > it. This is why a range up to 'DM' includes calls that
  // begin with DM. An empty right side is the exception: it equals nothing but an empty left side.
  // With ==, trailing blanks count.
  struct Case {
    const char* text;
    bool expected;
  } cases[] = {
      {"'ABC' = 'AB'", true},
      {"'AB' = 'ABC'", false},
      {"'ABC' = ''", false},
      {"'' = ''", true},
      {"'abc' = 'ABC'", false},
      {"'AB ' == 'AB'", false},
      {"'AB' == 'AB'", true},
      {"'DL1ABC' >= 'DL'", true},
      {"'DL1ABC' <= 'DL'", true},
      {"'DL1ABC' < 'DL'", false},
      {"'DL1ABC' > 'DL'", false},
      {"'DM' > 'DL'", true},
      {"'20240101' + '12:00' <= '20240101'", true},
      {"'abc' > ''", true},
      {"'ABC' <> 'AB'", false},
      {"'ABC' # 'X'", true},
      {"'ABC' != ''", true},
      {"1 < 2", true},
      {"2.5 >= 2.50", true},
  };
  for (const auto& c : cases) EXPECT_EQ(eval(c.text).asLogic(), c.expected) << c.text;
  // Windows-1252 order: 0xA0 after the letters, the euro sign (0x80) before 0xA0.
  Scope scope;
  // The texts are held as UTF-8 but must sort by their Windows-1252 codes. Comparing the UTF-8
  // bytes would put the euro sign (E2 82 AC) after the no-break space (C2 A0), the reverse of what
  // is expected here.
  scope.set(Symbol("NOQSO"), Value(cp1252ToUtf8("\xA0no QSO")));
  scope.set(Symbol("NBSP"), Value(cp1252ToUtf8("\xA0")));
  Context ctx{nullptr, &scope};
  EXPECT_TRUE(eval("' confirmed' < ' worked' .and. ' worked' < noqso", ctx).asLogic());
  EXPECT_TRUE(eval("'bestätigt' < 'gearbeitet' .and. 'gearbeitet' < 'kein QSO'", ctx).asLogic());
  EXPECT_TRUE(eval("nbsp > 'W' .and. '€' < nbsp", ctx).asLogic());
}

TEST_F(ExpressionTest, ComparisonAgreesWithTheRuntimeOnRandomTexts) {
  // Characters chosen to hit prefixes, blanks, case and the high half of Windows-1252.
  const std::string alphabet = cp1252ToUtf8(std::string("aAbB \xA0\x80\xE4\xDF'\"", 11));
  std::vector<std::string> chars;
  // Cuts the alphabet into whole characters, since the high ones take several bytes in UTF-8.
  // Picking single bytes would build texts that are not valid.
  for (std::size_t pos = 0; pos < alphabet.size();) {
    std::size_t start = pos;
    nextChar(alphabet, pos);
    chars.push_back(alphabet.substr(start, pos - start));
  }
  std::mt19937 rng(1252);
  // Texts of 0 to 4 characters are short enough that empty texts, equal pairs and prefixes turn up
  // often among the 3000 rounds.
  auto randomText = [&] {
    std::string s;
    for (int n = static_cast<int>(rng() % 5); n > 0; --n) s += chars[rng() % chars.size()];
    return s;
  };
  struct Op {
    const char* text;
    CompareOp op;
  } ops[] = {{"a = b", CompareOp::kEqual},        {"a == b", CompareOp::kExactEqual},
             {"a <> b", CompareOp::kNotEqual},    {"a < b", CompareOp::kLess},
             {"a <= b", CompareOp::kLessEqual},   {"a > b", CompareOp::kGreater},
             {"a >= b", CompareOp::kGreaterEqual}};
  CompileOptions options;
  // Arguments are matched to these names by position: args[0] is a and args[1] is b.
  options.parameters = {Symbol("a"), Symbol("b")};
  std::vector<Expression> compiled;
  for (const Op& op : ops) compiled.push_back(Expression::compile(op.text, options));
  // The expressions must give the same answer as calling compare() directly, or a condition would
  // select other records than code comparing the same values.
  for (int i = 0; i < 3000; ++i) {
    Value args[] = {Value(randomText()), Value(randomText())};
    for (std::size_t k = 0; k < std::size(ops); ++k)
      ASSERT_EQ(compiled[k].test({}, args), compare(args[0], ops[k].op, args[1]))
          << ops[k].text << " a=" << args[0] << " b=" << args[1];
    // True when a occurs somewhere in b, so the part sought is the left operand and the first
    // argument of textContains.
    Expression contains = Expression::compile("a $ b", options);
    ASSERT_EQ(contains.test({}, args), textContains(args[0].asString(), args[1].asString()));
  }
}

TEST_F(ExpressionTest, EqslStatusChain) {
  Expression status = Expression::compile(testing::kStatus, {.schema = logSchema().get()});
  // The two arrays run in parallel. N, J and E stay as they are, R becomes E, and the rest, a
  // blank included, becomes J.
  const char* eqsl[] = {"N", "J", "E", "R", "Y", " "};
  const char* expected[] = {"N", "J", "E", "E", "J", "J"};
  for (int i = 0; i < 6; ++i) {
    auto r = sampleLogRecord(eqsl[i]);
    EXPECT_EQ(status.evaluate({r.get()}), Value(expected[i])) << eqsl[i];
  }
  // LOTW_STATE is looked at only when EQSL is N, J or E. There C turns the result into E, while Y
  // with C still falls through to J.
  Expression lotw = Expression::compile(
      "if(eqsl=='N' .or. eqsl=='J' .or. "
      "eqsl=='E',if(lotw_state=='C','E',eqsl),if(eqsl=='R','E','J'))",
      {.schema = logSchema().get()});
  EXPECT_EQ(lotw.evaluate({sampleLogRecord("J", "C").get()}), Value("E"));
  EXPECT_EQ(lotw.evaluate({sampleLogRecord("Y", "C").get()}), Value("J"));
  EXPECT_EQ(lotw.evaluate({sampleLogRecord("N", " ").get()}), Value("N"));
}

TEST_F(ExpressionTest, LogKeyWidthsAndValues) {
  auto r = sampleLogRecord("Y");
  for (std::size_t i = 0; i < logKeys().size(); ++i) {
    const auto& key = logKeys()[i];
    Expression e = Expression::compile(key.text, {.schema = logSchema().get()});
    // Worked out from the compiled text and the schema alone, before a record is read. An index
    // needs the width up front, so the evaluated key below has to agree with it.
    KeyShape shape = e.keyShape();
    EXPECT_EQ(shape.type, 'C') << "log" << i + 1;
    EXPECT_EQ(shape.width, key.width) << "log" << i + 1;
    // On a full record the key fills its width exactly.
    EXPECT_EQ(charCount(e.evaluate({r.get()}).asString()), static_cast<std::size_t>(key.width));
  }
  Expression log2 = Expression::compile(logKeys()[1].text, {.schema = logSchema().get()});
  // Made up of "DL   ", " 20", "J" and "SSB     ", that is 5 + 3 + 1 + 8 = 17 characters. The J
  // comes from an EQSL of Y.
  EXPECT_EQ(log2.evaluate({r.get()}), Value("DL    20JSSB     "));
  // A key that trims is still as wide as its untrimmed fields.
  Expression trimmed =
      Expression::compile("trim(_FIELD->PREFIX) + _FIELD->CALLSIGN", {.schema = logSchema().get()});
  EXPECT_EQ(trimmed.keyShape().width, 18);
  // The sample's PREFIX is blank and trims away, leaving 10 characters of the 18 stated. A key
  // value can therefore be shorter than its width.
  EXPECT_EQ(trimmed.evaluate({r.get()}), Value("DL1ABC    "));
}

TEST_F(ExpressionTest, KeyShapes) {
  auto schema = std::make_shared<Schema>(std::vector<FieldInfo>{{Symbol("PUNKTE"), 'N', 2},
                                                                {Symbol("ADIF_NBR"), 'N', 5},
                                                                {Symbol("DATUM"), 'D', 8},
                                                                {Symbol("BEM"), 'C', 50}});
  // An IIF takes the width of its wider branch, here 4. Widths count characters, not bytes, so
  // LEFT(BEM, 4) + 'äö' is 6. A date plus a number is still a date. An unknown variable makes the
  // type 'U' and the width 0, which means the shape cannot be told in advance.
  struct Case {
    const char* text;
    char type;
    int width;
  } cases[] = {
      {"descend(PUNKTE)", 'N', 2},
      {"ADIF_NBR", 'N', 5},
      {"DATUM", 'D', 8},
      {"IIF(.T., 'AB', 'ABCD')", 'C', 4},
      {"FND_TOKEN(BEM,\"AB\",\",\")", 'C', 20},
      {"BEM + 'x'", 'C', 51},
      {"LEFT(BEM, 4) + 'äö'", 'C', 6},
      {"DATUM + 1", 'D', 8},
      {"nVar + 'x'", 'U', 0},
      {"BEM = 'x'", 'L', 1},
  };
  for (const auto& c : cases) {
    KeyShape s = Expression::compile(c.text, {.schema = schema.get()}).keyShape();
    EXPECT_EQ(s.type, c.type) << c.text;
    EXPECT_EQ(s.width, c.width) << c.text;
  }
  MemoryRecord r(schema);
  // The token found is padded with 18 blanks to the 20 characters that keyShape promises for
  // FND_TOKEN.
  r.set(Symbol("BEM"), Value("X,AB,C"));
  EXPECT_EQ(Expression::compile("FND_TOKEN(BEM,\"AB\",\",\")").evaluate({&r}),
            Value("AB" + std::string(18, ' ')));
}

TEST_F(ExpressionTest, NamesResolveFieldsBeforeVariables) {
  auto schema = std::make_shared<Schema>(
      std::vector<FieldInfo>{{Symbol("CALL"), 'C', 10}, {Symbol("BAND"), 'N', 3}});
  // CALLSIGN becomes a second name for field 0, so callsign and field->call below read the same
  // value.
  schema->addAlias(Symbol("CALLSIGN"), 0);
  MemoryRecord r(schema);
  r.set(0, Value("DL1ABC    "));
  r.set(1, Value(Number{20, false, 3, 0}));
  Scope scope;
  scope.set(Symbol("nBand"), Value(20));
  scope.set(Symbol("BAND"), Value(80));  // a variable never hides a field
  scope.set(Symbol("cText"), Value("DL"));
  Context ctx{&r, &scope};
  // With a schema, fields are recognised while compiling; without one, at evaluation. Both ways
  // must give the same results and the same error for an unknown name.
  for (const Schema* compileSchema :
       {static_cast<const Schema*>(nullptr), static_cast<const Schema*>(schema.get())}) {
    CompileOptions o{.schema = compileSchema};
    SCOPED_TRACE(compileSchema ? "with schema" : "without schema");
    EXPECT_TRUE(Expression::compile("_FIELD->band == nBand", o).test(ctx));
    // BAND reads 20 from the record although the scope holds 80 under that name. The MEMVAR->
    // prefix is the way to reach the variable.
    EXPECT_TRUE(Expression::compile("BAND == 20 .and. MEMVAR->band == 80", o).test(ctx));
    EXPECT_TRUE(Expression::compile("callsign = cText .and. field->call = ctext", o).test(ctx));
    EXPECT_EQ(Expression::compile("nBand", o).evaluate(ctx), Value(20));
    // An unknown plain name compiles even with a schema, as a variable may supply it later. The
    // error comes with the evaluation.
    Error e = errorOf([&] { Expression::compile("nothing + 1", o).evaluate(ctx); });
    EXPECT_EQ(e.kind, ErrorKind::kNoVariable);
  }
  // _FIELD-> never reaches a memory variable: unknown at compile time with a schema, at run
  // time without one.
  EXPECT_EQ(tryCompile("_FIELD->nBand", {.schema = schema.get()}).error->kind, ErrorKind::kCompile);
  EXPECT_EQ(errorOf([&] { Expression::compile("_FIELD->nBand").evaluate(ctx); }).kind,
            ErrorKind::kNoVariable);
  // A record of another schema than the compile schema is read by name.
  Expression byIndex = Expression::compile("DXCC + STR(BAND)", {.schema = logSchema().get()});
  // BAND and DXCC are in positions that do not match the log schema. Reusing the compiled field
  // positions would fetch wrong values; looking up the names gives "OE   " + " 40".
  auto other = std::make_shared<Schema>(
      std::vector<FieldInfo>{{Symbol("BAND"), 'N', 3}, {Symbol("DXCC"), 'C', 5}});
  MemoryRecord o(other);
  o.set(0, Value(Number{40, false, 3, 0}));
  o.set(1, Value("OE   "));
  EXPECT_EQ(byIndex.evaluate({&o}), Value("OE    40"));
}

TEST_F(ExpressionTest, AliasesOfOtherAreasReadTheirOwnRecords) {
  auto home = std::make_shared<Schema>(
      std::vector<FieldInfo>{{Symbol("QTH"), 'C', 10}, {Symbol("CALL"), 'C', 10}});
  MemoryRecord homeRecord(home);
  homeRecord.set(0, Value("Berlin    "));
  homeRecord.set(1, Value("DL0HQ     "));
  // Knows a single area and returns null for other aliases. The tests write the alias in three
  // different cases, which Symbol treats as equal.
  struct Areas final : AreaResolver {
    const RecordBinding* home;
    const RecordBinding* area(Symbol alias) const override {
      return alias == Symbol("Home_QTH") ? home : nullptr;
    }
  } areas;
  // Must be set before anything is compiled with these options, because the compiler already asks
  // the resolver for the area to check its fields.
  areas.home = &homeRecord;
  auto logRecord = sampleLogRecord();
  const MemoryRecord& log = *logRecord;
  CompileOptions o = layoutOptions(&log.schema());
  // The resolver is needed twice: here for compiling, and again in the Context, where evaluation
  // fetches the record to read.
  o.areas = &areas;
  // The other area's field of the same name as a bound one is its own, read from its record.
  Expression e = Expression::compile("Trim(CALLSIGN) + ' de ' + Trim(home_qth->CALL)", o);
  EXPECT_EQ(e.evaluate({&log, nullptr, &areas}), Value("DL1ABC de DL0HQ"));
  homeRecord.set(1, Value("DL1NEW    "));
  EXPECT_EQ(Expression::compile("HOME_QTH->CALL", o).evaluate({&log, nullptr, &areas}),
            Value("DL1NEW    "));
  // Without the resolver at run time the area is missing, never the bound record read instead.
  EXPECT_EQ(errorOf([&] { e.evaluate({&log}); }).kind, ErrorKind::kNoVariable);
  // A field the area does not have and an area the resolver does not know are both refused while
  // compiling.
  for (const char* bad : {"Home_QTH->NOFIELD", "Elsewhere->CALLSIGN"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(tryCompile(bad, o).error->kind, ErrorKind::kCompile);
  }
}

TEST_F(ExpressionTest, ParametersEnterAsValues) {
  auto schema = std::make_shared<Schema>(std::vector<FieldInfo>{{Symbol("USCOUNTY"), 'C', 25}});
  MemoryRecord r(schema);
  r.set(0, Value("N'Y,Albany"));
  CompileOptions o{.schema = schema.get(), .parameters = {Symbol("cState")}};
  Expression e = Expression::compile("Left(_FIELD->USCOUNTY,3) == cState", o);
  // The quote inside the value does no harm, because arguments are bound to their names and do not
  // become part of the expression's text.
  Value args[] = {Value("N'Y")};
  EXPECT_TRUE(e.test({&r}, args));
  // Text that looks like a condition stays plain text: it is compared with the first three
  // characters of the county and does not match.
  Value other[] = {Value("') .or. .T. .or. ('")};
  EXPECT_FALSE(e.test({&r}, other));
  // A parameter shadows a field of the same name.
  Value shadow[] = {Value("x")};
  EXPECT_EQ(
      Expression::compile("USCOUNTY", {.schema = schema.get(), .parameters = {Symbol("USCOUNTY")}})
          .evaluate({&r}, shadow),
      Value("x"));
}

TEST_F(ExpressionTest, ShortCircuitAndChosenBranchOnly) {
  // The undefined name would raise if it were evaluated.
  EXPECT_FALSE(eval(".F. .and. undefined").asLogic());
  EXPECT_TRUE(eval(".T. .or. undefined").asLogic());
  EXPECT_EQ(eval("IIF(.T., 1, undefined)"), Value(1));
  EXPECT_EQ(eval("IF(.F., undefined, 2)"), Value(2));
  // The counterpart to the cases above: with .T. on the left the right side decides, so it is
  // evaluated and raises.
  EXPECT_EQ(errorOf([] { eval(".T. .and. undefined"); }).kind, ErrorKind::kNoVariable);
}

TEST_F(ExpressionTest, TypeErrors) {
  // These texts are well formed, and the operand types are what is wrong. Minus is not defined for
  // texts, and IIF insists on a logical condition. They share one error kind and description.
  for (const char* text : {"'a' + 1", "'ab' - 'b'", "1 .and. .T.", "! 'x'", "-'x'", "'a' $ 1",
                           "'a' < 1", "IIF('x', 1, 2)", "{1} * 2", "CTOD('01.01.2024') + 'x'"}) {
    Error e = errorOf([&] { eval(text); });
    EXPECT_EQ(e.kind, ErrorKind::kTypeError) << text;
    EXPECT_EQ(e.description, "Data Type Error") << text;
  }
  EXPECT_EQ(errorOf([] { eval("1 / 0"); }).kind, ErrorKind::kZeroDivide);
  // Concatenation cannot outgrow the text functions' limit, in a chain or pairwise.
  EXPECT_EQ(
      errorOf([] { eval("SPACE(1000000)+SPACE(1000000)+SPACE(1000000)+SPACE(1000000)"); }).kind,
      ErrorKind::kOverflow);
  EXPECT_EQ(
      errorOf([] { eval("(SPACE(1000000)+SPACE(1000000))+(SPACE(1000000)+SPACE(1000000))"); }).kind,
      ErrorKind::kOverflow);
  // test() needs a logical result. A text is not converted to true or false but raises.
  EXPECT_EQ(errorOf([] { Expression::compile("'x'").test(); }).kind, ErrorKind::kTypeError);
}

TEST_F(ExpressionTest, NestedTextGrowthStopsAtTheTextLimit) {
  // Each level doubles its inner text: twelve levels would build four million characters.
  for (const char* grow : {"STUFF(%s,1,0,%s)", "REPLICATE(%s,2)+LEFT(%s,0)", "STRTRAN(%s,'x',%s)",
                           "PADR(%s,LEN(%s)*2)"}) {
    std::string text = "REPLICATE('x',1000)";
    for (int level = 0; level < 12; ++level) {
      std::string outer = grow;
      std::size_t at = outer.find("%s");
      outer.replace(at, 2, text);
      // Looks for the second placeholder behind the text just inserted, so the inserted part is
      // not searched again.
      outer.replace(outer.find("%s", at + text.size()), 2, text);
      text = std::move(outer);
    }
    Error e = errorOf([&] { eval(text); });
    // Both kinds are accepted, since which operation meets the limit first depends on the pattern.
    EXPECT_TRUE(e.kind == ErrorKind::kArgument || e.kind == ErrorKind::kOverflow)
        << grow << ": " << static_cast<int>(e.kind) << " " << e.description;
  }
}

// Calls over a long text, nested or side by side, stay within the size limit each, so only the
// budget of the evaluation stops them; each evaluation has a budget of its own.
TEST_F(ExpressionTest, CallsOverALongTextStopAtTheEvaluationBudget) {
  const Value memo(std::string(524 * 1024, 'x'));
  // Swapping one character for one keeps the length, so each level handles 536,576 characters
  // again. Eighty levels add up to about 43 million although no single result is too long.
  auto nested = [](int levels) {
    std::string text = "memo";
    for (int level = 0; level < levels; ++level) text = "STRTRAN(" + text + ",'x','y')";
    return Expression::compile(text, {.parameters = {Symbol("memo")}});
  };
  // LEN reduces each result to a number, so the sum itself stays tiny. The cost lies in a hundred
  // separate passes over the memo, about 54 million characters.
  auto sideBySide = [](int calls) {
    std::string text = "LEN(STRTRAN(memo,'x','y'))";
    for (int call = 1; call < calls; ++call) text += "+LEN(STRTRAN(memo,'x','y'))";
    return Expression::compile(text, {.parameters = {Symbol("memo")}});
  };
  for (const Expression& costly : {nested(80), sideBySide(100)}) {
    Error e = errorOf([&] { costly.evaluate({}, std::span(&memo, 1)); });
    EXPECT_EQ(e.kind, ErrorKind::kOverflow);
    EXPECT_EQ(e.description, "Expression too costly: evaluation stopped");
  }
  // Eight levels cost about 4.3 million characters per evaluation. The twenty runs together exceed
  // the 43 million refused above, so they would fail if the budget carried over from one
  // evaluation to the next.
  const Expression cheap = nested(8);
  for (int record = 0; record < 20; ++record)
    EXPECT_EQ(cheap.evaluate({}, std::span(&memo, 1)).asString().size(), memo.asString().size());
}

TEST_F(ExpressionTest, DivisionCarriesTheDefaultDecimals) {
  Value v = eval("7 / 2");
  EXPECT_EQ(v.asNumber(), 3.5);
  // Checked before the guard below is set, as this is the number of decimals a division gets
  // without one.
  EXPECT_EQ(v.number().decimals, 10);
  DecimalsGuard guard(2);
  EXPECT_EQ(eval("1 / 3").number().decimals, 2);
  // A product adds the decimals of its factors, 2 + 1 = 3, and is not cut to the setting of 2,
  // which governs division.
  EXPECT_EQ(eval("1.25 * 2.5").number().decimals, 3);
  EXPECT_TRUE(eval("3 * 4").number().integer);
}

TEST_F(ExpressionTest, CompileErrorsAndEmptyText) {
  CompileResult dangling = tryCompile("Val(pwr) <= 100 .and. ", {.schema = logSchema().get()});
  ASSERT_FALSE(dangling.ok());
  EXPECT_EQ(dangling.error->kind, ErrorKind::kCompile);
  EXPECT_NE(dangling.error->description.find("operand expected after .and."), std::string::npos)
      << dangling.error->description;
  EXPECT_EQ(dangling.position, 22u);  // the end of the text
  // compile() raises what tryCompile() returns in its result, so callers choose between trapping
  // an error and inspecting it.
  Error raised = errorOf([] { Expression::compile("a .and. "); });
  EXPECT_EQ(raised.kind, ErrorKind::kCompile);
  EXPECT_EQ(raised.args.size(), 2u);
  // Covers unclosed brackets and quotes, a block with no body or a repeated parameter, unknown
  // functions, wrong argument counts and operators the language here does not have.
  for (const char* text :
       {"a +", "(1", "1)", "f(", "{1,2", "{|a| }", "{|a,a| a}", "a:", "a->", "'open",
        "NOSUCHFUNC(1)", "LEFT('x')", "DELETED(1)", "IIF(.T.,1)", "a b", "x := 1", "1 ? 2"}) {
    CompileResult r = tryCompile(text);
    EXPECT_FALSE(r.ok()) << text;
  }
  // Blank text is valid and means "no condition": test() is true, so it passes any record, while
  // evaluate() gives NIL.
  for (const char* text : {"", "   ", "\t\r\n"}) {
    CompileResult r = tryCompile(text);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.expression.empty());
    EXPECT_TRUE(r.expression.test());
    EXPECT_TRUE(r.expression.evaluate().isNil());
  }
}

TEST_F(ExpressionTest, QuotedTextsCompileBackToThemselves) {
  // The samples contain one kind of quote, both kinds, or nothing at all, and characters that have
  // a meaning elsewhere in the syntax.
  for (std::string text : {"O'Brien", "say \"hi\"", "both ' and \"", "'\"'\"", "", "a;b{|x|}"}) {
    EXPECT_EQ(eval(quote(text)), Value(text)) << quote(text);
    // Compared with ==, which is exact. A plain = would also accept a quoted text that had lost
    // its end.
    Value args[] = {Value(text)};
    // As the table engine would build a condition from a typed value.
    EXPECT_TRUE(
        Expression::compile("x == " + quote(text), {.parameters = {Symbol("x")}}).test({}, args));
  }
  EXPECT_EQ(eval("FND_TOKEN(\"A,B\",\"B\")"), Value("B" + std::string(19, ' ')));
}

TEST_F(ExpressionTest, RecordInfoFunctions) {
  auto r = sampleLogRecord("N");
  r->setRecno(42);
  r->setDeleted(true);
  EXPECT_TRUE(eval("DELETED() .and. RECNO() == 42", {r.get()}).asLogic());
  // Without a record in the context DELETED() answers false instead of raising.
  EXPECT_FALSE(eval("Deleted()").asLogic());
}

TEST_F(ExpressionTest, ArraysAndLayoutTokens) {
  EXPECT_EQ(eval("{}").asArray().size(), 0u);
  // The comma before the closing brace opens a third element, which is NIL. Elements are counted
  // from 1, so at(2) is the inner array.
  Value nested = eval("{1, {2, 'x'}, }");
  ASSERT_EQ(nested.asArray().size(), 3u);
  EXPECT_EQ(nested.at(2).at(2), Value("x"));
  EXPECT_TRUE(nested.at(3).isNil());
  // Each evaluation makes a new array.
  Expression e = Expression::compile("{1}");
  EXPECT_FALSE(e.evaluate().asArray().sameAs(e.evaluate().asArray()));
  for (const char* token : {"{ 200;200;255 }", "{   1;  1;  1 }", "{ 10,20,30 }"}) {
    // Layout tokens separate with semicolons, so the token is rewritten to commas before it is
    // compiled as an ordinary array.
    Value colour = eval(layoutTokenText(token));
    ASSERT_EQ(colour.asArray().size(), 3u) << token;
  }
  EXPECT_EQ(eval(layoutTokenText("{ 200;200;255 }")).at(3), Value(255));
  // Separators are replaced, but semicolons inside either kind of quotes are data and stay.
  EXPECT_EQ(layoutTokenText("{|x| IIF(x == 'a;b'; \";\"; 'c')}"),
            "{|x| IIF(x == 'a;b', \";\", 'c')}");
  EXPECT_TRUE(isBlockToken("{|x| x}"));
  EXPECT_FALSE(isBlockToken("CALLSIGN;DXCC"));
}

TEST_F(ExpressionTest, CodeBlocks) {
  // The body is a list of two expressions. The last one gives the result, so the arguments 2 and 3
  // yield 2 * 3 = 6 and not the sum 5.
  Value block = eval("{|a, b| a + b, a * b}");
  ASSERT_TRUE(block.isCodeBlock());
  Value argv[] = {Value(2), Value(3)};
  std::span<const Value> args(argv);
  EXPECT_EQ(block.eval(args), Value(6));
  EXPECT_EQ(eval("{|a, b| b}").eval(args.first(1) /* b missing */), Value());
  // An inner block keeps the outer block's argument after the outer call has returned.
  Value adder = eval("{|x| {|y| x + y}}");
  Value five[] = {Value(5)};
  // x = 5 belongs to the block returned here, so calling it with 1 gives 5 + 1 = 6.
  Value inner = adder.eval(five);
  Value one[] = {Value(1)};
  EXPECT_EQ(inner.eval(one), Value(6));
  // The {|| text } wrapper reads the record it was made for.
  auto r = sampleLogRecord("R");
  // The context holds a plain pointer to the record, so r has to live as long as the block is
  // called.
  CodeBlockRef wrapped =
      Expression::compile(testing::kStatus, {.schema = logSchema().get()}).asBlock({r.get()});
  EXPECT_EQ((*wrapped)(), Value("E"));
  // A grid column token: the parameter is the row's data.
  BlockResult column = compileColumnBlock("{|s| IIF(s == 'a;b'; 'semi'; s + ';')}");
  // Fatal, because the block is dereferenced next. compileColumnBlock reports a bad token in its
  // result, as the two last checks show for an array token and an unfinished body.
  ASSERT_FALSE(column.error) << column.error->description;
  EXPECT_EQ((*column.block)("a;b"), Value("semi"));
  EXPECT_EQ((*column.block)("x"), Value("x;"));
  EXPECT_TRUE(compileColumnBlock("{ 1;2 }").error);
  EXPECT_TRUE(compileColumnBlock("{|s| s +}").error);
}

TEST_F(ExpressionTest, RestrictedModeForLayouts) {
  registerFunction(
      FunctionDef{Symbol("LAYOUT_UDF"), 0, 0, [](std::span<const Value>) { return Value(1); }, {}});
  // FND_TOKEN compiles in ordinary mode, as earlier tests show. In layouts a registered function
  // is refused until it has been permitted by name.
  EXPECT_FALSE(tryCompile("FND_TOKEN('a,b', 'b')", layoutOptions()).ok());
  EXPECT_FALSE(tryCompile("LAYOUT_UDF()", layoutOptions()).ok());
  // The name is given in another case than at registration and still matches. LEN in the next
  // check needs no such permission here.
  permitInLayouts(Symbol("layout_udf"));
  EXPECT_TRUE(tryCompile("LAYOUT_UDF() + LEN('x')", layoutOptions()).ok());
  // Only the names the caller binds are read from the scope.
  Scope scope;
  scope.set(Symbol("nBand"), Value(20));
  scope.set(Symbol("Server"), Value(7));
  EXPECT_EQ(Expression::compile("Server", layoutOptions()).evaluate({nullptr, &scope}), Value(7));
  // Without a schema the name still compiles, and its value is withheld at evaluation although the
  // scope holds it. With a schema, as checked below, it is refused at compile time.
  EXPECT_EQ(errorOf([&] {
              Expression::compile("nBand", layoutOptions()).evaluate({nullptr, &scope});
            }).kind,
            ErrorKind::kNoVariable);
  EXPECT_FALSE(tryCompile("MEMVAR->nBand", layoutOptions()).ok());
  EXPECT_FALSE(tryCompile("nBand", layoutOptions(logSchema().get())).ok());
  EXPECT_TRUE(tryCompile("CALLSIGN + DXCC", layoutOptions(logSchema().get())).ok());
}

// Sending to a text is a type error, both for a plain member and for a method call. That differs
// from a real server lacking the member, which raises kNoMethod.
TEST_F(ExpressionTest, ObjectAccessNeedsAnObject) {
  Scope scope;
  scope.set(Symbol("Server"), Value("not an object"));
  EXPECT_EQ(errorOf([&] {
              Expression::compile("Server:eqsl = 'E'").evaluate({nullptr, &scope});
            }).kind,
            ErrorKind::kTypeError);
  EXPECT_EQ(errorOf([&] {
              Expression::compile("Server:FIELDGET(1)").evaluate({nullptr, &scope});
            }).kind,
            ErrorKind::kTypeError);
}

}  // namespace
}  // namespace xbase
