// The files index and memo writes leave beside a table. Other engines on Linux look for a
// table's structural index and memo under the table's base name with a lower-case extension: new
// files get those names, existing files keep theirs. A build killed between writing its index
// under a temporary name and renaming it leaves that file; the next build of the bag, or an
// explicit sweep, removes it unless a live build holds it.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "internal/cdx_format.h"
#include "platform/os/unique_fd.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/tests/table_fixture.h"
#include "platform/table/work_area.h"

namespace table {
namespace {

using os::testing::ScratchFolder;

std::set<std::string> filesIn(const ScratchFolder& dir) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    names.insert(e.path().filename().string());
  return names;
}

TEST(NewFileNames, StructuralIndexAndMemoTakeTheTablesBaseNameAndALowerCaseExtension) {
  for (const char* bag : {"", "LOG.CDX", "log.Cdx", "LOG"}) {  // as callers name it
    SCOPED_TRACE(bag);
    ScratchFolder dir;
    ASSERT_TRUE(createTable(dir / "LOG.DBF", {{"CALL", 'C', 10, 0}, {"NOTE", 'M', 10, 0}}));
    WorkArea w;
    w.use(dir / "LOG.DBF");
    w.append();
    w.fieldPut("CALL", "DL1ABC");
    std::string named = *bag ? dir / bag : std::string();
    ASSERT_EQ(createOrders(w, named, {{"CALL", "CALL"}}), CreateResult::kOk);
    w.close();
    EXPECT_EQ(filesIn(dir), (std::set<std::string>{"LOG.DBF", "LOG.cdx", "LOG.fpt"}));
    WorkArea again;
    again.use(dir / "log.dbf");
    EXPECT_EQ(again.orderCount(), 1) << "opened with the table";
  }
}

TEST(NewFileNames, ExistingFilesAndOtherBagsKeepTheirNames) {
  ScratchFolder dir;
  ASSERT_TRUE(createTable(dir / "LOG.DBF", {{"CALL", 'C', 10, 0}}));
  {
    WorkArea w;
    w.use(dir / "LOG.DBF");
    ASSERT_EQ(createOrders(w, "", {{"CALL", "CALL"}}), CreateResult::kOk);
  }
  std::filesystem::rename(dir / "LOG.cdx", dir / "LOG.CDX");  // as a user's older files are
  WorkArea w;
  w.use(dir / "LOG.DBF");
  EXPECT_EQ(w.orderCount(), 1);
  ASSERT_EQ(createOrders(w, dir / "log.cdx", {{"CALL2", "CALL"}}), CreateResult::kOk);
  ASSERT_EQ(createOrders(w, dir / "EXTRA.CDX", {{"CALL", "CALL"}}), CreateResult::kOk);
  w.close();
  EXPECT_EQ(filesIn(dir), (std::set<std::string>{"LOG.DBF", "LOG.CDX", "EXTRA.CDX"}));
  w.use(dir / "LOG.DBF");
  EXPECT_EQ(w.orderCount(), 2);
}

// Holds `path` as a live build holds its temporary file.
os::UniqueFd holdAsABuild(const std::string& path) {
  os::UniqueFd fd(::open(path.c_str(), O_RDWR | O_CLOEXEC));
  struct flock fl = {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = cdx::kTempLockOffset;
  fl.l_len = 1;
  EXPECT_EQ(::fcntl(fd.get(), F_OFD_SETLK, &fl), 0);
  return fd;
}

TEST(IndexLeftovers, OnlyUnheldTemporariesOfTheBagAreRemoved) {
  ScratchFolder dir;
  const std::set<std::string> others = {
      "LOG.CDX.held01",  // a build in progress
      "LOG.CDX.12345",   // not the temporary pattern
      "LOG.CDX.bak",    "LOG.CDX.ab-cde", "LOGX.CDX.abcdef", "OTHER.CDX.abcdef", "LOG.DBF.abcdef",
  };
  for (const auto& name : others) dir.write(name, "x");
  dir.write("LOG.CDX.Ab12Cd", "dead");
  dir.write("log.cdx.zzzzzz", "dead");
  std::filesystem::create_directory(dir / "LOG.CDX.folder");
  os::UniqueFd live = holdAsABuild(dir / "LOG.CDX.held01");

  EXPECT_EQ(removeIndexLeftovers(dir / "LOG.CDX"), 2);
  std::set<std::string> expected = others;
  expected.insert("LOG.CDX.folder");
  EXPECT_EQ(filesIn(dir), expected);

  live.close();  // its build died
  EXPECT_EQ(removeIndexLeftovers(dir / "log"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "LOG.CDX.held01"));
}

TEST(IndexLeftovers, ABuildSweepsItsBagFirstAndLeavesNoneOfItsOwn) {
  ScratchFolder dir;
  ASSERT_TRUE(createTable(dir / "LOG.DBF", {{"CALL", 'C', 10, 0}}));
  dir.write("LOG.cdx.k1LLed", "dead");
  WorkArea w;
  w.use(dir / "LOG.DBF");
  w.append();
  ASSERT_EQ(createOrders(w, "", {{"CALL", "CALL"}}), CreateResult::kOk);
  EXPECT_EQ(filesIn(dir), (std::set<std::string>{"LOG.DBF", "LOG.cdx"}));
}

}  // namespace
}  // namespace table
