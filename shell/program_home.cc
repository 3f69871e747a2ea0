#include "shell/program_home.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "data/log_convert.h"
#include "platform/os/file_ops.h"
#include "platform/table/create.h"
#include "platform/xbase/strings.h"

namespace shell {

namespace fs = std::filesystem;

std::vector<std::string> shippedDataFolders() {
  if (const char* share = std::getenv("VELMAR_SHARE"); share && *share) return {share};
  // Installed: share/velmar beside the bin folder of the program, wherever the prefix was.
  std::error_code ec;
  fs::path installed =
      fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "share" / "velmar";
  if (!ec && fs::is_directory(installed / "lang")) return {installed.string()};
  if (fs::is_directory(VELMAR_INSTALLED_SHARE)) return {VELMAR_INSTALLED_SHARE};
  return {VELMAR_SOURCE_RESOURCES, VELMAR_BUILD_RESOURCES};
}

namespace {

// The entry of `folder` named `name` in any case, the exact spelling first; empty when none.
// Files are found by name without regard to case, so an entry in another case is the user's.
fs::path entryNamed(const fs::path& folder, const fs::path& name) {
  std::error_code ec;
  if (fs::exists(folder / name, ec)) return folder / name;
  std::string wanted = xbase::UPPER(name.string());
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (xbase::UPPER(e.path().filename().string()) == wanted) return e.path();
  return {};
}

bool holdsName(const fs::path& folder, const fs::path& name) {
  return !entryNamed(folder, name).empty();
}

std::string copyMissing(const fs::path& from, const fs::path& to, fs::perms mask) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(from, ec)) {
    // The desktop entry lies among the resources of the source tree but is no program data.
    if (e.path().extension() == ".desktop") continue;
    fs::path target = to / e.path().filename();
    if (e.is_directory()) {
      // A folder copied from another system may spell the name in another case.
      if (fs::path mine = entryNamed(to, e.path().filename()); !mine.empty()) target = mine;
      fs::create_directories(target, ec);
      if (ec) return "cannot create " + target.string() + ": " + ec.message();
      if (std::string error = copyMissing(e.path(), target, mask); !error.empty()) return error;
    } else if (e.is_regular_file() && !holdsName(to, e.path().filename())) {
      fs::copy_file(e.path(), target, ec);
      if (ec) return "cannot copy " + e.path().string() + ": " + ec.message();
      // Shipped files are installed read-only; the user's copies are the user's to change. The
      // copy takes the installed file's rights, which the umask of a user who keeps the log
      // from others must still narrow, as it does for every file the program creates.
      fs::permissions(target,
                      (fs::status(target, ec).permissions() | fs::perms::owner_write) & ~mask,
                      fs::perm_options::replace, ec);
      // A shipped index must not read as older than its table because it was copied first:
      // the start would take it for outdated and build it anew.
      if (const auto shippedAt = fs::last_write_time(e.path(), ec); !ec)
        fs::last_write_time(target, shippedAt, ec);
    }
  }
  return {};
}

}  // namespace

std::string fillProgramFolder(const std::string& folder, const std::vector<std::string>& shipped) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder))
    return "cannot create the program folder " + folder + (ec ? ": " + ec.message() : "");
  for (const std::string& from : shipped)
    if (fs::is_directory(from))
      if (std::string error =
              copyMissing(from, folder, static_cast<fs::perms>(os::fileCreationMask()));
          !error.empty())
        return error;
  if (!holdsName(folder, "VELMARW.DBF") &&
      !table::createTable((fs::path(folder) / "VELMARW.DBF").string(), data::currentLogLayout()))
    return "cannot create the default log in " + folder;
  return {};
}

}  // namespace shell
