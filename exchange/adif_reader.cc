#include "exchange/adif_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "exchange/text_lines.h"
#include "platform/xbase/codepage.h"

namespace qsoimport {

namespace {

char upperAscii(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// A UTF-8 value cut by a byte length may end inside a character; that rest is dropped.
std::string_view wholeCharacters(std::string_view v) {
  std::size_t lead = v.size();
  int continuation = 0;
  while (lead > 0 && continuation < 4 && (static_cast<unsigned char>(v[lead - 1]) & 0xC0) == 0x80) {
    --lead;
    ++continuation;
  }
  if (lead == 0) return v.substr(0, 0);
  const auto c = static_cast<unsigned char>(v[lead - 1]);
  const int need = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  return need > continuation ? v.substr(0, lead - 1) : v;
}

// A record is read eight bytes at a time where it holds them: its heads, names and values are
// short, and a byte at a time costs a branch or a dependency each.
constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// The `n` (at most 8) bytes of `text` from `at`, the first in memory first; where the text holds
// eight bytes from there they are read as one word, and the bytes after the `n` are zero.
std::uint64_t wordAt(std::string_view text, std::size_t at, std::size_t n) {
  std::uint64_t word = 0;
  if (at + 8 <= text.size())
    std::memcpy(&word, text.data() + at, 8);
  else
    std::memcpy(&word, text.data() + at, n);
  if (n < 8) word &= kLittleEndian ? ~0ull >> (64 - 8 * n) : ~0ull << (64 - 8 * n);
  return word;
}

// Each zero byte of `word` as its high bit, exactly.
std::uint64_t zeroBytes(std::uint64_t word) {
  return ~(((word & ~kHigh) + ~kHigh) | word) & kHigh;
}

std::uint64_t bytesOf(std::uint64_t word, char c) {
  return zeroBytes(word ^ (kOnes * static_cast<unsigned char>(c)));
}

// The first position of `a` or `b` in `text` from `from` on; its size when there is none.
std::size_t findEither(std::string_view text, std::size_t from, char a, char b) {
  if constexpr (kLittleEndian)
    for (; from + 8 <= text.size(); from += 8) {
      const std::uint64_t word = wordAt(text, from, 8);
      if (const std::uint64_t hit = bytesOf(word, a) | bytesOf(word, b))
        return from + std::size_t(std::countr_zero(hit)) / 8;
    }
  for (; from < text.size(); ++from)
    if (text[from] == a || text[from] == b) return from;
  return text.size();
}

// `word` with its ASCII small letters made capitals.
std::uint64_t upperWord(std::uint64_t word) {
  const std::uint64_t low = word & ~kHigh;
  const std::uint64_t fromA = low + kOnes * (0x80 - 'a'), pastZ = low + kOnes * (0x80 - 'z' - 1);
  return word ^ ((fromA & ~pastZ & ~word & kHigh) >> 2);
}

// Value `raw` (the `size` bytes of `record` from `at`) into `out`, whose room is kept from record
// to record.
void valueText(std::string_view record, std::size_t at, std::size_t size, bool utf8,
               std::string& out) {
  std::uint64_t bits = 0, breaks = 0;
  for (std::size_t i = 0; i < size; i += 8) {
    const std::uint64_t word = wordAt(record, at + i, std::min<std::size_t>(8, size - i));
    bits |= word;
    breaks |= bytesOf(word, '\r') | bytesOf(word, '\n');
  }
  // Padding bytes are zero: no CR or LF among them.
  const std::string_view raw = record.substr(at, size);
  if (!(bits & kHigh))
    out.assign(raw);
  else
    out = utf8 ? std::string(wholeCharacters(raw)) : xbase::cp1252ToUtf8(raw);
  if (breaks) {
    std::erase(out, '\r');
    std::erase(out, '\n');
  }
}

bool blankOrTab(char c) {
  return c == ' ' || c == '\t';
}

// The `size` bytes of `record` from `at` as a tag's name into `name`: upper case, blanks and
// tabs left out.
void tagName(std::string_view record, std::size_t at, std::size_t size, std::string& name) {
  name.resize((size + 7) & ~std::size_t(7));  // whole words
  std::uint64_t blanks = 0;
  for (std::size_t i = 0; i < size; i += 8) {
    const std::uint64_t word = wordAt(record, at + i, std::min<std::size_t>(8, size - i));
    blanks |= bytesOf(word, ' ') | bytesOf(word, '\t');
    const std::uint64_t upper = upperWord(word);
    std::memcpy(name.data() + i, &upper, 8);
  }
  name.resize(size);
  if (blanks) std::erase_if(name, blankOrTab);
}

bool nameByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
         blankOrTab(c);
}

// The position of the ">" of the tag head that `record` holds at `at` (a "<" followed by a
// name, ":", a length and perhaps ":" and a type); npos when none begins there.
std::size_t headEnd(std::string_view record, std::size_t at) {
  std::size_t i = at + 1;
  const auto skip = [&](bool (*ok)(char)) {
    const std::size_t from = i;
    while (i < record.size() && ok(record[i])) ++i;
    return i > from;
  };
  if (!skip(nameByte) || i == record.size() || record[i] != ':') return std::string_view::npos;
  ++i;
  skip(blankOrTab);
  if (!skip([](char c) { return c >= '0' && c <= '9'; })) return std::string_view::npos;
  skip(blankOrTab);
  if (i < record.size() && record[i] == ':') {
    ++i;
    skip(nameByte);
  }
  return i < record.size() && record[i] == '>' ? i : std::string_view::npos;
}

// Whether what follows a value at `at` is what follows it in a file whose lengths are right:
// the next tag, a blank or a line end, or the record's end.
bool valueEndsAt(std::string_view record, std::size_t at) {
  return at == record.size() || record[at] == '<' || blankOrTab(record[at]) || record[at] == '\r' ||
         record[at] == '\n';
}

// The bytes of the first `count` UTF-8 characters of `record` from `at`; npos when the record
// ends before them.
std::size_t utf8Bytes(std::string_view record, std::size_t at, std::size_t count) {
  std::size_t end = at;
  for (; count > 0 && end < record.size(); --count) do
      ++end;
    while (end < record.size() && (static_cast<unsigned char>(record[end]) & 0xC0) == 0x80);
  return count == 0 ? end - at : std::string_view::npos;
}

// The size of the value of `length` bytes at `at`. A length that cannot be right, running past
// the record or ending inside the head of a tag after it (a file saved again in another
// encoding), ends the value at the first tag head inside it instead, so that no tag after it is
// lost; a value with "<" of a right length keeps them. In a UTF-8 file a length that ends the
// value inside its text, where the same number of characters ends it at a tag, a blank or a line
// end, was counted in characters, as some programs count it.
std::size_t valueSize(std::string_view record, std::size_t at, std::size_t length, bool utf8) {
  const std::size_t left = record.size() - at;
  if (utf8 && length < left && !valueEndsAt(record, at + length)) {
    const std::string_view bytes = record.substr(at, length);
    if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; })) {
      const std::size_t chars = utf8Bytes(record, at, length);
      if (chars != std::string_view::npos && valueEndsAt(record, at + chars)) return chars;
    }
  }
  if (length <= left) {
    const std::size_t last = record.substr(at, length).rfind('<');
    if (last == std::string_view::npos) return length;
    const std::size_t close = headEnd(record, at + last);
    if (close == std::string_view::npos || close < at + length) return length;
  }
  for (std::size_t p = at; (p = record.find('<', p)) != std::string_view::npos && p < at + left;
       ++p)
    if (headEnd(record, p) != std::string_view::npos) return p - at;
  return left;
}

