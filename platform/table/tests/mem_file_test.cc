/*
 * Checks the reader of saved memory variables against a file put together byte by byte. header and
 * le64 produce the parts and sampleFile joins them into one good file of five variables. The first
 * test reads it back from disk; the second alters copies and parses them in memory, telling a file
 * that never looked like this layout from one that starts well and then breaks.
 */
#include "platform/table/mem_file.h"

#include <cstring>

#include <gtest/gtest.h>

#include "platform/os/testing/scratch_folder.h"
#include "platform/table/tests/memo_fixture.h"
#include "platform/xbase/date.h"

namespace table {
namespace {

// A 32-byte variable header, zero where nothing is set. The type letter carries the high bit; for
// a text, b16 and b17 hold the size with its closing zeros, so 8 letters and one zero give 9 and
// 0.
std::string header(std::string_view name, char type, unsigned char b16, unsigned char b17) {
  std::string h(32, '\0');
  h.replace(0, name.size(), name);
  h[11] = static_cast<char>(type | 0x80);
  h[16] = static_cast<char>(b16);
  h[17] = static_cast<char>(b17);
  return h;
}

// Shifting puts the low byte first whatever the byte order of the machine.
std::string le64(double d) {
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  std::string s(8, '\0');
  for (int i = 0; i < 8; ++i) s[i] = static_cast<char>(bits >> (8 * i));
  return s;
}

// The last text is built with an explicit length of 6 so that both zeros behind its four letters
// are kept.
std::string sampleFile() {
  std::string name = "QSONOTIZ";
  return header("LOG_NAME", 'C', static_cast<unsigned char>(name.size() + 1), 0) + name +
         std::string(1, '\0') + header("LOG_SIZE", 'N', 10, 0) + le64(12345) +
         header("LOG_OK", 'L', 1, 0) + "\x01" + header("LOG_DATE", 'D', 8, 0) +
         le64(static_cast<double>(xbase::Date::fromYmd(2024, 5, 17).julian())) +
         header("LOG_NAME1", 'C', 6, 0) + std::string("K\xF6ln\0\0", 6) + "\x1A";
}

TEST(MemFile, ReadsTheVariablesOfABackupMarker) {
  os::testing::ScratchFolder dir;
  testing::writeBytes(dir / "velsave.mem", sampleFile());
  MemFile mem = readMemFile(dir / "velsave.mem");
  ASSERT_EQ(mem.status, MemStatus::kOk) << mem.error.description;
  ASSERT_EQ(mem.variables.size(), 5u);
  EXPECT_EQ(mem.variables[0].name, "LOG_NAME");
  ASSERT_TRUE(mem.find("log_name"));
  EXPECT_EQ(*mem.find("LOG_NAME"), xbase::Value("QSONOTIZ"));
  EXPECT_EQ(mem.find("LOG_SIZE")->asNumber(), 12345);
  EXPECT_EQ(*mem.find("LOG_OK"), xbase::Value(true));
  EXPECT_EQ(mem.find("LOG_DATE")->asDate(), xbase::Date::fromYmd(2024, 5, 17));
  EXPECT_EQ(*mem.find("LOG_NAME1"), xbase::Value("Köln"));
  // Names match whole: LOG_SIZE is no answer for a longer name.
  EXPECT_EQ(mem.find("LOG_SIZE1"), nullptr);

  EXPECT_EQ(readMemFile(dir / "missing.mem").status, MemStatus::kFailed);
}

TEST(MemFile, OtherLayoutsAndDamagedFilesAreReportedNotRead) {
  std::string good = sampleFile();
  for (char first : {'\0', '\x01', '@'}) {
    std::string other = good;
    other[0] = first;
    EXPECT_EQ(parseMemFile(other).status, MemStatus::kNotThisLayout) << int(first);
  }
  EXPECT_EQ(parseMemFile("").status, MemStatus::kNotThisLayout);

  // Every cut of the file, inside a header, a value or before the end mark, is damage.
  for (std::size_t length = 1; length < good.size(); ++length) {
    MemFile mem = parseMemFile(good.substr(0, length));
    EXPECT_EQ(mem.status, MemStatus::kFailed) << length;
    EXPECT_FALSE(mem.error.description.empty());
  }
  std::string longText = good;
  longText[16] = '\xFF', longText[17] = '\xFF';  // a C length beyond the file
  // The claimed size is 65535 bytes, while the whole file has 193.
  EXPECT_EQ(parseMemFile(longText).status, MemStatus::kFailed);
  std::string unknownType = good;
  unknownType[11] = static_cast<char>('X' | 0x80);
  EXPECT_EQ(parseMemFile(unknownType).status, MemStatus::kFailed);
}

}  // namespace
}  // namespace table
