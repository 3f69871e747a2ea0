#include "platform/os/folders.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/os/errors.h"
#include "platform/os/open_fault.h"
#include "platform/os/paths.h"

namespace os {
namespace {

std::string gProgramFolder;  // with trailing separator; empty until first asked or set

std::string withSeparator(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::string absolute(std::string native) {
  return !native.empty() && native[0] == '/' ? native : joinNative(workingFolder(), native);
}

}  // namespace

std::string executableFolder() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return workingFolder();
  std::string exe(buf, static_cast<std::size_t>(n));
  auto slash = exe.rfind('/');
  return slash == 0 ? "/" : exe.substr(0, slash);
}

namespace {

bool isFolder(const std::string& native) {
  struct stat st;
  return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string programHomeFor(std::string_view folderOption, std::string_view velmarHome,
                           std::string_view xdgDataHome, std::string_view home) {
  if (!folderOption.empty()) return absolute(std::string(folderOption));
  if (!velmarHome.empty()) return absolute(std::string(velmarHome));
  // The base directory rules ignore a relative XDG_DATA_HOME.
  if (!xdgDataHome.empty() && xdgDataHome.front() == '/') return joinNative(xdgDataHome, "velmar");
  if (!home.empty()) return joinNative(home, ".local/share/velmar");
  return {};
}

std::string programHome(std::string_view folderOption) {
  auto env = [](const char* name) -> std::string_view {
    const char* value = std::getenv(name);
    return value ? value : "";
  };
  return programHomeFor(folderOption, env("VELMAR_HOME"), env("XDG_DATA_HOME"), env("HOME"));
}

std::string programFolder() {
  if (gProgramFolder.empty())
    gProgramFolder = withSeparator(joinNative(executableFolder(), "resources"));
  return gProgramFolder;
}

std::string initProgramFolder(int argc, const char* const* argv) {
  static constexpr std::string_view kOption = "--program-folder";
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == kOption && i + 1 < argc) {
      setProgramFolder(argv[i + 1]);
      return gProgramFolder;
    }
    if (arg.size() > kOption.size() && arg.substr(0, kOption.size()) == kOption &&
        arg[kOption.size()] == '=') {
      setProgramFolder(arg.substr(kOption.size() + 1));
      return gProgramFolder;
    }
  }
  gProgramFolder.clear();
  return programFolder();
}

void setProgramFolder(std::string_view folder) {
  gProgramFolder = withSeparator(absolute(resolvePath(folder)));
}

std::string workingFolder() {
  std::string buf(PATH_MAX, '\0');
  while (::getcwd(buf.data(), buf.size()) == nullptr) {
    if (errno != ERANGE) return "/";  // the working folder was removed
    buf.resize(buf.size() * 2);
  }
  buf.resize(std::strlen(buf.c_str()));
  return buf;
}

int setWorkingFolder(std::string_view folder) {
  std::string native = resolvePath(folder);
  if (::chdir(native.c_str()) != 0) return recordErrno(errno, native, ErrorSubject::kFolder);
  return recordSuccess();
}

std::string tempFolder() {
  const char* env = std::getenv("TMPDIR");
  if (env && env[0] == '/' && isFolder(env)) return withSeparator(env);
  return "/tmp/";
}

std::string tempFileName() {
  std::string name = tempFolder() + "iwXXXXXX.tmp";
  int fd = openFault() ? -1 : ::mkstemps(name.data(), 4);
  if (fd < 0) {
    recordErrno(errno, name);
    return {};
  }
  ::close(fd);
  recordSuccess();
  return name;
}

int createFolder(std::string_view path) {
  std::string native = resolvePath(path);
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  if (::mkdir(native.c_str(), 0777) != 0) return recordErrno(errno, native, ErrorSubject::kFolder);
  return recordSuccess();
}

int createFolderPath(std::string_view path) {
  std::string native = resolvePath(path);
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  if (native.empty()) return recordErrno(ENOENT, native, ErrorSubject::kFolder);
  int result = 0;
  for (std::size_t end = native.find('/', 1);; end = native.find('/', end + 1)) {
    std::string level = native.substr(0, end);
    result = ::mkdir(level.c_str(), 0777) == 0 ? recordSuccess()
                                               : recordErrno(errno, level, ErrorSubject::kFolder);
    if (end == std::string::npos) break;
  }
  return result;
}

}  // namespace os
