// Every index key, FOR condition and filter text the tables use compiles; random and mutated
// texts never crash the compiler or the evaluator.
#include <gtest/gtest.h>

#include <random>

#include "platform/xbase/error_handler.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/tests/function_standins.h"
#include "platform/xbase/tests/log_fixture.h"

namespace xbase {
namespace {

using testing::kStatus;
using testing::logSchema;

// Chooses the schema a text is compiled against. kOther stands for no schema at all, so field
// names in those texts stay open until evaluation and a misspelt one would still compile here.
enum class On { kLog, kQslSort, kDok, kOther };

struct CatalogueText {
  std::string text;
  On on;
  // Counted in characters. Zero skips the width check, which suits the kOther texts: without a
  // schema the compiler has no field widths to add up.
  int width;  // stated key width, 0 when none is stated
};

// The list is built on the first call and shared from then on, so callers may keep references into
// it. The mutation test draws entries by index from a fixed seed, so adding, removing or
// reordering texts changes which mutations it tries.
const std::vector<CatalogueText>& catalogue() {
  static const std::vector<CatalogueText> texts = [] {
    std::vector<CatalogueText> t;
    // The permanent log keys come from the fixture together with their widths, so a key changed
    // there is followed here without an edit.
    for (const auto& key : testing::logKeys()) t.push_back({key.text, On::kLog, key.width});
    // Adds one character to a key, as the widest of its branches is a single letter or EQSL
    // itself. DXCC+STR(BAND)+this+dtos(datum) is therefore 5 + 3 + 1 + 8 = 17.
    const std::string lotw =
        "if(eqsl=='N' .or. eqsl=='J' .or. "
        "eqsl=='E',if(lotw_state=='C','E',eqsl),if(eqsl=='R','E','J'))";
    // Widths are the sum of the parts at their full field size: DXCC+STR(BAND) is 5 + 3 = 8, and
    // the trimmed PREFIX still counts 8 beside the 10 of CALLSIGN. Conditions yield a logical
    // value of width 1. Names such as cMode and nBand are not log fields; they still compile
    // against the log schema because an unprefixed unknown name is left to the variables at run
    // time.
    std::vector<CatalogueText> more = {
        // Temporary orders over the log.
        {"DXCC+STR(BAND)", On::kLog, 8},
        {"DXCC+STR(BAND)+MODE+" + kStatus, On::kLog, 17},
        {"CALLSIGN+STR(BAND)+" + kStatus, On::kLog, 14},
        {"LEFT(LOCATOR,4)+STR(BAND)+" + kStatus + "+MODE", On::kLog, 16},
        {"DXCC+STR(BAND)+" + lotw + "+dtos(datum)", On::kLog, 17},
        {"DXCC+STR(BAND)+" + kStatus + "+dtos(datum)", On::kLog, 17},
        {"IOTA+STR(BAND)+" + kStatus + "+dtos(datum)", On::kLog, 17},
        {"ZONE+STR(BAND)+" + kStatus + "+dtos(datum)", On::kLog, 14},
        {"upper(USSTATE)+STR(BAND)+" + kStatus + "+dtos(datum)", On::kLog, 14},
        {"CN+STR(BAND)+" + kStatus + "+dtos(datum)", On::kLog, 14},
        {"WAE+STR(BAND)+" + kStatus + "+dtos(datum)", On::kLog, 17},
        {"DOK+STR(BAND)+" + kStatus + "+dtos(datum)", On::kLog, 24},
        {"LOCATOR+STR(BAND)+" + kStatus, On::kLog, 10},
        {"CALLSIGN+" + kStatus, On::kLog, 11},
        {"DOK+" + kStatus, On::kLog, 13},
        {"DXCC", On::kLog, 5},
        {"DOK", On::kLog, 12},
        {"DOK+STR(BAND)", On::kLog, 15},
        {"DATUM", On::kLog, 8},
        {"DXCC+CALLSIGN", On::kLog, 15},
        {"trim(_FIELD->PREFIX) + _FIELD->CALLSIGN", On::kLog, 18},
        {"_FIELD->DXCC + str(_FIELD->band)", On::kLog, 8},
        {"LOCATOR", On::kLog, 6},
        {"WPX", On::kLog, 5},
        {"STR(BAND)+DXCC", On::kLog, 8},
        {"LEFT(LOCATOR,4) + STR(BAND)", On::kLog, 7},
        {"_FIELD->locator", On::kLog, 6},
        {"Left(_FIELD->LOCATOR,4)+_FIELD->EQSL", On::kLog, 5},
        {"Left(_FIELD->LOCATOR,4)", On::kLog, 4},
        {"Callsign+dtos(datum)+azeit", On::kLog, 23},
        {"FND_TOKEN(_FIELD->BEM,'AB',',')", On::kLog, 20},
        {"FND_TOKEN(_FIELD->SPEZ,'x y','/')", On::kLog, 20},
        {"CALLSIGN + DTOS(DATUM) + MODE + STR(BAND,3) + OP_NAME + ORT + DOK + LOCATOR + BEM + "
         "QSLMGR + USSTATE + STR(VAL(ZONE),2) + CN + STR(VAL(DIG),6) + SPEZ + DXCC + WAE + WPX + "
         "IOTA + ITU + AWARD1 + AWARD15 + STR(POINTS,6) + STR(VAL(PWR),4)",
         On::kLog,
         10 + 8 + 8 + 3 + 15 + 25 + 12 + 6 + 50 + 8 + 2 + 2 + 2 + 6 + 30 + 5 + 5 + 5 + 5 + 2 + 10 +
             10 + 6 + 4},
        {"DESCEND(CALLSIGN + DTOS(DATUM))", On::kLog, 18},
        {"DXCCMGR+CALLSIGN", On::kQslSort, 15},
        {"DOK+DXCC", On::kDok, 17},
        {"DXCC+DOK", On::kDok, 17},
        // FOR conditions and filters over the log.
        {"GQSL = 'J' .or. GQSL = 'Y'", On::kLog, 1},
        {"(Val(pwr) <= 100) .and. datum>=CToD('15.11.1945') .and. _FIELD->qthref == '1 ' .and. "
         "(Trim(Mode)=='SSB' .or. Trim(Mode)=='J3E')",
         On::kLog, 1},
        {"(! empty(usstate))", On::kLog, 1},
        {"left(mode,2)<>'AM'", On::kLog, 1},
        {"! Empty(_FIELD->DXCC) .and. DToS(_FIELD->datum)+_FIELD->AZEIT >= '2024010112:00'",
         On::kLog, 1},
        {"! Empty(_FIELD->LOCATOR) .and. DToS(_FIELD->datum)+_FIELD->AZEIT <= '2024123123:59'",
         On::kLog, 1},
        {"Trim(Mode)==cMode", On::kLog, 1},
        {"_FIELD->band == nBand", On::kLog, 1},
        {"Left(_FIELD->dxcc,2)=='DL' .and. ! Empty(_FIELD->dok) .and. Empty(_FIELD->prefix) .and. "
         "_FIELD->qthref == '1 ' .and. _FIELD->band == 80 .and. _FIELD->datum >= "
         "CToD('01.01.2024') "
         ".and. _FIELD->datum <= CToD('31.12.2024') .and. _FIELD->Mode=='CW      '",
         On::kLog, 1},
        {"(Val(pwr) <= 100) .and. datum >= CToD('01.01.1970') .and. (! empty(usstate)) .and. "
         "left(mode,2)<>'AM' .and. qthref == '1 '",
         On::kLog, 1},
        {"DToS(datum) >= '20240101' .and. DToS(datum) <= '20241231'", On::kLog, 1},
        {"callsign>='DL' .and. callsign<='DM'", On::kLog, 1},
        {"SQSL = 'M' .or. SQSL = '#'", On::kLog, 1},
        {"DXCC == 'DL   ' .or. DXCC == 'DA   ' .and. BAND == 20 .and. MODE == 'SSB     '", On::kLog,
         1},
        {"Upper(DXCC)='DL'", On::kLog, 1},
        // Other tables (names resolved when evaluated).
        {"Left(_FIELD->USCOUNTY,2) == 'NY'", On::kOther, 0},
        {"FIRST_LAND==1", On::kOther, 0},
        {"_FIELD->first_land==1", On::kOther, 0},
        {"FIRST_WAE==1", On::kOther, 0},
        {"first_land=1 .and. del_ctry=0 .and. cn='AF'", On::kOther, 0},
        {"'DL'$_FIELD->DXCC .and. Left(_FIELD->IOTA,2)=='EU' .and. Len(Trim(_FIELD->IOTA)) > 2",
         On::kOther, 0},
        {"!Empty(STATION) .and. !Empty(ANTENNE)", On::kOther, 0},
        {"VAL(LOW_QRG) <= nQrg .and. VAL(HIGH_QRG) >= nQrg", On::kOther, 0},
        {"DSTATUS+DXCC", On::kOther, 0},
        {"STATUSMB+DXCC", On::kOther, 0},
        {"DSTATUS+IOTA", On::kOther, 0},
        {"descend(PUNKTE)", On::kOther, 0},
        {"DSTATUS = 'be' .or. DSTATUS = 'ge'", On::kOther, 0},
        {"DSTATUS = 'ke' .and. DEL_CTRY=0", On::kOther, 0},
        {"STATUSMB = 'C'", On::kOther, 0},
        {"RUFZEICHEN+MANAGER+HINWEIS", On::kOther, 0},
        {"ADIF_NBR", On::kOther, 0},
        {"REF_LA", On::kOther, 0},
        // Code-block wrappers and grid colour conditions.
        {"{|| _FIELD->DXCC + str(_FIELD->band)}", On::kOther, 0},
        {"Server:eqsl='E' .or. Server:eqsl='R'", On::kOther, 0},
        {"Server:FIELDGET('statusmb')='C'", On::kOther, 0},
        {"Server:Fieldget('punkte')>=5", On::kOther, 0},
        {"Server:fieldget(1)<>' '", On::kOther, 0},
        {"Server:ACFM > 0 .or. Server:AWKD > 0", On::kOther, 0},
        {"Server:ID", On::kOther, 0},
    };
    t.insert(t.end(), more.begin(), more.end());
    return t;
  }();
  return texts;
}

// Keeps the log's fields in their order and appends DXCCMGR, so DXCCMGR+CALLSIGN comes to 5 + 10 =
// 15.
std::shared_ptr<const Schema> qslSortSchema() {
  std::vector<FieldInfo> f;
  for (int i = 0; i < logSchema()->size(); ++i) f.push_back(logSchema()->field(i));
  f.push_back({Symbol("DXCCMGR"), 'C', 5});
  return std::make_shared<const Schema>(std::move(f));
}

// Here DOK is 12 wide and DXCC 5, which gives 17 for the key in either order.
std::shared_ptr<const Schema> dokSchema() {
  return std::make_shared<const Schema>(std::vector<FieldInfo>{
      {Symbol("DOK"), 'C', 12}, {Symbol("DOK_NAME"), 'C', 50}, {Symbol("DXCC"), 'C', 5}});
}

class ExpressionCatalogueTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::registerStandIns(); }
};

