/*
 * Finds running services by connecting to their socket files, because a file can outlast its
 * server. Each probe closes its connection at once. One function probes the path of a single
 * service, the other scans the folder and lists the files that answer.
 */
#include "platform/ipc/peer_windows.h"

#include <dirent.h>
#include <unistd.h>

#include <cctype>
#include <string>

#include "platform/ipc/peer.h"
#include "platform/ipc/runtime_folder.h"

namespace ipc {
namespace {

bool answers(const std::string& path) {
  int fd = connectTo(path);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

bool serviceRunning(std::string_view service) {
  std::string folder = privateFolder("velmar-dde");
  return !folder.empty() && answers(socketPath(folder, service));
}

std::vector<os::TopWindow> PeerWindows::topWindows() const {
  std::vector<os::TopWindow> windows;
  std::string folder = privateFolder("velmar-dde");
  if (folder.empty()) return windows;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return windows;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    // The size test keeps size() - 5 from wrapping and skips a file named just ".sock".
    if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".sock") != 0) continue;
    if (!answers(folder + "/" + name)) continue;  // left by a process that has ended
    std::string title = name.substr(0, name.size() - 5);
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // "mixw.sock" becomes "MIXW"; the numbers count from 1 over the files that answered, so they
    // can shift between calls.
    windows.push_back({title, windows.size() + 1, true});
  }
  closedir(dir);
  return windows;
}

}  // namespace ipc
