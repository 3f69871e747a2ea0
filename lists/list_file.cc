#include "lists/list_file.h"

#include <cerrno>

#include "platform/os/regular_file.h"
#include "platform/xbase/codepage.h"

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

bool storedExactly(std::initializer_list<std::string_view> values) {
  for (std::string_view value : values) {
    bool lossy = false;
    xbase::utf8ToCp1252(value, &lossy);
    if (lossy) return false;
  }
  return true;
}

std::string unstorableNote(std::size_t count, std::string_view kind) {
  return std::to_string(count) + " " + std::string(kind) +
         " hold characters the list cannot store (written as \"?\")";
}

}  // namespace lists
