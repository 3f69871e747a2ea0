/*
 * Translates one field between its bytes at record + f.offset and an xbase Value, choosing the
 * layout by the field's type letter and, for some types, its width. Text passes through
 * textFromFile() or textToFile(); a memo field holds just a block number, and its contents travel
 * through the MemoStore the caller passes in. No state is kept between calls, and errors leave
 * through raiseTableError(), which the code after each check relies on not to return.
 * encodeField() finishes its checks, and any memo write, before it changes the field, so a refused
 * value leaves the record as it was.
 */
#include "internal/field_codec.h"

#include <cmath>
#include <cstring>

#include "internal/dbf_format.h"
#include "internal/memo_store.h"
#include "platform/table/table_error.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/error.h"
#include "platform/xbase/numbers.h"

namespace table {
namespace {

// Any page but kOem437 becomes CP850; both callers deal with kAnsi before they come here.
xbase::OemPage oemPage(CodePage page) {
  return page == CodePage::kOem437 ? xbase::OemPage::kCp437 : xbase::OemPage::kCp850;
}

bool isBlank(const char* p, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (p[i] != ' ' && p[i] != '\0') return false;
  return true;
}

// Block 37 in a field 10 wide is stored as eight blanks and "37", block 0 as blanks alone. Ten
// characters hold any 32-bit number, as 4294967295 has ten digits.
void putMemoBlock(const FieldDescriptor& f, char* field, std::uint32_t block) {
  if (f.width == 4) {
    dbf::put32(reinterpret_cast<unsigned char*>(field), block);
    return;
  }
  std::memset(field, ' ', f.width);
  if (block == 0) return;
  std::string digits = std::to_string(block);
  std::memcpy(field + f.width - digits.size(), digits.data(), digits.size());
}

// A little-endian two's-complement integer of `width` (1-8) bytes.
std::int64_t binaryInteger(const unsigned char* p, std::uint32_t width) {
  std::uint64_t raw = 0;
  for (std::uint32_t i = width; i-- > 0;) raw = (raw << 8) | p[i];
  // Copies the sign bit into the unused upper bytes: FE FF at width 2 gives 0xFFFE, bit 15 is set,
  // and the result is -2. Width 8 has no upper bytes, and a shift by 64 would be undefined.
  if (width < 8 && (raw >> (8 * width - 1)) & 1) raw |= ~std::uint64_t{0} << (8 * width);
  return static_cast<std::int64_t>(raw);
}

// An I field with decimals holds its value times 10^decimals.
double scale(int decimals) {
  return std::pow(10.0, decimals);
}

xbase::Value numberValue(double v, const FieldDescriptor& f) {
  return xbase::Number{v, f.decimals == 0, static_cast<std::int16_t>(f.width),
                       static_cast<std::int16_t>(f.decimals)};
}

}  // namespace

// The loop variable is unsigned because a plain char may be signed, and a byte such as 0xE9 would
// then compare as negative and pass for ASCII. Empty text counts as ASCII.
bool plainAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

// Most fields hold nothing but ASCII, and a grid page or a scan converts thousands of them.
std::string textFromFile(std::string_view bytes, CodePage page) {
  if (plainAscii(bytes)) return std::string(bytes);
  if (page == CodePage::kAnsi) return xbase::cp1252ToUtf8(bytes);
  return xbase::oemToUtf8(bytes, oemPage(page));
}

std::string textToFile(std::string_view utf8, CodePage page) {
  if (plainAscii(utf8)) return std::string(utf8);
  if (page == CodePage::kAnsi) return xbase::utf8ToCp1252(utf8);
  return xbase::utf8ToOem(utf8, oemPage(page));
}

// B has two meanings told apart by width: 10 is a memo pointer, 8 a double. At other widths it is
// neither, and decodeField() and encodeField() treat it as raw bytes.
bool isMemoType(const FieldDescriptor& f) {
  return f.type == 'M' || f.type == 'G' || f.type == 'P' || f.type == 'W' ||
         (f.type == 'B' && f.width == 10);
}

std::optional<std::uint32_t> memoPointer(const FieldDescriptor& f, const char* record) {
  const char* p = record + f.offset;
  // Any four bytes make a valid number, so a binary pointer is never reported as damaged here.
  if (f.width == 4) return dbf::get32(reinterpret_cast<const unsigned char*>(p));
  std::uint64_t block = 0;
  for (std::uint32_t i = 0; i < f.width; ++i) {
    if (p[i] == ' ' || p[i] == '\0') continue;  // padding; some writers leave zero bytes
    if (p[i] < '0' || p[i] > '9') return std::nullopt;
    block = block * 10 + static_cast<std::uint64_t>(p[i] - '0');
    // Checked after each digit, so block stays within 32 bits before the next multiplication and
    // the 64-bit sum cannot overflow, however wide the field is.
    if (block > 0xFFFFFFFFu) return 0xFFFFFFFFu;  // beyond any file: the store refuses it
  }
  return static_cast<std::uint32_t>(block);
}

std::uint32_t memoBlock(const FieldDescriptor& f, const char* record) {
  return memoPointer(f, record).value_or(0);
}

// Reads eight bytes whatever f.width says: the day, then the milliseconds since midnight. 43200000
// ms, noon, adds 0.5.
double stampDays(const FieldDescriptor& f, const char* record) {
  const auto* u = reinterpret_cast<const unsigned char*>(record + f.offset);
  auto day = static_cast<std::int32_t>(dbf::get32(u));
  auto ms = static_cast<std::int32_t>(dbf::get32(u + 4));
  return static_cast<double>(day) + static_cast<double>(ms) / 86400000.0;
}

void blankField(const FieldDescriptor& f, char* record) {
  char* p = record + f.offset;
  // These types are read back as binary, where blanks would be a value: four blanks in a memo
  // pointer are 0x20202020, block 538976288.
  bool binary = f.type == 'I' || f.type == 'Y' || f.type == 'T' || f.type == '@' ||
                (f.type == 'B' && f.width == 8) || (isMemoType(f) && f.width == 4);
  std::memset(p, binary ? 0 : ' ', f.width);
}

xbase::Value decodeField(const FieldDescriptor& f, const char* record, CodePage page,
                         MemoStore* memo) {
  const char* p = record + f.offset;
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  switch (f.type) {
    case 'C':
    case 'V':
      return textFromFile(std::string_view(p, f.width), page);
    case 'N':
    case 'F': {
      if (isBlank(p, f.width)) return numberValue(0, f);
      return numberValue(xbase::VAL(std::string_view(p, f.width)), f);
    }
    case 'D':
      return xbase::STOD(std::string_view(p, f.width));
    case 'L':
      // Anything else, a blank or '?' included, reads as false.
      return *p == 'T' || *p == 't' || *p == 'Y' || *p == 'y';
    case 'I':
      return xbase::Number{static_cast<double>(binaryInteger(u, f.width)) / scale(f.decimals),
                           f.decimals == 0, 0, static_cast<std::int16_t>(f.decimals)};
    case 'Y': {
      // A signed 64-bit count of ten-thousandths, low half first: raw 12500 reads as 1.25.
      std::uint64_t raw = dbf::get32(u) | (std::uint64_t{dbf::get32(u + 4)} << 32);
      return xbase::Number{static_cast<double>(static_cast<std::int64_t>(raw)) / 10000.0, false, 0,
                           4};
    }
    case 'T':
    case '@':
      return xbase::Date::fromJulian(static_cast<std::int32_t>(dbf::get32(u)));
    case 'B':
      if (f.width == 8) {
        double d;
        // Copied rather than read through a pointer, as a field may start at an offset not aligned
        // for a double.
        std::memcpy(&d, p, 8);
        return d;
      }
      [[fallthrough]];
    default: {
      if (!isMemoType(f)) return std::string(p, f.width);
      std::optional<std::uint32_t> block = memoPointer(f, record);
      if (!block)
        raiseTableError({.kind = xbase::ErrorKind::kCorrupt,
                         .operation = "FIELD " + f.name,
                         .text = "damaged memo pointer: not a block number",
                         .subsystem = kMemoSubsystem});
      // Tested before the store is needed, so a record whose memos are empty decodes even when no
      // memo file is open.
      if (*block == 0) return std::string();
      if (!memo)
        raiseTableError({.kind = xbase::ErrorKind::kReadFailed,
                         .operation = "FIELD " + f.name,
                         .text = "memo file not open"});
      auto bytes = memo->read(*block);
      if (!bytes) {
        const xbase::Error& why = memo->lastError();
        // Passes on the store's own account of the failure; a generic kind or an empty description
        // is replaced, so that the caller still learns that a read failed.
        raiseTableError(
            {.kind =
                 why.kind == xbase::ErrorKind::kGeneric ? xbase::ErrorKind::kReadFailed : why.kind,
             .operation = "FIELD " + f.name,
             .text = why.description.empty() ? "memo block unreadable" : why.description,
             .file = why.fileName,
             .osCode = why.osCode,
             .subsystem = kMemoSubsystem});
      }
      if (f.type == 'M') return textFromFile(*bytes, page);
      return std::move(*bytes);  // pictures and blobs stay bytes
    }
  }
}

void encodeField(const FieldDescriptor& f, const xbase::Value& value, char* record, CodePage page,
                 MemoStore* memo) {
  char* p = record + f.offset;
  if (value.isNil()) {
    // Goes through the store with an empty string, so that it is handed the old block, and
    // therefore needs an open memo file. An empty or damaged pointer counts as block 0 and is
    // simply blanked.
    if (isMemoType(f) && memoBlock(f, record) != 0) {
      encodeField(f, std::string(), record, page, memo);
      return;
    }
    blankField(f, record);
    return;
  }
  auto wrongType = [&] {
    raiseTableError({.kind = xbase::ErrorKind::kTypeError,
                     .operation = "FIELD " + f.name,
                     .text = "Data Type Error",
                     .args = {value}});
  };
  switch (f.type) {
    case 'C':
    case 'V': {
      if (!value.isString()) wrongType();
      std::string bytes = textToFile(value.asString(), page);
      // Cut after conversion, so the width counts bytes of the code page: an e with an acute
      // accent is two bytes in UTF-8 but one in CP1252.
      std::size_t n = std::min<std::size_t>(bytes.size(), f.width);
      std::memcpy(p, bytes.data(), n);
      std::memset(p + n, ' ', f.width - n);
      return;
    }
    case 'N':
    case 'F': {
      if (!value.isNumber()) wrongType();
      std::string text = xbase::STR(value.asNumber(), static_cast<int>(f.width), f.decimals);
      // STR() fills the width with stars when the number does not fit. Looking for them before the
      // copy keeps the old bytes in place.
      if (text.find('*') != std::string::npos)
        raiseTableError({.kind = xbase::ErrorKind::kOverflow,
                         .operation = "FIELD " + f.name,
                         .text = "Data width error",
                         .args = {value}});
      std::memcpy(p, text.data(), f.width);
      return;
    }
    case 'D': {
      if (!value.isDate()) wrongType();
      std::string text = xbase::DTOS(value.asDate());
      std::memcpy(p, text.data(), 8);
      return;
    }
    case 'L':
      if (!value.isLogic()) wrongType();
      *p = value.asLogic() ? 'T' : 'F';
      return;
    case 'I': {
      if (!value.isNumber()) wrongType();
      // Rounded because the product may fall just short: 0.29 * 100 is 28.999999999999996 in a
      // double and must be stored as 29.
      double d = std::round(value.asNumber() * scale(f.decimals));
      double limit = std::ldexp(1.0, 8 * static_cast<int>(f.width) - 1);
      // Width 2 gives a limit of 32768 and so accepts -32768 to 32767. Written as a negated range
      // so that NaN, for which every comparison is false, is refused too.
      if (!(d >= -limit && d < limit))
        raiseTableError({.kind = xbase::ErrorKind::kOverflow,
                         .operation = "FIELD " + f.name,
                         .text = "Data width error",
                         .args = {value}});
      auto raw = static_cast<std::uint64_t>(static_cast<std::int64_t>(d));
      for (std::uint32_t i = 0; i < f.width; ++i) p[i] = static_cast<char>(raw >> (8 * i));
      return;
    }
    case 'Y': {
      if (!value.isNumber()) wrongType();
      double d = std::round(value.asNumber() * 10000.0);
      // Slightly below 2^63, about 9.223e18, so the conversion to a 64-bit integer is defined; NaN
      // fails the test as well.
      if (!(std::fabs(d) < 9.2e18))
        raiseTableError({.kind = xbase::ErrorKind::kOverflow,
                         .operation = "FIELD " + f.name,
                         .text = "Data width error",
                         .args = {value}});
      auto raw = static_cast<std::uint64_t>(static_cast<std::int64_t>(d));
      dbf::put32(reinterpret_cast<unsigned char*>(p), static_cast<std::uint32_t>(raw));
      dbf::put32(reinterpret_cast<unsigned char*>(p + 4), static_cast<std::uint32_t>(raw >> 32));
      return;
    }
    case 'T':
    case '@': {
      if (!value.isDate()) wrongType();
      // A Date supplies only the day, so the time half becomes zero, midnight, whatever it held
      // before.
      std::memset(p, 0, 8);
      dbf::put32(reinterpret_cast<unsigned char*>(p),
                 static_cast<std::uint32_t>(value.asDate().julian()));
      return;
    }
    case 'B':
      if (f.width == 8) {
        if (!value.isNumber()) wrongType();
        double d = value.asNumber();
        std::memcpy(p, &d, 8);
        return;
      }
      [[fallthrough]];
    default: {
      if (!value.isString()) wrongType();
      if (!isMemoType(f)) {  // hidden or unknown fields: raw bytes
        std::size_t n = std::min<std::size_t>(value.asString().size(), f.width);
        std::memcpy(p, value.asString().data(), n);
        std::memset(p + n, ' ', f.width - n);
        return;
      }
      if (!memo)
        raiseTableError({.kind = xbase::ErrorKind::kWriteFailed,
                         .operation = "FIELD " + f.name,
                         .text = "memo file not open"});
      bool text = f.type == 'M';
      std::string bytes = text ? textToFile(value.asString(), page) : value.asString();
      // The store gets the block held so far (0 when empty or damaged) and is told that every type
      // but M is binary. A DbtMemo refuses each write, so storing text in its memo fields ends in
      // the error below.
      auto block = memo->write(bytes, memoBlock(f, record), !text);
      if (!block)
        raiseTableError({.kind = xbase::ErrorKind::kWriteFailed,
                         .operation = "FIELD " + f.name,
                         .text = "memo file cannot be written"});
      // Last, so that a failed write leaves the field pointing at its former memo.
      putMemoBlock(f, p, *block);
      return;
    }
  }
}

}  // namespace table
