/*
 * Sends a DBF header through buildDbfHeader and back through parseDbfHeader, then gives the parser
 * truncated and patched copies and expects a refusal with a message. sample() supplies the
 * three-field header that the build, damage and padding tests start from, laid out by layoutFields
 * before any bytes are built. The last test needs no bytes: it sets the language mark directly and
 * reads the code page derived from it.
 */
#include "internal/dbf_header.h"

#include <gtest/gtest.h>

#include "internal/dbf_format.h"

namespace table {
namespace {

DbfHeader sample() {
  DbfHeader h;
  h.language = dbf::kLanguage1252;
  h.fields = {{"DSTATUS160", 'C', 10, 0, 0}, {"BAND", 'N', 3, 0, 0}, {"LONGTEXT", 'C', 300, 0, 0}};
  layoutFields(h);
  h.recordCount = 2;
  return h;
}

TEST(DbfHeader, BuildsAndParsesTenCharacterNamesAndLongCharacterFields) {
  DbfHeader h = sample();
  std::string bytes = buildDbfHeader(h);
  ASSERT_EQ(bytes.size(), h.headerLength);
  // The high byte of a long C field's width sits in the decimals byte.
  EXPECT_EQ(static_cast<unsigned char>(bytes[32 + 64 + 16]), 300 & 0xFF);
  // 300 is 1 * 256 + 44, so byte 16 holds 44 and byte 17 holds 1. The third descriptor starts at
  // 32 + 64, after the file header and two descriptors of 32 bytes.
  EXPECT_EQ(static_cast<unsigned char>(bytes[32 + 64 + 17]), 1);
  std::string error;
  auto parsed = parseDbfHeader(bytes, bytes.size() + 2 * h.recordLength, &error);
  ASSERT_TRUE(parsed) << error;
  ASSERT_EQ(parsed->fields.size(), 3u);
  EXPECT_EQ(parsed->fields[0].name, "DSTATUS160");
  EXPECT_EQ(parsed->fields[2].width, 300u);
  // 1 + 10 + 3: the field's data starts after one leading byte and the two earlier fields.
  EXPECT_EQ(parsed->fields[2].offset, 14u);
  EXPECT_EQ(parsed->recordLength, 1u + 10 + 3 + 300);
  EXPECT_EQ(parsed->codePage(), CodePage::kAnsi);
  EXPECT_EQ(parsed->fieldIndex("band"), 1);
}

TEST(DbfHeader, DamagedHeadersAreRefusedWithoutReadingOutside) {
  const std::string good = buildDbfHeader(sample());
  struct Case {
    const char* what;
    std::string bytes;
    std::uint64_t fileSize;
  };
  auto patched = [&](std::size_t at, std::initializer_list<unsigned char> values) {
    std::string b = good;
    for (unsigned char v : values) b[at++] = static_cast<char>(v);
    return b;
  };
  std::string noTerminator = good;
  noTerminator.back() = 'X';
  // Patched pairs are low byte first. {0x68, 0x01} claims a record of 360 bytes where the fields
  // need 314, and {0x82, 0xF8} claims a header of 63618 bytes, still inside the 65536-byte file,
  // so the file size alone cannot cause that refusal.
  const Case cases[] = {
      {"empty", "", 0},
      {"truncated fixed part", good.substr(0, 20), 20},
      {"truncated descriptors", good.substr(0, 70), 70},
      {"header longer than the file", patched(8, {0xFF, 0xFF}), good.size()},
      {"header too short", patched(8, {0x10, 0x00}), good.size()},
      {"no terminator", noTerminator, good.size()},
      {"record length smaller than the fields", patched(10, {0x05, 0x00}), good.size()},
      // Records would be read at wrong places.
      {"record length larger than the fields", patched(10, {0x68, 0x01}), good.size() + 400},
      {"header length far past the fields", patched(8, {0x82, 0xF8}), 0x10000},
      {"unknown version", patched(0, {0x42}), good.size()},
      {"zero width", patched(32 + 16, {0x00}), good.size()},
      {"unknown type", patched(32 + 11, {'Q'}), good.size()},
      {"date of width 9", patched(32 + 32 + 11, {'D'}), good.size()},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parseDbfHeader(c.bytes, c.fileSize, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(DbfHeader, PaddingAndABacklinkAfterTheFieldListAreAccepted) {
  DbfHeader h = sample();
  for (std::uint32_t extra : {1u, 2u, 263u, 264u}) {
    DbfHeader padded = h;
    padded.headerLength += extra;
    std::string bytes = buildDbfHeader(padded);
    std::string error;
    // The file size given covers the header alone although sample() counts two records, so a
    // missing record area is no ground for refusal here.
    EXPECT_TRUE(parseDbfHeader(bytes, bytes.size(), &error)) << extra << ": " << error;
  }
}

TEST(DbfHeader, CodePageMarks) {
  DbfHeader h;
  const std::pair<std::uint8_t, CodePage> marks[] = {
      {0x00, CodePage::kAnsi},   {0x03, CodePage::kAnsi},   {0x57, CodePage::kAnsi},
      {0x01, CodePage::kOem437}, {0x02, CodePage::kOem850},
  };
  for (auto [mark, page] : marks) {
    h.language = mark;
    EXPECT_EQ(h.codePage(), page) << int(mark);
  }
}

}  // namespace
}  // namespace table
