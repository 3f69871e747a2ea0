/*
 * Turns numbers, dates and text into key bytes that compare byte by byte in value order, and
 * numeric and date keys back into values. Dates pass through the numeric form as Julian days, so
 * numberKey and keyNumber must stay exact inverses. Seek values go through the same encoders,
 * except text, which stays unpadded.
 */
#include "internal/cdx_key.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/xbase/codepage.h"
#include "platform/xbase/value.h"

namespace table::cdx {

KeyType keyTypeOfShape(char shapeType) {
  switch (shapeType) {
    case 'N':
      return KeyType::kNumeric;
    case 'D':
      return KeyType::kDate;
    case 'T':
      return KeyType::kDateTime;
    default:
      return KeyType::kCharacter;
  }
}

std::string numberKey(double value) {
  if (value == 0) value = 0;  // -0 sorts with 0
  std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  // For example, 1.0 (3FF0...) becomes BFF0..., while -1.0 (BFF0...) becomes 400F FFFF... and -2.0
  // (C000...) 3FFF FFFF..., so -2 < -1 < 1 byte-wise.
  bits = (bits & (std::uint64_t{1} << 63)) ? ~bits : bits | (std::uint64_t{1} << 63);
  std::string key(kNumericKeyLength, '\0');
  for (std::size_t i = 0; i < kNumericKeyLength; ++i)
    key[i] = static_cast<char>(bits >> (56 - 8 * i));
  return key;
}

double keyNumber(std::string_view key) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < kNumericKeyLength; ++i)
    bits = (bits << 8) | static_cast<unsigned char>(key[i]);
  // A set top bit marks a number that was not negative, the reverse of the IEEE sign.
  bits = (bits & (std::uint64_t{1} << 63)) ? bits & ~(std::uint64_t{1} << 63) : ~bits;
  return std::bit_cast<double>(bits);
}

std::string dateKey(const xbase::Date& date) {
  return numberKey(static_cast<double>(date.julian()));
}

xbase::Date keyDate(std::string_view key) {
  // The cast drops a fraction of the day: 2451545.75 gives day 2451545.
  return xbase::Date::fromJulian(static_cast<std::int64_t>(keyNumber(key)));
}

std::string characterKey(std::string_view bytes, std::size_t length) {
  std::string key(bytes.substr(0, length));
  key.resize(length, ' ');
  return key;
}

bool seekKey(const xbase::Value& value, KeyType type, std::size_t keyLength, std::string* out) {
  if (value.isString()) {
    // Seeks are mostly plain ASCII, the same bytes in both encodings: no conversion needed.
    const std::string& text = value.asString();
    const std::size_t most = std::min(text.size(), keyLength);
    std::size_t ascii = 0;
    // Eight bytes at a time while none has its high bit set.
    for (std::uint64_t word; ascii + 8 <= most; ascii += 8) {
      std::memcpy(&word, text.data() + ascii, 8);
      if (word & 0x8080808080808080ull) break;
    }
    while (ascii < most && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
    // Bytes past keyLength are cut anyway, so they need no check.
    if (ascii == text.size() || ascii == keyLength) {
      out->assign(text, 0, ascii);
      return true;
    }
    *out = xbase::utf8ToCp1252(text);
    // Cut only after conversion, as characters shrink: with keyLength 4, "abcé" is five UTF-8
    // bytes but four here.
    if (out->size() > keyLength) out->resize(keyLength);
    return true;
  }
  if (value.isNumber() && type == KeyType::kNumeric) {
    *out = numberKey(value.asNumber());
  } else if (value.isDate() && (type == KeyType::kDate || type == KeyType::kDateTime)) {
    *out = dateKey(value.asDate());
  } else if (value.isNumber() && type == KeyType::kDateTime) {
    *out = numberKey(value.asNumber());
  } else {
    return false;
  }
  return true;
}

std::optional<std::string> seekKey(const xbase::Value& value, KeyType type, std::size_t keyLength) {
  std::string key;
  if (!seekKey(value, type, keyLength, &key)) return std::nullopt;
  return key;
}

}  // namespace table::cdx
