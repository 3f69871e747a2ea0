#include "maintenance/volume_joiner.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "maintenance/backup_format.h"
#include "maintenance/block_io.h"
#include "platform/os/regular_file.h"

namespace maintenance {
namespace {

// Makes a rename in `folder` durable; a folder that cannot be synced is no reason to fail.
void syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

PieceJoiner::~PieceJoiner() {
  abort();
}

std::filesystem::path PieceJoiner::temporaryFor(const std::filesystem::path& destination) {
  return destination.parent_path() / ("~" + destination.filename().string() + ".restore");
}

bool PieceJoiner::append(const std::filesystem::path& piece,
                         const std::filesystem::path& destination) {
  os::UniqueFd in = os::openRegularFile(piece.string(), O_RDONLY, os::Links::kRefuse);
  if (!in.valid()) {
    // Missing, unreadable, a link or no regular file: the bytes of the next piece would take
    // this one's place.
    abort();
    refused_ = true;
    return false;
  }
  if (out_ < 0) {
    completed_ = false;
    destination_ = destination;
    joined_ = 0;
    out_ = ::open(temporaryFor(destination).c_str(),
                  O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (out_ < 0) {
      abort();
      destinationFailed_ = true;
      return false;
    }
  }
  char block[kBlockSize];
  while (remaining_ > 0) {
    std::size_t want = remaining_ < kBlockSize ? static_cast<std::size_t>(remaining_) : kBlockSize;
    ssize_t got = ::read(in.get(), block, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // A medium that cannot be read: what follows on the next one would close the gap with
      // bytes from the wrong place.
      abort();
      refused_ = true;
      return false;
    }
    if (got == 0) break;
    if (writeBlock(out_, block, static_cast<std::size_t>(got)) < static_cast<std::size_t>(got)) {
      abort();
      destinationFailed_ = true;
      return false;
    }
    remaining_ -= static_cast<std::uint64_t>(got);
    joined_ += static_cast<std::uint64_t>(got);
  }
  if (remaining_ == 0) return finish();
  // Every piece but the last ends on a whole block: one that ends inside a block was cut short.
  if (joined_ % kBlockSize != 0) {
    abort();
    refused_ = true;
    return false;
  }
  return true;
}

bool PieceJoiner::finish() {
  bool ok = ::fsync(out_) == 0;
  if (ok && check_ && !check_(out_, joined_)) {
    ok = false;
    refused_ = true;
  }
  ok = ::close(out_) == 0 && ok;
  out_ = -1;
  std::filesystem::path temp = temporaryFor(destination_);
  if (ok) ok = std::rename(temp.c_str(), destination_.c_str()) == 0;
  if (ok) syncFolder(destination_.parent_path());
  if (!ok) std::remove(temp.c_str());
  completed_ = ok;
  return ok;
}

void PieceJoiner::abort() {
  if (out_ >= 0) {
    ::close(out_);
    std::remove(temporaryFor(destination_).c_str());
  }
  out_ = -1;
  remaining_ = 0;
}

}  // namespace maintenance
