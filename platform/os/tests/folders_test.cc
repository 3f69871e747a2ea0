/*
 * Checks how the program, working, temporary and home folders are found and how folders are
 * created. Windows paths in any case lead to the native folders, and failures give Windows
 * numbers, 3 for a missing path and 183 for a folder that exists. The working folder is put back
 * by the fixture, while the tests that set TMPDIR unset it themselves.
 */
#include "platform/os/folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/os/errors.h"
#include "platform/os/tests/file_fixture.h"

namespace os {
namespace {

using Folders = testing::FileFixture;

TEST_F(Folders, ProgramFolderFromTheOptionElseResourcesBesideTheExecutable) {
  std::filesystem::create_directory(at("Data"));
  const char* spaced[] = {"velmar", "--program-folder", "data"};
  // The option's "data" finds the folder Data; the result has the spelling on disk and a trailing
  // slash.
  EXPECT_EQ(initProgramFolder(3, spaced), at("Data/"));
  EXPECT_EQ(programFolder(), at("Data/"));
  const char* joined[] = {"velmar", "--program-folder=/opt/velmar"};
  EXPECT_EQ(initProgramFolder(2, joined), "/opt/velmar/");
  const char* none[] = {"velmar", "--other"};
  // The link /proc/self/exe names the running test program, so the expected folder does not depend
  // on the working folder, which the fixture has changed.
  std::string exe = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  EXPECT_EQ(initProgramFolder(2, none), exe + "/resources/");
}

TEST_F(Folders, WorkingFolderHasNoTrailingSeparatorExceptAtTheRoot) {
  write("Sub/x");
  EXPECT_EQ(workingFolder(), root_);
  EXPECT_EQ(setWorkingFolder("C:\\SUB\\"), 0);
  EXPECT_EQ(workingFolder(), at("Sub"));
  EXPECT_EQ(setWorkingFolder("C:\\nothing\\deeper"), 3);
  // This is the native root and not C:, which the fixture maps to its own folder.
  EXPECT_EQ(setWorkingFolder("/"), 0);
  EXPECT_EQ(workingFolder(), "/");
}

TEST_F(Folders, TempFileNameCreatesAnEmptyIwFileInTheTempFolder) {
  std::filesystem::create_directory(at("tmp"));
  ASSERT_EQ(::setenv("TMPDIR", at("tmp").c_str(), 1), 0);
  EXPECT_EQ(tempFolder(), at("tmp/"));
  // The file is created with the name and so reserves it; the second call must find another.
  std::string a = tempFileName();
  std::string b = tempFileName();
  ASSERT_NE(a, "");
  EXPECT_NE(a, b);
  // Searching backwards from position 0 can match just at the start, so this tests the prefix.
  EXPECT_EQ(a.rfind(at("tmp/iw"), 0), 0u) << a;
  EXPECT_EQ(std::filesystem::file_size(a), 0u);
  ::setenv("TMPDIR", at("missing").c_str(), 1);
  // A TMPDIR that names no existing folder is passed over in favour of /tmp/.
  EXPECT_EQ(tempFolder(), "/tmp/");
  ::unsetenv("TMPDIR");
}

TEST_F(Folders, TempFileNameReportsFailure) {
  std::filesystem::create_directory(at("locked"));
  ::chmod(at("locked").c_str(), 0555);
  testing::DeniedAsRoot denied;
  ::setenv("TMPDIR", at("locked").c_str(), 1);
  // Mode 0555 lets no new entry be made, so the name is empty and the reason, access denied, is
  // left in lastError().
  EXPECT_EQ(tempFileName(), "");
  EXPECT_EQ(lastError().code, 5);
  ::unsetenv("TMPDIR");
  ::chmod(at("locked").c_str(), 0755);
}

TEST_F(Folders, CreateFolderPathCreatesEveryLevel) {
  EXPECT_EQ(createFolderPath("D:\\Backup\\Year\\"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(at("d/Backup/Year")));
  // The whole path exists, in other case, so nothing is made and the result is 183. The next call
  // reuses Backup and Year as spelled on disk and adds Month.
  EXPECT_EQ(createFolderPath("D:\\BACKUP\\year"), 183);
  EXPECT_EQ(createFolderPath("D:\\backup\\Year\\Month"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(at("d/Backup/Year/Month")));
  // Relative paths get their first level too.
  EXPECT_EQ(createFolderPath("rel\\one"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(at("rel/one")));
  write("plain");
  // A plain file in the middle of the path counts as a missing path.
  EXPECT_EQ(createFolderPath("plain\\below"), 3);
}

TEST_F(Folders, CreateFolderIsOneLevel) {
  EXPECT_EQ(createFolder("one"), 0);
  EXPECT_EQ(createFolder("ONE"), 183);
  // The parent is missing and is not created, unlike with createFolderPath.
  EXPECT_EQ(createFolder("two\\three"), 3);
}

TEST(ProgramHome, ComesFromTheOptionTheVariableOrTheDataHome) {
  struct Case {
    const char* option;
    const char* velmarHome;
    const char* xdg;
    const char* home;
    const char* folder;
  };
  // The option wins over VELMAR's own folder, and both are used as they stand. The xdg folder gets
  // /velmar added, but a relative one is ignored, and then home with .local/share/velmar is used.
  const Case cases[] = {
      {"/opt/log", "/v", "/x", "/h", "/opt/log"},
      {"", "/v", "/x", "/h", "/v"},
      {"", "", "/x", "/h", "/x/velmar"},
      {"", "", "relative", "/h", "/h/.local/share/velmar"},
      {"", "", "", "/h", "/h/.local/share/velmar"},
      {"", "", "", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(programHomeFor(c.option, c.velmarHome, c.xdg, c.home), c.folder) << c.folder;
}

}  // namespace
}  // namespace os
