// The DIG QSO party texts against lines written from their line tables: the QSO lines of the
// short-wave and VHF logs, the page count and footers, the scores, the worked squares, the DIG
// number pages and the entity list.
#include "contest/dig_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contest/tests/text_expect.h"

namespace contest {
namespace {

using testing::kEnd;
using testing::L;
using testing::pad;
using testing::right;

// The text fields are padded with blanks to fixed widths, so the expected lines also prove that
// the text code trims them. The defaults give a plain DL contact without a DIG number, and a test
// overrides just what it is about.
FdQso qso(int band, const std::string& dig = "", const std::string& dxcc = "DL",
          const std::string& call = "DL1ABC") {
  FdQso q;
  q.date = "27.06.2026";
  q.azeit = "14:05";
  q.callsign = pad(call, 10);
  q.prefix = pad("", 8);
  q.suffix = pad("", 6);
  q.grpt = "599001 ";
  q.erpt = "579    ";
  q.band = band;
  q.dxcc = pad(dxcc, 5);
  q.dig = pad(dig, 6);
  q.locator = pad("JO31AB", 6);
  // The short-wave tests expect 1 or 10 points for a QSO, depending on its DIG number, so a 100 in
  // that log would mean the stored points were printed. The VHF log does take its points from the
  // record, and its test sets 250.
  q.points = 100;
  return q;
}

const DigSender kSender{.call = "DL0DIG", .dig = "4711", .date = "27.06.2026"};

// Splits a text at its line ends and drops them. A form feed does not split, so the first line
// after a page break starts with "\f".
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // A line end is the two characters CR and LF, hence the step of 2.
  for (std::size_t end; (end = text.find(kEnd, start)) != std::string::npos; start = end + 2)
    out.push_back(text.substr(start, end - start));
  // The rest after the last line end is kept even when it is empty. A text closing with a line end
  // and a form feed therefore has "\f" as its last element.
  out.push_back(text.substr(start));
  return out;
}

int countOf(const std::string& text, const std::string& part) {
  int n = 0;
  // The search goes on one character after a hit, so hits that share a blank with their neighbour
  // are counted too.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The line of the page head that names the page.
std::string pageLine(int blanks, int page, int pages) {
  // Both numbers are right-aligned in three places, as in "Page   1 of   2". The short-wave head
  // puts 62 blanks before them, the VHF head 60.
  return std::string(std::size_t(blanks), ' ') + "Page " + right(page, 3) + " of " +
         right(pages, 3);
}

const std::string kSwFoot = std::string(78, '-');

// The section is dereferenced without a check, so its number has to exist. Section 1 is the one
// titled "Mode = Fone".
std::string shortwave(const std::vector<FdQso>& qsos) {
  return digShortwaveText(kSender, *digShortwaveSection(1), qsos);
}
// The section decides which band is listed, whatever the QSOs hold: 1 selects 2 m and 3 selects 70
// cm.
std::string vhf(const std::vector<FdQso>& qsos, int section = 1) {
  return digVhfText(kSender, *digVhfSection(section), qsos);
}

TEST(DigShortwaveText, QsoLineColumns) {
  const std::string date = "27.06.2026 14:05 ";
  struct Case {
    const char* what;
    FdQso q;
    std::string line;
  } cases[] = {
      {"no DIG number: one point, blank DIG column", qso(20),
       date + "DL1ABC            599001 579      20        1   DL            "},
      {"a DIG number with blanks around it", qso(40, " 123  "),
       date + "DL1ABC            599001 579      40       10   DL       123  "},
      {"six digits are written whole", qso(80, "123456", ""),
       date + "DL1ABC            599001 579      80       10            123456"},
      {"prefix and suffix",
       [] {
         FdQso q = qso(10, "", "", "DL1ABC");
         q.prefix = pad("PA", 8);
         q.suffix = pad("P", 6);
         return q;
       }(),
       date + "PA/DL1ABC/P       599001 579      10        1                 "},
      {"a long call is cut to 17",
       [] {
         // VP2E/DL1ABCDEFG/QRP has 5 + 10 + 4 = 19 characters, so a column of 17 loses the final
         // "RP".
         FdQso q = qso(15, "", "", "DL1ABCDEFG");
         q.prefix = pad("VP2E", 8);
         q.suffix = pad("QRP", 6);
         return q;
       }(),
       date + "VP2E/DL1ABCDEFG/Q 599001 579      15        1                 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> out = lines(shortwave({c.q}));
    // Stops the test before the index below could run past the end of a text that came out too
    // short.
    ASSERT_GT(out.size(), 7u);
    // Elements 0 to 6 are the title, a blank line, the page line, a blank line, the report line,
    // the column heads and the rule, so the first QSO stands at 7.
    EXPECT_EQ(out[7], c.line);
    EXPECT_EQ(out[7].size(), c.q.dig == "123456" ? 80u : 79u);
  }
}

// The head of page 1 already names the number of pages, so it must come from the listed QSOs
// alone: 60 of 120 QSOs make two pages of 50, while counting all 120 would announce three.
TEST(DigShortwaveText, PagesCountWhatIsWritten) {
  struct Case {
    const char* what;
    int onBands, elsewhere;
    std::vector<std::string> pageLines;
    std::vector<std::string> qsoTotals;  // of each footer
  } cases[] = {
      {"50 QSOs", 50, 0, {pageLine(62, 1, 1)}, {right(50, 6)}},
      {"51 QSOs", 51, 0, {pageLine(62, 1, 2), pageLine(62, 2, 2)}, {right(50, 6), right(51, 6)}},
      {"3 of 10 on 160 m", 7, 3, {pageLine(62, 1, 1)}, {right(7, 6)}},
      {"60 of 120 on 2 m",
       60,
       60,
       {pageLine(62, 1, 2), pageLine(62, 2, 2)},
       {right(50, 6), right(60, 6)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<FdQso> qsos;
    // The QSOs to be left out take the odd places from the start, so they are mixed with the
    // listed ones. With 7 and 3, i = 1, 3 and 5 go to 160 m and the other seven to 20 m.
    for (int i = 0; i < c.onBands + c.elsewhere; ++i)
      qsos.push_back(qso(i % 2 && i / 2 < c.elsewhere ? (c.elsewhere == 3 ? 160 : 2) : 20));
    const std::string out = shortwave(qsos);
    const std::vector<std::string> all = lines(out);
    std::vector<std::string> pages, totals;
    for (std::size_t i = 0; i < all.size(); ++i) {
      // Comparing with 62 checks the column as well as finding the line.
      if (all[i].find("Page ") == 62) pages.push_back(all[i]);
      // The six characters after the label are the right-aligned count. It runs on over the pages,
      // so the second footer for 60 QSOs says 60, not 10.
      if (all[i].starts_with("QSOs: ")) totals.push_back(all[i].substr(6, 6));
    }
    EXPECT_EQ(pages, c.pageLines);
    EXPECT_EQ(totals, c.qsoTotals);
    // Band and points together mark a QSO line. The score sheet writes "20m", so its rows do not
    // match.
    EXPECT_EQ(countOf(out, " 20        1   "), c.onBands);
  }
}

// A repeated number still earns its QSO 10 points: 10 + 10 + 10 + 1 = 31. The multiplier is 3
// entities (DL on 20 m, DL on 40 m, F on 80 m) plus 2 numbers (1234 and 77), giving 31 x 5 = 155.
TEST(DigShortwaveText, ScoreCountsEachDigNumberAndEachEntityPerBandOnce) {
  // The same number twice, stored differently; the same entity on 20 and 40 m; a blank DXCC; a
  // DIG number on 160 m, which is no contest band.
  const std::string out = shortwave({qso(20, "  1234", "DL"), qso(40, "1234  ", "DL"),
                                     qso(40, "77", ""), qso(160, "999", "F"), qso(80, "", "F")});
  const std::vector<std::string> all = lines(out);
  EXPECT_EQ(all[7].substr(60), "10   DL       1234 ");
  EXPECT_EQ(all[8].substr(60), "10   DL       1234 ");
  EXPECT_EQ(all[9].substr(60), "10            77   ");
  // The fifth QSO passed in is the fourth line, because the 160 m one before it leaves no line.
  EXPECT_EQ(all[10].substr(49), right(80, 4) + std::string(7, ' ') + " 1   F             ");
  EXPECT_EQ(all[12], "QSOs: " + right(4, 6) + std::string(36, ' ') + "Points:" + right(31, 7) +
                         "      DIGs: " + right(2, 4));
  const std::size_t sheet = out.find("Anzahl DIGs");
  ASSERT_NE(sheet, std::string::npos);
  // The comparison runs to the end of the text, so anything written after the closing form feed
  // fails here.
  EXPECT_EQ(out.substr(sheet),
            L("Anzahl DIGs: " + right(2, 5)) + kEnd + L("Band     QSOs     Points   Prefixes") +
                L(std::string(35, '-')) + L(" 80m        1          1        1") +
                L(" 40m        2         20        1") + L(" 20m        1         10        1") +
                L(" 15m        0          0        0") + L(" 10m        0          0        0") +
                L(std::string(35, '-')) + L("Total:      4         31        3") +
                L(std::string(35, '-')) + L("Total Points: " + right(31 * 5, 10)) +
                L(std::string(35, '=')) + L("(Calculation: 31 x (3 + 2))") + "\f");
}

TEST(DigShortwaveText, ScoreOfTwelveDigNumbersOnTwelveEntities) {
  std::vector<FdQso> qsos;
  // Each QSO brings a new DIG number and a new entity, spread over the five bands: 12 x 10 = 120
  // points, times 12 + 12, is 2880.
  for (int i = 0; i < 12; ++i)
    qsos.push_back(
        qso(kDigBands[std::size_t(i % 5)], std::to_string(100 + i), std::string(1, char('A' + i))));
  const std::string out = shortwave(qsos);
  EXPECT_NE(out.find(L("Total Points: " + right(120 * 24, 10)) + L(std::string(35, '=')) +
                     L("(Calculation: 120 x (12 + 12))")),
            std::string::npos);
}

TEST(DigShortwaveText, NoQsoOnTheBandsStillGivesTheWholeFile) {
  const std::string out = shortwave({qso(160, "12")});
  const std::string head = L("DIG-QSO-PARTY Shortwave, Mode = Fone") + kEnd +
                           L(pageLine(62, 1, 1)) + kEnd + L(std::string(35, ' ') + "---Report--") +
                           L("---Date--- -UTC- Call sign         sent   rcvd   Band   Points   "
                             "Multi    DIG") +
                           L(kSwFoot);
  // Without a listed QSO the number pages follow the head directly, with no totals line or form
  // feed between, and the page line still reads 1 of 1.
  ASSERT_TRUE(out.starts_with(head + "DIGs in ascending order")) << out.substr(0, 600);
  EXPECT_NE(out.find("Total Points:          0"), std::string::npos);
  // The entity list keeps the 160 m entity's row without a mark, and no footer is missing.
  EXPECT_NE(out.find(L("DL" + std::string(38, ' '))), std::string::npos);
}

TEST(DigVhfText, OnlyTheSectionsBandWithItsScoreAndSquares) {
  std::vector<FdQso> qsos;
  // Ten QSOs on 2 m: 2500 points, four DIG numbers (one twice), seven squares, three QSOs in
  // JO31, one without a locator; two on 70 cm that the 2 m section leaves out.
  const char* locators[] = {"JO31AB", "JO31XX", "JO31CD", "JO40AA", "JN58AA",
                            "JO62AA", "IO91AA", "KN09AA", "JO01AA", ""};
  const char* digs[] = {"1", "2", "3", "4", "1", "", "", "", "", ""};
  for (int i = 0; i < 10; ++i) {
    FdQso q = qso(2, digs[i]);
    q.locator = pad(locators[i], 6);
    q.points = 250;
    qsos.push_back(q);
  }
  // One 70 cm QSO goes among the 2 m ones and one goes last. Counting them would raise the DIG
  // numbers from 4 to 6 and push the footer down two lines.
  qsos.insert(qsos.begin() + 3, qso(70, "55"));
  qsos.push_back(qso(70, "56"));
  const std::string out = vhf(qsos);
  const std::vector<std::string> all = lines(out);
  EXPECT_EQ(all[2], pageLine(60, 1, 1));
  // The sent report 599001 is cut to five characters in this log, while the short-wave line shows
  // all six.
  EXPECT_EQ(all[7], "27.06.2026 14:05 DL1ABC            59900 579      2  1     JO31AB        250");
  // The ten listed QSOs fill elements 7 to 16, so the rule has to be at 17.
  EXPECT_EQ(all[17], std::string(76, '-'));
  EXPECT_EQ(all[18], "QSOs: " + right(10, 6) + std::string(35, ' ') + "DIGs: " + right(4, 4) +
                         "    Points: " + right(2500, 7));
  const std::size_t squares = out.find("Worked squares");
  ASSERT_NE(squares, std::string::npos);
  // A square is the first four characters of the locator, so JO31AB, JO31XX and JO31CD count
  // together. Six squares go on a line, and the seventh, KN09, starts the next.
  EXPECT_TRUE(out.substr(squares).starts_with(
      L("Worked squares with number of QSOs in ascending order") + kEnd +
      L("IO91 (1)   JN58 (1)   JO01 (1)   JO31 (3)   JO40 (1)   JO62 (1)   ") + L("KN09 (1)") +
      "\fDIGs in ascending order"));
  // The label after the rule is part of the search, because 35 dashes alone would already match
  // inside the 76-dash rule of the log page.
  const std::size_t sheet = out.find(std::string(35, '-') + kEnd + "Number of QSOs");
  ASSERT_NE(sheet, std::string::npos);
  // The stored points serve as kilometres: 2500 over 10 QSOs averages 250.00. The total is 2500 x
  // 4 DIG numbers, and the 7 squares do not enter it.
  EXPECT_EQ(out.substr(sheet),
            L(std::string(35, '-')) + L("Number of QSOs        :" + right(10, 12)) +
                L("Number of squares     :" + right(7, 12)) +
                L("Maximum distance (Km) :         250") +
                L("Average distance (Km) :" + right(250, 9) + ".00") + L(std::string(35, '-')) +
                L("Number of DIGs        :" + right(4, 12)) +
                L("Number of QSO points  :" + right(2500, 12)) + L(std::string(35, '-')) +
                L("Total Points          :" + right(10000, 12)) + L(std::string(35, '=')) +
                L("(Calculation: 2500 x 4)") + "\f");
}

TEST(DigVhfText, NoQsoOnTheBand) {
  const std::string out = vhf({qso(2, "12")}, 3);
  const std::string head =
      L("DIG-QSO-PARTY VHF 70 cm, Mode = Mixed") + kEnd + L(pageLine(60, 1, 1)) + kEnd +
      L(std::string(35, ' ') + "--Report--") +
      L("---Date--- -UTC- Call sign         sent  rcvd  Band  DIG   Locator    Points") +
      L(std::string(76, '-'));
  EXPECT_TRUE(out.starts_with(head + L("Worked squares with number of QSOs in ascending order") +
                              kEnd + L("No Locators worked") + "DIGs in ascending order"));
  // The average over no QSOs must come out as zero, not as the result of dividing by the count.
  EXPECT_NE(out.find(L("Average distance (Km) :        0.00")), std::string::npos);
  EXPECT_TRUE(out.ends_with(L("Total Points          :" + right(0, 12)) + L(std::string(35, '=')) +
                            L("(Calculation: 0 x 0)") + "\f"));
}

TEST(DigNumberPages, ColumnsAndPages) {
  auto numbers = [](int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back(std::to_string(1000 + i));
    return v;
  };
  const std::string head = L("DIGs in ascending order") + kEnd +
                           L("DIG       DIG       DIG       DIG       DIG       DIG       DIG  "
                             "     DIG") +
                           L(std::string(76, '-'));
  const std::string blankRow = L(std::string(79, ' '));
  // An empty list still prints one page, with all 50 rows blank.
  std::string empty = head;
  for (int r = 0; r < 50; ++r) empty += blankRow;
  empty += "\f";
  EXPECT_EQ(digNumberPages({}), empty);

  const std::vector<std::string> rows51 = lines(digNumberPages(numbers(51)));
  // Numbers run down the columns, 50 to each, so the 51st (1050) stands beside the first. A row is
  // seven columns of 10 and one of 9, 79 in all.
  EXPECT_EQ(rows51[4], pad("1000", 10) + pad("1050", 9) + std::string(60, ' '));
  EXPECT_EQ(rows51[53], pad("1049", 79));
  EXPECT_EQ(rows51[54], "\f");

  // Eight columns of 50 hold 400 numbers. Exactly 400 must not open an empty second page, and the
  // 401st must.
  EXPECT_EQ(countOf(digNumberPages(numbers(400)), "\f"), 1);
  const std::string two = digNumberPages(numbers(401));
  EXPECT_EQ(countOf(two, "\f"), 2);
  EXPECT_TRUE(two.ends_with(head + L(pad("1400", 79)) + [&] {
    std::string rest;
    for (int r = 1; r < 50; ++r) rest += blankRow;
    return rest + "\f";
  }()));

  // Blanks around a number are trimmed, and a number is cut at nine characters so that a blank is
  // left before the next column.
  const std::vector<std::string> cut = lines(digNumberPages({"  12", "123456789012"}));
  EXPECT_EQ(cut[4], pad("12", 79));
  EXPECT_EQ(cut[5], pad("123456789", 79));
}

TEST(DigEntityList, RowsMarksAndPages) {
  const FdHeading heading{"DL0DIG", "27.06.2026"};
  const std::string head = L("DIG-QSO-PARTY worked DXCC/WAE Countries") + kEnd +
                           L("Call sign: DL0DIG") + kEnd +
                           L("Date: 27.06.2026" + std::string(25, ' ') + "Page:  1") + kEnd +
                           L("DXCC/WAE    80m   40m   20m   15m   10m") + L(std::string(40, '-'));
  // With no entity to list the text stops after the head, without a sum line or form feed. A QSO
  // with a blank DXCC counts as none.
  EXPECT_EQ(digEntityList(heading, {}), head);
  EXPECT_EQ(digEntityList(heading, {qso(20, "", ""), qso(2, "", "")}), head);

  // A second DL contact on 20 m adds nothing to the sum. F was worked only on bands without a
  // column, so it gets a row but no mark.
  EXPECT_EQ(digEntityList(heading, {qso(20, "", "DL"), qso(40, "", "DL"), qso(20, "", "DL"),
                                    qso(160, "", "F"), qso(2, "", "F")}),
            head + L("DL" + std::string(14, ' ') + "   X     X  " + std::string(12, ' ')) +
                L("F" + std::string(39, ' ')) + L(std::string(40, '-')) +
                L("Sum:         0     1     1     0     0") + "\f");

  std::vector<FdQso> many;
  for (int i = 0; i < 51; ++i) many.push_back(qso(10, "", "E" + std::to_string(100 + i)));
  const std::string out = digEntityList(heading, many);
  EXPECT_EQ(countOf(out, "Page: "), 2);
  EXPECT_NE(out.find(L("Sum:         0     0     0     0    50") + "\f"), std::string::npos);
  // The sums belong to their page: 50 rows on the first, then 1 on the second, not a running 51.
  EXPECT_TRUE(out.ends_with(L("Page:  2") + kEnd + L("DXCC/WAE    80m   40m   20m   15m   10m") +
                            L(std::string(40, '-')) + L(pad("E150", 34) + "   X  ") +
                            L(std::string(40, '-')) + L("Sum:         0     0     0     0     1") +
                            "\f"));
}

}  // namespace
}  // namespace contest
