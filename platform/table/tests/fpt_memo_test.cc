/*
 * Exercises the FoxPro memo store with a file from another engine, new files checked byte by byte,
 * rewrites, damaged images, two processes writing at once and an independent Python reader. A memo
 * is known by the block number that write returns; a table record stores that number and read
 * takes it. Numbers in the memo file are big-endian, those in the table header little-endian.
 * Failures show as empty results with lastError() set, or through the error argument of open.
 */
#include "internal/fpt_memo.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "internal/fpt_format.h"
#include "internal/memo_open.h"
#include "platform/os/process.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/tests/memo_fixture.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/xbase/codepage.h"

namespace table {
namespace {

using os::testing::ScratchFolder;
using testing::readBytes;
using testing::writeBytes;

// 7 shares no factor with 256, so each full run of 256 bytes holds every value once, and i / 256
// shifts the next run by one: byte 0 is 0, byte 256 is 1. Neighbouring runs therefore differ.
std::string allByteValues(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 256) % 256);
  return bytes;
}

// The casts keep bytes from 0x80 up from being sign-extended into the upper bits.
std::uint32_t le16(const std::string& s, std::size_t at) {
  return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}

// The memo block numbers of types.dbf's one M field, record by record (0 for a blank field).
std::vector<std::uint32_t> memoPointers(const std::string& dbf) {
  std::uint32_t count = le16(dbf, 4) | le16(dbf, 6) << 16;
  std::uint32_t headerLength = le16(dbf, 8), recordLength = le16(dbf, 10);
  // Byte 0 of a record is the deletion flag, so the first field starts at 1. The 32-byte
  // descriptors run up to a carriage return, with the type in byte 11 and the width in byte 16.
  std::size_t offset = 1, memoOffset = 0;
  for (std::size_t d = 32; dbf[d] != '\r'; d += 32) {
    if (dbf[d + 11] == 'M') memoOffset = offset;
    offset += static_cast<unsigned char>(dbf[d + 16]);
  }
  std::vector<std::uint32_t> pointers;
  for (std::uint32_t r = 0; r < count; ++r) {
    std::string field = dbf.substr(headerLength + r * recordLength + memoOffset, 10);
    pointers.push_back(field.find_first_not_of(' ') == std::string::npos
                           ? 0
                           : static_cast<std::uint32_t>(std::stoul(field)));
  }
  return pointers;
}

TEST(FptMemo, ReadsEveryMemoOfAFileWrittenByAnotherEngine) {
  ScratchFolder dir;
  testing::copyDbaseFixture(dir, "types.fpt");
  std::vector<std::uint32_t> pointers = memoPointers(testing::readDbaseFixture("types.dbf"));
  ASSERT_EQ(pointers.size(), 60u);

  xbase::Error error;
  auto memo = FptMemo::open(dir / "types.fpt", false, &error);
  ASSERT_TRUE(memo) << error.description;
  EXPECT_EQ(memo->blockSize(), 64u);
  int memos = 0;
  for (std::uint32_t block : pointers) {
    if (block == 0) continue;
    auto bytes = memo->read(block);
    ASSERT_TRUE(bytes) << block << ": " << memo->lastError().description;
    std::string text = xbase::cp1252ToUtf8(*bytes);
    // An empty text would pass the remainder check and the loop below unnoticed.
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(text.size() % 13, 0u) << text;  // "Notiz äöü " is 13 bytes in UTF-8
    for (std::size_t at = 0; at < text.size(); at += 13) {
      ASSERT_EQ(text.substr(at, 13), "Notiz äöü ") << block;
    }
    ++memos;
  }
  EXPECT_EQ(memos, 50);

  // A memo we add to that file goes past all of its memos and leaves them intact.
  auto added = memo->write(xbase::utf8ToCp1252("Grüße"), 0);
  ASSERT_TRUE(added);
  EXPECT_EQ(memo->read(*added), xbase::utf8ToCp1252("Grüße"));
  for (std::uint32_t block : pointers) {
    if (block == 0) continue;
    EXPECT_LT(block, *added);
    EXPECT_EQ(xbase::cp1252ToUtf8(memo->read(block).value_or("")).substr(0, 13), "Notiz äöü ");
  }
}

