/*
 * Pins two ways of reading a color written as three numbers in braces: the strict parser refuses a
 * component above 255, while the settings parser clamps it.
 */
#include "platform/xbase/color_literal.h"

#include <gtest/gtest.h>

namespace xbase {
namespace {

TEST(ColorLiteral, ReadsThreeComponentsInBraces) {
  // Commas and semicolons may be mixed, blanks may surround numbers and braces, and leading zeros
  // stay decimal, so 007 reads as 7.
  struct Case {
    const char* text;
    Rgb want;
  };
  const Case cases[] = {
      {"{ 200;200;255 }", {200, 200, 255}},
      {"{   1;  1;  1 }", {1, 1, 1}},
      {"{ 10,20,30 }", {10, 20, 30}},
      {"{0;0;0}", {0, 0, 0}},
      {" \t{ 255 , 128 ; 007 }\t ", {255, 128, 7}},
  };
  for (const Case& c : cases) EXPECT_EQ(parseColorLiteral(c.text), c.want) << c.text;
}

TEST(ColorLiteral, RefusesEverythingElse) {
  for (const char* text :
       {"", "{1;2}", "{256;0;0}", "{a;b;c}", "{1;2;3;4}", "{1;2;3", "1;2;3}", "{1;;2;3}",
        "{-1;2;3}", "{+1;2;3}", "{1.0;2;3}", "{1 2;3;4}", "{1;2;3} x", "{99999999999;0;0}",
        "{1;2;3}}", "{ 1;2;GETENV('X') }", "{1:2:3}"})
    EXPECT_EQ(parseColorLiteral(text), std::nullopt) << text;
}

TEST(ColorLiteral, SettingsClampLargeComponentsAndRefuseTheRest) {
  // 99999999999 does not fit in 32 bits, so it must clamp to 255 and not wrap to some smaller
  // value. A minus sign is still refused, not clamped to 0.
  EXPECT_EQ(parseColorSetting("{ 300; 0;99999999999 }"), (Rgb{255, 0, 255}));
  EXPECT_EQ(parseColorSetting("{ 255,242,204 }"), (Rgb{255, 242, 204}));
  for (const char* text : {"", "{-1;2;3}", "{1;2}", "{ 1;2;GETENV('X') }", "{1.0;2;3}"})
    EXPECT_EQ(parseColorSetting(text), std::nullopt) << text;
}

}  // namespace
}  // namespace xbase
