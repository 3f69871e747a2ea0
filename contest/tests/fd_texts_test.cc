// The field-day files against texts written from their line tables: the band log over two pages
// and over exactly one full page, the all-band log, the log list, the callsign list and the DXCC
// table, each compared byte for byte.
#include "contest/fd_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "contest/contest_log.h"
#include "contest/tests/text_expect.h"
#include "data/reference_layouts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace contest {
namespace {

using testing::kEnd;
using testing::L;
using testing::pad;

// Text fields are padded to fixed widths, so a blank DXCC reaches the code as five blanks, not as
// an empty string. The report fields hold seven characters, as the log lines show them trimmed.
FdQso fdQso(const std::string& time, const std::string& call, int band, const std::string& dxcc,
            const std::string& cn, const std::string& suffix = "", const std::string& prefix = "") {
  FdQso q;
  q.azeit = time;
  q.callsign = pad(call, 10);
  q.prefix = pad(prefix, 8);
  q.suffix = pad(suffix, 6);
  q.band = band;
  q.grpt = "599    ";
  q.erpt = "579    ";
  q.dxcc = pad(dxcc, 5);
  q.cn = pad(cn, 2);
  return q;
}

// Stands in for the country lookup that fdLogText calls. The keys are padded to five characters
// because the DXCC arrives as it is stored, and an unknown one gives twenty question marks, which
// makes a failed lookup visible in the line.
std::string country(const std::string& dxcc) {
  static const std::map<std::string, std::string> names = {
      {"DL   ", "Germany"}, {"F    ", "France"}, {"W    ", "United States of America"}};
  auto it = names.find(dxcc);
  return it == names.end() ? std::string(20, '?') : pad(it->second, 20);
}

const FdHeading kFdHeading{"DL0FD", "20.06.2026"};

// The band part carries the page number too, since the log list prints the same head without one.
// It follows "Band: " directly, so a single band is passed with its own leading blank.
std::string logHeader(const std::string& bandPart) {
  return L("IARU-REGION-1-FIELDDAY") + kEnd + L("Call sign: DL0FD") + kEnd +
         L("Date: 20.06.2026      Band: " + bandPart) + kEnd +
         L("                             Report   Report") +
         L("-UTC- Call sign         Band sent   received  Multi   Country            Points") +
         L(std::string(79, '-'));
}

// The evaluation opens with two blank lines. After a log with QSOs it comes behind the last form
// feed, and without any it follows the head directly.
std::string evaluation(const std::vector<std::string>& rows, const std::string& total,
                       const std::string& score) {
  std::string s = kEnd + kEnd + L("IARU-REGION-1-FIELDDAY Evaluation") + kEnd +
                  L("Band   QSOs     Points   Prefixes") + L("----   ------   ------   --------");
  for (const std::string& r : rows) s += L(r);
  return s + L(std::string(33, '-')) + L(total) + L(score);
}

// QSO n of the band fixtures: the first four make a new multiplier each way there is.
std::vector<FdQso> bandLog(int count) {
  // The four cases score 2, 4, 3 and 0 points: a plain EU contact, one with a suffix P that
  // doubles it, an NA contact whose DXCC the lookup does not know, and one with blank DXCC and
  // continent fields. Only the first three add a multiplier, so the blank one is listed but leaves
  // the count at 3.
  std::vector<FdQso> qsos = {
      fdQso("10:00", "DL1AA", 80, "DL", "EU"), fdQso("10:01", "F5AB", 80, "F", "EU", "P"),
      fdQso("10:02", "ZZ9ZZ", 80, "ZZ", "NA"), fdQso("10:03", "XX1X", 80, "", "  ")};
  // QSO n stands at index n - 1. All of these are DL on 80 m again, worth 2 points each and no new
  // multiplier. A count below 4 still returns the four fixed QSOs.
  for (int n = 5; n <= count; ++n)
    qsos.push_back(fdQso("11:" + std::string(n < 10 ? "0" : "") + std::to_string(n % 60),
                         "DL" + std::to_string(n) + "XY", 80, "DL", "EU"));
  return qsos;
}

// The line of a QSO whose DXCC was already worked on its band: the Multi and Country columns stay
// blank, which is the run of 28. It uses the callsign alone, so it fits only QSOs without prefix
// or suffix, and only one-digit points keep the column aligned.
std::string plainLine(const FdQso& q, int points) {
  std::string call = q.callsign.substr(0, q.callsign.find(' '));
  return L(q.azeit + " " + pad(call, 17) + "   80 599      579     " + std::string(28, ' ') +
           "    " + std::to_string(points));
}

const std::string kFirstLines =
    L("10:00 DL1AA               80 599      579     DL      Germany                 2") +
    L("10:01 F5AB/P              80 599      579     F       France                  4") +
    L("10:02 ZZ9ZZ               80 599      579     ZZ      ????????????????????    3") +
    L("10:03 XX1X                80 599      579                                     0");

// The first four QSOs make 9 points and the next 46 make 92, so page 1 closes at 101. The footer
// of page 2 runs on to 103 instead of starting again, and the score is 103 x 3 = 309.
TEST(FdLogText, BandLogOfFiftyOneQsosEndsWithAPageOfOneLine) {
  const std::vector<FdQso> qsos = bandLog(51);
  std::string expected = logHeader(" 80 m                    Page   1 of   2") + kFirstLines;
  for (int n = 5; n <= 50; ++n) expected += plainLine(qsos[n - 1], 2);
  expected +=
      L(std::string(79, '-')) + L("QSOs: 50          Points: 101          Prefixes: 3") + "\f";
  expected += logHeader(" 80 m                    Page   2 of   2") + plainLine(qsos[50], 2) +
              L(std::string(79, '-')) + L("QSOs: 51          Points: 103          Prefixes: 3") +
              "\f";
  // The evaluation has a row for each of the six bands, including those that the 80 m log leaves
  // at zero.
  expected += evaluation({"160m        0        0        0", " 80m       51      103        3",
                          " 40m        0        0        0", " 20m        0        0        0",
                          " 15m        0        0        0", " 10m        0        0        0"},
                         "Total:     51      103        3", "Total Points:      309");
  EXPECT_EQ(fdLogText(kFdHeading, 80, FdLogKind::kPaged, qsos, country), expected);
}

TEST(FdLogText, ExactlyFiftyQsosEndWithThePageFooterAndTheEvaluation) {
  // Fifty QSOs fill the page exactly. The footer has to be written once, without a second head
  // behind it, and the score is 101 x 3 = 303.
  std::vector<FdQso> qsos = bandLog(50);
  // A QSO of another band after the last listed one starts no page.
  qsos.push_back(fdQso("12:00", "DL9ZZ", 2, "DL", "EU"));
  std::string expected = logHeader(" 80 m                    Page   1 of   1") + kFirstLines;
  for (int n = 5; n <= 50; ++n) expected += plainLine(qsos[n - 1], 2);
  expected +=
      L(std::string(79, '-')) + L("QSOs: 50          Points: 101          Prefixes: 3") + "\f";
  expected += evaluation({"160m        0        0        0", " 80m       50      101        3",
                          " 40m        0        0        0", " 20m        0        0        0",
                          " 15m        0        0        0", " 10m        0        0        0"},
                         "Total:     50      101        3", "Total Points:      303");
  EXPECT_EQ(fdLogText(kFdHeading, 80, FdLogKind::kPaged, qsos, country), expected);
}

// The scores are 2, 4, 6 and 2: a suffix doubles the 2 points of an EU contact and the 3 of an NA
// one, while the prefix PA in the last QSO does not.
const std::vector<FdQso> kAllBands = {
    fdQso("09:00", "DL1AA", 80, "DL", "EU"),
    fdQso("09:05", "DL2BB", 40, "DL", "EU", "M"),  // the same DXCC on another band counts again
    fdQso("09:07", "DL3CC", 2, "DL", "EU"),        // not a field-day band
    fdQso("09:10", "W1AW", 20, "W", "NA", "/P"),
    fdQso("09:12", "DL1AA", 80, "DL", "EU", "", "PA"),
};

// The last line has no multiplier, because DL was already worked on 80 m at 09:00. The country
// name is cut to 20 characters, so W ends in "Ame".
const std::vector<std::string> kAllBandLines = {
    "09:00 DL1AA               80 599      579     DL      Germany                 2",
    "09:05 DL2BB/M             40 599      579     DL      Germany                 4",
    "09:10 W1AW/P              20 599      579     W       United States of Ame    6",
    "09:12 PA/DL1AA            80 599      579                                     2",
};

// The multipliers are DL on 80 m, DL on 40 m and W on 20 m, so the score is 14 x 3 = 42. Both
// all-band tests share this text.
const std::string kAllBandEvaluation =
    evaluation({"160m        0        0        0", " 80m        2        4        1",
                " 40m        1        4        1", " 20m        1        6        1",
                " 15m        0        0        0", " 10m        0        0        0"},
               "Total:      4       14        3", "Total Points:       42");

// Band 0 asks for all field-day bands. The head then says "Multi", and the 2 m QSO gets neither a
// line nor a share in the footer.
TEST(FdLogText, AllBandLogCountsEachBandsMultipliersAndSkipsOtherBands) {
  std::string expected = logHeader("Multi                    Page   1 of   1");
  for (const std::string& l : kAllBandLines) expected += L(l);
  expected += L(std::string(79, '-')) + L("QSOs: 4          Points: 14          Prefixes: 3") +
              "\f" + kAllBandEvaluation;
  EXPECT_EQ(fdLogText(kFdHeading, 0, FdLogKind::kPaged, kAllBands, country), expected);
}

// Only the head and the footer differ from the paged log. The evaluation behind them still shows
// the prefixes and uses them for the score.
TEST(FdLogText, LogListHasOneHeaderWithoutPagesAndNoPrefixFigure) {
  std::string expected = logHeader("Multi");
  for (const std::string& l : kAllBandLines) expected += L(l);
  expected +=
      L(std::string(79, '-')) + L("QSOs: 4          Points: 14") + "\f" + kAllBandEvaluation;
  EXPECT_EQ(fdLogText(kFdHeading, 0, FdLogKind::kSingleHeader, kAllBands, country), expected);
}

// The list is not empty but nothing in it is listed. The page count must still be 1, and no rule,
// footer or form feed comes between the head and the evaluation.
TEST(FdLogText, OnlyOtherBandsGiveOneHeaderAndAnEvaluationOfZeros) {
  const std::string text = fdLogText(kFdHeading, 0, FdLogKind::kPaged,
                                     {fdQso("09:00", "DL1AA", 2, "DL", "EU")}, country);
  EXPECT_EQ(text,
            logHeader("Multi                    Page   1 of   1") +
                evaluation({"160m        0        0        0", " 80m        0        0        0",
                            " 40m        0        0        0", " 20m        0        0        0",
                            " 15m        0        0        0", " 10m        0        0        0"},
                           "Total:      0        0        0", "Total Points:        0"));
}

TEST(FdCallText, JoinsPrefixCallsignAndSuffix) {
  EXPECT_EQ(fdCallText(fdQso("", "G3XYZ", 20, "", "", "P", "DL")), "DL/G3XYZ/P");
  EXPECT_EQ(fdCallText(fdQso("", "G3XYZ", 20, "", "")), "G3XYZ");
  // A slash stored with the prefix or the suffix, as other programs write them, stays one.
  EXPECT_EQ(fdCallText(fdQso("", "W1AW", 40, "", "", "/MM", "KH6/")), "KH6/W1AW/MM");
  // Blanks are trimmed before the slash is looked for, otherwise " /P " would end up with two
  // slashes.
  EXPECT_EQ(fdCallText(fdQso("", "W1AW", 40, "", "", " /P ", " KH6")), "KH6/W1AW/P");
  // Cut at 17 in a log line.
  const FdQso longCall = fdQso("09:00", "DL1234567X", 80, "", "EU", "MM/QRP", "VP2E/");
  // The leading line end ties the match to the start of a line, and the band behind it shows that
  // the long call does not shift the columns.
  EXPECT_NE(fdLogText(kFdHeading, 80, FdLogKind::kPaged, {longCall}, country)
                .find("\r\n09:00 VP2E/DL1234567X/M   80 599"),
            std::string::npos);
}

// ---- Callsign list ----

std::string callPage(int page, const std::vector<std::string>& rows) {
  // The rows are passed in complete, so a test has to supply all 50, blank ones included. The page
  // number takes two places.
  std::string s = L("Call signs in alphabetical order") + kEnd + L("Call sign: DL0FD") + kEnd +
                  L("Date: 20.06.2026    Band:  20 m" + std::string(29, ' ') +
                    "Page: " + (page < 10 ? " " : "") + std::to_string(page)) +
                  kEnd +
                  L("Call sign            Call sign            Call sign            Call sign") +
                  L(std::string(80, '-'));
  for (const std::string& r : rows) s += L(r);
  return s + L(std::string(80, '-')) + "\f";
}

// Starting at 1001 gives all the calls the same length, so their alphabetical order is also their
// numerical order.
std::string call(int n) {
  return "DL" + std::to_string(1000 + n);
}

std::vector<FdQso> calls(int count) {
  std::vector<FdQso> qsos;
  for (int n = 1; n <= count; ++n) qsos.push_back(fdQso("10:00", call(n), 20, "DL", "EU"));
  return qsos;
}

TEST(CallListText, TwoHundredAndOneCallsFillPageOneDownTheColumns) {
  std::vector<std::string> first, second;
  for (int r = 1; r <= 50; ++r) {
    // Four columns of 20 with a blank between them make 83 characters. Row 1 holds calls 1, 51,
    // 101 and 151, so a page takes 200.
    first.push_back(pad(call(r), 20) + " " + pad(call(r + 50), 20) + " " + pad(call(r + 100), 20) +
                    " " + pad(call(r + 150), 20));
    // Call 201 is alone on page 2, and the other 49 rows are written as blanks of the same width.
    second.push_back(r == 1 ? pad(call(201), 20) + std::string(63, ' ') : std::string(83, ' '));
  }
  EXPECT_EQ(callListText(kFdHeading, 20, calls(201)), callPage(1, first) + callPage(2, second));

  // A full last page is the last one; a band without QSOs gives one page of blank rows.
  EXPECT_EQ(callListText(kFdHeading, 20, calls(200)), callPage(1, first));
  EXPECT_EQ(callListText(kFdHeading, 20, {}),
            callPage(1, std::vector<std::string>(50, std::string(83, ' '))));
}

// ---- DXCC table ----

std::string dxccHeader(int page) {
  return L("Worked DXCC/WAE Countries") + kEnd + L("Call sign: DL0FD") + kEnd +
         L("Date: 20.06.2026" + std::string(25, ' ') + "Page:  " + std::to_string(page)) + kEnd +
         L("DXCC/WAE   160m   80m   40m   20m   15m   10m") + L(std::string(45, '-'));
}

// Fifty entities fit on a page. Page 1 has 80 m marks for n = 10, 20, 30, 40 and 50, so its sum is
// 5, and page 2 has only n = 60.
TEST(DxccTableText, SixtyEntitiesGiveTwoPagesWithTheirOwnSums) {
  std::vector<FdQso> qsos;
  std::vector<std::string> rows;
  for (int n = 1; n <= 60; ++n) {
    const std::string dxcc = "E" + std::to_string(100 + n);
    // In the order of DXCC and band: 2 m (no column), 20 m, 80 m; 80 m for every tenth only.
    qsos.push_back(fdQso("10:00", "X1A", 2, dxcc, "EU"));
    // The second contact on the same band must not raise the 20 m sum, which stays at one per
    // entity.
    qsos.push_back(fdQso("10:00", "X1A", 20, dxcc, "EU"));
    qsos.push_back(fdQso("10:00", "X1A", 20, dxcc, "EU"));
    if (n % 10 == 0) qsos.push_back(fdQso("10:00", "X1A", 80, dxcc, "EU"));
    // A blank DXCC in the middle of the list must neither make a row nor add to the 20 m sum of
    // 50.
    if (n == 30) qsos.push_back(fdQso("10:00", "X1A", 20, "", "EU"));
    // After the ten characters of the name each band takes six, with the mark in the fourth. The 2
    // m contact leaves no trace in the row.
    rows.push_back(pad(dxcc, 10) + "      " + (n % 10 == 0 ? "   X  " : "      ") + "         X  " +
                   std::string(12, ' '));
  }
  std::string expected = dxccHeader(1);
  for (int n = 0; n < 50; ++n) expected += L(rows[n]);
  expected += L(std::string(45, '-')) + L("Sum:         0     5     0    50     0     0") + "\f";
  expected += dxccHeader(2);
  for (int n = 50; n < 60; ++n) expected += L(rows[n]);
  expected += L(std::string(45, '-')) + L("Sum:         0     1     0    10     0     0") + "\f";
  EXPECT_EQ(dxccTableText(kFdHeading, qsos), expected);

  // The list is in DXCC order, so cutting from the first E151 leaves E101 to E150, exactly one
  // full page.
  qsos.erase(
      std::find_if(qsos.begin(), qsos.end(), [](const FdQso& q) { return q.dxcc == "E151 "; }),
      qsos.end());
  // The text must end where page 2 used to begin, which shows that a full last page is not
  // followed by an empty one.
  EXPECT_EQ(dxccTableText(kFdHeading, qsos).size(), expected.find(dxccHeader(2)));
}

TEST(DxccTableText, WithoutAnyDxccTheTableStillCloses) {
  // Unlike digEntityList, which stops after its head in this case, this table still writes the
  // rule, the zero sums and the form feed.
  EXPECT_EQ(dxccTableText(kFdHeading, {fdQso("10:00", "X1A", 20, "", "EU")}),
            dxccHeader(1) + L(std::string(45, '-')) +
                L("Sum:         0     0     0     0     0     0") + "\f");
}

}  // namespace
}  // namespace contest

