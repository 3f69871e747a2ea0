#include "framework/controls/unformattext.h"

#include <gtest/gtest.h>

#include "platform/xbase/settings.h"

namespace framework {
namespace {

TEST(UnformatTextTest, ReadsTheNumberBackThroughThePicture) {
  struct Case {
    const char* text;
    const char* picture;
    char32_t decimal;
    double expected;
  };
  const Case cases[] = {
      {"1,234.50", "999,999.99", U'.', 1234.5},
      {"-12.00", "999999999999999999.999999", U'.', -12},
      {"1.234,50", "999,999.99", U',', 1234.5},  // the template's point marks the separator
      {"1234.5", "99.99", U'.', 34.5},           // leading digits without a place are lost
      {"1.2345", "9.99", U'.', 1.2345},          // digits beyond the template still count
      {"(12.50)", "@( 999.99", U'.', -12.5},
      {"12.50 DB", "@X 999.99", U'.', -12.5},
      {"12.50 CR", "@C 999.99", U'.', 12.5},
      {"", "999.99", U'.', 0},
      {"  42", "", U'.', 42},
      {"-7", "@X", U'.', -7},  // no template: the text's own number, its sign from the "-"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    xbase::DecimalSeparatorGuard decimal(c.decimal);
    xbase::ThousandsSeparatorGuard thousands(c.decimal == U'.' ? U',' : U'.');
    EXPECT_DOUBLE_EQ(UNFORMATTEXT(c.text, c.picture, "N"), c.expected);
  }
}

TEST(UnformatTextTest, ADatePictureJoinsTheDigitsInTheDateFormatsOrder) {
  xbase::DateFormatGuard format("DD.MM.YYYY");
  EXPECT_DOUBLE_EQ(UNFORMATTEXT("15.03.2024", "@D", "n"), 15032024);
}

TEST(UnformatTextTest, OnlyNumericTypesConvertAndTheDecimalsSettingIsKept) {
  xbase::DecimalsGuard decimals(3);
  EXPECT_DOUBLE_EQ(UNFORMATTEXT("12.5", "99.99", "C"), 0);
  EXPECT_DOUBLE_EQ(UNFORMATTEXT("12.12345", "99.99", "N"), 12.12345);
  EXPECT_EQ(xbase::settings().decimals, 3);
}

}  // namespace
}  // namespace framework
