/*
 * Opens, creates, reads and writes FPT memo files through one descriptor per FptMemo. open() and
 * create() settle the block size, on which the later offset arithmetic and divisions rest. Reads
 * turn a block number into a byte offset and check it, and then the stored length, against the
 * current file size before fetching content. write() first tries to reuse the old memo's blocks;
 * otherwise it takes the allocation lock, picks a block, writes the memo, advances the header's
 * next-free pointer and unlocks, in that order. After an object exists, failures are left in
 * error_ through fail().
 */
#include "internal/fpt_memo.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <utility>

#include "internal/fpt_format.h"

namespace table {
namespace {

using xbase::ErrorKind;

// Also bounds the content length in write(), because the block header stores that in 32 bits too.
constexpr std::uint64_t kMaxBlock = 0xFFFFFFFFu;  // M fields and picture pointers hold 32 bits
constexpr auto kLockPatience = std::chrono::seconds(5);

std::string osText(int err) {
  return err ? std::string(": ") + std::strerror(err) : "";
}

// The allocation lock's byte, to take (F_WRLCK) or give back (F_UNLCK).
struct flock allocationLock(short type) {
  // The braces zero the whole struct; open-file-description locks require l_pid to be 0.
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = fpt::kAllocLockOffset;
  lock.l_len = 1;
  return lock;
}

}  // namespace

FptMemo::FptMemo(memo_io::FileHandle file, std::string path, std::uint32_t blockSize, bool readOnly)
    : file_(std::move(file)), path_(std::move(path)), blockSize_(blockSize), readOnly_(readOnly) {}

std::unique_ptr<FptMemo> FptMemo::open(const std::string& path, bool readOnly,
                                       xbase::Error* error) {
  memo_io::FileHandle file = memo_io::openFile(path, readOnly, error);
  if (!file.isOpen()) return nullptr;
  unsigned char header[fpt::kHeaderSize];
  if (!memo_io::readExact(file.fd(), 0, header, sizeof header)) {
    // Saved at once, since building the message below may change errno.
    int err = errno;
    if (error) {
      *error = memo_io::memoError(ErrorKind::kCorrupt, "open", path,
                                  "the memo file header is incomplete" + osText(err), err);
    }
    return nullptr;
  }
  std::uint16_t blockSize = fpt::getBE16(header + fpt::kBlockSizeOffset);
  // A block size of 0 would divide by zero in blocksFor() and allocate(). The bytes 00 40 give 64;
  // 80 00 gives 32768, the largest accepted.
  if (blockSize == 0 || blockSize > fpt::kMaxBlockSize) {
    if (error) {
      *error = memo_io::memoError(
          ErrorKind::kCorrupt, "open", path,
          "the memo file header names a block size of " + std::to_string(blockSize));
    }
    return nullptr;
  }
  return std::unique_ptr<FptMemo>(new FptMemo(std::move(file), path, blockSize, readOnly));
}

std::unique_ptr<FptMemo> FptMemo::create(const std::string& path, std::uint16_t blockSize,
                                         xbase::Error* error) {
  // Checked before the open below, whose O_TRUNC would already have emptied an existing file.
  if (blockSize == 0 || blockSize > fpt::kMaxBlockSize) {
    if (error) {
      *error = memo_io::memoError(ErrorKind::kCreateFailed, "create", path,
                                  "block size " + std::to_string(blockSize));
    }
    return nullptr;
  }
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    int err = errno;
    if (error) {
      *error = memo_io::memoError(ErrorKind::kCreateFailed, "create", path,
                                  "cannot create the memo file" + osText(err), err);
    }
    return nullptr;
  }
  memo_io::FileHandle file(fd);
  unsigned char header[fpt::kHeaderSize] = {};
  // With 64-byte blocks this is (512 + 63) / 64 = 8, so the first memo starts at byte 512, right
  // after the header.
  fpt::putBE32(header + fpt::kNextFreeOffset,
               static_cast<std::uint32_t>(fpt::firstDataBlock(blockSize)));
  fpt::putBE16(header + fpt::kBlockSizeOffset, blockSize);
  if (!memo_io::writeExact(fd, 0, header, sizeof header)) {
    int err = errno;
    if (error) {
      *error = memo_io::memoError(ErrorKind::kCreateFailed, "create", path,
                                  "cannot write the memo file header" + osText(err), err);
    }
    return nullptr;
  }
  return std::unique_ptr<FptMemo>(new FptMemo(std::move(file), path, blockSize, false));
}

// Overwrites the previous failure. Nothing resets error_ on success, so lastError() means
// something only after a call has reported failure.
void FptMemo::fail(ErrorKind kind, std::string_view operation, std::string description,
                   int osCode) {
  error_ = memo_io::memoError(kind, operation, path_, std::move(description), osCode);
}

std::optional<std::string> FptMemo::read(std::uint32_t block) {
  if (block == 0) return std::string();
  return readMemoBlock(block);
}

