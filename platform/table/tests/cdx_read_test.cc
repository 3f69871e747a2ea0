// Reading CDX files written by an independent engine: every tag's header, order, key count and
// seeks as that engine reports them; damaged files are reported, never read wrongly.
#include <gtest/gtest.h>

#include <functional>

#include "internal/cdx_cursor.h"
#include "platform/table/tests/cdx_expected.h"

namespace table {
namespace {

using namespace cdx;
using os::testing::ScratchFolder;

class CdxFixtureRead : public ::testing::TestWithParam<const char*> {};

TEST_P(CdxFixtureRead, EveryTagMatchesTheOtherEngine) {
  ScratchFolder dir;
  std::string path = testing::copyDbaseFixture(dir, std::string(GetParam()) + ".cdx");
  Status st = Status::kOk;
  auto file = CdxFile::open(path, &st);
  ASSERT_NE(file, nullptr) << static_cast<int>(st);
  auto expected = testing::readExpected(GetParam());
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(file->tags().size(), expected.size());
  for (const auto& want : expected) testing::expectTagMatches(*file, want);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CdxFixtureRead, ::testing::Values("types", "typesx", "log"),
                         testing::fixtureName);

TEST(CdxRead, TagNamesCompareWithoutRegardToCase) {
  Status st;
  auto file = CdxFile::fromBytes(testing::readDbaseFixture("log.cdx"), &st);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->tags().front().name, "LOG1");  // creation order, not name order
  EXPECT_EQ(file->tags().back().name, "LOG13");
  EXPECT_EQ(file->findTag("log10"), file->findTag("LOG10"));
  EXPECT_EQ(file->findTag("Log10")->header, file->tags()[9].header);
  EXPECT_EQ(file->findTag("log14"), nullptr);
  EXPECT_EQ(file->findTag(""), nullptr);
}

TEST(CdxRead, MissingAndShortFilesFailToOpen) {
  ScratchFolder dir;
  Status st = Status::kOk;
  EXPECT_EQ(CdxFile::open(dir / "none.cdx", &st), nullptr);
  EXPECT_EQ(st, Status::kIoError);
  dir.write("short.cdx", std::string(1000, '\0'));
  EXPECT_EQ(CdxFile::open(dir / "short.cdx", &st), nullptr);
  EXPECT_EQ(st, Status::kCorrupt);
}

// Damage to types.cdx at known places. types.cdx: directory header at 0, its leaf at 0x400; tag
// NAME's header at 0x600, its single leaf (the root) at 0xA00; tag NUM's root (interior) at
// 0x1400 over leaves 0x1000 and 0x1200.
struct Damage {
  const char* what;
  std::function<void(std::string&)> apply;
  bool opens;       // the directory and headers still read
  const char* tag;  // the tag whose walk must report it
};

// The writes below check their bounds: a damage meant for a page the file lacks must fail the
// case, not write past the copy.
void put32At(std::string& f, std::size_t at, std::uint32_t v) {
  put32(reinterpret_cast<unsigned char*>(&f.at(at + 3)) - 3, v);
}

void put32beAt(std::string& f, std::size_t at, std::uint32_t v) {
  put32be(reinterpret_cast<unsigned char*>(&f.at(at + 3)) - 3, v);
}

TEST(CdxRead, DamageIsReportedNeverLoopedOrReadWrongly) {
  std::string original = testing::readDbaseFixture("types.cdx");
  std::vector<Damage> cases = {
      {"directory root outside the file", [](std::string& f) { put32At(f, 0, 0x100000); }, false,
       ""},
      {"directory root unaligned", [](std::string& f) { put32At(f, 0, 0x401); }, false, ""},
      {"tag header offset unaligned", [](std::string& f) { f.at(0x418) = 0x01; }, false, ""},
      {"key length 0",
       [](std::string& f) {
         f.at(0x600 + kKeyLengthOffset) = 0;
         f.at(0x600 + kKeyLengthOffset + 1) = 0;
       },
       false, ""},
      {"not a compact index", [](std::string& f) { f.at(0x600 + kOptionsOffset) = 0x40; }, false,
       ""},
      {"expression pool overflow", [](std::string& f) { f.at(0x600 + kKeyLenOffset + 1) = 0x03; },
       false, ""},
      {"key text lost (the header's second half zeroed)",
       [](std::string& f) { f.replace(0x600 + kPoolOffset, kPoolSize, kPoolSize, '\0'); }, false,
       ""},
      {"a dead writer's change mark", [](std::string& f) { f.at(kChangeMarksOffset + 5) = 1; },
       false, ""},
      {"a leaf linked to itself",
       [](std::string& f) { put32At(f, 0x1000 + kNodeRightOffset, 0x1000); }, true, "NUM"},
      {"a leaf linked back to the left",
       [](std::string& f) { put32At(f, 0x1200 + kNodeRightOffset, 0x1000); }, true, "NUM"},
      {"an interior node that is its own child",
       [](std::string& f) { put32beAt(f, 0x1400 + kInteriorData + 8 + 4, 0x1400); }, true, "NUM"},
      {"a child beyond the file",
       [](std::string& f) { put32beAt(f, 0x1400 + kInteriorData + 8 + 4, 0x7FFFFE00); }, true,
       "NUM"},
      {"a child on a header",
       [](std::string& f) { put32beAt(f, 0x1400 + kInteriorData + 8 + 4, 0x600); }, true, "NUM"},
      {"root leaf with a bad count",
       [](std::string& f) { f.at(0xA00 + kNodeCountOffset + 1) = 0x40; }, true, "NAME"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = original;
    c.apply(bytes);
    Status st = Status::kOk;
    auto file = CdxFile::fromBytes(bytes, &st);
    if (!c.opens) {
      EXPECT_EQ(file, nullptr);
      EXPECT_EQ(st, Status::kCorrupt);
      continue;
    }
    ASSERT_NE(file, nullptr);
    const TagInfo* tag = file->findTag(c.tag);
    ASSERT_NE(tag, nullptr);
    KeyType type = std::string(c.tag) == "NUM" ? KeyType::kNumeric : KeyType::kCharacter;
    CdxCursor forward(file.get(), *tag, type);
    std::size_t steps = 0;
    for (bool ok = forward.goTop(); ok && steps < 1000; ok = forward.next()) ++steps;
    CdxCursor backward(file.get(), *tag, type);
    for (bool ok = backward.goBottom(); ok && steps < 2000; ok = backward.prev()) ++steps;
    CdxCursor counter(file.get(), *tag, type);
    counter.keyCount();
    CdxCursor seeker(file.get(), *tag, type);
    seeker.seek(std::string(8, '\xFF'), true);
    EXPECT_LT(steps, 1000u);
    // A pass over the whole chain of leaves meets what the walk from the top meets.
    CdxCursor numbers(file.get(), *tag, type);
    std::vector<std::uint32_t> recnos;
    const bool read = numbers.recnosWhere([](std::uint32_t) { return true; }, &recnos);
    EXPECT_EQ(read, numbers.status() == Status::kOk);
    EXPECT_EQ(numbers.status(), forward.status());
    EXPECT_LT(recnos.size(), 1000u);
    bool reported = forward.status() == Status::kCorrupt || backward.status() == Status::kCorrupt ||
                    counter.status() == Status::kCorrupt || seeker.status() == Status::kCorrupt;
    EXPECT_TRUE(reported);
    EXPECT_FALSE(forward.status() == Status::kCorrupt && forward.valid());
  }
}

}  // namespace
}  // namespace table
