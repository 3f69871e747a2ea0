/*
 * Translates between Windows path text and native paths through the drive map. resolvePath works
 * in two stages: it first reduces the text to a base folder and a list of components, then matches
 * those components against the disk. windowsPath goes the other way, and isRemovableDrive chains
 * the two to find a drive letter. FileSpec only splits text until fullPath() is called, which then
 * needs the working folder and drive map. No result is kept between calls, so a changed working
 * folder or drive map shows in the next one.
 */
#include "platform/os/paths.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <vector>

#include "platform/os/drives.h"
#include "platform/os/folders.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/strings.h"

namespace os {
namespace {

bool isSeparator(char c) {
  return c == '\\' || c == '/';
}

bool isDriveLetter(std::string_view p) {
  return p.size() >= 2 && p[1] == ':' &&
         ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'));
}

bool isCurrentDrive(char letter) {
  // Clearing bit 0x20 upper-cases an ASCII letter ('c' 0x63 becomes 'C' 0x43), so the argument
  // must already have passed isDriveLetter.
  return (letter & ~0x20) == currentDrive();
}

bool isNetworkName(std::string_view p) {
  // The first character must be "\": text starting with "//" is a native absolute path instead.
  return p.size() >= 2 && p[0] == '\\' && isSeparator(p[1]);
}

// Windows ignores trailing blanks and dots of a name.
std::string_view trimName(std::string_view c) {
  // These two must be let through before trimming, which would empty them. A name of three dots
  // does become empty, and resolvePath then skips it.
  if (c == "." || c == "..") return c;
  c = xbase::trimRight(c, " .");
  return c;
}

// The name in `folder` that equals `name` without regard to case, or "" when none does.
std::string findCaseVariant(const std::string& folder, std::string_view name) {
  // An empty folder stands for the working folder, but opendir("") would fail, hence ".". The
  // deleter closes the directory on every return.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()),
                                          ::closedir);
  if (!dir) return {};
  std::string best;
  while (dirent* e = ::readdir(dir.get())) {
    std::string_view candidate = e->d_name;
    if (candidate == "." || candidate == "..") continue;
    // readdir gives no fixed order, so the smallest name in byte order is kept to make the choice
    // repeatable: for "data", "DATA" wins over "Data".
    if (sameName(candidate, name) && (best.empty() || candidate < best)) best = candidate;
  }
  return best;
}

bool exists(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a link whose target is gone still counts as existing and keeps
  // its spelling.
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

char32_t foldNameChar(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  // Upper and lower case lie 0x20 apart here (0xE9 folds to 0xC9). 0xF7 is the division sign,
  // which would otherwise equal the multiplication sign 0xD7. 0xFF has its capital outside the
  // block, so the switch handles it.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  switch (c) {
    case 0xFF:
      return 0x178;
    case 0x161:
      return 0x160;
    case 0x153:
      return 0x152;
    case 0x17E:
      return 0x17D;
    default:
      return c;
  }
}

bool sameName(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  // Each index advances through its own text. When one text runs out first, the final test makes a
  // mere prefix unequal.
  while (i < a.size() && j < b.size()) {
    if (foldNameChar(xbase::nextChar(a, i)) != foldNameChar(xbase::nextChar(b, j))) return false;
  }
  return i == a.size() && j == b.size();
}

std::string joinNative(std::string_view folder, std::string_view name) {
  std::string out(folder);
  if (!out.empty() && out.back() != '/') out += '/';
  out += name;
  return out;
}

std::string resolvePath(std::string_view path) {
  if (path.empty() || isNetworkName(path)) return {};
  std::string base;  // native folder the components hang from; "" = working folder
  std::string_view rest = path;
  if (isDriveLetter(path)) {
    char letter = path[0];
    rest.remove_prefix(2);
    // "C:" and "C:name" are relative to the working folder when C is the current drive.
    if ((rest.empty() || !isSeparator(rest[0])) && isCurrentDrive(letter))
      base.clear();
    else
      base = driveMap().folder(letter);
  } else if (path[0] == '/') {
    base = "/";
  } else if (path[0] == '\\') {
    base = driveMap().folder(currentDrive());
  }
  const bool trailing = isSeparator(path.back());

  std::vector<std::string_view> parts;
  std::size_t ups = 0;  // leading ".." of a relative path
  std::size_t start = 0;
  // With "<=" the loop also runs once at the end of the text. That pass yields an empty part,
  // which is dropped like those from doubled separators.
  while (start <= rest.size()) {
    std::size_t end = start;
    while (end < rest.size() && !isSeparator(rest[end])) ++end;
    std::string_view part = trimName(rest.substr(start, end - start));
    // A ".." first cancels the component before it. With none left it counts as a step up only in
    // a relative path without a drive: "a\..\..\b" gives ups = 1 and parts {b}, so "../b", while
    // "C:\..\b" stays at the drive's root.
    if (part == "..") {
      if (!parts.empty())
        parts.pop_back();
      else if (base.empty() && !isDriveLetter(path))
        ++ups;
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }

  std::string out = base;
  for (std::size_t i = 0; i < ups; ++i) out = joinNative(out, "..");
  // A path that exists as written has every component in the exact spelling, which the walk
  // below prefers: one look at the file instead of one per component (every table open).
  std::string whole = out;
  for (std::string_view part : parts) whole = joinNative(whole, part);
  if (!parts.empty() && exists(whole)) {
    if (trailing && whole.back() != '/') whole += '/';
    return whole;
  }
  // Once one component is missing, nothing below it can exist, so the rest are appended without
  // searching. With a folder "VelCfg" on disk and no "new" in it, "velcfg\new\x.cfg" becomes
  // "VelCfg/new/x.cfg".
  bool matching = true;  // the folder built so far exists
  for (std::string_view part : parts) {
    std::string exact = joinNative(out, part);
    if (matching && !exists(exact)) {
      std::string variant = findCaseVariant(out, part);
      if (!variant.empty()) {
        out = joinNative(out, variant);
        continue;
      }
      matching = false;
    }
    out = std::move(exact);
  }
  // Text such as "." or "a\.." leaves nothing to join. It names the working folder, and "" would
  // look like a refused path.
  if (out.empty()) return ".";
  if (trailing && out.back() != '/') out += '/';
  return out;
}

char currentDrive() {
  return driveMap().letterOf(workingFolder());
}

std::string windowsPath(std::string_view nativePath) {
  std::string abs = nativePath.empty() || nativePath[0] != '/'
                        ? joinNative(workingFolder(), nativePath)
                        : std::string(nativePath);
  char letter = driveMap().letterOf(abs);
  std::string root = driveMap().folder(letter);
  // The root is cut off by length without comparing, so this relies on letterOf naming a drive
  // whose folder is a prefix of abs. The root "/" is one character long; for a longer root the
  // slash after it goes in the next loop.
  std::string_view rest = std::string_view(abs).substr(root == "/" ? 1 : root.size());
  while (!rest.empty() && rest[0] == '/') rest.remove_prefix(1);
  std::string out{letter, ':', '\\'};
  for (char c : rest) out += c == '/' ? '\\' : c;
  return out;
}

FileSpec FileSpec::parse(std::string_view path) {
  FileSpec f;
  std::size_t pos = 0;
  if (isDriveLetter(path)) {
    pos = 2;
  } else if (isNetworkName(path)) {
    // "\\server\share" is the drive of a network name.
    std::size_t seps = 0;
    // Scanning starts behind the two leading separators and stops at the second one after them:
    // "\\server\share\x" leaves pos at "\x".
    pos = 2;
    while (pos < path.size() && !(isSeparator(path[pos]) && ++seps == 2)) ++pos;
  }
  f.drive = path.substr(0, pos);
  std::size_t lastSep = path.find_last_of("\\/");
  // A separator inside the drive part does not count. In "C:name" there is none, so the file
  // starts right after the colon and the folder stays empty.
  std::size_t fileStart = lastSep == std::string_view::npos || lastSep < pos ? pos : lastSep + 1;
  f.folder = path.substr(pos, fileStart - pos);
  std::string_view file = path.substr(fileStart);
  // Only the last dot splits: "a.tar.gz" gives "a.tar" and ".gz". The dot stays with the
  // extension, so name + extension restores the text.
  std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) dot = file.size();
  f.name = file.substr(0, dot);
  f.extension = file.substr(dot);
  return f;
}

std::string FileSpec::fullPath() const {
  std::string folderText = folder;
  for (char& c : folderText)
    if (c == '/') c = '\\';
  if (drive.size() > 2) return drive + folderText + fileName();
  if (!folder.empty() && folder[0] == '/') return windowsPath(folder + fileName());
  // The prefix depends on what is missing. With working folder "C:\work", "VelCfg\a.cfg" gets
  // "C:\work", "\LOGS\a.txt" gets just "C:", and "D:a.txt" gets "D:\" because no working folder is
  // known for another drive.
  std::string prefix;
  if (!folderText.empty() && folderText[0] == '\\')
    prefix = drive.empty() ? std::string{currentDrive(), ':'} : drive;
  else if (drive.empty() || isCurrentDrive(drive[0]))
    prefix = windowsPath(workingFolder());
  else
    prefix = drive + "\\";
  if (!prefix.empty() && prefix.back() == '\\' && !folderText.empty() && folderText[0] == '\\')
    prefix.pop_back();
  if (!prefix.empty() && prefix.back() != '\\' && (folderText.empty() || folderText[0] != '\\'))
    prefix += '\\';
  return prefix + folderText + fileName();
}

bool isSafeFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The bytes are taken as unsigned because a signed char would make those from 0x80 up negative,
  // and the control-character test would refuse accented names.
  for (unsigned char c : name) {
    if (c < 0x20) return false;
    switch (c) {
      case '\\':
      case '/':
      case ':':
      case '<':
      case '>':
      case '"':
      case '|':
      case '?':
      case '*':
        return false;
      default:
        break;
    }
  }
  return true;
}

std::string safeJoin(std::string_view folder, std::string_view name) {
  if (!isSafeFileName(name)) return {};
  std::string out(folder);
  // The separator added is "\", so the result is Windows-form text that still has to go through
  // resolvePath before a system call.
  if (!out.empty() && !isSeparator(out.back())) out += '\\';
  return out + std::string(name);
}

bool isRemovableDrive(std::string_view path) {
  if (isDriveLetter(path)) return driveMap().removable(path[0]);
  if (isNetworkName(path)) return false;
  // Without a letter the path is resolved and turned back into Windows form, whose first character
  // is the drive letter.
  std::string native = resolvePath(path);
  if (native.empty()) return false;
  return driveMap().removable(windowsPath(native)[0]);
}

}  // namespace os
