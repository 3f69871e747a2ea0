// Copies of records read by a scan (RawScan::record()), kept in the order given, for a pass that
// formats them later in another order. The memory comes in large chunks the kernel may back with
// huge pages: keeping a few hundred thousand records then costs a copy, not a page fault every
// few records.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace table {

class KeptRecords {
 public:
  // REQUIRES: recordLength > 0.
  explicit KeptRecords(std::uint32_t recordLength);
  ~KeptRecords();
  KeptRecords(const KeptRecords&) = delete;
  KeptRecords& operator=(const KeptRecords&) = delete;

  // Keeps a copy of `record`. REQUIRES: record.size() == recordLength.
  void keep(std::string_view record);
  std::uint32_t size() const { return size_; }
  std::uint32_t recordLength() const { return length_; }
  // The index-th record kept (0-based). REQUIRES: index < size().
  std::string_view operator[](std::uint32_t index) const;

 private:
  struct Free {
    void operator()(char* chunk) const;
  };
  std::uint32_t length_;
  std::uint32_t perChunk_;  // records per chunk
  std::uint32_t size_ = 0;
  std::vector<std::unique_ptr<char, Free>> chunks_;
};

}  // namespace table