TEST_F(ExpressionCatalogueTest, EveryTextCompilesWithItsKeyWidth) {
  // The compile options take raw schema pointers, so these two owners must stay alive for the
  // whole loop.
  auto qslSort = qslSortSchema();
  auto dok = dokSchema();
  for (const auto& c : catalogue()) {
    const Schema* schema = c.on == On::kLog       ? logSchema().get()
                           : c.on == On::kQslSort ? qslSort.get()
                           : c.on == On::kDok     ? dok.get()
                                                  : nullptr;
    CompileResult r = tryCompile(c.text, {.schema = schema});
    // Fatal, because the expression is used right after. A wrong width below is reported without
    // stopping, so one run shows the mismatches of the texts that follow too.
    ASSERT_TRUE(r.ok()) << c.text << ": " << r.error->description;
    if (c.width > 0) {
      EXPECT_EQ(r.expression.keyShape().width, c.width) << c.text;
    }
  }
}

TEST_F(ExpressionCatalogueTest, KeysOrderRecordsAsTheirFieldsDo) {
  // log12 (CALLSIGN+STR(BAND)) sorts by call, then band as a right-aligned number.
  Expression key = Expression::compile("CALLSIGN+STR(BAND)", {.schema = logSchema().get()});
  // The rows are deliberately out of order, and the calls are padded to the ten characters of the
  // field so that the band starts at the same column in each key.
  struct Row {
    const char* call;
    int band;
  } rows[] = {{"DL1ABC    ", 160}, {"DL1ABC    ", 20}, {"DK0XX     ", 80}, {"DL1ABC    ", 2}};
  std::vector<std::string> keys;
  for (const Row& row : rows) {
    auto r = testing::blankLogRecord();
    r->set(Symbol("CALLSIGN"), Value(row.call));
    r->set(Symbol("BAND"), Value(Number{static_cast<double>(row.band), false, 3, 0}));
    keys.push_back(key.evaluate({r.get()}).asString());
  }
  // A plain byte sort is enough because STR pads the band on the left to three places and a blank
  // sorts before the digits: "  2", " 20", "160". Without the padding, 160 would come before 2.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"DK0XX      80", "DL1ABC      2", "DL1ABC     20",
                                            "DL1ABC    160"}));
}