// The tags of `record` into `tags`, its elements' strings reused.
void readTags(std::string_view record, bool utf8, std::vector<AdifTag>& tags) {
  std::size_t count = 0, p = 0;
  while (p < record.size() &&
         (record[p] == '<' || (p = record.find('<', p)) != std::string_view::npos)) {
    // The head up to the next ">"; a "<" before it means this one opened no tag. Each byte is
    // passed once: a run of "<" without ">" is read once.
    const std::size_t close = findEither(record, p + 1, '>', '<');
    if (close == record.size()) break;
    if (record[close] == '<') {
      p = close;
      continue;
    }
    const std::size_t begin = p + 1;
    p = close + 1;
    // The name up to the first ":", then the length's digits, blanks left out.
    const std::string_view head = record.substr(begin, close - begin);
    const std::size_t colon = findEither(head, 0, ':', ':');
    if (colon == head.size()) continue;
    std::size_t length = 0;
    for (char c : head.substr(colon + 1)) {
      if (c == ' ' || c == '\t') continue;
      if (c < '0' || c > '9') break;
      length = std::min<std::size_t>(length * 10 + std::size_t(c - '0'), record.size());
    }
    if (length == 0) continue;
    if (count == tags.size()) tags.emplace_back();
    AdifTag& tag = tags[count++];
    tagName(record, begin, colon, tag.name);
    const std::size_t size = valueSize(record, p, length, utf8);
    valueText(record, p, size, utf8, tag.value);
    p += size;
  }
  tags.resize(count);
}

}  // namespace

