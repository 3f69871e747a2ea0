#include "internal/structural_flag.h"

#include <fcntl.h>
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
  return ::pwrite(fd.get(), &wanted, 1, dbf::kTableFlagsOffset) == 1;
}

}  // namespace table
