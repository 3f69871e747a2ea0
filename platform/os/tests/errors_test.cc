/*
 * Checks how errno values become Windows error numbers and how the last error is kept. The mapping
 * takes the errno, a path and the kind of subject, since the errno alone does not always settle
 * the number.
 */
#include "platform/os/errors.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/os/tests/file_fixture.h"

namespace os {
namespace {

// EEXIST shows the part of the subject: 80 for a file, 183 for a folder.
TEST(WindowsError, MapsErrnoToTheNumbersCallersTest) {
  struct Case {
    int errnum;
    ErrorSubject subject;
    int expected;
  } cases[] = {
      {0, ErrorSubject::kFile, 0},          {ENOTDIR, ErrorSubject::kFile, 3},
      {EACCES, ErrorSubject::kFile, 5},     {EPERM, ErrorSubject::kFile, 5},
      {EISDIR, ErrorSubject::kFile, 5},     {EROFS, ErrorSubject::kFile, 19},
      {ENODEV, ErrorSubject::kFile, 21},    {ENXIO, ErrorSubject::kFile, 21},
      {ENOMEDIUM, ErrorSubject::kFile, 21}, {EIO, ErrorSubject::kFile, 21},
      {EBUSY, ErrorSubject::kFile, 32},     {ETXTBSY, ErrorSubject::kFile, 32},
      {EAGAIN, ErrorSubject::kFile, 32},    {EEXIST, ErrorSubject::kFile, 80},
      {EEXIST, ErrorSubject::kFolder, 183}, {ENOSPC, ErrorSubject::kFile, 112},
      {EDQUOT, ErrorSubject::kFile, 112},   {EINVAL, ErrorSubject::kFile, 31},
      {ELOOP, ErrorSubject::kFile, 31},
  };
  for (const Case& c : cases)
    EXPECT_EQ(windowsError(c.errnum, {}, c.subject), c.expected) << "errno " << c.errnum;
}

using WindowsErrorFiles = testing::FileFixture;

// ENOENT does not say what is missing, so the path decides: nothing.txt lies in a folder that
// exists and gives 2, while nofolder is itself absent and gives 3.
TEST_F(WindowsErrorFiles, MissingFileIs2AndMissingFolderIs3) {
  EXPECT_EQ(windowsError(ENOENT, at("nothing.txt")), 2);
  EXPECT_EQ(windowsError(ENOENT, at("nofolder/nothing.txt")), 3);
  EXPECT_EQ(windowsError(ENOENT, "bare.txt"), 2);
}

TEST(LastError, KeepsTheErrnoAndSuccessClearsIt) {
  EXPECT_EQ(recordErrno(ENOSPC), 112);
  EXPECT_EQ(lastError().code, 112);
  // The errno is kept beside the code because the mapping loses it: ENOSPC and EDQUOT both become
  // 112.
  EXPECT_EQ(lastError().errnum, ENOSPC);
  recordSuccess();
  EXPECT_EQ(lastError().code, 0);
  EXPECT_EQ(lastError().errnum, 0);
}

}  // namespace
}  // namespace os
