/*
 * Checks the helpers for file names, folders, listings, temporary files and drive readiness. They
 * take and return names in Windows form, while the tests look at the real folder through
 * std::filesystem. FileHelpersTest supplies a scratch working folder; ReadyDriveTest adds mapped
 * drives, German texts and scripted answers to the message boxes. Drive map, program folder and
 * TMPDIR belong to the whole process, so a test that replaces one of them has to put it back.
 */
#include "framework/file_helpers.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/message_box.h"
#include "framework/tests/scratch_working_folder.h"
#include "platform/lang/texts.h"
#include "platform/os/directory.h"
#include "platform/os/drives.h"
#include "platform/os/errors.h"
#include "platform/os/file_times.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/os/testing/denied_as_root.h"

namespace framework {
namespace {

namespace fs = std::filesystem;

TEST(FileNameTest, CheckPathFilePathFileBase) {
  // Blanks around the path go first, then a backslash is added unless one is there. An empty path
  // therefore becomes a lone backslash.
  EXPECT_EQ(CHECKPATH("  C:\\LOGS  "), "C:\\LOGS\\");
  EXPECT_EQ(CHECKPATH(" C:\\LOGS\\ "), "C:\\LOGS\\");
  EXPECT_EQ(CHECKPATH(""), "\\");
  EXPECT_EQ(CHECKPATH("VelCfg"), "VelCfg\\");

  struct Case {
    const char* name;
    const char* path;
    const char* base;
  };
  // The cut is after the last backslash. A drive letter without one goes to neither part:
  // "A:BACKUP.ZIP" has an empty path and the base "BACKUP.ZIP", so the two parts do not always add
  // up to the name.
  const Case cases[] = {
      {"velmar.ini", "", "velmar.ini"},
      {"C:\\LOGS\\VELMARW.DBF", "C:\\LOGS\\", "VELMARW.DBF"},
      {"A:BACKUP.ZIP", "", "BACKUP.ZIP"},
      {"VelCfg\\Standard.cfg", "VelCfg\\", "Standard.cfg"},
      {"C:\\", "C:\\", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FILEPATH(c.name), c.path) << c.name;
    EXPECT_EQ(FILEBASE(c.name), c.base) << c.name;
  }
}

class FileHelpersTest : public ::testing::Test {
 protected:
  testing::ScratchWorkingFolder folder_;
};

TEST_F(FileHelpersTest, CreateDirectoryCreatesEveryLevel) {
  os::DriveMap map;
  map.set('V', folder_.str());
  os::DriveMapGuard drives(map);
  EXPECT_EQ(CREATEDIRECTORY("V:\\Backup\\2024\\"), 0);
  EXPECT_TRUE(fs::is_directory(folder_ / "Backup/2024"));
  // The result is 0 or a Windows error code. An existing last level is reported, while an existing
  // level above it is passed over.
  EXPECT_EQ(CREATEDIRECTORY("V:\\Backup\\2024\\"), os::win::kAlreadyExists);
  EXPECT_EQ(CREATEDIRECTORY("V:\\Backup\\2025"), 0);  // first level exists: ignored
  EXPECT_EQ(CREATEDIRECTORY("Contest\\CQWW"), 0);     // no drive: the working folder
  EXPECT_TRUE(fs::is_directory(folder_ / "Contest/CQWW"));
  folder_.write("afile", "x");
  // A plain file stands where a folder is needed. This must not look like kAlreadyExists, which
  // would tell a caller that the folder is there.
  int code = CREATEDIRECTORY("V:\\afile\\sub");
  EXPECT_NE(code, 0);
  EXPECT_NE(code, os::win::kAlreadyExists);
  EXPECT_NE(CREATEDIRECTORY("\\\\server\\share\\x"), 0);
}

TEST_F(FileHelpersTest, FileDeleteRemovesMatchingPlainFilesOnly) {
  // Covers both sides of the pattern: other case and a missing extension still match "__TEMP__.*",
  // while a leading dot does not.
  for (const char* name : {"__TEMP__.dbf", "__temp__.CDX", "__TEMP__", "keep.dbf", ".__TEMP__.x",
                           "sub/a.cdx", "sub/b.CDX", "sub/c.dbf"})
    folder_.write(name, "x");
  fs::create_directory(folder_ / "__TEMP__.dir");
  FILEDELETE("__TEMP__.*");
  FILEDELETE("sub\\*.cdx");
  // A pattern without a match is passed over quietly.
  FILEDELETE("nothing*.xyz");
  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(folder_.path()))
    left.push_back(fs::relative(entry.path(), folder_.path()).string());
  // The iterator returns entries in no fixed order, so they are sorted before the comparison.
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".__TEMP__.x", "__TEMP__.dir", "keep.dbf", "sub",
                                            "sub/c.dbf"}));
}

