// The field positions of one table, each looked up by its name once: a run reads and writes the
// same fields of every record, and the table's own look-up by name upper-cases and hashes the
// name each time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/xbase/value.h"

namespace table {
class WorkArea;
}

namespace qsoimport {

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
  // The field by position when `area` has it, else by name (with the table's own error).
  xbase::Value get(const table::WorkArea& area, std::string_view name);
  void put(table::WorkArea& area, std::string_view name, const xbase::Value& value);
  // Field `pos` of `area` set to `value`, as fieldPut sets it; plain ASCII text goes into a text
  // field as its bytes, which is what its encoding gives, without the copies on the way.
  static void putAt(table::WorkArea& area, int pos, const xbase::Value& value);
  // The same for text `text` written as its bytes, when field `pos` is a text field and `text`
  // plain ASCII; false, nothing written, otherwise.
  static bool putPlainText(table::WorkArea& area, int pos, std::string_view text);
  // Whether the field holds nothing (blank text, zero, an empty date, NIL), read from its stored
  // bytes where those tell: a blank-checked field is mostly blank, and decoding it costs more.
  bool blank(const table::WorkArea& area, std::string_view name);
  // The text of text field `name` without trailing blanks into `out`, read from its stored bytes
  // when they are plain ASCII (which decode to themselves); false, `out` untouched, otherwise.
  bool plainText(const table::WorkArea& area, std::string_view name, std::string& out);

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
  const table::WorkArea* area_ = nullptr;
  std::array<Recent, kRecent> recent_;
  std::unordered_map<std::string, int, Hash, std::equal_to<>> positions_;
};

}  // namespace qsoimport
