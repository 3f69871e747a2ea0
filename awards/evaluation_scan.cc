#include "awards/evaluation_scan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "awards/evaluation_qso.h"
#include "platform/os/release_beside.h"
#include "platform/table/raw_scan.h"
#include "platform/table/scan_parts.h"
#include "platform/table/side_by_side.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/date.h"

namespace awards {
namespace {

using table::onThreads;

// Numbers made room for without the zeroing pass of a vector's resize, so that the page faults of
// fresh memory fall on the threads that first write it rather than all on one.
template <typename T>
struct Unfilled : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = Unfilled<U>;
  };
  Unfilled() = default;
  template <typename U>
  Unfilled(const Unfilled<U>&) noexcept {}
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
using Words = std::vector<std::uint64_t, Unfilled<std::uint64_t>>;

// Where a field the rules read lies in the stored record; type 0 when the log has no such field.
struct StoredField {
  char type = 0;
  std::uint32_t offset = 0, width = 0;
};

// A number field as the table layer decodes it: blanks and NULs are 0, else VAL of the bytes.
double storedNumber(std::string_view bytes) {
  const bool blank =
      std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' ' || c == '\0'; });
  return blank ? 0 : xbase::VAL(bytes);
}

// A QSO as its stored bytes give it, for plain ASCII text (the bytes are then the decoded text),
// for the rules other than the date's.
class StoredQso {
 public:
  explicit StoredQso(const std::array<StoredField, kQsoFields>& fields) : fields_(fields) {}
  void view(std::string_view record) { record_ = record; }
  std::string_view bytes(QsoField f) const {
    return record_.substr(fields_[f].offset, fields_[f].width);
  }
  std::string_view text(QsoField f) const {
    return fields_[f].type == 'C' ? bytes(f) : std::string_view();
  }
  double number(QsoField f) const {
    const char type = fields_[f].type;
    return type == 'N' || type == 'F' ? storedNumber(bytes(f)) : 0;
  }

 private:
  const std::array<StoredField, kQsoFields>& fields_;
  std::string_view record_;
};

// Distinct byte strings of one width, numbered in order of first appearance. A look-up hashes
// and compares the first 16 bytes as two words, the rest (of wider strings) only on a match.
class DistinctTexts {
 public:
  explicit DistinctTexts(std::size_t width) : width_(width), slots_(256, 0) {}
  std::size_t size() const { return words_.size(); }
  std::string_view text(std::uint32_t number) const {
    return std::string_view(bytes_).substr(std::size_t{number} * width_, width_);
  }
  // The number of `text`, a new one when it is not known yet (*added then set).
  // REQUIRES: text.size() == the width.
  std::uint32_t number(std::string_view text, bool* added = nullptr) {
    const Words w = wordsOf(text);
    std::size_t slot = slotOf(w);
    for (; slots_[slot] != 0; slot = (slot + 1) & (slots_.size() - 1)) {
      const std::uint32_t n = slots_[slot] - 1;
      if (words_[n][0] == w[0] && words_[n][1] == w[1] && (width_ <= 16 || this->text(n) == text))
        return n;
    }
    if (added) *added = true;
    bytes_.append(text);
    words_.push_back(w);
    slots_[slot] = static_cast<std::uint32_t>(words_.size());
    if (2 * words_.size() > slots_.size()) grow();
    return static_cast<std::uint32_t>(words_.size() - 1);
  }
  // The place of each text (by number) in byte order.
  std::vector<std::uint32_t> ranks() const {
    std::vector<std::uint32_t> order(size()), rank(size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return text(a) < text(b); });
    for (std::uint32_t r = 0; r < order.size(); ++r) rank[order[r]] = r;
    return rank;
  }

 private:
  using Words = std::array<std::uint64_t, 2>;
  Words wordsOf(std::string_view text) const {
    Words w{};
    std::memcpy(w.data(), text.data(), std::min<std::size_t>(text.size(), sizeof w));
    return w;
  }
  std::size_t slotOf(const Words& w) const {
    const std::uint64_t h = (w[0] ^ (w[1] * 0x9E3779B97F4A7C15ull)) * 0xFF51AFD7ED558CCDull;
    return static_cast<std::size_t>(h >> 32) & (slots_.size() - 1);
  }
  void grow() {
    slots_.assign(slots_.size() * 2, 0);
    for (std::uint32_t n = 0; n < words_.size(); ++n) {
      std::size_t slot = slotOf(words_[n]);
      while (slots_[slot] != 0) slot = (slot + 1) & (slots_.size() - 1);
      slots_[slot] = n + 1;
    }
  }

  std::size_t width_;
  std::string bytes_;                 // the texts by number, back to back
  std::vector<Words> words_;          // their first 16 bytes, by number
  std::vector<std::uint32_t> slots_;  // open addressing: number + 1, 0 for free
};

