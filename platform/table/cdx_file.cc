/*
 * Opens a compact index file for reading, from disk or from a string, and lists its tags. Either
 * factory sets size_ and the source of the bytes, then runs load, which walks the directory with a
 * cursor: the keys are tag names, the record numbers are offsets of tag headers. All bytes come
 * through read, which checks them against size_; page adds the alignment check and the cache.
 */
#include "platform/table/cdx_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/table/cdx_cursor.h"

namespace table::cdx {
namespace {

// Pages kept before the cache starts over (32 MB): the whole of a million-key tag, so that
// repeated seeks in the log's main order stay in memory.
constexpr std::size_t kCacheLimit = 65536;

// Folds ASCII letters only, so the result does not depend on the locale and other bytes stay as
// they are.
std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The text of a pool entry: up to its NUL, within `length`.
std::string poolText(const unsigned char* pool, std::size_t pos, std::size_t length) {
  const char* text = reinterpret_cast<const char*>(pool + pos);
  return std::string(text, strnlen(text, length));
}

}  // namespace

Status parseTagHeader(const unsigned char* bytes, TagInfo* out) {
  std::size_t keyLength = get16(bytes + kKeyLengthOffset);
  std::uint8_t options = bytes[kOptionsOffset];
  std::uint32_t root = get32(bytes + kRootOffset);
  std::size_t keyTextLength = get16(bytes + kKeyLenOffset);
  std::size_t forTextLength = get16(bytes + kForLenOffset);
  std::uint16_t order = get16(bytes + kDescendingOffset);
  // The limit on the summed text lengths is what keeps both poolText calls below inside the pool.
  // The lengths are 16-bit fields, so their sum is at most 131070 and cannot wrap before the
  // comparison.
  if (keyLength == 0 || keyLength > kMaxKeyLength || !(options & kOptCompact) ||
      root % kPageSize != 0 || root < kHeaderSize || order > 1 ||
      keyTextLength + forTextLength > kPoolSize)
    return Status::kCorrupt;
  // The key text starts the pool and the FOR text follows it: the layout every writer keeps.
  const unsigned char* pool = bytes + kPoolOffset;
  out->keyExpr = poolText(pool, 0, keyTextLength);
  // Without the option bit the FOR length is ignored, and an empty text means no condition.
  out->forExpr = (options & kOptHasFor) ? poolText(pool, keyTextLength, forTextLength) : "";
  out->unique = options & kOptUnique;
  out->descending = order == 1;
  out->keyLength = keyLength;
  out->root = root;
  return Status::kOk;
}

// Uses new because std::make_unique cannot reach the private constructor.
std::unique_ptr<CdxFile> CdxFile::open(const std::string& path, Status* status) {
  std::unique_ptr<CdxFile> file(new CdxFile);
  file->fd_ = os::UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st;
  if (!file->fd_.valid() || ::fstat(file->fd_.get(), &st) != 0) {
    *status = Status::kIoError;
    return nullptr;
  }
  file->size_ = static_cast<std::uint64_t>(st.st_size);
  *status = file->load();
  if (*status != Status::kOk) return nullptr;
  return file;
}

std::unique_ptr<CdxFile> CdxFile::fromBytes(std::string bytes, Status* status) {
  std::unique_ptr<CdxFile> file(new CdxFile);
  file->size_ = bytes.size();
  file->bytes_ = std::make_shared<const std::string>(std::move(bytes));
  *status = file->load();
  if (*status != Status::kOk) return nullptr;
  return file;
}

// Needs size_ and either fd_ or bytes_ set beforehand. Any failure ends it at once, and the
// factories then discard the half-filled object.
Status CdxFile::load() {
  // Offsets are 32-bit: a larger file cannot be one of ours.
  if (size_ < kHeaderSize + kPageSize || size_ > 0xFFFFFFFFull) return Status::kCorrupt;
  Status st = Status::kOk;
  auto header = read(0, kHeaderSize, &st);
  if (!header) return st;
  TagInfo directory;
  st = parseTagHeader(reinterpret_cast<const unsigned char*>(header->data()), &directory);
  if (st != Status::kOk) return st;
  // parseTagHeader sees only the header bytes and not the file size, so the root is compared with
  // the end of the file here, as it is for each tag below.
  if (directory.root >= size_) return Status::kCorrupt;
  CdxCursor cursor(this, directory, KeyType::kCharacter);
  for (bool ok = cursor.goTop(); ok; ok = cursor.next()) {
    TagInfo tag;
    std::uint32_t offset = cursor.recno();
    // Widened to 64 bits before the addition: an offset just under 4 GB would wrap to a small sum
    // in 32 bits and pass the check.
    if (offset % kPageSize != 0 || offset < kHeaderSize ||
        std::uint64_t{offset} + kHeaderSize > size_)
      return Status::kCorrupt;
    auto bytes = read(offset, kHeaderSize, &st);
    if (!bytes) return st;
    st = parseTagHeader(reinterpret_cast<const unsigned char*>(bytes->data()), &tag);
    if (st != Status::kOk) return st;
    if (tag.root >= size_) return Status::kCorrupt;
    std::string_view name = cursor.key();
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.remove_suffix(1);
    if (name.empty()) return Status::kCorrupt;
    tag.name = std::string(name);
    tag.header = offset;
    tags_.push_back(std::move(tag));
  }
  // The loop ends at the last entry and on an error alike; without this test a damaged directory
  // would pass for a shorter one.
  if (cursor.status() != Status::kOk) return cursor.status();
  // The walk yields tags in key order, by name, while order numbers follow the header offsets.
  std::sort(tags_.begin(), tags_.end(),
            [](const TagInfo& a, const TagInfo& b) { return a.header < b.header; });
  return Status::kOk;
}

const TagInfo* CdxFile::findTag(std::string_view name) const {
  std::string wanted = upper(name);
  // The pointer returned leads into tags_, which only load fills, so it holds as long as the file
  // object does.
  for (const TagInfo& tag : tags_)
    if (upper(tag.name) == wanted) return &tag;
  return nullptr;
}

std::shared_ptr<const std::string> CdxFile::read(std::uint64_t offset, std::size_t length,
                                                 Status* status) {
  if (offset + length > size_) {
    *status = Status::kCorrupt;
    return nullptr;
  }
  if (bytes_) return std::make_shared<const std::string>(bytes_->substr(offset, length));
  std::string data(length, '\0');
  std::size_t done = 0;
  while (done < length) {
    ssize_t n =
        ::pread(fd_.get(), data.data() + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // Zero bytes before `length` is reached means the file is now shorter than size_, which was
    // taken at open; that counts as damage, a negative result as an I/O error.
    if (n <= 0) {
      *status = n == 0 ? Status::kCorrupt : Status::kIoError;
      return nullptr;
    }
    done += static_cast<std::size_t>(n);
  }
  return std::make_shared<const std::string>(std::move(data));
}

std::shared_ptr<const std::string> CdxFile::page(std::uint32_t offset, Status* status) {
  if (offset % kPageSize != 0 || std::uint64_t{offset} + kPageSize > size_) {
    *status = Status::kCorrupt;
    return nullptr;
  }
  auto it = cache_.find(offset);
  if (it != cache_.end()) return it->second;
  auto data = read(offset, kPageSize, status);
  if (!data) return nullptr;
  // With 65536 pages held, the next miss empties the cache and starts again with its own page.
  // Callers still holding an old page keep it alive through their shared pointer.
  if (cache_.size() >= kCacheLimit) cache_.clear();
  cache_.emplace(offset, data);
  return data;
}

void CdxFile::dropCache() {
  // Only pages go; size_ and tags_ keep what was found at open.
  cache_.clear();
}

}  // namespace table::cdx