TEST(FptMemo, NewFileHoldsBinaryAndTextMemosAsTheFormatLaysThemOut) {
  ScratchFolder dir;
  std::string path = dir / "new.fpt";
  auto memo = createFptStore(path);
  ASSERT_TRUE(memo);
  std::string header = readBytes(path);
  ASSERT_EQ(header.size(), 512u);
  // Next free block 8, which is 512 / 64, then the block size 0x40, both with the high byte first.
  EXPECT_EQ(header.substr(0, 8), std::string("\0\0\0\x08\0\0\0\x40", 8));

  std::string binary = allByteValues(100000);
  auto picture = memo->write(binary, 0, true);
  auto text = memo->write("QSO mit Jürgen", 0);
  ASSERT_TRUE(picture && text);
  EXPECT_EQ(*picture, 8u);
  // 100000 bytes and the 8-byte memo header take 1563 blocks of 64, so the text lands in block
  // 1571 and the next free block is 1572.
  EXPECT_EQ(*text, 8u + fpt::blocksFor(binary.size(), 64));
  ASSERT_TRUE(memo->flush());
  memo.reset();

  std::string file = readBytes(path);
  EXPECT_EQ(file.size() % 64, 0u);
  const auto* raw = reinterpret_cast<const unsigned char*>(file.data());
  EXPECT_EQ(fpt::getBE32(raw), *text + 1);
  EXPECT_EQ(fpt::getBE32(raw + 8 * 64), fpt::kTypePicture);
  EXPECT_EQ(fpt::getBE32(raw + 8 * 64 + 4), 100000u);
  EXPECT_EQ(fpt::getBE32(raw + *text * 64), fpt::kTypeText);

  auto reopened = FptMemo::open(path, true, nullptr);
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->read(*picture), binary);
  EXPECT_EQ(reopened->readMemoBlock(*picture), binary);
  EXPECT_EQ(reopened->read(*text), "QSO mit Jürgen");
  EXPECT_EQ(reopened->read(0), "");
  EXPECT_FALSE(reopened->write("x", 0));
  EXPECT_EQ(reopened->lastError().kind, xbase::ErrorKind::kWriteFailed);
}

TEST(FptMemo, RewriteKeepsItsBlocksWhenTheContentFitsAndMovesOtherwise) {
  ScratchFolder dir;
  auto memo = FptMemo::create(dir / "m.fpt");
  ASSERT_TRUE(memo);
  auto first = memo->write(std::string(200, 'a'), 0);  // 4 blocks of 64
  auto second = memo->write(std::string(50, 'b'), 0);
  ASSERT_TRUE(first && second);

  // 248 bytes plus the 8-byte header make 256, the size of four blocks; one byte more would need a
  // fifth.
  EXPECT_EQ(memo->write(std::string(4 * 64 - 8, 'c'), *first), *first);  // exactly fills them
  EXPECT_EQ(memo->read(*first), std::string(4 * 64 - 8, 'c'));
  EXPECT_EQ(memo->write(std::string(100, 'd'), *first), *first);
  EXPECT_EQ(memo->read(*first), std::string(100, 'd'));
  EXPECT_EQ(memo->read(*second), std::string(50, 'b'));

  // 308 bytes with the header need five blocks. The block after the first four belongs to second,
  // so the memo has to move instead of growing in place.
  auto moved = memo->write(std::string(300, 'e'), *first);
  ASSERT_TRUE(moved);
  EXPECT_GT(*moved, *second);
  EXPECT_EQ(memo->read(*moved), std::string(300, 'e'));
  EXPECT_EQ(memo->read(*second), std::string(50, 'b'));

  // Empty content takes no block: 0 is the pointer of a blank field.
  EXPECT_EQ(memo->write("", *moved), 0u);
  // A damaged old pointer is not reused: the content goes to fresh blocks.
  auto fresh = memo->write("f", 99999);
  ASSERT_TRUE(fresh);
  EXPECT_GT(*fresh, *moved);
}