// What the stored bytes of some fields make of a record, decided once for each distinct value.
// Fields of at most 8 bytes together are looked up first by their bytes as one word in a
// direct-mapped cache, the common case of a few distinct values met a million times; it grows
// with the distinct values (up to 64k slots), so that thousands of them still hit it.
class FieldMemo {
 public:
  static constexpr std::uint32_t kUnknown = 0xFFFFFFFF;
  FieldMemo(std::vector<StoredField> fields, std::uint32_t recordLength)
      : fields_(std::move(fields)), bytes_(widthOf(fields_), ' '), values_(bytes_.size()) {
    packed_ = bytes_.size() <= 8;
    for (const StoredField& f : fields_) packed_ = packed_ && f.offset + 8 <= recordLength;
  }
  // The value decided for the record's bytes of the fields: kUnknown the first time they are
  // met, when decide() must follow.
  std::uint32_t find(std::string_view record) {
    if (packed_) {
      word_ = 0;
      unsigned shift = 0;
      for (const StoredField& f : fields_) {
        std::uint64_t part;
        std::memcpy(&part, record.data() + f.offset, 8);
        if (f.width < 8) part &= (std::uint64_t{1} << (8 * f.width)) - 1;
        word_ |= part << shift;
        shift += 8 * f.width;
      }
      const Cached& c = cache_[slotOf(word_)];
      if (c.value != kUnknown && c.word == word_) return c.value;
    }
    return lookUp(record);
  }
  // find() for a memo of one field whose bytes are `word` as find() packs them: kUnknown also
  // where the cache does not hold them (find() on a record of those bytes then looks them up).
  std::uint32_t findWord(std::uint64_t word) const {
    const Cached& c = cache_[slotOf(word)];
    return packed_ && c.word == word ? c.value : kUnknown;
  }
  // The bytes find() looked up last, when it returned kUnknown.
  std::string_view bytes() const { return bytes_; }
  void decide(std::uint32_t value) {
    decided_[last_] = value;
    if (packed_) cache_[slotOf(word_)] = {word_, value};
  }

 private:
  // find() past the cache, kept out of line so that the cache's hit stays small enough to inline.
  [[gnu::noinline]] std::uint32_t lookUp(std::string_view record) {
    char* at = bytes_.data();
    for (const StoredField& f : fields_) at = std::copy_n(record.data() + f.offset, f.width, at);
    bool added = false;
    last_ = values_.number(bytes_, &added);
    if (added) {
      decided_.push_back(kUnknown);
      if (packed_ && 2 * decided_.size() > cache_.size() && cacheBits_ < kMaxCacheBits)
        cache_.assign(std::size_t{1} << ++cacheBits_, Cached{});
    }
    if (packed_ && decided_[last_] != kUnknown) cache_[slotOf(word_)] = {word_, decided_[last_]};
    return decided_[last_];
  }
  struct Cached {
    std::uint64_t word = 0;
    std::uint32_t value = kUnknown;
  };
  static std::size_t widthOf(const std::vector<StoredField>& fields) {
    std::size_t width = 0;
    for (const StoredField& f : fields) width += f.width;
    return width;
  }
  std::size_t slotOf(std::uint64_t word) const {
    return static_cast<std::size_t>((word * 0x9E3779B97F4A7C15ull) >> (64 - cacheBits_));
  }
  std::vector<StoredField> fields_;
  std::string bytes_;
  DistinctTexts values_;
  std::vector<std::uint32_t> decided_;
  std::uint32_t last_ = 0;
  bool packed_ = false;
  std::uint64_t word_ = 0;
  static constexpr int kMaxCacheBits = 16;
  int cacheBits_ = 10;
  std::vector<Cached> cache_ = std::vector<Cached>(std::size_t{1} << cacheBits_);
};

// A stored date as a number in the order of its DTOS text: 0 for what reads as the empty date
// (anything but eight digits of a valid day), else (year * 13 + month) * 32 + day.
constexpr int kDateBits = 22;  // (9999 * 13 + 12) * 32 + 31 < 2^22
std::uint32_t dateCode(std::string_view bytes) {
  if (bytes.size() != 8) return 0;
  std::uint64_t w;
  std::memcpy(&w, bytes.data(), 8);
  // Eight digits: every byte 0x30-0x39.
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull, kDigits = 0x3030303030303030ull;
  if ((w & kHigh) != kDigits || ((w + 0x0606060606060606ull) & kHigh) != kDigits) return 0;
  const auto digit = [&](int i) { return bytes[static_cast<std::size_t>(i)] - '0'; };
  const int year = digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3);
  const int month = digit(4) * 10 + digit(5), day = digit(6) * 10 + digit(7);
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || month < 1 || month > 12 || day < 1 ||
      (day > kDays[month - 1] && (month != 2 || day != 29 || !xbase::isLeapYear(year))))
    return 0;
  return static_cast<std::uint32_t>((year * 13 + month) * 32 + day);
}

// DTOS text of a date code.
void putDtos(char* out, std::uint32_t code) {
  if (code == 0) {
    std::memset(out, ' ', 8);
    return;
  }
  std::uint32_t parts[3] = {code / 32 / 13, code / 32 % 13, code % 32};
  const int widths[3] = {4, 2, 2};
  for (int p = 2, at = 8; p >= 0; --p)
    for (int i = 0; i < widths[p]; ++i, parts[p] /= 10)
      out[--at] = static_cast<char>('0' + parts[p] % 10);
}

