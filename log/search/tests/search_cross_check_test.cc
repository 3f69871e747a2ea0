// The search run checked against an independent reading of its rules, over a log shaped as real
// stations keep theirs: small letters and leading blanks, Windows-1252 names, QSOs at midnight
// and at year ends, the odd bands (2200 m, 60 m, 4 m, 23 cm), submodes, deleted records. Every
// query goes through the log's orders where they can answer and through a full pass, and both
// must find exactly what the independent filter finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/log_file.h"
#include "data/log_index.h"
#include "log/search/result_table.h"
#include "log/search/search_criteria.h"
#include "log/search/search_run.h"
#include "log/search/tests/search_fixture.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/codepage.h"
#include "platform/xbase/date.h"
#include "platform/xbase/settings.h"

namespace logsearch {
namespace {

using Hits = std::vector<std::uint32_t>;
using Form = std::vector<std::pair<std::string, std::string>>;  // control, typed text

// ---- The independent reading -------------------------------------------------------------

// Windows-1252 letters upper-cased: a-z, à-þ (not ÷), š œ ž ÿ.
unsigned char upperOf(unsigned char c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  // ÷ sits among the small letters at 0xF7; taking 32 off would turn it into ×.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c == 0x9A || c == 0x9C || c == 0x9E) return c - 16;
  // ÿ is the exception: 32 less would be ß at 0xDF, while its capital stands at 0x9F.
  if (c == 0xFF) return 0x9F;
  return c;
}

// One byte gives one byte, so the length stays and a "?" in a pattern still meets one character.
// Names must have passed through ansi() before, since the small-letter ranges are Windows-1252 and
// not UTF-8.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(upperOf(static_cast<unsigned char>(c)));
  return s;
}

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string alltrim(std::string s) {
  s = rtrim(std::move(s));
  // A blank text leaves find_first_not_of with npos; the minimum turns that into 0, and substr
  // returns an empty text instead of throwing.
  return s.substr(std::min(s.find_first_not_of(' '), s.size()));
}

// Whole-text glob: "*" any run, "?" one byte.
bool glob(std::string_view t, std::string_view p) {
  if (p.empty()) return t.empty();
  // The star either ends here or takes one more byte and stays in place. DL* against DL1AB takes
  // 1, A and B, then ends on the empty rest.
  if (p[0] == '*') return glob(t, p.substr(1)) || (!t.empty() && glob(t.substr(1), p));
  return !t.empty() && (p[0] == '?' || p[0] == t[0]) && glob(t.substr(1), p.substr(1));
}

// The number a text begins with after leading blanks; 0 when none.
double leadingNumber(std::string_view s) {
  std::size_t i = s.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  std::string n;
  if (s[i] == '-' || s[i] == '+') n += s[i++];
  while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.')) n += s[i++];
  // atof reads as much as makes a number: 2* was collected as 2, abc as nothing, which gives 0,
  // and 5.5 stays 5.5.
  return std::atof(n.c_str());
}

// Typed text as the table holds it; nullopt when a character has no Windows-1252 byte.
std::optional<std::string> ansi(std::string_view typed) {
  std::string out;
  // nextChar moves pos on, which is why the loop has no step of its own. F5ÉTÉ is seven bytes as
  // typed and five afterwards; the Ł of Łukasz has no byte and ends the conversion.
  for (std::size_t pos = 0; pos < typed.size();) {
    const int code = xbase::cp1252Code(xbase::nextChar(typed, pos));
    if (code < 0) return std::nullopt;
    out.push_back(static_cast<char>(code));
  }
  return out;
}

// Cuts the text at each bar. There is one part at the least, so callers may read the first without
// a check. "P|" gives P and an empty part, which matches an empty field.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> out;
  std::string rest = rtrim(text);
  for (std::size_t start = 0;;) {
    const std::size_t bar = rest.find('|', start);
    std::string a = rest.substr(start, bar == std::string::npos ? bar : bar - start);
    // A part that begins with a blank and a star keeps that blank, as it asks for a leading blank
    // in the field; " D*" loses its blank and becomes "D*".
    out.push_back(a.rfind(" *", 0) == 0 ? rtrim(a) : alltrim(a));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return out;
}

struct Record {
  std::map<std::string, std::string> bytes;  // field name: stored bytes
  bool deleted = false;
};

// Typed DL also finds OE, and K also KG4. SetUp() writes the same pairs into la2.dbf, so the
// search and this reading work from one list.
const std::map<std::string, std::string> kAdditional = {{"DL", "OE"}, {"K", "KG4"}};

// Criteria compared as text patterns. Controls not listed here, such as dates, zones, points and
// power, have their own rules in expectedHit().
const std::map<std::string, std::string> kTextFields = {
    {"LS_PREF_VAR", "PREFIX"},   {"LS_CALL_VAR", "CALLSIGN"},     {"LS_SUF_VAR", "SUFFIX"},
    {"LS_MODE_VAR", "MODE"},     {"LS_DOK_VAR", "DOK"},           {"LS_NAME_VAR", "OP_NAME"},
    {"LS_QTH_VAR", "ORT"},       {"LS_LOCATOR_VAR", "LOCATOR"},   {"LS_BEM_VAR", "BEM"},
    {"LS_GQSL_VAR", "GQSL"},     {"LS_EQSL_VAR", "EQSL"},         {"LS_DXCC_VAR", "DXCC"},
    {"LS_CN_VAR", "CN"},         {"LS_SPEZIAL_VAR", "SPEZ"},      {"LS_IOTA_VAR", "IOTA"},
    {"LS_AWARD3_VAR", "AWARD3"}, {"LS_USCOUNTY_VAR", "USCOUNTY"},
};

// Whether `r` is a hit of the form, read straight from the rules of the search.
bool expectedHit(const Record& r, const Form& form) {
  if (r.deleted) return false;
  std::map<std::string, std::string> typed;
  for (const auto& [control, text] : form) typed[control] = text;
  // at() throws on a name the log lacks, so a misspelt field cannot pass as blank.
  const auto field = [&](const char* name) { return r.bytes.at(name); };
  // Criteria are joined by "and", the parts of one criterion by "or". An empty first part switches
  // the criterion off, even if others follow.
  for (const auto& [control, text] : typed) {
    if (control == "LS_BAND_VAR") {
      std::vector<std::string> alts = split(text);
      if (alts[0].empty()) continue;
      bool any = false;
      // Bands compare as numbers: 2* reads as 2, abc as 0 and so finds band 0, and 1250 does not
      // find 125.
      for (const std::string& a : alts) any |= leadingNumber(a) == leadingNumber(field("BAND"));
      if (!any) return false;
      continue;
    }
    auto f = kTextFields.find(control);
    if (f == kTextFields.end()) continue;
    std::vector<std::string> alts = split(text);
    // The # is dropped and no star takes its place: JO31# finds the stored JO31 but not JO31AB.
    if (control == "LS_LOCATOR_VAR" && !alts[0].empty() && alts[0].back() == '#')
      std::erase(alts[0], '#');
    if (alts[0].empty()) continue;
    if (control == "LS_DXCC_VAR") {
      // Counted before the loop appends to the list, so the additions are not looked up
      // themselves. The lookup wants the whole text; K* would add nothing.
      const std::size_t typedCount = alts.size();
      for (std::size_t k = 0; k < typedCount; ++k) {
        auto more = kAdditional.find(upper(alts[k]));
        if (!alts[k].empty() && more != kAdditional.end()) alts.push_back(more->second);
      }
    }
    const std::string stored = upper(field(f->second.c_str()));
    bool any = false;
    for (const std::string& a : alts) {
      std::optional<std::string> bytes = ansi(a);
      if (!bytes) continue;
      const std::string pattern = upper(*bytes);
      // A blank before a star makes the field's padding count: " *" finds fields that begin with a
      // blank, empty ones included. Other patterns meet the text without its trailing blanks, so
      // DL1ABC matches a padded DL1ABC.
      const bool keep = pattern.find(" *") != std::string::npos;
      any |= glob(keep ? stored : rtrim(stored), pattern);
    }
    if (!any) return false;
  }
  // Dates: present when the first two characters are not blank; a text no date is absent.
  const auto dateOf = [&](const char* control) -> std::string {
    auto t = typed.find(control);
    // The mask "  .  .    " of a date left blank begins with two blanks and counts as absent.
    if (t == typed.end() || t->second.size() < 2 || t->second.substr(0, 2) == "  ") return {};
    const xbase::Date d = xbase::CTOD(t->second);
    // As YYYYMMDD the texts compare in date order. CTOD reads by the date format in force, which
    // is why the tests set a DateFormatGuard first.
    return d.empty() ? std::string() : xbase::DTOS(d);
  };
  std::string begin = dateOf("LS_ADATUM_VAR"), end = dateOf("LS_EDATUM_VAR");
  // Reversed ends are put right: 01.01.2021 to 31.12.2020 covers the same two days as the other
  // way round.
  if (!begin.empty() && !end.empty() && end < begin) std::swap(begin, end);
  const std::string datum = field("DATUM");
  if (!begin.empty() && !end.empty()) {
    // A blank DATUM sorts below any digit and so falls outside the range.
    if (datum < begin || datum > end) return false;
  } else if (!begin.empty() || !end.empty()) {
    // One date alone means that very day, whichever of the two controls holds it, and not an open
    // range.
    if (datum != (begin.empty() ? end : begin)) return false;
  }
  for (const auto& [control, name] : std::vector<std::pair<const char*, const char*>>{
           {"LS_ITU_VAR", "ITU"}, {"LS_QTHREF_VAR", "QTHREF"}, {"LS_ZONE_VAR", "ZONE"}}) {
    auto t = typed.find(control);
    if (t == typed.end()) continue;
    std::vector<std::string> alts = split(alltrim(t->second));
    if (alts[0].empty()) continue;
    bool any = false;
    // Stored as text but compared as numbers: 5 finds 05 and a 5 with a leading blank. An empty
    // field reads as 0.
    for (const std::string& a : alts) any |= leadingNumber(a) == leadingNumber(field(name));
    if (!any) return false;
  }
  if (auto t = typed.find("LS_POINTS_VAR"); t != typed.end()) {
    std::string s;
    for (char c : t->second)
      if (c != ' ') s += c;
    const double v = leadingNumber(field("POINTS"));
    if (const std::size_t dash = s.find('-'); dash != std::string::npos) {
      // The text is cut at its first dash. "-100" gives 0 to 100, "100-" gives 100 and up, since
      // an upper end of 0 is raised to 1000000, and a lone dash covers 0 to 1000000.
      const long low = static_cast<long>(leadingNumber(s.substr(0, dash)));
      long high = static_cast<long>(leadingNumber(s.substr(dash + 1)));
      if (high == 0) high = 1000000;
      if (v < low || v > high) return false;
    } else if (!s.empty() && v != static_cast<long>(leadingNumber(s))) {
      return false;
    }
  }
  if (auto t = typed.find("LS_POWER_VAR"); t != typed.end() && !alltrim(t->second).empty()) {
    std::string s = alltrim(t->second);
    // The leading dash wins over the trailing one, so "-5-" means at most 5.
    const bool atMost = s.front() == '-', atLeast = !atMost && s.back() == '-';
    std::erase(s, '-');
    // The typed limit is cut to a whole number but the stored power is not: 5 does not find 5.5.
    // An empty power reads as 0 and so falls under an at-most limit.
    const long n = static_cast<long>(leadingNumber(s));
    const double v = leadingNumber(field("PWR"));
    if (atMost ? v > n : atLeast ? v < n : v != n) return false;
  }
  return true;
}

// ---- The log -----------------------------------------------------------------------------

struct Pools {
  std::vector<std::string> calls = {"DL1ABC", "dl1abc", "DL1AB", "DK0XX", "OE3ABC", "9A1A",
                                    "K1ABC",  "W1AW",   "ON4UN", "VK9XX", "D41XY",  " DL5ZZ",
                                    "",       "dl2xyZ", "DL",    "KG4AA", "F5ÉTÉ",  "DL1ABCDEFG"};
  std::vector<std::string> prefixes = {"", "", "", "EA8", "oe", "F"};
  std::vector<std::string> suffixes = {"", "", "", "P", "p", "MM", "QRP"};
  // In the stored form YYYYMMDD, as they are written raw; the eight blanks are a record without a
  // date.
  std::vector<std::string> dates = {"19991231", "20000101", "20201231", "20210101",
                                    "20200229", "19790101", "        ", "20200501"};
  std::vector<std::string> times = {"23:59", "00:00", "00:01", "12:00"};
  std::vector<std::string> modes = {"SSB", "CW",   "FT8",  "FT4",  "PSK31", "USB",
                                    "ssb", "RTTY", "MFSK", "JT65", ""};
  std::vector<int> bands = {220, 60, 4, 23, 20, 2, 40, 0, 70, 125};
  std::vector<std::string> names = {"Müller", "MÜLLER", "müller", "José",         "Jörg",
                                    "Søren",  "Łukasz", "",       "van der Berg", "O'Brien",
                                    "[Club]", "Œdipe",  "ÿves"};
  std::vector<std::string> places = {"Köln",      "KÖLN", "Zürich",
                                     "São Paulo", "",     "Hamburg (Harburg)"};
  std::vector<std::string> locators = {"JO31AB", "jo31ab", "JO31", "JN58", "JO31A", "", "IO91wm"};
  std::vector<std::string> remarks = {"IOTA EU-001", "DLD-123,X", "",    " leading",
                                      "dl",          "50% QSB",   "a*b", "Q?"};
  std::vector<std::string> dxccs = {"DL", "OE", "dl", "F", "K", "VK9", "", "KG4"};
  std::vector<std::string> zones = {"5", "05", "14", "", "9", " 5"};
  std::vector<std::string> itus = {"28", "27", "", "8"};
  std::vector<std::string> homes = {"1", "2", " 1", ""};
  std::vector<int> points = {0, 50, 100, 150, 999999};
  std::vector<std::string> powers = {"100", "5", "1000", "", "50", "5.5"};
  std::vector<std::string> cards = {"J", "Y", "N", "R", "E", "", "j"};
  // ABC* is stored with a real star, which the typed pattern ABC* has to find along with abc.
  std::vector<std::string> awards = {"DLD-123", "", "abc", "ABC*"};
  std::vector<std::string> counties = {"", "Cook", "Los Angeles", "St. Louis"};
};

// The pool must not be empty, as size() - 1 would wrap round. The standard leaves the numbers a
// distribution draws to the library, so the log may differ between platforms; the expectations are
// computed from the records and follow.
template <class T>
const T& pick(std::mt19937& rng, const std::vector<T>& pool) {
  return pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(rng)];
}

