/*
 * Reads the stored bytes of records by their offset in the table file, bypassing the work area
 * once constructed. The constructor finds the run of records and tries to map it; gather and read
 * then use the view if there is one, else positioned reads on fd_.
 */
#include "platform/table/stored_records.h"

#include <sys/types.h>

#include <algorithm>

#include "internal/fd_io.h"
#include "internal/mapped_file.h"
#include "internal/table_file.h"
#include "platform/table/work_area.h"

namespace table {

StoredRecords::StoredRecords(WorkArea& area) : recordLength_(area.recordLength()) {
  area.skip(0);  // writes a changed record buffer
  TableFile& file = *area.file();
  ansi_ = file.codePage() == CodePage::kAnsi;
  const std::uint32_t count = file.recordCount();
  if (count == 0 || recordLength_ == 0) return;
  const TableFile::StoredRun run = file.storedRun(1, count);
  // fd_, first_ and count_ are set only past this point, when there is a run to read.
  if (run.fd < 0) return;
  fd_ = run.fd;
  first_ = run.offset;
  count_ = count;
  auto view = std::make_unique<MappedFile>();
  // A failed mapping is no error: view_ stays null and reads go through fd_.
  if (view->mapRange(fd_, static_cast<std::uint64_t>(first_), run.bytes)) view_ = std::move(view);
}

StoredRecords::~StoredRecords() = default;

// Fills out[0] to out[n - 1] with the byte at position `at` of n consecutive records; on false,
// out may be partly filled.
bool StoredRecords::gather(std::uint32_t first, std::uint32_t n, std::uint32_t at,
                           char* out) const {
  if (n == 0) return true;
  const auto offset = static_cast<off_t>(offsetOf(first) + at);
  if (view_) return view_->gather(out, offset, recordLength_, n);
  // Without the view: blocks of records read, their bytes picked.
  constexpr std::uint32_t kBlock = 256;
  std::unique_ptr<char[]> block(new char[std::size_t{kBlock} * recordLength_]);
  for (std::uint32_t done = 0; done < n;) {
    // The last block may be short: n = 600 is read as 256, 256 and 88 records.
    const std::uint32_t k = std::min(kBlock, n - done);
    if (!preadAll(fd_, block.get(), std::size_t{k} * recordLength_,
                  static_cast<off_t>(offsetOf(first + done))))
      return false;
    for (std::uint32_t i = 0; i < k; ++i)
      out[done + i] = block[std::size_t{i} * recordLength_ + at];
    done += k;
  }
  return true;
}

bool StoredRecords::read(std::uint32_t recno, char* out) const {
  const auto offset = static_cast<off_t>(offsetOf(recno));
  return view_ ? view_->copy(out, offset, recordLength_)
               : preadAll(fd_, out, recordLength_, offset);
}

// Only a hint for the mapped view; without one it does nothing.
void StoredRecords::prefetch(std::uint32_t recno) const {
  if (view_) view_->prefetch(static_cast<off_t>(offsetOf(recno)), recordLength_);
}

}  // namespace table
