// The files a backup leaves on its medium: the marker records that describe it and the names of
// the numbered pieces its files are cut into. No header, magic number or checksum: a medium holds
// a backup of a kind when it holds that kind's marker file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maintenance {

inline constexpr std::size_t kBlockSize = 512;  // copy unit; every piece but the last is a multiple
inline constexpr std::size_t kRecordSize = 256;      // one record of a log or configuration marker
inline constexpr std::size_t kNameWidth = 246;       // name field of such a record
inline constexpr std::size_t kOldNameWidth = 8;      // name field of the 18-byte log marker
inline constexpr std::size_t kNotesMarkerSize = 36;  // the notes marker
inline constexpr std::uint64_t kMaxFileSize = 9'999'999'999;  // ten digits of a size field
inline constexpr std::uint64_t kVolumeBytes = 1'450'000;      // a diskette, for the count shown

inline constexpr const char* kLogMarker = "velsave.txt";
inline constexpr const char* kNotesMarker = "velsaven.txt";
inline constexpr const char* kConfigMarker = "confsave.txt";
inline constexpr const char* kConfigBase = "$vel_cfg";
inline constexpr const char* kNotesTableBase = "qso_dbf";
inline constexpr const char* kNotesMemoBase = "qso_fpt";

// A file a marker names and its length in bytes.
struct MarkerEntry {
  std::string name;
  std::uint64_t size = 0;
  bool operator==(const MarkerEntry&) const = default;
};

// `size` right-aligned in ten characters. REQUIRES: size <= kMaxFileSize.
std::string sizeField(std::uint64_t size);

// One 256-byte record: `name` left-aligned and blank-padded (cut) to 246, then the size field.
// Names are held in Windows-1252 (UTF-8 only for a name the code page cannot hold); the readers
// below give them back in UTF-8.
std::string markerRecord(std::string_view name, std::uint64_t size);

// The 36-byte notes marker.
std::string notesMarker(std::uint64_t tableSize, std::uint64_t memoSize);

// The configuration marker: a header record ("$vel_cfg" and the sum of the sizes), then one record
// per packed file in packing order.
std::string configMarker(const std::vector<MarkerEntry>& files);

// The log marker as read: 18 bytes (8-byte name) or 256 bytes; any other length names nothing.
std::optional<MarkerEntry> readLogMarker(std::string_view bytes);

// The notes marker as read: exactly 36 bytes give (table size, memo size).
std::optional<std::pair<std::uint64_t, std::uint64_t>> readNotesMarker(std::string_view bytes);

// The configuration marker as read: the header record first, then each further whole record.
// Without a whole header record it names nothing.
std::optional<std::vector<MarkerEntry>> readConfigMarker(std::string_view bytes);

// Base name, a point and the volume as three digits ("VELMARW.001").
std::string pieceName(std::string_view base, int volume);

// Diskettes needed for `bytes`, rounded up.
std::uint64_t volumeCount(std::uint64_t bytes);

}  // namespace maintenance