// SetUp() writes a random log with its orders and a table of additional DXCC texts, and keeps each
// log record's raw bytes in records. expected() works on those bytes alone, while check() opens
// the files and runs the real search over them; the two lists must be equal.
class SearchCrossCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir / "LOG.DBF";
    ASSERT_TRUE(table::createTable(path, table::structureOf(data::logFileDefinition())));
    // A fixed seed repeats the same log in each run, so a reported difference can be found again.
    std::mt19937 rng(20240229);
    const Pools p;
    {
      table::WorkArea w;
      w.use(path, {}, {.shared = false});
      for (int n = 0; n < 400; ++n) {
        w.append();
        const auto put = [&](const char* name, const std::string& v) {
          w.fieldPut(name, xbase::Value(v));
        };
        put("PREFIX", pick(rng, p.prefixes));
        put("CALLSIGN", pick(rng, p.calls));
        put("SUFFIX", pick(rng, p.suffixes));
        w.fieldPutRaw(w.fieldPos("DATUM"), pick(rng, p.dates));
        put("AZEIT", pick(rng, p.times));
        put("MODE", pick(rng, p.modes));
        w.fieldPut("BAND", xbase::Value(static_cast<double>(pick(rng, p.bands))));
        put("OP_NAME", pick(rng, p.names));
        put("ORT", pick(rng, p.places));
        put("LOCATOR", pick(rng, p.locators));
        put("BEM", pick(rng, p.remarks));
        put("DXCC", pick(rng, p.dxccs));
        put("ZONE", pick(rng, p.zones));
        put("ITU", pick(rng, p.itus));
        put("QTHREF", pick(rng, p.homes));
        w.fieldPut("POINTS", xbase::Value(static_cast<double>(pick(rng, p.points))));
        put("PWR", pick(rng, p.powers));
        put("GQSL", pick(rng, p.cards));
        put("EQSL", pick(rng, p.cards));
        put("AWARD3", pick(rng, p.awards));
        put("USCOUNTY", pick(rng, p.counties));
        // Deletes records 4, 11, 18 and so on, 57 of the 400, spread over the random values.
        if (n % 7 == 3) w.deleteRecord();
      }
      ASSERT_EQ(table::createOrders(w, "", data::logOrderSpecs()), table::CreateResult::kOk);
      // Read back from the table and not kept from put(), so the bytes have the padding and code
      // page the search will meet.
      for (std::uint32_t r = 1; r <= w.lastRec(); ++r) {
        w.goTo(r);
        Record rec;
        rec.deleted = w.deleted();
        for (int i = 1; i <= w.fcount(); ++i) rec.bytes[w.fieldName(i)] = w.fieldGetRaw(i);
        records.push_back(std::move(rec));
      }
    }
    la2 = dir / "la2.dbf";
    ASSERT_TRUE(table::createTable(la2, {{"DXCC", 'C', 5, 0}, {"ADD_DXCC", 'C', 5, 0}}));
    table::WorkArea a;
    a.use(la2, {}, {.shared = false});
    for (const auto& [dxcc, add] : kAdditional) {
      a.append();
      a.fieldPut("DXCC", xbase::Value(dxcc));
      a.fieldPut("ADD_DXCC", xbase::Value(add));
    }
  }

  Hits expected(const Form& form) const {
    // Record numbers start at 1 and rise, so the search has to return its hits in record order to
    // be equal.
    Hits out;
    for (std::size_t i = 0; i < records.size(); ++i)
      if (expectedHit(records[i], form)) out.push_back(static_cast<std::uint32_t>(i + 1));
    return out;
  }

  // Checks one form by every path; returns false on a difference (reported).
  void check(const Form& form) {
    std::string shown;
    for (const auto& [control, text] : form) shown += control + "='" + text + "' ";
    SCOPED_TRACE(shown);
    SearchTexts texts = clearedTexts();
    for (const auto& [control, text] : form) texts[criterionIndex(control)] = text;
    const SearchCriteria c =
        prepareCriteria(texts, [&](std::string_view dxcc) { return additionalDxcc(la2, dxcc); });
    const Hits want = expected(form);
    // A work area of its own for each form, so no position or order carries over from the one
    // before.
    table::WorkArea log;
    log.use(path);
    log.setIndex(dir / "LOG.CDX");
    const SearchHits got = searchLog(log, c);
    // Without a criterion expectedHit() lets each undeleted record pass, but the search must then
    // find nothing, so the two lists cannot be compared.
    if (c.any()) {
      EXPECT_EQ(got.records, want) << "by path " << static_cast<int>(got.path);
      // The full pass is run again on its own, as searchLog() may have answered through an order.
      EXPECT_EQ(fullPass(log, c), want);
    } else {
      EXPECT_TRUE(got.records.empty());
    }
  }

  // Typed texts for one criterion, some in small letters as a definition of another program
  // may hold them.
  std::vector<Form> typedCriteria(const char* dateFormat) const {
    const bool us = std::string_view(dateFormat).starts_with("MM");
    const auto date = [&](const char* dmy) {
      // dmy is "DD.MM.YYYY"
      std::string d(dmy);
      return us ? d.substr(3, 2) + "/" + d.substr(0, 2) + "/" + d.substr(6) : d;
    };
    // Many entries belong together: DL1ABC and dl1abc must find the same records, DL also finds
    // empty remarks once a bar follows it, and 30.02.2020 is no date and so no criterion. Entries
    // with two or three controls test the criteria together.
    return {
        {{"LS_CALL_VAR", "DL1ABC"}},
        {{"LS_CALL_VAR", "dl1abc"}},
        {{"LS_CALL_VAR", "DL*"}},
        {{"LS_CALL_VAR", "DL1AB|W1AW"}},
        {{"LS_CALL_VAR", "?L1*"}},
        {{"LS_CALL_VAR", " *"}},
        {{"LS_CALL_VAR", " D*"}},
        {{"LS_CALL_VAR", "DL1ABCDEFG"}},
        {{"LS_CALL_VAR", "DL1ABCDEFGH"}},
        {{"LS_CALL_VAR", "F5ÉTÉ"}},
        {{"LS_CALL_VAR", "f5été"}},
        {{"LS_CALL_VAR", "KG4*|K1ABC"}},
        {{"LS_CALL_VAR", "DL1ABC"}, {"LS_ADATUM_VAR", date("31.12.2020")}},
        {{"LS_CALL_VAR", "DL1ABC"},
         {"LS_ADATUM_VAR", date("01.01.2021")},
         {"LS_EDATUM_VAR", date("31.12.1999")}},
        {{"LS_CALL_VAR", "DL1ABC|DK0XX"}, {"LS_BAND_VAR", "220|60"}},
        {{"LS_CALL_VAR", "DL1ABC"}, {"LS_BAND_VAR", "4|23|2*"}},
        {{"LS_CALL_VAR", "DL1ABC"}, {"LS_BAND_VAR", "0"}},
        {{"LS_CALL_VAR", "DL1ABC"}, {"LS_BAND_VAR", "abc"}},
        {{"LS_CALL_VAR", "DL1ABC"}, {"LS_BAND_VAR", "-20"}},
        {{"LS_CALL_VAR", "DL1ABC"}, {"LS_BAND_VAR", "1250"}},
        {{"LS_PREF_VAR", "oe"}},
        {{"LS_PREF_VAR", " *"}},
        {{"LS_SUF_VAR", "P"}},
        {{"LS_SUF_VAR", "P|"}},
        {{"LS_MODE_VAR", "FT*"}},
        {{"LS_MODE_VAR", "ssb"}},
        {{"LS_MODE_VAR", "MFSK|FT4|FT8"}},
        {{"LS_MODE_VAR", "?SB"}},
        {{"LS_NAME_VAR", "müller"}},
        {{"LS_NAME_VAR", "JÖRG|SØREN"}},
        {{"LS_NAME_VAR", "Łukasz"}},
        {{"LS_NAME_VAR", "?UKASZ"}},
        {{"LS_NAME_VAR", "O'BRIEN"}},
        {{"LS_NAME_VAR", "[CLUB]"}},
        {{"LS_NAME_VAR", "*"}},
        {{"LS_NAME_VAR", "œdipe|ÿves"}},
        {{"LS_NAME_VAR", "VAN DER *"}},
        {{"LS_QTH_VAR", "köln"}},
        {{"LS_QTH_VAR", "*(HARBURG)"}},
        {{"LS_QTH_VAR", "SÃO*"}},
        {{"LS_LOCATOR_VAR", "JO31*"}},
        {{"LS_LOCATOR_VAR", "jo31ab"}},
        {{"LS_LOCATOR_VAR", "JO31#"}},
        {{"LS_LOCATOR_VAR", "IO91WM"}},
        {{"LS_LOCATOR_VAR", "ZZ99*"}},
        {{"LS_BEM_VAR", "*EU-001*"}},
        {{"LS_BEM_VAR", " *"}},
        {{"LS_BEM_VAR", "DL|"}},
        {{"LS_BEM_VAR", "*%*"}},
        {{"LS_BEM_VAR", "A*B"}},
        {{"LS_BEM_VAR", "Q?"}},
        {{"LS_BEM_VAR", " LEADING"}},
        {{"LS_BEM_VAR", " *LEADING"}},
        {{"LS_GQSL_VAR", "J"}},
        {{"LS_EQSL_VAR", "R|E"}},
        {{"LS_DXCC_VAR", "DL"}},
        {{"LS_DXCC_VAR", "dl"}},
        {{"LS_DXCC_VAR", "K|F"}},
        {{"LS_DXCC_VAR", "ZZ"}},
        {{"LS_DXCC_VAR", "VK*"}},
        {{"LS_IOTA_VAR", "EU*"}},
        {{"LS_AWARD3_VAR", "ABC*"}},
        {{"LS_AWARD3_VAR", "abc"}},
        {{"LS_USCOUNTY_VAR", "ST. LOUIS"}},
        {{"LS_USCOUNTY_VAR", "LOS *"}},
        {{"LS_ADATUM_VAR", date("31.12.1999")}},
        {{"LS_EDATUM_VAR", date("01.01.2000")}},
        {{"LS_ADATUM_VAR", date("31.12.2020")}, {"LS_EDATUM_VAR", date("01.01.2021")}},
        {{"LS_ADATUM_VAR", date("01.01.2021")}, {"LS_EDATUM_VAR", date("31.12.2020")}},
        {{"LS_ADATUM_VAR", date("29.02.2020")}},
        {{"LS_ADATUM_VAR", date("30.02.2020")}},
        {{"LS_ADATUM_VAR", "  .  .    "}, {"LS_EDATUM_VAR", date("01.01.1979")}},
        {{"LS_BAND_VAR", "220"}},
        {{"LS_BAND_VAR", "60|4"}},
        {{"LS_BAND_VAR", "23"}},
        {{"LS_BAND_VAR", "125|70"}},
        {{"LS_ZONE_VAR", "5"}},
        {{"LS_ZONE_VAR", "05|9"}},
        {{"LS_ITU_VAR", "28"}},
        {{"LS_QTHREF_VAR", " 1"}},
        {{"LS_QTHREF_VAR", "2|1"}},
        {{"LS_POINTS_VAR", "100-"}},
        {{"LS_POINTS_VAR", "-100"}},
        {{"LS_POINTS_VAR", "50-150"}},
        {{"LS_POINTS_VAR", "999999"}},
        {{"LS_POINTS_VAR", "-"}},
        {{"LS_POWER_VAR", "-100"}},
        {{"LS_POWER_VAR", "100-"}},
        {{"LS_POWER_VAR", "5"}},
        {{"LS_POWER_VAR", "-5-"}},
        {{"LS_DXCC_VAR", "DL"}, {"LS_BAND_VAR", "20|2"}, {"LS_MODE_VAR", "SSB|CW"}},
        {{"LS_NAME_VAR", "MÜLLER"}, {"LS_ZONE_VAR", "5|14"}, {"LS_POINTS_VAR", "0-100"}},
        {{"LS_CALL_VAR", "DL*"}, {"LS_LOCATOR_VAR", "JO31#"}, {"LS_GQSL_VAR", "J|Y"}},
    };
  }

  // Combinations of typed criteria drawn at random.
  std::vector<Form> combinations(const std::vector<Form>& singles, int count) const {
    std::mt19937 rng(4711);
    std::vector<Form> out;
    for (int n = 0; n < count; ++n) {
      Form f;
      const int parts = std::uniform_int_distribution<int>(2, 3)(rng);
      for (int k = 0; k < parts; ++k) {
        const Form& one = pick(rng, singles);
        for (const auto& entry : one) {
          bool taken = false;
          for (const auto& have : f) taken |= have.first == entry.first;
          // The first text drawn for a control stays, so a form never names a control twice.
          // Drawing the same entry again just leaves the form with fewer criteria.
          if (!taken) f.push_back(entry);
        }
      }
      out.push_back(std::move(f));
    }
    return out;
  }

  os::testing::ScratchFolder dir;
  std::string path, la2;
  std::vector<Record> records;
};

