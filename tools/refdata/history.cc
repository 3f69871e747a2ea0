/*
 * Applies rows of dated corrections to reference data already built from the prefix list. Each row
 * goes to a handler for its kind, which returns an empty string on success or a message that is
 * stored with the line number, so one bad row does not stop the rest. Rows take effect in text
 * order, and a code must exist before a row names it, so an entity row comes before the rows that
 * use it. The tables are sorted once, after the last row.
 */
#include "tools/refdata/history.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/xbase/date.h"
#include "platform/xbase/strings.h"
#include "tools/refdata/cty.h"

namespace refdata {
namespace {

// Longest WPR, reference and code that the handlers accept. "@" plus a prefix of four characters
// makes a reference of five, within the six allowed.
constexpr std::size_t kWprWidth = 4;
constexpr std::size_t kRefWidth = 6;
constexpr std::size_t kCodeWidth = 5;

// Returns at least one field, even for an empty line, so f[0] can be read without a check. A
// trailing comma adds an empty last field: "prefix,AB,CD,1990-01-31," has five fields, the last
// blank, and means the same as the four-field form.
std::vector<std::string> fieldsOf(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    std::size_t comma = line.find(',', start);
    // Without a further comma, comma - start is a huge count, which substr cuts down to the rest
    // of the line.
    fields.push_back(xbase::ALLTRIM(line.substr(start, comma - start)));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// "YYYY-MM-DD" as a date; the empty date when it is no real day.
xbase::Date dayOf(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return {};
  std::string digits = std::string(text.substr(0, 4)) + std::string(text.substr(5, 2)) +
                       std::string(text.substr(8, 2));
  return xbase::STOD(digits);
}

// The whole text must be the number: "12x", a blank field and a leading "+" all give nullopt,
// because from_chars takes no plus sign.
std::optional<double> numberOf(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

class History {
 public:
  explicit History(ReferenceData& data) : data_(data), listPointers_(data.pointers) {}

  void row(int line, std::string_view text) {
    std::vector<std::string> f = fieldsOf(text);
    std::string error;
    const std::string& kind = f[0];
    if (kind == "entity" && f.size() == 11) {
      error = entity(f);
    } else if (kind == "prefix" && (f.size() == 4 || f.size() == 5)) {
      error = dated(f[1], f[2], f[3], f.size() == 5 ? f[4] : "");
    } else if (kind == "pseudo" && f.size() == 3) {
      error = pseudo(f[1], f[2]);
    } else if (kind == "credit" && f.size() == 5) {
      error = credit(f);
    } else {
      error = "unknown row or wrong number of fields";
    }
    if (!error.empty()) errors_.push_back({line, error});
  }

  std::vector<HistoryError> finish() {
    sortTables(data_);
    return std::move(errors_);
  }

 private:
  // The result points into data_.countries, so it is valid only until the next record is added
  // there. Entities added by earlier rows are found too.
  const CountryRecord* country(const std::string& ref) const {
    for (const CountryRecord& c : data_.countries)
      if (c.refLa == ref) return &c;
    return nullptr;
  }

  // The record the list's own pointers give `prefix` by the longest match, as the search does.
  const CountryRecord* listEntityOf(std::string_view prefix) const {
    // Shortens the prefix from the right until a pointer matches: with pointers "AB" and "AB1",
    // "AB12" finds "AB1". An empty prefix finds nothing. The search uses the copy of the pointers,
    // so a row that redirected one does not change what later rows find.
    for (std::size_t n = prefix.size(); n >= 1; --n)
      for (const PrefixPointer& p : listPointers_)
        if (p.prefix == prefix.substr(0, n)) return country(p.refLa);
    return nullptr;
  }

  // Replaces an existing pointer rather than adding a second one, which keeps each prefix unique
  // in the table.
  void setPointer(const std::string& prefix, const std::string& ref) {
    for (PrefixPointer& p : data_.pointers)
      if (p.prefix == prefix) {
        p.refLa = ref;
        return;
      }
    data_.pointers.push_back({prefix, ref});
  }

  std::string entity(const std::vector<std::string>& f) {
    const std::string& code = f[1];
    xbase::Date last = dayOf(f[10]);
    auto number = numberOf(f[2]), cq = numberOf(f[5]), itu = numberOf(f[6]);
    auto latitude = numberOf(f[7]), longitude = numberOf(f[8]), offset = numberOf(f[9]);
    // A code that already has a record is refused, so a deleted entity cannot hide a current one
    // with the same reference.
    if (code.empty() || code.size() > kCodeWidth || country(code)) return "code taken or too long";
    if (!number || !cq || !itu || !latitude || !longitude || !offset || last.empty() ||
        f[3].empty() || f[4].size() != 2)
      return "bad number, zone, position, offset, name, continent or day";
    CountryRecord c;
    c.refLa = code;
    c.dxcc = code;
    c.land = f[3];
    c.cn = f[4];
    c.zn = zoneText(static_cast<int>(*cq));
    c.itu = zoneText(static_cast<int>(*itu));
    c.breite = degreesText(*latitude);
    c.laenge = degreesText(*longitude);
    c.zeit = hoursText(*offset);
    c.adifNumber = static_cast<int>(*number);
    c.delCtry = 1;
    c.firstLand = 1;
    c.bisDatum = xbase::DTOS(last);
    if (c.cn == "EU") {
      c.wae = code;
      c.firstWae = 1;
      c.delWae = 1;
      c.waeBis = c.bisDatum;
    }
    data_.countries.push_back(c);
    return {};
  }

  std::string dated(const std::string& prefix, const std::string& code, const std::string& day,
                    const std::string& laterCode) {
    xbase::Date last = dayOf(day);
    const CountryRecord* before = country(code);
    const CountryRecord* after = laterCode.empty() ? listEntityOf(prefix) : country(laterCode);
    if (prefix.empty() || prefix.size() > kWprWidth) return "prefix empty or longer than WPR";
    if (last.empty()) return "bad day";
    if (!before || (!after && !laterCode.empty()))
      return "no country record for the entity before or after the day";
    // A prefix the list no longer gives any entity resolves to nothing after the day.
    std::vector<CountryRecord> records = {*before};
    // The entities are copied before anything is added to data_.countries, since growing that
    // vector would invalidate before and after.
    if (after) records.push_back(*after);
    for (CountryRecord& r : records) {
      r.refLa = "@" + prefix;
      r.wpr = prefix;
      // The copies describe a prefix, not the entity itself, so they give up the FIRST marks and
      // any dates inherited from the source record.
      r.firstLand = 0;
      r.firstWae = 0;
      r.bisDatum.clear();
      r.vonDatum.clear();
    }
    records[0].bisDatum = xbase::DTOS(last);
    // The two periods meet without gap or overlap: a last day of 1990-10-02 gives BIS_DATUM
    // 19901002 and VON_DATUM 19901003.
    if (after) records[1].vonDatum = xbase::DTOS(last + 1);
    for (const CountryRecord& r : records) {
      data_.countries.push_back(r);
      data_.alternatives.push_back(r);
    }
    // Both records carry this one reference, so a single pointer reaches both; only their dates
    // tell them apart.
    setPointer(prefix, records[0].refLa);
    return {};
  }

  std::string pseudo(const std::string& prefix, const std::string& code) {
    if (prefix.empty() || prefix.size() > kRefWidth) return "prefix empty or too long";
    if (!country(code)) return "no country record " + code;
    setPointer(prefix, code);
    return {};
  }

  std::string credit(const std::vector<std::string>& f) {
    xbase::Date from = dayOf(f[3]), to = dayOf(f[4]);
    if (!country(f[1]) || !country(f[2]) || from.empty() || to.empty())
      return "unknown code or bad day";
    data_.credits.push_back({f[1], f[2], xbase::DTOS(from), xbase::DTOS(to)});
    return {};
  }

  ReferenceData& data_;
  // Must be a copy, not a reference, because setPointer changes data.pointers while rows are
  // applied.
  const std::vector<PrefixPointer> listPointers_;  // the list's own, before any row applied
  std::vector<HistoryError> errors_;
};

}  // namespace

std::vector<HistoryError> applyHistory(std::string_view text, ReferenceData& data) {
  History history(data);
  forEachLine(text, [&](int number, std::string_view line) {
    std::string trimmed = xbase::ALLTRIM(line);
    if (!trimmed.empty() && trimmed[0] != '#') history.row(number, trimmed);
  });
  return history.finish();
}

}  // namespace refdata
