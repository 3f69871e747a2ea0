/*
 * Checks that quote writes text as a literal expression which unquote turns back into the same
 * text, and that unquote yields nullopt for forms quote does not produce.
 */
#include "platform/xbase/quote.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/xbase/strings.h"

namespace xbase {
namespace {

TEST(Quote, ShortestLiteralRoundTrips) {
  struct Case {
    std::string text;
    std::string literal;
  };
  // Single quotes are preferred, and double quotes serve when the text holds a single one. Text
  // with both kinds is cut into pieces joined by + inside parentheses.
  const Case cases[] = {
      {"DL1ABC", "'DL1ABC'"},
      {"", "''"},
      {"O'Brien", "\"O'Brien\""},
      {"say \"hi\"", "'say \"hi\"'"},
      {"it's \"x\"", "(\"it's \"+'\"x\"')"},
      {"'\"", "(\"'\"+'\"')"},
      {"bestätigt \u00A0no QSO €", "'bestätigt \u00A0no QSO €'"},
      {"a\r\nb", "('a'+CHR(13)+CHR(10)+'b')"},
      {"\t", "CHR(9)"},
      {"','); QUIT; ('", "\"','); QUIT; ('\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(quote(c.text), c.literal) << c.text;
    EXPECT_EQ(unquote(quote(c.text)), c.text) << c.text;
  }
}

TEST(Quote, EveryCharacterAndMixOfQuotesRoundTrips) {
  std::string all;
  for (int code = 1; code < 256; ++code) all += CHR(code);
  // Built with an explicit length, because a "\0" literal would convert to an empty string.
  all += std::string(1, '\0');
  for (const std::string& text :
       {all, std::string("''\"\"'\"'"), std::string("a'b\"c'd\"e"), std::string(1, '\'')}) {
    std::string literal = quote(text);
    EXPECT_EQ(unquote(literal), text) << literal;
    EXPECT_EQ(literal.find('\n'), std::string::npos);
  }
}

// Even "'a'+'b'" is refused, since quote puts a join in parentheses.
TEST(Quote, UnquoteRefusesWhatQuoteDoesNotWrite) {
  for (const char* literal : {"", "'abc", "'a'+", "'a'+'b'", "('a')", "'a' + 'b'", "CHR(256)",
                              "CHR(x)", "abc", "('a'+DATE())", "'a''b'"})
    EXPECT_EQ(unquote(literal), std::nullopt) << literal;
}

}  // namespace
}  // namespace xbase
