// Index keys as the compact index stores and compares them: character keys are Windows-1252 bytes
// blank-padded to the key length; numeric keys are IEEE doubles made byte-sortable (big-endian,
// sign bit flipped for positives, every bit flipped for negatives); date keys are the Julian day
// number in that numeric form (0 for the empty date); date-time keys the Julian day plus the
// fraction of the day, in the same form. Keys compare byte-wise.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <cstring>

#include "platform/xbase/date.h"

namespace xbase {
class Value;
}

namespace table::cdx {

// A little-endian word with its bytes reversed, so that words compare as their bytes do.
inline std::uint64_t bigEndianOrder(std::uint64_t x) {
#if defined(__GNUC__)
  return __builtin_bswap64(x);
#else
  std::uint64_t r = 0;
  for (int i = 0; i < 8; ++i, x >>= 8) r = (r << 8) | (x & 0xFF);
  return r;
#endif
}

enum class KeyType : char { kCharacter = 'C', kNumeric = 'N', kDate = 'D', kDateTime = 'T' };

// The key type of a key expression's shape type ('N', 'D', 'T'; anything else is character).
KeyType keyTypeOfShape(char shapeType);

inline constexpr std::size_t kNumericKeyLength = 8;

// The byte a leaf's trail count stands for: blank for character keys, NUL for the others.
inline char trailByte(KeyType type) {
  return type == KeyType::kCharacter ? ' ' : '\0';
}

// 8 bytes whose byte order is the numbers' order; -0 is stored as 0.
std::string numberKey(double value);
// REQUIRES: key.size() == kNumericKeyLength.
double keyNumber(std::string_view key);
std::string dateKey(const xbase::Date& date);
xbase::Date keyDate(std::string_view key);
// `bytes` cut or blank-padded to `length`.
std::string characterKey(std::string_view bytes, std::size_t length);

// Compares the first value.size() bytes of `key` with `value` (a key that begins with the value
// compares equal): negative, 0 or positive. REQUIRES: value.size() <= key.size().
// Eight bytes at a time and without a library call: the comparisons of a binary search are most
// of a look-up or a key change, and keys near the sought one share long beginnings with it.
inline int comparePrefix(std::string_view key, std::string_view value) {
  const auto* a = reinterpret_cast<const unsigned char*>(key.data());
  const auto* b = reinterpret_cast<const unsigned char*>(value.data());
  const std::size_t n = value.size();
  auto words = [&](std::size_t at) {
    std::uint64_t x, y;
    std::memcpy(&x, a + at, 8);
    std::memcpy(&y, b + at, 8);
    if (x == y) return 0;
    if constexpr (std::endian::native == std::endian::little) {
      // The first differing byte is the lowest one: swapped, it decides as the highest.
      x = bigEndianOrder(x);
      y = bigEndianOrder(y);
    }
    return x < y ? -1 : 1;
  };
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8)
    if (int c = words(i)) return c;
  if (i == n) return 0;
  // The rest as the last eight bytes: those before it are equal, so the word decides as they do.
  if (n >= 8) return words(n - 8);
  for (; i < n; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return 0;
}

// The bytes a seek or scope compares for `value` on a tag of `type` and `keyLength`: text in
// Windows-1252 cut to the key length (not padded: a key that begins with it is a match), numbers
// and dates encoded whole. Text on a numeric or date tag is taken as raw key bytes, as the
// classic engines do. A date-time tag takes a date (its midnight) or a number of days (Julian day
// plus the fraction of the day). Empty for a value of another type (NIL, logic, ...).
std::optional<std::string> seekKey(const xbase::Value& value, KeyType type, std::size_t keyLength);
// The same into *out, whose room is used again (false, *out unspecified, when empty above).
bool seekKey(const xbase::Value& value, KeyType type, std::size_t keyLength, std::string* out);

}  // namespace table::cdx
