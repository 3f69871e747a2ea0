/*
 * Pins down how delimited text is picked apart, split, trimmed and rewritten, mostly as input and
 * expected output. Fields count from 1 and lie between separators, so an empty text still has one
 * empty field and a trailing separator adds another. The functions differ in trimming, in field
 * numbers below 1 and in quotes, and the cases concentrate on those differences.
 */
#include "framework/tokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace framework {
namespace {

using Fields = std::vector<std::string>;

TEST(TokenTest, PicksOneFieldWithoutItsSeparators) {
  struct Case {
    const char* text;
    int field;
    const char* separator;
    const char* expected;
  };
  const Case cases[] = {
      {"a,b,c", 2, ",", "b"},
      {"a,b,c", 3, ",", "c"},
      {"a,,c", 2, ",", ""},
      {"a,b", 3, ",", ""},
      {"abc", 1, ",", "abc"},
      {"", 1, ",", ""},
      {"a,b,c", 0, ",", "a"},  // below 1: the first field
      {"a,b,c", -3, ",", "a"},
      {" a , b ", 2, ",", " b "},  // TOKEN keeps blanks
      {"a;b,c;d", 2, ";", "b,c"},
      {"10 20 30", 3, " ", "30"},
      {"a,b,", 3, ",", ""},
      {"x::y::z", 2, "::", "y"},  // a longer separator counts by occurrence
      {"Grüße,Straße", 2, ",", "Straße"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TOKEN(c.text, c.field, c.separator), c.expected)
        << c.text << " field " << c.field << " sep '" << c.separator << "'";
  EXPECT_EQ(TOKEN("a,b,c", 2), "b");  // comma by default
}

TEST(TokenTest, CountsFieldsBySeparators) {
  EXPECT_EQ(tokenCount(""), 1);
  EXPECT_EQ(tokenCount("a,b,"), 3);
  EXPECT_EQ(tokenCount(",,"), 3);
  // An empty separator never splits, so the whole text is one field; STRING2ARRAY follows the same
  // rule.
  EXPECT_EQ(tokenCount("a,b", ""), 1);
}

TEST(String2ArrayTest, SplitsAndTrimsEveryField) {
  EXPECT_EQ(STRING2ARRAY("", ","), Fields({""}));
  EXPECT_EQ(STRING2ARRAY("a,b,", ","), Fields({"a", "b", ""}));
  EXPECT_EQ(STRING2ARRAY("a , b", ","), Fields({"a", "b"}));
  EXPECT_EQ(STRING2ARRAY(",,", ","), Fields({"", "", ""}));
  EXPECT_EQ(STRING2ARRAY("  ,x  ,  ", ","), Fields({"", "x", ""}));
  // The length is given because the literal contains a NUL that would otherwise end the string
  // early: 4 + 1 + 4 = 9 characters.
  EXPECT_EQ(STRING2ARRAY(std::string("KEY1\0KEY2", 9), std::string(1, '\0')),
            Fields({"KEY1", "KEY2"}));
  EXPECT_EQ(STRING2ARRAY("a,b", ""), Fields({"a,b"}));
}

TEST(Str2ArrSearchTest, KeepsTheBlankBeforeAnAsteriskOnly) {
  // Exactly one blank followed by an asterisk survives the trimming at the front; blanks behind
  // the text go in either case.
  EXPECT_EQ(STR2ARRSEARCH(" *abc  ,  abc  ", ","), Fields({" *abc", "abc"}));
  EXPECT_EQ(STR2ARRSEARCH("  *abc", ","), Fields({"*abc"}));  // two blanks: not the marker
  EXPECT_EQ(STR2ARRSEARCH("a,b,", ","), Fields({"a", "b", ""}));
  EXPECT_EQ(STR2ARRSEARCH(" *", ","), Fields({" *"}));
}

TEST(ChgTokenTest, ReplacesOneCommaField) {
  EXPECT_EQ(CHGTOKEN("Call,CALLSIGN,10", 3, "12"), "Call,CALLSIGN,12");
  // A field past the end leaves the text alone and does not append one.
  EXPECT_EQ(CHGTOKEN("Call,CALLSIGN,10", 4, "12"), "Call,CALLSIGN,10");
  EXPECT_EQ(CHGTOKEN("Call,CALLSIGN,10,x", 3, "120"), "Call,CALLSIGN,120,x");
  EXPECT_EQ(CHGTOKEN("Call,CALLSIGN,10", 1, "Rufz."), "Rufz.,CALLSIGN,10");
  EXPECT_EQ(CHGTOKEN("a,,c", 2, "b"), "a,b,c");
  EXPECT_EQ(CHGTOKEN("a,b,", 3, "c"), "a,b,c");
  // Unlike TOKEN, which treats 0 as the first field, a replacement at 0 changes nothing.
  EXPECT_EQ(CHGTOKEN("a,b", 0, "x"), "a,b");
  // Empty text has one empty field, so field 1 exists and can be replaced.
  EXPECT_EQ(CHGTOKEN("", 1, "x"), "x");
}

TEST(TokenQsoImpTest, ReadsQuotedFieldsAfterSkippingPlainly) {
  const std::string line = R"(a,"b,c",d)";
  EXPECT_EQ(TOKENQSOIMP(line, 1, ",", "\""), "a");
  EXPECT_EQ(TOKENQSOIMP(line, 2, ",", "\""), "b,c");
  // The quoted comma counts while fields are skipped.
  EXPECT_EQ(TOKENQSOIMP(line, 3, ",", "\""), "c\"");
  EXPECT_EQ(TOKENQSOIMP(line, 4, ",", "\""), "d");
  EXPECT_EQ(TOKENQSOIMP(line, 5, ",", "\""), "");
  EXPECT_EQ(TOKENQSOIMP(R"(x,"open)", 2, ",", "\""), "open");  // no closing quote: the rest
  EXPECT_EQ(TOKENQSOIMP(R"(x,"")", 2, ",", "\""), "");
  EXPECT_EQ(TOKENQSOIMP("a;'b;c'", 2, ";", "'"), "b;c");
  EXPECT_EQ(TOKENQSOIMP(line, 2, ",", ""), "\"b");  // no quote character: plain TOKEN
}

}  // namespace
}  // namespace framework