// The desktop's time zone plays no part: dates and times of the log are UTC as stored.
class TimeZone {
 public:
  explicit TimeZone(const char* zone) {
    // Copied into a string before setenv() runs, as that call may invalidate what getenv()
    // returned.
    if (const char* was = std::getenv("TZ")) previous_ = was;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~TimeZone() {
    // An unset TZ and an empty one differ, so the optional decides between setting and removing
    // it.
    if (previous_)
      ::setenv("TZ", previous_->c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::optional<std::string> previous_;
};

TEST_F(SearchCrossCheckTest, EveryPathFindsWhatTheRulesSay) {
  // The two zones lie 14 hours ahead of UTC and 8 or 7 behind it, so a date shifted to local time
  // could show in either direction. Each is paired with another date format.
  for (const auto& [format, zone] : {std::pair{"DD.MM.YYYY", "Pacific/Kiritimati"},
                                     std::pair{"MM/DD/YYYY", "America/Los_Angeles"}}) {
    SCOPED_TRACE(std::string(format) + " " + zone);
    xbase::DateFormatGuard guard{format};
    TimeZone desktop(zone);
    const std::vector<Form> singles = typedCriteria(format);
    for (const Form& f : singles) check(f);
    for (const Form& f : combinations(singles, 150)) check(f);
  }
}

// The result table holds each hit as the log stores it, byte for byte, but for QSONBR, which
// names the hit's record in the log; sorted by date descending and callsign, equal keys keep the
// hit order.
TEST_F(SearchCrossCheckTest, TheResultHoldsTheHitsAsStored) {
  xbase::DateFormatGuard guard{"DD.MM.YYYY"};
  const Form form = {{"LS_NAME_VAR", "M*LLER|JOSÉ|ŒDIPE"}, {"LS_BAND_VAR", "220|60|4|23"}};
  const Hits hits = expected(form);
  ASSERT_GT(hits.size(), 10u);
  table::WorkArea log;
  log.use(path);
  ResultRequest request;
  request.sort = {SortChoice{2, true}, SortChoice{1, false}, SortChoice{}};
  ASSERT_TRUE(buildResultTable(dir.str() + "/", log, hits, request).ok);
  std::vector<std::uint32_t> order = hits;
  // The stable sort keeps rising record numbers where date and call are equal. The raw texts are
  // padded to one width, and std::string compares bytes as unsigned, so É comes after Z.
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    const Record &x = records[a - 1], &y = records[b - 1];
    if (x.bytes.at("DATUM") != y.bytes.at("DATUM"))
      return x.bytes.at("DATUM") > y.bytes.at("DATUM");
    return x.bytes.at("CALLSIGN") < y.bytes.at("CALLSIGN");
  });
  table::WorkArea result;
  result.use(dir / "VEL_SRCH.DBF");
  ASSERT_EQ(result.lastRec(), order.size());
  for (std::uint32_t r = 1; r <= result.lastRec(); ++r) {
    result.goTo(r);
    // order holds record numbers, which start at 1, while records is indexed from 0.
    const Record& want = records[order[r - 1] - 1];
    EXPECT_EQ(result.fieldGet("QSONBR").asNumber(), order[r - 1]);
    EXPECT_FALSE(result.deleted());
    for (int i = 1; i <= result.fcount(); ++i) {
      if (result.fieldName(i) == "QSONBR") continue;
      EXPECT_EQ(result.fieldGetRaw(i), want.bytes.at(result.fieldName(i)))
          << "record " << r << " " << result.fieldName(i);
    }
  }
}

}  // namespace
}  // namespace logsearch