// The DTOS texts of the date codes from `first` on, one for each of `texts`: the year and month
// written once for the codes of each month, only the day for each code.
void dtosTexts(std::uint32_t first, std::vector<std::array<char, 8>>& texts) {
  std::array<char, 8> month{};
  for (std::uint32_t d = 0; d < texts.size(); ++d) {
    const std::uint32_t code = first + d, day = code % 32;
    if (d == 0 || day == 0) putDtos(month.data(), code - day + 1);
    texts[d] = month;
    texts[d][6] = static_cast<char>('0' + day / 10);
    texts[d][7] = static_cast<char>('0' + day % 10);
    if (code == 0) texts[d].fill(' ');
  }
}

// Runs `first` here and `second` beside it on a thread of its own, or here before it when no
// thread can be had.
template <typename First, typename Second>
void sideBySide(const First& first, const Second& second) {
  std::thread other;
  try {
    other = std::thread(second);
  } catch (const std::system_error&) {
    second();
  }
  struct Join {
    std::thread& thread;
    ~Join() {
      if (thread.joinable()) thread.join();
    }
  } join{other};
  first();
}

// Runs `work` on a thread of its own until wait() (or the end of the scope), or here at once when
// no thread can be had.
class Beside {
 public:
  template <typename Work>
  explicit Beside(const Work& work) {
    try {
      thread_ = std::thread(work);
    } catch (const std::system_error&) {
      work();
    }
  }
  Beside(const Beside&) = delete;
  Beside& operator=(const Beside&) = delete;
  ~Beside() { wait(); }
  void wait() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

// Sorts keys[0, n) ascending with recnos[0, n) alongside, stably, so that equal keys keep their
// record order; only the low `bits` bits of a key may be set. The sorted pairs end in `keys` and
// `recnos`, which trade places with the spare arrays when an odd number of passes ran. A digit all
// keys share costs no pass.
void radixSort(std::uint64_t*& keys, std::uint32_t*& recnos, std::uint64_t*& spareKeys,
               std::uint32_t*& spareRecnos, std::size_t n, int bits) {
  const int passes = std::max(1, (bits + 11) / 12);
  const int digit = (bits + passes - 1) / passes;
  const std::size_t buckets = std::size_t{1} << digit;
  std::vector<std::uint32_t> counts(std::size_t(passes) * buckets, 0);
  for (std::size_t i = 0; i < n; ++i)
    for (int p = 0; p < passes; ++p)
      ++counts[p * buckets + ((keys[i] >> (p * digit)) & (buckets - 1))];
  for (int p = 0; p < passes; ++p) {
    std::uint32_t* start = counts.data() + p * buckets;
    if (std::find(start, start + buckets, n) != start + buckets) continue;
    std::uint32_t at = 0;
    for (std::size_t b = 0; b < buckets; ++b) at += std::exchange(start[b], at);
    const int shift = p * digit;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint32_t to = start[(keys[i] >> shift) & (buckets - 1)]++;
      spareKeys[to] = keys[i];
      spareRecnos[to] = recnos[i];
    }
    std::swap(keys, spareKeys);
    std::swap(recnos, spareRecnos);
  }
}

// The same for all of `keys` and `recnos`: a large log's two halves each on a thread of its own,
// then merged, those of the first half first among equal keys, as one stable sort has them.
void sortKeysWithRecords(Words& keys, std::vector<std::uint32_t>& recnos, int bits) {
  const std::size_t n = keys.size(), half = n >= recordsForTwoThreads() ? n / 2 : n;
  Words spareKeys(n);
  std::vector<std::uint32_t> spareRecnos(n);
  std::uint64_t *k1 = keys.data(), *s1 = spareKeys.data(), *k2 = k1 + half, *s2 = s1 + half;
  std::uint32_t *r1 = recnos.data(), *q1 = spareRecnos.data(), *r2 = r1 + half, *q2 = q1 + half;
  if (half == n) {
    radixSort(k1, r1, s1, q1, n, bits);
    if (k1 != keys.data()) {
      keys.swap(spareKeys);
      recnos.swap(spareRecnos);
    }
    return;
  }
  sideBySide([&] { radixSort(k1, r1, s1, q1, half, bits); },
             [&] { radixSort(k2, r2, s2, q2, n - half, bits); });
  // Merged into whichever arrays hold neither sorted half.
  std::uint64_t* outKeys = k1 == keys.data() ? spareKeys.data() : keys.data();
  std::uint32_t* outRecnos = k1 == keys.data() ? spareRecnos.data() : recnos.data();
  if ((k2 == keys.data() + half) != (k1 == keys.data())) {
    // The halves ended in different arrays: the second is moved beside the first.
    std::copy(k2, k2 + (n - half), k1 + half);
    std::copy(r2, r2 + (n - half), r1 + half);
    k2 = k1 + half;
    r2 = r1 + half;
  }
  std::size_t i = 0, j = 0, o = 0;
  while (i < half && j < n - half) {
    const bool second = k2[j] < k1[i];
    outKeys[o] = second ? k2[j] : k1[i];
    outRecnos[o++] = second ? r2[j++] : r1[i++];
  }
  for (; i < half; ++i, ++o) outKeys[o] = k1[i], outRecnos[o] = r1[i];
  for (; j < n - half; ++j, ++o) outKeys[o] = k2[j], outRecnos[o] = r2[j];
  if (outKeys != keys.data()) {
    keys.swap(spareKeys);
    recnos.swap(spareRecnos);
  }
}

