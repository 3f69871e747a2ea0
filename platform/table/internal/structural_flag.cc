#include "internal/structural_flag.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "internal/bag.h"
#include "internal/dbf_format.h"
#include "internal/fd_io.h"
#include "platform/os/unique_fd.h"

namespace table {

bool syncStructuralFlag(const std::string& tablePath) {
  os::UniqueFd fd(::open(tablePath.c_str(), O_RDWR | O_CLOEXEC));
  if (fd.get() < 0) return false;
  char flags = 0;
  if (!preadAll(fd.get(), &flags, 1, dbf::kTableFlagsOffset)) return false;
  bool has = !structuralBagPath(tablePath).empty();
  char wanted = static_cast<char>(has ? flags | dbf::kStructuralIndexFlag
                                      : flags & ~dbf::kStructuralIndexFlag);
  if (wanted == flags) return true;
  // The byte pairs the table with its index and changes no data: the table keeps its time, or
  // it would look changed after its index was written and have that index thrown away.
  struct stat before {};
  if (::fstat(fd.get(), &before) != 0) return false;
  if (::pwrite(fd.get(), &wanted, 1, dbf::kTableFlagsOffset) != 1) return false;
  const timespec times[2] = {{0, UTIME_OMIT}, before.st_mtim};
  ::futimens(fd.get(), times);
  return true;
}

}  // namespace table
