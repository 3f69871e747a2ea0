/*
 * Turns the leading bytes of a DBF file into a DbfHeader and a DbfHeader back into bytes. Parsing
 * checks the fixed 32 bytes first, then walks the descriptors while adding up field widths, and
 * accepts the result only if that sum and the terminator's position agree with the stored lengths.
 * For writing, layoutFields derives offsets and lengths from the field list, and buildDbfHeader
 * then emits them as they stand, so layout has to come before building whenever the fields have
 * changed.
 */
#include "internal/dbf_header.h"

#include <cstring>
#include <set>

#include "internal/dbf_format.h"
#include "platform/xbase/strings.h"
#include "platform/xbase/symbol.h"

namespace table {
namespace {

bool knownVersion(std::uint8_t v) {
  switch (v) {
    case dbf::kDbase3:
    case dbf::kDbase3Memo:
    case dbf::kDbase4Memo:
    case dbf::kFoxProMemo:
    case dbf::kVisualFoxPro:
    case dbf::kVisualFoxProAutoInc:
    case 0x32:  // Visual FoxPro with varchar/varbinary fields
    case 0x04:  // dBase IV without memo
    case 0xFB:  // FoxBASE
      return true;
    default:
      return false;
  }
}

// Decides whether the back link area exists. layoutFields counts it and buildDbfHeader appends it
// by this same test, so the computed header length and the bytes written stay equal.
bool isVisualFoxPro(std::uint8_t v) {
  return v == dbf::kVisualFoxPro || v == dbf::kVisualFoxProAutoInc || v == 0x32;
}

// Whether a width is possible for a type; foreign files are checked against it.
bool plausibleWidth(char type, std::uint32_t width, std::uint8_t decimals) {
  switch (type) {
    case 'C':
    case 'V':
    case '0':
      return width >= 1;
    case 'N':
    case 'F':
      return width >= 1 && width <= dbf::kMaxNumericWidth && decimals < width;
    case 'D':
      return width == 8;
    case 'L':
      return width == 1;
    case 'M':
    case 'G':
    case 'P':
    case 'W':
      return width == 10 || width == 4;
    case 'B':
      return width == 10 || width == 8;
    case 'I':  // other engines scale 1 to 8 bytes by the decimals
      return (width >= 1 && width <= 4) || width == 8;
    case 'T':
    case '@':
    case 'Y':
      return width == 8;
    default:
      return false;
  }
}

// The year is one byte counted from 1900, so 2024 is stored as 124. An empty date takes 1900 as
// its year, giving byte 0.
void putDate(unsigned char* p, xbase::Date d) {
  int y = 0, m = 0, day = 0;
  d.ymd(y, m, day);
  if (d.empty()) y = 1900;
  p[0] = static_cast<unsigned char>(y - 1900);
  p[1] = static_cast<unsigned char>(m);
  p[2] = static_cast<unsigned char>(day);
}

}  // namespace

CodePage DbfHeader::codePage() const {
  if (language == dbf::kLanguage437) return CodePage::kOem437;
  if (language == dbf::kLanguage850) return CodePage::kOem850;
  return CodePage::kAnsi;
}

bool DbfHeader::hasMemoFields() const {
  for (const auto& f : fields)
    if (f.type == 'M' || f.type == 'G' || f.type == 'P' || f.type == 'W' ||
        (f.type == 'B' && f.width == 10))
      return true;
  return false;
}

// parseDbfHeader passes stored names through the same symbolSpelling, which is why a plain
// comparison is enough here.
int DbfHeader::fieldIndex(std::string_view name) const {
  std::string upper = xbase::symbolSpelling(name);
  for (std::size_t i = 0; i < fields.size(); ++i)
    if (fields[i].name == upper) return static_cast<int>(i);
  return -1;
}

std::optional<DbfHeader> parseDbfHeader(std::string_view bytes, std::uint64_t fileSize,
                                        std::string* error) {
  auto fail = [&](std::string text) -> std::optional<DbfHeader> {
    if (error) *error = std::move(text);
    return std::nullopt;
  };
  if (bytes.size() < dbf::kHeaderSize || fileSize < dbf::kHeaderSize)
    return fail("file shorter than a table header");
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  DbfHeader h;
  h.version = p[dbf::kVersionOffset];
  if (!knownVersion(h.version)) return fail("unknown table version");
  h.lastUpdate = xbase::Date::fromYmd(1900 + p[1], p[2], p[3]);
  h.recordCount = dbf::get32(p + dbf::kRecordCountOffset);
  h.headerLength = dbf::get16(p + dbf::kHeaderLengthOffset);
  h.recordLength = dbf::get16(p + dbf::kRecordLengthOffset);
  h.tableFlags = p[dbf::kTableFlagsOffset];
  h.language = p[dbf::kLanguageOffset];
  if (h.headerLength < dbf::kHeaderSize + 1 || h.headerLength > fileSize)
    return fail("header length outside the file");
  if (h.recordLength < 1) return fail("record length 0");

  // Descriptors run up to the terminator, and never past the header or the bytes we hold.
  const std::size_t limit = std::min<std::size_t>(h.headerLength, bytes.size());
  // Byte 0 of a record is its deletion mark, so the first field starts at 1.
  std::uint32_t offset = 1;
  std::set<std::string> names;
  std::size_t pos = dbf::kHeaderSize;
  for (;; pos += dbf::kFieldDescriptorSize) {
    // This test must precede the read of p[pos]. The terminator needs only this one byte, so it is
    // looked for before a whole descriptor is required to fit.
    if (pos >= limit) return fail("field list without terminator");
    if (p[pos] == dbf::kFieldTerminator) break;
    if (pos + dbf::kFieldDescriptorSize > limit) return fail("field descriptor outside header");
    if (h.fields.size() == dbf::kMaxFields) return fail("too many fields");
    const unsigned char* d = p + pos;
    FieldDescriptor f;
    // The name may fill its area without a NUL, so the scan stops at 11 bytes and at most 10 of
    // them are kept.
    std::size_t n = 0;
    while (n < dbf::kFieldNameSize && d[n] != 0) ++n;
    f.name = xbase::symbolSpelling(
        std::string_view(reinterpret_cast<const char*>(d), std::min(n, dbf::kMaxFieldNameLength)));
    f.name.resize(xbase::trimRight(f.name).size());
    if (f.name.empty()) return fail("field without a name");
    f.type = static_cast<char>(d[dbf::kFieldTypeOffset]);
    f.width = d[dbf::kFieldLengthOffset];
    f.decimals = d[dbf::kFieldDecimalsOffset];
    // Length byte 44 with decimals byte 1 gives 44 + 256 = 300 characters.
    if (f.type == 'C') {  // the high byte of long character fields
      f.width += 256u * f.decimals;
      f.decimals = 0;
    } else if (f.type != 'N' && f.type != 'F' && f.type != 'I') {  // I: scaled integers
      f.decimals = 0;
    }
    if (!plausibleWidth(f.type, f.width, f.decimals))
      return fail("field " + f.name + " has an impossible type or width");
    // The hidden type '0' field takes no part in the duplicate check.
    if (f.type != '0' && !names.insert(f.name).second)
      return fail("duplicate field name " + f.name);
    f.offset = offset;
    offset += f.width;
    // Checked after each field, so the running offset stays within 16 bits before the next width
    // is added.
    if (offset > h.recordLength) return fail("fields overrun the record length");
    h.fields.push_back(std::move(f));
  }
  if (h.fields.empty()) return fail("table without fields");
  // Records would be read at wrong places. Writers end the field list with the terminator, often
  // a padding byte, and FoxPro's backlink area; more than that is not a header.
  if (offset != h.recordLength) return fail("record length disagrees with the fields");
  if (h.headerLength > pos + 1 + dbf::kVfpBacklinkSize + 1)
    return fail("header length disagrees with the fields");
  // Visual FoxPro's hidden null-flag field stays readable by position but is not a user field.
  if (!h.fields.empty() && h.fields.back().type == '0') h.fields.pop_back();
  return h;
}

// For a C field of 20 and an N field of 10, the offsets are 1 and 21, recordLength is 31 and
// headerLength 32 + 64 + 1 = 97, or 360 with the back link.
void layoutFields(DbfHeader& h) {
  std::uint32_t offset = 1;
  for (auto& f : h.fields) {
    f.offset = offset;
    offset += f.width;
  }
  h.recordLength = offset;
  h.headerLength =
      static_cast<std::uint32_t>(dbf::kHeaderSize + h.fields.size() * dbf::kFieldDescriptorSize +
                                 1 + (isVisualFoxPro(h.version) ? dbf::kVfpBacklinkSize : 0));
}

std::string buildFixedHeader(const DbfHeader& h) {
  std::string out(dbf::kHeaderSize, '\0');
  auto* p = reinterpret_cast<unsigned char*>(out.data());
  p[dbf::kVersionOffset] = h.version;
  putDate(p + dbf::kUpdateYearOffset, h.lastUpdate);
  dbf::put32(p + dbf::kRecordCountOffset, h.recordCount);
  // Both lengths have 16 bits in the format; a value above 65535 would lose its high bits here.
  dbf::put16(p + dbf::kHeaderLengthOffset, static_cast<std::uint16_t>(h.headerLength));
  dbf::put16(p + dbf::kRecordLengthOffset, static_cast<std::uint16_t>(h.recordLength));
  p[dbf::kTableFlagsOffset] = h.tableFlags;
  p[dbf::kLanguageOffset] = h.language;
  return out;
}

std::string buildDbfHeader(const DbfHeader& h) {
  std::string out = buildFixedHeader(h);
  for (const auto& f : h.fields) {
    unsigned char d[dbf::kFieldDescriptorSize] = {};
    // At most 10 characters are copied into the zeroed descriptor, so the name always ends in a
    // NUL.
    std::memcpy(d, f.name.data(), std::min(f.name.size(), dbf::kMaxFieldNameLength));
    d[dbf::kFieldTypeOffset] = static_cast<unsigned char>(f.type);
    dbf::put32(d + dbf::kFieldDisplacementOffset, f.offset);
    d[dbf::kFieldLengthOffset] = static_cast<unsigned char>(f.width & 0xFF);
    // The reverse of the split read by parseDbfHeader: width 300 becomes 44 and 1.
    d[dbf::kFieldDecimalsOffset] =
        static_cast<unsigned char>(f.type == 'C' ? f.width >> 8 : f.decimals);
    out.append(reinterpret_cast<const char*>(d), sizeof d);
  }
  out.push_back(static_cast<char>(dbf::kFieldTerminator));
  if (isVisualFoxPro(h.version)) out.append(dbf::kVfpBacklinkSize, '\0');
  // Pads with zeros up to a larger headerLength, so that records still begin where the header
  // says; a smaller one never cuts the output.
  out.resize(std::max<std::size_t>(out.size(), h.headerLength), '\0');
  return out;
}

}  // namespace table
