#include "awards/evaluation_scan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <functional>
#include <numeric>
#include <utility>

#include "awards/evaluation_qso.h"
#include "platform/table/raw_scan.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/date.h"

namespace awards {
namespace {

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
      if (words_[n] == w && (width_ <= 16 || this->text(n) == text)) return n;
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
// Fields of at most 8 bytes together are looked up first by their bytes as one word in a small
// direct-mapped cache, the common case of a few distinct values met a million times.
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
    char* at = bytes_.data();
    for (const StoredField& f : fields_) at = std::copy_n(record.data() + f.offset, f.width, at);
    bool added = false;
    last_ = values_.number(bytes_, &added);
    if (added) decided_.push_back(kUnknown);
    if (packed_ && decided_[last_] != kUnknown) cache_[slotOf(word_)] = {word_, decided_[last_]};
    return decided_[last_];
  }
  // The bytes find() looked up last, when it returned kUnknown.
  std::string_view bytes() const { return bytes_; }
  void decide(std::uint32_t value) {
    decided_[last_] = value;
    if (packed_) cache_[slotOf(word_)] = {word_, value};
  }

 private:
  struct Cached {
    std::uint64_t word = 0;
    std::uint32_t value = kUnknown;
  };
  static std::size_t widthOf(const std::vector<StoredField>& fields) {
    std::size_t width = 0;
    for (const StoredField& f : fields) width += f.width;
    return width;
  }
  static std::size_t slotOf(std::uint64_t word) {
    return static_cast<std::size_t>((word * 0x9E3779B97F4A7C15ull) >> 54);
  }
  std::vector<StoredField> fields_;
  std::string bytes_;
  DistinctTexts values_;
  std::vector<std::uint32_t> decided_;
  std::uint32_t last_ = 0;
  bool packed_ = false;
  std::uint64_t word_ = 0;
  std::array<Cached, 1024> cache_{};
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

// Sorts `keys` ascending with `recnos` alongside, stably, so that equal keys keep their record
// order; only the low `bits` bits of a key may be set.
void radixSort(std::vector<std::uint64_t>& keys, std::vector<std::uint32_t>& recnos, int bits) {
  const int passes = std::max(1, (bits + 11) / 12);
  const int digit = (bits + passes - 1) / passes;
  const std::size_t buckets = std::size_t{1} << digit;
  std::vector<std::uint64_t> keysOut(keys.size());
  std::vector<std::uint32_t> recnosOut(recnos.size());
  std::vector<std::uint32_t> start(buckets);
  for (int shift = 0; shift < bits; shift += digit) {
    std::fill(start.begin(), start.end(), 0);
    for (std::uint64_t k : keys) ++start[(k >> shift) & (buckets - 1)];
    std::uint32_t at = 0;
    for (std::uint32_t& s : start) at += std::exchange(s, at);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const std::uint32_t to = start[(keys[i] >> shift) & (buckets - 1)]++;
      keysOut[to] = keys[i];
      recnosOut[to] = recnos[i];
    }
    keys.swap(keysOut);
    recnos.swap(recnosOut);
  }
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

// The sort key of a record: key field part, band part and class letter above the date code.
constexpr int kClassShift = kDateBits, kBandShift = kClassShift + 8, kKeyShift = kBandShift + 12;
constexpr std::uint64_t kDateMask = (std::uint64_t{1} << kDateBits) - 1;

}  // namespace

