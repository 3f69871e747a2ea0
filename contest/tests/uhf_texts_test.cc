// The VHF/UHF contest log against texts written from its line tables, byte for byte: page breaks
// at 50 and 51 QSOs, the callsign texts, the distance classes and the longest distance, the
// square list and a band without QSOs.
#include "contest/uhf_texts.h"

#include <gtest/gtest.h>

#include <array>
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

// The rule is 65 characters wide, as are the "Sum :" line and the table it closes.
const std::string kBar(65, '-');

// Builds a QSO with its text fields blank-padded to fixed widths, as a log record holds them.
// Because pad() resizes, a text longer than its field is cut. The band stays 2 even in the 10 GHz
// test, since the band printed comes from the UhfBand passed to uhfLogText.
FdQso qso(const std::string& call, int points, const std::string& locator,
          const std::string& dxcc = "DL", const std::string& prefix = "",
          const std::string& suffix = "") {
  FdQso q;
  q.azeit = "12:34";
  q.callsign = pad(call, 10);
  q.prefix = pad(prefix, 8);
  q.suffix = pad(suffix, 6);
  q.grpt = "59001  ";
  q.erpt = "59123  ";
  q.locator = pad(locator, 6);
  q.points = points;
  q.dxcc = pad(dxcc, 5);
  q.band = 2;
  return q;
}

const UhfHeading kHeading{"DL0UHF", "JO31AB", "2", "01.05.2026"};

// Spells out the column gaps as literal text instead of computing them like the code under test,
// so a shifted column shows up as a difference. Only the band name and the page number vary.
std::string header(int page, const char* band = "144 MHz") {
  return L("LOG sheet for UHF/VHF - Contests") + kEnd +
         L("Call sign: DL0UHF              Locator: JO31AB") +
         L(std::string("Evaluation Group: 2               Band: ") + band) + kEnd +
         L("Date: 01.05.2026" + std::string(38, ' ') + "Page " + right(page, 3)) + kEnd +
         L("                           Report    Report") +
         L("-UTC- Call sign            sent      received   Locator    Points") + L(kBar);
}

// The call text is passed in rather than joined from q, so the joining of prefix, call and suffix
// is checked against a literal. The blanks after each report are its own padding plus the column
// gap: "59001" is followed by 2 + 3.
std::string row(const FdQso& q, const std::string& callText) {
  return L("12:34 " + pad(callText, 20) + " 59001     59123      " + q.locator + "      " +
           right(q.points, 5));
}

// The sum belongs to one page and is not carried over. The 53 blanks, the 5 characters of "Sum :"
// and the 7 digits give 65, the width of the rule.
std::string footer(long long sum) {
  return L(kBar) + L(std::string(53, ' ') + "Sum :" + right(sum, 7)) + "\f";
}

// The evaluation repeats the station lines but has no page number after its date.
std::string evaluationHeader(const char* band = "144 MHz") {
  return L("Evaluation for UHF/VHF Contests") + kEnd +
         L("Call sign: DL0UHF              Locator: JO31AB") +
         L(std::string("Evaluation Group: 2               Band: ") + band) + kEnd +
         L("Date: 01.05.2026") + kEnd + L("Worked squares with number of QSOs in ascending order") +
         kEnd;
}

// Expected figures of the closing block. The average is given as finished text without leading
// blanks, and each class holds its number of QSOs first and its points second.
struct Summary {
  long long qsos, squares, countries, points;
  int longest;
  std::string longestCall;
  std::string average;
  std::array<std::pair<long long, long long>, 6> classes;
};

// Right-aligns the average in 12 characters, so "252.11" gets 6 blanks; the text must not be
// longer than 12, or the subtraction would wrap around.
std::string summary(const Summary& s) {
  const char* texts[] = {
      "Number of QSOs between   1 Km und  99 Km :", "Number of QSOs between 100 Km und 199 Km :",
      "Number of QSOs between 200 Km und 299 Km :", "Number of QSOs between 300 Km und 399 Km :",
      "Number of QSOs between 400 Km und 499 Km :", "Number of QSOs with more than 500 Km     :"};
  std::string out =
      kEnd + kEnd + L("Number of QSOs        :" + right(s.qsos, 10)) +
      L("Number of squares     :" + right(s.squares, 10)) +
      L("Number of countries   :" + right(s.countries, 10)) +
      L("Total points          :" + right(s.points, 10)) + kEnd +
      L("Maximum distance (Km) :     " + right(s.longest, 5) + " with callsign " + s.longestCall) +
      L("Average distance (Km) :" + std::string(12 - s.average.size(), ' ') + s.average) + kEnd;
  for (std::size_t c = 0; c < 6; ++c)
    out += L(texts[c] + right(s.classes[c].first, 4) + " results in points" +
             right(s.classes[c].second, 8));
  return out + "\f";
}

// List values are odd numbers, so 2 falls between two bands and 25 lies past the last one, 23;
// both must give null.
TEST(UhfTextsTest, TheBandTableKeepsTheFileLabelsAndNames) {
  EXPECT_STREQ(uhfBand(1)->label, "144M");
  EXPECT_EQ(uhfBand(1)->code, 2);
  EXPECT_STREQ(uhfBand(3)->label, "430M");
  EXPECT_STREQ(uhfBand(3)->name, "430 MHz");
  EXPECT_EQ(uhfBand(3)->code, 70);
  EXPECT_STREQ(uhfBand(13)->label, "10G");
  EXPECT_EQ(uhfBand(13)->code, 3);
  EXPECT_EQ(uhfBand(17)->code, 600);
  EXPECT_EQ(uhfBand(25), nullptr);
  EXPECT_EQ(uhfBand(2), nullptr);
}

