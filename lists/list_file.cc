#include "lists/list_file.h"

#include <cerrno>

#include "platform/os/regular_file.h"

namespace lists {

std::optional<std::string> readListFile(const std::string& path, std::string& refusal) {
  refusal.clear();
  if (path.empty()) return std::nullopt;
  std::optional<std::string> text = os::readRegularFile(path, kMaxListFile);
  if (!text && errno != ENOENT) refusal = os::regularFileMessage(path, errno);
  // Editors and spreadsheets that save UTF-8 put a byte-order mark first; it is no part of the
  // first line.
  if (text && text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  return text;
}

}  // namespace lists
