/*
 * Checks that openRegularFile and readRegularFile accept nothing but regular files. The fixture
 * fills a temporary folder with a plain file, a folder, a FIFO, a socket and several links, and a
 * table tries them with different open flags and link rules. The reason for a failure arrives in
 * errno, which has to be read before another call can change it.
 */
#include "platform/os/regular_file.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/os/testing/scratch_folder.h"

namespace os {
namespace {

class RegularFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("plain.txt", "data");
    std::filesystem::create_directory(dir_ / "folder");
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir_ / "plain.txt", dir_ / "to-plain");
    std::filesystem::create_symlink(dir_ / "folder", dir_ / "to-folder");
    std::filesystem::create_symlink(dir_ / "fifo", dir_ / "to-fifo");
    std::filesystem::create_symlink("/dev/zero", dir_ / "to-zero");
    // Binding creates the file system entry named sock. The descriptor is kept in a member, so the
    // socket stays open throughout the test.
    sock_ = UniqueFd(::socket(AF_UNIX, SOCK_STREAM, 0));
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::string path = dir_ / "sock";
    // Copying one byte less than the array holds leaves the last zero of the cleared structure in
    // place, so the path stays terminated.
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(::bind(sock_.get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  }

  testing::ScratchFolder dir_;
  UniqueFd sock_;
};

// Every kind that is not data is refused at once, whatever the open mode; none of these opens may
// wait for a writer or a reader.
TEST_F(RegularFiles, RefusesEveryKindButARegularFile) {
  // The expected errors do not depend on the open mode, although the system's own answers do: a
  // folder opens for reading but gives EISDIR for writing, and a non-blocking write open of a FIFO
  // without a reader gives ENXIO. The kind of file has to be reported instead.
  struct {
    const char* name;
    int flags;
    Links links;
    int errnum;  // 0 = opened
  } cases[] = {
      {"plain.txt", O_RDONLY, Links::kRefuse, 0},
      {"plain.txt", O_RDWR, Links::kRefuse, 0},
      {"to-plain", O_RDONLY, Links::kFollow, 0},
      {"to-plain", O_RDONLY, Links::kRefuse, ELOOP},
      {"folder", O_RDONLY, Links::kFollow, EISDIR},
      {"folder", O_WRONLY, Links::kFollow, EISDIR},
      {"to-folder", O_RDONLY, Links::kFollow, EISDIR},
      {"fifo", O_RDONLY, Links::kFollow, kNotRegularFile},
      {"fifo", O_WRONLY, Links::kFollow, kNotRegularFile},
      {"to-fifo", O_RDONLY, Links::kFollow, kNotRegularFile},
      {"to-zero", O_RDONLY, Links::kFollow, kNotRegularFile},
      {"to-zero", O_RDONLY, Links::kRefuse, ELOOP},
      {"sock", O_RDONLY, Links::kFollow, kNotRegularFile},
      {"missing", O_RDONLY, Links::kFollow, ENOENT},
  };
  for (const auto& c : cases) {
    errno = 0;
    UniqueFd fd = openRegularFile(dir_ / c.name, c.flags, c.links);
    // Saved before the test macros run, since they may change errno.
    int got = errno;
    EXPECT_EQ(fd.valid(), c.errnum == 0) << c.name;
    // After a successful open errno has no defined meaning, so it is compared for failures alone.
    if (c.errnum != 0) {
      EXPECT_EQ(got, c.errnum) << c.name;
    }
  }
}

TEST_F(RegularFiles, AnOpenedFileBlocksAgainAndIsRead) {
  UniqueFd fd = openRegularFile(dir_ / "plain.txt");
  ASSERT_TRUE(fd.valid());
  // Opening must not wait, but the caller gets a descriptor whose reads and writes block as usual.
  EXPECT_EQ(::fcntl(fd.get(), F_GETFL) & O_NONBLOCK, 0);
  // Close-on-exec keeps the descriptor from being inherited by programs started later.
  EXPECT_NE(::fcntl(fd.get(), F_GETFD) & FD_CLOEXEC, 0);
  // The size limit is inclusive: the file has 4 bytes, so a limit of 4 reads it and a limit of 3
  // fails with EFBIG.
  EXPECT_EQ(readRegularFile(dir_ / "plain.txt", 4), "data");
  errno = 0;
  EXPECT_EQ(readRegularFile(dir_ / "plain.txt", 3), std::nullopt);
  EXPECT_EQ(errno, EFBIG);
  // /dev/zero never reaches an end.
  EXPECT_EQ(readRegularFile(dir_ / "to-zero", 1 << 20), std::nullopt);
  // O_TRUNC would empty the file during the open itself, before its kind can be looked at. The
  // flag is answered with an exception, not with errno.
  EXPECT_THROW(openRegularFile(dir_ / "plain.txt", O_RDWR | O_TRUNC), std::invalid_argument);
}

TEST(RegularFileMessages, NameTheFileAndTheReason) {
  EXPECT_EQ(regularFileMessage("velbaken.txt", EISDIR), "velbaken.txt is a folder, not a file.");
  EXPECT_EQ(regularFileMessage("x", kNotRegularFile),
            "x is not a plain file (FIFO, device or socket).");
  EXPECT_EQ(regularFileMessage("x", ELOOP), "x is a link, which is not followed here.");
  EXPECT_NE(regularFileMessage("x", ENOENT).find("cannot be opened"), std::string::npos);
}

}  // namespace
}  // namespace os
