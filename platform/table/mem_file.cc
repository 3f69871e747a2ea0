/*
 * Reads a memory-variable file whole and turns it into a list of named values. readMemFile opens,
 * sizes and reads the file, then hands the bytes to parseMemFile, which steps from header to value
 * and checks the bytes left before reading either. Damage is reported through the status and error
 * of the returned MemFile, so callers check the status before using find().
 */
#include "platform/table/mem_file.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "internal/memo_io.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/date.h"

namespace table {
namespace {

using xbase::ErrorKind;

constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kNameSize = 11;
constexpr std::size_t kTypeOffset = 11;
constexpr std::size_t kLengthOffset = 16;
constexpr std::size_t kDecimalsOffset = 17;
constexpr unsigned char kEnd = 0x1A;
constexpr unsigned char kLowestFirstByte = 65;  // lower first bytes mark another layout

double getLEDouble(const unsigned char* p) {
  std::uint64_t bits = 0;
  // Building the number from the highest byte down gives the same result on a machine of either
  // byte order.
  for (int i = 7; i >= 0; --i) bits = bits << 8 | p[i];
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only a-z are folded. Bytes of multi-byte UTF-8 characters pass unchanged, so accented
    // letters must match exactly.
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

MemFile failed(MemStatus status, const std::string& path, std::string description, int osCode = 0) {
  // The result is a fresh one, so variables parsed before the damage are not returned.
  MemFile result;
  result.status = status;
  result.error =
      memo_io::memoError(ErrorKind::kCorrupt, "read", path, std::move(description), osCode);
  return result;
}

}  // namespace

const xbase::Value* MemFile::find(std::string_view name) const {
  // When a name occurs twice, the first in file order wins. The pointer refers into this list and
  // lasts only as long as the entry does.
  for (const MemVariable& v : variables) {
    if (equalsIgnoringCase(v.name, name)) return &v.value;
  }
  return nullptr;
}

MemFile parseMemFile(std::string_view text, const std::string& path) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  // A file holding just the end mark also stops here, since 0x1A is 26 and below 65; it is not
  // read as an empty list.
  if (size == 0 || bytes[0] < kLowestFirstByte) {
    return failed(MemStatus::kNotThisLayout, path, "not a memory-variable file of this layout");
  }
  MemFile result;
  std::size_t pos = 0;
  while (true) {
    if (pos >= size) return failed(MemStatus::kFailed, path, "the file ends without its end mark");
    // The end mark is tested before the header size because it stands alone as one byte. Bytes
    // after it are ignored.
    if (bytes[pos] == kEnd) break;
    if (size - pos < kHeaderSize) {
      return failed(MemStatus::kFailed, path, "a variable header is cut short");
    }
    const unsigned char* header = bytes + pos;
    // A name that fills all 11 bytes without a NUL is accepted whole.
    std::size_t nameLength = 0;
    while (nameLength < kNameSize && header[nameLength] != 0) ++nameLength;
    if (nameLength == 0) return failed(MemStatus::kFailed, path, "a variable has no name");
    MemVariable variable;
    variable.name =
        xbase::cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(header), nameLength));
    // Clearing the high bit turns a stored 0xC3 into 0x43, 'C'.
    char type = static_cast<char>(header[kTypeOffset] & 0x7F);
    pos += kHeaderSize;
    std::size_t valueSize = 0;
    switch (type) {
      case 'C':
        // Low byte first: 0x2C followed by 0x01 gives 300.
        valueSize = header[kLengthOffset] | header[kLengthOffset + 1] << 8;
        break;
      case 'N':
      case 'D':
        valueSize = 8;
        break;
      case 'L':
        valueSize = 1;
        break;
      default:
        return failed(MemStatus::kFailed, path,
                      "variable " + variable.name + " has an unknown type");
    }
    // The header check above keeps pos at or below size, so this subtraction cannot wrap around.
    if (size - pos < valueSize) {
      return failed(MemStatus::kFailed, path, "the value of " + variable.name + " is cut short");
    }
    const unsigned char* value = bytes + pos;
    switch (type) {
      case 'C': {
        // The text ends at its first NUL or at the stated length, so a missing closing NUL does no
        // harm.
        std::size_t length = 0;
        while (length < valueSize && value[length] != 0) ++length;
        variable.value =
            xbase::cp1252ToUtf8(std::string_view(reinterpret_cast<const char*>(value), length));
        break;
      }
      case 'N': {
        xbase::Number number;
        number.value = getLEDouble(value);
        number.decimals = header[kDecimalsOffset];
        // With 0 decimals, 3.0 is an integer and 2.5 is not. Infinity equals its own truncation,
        // hence the separate finite test.
        number.integer = number.decimals == 0 && std::isfinite(number.value) &&
                         number.value == std::trunc(number.value);
        variable.value = number;
        break;
      }
      case 'D': {
        // Anything that is no day number of the years 1-9999 reads as the empty date.
        double day = getLEDouble(value);
        xbase::Date date;
        // The bound keeps llround within the range of its result type; NaN and infinity fail the
        // finite test.
        if (std::isfinite(day) && std::fabs(day) < 1e9) {
          date = xbase::Date::fromJulian(static_cast<std::int64_t>(std::llround(day)));
        }
        variable.value = date;
        break;
      }
      case 'L':
        variable.value = value[0] != 0;
        break;
    }
    pos += valueSize;
    result.variables.push_back(std::move(variable));
  }
  result.status = MemStatus::kOk;
  return result;
}

MemFile readMemFile(const std::string& path) {
  xbase::Error error;
  memo_io::FileHandle file = memo_io::openFile(path, true, &error);
  if (!file.isOpen()) {
    // The status keeps its default, kFailed, and the error from opening is passed on.
    MemFile result;
    result.error = error;
    return result;
  }
  auto size = memo_io::fileSize(file.fd());
  if (!size) return failed(MemStatus::kFailed, path, "cannot read the file size", errno);
  std::string bytes(*size, '\0');
  if (!memo_io::readExact(file.fd(), 0, bytes.data(), bytes.size())) {
    return failed(MemStatus::kFailed, path, "cannot read the file", errno);
  }
  return parseMemFile(bytes, path);
}

}  // namespace table