std::optional<std::string> FptMemo::readMemoBlock(std::uint32_t pointer) {
  const std::string where = "memo block " + std::to_string(pointer);
  // Widened before multiplying: a 32-bit block number times the block size can exceed 32 bits.
  std::uint64_t offset = std::uint64_t{pointer} * blockSize_;
  // With 64-byte blocks, block 7 (byte 448) is refused and block 8 (byte 512) is the first
  // accepted. Pointer 0 fails here as well, which is why read() handles it beforehand.
  if (offset < fpt::kHeaderSize) {
    fail(ErrorKind::kCorrupt, "read", where + " lies inside the memo file header");
    return std::nullopt;
  }
  auto size = memo_io::fileSize(file_.fd());
  if (!size) {
    fail(ErrorKind::kReadFailed, "read", "cannot read the memo file size" + osText(errno), errno);
    return std::nullopt;
  }
  // The first test keeps the unsigned subtraction in the second from wrapping.
  if (offset > *size || *size - offset < fpt::kBlockHeaderSize) {
    fail(ErrorKind::kCorrupt, "read", where + " lies beyond the end of the memo file");
    return std::nullopt;
  }
  unsigned char head[fpt::kBlockHeaderSize];
  if (!memo_io::readExact(file_.fd(), offset, head, sizeof head)) {
    fail(ErrorKind::kReadFailed, "read", "cannot read " + where + osText(errno), errno);
    return std::nullopt;
  }
  // The type in the first four bytes is not examined, so picture and text memos read alike.
  std::uint64_t length = fpt::getBE32(head + 4);
  // The check above left at least 8 bytes after offset, so this cannot wrap. In a 1024-byte file,
  // a memo at byte 960 may claim at most 56 bytes. Testing before the string is built also keeps a
  // damaged length from causing a huge allocation.
  if (length > *size - offset - fpt::kBlockHeaderSize) {
    fail(ErrorKind::kCorrupt, "read",
         where + " claims " + std::to_string(length) + " bytes beyond the end of the memo file");
    return std::nullopt;
  }
  std::string bytes(length, '\0');
  if (!memo_io::readExact(file_.fd(), offset + fpt::kBlockHeaderSize, bytes.data(), length)) {
    fail(ErrorKind::kReadFailed, "read", "cannot read " + where + osText(errno), errno);
    return std::nullopt;
  }
  return bytes;
}

// Makes the same checks as readMemoBlock() but leaves error_ alone: for write() an unusable old
// block is no failure, only a reason to append.
std::optional<std::uint64_t> FptMemo::occupiedBlocks(std::uint32_t block) {
  std::uint64_t offset = std::uint64_t{block} * blockSize_;
  if (block == 0 || offset < fpt::kHeaderSize) return std::nullopt;
  auto size = memo_io::fileSize(file_.fd());
  if (!size || offset > *size || *size - offset < fpt::kBlockHeaderSize) return std::nullopt;
  unsigned char head[fpt::kBlockHeaderSize];
  if (!memo_io::readExact(file_.fd(), offset, head, sizeof head)) return std::nullopt;
  std::uint64_t length = fpt::getBE32(head + 4);
  if (length > *size - offset - fpt::kBlockHeaderSize) return std::nullopt;
  // Counted from the stored length, so shrinking a memo gives up its spare blocks. With 64-byte
  // blocks, 200 bytes occupy 4; rewritten in place with 50 they count as 1, and a later 100 bytes,
  // needing 2, are appended.
  return fpt::blocksFor(length, blockSize_);
}

bool FptMemo::writeMemoAt(std::uint64_t block, std::string_view bytes, bool binary) {
  std::uint64_t blocks = fpt::blocksFor(bytes.size(), blockSize_);
  // Zero-filled to whole blocks, so old content in these blocks is overwritten too. 100 bytes in
  // 64-byte blocks make a 128-byte buffer ending in 20 zeros.
  std::string buffer(blocks * blockSize_, '\0');
  auto* p = reinterpret_cast<unsigned char*>(buffer.data());
  fpt::putBE32(p, binary ? fpt::kTypePicture : fpt::kTypeText);
  // The cast loses nothing because write() has already limited the size.
  fpt::putBE32(p + 4, static_cast<std::uint32_t>(bytes.size()));
  std::memcpy(p + fpt::kBlockHeaderSize, bytes.data(), bytes.size());
  if (!memo_io::writeExact(file_.fd(), block * blockSize_, buffer.data(), buffer.size())) {
    int err = errno;
    fail(ErrorKind::kWriteFailed, "write",
         "cannot write memo block " + std::to_string(block) + osText(err), err);
    return false;
  }
  return true;
}

