// A sequential scan over the stored records of the table a work area holds, in file order and in
// large blocks, for passes that test bytes rather than values (the log search); and the bytes of
// single records by number, for the records an index pass names. Text of tables marked with an
// OEM code page is converted to Windows-1252 byte for byte, so callers always see ANSI bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace table {

class WorkArea;
struct FieldDescriptor;
struct BlockReadAhead;

class RawScan {
 public:
  // REQUIRES: area.used() for the life of the scan. Writes the area's changed record first, as a
  // move does. The scan starts before record 1 and runs to the last record in the file when
  // next() reaches it (records appended meanwhile included).
  explicit RawScan(WorkArea& area);
  ~RawScan();
  RawScan(const RawScan&) = delete;
  RawScan& operator=(const RawScan&) = delete;

  // Moves to the next record; false at the end of the file. Reads the file a block of records at
  // a time; a long scan reads the next block on a thread of its own while this one works through
  // the current block (the file itself only: the records cached are told on this thread).
  bool next();
  // Makes record `recno` current (a later next() goes on after it); false when the file has no
  // such record.
  bool read(std::uint32_t recno);

  std::uint32_t headerLength() const { return headerLength_; }
  std::uint32_t recordLength() const { return recordLength_; }
  // True when the table's text is stored in Windows-1252, as its index keys then are.
  bool ansi() const { return map_ == nullptr; }
  // Position of field `pos` (1-based) in the record: 1 + the widths of the fields before it;
  // 0 outside the fields.
  std::uint32_t fieldOffset(int pos) const;

  // The current record: its number ((file position - header length) / record length + 1), its
  // bytes (deletion byte first, text fields in Windows-1252), and whether it is live (deletion
  // byte blank). Valid after next() or read() returned true, until the next call of either.
  std::uint32_t recNo() const { return recno_; }
  std::string_view record() const { return current_; }
  bool live() const { return !current_.empty() && current_[0] == ' '; }
  // The bytes of the record `n` after the current one when the block in hand holds it, else
  // empty: what a pass that touches every record may have fetched into the cache ahead.
  std::string_view ahead(std::uint32_t n) const;
  // The bytes of field `pos` in the current record; empty outside the fields.
  std::string_view field(int pos) const;
  // The same as UTF-8 text.
  std::string text(int pos) const;

 private:
  void convert(char* record) const;
  // Reads the block from `recno` on into block_; its count, 0 at the end of the file.
  std::uint32_t readBlock(std::uint32_t recno);

  WorkArea& area_;
  std::uint32_t headerLength_;
  std::uint32_t recordLength_;
  const char* map_;  // OEM table: 256 bytes mapping stored bytes to 1252; null for ANSI
  std::vector<const FieldDescriptor*> textFields_;
  std::uint32_t recno_ = 0;
  std::vector<char> block_;  // records blockFirst_ .. blockFirst_ + blockCount_ - 1
  std::uint32_t blockFirst_ = 0;
  std::uint32_t blockCount_ = 0;
  std::string_view current_;               // the current record, inside block_
  std::uint32_t blocks_ = 0;               // blocks read by next() one after the other
  std::unique_ptr<BlockReadAhead> ahead_;  // from the second such block on, for a long scan
};

// The stored records first..last of the table a work area holds, read in blocks straight from
// its file on the scanning thread (the parts of a pass read side by side already): one part of a
// pass split over threads, each part scanned on a thread of the caller's. Made on the area's thread
// (which writes the area's changed record first); it neither reads nor tells the records the
// process caches, so no record of the table may be written until it ends (the caller holds the file
// lock and writes nothing).
class RangeScan {
 public:
  // The parts worth scanning side by side: one for each core this process may run on (more
  // would only take turns on them), at most `most`.
  static std::uint32_t partsSideBySide(std::uint32_t most);

  // Records past the end of the file are left out. A range that holds records not yet written to
  // the file (appends a work area of this process holds) is not scanned: stored() is false.
  // `writeChanged` false for the further parts of one pass, whose first part's scan wrote it.
  RangeScan(WorkArea& area, std::uint32_t first, std::uint32_t last, bool writeChanged = true);
  ~RangeScan();
  RangeScan(const RangeScan&) = delete;
  RangeScan& operator=(const RangeScan&) = delete;

  bool stored() const { return stored_; }
  // As RawScan's.
  bool ansi() const { return map_ == nullptr; }
  // Moves to the next record of the range; false at its end, on a read error or when !stored().
  bool next();
  // True once a read failed (the file lost records the range named, or the disk failed): the
  // scan then ended before the range did.
  bool failed() const { return failed_; }
  // As RawScan's, valid after next() returned true.
  std::uint32_t recNo() const { return recno_; }
  std::string_view record() const { return current_; }

 private:
  // Reads the block from `recno` on into block_; its count, 0 at the end of the range or on a
  // read error.
  std::uint32_t readBlock(std::uint32_t recno);

  int fd_ = -1;
  std::int64_t offset_ = 0;  // of record first_ in the file
  std::uint32_t recordLength_;
  std::uint32_t first_, last_ = 0, blockRecords_;
  bool stored_ = false, failed_ = false;
  const char* map_;                                                  // as RawScan's
  std::vector<std::pair<std::uint32_t, std::uint32_t>> textFields_;  // offset, width
  std::uint32_t recno_ = 0;
  std::vector<char> block_;
  std::uint32_t blockFirst_ = 0, blockCount_ = 0;
  std::string_view current_;
};

}  // namespace table
