// The summaries and lists over a log shaped like one a station keeps for years: imported records
// with blank fields, lower-case DOKs and modes, portable calls, 60 m and 4 m, FT4/FT8, cards,
// eQSL and LoTW, records marked deleted. Every figure is computed again here from the log rows
// alone, step by step as the operator reads the rules, and must agree exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <set>

#include "awards/summaries/doksum.h"
#include "awards/summaries/dxccsum.h"
#include "awards/summaries/matrix_dialogs.h"
#include "awards/summaries/tests/summary_windows_fixture.h"
#include "awards/summaries/veldltoplist.h"
#include "platform/gui/combobox.h"
#include "platform/gui/edit.h"
#include "platform/xbase/codepage.h"

namespace awards::summaries {
namespace {

using testing::LogRow;

// The position in this table is the index of every per-band array below and the column of the
// matrix lists. The log also holds 4 m, 0 and 13, which are not in the table, so bandIndex gives
// -1 for them.
constexpr int kBands[] = {160, 80, 60, 40, 30, 20, 17, 15, 12, 10, 6, 2};  // the fixture's table
constexpr std::size_t kBandCount = std::size(kBands);

// The country tables: {DXCC, DEL_CTRY, FIRST_LAND}; la1n repeats DL as deleted (lan wins) and
// holds IT9 of its own; TK is the additional code of F.
struct Country {
  const char* code;
  // 0 adds to the active total, 1 to the deleted total. 2, as for 9M6, adds to neither, yet its
  // worked and confirmed marks still go to the active counters, because only 1 selects the deleted
  // ones.
  double deleted;
  // Only records with 1 become entities of the DXCC summary. KG4 has 0, so its QSOs raise no
  // counter there, though the DXCC matrix still gives it a line.
  double first;
};
constexpr Country kLan[] = {{"DL", 0, 1}, {"F", 0, 1},  {"K", 0, 1},   {"VE", 0, 1},
                            {"JA", 0, 1}, {"VK", 0, 1}, {"Y2", 1, 1},  {"OE", 0, 1},
                            {"G", 0, 1},  {"EA", 0, 1}, {"9M6", 2, 1}, {"KG4", 0, 0}};
constexpr Country kLa1n[] = {{"DL", 1, 1}, {"IT9", 0, 1}, {"TK", 0, 0}};

struct Qso {
  LogRow row;
  // SetUp uses this only to mark the stored record. None of the expected figures looks at it, so a
  // record marked deleted is expected to count like the others.
  bool deleted = false;
};

// A field the row lacks reads as blank, so SUFFIX, PREFIX and DOK, which many rows leave out, need
// no check of their own.
std::string field(const LogRow& r, const char* name) {
  const auto it = r.find(name);
  return it == r.end() ? std::string() : it->second;
}

// Strips spaces at both ends only; a space inside stays, so the locator "J 23" keeps its four
// characters.
std::string trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

// Only a capital E or R in EQSL confirms a QSO. The log's "e", "Y" and "J" do not, and LOTW_STATE
// is not consulted, so a QSO with LoTW state C but no card is merely worked.
bool card(const LogRow& r) {
  const std::string e = trim(field(r, "EQSL"));
  return e == "E" || e == "R";
}

// std::stoi throws on a blank field, so each row must carry a numeric BAND; makeLog writes one
// into every record.
int bandOf(const LogRow& r) {
  return std::stoi(field(r, "BAND"));
}

int bandIndex(int band) {
  for (std::size_t b = 0; b < kBandCount; ++b)
    if (kBands[b] == band) return static_cast<int>(b);
  return -1;
}

// A log of `n` QSOs from a fixed seed, over 2019 to 2021 (the shell's range is 2020-01-01 to
// 2021-06-30), some undated.
std::vector<Qso> makeLog(int n) {
  // The draws form one sequence, so adding, removing or moving a draw changes all records after
  // it. The expected figures follow by themselves, but the minimum sizes asserted in the DOK
  // matrix and top list tests depend on what the log happens to contain.
  std::mt19937 rng(4711);
  // Repeating an entry in a list raises its share: DL stands four times among the twenty DXCCs and
  // so comes up in about a fifth of the records.
  const auto pick = [&](const auto& list) { return list[rng() % std::size(list)]; };
  const char* dxccs[] = {"DL", "DL", "DL", "DL", "F",  "TK",  "K",   "K",   "VE", "JA",
                         "VK", "Y2", "OE", "G",  "EA", "IT9", "9M6", "KG4", "",   "XX"};
  const char* modes[] = {"SSB",   "SSB", "CW",  "CW",  "FT8", "FT8",  "FT4", "RTTY", "FM", "ssb",
                         "PSK31", "",    "SAT", "J3E", "AM",  "MFSK", "JS8", "USB",  "cw"};
  const int bands[] = {160, 80, 60, 40, 40, 30, 20, 20, 20, 17, 15, 12, 10, 6, 4, 2, 0, 13};
  const char* eqsls[] = {"E", "R", "N", "J", "Y", " ", "N", "J", "E", "e"};
  const char* doks[] = {"B01", "B01", "P12", "P12", "X45",    "b01", "F05", "N18",
                        "U13", "Z22", "",    "NM",  "DA0DOK", "S50", "Q29"};
  const char* locators[] = {"JO31AB", "JO31", "JO31CD", "JO40",   "jo40ab",
                            "JO3",    "",     "JO31A",  "JN58TD", "FN31PR",
                            "J 23",   "QF22", "KM72",   "IO91",   "JO62QM"};
  std::vector<Qso> log;
  for (int i = 0; i < n; ++i) {
    Qso q;
    LogRow& r = q.row;
    const std::string dxcc = pick(dxccs);
    r["DXCC"] = dxcc;
    r["CALLSIGN"] = (dxcc.empty() ? std::string("ZZ") : dxcc) + std::to_string(1 + rng() % 9) +
                    "ZZ" + static_cast<char>('A' + rng() % 26);
    // The second draw happens only when the first one hits, so records do not all use the same
    // number of draws.
    if (rng() % 12 == 0) r["SUFFIX"] = rng() % 2 ? "P" : "MM";
    // A prefix keeps the QSO out of the DOK summary but not out of the matrices; in the top list
    // it goes in front of the call.
    if (rng() % 25 == 0) r["PREFIX"] = "PA";
    r["BAND"] = std::to_string(pick(bands));
    r["MODE"] = pick(modes);
    r["EQSL"] = pick(eqsls);
    if (rng() % 3 == 0) r["LOTW_STATE"] = "C";
    // About one in forty records of other countries also gets a DOK, so the tests notice if a DOK
    // is counted without looking at the DXCC.
    if (dxcc == "DL" || dxcc == "Y2" || rng() % 40 == 0) r["DOK"] = pick(doks);
    r["LOCATOR"] = pick(locators);
    r["QTHREF"] = rng() % 7 == 0 ? "2" : "1";
    r["WAE"] = rng() % 4 == 0 ? dxcc : "";
    r["CN"] = dxcc == "K" || dxcc == "VE" ? "NA" : "EU";
    // Eight digits and the closing zero. Days stop at 28, so each month yields a valid date.
    char date[9];
    std::snprintf(date, sizeof date, "%04d%02d%02d", 2019 + int(rng() % 3), 1 + int(rng() % 12),
                  1 + int(rng() % 28));
    r["DATUM"] = rng() % 50 == 0 ? "" : date;
    char time[6];
    std::snprintf(time, sizeof time, "%02d:%02d", int(rng() % 24), int(rng() % 60));
    r["AZEIT"] = time;
    q.deleted = rng() % 30 == 0;
    log.push_back(std::move(q));
  }
  return log;
}

// The DXCC award's default mode groups and the submodes that count with their mode.
const std::vector<std::vector<std::string>> kGroups = {
    {"SSB", "J3E", "FM", "F3E", "AM", "A3E"},
    {"CW", "A1A", "A2A", "J2A", "F1A", "F2A"},
    {"RTTY", "BPSK", "MFSK", "A2B", "J2B", "F2B"},
    {"SAT", "SATEL"}};
const std::map<std::string, std::string> kSubmodes = {
    {"FT4", "MFSK"}, {"JS8", "MFSK"}, {"PSK31", "PSK"}, {"USB", "SSB"}};

// Returns the counter row of a mode: 1 to 4 for the groups, 0 for none, since row 0 holds all
// modes together. The name must match exactly after trimming, or its parent mode must. FT4 leads
// to MFSK and row 3, USB to SSB and row 1. PSK31 leads to PSK, which no group lists, so it gives
// 0, as do FT8 and "ssb".
int dxccModeRow(const std::string& logged) {
  const std::string mode = trim(logged);
  const auto it = kSubmodes.find(mode);
  for (std::size_t g = 0; g < kGroups.size(); ++g)
    for (const std::string& name : kGroups[g])
      if (mode == name || (it != kSubmodes.end() && it->second == name))
        return static_cast<int>(g) + 1;
  return 0;
}

class RealLogTest : public testing::SummaryWindowTest {
 protected:
  void SetUp() override {
    SummaryWindowTest::SetUp();
    std::vector<data::testing::Row> lan, la1n;
    for (const Country& c : kLan) lan.push_back({c.code, c.code, c.deleted, c.first});
    for (const Country& c : kLa1n) la1n.push_back({c.code, c.code, c.deleted, c.first});
    writeReferences(lan, la1n, {{"F", "TK", xbase::Date(), xbase::Date()}});
    // B01 stands here twice and must still count as one DOK. NM belongs to OE, so a DL QSO that
    // logs NM counts for nothing.
    writeDoks({{"B01", "DL", "B", ""},
               {"B01", "DL", "B", ""},
               {"P12", "DL", "P", ""},
               {"X45", "DL", "X", ""},
               {"F05", "DL", "F", ""},
               {"N18", "DL", "N", ""},
               {"U13", "DL", "U", ""},
               {"Z22", "DL", "Z", "S"},
               {"DA0DOK", "DL", "", "S"},
               {"S50", "DL", "S", ""},
               {"Q29", "DL", "Q", ""},
               {"NM", "OE", "", ""}});
    log_ = makeLog(3000);
    std::vector<LogRow> rows;
    for (const Qso& q : log_) {
      rows.push_back(q.row);
      // The key is added to the copy handed to the fixture, so the rows in log_ stay as they were
      // drawn.
      if (q.deleted) rows.back()["DELETED"] = "";
    }
    addLog(rows);
  }
  // The same rows, in the same order, as the log given to the fixture. The tests compute their
  // figures from it, and the top list also relies on the order.
  std::vector<Qso> log_;
};

// Each entity gets one mark per band and per mode group, the best of all its QSOs, and each mark
// then raises at most one counter. The figures thus count entities, not QSOs, and no date range
// applies.
TEST_F(RealLogTest, TheDxccSummaryCountsEveryEntityOncePerBandAndModeGroup) {
  // The entities: lan before la1n, the first record of a code wins.
  std::map<std::string, int> entities;
  // try_emplace leaves an existing code alone, so DL keeps the 0 from kLan although kLa1n lists it
  // with 1. Together the two loops give twelve entities: ten active, with IT9 from kLa1n, one
  // deleted (Y2), and 9M6, which is neither.
  for (const Country& c : kLan)
    if (c.first == 1) entities.try_emplace(c.code, int(c.deleted));
  for (const Country& c : kLa1n)
    if (c.first == 1) entities.try_emplace(c.code, int(c.deleted));
  std::array<EntityCounts, kBandCount> bands{};
  std::array<EntityCounts, 5> modes{};
  int active = 0, deleted = 0;
  for (const auto& [code, flag] : entities) {
    const int del = flag;
    active += del == 0;
    deleted += del == 1;
    // 0 nothing, 1 worked, 2 confirmed.
    std::array<int, kBandCount> bandMark{};
    // Index 0 takes QSOs of all modes; 1 to 4 are the rows from dxccModeRow.
    std::array<int, 5> modeMark{};
    for (const Qso& q : log_) {
      const std::string dxcc = field(q.row, "DXCC");
      if (dxcc != code && !(code == "F" && dxcc == "TK")) continue;
      const int b = bandIndex(bandOf(q.row));
      // A QSO off the band table is dropped before the mode marks too, so an entity worked only on
      // 4 m does not even show under all modes.
      if (b < 0) continue;
      const int mark = card(q.row) ? 2 : 1;
      // The higher mark stays, whatever the order of the QSOs: an N followed by an E on 40 m gives
      // 2, and a later N does not lower it.
      bandMark[b] = std::max(bandMark[b], mark);
      modeMark[0] = std::max(modeMark[0], mark);
      if (const int m = dxccModeRow(field(q.row, "MODE")))
        modeMark[m] = std::max(modeMark[m], mark);
    }
    const auto add = [&](EntityCounts& c, int mark) {
      // Confirmed and worked exclude each other: a confirmed entity is not counted as worked as
      // well.
      if (mark == 2) ++(del == 1 ? c.dcfm : c.acfm);
      if (mark == 1) ++(del == 1 ? c.dwkd : c.awkd);
    };
    for (std::size_t b = 0; b < kBandCount; ++b) add(bands[b], bandMark[b]);
    for (std::size_t m = 0; m < 5; ++m) add(modes[m], modeMark[m]);
  }

  open<DXCCSUM>("_DXCCSUMMARY", "DXCCSUM", [&](DXCCSUM& d) {
    EXPECT_EQ(text(d, "TOTALDXCCS"), "Total Active DXCCs: " + std::to_string(active) +
                                         ", Deleted DXCCs: " + std::to_string(deleted));
    for (std::size_t b = 0; b < kBandCount; ++b)
      EXPECT_EQ(d.counts().bands[b], bands[b]) << kBands[b] << " m";
    for (int row = 0; row < 5; ++row) {
      const EntityCounts& c = modes[std::size_t(row)];
      // The order must match the columns of dxccCounterName: active confirmed, active worked,
      // deleted confirmed, deleted worked.
      const int values[] = {c.acfm, c.awkd, c.dcfm, c.dwkd};
      for (int column = 0; column < 4; ++column)
        EXPECT_EQ(text(d, std::string(dxccCounterName(row, column)).c_str()),
                  std::to_string(values[column]))
            << dxccCounterName(row, column);
    }
  });
}

// Works by best marks like the DXCC summary, but per DOK, and with mode names compared as logged:
// neither submodes nor groups are resolved here. A USB or J3E QSO therefore counts on its band but
// in no mode row.
TEST_F(RealLogTest, TheDokSummaryCountsTheCountrysDoksOncePerModeAndBand) {
  const std::vector<std::string> list = {"B01", "F05", "N18", "P12", "Q29",
                                         "S50", "U13", "X45", "Z22", "DA0DOK"};
  // The blank name is a row of its own and takes the QSOs logged without a mode.
  const char* modeNames[] = {"SSB", "CW", "FM", "AM", "RTTY", ""};
  std::array<int, 6> modeC{}, modeW{};
  std::array<int, kBandCount> bandC{}, bandW{};
  for (const std::string& dok : list) {
    std::array<int, 6> modeMark{};
    std::array<int, kBandCount> bandMark{};
    for (const Qso& q : log_) {
      const LogRow& r = q.row;
      // rfind with position 0 tests whether the DXCC begins with DL.
      if (field(r, "DXCC").rfind("DL", 0) != 0 || !trim(field(r, "PREFIX")).empty()) continue;
      // The comparison respects case, so "b01" does not count for B01.
      if (field(r, "DOK") != dok) continue;
      const int mark = card(r) ? 2 : 1;
      for (std::size_t m = 0; m < 6; ++m)
        if (field(r, "MODE") == modeNames[m]) {
          modeMark[m] = std::max(modeMark[m], mark);
          break;
        }
      // Here the mode has already been marked, so a QSO on 4 m still counts for its mode, unlike
      // in the DXCC summary.
      if (const int b = bandIndex(bandOf(r)); b >= 0) bandMark[b] = std::max(bandMark[b], mark);
    }
    for (std::size_t m = 0; m < 6; ++m) {
      modeC[m] += modeMark[m] == 2;
      modeW[m] += modeMark[m] == 1;
    }
    for (std::size_t b = 0; b < kBandCount; ++b) {
      bandC[b] += bandMark[b] == 2;
      bandW[b] += bandMark[b] == 1;
    }
  }
  const auto shown = [](int n) { return n == 0 ? std::string("-") : std::to_string(n); };

  open<DOKSUM>("_DOKSUMMARY", "DOKSUM", [&](DOKSUM& d) {
    // The expected figures hold for DL alone, so the test stops here if another country heads the
    // list.
    ASSERT_EQ(static_cast<gui::ListBox*>(d.control("DIPLDXCCLB"))->itemText(0), "DL");
    EXPECT_EQ(text(d, "TOTALDOKS"), "Total DOKs/OKs: " + std::to_string(list.size()));
    for (std::size_t m = 0; m < 6; ++m) {
      // The control names number the modes from 1: DOKMODE1C is SSB confirmed, DOKMODE6W is blank
      // mode worked.
      const std::string n = std::to_string(m + 1);
      EXPECT_EQ(text(d, ("DOKMODE" + n + "C").c_str()), shown(modeC[m])) << modeNames[m];
      EXPECT_EQ(text(d, ("DOKMODE" + n + "W").c_str()), shown(modeW[m])) << modeNames[m];
    }
    for (std::size_t b = 0; b < kBandCount; ++b) {
      EXPECT_EQ(d.counts().bandConfirmed[b], bandC[b]) << kBands[b] << " m";
      EXPECT_EQ(d.counts().bandWorked[b], bandW[b]) << kBands[b] << " m";
    }
  });
}

// The cells of one line of a matrix list after its label and tag.
std::vector<int> cells(const std::string& line, std::size_t from) {
  std::vector<int> out;
  for (std::size_t at = from; at + 6 <= line.size(); at += 6) {
    const std::string cell = trim(line.substr(at, 6));
    out.push_back(cell == "." ? 0 : std::stoi(cell));
  }
  return out;
}

// Counts QSOs rather than entities, so two QSOs with one station on a band add two. Codes outside
// the country tables, such as XX, get a line as well; only a blank DXCC is left out.
TEST_F(RealLogTest, TheDxccMatrixCountsEveryQsoOfTheRangeOnItsOwnBand) {
  struct Line {
    std::vector<int> worked = std::vector<int>(kBandCount),
                     confirmed = std::vector<int>(kBandCount);
  };
  std::map<std::string, Line> expected;
  std::vector<int> worked(kBandCount), confirmed(kBandCount), entities(kBandCount);
  for (const Qso& q : log_) {
    const LogRow& r = q.row;
    const std::string date = field(r, "DATUM");
    // Dates of the form YYYYMMDD sort as text, and both ends of the range belong to it. A blank
    // date sorts before the first day and so falls out.
    if (date < "20200101" || date > "20210630") continue;
    std::string dxcc = field(r, "DXCC");
    if (dxcc == "TK") dxcc = "F";
    if (dxcc.empty()) continue;
    // The line is created before the band is checked, so a code heard only off the table leaves a
    // line of zeros, which is removed further down before the comparison.
    Line& line = expected[dxcc];
    const int b = bandIndex(bandOf(r));
    if (b < 0) continue;
    ++line.worked[b];
    line.confirmed[b] += card(r);
  }
  for (auto& [code, line] : expected)
    for (std::size_t b = 0; b < kBandCount; ++b) {
      worked[b] += line.worked[b];
      confirmed[b] += line.confirmed[b];
      // The third total counts the codes with at least one confirmed QSO on the band, not the
      // QSOs.
      entities[b] += line.confirmed[b] > 0;
    }

  open<VELDXCCLIST>("_DXCCLIST", "VELDXCCLIST", [&](VELDXCCLIST& d) { d.VELSTATSTARTPB(); });
  const std::string list = xbase::cp1252ToUtf8(fileBytes("DXC_LIST.TXT"));
  std::map<std::string, Line> shown;
  std::vector<std::vector<int>> totals;
  std::size_t at = 0;
  for (std::size_t end; (end = list.find("\r\n", at)) != std::string::npos; at = end + 2) {
    const std::string line = list.substr(at, end - at);
    // A code's line has the code in columns 0 to 4, "w:" at 10 and the cells from 12. The line
    // right after it holds the confirmed cells and is read along with it.
    if (line.size() > 12 && line.compare(5, 7, "     w:") == 0) {
      Line& l = shown[trim(line.substr(0, 5))];
      l.worked = cells(line, 12);
      const std::size_t next = list.find("\r\n", end + 2);
      l.confirmed = cells(list.substr(end + 2, next - end - 2), 12);
    } else if (line.size() > 12 &&
               (line.compare(10, 2, "w:") == 0 || line.compare(10, 2, "c:") == 0) &&
               line[0] != ' ') {
      totals.push_back(cells(line, 12));
    }
  }
  // erase returns the next iterator, so the loop must not advance again after removing a line.
  // Looking at worked is enough, since a confirmed QSO is counted as worked too.
  for (auto it = expected.begin(); it != expected.end();)
    it = std::ranges::all_of(it->second.worked, [](int n) { return n == 0; }) ? expected.erase(it)
                                                                              : std::next(it);
  ASSERT_EQ(shown.size(), expected.size());
  for (const auto& [code, line] : expected) {
    SCOPED_TRACE(code);
    // Asserted before the lookups because operator[] would insert an empty line for a missing
    // code.
    ASSERT_TRUE(shown.count(code));
    EXPECT_EQ(shown[code].worked, line.worked);
    EXPECT_EQ(shown[code].confirmed, line.confirmed);
  }
  ASSERT_EQ(totals.size(), 3u);
  EXPECT_EQ(totals[0], worked);
  EXPECT_EQ(totals[1], confirmed);
  EXPECT_EQ(totals[2], entities);
}

// The DOK/OK matrix of DL in the phone group from home QTH 1: every QSO of the range whose DXCC
// begins with DL and whose DOK the table lists for DL counts on its own band, a logged USB with
// its mode SSB; a DOK in small letters, a blank one and one of another country stay out.
TEST_F(RealLogTest, TheDokMatrixCountsEveryPhoneQsoOfTheCountrysDoksOnItsOwnBand) {
  const std::set<std::string> doks = {"B01", "F05", "N18", "P12", "Q29",
                                      "S50", "U13", "X45", "Z22", "DA0DOK"};
  struct Line {
    std::vector<int> worked = std::vector<int>(kBandCount),
                     confirmed = std::vector<int>(kBandCount);
  };
  std::map<std::string, Line> expected;
  for (const Qso& q : log_) {
    const LogRow& r = q.row;
    const std::string date = field(r, "DATUM");
    if (date < "20200101" || date > "20210630") continue;
    if (field(r, "DXCC").rfind("DL", 0) != 0 || !doks.count(field(r, "DOK"))) continue;
    // Row 1 of dxccModeRow is the phone group, so J3E, FM and AM count beside SSB and USB, while
    // "ssb" does not.
    if (trim(field(r, "QTHREF")) != "1" || dxccModeRow(field(r, "MODE")) != 1) continue;
    const int b = bandIndex(bandOf(r));
    if (b < 0) continue;
    // Created only after the band check, so unlike in the DXCC matrix no line of zeros can arise
    // that would need removing.
    Line& line = expected[field(r, "DOK")];
    ++line.worked[b];
    line.confirmed[b] += card(r);
  }
  std::vector<int> worked(kBandCount), confirmed(kBandCount), counted(kBandCount);
  for (const auto& [dok, line] : expected)
    for (std::size_t b = 0; b < kBandCount; ++b) {
      worked[b] += line.worked[b];
      confirmed[b] += line.confirmed[b];
      counted[b] += line.confirmed[b] > 0;
    }
  // Guards against a comparison that would succeed merely because hardly any DOK was left after
  // the filters.
  ASSERT_GT(expected.size(), 5u);

  open<VELDOKLIST>("_DOKLIST", "VELDOKLIST", [&](VELDOKLIST& d) {
    // The filters must be set before VELSTATSTARTPB writes the list, as the expected lines hold
    // only for this choice.
    static_cast<gui::ComboBox*>(d.control("MODECB"))->setText("PHONIE");
    static_cast<gui::Button*>(d.control("DIPLALLQTH"))->setCheckState(gui::BST_UNCHECKED);
    static_cast<gui::Edit*>(d.control("DIPLHOMEQTHSLE"))->setText("1");
    d.VELSTATSTARTPB();
  });
  const std::string list = xbase::cp1252ToUtf8(fileBytes("DOK_LIST.TXT"));
  std::map<std::string, Line> shown;
  std::vector<std::vector<int>> totals;
  // The DOK lines stand between the two rules, the totals after the second.
  int rules = 0;
  std::size_t at = 0;
  for (std::size_t end; (end = list.find("\r\n", at)) != std::string::npos; at = end + 2) {
    const std::string line = list.substr(at, end - at);
    // The check for an empty line is needed because find_first_not_of finds nothing in one either,
    // and it would pass for a rule.
    if (!line.empty() && line.find_first_not_of('-') == std::string::npos) {
      ++rules;
    } else if (rules == 1 && line.size() > 15 && line.compare(12, 3, " w:") == 0) {
      Line& l = shown[trim(line.substr(0, 12))];
      l.worked = cells(line, 15);
      const std::size_t next = list.find("\r\n", end + 2);
      l.confirmed = cells(list.substr(end + 2, next - end - 2), 15);
    } else if (rules == 2 && line.size() > 15 &&
               (line.compare(13, 2, "w:") == 0 || line.compare(13, 2, "c:") == 0)) {
      totals.push_back(cells(line, 15));
    }
  }
  ASSERT_EQ(shown.size(), expected.size()) << list;
  for (const auto& [dok, line] : expected) {
    SCOPED_TRACE(dok);
    ASSERT_TRUE(shown.count(dok));
    EXPECT_EQ(shown[dok].worked, line.worked);
    EXPECT_EQ(shown[dok].confirmed, line.confirmed);
  }
  ASSERT_EQ(totals.size(), 3u);
  EXPECT_EQ(totals[0], worked);
  EXPECT_EQ(totals[1], confirmed);
  EXPECT_EQ(totals[2], counted);
}

// Of all QSOs sharing a square and a QSL letter, only the first in log order may appear. Since the
// letter belongs to the key, a square with both an E and an R QSO yields two calls but counts as
// one square.
TEST_F(RealLogTest, TheTopListShowsTheFirstCardOfEachSquareAndLetterOn20m) {
  // Key: the locator's first four characters and the QSL letter, each key's first QSO.
  std::map<std::string, const LogRow*> firsts;
  for (const Qso& q : log_) {
    const LogRow& r = q.row;
    const std::string date = field(r, "DATUM");
    if (date < "20200101" || date > "20210630" || bandOf(r) != 20) continue;
    std::string loc = field(r, "LOCATOR");
    // Padding makes short locators usable in substr: "JO3" becomes the key part "JO3 ", while
    // "JO31", "JO31A" and "JO31CD" all share "JO31".
    loc.resize(6, ' ');
    std::string eqsl = field(r, "EQSL");
    eqsl.resize(1, ' ');
    firsts.try_emplace(loc.substr(0, 4) + eqsl, &r);
  }
  std::vector<std::string> calls;
  std::set<std::string> squares, dxccs, waes;
  for (const auto& [key, r] : firsts) {
    // "JO3 " trims to three characters and is left out, whereas "J 23" keeps four and counts.
    if (trim(key.substr(0, 4)).size() < 4 || (key[4] != 'E' && key[4] != 'R')) continue;
    std::string call = field(*r, "CALLSIGN");
    // With both parts set, a call reads like PA/DL5ZZA/P.
    if (!field(*r, "PREFIX").empty()) call = field(*r, "PREFIX") + "/" + call;
    if (!field(*r, "SUFFIX").empty()) call += "/" + field(*r, "SUFFIX");
    calls.push_back(call);
    squares.insert(xbase::UPPER(key.substr(0, 4)));  // "jo40" is JO40
    std::string dxcc = field(*r, "DXCC");
    if (dxcc == "TK") dxcc = "F";
    if (!dxcc.empty()) dxccs.insert(dxcc);
    if (!field(*r, "WAE").empty()) waes.insert(field(*r, "WAE"));
  }
  ASSERT_GT(calls.size(), 10u);

  open<VELDLTOPLIST>("_DLTOPLIST", "VELDLTOPLIST", [&](VELDLTOPLIST& d) {
    // Rows count from 0, and 20 m stands at the same index in kBands.
    static_cast<gui::ListBox*>(d.control("VELSTATSELBANDBOX"))->selectItem(5);  // 20 m
    d.VELSTATSTARTPB();
  });
  const std::string list = xbase::cp1252ToUtf8(fileBytes("TOP_LIST.TXT"));
  std::vector<std::string> shown;
  const std::string rule = std::string(87, '-') + "\r\n";
  // The calls begin after the first full rule and end at the next line of dashes.
  std::size_t at = list.find(rule) + rule.size();
  for (std::size_t end; (end = list.find("\r\n", at)) != std::string::npos; at = end + 2) {
    const std::string line = list.substr(at, end - at);
    if (line.starts_with("---")) break;
    // The call occupies 26 columns from column 8.
    shown.push_back(trim(line.substr(8, 26)));
  }
  // Compares the order as well as the calls themselves.
  EXPECT_EQ(shown, calls);
  const auto total = [](const char* label, std::size_t n) {
    char buf[64];
    // The number is right-aligned in eight columns directly after the label, so the search also
    // checks the layout of the line. The umlaut and ß in the labels match only because the list
    // was converted to UTF-8 first.
    std::snprintf(buf, sizeof buf, "%s%8zu\r\n", label, n);
    return std::string(buf);
  };
  EXPECT_NE(list.find(total("Anzahl der Großfelder: ", squares.size())), std::string::npos);
  EXPECT_NE(list.find(total("Anzahl der DXCCs     : ", dxccs.size())), std::string::npos);
  EXPECT_NE(list.find(total("Anzahl der WAEs      : ", waes.size())), std::string::npos);
}

}  // namespace
}  // namespace awards::summaries
