/*
 * Checks that CRYPT undoes itself when applied twice with the same key and keeps the length of the
 * text. The parameterised test runs once per key listed at the end.
 */
#include "platform/os/crypt.h"

#include <gtest/gtest.h>

namespace os {
namespace {

class CryptTest : public ::testing::TestWithParam<std::string> {};

TEST_P(CryptTest, RoundTripsEveryByteAndHidesTheText) {
  const std::string& key = GetParam();
  std::string all;
  // Byte 0 is included, so a result cut at a NUL would fail the size check.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  for (const std::string& text : {all, std::string("geheim"), std::string()}) {
    std::string scrambled = CRYPT(text, key);
    EXPECT_EQ(scrambled.size(), text.size());
    EXPECT_EQ(CRYPT(scrambled, key), text);
    if (!text.empty()) {
      EXPECT_NE(scrambled, text);
    }
  }
  EXPECT_NE(CRYPT("geheim", key), CRYPT("geheim", key + "x"));
  // The same byte at different positions scrambles differently.
  std::string same = CRYPT(std::string(16, 'a'), key);
  // Both halves come from the same eight letters, so a pattern repeating every eight bytes would
  // fail here.
  EXPECT_NE(same.substr(0, 8), same.substr(8, 8));
}

INSTANTIATE_TEST_SUITE_P(Keys, CryptTest, ::testing::Values("k7mq4p", "K7MQ4P", ""));

}  // namespace
}  // namespace os
