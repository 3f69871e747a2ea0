#include "platform/os/medium_format.h"

#include <stdlib.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/os/drives.h"

namespace os {
namespace {

std::shared_ptr<MediumFormatter>& installed() {
  static std::shared_ptr<MediumFormatter> formatter;
  return formatter;
}

std::optional<std::string>& mountTable() {
  static std::optional<std::string> table;
  return table;
}

// Mount tables write blanks, tabs, newlines and backslashes in names as "\ooo".
std::string unescaped(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() &&
        std::isdigit(static_cast<unsigned char>(field[i + 1])) &&
        std::isdigit(static_cast<unsigned char>(field[i + 2])) &&
        std::isdigit(static_cast<unsigned char>(field[i + 3]))) {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                               (field[i + 3] - '0'));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

std::string withoutTrailingSlash(std::string_view folder) {
  std::string f(folder);
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  return f;
}

}  // namespace

std::string deviceMountedAt(std::string_view mountInfo, std::string_view folder) {
  const std::string wanted = withoutTrailingSlash(folder);
  if (wanted.empty() || wanted == "/") return {};
  std::string device;
  std::istringstream lines{std::string(mountInfo)};
  for (std::string line; std::getline(lines, line);) {
    // id parent major:minor root mount-point options [optional...] - fstype source super-options
    std::istringstream fields(line);
    std::vector<std::string> f;
    for (std::string w; fields >> w;) f.push_back(w);
    std::size_t dash = 6;
    while (dash < f.size() && f[dash] != "-") ++dash;
    if (f.size() < 5 || dash + 2 >= f.size()) continue;
    if (unescaped(f[4]) != wanted) continue;
    // A later line mounted over an earlier one: the last one is what the folder shows.
    const std::string source = unescaped(f[dash + 2]);
    device = source.starts_with("/dev/") ? source : std::string();
  }
  return device;
}

std::string deviceMountedAt(std::string_view folder) {
  // The table names mount points by their real path; a drive folder may be a link to one
  // ("/media/a" -> "/media/op/FIELD DAY").
  std::string real(folder);
  if (std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(real.c_str(), nullptr),
                                                           &std::free);
      resolved)
    real = resolved.get();
  if (mountTable()) return deviceMountedAt(*mountTable(), real);
  std::ifstream in("/proc/self/mountinfo");
  std::stringstream text;
  text << in.rdbuf();
  return deviceMountedAt(text.str(), real);
}

void setMediumFormatter(std::shared_ptr<MediumFormatter> formatter) {
  installed() = std::move(formatter);
}

FormatResult formatDriveMedium(char letter, bool quick) {
  if (!driveMap().removable(letter)) return FormatResult::kFixedDisk;
  const std::shared_ptr<MediumFormatter> formatter = installed();
  if (!formatter) return FormatResult::kNoService;
  const std::string device = deviceMountedAt(driveMap().folder(letter));
  if (device.empty()) return FormatResult::kNoDevice;
  return formatter->format(device, quick);
}

MediumFormatterGuard::MediumFormatterGuard(std::shared_ptr<MediumFormatter> formatter)
    : previous_(std::move(installed())) {
  installed() = std::move(formatter);
}

MediumFormatterGuard::~MediumFormatterGuard() {
  installed() = std::move(previous_);
}

MountTableGuard::MountTableGuard(std::string mountInfo) : previous_(std::move(mountTable())) {
  mountTable() = std::move(mountInfo);
}

MountTableGuard::~MountTableGuard() {
  mountTable() = std::move(previous_);
}

}  // namespace os
