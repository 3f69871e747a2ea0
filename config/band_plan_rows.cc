/*
 * Turns the band and mode tables into rows of text for editing, and the edited rows back into
 * configuration pairs. Numbers stay text throughout and are converted only to test or compare
 * them, so the written digits survive. A mode row belongs to a band row through its ID text alone.
 * freqPairs checks nothing itself, so checkPlan has to pass first.
 */
#include "config/band_plan_rows.h"

#include <algorithm>

#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"

namespace config::band_plan {

namespace {

// Even the edges and the ID are character fields without decimals, since a numeric field would not
// keep the digits as typed.
xbase::Array structure(const char* name, int nameWidth) {
  auto field = [](const char* n, int width) {
    return xbase::Value(
        xbase::Array{xbase::Value(n), xbase::Value("C"), xbase::Value(width), xbase::Value(0)});
  };
  return xbase::Array{field(name, nameWidth), field("LQRG", 16), field("UQRG", 16), field("ID", 5)};
}

// The ID becomes text without padding, which matters because IDs are later compared as text.
xbase::Value row(std::string name, std::string low, std::string high, int id) {
  return xbase::Value(xbase::Array{xbase::Value(std::move(name)), xbase::Value(std::move(low)),
                                   xbase::Value(std::move(high)),
                                   xbase::Value(std::to_string(id))});
}

std::string trimmed(const xbase::Array& r, int field) {
  return xbase::ALLTRIM(fieldText(r, field));
}

}  // namespace

xbase::Array bandStructure() {
  return structure("BAND", 6);
}

xbase::Array modeStructure() {
  return structure("MODE", 8);
}

xbase::Array bandRows(const std::vector<radio::BandEntry>& bands) {
  xbase::Array rows;
  for (const radio::BandEntry& b : bands)
    rows.add(row(b.adifName, b.lowText, b.highText, b.number));
  return rows;
}

xbase::Array modeRows(const std::vector<radio::ModeSegment>& segments) {
  xbase::Array rows;
  for (const radio::ModeSegment& s : segments) rows.add(row(s.mode, s.lowText, s.highText, s.band));
  return rows;
}

std::string fieldText(const xbase::Array& row, int field) {
  // Fields count from 1 as in the array itself; a number outside the row and a value that is not a
  // string both read as empty.
  if (field < 1 || std::size_t(field) > row.size()) return {};
  const xbase::Value& v = row.at(std::size_t(field));
  return v.isString() ? v.asString() : std::string();
}

std::optional<std::string> edgeText(std::string_view typed) {
  // The text is returned rather than the number, so "1,810" becomes "1.810" and keeps its last
  // zero.
  std::string text = xbase::STRTRAN(typed, ",", ".");
  if (xbase::VAL(text) == 0) return std::nullopt;
  return text;
}

bool edgesInOrder(std::string_view low, std::string_view high) {
  const double l = xbase::VAL(low);
  const double h = xbase::VAL(high);
  return l == 0 || h == 0 || l <= h;
}

bool bandNumberFree(const xbase::Array& bands, std::size_t row, std::string_view typed) {
  if (xbase::VAL(typed) == 0) return false;
  const std::string sought = xbase::RTRIM(typed);
  for (std::size_t i = 0; i < bands.size(); ++i) {
    // `i` and `row` count from 0, the array from 1. Entries that are not rows are skipped but
    // still counted.
    if (!bands.at(i + 1).isArray()) continue;
    // The first row holding the number decides. If it is the edited row itself, the number may
    // stay, so retyping it is accepted.
    if (fieldText(bands.at(i + 1).asArray(), kId) == sought) return i == row;
  }
  return true;
}

void sortByLowerEdge(const xbase::Array& rows) {
  auto lower = [](const xbase::Value& r) {
    return r.isArray() ? xbase::VAL(fieldText(r.asArray(), kLow)) : 0.0;
  };
  // Edges compare as numbers: "14", "3.5", "7" become "3.5", "7", "14", where a text sort would
  // leave "14" in front. Equal edges keep their order, and an entry that is not a row counts as 0.
  std::stable_sort(
      rows.items().begin(), rows.items().end(),
      [&](const xbase::Value& a, const xbase::Value& b) { return lower(a) < lower(b); });
}

std::optional<PlanFault> checkPlan(const xbase::Array& bands) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    if (!bands.at(i + 1).isArray()) continue;
    const xbase::Array& r = bands.at(i + 1).asArray();
    const std::string name = trimmed(r, kName);
    // A row without a name is reported by its position counted from 1, so index 2 gives "#3".
    if (name.empty() || xbase::VAL(fieldText(r, kId)) == 0 || xbase::VAL(fieldText(r, kLow)) == 0 ||
        xbase::VAL(fieldText(r, kHigh)) == 0)
      return PlanFault{i, kIncompleteBand, name.empty() ? "#" + std::to_string(i + 1) : name};
    // "20m" and "20M" give the same key, and the fault names the later of the two rows.
    const std::string key = xbase::UPPER(name);
    if (std::find(names.begin(), names.end(), key) != names.end())
      return PlanFault{i, kDuplicateBand, name};
    names.push_back(key);
  }
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> freqPairs(const xbase::Array& bands,
                                                           const xbase::Array& modes) {
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const xbase::Value& b : bands.items()) {
    if (!b.isArray()) continue;
    const xbase::Array& band = b.asArray();
    const std::string id = fieldText(band, kId);
    // Band {"20M", "14.000", "14.350", "20"} with mode {"CW", "14.000", "14.070", "20"} gives the
    // key "Band20M" and the value "20:14.000-14.350,CW:14.000-14.070". A mode whose ID matches no
    // band appears in no pair.
    std::string value = trimmed(band, kId) + ":" + trimmed(band, kLow) + "-" + trimmed(band, kHigh);
    for (const xbase::Value& m : modes.items()) {
      if (!m.isArray() || fieldText(m.asArray(), kId) != id) continue;
      const xbase::Array& mode = m.asArray();
      value += "," + trimmed(mode, kName) + ":" + trimmed(mode, kLow) + "-" + trimmed(mode, kHigh);
    }
    pairs.emplace_back("Band" + trimmed(band, kName), std::move(value));
  }
  return pairs;
}

}  // namespace config::band_plan
