// Port names as the settings hold them ("COM1" ... "COM12") and the devices they stand for.
#pragma once

#include <string>
#include <string_view>

namespace serial {

// A name beginning with "/" is a device path and used as it is. "COMn" (any letter case) is the
// device the environment variable VELMAR_COMn names, else /dev/ttyS(n-1), so the stored setting
// keeps its Windows form. Any other name is returned unchanged (the open then fails).
std::string devicePath(std::string_view name);

// Opens the device of `name` for reading and writing, non-blocking, as nobody's controlling
// terminal, and exclusively like a Windows port: an advisory lock keeps out other copies of this
// program (TIOCEXCL alone does not stop root), TIOCEXCL everyone else. The descriptor, or -1
// with errno set.
int openExclusive(std::string_view name);
// Closes a descriptor of openExclusive. The exclusive mark is taken off first: the kernel keeps
// it on the device while anyone else still has it open, which would lock everyone out. The
// result of close().
int closeExclusive(int fd);

// The name as the operator stored it and, when it stands for another, the device: "COM1
// (/dev/ttyS0)", "/dev/ttyUSB0".
std::string deviceLabel(std::string_view name);

// What keeps the device of `name` from opening with errno `error`, for the operator: the device
// tried ("COM1 (/dev/ttyS0)") and the cause in words, in the user's language; a refused access
// names the group that owns the device.
std::string openFailureText(int error, std::string_view name);

}  // namespace serial
