/*
 * Resolves stored port names to device paths, opens and closes those devices for exclusive use,
 * and words the reason when opening fails. The functions that take a name go through devicePath,
 * so a mapping in the environment affects the opening and the messages alike. A descriptor from
 * openExclusive should go back through closeExclusive.
 */
#include "platform/serial/port_name.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/lang/texts.h"

namespace serial {

std::string devicePath(std::string_view name) {
  if (!name.empty() && name.front() == '/') return std::string(name);
  // Room for "COM" and one to three digits, which also keeps the number below from overflowing.
  if (name.size() < 4 || name.size() > 6) return std::string(name);
  for (int i = 0; i < 3; ++i) {
    if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return std::string(name);
  }
  int number = 0;
  for (char c : name.substr(3)) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::string(name);
    number = number * 10 + (c - '0');
  }
  // COM0 would otherwise become /dev/ttyS-1.
  if (number < 1) return std::string(name);
  std::string variable = "VELMAR_COM" + std::to_string(number);
  // A variable that is set but empty counts as unset: COM3 is then /dev/ttyS2. Leading zeros
  // vanish in the number, so COM03 also looks for VELMAR_COM3.
  if (const char* mapped = std::getenv(variable.c_str()); mapped && *mapped) return mapped;
  return "/dev/ttyS" + std::to_string(number - 1);
}

int openExclusive(std::string_view name) {
  std::string path = devicePath(name);
  // O_NONBLOCK also keeps the open from waiting for a carrier. O_CLOEXEC stops programs started
  // later from inheriting the descriptor, and with it the lock.
  int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  // The lock belongs to this one opening, so a second open of the device within the same process
  // is refused as well.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // close may change errno, which the caller needs to tell a busy port from other failures.
    int e = errno;
    ::close(fd);
    errno = e;
    return -1;
  }
  // The result is not checked: a file that is no terminal still opens, and the first termios call
  // on it fails instead.
  ioctl(fd, TIOCEXCL);
  return fd;
}

int closeExclusive(int fd) {
  ioctl(fd, TIOCNXCL);
  return ::close(fd);
}

std::string deviceLabel(std::string_view name) {
  const std::string path = devicePath(name);
  return path == name ? path : std::string(name) + " (" + path + ")";
}

std::string openFailureText(int error, std::string_view name) {
  const std::string path = devicePath(name);
  const std::string device = deviceLabel(name);
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return lang::pick("Das Gerät " + device + " gibt es nicht: ist der Adapter eingesteckt?",
                        "There is no device " + device + ": is the adapter plugged in?");
    case EACCES:
    case EPERM: {
      struct stat st {};
      // getgrgid returns storage that later calls may overwrite, so the name is copied before it
      // is used.
      const group* owner = ::stat(path.c_str(), &st) == 0 ? ::getgrgid(st.st_gid) : nullptr;
      // Group 0 is not suggested to the user; that case, like a failed lookup, gets the plain
      // message below.
      if (owner && st.st_gid != 0) {
        const std::string group = owner->gr_name;
        return lang::pick(
            "Keine Berechtigung für " + device + ": der Benutzer muss Mitglied der Gruppe \"" +
                group + "\" sein (danach neu anmelden).",
            "No permission to use " + device + ": the user must be a member of the group \"" +
                group + "\" (then log in again).");
      }
      return lang::pick("Keine Berechtigung für " + device + ".",
                        "No permission to use " + device + ".");
    }
    // EBUSY comes from a device marked exclusive or a Serial that is already open, EWOULDBLOCK
    // from the lock in openExclusive.
    case EBUSY:
    case EWOULDBLOCK:
      // Also when CAT, the terminal and a rotor are set to one port.
      return lang::pick(device +
                            " ist belegt: ein anderes Programm oder eine andere Verbindung "
                            "dieses Programms hält es.",
                        device +
                            " is in use: another program or another link of this program "
                            "holds it.");
    case ENOTTY:
      return lang::pick(device + " ist keine serielle Schnittstelle.",
                        device + " is not a serial port.");
    case EIO:
      return lang::pick(device + " antwortet nicht (keine serielle Schnittstelle dahinter?).",
                        device + " does not answer (no serial port behind it?).");
    default:
      return device + ": " + std::strerror(error);
  }
}

}  // namespace serial
