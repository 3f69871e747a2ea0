/*
 * Reads memos out of a DBT file and refuses to write any. open() demands a full 512-byte header
 * and settles the block size from it; after that read() turns a block number into a byte offset
 * and lets the first bytes found there choose between the length-prefixed and the scanned layout.
 * A failure comes back as nullptr or nullopt. read() and write() leave its detail in error_, which
 * a later success does not clear, so lastError() tells something only right after a failure.
 */
#include "internal/dbt_memo.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace table {
namespace {

using xbase::ErrorKind;

constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kVersionOffset = 16;    // 3 in dBase III files
constexpr std::size_t kBlockSizeOffset = 20;  // uint16, little-endian, dBase IV
constexpr std::uint32_t kDefaultBlockSize = 512;
constexpr unsigned char kIvSignature[4] = {0xFF, 0xFF, 0x08, 0x00};
constexpr std::size_t kIvBlockHeaderSize = 8;  // signature, uint32 LE length incl. this header
constexpr char kEnd = 0x1A;                    // dBase III memos end with two of these

std::uint32_t getLE32(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
}

}  // namespace

DbtMemo::DbtMemo(memo_io::FileHandle file, std::string path, std::uint32_t blockSize)
    : file_(std::move(file)), path_(std::move(path)), blockSize_(blockSize) {}

std::unique_ptr<DbtMemo> DbtMemo::open(const std::string& path, xbase::Error* error) {
  memo_io::FileHandle file = memo_io::openFile(path, true, error);
  if (!file.isOpen()) return nullptr;
  unsigned char header[kHeaderSize];
  if (!memo_io::readExact(file.fd(), 0, header, sizeof header)) {
    // Saved before the error text is built, as building strings may change errno.
    int err = errno;
    if (error) {
      *error = memo_io::memoError(ErrorKind::kCorrupt, "open", path,
                                  "the memo file header is incomplete", err);
    }
    return nullptr;
  }
  std::uint32_t blockSize = kDefaultBlockSize;
  if (header[kVersionOffset] != 3) {
    // Low byte first: 0x00 0x04 gives 1024. Two bytes cannot exceed 65535.
    std::uint32_t stated = header[kBlockSizeOffset] | header[kBlockSizeOffset + 1] << 8;
    if (stated != 0) blockSize = stated;
  }
  return std::unique_ptr<DbtMemo>(new DbtMemo(std::move(file), path, blockSize));
}

void DbtMemo::fail(ErrorKind kind, std::string description, int osCode) {
  error_ = memo_io::memoError(kind, "read", path_, std::move(description), osCode);
}

std::optional<std::string> DbtMemo::read(std::uint32_t block) {
  if (block == 0) return std::string();
  const std::string where = "memo block " + std::to_string(block);
  // Widened before multiplying: block 8388608 of 512 bytes starts at 4294967296, which would wrap
  // to 0 in 32 bits.
  std::uint64_t offset = std::uint64_t{block} * blockSize_;
  // Reached with small blocks: at 64 bytes each, blocks 1 to 7 fall in the header and block 8 is
  // the first usable one.
  if (offset < kHeaderSize) {
    fail(ErrorKind::kCorrupt, where + " lies inside the memo file header");
    return std::nullopt;
  }
  auto size = memo_io::fileSize(file_.fd());
  if (!size) {
    fail(ErrorKind::kReadFailed, "cannot read the memo file size", errno);
    return std::nullopt;
  }
  if (offset >= *size) {
    fail(ErrorKind::kCorrupt, where + " lies beyond the end of the memo file");
    return std::nullopt;
  }
  std::uint64_t available = *size - offset;

  unsigned char head[kIvBlockHeaderSize] = {};
  // A short memo at the end of the file may have fewer than 8 bytes left; such a block cannot
  // carry a dBase IV header and is scanned.
  std::size_t headBytes = available < sizeof head ? available : sizeof head;
  if (!memo_io::readExact(file_.fd(), offset, head, headBytes)) {
    fail(ErrorKind::kReadFailed, "cannot read " + where, errno);
    return std::nullopt;
  }
  if (headBytes == sizeof head && std::memcmp(head, kIvSignature, sizeof kIvSignature) == 0) {
    std::uint64_t length = getLE32(head + 4);
    // The lower bound keeps the subtraction below from wrapping, the upper one keeps a damaged
    // length from asking for more memory than the file has bytes. A length of 13 means 5 bytes of
    // memo.
    if (length < kIvBlockHeaderSize || length > available) {
      fail(ErrorKind::kCorrupt, where + " states a length of " + std::to_string(length) +
                                    " bytes that does not fit the memo file");
      return std::nullopt;
    }
    std::string bytes(length - kIvBlockHeaderSize, '\0');
    if (!memo_io::readExact(file_.fd(), offset + kIvBlockHeaderSize, bytes.data(), bytes.size())) {
      fail(ErrorKind::kReadFailed, "cannot read " + where, errno);
      return std::nullopt;
    }
    return bytes;
  }

  // dBase III: scan block by block for the end mark; the file's end also ends the memo.
  std::string bytes;
  std::string chunk(blockSize_, '\0');
  std::size_t searchFrom = 0;
  while (available > 0) {
    std::size_t n = available < chunk.size() ? available : chunk.size();
    if (!memo_io::readExact(file_.fd(), offset, chunk.data(), n)) {
      fail(ErrorKind::kReadFailed, "cannot read " + where, errno);
      return std::nullopt;
    }
    bytes.append(chunk.data(), n);
    offset += n;
    available -= n;
    std::size_t end = bytes.find(std::string_view("\x1A\x1A", 2), searchFrom);
    if (end != std::string::npos) {
      bytes.resize(end);
      return bytes;
    }
    // After one block of 512 bytes the next search starts at 511, so a pair at 511 and 512 is
    // found. n is at least 1 here, so the size cannot be 0.
    searchFrom = bytes.size() - 1;  // a pair may straddle two blocks
  }
  // A pair would have been found above; what can remain at the end of the file is a single mark,
  // which is not text.
  if (!bytes.empty() && bytes.back() == kEnd) bytes.pop_back();
  return bytes;
}

std::optional<std::uint32_t> DbtMemo::write(std::string_view, std::uint32_t, bool) {
  error_ = memo_io::memoError(ErrorKind::kWriteFailed, "write", path_,
                              "dBase memo files (DBT) are read only");
  return std::nullopt;
}

}  // namespace table
