// The start tells a sort or a long run cut short, once, before the log is opened.
#include "shell/interrupted_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "data/log_location.h"
#include "data/log_recovery.h"
#include "platform/gui/test/driver.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/xbase/strings.h"
#include "shell/app.h"
#include "shell/tests/program_fixture.h"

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

// The first start builds the default log's index under the name every later build gives it.
class FirstStartIndex : public testing::ProgramTest {};

TEST_F(FirstStartIndex, TheFirstStartNamesTheLogIndexAsLaterBuildsDo) {
  driver.expectMessageBox({"VELMAR", "The current Logfile is VELMARW!"}, gui::IDNO);
  start();
  ASSERT_EQ(app->outcome(), APP::Outcome::kRunning);
  std::vector<std::string> indexes;
  for (const auto& e : fs::directory_iterator(folder.path()))
    if (xbase::UPPER(e.path().filename().string()).rfind("VELMARW.", 0) == 0)
      indexes.push_back(e.path().filename().string());
  std::sort(indexes.begin(), indexes.end());
  EXPECT_EQ(indexes, (std::vector<std::string>{"VELMARW.DBF", "VELMARW.cdx"}));
}

}  // namespace
}  // namespace shell
