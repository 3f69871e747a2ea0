#include "data/log_location.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/tests/data_fixture.h"
#include "platform/os/paths.h"

namespace data {
namespace {

TEST(LogLocationTest, TableAndIndexAreNamedOneWay) {
  testing::DataFolder folder;
  struct Case {
    const char* folder;
    const char* name;
    const char* table;
    const char* index;
  } cases[] = {
      {"C:\\LOGS\\", "MYLOG", "C:\\LOGS\\MYLOG.DBF", "C:\\LOGS\\MYLOG.CDX"},
      // Names padded by a form or a table field: the blanks are not part of the file name.
      {"C:\\LOGS\\  ", "MYLOG   ", "C:\\LOGS\\MYLOG.DBF", "C:\\LOGS\\MYLOG.CDX"},
      {"/home/op/Logs/", "Contest2024", "/home/op/Logs/Contest2024.DBF",
       "/home/op/Logs/Contest2024.CDX"},
  };
  for (const Case& c : cases) {
    setLogLocation(c.folder, c.name);
    EXPECT_EQ(logTablePath(), c.table) << c.name;
    EXPECT_EQ(logIndexPath(), c.index) << c.name;
  }
}

// A log whose files carry a lower-case extension on disk is the same log.
TEST(LogLocationTest, LogFilesAreFoundWhateverTheExtensionsCase) {
  testing::DataFolder folder;
  std::ofstream(folder / "MyLog.dbf") << "x";
  std::ofstream(folder / "MyLog.cdx") << "x";
  setLogLocation(folder.dir().str() + "/", "MyLog  ");
  EXPECT_EQ(os::resolvePath(logTablePath()), folder / "MyLog.dbf");
  EXPECT_EQ(os::resolvePath(logIndexPath()), folder / "MyLog.cdx");
}

}  // namespace
}  // namespace data
