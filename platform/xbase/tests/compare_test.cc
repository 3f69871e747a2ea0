/*
 * Checks the text comparison operators against hand-written vectors and then against a simple
 * byte-wise model. Operands start as Windows-1252 bytes, are converted to UTF-8 and go to the
 * functions under test, while the model works on the original bytes. The expected order is
 * therefore that of Windows-1252 byte values, not of Unicode code points. The relational operators
 * stop at the end of the right operand, whereas the exact and whole comparisons also take the
 * remaining length into account.
 */
#include "platform/xbase/compare.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/xbase/codepage.h"

namespace xbase {
namespace {

// Operands are written as Windows-1252 bytes and compared as UTF-8, as they are in memory.
struct Case {
  const char* a;
  const char* op;
  const char* b;
  bool expected;
};

// Maps an operator's spelling to the function under test. An unknown operator records a failure,
// so a mistyped row cannot pass merely because it expects false.
bool apply(const std::string& a, std::string_view op, const std::string& b) {
  if (op == "=") return textEquals(a, b);
  if (op == "==") return textExactEquals(a, b);
  if (op == "<") return textLess(a, b);
  if (op == "<=") return textLessEqual(a, b);
  if (op == ">") return textGreater(a, b);
  if (op == ">=") return textGreaterEqual(a, b);
  if (op == "$") return textContains(a, b);
  ADD_FAILURE() << "unknown operator " << op;
  return false;
}

TEST(Compare, RuleVectors) {
  // With "=" the right text only has to be a prefix of the left, but an empty right text equals
  // only an empty left one. The same rule makes "DL1ABC" <= "DL" true and "DL1ABC" < "DL" false.
  const Case cases[] = {
      {"ABC", "=", "AB", true},
      {"AB", "=", "ABC", false},
      {"ABC", "=", "", false},
      {"", "=", "", true},
      {"abc", "=", "ABC", false},
      {"AB ", "==", "AB", false},
      {"AB", "==", "AB", true},
      {"AB", "==", "AB ", false},
      {"DL1ABC", ">=", "DL", true},
      {"DL1ABC", "<=", "DL", true},
      {"DL1ABC", "<", "DL", false},
      {"DL1ABC", ">", "DL", false},
      {"DM", ">", "DL", true},
      {"20240101"
       "12:00",
       "<=", "20240101", true},
      {"20240101"
       "12:00",
       "<", "20240102", true},
      {"abc", ">", "", true},
      {"", "<", "abc", true},
      {"", "<=", "", true},
      {"D", "<", "DL", true},  // the left text ends first
      // Windows-1252 order: 0xA0 after the ASCII letters, 0x80 before it.
      {" confirmed", "<", " worked", true},
      {" worked", "<", "\xA0no QSO", true},
      {"best\xE4tigt", "<", "gearbeitet", true},
      {"gearbeitet", "<", "kein QSO", true},
      {"\xA0", ">", "W", true},
      {"\x80", "<", "\xA0", true},
      {"\xE4", ">", "z", true},
      {"\x9F", "<", "\xA0", true},  // Ÿ is U+0178 but byte 0x9F
      {"DL", "$", "DL,OE", true},
      {"dl", "$", "DL", false},
      {"OE", "$", "DL,OE", true},
      {"\xE4t", "$", "best\xE4tigt", true},
      {"", "$", "DL", false},
      {"DL,OE,", "$", "DL,OE", false},
  };
  for (const Case& c : cases) {
    std::string a = cp1252ToUtf8(c.a), b = cp1252ToUtf8(c.b);
    EXPECT_EQ(apply(a, c.op, b), c.expected) << '"' << a << "\" " << c.op << " \"" << b << '"';
  }
}

TEST(Compare, StrayBytesCompareAsTheirWindows1252Character) {
  EXPECT_TRUE(textExactEquals("\xE4", "ä"));
  EXPECT_EQ(compareWhole("a\xE4z", "aäz"), 0);
  EXPECT_TRUE(textContains("\xE4", "bestätigt"));
  // In UTF-8 ä is C3 A4, so a plain byte search for A4 would wrongly match inside it.
  EXPECT_FALSE(textContains("\xA4", "ä"));  // ¤ is not the second byte of ä
}

TEST(Compare, CharactersOutsideWindows1252SortAfterIt) {
  EXPECT_LT(compareWhole("\u00FF", "\u4E2D"), 0);
  EXPECT_LT(compareWhole("\u4E2D", "\u4E2E"), 0);
  EXPECT_FALSE(textExactEquals("\u0080", "\u20AC"));  // an unmapped C1 control is not €
}

TEST(Compare, LongTextsBeyondTheWordStep) {
  std::string a(40, 'x'), b(40, 'x');
  // Index 37 falls in the last of the five eight-byte groups, so the difference shows only after
  // four equal groups.
  b[37] = 'y';
  EXPECT_LT(compareWhole(a, b), 0);
  // 33 characters are four full groups and one more, so the prefix ends inside a group.
  EXPECT_TRUE(textEquals(a, a.substr(0, 33)));
  // 0xC3 followed by x is not valid UTF-8 and reads as Ã, which sorts above x. It decides at index
  // 20, before the y at index 37 is reached.
  a[20] = '\xC3';  // a stray byte inside an ASCII run
  EXPECT_GT(compareWhole(a, b), 0);
}

// The rules written plainly on Windows-1252 bytes.
int refCompare(const std::string& a, const std::string& b) {
  // An empty right operand needs its own case: the loop would not run and every left text would
  // count as equal.
  if (b.empty()) return a.empty() ? 0 : 1;
  for (std::size_t i = 0; i < b.size(); ++i) {
    // The left text ended first, so it is the smaller: "D" against "DL" gives -1.
    if (i >= a.size()) return -1;
    // Plain char may be signed, which would put 0xE4 below z.
    auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// Unlike refCompare, a longer text with the same start is greater: "ABC" against "AB" gives 1 here
// and 0 there. The result is reduced to -1, 0 or 1 because compare() fixes only the sign.
int refWhole(const std::string& a, const std::string& b) {
  std::basic_string_view<unsigned char> x(reinterpret_cast<const unsigned char*>(a.data()),
                                          a.size());
  std::basic_string_view<unsigned char> y(reinterpret_cast<const unsigned char*>(b.data()),
                                          b.size());
  int c = x.compare(y);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

int sign(int v) {
  return v < 0 ? -1 : v > 0 ? 1 : 0;
}

TEST(Compare, AgreesWithReferenceModelOnRandomWindows1252Texts) {
  // The fixed seed repeats the same sequence on each run, so a failing pair can be reproduced.
  std::mt19937 rng(20240315);
  const unsigned char interesting[] = {' ',  'A',  'B',  'a',  'z',  0x80,
                                       0x81, 0x9F, 0xA0, 0xDF, 0xE4, 0xFF};
  // Mostly-ASCII texts reach the eight-bytes-at-a-time path, the others the decoding one.
  auto randomText = [&](std::size_t maxLen, bool mostlyAscii) {
    std::string s(rng() % (maxLen + 1), ' ');
    for (char& c : s) {
      // About 15 of 16 characters come from just A, B and C, which makes equal starts common. The
      // rest may be non-ASCII and interrupt the run.
      if (mostlyAscii && rng() % 16)
        c = static_cast<char>('A' + rng() % 3);
      else
        c = static_cast<char>(rng() % 3 ? interesting[rng() % sizeof interesting]
                                        : 1 + rng() % 255);
    }
    return s;
  };
  for (int i = 0; i < 20000; ++i) {
    // i % 4 == 2 implies an even i, so the mostly-ASCII texts get the limit of 24 characters, not
    // 4, and can fill whole eight-byte groups.
    bool ascii = i % 4 == 2;
    std::string a = randomText(i % 2 ? 4 : 24, ascii), b = randomText(i % 2 ? 4 : 24, ascii);
    // Purely random pairs would seldom share a long start, so some rounds force a prefix, an
    // extension or an empty right side. The steps build on each other: at i = 15, b becomes a
    // prefix of a, and a is then rebuilt as b plus up to three characters.
    if (i % 3 == 0) b = a.substr(0, rng() % (a.size() + 1));
    if (i % 5 == 0) a = b + randomText(3, false);
    if (i % 7 == 0) b.clear();
    std::string ua = cp1252ToUtf8(a), ub = cp1252ToUtf8(b);
    SCOPED_TRACE(testing::PrintToString(a) + " vs " + testing::PrintToString(b));
    ASSERT_EQ(sign(compareText(ua, ub)), refCompare(a, b));
    ASSERT_EQ(textEquals(ua, ub), refCompare(a, b) == 0);
    ASSERT_EQ(textLess(ua, ub), refCompare(a, b) < 0);
    ASSERT_EQ(textLessEqual(ua, ub), refCompare(a, b) <= 0);
    ASSERT_EQ(textExactEquals(ua, ub), a == b);
    ASSERT_EQ(sign(compareWhole(ua, ub)), refWhole(a, b));
    // find() reports an empty text at position 0, but "$" treats it as not contained, hence the
    // extra test.
    ASSERT_EQ(textContains(ua, ub), !a.empty() && b.find(a) != std::string::npos);
  }
}

}  // namespace
}  // namespace xbase
