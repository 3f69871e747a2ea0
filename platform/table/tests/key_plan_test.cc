// Keys computed from stored bytes: where a plan gives a key it is the evaluator's, whatever the
// bytes (other programs store numbers, dates and text in forms our own writes never make), and
// the log's orders get plans that serve their usual records.
#include "internal/key_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "internal/record_view.h"
#include "internal/table_file.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/expression.h"

namespace table {
namespace {

using testing::ScratchFolder;

struct Row {
  std::string call, eqsl, loc, date, band, pts;
};

TEST(KeyPlan, GivesTheEvaluatorsKeyOrDeclinesOnEveryStoredForm) {
  ScratchFolder dir;
  ASSERT_TRUE(createTable(dir / "t.dbf", {{"CALL", 'C', 10, 0},
                                          {"EQSL", 'C', 1, 0},
                                          {"LOC", 'C', 6, 0},
                                          {"DATUM", 'D', 8, 0},
                                          {"BAND", 'N', 3, 0},
                                          {"PTS", 'N', 6, 2}}));
  WorkArea w;
  w.use(dir / "t.dbf", {}, {false, false});
  ASSERT_TRUE(w.setFieldAlias("CALLSIGN", 1));
  const std::vector<Row> rows = {
      {"DL1ABC", "J", "JO62QM", "20240229", " 20", "  1.50"},
      {"", " ", "", "        ", "   ", "      "},              // blank fields
      {"dl1abc", "R", "jo62", "20230229", "  2", " -1.00"},    // no such date
      {"ÄÖ", "E", "IO91", "19991231", "020", "12.00 "},        // high bytes, a leading zero
      {"K1\tX", "N", "FN31PR", "2024 101", "20 ", "1"},        // a tab, a date with a blank
      {"W1AW", "Y", "FN31", "00000000", " -0", "***"},         // year 0, minus zero, overflow
      {"G4", "J", "IO", "20241301", "-12", "0.00"},            // month 13, a negative number
      {"VK2", "X", "QF56", "21000229", "  0", ""},             // not a leap year, zero
      {"DL1ABC", "J", "JO62QX", "20240229", " 20", " 99.00"},  // the first but LOC's end, PTS
  };
  for (const Row& r : rows) {
    ASSERT_TRUE(w.append());
    // Text as it is stored in Windows-1252, the rest as the bytes given.
    w.fieldPutRaw(1, xbase::utf8ToCp1252(r.call));
    w.fieldPutRaw(2, r.eqsl);
    w.fieldPutRaw(3, r.loc);
    w.fieldPutRaw(4, r.date);
    w.fieldPutRaw(5, r.band);
    w.fieldPutRaw(6, r.pts);
  }
  ASSERT_TRUE(w.commit());

  const std::string eqsl = "if(eqsl=='N' .or. eqsl=='J' .or. eqsl=='E',eqsl,if(eqsl=='R','E','J'))";
  const std::vector<std::string> texts = {
      "CALL",
      "call+DTOS(DATUM)",
      "CALLSIGN+STR(BAND)",  // an alias
      "LEFT(LOC,4)+Str(BAND)+" + eqsl + "+CALL",
      "Left(loc, 9)+'-'+\"x\"",
      "IIF(EQSL=='J' .AND. (LOC=='IO91'), 'A', 'B')+DTOS(datum)",
      "IF(CALL=='W1AW', CALL, LOC)+EQSL",
  };
  const auto* view = dynamic_cast<const RecordView*>(&w.record());
  ASSERT_NE(view, nullptr);
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    auto plan = KeyPlan::of(text, *w.schema(), w.file()->header());
    ASSERT_NE(plan, nullptr);
    auto expr = xbase::Expression::compile(text, {w.schema()});
    int computed = 0;
    for (std::uint32_t r = 1; r <= rows.size(); ++r) {
      SCOPED_TRACE(r);
      w.goTo(r);
      std::string key;
      if (!plan->compute(view->bytes(), &key)) continue;
      ++computed;
      xbase::Value v = expr.evaluate(xbase::Context{&w.record()});
      ASSERT_TRUE(v.isString());
      EXPECT_EQ(key, xbase::utf8ToCp1252(v.asString()));
    }
    EXPECT_GE(computed, 2);  // the plain records at least

    // Two records that hold the same bytes where the plan reads have the same key; the first
    // and the last differ only where few of the texts read.
    std::vector<std::string> bytes, keys;
    for (std::uint32_t r = 1; r <= rows.size(); ++r) {
      w.goTo(r);
      bytes.emplace_back(view->bytes(), w.recordLength());
      keys.push_back(expr.evaluate(xbase::Context{&w.record()}).asString());
    }
    for (std::size_t a = 0; a < rows.size(); ++a)
      for (std::size_t b = 0; b < rows.size(); ++b)
        if (plan->readsSame(bytes[a].data(), bytes[b].data())) EXPECT_EQ(keys[a], keys[b]);
    const bool namesLoc =
        text.find("LOC") != std::string::npos || text.find("loc") != std::string::npos;
    EXPECT_EQ(plan->readsSame(bytes.front().data(), bytes.back().data()),
              !namesLoc || text.find("LEFT(LOC,4)") != std::string::npos);
  }
}

TEST(KeyPlan, CoversTheLogOrdersButNotOtherShapes) {
  ScratchFolder dir;
  ASSERT_TRUE(createTable(dir / "log.dbf", testing::logLayout()));
  WorkArea w;
  w.use(dir / "log.dbf", {}, {false, false});
  for (const auto& spec : testing::logOrderSpecs()) {
    SCOPED_TRACE(spec.keyText);
    EXPECT_NE(KeyPlan::of(spec.keyText, *w.schema(), w.file()->header()), nullptr);
  }
  for (const char* text : {"UPPER(CALLSIGN)", "DATUM", "BAND", "CALLSIGN+", "STR(BAND,5)", "NOSUCH",
                           "CALLSIGN=='X'", "LEFT(CALLSIGN,N)", "log->CALLSIGN",
                           "IF(EQSL='J','A','B')", "STR(POINTS)+DTOS(QSLRDATE)-'X'"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(KeyPlan::of(text, *w.schema(), w.file()->header()), nullptr);
  }
}

}  // namespace
}  // namespace table
