/*
 * Checks how the titles of the award fields are read from and written to the file of the active
 * configuration, with numbered defaults where a title is missing or blank. The fixture makes
 * "Contest" the active configuration and works in a scratch folder; the tests of the writer put a
 * second folder in place as the program folder. A last test covers the name of the report language
 * library, which is kept between calls.
 */
#include "framework/award_titles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>

#include "framework/tests/program_folder_guard.h"
#include "framework/tests/scratch_working_folder.h"

namespace framework {
namespace {

// The titles a reader gets with nothing configured, "Award_1" onwards; tests change single entries
// of this list to form what they expect.
std::vector<std::string> defaults() {
  std::vector<std::string> titles;
  for (int i = 1; i <= kAwardFieldCount; ++i) titles.push_back("Award_" + std::to_string(i));
  return titles;
}

class AwardTitlesTest : public ::testing::Test {
 protected:
  AwardTitlesTest() { setActiveConfiguration("Contest"); }
  // The active configuration outlives the test object, so it is set back for the tests that
  // follow.
  ~AwardTitlesTest() override { setActiveConfiguration("Standard"); }

  testing::ScratchWorkingFolder folder_;
};

TEST_F(AwardTitlesTest, MissingFileOrSectionGivesTheDefaults) {
  EXPECT_EQ(GETINIQSOAWARDFIELDS(), defaults());
  // The key is right but stands in another section, so it must not count.
  folder_.write("VelCfg/Contest.cfg", "[Other]\r\nQsoAwardField1=X\r\n");
  EXPECT_EQ(GETINIQSOAWARDFIELDS(), defaults());
}

TEST_F(AwardTitlesTest, NamedFieldsReplaceTheirDefaultOnly) {
  // Field 1 holds nothing but quoted blanks and keeps its default, field 15 loses the blanks
  // around it, and field 16 lies past the end of the list.
  folder_.write("VelCfg/Contest.cfg",
                "[QsoAwardFields]\r\nQsoAwardField3=DOK\r\nQsoAwardField1=\"   \"\r\n"
                "QsoAwardField15= Bezirk \r\nQsoAwardField16=ignored\r\n");
  // Another configuration's file is not read.
  folder_.write("VelCfg/Standard.cfg", "[QsoAwardFields]\r\nQsoAwardField2=WRONG\r\n");
  std::vector<std::string> expected = defaults();
  // Fields count from 1 and the vector from 0, so field 3 is entry 2.
  expected[2] = "DOK";
  expected[14] = "Bezirk";
  EXPECT_EQ(GETINIQSOAWARDFIELDS(), expected);
  EXPECT_EQ(activeConfigurationFile(".bro"), "VelCfg\\Contest.bro");
}

// The writer works from the program folder even when another folder is the working one, keeps
// the file's other keys and the titles' case, and fills a short list with empty titles.
TEST_F(AwardTitlesTest, WrittenTitlesGoToTheProgramFoldersConfigurationAndReadBack) {
  os::testing::ScratchFolder program;
  // Declared after the folder it points to, so it is undone before that folder goes away.
  testing::ProgramFolderGuard guard(program.str());
  program.write("VelCfg/Contest.cfg",
                "[Station]\r\nCall=DL1ABC\r\n[QsoAwardFields]\r\nQsoAwardField2=Old\r\n");
  std::vector<std::string> titles = defaults();
  titles[11] = "Sota Summit";
  EXPECT_TRUE(PUTINIQSOAWARDFIELDS(titles));
  EXPECT_EQ(GETINIQSOAWARDFIELDS(), titles);
  const std::string text = program.read("VelCfg/Contest.cfg");
  EXPECT_NE(text.find("Call=DL1ABC"), std::string::npos);
  EXPECT_NE(text.find("QsoAwardField12=Sota Summit"), std::string::npos);
  // The old value has to be gone, not merely followed by a second line with the same key.
  EXPECT_EQ(text.find("Old"), std::string::npos);

  // Empty titles read back as defaults, so fields 3 onwards show theirs again, and field 12 loses
  // the "Sota Summit" written above.
  EXPECT_TRUE(PUTINIQSOAWARDFIELDS({"DOK", "IOTA"}));
  std::vector<std::string> expected = defaults();
  expected[0] = "DOK";
  expected[1] = "IOTA";
  EXPECT_EQ(GETINIQSOAWARDFIELDS(), expected);
}

TEST_F(AwardTitlesTest, AConfigurationThatCannotBeWrittenIsReported) {
  os::testing::ScratchFolder program;
  testing::ProgramFolderGuard guard(program.str());
  // A folder where the file should be: no write can succeed.
  std::filesystem::create_directories(program.path() / "VelCfg" / "Contest.cfg");
  EXPECT_FALSE(PUTINIQSOAWARDFIELDS(defaults()));
}

TEST(ReportLanguageTest, EmptyNameChangesNothing) {
  SETRPLANGDLL("/opt/velmar/rp2ger32.dll");
  SETRPLANGDLL("");
  EXPECT_EQ(reportLanguageLibrary(), "/opt/velmar/rp2ger32.dll");
  SETRPLANGDLL("/opt/velmar/rp2eng32.dll");
  EXPECT_EQ(reportLanguageLibrary(), "/opt/velmar/rp2eng32.dll");
}

}  // namespace
}  // namespace framework
