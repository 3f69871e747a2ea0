// dBase IV production indexes read only: the tag directory, and orders on a read-only work area
// selected by tag name, seeking and skipping in key order. The MDX files are written here byte by
// byte after the published layout.
#include <gtest/gtest.h>

#include <fstream>

#include "internal/mdx_file.h"
#include "platform/table/create.h"
#include "platform/table/dbserver.h"
#include "platform/table/tests/mdx_writer.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace table {
namespace {

using os::testing::ScratchFolder;
using testing::mdxBytes;
using testing::TagDef;
using testing::writeFile;

// mdxBytes gives each tag an empty root leaf, so the file holds only the directory and the key
// definitions; the record orders expected below have to come from the table's own rows. The flags
// after the key length are unique, then descending.
const std::vector<TagDef> kMgrTags = {
    {"RUFZEICHEN", "RUFZEICHEN", 'C', 10},
    {"MANAGER", "MANAGER", 'C', 10, true},
    {"COMBINED", "RUFZEICHEN+MANAGER", 'C', 20},
    {"REVCOMB", "MANAGER+RUFZEICHEN", 'C', 20},
    {"NUMMER", "NUMMER", 'N', 12},
    {"RDESC", "RUFZEICHEN", 'C', 10, false, true},
};

// Gives every test the same five rows with the index file beside them. area_ stays unopened here,
// since the tests need it in different modes.
class MgrList : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(createTable(dir_ / "MGR.DBF", {{"RUFZEICHEN", 'C', 10, 0},
                                               {"MANAGER", 'C', 10, 0},
                                               {"HINWEIS", 'C', 20, 0},
                                               {"NUMMER", 'N', 5, 0}}));
    WorkArea w;
    w.use(dir_ / "MGR", {}, {false, false});
    // Record numbers follow the array, from 1. The rows carry the cases the orders must tell
    // apart: records 1 and 5 share a call, records 2 and 4 share a manager, and DL1AB is a prefix
    // of DL1ABC.
    const struct {
      const char* call;
      const char* manager;
      int number;
    } rows[] = {{"VP8ABC", "G3XYZ", 30},
                {"DL1ABC", "DL5MGR", 10},
                {"A61AA", "W3HNK", 20},
                {"DL1AB", "DL5MGR", 40},
                {"VP8ABC", "G4AAA", 5}};
    for (const auto& r : rows) {
      ASSERT_TRUE(w.append());
      w.fieldPut("RUFZEICHEN", std::string(r.call));
      w.fieldPut("MANAGER", std::string(r.manager));
      w.fieldPut("NUMMER", r.number);
    }
    w.close();
    writeFile(dir_ / "MGR.MDX", mdxBytes(kMgrTags));
  }

  // Record numbers in the selected order. The area is left at end of file, so a test must seek or
  // move before it reads a field.
  std::vector<std::uint32_t> walk() {
    std::vector<std::uint32_t> out;
    for (area_.goTop(); !area_.eof(); area_.skip(1)) out.push_back(area_.recNo());
    return out;
  }

  ScratchFolder dir_;
  WorkArea area_;
};

TEST_F(MgrList, TheTagDirectoryIsRead) {
  std::vector<MdxTag> tags;
  ASSERT_TRUE(readMdxTags(dir_ / "MGR.MDX", &tags));
  ASSERT_EQ(tags.size(), kMgrTags.size());
  for (std::size_t i = 0; i < tags.size(); ++i) {
    SCOPED_TRACE(kMgrTags[i].name);
    EXPECT_EQ(tags[i].name, kMgrTags[i].name);
    EXPECT_EQ(tags[i].keyExpr, kMgrTags[i].key);
    EXPECT_EQ(tags[i].keyType, kMgrTags[i].type);
    EXPECT_EQ(tags[i].keyLength, static_cast<std::size_t>(kMgrTags[i].keyLength));
    EXPECT_EQ(tags[i].unique, kMgrTags[i].unique);
    EXPECT_EQ(tags[i].descending, kMgrTags[i].descending);
  }
  // The index is looked for on disk beside the table: none was written for other.dbf, so that
  // answer is empty.
  EXPECT_EQ(productionMdxPath(dir_ / "MGR.DBF"), dir_ / "MGR.MDX");
  EXPECT_EQ(productionMdxPath(dir_ / "other.dbf"), "");
}

