#include "lists/list_file.h"

#include <cerrno>

#include "platform/os/regular_file.h"

namespace lists {

std::optional<std::string> readListFile(const std::string& path, std::string& refusal) {
  refusal.clear();
  if (path.empty()) return std::nullopt;
  std::optional<std::string> text = os::readRegularFile(path, kMaxListFile);
  if (!text && errno != ENOENT) refusal = os::regularFileMessage(path, errno);
  return text;
}

}  // namespace lists
