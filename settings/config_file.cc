/*
 * Moves values between a settings file and the fields of VEL_DEFINITIONS. A ConfigReader answers
 * lookups from a snapshot parsed once, while a ConfigWriter sends each change to the file and
 * carries the first error along. The table functions build on both: a KeySpec ties a key to a
 * field, readKey and writeKey choose the text form from the field's type, and the functions taking
 * spans loop over them. The only state kept between calls is the search-band hook, which has to be
 * registered before a reload does anything.
 */
#include "settings/config_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "platform/ini/profile.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"

namespace settings {

std::string configurationPath() {
  // The name is stored upper-cased and the shipped file is lower-case: the file on disk is found
  // whatever the case of either.
  return framework::resolveSettingsPath(
      os::joinNative(os::programFolder(), "VelCfg/" + framework::activeConfiguration() + ".cfg"));
}

framework::INIFILE* storedConfigFile() {
  return framework::GETGLOBAL(xbase::Symbol("VELMARINIFILE")).objectAs<framework::INIFILE>();
}

// An INIFILE from the store is only borrowed and own_ stays null; otherwise own_ frees the one
// opened here. file_ points at the heap object, so moving a ConfigFile does not invalidate it.
ConfigFile::ConfigFile() {
  file_ = storedConfigFile();
  if (!file_) {
    own_ = std::make_unique<framework::INIFILE>(configurationPath());
    file_ = own_.get();
  }
}

ConfigReader::ConfigReader(const std::string& nativePath)
    : snapshot_(ini::Snapshot::read(nativePath)) {}

std::string ConfigReader::stored(std::string_view section, std::string_view key) const {
  return snapshot_.value(section, key).value_or(std::string());
}

std::string ConfigReader::upper(std::string_view section, std::string_view key) const {
  return xbase::UPPER(stored(section, key));
}

std::vector<std::string> ConfigReader::keys(std::string_view section) const {
  return snapshot_.keys(section);
}

ConfigWriter::ConfigWriter() : ConfigWriter(configurationPath()) {}

ConfigWriter::ConfigWriter(std::string_view path) : file_(path) {}

// Once status_ is set the file is left alone, so a chain of calls needs only one look at status()
// at its end. putUpper, putLogic and putNumber come through here and share that check.
ConfigWriter& ConfigWriter::put(std::string_view section, std::string_view key,
                                std::string_view value) {
  if (!status_) status_ = file_.writeString(section, key, value).lastError();
  return *this;
}

ConfigWriter& ConfigWriter::replaceSection(
    std::string_view section, std::span<const std::pair<std::string, std::string>> entries) {
  if (!status_) status_ = ini::replaceSection(file_.nativePath(), section, entries);
  return *this;
}

ConfigWriter& ConfigWriter::putUpper(std::string_view section, std::string_view key,
                                     std::string_view value) {
  return put(section, key, xbase::UPPER(value));
}

ConfigWriter& ConfigWriter::putLogic(std::string_view section, std::string_view key, bool value) {
  return put(section, key, yesNo(value));
}

ConfigWriter& ConfigWriter::putNumber(std::string_view section, std::string_view key,
                                      std::int64_t value) {
  return put(section, key, std::to_string(value));
}

ConfigWriter& ConfigWriter::removeKey(std::string_view section, std::string_view key) {
  if (!status_) status_ = file_.deleteEntry(section, key).lastError();
  return *this;
}

ConfigWriter& ConfigWriter::removeSection(std::string_view section) {
  if (!status_) status_ = file_.deleteSection(section).lastError();
  return *this;
}

// An error recorded here also stops later writes to the file, and one recorded earlier is kept.
ConfigWriter& ConfigWriter::fail(std::error_code error) {
  if (!status_) status_ = error;
  return *this;
}

bool isYes(std::string_view text) {
  return text == "YES";
}

std::string_view yesNo(bool value) {
  return value ? "YES" : "NO";
}

// The range is tested before the cast because converting a double outside the integer's range is
// undefined. Both tests are negated, so a NaN yields min. The int64 maximum becomes 2^63 as a
// double, and the second test lets only smaller values reach the cast. For a 16-bit range "70000"
// gives 32767, and "-1.9" is cut towards zero to -1.
std::int64_t wholeNumber(std::string_view text, std::int64_t min, std::int64_t max) {
  double value = std::trunc(xbase::VAL(text));
  if (!(value > static_cast<double>(min))) return min;
  if (!(value < static_cast<double>(max))) return max;
  return static_cast<std::int64_t>(value);
}

// "7:30" gets a leading 0, and "0730" is split after two digits. The size test comes first, so
// digits() never indexes past the end. A text of five characters, "07:30" included, falls through
// unchanged.
std::string clockTime(const std::string& text) {
  const auto digits = [&](std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
      if (text[i] < '0' || text[i] > '9') return false;
    return true;
  };
  if (text.size() == 4 && text[1] == ':' && digits(0, 1) && digits(2, 2)) return "0" + text;
  if (text.size() == 4 && digits(0, 4)) return text.substr(0, 2) + ":" + text.substr(2);
  return text;
}

double decimalNumber(std::string_view text) {
  return xbase::VAL(xbase::withDecimalPoint(text));
}

std::string unstorableCharacter(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    // nextChar moves `at` past the character, so its start is kept here and at - from is its
    // length in bytes.
    const std::size_t from = at;
    if (xbase::cp1252Code(xbase::nextChar(text, at)) < 0)
      return std::string(text.substr(from, at - from));
  }
  return {};
}

