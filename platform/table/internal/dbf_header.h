// The header of a DBF file: parsed from bytes read from a file of known size (every length, count
// and offset checked), and built for the files we write.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/field_descriptor.h"
#include "platform/xbase/date.h"

namespace table {

enum class CodePage { kAnsi, kOem437, kOem850 };

struct DbfHeader {
  std::uint8_t version = 0x03;
  xbase::Date lastUpdate;
  std::uint32_t recordCount = 0;  // as stored; the table file reconciles it with the file size
  std::uint32_t headerLength = 0;
  std::uint32_t recordLength = 1;
  std::uint8_t tableFlags = 0;
  std::uint8_t language = 0;
  std::vector<FieldDescriptor> fields;

  // How text in the table is encoded, from the language-driver byte: 437/850 marks are OEM,
  // everything else (1252 marks, unmarked) is Windows-1252.
  CodePage codePage() const;
  bool hasMemoFields() const;
  // 0-based index of the field, matched without regard to case; -1 when there is none.
  int fieldIndex(std::string_view name) const;
};

// Minimum bytes a parser needs before it knows the header length: the fixed part.
// parseDbfHeader is given the first min(fileSize, headerLength) bytes of the file.
//
// Parses a header. Returns nullopt and sets *error when the bytes do not describe a usable table
// of `fileSize` bytes: unknown version, a header or record length that the file cannot hold,
// more fields than the header has room for, a field of zero or impossible width, fields that
// overrun the record, duplicate names. Never reads outside `bytes`.
std::optional<DbfHeader> parseDbfHeader(std::string_view bytes, std::uint64_t fileSize,
                                        std::string* error);

// The header bytes (fixed part, descriptors, terminator; a VFP back link when the version asks
// for it). Field offsets are taken from the list; headerLength and recordLength are computed.
// REQUIRES: the fields are valid (create.h checks them).
std::string buildDbfHeader(const DbfHeader& header);

// Only the fixed part with count and date, for rewriting the first 32 bytes in place.
std::string buildFixedHeader(const DbfHeader& header);

// Sets offsets of the fields, recordLength and headerLength from the field list.
void layoutFields(DbfHeader& header);

}  // namespace table
