// VEL_RESTORE: joins the pieces of one file. The pieces are appended to a temporary file beside
// the destination, which replaces the destination only when every expected byte arrived, the
// copy is on the disk and the caller's check accepted it; until then, and after an abort, the
// destination is as it was. Pieces must be regular files: links and special files on the medium
// are refused, never followed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

namespace maintenance {

class PieceJoiner {
 public:
  // Whether the joined bytes are what the destination must hold; reads the descriptor (open
  // for reading, `size` bytes long) without moving anything.
  using Check = std::function<bool(int fd, std::uint64_t size)>;

  PieceJoiner() = default;
  PieceJoiner(const PieceJoiner&) = delete;
  PieceJoiner& operator=(const PieceJoiner&) = delete;
  ~PieceJoiner();

  // PUTFILELEN: the bytes the next file must have, and the check they must pass (none: any).
  void expect(std::uint64_t bytes, Check check = {}) {
    remaining_ = bytes;
    check_ = std::move(check);
    refused_ = false;
    destinationFailed_ = false;
  }
  // FILECAPPEND: appends `piece` to the file being restored as `destination`. Bytes beyond those
  // still expected are not taken. FALSE when the piece cannot be opened, is no regular file or
  // cannot be read (then refused()), or ends inside a block while bytes are still expected (a
  // cut piece: refused() too), when the temporary file cannot be created or written (then
  // destinationFailed()), the check refuses the whole (refused() too) or the replacing fails.
  bool append(const std::filesystem::path& piece, const std::filesystem::path& destination);
  // FILEOPEN: bytes are still expected.
  bool pending() const { return remaining_ > 0; }
  // The last file was joined whole and has replaced its destination.
  bool completed() const { return completed_; }
  // A piece could not be opened or read, was a link or special file or was cut short, or the
  // joined file failed its check: the medium does not hold what its marker says. Nothing was
  // replaced and nothing is pending any more.
  bool refused() const { return refused_; }
  // The temporary file beside the destination could not be created or written whole (the
  // destination is full): nothing was replaced and nothing is pending any more.
  bool destinationFailed() const { return destinationFailed_; }
  // Drops what was joined so far; the destination stays untouched.
  void abort();

  // The temporary file used for `destination`.
  static std::filesystem::path temporaryFor(const std::filesystem::path& destination);

 private:
  bool finish();

  int out_ = -1;                       // the temporary file, while open
  std::filesystem::path destination_;  // what it replaces at the end
  std::uint64_t remaining_ = 0;        // bytes still expected
  std::uint64_t joined_ = 0;           // bytes in the temporary file
  Check check_;                        // what the whole must pass before it replaces
  bool completed_ = false;
  bool refused_ = false;
  bool destinationFailed_ = false;
};

}  // namespace maintenance