// The entries of one head, entries[begin, end).
struct HeadGroup {
  std::uint64_t head;
  std::uint32_t begin, end;
};

// Puts each entry of `keys` (with `recnos` alongside) into `entries`, grouped by head in head
// order, as day << 32 | record, where split(key) gives head (below `heads`) and day; the
// groups that have entries, in head order. A large log is counted and placed in `parts` parts side
// by side, each into places of its own; the order inside a group is left to the caller's sort.
template <typename Split>
std::vector<HeadGroup> groupByHead(const Words& keys, const std::vector<std::uint32_t>& recnos,
                                   std::uint64_t heads, Words& entries, std::uint32_t parts,
                                   const Split& split) {
  const std::size_t n = keys.size();
  if (n < recordsForTwoThreads()) parts = 1;
  const auto from = [&](std::uint32_t p) { return n * p / parts; };
  std::vector<std::vector<std::uint32_t>> counts(parts);
  onThreads(parts, [&](std::uint32_t p) {
    counts[p].assign(heads, 0);
    for (std::size_t i = from(p); i < from(p + 1); ++i) ++counts[p][split(keys[i]).first];
  });
  std::vector<HeadGroup> groups;
  std::uint32_t at = 0;
  for (std::uint64_t h = 0; h < heads; ++h) {
    const std::uint32_t begin = at;
    // From here on each count holds where its part's next entry of the head goes.
    for (std::vector<std::uint32_t>& c : counts) at += std::exchange(c[h], at);
    if (at != begin) groups.push_back({h, begin, at});
  }
  onThreads(parts, [&](std::uint32_t p) {
    std::vector<std::uint32_t>& next = counts[p];
    for (std::size_t i = from(p); i < from(p + 1); ++i) {
      const auto [head, day] = split(keys[i]);
      entries[next[head]++] = std::uint64_t{day} << 32 | recnos[i];
    }
  });
  return groups;
}

// Sorts the entries of one group (day << 32 | record, the records ascending already) by day,
// keeping the records' order among equal days: short groups by insertion, long ones by their
// day's bytes (`dayBits` of them may be set), with `scratch` as room.
void sortGroup(std::uint64_t* begin, std::uint64_t* end, int dayBits,
               std::vector<std::uint64_t>& scratch) {
  const std::size_t n = static_cast<std::size_t>(end - begin);
  if (n <= 64) {
    for (std::uint64_t* i = begin + 1; i < end; ++i) {
      const std::uint64_t v = *i;
      std::uint64_t* j = i;
      for (; j > begin && *(j - 1) > v; --j) *j = *(j - 1);
      *j = v;
    }
    return;
  }
  if (scratch.size() < n) scratch.resize(n);
  std::uint64_t *from = begin, *to = scratch.data();
  for (int shift = 32; shift < 32 + dayBits; shift += 8) {
    std::array<std::uint32_t, 257> at{};
    for (const std::uint64_t* i = from; i != from + n; ++i) ++at[((*i >> shift) & 0xFF) + 1];
    if (std::find(at.begin() + 1, at.end(), n) != at.end()) continue;  // one digit for all
    for (std::size_t b = 1; b < at.size(); ++b) at[b] += at[b - 1];
    for (const std::uint64_t* i = from; i != from + n; ++i) to[at[(*i >> shift) & 0xFF]++] = *i;
    std::swap(from, to);
  }
  if (from != begin) std::copy(from, from + n, begin);
}

// Where each field lies; false when the layout is not one the stored bytes can be read for.
bool locateFields(table::WorkArea& log, EvaluationKey key,
                  std::array<StoredField, kQsoFields>& fields) {
  for (int f = 0; f < kQsoFields; ++f) {
    const table::FieldDescriptor* d =
        log.fieldInfo(log.fieldPos(qsoFieldName(static_cast<QsoField>(f), key.field)));
    if (!d) continue;
    if (std::string_view("CNFDL").find(d->type) == std::string_view::npos) return false;
    fields[f] = {d->type, d->offset, d->width};
  }
  const StoredField &band = fields[kBand], &datum = fields[kDatum];
  const table::FieldDescriptor* bandField = log.fieldInfo(log.fieldPos("BAND"));
  return fields[kKey].type == 'C' && band.type == 'N' && band.width == 3 &&
         bandField->decimals == 0 && datum.type == 'D' && datum.width == 8;
}