TEST_F(FileHelpersTest, ExtendedDirectoryNamesEachFileWithTheFolderGiven) {
  folder_.write("VelCfg/Home.cfg", "12345");
  folder_.write("VelCfg/Alpha.CFG", "x");
  folder_.write("VelCfg/.Hidden.cfg", "x");
  folder_.write("VelCfg/notes.txt", "x");
  fs::create_directory(folder_ / "VelCfg/Dir.cfg");
  // The first argument is merely put in front of the names; what gets listed comes from the
  // second.
  const std::vector<ExtendedEntry> files =
      VELMAREXTENDEDDIRECTORY("C:\\V\\VelCfg\\", "VelCfg\\*.cfg");
  std::vector<std::string> names;
  for (const ExtendedEntry& f : files) names.push_back(f.fullName);
  // Alpha comes before Home although it was written later, so the result is in order of name.
  EXPECT_EQ(names,
            (std::vector<std::string>{"C:\\V\\VelCfg\\Alpha.CFG", "C:\\V\\VelCfg\\Home.cfg"}));
  EXPECT_EQ(files[1].size, 5u);
  EXPECT_EQ(files[1].attributes, "A");
  // With the letters D and H folders and hidden files come too.
  EXPECT_EQ(VELMAREXTENDEDDIRECTORY("", "VelCfg\\*.cfg", "DH").size(), 4u);
  EXPECT_TRUE(VELMAREXTENDEDDIRECTORY("", "Missing\\*.cfg").empty());
}