std::string sixDecimals(double value) {
  // STR pads on the left to 40 columns and ALLTRIM removes that padding: 8.25 becomes "8.250000".
  return xbase::ALLTRIM(xbase::STR(value, 40, 6));
}

std::string padded(std::string_view text, int width) {
  return xbase::PADR(text, width);
}

namespace {

template <typename T>
T narrowed(std::string_view text) {
  return static_cast<T>(wholeNumber(text, std::numeric_limits<T>::min(),
                                    static_cast<std::int64_t>(std::numeric_limits<T>::max())));
}

}  // namespace

// The visit yields a pointer to member, and the field's type picks the conversion at compile time.
// Integers take the last branch, so bool and double need their own ahead of it. Case matters for
// logic values too: "yes" sets the field under Case::kUpper but not under Case::kStored. A missing
// key arrives as "" and still overwrites: a string of width 4 becomes four blanks.
void readKey(const ConfigReader& reader, std::string_view section, const KeySpec& spec,
             VEL_DEFINITIONS& record) {
  std::string text = spec.read == Case::kUpper ? reader.upper(section, spec.key)
                                               : reader.stored(section, spec.key);
  std::visit(
      [&](auto member) {
        auto& field = record.*member;
        using T = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::same_as<T, std::string>) {
          field = spec.width > 0 ? padded(text, spec.width) : text;
        } else if constexpr (std::same_as<T, bool>) {
          field = isYes(text);
        } else if constexpr (std::same_as<T, double>) {
          field = decimalNumber(text);
        } else if constexpr (std::same_as<T, xbase::Date>) {
          field = xbase::STOD(text);
        } else if constexpr (std::same_as<T, xbase::Array>) {
          throw std::logic_error("no key fills an array field");
        } else {
          field = narrowed<T>(text);
        }
      },
      spec.field);
}

void readKeys(const ConfigReader& reader, std::string_view section, std::span<const KeySpec> specs,
              VEL_DEFINITIONS& record) {
  for (const KeySpec& spec : specs) readKey(reader, section, spec, record);
}

// The counterpart of readKey, with the same choice by type. `width` plays no part here, so a
// padded string is handed over with its blanks. A failed write shows only in the writer's
// status().
void writeKey(ConfigWriter& writer, std::string_view section, const KeySpec& spec,
              const VEL_DEFINITIONS& record) {
  std::visit(
      [&](auto member) {
        const auto& field = record.*member;
        using T = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::same_as<T, std::string>) {
          if (spec.write == Case::kUpper)
            writer.putUpper(section, spec.key, field);
          else
            writer.put(section, spec.key, field);
        } else if constexpr (std::same_as<T, bool>) {
          writer.putLogic(section, spec.key, field);
        } else if constexpr (std::same_as<T, double>) {
          writer.put(section, spec.key, sixDecimals(field));
        } else if constexpr (std::same_as<T, xbase::Date>) {
          writer.put(section, spec.key, xbase::DTOS(field));
        } else if constexpr (std::same_as<T, xbase::Array>) {
          throw std::logic_error("no key holds an array field");
        } else {
          writer.putNumber(section, spec.key, field);
        }
      },
      spec.field);
}

void writeKeys(ConfigWriter& writer, std::string_view section, std::span<const KeySpec> specs,
               const VEL_DEFINITIONS& record) {
  for (const KeySpec& spec : specs) writeKey(writer, section, spec, record);
}

std::error_code writeSection(std::string_view section, std::span<const KeySpec> specs,
                             const VEL_DEFINITIONS& record) {
  ConfigWriter writer;
  writeKeys(writer, section, specs, record);
  return writer.status();
}

// The reference points into the caller's table and must not outlive it. An unknown key is a
// mistake in the program, not in the file, hence an exception instead of an error code.
const KeySpec& specOf(std::span<const KeySpec> specs, std::string_view key) {
  auto at = std::find_if(specs.begin(), specs.end(),
                         [&](const KeySpec& spec) { return os::sameName(spec.key, key); });
  if (at == specs.end()) throw std::logic_error("no such configuration key: " + std::string(key));
  return *at;
}

void writeKeysInOrder(ConfigWriter& writer, std::string_view section,
                      std::span<const KeySpec> specs, std::span<const std::string_view> order,
                      const VEL_DEFINITIONS& record) {
  for (std::string_view key : order) writeKey(writer, section, specOf(specs, key), record);
}

void writeBandKeys(ConfigWriter& writer, std::string_view section,
                   std::span<const std::string> names, std::span<const BandPair> bands) {
  for (const std::string& name : names) {
    // Both sides are trimmed before comparing, since either may be padded: "20M  " matches a band
    // "20M" numbered 5 and writes Band20M=5. A name without a band leaves a key already in the
    // file untouched.
    std::string wanted = xbase::RTRIM(name);
    auto band = std::find_if(bands.begin(), bands.end(),
                             [&](const BandPair& b) { return xbase::RTRIM(b.name) == wanted; });
    if (band != bands.end()) writer.putNumber(section, "Band" + wanted, band->number);
  }
}

namespace {

// The static is built on first use, so registration works even during the start-up of other
// translation units. It is returned by reference so that the setter can replace it.
std::function<void()>& searchBandsReload() {
  static std::function<void()> reload;
  return reload;
}

}  // namespace

void setSearchBandsReload(std::function<void()> reload) {
  searchBandsReload() = std::move(reload);
}

void reloadSearchBands() {
  // Calling an empty std::function would throw, so the hook is tested first.
  if (searchBandsReload()) searchBandsReload()();
}

}  // namespace settings