bool plainAscii(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Values a memo decides besides its own: the selection leaves the record out, or its text goes
// beyond ASCII and the record is read decoded.
constexpr std::uint32_t kRejected = 0xFFFFFFFE;
constexpr std::uint32_t kDecoded = 0xFFFFFFFD;

// The most parts a large log's records are scanned in, side by side.
constexpr std::uint32_t kScanParts = 4;

// The sort key of a record: key field part, band part and class letter above the date code.
constexpr int kClassShift = kDateBits, kBandShift = kClassShift + 8, kKeyShift = kBandShift + 12;
constexpr std::uint64_t kDateMask = (std::uint64_t{1} << kDateBits) - 1;

// Key fields of up to 8 bytes are kept as words of their bytes during the scan; kNoWord where the
// entry's key part is known already.
constexpr std::uint64_t kNoWord = ~std::uint64_t{0};
// The most distinct key and band parts the sort key holds.
constexpr std::size_t kMostKeyParts = std::size_t{1} << (64 - kKeyShift);
constexpr std::size_t kMostBandParts = std::size_t{1} << (kKeyShift - kBandShift);

// What every part of one gathering reads alike.
struct GatherRules {
  const std::array<StoredField, kQsoFields>& fields;
  bool upper, lotw;
  const LogSelection& selection;
  std::uint32_t length, dateFrom, dateTo;
  bool keyAsWord;
  std::uint64_t keyWordMask;
};

// The entries one part of the scan gathers, in record order, with numbers of its own for the key
// and band parts. An entry whose record must be read decoded is held with its record number only
// (in `decoded`), for the area's thread to fill in afterwards.
class GatheredPart {
 public:
  GatheredPart(const GatherRules& rules, std::size_t records)
      : keyParts(rules.fields[kKey].width),
        bandParts(3),
        rules_(rules),
        keyMemo_({rules.fields[kKey]}, rules.length),
        bandAndClassMemo_({rules.fields[kBand], rules.fields[kEqsl], rules.fields[kLotwState]},
                          rules.length),
        qso_(rules.fields) {
    for (QsoField f : kTestableFields)
      if (testsField(rules.selection, f))
        tests_.emplace_back(f, FieldMemo({rules.fields[f]}, rules.length));
    sortKeys.reserve(records);
    recnos.reserve(records);
    if (rules.keyAsWord) keyWords_.reserve(records);
  }

  // Gathers the records of `scan`; false when they have more distinct parts than the sort key
  // holds.
  template <typename Scan>
  bool gather(Scan& scan) {
    while (scan.next())
      if (!add(scan.record(), scan.recNo())) return false;
    return wordsLookedUp();
  }

  DistinctTexts keyParts, bandParts;
  Words sortKeys;
  std::vector<std::uint32_t> recnos;
  std::vector<std::uint32_t> decoded;  // the entries (by index) whose record is read decoded
  // Of the entries' sort keys as they are filled in: the class letters met, the earliest and the
  // latest date codes.
  std::array<bool, 256> letters{};
  std::uint32_t firstDate = kDateMask, lastDate = 0;
  void note(std::uint64_t key) {
    letters[(key >> kClassShift) & 0xFF] = true;
    firstDate = std::min(firstDate, static_cast<std::uint32_t>(key & kDateMask));
    lastDate = std::max(lastDate, static_cast<std::uint32_t>(key & kDateMask));
  }
  void note(const GatheredPart& part) {
    for (std::size_t c = 0; c < letters.size(); ++c) letters[c] = letters[c] || part.letters[c];
    firstDate = std::min(firstDate, part.firstDate);
    lastDate = std::max(lastDate, part.lastDate);
  }

 private:
  std::uint32_t keyNumber() {
    part_.clear();
    appendKeyField(qso_, rules_.upper, part_);
    return keyParts.number(part_);
  }
  // The value of a memo for the record, decided by `decide` on the QSO the first time.
  template <typename Decide>
  std::uint32_t value(FieldMemo& memo, std::string_view record, const Decide& decide) {
    std::uint32_t v = memo.find(record);
    if (v == FieldMemo::kUnknown) {
      qso_.view(record);
      v = plainAscii(memo.bytes()) ? decide() : kDecoded;
      memo.decide(v);
    }
    return v;
  }

  bool add(std::string_view record, std::uint32_t recno) {
    const StoredField& datum = rules_.fields[kDatum];
    const std::uint32_t date = dateCode(record.substr(datum.offset, 8));
    if (date < rules_.dateFrom || date > rules_.dateTo) return true;
    bool plain = true, admitted = true;
    // Not a structured binding: clang 14 cannot capture one in a lambda.
    for (auto& test : tests_) {
      const QsoField field = test.first;
      const std::uint32_t v = value(test.second, record, [&] {
        return admitsField(rules_.selection, field, qso_) ? 0 : kRejected;
      });
      admitted = admitted && v != kRejected;
      plain = plain && v != kDecoded;
    }
    if (plain && !admitted) return true;
    // A key field of plain ASCII read as a word waits for the pass after the scan.
    std::uint32_t keyPart = 0;
    std::uint64_t word = kNoWord;
    if (rules_.keyAsWord) {
      std::memcpy(&word, record.data() + rules_.fields[kKey].offset, sizeof word);
      word &= rules_.keyWordMask;
      if (word & 0x8080808080808080ull) {
        keyPart = kDecoded;
        word = kNoWord;
      }
    } else {
      keyPart = value(keyMemo_, record, [&] { return keyNumber(); });
    }
    // The band part above the class letter, as the sort key holds them.
    const std::uint32_t bandAndClass = value(bandAndClassMemo_, record, [&] {
      part_.clear();
      appendBand(qso_, part_);
      return bandParts.number(part_) << 8 |
             static_cast<unsigned char>(classLetter(qso_, rules_.lotw));
    });
    if (!plain || keyPart == kDecoded || bandAndClass == kDecoded) {
      decoded.push_back(static_cast<std::uint32_t>(sortKeys.size()));
      sortKeys.push_back(0);
      word = kNoWord;
    } else {
      sortKeys.push_back(std::uint64_t{keyPart} << kKeyShift |
                         std::uint64_t{bandAndClass} << kClassShift | date);
      note(sortKeys.back());
    }
    recnos.push_back(recno);
    if (rules_.keyAsWord) keyWords_.push_back(word);
    return keyParts.size() <= kMostKeyParts && bandParts.size() <= kMostBandParts;
  }

  // The key parts of the words: looked up after the scan rather than in it, whose stream of
  // records would push a table of thousands of keys out of the cache between two looks at one
  // entry.
  bool wordsLookedUp() {
    if (!rules_.keyAsWord) return true;
    const StoredField& key = rules_.fields[kKey];
    std::string stored(rules_.length, ' ');
    for (std::size_t i = 0; i < keyWords_.size(); ++i) {
      if (keyWords_[i] == kNoWord) continue;
      std::uint32_t number = keyMemo_.findWord(keyWords_[i]);
      if (number == FieldMemo::kUnknown) {
        std::memcpy(stored.data() + key.offset, &keyWords_[i], key.width);
        number = value(keyMemo_, stored, [&] { return keyNumber(); });
      }
      sortKeys[i] |= std::uint64_t{number} << kKeyShift;
    }
    keyWords_ = {};
    return keyParts.size() <= kMostKeyParts;
  }

  const GatherRules& rules_;
  FieldMemo keyMemo_, bandAndClassMemo_;
  std::vector<std::pair<QsoField, FieldMemo>> tests_;
  StoredQso qso_;
  std::string part_;
  Words keyWords_;
};

// Appends the entries of `parts` to `all`, in order, their key and band parts renumbered as `all`
// has them: the numbers here, the entries copied each part on a thread of its own.
void appendParts(GatheredPart& all, const std::vector<std::unique_ptr<GatheredPart>>& parts) {
  std::vector<std::vector<std::uint64_t>> keyOf(parts.size()), bandOf(parts.size());
  std::vector<std::size_t> base{all.sortKeys.size()};
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const GatheredPart& part = *parts[p];
    for (std::uint32_t n = 0; n < part.keyParts.size(); ++n)
      keyOf[p].push_back(std::uint64_t{all.keyParts.number(part.keyParts.text(n))} << kKeyShift);
    for (std::uint32_t n = 0; n < part.bandParts.size(); ++n)
      bandOf[p].push_back(std::uint64_t{all.bandParts.number(part.bandParts.text(n))}
                          << kBandShift);
    // The entries read decoded hold 0 until they are filled in.
    if (keyOf[p].empty()) keyOf[p].push_back(0);
    if (bandOf[p].empty()) bandOf[p].push_back(0);
    for (const std::uint32_t i : part.decoded)
      all.decoded.push_back(static_cast<std::uint32_t>(base.back() + i));
    all.note(part);
    base.push_back(base.back() + part.sortKeys.size());
  }
  all.sortKeys.resize(base.back());
  all.recnos.resize(base.back());
  constexpr std::uint64_t kBelowBand = (std::uint64_t{1} << kBandShift) - 1;
  onThreads(static_cast<std::uint32_t>(parts.size()), [&](std::uint32_t p) {
    const GatheredPart& part = *parts[p];
    std::uint64_t* to = all.sortKeys.data() + base[p];
    for (std::size_t i = 0; i < part.sortKeys.size(); ++i) {
      const std::uint64_t k = part.sortKeys[i];
      to[i] = keyOf[p][k >> kKeyShift] | bandOf[p][(k >> kBandShift) & 0xFFF] | (k & kBelowBand);
    }
    for (const std::uint32_t i : part.decoded) to[i] = 0;
    std::copy(part.recnos.begin(), part.recnos.end(), all.recnos.begin() + base[p]);
  });
}

}  // namespace