std::vector<AdifTag> adifTags(std::string_view record, bool utf8) {
  std::vector<AdifTag> tags;
  readTags(record, utf8, tags);
  return tags;
}

namespace {

// Calls `onText` with the text of each record of `file` (without its "<EOR>"), in file order,
// until it returns false.
template <typename OnText>
void forEachRecordText(std::string_view file, const OnText& onText) {
  std::size_t begin = 0, at = 0;
  // An end is "<EO" and "H>" or "R>" (any case). The two characters after a "<EO" cannot start
  // another one ("E", "O" are no "<"), so the search goes on behind them.
  while ((at = file.find('<', at)) != std::string_view::npos) {
    if (file.size() - at < 3 || upperAscii(file[at + 1]) != 'E' ||
        upperAscii(file[at + 2]) != 'O') {
      ++at;
      continue;
    }
    const std::size_t end = at + 5;
    at += 3;
    if (end > file.size() || file[end - 1] != '>') continue;
    const char kind = upperAscii(file[end - 2]);
    if (kind == 'H') {
      begin = end;
    } else if (kind == 'R') {
      if (!onText(file.substr(begin, at - 3 - begin))) return;
      begin = end;
    } else {
      continue;
    }
    at = end;
  }
}

// Batches of records read ahead, handed from the reading thread to the caller's and back, so
// that their vectors and strings keep their room.
class RecordsAhead {
 public:
  static constexpr std::size_t kRecordsABatch = 256, kBatches = 4;

  explicit RecordsAhead(std::string_view file) : file_(file) {
    for (std::size_t i = 0; i < kBatches; ++i) free_.push_back(&batches_[i]);
    reader_ = std::thread([this] { read(); });
  }
  RecordsAhead(const RecordsAhead&) = delete;
  RecordsAhead& operator=(const RecordsAhead&) = delete;
  ~RecordsAhead() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    reader_.join();
  }

