// Typed access to one INI-format settings file by section and key (INIFILE), and USUAL2LOGIC, the
// reading of a setting as a logical.
//
// INIFILE keeps no copy of the file: every call reads or writes the file at once, so two objects
// on one file, and another program reading it, always see the last value written. Names are
// matched without regard to case (the INI layer's rules).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace framework {

// TRUE for a logical TRUE, for a number equal to 1, and for the words ein, on, ja, yes, true, j,
// y and 1 in any mix of case (exactly: "yes " is FALSE). Everything else is FALSE.
bool USUAL2LOGIC(const xbase::Value& value);

// os::resolvePath for settings files, which are looked up at every read: a file found is
// remembered while it is there, so a name that matches only in another case does not list its
// folder at each call. A missing file is looked up afresh each time.
std::string resolveSettingsPath(std::string_view path);

class INIFILE : public xbase::Object {
 public:
  // `fileName` with or without drive, folder and extension, written the Windows way. A name with
  // no "." anywhere gets ".INI". A bare file name means the working folder at construction; a
  // relative folder ("VelCfg\Standard.cfg") is taken relative to the working folder at each call.
  explicit INIFILE(std::string_view fileName);

  xbase::Symbol className() const override;

  // Drive, absolute folder and name, with "\" separators.
  std::string fullPath() const;
  // The native path each call works on.
  std::string nativePath() const;

  // The value, "" when the file, section or key is missing. Values and name lists are never cut:
  // a long entry written whole reads back whole.
  // The Upper, Proper and Oem variants read through this, so a subclass changes them all here.
  virtual std::string getString(std::string_view section, std::string_view key);
  std::string getStringUpper(std::string_view section, std::string_view key);
  std::string getStringProper(std::string_view section, std::string_view key);
  // The value read as OEM (code page 850) text.
  std::string getStringOem(std::string_view section, std::string_view key);
  // The value's leading decimal digits as an unsigned 32-bit number (the largest one when the
  // digits say more); 0 when the key is missing or the value does not begin with a digit.
  std::uint32_t getInt(std::string_view section, std::string_view key);
  bool getLogic(std::string_view section, std::string_view key);
  // Key names of the section / section names of the file in file order; nullopt (no value, not an
  // empty list) when there are none.
  std::optional<std::vector<std::string>> getSection(std::string_view section);
  std::optional<std::vector<std::string>> getAllSection();

  // Writes and deletions return the object. A failure leaves the file as it was, is kept in
  // lastError() and is written to the error log; success clears lastError().
  // The Upper, Proper and Oem variants write through writeString.
  virtual INIFILE& writeString(std::string_view section, std::string_view key,
                               std::string_view value);
  // The keys of `entries` written in order as writeString would, in one write of the file.
  INIFILE& writeStrings(std::string_view section,
                        std::span<const std::pair<std::string, std::string>> entries);
  INIFILE& writeStringUpper(std::string_view section, std::string_view key, std::string_view value);
  INIFILE& writeStringProper(std::string_view section, std::string_view key,
                             std::string_view value);
  // Writes the value as OEM (code page 850) text.
  INIFILE& writeStringOem(std::string_view section, std::string_view key, std::string_view value);
  INIFILE& writeInt(std::string_view section, std::string_view key, std::int64_t number);
  // "TRUE" or "FALSE".
  INIFILE& writeLogic(std::string_view section, std::string_view key, bool value);
  INIFILE& deleteEntry(std::string_view section, std::string_view key);
  INIFILE& deleteSection(std::string_view section);

  // The outcome of the last write or deletion; empty after success.
  std::error_code lastError() const { return lastError_; }

 protected:
  // Keeps the outcome of `operation` and logs a failure.
  INIFILE& record(std::error_code result, std::string_view operation);

 private:
  std::string path_;           // Windows-form path the calls resolve: absolute for a bare name
  std::error_code lastError_;  // outcome of the last write or deletion
};

// The file "win.ini" of the Windows folder, which here is the program folder.
class WININIFILE : public INIFILE {
 public:
  WININIFILE();
  xbase::Symbol className() const override;
};

// Registers INIFILE and WININIFILE for calls by name: the methods DELETEENTRY, DELETESECTION,
// GETINT, GETLOGIC, GETSECTION, GETSTRING, GETSTRINGOEM, GETSTRINGPROPER, GETSTRINGUPPER,
// WRITEINT, WRITELOGIC, WRITESTRING, WRITESTRINGOEM, WRITESTRINGPROPER, WRITESTRINGUPPER,
// GETALLSECTION (name lists as arrays, NIL when none; writes return the object), and the read
// accessors FULLPATH and LASTERROR (the errno of the last failed write, 0 after success).
// The start-up calls it once.
void registerIniFileClasses();

}  // namespace framework
