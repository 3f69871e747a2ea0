/*
 * Turns configuration names into files under VelCfg and lists, copies, deletes and compares them.
 * Paths of single files come from configurationFile(), so copying and deleting agree on which
 * existing file a name means. That function takes the name as given, so a typed text has to go
 * through newConfigurationName() first.
 */
#include "config/config_files.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/os/directory.h"
#include "platform/os/errors.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"

namespace config {

namespace {

std::string configurationFolder() {
  return os::joinNative(os::programFolder(), "VelCfg");
}

}  // namespace

std::vector<std::string> configurationNames() {
  std::vector<std::string> names;
  for (const os::DirEntry& entry :
       os::listDirectory(os::joinNative(configurationFolder(), "*.cfg"), os::attributeFilter("D")))
    names.push_back(entry.name.substr(0, entry.name.find('.')));
  return names;
}

std::string configurationFile(std::string_view name, std::string_view extension) {
  return os::resolvePath(
      os::joinNative(configurationFolder(), std::string(name) + std::string(extension)));
}

std::optional<std::string> newConfigurationName(std::string_view typed) {
  std::string_view cut = typed.substr(0, typed.find('.'));
  // For " Home .cfg" the cut is " Home ", the first non-blank is at 1 and the last at 4, so four
  // characters, "Home", remain. A cut of blanks alone has no first non-blank and gives an empty
  // name.
  const std::size_t first = cut.find_first_not_of(' ');
  std::string name(first == std::string_view::npos
                       ? std::string_view()
                       : cut.substr(first, cut.find_last_not_of(' ') - first + 1));
  if (name.find_first_of("\\/:") != std::string::npos || !os::isSafeFileName(name))
    return std::nullopt;
  return name;
}

std::error_code copyConfiguration(std::string_view from, std::string_view to) {
  std::error_code failure;
  if (sameConfiguration(from, to)) return failure;  // the files are already there
  for (std::string_view extension : {".cfg", ".bro", ".secrets"}) {
    const std::string source = configurationFile(from, extension);
    const std::string target = configurationFile(to, extension);
    if (extension != ".cfg" && !os::fileExists(source)) {
      // The replaced configuration's password would pass for the copy's.
      if (extension == ".secrets" && os::fileExists(target)) os::deleteFile(target);
      continue;
    }
    if (os::copyFile(source, target, true) != 0) {
      if (extension == ".cfg") {
        // An error code of value 0 reads as success, so a failed copy that left no errno is
        // reported as EIO.
        const int errnum = os::lastError().errnum;
        failure = std::error_code(errnum ? errnum : EIO, std::generic_category());
      }
      continue;
    }
    if (extension == ".secrets") ::chmod(target.c_str(), S_IRUSR | S_IWUSR);
  }
  return failure;
}

bool deleteConfiguration(std::string_view name) {
  const std::string file = configurationFile(name, ".cfg");
  os::deleteFile(file);
  if (std::string secrets = configurationFile(name, ".secrets"); os::fileExists(secrets))
    os::deleteFile(secrets);
  // The result comes from looking for the file again, not from the delete call, so a name whose
  // .cfg was already gone also gives true.
  return !os::fileExists(file);
}

bool sameConfiguration(std::string_view a, std::string_view b) {
  return os::sameName(a, b);
}

}  // namespace config