TEST(FptMemo, DamagedFilesGiveErrorsNotCrashes) {
  ScratchFolder dir;
  std::string path = dir / "d.fpt";
  {
    auto memo = FptMemo::create(path);
    ASSERT_TRUE(memo);
    ASSERT_EQ(memo->write("hello", 0), 8u);
  }
  std::string good = readBytes(path);

  auto memo = FptMemo::open(path, false, nullptr);
  ASSERT_TRUE(memo);
  struct Case {
    const char* what;
    std::uint32_t block;
  };
  // The memo fills only block 8, so the file ends at byte 576, where block 9 would begin. Block 7
  // lies at byte 448, within the 512-byte header, and 0xFFFFFFFF times 64 does not fit in 32 bits.
  for (Case c :
       {Case{"beyond the file", 9}, Case{"far beyond", 0xFFFFFFFF}, Case{"inside the header", 7}}) {
    EXPECT_FALSE(memo->read(c.block)) << c.what;
    EXPECT_EQ(memo->lastError().kind, xbase::ErrorKind::kCorrupt) << c.what;
    EXPECT_FALSE(memo->lastError().description.empty());
    EXPECT_EQ(memo->lastError().fileName, path);
  }
  // read takes block 0 as the empty memo, while readMemoBlock refuses it.
  EXPECT_FALSE(memo->readMemoBlock(0));

  // The store stays open while the file changes under it, so read has to check the length that is
  // on disk now.
  std::string longLength = good;
  longLength.replace(8 * 64 + 4, 4, "\xFF\xFF\xFF\xF0", 4);  // a length far beyond the file
  writeBytes(path, longLength);
  EXPECT_FALSE(memo->read(8));
  EXPECT_EQ(memo->lastError().kind, xbase::ErrorKind::kCorrupt);
  // 0x39 is 57, and with the 8-byte header that is 65 bytes where the file has 64 left from block
  // 8.
  longLength.replace(8 * 64 + 4, 4, std::string("\0\0\0\x39", 4));  // one byte too many
  writeBytes(path, longLength);
  EXPECT_FALSE(memo->read(8));
  memo.reset();

  struct OpenCase {
    const char* what;
    std::string bytes;
  };
  std::string zeroBlockSize = good;
  zeroBlockSize[6] = zeroBlockSize[7] = 0;
  for (const OpenCase& c :
       {OpenCase{"zero block size", zeroBlockSize},
        OpenCase{"truncated header", good.substr(0, 100)}, OpenCase{"empty file", ""}}) {
    writeBytes(path, c.bytes);
    xbase::Error error;
    EXPECT_FALSE(FptMemo::open(path, false, &error)) << c.what;
    EXPECT_EQ(error.kind, xbase::ErrorKind::kCorrupt) << c.what;
  }
  xbase::Error error;
  EXPECT_FALSE(openMemoStore(dir / "missing.fpt", MemoKind::kFpt, false, &error));
  EXPECT_EQ(error.kind, xbase::ErrorKind::kOpenFailed);
}

TEST(FptMemo, HeaderBehindTheFileEndNeverHandsOutUsedBlocks) {
  // As after a crash between the data write and the header update.
  ScratchFolder dir;
  std::string path = dir / "c.fpt";
  auto memo = FptMemo::create(path);
  ASSERT_TRUE(memo);
  auto kept = memo->write(std::string(500, 'k'), 0);
  ASSERT_TRUE(kept);
  std::string bytes = readBytes(path);
  // The header again names block 8 as free, though the kept memo, 508 bytes with its header, fills
  // blocks 8 to 15. Going by the header alone, the next write would land on that memo.
  bytes.replace(0, 4, std::string("\0\0\0\x08", 4));
  writeBytes(path, bytes);
  auto next = memo->write("n", 0);
  ASSERT_TRUE(next);
  EXPECT_GT(*next, *kept);
  EXPECT_EQ(memo->read(*kept), std::string(500, 'k'));
}

