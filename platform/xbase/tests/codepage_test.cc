/*
 * Checks that text converts between UTF-8 and the Windows-1252 and OEM code pages without loss,
 * and that scoped settings and the replaceable clock behave. The guards change state that
 * settings() and clock() expose globally, so each test must leave it as it found it.
 */
#include "platform/xbase/codepage.h"

#include <gtest/gtest.h>

#include "platform/xbase/clock.h"
#include "platform/xbase/settings.h"

namespace xbase {
namespace {

TEST(Codepage, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  bool lossy = false;
  // Bytes to which Windows-1252 assigns no character, such as 0x81, must still map to distinct
  // characters, or this comparison would fail.
  EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all), &lossy), all);
  EXPECT_FALSE(lossy);
  EXPECT_EQ(charCount(cp1252ToUtf8(all)), 256u);
  for (OemPage page : {OemPage::kCp437, OemPage::kCp850})
    EXPECT_EQ(utf8ToOem(oemToUtf8(all, page), page), all);
}

TEST(Codepage, KnownBytes) {
  EXPECT_EQ(utf8ToCp1252("bestätigt"), "best\xE4tigt");
  // The expected literal is split because a hex escape takes in every hex digit that follows:
  // "\xDFfe" would swallow the f and e.
  EXPECT_EQ(utf8ToCp1252("Großfelder"),
            "Gro\xDF"
            "felder");
  EXPECT_EQ(utf8ToCp1252("€"), "\x80");
  EXPECT_EQ(cp1252ToUtf8("\xA0no QSO"), "\u00A0no QSO");
  EXPECT_EQ(oemToUtf8("\x84\x94\x81\xE1", OemPage::kCp437), "äöüß");
}

TEST(Codepage, UnrepresentableCharacterIsReported) {
  bool lossy = false;
  EXPECT_EQ(utf8ToCp1252("a\u4E2Db", &lossy), "a?b");
  EXPECT_TRUE(lossy);
  EXPECT_EQ(cp1252Code(U'\u0100'), -1);
  EXPECT_EQ(cp1252Code(U'\u0080'), -1);  // a C1 control that 1252 does not keep
}

TEST(Codepage, InvalidUtf8ReadsAsWindows1252Bytes) {
  std::string raw = "\xE4x";  // a lone 1252 byte in a C++ literal
  EXPECT_EQ(charCount(raw), 2u);
  std::size_t pos = 0;
  // 0xE4 would open a three-byte UTF-8 sequence, but x cannot continue one, so the byte is read
  // alone.
  EXPECT_EQ(nextChar(raw, pos), U'ä');
  EXPECT_EQ(byteOffset("äbc", 1), 2u);
}

TEST(Settings, GuardsRestoreInAnyOrder) {
  int before = settings().decimals;
  {
    DecimalsGuard a(4);
    {
      DecimalsGuard b(2);
      EXPECT_EQ(settings().decimals, 2);
    }
    EXPECT_EQ(settings().decimals, 4);
  }
  EXPECT_EQ(settings().decimals, before);

  // Heap objects let the guards end out of nesting order. Guard b saved 3, which is a's value, so
  // a has to pass the original on to b.
  auto* a = new DecimalsGuard(3);
  auto* b = new DecimalsGuard(5);
  delete a;  // ends first: b must now restore the original value
  EXPECT_EQ(settings().decimals, 5);
  delete b;
  EXPECT_EQ(settings().decimals, before);
}

TEST(Clock, FixedClockAndEpoch) {
  FixedClock fixed(LocalDateTime{2026, 12, 16, 21, 5, 30}, 3600);
  ClockGuard guard(fixed);
  LocalDateTime now = clock().localNow();
  EXPECT_EQ(now.year, 2026);
  EXPECT_EQ(now.hour, 21);
  // The epoch lies 70 years before the clock's year: 2026 - 70 = 1956.
  EXPECT_EQ(effectiveEpoch(), 1956);
  fixed.advance(std::chrono::hours(3));
  EXPECT_EQ(clock().localNow().day, 17);
  int y, m, d;
  civilFromDays(daysFromCivil(2024, 2, 29), y, m, d);
  EXPECT_EQ(y * 10000 + m * 100 + d, 20240229);
}

}  // namespace
}  // namespace xbase