// Fifty QSOs fill a page exactly and must not open a second one. The 51st has 7 points instead of
// 10, so the second page sum shows 7 and not a running 507, and the average changes from 10.00 to
// 9.94.
TEST(UhfTextsTest, FiftyQsosAreOnePageAndFiftyOneTwoWithPageSums) {
  for (int n : {50, 51}) {
    std::vector<FdQso> qsos;
    for (int i = 0; i < n; ++i) qsos.push_back(qso("DL1AA", i < 50 ? 10 : 7, "JO31AA"));
    std::string expected = header(1);
    for (int i = 0; i < 50; ++i) expected += row(qsos[static_cast<std::size_t>(i)], "DL1AA");
    expected += footer(500);
    if (n == 51) expected += header(2) + row(qsos.back(), "DL1AA") + footer(7);
    const long long points = n == 51 ? 507 : 500;
    char average[16];
    std::snprintf(average, sizeof average, "%.2f", static_cast<double>(points) / n);
    // All points are below 100, so the first class takes every QSO and the other five stay zero.
    // All distances up to the 50th are equal, and the first call is named.
    expected += evaluationHeader() + L("JO31 (" + std::to_string(n) + ")") +
                summary({n, 1, 1, points, 10, "'DL1AA'", average, {{{n, points}}}});
    EXPECT_EQ(uhfLogText(kHeading, *uhfBand(1), qsos), expected) << n;
  }
}

// The points sit on the class limits: 0, 99 and 20 share the first class with 119 points, 100
// opens the second, and both 500s fall in the last. The blank locator adds no square, but its QSO
// still counts in all the other figures. The sum is 2269 over 9 QSOs, which gives 252.11.
TEST(UhfTextsTest, CallsClassesLongestDistanceAndSquares) {
  const std::vector<FdQso> qsos = {
      qso("DL1AA", 0, "JO31AA", "DL", "PA", "P"),
      qso("ON4XYZ", 99, "JO20BB", "ON"),
      qso("G0ABC", 500, "IO91AA", "G", "", "MM"),
      qso("LONGCALL12", 100, "JO31ZZ", "", "VERYLONG"),
      qso("F5AB", 500, "JN18CC", "F"),
      qso("OK1AA", 250, "JN69  ", "OK"),
      qso("SP1AA", 350, "JO93AA", "SP"),
      qso("HB9AA", 450, "JN47AA", "HB"),
      qso("DL2BB", 20, "      ", "DL"),
  };
  std::string expected = header(1, "10 GHz");
  const char* calls[] = {"PA/DL1AA/P", "ON4XYZ", "G0ABC/MM", "VERYLONG/LONGCALL12", "F5AB", "OK1AA",
                         "SP1AA",      "HB9AA",  "DL2BB"};
  for (std::size_t i = 0; i < qsos.size(); ++i) expected += row(qsos[i], calls[i]);
  expected += footer(2269);
  // Seven squares: six on the first line with padded counts, the seventh unpadded.
  expected += evaluationHeader("10 GHz") +
              L("IO91 (1)   JN18 (1)   JN47 (1)   JN69 (1)   JO20 (1)   JO31 (2)   ") +
              L("JO93 (1)");
  // Blank DXCC is no country; the earlier of the two 500-point QSOs is named.
  expected += summary({9,
                       7,
                       7,
                       2269,
                       500,
                       "'G0ABC'",
                       "252.11",
                       {{{3, 119}, {1, 100}, {1, 250}, {1, 350}, {1, 450}, {2, 1000}}}});
  EXPECT_EQ(uhfLogText(kHeading, *uhfBand(13), qsos), expected);
}

// Locators as other programs write them: a square in small letters is the same square, four
// characters are a square, and blanks form none.
TEST(UhfTextsTest, ASquareInSmallLettersIsTheSameSquare) {
  int squares = 0;
  // Five of the six locators remain after the blank one is dropped; in capitals they sort into two
  // runs, JN18 twice and JO31 three times.
  EXPECT_EQ(workedSquares({"jo31ab", "JN18  ", "JO31CD", "JO31ab", "      ", "jn18aa"}, squares),
            L("JN18 (2)   JO31 (3)"));
  EXPECT_EQ(squares, 2);
}

// The full text would be VERYLONG/DL1ABCDEFG/QRP. Its first 20 characters end with the second
// slash, so the suffix disappears and the report keeps its column.
TEST(UhfTextsTest, ACallTextLongerThanTwentyIsCut) {
  const std::string text =
      uhfLogText(kHeading, *uhfBand(1), {qso("DL1ABCDEFG", 5, "JO31AA", "DL", "VERYLONG", "QRP")});
  EXPECT_NE(text.find("\r\n12:34 VERYLONG/DL1ABCDEFG/ 59001"), std::string::npos);
}

TEST(UhfTextsTest, ABandWithoutQsosIsACompleteFile) {
  const std::string expected = header(1) + evaluationHeader() + L("No Locators worked") +
                               summary({0, 0, 0, 0, 0, "''", "0.00", {}});
  EXPECT_EQ(uhfLogText(kHeading, *uhfBand(1), {}), expected);
}

// The QSO is still logged with its 50 points; only the square list and the square count stay
// empty.
TEST(UhfTextsTest, NoLocatorsWorkedWhenEveryLocatorIsBlank) {
  const std::string text = uhfLogText(kHeading, *uhfBand(1), {qso("DL1AA", 50, "")});
  EXPECT_NE(text.find("ascending order\r\n\r\nNo Locators worked\r\n"), std::string::npos);
  EXPECT_NE(text.find("Number of squares     :         0\r\n"), std::string::npos);
}

}  // namespace
}  // namespace contest
