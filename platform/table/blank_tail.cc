#include "platform/table/blank_tail.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "internal/dbf_format.h"
#include "internal/locks.h"
#include "platform/os/unique_fd.h"

namespace table {

long dropBlankTail(const std::string& nativePath, std::uint32_t keep) {
  os::UniqueFd fd(::open(nativePath.c_str(), O_RDWR | O_CLOEXEC));
  struct stat st;
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  // The hold ends when the descriptor closes.
  if (!Locks(fd.get()).lockOpen(true)) return 0;
  unsigned char header[12];
  if (::pread(fd.get(), header, sizeof header, 0) != sizeof header) return -1;
  const off_t headerLength = header[8] | header[9] << 8,
              recordLength = header[10] | header[11] << 8;
  if (recordLength == 0 || st.st_size < headerLength) return -1;
  const auto held = static_cast<std::uint32_t>((st.st_size - headerLength) / recordLength);
  const std::uint32_t counted =
      header[4] | header[5] << 8 | header[6] << 16 | static_cast<std::uint32_t>(header[7]) << 24;
  const std::uint32_t floor = std::max(keep, counted);
  std::string record(static_cast<std::size_t>(recordLength), '\0');
  std::uint32_t kept = held;
  for (; kept > floor; --kept) {
    const off_t at = headerLength + static_cast<off_t>(kept - 1) * recordLength;
    if (::pread(fd.get(), record.data(), record.size(), at) != recordLength) return -1;
    // The deletion flag of a live record, and every field blank (binary fields zero).
    if (record[0] != ' ' ||
        record.find_first_not_of(std::string_view(" \0", 2)) != std::string::npos)
      break;
  }
  // What follows the last whole record: nothing, the end-of-file mark, or a torn record (a
  // killed writer's piece of appends cut short), which no engine should take for a record.
  const off_t after = headerLength + static_cast<off_t>(held) * recordLength;
  char last = static_cast<char>(dbf::kEofMark);
  if (st.st_size == after + 1 && ::pread(fd.get(), &last, 1, after) != 1) return -1;
  const bool torn = counted <= held && (st.st_size > after + 1 ||
                                        (st.st_size == after + 1 && last != char(dbf::kEofMark)));
  if (kept == held && !torn) return 0;
  const off_t end = headerLength + static_cast<off_t>(kept) * recordLength;
  const char eof = static_cast<char>(dbf::kEofMark);
  if (::ftruncate(fd.get(), end) != 0 || ::pwrite(fd.get(), &eof, 1, end) != 1 ||
      ::fdatasync(fd.get()) != 0)
    return -1;
  return static_cast<long>(held - kept);
}

}  // namespace table