TEST_F(MgrList, TagsOrderSeekAndSkipOnAReadOnlyArea) {
  area_.use(dir_ / "mgr", {}, {true, true});
  xbase::Error error;
  ASSERT_TRUE(attachMdx(area_, {}, &error)) << error.description;
  EXPECT_EQ(area_.order(), 0);  // opens with the table and selects nothing
  EXPECT_EQ(area_.orderCount(), 6);
  ASSERT_TRUE(area_.setOrder("rufzeichen"));
  // The blank that pads DL1AB sorts before the C of DL1ABC, so 4 comes before 2; the equal calls
  // of 1 and 5 stay in record order.
  EXPECT_EQ(walk(), (std::vector<std::uint32_t>{3, 4, 2, 1, 5}));
  EXPECT_TRUE(area_.seek(std::string("DL1ABC")));
  EXPECT_EQ(area_.recNo(), 2u);
  EXPECT_TRUE(area_.seek(std::string("DL1")));  // a key that begins with the value
  EXPECT_EQ(area_.recNo(), 4u);
  area_.skip(1);
  EXPECT_EQ(area_.fieldGet("MANAGER").asString(), "DL5MGR    ");
  EXPECT_FALSE(area_.seek(std::string("K1")));
  EXPECT_TRUE(area_.eof());
  // The first call after K1 is VP8ABC, whose lowest record is 1; the result is still false because
  // no key matched.
  EXPECT_FALSE(area_.seek(std::string("K1"), true));  // soft: the next key
  EXPECT_EQ(area_.recNo(), 1u);

  ASSERT_TRUE(area_.setOrder("COMBINED"));
  // RUFZEICHEN fills 10 bytes of the key, so four blanks follow the six letters before the manager
  // begins. G4 then passes over record 1, whose manager is G3XYZ.
  EXPECT_TRUE(area_.seek(std::string("VP8ABC    G4")));
  EXPECT_EQ(area_.recNo(), 5u);
  ASSERT_TRUE(area_.setOrder("revcomb"));
  EXPECT_EQ(walk(), (std::vector<std::uint32_t>{4, 2, 1, 5, 3}));
  ASSERT_TRUE(area_.setOrder("Manager"));  // unique: the first record per key
  // DL5MGR belongs to records 2 and 4, and only 2 has an entry.
  EXPECT_EQ(walk(), (std::vector<std::uint32_t>{2, 1, 5, 3}));
  ASSERT_TRUE(area_.setOrder("NUMMER"));
  EXPECT_EQ(walk(), (std::vector<std::uint32_t>{5, 2, 3, 1, 4}));
  EXPECT_TRUE(area_.seek(20));
  EXPECT_EQ(area_.recNo(), 3u);
  EXPECT_EQ(area_.orderKeyCount(), 5u);
  ASSERT_TRUE(area_.setOrder("RDESC"));
  // The exact reverse of the RUFZEICHEN walk, ties too: record 5 comes before record 1.
  EXPECT_EQ(walk(), (std::vector<std::uint32_t>{5, 1, 2, 4, 3}));
  // The MDX is held like any bag: it cannot be erased meanwhile.
  EXPECT_FALSE(eraseBag(dir_ / "MGR.MDX"));
}

TEST_F(MgrList, AServerWithTheMdxDriverOpensTheProductionIndex) {
  DbServer server;
  server.init(dir_ / "mgr.dbf", true, true, xbase::Value("DBFMDX"));
  ASSERT_TRUE(server.used());
  EXPECT_EQ(server.area().orderCount(), 6);
  ASSERT_TRUE(server.setOrder(xbase::Value("rufzeichen")));
  EXPECT_TRUE(server.seek(xbase::Value("VP8ABC")));
  EXPECT_EQ(server.area().recNo(), 1u);
  DbServer writable;  // the MDX is never kept beside writes: a writable open has no orders
  writable.init(dir_ / "mgr.dbf", true, false, xbase::Value("DBFMDX"));
  ASSERT_TRUE(writable.used());
  EXPECT_EQ(writable.area().orderCount(), 0);
}

TEST_F(MgrList, WritableAreasAndDamagedFilesAreRefused) {
  xbase::Error error;
  area_.use(dir_ / "mgr", {}, {true, false});
  EXPECT_FALSE(attachMdx(area_, "MGR", &error));
  EXPECT_EQ(error.kind, xbase::ErrorKind::kOpenFailed);
  // Reopened read only, so that the refusals from here on are owed to the file and not to the
  // area's mode.
  area_.use(dir_ / "mgr", {}, {true, true});
  EXPECT_FALSE(attachMdx(area_, dir_ / "missing.mdx", &error));
  EXPECT_EQ(error.kind, xbase::ErrorKind::kOpenFailed);

  const std::string good = mdxBytes(kMgrTags);
  struct Damage {
    const char* what;
    std::size_t at;
    std::string bytes;
  };
  // Offsets follow mdxBytes: directory entries start at 544, 32 bytes each, and the first tag's
  // header is page 4, byte 2048. The file has 28 pages, so page 255 lies past its end. Values with
  // zero bytes need the explicit length: without it the two zeros of the key length would become
  // an empty string and the file would stay undamaged.
  const Damage damages[] = {
      {"tag count beyond the table", 28, std::string("\x30\x00", 2)},
      {"tag header page beyond the file", 544, std::string("\xFF\x00\x00\x00", 4)},
      {"tag header page inside the file header", 544, std::string("\x01\x00\x00\x00", 4)},
      {"key type", 544 + 20, "X"},
      {"key length zero", 4 * 512 + 12, std::string("\x00\x00", 2)},
      {"key expression without end", 4 * 512 + 24, std::string(220, 'A')},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.what);
    std::string bytes = good;
    bytes.replace(d.at, d.bytes.size(), d.bytes);
    writeFile(dir_ / "bad.mdx", bytes);
    std::vector<MdxTag> tags;
    EXPECT_FALSE(readMdxTags(dir_ / "bad.mdx", &tags, &error));
    EXPECT_EQ(error.kind, xbase::ErrorKind::kCorrupt);
    EXPECT_TRUE(tags.empty());
    EXPECT_FALSE(attachMdx(area_, dir_ / "bad.mdx", &error));
  }
  // 1000 bytes still hold all six directory entries, which end at 736, but none of the tag
  // headers, which begin at 2048.
  writeFile(dir_ / "short.mdx", good.substr(0, 1000));
  std::vector<MdxTag> tags;
  EXPECT_FALSE(readMdxTags(dir_ / "short.mdx", &tags, &error));
  // A key text this table cannot compute.
  writeFile(dir_ / "alien.mdx", mdxBytes({{"ALIEN", "NOSUCHFLD", 'C', 10}}));
  EXPECT_FALSE(attachMdx(area_, dir_ / "alien.mdx", &error));
  // None of the refused files left an order behind on the area.
  EXPECT_EQ(area_.orderCount(), 0);
}

}  // namespace
}  // namespace table
