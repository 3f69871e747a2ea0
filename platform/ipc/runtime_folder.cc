/*
 * Prepares a folder that only the current user can enter and maps service names to socket files in
 * it.
 */
#include "platform/ipc/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace ipc {

std::string privateFolder(std::string_view name) {
  const char* root = std::getenv("XDG_RUNTIME_DIR");
  if (!root || !*root) return {};
  std::string folder = std::string(root) + "/" + std::string(name);
  // The result is ignored because the folder may already exist; the checks below decide.
  mkdir(folder.c_str(), 0700);
  struct stat st;
  // lstat() does not follow a symbolic link, so a link is refused even when it leads to a real
  // folder.
  if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid()) return {};
  if ((st.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0) return {};
  return folder;
}

std::string socketPath(const std::string& folder, std::string_view service) {
  std::string file;
  for (char ch : service) {
    auto c = static_cast<unsigned char>(ch);
    // Different names can share a file: "A b" and "a_b" both give "a_b.sock".
    file += (std::isalnum(c) || c == '-' || c == '_' || c == '.')
                ? static_cast<char>(std::tolower(c))
                : '_';
  }
  if (file.empty() || file.find_first_not_of('.') == std::string::npos) file = "_" + file;
  return folder + "/" + file + ".sock";
}

}  // namespace ipc
