// The DBF header's structural-index flag follows the structural CDX: set by its first order,
// cleared when it is erased or a copy leaves it behind, corrected by the first write of a table
// whose flag is wrong, and never needed to open the CDX.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/table/copy_file.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/orders.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace table {
namespace {

using os::testing::ScratchFolder;

int flagOf(const std::string& table) {
  return ScratchFolder::readFile(table).at(28);
}

void setFlag(const std::string& table, char value) {
  std::string bytes = ScratchFolder::readFile(table);
  bytes[28] = value;
  FILE* f = std::fopen(table.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

TEST(StructuralFlag, FollowsTheStructuralBag) {
  ScratchFolder dir;
  std::string table = dir / "calls.dbf";
  ASSERT_TRUE(createTable(table, {{"CALL", 'C', 10, 0}}));
  EXPECT_EQ(flagOf(table), 0);
  {
    WorkArea w;
    w.use(table);
    w.append();
    w.fieldPut("CALL", "DL1ABC");
    ASSERT_EQ(createOrders(w, dir / "other", {{"CALL", "CALL"}}), CreateResult::kOk);
    w.commit();
    EXPECT_EQ(flagOf(table), 0) << "a bag of another name is no structural bag";
    ASSERT_EQ(createOrders(w, "", {{"CALL", "CALL"}}), CreateResult::kOk);
    EXPECT_EQ(flagOf(table), 1);
    ASSERT_EQ(createOrders(w, "", {{"CALL2", "CALL"}}), CreateResult::kOk);
    EXPECT_EQ(flagOf(table), 1);
    w.close();
  }
  ASSERT_TRUE(copyTableFile(table, dir / "copy.dbf"));
  EXPECT_EQ(flagOf(dir / "copy.dbf"), 0) << "the copy has no index";
  ASSERT_TRUE(eraseBag(dir / "calls.cdx"));
  EXPECT_EQ(flagOf(table), 0);
}

// The reference-table generator builds through a read-only area: the flag is set all the same,
// and the table keeps its time, so it does not look changed after its index.
TEST(StructuralFlag, ABuildThroughAReadOnlyAreaSetsItAndKeepsTheTablesTime) {
  ScratchFolder dir;
  std::string table = dir / "LIST.DBF";
  ASSERT_TRUE(createTable(table, {{"CALL", 'C', 10, 0}}));
  struct stat before {};
  ::stat(table.c_str(), &before);
  for (bool attach : {false, true}) {
    WorkArea w;
    w.use(table, {}, {.shared = true, .readOnly = true});
    std::vector<OrderSpec> specs = {{attach ? "CALL2" : "CALL", "CALL"}};
    ASSERT_EQ(attach ? createOrders(w, dir / "LIST.CDX", specs) : writeOrders(w, "", specs),
              CreateResult::kOk);
    EXPECT_EQ(flagOf(table), 1);
  }
  struct stat after {};
  ::stat(table.c_str(), &after);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// Files of other writers: a CDX without the flag still opens with the table, and the flag is put
// right by our first write, not by reading (which leaves the table's time stamp alone).
TEST(StructuralFlag, AWrongFlagIsToleratedAndCorrectedByAWrite) {
  ScratchFolder dir;
  testing::copyDbaseFixture(dir, "typesx.cdx");
  std::string table = testing::copyDbaseFixture(dir, "typesx.dbf");
  ASSERT_EQ(flagOf(table), 1);
  setFlag(table, 0);
  struct stat before {};
  ::stat(table.c_str(), &before);
  {
    WorkArea w;
    w.use(table);
    EXPECT_EQ(w.orderCount(), 8);
    w.close();
  }
  struct stat after {};
  ::stat(table.c_str(), &after);
  EXPECT_EQ(flagOf(table), 0);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  {
    WorkArea w;
    w.use(table);
    w.goTo(3);
    w.fieldPut("INUM", 8.0);
    w.close();
  }
  EXPECT_EQ(flagOf(table), 1);

  std::filesystem::remove(dir / "typesx.cdx");
  WorkArea w;
  w.use(table);
  EXPECT_EQ(w.orderCount(), 0);
  w.append();
  w.close();
  EXPECT_EQ(flagOf(table), 0);
}

}  // namespace
}  // namespace table