  int deliver(const std::function<bool(const std::vector<AdifTag>&)>& onRecord) {
    int records = 0;
    for (;;) {
      Batch* batch = nullptr;
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !full_.empty() || done_; });
        if (full_.empty()) {
          if (failure_) std::rethrow_exception(failure_);
          return records;
        }
        batch = full_.front();
        full_.pop_front();
      }
      for (std::size_t i = 0; i < batch->count; ++i) {
        ++records;
        if (!onRecord(batch->records[i])) return records;
      }
      {
        std::lock_guard lock(mutex_);
        free_.push_back(batch);
      }
      changed_.notify_all();
    }
  }

 private:
  struct Batch {
    std::vector<std::vector<AdifTag>> records;
    std::size_t count = 0;
  };

  // A free batch, or null once the caller stopped.
  Batch* take() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !free_.empty() || stop_; });
    if (stop_) return nullptr;
    Batch* batch = free_.front();
    free_.pop_front();
    batch->count = 0;
    return batch;
  }

  void hand(Batch* batch) {
    {
      std::lock_guard lock(mutex_);
      full_.push_back(batch);
    }
    changed_.notify_all();
  }

  void read() {
    try {
      const bool utf8 = isUtf8(file_);
      Batch* batch = take();
      if (batch)
        forEachRecordText(file_, [&](std::string_view text) {
          if (batch->count == batch->records.size()) batch->records.emplace_back();
          readTags(text, utf8, batch->records[batch->count++]);
          if (batch->count < kRecordsABatch) return true;
          hand(batch);
          return (batch = take()) != nullptr;
        });
      if (batch && batch->count > 0) hand(batch);
    } catch (...) {
      std::lock_guard lock(mutex_);
      failure_ = std::current_exception();
    }
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    changed_.notify_all();
  }

  std::string_view file_;
  std::array<Batch, kBatches> batches_;
  std::mutex mutex_;
  std::condition_variable changed_;  // a batch was handed either way, or the run ends
  std::deque<Batch*> free_, full_;   // batches for the reader to fill, for the caller to take
  bool stop_ = false;                // the caller takes no more
  bool done_ = false;                // the reader has handed its last batch
  std::exception_ptr failure_;       // what ended the reader early
  std::thread reader_;
};

}  // namespace

int readAdifRecords(std::string_view file,
                    const std::function<bool(const std::vector<AdifTag>&)>& onRecord) {
  const bool utf8 = isUtf8(file);
  int records = 0;
  std::vector<AdifTag> tags;
  forEachRecordText(file, [&](std::string_view text) {
    ++records;
    readTags(text, utf8, tags);
    return onRecord(tags);
  });
  return records;
}

bool utf16ToUtf8(std::string& file) {
  if (file.size() < 2) return false;
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(file[at]); };
  const bool little = byte(0) == 0xFF && byte(1) == 0xFE;
  if (!little && !(byte(0) == 0xFE && byte(1) == 0xFF)) return false;
  const auto unit = [&](std::size_t at) -> char32_t {
    return little ? byte(at) | byte(at + 1) << 8 : byte(at) << 8 | byte(at + 1);
  };
  std::string out;
  out.reserve(file.size());
  for (std::size_t at = 2; at + 1 < file.size(); at += 2) {
    char32_t c = unit(at);
    if (c >= 0xD800 && c <= 0xDBFF && at + 3 < file.size() && unit(at + 2) >= 0xDC00 &&
        unit(at + 2) <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (unit(at + 2) - 0xDC00);
      at += 2;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    xbase::appendChar(out, c);
  }
  file = std::move(out);
  return true;
}

bool adifEndsInsideRecord(std::string_view file) {
  std::size_t tail = 0;
  for (std::size_t at = file.size(); at > 0 && (at = file.rfind('<', at - 1)) != file.npos;) {
    if (file.size() - at >= 5 && upperAscii(file[at + 1]) == 'E' &&
        upperAscii(file[at + 2]) == 'O' && file[at + 4] == '>' &&
        (upperAscii(file[at + 3]) == 'R' || upperAscii(file[at + 3]) == 'H')) {
      tail = at + 5;
      break;
    }
  }
  for (std::size_t p = tail; (p = file.find('<', p)) != file.npos; ++p)
    if (headEnd(file, p) != file.npos) return true;
  return false;
}

std::size_t& adifBytesToReadAhead() {
  static std::size_t bytes = std::size_t{1} << 20;
  return bytes;
}

int readAdifRecordsAhead(std::string_view file,
                         const std::function<bool(const std::vector<AdifTag>&)>& onRecord) {
  if (file.size() < adifBytesToReadAhead()) return readAdifRecords(file, onRecord);
  std::optional<RecordsAhead> ahead;
  try {
    ahead.emplace(file);
  } catch (const std::system_error&) {
    return readAdifRecords(file, onRecord);
  }
  return ahead->deliver(onRecord);
}

}  // namespace qsoimport
