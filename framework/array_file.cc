#include "framework/array_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/os/file_ops.h"
#include "platform/os/low_file.h"
#include "platform/os/paths.h"
#include "platform/os/regular_file.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/date.h"
#include "platform/xbase/error.h"
#include "platform/xbase/strings.h"

namespace framework {

namespace {

// Type codes of the format.
enum Code : std::uint32_t {
  kNil = 0,
  kInteger = 1,
  kDate = 2,
  kFloat = 3,
  kArray = 5,
  kString = 7,
  kLogic = 8,
  kSymbol = 10,
  kCString = 17,
};

constexpr std::size_t kHeaderSize = 8;  // payload length and type code
constexpr const char* kSubsystem = "VELMAR";

void putU32(std::string& out, std::uint32_t n) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
}

std::uint32_t getU32(std::string_view bytes) {
  std::uint32_t n = 0;
  for (int i = 3; i >= 0; --i) n = (n << 8) | static_cast<unsigned char>(bytes[i]);
  return n;
}

// Raises a refused element; the element is written as NIL when the program goes on.
void refuse(std::string_view description) {
  xbase::Error error;
  error.kind = xbase::ErrorKind::kArgument;
  error.subsystem = kSubsystem;
  error.operation = "ARRAY2BIN";
  error.description = std::string(description);
  xbase::raise(std::move(error));
}

void writeBlock(const xbase::Array& array, int depth, std::string& out);

// Integers in plain digits; other numbers in as few digits as read back the same value, with a
// point, so the reader can tell the two apart.
std::string numberText(const xbase::Number& n) {
  char buffer[400];
  auto result =
      n.integer && std::isfinite(n.value)
          ? std::to_chars(buffer, buffer + sizeof buffer, n.value, std::chars_format::fixed, 0)
          : std::to_chars(buffer, buffer + sizeof buffer, n.value);
  std::string text(buffer, result.ptr);
  if (!n.integer && text.find_first_not_of("-0123456789") == std::string::npos) text += ".0";
  return text;
}

// Appends one element: its header and its payload.
void writeElement(const xbase::Value& value, int depth, std::string& out) {
  std::uint32_t code = kNil;
  std::string payload;
  switch (value.type()) {
    case xbase::ValueType::kNil:
      break;
    case xbase::ValueType::kLogic:
      code = kLogic;
      payload = value.asLogic() ? "T" : "F";
      break;
    case xbase::ValueType::kNumber: {
      double n = value.asNumber();
      if (value.number().integer && n >= std::numeric_limits<std::int32_t>::min() &&
          n <= std::numeric_limits<std::int32_t>::max() && n == std::trunc(n)) {
        code = kInteger;
        putU32(payload, static_cast<std::uint32_t>(static_cast<std::int32_t>(n)));
      } else {
        code = kFloat;
        payload = numberText(value.number());
      }
      break;
    }
    case xbase::ValueType::kString:
      code = kString;
      payload = xbase::utf8ToCp1252(value.asString());
      break;
    case xbase::ValueType::kDate:
      code = kDate;
      payload = xbase::DTOS(value.asDate());
      break;
    case xbase::ValueType::kSymbol:
      code = kSymbol;
      payload = xbase::utf8ToCp1252(value.asSymbol().str());
      break;
    case xbase::ValueType::kArray:
      if (depth >= kMaxArrayDepth) {
        refuse("Array nested too deeply can't be converted");
        break;
      }
      code = kArray;
      writeBlock(value.asArray(), depth + 1, payload);
      break;
    case xbase::ValueType::kObject:
      refuse("Array with object elements can't be converted");
      break;
    case xbase::ValueType::kCodeBlock:
      refuse("Array with codeblock elements can't be converted");
      break;
  }
  putU32(out, static_cast<std::uint32_t>(payload.size()));
  putU32(out, code);
  out += payload;
}

void writeBlock(const xbase::Array& array, int depth, std::string& out) {
  putU32(out, static_cast<std::uint32_t>(array.size()));
  for (const xbase::Value& element : array.items()) writeElement(element, depth, out);
}

// A block that does not follow the format.
struct Malformed {};

std::optional<double> parseFloat(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  text = xbase::trimRight(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double n = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
    return std::nullopt;
  return n;
}

// Digits after the point of a plain decimal text, so the number shows as it was written.
std::int16_t decimalsOf(std::string_view text) {
  std::size_t point = text.find('.');
  if (point == std::string_view::npos || text.find_first_of("eE") != std::string_view::npos)
    return 0;
  std::size_t digits = 0;
  for (char c : text.substr(point + 1)) digits += c >= '0' && c <= '9';
  return static_cast<std::int16_t>(std::min<std::size_t>(digits, 15));
}

// The value of a payload of any code but kArray.
xbase::Value readPayload(std::uint32_t code, std::string_view payload) {
  switch (code) {
    case kNil:
      return {};
    case kInteger:
      if (payload.size() != 4) throw Malformed{};
      return static_cast<std::int32_t>(getU32(payload));
    case kDate:
      return xbase::STOD(payload);
    case kFloat: {
      std::optional<double> n = parseFloat(payload);
      if (!n) throw Malformed{};
      bool integer = payload.find_first_not_of(" +-0123456789") == std::string_view::npos;
      return xbase::Number{*n, integer, 0, decimalsOf(payload)};
    }
    case kLogic:
      if (payload != "T" && payload != "F") throw Malformed{};
      return payload == "T";
    case kSymbol:
      return xbase::Symbol(xbase::cp1252ToUtf8(payload));
    case kCString:
      return xbase::cp1252ToUtf8(payload.substr(0, payload.find('\0')));
    default:  // kString and codes this format does not know
      return xbase::cp1252ToUtf8(payload);
  }
}

// Decodes `block` into `slot`, which holds the array from the moment its count is known, so a
// failure further on leaves what was decoded so far.
void readBlock(std::string_view block, int depth, xbase::Value& slot) {
  if (block.size() < 4) throw Malformed{};
  std::uint32_t count = getU32(block);
  std::string_view rest = block.substr(4);
  // Every element takes at least its header: a larger count cannot be true.
  if (count > rest.size() / kHeaderSize) throw Malformed{};
  xbase::Array array(count);
  slot = array;
  for (std::uint32_t i = 1; i <= count; ++i) {
    if (rest.size() < kHeaderSize) throw Malformed{};
    std::uint32_t length = getU32(rest);
    std::uint32_t code = getU32(rest.substr(4));
    rest.remove_prefix(kHeaderSize);
    if (length > rest.size()) throw Malformed{};
    std::string_view payload = rest.substr(0, length);
    if (code != kArray) {
      array.at(i) = readPayload(code, payload);
    } else {
      if (depth >= kMaxArrayDepth) throw Malformed{};
      readBlock(payload, depth + 1, array.at(i));
    }
    rest.remove_prefix(length);
  }
}

// Far beyond any array a window stores; a longer file is not read.
constexpr std::size_t kMaxArrayFile = std::size_t{64} << 20;

// The file whole; nothing when it cannot be opened. A folder, FIFO, device or an overlong file in
// its place is refused with its reason as a run-time error: a FIFO would hold the caller for
// ever, /dev/zero would be read without end.
std::optional<std::string> readWholeFile(std::string_view fileName) {
  const std::string path = os::resolvePath(fileName);
  if (path.empty()) return std::nullopt;
  std::optional<std::string> bytes = os::readRegularFile(path, kMaxArrayFile);
  if (bytes || (errno != EISDIR && errno != os::kNotRegularFile && errno != EFBIG)) return bytes;
  xbase::Error error;
  error.kind = xbase::ErrorKind::kOpenFailed;
  error.subsystem = kSubsystem;
  error.operation = "FILE2ARRAY";
  error.description = os::regularFileMessage(path, errno);
  xbase::raise(std::move(error), xbase::Value());
  return std::nullopt;
}

}  // namespace

std::string ARRAY2BIN(const xbase::Array& array) {
  std::string out;
  writeBlock(array, 1, out);
  return out;
}

xbase::Value BIN2ARRAY(std::string_view block) {
  xbase::Value result;
  try {
    readBlock(block, 1, result);
  } catch (const Malformed&) {
    xbase::Error error;
    error.kind = xbase::ErrorKind::kCorrupt;
    error.subsystem = kSubsystem;
    error.operation = "BIN2ARRAY";
    error.description = "Illegal binary array format";
    return xbase::raise(std::move(error), result);
  }
  return result;
}

bool ARRAY2FILE(std::string_view fileName, const xbase::Array& array) {
  std::string target = os::resolvePath(fileName);
  if (target.empty()) return false;
  std::string bytes(kArrayMagic);
  bytes += ARRAY2BIN(array);
  // Written beside the target and put in its place in one step, so a full disk or a crash never
  // leaves half an array file.
  std::string temporary = target + ".~" + std::to_string(::getpid());
  os::LowFile file = os::LowFile::create(temporary);
  bool written = file.isOpen() && file.write(bytes) == static_cast<std::int64_t>(bytes.size());
  written = file.isOpen() && file.close() && written;
  if (written && os::replaceFile(temporary, target, "") == 0) return true;
  os::deleteNativeFile(temporary);
  return false;
}

xbase::Value FILE2ARRAY(std::string_view fileName) {
  std::optional<std::string> bytes = readWholeFile(fileName);
  if (!bytes || !std::string_view(*bytes).starts_with(kArrayMagic)) return {};
  return BIN2ARRAY(std::string_view(*bytes).substr(kArrayMagic.size()));
}

}  // namespace framework
