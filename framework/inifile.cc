/*
 * Reads and writes settings files by section and key. An INIFILE works from its path: each call
 * finds the native file anew and hands it to the ini functions. The typed readers convert what
 * getString returns, and the typed writers turn their value into text for writeString. Changes and
 * deletions end in record(), which keeps the result and logs a failure instead of raising it, so
 * calls can be chained. The last function offers both classes to code that calls by name.
 */
#include "framework/inifile.h"

#include <sys/stat.h>

#include <array>
#include <limits>
#include <mutex>
#include <unordered_map>

#include "framework/file_helpers.h"
#include "platform/ini/profile.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/error_log.h"
#include "platform/xbase/strings.h"

namespace framework {

namespace {

const xbase::Symbol kIniFileClass("INIFILE");
const xbase::Symbol kWinIniFileClass("WININIFILE");

// No names becomes "no value", which arrayOrNil passes on as NIL, so callers by name get NIL and
// not an empty array.
std::optional<std::vector<std::string>> nameList(std::vector<std::string> names) {
  if (names.empty()) return std::nullopt;
  return names;
}

xbase::Value arrayOrNil(const std::optional<std::vector<std::string>>& names) {
  if (!names) return {};
  xbase::Array array;
  for (const std::string& name : *names) array.add(xbase::Value(name));
  return array;
}

// The text as OEM bytes seen through Windows-1252, and back: how OEM text sits in an ANSI file.
std::string oemToAnsi(std::string_view text) {
  // Going back to Windows-1252 recovers the bytes as they stand in the file, which are then read
  // as OEM. With code page 437 or 850, byte 0x84 arrives as a low opening quotation mark and
  // leaves as "ä". ansiToOem takes the same way back.
  return xbase::oemToUtf8(xbase::utf8ToCp1252(text));
}
std::string ansiToOem(std::string_view text) {
  return xbase::cp1252ToUtf8(xbase::utf8ToOem(text));
}

}  // namespace

// Only the number 1 is true, not 2 or -1. A text must equal one of the words as a whole, in any
// letter case; other texts, NIL and the remaining types are false.
bool USUAL2LOGIC(const xbase::Value& value) {
  if (value.isLogic()) return value.asLogic();
  if (value.isNumber()) return value.asNumber() == 1;
  if (!value.isString()) return false;
  static constexpr std::array<std::string_view, 8> kYes = {"ein",  "on", "ja", "yes",
                                                           "true", "j",  "y",  "1"};
  std::string word = xbase::LOWER(value.asString());
  for (std::string_view yes : kYes)
    if (word == yes) return true;
  return false;
}

// Remembers where a settings file was found, so that repeated reads skip the path search. The
// table is shared by all threads and used only under the mutex. The lock is not held during
// os::resolvePath, so two threads may resolve the same name at once; the later result simply
// replaces the earlier.
std::string resolveSettingsPath(std::string_view path) {
  static std::mutex mutex;
  static std::unordered_map<std::string, std::string> found;  // folder + name -> native path
  auto isFile = [](const std::string& native) {
    struct stat st;
    return ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  };
  // The working folder is part of the key because the same relative path means another file once
  // the folder changes. The line break keeps the two parts from running together.
  std::string key = os::workingFolder() + '\n' + std::string(path);
  {
    std::lock_guard lock(mutex);
    if (auto at = found.find(key); at != found.end()) {
      // A remembered file may have been deleted or renamed since, so each hit is checked, and a
      // stale one is dropped and searched for again.
      if (isFile(at->second)) return at->second;
      found.erase(at);
    }
  }
  std::string native = os::resolvePath(path);
  // Only an existing file is remembered. For one still to be created the path is returned but
  // looked up afresh next time.
  if (isFile(native)) {
    std::lock_guard lock(mutex);
    if (found.size() >= 256) found.clear();  // settings files only: a few dozen names
    found.insert_or_assign(std::move(key), native);
  }
  return native;
}

INIFILE::INIFILE(std::string_view fileName) {
  std::string name(fileName);
  // "VELMAR" becomes "VELMAR.INI", while "test.bro" keeps its own ending.
  if (name.find('.') == std::string::npos) name += ".INI";
  os::FileSpec spec = os::FileSpec::parse(name);
  // A bare name means the working folder, never a default folder for settings files.
  path_ = spec.drive.empty() && spec.folder.empty() ? spec.fullPath() : name;
}

xbase::Symbol INIFILE::className() const {
  return kIniFileClass;
}

// The path in the program's own notation, used in error entries; file access goes through
// nativePath.
std::string INIFILE::fullPath() const {
  return os::FileSpec::parse(path_).fullPath();
}

// Resolved at each call, so a path with a folder but no drive, such as "VelCfg\test.bro", follows
// a change of the working folder. A bare name was already fixed to the folder current at
// construction.
std::string INIFILE::nativePath() const {
  return resolveSettingsPath(path_);
}

std::string INIFILE::getString(std::string_view section, std::string_view key) {
  // A missing file, section or key and an empty value all give an empty text; callers cannot tell
  // them apart.
  std::optional<std::string> value = ini::readValue(nativePath(), section, key);
  if (!value) return {};
  return *std::move(value);
}

std::string INIFILE::getStringUpper(std::string_view section, std::string_view key) {
  return xbase::UPPER(getString(section, key));
}

std::string INIFILE::getStringProper(std::string_view section, std::string_view key) {
  return xbase::PROPER(getString(section, key));
}

std::string INIFILE::getStringOem(std::string_view section, std::string_view key) {
  return oemToAnsi(getString(section, key));
}

std::uint32_t INIFILE::getInt(std::string_view section, std::string_view key) {
  // Takes the leading digits only: "12abc" gives 12, and "-5" or an empty text gives 0. Limiting
  // after each digit keeps the 64-bit product from overflowing: for 99999999999 the tenth digit
  // already brings 4294967295, and the eleventh leaves it there.
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
  std::uint64_t number = 0;
  for (char c : getString(section, key)) {
    if (c < '0' || c > '9') break;
    number = std::min(number * 10 + static_cast<unsigned>(c - '0'), kMax);
  }
  return static_cast<std::uint32_t>(number);
}

bool INIFILE::getLogic(std::string_view section, std::string_view key) {
  return USUAL2LOGIC(xbase::Value(getString(section, key)));
}

std::optional<std::vector<std::string>> INIFILE::getSection(std::string_view section) {
  return nameList(ini::readKeys(nativePath(), section));
}

std::optional<std::vector<std::string>> INIFILE::getAllSection() {
  return nameList(ini::readSections(nativePath()));
}

INIFILE& INIFILE::writeString(std::string_view section, std::string_view key,
                              std::string_view value) {
  return record(ini::writeValue(nativePath(), section, key, value), "WRITESTRING");
}

INIFILE& INIFILE::writeStrings(std::string_view section,
                               std::span<const std::pair<std::string, std::string>> entries) {
  // All pairs go out in one call with one result, so lastError() does not tell which entry failed.
  // The log names the operation WRITESTRING here too.
  return record(ini::writeValues(nativePath(), section, entries), "WRITESTRING");
}

INIFILE& INIFILE::writeStringUpper(std::string_view section, std::string_view key,
                                   std::string_view value) {
  return writeString(section, key, xbase::UPPER(value));
}

INIFILE& INIFILE::writeStringProper(std::string_view section, std::string_view key,
                                    std::string_view value) {
  return writeString(section, key, xbase::PROPER(value));
}

INIFILE& INIFILE::writeStringOem(std::string_view section, std::string_view key,
                                 std::string_view value) {
  return writeString(section, key, ansiToOem(value));
}

INIFILE& INIFILE::writeInt(std::string_view section, std::string_view key, std::int64_t number) {
  return writeString(section, key, std::to_string(number));
}

INIFILE& INIFILE::writeLogic(std::string_view section, std::string_view key, bool value) {
  // getLogic reads both back: "true" is among the words of USUAL2LOGIC, "false" is not.
  return writeString(section, key, value ? "TRUE" : "FALSE");
}

INIFILE& INIFILE::deleteEntry(std::string_view section, std::string_view key) {
  return record(ini::deleteKey(nativePath(), section, key), "DELETEENTRY");
}

INIFILE& INIFILE::deleteSection(std::string_view section) {
  return record(ini::deleteSection(nativePath(), section), "DELETESECTION");
}

// Each write or deletion overwrites lastError_, and a success clears it. After a chain of calls it
// speaks for the last one only; earlier failures are found in the error log. Reads do not touch
// it.
INIFILE& INIFILE::record(std::error_code result, std::string_view operation) {
  lastError_ = result;
  if (result) {
    xbase::Error error;
    error.kind = xbase::ErrorKind::kWriteFailed;
    error.subsystem = "VELMAR";
    error.operation = std::string(operation);
    // Virtual, so a failure on a WININIFILE is logged under that name.
    error.className = className();
    error.description = "Settings file not changed: " + result.message();
    error.osCode = result.value();
    error.fileName = fullPath();
    xbase::appendErrorLog(error);
  }
  return *this;
}

// Nothing is put between folder and name, so WINDOWSDIRECTORY() has to end with a separator.
WININIFILE::WININIFILE() : INIFILE(WINDOWSDIRECTORY() + "win.ini") {}

xbase::Symbol WININIFILE::className() const {
  return kWinIniFileClass;
}

void registerIniFileClasses() {
  using xbase::Value;
  // The writing methods return the object's address, so calls by name can be chained as in C++.
  // The lambdas take std::string by value, which keeps the text alive while the method sees it as
  // a string_view.
  xbase::defineClass<INIFILE>("INIFILE")
      .constructor<std::string>()
      .method("DELETEENTRY", [](INIFILE& self, std::string section,
                                std::string key) { return &self.deleteEntry(section, key); })
      .method("DELETESECTION",
              [](INIFILE& self, std::string section) { return &self.deleteSection(section); })
      .method("GETINT", &INIFILE::getInt)
      .method("GETLOGIC", &INIFILE::getLogic)
      .method(
          "GETSECTION",
          [](INIFILE& self, std::string section) { return arrayOrNil(self.getSection(section)); })
      .method("GETSTRING", &INIFILE::getString)
      .method("GETSTRINGOEM", &INIFILE::getStringOem)
      .method("GETSTRINGPROPER", &INIFILE::getStringProper)
      .method("GETSTRINGUPPER", &INIFILE::getStringUpper)
      .method("WRITEINT", [](INIFILE& self, std::string section, std::string key,
                             std::int64_t number) { return &self.writeInt(section, key, number); })
      .method("WRITELOGIC", [](INIFILE& self, std::string section, std::string key,
                               bool value) { return &self.writeLogic(section, key, value); })
      .method("WRITESTRING",
              [](INIFILE& self, std::string section, std::string key, std::string value) {
                return &self.writeString(section, key, value);
              })
      .method("WRITESTRINGOEM",
              [](INIFILE& self, std::string section, std::string key, std::string value) {
                return &self.writeStringOem(section, key, value);
              })
      .method("WRITESTRINGPROPER",
              [](INIFILE& self, std::string section, std::string key, std::string value) {
                return &self.writeStringProper(section, key, value);
              })
      .method("WRITESTRINGUPPER",
              [](INIFILE& self, std::string section, std::string key, std::string value) {
                return &self.writeStringUpper(section, key, value);
              })
      .method("GETALLSECTION", [](INIFILE& self) { return arrayOrNil(self.getAllSection()); })
      .access("FULLPATH", &INIFILE::fullPath)
      .access("LASTERROR", [](INIFILE& self) { return self.lastError().value(); });
  // Takes the methods over from INIFILE, which is why that class is defined first, and is created
  // without arguments because its path is fixed.
  xbase::defineClass<WININIFILE>("WININIFILE").inherits("INIFILE").constructor<>();
}

}  // namespace framework
