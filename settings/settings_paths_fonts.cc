/*
 * Carries the folders, the log name and the six fonts between the configuration and the places
 * where the program keeps them. The log folder and name live in the data layer, the backup folder
 * in the record, and the other folders and the fonts in the named global store. initialPathValues
 * has to run before the readers, because they replace what it sets. A font travels as a FontSpec,
 * is packed into an array by fontValue for the store and unpacked again by storedFont.
 */
#include "settings/settings_paths_fonts.h"

#include <utility>

#include "data/log_location.h"
#include "framework/global_store.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/xbase/strings.h"

namespace settings {
namespace {

// Ties a font's key prefix in the file to its entry in the store and to the font used when the
// file has no usable one.
struct FontSlot {
  std::string_view prefix;
  std::string_view storeKey;
  FontSpec fallback;
  Case flags;  // how the bold and italic keys are read
};

// The order is part of the interface: PUTINIFONTS pairs fonts[i] with slot i, so moving a row
// would save fonts under the wrong keys.
const std::array<FontSlot, kFontCount> kFontSlots = {{
    {"FontQsoinCallsign", "FONTQSOINCALL", {"Arial", 12, true, false}, Case::kUpper},
    {"FontQsoinOther", "FONTQSOINOTHER", {"Arial", 10, false, false}, Case::kStored},
    {"FontBBrowser", "FONTBBROWSER", {"MS Sans Serif", 8, false, false}, Case::kStored},
    {"FontPacket", "FONTPACKET", {"Courier New", 10, false, false}, Case::kStored},
    {"FontPrCluster", "FONTPRCLUSTER", {"MS Sans Serif", 10, false, false}, Case::kStored},
    {"FontQsoNotes", "FONTQSONOTES", {"Courier New", 10, false, false}, Case::kStored},
}};

void storeText(std::string_view name, std::string text) {
  framework::SETGLOBAL(xbase::Symbol(name), xbase::Value(std::move(text)));
}

// The program folder in the Windows form, ending with "\".
std::string programFolderText() {
  std::string folder = os::windowsPath(os::programFolder());
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  return folder;
}

}  // namespace

// One place holds the current log for the tables and the settings alike.
std::string logFolder() {
  return data::GCLOGPATH();
}
void setLogFolder(std::string folder) {
  // The data layer takes folder and name together, so each setter passes the current value of the
  // other part along unchanged.
  data::setLogLocation(std::move(folder), data::GCLOGNAME());
}
std::string logName() {
  return data::GCLOGNAME();
}
void setLogName(std::string name) {
  data::setLogLocation(data::GCLOGPATH(), std::move(name));
}

// The order face, size, bold, italic must match the positions storedFont reads.
xbase::Value fontValue(const FontSpec& font) {
  return xbase::Array{xbase::Value(font.face), xbase::Value(font.size), xbase::Value(font.bold),
                      xbase::Value(font.italic)};
}

FontSpec storedFont(std::string_view storeKey) {
  xbase::Value value = framework::GETGLOBAL(xbase::Symbol(storeKey));
  // Anything but an array of four parts gives the empty FontSpec, with no face and size 0, so
  // callers can recognise a font that was not set.
  if (!value.isArray() || value.asArray().size() != 4) return {};
  const xbase::Array& parts = value.asArray();
  // Positions in an xbase array count from 1: part 1 is the face and part 4 the italic flag.
  return {parts.at(1).asString(), static_cast<int>(parts.at(2).asNumber()), parts.at(3).asLogic(),
          parts.at(4).asLogic()};
}

void initialPathValues() {
  setLogFolder(programFolderText());
  setLogName("VELMARW");
  storeText("GCQSLMGR_PATH", "");
}

// No fallback is applied here: what the reader returns replaces the folder and name set by
// initialPathValues.
void readLogAndCallbookPaths(const ConfigReader& reader) {
  setLogFolder(reader.stored(kPathsSection, "Logfile_Path"));
  setLogName(reader.stored(kPathsSection, "Logfile_name"));
  storeText("GCCD_PATH", reader.stored(kPathsSection, "CALLBOOK_Path"));
  storeText("GCCD1_PATH", reader.stored(kPathsSection, "HAMCALL_Path"));
}

void readFonts(const ConfigReader& reader) {
  for (const FontSlot& slot : kFontSlots) {
    std::string prefix(slot.prefix);
    auto flag = [&](std::string_view suffix) {
      std::string key = prefix + std::string(suffix);
      // Only the callsign font has its flags upper-cased before the test; the other five are
      // tested in the case they are stored in.
      return isYes(slot.flags == Case::kUpper ? reader.upper(kFontsSection, key)
                                              : reader.stored(kFontsSection, key));
    };
    // The limits given to wholeNumber keep the size within int, so the cast loses nothing.
    FontSpec font{reader.stored(kFontsSection, prefix + "Name"),
                  static_cast<int>(wholeNumber(reader.stored(kFontsSection, prefix + "Size"),
                                               INT32_MIN, INT32_MAX)),
                  flag("Bold"), flag("Italic")};
    // The fallback replaces the font as a whole. A packet font stored with size 5 becomes Courier
    // New 10, neither bold nor italic, whatever its other keys say; size 6 is kept if a face is
    // given.
    if (font.face.empty() || font.size <= 5) font = slot.fallback;
    framework::SETGLOBAL(xbase::Symbol(slot.storeKey), fontValue(font));
  }
}

void readBackupPath(const ConfigReader& reader, VEL_DEFINITIONS& record) {
  record.DEF_LOGBK = reader.stored(kPathsSection, "BackupPath");
}

void readQslManagerPath(const ConfigReader& reader) {
  storeText("GCQSLMGR_PATH", reader.stored(kPathsSection, "QSLMGR_Path"));
}

// Takes no arguments but saves the current log location, so setLogFolder and setLogName must come
// first.
std::error_code PUTLOGFILEPATH() {
  ConfigWriter writer;
  writer.put(kPathsSection, "Logfile_Path", logFolder())
      .put(kPathsSection, "Logfile_name", logName());
  return writer.status();
}

// Writes the file only; the fonts in the named store stay as they are until they are set there.
std::error_code PUTINIFONTS(std::span<const FontSpec, kFontCount> fonts) {
  ConfigWriter writer;
  for (int i = 0; i < kFontCount; ++i) {
    std::string prefix(kFontSlots[i].prefix);
    const FontSpec& font = fonts[i];
    writer.put(kFontsSection, prefix + "Name", font.face)
        .putNumber(kFontsSection, prefix + "Size", font.size)
        .putLogic(kFontsSection, prefix + "Bold", font.bold)
        .putLogic(kFontsSection, prefix + "Italic", font.italic);
  }
  return writer.status();
}

std::error_code PUTINIBACKUPPATH(const VEL_DEFINITIONS& record) {
  ConfigWriter writer;
  writer.put("velmar_Paths", "BackupPath", record.DEF_LOGBK);
  return writer.status();
}

}  // namespace settings
