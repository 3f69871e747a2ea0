/*
 * Checks TRANSFORM on numbers and text, and the picture parsing beneath it. A picture is an
 * optional '@' with function letters, a blank, and then a template of slots and literals. Guards
 * set separators and date format, because the same picture gives other output under other
 * settings.
 */
#include "platform/xbase/transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xbase/settings.h"

namespace xbase {
namespace {

struct NumberCase {
  double value;
  const char* picture;
  const char* want;
};

void expectNumbers(const std::vector<NumberCase>& cases) {
  for (const NumberCase& c : cases)
    EXPECT_EQ(TRANSFORM(c.value, c.picture), c.want) << c.value << " under \"" << c.picture << '"';
}

TEST(Transform, NumberTemplatesAndFunctions) {
  // The minus sign needs a digit slot unless parentheses or DB show it, so -1234 overflows the
  // four slots of "9,999" and all five positions become stars. A comma with no digit to its left
  // shows the fill character instead.
  expectNumbers({
      {-12.5, "@( 999.99", "( 12.50)"},
      {-12.5, "@) 999.99", "( 12.50)"},
      {12.5, "@( 999.99", " 12.50"},
      {-12.5, "@X 999.99", " 12.50 DB"},
      {12.5, "@C 999.99", " 12.50 CR"},
      {-12.5, "@C 999.99", "-12.50"},
      {1234.5, "999,999.99", "  1,234.50"},
      {5, "999,999", "      5"},
      {-5, "9,999", "   -5"},
      {-1234, "9,999", "*****"},
      {1234, "999", "***"},
      {99.995, "99.99", "*****"},
      {2.345, "9.99", "2.35"},
      {0.5, ".99", ".50"},
      {0.5, "9.99", "0.50"},
      {5, "***.**", "**5.00"},
      {5, "$999", "$  5"},
      {1405, "99:99", "14:05"},
      {0, "@Z 999.99", "      "},
      {12.5, "@B 999.99", "12.50 "},
      {-12, "999999999999999999.999999", "               -12.000000"},
      {1, "DM 9.99", "DM 1.00"},
  });
  // Without a template the layout argument sets the size. Parentheses are added outside it, so a
  // width of 6 gives 8 characters.
  EXPECT_EQ(TRANSFORM(12.5, "", {6, 2}), " 12.50");
  EXPECT_EQ(TRANSFORM(-12.5, "@(", {6, 2}), "( 12.50)");
}

// The texts the numeric input fields read back (their picture vectors) come out of TRANSFORM.
TEST(Transform, FollowsSeparatorsAndDateFormat) {
  {
    DecimalSeparatorGuard point(U',');
    ThousandsSeparatorGuard group(U'.');
    // The picture keeps ',' and '.' whatever the settings say; only the characters written change.
    expectNumbers({{1234.5, "999,999.99", "  1.234,50"}, {-1.5, "@X 9.99", "1,50 DB"}});
  }
  {
    DateFormatGuard format("DD.MM.YYYY");
    // The date arrives as one number, and 1032024 has only seven digits for eight slots, so the
    // first slot stays blank.
    expectNumbers({{15032024, "@D", "15.03.2024"}, {1032024, "@D", " 1.03.2024"}});
    EXPECT_EQ(TRANSFORM("15.03.2024", "@D"), "15.03.2024");
  }
  DateFormatGuard format("MM/DD/YYYY");
  expectNumbers({{3152024, "@D", " 3/15/2024"}});
}

TEST(Transform, TextTemplates) {
  struct Case {
    const char* text;
    const char* picture;
    const char* want;
  };
  // A literal normally uses up one character of the text, so "14:05" fits "99:99" as it is. With
  // @R literals are inserted instead, and "1405" gives the same result.
  for (const Case& c : std::vector<Case>{{"dl1abc", "!!!!!!!!!!", "DL1ABC    "},
                                         {"14:05", "99:99", "14:05"},
                                         {"1405", "@R 99:99", "14:05"},
                                         {"", "99:99", "  :  "},
                                         {"muenchen", "!XXXXX", "Muench"},
                                         {"dl1abc", "@!", "DL1ABC"},
                                         {"straße", "@!", "STRAßE"},
                                         {"straße", "@! XXX", "STR"},
                                         {"äöü", "!X", "Äö"},
                                         {"abc", "", "abc"}}) {
    EXPECT_EQ(TRANSFORM(c.text, c.picture), c.want) << c.text << " under " << c.picture;
  }
}

TEST(Transform, PictureParsingIsShared) {
  Picture p = parsePicture("@x( 999,999.99");
  EXPECT_EQ(p.functions, "X(");
  EXPECT_EQ(p.format, U"999,999.99");
  EXPECT_TRUE(p.has('('));
  EXPECT_FALSE(p.has('C'));
  p = parsePicture("@!");
  EXPECT_EQ(p.functions, "!");
  EXPECT_TRUE(p.format.empty());
  p = parsePicture("99.99.9999");
  EXPECT_TRUE(p.functions.empty());
  // The point is the first '.' in the template, at index 2, even when more follow.
  EXPECT_EQ(numberTemplate(p).point, 2u);

  DateFormatGuard format("DD.MM.YYYY");
  NumberTemplate date = numberTemplate(parsePicture("@D"));
  EXPECT_EQ(date.format, U"99.99.9999");
  // A date template has no point, so its dots are plain literals.
  EXPECT_EQ(date.point, std::u32string::npos);
}

}  // namespace
}  // namespace xbase
