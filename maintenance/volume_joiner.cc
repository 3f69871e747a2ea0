#include "maintenance/volume_joiner.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "maintenance/backup_format.h"
#include "maintenance/block_io.h"

namespace maintenance {

PieceJoiner::~PieceJoiner() {
  abort();
}

std::filesystem::path PieceJoiner::temporaryFor(const std::filesystem::path& destination) {
  return destination.parent_path() / ("~" + destination.filename().string() + ".restore");
}

bool PieceJoiner::append(const std::filesystem::path& piece,
                         const std::filesystem::path& destination) {
  int in = ::open(piece.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  if (out_ < 0) {
    completed_ = false;
    destination_ = destination;
    out_ =
        ::open(temporaryFor(destination).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out_ < 0) {
      ::close(in);
      return false;
    }
  }
  bool ok = true;
  char block[kBlockSize];
  while (remaining_ > 0) {
    std::size_t want = remaining_ < kBlockSize ? static_cast<std::size_t>(remaining_) : kBlockSize;
    ssize_t got = ::read(in, block, want);
    if (got < 0) ok = false;
    if (got <= 0) break;
    if (writeBlock(out_, block, static_cast<std::size_t>(got)) < static_cast<std::size_t>(got)) {
      // A short write leaves the file unusable: start over from nothing on the next piece.
      abort();
      ::close(in);
      return false;
    }
    remaining_ -= static_cast<std::uint64_t>(got);
  }
  ::close(in);
  if (remaining_ == 0) return finish() && ok;
  return ok;
}

bool PieceJoiner::finish() {
  bool ok = ::fsync(out_) == 0;
  ok = ::close(out_) == 0 && ok;
  out_ = -1;
  std::filesystem::path temp = temporaryFor(destination_);
  if (ok) ok = std::rename(temp.c_str(), destination_.c_str()) == 0;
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