namespace contest {
namespace {

// A country record struck off in the editor while another window held the table stays in the
// file, marked deleted, until a later pack: the log names the country by its live record.
TEST(FdCountryTables, ACountryRecordStruckOffButNotPackedGivesWayToTheLiveOne) {
  // Declared before the restorer and so destroyed after it: the program folder is set back before
  // the scratch folder object goes.
  os::testing::ScratchFolder folder;
  // Remembers the program folder when it is created, so it has to stand before the call that
  // changes it. The destructor puts the folder back even when an ASSERT leaves the test early, so
  // later tests do not run against the scratch folder.
  struct Restore {
    std::string folder = os::programFolder();
    ~Restore() { os::setProgramFolder(folder); }
  } restore;
  os::setProgramFolder(folder.str() + "/");
  {
    const std::string file = folder / "lan.dbf";
    ASSERT_TRUE(table::createTable(file, table::structureOf(data::lanLayout().definition)));
    // The work area lives in this inner block, so it is gone before the country tables are opened.
    // It opens the file for exclusive use, and keeping it open could block them.
    table::WorkArea area;
    area.use(file, {}, {.shared = false});
    // Both records have the same DXCC and the same FIRST_LAND, so only the deletion mark tells
    // them apart. The record to be struck off is written first, where a lookup that ignores the
    // mark would be likely to meet it.
    for (const char* land : {"Gallia", "France"}) {
      area.append();
      area.fieldPut("DXCC", xbase::Value("F"));
      area.fieldPut("LAND", xbase::Value(land));
      area.fieldPut("FIRST_LAND", xbase::Value(1.0));
    }
    area.goTo(1);
    // This only marks record 1. Without a pack it keeps its place in the file, which is the state
    // the test needs.
    area.deleteRecord();
  }
  {
    CountryTables countries;
    // The key is padded to the five characters of the DXCC field, and the name comes back filled
    // to twenty, as the Country column expects it.
    EXPECT_EQ(countries(xbase::PADR("F", 5)), xbase::PADR("France", 20));
  }
}

}  // namespace
}  // namespace contest
