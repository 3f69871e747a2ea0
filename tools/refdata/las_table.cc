#include "tools/refdata/las_table.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "data/reference_layouts.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "tools/refdata/writer.h"

namespace refdata {
namespace {

constexpr char kShippedList[] = "las_shipped.txt";

std::map<std::string, std::string> byCall(const std::vector<SpecialCall>& calls) {
  std::map<std::string, std::string> map;
  for (const SpecialCall& c : calls) map.emplace(c.callsign, c.dxcc);
  return map;
}

std::optional<std::vector<SpecialCall>> readShippedList(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::vector<SpecialCall> calls;
  std::string line;
  while (std::getline(in, line)) {
    std::size_t comma = line.find(',');
    if (comma != std::string::npos)
      calls.push_back({line.substr(0, comma), xbase::RTRIM(line.substr(comma + 1))});
  }
  return calls;
}

bool writeShippedList(const std::filesystem::path& path, const std::vector<SpecialCall>& calls) {
  std::ofstream out(path, std::ios::trunc);
  for (const SpecialCall& c : calls) out << c.callsign << ',' << c.dxcc << '\n';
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
    for (std::uint32_t r = 1; r <= area.lastRec(); ++r) {
      area.goTo(r);
      if (area.deleted()) continue;
      calls->push_back({xbase::RTRIM(area.fieldGet("CALLSIGN").asString()),
                        xbase::RTRIM(area.fieldGet("DXCC").asString())});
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
  const std::map<std::string, std::string> before =
      previous ? byCall(*previous) : decltype(before){};
  const std::map<std::string, std::string> now = byCall(shipped);
  std::vector<SpecialCall> merged;
  std::set<std::string> held;
  for (const SpecialCall& u : user) {
    held.insert(u.callsign);
    auto was = before.find(u.callsign);
    if (was == before.end() || was->second != u.dxcc) {
      merged.push_back(u);
      continue;
    }
    auto is = now.find(u.callsign);
    if (is != now.end()) merged.push_back({u.callsign, is->second});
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
  std::vector<SpecialCall> merged =
      exists || previous ? mergeSpecialCalls(user, previous, shipped) : shipped;

  if (merged.empty()) {
    std::error_code ec;
    std::filesystem::remove(table, ec);
  } else if (!exists || merged != user) {
    std::vector<std::vector<xbase::Value>> rows;
    for (const SpecialCall& c : merged)
      rows.push_back({xbase::Value(c.callsign), xbase::Value(c.dxcc)});
    if (!writeTable(layout, folder, rows, error) || !buildIndex(layout, folder, error))
      return false;
  }
  if (!writeShippedList(list, shipped)) {
    *error = "cannot write " + list.string();
    return false;
  }
  return true;
}

}  // namespace refdata
