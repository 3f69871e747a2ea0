/*
 * Checks mask matching, attribute bits and letters, directory listings and deletion by mask, all
 * by Windows conventions on native files. The listing tests run in a fresh folder where D: is the
 * d subfolder, so masks with backslashes, drive letters or other case must still find the files.
 * Listing and deletion both pass over hidden entries, folders and links unless a listing's filter
 * asks for them.
 */
#include "platform/os/directory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/os/file_times.h"
#include "platform/os/tests/file_fixture.h"

namespace os {
namespace {

std::vector<std::string> names(const std::vector<DirEntry>& entries) {
  std::vector<std::string> out;
  for (const DirEntry& e : entries) out.push_back(e.name);
  return out;
}

using Names = std::vector<std::string>;

// The mask *.* also takes a name without a dot, and __TEMP__.* takes __TEMP__ itself but not
// __TEMP__X.dbf, where the stem goes on. Case is ignored beyond ASCII too, as ärger* against
// ÄRGER.txt shows.
TEST(Masks, MatchTheWindowsWay) {
  struct {
    const char* mask;
    const char* name;
    bool match;
  } cases[] = {
      {"*.cdx", "LOG.CDX", true},       {"*.cdx", "log.cdxx", false},
      {"*.*", "README", true},          {"*.*", "a.b.c", true},
      {"*", ".hidden", true},           {"?.dbf", "a.DBF", true},
      {"?.dbf", "ab.dbf", false},       {"__TEMP__.*", "__temp__.dbf", true},
      {"__TEMP__.*", "__TEMP__", true}, {"__TEMP__.*", "__TEMP__X.dbf", false},
      {"A*B*C", "axxbyyc", true},       {"A*B*C", "axxbyy", false},
      {"ärger*", "ÄRGER.txt", true},    {"velmarw.dbf", "VELMARW.DBF", true},
      {"*.cfg", "x.cfg.bak", false},    {"**.c?g", "x.cfg", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(maskMatches(c.mask, c.name), c.match) << c.mask << " ~ " << c.name;
}

TEST(Attributes, LettersAndFilters) {
  EXPECT_EQ(attributeLetters(0), "");
  EXPECT_EQ(attributeLetters(0xFFF), "COTADSHR");
  EXPECT_EQ(attributeLetters(attr::kArchive | attr::kReadOnly), "AR");
  // D is 0x10 and H is 0x2, together 18; the case of the letters does not matter.
  EXPECT_EQ(attributeFilter("dh"), 18u);
  // R, A and the unknown x add no bits, so the sum is that of D, S, H, C, O and T.
  EXPECT_EQ(attributeFilter("RAxDSHCOT"), 0x10u | 0x4 | 0x2 | 0x800 | 0x400 | 0x100);
  // Archive and read-only pass without being asked for. The other bits must all be in the filter:
  // a folder that is also a reparse point fails when the filter names just the folder bit.
  EXPECT_TRUE(attributesPass(0, attr::kArchive | attr::kReadOnly));
  EXPECT_FALSE(attributesPass(0, attr::kDirectory));
  EXPECT_TRUE(attributesPass(18, attr::kDirectory | attr::kHidden));
  EXPECT_FALSE(attributesPass(attr::kDirectory, attr::kDirectory | attr::kReparsePoint));
}

using Listing = testing::FileFixture;

TEST_F(Listing, FiltersSortsAndDescribesEntries) {
  write("VelCfg/b.cfg", "12345");
  write("VelCfg/A.CFG");
  write("VelCfg/c.cfg");
  write("VelCfg/.hidden.cfg");
  write("VelCfg/x.bro");
  std::filesystem::create_directory(at("VelCfg/sub.cfg"));
  std::filesystem::create_symlink(at("VelCfg/b.cfg"), at("VelCfg/link.cfg"));

  EXPECT_EQ(names(listDirectory("velcfg\\*.cfg")), (Names{"A.CFG", "b.cfg", "c.cfg"}));
  // A filter adds kinds of entries to the plain files; it does not narrow the list to that kind.
  EXPECT_EQ(names(listDirectory("velcfg\\*.cfg", attributeFilter("H"))),
            (Names{".hidden.cfg", "A.CFG", "b.cfg", "c.cfg"}));
  EXPECT_EQ(names(listDirectory("velcfg\\*.cfg", attributeFilter("dh"))),
            (Names{".hidden.cfg", "A.CFG", "b.cfg", "c.cfg", "sub.cfg"}));

  auto withLinks = listDirectory("VELCFG\\*.cfg", attributeFilter("O"));
  ASSERT_EQ(names(withLinks), (Names{"A.CFG", "b.cfg", "c.cfg", "link.cfg"}));
  const DirEntry& link = withLinks[3];
  EXPECT_EQ(link.attributes, attr::kReparsePoint | attr::kArchive);
  EXPECT_EQ(attributeLetters(link.attributes), "OA");
  // The size is that of the target, the five bytes of b.cfg, although the attributes mark the
  // entry as a link.
  EXPECT_EQ(link.size, 5u);
  EXPECT_EQ(withLinks[1].shortName, "b.cfg");

  // With all filter bits set the two dot entries appear as well, ahead of the other names. The
  // size assertion keeps the index reads below in range.
  auto all = listDirectory("VelCfg\\*", ~0u);
  ASSERT_GE(all.size(), 2u);
  EXPECT_EQ(all[0].name, ".");
  EXPECT_EQ(all[1].name, "..");
  EXPECT_EQ(all[0].attributes, attr::kDirectory);
}

TEST_F(Listing, ReportsTimesAndReadOnly) {
  write("x.txt");
  ASSERT_TRUE(setLastWriteTime("x.txt", 2024, 3, 2, "18:12:30"));
  // Without the owner's write permission the entry must carry the read-only attribute.
  std::filesystem::permissions(at("x.txt"), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  auto entries = listDirectory("X.TXT");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(stampText(entries[0].writeTime), "20240302181230");
  EXPECT_EQ(entries[0].attributes, attr::kArchive | attr::kReadOnly);
}

TEST_F(Listing, SparseFileReportsItsFullSize) {
  write("big.bin");
  // 5 GiB does not fit in 32 bits; a size cut to 32 bits would read as 1 GiB. Truncating upwards
  // makes the file this long without writing its data.
  constexpr std::uint64_t kSize = 5ull << 30;
  ASSERT_EQ(::truncate(at("big.bin").c_str(), static_cast<off_t>(kSize)), 0);
  auto entries = listDirectory("*.bin");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].size, kSize);
}

TEST_F(Listing, MissingFolderOrNoMatchGivesNothing) {
  EXPECT_TRUE(listDirectory("nothing\\*.*").empty());
  EXPECT_TRUE(listDirectory("*.zzz").empty());
  EXPECT_TRUE(listDirectory("D:\\").empty());
}

TEST_F(Listing, DeleteByMaskDeletesPlainFilesOnly) {
  write("A.CDX");
  write("b.cdx");
  write(".h.cdx");
  write("keep.dbf");
  std::filesystem::create_directory(at("x.cdx"));
  std::filesystem::create_symlink(at("keep.dbf"), at("l.cdx"));
  // The count covers A.CDX and b.cdx. The hidden file, the folder and the link also match the mask
  // but stay.
  EXPECT_EQ(deleteFiles("*.cdx"), 2);
  EXPECT_FALSE(exists("A.CDX"));
  EXPECT_FALSE(exists("b.cdx"));
  EXPECT_TRUE(exists(".h.cdx"));
  EXPECT_TRUE(exists("x.cdx"));
  // The fixture's exists() looks at the link itself and does not follow it, so this would fail had
  // the link been deleted while its target stayed.
  EXPECT_TRUE(exists("l.cdx"));
  EXPECT_TRUE(exists("keep.dbf"));
}

TEST_F(Listing, DeleteByMaskWithFolderAndTempNames) {
  write("d/work/__temp__.dbf");
  write("d/work/__TEMP__.CDX");
  // This name lacks the second pair of underscores, so the mask must leave it alone.
  write("d/work/__temp.dbf");
  EXPECT_EQ(deleteFiles("D:\\WORK\\__TEMP__.*"), 2);
  EXPECT_FALSE(exists("d/work/__temp__.dbf"));
  EXPECT_FALSE(exists("d/work/__TEMP__.CDX"));
  EXPECT_TRUE(exists("d/work/__temp.dbf"));
  EXPECT_EQ(deleteFiles("D:\\WORK\\*.zzz"), 0);
  EXPECT_EQ(deleteFiles("D:\\nothing\\*.*"), 0);
}

}  // namespace
}  // namespace os
