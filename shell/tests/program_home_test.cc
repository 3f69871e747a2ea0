#include "shell/program_home.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "platform/os/testing/scratch_folder.h"

namespace shell {
namespace {

namespace fs = std::filesystem;

TEST(ProgramHomeTest, TheFirstStartFillsTheFolderAndLaterOnesKeepWhatIsThere) {
  os::testing::ScratchFolder shipped;
  shipped.write("velmar.ini", "[shipped]\n");
  shipped.write("lang/VELMARUK.txt", "100=&Main\n");
  shipped.write("lan.dbf", "table");
  os::testing::ScratchFolder root;
  const std::string folder = root / "home/velmar";
  ASSERT_EQ(fillProgramFolder(folder, {shipped.str()}), "");
  EXPECT_TRUE(fs::exists(fs::path(folder) / "lang/VELMARUK.txt"));
  EXPECT_TRUE(fs::exists(fs::path(folder) / "VELMARW.DBF"));

  root.write("home/velmar/velmar.ini", "[mine]\n");
  root.write("home/velmar/LAN.DBF", "my edited table");
  fs::remove(fs::path(folder) / "lan.dbf");
  shipped.write("velmarw.dbf", "a shipped log");
  ASSERT_EQ(fillProgramFolder(folder, {shipped.str()}), "");
  EXPECT_EQ(root.read("home/velmar/velmar.ini"), "[mine]\n");
  // Tables are found without regard to case, so a copy in another case is the user's table.
  EXPECT_FALSE(fs::exists(fs::path(folder) / "lan.dbf"));
  EXPECT_FALSE(fs::exists(fs::path(folder) / "velmarw.dbf"));
}

// A folder copied from Windows names its subfolders in another case: the shipped files join the
// user's folder, which stays the only one of that name.
TEST(ProgramHomeTest, ASubfolderInAnotherCaseIsTheUsersFolder) {
  os::testing::ScratchFolder shipped;
  shipped.write("LOG_FORM/logbook.rpt", "shipped form");
  shipped.write("LOG_FORM/labels.rpt", "shipped labels");
  os::testing::ScratchFolder home;
  home.write("Log_Form/LOGBOOK.RPT", "my form");
  ASSERT_EQ(fillProgramFolder(home.str(), {shipped.str()}), "");
  EXPECT_FALSE(fs::exists(home / "LOG_FORM"));
  EXPECT_EQ(home.read("Log_Form/LOGBOOK.RPT"), "my form");
  EXPECT_EQ(home.read("Log_Form/labels.rpt"), "shipped labels");
}

// Shipped files lie read-only in the installation; the user's copies are the user's to change,
// and get no more rights for others than the user's umask grants any new file.
TEST(ProgramHomeTest, CopiesAreTheUsersToWriteWithinTheUsersUmask) {
  os::testing::ScratchFolder shipped;
  shipped.write("velmar.ini", "[shipped]\n");
  shipped.write("lang/VELMARUK.txt", "100=&Main\n");
  for (const char* name : {"velmar.ini", "lang/VELMARUK.txt"})
    fs::permissions(shipped / name, fs::perms(0444), fs::perm_options::replace);
  for (mode_t mask : {mode_t(022), mode_t(077)}) {
    SCOPED_TRACE(mask == 022 ? "umask 022" : "umask 077");
    os::testing::ScratchFolder home;
    const mode_t before = ::umask(mask);
    const std::string error = fillProgramFolder(home.str(), {shipped.str()});
    ::umask(before);
    ASSERT_EQ(error, "");
    for (const char* name : {"velmar.ini", "lang/VELMARUK.txt"}) {
      const auto mode = static_cast<mode_t>(fs::status(home / name).permissions());
      EXPECT_EQ(mode, mode_t(0644) & ~mask) << name;
    }
  }
}

// An index that is older than its table is taken as outdated and built anew: the copies keep
// the shipped times, so a shipped index stays whatever order its files were copied in.
TEST(ProgramHomeTest, CopiesKeepTheShippedTimes) {
  os::testing::ScratchFolder shipped;
  shipped.write("laz.cdx", "index");
  shipped.write("laz.dbf", "table");
  const auto shippedAt = fs::file_time_type::clock::now() - std::chrono::hours(24 * 30);
  for (const char* name : {"laz.cdx", "laz.dbf"}) fs::last_write_time(shipped / name, shippedAt);
  os::testing::ScratchFolder home;
  ASSERT_EQ(fillProgramFolder(home.str(), {shipped.str()}), "");
  for (const char* name : {"laz.cdx", "laz.dbf"})
    EXPECT_EQ(fs::last_write_time(home / name), shippedAt) << name;
}

TEST(ProgramHomeTest, AFolderThatCannotBeMadeIsReported) {
  os::testing::ScratchFolder root;
  root.write("file", "x");
  EXPECT_NE(fillProgramFolder(root / "file/velmar", {}), "");
}

}  // namespace
}  // namespace shell
