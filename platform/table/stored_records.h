// The records of a table as its file stores them, read by number on any thread: a pass that
// tests one byte of each record and formats a few of them whole reads no more than that, where a
// scan in blocks copies every record out of the file cache. The file is read mapped in memory
// (with pread where the system will not map it); another program that shrinks the file meanwhile
// makes the reads of the records it cut off fail, and nothing else.
#pragma once

#include <cstdint>
#include <memory>

namespace table {

class MappedFile;
class WorkArea;

class StoredRecords {
 public:
  // The records 1 .. count() the file holds now. Made on the area's thread, which writes the
  // area's changed record first; none when records are held for appending (count() 0). Nothing
  // of the table may be written while it is read (the caller holds it open and writes nothing).
  // REQUIRES: area.used() while the object lives.
  explicit StoredRecords(WorkArea& area);
  ~StoredRecords();
  StoredRecords(const StoredRecords&) = delete;
  StoredRecords& operator=(const StoredRecords&) = delete;

  std::uint32_t count() const { return count_; }
  std::uint32_t recordLength() const { return recordLength_; }
  // True when the text is stored in Windows-1252; else the bytes read are in the table's OEM
  // code page, as stored (ASCII bytes stand for themselves in both).
  bool ansi() const { return ansi_; }

  // The byte at `at` of each of the records first .. first + n - 1 into out[0 .. n - 1]. False on
  // a read failure. REQUIRES: 1 <= first, first + n - 1 <= count(), at < recordLength().
  bool gather(std::uint32_t first, std::uint32_t n, std::uint32_t at, char* out) const;
  // The bytes of record `recno` (recordLength(), deletion byte first) into `out`. False on a
  // read failure. REQUIRES: 1 <= recno <= count().
  bool read(std::uint32_t recno, char* out) const;
  // Asks the processor to bring record `recno` near, for a read soon: never waits.
  void prefetch(std::uint32_t recno) const;

 private:
  std::int64_t offsetOf(std::uint32_t recno) const {
    return first_ + std::int64_t{recno - 1} * recordLength_;
  }

  int fd_ = -1;
  std::int64_t first_ = 0;  // of record 1 in the file
  std::uint32_t recordLength_ = 0, count_ = 0;
  bool ansi_ = true;
  std::unique_ptr<MappedFile> view_;  // null where the system would not map the file
};

}  // namespace table
