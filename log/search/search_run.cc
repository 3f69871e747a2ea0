#include "log/search/search_run.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "data/log_index.h"
#include "platform/table/raw_scan.h"
#include "platform/table/scan_parts.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/strings.h"
#include "radio/wildcard.h"

namespace logsearch {
namespace {

bool anyEqual(const std::vector<double>& values, double v) {
  return std::find(values.begin(), values.end(), v) != values.end();
}

// A full pass tests every record's fields: they are read eight bytes at a time.
constexpr std::uint64_t kEveryByte = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

std::uint64_t wordAt(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// The length of `field` without its trailing blanks.
std::size_t withoutTrailingBlanks(std::string_view field) {
  std::size_t n = field.size();
  while (n >= 8 && wordAt(field.data() + n - 8) == kEveryByte * ' ') n -= 8;
  while (n > 0 && field[n - 1] == ' ') --n;
  return n;
}

// The bytes upper-cased into `out` as upperByte does; eight plain ASCII bytes at once, where only
// a to z change.
void upperInto(std::string_view bytes, char* out) {
  static const bool asciiAsUsual = [] {
    for (int b = 0; b < 128; ++b)
      if (upperByte(static_cast<unsigned char>(b)) != (b >= 'a' && b <= 'z' ? b - 32 : b))
        return false;
    return true;
  }();
  const auto& upper = upperBytes();
  std::size_t i = 0;
  for (; asciiAsUsual && i + 8 <= bytes.size(); i += 8) {
    const std::uint64_t w = wordAt(bytes.data() + i);
    if (w & kHighBits) {
      for (std::size_t j = i; j < i + 8; ++j)
        out[j] = static_cast<char>(upper[static_cast<unsigned char>(bytes[j])]);
      continue;
    }
    // Per byte (all below 0x80): its high bit set when it is 'a' or above, and again when it is
    // above 'z'; a lower-case letter loses the 0x20 bit.
    const std::uint64_t fromA = w + kEveryByte * (0x80 - 'a');
    const std::uint64_t pastZ = w + kEveryByte * (0x80 - 'z' - 1);
    const std::uint64_t lower = fromA & ~pastZ & kHighBits;
    const std::uint64_t up = w ^ (lower >> 2);
    std::memcpy(out + i, &up, 8);
  }
  for (; i < bytes.size(); ++i)
    out[i] = static_cast<char>(upper[static_cast<unsigned char>(bytes[i])]);
}

// The part of an alternative before its first wildcard.
std::string_view fixedBeginning(std::string_view alternative) {
  return alternative.substr(0, alternative.find_first_of("*?"));
}

const TextCriterion* slotOf(const SearchCriteria& c, std::string_view field) {
  for (const TextCriterion& s : c.textCriteria)
    if (s.field == field) return &s;
  return nullptr;
}

// Selects the log's order `tag` when the area has it with the log's own key; false otherwise.
bool selectLogOrder(table::WorkArea& log, std::string_view tag) {
  for (const data::LogOrder& o : data::logOrders()) {
    if (o.name != tag) continue;
    if (!log.setOrder(tag)) return false;
    std::optional<table::OrderInfo> info = log.orderInfo();
    return info && xbase::UPPER(info->keyExpr) == xbase::UPPER(o.key) && info->unique == o.unique &&
           !info->descending && info->forExpr.empty();
  }
  return false;
}

// Every byte that upper-cases to `upper`, itself first.
const std::vector<char>& variantsOf(unsigned char upper) {
  static const std::array<std::vector<char>, 256> table = [] {
    std::array<std::vector<char>, 256> t;
    for (int b = 0; b < 256; ++b) {
      unsigned char u = upperByte(static_cast<unsigned char>(b));
      if (u == b)
        t[u].insert(t[u].begin(), static_cast<char>(b));
      else
        t[u].push_back(static_cast<char>(b));
    }
    return t;
  }();
  return table[upper];
}

xbase::Value keyValue(std::string_view bytes) {
  return xbase::Value(xbase::cp1252ToUtf8(bytes));
}

// The stored spellings of `upper` (letter case aside) that keys of the controlling order begin
// with: one seek per letter case tried, pruned where no key begins with the part so far.
void storedSpellings(table::WorkArea& log, std::string_view upper, std::string& stored,
                     std::vector<std::string>& out) {
  if (stored.size() == upper.size()) {
    out.push_back(stored);
    return;
  }
  for (char v : variantsOf(static_cast<unsigned char>(upper[stored.size()]))) {
    stored.push_back(v);
    if (log.seek(keyValue(stored), false)) storedSpellings(log, upper, stored, out);
    stored.pop_back();
  }
}

std::vector<std::string> storedSpellings(table::WorkArea& log, std::string_view upper) {
  std::vector<std::string> out;
  std::string stored;
  log.clearScope();
  storedSpellings(log, upper, stored, out);
  return out;
}

void collectRange(table::WorkArea& log, const std::string& top, const std::string& bottom,
                  std::vector<std::uint32_t>& out) {
  log.setScope(keyValue(top), keyValue(bottom));
  for (log.goTop(); !log.eof(); log.skip()) out.push_back(log.recNo());
  log.clearScope();
}

// A unique order led by a criterion field: when no key begins with any fixed beginning of its
// alternatives, no record can match.
struct LeadingField {
  std::string_view field, tag;
};
constexpr LeadingField kUniqueOrders[] = {
    {"DXCC", "log2"}, {"DOK", "log4"},  {"LOCATOR", "log5"},  {"WPX", "log6"},
    {"IOTA", "log7"}, {"WAE", "log10"}, {"USSTATE", "log13"},
};

bool allFixed(const TextCriterion& slot) {
  return std::all_of(slot.alternatives.begin(), slot.alternatives.end(),
                     [](const std::string& a) { return !fixedBeginning(a).empty(); });
}

bool uniqueOrderRulesOut(table::WorkArea& log, const SearchCriteria& criteria) {
  for (const LeadingField& u : kUniqueOrders) {
    const TextCriterion* slot = slotOf(criteria, u.field);
    if (!slot || !allFixed(*slot) || !selectLogOrder(log, u.tag)) continue;
    bool some = std::any_of(
        slot->alternatives.begin(), slot->alternatives.end(),
        [&](const std::string& a) { return !storedSpellings(log, fixedBeginning(a)).empty(); });
    if (!some) return true;
  }
  return false;
}

// The records whose callsign key begins with a fixed beginning of the callsign criterion
// (narrowed by the date range in log1, by the bands in log12, for an alternative that is a
// whole callsign); nullopt when the order cannot answer.
std::optional<std::vector<std::uint32_t>> callsignCandidates(table::WorkArea& log,
                                                             const SearchCriteria& criteria) {
  const TextCriterion* call = slotOf(criteria, "CALLSIGN");
  if (!call || !allFixed(*call)) return std::nullopt;
  const TextCriterion* band = slotOf(criteria, "BAND");
  const char* tag = band ? "log12" : "log1";
  if (!selectLogOrder(log, tag)) return std::nullopt;
  const table::FieldDescriptor* field = log.fieldInfo(log.fieldPos("CALLSIGN"));
  if (!field) return std::nullopt;
  const std::size_t width = field->width;
  const std::size_t keyLength = log.orderInfo()->keyLength;
  std::vector<std::uint32_t> out;
  for (const std::string& alt : call->alternatives) {
    std::string_view fixed = fixedBeginning(alt);
    const bool whole = fixed.size() == alt.size();
    if (fixed.size() > width) continue;  // longer than the field: matches nothing
    std::string prefix = whole ? xbase::PADR(alt, width) : std::string(fixed);
    for (const std::string& stored : storedSpellings(log, prefix)) {
      std::vector<std::pair<std::string, std::string>> ranges;
      if (whole && !band && (!criteria.begin.empty() || !criteria.end.empty())) {
        xbase::Date from = criteria.begin.empty() ? criteria.end : criteria.begin;
        xbase::Date to = criteria.end.empty() ? criteria.begin : criteria.end;
        ranges.emplace_back(stored + xbase::DTOS(from), stored + xbase::DTOS(to));
      } else if (whole && band && keyLength > width) {
        // STR(BAND) of the key: the band number right-aligned in the rest of the key.
        const std::size_t digits = keyLength - width;
        for (const std::string& b : band->alternatives) {
          const double n = numericValue(b);
          std::string text = std::to_string(static_cast<long long>(n));
          if (n != static_cast<double>(static_cast<long long>(n)) || text.size() > digits) {
            ranges.clear();  // not a key's band: every key of the callsign
            break;
          }
          std::string key = stored + std::string(digits - text.size(), ' ') + text;
          ranges.emplace_back(key, key);
        }
      }
      if (ranges.empty()) ranges.emplace_back(stored, stored);
      for (const auto& [top, bottom] : ranges) collectRange(log, top, bottom, out);
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace

RecordTest::Place RecordTest::place(const table::WorkArea& log, std::string_view field) const {
  const table::FieldDescriptor* f = log.fieldInfo(log.fieldPos(field));
  return f ? Place{f->offset, f->width} : Place{};
}

bool RecordTest::Pattern::matches(std::string_view field) const {
  if (glob) return radio::wholeMatchBytes(field, text);
  if (!star) return field == text;
  if (field.size() < first.size() + last.size() || !field.starts_with(first) ||
      !field.ends_with(last))
    return false;
  // Each part between stars at its first place after the one before: any later place leaves
  // less room for the rest.
  std::string_view rest = field.substr(first.size(), field.size() - first.size() - last.size());
  for (const std::string& part : between) {
    const std::size_t at = rest.find(part);
    if (at == std::string_view::npos) return false;
    rest.remove_prefix(at + part.size());
  }
  return true;
}

RecordTest::RecordTest(const SearchCriteria& criteria, const table::WorkArea& log)
    : criteria_(criteria), upper_(upperBytes()) {
  for (const TextCriterion& c : criteria.textCriteria) {
    Slot s;
    Place p = place(log, c.field);
    s.offset = p.offset;
    s.width = p.width;
    s.numeric = c.numeric;
    for (const std::string& a : c.alternatives) {
      Pattern pattern;
      pattern.text = a;
      pattern.keepBlanks = a.find(" *") != std::string::npos;
      pattern.glob = a.find('?') != std::string::npos;
      pattern.star = a.find('*') != std::string::npos;
      if (pattern.star && !pattern.glob) {
        const std::size_t firstStar = a.find('*'), lastStar = a.rfind('*');
        pattern.first = a.substr(0, firstStar);
        pattern.last = a.substr(lastStar + 1);
        for (std::size_t from = firstStar + 1; from <= lastStar;) {
          const std::size_t to = a.find('*', from);
          if (to > from) pattern.between.push_back(a.substr(from, to - from));
          from = to + 1;
        }
      }
      s.alternatives.push_back(std::move(pattern));
      if (c.numeric) s.numbers.push_back(numericValue(a));
    }
    slots_.push_back(std::move(s));
  }
  date_ = place(log, "DATUM");
  itu_ = place(log, "ITU");
  qthref_ = place(log, "QTHREF");
  points_ = place(log, "POINTS");
  zone_ = place(log, "ZONE");
  power_ = place(log, "PWR");
  if (!criteria.begin.empty()) begin_ = xbase::DTOS(criteria.begin);
  if (!criteria.end.empty()) end_ = xbase::DTOS(criteria.end);
}

bool RecordTest::operator()(std::string_view record) const {
  auto bytes = [&](Place p) {
    return p.width ? record.substr(p.offset, p.width) : std::string_view{};
  };
  for (const Slot& s : slots_) {
    std::string_view field = s.width ? record.substr(s.offset, s.width) : std::string_view{};
    if (s.numeric) {
      if (!anyEqual(s.numbers, numericValue(field))) return false;
      continue;
    }
    // Upper-casing leaves blanks blank, so the trailing ones are found on the stored bytes, and
    // only the bytes before them are upper-cased (the others are blanks already).
    const std::size_t kept = withoutTrailingBlanks(field);
    field_.resize(field.size());
    upperInto(field.substr(0, kept), field_.data());
    std::fill(field_.begin() + static_cast<std::ptrdiff_t>(kept), field_.end(), ' ');
    const std::string_view full = field_, trimmed = full.substr(0, kept);
    bool pass = false;
    for (std::size_t k = 0; k < s.alternatives.size() && !pass; ++k) {
      const Pattern& pattern = s.alternatives[k];
      pass = pattern.matches(pattern.keepBlanks ? full : trimmed);
    }
    if (!pass) return false;
  }
  if (!begin_.empty() || !end_.empty()) {
    std::string_view d = bytes(date_);
    if (!begin_.empty() && !end_.empty()) {
      if (d < begin_ || d > end_) return false;
    } else if (d != (begin_.empty() ? end_ : begin_)) {
      return false;
    }
  }
  if (!criteria_.itu.empty() && !anyEqual(criteria_.itu, numericValue(bytes(itu_)))) return false;
  if (!criteria_.qthref.empty() && !anyEqual(criteria_.qthref, numericValue(bytes(qthref_))))
    return false;
  if (const auto& p = criteria_.points) {
    double v = numericValue(bytes(points_));
    if (p->range ? (v < p->low || v > p->high) : v != p->low) return false;
  }
  if (!criteria_.zone.empty() && !anyEqual(criteria_.zone, numericValue(bytes(zone_))))
    return false;
  if (const auto& p = criteria_.power) {
    double v = numericValue(bytes(power_));
    switch (p->compare) {
      case PowerCriterion::Compare::kAtMost:
        if (v > p->value) return false;
        break;
      case PowerCriterion::Compare::kAtLeast:
        if (v < p->value) return false;
        break;
      case PowerCriterion::Compare::kEqual:
        if (v != p->value) return false;
        break;
    }
  }
  return true;
}

namespace {

// Parts a full pass is split into at most: four cores read the file about as fast as more.
constexpr std::uint32_t kMostParts = 4;

// Every live record of the file tested: a large log in parts side by side, each with a test of
// its own, the parts' hits joined in record order; else (or when a part's reads failed, which the
// scan of this thread then reports) by `scan`.
void scanAll(table::WorkArea& log, table::RawScan& scan, const RecordTest& test,
             std::vector<std::uint32_t>& hits) {
  table::ScanParts parts(log, kMostParts);
  if (!parts.empty()) {
    std::vector<RecordTest> tests(parts.size(), test);
    std::vector<std::vector<std::uint32_t>> found(parts.size());
    parts.run([&](std::uint32_t p, table::RangeScan& range) {
      while (range.next()) {
        const std::string_view record = range.record();
        if (record[0] == ' ' && tests[p](record)) found[p].push_back(range.recNo());
      }
    });
    if (!parts.failed()) {
      for (const std::vector<std::uint32_t>& part : found)
        hits.insert(hits.end(), part.begin(), part.end());
      return;
    }
  }
  while (scan.next())
    if (scan.live() && test(scan.record())) hits.push_back(scan.recNo());
}

}  // namespace

std::vector<std::uint32_t> fullPass(table::WorkArea& log, const SearchCriteria& criteria) {
  RecordTest test(criteria, log);
  std::vector<std::uint32_t> hits;
  table::RawScan scan(log);
  scanAll(log, scan, test, hits);
  return hits;
}

SearchHits searchLog(table::WorkArea& log, const SearchCriteria& criteria) {
  SearchHits result;
  if (!criteria.any()) return result;
  RecordTest test(criteria, log);
  table::RawScan scan(log);
  if (scan.ansi() && log.bagCount() > 0) {
    if (uniqueOrderRulesOut(log, criteria)) {
      result.path = SearchPath::kUniqueOrderEmpty;
      return result;
    }
    if (auto candidates = callsignCandidates(log, criteria)) {
      result.path = SearchPath::kCallsignOrder;
      for (std::uint32_t r : *candidates)
        if (scan.read(r) && scan.live() && test(scan.record())) result.records.push_back(r);
      return result;
    }
  }
  result.path = SearchPath::kFullPass;
  scanAll(log, scan, test, result.records);
  return result;
}

std::string additionalDxcc(const std::string& la2, std::string_view dxcc) {
  table::WorkArea area;
  if (!area.tryUse(la2, {}, {.shared = true, .readOnly = true}, nullptr)) return {};
  const int code = area.fieldPos("DXCC"), add = area.fieldPos("ADD_DXCC");
  if (!code || !add) return {};
  const std::string sought = xbase::PADR(dxcc, 5);
  for (area.goTop(); !area.eof(); area.skip())
    if (!area.deleted() && xbase::UPPER(area.fieldGet(code).asString()) == sought)
      return xbase::RTRIM(area.fieldGet(add).asString());
  return {};
}

}  // namespace logsearch
