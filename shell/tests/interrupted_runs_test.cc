// The start tells a sort or a long run cut short, once, before the log is opened.
#include "shell/interrupted_runs.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/log_location.h"
#include "data/log_recovery.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

TEST(InterruptedRuns, TheStartTellsASortAndARunCutShortOnce) {
  os::testing::ScratchFolder folder;
  const std::string previous = data::GCLOGPATH(), name = data::GCLOGNAME();
  data::setLogLocation(folder.str() + "/", "MYLOG");
  ASSERT_TRUE(table::createTable(folder / "MYLOG.DBF", {{"CALLSIGN", 'C', 10, 0}}));
  fs::rename(folder / "MYLOG.DBF", folder / std::string(data::kParkedLog));
  new data::RunMarker("sort");  // killed: never ends

  gui::test::Driver driver;
  driver.expectMessageBox({"Interrupted run", "The Log file was put back unsorted"});
  driver.expectMessageBox({"Interrupted run", "The run \"sort\", begun "});
  driver.run([] { tellInterruptedRuns(nullptr); });
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_TRUE(fs::exists(folder / "MYLOG.DBF"));

  driver.run([] { tellInterruptedRuns(nullptr); });
  EXPECT_EQ(driver.messageBoxes().size(), 2u) << "told once";
  data::setLogLocation(previous, name);
}

}  // namespace
}  // namespace shell
