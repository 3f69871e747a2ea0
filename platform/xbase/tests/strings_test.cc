/*
 * Pins the string functions on UTF-8 text in which positions and lengths count characters, while a
 * byte that is not part of valid UTF-8 stands for one Windows-1252 character. Most tests are
 * tables of calls and wanted results. They cover clamping of odd positions first, then multi-byte
 * text, case mapping and character codes.
 */
#include "platform/xbase/strings.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace xbase {
namespace {

struct StringCase {
  std::string got;
  std::string want;
};

// The calls have already run when the vector arrives, so a failure can name only the row index,
// counted from 0.
void expectStrings(const std::vector<StringCase>& cases) {
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(Strings, ClampedSlicesAndPadding) {
  // Positions start at 1, a start of 0 acts like 1, and a negative start counts from the end: -2
  // in "hello" gives "lo", and -9 is clamped to the beginning. PADC puts the odd fill character on
  // the right, so "ab" in 5 gets one star before and two after. The last two STRTRAN arguments are
  // the first occurrence to replace and how many to replace.
  expectStrings({
      {LEFT("DL1ABC", 2), "DL"},
      {LEFT("DL", 5), "DL"},
      {LEFT("DL", -1), ""},
      {RIGHT("DL1ABC", 3), "ABC"},
      {RIGHT("AB", 9), "AB"},
      {SUBSTR("hello", 2, 3), "ell"},
      {SUBSTR("hello", 2), "ello"},
      {SUBSTR("hello", 0, 2), "he"},
      {SUBSTR("hello", -2), "lo"},
      {SUBSTR("hello", -9, 2), "he"},
      {SUBSTR("hello", 9), ""},
      {SUBSTR("hello", 2, -1), ""},
      {TRIM("  ab  "), "  ab"},
      {LTRIM("  ab  "), "ab  "},
      {ALLTRIM("  ab  "), "ab"},
      {ALLTRIM("   "), ""},
      {PADR("ab", 4), "ab  "},
      {PADL("ab", 4, U'0'), "00ab"},
      {PADC("ab", 5, U'*'), "*ab**"},
      {PADL("abcdef", 3), "abc"},
      {PADR("ab", 0), ""},
      {REPLICATE("ab", 3), "ababab"},
      {REPLICATE("ab", -1), ""},
      {SPACE(3), "   "},
      {STRTRAN("a,b,c", ","), "abc"},
      {STRTRAN("aaaa", "aa", "b"), "bb"},
      {STRTRAN("a-b-c-d", "-", "+", 2), "a-b+c+d"},
      {STRTRAN("a-b-c-d", "-", "+", 1, 1), "a+b-c-d"},
      {STRTRAN("abc", "", "x"), "abc"},
      {STUFF("DL1ABC", 3, 1, "2"), "DL2ABC"},
      {STUFF("abc", 2, 0, "XY"), "aXYbc"},
      {STUFF("abc", 9, 5, "!"), "abc!"},
  });
  EXPECT_EQ(AT("B", "ABCB"), 2);
  EXPECT_EQ(RAT("B", "ABCB"), 4);
  // RAT searches from the right but still reports the position from the left; the last "aa" in
  // "aaa" starts at 2.
  EXPECT_EQ(RAT("aa", "aaa"), 2);
  EXPECT_EQ(AT("x", "ABC"), 0);
  // An empty search text counts as not found, which is reported as 0.
  EXPECT_EQ(AT("", "ABC"), 0);
  EXPECT_EQ(LEN(""), 0);
}

TEST(Strings, TrimRightTakesOnlyTheGivenCharacters) {
  using namespace std::string_view_literals;
  // The second column is a set of characters, not a suffix: "x.. ." loses dots and blanks in any
  // order. The row with zero bytes needs the sv suffix, since a plain literal would end at the
  // first zero.
  const struct {
    std::string_view text, chars, want;
  } cases[] = {
      {"ab  ", " ", "ab"},
      {"  ", " ", ""},
      {"", " ", ""},
      {"ab\t ", " ", "ab\t"},
      {"a b \t", " \t", "a b"},
      {"ab \0\0"sv, " \0"sv, "ab"},
      {"x.. .", " .", "x"},
      {"äö ", " ", "äö"},
      {"ab", "", "ab"},
      // One character, read eight bytes at a time: runs shorter, as long as and longer than a
      // word, at the start and behind a blank-free word.
      {"a       ", " ", "a"},
      {"        ", " ", ""},
      {"abcdefgh        ", " ", "abcdefgh"},
      {" b c d e f g h i         ", " ", " b c d e f g h i"},
      {"x........", ".", "x"},
      {"       a", " ", "       a"},
      {"ab\xA0 ", " ", "ab\xA0"},
  };
  for (const auto& c : cases) EXPECT_EQ(trimRight(c.text, c.chars), c.want) << c.text;
}

TEST(Strings, CountCharactersNotBytes) {
  // Each umlaut takes two bytes in UTF-8, so cutting by bytes would split letters: LEFT of "äöü"
  // with 2 must return four bytes.
  expectStrings({
      {SUBSTR("äöü", 2, 1), "ö"},
      {SUBSTR("äöü", -1), "ü"},
      {LEFT("äöü", 2), "äö"},
      {RIGHT("äöü", 2), "öü"},
      {PADR("äöü", 5), "äöü  "},
      {PADL("äöü", 4, U'·'), "·äöü"},
      {PADC("ß", 3, U'€'), "€ß€"},
      {PADR("äöü", 2), "äö"},
      {STUFF("äöü", 2, 1, "x"), "äxü"},
      {STRTRAN("äöäö", "ö", "o"), "äoäo"},
      {REPLICATE("ä", 2), "ää"},
  });
  EXPECT_EQ(LEN("äöü"), 3);
  EXPECT_EQ(AT("ü", "äöü"), 3);
  EXPECT_EQ(RAT("ö", "äöäö"), 4);
  // A lone Windows-1252 byte (¤) matches itself, not the second byte of "ä".
  EXPECT_EQ(AT("\xA4", "\xC3\xA4\xA4"), 2);
  // C3 A4 is one "ä", and the A4 behind it stands alone as a second character.
  EXPECT_EQ(LEN("\xC3\xA4\xA4"), 2);
}

TEST(Strings, CaseMappingOfWindows1252Letters) {
  // The signs × and ÷ lie among the letters in the code page but have no case, so they stay as
  // they are. PROPER starts a new word after a blank, an apostrophe or a hyphen.
  expectStrings({
      {UPPER("straße äöü"), "STRAßE ÄÖÜ"},
      {UPPER("šœžÿàþ÷"), "ŠŒŽŸÀÞ÷"},
      {LOWER("ŠŒŽŸÀÞ×ÄÖÜ"), "šœžÿàþ×äöü"},
      {LOWER("DL1ABC"), "dl1abc"},
      {UPPER("a\xE4z"), "A\xC3\x84Z"},  // a lone 1252 byte is the letter ä
      {UPPER("a\xA4"), "A\xA4"},        // an unmapped lone byte keeps its byte
      {PROPER("dl1abc mUNICH"), "Dl1abc Munich"},
      {PROPER("op name"), "Op Name"},
      {PROPER("LOTW STATE"), "Lotw State"},
      {PROPER("award1"), "Award1"},
      {PROPER("o'brien-smith äRGER"), "O'Brien-Smith Ärger"},
  });
  struct Test {
    const char* text;
    bool digit, alpha, upper;
  };
  // Only the first character decides: "a7" is not a digit and " A" is not a letter. "ß" is a
  // letter without being upper case.
  for (const Test& t : std::vector<Test>{{"7a", true, false, false},
                                         {"a7", false, true, false},
                                         {"Ab", false, true, true},
                                         {"Ä", false, true, true},
                                         {"ß", false, true, false},
                                         {"Ÿ", false, true, true},
                                         {"×", false, false, false},
                                         {" A", false, false, false},
                                         {"", false, false, false}}) {
    EXPECT_EQ(ISDIGIT(t.text), t.digit) << t.text;
    EXPECT_EQ(ISALPHA(t.text), t.alpha) << t.text;
    EXPECT_EQ(ISUPPER(t.text), t.upper) << t.text;
  }
}

TEST(Strings, ChrAndAscUseWindows1252Codes) {
  // The round trip includes codes to which Windows-1252 assigns no character, such as 0x81.
  for (int code = 0; code < 256; ++code) EXPECT_EQ(ASC(CHR(code)), code) << code;
  EXPECT_EQ(CHR(0xA0), "\u00A0");
  EXPECT_EQ(CHR(0x80), "€");
  // Only the low eight bits count: 0x141 becomes 0x41, which is "A".
  EXPECT_EQ(CHR(0x141), "A");
  EXPECT_EQ(ASC("ä"), 0xE4);
  EXPECT_EQ(ASC(""), 0);
  // A character outside the code page yields the code of '?'.
  EXPECT_EQ(ASC("\u4E2D"), '?');
}

}  // namespace
}  // namespace xbase
