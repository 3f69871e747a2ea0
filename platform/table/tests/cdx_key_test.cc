// Key encoding: byte order of numeric and date keys is their value order, character keys are
// padded and cut, and seek values become the bytes the tag compares.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "internal/cdx_key.h"
#include "platform/xbase/value.h"

namespace table {
namespace {

using namespace cdx;

TEST(CdxKey, NumericKeysSortByValueAndRoundTrip) {
  const std::vector<double> ascending = {-std::numeric_limits<double>::infinity(),
                                         -1e300,
                                         -123.45,
                                         -1,
                                         -0.5,
                                         -1e-300,
                                         0,
                                         1e-300,
                                         0.25,
                                         1,
                                         2,
                                         100.01,
                                         1e15,
                                         std::numeric_limits<double>::infinity()};
  for (std::size_t i = 0; i < ascending.size(); ++i) {
    std::string k = numberKey(ascending[i]);
    ASSERT_EQ(k.size(), kNumericKeyLength);
    EXPECT_EQ(keyNumber(k), ascending[i]);
    if (i > 0) {
      EXPECT_LT(numberKey(ascending[i - 1]), k) << ascending[i];
    }
  }
  EXPECT_EQ(numberKey(-0.0), numberKey(0.0));
  // The forms the other engine writes: 0 is 0x80 then NULs; 1 is 0xBF 0xF0; -1 is 0x40 0x0F.
  EXPECT_EQ(numberKey(0), std::string("\x80\0\0\0\0\0\0\0", 8));
  EXPECT_EQ(numberKey(1), std::string("\xBF\xF0\0\0\0\0\0\0", 8));
  EXPECT_EQ(numberKey(-1), std::string("\x40\x0F\xFF\xFF\xFF\xFF\xFF\xFF", 8));
}

TEST(CdxKey, DateKeysAreJulianDayNumbers) {
  xbase::Date d = xbase::Date::fromYmd(2000, 1, 1);
  EXPECT_EQ(dateKey(d), numberKey(2451545));
  EXPECT_EQ(keyDate(dateKey(d)), d);
  EXPECT_EQ(dateKey(xbase::Date()), numberKey(0));  // empty dates sort first
  EXPECT_TRUE(keyDate(dateKey(xbase::Date())).empty());
  EXPECT_LT(dateKey(xbase::Date()), dateKey(xbase::Date::fromYmd(1, 1, 1)));
  EXPECT_LT(dateKey(xbase::Date::fromYmd(2024, 1, 3)), dateKey(xbase::Date::fromYmd(2024, 1, 7)));
}

TEST(CdxKey, CharacterKeysAndPrefixComparison) {
  EXPECT_EQ(characterKey("DL1", 6), "DL1   ");
  EXPECT_EQ(characterKey("KH6ABCDEF", 6), "KH6ABC");
  EXPECT_EQ(comparePrefix("KH6   ", "K"), 0);
  EXPECT_EQ(comparePrefix("KH6   ", ""), 0);
  EXPECT_LT(comparePrefix("K     ", "KH"), 0);
  EXPECT_GT(comparePrefix("KH6X  ", "KH6 "), 0);
  // Byte order on Windows-1252: " c" < " w" < 0xA0, lower case after upper case.
  EXPECT_LT(comparePrefix(" confirmed", " w"), 0);
  EXPECT_GT(comparePrefix("\xA0no QSO", " w"), 0);
  EXPECT_GT(comparePrefix("meier", "MEIER"), 0);
}

TEST(CdxKey, PrefixComparisonIsByteOrderAtEveryLengthAndPlace) {
  // Against memcmp over the value's length, with the difference at every place of keys up to
  // three words long, and bytes above 0x7F (which compare above the others).
  auto sign = [](int c) { return (c > 0) - (c < 0); };
  for (std::size_t length = 0; length <= 24; ++length)
    for (std::size_t at = 0; at < length; ++at)
      for (unsigned char low : {0x00, 0x41, 0x7F, 0x80})
        for (unsigned char high : {0x01, 0x42, 0x80, 0xFF}) {
          if (low >= high) continue;
          std::string a(length, 'K'), b(length, 'K');
          a[at] = static_cast<char>(low);
          b[at] = static_cast<char>(high);
          // A difference past `at` must not matter once `at` decides.
          if (at + 1 < length) a[at + 1] = '\xFF';
          SCOPED_TRACE(std::to_string(length) + " bytes, differing at " + std::to_string(at));
          EXPECT_EQ(sign(comparePrefix(a, b)), sign(std::memcmp(a.data(), b.data(), length)));
          EXPECT_LT(comparePrefix(a, b), 0);
          EXPECT_GT(comparePrefix(b, a), 0);
          EXPECT_EQ(comparePrefix(a + "tail", a), 0);
        }
}

TEST(CdxKey, SeekValuesBecomeKeyBytes) {
  EXPECT_EQ(seekKey(xbase::Value(std::string("Müller")), KeyType::kCharacter, 20),
            std::string("M\xFCller"));
  EXPECT_EQ(seekKey(xbase::Value(std::string("QSLIMAGE-LONGER")), KeyType::kCharacter, 8),
            "QSLIMAGE");
  // Plain text up to the cut takes no conversion; a character past it is not looked at.
  EXPECT_EQ(seekKey(xbase::Value(std::string("QSLIMAGEÜ")), KeyType::kCharacter, 8), "QSLIMAGE");
  EXPECT_EQ(seekKey(xbase::Value(std::string("ABCÜDEF")), KeyType::kCharacter, 5),
            std::string("ABC\xDC"
                        "D"));
  // A character above 0x7F after whole words of plain text, and one in the last byte of a word.
  EXPECT_EQ(seekKey(xbase::Value(std::string("DL1ABC/PÜ 20240101")), KeyType::kCharacter, 30),
            std::string("DL1ABC/P\xDC 20240101"));
  EXPECT_EQ(seekKey(xbase::Value(std::string("DL1ABCÜ")), KeyType::kCharacter, 30),
            std::string("DL1ABC\xDC"));
  EXPECT_EQ(seekKey(xbase::Value(230.0), KeyType::kNumeric, 8), numberKey(230));
  xbase::Date d = xbase::Date::fromYmd(2024, 1, 5);
  EXPECT_EQ(seekKey(xbase::Value(d), KeyType::kDate, 8), dateKey(d));
  // Text on a numeric tag compares as raw bytes, as the classic engines do.
  EXPECT_EQ(seekKey(xbase::Value(std::string("MEIER")), KeyType::kNumeric, 8), "MEIER");
  EXPECT_FALSE(seekKey(xbase::Value(), KeyType::kCharacter, 8).has_value());
  EXPECT_FALSE(seekKey(xbase::Value(1.0), KeyType::kCharacter, 8).has_value());
}

}  // namespace
}  // namespace table
