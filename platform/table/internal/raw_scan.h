// A sequential scan over the stored records of the table a work area holds, in file order, for
// passes that test bytes rather than values (the log search). Text of tables marked with an OEM
// code page is converted to Windows-1252 byte for byte, so callers always see ANSI bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "internal/dbf_header.h"

namespace table {

class WorkArea;

// Windows-1252 bytes of text stored in `page` (one byte per byte; '?' where 1252 has no
// character).
std::string ansiBytes(std::string_view stored, CodePage page);

class RawScan {
 public:
  // REQUIRES: area.used() for the life of the scan. Writes the area's changed record first, as a
  // move does. The scan starts before record 1 and runs to the last record in the file when
  // next() reaches it (records appended meanwhile included).
  explicit RawScan(WorkArea& area);
  RawScan(const RawScan&) = delete;
  RawScan& operator=(const RawScan&) = delete;

  // Moves to the next record; false at the end of the file.
  bool next();

  std::uint32_t headerLength() const { return headerLength_; }
  std::uint32_t recordLength() const { return recordLength_; }
  // Position of field `pos` (1-based) in the record: 1 + the widths of the fields before it;
  // 0 outside the fields.
  std::uint32_t fieldOffset(int pos) const;

  // The current record: its number ((file position - header length) / record length + 1), its
  // bytes (deletion byte first, text fields in Windows-1252), and whether it is live (deletion
  // byte blank). Valid after next() returned true.
  std::uint32_t recNo() const { return recno_; }
  std::string_view record() const { return {record_.data(), record_.size()}; }
  bool live() const { return !record_.empty() && record_[0] == ' '; }
  // The bytes of field `pos` in the current record; empty outside the fields.
  std::string_view field(int pos) const;
  // The same as UTF-8 text.
  std::string text(int pos) const;

 private:
  WorkArea& area_;
  std::uint32_t headerLength_;
  std::uint32_t recordLength_;
  bool convert_;  // OEM table: text fields converted to 1252
  std::vector<const FieldDescriptor*> textFields_;
  std::uint32_t recno_ = 0;
  std::vector<char> record_;
};

}  // namespace table
