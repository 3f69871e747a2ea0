// The field positions of one table, each looked up by its name once: a run reads and writes the
// same fields of every record, and the table's own look-up by name upper-cases and hashes the
// name each time.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "import/log_fields.h"
#include "platform/table/work_area.h"
#include "platform/xbase/value.h"

namespace qsoimport {

// Whether `text` is plain ASCII, eight bytes at a time.
inline bool plainAscii(std::string_view text) {
  std::uint64_t bits = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    bits |= word;
  }
  for (; i < text.size(); ++i) bits |= static_cast<unsigned char>(text[i]);
  return (bits & 0x8080808080808080ull) == 0;
}

// Whether `bytes` are blanks only, eight at a time: the checked fields are mostly blank.
inline bool allBlanks(std::string_view bytes) {
  constexpr std::uint64_t kBlanks = 0x2020202020202020ull;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    if (word != kBlanks) return false;
  }
  for (; i < bytes.size(); ++i)
    if (bytes[i] != ' ') return false;
  return true;
}

class FieldPositions {
 public:
  // Forgets what was looked up; from now on positions are kept for `area` (null: none).
  void reset(const table::WorkArea* area);
  // The position of `name` in `area` (0 when it has none); looked up again for another table.
  // The recent names are told here, inline, where a literal's length is known.
  int operator()(const table::WorkArea& area, std::string_view name) {
    if (&area == area_) {
      const Recent& r = recentFor(name.data());
      if (r.at == name.data() && r.size == name.size()) {
        std::size_t i = 0;
        while (i < r.size && r.name[i] == name[i]) ++i;
        if (i == r.size) return r.pos;
      }
    }
    return lookUp(area, name);
  }
  // A field's position (0: none) and its descriptor (null: none).
  struct Slot {
    int pos = 0;
    const table::FieldDescriptor* info = nullptr;
  };
  // Field `field` of the output table, resolved at its first use after a reset.
  Slot slot(const table::WorkArea& area, LogField field) {
    if (&area == area_)
      if (const Resolved& r = resolved_[std::size_t(field)]; r.done) return r.slot;
    return resolve(area, field);
  }
  Slot slot(const table::WorkArea& area, std::string_view name);

  // The field by position when `area` has it, else by name (with the table's own error).
  xbase::Value get(const table::WorkArea& area, std::string_view name);
  xbase::Value get(const table::WorkArea& area, LogField field) {
    return getAt(area, slot(area, field), logFieldName(field));
  }
  void put(table::WorkArea& area, std::string_view name, const xbase::Value& value);
  void put(table::WorkArea& area, LogField field, const xbase::Value& value) {
    const Slot at = slot(area, field);
    if (value.isString() && putPlainText(area, at, value.asString())) return;
    putSlot(area, at, logFieldName(field), value);
  }
  // Field `at` of `area` set to `value`, as fieldPut sets it; plain ASCII text goes into a text
  // field as its bytes, which is what its encoding gives, and a whole number that fits a number
  // field without decimals, or a date into a date field, as the digits the encoding writes,
  // without the copies on the way.
  static void putAt(table::WorkArea& area, Slot at, const xbase::Value& value);
  // The same for text `text` written as its bytes, when field `at` is a text field and `text`
  // plain ASCII; false, nothing written, otherwise.
  static bool putPlainText(table::WorkArea& area, Slot at, std::string_view text) {
    if (!at.info || at.info->type != 'C' || !plainAscii(text)) return false;
    area.fieldPutRaw(at.pos, text);
    return true;
  }
  // Whether the field holds nothing (blank text, zero, an empty date, NIL), read from its stored
  // bytes where those tell: a blank-checked field is mostly blank, and decoding it costs more.
  bool blank(const table::WorkArea& area, std::string_view name);
  bool blank(const table::WorkArea& area, LogField field) {
    const Slot at = slot(area, field);
    // Text is blank exactly when its bytes are.
    if (at.info && at.info->type == 'C') return allBlanks(area.fieldBytes(at.pos));
    return blankAt(area, at, logFieldName(field));
  }
  // The text of text field `name` without trailing blanks into `out`, read from its stored bytes
  // when they are plain ASCII (which decode to themselves); false, `out` untouched, otherwise.
  bool plainText(const table::WorkArea& area, std::string_view name, std::string& out);
  bool plainText(const table::WorkArea& area, LogField field, std::string& out) {
    return plainTextAt(area, slot(area, field), out);
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Before the map, by where the name lies: the names are mostly the same literals every record.
  // A name is kept in the entry itself, so that telling it costs no call.
  struct Recent {
    const char* at = nullptr;
    std::size_t size = 0;
    std::array<char, 16> name{};
    int pos = 0;
  };
  static constexpr std::size_t kRecent = 256;  // the top 8 bits of the mixed address
  // Short literals lie side by side: the address is mixed so that neighbours part.
  Recent& recentFor(const char* at) {
    return recent_[(reinterpret_cast<std::uintptr_t>(at) * 0x9E3779B97F4A7C15ull) >> 56];
  }
  int lookUp(const table::WorkArea& area, std::string_view name);
  Slot resolve(const table::WorkArea& area, LogField field);
  // `name` only names the field in the table's error when it has none.
  static xbase::Value getAt(const table::WorkArea& area, Slot at, std::string_view name);
  static void putSlot(table::WorkArea& area, Slot at, std::string_view name,
                      const xbase::Value& value);
  static bool blankAt(const table::WorkArea& area, Slot at, std::string_view name);
  static bool plainTextAt(const table::WorkArea& area, Slot at, std::string& out);
  struct Resolved {
    Slot slot;
    bool done = false;
  };
  const table::WorkArea* area_ = nullptr;
  std::array<Resolved, std::size_t(LogField::kCount)> resolved_{};
  std::array<Recent, kRecent> recent_;
  std::unordered_map<std::string, int, Hash, std::equal_to<>> positions_;
};

}  // namespace qsoimport
