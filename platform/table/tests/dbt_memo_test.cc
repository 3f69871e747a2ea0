/*
 * Builds two dBASE memo files byte by byte and checks what the reader makes of them. In the III
 * layout a memo runs on to its end mark or the end of the file; in the IV layout a length stands
 * in front of it. The helpers assemble the image, which is written to a scratch folder and opened
 * from there. Damage must show as an empty result plus lastError(), or as an error from open.
 */
#include "internal/dbt_memo.h"

#include <gtest/gtest.h>

#include "internal/memo_open.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/tests/memo_fixture.h"

namespace table {
namespace {

using os::testing::ScratchFolder;
using testing::writeBytes;

// The braces build the string from four characters, so zero bytes are kept: le32(6) is 06 00 00
// 00.
std::string le32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}

// `content` placed at byte offset `at` of a file of zeros.
void place(std::string& file, std::size_t at, std::string_view content) {
  if (file.size() < at + content.size()) file.resize(at + content.size(), '\0');
  file.replace(at, content.size(), content);
}

std::string text(std::size_t size, char first) {
  std::string s(size, ' ');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>(first + i % 26);
  return s;
}

TEST(DbtMemo, DBaseIIIMemosRunOverTheirBlocksToTheEndMark) {
  ScratchFolder dir;
  std::string file(512, '\0');
  file.replace(0, 4, le32(6));
  file[16] = 3;
  // 1300 bytes and the two-byte mark, placed from offset 512, end at 1814, inside block 3.
  std::string three = text(1300, 'a');  // blocks 1-3
  place(file, 512, three + "\x1A\x1A");
  std::string straddling = text(511, 'A');  // end mark split over blocks 4 and 5
  place(file, 4 * 512, straddling + "\x1A\x1A");
  place(file, 6 * 512, "last memo without end mark");
  std::string path = dir / "old.dbt";
  writeBytes(path, file);

  auto memo = openMemoStore(path, MemoKind::kDbt3, false);
  ASSERT_TRUE(memo);
  EXPECT_EQ(memo->read(1), three);
  EXPECT_EQ(memo->read(4), straddling);
  EXPECT_EQ(memo->read(6), "last memo without end mark");
  EXPECT_EQ(memo->read(0), "");
  EXPECT_FALSE(memo->read(7));
  EXPECT_EQ(memo->lastError().kind, xbase::ErrorKind::kCorrupt);
  EXPECT_FALSE(memo->write("x", 1));
  EXPECT_EQ(memo->lastError().kind, xbase::ErrorKind::kWriteFailed);
}

TEST(DbtMemo, DBaseIVMemosCarryTheirLength) {
  ScratchFolder dir;
  std::string file(512, '\0');
  file.replace(0, 4, le32(5));
  file[20] = 0x00, file[21] = 0x04;  // blocks of 1024
  std::string content = text(2000, 'a');
  content[700] = '\x1A';  // no end mark in this layout: the length rules
  content[701] = '\x1A';
  // The stored length counts the 8 header bytes, hence 2008 for 2000 bytes of text.
  place(file, 1024, std::string("\xFF\xFF\x08\x00", 4) + le32(8 + 2000) + content);
  // Block 4 claims 5008 bytes from offset 4096, past the file's end at 5128; block 5 claims 3,
  // less than its own 8-byte header.
  place(file, 4 * 1024, std::string("\xFF\xFF\x08\x00", 4) + le32(8 + 5000) + "short");
  place(file, 5 * 1024, std::string("\xFF\xFF\x08\x00", 4) + le32(3));
  std::string path = dir / "iv.dbt";
  writeBytes(path, file);

  xbase::Error error;
  auto memo = DbtMemo::open(path, &error);
  ASSERT_TRUE(memo) << error.description;
  EXPECT_EQ(memo->blockSize(), 1024u);
  EXPECT_EQ(memo->read(1), content);
  for (std::uint32_t damaged : {4u, 5u, 6u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(memo->read(damaged)) << damaged;
    EXPECT_EQ(memo->lastError().kind, xbase::ErrorKind::kCorrupt) << damaged;
  }

  writeBytes(path, file.substr(0, 300));
  EXPECT_FALSE(DbtMemo::open(path, &error));
  EXPECT_EQ(error.kind, xbase::ErrorKind::kCorrupt);
}

}  // namespace
}  // namespace table
