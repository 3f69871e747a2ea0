// The web spot page: the address, the spot block, which lines are new, and one page line as a
// "DX DE" spot line that the pipeline reads.
#include "cluster/web_spots.h"

#include <gtest/gtest.h>

#include "platform/xbase/strings.h"
#include "radio/spot_line.h"

namespace cluster {
namespace {

// A page line in the page's columns, the time followed by two words and a last column.
std::string pageLine(const std::string& spotter, const std::string& khz, const std::string& call,
                     const std::string& comment, const std::string& time) {
  auto pad = [](std::string s, std::size_t n) { return s.append(n - s.size(), ' '); };
  return pad(spotter, 12) + pad(std::string(10 - khz.size(), ' ') + khz, 10) + " " + pad(call, 13) +
         pad(comment, 30) + " " + time + " Asia Europe   x";
}

TEST(WebSpots, AddressKeepsItsScheme) {
  EXPECT_EQ(webAddress("http://example.org/dxs/a.html").url(), "http://example.org/dxs/a.html");
  EXPECT_EQ(webAddress("HTTPS://example.org/a").url(), "https://example.org/a");
  EXPECT_EQ(webAddress("HTTPS://example.org/a").host, "example.org/a");
  EXPECT_EQ(webAddress("example.org/a").url(), "http://example.org/a");
  // Pasted with blanks around it.
  for (const char* pasted : {" http://example.org/a", "http://example.org/a  ", "\texample.org/a "})
    EXPECT_EQ(webAddress(pasted).url(), "http://example.org/a") << pasted;
  EXPECT_EQ(clampedPollMinutes(5), 5u);
  EXPECT_EQ(clampedPollMinutes(4000000000u), 71582u);
}

TEST(WebSpots, TheBlockBetweenTheFirstTwoBreaks) {
  EXPECT_EQ(spotBlockLines("head<br>A\nB\r\nC<br>tail"),
            (std::vector<std::string>{"A", "B\r", "C"}));
  EXPECT_EQ(spotBlockLines("head<br>A\nB"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(spotBlockLines("A\nB\n"), (std::vector<std::string>{"A", "B", ""}));  // whole page
  EXPECT_EQ(spotBlockLines(""), std::vector<std::string>{""});
}

TEST(WebSpots, NewLinesOldestFirst) {
  using Lines = std::vector<std::string>;
  PageStep first = newPageLines({}, {"A", "B", "C"}, true);
  EXPECT_EQ(first.lines, (Lines{"C", "B", "A"}));
  PageStep second = newPageLines(first.remembered, {"X", "Y", "A", "B"}, true);
  EXPECT_EQ(second.lines, (Lines{"Y", "X"}));
  EXPECT_TRUE(newPageLines(second.remembered, second.remembered, true).lines.empty());
  // A failed fetch keeps the page; the next one compares with it.
  PageStep failed = newPageLines(second.remembered, {""}, false);
  EXPECT_EQ(failed.remembered, second.remembered);
  EXPECT_EQ(newPageLines(failed.remembered, {"Z", "X", "Y"}, true).lines, (Lines{"Z"}));
  // The remembered line scrolled off the page: the whole page, oldest first.
  EXPECT_EQ(newPageLines({"A"}, {"P", "Q"}, true).lines, (Lines{"Q", "P"}));
  // Matched by its beginning.
  EXPECT_EQ(newPageLines({"A1"}, {"N", "A1 more"}, true).lines, (Lines{"N"}));
}

TEST(WebSpots, PageLineBecomesASpotLine) {
  const std::string line = BLDDXSPOT(pageLine("DL1ABC", "14025.0", "JA1XYZ", "CQ UP", "1234"));
  EXPECT_EQ(line,
            "DX DE DL1ABC:      14025.0 JA1XYZ        CQ UP" + std::string(25, ' ') + "1234Z\r\n");
  EXPECT_EQ(line.size(), 78u);
  const radio::DxSpotInfo info = radio::GETDXBAND(line, [](std::string_view) { return 20; });
  EXPECT_EQ(info.frequency, "14.0250");
  EXPECT_EQ(info.spotter, "DL1ABC");
  EXPECT_EQ(info.time, "1234Z");
  EXPECT_EQ(info.comment, "CQ UP");
  EXPECT_EQ(radio::SEPCALL(line.substr(info.decimalPoint - 1)).joined, "JA1XYZ");
}

TEST(WebSpots, MarkupIsRemovedBeforeTheColumns) {
  const std::string plain = pageLine("DL1ABC", "14025.0", "JA1XYZ", "&lt;TNX&gt;", "1234");
  EXPECT_NE(BLDDXSPOT(plain).find("<TNX>"), std::string::npos);
  // An anchor around the call: the text up to the first marker goes, then the anchor's tag.
  const std::string linked = "<td><a target=\"blank\">" +
                             pageLine("DL1ABC", "14025.0", "", "CQ", "1234").substr(0, 23) +
                             "<A href=\"x\" target=\"blank\">JA1XYZ</A>       " +
                             pageLine("", "", "", "CQ", "1234").substr(36);
  const std::string line = BLDDXSPOT(linked);
  EXPECT_EQ(line.substr(0, 40), "DX DE DL1ABC:      14025.0 JA1XYZ       ");
  EXPECT_EQ(line.substr(71), "1234Z\r\n");
  EXPECT_EQ(BLDDXSPOT(""), "");
  EXPECT_EQ(BLDDXSPOT("short").size(), 16u + 1 + 13 + 1 + 30 + 5 + 2);  // columns past the end
}

// The page writes "&", quotes and fixed blanks as entities; the columns count each as the one
// character the page shows.
TEST(WebSpots, EntitiesCountAsTheCharacterTheyShow) {
  const std::string shown =
      pageLine("DL1ABC", "14025.0", "JA1XYZ", "TNX & 73 \"JOE\" O'HARA", "1234");
  std::string page = xbase::STRTRAN(shown, "& ", "&amp;&nbsp;");
  page = xbase::STRTRAN(page, "\"", "&quot;");
  page = xbase::STRTRAN(page, "'", "&#39;");
  const std::string spot = BLDDXSPOT(page);
  EXPECT_EQ(spot, BLDDXSPOT(shown));
  EXPECT_NE(spot.find("TNX & 73 \"JOE\" O'HARA    "), std::string::npos) << spot;
}

// Where the previous fetch stood. Pages put a line end after their "<br>" and may end lines with
// CR LF: the blank lines of the block are no spots and no mark of that place.
TEST(WebSpots, OnlyWhatThePreviousFetchDidNotHoldPasses) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* name;
    Lines remembered, block, passed;
  } cases[] = {
      {"LF after <br>", {"", "A", "B", ""}, {"", "X", "Y", "A", "B", ""}, {"Y", "X"}},
      {"CR LF", {"\r", "A\r", "B\r", ""}, {"\r", "X\r", "A\r", "B\r", ""}, {"X\r"}},
      {"blank lines", {"  ", "A"}, {" ", "X", "", "A"}, {"X"}},
      {"nothing on the page yet", {"", ""}, {"", "X", "Y", ""}, {"Y", "X"}},
      {"first fetch", {}, {"", "A", "B", ""}, {"B", "A"}},
      // The remembered newest spot was taken off the page: only what the page did not hold.
      {"newest taken off", {"A", "B", "C"}, {"X", "B", "C"}, {"X"}},
      {"newest taken off, more came", {"A", "B", "C"}, {"Y", "X", "C"}, {"X", "Y"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(newPageLines(c.remembered, c.block, true).lines, c.passed) << c.name;
  for (const char* blank : {"\r", "   ", " \r", "\t"}) EXPECT_EQ(BLDDXSPOT(blank), "") << blank;
}

// Tag names are the same in either case: a page written in lower case loses its anchors too.
TEST(WebSpots, AnchorsAreRemovedInEitherCase) {
  const std::string plain = pageLine("DL1ZZX", "50313.0", "JA1ZZV", "FT8 -12", "0912");
  const std::string want = BLDDXSPOT(plain);
  ASSERT_EQ(want.substr(0, 41), "DX DE DL1ZZX:      50313.0 JA1ZZV        ");
  struct {
    const char *open, *close;
  } cases[] = {{"<A HREF=\"/dx/JA1ZZV\" target=\"_blank\">", "</A>"},
               {"<a href=\"/dx/JA1ZZV\" target=\"_blank\">", "</a>"},
               {"<a HREF=\"/dx/JA1ZZV\" target=\"_blank\">", "</A>"}};
  for (const auto& c : cases) {
    // The spotter linked as well: all up to the first anchor text goes.
    const std::string line = "<td><a href=\"/s\" target=\"_blank\">" + plain.substr(0, 23) +
                             c.open + "JA1ZZV" + c.close + plain.substr(29);
    EXPECT_EQ(BLDDXSPOT(line), want) << c.open;
  }
}

// The time stands before two words (a date such as "21 Dec", or " 1 Dec" with its day padded):
// those two words go, however many blanks part them.
TEST(WebSpots, TheTimeBeforeTheLastTwoWords) {
  const std::string columns = pageLine("DL1ZZX", "7025.0", "JA1ZZV", "CW", "").substr(0, 66);
  for (const char* tail : {" 0912 21 Dec   Japan", " 0912  1 Dec   Japan", " 0912  1  Dec   Japan"})
    EXPECT_EQ(BLDDXSPOT(columns + tail).substr(71), "0912Z\r\n") << tail;
}

// Columns count characters: a comment in UTF-8, or in the Windows code page of an older page,
// keeps its thirty characters whole and the line its 78.
TEST(WebSpots, ColumnsCountCharactersNotBytes) {
  struct {
    const char* name;
    std::string comment;  // 30 characters, the last a blank before the time
    std::string kept;     // as the spot line holds it
  } cases[] = {
      {"UTF-8", "Gr\u00fc\u00dfe aus K\u00f6ln 73 de J\u00fcrgen \u00c4 ",
       "Gr\u00fc\u00dfe aus K\u00f6ln 73 de J\u00fcrgen \u00c4 "},
      {"Windows-1252",
       "Gr\xfc\xdf"
       "e aus K\xf6"
       "ln 73 de J\xfc"
       "rgen \xc4 ",
       "Gr\xfc\xdf"
       "e aus K\xf6"
       "ln 73 de J\xfc"
       "rgen \xc4 "},
  };
  for (const auto& c : cases) {
    const std::string line =
        "DL1ZZX         14025.0 JA1ZZV       " + c.comment + " 0912 21 Dec   Japan";
    const std::string spot = BLDDXSPOT(line);
    EXPECT_EQ(xbase::LEN(spot), 78) << c.name;
    EXPECT_NE(spot.find(c.kept + "0912Z\r\n"), std::string::npos) << c.name << ": " << spot;
    const radio::DxSpotInfo info = radio::GETDXBAND(spot, [](std::string_view) { return 20; });
    EXPECT_EQ(info.time, "0912Z") << c.name;
    EXPECT_EQ(xbase::LEN(info.comment), 29) << c.name;
  }
}

}  // namespace
}  // namespace cluster
