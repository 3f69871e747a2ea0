// The WPX files against texts written from their line tables, byte for byte: the log sheet over
// three pages, exactly two and none, the QSO points, the Multi column, and the check list with
// 301, 300 and no prefixes.
#include "contest/wpx_texts.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "contest/tests/text_expect.h"

namespace contest {
namespace {

using testing::kEnd;
using testing::L;
using testing::pad;
using testing::right;

// The call sign and the date that head() and checkHead() spell out again as literals.
const FdHeading kWpxHeading{"DL0WPX", "30.05.2026"};
// Country and continent of the station's own side, against which each QSO is scored.
const WpxStation kEurope{"DL", "EU"};

// Pads the fields to their record widths, so a prefix left out arrives as five blanks, not as an
// empty string. The reports contain a blank of their own, which must come through to the sheet
// unchanged.
FdQso wpxQso(const std::string& call, int band, const std::string& wpx, const std::string& dxcc,
             const std::string& cn, const std::string& prefix = "",
             const std::string& suffix = "") {
  FdQso q;
  q.azeit = "08:15";
  q.callsign = pad(call, 10);
  q.prefix = pad(prefix, 8);
  q.suffix = pad(suffix, 6);
  q.band = band;
  q.grpt = "59 001 ";
  q.erpt = "59 123 ";
  q.wpx = pad(wpx, 5);
  q.dxcc = pad(dxcc, 5);
  q.cn = pad(cn, 2);
  return q;
}

// Each head names the total number of pages, so that number has to be settled before the first row
// is written.
std::string head(int page, int pages) {
  return L("CQ World Wide WPX Contest") + kEnd + L("Call sign: DL0WPX") + kEnd +
         L("Date: 30.05.2026" + std::string(24, ' ') + "Page " + right(page, 3) + " of " +
           right(pages, 4)) +
         kEnd + L("                                Report    Report") +
         L("-UTC-  Band  Call sign          sent      received   Multi  Points") +
         L(std::string(66, '-'));
}

// The call text is cut at 17 characters here, not at 20 as in the UHF log. The points follow 7
// fixed blanks without alignment, so this helper suits one-digit points only; the tests use 0 to
// 6.
std::string wpxRow(const FdQso& q, const std::string& call, const std::string& multi, int points) {
  return L("08:15  " + right(q.band, 4) + "  " + pad(call, 17) + "  59 001    59 123     " +
           pad(multi, 5) + std::string(7, ' ') + std::to_string(points));
}

// Both figures are running totals since the first page: different prefixes and points so far.
std::string foot(long long prefixes, long long points) {
  return L(std::string(66, '-')) +
         L("Prefixes: " + right(prefixes, 5) + "         Points: " + right(points, 10)) + "\f";
}

// The zero padding makes alphabetical order equal to numeric order for 0 to 999: 7 gives P007,
// which sorts before P010.
std::string prefixOf(int i) {
  char text[8];
  std::snprintf(text, sizeof text, "P%03d", i);
  return text;
}

// With a European station, F on 40 gives 2 and on 20 gives 1, while W gives 6 on 80 and 3 on 15.
// The own country gives 1 on each band tried except 2, where every case gives 0. Inside North
// America the same continent gives 4 and 2 instead of 2 and 1.
TEST(WpxPoints, FollowTheContinentAndBandTable) {
  struct Case {
    WpxStation station;
    const char *dxcc, *cn;
    int band, points;
  };
  const Case cases[] = {
      {kEurope, "F", "EU", 40, 2},       {kEurope, "F", "EU", 20, 1},
      {kEurope, "W", "NA", 80, 6},       {kEurope, "W", "NA", 15, 3},
      {kEurope, "DL", "EU", 160, 1},     {kEurope, "DL", "EU", 10, 1},
      {kEurope, "F", "EU", 2, 0},        {kEurope, "DL", "EU", 2, 0},
      {{"W", "NA"}, "VE", "NA", 160, 4}, {{"W", "NA"}, "VE", "NA", 20, 2},
      {{"W", "NA"}, "DL", "EU", 40, 6},  {{"W", "NA"}, "W", "NA", 15, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wpxPoints(c.station, wpxQso("X1X", c.band, "X1", c.dxcc, c.cn)), c.points)
        << c.station.continent << " " << c.dxcc << " " << c.band;
}

TEST(WpxLogText, HundredTwentyQsosGiveThreePagesWithRunningTotals) {
  std::vector<FdQso> qsos;
  // The prefixes repeat after 70 QSOs, so the last 50 rows bring nothing new and must leave the
  // Multi column blank.
  for (int i = 0; i < 120; ++i) qsos.push_back(wpxQso("F5AA", 20, prefixOf(i % 70), "F", "EU"));
  std::string expected;
  for (int i = 0; i < 120; ++i) {
    if (i % 50 == 0) expected += head(i / 50 + 1, 3);
    expected += wpxRow(qsos[static_cast<std::size_t>(i)], "F5AA", i < 70 ? prefixOf(i) : "", 1);
    // The second page adds 50 points but only 20 new prefixes, so its foot reads 70 and 100; the
    // third adds 20 points and no prefix.
    if (i == 49) expected += foot(50, 50);
    if (i == 99) expected += foot(70, 100);
  }
  expected += foot(70, 120);
  std::vector<std::size_t> progress;
  EXPECT_EQ(wpxLogText(kWpxHeading, kEurope, qsos, [&](std::size_t n) { progress.push_back(n); }),
            expected);
  // The callback runs once for each QSO, and its last call reports the full count.
  ASSERT_EQ(progress.size(), 120u);
  EXPECT_EQ(progress.back(), 120u);
}

// A last page that is exactly full must not bring a third head. F on 40 scores 2 for a German
// station, so 100 equal QSOs give 200 points and a single prefix. An empty log still counts as one
// page, but has no foot.
TEST(WpxLogText, HundredQsosAreTwoPagesAndAnEmptyLogOneHead) {
  std::vector<FdQso> qsos(100, wpxQso("F5AA", 40, "F5", "F", "EU"));
  const std::string text = wpxLogText(kWpxHeading, kEurope, qsos);
  EXPECT_NE(text.find("Page   2 of    2"), std::string::npos);
  EXPECT_EQ(text.find("Page   3"), std::string::npos);
  EXPECT_TRUE(text.ends_with(foot(1, 200)));
  EXPECT_EQ(wpxLogText(kWpxHeading, kEurope, {}), head(1, 1));
}

// Only the first DL1 is printed as a multiplier. Blank prefixes are neither printed nor counted,
// yet their QSOs score 6 each. LO9 counts as a prefix although its QSO on band 2 scores 0, so the
// foot has 2 prefixes and 1 + 1 + 6 + 6 + 0 = 14 points. The last call text loses its final 9 at
// 17 characters.
TEST(WpxLogText, RepeatedAndBlankPrefixesLeaveMultiBlank) {
  const std::vector<FdQso> qsos = {
      wpxQso("DL1AA", 20, "DL1", "DL", "EU", "PA", "P"),
      wpxQso("DL1BB", 20, "DL1", "DL", "EU"),
      wpxQso("W1AW", 80, "", "W", "NA"),
      wpxQso("W2XX", 80, "", "W", "NA"),
      wpxQso("LONGCALL9", 2, "LO9", "G", "EU", "VERYLONG", "MM"),
  };
  const std::string expected = head(1, 1) + wpxRow(qsos[0], "PA/DL1AA/P", "DL1", 1) +
                               wpxRow(qsos[1], "DL1BB", "", 1) + wpxRow(qsos[2], "W1AW", "", 6) +
                               wpxRow(qsos[3], "W2XX", "", 6) +
                               wpxRow(qsos[4], "VERYLONG/LONGCALL", "LO9", 0) + foot(2, 14);
  EXPECT_EQ(wpxLogText(kWpxHeading, kEurope, qsos), expected);
}

// The stored texts already carry their slash, "KH6/" and "/MM", so joining them must not add
// another one.
TEST(WpxLogText, ASlashStoredWithThePrefixOrTheSuffixStaysOne) {
  const FdQso q = wpxQso("W1AW", 40, "KH6", "KH6", "OC", "KH6/", "/MM");
  EXPECT_EQ(wpxLogText(kWpxHeading, kEurope, {q}),
            head(1, 1) + wpxRow(q, "KH6/W1AW/MM", "KH6", 6) + foot(1, 6));
}

std::string checkHead(int page) {
  return L("WPX list in alphabetical order") + kEnd + L("Call sign: DL0WPX") + kEnd +
         L("Date: 30.05.2026" + std::string(33, ' ') + "Page " + right(page, 3)) + kEnd +
         L("WPX        WPX        WPX        WPX        WPX        WPX") + L(std::string(60, '-'));
}

// Fills the page column by column: row 0 shows prefixes 0, 50, 100 and so on up to 250. All 50
// rows are written even when few prefixes remain, and each is 6 x 5 characters plus 5 gaps of 6,
// which makes the 60 of the rule.
std::string checkPage(int page, const std::vector<std::string>& prefixes) {
  std::string out = checkHead(page);
  for (std::size_t r = 0; r < 50; ++r) {
    std::string text;
    for (std::size_t c = 0; c < 6; ++c) {
      const std::size_t k = c * 50 + r;
      if (c > 0) text += std::string(6, ' ');
      text += pad(k < prefixes.size() ? prefixes[k] : "", 5);
    }
    out += L(text);
  }
  return out + L(std::string(60, '-')) + "\f";
}

TEST(WpxCheckText, PagesOfThreeHundredDownTheColumns) {
  std::vector<FdQso> qsos;
  std::vector<std::string> sorted;
  // The QSOs go in from P300 down to P000, so the list comes out right only if it is sorted. The
  // repeated P007 and the blank prefix added next must not change it, which leaves 301 entries and
  // P300 alone on the second page.
  for (int i = 300; i >= 0; --i) qsos.push_back(wpxQso("X", 20, prefixOf(i), "F", "EU"));
  qsos.push_back(wpxQso("X", 20, prefixOf(7), "F", "EU"));
  qsos.push_back(wpxQso("X", 20, "", "F", "EU"));
  for (int i = 0; i <= 300; ++i) sorted.push_back(prefixOf(i));
  EXPECT_EQ(wpxCheckText(kWpxHeading, qsos),
            checkPage(1, std::vector<std::string>(sorted.begin(), sorted.begin() + 300)) +
                checkPage(2, {sorted.back()}));

  // The first QSO is the one with P300.
  qsos.erase(qsos.begin());  // 300 prefixes: no page of blank rows after
  EXPECT_EQ(wpxCheckText(kWpxHeading, qsos),
            checkPage(1, std::vector<std::string>(sorted.begin(), sorted.begin() + 300)));
  // Without a usable prefix the list is still one full page of blank rows.
  EXPECT_EQ(wpxCheckText(kWpxHeading, {wpxQso("X", 20, "", "F", "EU")}), checkPage(1, {}));
}

}  // namespace
}  // namespace contest
