#include "maintenance/volume_copier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "maintenance/backup_format.h"
#include "maintenance/block_io.h"
#include "platform/os/regular_file.h"

namespace maintenance {

PieceCopier::~PieceCopier() {
  close();
}

bool PieceCopier::start(const std::filesystem::path& source, const std::filesystem::path& piece) {
  close();
  failed_ = false;
  created_ = false;
  source_ = os::openRegularFile(source.string()).release();
  struct stat st {};
  if (source_ < 0 || ::fstat(source_, &st) != 0) {
    close();
    failed_ = true;
    return false;
  }
  remaining_ = static_cast<std::uint64_t>(st.st_size);
  next(piece);
  return true;
}

void PieceCopier::next(const std::filesystem::path& piece) {
  int fd = ::open(piece.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  created_ = fd >= 0;
  if (fd < 0) return;  // still pending: the caller treats it as a full medium
  putData(fd);
  ::close(fd);
}

void PieceCopier::putData(int piece) {
  char block[kBlockSize];
  std::uint64_t counted = 0;  // bytes this piece holds
  while (remaining_ > 0) {
    std::size_t want = remaining_ < kBlockSize ? static_cast<std::size_t>(remaining_) : kBlockSize;
    ssize_t got = ::read(source_, block, want);
    if (got <= 0) {  // read error, or the source shrank under us
      failed_ = true;
      remaining_ = 0;
      return;
    }
    if (writeBlock(piece, block, static_cast<std::size_t>(got)) < static_cast<std::size_t>(got)) {
      // The medium is full: drop the part of the block it took, and give the block to the next.
      // The piece goes onto the medium before the operator is asked for the next one, who may
      // pull this one at once.
      if (::ftruncate(piece, static_cast<off_t>(counted)) != 0 || ::fsync(piece) != 0)
        failed_ = true;
      ::lseek(source_, -static_cast<off_t>(got), SEEK_CUR);
      return;
    }
    counted += static_cast<std::uint64_t>(got);
    remaining_ -= static_cast<std::uint64_t>(got);
  }
  if (::fsync(piece) != 0) failed_ = true;
}

void PieceCopier::close() {
  if (source_ >= 0) ::close(source_);
  source_ = -1;
  remaining_ = 0;
}

}  // namespace maintenance
