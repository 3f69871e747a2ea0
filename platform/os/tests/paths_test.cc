/*
 * Checks the translation between Windows paths and the native file system: resolvePath and
 * windowsPath for the two directions, FileSpec for splitting and completing paths, and the name
 * checks made before a file name is joined to a folder. Tests on the fixture work with real files
 * below its root folder, which stands for C:\, while its subfolders d and floppy stand for D: and
 * A:.
 */
#include "platform/os/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/folders.h"
#include "platform/os/low_file.h"
#include "platform/os/tests/file_fixture.h"

namespace os {
namespace {

using Paths = testing::FileFixture;

TEST_F(Paths, ExistingComponentsMatchWithoutRegardToCase) {
  write("VelCfg/standard.cfg", "x");
  write("DXCCDIPL.cdx");
  write("velmarw.dbf");
  write("data/Sub/Ärger.txt");
  struct {
    const char* windows;
    const char* native;
  } cases[] = {
      {"VelCfg\\Standard.cfg", "VelCfg/standard.cfg"},
      {"velcfg\\STANDARD.CFG", "VelCfg/standard.cfg"},
      {"dxccdipl.CDX", "DXCCDIPL.cdx"},
      {"VELMARW.DBF", "velmarw.dbf"},
      {"DATA\\sub\\ärger.TXT", "data/Sub/Ärger.txt"},
      {"velcfg\\", "VelCfg/"},
      {".\\VelCfg\\..\\velmarw.dbf", "velmarw.dbf"},
      {"VELMARW.DBF  ", "velmarw.dbf"},  // Windows drops trailing blanks and dots
      {"VELMARW.DBF.", "velmarw.dbf"},
  };
  for (const auto& c : cases) EXPECT_EQ(resolvePath(c.windows), c.native) << c.windows;
  // A drive or a leading backslash makes the result absolute, whereas the relative inputs above
  // stay relative. A path that is already native comes back unchanged.
  EXPECT_EQ(resolvePath("C:\\VELCFG\\standard.cfg"), at("VelCfg/standard.cfg"));
  EXPECT_EQ(resolvePath("\\velcfg\\standard.cfg"), at("VelCfg/standard.cfg"));
  EXPECT_EQ(resolvePath(at("VelCfg/standard.cfg")), at("VelCfg/standard.cfg"));
}

TEST_F(Paths, ExactSpellingWinsOverCaseVariants) {
  // The three names differ just in case, so this needs a case-sensitive file system. In byte order
  // capitals sort before small letters, which gives LOG.DBF, Log.dbf, log.DBF; the lookup of
  // lOg.dbf below therefore ends at LOG.DBF.
  write("Log.dbf", "1");
  write("LOG.DBF", "2");
  write("log.DBF", "3");
  EXPECT_EQ(resolvePath("LOG.DBF"), "LOG.DBF");
  EXPECT_EQ(resolvePath("log.DBF"), "log.DBF");
  // No exact name: the first variant in byte order.
  EXPECT_EQ(resolvePath("lOg.dbf"), "LOG.DBF");
}

TEST_F(Paths, NewComponentsKeepTheCallersSpelling) {
  write("VelCfg/a.cfg");
  // velcfg exists and takes its spelling from the disk; from the first component that is not
  // found, the rest is kept as typed.
  EXPECT_EQ(resolvePath("velcfg\\Neu\\Neu.DBF"), "VelCfg/Neu/Neu.DBF");
  LowFile f = LowFile::create("Neu.DBF");
  ASSERT_TRUE(f.isOpen());
  EXPECT_TRUE(exists("Neu.DBF"));
  EXPECT_FALSE(exists("neu.dbf"));
}

TEST_F(Paths, DriveLettersGoThroughTheDriveMap) {
  write("d/Logs/x.adi");
  EXPECT_EQ(resolvePath("D:\\LOGS\\X.ADI"), at("d/Logs/x.adi"));
  // The trailing separator survives the translation, as a slash.
  EXPECT_EQ(resolvePath("d:\\"), at("d") + "/");
  EXPECT_EQ(resolvePath("A:\\backup.zip"), at("floppy/backup.zip"));
  EXPECT_EQ(resolvePath("D:\\..\\..\\x"), at("d/x"));  // never above the drive's root
  // "C:name" is relative to the working folder of the current drive.
  EXPECT_EQ(resolvePath("c:velmarw.dbf"), "velmarw.dbf");
  EXPECT_EQ(currentDrive(), 'C');
  // A network share has no native counterpart, and the empty string says so; callers have to check
  // for it.
  EXPECT_EQ(resolvePath("\\\\server\\share\\x.dbf"), "");
}

TEST_F(Paths, WindowsPathOfNativePaths) {
  EXPECT_EQ(windowsPath(root_), "C:\\");
  // The folder d lies inside the root of C:, so C:\d\Logs would fit as well; the deeper mapping
  // has to win.
  EXPECT_EQ(windowsPath(at("d/Logs/x.adi")), "D:\\Logs\\x.adi");
  // A relative path is completed from the working folder, which is the root of C: here.
  EXPECT_EQ(windowsPath("sub/x.txt"), "C:\\sub\\x.txt");
  EXPECT_EQ(windowsPath(at("floppy")), "A:\\");
}

// The extension starts at the last dot, so a.b.c gives the name a.b and the extension .c. For a
// network path the server and share together take the place of the drive, and "C:x.txt" has a
// drive but no folder.
TEST(FileSpec, SplitsDriveFolderNameAndExtension) {
  struct {
    const char* path;
    const char* drive;
    const char* folder;
    const char* name;
    const char* extension;
  } cases[] = {
      {"C:\\LOGS\\VELMARW.DBF", "C:", "\\LOGS\\", "VELMARW", ".DBF"},
      {"VelCfg\\Standard.cfg", "", "VelCfg\\", "Standard", ".cfg"},
      {"C:x.txt", "C:", "", "x", ".txt"},
      {"a.b.c", "", "", "a.b", ".c"},
      {"README", "", "", "README", ""},
      {"\\\\server\\share\\dir\\f.dbf", "\\\\server\\share", "\\dir\\", "f", ".dbf"},
      {"/tmp/x/log.cdx", "", "/tmp/x/", "log", ".cdx"},
      {"D:\\", "D:", "\\", "", ""},
  };
  for (const auto& c : cases) {
    FileSpec f = FileSpec::parse(c.path);
    EXPECT_EQ(f.drive, c.drive) << c.path;
    EXPECT_EQ(f.folder, c.folder) << c.path;
    EXPECT_EQ(f.name, c.name) << c.path;
    EXPECT_EQ(f.extension, c.extension) << c.path;
    // Joining the four parts must give back the input exactly, including which kind of slash it
    // used.
    EXPECT_EQ(f.fullName(), c.path);
  }
}

TEST_F(Paths, FullPathFillsInFromTheWorkingFolder) {
  std::filesystem::create_directory(at("work"));
  // From here on relative names are completed with C:\work. A rooted path borrows just the drive,
  // and "D:x.dbf" is completed from the root of D:, because the working folder belongs to C:.
  ASSERT_EQ(setWorkingFolder("work"), 0);
  EXPECT_EQ(FileSpec::parse("velbrows.ini").fullPath(), "C:\\work\\velbrows.ini");
  EXPECT_EQ(FileSpec::parse("VelCfg\\a.cfg").fullPath(), "C:\\work\\VelCfg\\a.cfg");
  EXPECT_EQ(FileSpec::parse("\\LOGS\\x.dbf").fullPath(), "C:\\LOGS\\x.dbf");
  EXPECT_EQ(FileSpec::parse("D:\\LOGS\\x.dbf").fullPath(), "D:\\LOGS\\x.dbf");
  EXPECT_EQ(FileSpec::parse("D:x.dbf").fullPath(), "D:\\x.dbf");
  EXPECT_EQ(FileSpec::parse("\\\\srv\\sh\\x.dbf").fullPath(), "\\\\srv\\sh\\x.dbf");
}

TEST(SafeNames, RefuseNamesThatLeaveTheFolder) {
  // Dots are refused just when the whole name is "." or "..", so a..b and .hidden pass. Both kinds
  // of slash, the colon, wildcards and control characters such as the tab are refused wherever
  // they stand.
  for (const char* good : {"confsave.txt", "VELMARW.DBF", "a..b", "Ärger.cfg", ".hidden"})
    EXPECT_TRUE(isSafeFileName(good)) << good;
  for (const char* bad : {"", ".", "..", "..\\x", "../x", "a/b", "a\\b", "C:x", "/etc/passwd",
                          "\\\\srv\\x", "a*b", "a?b", "a|b", "a<b", "a\"b", "a\tb"})
    EXPECT_FALSE(isSafeFileName(bad)) << bad;
  EXPECT_EQ(safeJoin("A:\\BACKUP", "VELMARW.DBF"), "A:\\BACKUP\\VELMARW.DBF");
  // A backslash is put in between only if the folder does not end in one already.
  EXPECT_EQ(safeJoin("A:\\BACKUP\\", "x.cfg"), "A:\\BACKUP\\x.cfg");
  // A refused name turns the whole result into an empty string, so callers must test for that
  // before using the path.
  EXPECT_EQ(safeJoin("A:\\BACKUP\\", "..\\velmar.ini"), "");
  EXPECT_EQ(safeJoin("A:\\BACKUP\\", "C:\\x"), "");
}

TEST_F(Paths, RemovableDrivesComeFromTheDriveMap) {
  EXPECT_TRUE(isRemovableDrive("A:"));
  EXPECT_TRUE(isRemovableDrive("a:\\LOGS"));
  EXPECT_TRUE(isRemovableDrive("B:\\LOGS"));  // the default map
  EXPECT_FALSE(isRemovableDrive("D:\\LOGS"));
  // Without a drive letter the path belongs to the current drive, C:, which is not removable.
  EXPECT_FALSE(isRemovableDrive("LOGS"));
  std::filesystem::create_directory(at("floppy"));
  // A native path is traced back to its drive: the folder lies below the one mapped to A:. LOGS
  // itself need not exist.
  EXPECT_TRUE(isRemovableDrive(at("floppy/LOGS")));
}

TEST(SameName, FoldsWindows1252Letters) {
  EXPECT_TRUE(sameName("Ärger.TXT", "ärger.txt"));
  // In Windows-1252 these two letters are 0x8C and 0x9C, 16 apart instead of the usual 32, so
  // folding by a fixed distance would miss them.
  EXPECT_TRUE(sameName("ŒUVRE", "œuvre"));
  EXPECT_FALSE(sameName("a.txt", "a.tx"));
  // Letters are compared one to one; ß is not expanded to two letters.
  EXPECT_FALSE(sameName("ß", "SS"));
}

}  // namespace
}  // namespace os