std::optional<table::GatheredKeys> gatherEvaluationKeys(table::WorkArea& log, EvaluationKey key,
                                                        bool lotw, const LogSelection& selection,
                                                        const table::OrderSpec& spec) {
  std::array<StoredField, kQsoFields> fields{};
  if (!locateFields(log, key, fields)) return std::nullopt;
  table::RawScan scan(log);
  if (!scan.ansi()) return std::nullopt;
  const std::uint32_t length = scan.recordLength();
  std::vector<std::pair<QsoField, FieldMemo>> tests;
  for (QsoField f : kTestableFields)
    if (testsField(selection, f)) tests.emplace_back(f, FieldMemo({fields[f]}, length));
  FieldMemo keyMemo({fields[kKey]}, length), bandMemo({fields[kBand]}, length),
      classMemo({fields[kEqsl], fields[kLotwState]}, length);
  const std::uint32_t dateFrom = selection.floor ? dateCode(xbase::DTOS(*selection.floor)) : 0;
  const std::uint32_t dateTo =
      selection.ceiling ? dateCode(xbase::DTOS(*selection.ceiling)) : 0xFFFFFFFF;

  const std::size_t keyWidth = fields[kKey].width, keyLength = keyWidth + 12;
  DistinctTexts keyParts(keyWidth), bandParts(3);
  std::vector<std::uint64_t> sortKeys;
  std::vector<std::uint32_t> recnos;
  sortKeys.reserve(log.lastRec());
  recnos.reserve(log.lastRec());
  StoredQso qso(fields);
  std::string part, decoded;
  // The value of a memo for the record, decided by `decide` on the QSO the first time.
  const auto value = [&](FieldMemo& memo, std::string_view record, const auto& decide) {
    std::uint32_t v = memo.find(record);
    if (v == FieldMemo::kUnknown) {
      qso.view(record);
      v = plainAscii(memo.bytes()) ? decide() : kDecoded;
      memo.decide(v);
    }
    return v;
  };
  while (scan.next()) {
    const std::string_view record = scan.record();
    const std::uint32_t date = dateCode(record.substr(fields[kDatum].offset, 8));
    if (date < dateFrom || date > dateTo) continue;
    bool plain = true, admitted = true;
    // Not a structured binding: clang 14 cannot capture one in a lambda.
    for (auto& test : tests) {
      const QsoField field = test.first;
      const std::uint32_t v = value(
          test.second, record, [&] { return admitsField(selection, field, qso) ? 0 : kRejected; });
      admitted = admitted && v != kRejected;
      plain = plain && v != kDecoded;
    }
    if (plain && !admitted) continue;
    const std::uint32_t keyPart = value(keyMemo, record, [&] {
      part.clear();
      appendKeyField(qso, key.upper, part);
      return keyParts.number(part);
    });
    const std::uint32_t bandPart = value(bandMemo, record, [&] {
      part.clear();
      appendBand(qso, part);
      return bandParts.number(part);
    });
    const std::uint32_t letter = value(
        classMemo, record, [&] { return static_cast<unsigned char>(classLetter(qso, lotw)); });
    std::uint64_t sortKey = std::uint64_t{keyPart} << kKeyShift |
                            std::uint64_t{bandPart} << kBandShift |
                            std::uint64_t{letter} << kClassShift | date;
    if (!plain || keyPart == kDecoded || bandPart == kDecoded || letter == kDecoded) {
      // As the table layer's build reads it.
      log.goTo(scan.recNo());
      if (spec.condition && !spec.condition(log.record())) continue;
      decoded = xbase::utf8ToCp1252(spec.key(log.record()).asString());
      decoded.resize(keyLength, ' ');
      const std::string_view k = decoded, dtos = k.substr(keyWidth + 4);
      if (dateCode(dtos) == 0 && dtos != "        ") return std::nullopt;
      sortKey = std::uint64_t{keyParts.number(k.substr(0, keyWidth))} << kKeyShift |
                std::uint64_t{bandParts.number(k.substr(keyWidth, 3))} << kBandShift |
                std::uint64_t{static_cast<unsigned char>(k[keyWidth + 3])} << kClassShift |
                dateCode(dtos);
    }
    if (keyParts.size() > (std::size_t{1} << (64 - kKeyShift)) ||
        bandParts.size() > (std::size_t{1} << (kKeyShift - kBandShift)))
      return std::nullopt;  // more distinct parts than the sort key holds
    sortKeys.push_back(sortKey);
    recnos.push_back(scan.recNo());
  }

  // In key order: by the parts' ranks in byte order, then by date, then by record.
  const std::vector<std::uint32_t> keyRank = keyParts.ranks(), bandRank = bandParts.ranks();
  std::array<std::uint32_t, 256> letterRank{};
  std::array<bool, 256> letters{};
  for (std::uint64_t k : sortKeys) letters[(k >> kClassShift) & 0xFF] = true;
  std::uint32_t letterCount = 0;
  for (std::size_t c = 0; c < 256; ++c)
    if (letters[c]) letterRank[c] = letterCount++;
  const std::uint64_t bandCount = std::max<std::size_t>(bandParts.size(), 1);
  for (std::uint64_t& k : sortKeys) {
    const std::uint64_t head =
        (std::uint64_t{keyRank[k >> kKeyShift]} * bandCount + bandRank[(k >> kBandShift) & 0xFFF]) *
            std::max<std::uint32_t>(letterCount, 1) +
        letterRank[(k >> kClassShift) & 0xFF];
    k = head << kDateBits | (k & kDateMask);
  }
  const std::uint64_t heads = std::uint64_t{std::max<std::size_t>(keyParts.size(), 1)} * bandCount *
                              std::max<std::uint32_t>(letterCount, 1);
  radixSort(sortKeys, recnos, kDateBits + std::bit_width(heads - 1));

  // Back from ranks to the parts' bytes, once for each head.
  std::vector<std::uint32_t> keyOfRank(keyRank.size()), bandOfRank(bandRank.size());
  for (std::uint32_t n = 0; n < keyRank.size(); ++n) keyOfRank[keyRank[n]] = n;
  for (std::uint32_t n = 0; n < bandRank.size(); ++n) bandOfRank[bandRank[n]] = n;
  std::array<char, 256> letterOfRank{};
  for (std::size_t c = 0; c < 256; ++c)
    if (letters[c]) letterOfRank[letterRank[c]] = static_cast<char>(c);
  table::GatheredKeys out;
  out.keys.resize(sortKeys.size() * keyLength);
  char* to = out.keys.data();
  std::string headText(keyLength - 8, ' ');
  std::uint64_t lastHead = ~std::uint64_t{0};
  for (std::uint64_t k : sortKeys) {
    if (const std::uint64_t head = k >> kDateBits; head != lastHead) {
      lastHead = head;
      const std::uint64_t letter = head % std::max<std::uint32_t>(letterCount, 1),
                          rest = head / std::max<std::uint32_t>(letterCount, 1);
      const std::string_view keyText = keyParts.text(keyOfRank[rest / bandCount]);
      const std::string_view bandText = bandParts.text(bandOfRank[rest % bandCount]);
      std::copy(keyText.begin(), keyText.end(), headText.begin());
      std::copy(bandText.begin(), bandText.end(), headText.begin() + keyWidth);
      headText[keyWidth + 3] = letterOfRank[letter];
    }
    std::memcpy(to, headText.data(), headText.size());
    putDtos(to + headText.size(), static_cast<std::uint32_t>(k & kDateMask));
    to += keyLength;
  }
  out.recnos = std::move(recnos);
  return out;
}

}  // namespace awards
