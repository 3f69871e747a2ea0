/*
 * Merges newly shipped special callsigns into a table the user may have edited. It compares three
 * lists: the table as it stands, the text record of the previous shipping, and the new shipping.
 * The table and its index are written first and the text record last, so when a table write fails
 * the old record still describes the last completed update. The record holds what was shipped, not
 * the merged result; otherwise the user's own entries would later pass for shipped ones.
 */
#include "tools/refdata/las_table.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <vector>

#include "data/reference_layouts.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "tools/refdata/writer.h"

namespace refdata {
namespace {

constexpr char kShippedList[] = "las_shipped.txt";

// emplace keeps the first entry when a callsign occurs twice.
std::map<std::string, SpecialCall> byCall(const std::vector<SpecialCall>& calls) {
  std::map<std::string, SpecialCall> map;
  for (const SpecialCall& c : calls) map.emplace(c.callsign, c);
  return map;
}

// CALLSIGN,DXCC[,ZN,ITU,CN]: lists of earlier shippings have the first two only.
SpecialCall parseShipped(std::string_view line) {
  std::vector<std::string> columns;
  for (std::size_t from = 0;;) {
    std::size_t comma = line.find(',', from);
    columns.push_back(xbase::RTRIM(line.substr(from, comma - from)));
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  // Pads a two-field line with blank zone, ITU and continent. readTable gives the same blanks for
  // a table without those columns, so untouched old entries still compare equal.
  columns.resize(5);
  return {columns[0], columns[1], columns[2], columns[3], columns[4]};
}

// nullopt means there is no record of a shipping, which differs from an empty list: a record
// without calls is still a known shipping.
std::optional<std::vector<SpecialCall>> readShippedList(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::vector<SpecialCall> calls;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find(',') != std::string::npos) calls.push_back(parseShipped(line));
  }
  return calls;
}

bool writeShippedList(const std::filesystem::path& path, const std::vector<SpecialCall>& calls) {
  std::ofstream out(path, std::ios::trunc);
  for (const SpecialCall& c : calls)
    out << c.callsign << ',' << c.dxcc << ',' << c.zone << ',' << c.itu << ',' << c.continent
        << '\n';
  // The flush brings out write errors that buffering would otherwise hold back until the
  // destructor, where they would be lost.
  return static_cast<bool>(out.flush());
}

bool readTable(const std::string& path, std::vector<SpecialCall>* calls, std::string* error) {
  try {
    xbase::Error failure;
    table::WorkArea area;
    if (!area.tryUse(path, "", table::OpenOptions{false, true}, &failure)) {
      *error = "cannot read " + path;
      return false;
    }
    // A table of the user's from before the zone fields has CALLSIGN and DXCC only.
    auto text = [&area](const char* name) {
      return area.fieldPos(name) > 0 ? xbase::RTRIM(area.fieldGet(name).asString()) : std::string();
    };
    for (std::uint32_t r = 1; r <= area.lastRec(); ++r) {
      area.goTo(r);
      // Records marked as deleted count as missing, so a shipped call the user deleted is not
      // added again.
      if (area.deleted()) continue;
      calls->push_back({text("CALLSIGN"), text("DXCC"), text("ZN"), text("ITU"), text("CN")});
    }
    return true;
  } catch (const xbase::RuntimeError&) {
    *error = "cannot read " + path;
    return false;
  }
}

}  // namespace

std::vector<SpecialCall> mergeSpecialCalls(const std::vector<SpecialCall>& user,
                                           const std::optional<std::vector<SpecialCall>>& previous,
                                           const std::vector<SpecialCall>& shipped) {
  const std::map<std::string, SpecialCall> before =
      previous ? byCall(*previous) : decltype(before){};
  const std::map<std::string, SpecialCall> now = byCall(shipped);
  std::vector<SpecialCall> merged;
  std::set<std::string> held;
  for (const SpecialCall& u : user) {
    held.insert(u.callsign);
    auto was = before.find(u.callsign);
    // New to the record or different in some field means the entry is the user's own, and it
    // stays. If the last shipping had X1A with DXCC 5 and the table now says 6, the 6 is kept
    // whatever the new list says.
    if (was == before.end() || was->second != u) {
      merged.push_back(u);
      continue;
    }
    // Unchanged since the last shipping: the new value replaces it, and a call the new list lacks
    // is dropped.
    auto is = now.find(u.callsign);
    if (is != now.end()) merged.push_back(is->second);
  }
  for (const SpecialCall& s : shipped)
    if (!held.count(s.callsign) && !before.count(s.callsign)) merged.push_back(s);
  return merged;
}

bool updateSpecialCalls(const std::vector<SpecialCall>& shipped, const std::string& folder,
                        std::string* error) {
  const data::ReferenceLayout& layout = data::lasLayout();
  const std::filesystem::path dir(folder);
  const std::string table = (dir / std::string(layout.definition.fileName)).string();
  const std::filesystem::path list = dir / kShippedList;

  std::vector<SpecialCall> user;
  const bool exists = std::filesystem::exists(table);
  if (exists && !readTable(table, &user, error)) return false;
  const std::optional<std::vector<SpecialCall>> previous = readShippedList(list);
  // With a record but no table, user is empty, so the calls of the last shipping count as deleted
  // and only newly listed ones are written.
  std::vector<SpecialCall> merged =
      exists || previous ? mergeSpecialCalls(user, previous, shipped) : shipped;

  if (merged.empty()) {
    std::error_code ec;
    std::filesystem::remove(table, ec);
  } else if (!exists || merged != user) {
    std::vector<std::vector<xbase::Value>> rows;
    for (const SpecialCall& c : merged)
      rows.push_back({xbase::Value(c.callsign), xbase::Value(c.dxcc), xbase::Value(c.zone),
                      xbase::Value(c.itu), xbase::Value(c.continent)});
    if (!writeTable(layout, folder, rows, error) || !buildIndex(layout, folder, error))
      return false;
  }
  // Written even when the table did not change, so that the next merge compares against this
  // shipping.
  if (!writeShippedList(list, shipped)) {
    *error = "cannot write " + list.string();
    return false;
  }
  return true;
}

}  // namespace refdata