std::size_t& recordsForTwoThreads() {
  static std::size_t records = 100000;
  return records;
}

std::uint64_t& mostCountedHeads() {
  static std::uint64_t heads = ~std::uint64_t{0};
  return heads;
}

std::optional<table::GatheredKeys> gatherEvaluationKeys(table::WorkArea& log, EvaluationKey key,
                                                        bool lotw, const LogSelection& selection,
                                                        const table::OrderSpec& spec) {
  std::array<StoredField, kQsoFields> fields{};
  if (!locateFields(log, key, fields)) return std::nullopt;
  // A large log in parts of its records, each scanned on a thread of its own straight from the
  // file (a part a core, up to four: on four cores, four parts took least); the first part's
  // entries come first, as one scan has them.
  const std::uint32_t records = log.lastRec();
  std::optional<table::ScanParts> parts;
  parts.emplace(
      log, kScanParts, 1,
      static_cast<std::uint32_t>(std::min<std::size_t>(recordsForTwoThreads(), 0xFFFFFFFF)));
  if (parts->empty()) parts.reset();
  const std::uint32_t partCount = parts ? parts->size() : 1;
  std::optional<table::RawScan> scan;
  if (!parts) scan.emplace(log);
  if (!parts ? !scan->ansi() : !parts->scan(0).ansi()) return std::nullopt;
  const std::uint32_t length = log.recordLength();
  const StoredField& keyField = fields[kKey];
  const GatherRules rules{
      .fields = fields,
      .upper = key.upper,
      .lotw = lotw,
      .selection = selection,
      .length = length,
      .dateFrom = selection.floor ? dateCode(xbase::DTOS(*selection.floor)) : 0,
      .dateTo = selection.ceiling ? dateCode(xbase::DTOS(*selection.ceiling)) : 0xFFFFFFFF,
      .keyAsWord = keyField.width <= 8 && keyField.offset + 8 <= length,
      .keyWordMask =
          keyField.width >= 8 ? kNoWord : (std::uint64_t{1} << (8 * keyField.width)) - 1};
  const std::size_t keyWidth = keyField.width, keyLength = keyWidth + 12;

  GatheredPart all(rules, records);
  if (!parts) {
    const bool fits = all.gather(*scan);
    scan.reset();
    if (!fits) return std::nullopt;
  } else {
    std::vector<std::unique_ptr<GatheredPart>> rest;
    for (std::uint32_t p = 1; p < partCount; ++p)
      rest.push_back(std::make_unique<GatheredPart>(rules, records / partCount + 1));
    std::vector<char> fits(partCount, 1);
    parts->run([&](std::uint32_t p, table::RangeScan& range) {
      // A part whose reads failed leaves the build to the table layer, which reports them.
      fits[p] = (p == 0 ? all : *rest[p - 1]).gather(range) && !range.failed();
    });
    parts.reset();
    if (std::find(fits.begin(), fits.end(), 0) != fits.end()) return std::nullopt;
    appendParts(all, rest);
    // The parts' entries, copied into `all`, are about 12 bytes a record.
    os::releaseBeside(std::move(rest), std::size_t{records} * 12);
  }

  // The entries of records read decoded, as the table layer's build reads them.
  std::string decoded;
  bool dropped = false;
  for (const std::uint32_t i : all.decoded) {
    log.goTo(all.recnos[i]);
    if (spec.condition && !spec.condition(log.record())) {
      all.recnos[i] = 0;
      dropped = true;
      continue;
    }
    decoded = xbase::utf8ToCp1252(spec.key(log.record()).asString());
    decoded.resize(keyLength, ' ');
    const std::string_view k = decoded, dtos = k.substr(keyWidth + 4);
    if (dateCode(dtos) == 0 && dtos != "        ") return std::nullopt;
    all.sortKeys[i] = std::uint64_t{all.keyParts.number(k.substr(0, keyWidth))} << kKeyShift |
                      std::uint64_t{all.bandParts.number(k.substr(keyWidth, 3))} << kBandShift |
                      std::uint64_t{static_cast<unsigned char>(k[keyWidth + 3])} << kClassShift |
                      dateCode(dtos);
    all.note(all.sortKeys[i]);
  }
  if (all.keyParts.size() > kMostKeyParts || all.bandParts.size() > kMostBandParts)
    return std::nullopt;
  Words& sortKeys = all.sortKeys;
  std::vector<std::uint32_t>& recnos = all.recnos;
  if (dropped) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < recnos.size(); ++i)
      if (recnos[i] != 0) {
        sortKeys[kept] = sortKeys[i];
        recnos[kept++] = recnos[i];
      }
    sortKeys.resize(kept);
    recnos.resize(kept);
  }
  DistinctTexts& keyParts = all.keyParts;
  DistinctTexts& bandParts = all.bandParts;

  // The room for the key texts is made beside the sort: its fresh pages fault on a thread of
  // their own rather than here, between the sort and the writing.
  table::GatheredKeys out;
  const std::size_t keyBytes = recnos.size() * keyLength;
  Beside room([&out, keyBytes] { out.keys.resize(keyBytes); });

  // In key order: by the parts' ranks in byte order, then by date, then by record.
  const std::vector<std::uint32_t> keyRank = keyParts.ranks(), bandRank = bandParts.ranks();
  std::array<std::uint32_t, 256> letterRank{};
  const std::array<bool, 256>& letters = all.letters;
  // The dates enter the sort as their distance from the earliest: fewer bits, fewer passes.
  const std::uint32_t firstDate = sortKeys.empty() ? 0 : all.firstDate, lastDate = all.lastDate;
  const int dateBits = std::bit_width(lastDate - firstDate);
  const std::uint64_t dateMask = (std::uint64_t{1} << dateBits) - 1;
  std::uint32_t letterCount = 0;
  for (std::size_t c = 0; c < 256; ++c)
    if (letters[c]) letterRank[c] = letterCount++;
  const std::uint64_t bandCount = std::max<std::size_t>(bandParts.size(), 1);
  const std::uint64_t letterSpan = std::max<std::uint32_t>(letterCount, 1);
  const std::uint64_t heads =
      std::uint64_t{std::max<std::size_t>(keyParts.size(), 1)} * bandCount * letterSpan;
  // The head of a sort key: its parts' ranks, in key order.
  const auto headOf = [&](std::uint64_t k) {
    return (std::uint64_t{keyRank[k >> kKeyShift]} * bandCount +
            bandRank[(k >> kBandShift) & 0xFFF]) *
               letterSpan +
           letterRank[(k >> kClassShift) & 0xFF];
  };

  // Each entry as its date's distance from the earliest above its record (the pair that orders
  // the entries of one head), grouped by head in key order.
  Words entries(sortKeys.size());
  std::vector<HeadGroup> groups;
  // Heads few enough to count (the usual case: a few hundred entities on a dozen bands) are
  // counted out in one pass, each group then sorted on its own; others take the radix sort.
  const bool counted =
      heads <= std::min<std::uint64_t>(std::max<std::uint64_t>(sortKeys.size(), 1u << 16),
                                       mostCountedHeads());
  if (counted) {
    groups =
        groupByHead(sortKeys, recnos, heads, entries, table::RangeScan::partsSideBySide(kScanParts),
                    [&](std::uint64_t k) {
                      return std::pair{static_cast<std::uint32_t>(headOf(k)),
                                       static_cast<std::uint32_t>((k & kDateMask) - firstDate)};
                    });
  } else {
    for (std::uint64_t& k : sortKeys) k = headOf(k) << dateBits | ((k & kDateMask) - firstDate);
    sortKeysWithRecords(sortKeys, recnos, dateBits + std::bit_width(heads - 1));
    for (std::uint32_t i = 0; i < sortKeys.size(); ++i) {
      if (groups.empty() || groups.back().head != sortKeys[i] >> dateBits)
        groups.push_back({sortKeys[i] >> dateBits, i, i});
      groups.back().end = i + 1;
      entries[i] = (sortKeys[i] & dateMask) << 32 | recnos[i];
    }
  }
  const std::size_t sortBytes = sortKeys.capacity() * sizeof(std::uint64_t);
  os::releaseBeside(std::move(sortKeys), sortBytes);
  sortKeys = {};

  // Back from ranks to the parts' bytes.
  std::vector<std::uint32_t> keyOfRank(keyRank.size()), bandOfRank(bandRank.size());
  for (std::uint32_t n = 0; n < keyRank.size(); ++n) keyOfRank[keyRank[n]] = n;
  for (std::uint32_t n = 0; n < bandRank.size(); ++n) bandOfRank[bandRank[n]] = n;
  std::array<char, 256> letterOfRank{};
  for (std::size_t c = 0; c < 256; ++c)
    if (letters[c]) letterOfRank[letterRank[c]] = static_cast<char>(c);
  // The DTOS text of each date, made once where the dates span a few thousand days (met a
  // million times); written each time otherwise.
  std::vector<std::array<char, 8>> days(dateMask < (1u << 16) ? dateMask + 1 : 0);
  dtosTexts(firstDate, days);

  room.wait();
  // The keys of the groups from `first` to `last`, each written where it belongs.
  const auto write = [&](std::size_t first, std::size_t last) {
    std::string headText(keyLength - 8, ' ');
    std::vector<std::uint64_t> scratch;
    for (std::size_t g = first; g < last; ++g) {
      const HeadGroup& group = groups[g];
      const std::uint64_t rest = group.head / letterSpan;
      const std::string_view keyText = keyParts.text(keyOfRank[rest / bandCount]);
      const std::string_view bandText = bandParts.text(bandOfRank[rest % bandCount]);
      std::copy(keyText.begin(), keyText.end(), headText.begin());
      std::copy(bandText.begin(), bandText.end(), headText.begin() + keyWidth);
      headText[keyWidth + 3] = letterOfRank[group.head % letterSpan];
      char* to = out.keys.data() + std::size_t{group.begin} * keyLength;
      if (counted)
        sortGroup(entries.data() + group.begin, entries.data() + group.end, dateBits, scratch);
      // A head of 8 to 16 bytes (most key fields) as two words of fixed size, which overlap.
      const std::size_t headLength = headText.size();
      const bool twoWords = headLength >= 8 && headLength <= 16;
      for (std::uint32_t i = group.begin; i < group.end; ++i, to += keyLength) {
        if (twoWords) {
          std::memcpy(to, headText.data(), 8);
          std::memcpy(to + headLength - 8, headText.data() + headLength - 8, 8);
        } else {
          std::memcpy(to, headText.data(), headLength);
        }
        const auto day = static_cast<std::uint32_t>(entries[i] >> 32);
        recnos[i] = static_cast<std::uint32_t>(entries[i]);
        if (days.empty())
          putDtos(to + headText.size(), day + firstDate);
        else
          std::memcpy(to + headText.size(), days[day].data(), 8);
      }
    }
  };
  // A large log's groups in parts of about as many records, side by side (a part a core): each
  // part writes only its own keys, so the result is the same.
  const std::uint32_t writers =
      entries.size() >= recordsForTwoThreads() ? table::RangeScan::partsSideBySide(kScanParts) : 1;
  std::vector<std::size_t> bounds{0};
  for (std::uint32_t p = 1; p < writers; ++p)
    bounds.push_back(static_cast<std::size_t>(
        std::partition_point(
            groups.begin(), groups.end(),
            [&](const HeadGroup& g) { return g.end <= entries.size() * p / writers; }) -
        groups.begin()));
  bounds.push_back(groups.size());
  onThreads(writers, [&](std::uint32_t p) { write(bounds[p], bounds[p + 1]); });
  out.recnos = std::move(recnos);
  const std::size_t entryBytes = entries.capacity() * sizeof(std::uint64_t);
  os::releaseBeside(std::move(entries), entryBytes);
  return out;
}

}  // namespace awards
