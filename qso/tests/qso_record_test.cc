#include "qso/qso_record.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/settings.h"

namespace qso {
namespace {

using xbase::Symbol;
using xbase::Value;

class QsoRecordTest : public ::testing::Test {
 protected:
  QsoRecordTest() { registerQsoRecordClass(); }
};

TEST_F(QsoRecordTest, EveryAccessorByNameKeepsWhatItIsGiven) {
  QSOEINGABE record;
  for (std::size_t i = 58; i < 116; ++i) {
    const std::string_view put = QSOEINGABE::accessorNames()[i];
    const std::string field(put.substr(3));
    const Symbol get("GET" + field);
    if (field == "DATUM" || field == "QSLRDATE") {
      EXPECT_TRUE(xbase::get(record, get).asDate().empty()) << field;
      continue;
    }
    if (field == "BAND" || field == "POINTS") {
      EXPECT_EQ(xbase::get(record, get), Value(0)) << field;
      EXPECT_EQ(xbase::set(record, Symbol(put), Value(field == "BAND" ? 17 : -3)),
                Value(field == "BAND" ? 17 : -3));
      continue;
    }
    EXPECT_EQ(xbase::get(record, get), Value("")) << field;
    // A value wider than the log field, with blanks at both ends, stays whole.
    const std::string value = "  " + field + " twenty characters  ";
    xbase::set(record, Symbol(put), Value(value));
    EXPECT_EQ(xbase::get(record, get), Value(value)) << field;
  }
  EXPECT_EQ(record.GETBAND(), 17u);
  EXPECT_EQ(record.GETPOINTS(), -3);
  EXPECT_EQ(record.text(static_cast<QSOEINGABE::Text>(QSOEINGABE::kAward1 + 14)),
            "  AWARD15 twenty characters  ");
}

TEST_F(QsoRecordTest, AccessorTableHasEachNameOnceReadsBeforeWrites) {
  const auto& names = QSOEINGABE::accessorNames();
  EXPECT_EQ(names.front(), "GETAZEIT");
  EXPECT_EQ(names[57], "GETAWARD15");
  EXPECT_EQ(names[58], "PUTAZEIT");
  // The writers swap the two US fields.
  EXPECT_EQ(names[39], "GETUSCOUNTY");
  EXPECT_EQ(names[58 + 39], "PUTUSSTATE");
  EXPECT_EQ(names[58 + 40], "PUTUSCOUNTY");
  std::set<std::string_view> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size());
}

TEST_F(QsoRecordTest, DatesAreReadInTheCurrentFormat) {
  struct Case {
    const char* format;
    const char* text;
    bool empty;
  };
  const Case cases[] = {
      {"DD.MM.YYYY", "24.12.2004", false},
      {"MM/DD/YYYY", "12/24/2004", false},
      {"DD.MM.YYYY", "", true},
      {"DD.MM.YYYY", "  .  .    ", true},
      {"MM/DD/YYYY", "  /  /    ", true},
      {"DD.MM.YYYY", "31.02.2004", true},
  };
  for (const Case& c : cases) {
    xbase::DateFormatGuard format(c.format);
    QSOEINGABE record;
    record.PUTDATUM("01.01.2000");
    EXPECT_EQ(xbase::set(record, Symbol("PUTDATUM"), Value(c.text)), Value(c.text));
    const xbase::Date expected = c.empty ? xbase::Date() : xbase::Date::fromYmd(2004, 12, 24);
    EXPECT_EQ(record.GETDATUM(), expected) << c.format << " " << c.text;
    xbase::set(record, Symbol("PUTQSLRDATE"), Value(c.text));
    EXPECT_EQ(record.GETQSLRDATE(), expected) << c.text;
  }
}

TEST_F(QsoRecordTest, CreatedByName) {
  Value record = xbase::createInstance(Symbol("QSOEINGABE"));
  ASSERT_TRUE(record.isObject());
  EXPECT_EQ(xbase::classNameOf(record), Symbol("QSOEINGABE"));
}

}  // namespace
}  // namespace qso