TEST_F(FileHelpersTest, ExtendedDirectoryFiltersAndDescribesEachEntry) {
  folder_.write("L/plain.cfg", "x");
  folder_.write("L/.hidden.cfg", "x");
  fs::create_directory(folder_ / "L/sub.cfg");
  fs::create_symlink(folder_ / "L/plain.cfg", folder_ / "L/link.cfg");
  folder_.write("L/big.cfg", "");
  // Sets the length without writing the data. 5,000,000,000 is above 2^32, so a size kept in 32
  // bits would come out as 705,032,704.
  ASSERT_EQ(::truncate((folder_ / "L/big.cfg").c_str(), 5'000'000'000), 0);
  ASSERT_TRUE(os::setLastWriteTime(folder_ / "L/plain.cfg", 2024, 12, 31, "23:59:59"));
  auto names = [](const std::vector<ExtendedEntry>& files) {
    std::string out;
    for (const ExtendedEntry& f : files) out += f.fullName + "=" + f.attributes + " ";
    return out;
  };
  // Letters in any case and the same bits as a number admit the same entries.
  const struct {
    std::string_view letters;
    unsigned bits;
    // Name and attribute letters of the entries in order, a blank after each: the letters add
    // entries to the plain files and do not replace them.
    std::string listed;
  } filters[] = {
      {"", 0, "P/big.cfg=A P/plain.cfg=A "},
      {"dh", 18, "P/.hidden.cfg=AH P/big.cfg=A P/plain.cfg=A P/sub.cfg=D "},
      {"o", 0x400, "P/big.cfg=A P/link.cfg=OA P/plain.cfg=A "},
      {"RA", 0, "P/big.cfg=A P/plain.cfg=A "},
  };
  // Each row is listed twice, by letters and by number. 18 is 2 for hidden plus 16 for folders,
  // the same as "dh". The link shows up just where "o" or its bit is given.
  for (const auto& f : filters) {
    EXPECT_EQ(names(VELMAREXTENDEDDIRECTORY("P/", "L\\*.cfg", f.letters)), f.listed) << f.letters;
    EXPECT_EQ(names(VELMAREXTENDEDDIRECTORY("P/", "L\\*.cfg", f.bits)), f.listed) << f.bits;
  }
  // "." and ".." are folders like any other.
  EXPECT_EQ(names(VELMAREXTENDEDDIRECTORY("", "L\\.*", "D")), ".=D ..=D ");

  const auto files = VELMAREXTENDEDDIRECTORY("C:\\V\\", "L\\*.cfg");
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].size, 5'000'000'000u);
  EXPECT_EQ(os::stampText(files[1].writeTime), "20241231235959");
  EXPECT_EQ(files[1].shortName, files[1].fullName);
  EXPECT_EQ(files[1].attributeBits, os::attr::kArchive);
}

TEST_F(FileHelpersTest, FoldersComeInWindowsFormWithDrive) {
  EXPECT_EQ(DIRNAME(), os::windowsPath(folder_.str()));
  EXPECT_NE(DIRNAME().back(), '\\');
  // The Windows form has to lead back to the very same native folder.
  EXPECT_EQ(os::resolvePath(DIRNAME()), folder_.str());

  // The program folder is shared by the whole process, so the old one is kept for the end of this
  // part.
  std::string previousProgram = os::programFolder();
  os::setProgramFolder(folder_.str());
  EXPECT_EQ(SYSTEMDIRECTORY(), os::windowsPath(folder_.str()) + "\\");
  EXPECT_EQ(WINDOWSDIRECTORY(), SYSTEMDIRECTORY());
  os::setProgramFolder(previousProgram);

  const char* previousTmp = ::getenv("TMPDIR");
  // Copied because setenv() may invalidate the text that getenv() pointed to; afterwards
  // previousTmp serves only to tell whether the variable was set.
  std::string savedTmp = previousTmp ? previousTmp : "";
  fs::create_directory(folder_ / "tmp");
  ::setenv("TMPDIR", (folder_ / "tmp").c_str(), 1);
  EXPECT_EQ(TEMPDIRECTORY(), os::windowsPath(folder_ / "tmp") + "\\");
  std::string temp = TEMPFILENAME();
  EXPECT_TRUE(temp.starts_with(TEMPDIRECTORY() + "iw")) << temp;
  // The name comes with an empty file already made, which keeps it taken; that is why the next
  // call has to give another one.
  EXPECT_TRUE(fs::is_regular_file(os::resolvePath(temp)));
  EXPECT_EQ(fs::file_size(os::resolvePath(temp)), 0u);
  EXPECT_NE(TEMPFILENAME(), temp);
  if (previousTmp)
    ::setenv("TMPDIR", savedTmp.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
}

// Answers the boxes with the given buttons in turn and keeps what they said.
class ReadyDriveTest : public FileHelpersTest {
 protected:
  ReadyDriveTest() {
    lang::load(std::string(VELMAR_SOURCE_DIR) + "/resources/VELMARGE.DLL");
    os::DriveMap map;
    map.set('V', folder_.str());
    // This folder is not created here, which stands for a drive without a medium; a test inserts
    // one by creating the folder.
    map.set('A', folder_ / "no-medium", true);
    // Held in an optional because the map is filled in the constructor's body first.
    drives_.emplace(map);
  }
  ~ReadyDriveTest() override { lang::unload(); }

  MessageBoxFn answer(std::vector<int> buttons) {
    // The box is recorded first, so its position picks the answer: the second box gets buttons[1].
    // at() throws when more boxes come than answers, so an empty list means that no box is
    // expected. onRetry_ runs before the button is returned, and what it changes is in place for
    // the next try.
    return [this, buttons](const MessageBoxRequest& box) {
      boxes_.push_back(box);
      int button = buttons.at(boxes_.size() - 1);
      if (onRetry_ && button == IDRETRY) onRetry_();
      return button;
    };
  }

  std::optional<os::DriveMapGuard> drives_;
  std::vector<MessageBoxRequest> boxes_;
  std::function<void()> onRetry_;
};

TEST_F(ReadyDriveTest, ReadyDriveAsksNothing) {
  MessageBoxGuard box(answer({}));
  EXPECT_TRUE(READYDRIVE("V:", 0));
  EXPECT_TRUE(READYDRIVE("V:", 1));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(fs::is_empty(folder_.path()));  // the probe leaves nothing behind
}

TEST_F(ReadyDriveTest, DriveWithoutMediumCancels) {
  MessageBoxGuard box(answer({IDCANCEL}));
  EXPECT_FALSE(READYDRIVE("A:", 0));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].title, "Laufwerk");
  EXPECT_EQ(boxes_[0].text, "Das Laufwerk ist nicht bereit.");
  EXPECT_EQ(boxes_[0].style, MB_RETRYCANCEL | MB_ICONEXCLAMATION);
}