// Random and mutated texts, quotes and braces included, only ever compile or fail.
TEST_F(ExpressionCatalogueTest, MutatedTextsNeverCrash) {
  // Holds quotes, brackets, operators and digits, plus the two bytes of a UTF-8 "ä" and 0xFF,
  // which never occurs in UTF-8. Insertion works on single bytes, so the compiler also meets
  // broken characters.
  const std::string alphabet = " '\"(){}|,.:;->+-*/%^=!<>#$_abcTFNDLX0123456789\xC3\xA4\xFF";
  // The fixed seed lets a failure be repeated by running the same build again.
  std::mt19937 rng(20240315);
  // Returns a number from 0 to n - 1, and 0 for n = 0, where the modulo would be undefined.
  auto pick = [&](std::size_t n) { return n ? rng() % n : 0; };
  auto record = testing::blankLogRecord();
  Scope scope;
  // Gives the catalogue's nBand and cMode a value, so conditions naming them can run to a result
  // instead of stopping at an unknown variable.
  scope.set(Symbol("nBand"), Value(20));
  scope.set(Symbol("cMode"), Value("SSB"));
  Context context{record.get(), &scope};
  int compiled = 0;
  for (int i = 0; i < 4000; ++i) {
    std::string text = catalogue()[pick(catalogue().size())].text;
    for (int m = 1 + static_cast<int>(pick(3)); m > 0; --m) {
      // May equal the length, which allows changes at the very end. Anything larger would make
      // insert, erase and substr throw.
      std::size_t at = pick(text.size() + 1);
      switch (pick(4)) {
        case 0:
          text.insert(at, 1, alphabet[pick(alphabet.size())]);
          break;
        case 1:
          // Takes out up to five bytes; erase stops at the end of the text by itself.
          text.erase(at, pick(6));
          break;
        case 2:
          // Repeats a piece of up to eleven bytes. substr returns a copy, so inserting it into the
          // same string is sound.
          text.insert(at, text.substr(pick(text.size() + 1), pick(12)));
          break;
        // Joins the head of this text to the tail of another. "DXCC+" from one and "BAND)+DXCC"
        // from "STR(BAND)+DXCC" give "DXCC+BAND)+DXCC", with a bracket that was never opened.
        default: {
          const std::string& other = catalogue()[pick(catalogue().size())].text;
          text = text.substr(0, at) + other.substr(pick(other.size()));
        }
      }
    }
    // The same text goes through name binding with a schema, late lookup without one, and the
    // restricted layout mode.
    for (const CompileOptions& options : {CompileOptions{.schema = logSchema().get()},
                                          CompileOptions{}, layoutOptions(logSchema().get())}) {
      CompileResult r = tryCompile(text, options);
      if (!r.ok()) {
        EXPECT_EQ(r.error->kind, ErrorKind::kCompile);
        // The position may equal the length, since an operand missing at the end is reported
        // there.
        EXPECT_LE(r.position, text.size());
        continue;
      }
      ++compiled;
      // Run-time errors are the expected failure of a bad text.
      trapError([&] { r.expression.evaluate(context); });
      // Called outside trapError and with its result dropped: working out the shape of a compiled
      // text must not raise, whatever the evaluation did.
      r.expression.keyShape();
    }
  }
  // Keeps the test from passing emptily. If nearly all of the 12000 attempts failed to compile,
  // the evaluator would hardly have been exercised.
  EXPECT_GT(compiled, 100);
}

}  // namespace
}  // namespace xbase
