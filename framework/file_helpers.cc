/*
 * Gives the program its folder, file name and drive helpers in Windows notation on top of the os
 * layer. The folder functions translate native paths and, except for DIRNAME, end them with a
 * backslash, so that a file name can be appended directly. Deleting and listing are passed on to
 * the os functions. READYDRIVE is the one that talks to the user: it asks driveProblem again until
 * the drive is ready or the user gives up.
 */
#include "framework/file_helpers.h"

#include <optional>

#include "framework/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/directory.h"
#include "platform/os/drives.h"
#include "platform/os/errors.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/xbase/strings.h"

namespace framework {

namespace {

std::string withBackslash(std::string path) {
  // A path that already ends in a backslash stays as it is, and an empty one becomes a single
  // backslash. CHECKPATH trims first, so a folder of blanks ends up the same way.
  if (path.empty() || path.back() != '\\') path += '\\';
  return path;
}

// Why the drive is not ready, as the box says it; empty when it is ready.
std::optional<MessageBoxRequest> driveProblem(std::string_view drive, int mode) {
  MessageBoxRequest box;
  box.title = lang::textOr(1929, "Drive");
  box.style = MB_RETRYCANCEL | MB_ICONEXCLAMATION;
  // The code stays in scope for the whole switch, so the default case can print it. Success leaves
  // the switch and goes on to the check for free space.
  switch (int code = os::probeDrive(drive)) {
    case os::win::kSuccess:
      break;
    case os::win::kFileNotFound:
    case os::win::kPathNotFound:
    case os::win::kNotReady:
      box.text = lang::textOr(1734, "The drive is not ready.");
      return box;
    case os::win::kAccessDenied:
    case os::win::kWriteProtect:
      box.text = lang::textOr(1735, "The disk is write-protected or access was denied.");
      return box;
    default:
      box.text = lang::textOr(1930, "Drive access error. Error number: ") + std::to_string(code);
      return box;
  }
  // A filesystem that cannot say how much room it has was just written to: not full.
  if (mode == 1 && os::freeSpace(drive) == std::optional<std::uint64_t>(0)) {
    box.text = lang::textOr(1736, "The disk is full.");
    // Makes the second button, Cancel, the default for a full disk, so Enter does not simply
    // retry. Only mode 1 gets here.
    box.style |= MB_DEFBUTTON2;
    return box;
  }
  return std::nullopt;
}

}  // namespace

std::string CHECKPATH(std::string_view folder) {
  return withBackslash(xbase::ALLTRIM(folder));
}

int CREATEDIRECTORY(std::string_view path) {
  return os::createFolderPath(path);
}

std::string SYSTEMDIRECTORY() {
  return withBackslash(os::windowsPath(os::programFolder()));
}

std::string WINDOWSDIRECTORY() {
  return SYSTEMDIRECTORY();
}

std::string TEMPDIRECTORY() {
  return withBackslash(os::windowsPath(os::tempFolder()));
}

std::string TEMPFILENAME() {
  std::string native = os::tempFileName();
  // An empty name from the os layer is passed on as empty, so callers can test for it.
  return native.empty() ? std::string() : os::windowsPath(native);
}

std::string DIRNAME() {
  return os::windowsPath(os::workingFolder());
}

void FILEDELETE(std::string_view mask) {
  os::deleteFiles(mask);
}

std::vector<ExtendedEntry> VELMAREXTENDEDDIRECTORY(std::string_view folder, std::string_view mask,
                                                   std::string_view filter) {
  return VELMAREXTENDEDDIRECTORY(folder, mask, os::attributeFilter(filter));
}

std::vector<ExtendedEntry> VELMAREXTENDEDDIRECTORY(std::string_view folder, std::string_view mask,
                                                   unsigned filterBits) {
  std::vector<ExtendedEntry> files;
  for (os::DirEntry& e : os::listDirectory(mask, filterBits))
    files.push_back({.fullName = std::string(folder) + e.name,
                     .size = e.size,
                     .writeTime = e.writeTime,
                     .attributes = os::attributeLetters(e.attributes),
                     .accessTime = e.accessTime,
                     .creationTime = e.creationTime,
                     .shortName = std::string(folder) + e.shortName,
                     .attributeBits = e.attributes});
  return files;
}

std::string FILEPATH(std::string_view fileName) {
  // The backslash is kept: C:\LOG\A.DBF gives C:\LOG\, and a name without one gives an empty
  // string.
  std::size_t slash = fileName.rfind('\\');
  return slash == std::string_view::npos ? std::string()
                                         : std::string(fileName.substr(0, slash + 1));
}

std::string FILEBASE(std::string_view fileName) {
  std::size_t cut = fileName.rfind('\\');
  // The colon counts only when there is no backslash, so C:A.DBF gives A.DBF. A name with neither
  // is returned whole, and one that ends in a backslash gives an empty string.
  if (cut == std::string_view::npos) cut = fileName.find(':');
  return std::string(cut == std::string_view::npos ? fileName : fileName.substr(cut + 1));
}

bool READYDRIVE(std::string_view drive, int mode) {
  // The drive is probed afresh after every Retry, and the box shows the problem found by that
  // probe, which may differ from the one before.
  while (std::optional<MessageBoxRequest> problem = driveProblem(drive, mode))
    if (showMessageBox(*problem) != IDRETRY) return false;
  return true;
}

}  // namespace framework
