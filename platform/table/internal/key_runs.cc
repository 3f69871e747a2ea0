/*
 * Stores sorted runs of keys in a shared temporary file and merges them back into one ordered
 * stream. A writer claims a range of the file and fills it by positioned writes; KeyMerge later
 * reads each run through a Source, with the entries still in memory as one more Source. A binary
 * heap keeps the Source with the smallest current entry in front. next() hands out that entry and
 * moves its Source on only at the following call, because the returned key points into the
 * Source's own data.
 */
#include "internal/key_runs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace table::cdx {

std::shared_ptr<RunFile> RunFile::create(const std::string& folder) {
  std::string name = (folder.empty() ? std::string(".") : folder) + "/.keys.XXXXXX";
  // mkostemp replaces the X characters in place, so the string must be writable and holds the real
  // name for the unlink below.
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  ::unlink(name.c_str());  // nobody else needs to find it, and a crash leaves nothing behind
  return std::shared_ptr<RunFile>(new RunFile(os::UniqueFd(fd)));
}

// Only moving end_ needs the lock: claimed ranges do not overlap, so the writes themselves go
// without it.
std::uint64_t RunFile::claim(std::uint64_t size) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::uint64_t at = end_;
  end_ += size;
  return at;
}

// pwrite may take fewer bytes than asked, so the loop goes on with the rest. A return of 0 counts
// as failure, or the loop might never end.
bool RunFile::write(std::uint64_t to, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t w = ::pwrite(fd_.get(), bytes.data(), bytes.size(), static_cast<off_t>(to));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(w));
    to += static_cast<std::uint64_t>(w);
  }
  return true;
}

bool RunFile::read(std::uint64_t at, char* out, std::size_t size) const {
  while (size > 0) {
    ssize_t n = ::pread(fd_.get(), out, size, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    // A return of 0 is the end of the file before size bytes came, a failure too; out may then be
    // partly filled.
    if (n <= 0) return false;
    out += n;
    size -= static_cast<std::size_t>(n);
    at += static_cast<std::uint64_t>(n);
  }
  return true;
}

// One run read through a small buffer, or the entries in memory.
struct KeyMerge::Source {
  static constexpr std::size_t kBufferBytes = 64 * 1024;

  std::size_t order = 0;  // runs spilled earlier hold lower record numbers
  const RunFile* file = nullptr;
  std::uint64_t at = 0;   // next unread byte of the run
  std::size_t left = 0;   // entries not yet in the buffer
  std::string buffer;     // whole entries
  std::size_t pos = 0;    // the current entry's offset in buffer
  Memory memory;          // when file is null
  std::size_t index = 0;  // the current entry in memory
  const char* key = nullptr;
  std::uint32_t recno = 0;

  // Makes the next entry current; false at the end or on a read error (*failed set).
  bool advance(std::size_t keyLength, bool* failed) {
    if (!file) {
      if (index >= memory.count) return false;
      // Points into the caller's arrays without copying, so they must outlive the merge.
      key = memory.keys + index * keyLength;
      recno = memory.recnos[index++];
      return true;
    }
    const std::size_t entry = keyLength + 4;
    if (pos + entry > buffer.size()) {
      if (left == 0) return false;
      // Reads whole entries only: 28-byte keys make 32-byte entries, 2048 to a buffer. An entry
      // larger than the buffer size is still read, one at a time.
      std::size_t n = std::min(left, std::max<std::size_t>(1, kBufferBytes / entry));
      buffer.resize(n * entry);
      if (!file->read(at, buffer.data(), buffer.size())) {
        *failed = true;
        return false;
      }
      at += buffer.size();
      left -= n;
      pos = 0;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(buffer.data() + pos);
    key = buffer.data() + pos;
    // Put together byte by byte, so the host's byte order does not matter: 01 02 00 00 gives 513.
    recno = std::uint32_t{p[keyLength]} | std::uint32_t{p[keyLength + 1]} << 8 |
            std::uint32_t{p[keyLength + 2]} << 16 | std::uint32_t{p[keyLength + 3]} << 24;
    pos += entry;
    return true;
  }
};

KeyMerge::KeyMerge(const RunFile* file, const std::vector<KeyRun>& runs, Memory memory,
                   std::size_t keyLength)
    : keyLength_(keyLength) {
  for (const KeyRun& run : runs) {
    auto s = std::make_unique<Source>();
    s->order = sources_.size();
    s->file = file;
    s->at = run.offset;
    s->left = run.count;
    sources_.push_back(std::move(s));
  }
  auto s = std::make_unique<Source>();
  s->order = sources_.size();
  s->memory = memory;
  sources_.push_back(std::move(s));
  // Each source needs a current entry before it can be compared, so empty ones never enter the
  // heap.
  for (auto& source : sources_) {
    bool failed = false;
    if (source->advance(keyLength_, &failed)) heap_.push_back(source.get());
    if (failed) ok_ = false;
  }
  // Starts at the last parent, since leaves are heaps already: with 5 sources that is index 1.
  for (std::size_t i = heap_.size() / 2; i-- > 0;) siftDown(i);
}

// Defined here because Source is incomplete in the header, where unique_ptr could not delete it.
KeyMerge::~KeyMerge() = default;

bool KeyMerge::less(const Source& a, const Source& b) const {
  int c = std::memcmp(a.key, b.key, keyLength_);
  if (c != 0) return c < 0;
  return a.recno != b.recno ? a.recno < b.recno : a.order < b.order;
}

// Expects both subtrees of i to be heaps already; only the entry at i may be out of place.
void KeyMerge::siftDown(std::size_t i) {
  for (;;) {
    std::size_t l = 2 * i + 1, r = l + 1, m = i;
    if (l < heap_.size() && less(*heap_[l], *heap_[m])) m = l;
    if (r < heap_.size() && less(*heap_[r], *heap_[m])) m = r;
    if (m == i) return;
    std::swap(heap_[i], heap_[m]);
    i = m;
  }
}

bool KeyMerge::next(std::string_view* key, std::uint32_t* recno) {
  if (last_) {
    bool failed = false;
    if (!last_->advance(keyLength_, &failed)) {
      // last_ is still the front here, as the heap has not changed since it was handed out. A
      // source that has run out gives its place to the last one, which then sinks.
      heap_.front() = heap_.back();
      heap_.pop_back();
    }
    if (failed) ok_ = false;
    if (!heap_.empty()) siftDown(0);
    last_ = nullptr;
  }
  if (!ok_ || heap_.empty()) return false;
  last_ = heap_.front();
  *key = std::string_view(last_->key, keyLength_);
  *recno = last_->recno;
  return true;
}

}  // namespace table::cdx
