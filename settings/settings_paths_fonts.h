// The sections velmar_paths and velmar_fonts: where the log, the callbook CD-ROMs, the backup and
// the QSL-manager list lie, and the six fonts. Only the backup folder is a field of the record;
// the log folder and name are program-wide values, the other folders and the fonts entries of the
// named global store (GCCD_PATH, GCCD1_PATH, GCQSLMGR_PATH, FONTQSOINCALL, FONTQSOINOTHER,
// FONTBBROWSER, FONTPACKET, FONTPRCLUSTER, FONTQSONOTES).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/xbase/value.h"
#include "settings/config_file.h"
#include "settings/settings.h"

namespace settings {

inline constexpr std::string_view kPathsSection = "velmar_paths";
inline constexpr std::string_view kFontsSection = "velmar_fonts";

// The folder of the log (ending with "\" when set) and its table name without extension.
std::string logFolder();
void setLogFolder(std::string folder);
std::string logName();
void setLogName(std::string name);

// A font description; windows create the system font from it when they first use it. In the
// named global store it is the array {face, size, bold, italic}.
struct FontSpec {
  std::string face;
  int size = 0;  // points
  bool bold = false;
  bool italic = false;
  bool operator==(const FontSpec&) const = default;
};
xbase::Value fontValue(const FontSpec& font);
// The description held in the store under `storeKey`; an empty one when there is none.
FontSpec storedFont(std::string_view storeKey);

// The six fonts in the order PUTINIFONTS takes them.
inline constexpr int kFontCount = 6;

// Before the first section is read: the log folder the program folder, the log name "VELMARW",
// GCQSLMGR_PATH empty.
void initialPathValues();
// Logfile_Path, Logfile_name, CALLBOOK_Path, HAMCALL_Path. Every path key of velmar_paths is
// read and written as it is spelled.
void readLogAndCallbookPaths(const ConfigReader& reader);
// The six fonts into the named store, each from its keys or its fallback.
void readFonts(const ConfigReader& reader);
// BackupPath into DEF_LOGBK.
void readBackupPath(const ConfigReader& reader, VEL_DEFINITIONS& record);
// QSLMGR_Path into GCQSLMGR_PATH.
void readQslManagerPath(const ConfigReader& reader);

// Writers. Each writes its keys to the active configuration at once and returns the first failed
// write (empty on success).
// Logfile_Path and Logfile_name from the log folder and name.
std::error_code PUTLOGFILEPATH();
// The fonts in the order callsign, other fields, grid, packet, cluster, notes.
std::error_code PUTINIFONTS(std::span<const FontSpec, kFontCount> fonts);
// BackupPath from DEF_LOGBK.
std::error_code PUTINIBACKUPPATH(const VEL_DEFINITIONS& record = definitions());

}  // namespace settings
