/*
 * Turns a text list of DOKs into records and merges them into dok.dbf. parseDokList works on bytes
 * in memory and settles encoding, defaults and repeats. importDokList reads the file, parses it,
 * and only then opens the table for itself alone to update or append. dokTableHolds is a separate
 * shared, read-only look at the same table. Both table walks leave deleted records out.
 */
#include "awards/dld/dok_import.h"

#include <cerrno>
#include <map>

#include "data/ref_lists.h"
#include "platform/os/folders.h"
#include "platform/os/regular_file.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/strings.h"

namespace awards {
namespace {
namespace dok_import {

constexpr std::size_t kDokWidth = 12;
// Far more than every DOK there is, each on a line.
constexpr std::size_t kMaxDokList = std::size_t(64) << 20;

// The top bits of a lead byte give the sequence length: 110 means 2, 1110 means 3, 11110 means 4;
// each following byte must start with 10. Windows-1252 "ä" is E4, which announces three bytes, so
// "ät" fails and the text is taken as Windows-1252.
bool validUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80         ? 1
                          : (c >> 5) == 6  ? 2
                          : (c >> 4) == 14 ? 3
                          : (c >> 3) == 30 ? 4
                                           : 0;
    // The length is tested before the following bytes are read, so a sequence cut off at the end
    // is refused without reading past it.
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

std::string field(const std::vector<std::string>& parts, std::size_t i) {
  return i < parts.size() ? xbase::ALLTRIM(parts[i]) : std::string();
}

}  // namespace dok_import
}  // namespace

DokParse parseDokList(std::string_view bytes) {
  // Decided once for the whole list: a single malformed sequence makes all of it Windows-1252.
  const std::string text =
      dok_import::validUtf8(bytes) ? std::string(bytes) : xbase::cp1252ToUtf8(bytes);
  DokParse out;
  // Maps "DOK|DXCC" to the position in out.lines, so a repeat can overwrite its earlier entry.
  std::map<std::string, std::size_t> seen;
  std::istringstream in(text);
  std::string raw;
  while (std::getline(in, raw)) {
    // getline removes only the line feed; the carriage return of a CRLF file would otherwise stay.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const std::string line = xbase::ALLTRIM(raw);
    if (line.empty() || line.starts_with("#")) continue;
    // Only the first four fields are read: a line of a million separators costs no more.
    std::vector<std::string> parts;
    // Empty fields keep their place: "B02;;DL" gives "B02", "" and "DL", and the district, never
    // reached, reads as empty through field().
    for (std::size_t at = 0; parts.size() < 4 && at < line.size();) {
      std::size_t end = line.find(';', at);
      if (end == std::string::npos) end = line.size();
      parts.push_back(line.substr(at, end - at));
      at = end + 1;
    }
    DokLine d{xbase::UPPER(dok_import::field(parts, 0)), dok_import::field(parts, 1),
              xbase::UPPER(dok_import::field(parts, 2)), xbase::UPPER(dok_import::field(parts, 3))};
    if (d.dok.empty()) continue;
    if (d.dok.size() > dok_import::kDokWidth) {
      ++out.refused;
      continue;
    }
    // Filled in before the key is built, so "A01" and "A01;;DL" are the same DOK.
    if (d.dxcc.empty()) d.dxcc = "DL";
    const std::string key = d.dok + "|" + d.dxcc;
    if (auto it = seen.find(key); it != seen.end()) {
      // The later line replaces the whole entry, its name included, but keeps the earlier
      // position.
      out.lines[it->second] = d;
    } else {
      seen.emplace(key, out.lines.size());
      out.lines.push_back(d);
    }
  }
  return out;
}

bool dokTableHolds(std::string_view entity) {
  const std::string table = os::programFolder() + "dok.dbf";
  table::WorkArea doks;
  xbase::Error e;
  if (!doks.tryUse(table, "", {.shared = true, .readOnly = true}, &e)) return false;
  doks.clearIndex();
  doks.setDeletedShown(false);  // as the evaluation reads the table
  // Padding both sides to 5 makes the comparison exact: "DL" does not match "DLX".
  const std::string wanted = xbase::PADR(entity, 5);
  for (doks.goTop(); !doks.eof(); doks.skip()) {
    const xbase::Value dok = doks.fieldGet("DOK"), dxcc = doks.fieldGet("DXCC");
    if (dok.isString() && dxcc.isString() && !xbase::TRIM(dok.asString()).empty() &&
        xbase::PADR(dxcc.asString(), 5) == wanted)
      return true;
  }
  return false;
}

std::optional<DokImport> importDokList(const std::string& listFile, std::string* error) {
  // A folder, FIFO or device of that name is refused and said, and never waited on.
  const std::optional<std::string> bytes = os::readRegularFile(listFile, dok_import::kMaxDokList);
  // errno must be read before any other call can change it.
  if (!bytes) {
    if (error) *error = errno == ENOENT ? listFile : os::regularFileMessage(listFile, errno);
    return std::nullopt;
  }
  const DokParse parsed = parseDokList(*bytes);
  const std::string table = os::programFolder() + "dok.dbf";
  xbase::Error e;
  table::WorkArea doks;
  // Opened exclusively, so no other user can move or add records while the record numbers in known
  // are in use.
  if (!data::ensureDokTable() || !doks.tryUse(table, "", {.shared = false}, &e)) {
    if (error) *error = table + ": " + e.description;
    return std::nullopt;
  }
  // A struck-off DOK published again is added anew: renaming the deleted record would leave
  // it where no look-up finds it.
  doks.setDeletedShown(false);
  // Keys have the parser's form, "DOK|DXCC" without blanks; of several records with one key the
  // first is kept.
  std::map<std::string, std::uint32_t> known;
  for (doks.goTop(); !doks.eof(); doks.skip()) {
    const xbase::Value dok = doks.fieldGet("DOK"), dxcc = doks.fieldGet("DXCC");
    if (dok.isString() && dxcc.isString())
      known.try_emplace(xbase::ALLTRIM(dok.asString()) + "|" + xbase::ALLTRIM(dxcc.asString()),
                        doks.recNo());
  }
  DokImport result;
  result.refused = parsed.refused;
  for (const DokLine& d : parsed.lines) {
    // known need not grow during the loop, because the parser already leaves each key once.
    if (auto it = known.find(d.dok + "|" + d.dxcc); it != known.end()) {
      doks.goTo(it->second);
      // A list line without a name keeps the name in the table, yet still counts as renamed. The
      // district of a known DOK is left alone.
      if (!d.name.empty()) doks.fieldPut("DOK_NAME", d.name);
      ++result.renamed;
      continue;
    }
    doks.append();
    doks.fieldPut("DOK", d.dok);
    doks.fieldPut("DOK_NAME", d.name);
    doks.fieldPut("DXCC", d.dxcc);
    doks.fieldPut("DISTRICT", d.district);
    ++result.added;
  }
  doks.close();
  return result;
}

}  // namespace awards
