#include "platform/serial/port_name.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace serial {

std::string devicePath(std::string_view name) {
  if (!name.empty() && name.front() == '/') return std::string(name);
  if (name.size() < 4 || name.size() > 6) return std::string(name);
  for (int i = 0; i < 3; ++i) {
    if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return std::string(name);
  }
  int number = 0;
  for (char c : name.substr(3)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::string(name);
    number = number * 10 + (c - '0');
  }
  if (number < 1) return std::string(name);
  std::string variable = "VELMAR_COM" + std::to_string(number);
  if (const char* mapped = std::getenv(variable.c_str()); mapped && *mapped) return mapped;
  return "/dev/ttyS" + std::to_string(number - 1);
}

int openExclusive(std::string_view name) {
  std::string path = devicePath(name);
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int e = errno;
    ::close(fd);
    errno = e;
    return -1;
  }
  ioctl(fd, TIOCEXCL);
  return fd;
}

int closeExclusive(int fd) {
  ioctl(fd, TIOCNXCL);
  return ::close(fd);
}

}  // namespace serial
