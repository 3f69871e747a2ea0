// VEL_RESTORE: joins the pieces of one file. The pieces are appended to a temporary file beside
// the destination, which replaces the destination only when every expected byte arrived; until
// then, and after an abort, the destination is as it was.
#pragma once

#include <cstdint>
#include <filesystem>

namespace maintenance {

class PieceJoiner {
 public:
  PieceJoiner() = default;
  PieceJoiner(const PieceJoiner&) = delete;
  PieceJoiner& operator=(const PieceJoiner&) = delete;
  ~PieceJoiner();

  // PUTFILELEN: the bytes the next file must have.
  void expect(std::uint64_t bytes) { remaining_ = bytes; }
  // FILECAPPEND: appends `piece` to the file being restored as `destination`. Bytes beyond those
  // still expected are not taken. FALSE when the piece cannot be opened, the temporary file
  // cannot be created or written, or the replacing fails.
  bool append(const std::filesystem::path& piece, const std::filesystem::path& destination);
  // FILEOPEN: bytes are still expected.
  bool pending() const { return remaining_ > 0; }
  // The last file was joined whole and has replaced its destination.
  bool completed() const { return completed_; }
  // Drops what was joined so far; the destination stays untouched.
  void abort();

  // The temporary file used for `destination`.
  static std::filesystem::path temporaryFor(const std::filesystem::path& destination);

 private:
  bool finish();

  int out_ = -1;                       // the temporary file, while open
  std::filesystem::path destination_;  // what it replaces at the end
  std::uint64_t remaining_ = 0;        // bytes still expected
  bool completed_ = false;
};

}  // namespace maintenance