bool FptMemo::lockAllocation() {
  struct flock lock = allocationLock(F_WRLCK);
  // Holders keep the lock for one block write only; bounded so a stopped process cannot hang us.
  auto deadline = std::chrono::steady_clock::now() + kLockPatience;
  auto pause = std::chrono::microseconds(100);
  // This lock belongs to the open file description, not the process, so two FptMemo objects opened
  // separately in one process exclude each other as well.
  while (::fcntl(file_.fd(), F_OFD_SETLK, &lock) != 0) {
    int err = errno;
    // EAGAIN and EACCES mean another holder has the byte, and EINTR is worth another try; other
    // errors fail at once.
    if ((err != EAGAIN && err != EACCES && err != EINTR) ||
        std::chrono::steady_clock::now() >= deadline) {
      fail(ErrorKind::kLockFailed, "write",
           "cannot lock the memo file for a new memo" + osText(err), err);
      return false;
    }
    std::this_thread::sleep_for(pause);
    // Waits grow 100, 200, 400 microseconds and so on, capped at 10 milliseconds.
    pause = std::min(pause * 2, std::chrono::microseconds(10000));
  }
  return true;
}

void FptMemo::unlockAllocation() {
  struct flock lock = allocationLock(F_UNLCK);
  ::fcntl(file_.fd(), F_OFD_SETLK, &lock);
}

// REQUIRES: the allocation lock is held, and stays held until write() has updated the header.
// Nothing is marked in the file here, so a second caller without the lock would get the same
// block.
std::optional<std::uint64_t> FptMemo::allocate(std::uint64_t count) {
  unsigned char head[4];
  if (!memo_io::readExact(file_.fd(), fpt::kNextFreeOffset, head, sizeof head)) {
    fail(ErrorKind::kReadFailed, "write", "cannot read the memo file header" + osText(errno),
         errno);
    return std::nullopt;
  }
  // With 64-byte blocks, a size of 1000 and a header naming block 10, the rounded-up end of file
  // wins below: (1000 + 63) / 64 = 16, at byte 1024.
  auto size = memo_io::fileSize(file_.fd());
  if (!size) {
    fail(ErrorKind::kReadFailed, "write", "cannot read the memo file size" + osText(errno), errno);
    return std::nullopt;
  }
  // Never below the end of the file: a header left behind by a crash (or another tool) would
  // otherwise hand out blocks that hold memos.
  std::uint64_t first = std::max<std::uint64_t>(
      {fpt::getBE32(head), fpt::firstDataBlock(blockSize_), (*size + blockSize_ - 1) / blockSize_});
  // Bounding the sum, not just first, lets the new next-free number fit its 32-bit header field.
  if (first + count > kMaxBlock) {
    fail(ErrorKind::kWriteFailed, "write", "the memo file is full");
    return std::nullopt;
  }
  return first;
}

std::optional<std::uint32_t> FptMemo::write(std::string_view bytes, std::uint32_t oldBlock,
                                            bool binary) {
  if (readOnly_) {
    fail(ErrorKind::kWriteFailed, "write", "the memo file is open read-only");
    return std::nullopt;
  }
  // The old memo's blocks stay untouched; the caller drops the memo by storing the 0.
  if (bytes.empty()) return 0;
  if (bytes.size() > kMaxBlock - fpt::kBlockHeaderSize) {
    fail(ErrorKind::kWriteFailed, "write", "the memo is too long");
    return std::nullopt;
  }
  std::uint64_t needed = fpt::blocksFor(bytes.size(), blockSize_);
  if (oldBlock != 0) {
    auto old = occupiedBlocks(oldBlock);
    // Reusing blocks hands out no new ones, so this path needs no allocation lock. If the write
    // fails, the call fails without trying to append.
    if (old && needed <= *old) {
      if (!writeMemoAt(oldBlock, bytes, binary)) return std::nullopt;
      return oldBlock;
    }
  }
  if (!lockAllocation()) return std::nullopt;
  std::optional<std::uint32_t> result;
  if (auto block = allocate(needed); block && writeMemoAt(*block, bytes, binary)) {
    // The header follows the data, so a crash in between leaves a next-free pointer that
    // allocate() corrects from the file size.
    unsigned char next[4];
    fpt::putBE32(next, static_cast<std::uint32_t>(*block + needed));
    if (memo_io::writeExact(file_.fd(), fpt::kNextFreeOffset, next, sizeof next)) {
      // Set only once the header is written, so a failed header update yields no block number even
      // though the data is in place.
      result = static_cast<std::uint32_t>(*block);
    } else {
      int err = errno;
      fail(ErrorKind::kWriteFailed, "write", "cannot update the memo file header" + osText(err),
           err);
    }
  }
  // No return lies between taking the lock and here, so a failed allocation or write releases it
  // too. Unlocking leaves error_ as the failure set it.
  unlockAllocation();
  return result;
}

// write() does not call this; a caller that needs its memos on disk before going on must do so
// itself.
bool FptMemo::flush() {
  if (::fdatasync(file_.fd()) != 0) {
    int err = errno;
    fail(ErrorKind::kWriteFailed, "flush", "cannot flush the memo file" + osText(err), err);
    return false;
  }
  return true;
}

}  // namespace table
