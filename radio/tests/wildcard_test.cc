/*
 * Checks the wildcard match, the token look-up with its index key expression, and the import
 * definition split against fixed expected values. The key expression cases build a text with
 * fndTokenKey, compile it with the runtime and compare the evaluated result, so quoting,
 * registration and look-up are covered together. Registration has to come before a key naming
 * FND_TOKEN is compiled.
 */
#include "radio/wildcard.h"

#include <gtest/gtest.h>

#include "platform/xbase/expression.h"
#include "platform/xbase/value.h"

namespace radio {
namespace {

TEST(WildmatchTest, StarsQuestionMarksAndPrefixRule) {
  struct Case {
    std::string text, pattern;
    bool match;
  };
  const Case cases[] = {
      {"DL1ABC", "DL*", true},
      {"DL1ABC", "DL?ABC", true},
      {"DL1ABC", "*ABC", true},
      {"DL1ABC", "DL1", true},
      {"DL1ABC", "DL1AB?", true},
      {"DL1ABC", "dl*", false},
      {"DL1ABCD", "DL1AB?", false},
      {"DL1ABCD", "*ABC", true},
      {"DL1ABCD", "DL1ABC", true},
      {"", "", true},
      {"", "*", true},
      {"", "?", false},
      {"DL1ABC", "", false},
      {"DL1ABC", "DL***ABC", true},
      {"DL1ABC", "D***", true},
      {"DL1ABC", "*X*", false},
      {"DL1ABC", "DL1ABC?", false},
      {"DL", "DL1", false},
      {"DL1ABC", "*1*C", true},
      {"DL1ABC", "?L?A", true},
      {"DL1ABC", "DK*", false},
      {"ÄÖÜX", "???X", true},
      {"ÄÖÜ", "Ä?", false},
      {"D", "?*", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WILDMATCH(c.text, c.pattern), c.match) << c.text << " / " << c.pattern;
}

TEST(FndTokenTest, FirstFieldBeginningWithTheValue) {
  const std::string blanks(20, ' ');
  EXPECT_EQ(FND_TOKEN("A,B", "B"), "B" + std::string(19, ' '));
  // The empty second field ends the search, so the B behind it is not reached.
  EXPECT_EQ(FND_TOKEN("A,,B", "B"), blanks);
  EXPECT_EQ(FND_TOKEN("", "B"), blanks);
  EXPECT_EQ(FND_TOKEN("x,abc,abd", "AB"), "ABC" + std::string(17, ' '));
  // The field becomes ABC while the value stays ab, so they differ in case.
  EXPECT_EQ(FND_TOKEN("x,abc", "ab"), blanks);
  EXPECT_EQ(FND_TOKEN("x, abc", "AB"), blanks);  // fields are not trimmed
  EXPECT_EQ(FND_TOKEN("x/ab c", "AB", "/"), "AB C" + std::string(16, ' '));
  // The matching field has 26 letters; the result is cut after T, the twentieth.
  EXPECT_EQ(FND_TOKEN("a,abcdefghijklmnopqrstuvwxyz", "AB"), "ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(FND_TOKEN("ab   ", "AB"), "AB" + std::string(18, ' '));
}

TEST(FndTokenTest, CallableFromAKeyExpressionWithTheUsersTextQuoted) {
  registerRadioFunctions();
  std::string key = fndTokenKey("'x,O''NE,ab'", "o'N*  ", "");
  // The quote in the search text neither ends the literal nor reaches the expression.
  EXPECT_EQ(key, "FND_TOKEN('x,O''NE,ab',\"o'N\",',')");
  key = fndTokenKey("'x,ONE,AB'", "AB", "");
  xbase::Expression e = xbase::Expression::compile(key);
  EXPECT_EQ(e.keyShape(), (xbase::KeyShape{'C', 20, 0}));
  EXPECT_EQ(e.evaluate(), xbase::Value("AB" + std::string(18, ' ')));
  EXPECT_EQ(xbase::Expression::compile("FND_TOKEN('a;bc','B',';')").evaluate(),
            xbase::Value("BC" + std::string(18, ' ')));
  // The search text holds both kinds of quote and brackets, yet has to stay one literal: the key
  // compiles, no field begins with that text, and the result is blank.
  EXPECT_EQ(xbase::Expression::compile(fndTokenKey("'a;bc'", "B\"')+('", ";")).evaluate(),
            xbase::Value(std::string(20, ' ')));
}

TEST(SepDefStringTest, FourFieldsOrTheDefault) {
  EXPECT_EQ(SEPDEFSTRING("Y,1,10"), (std::array<std::string, 4>{"Y", "1", "10", ""}));
  EXPECT_EQ(SEPDEFSTRING(""), (std::array<std::string, 4>{"N", "", "", ""}));
  EXPECT_EQ(SEPDEFSTRING("Y,1,10,X,Z"), (std::array<std::string, 4>{"Y", "1", "10", "X"}));
}

}  // namespace
}  // namespace radio