TEST_F(ReadyDriveTest, RetryAfterTheMediumIsInserted) {
  MessageBoxGuard box(answer({IDRETRY, IDRETRY}));
  int retries = 0;
  onRetry_ = [&] {
    // The first retry still finds no medium and brings up the second box; the folder appears
    // during the second retry, so two boxes are shown.
    if (++retries == 2) fs::create_directory(folder_ / "no-medium");
  };
  EXPECT_TRUE(READYDRIVE("A:", 0));
  EXPECT_EQ(boxes_.size(), 2u);
}

TEST_F(ReadyDriveTest, FullDiskOffersCancelFirstAndRetries) {
  std::uint64_t free = 0;
  // Takes free by reference, so later changes to the variable change the room the drive seems to
  // have.
  os::FreeSpaceGuard space([&](const std::string&) { return free; });
  MessageBoxGuard box(answer({IDRETRY}));
  onRetry_ = [&] { free = 1 << 20; };
  EXPECT_TRUE(READYDRIVE("V:", 1));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "Der Datenträger ist voll.");
  // The second button of Retry and Cancel is Cancel, so that one is preselected here, unlike in
  // the box for a drive that is not ready.
  EXPECT_EQ(boxes_[0].style, MB_RETRYCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
  free = 0;
  EXPECT_TRUE(READYDRIVE("V:", 0));  // mode 0 does not ask for room
  EXPECT_EQ(boxes_.size(), 1u);
}

TEST_F(ReadyDriveTest, WriteProtectedDrive) {
  fs::create_directory(folder_ / "ro");
  ::chmod((folder_ / "ro").c_str(), 0555);
  // Root is not held back by the mode bits set above, so the refusal has to be arranged separately
  // when the tests run as root.
  os::testing::DeniedAsRoot denied;
  os::DriveMap map;
  map.set('W', folder_ / "ro", true);
  // Takes the place of the fixture's map until the end of this test.
  os::DriveMapGuard drives(map);
  MessageBoxGuard box(answer({IDCANCEL}));
  EXPECT_FALSE(READYDRIVE("W:", 0));
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text,
            "Der Datenträger ist schreibgeschützt oder der Zugriff wurde verweigert.");
  ::chmod((folder_ / "ro").c_str(), 0755);
}

TEST_F(ReadyDriveTest, WithoutAMessageBoxTheAnswerIsCancel) {
  // With no function to ask, the call has to give up and return false instead of trying again
  // without end.
  MessageBoxGuard none(nullptr);
  EXPECT_FALSE(READYDRIVE("A:", 0));
}

}  // namespace
}  // namespace framework
