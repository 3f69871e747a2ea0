// The configuration file "VelCfg\<configuration>.cfg" in the program folder, and the rules every
// section reader and writer shares: how values are read (as stored or upper-cased, logic TRUE
// exactly for "YES", numbers from the digits at the start) and written ("YES"/"NO", decimal
// text, six-decimal coordinates, "YYYYMMDD").
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "framework/inifile.h"
#include "platform/ini/profile_snapshot.h"
#include "settings/settings.h"

namespace settings {

// The native path of the active configuration's file in the program folder: an existing file
// whose name differs only in case is that file; otherwise the name as the configuration spells it.
std::string configurationPath();

// The INIFILE the named store holds under VELMARINIFILE; null when it holds none. The store owns
// it; it stays valid while the store keeps it.
framework::INIFILE* storedConfigFile();

// The INIFILE of the active configuration, to use at once: storedConfigFile(), else one opened on
// configurationPath().
class ConfigFile {
 public:
  ConfigFile();
  framework::INIFILE& operator*() const { return *file_; }
  framework::INIFILE* operator->() const { return file_; }

 private:
  std::unique_ptr<framework::INIFILE> own_;
  framework::INIFILE* file_;
};
inline ConfigFile configFile() {
  return ConfigFile();
}

// Every key of one configuration file, parsed once (see ini::Snapshot).
class ConfigReader {
 public:
  explicit ConfigReader(const std::string& nativePath);

  // The value as stored; "" when the key, the section or the file is missing.
  std::string stored(std::string_view section, std::string_view key) const;
  // The same value upper-cased.
  std::string upper(std::string_view section, std::string_view key) const;
  // Key names of the section in file order.
  std::vector<std::string> keys(std::string_view section) const;

 private:
  ini::Snapshot snapshot_;
};

// Writes keys of one file, each at once. After the first failed write it writes nothing more and
// status() keeps that failure, so a writer reports it to its caller.
class ConfigWriter {
 public:
  // The active configuration's file.
  ConfigWriter();
  // Any settings file, by its native or Windows-form path.
  explicit ConfigWriter(std::string_view path);

  ConfigWriter& put(std::string_view section, std::string_view key, std::string_view value);
  ConfigWriter& putUpper(std::string_view section, std::string_view key, std::string_view value);
  ConfigWriter& putLogic(std::string_view section, std::string_view key, bool value);
  ConfigWriter& putNumber(std::string_view section, std::string_view key, std::int64_t value);
  ConfigWriter& removeKey(std::string_view section, std::string_view key);
  ConfigWriter& removeSection(std::string_view section);
  // The section anew with `entries` in order, in one write of the file (none: removed).
  ConfigWriter& replaceSection(std::string_view section,
                               std::span<const std::pair<std::string, std::string>> entries);
  // Records a failure that happened outside the file (the secrets file).
  ConfigWriter& fail(std::error_code error);

  // Empty while every write succeeded.
  std::error_code status() const { return status_; }

 private:
  framework::INIFILE file_;
  std::error_code status_;  // the first failure
};

// --- Value forms -------------------------------------------------------------------------------

// TRUE exactly when the text is "YES".
bool isYes(std::string_view text);
// "YES" or "NO".
std::string_view yesNo(bool value);
// The decimal number at the start of the text (0 when there is none), narrowed to the field's
// range by saturation: a value above the largest gives the largest, below the smallest the
// smallest.
std::int64_t wholeNumber(std::string_view text, std::int64_t min, std::int64_t max);
// The decimal number with its fraction at the start of the text (0 when there is none). A
// decimal comma counts as the point when the text has none: an older version on a system set
// for German wrote the own position so, and 13,4 is 13.4 degrees there, not 13.
double decimalNumber(std::string_view text);
// A time of day written as "7:30" or "0730" (a hand edit, another program) in the form the QSO
// times have and are compared with, "07:30"; any other text as it is.
std::string clockTime(const std::string& text);
// The first character of the text that the file's code page (Windows-1252) cannot hold, as
// UTF-8; empty when it holds them all. The file cannot take such a text: a writer fails on it.
std::string unstorableCharacter(std::string_view text);
// Fixed-point text with six decimals, no blanks ("-12.500000").
std::string sixDecimals(double value);
// The text cut or padded with blanks to exactly `width` characters.
std::string padded(std::string_view text, int width);

// --- Keys described by a table -----------------------------------------------------------------

// Paths, file names and device names are always kStored: the file system tells their case apart,
// and a name written in capitals by an older version still opens, since existing files are
// matched without regard to case.
enum class Case { kUpper, kStored };

// One key of a section and the field it fills. `read` says whether the reader upper-cases the
// value, `write` whether the writer does; numbers, logic values and dates are written in their
// fixed forms whatever `write` says. A string with `width` > 0 is cut or padded to it on reading.
struct KeySpec {
  std::string_view key;
  FieldRef field;
  Case read = Case::kUpper;
  Case write = Case::kUpper;
  int width = 0;
};

// Reads one key into its field, unconditionally (a missing key gives the field's unset value).
void readKey(const ConfigReader& reader, std::string_view section, const KeySpec& spec,
             VEL_DEFINITIONS& record);
void readKeys(const ConfigReader& reader, std::string_view section, std::span<const KeySpec> specs,
              VEL_DEFINITIONS& record);
// Writes one key from its field.
void writeKey(ConfigWriter& writer, std::string_view section, const KeySpec& spec,
              const VEL_DEFINITIONS& record);
void writeKeys(ConfigWriter& writer, std::string_view section, std::span<const KeySpec> specs,
               const VEL_DEFINITIONS& record);
// A writer's whole job for a section described by one table: writes `specs` in order to the
// active configuration and returns the first failed write (empty on success).
std::error_code writeSection(std::string_view section, std::span<const KeySpec> specs,
                             const VEL_DEFINITIONS& record);
// The spec of `key` in `specs`. REQUIRES: it is there.
const KeySpec& specOf(std::span<const KeySpec> specs, std::string_view key);
// Writes the keys named, in that order, from their specs.
void writeKeysInOrder(ConfigWriter& writer, std::string_view section,
                      std::span<const KeySpec> specs, std::span<const std::string_view> order,
                      const VEL_DEFINITIONS& record);

// --- Band lists --------------------------------------------------------------------------------

// One active band of the band table: its name (possibly padded with blanks) and its number.
struct BandPair {
  std::string name;
  int number = 0;
};

// Writes, for each of `names` in order, the key "Band" + the name without trailing blanks with
// the number of the first band whose name equals it (trailing blanks ignored) as decimal text;
// a name without a band writes nothing.
void writeBandKeys(ConfigWriter& writer, std::string_view section,
                   std::span<const std::string> names, std::span<const BandPair> bands);

// The band table sits above the settings, so it registers how it re-reads its search-band lists;
// the writers of those lists call reloadSearchBands() once their section is written. Nothing
// registered (no band table yet): nothing to re-read.
void setSearchBandsReload(std::function<void()> reload);
void reloadSearchBands();

}  // namespace settings
