#include "maintenance/backup_format.h"

#include <charconv>
#include <cstdio>

#include "platform/xbase/codepage.h"

namespace maintenance {
namespace {

std::string padded(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\0')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  return text;
}

// Leading blanks ignored; anything that is not a whole number reads as nothing.
std::optional<std::uint64_t> readSize(std::string_view field) {
  field = trimmed(field);
  std::uint64_t value = 0;
  auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (field.empty() || ec != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

// A name as a marker holds it: single-byte Windows-1252, as earlier versions wrote and read it. A
// name the code page cannot hold keeps its UTF-8 bytes, so that the restore still finds its pieces.
std::string markerName(std::string_view name) {
  bool lossy = false;
  std::string bytes = xbase::utf8ToCp1252(name, &lossy);
  return lossy ? std::string(name) : bytes;
}

// A name read from a marker: Windows-1252, or UTF-8 where a marker holds it so (written by this
// program before, or a name outside the code page).
std::string nameOfMarker(std::string_view bytes) {
  return xbase::isUtf8BeyondAscii(bytes) ? std::string(bytes) : xbase::cp1252ToUtf8(bytes);
}

std::optional<MarkerEntry> readRecord(std::string_view record, std::size_t nameWidth) {
  auto size = readSize(record.substr(nameWidth, 10));
  if (!size) return std::nullopt;
  return MarkerEntry{nameOfMarker(trimmed(record.substr(0, nameWidth))), *size};
}

}  // namespace

std::string sizeField(std::uint64_t size) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%10llu", static_cast<unsigned long long>(size));
  return buf;
}

std::string markerRecord(std::string_view name, std::uint64_t size) {
  return padded(markerName(name), kNameWidth) + sizeField(size);
}

std::string notesMarker(std::uint64_t tableSize, std::uint64_t memoSize) {
  return padded(kNotesTableBase, 8) + sizeField(tableSize) + padded(kNotesMemoBase, 8) +
         sizeField(memoSize);
}

std::string configMarker(const std::vector<MarkerEntry>& files) {
  std::uint64_t total = 0;
  std::string records;
  for (const auto& f : files) {
    total += f.size;
    records += markerRecord(f.name, f.size);
  }
  return markerRecord(kConfigBase, total) + records;
}

std::optional<MarkerEntry> readLogMarker(std::string_view bytes) {
  if (bytes.size() == kOldNameWidth + 10) return readRecord(bytes, kOldNameWidth);
  if (bytes.size() == kRecordSize) return readRecord(bytes, kNameWidth);
  return std::nullopt;
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> readNotesMarker(std::string_view bytes) {
  if (bytes.size() != kNotesMarkerSize) return std::nullopt;
  auto table = readSize(bytes.substr(8, 10));
  auto memo = readSize(bytes.substr(26, 10));
  if (!table || !memo) return std::nullopt;
  return std::pair{*table, *memo};
}

std::optional<std::vector<MarkerEntry>> readConfigMarker(std::string_view bytes) {
  std::vector<MarkerEntry> entries;
  for (std::size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
    auto entry = readRecord(bytes.substr(at, kRecordSize), kNameWidth);
    if (!entry) break;
    entries.push_back(*entry);
  }
  if (entries.empty()) return std::nullopt;
  return entries;
}

std::string pieceName(std::string_view base, int volume) {
  char ext[8];
  std::snprintf(ext, sizeof ext, ".%03d", volume);
  return std::string(base) + ext;
}

std::uint64_t volumeCount(std::uint64_t bytes) {
  return (bytes + kVolumeBytes - 1) / kVolumeBytes;
}

}  // namespace maintenance