TEST(FptMemo, TwoProcessesWritingOneFileGetDistinctIntactMemos) {
  ScratchFolder dir;
  std::string path = dir / "shared.fpt";
  // The temporary store is gone at the end of this statement, so the children inherit none and
  // each opens its own.
  ASSERT_TRUE(FptMemo::create(path));
  constexpr int kPerProcess = 500;
  // Text and length vary with the writer and i, from 16 to 187 characters, so the memos take one
  // to four blocks and a mix-up shows in the comparison.
  auto content = [](int writer, int i) {
    return "writer " + std::to_string(writer) + " memo " + std::to_string(i) + " " +
           std::string(static_cast<std::size_t>(i % 170), static_cast<char>('a' + writer));
  };

  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  pid_t children[2];
  for (int writer = 0; writer < 2; ++writer) {
    children[writer] = fork();
    ASSERT_GE(children[writer], 0);
    if (children[writer] == 0) {
      // The read below returns at end of file, which comes when the last write end is closed. A
      // child that kept its own copy open would wait forever.
      close(gate[1]);
      char c;
      (void)!read(gate[0], &c, 1);  // wait until both are ready
      auto memo = FptMemo::open(path, false, nullptr);
      // _exit skips the atexit handlers and stdio buffers copied from the parent; the codes tell a
      // failed open (2), memo write (3) and block list (4) apart.
      if (!memo) _exit(2);
      std::ofstream out(dir / ("blocks" + std::to_string(writer)));
      for (int i = 0; i < kPerProcess; ++i) {
        auto block = memo->write(content(writer, i), 0);
        if (!block) _exit(3);
        out << *block << '\n';
      }
      // _exit flushes no stream, so the list is closed first and its state decides the exit code.
      out.close();
      _exit(out ? 0 : 4);
    }
  }
  close(gate[0]);
  // Closing the parent's write end lets both children go.
  close(gate[1]);
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }

  auto memo = FptMemo::open(path, true, nullptr);
  ASSERT_TRUE(memo);
  std::set<std::uint32_t> seen;
  for (int writer = 0; writer < 2; ++writer) {
    std::ifstream in(dir / ("blocks" + std::to_string(writer)));
    std::uint32_t block;
    for (int i = 0; i < kPerProcess; ++i) {
      ASSERT_TRUE(in >> block);
      EXPECT_TRUE(seen.insert(block).second) << "block " << block << " handed out twice";
      EXPECT_EQ(memo->read(block), content(writer, i));
    }
  }
  EXPECT_EQ(seen.size(), 2u * kPerProcess);
}

// A FoxPro 2.x table (0xF5) with one M field, records pointing at the given blocks.
std::string memoTable(const std::vector<std::uint32_t>& blocks) {
  std::string dbf(65, '\0');
  dbf[0] = '\xF5';
  dbf[1] = 124, dbf[2] = 5, dbf[3] = 17;
  dbf[4] = static_cast<char>(blocks.size());
  dbf[8] = 65;   // header length
  dbf[10] = 11;  // record length
  dbf[29] = 0x03;
  dbf.replace(32, 4, "NOTE");
  dbf[32 + 11] = 'M';
  dbf[32 + 16] = 10;
  dbf[64] = '\r';
  for (std::uint32_t block : blocks) {
    char field[12];
    // One blank deletion flag and ten right-aligned digits fill the 11-byte record; the twelfth
    // char is for the terminating zero.
    std::snprintf(field, sizeof field, " %10u", block);
    dbf += field;
  }
  return dbf + '\x1A';
}

TEST(FptMemo, AnIndependentReaderReadsOurMemos) {
  const std::string python = "/usr/bin/python3";
  if (os::startProcess({python, "-c", "import dbfread"}, "/").wait() != 0) {
    GTEST_SKIP() << "python3-dbfread is not installed";
  }
  ScratchFolder dir;
  auto memo = createFptStore(dir / "notes.fpt");
  ASSERT_TRUE(memo);
  std::string text = xbase::utf8ToCp1252("Grüße aus Köln, 73 de DL1ÄÖÜ ß");
  std::string binary = allByteValues(3000);
  auto t = memo->write(text, 0);
  auto b = memo->write(binary, 0, true);
  ASSERT_TRUE(t && b);
  memo.reset();
  writeBytes(dir / "notes.dbf", memoTable({*t, *b}));

  // Writes a line for each record: T and UTF-8 hex for a str, B and hex for bytes, so the
  // comparison also covers the memo's type.
  const char* script =
      "import sys, dbfread\n"
      "out = open(sys.argv[2], 'w')\n"
      "for r in dbfread.DBF(sys.argv[1], encoding='cp1252'):\n"
      "    v = r['NOTE']\n"
      "    out.write(('T ' + v.encode('utf-8').hex()) if isinstance(v, str) else 'B ' + v.hex())\n"
      "    out.write('\\n')\n";
  ASSERT_EQ(
      os::startProcess({python, "-c", script, dir / "notes.dbf", dir / "out.txt"}, "/").wait(), 0);
  auto hex = [](std::string_view bytes) {
    std::ostringstream out;
    for (unsigned char c : bytes) out << "0123456789abcdef"[c >> 4] << "0123456789abcdef"[c & 15];
    return out.str();
  };
  EXPECT_EQ(readBytes(dir / "out.txt"),
            "T " + hex(xbase::cp1252ToUtf8(text)) + "\nB " + hex(binary) + "\n");
}

}  // namespace
}  // namespace table
