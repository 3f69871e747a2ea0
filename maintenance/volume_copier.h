// VEL_BACKUP: cuts one source file into numbered pieces, 512 bytes at a time. A block the medium
// does not take whole goes whole to the next piece, and the piece is cut back to the bytes it
// counted, so the restore can append pieces as they are.
#pragma once

#include <cstdint>
#include <filesystem>

namespace maintenance {

class PieceCopier {
 public:
  PieceCopier() = default;
  PieceCopier(const PieceCopier&) = delete;
  PieceCopier& operator=(const PieceCopier&) = delete;
  ~PieceCopier();

  // FILECCOPY: opens `source` and writes its first piece. FALSE when the source cannot be opened
  // (nothing is then pending and failed() is TRUE).
  bool start(const std::filesystem::path& source, const std::filesystem::path& piece);
  // FILECCONT: the next piece of the open source. REQUIRES: pending().
  void next(const std::filesystem::path& piece);
  // The last piece started (by start() or next()) could be created; else nothing of the source
  // went to that medium.
  bool created() const { return created_; }
  // FILEOPEN: bytes of the source are still to be written.
  bool pending() const { return remaining_ > 0; }
  // The source could not be opened or read whole; what was written is incomplete.
  bool failed() const { return failed_; }
  // FILECCLOSE.
  void close();

 private:
  void putData(int piece);

  int source_ = -1;              // open for reading
  std::uint64_t remaining_ = 0;  // bytes of the source not yet in a piece
  bool failed_ = false;
  bool created_ = false;  // the last piece could be created
};

}  // namespace maintenance
