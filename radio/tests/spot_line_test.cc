#include "radio/spot_line.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace radio {
namespace {

// A band table of two bands, as the band lookup answers for a MHz text.
int twoBands(std::string_view mhz) {
  const double f = std::stod(std::string(mhz));
  if (f >= 1.81 && f <= 2.0) return 160;
  if (f >= 14.0 && f <= 14.35) return 20;
  return 0;
}

std::string spot(std::string_view freq, std::string_view call, std::string_view comment,
                 std::string_view time = "1234Z") {
  std::string line = "DX de DL1ABC:  ";
  line += std::string(10 - freq.size(), ' ') + std::string(freq) + "  ";
  line += std::string(call) + std::string(13 - call.size(), ' ');
  line += std::string(comment) + std::string(32 - comment.size(), ' ');
  return line + std::string(time) + "\r";
}

TEST(GetDxBand, ReadsEveryPartOfAFullLine) {
  const std::string line = spot("14025.0", "EA8XYZ", "CQ EU-005 up 2");
  DxSpotInfo info = GETDXBAND(line, twoBands);
  EXPECT_EQ(info.band, 20);
  EXPECT_EQ(info.frequency, "14.0250");
  EXPECT_EQ(info.time, "1234Z");
  EXPECT_EQ(info.spotter, "DL1ABC");
  EXPECT_EQ(info.comment, "CQ EU-005 up 2");
  EXPECT_EQ(info.decimalPoint, static_cast<int>(line.find('.')) + 1);
}

TEST(GetDxBand, FrequencyStopsOneDigitAfterThePointAndMayLieOutsideEveryBand) {
  EXPECT_EQ(GETDXBAND(spot("1840.5", "OH2AB", ""), twoBands).frequency, "1.8405");
  EXPECT_EQ(GETDXBAND(spot("1840.5", "OH2AB", ""), twoBands).band, 160);
  EXPECT_EQ(GETDXBAND(spot("14025.05", "OH2AB", ""), twoBands).frequency, "14.0250");
  DxSpotInfo outside = GETDXBAND(spot("7025.0", "OH2AB", ""), twoBands);
  EXPECT_EQ(outside.band, 0);
  EXPECT_EQ(outside.frequency, "7.0250");
}

// A node that writes the frequency in whole kHz: the spot is read, and a "." of the comment is
// not taken for the frequency's, which would make a word of the comment the DX call.
TEST(GetDxBand, FrequencyInWholeKilohertz) {
  for (const char* comment : {"CQ CQ", "TNX QSO. 73", "QRV 14.025"}) {
    const std::string line = "DX de W3XYZ:      14025  JA1ABC       " + std::string(comment) +
                             std::string(31 - std::strlen(comment), ' ') + "1234Z\r\n";
    const DxSpotInfo info = GETDXBAND(line, twoBands);
    EXPECT_EQ(info.band, 20) << line;
    EXPECT_EQ(info.frequency, "14.0250") << line;
    EXPECT_EQ(info.spotter, "W3XYZ") << line;
    EXPECT_EQ(info.time, "1234Z") << line;
    EXPECT_EQ(info.comment, comment) << line;
    ASSERT_GT(info.decimalPoint, 0) << line;
    EXPECT_EQ(SEPCALL(std::string_view(line).substr(info.decimalPoint - 1)).joined, "JA1ABC")
        << line;
  }
  // Positions count characters, also after a spotter with a letter of two bytes.
  const DxSpotInfo info = GETDXBAND(
      "DX de DL1\u00c4BC:      14025  JA1ABC       CQ" + std::string(29, ' ') + "1234Z\r\n",
      twoBands);
  EXPECT_EQ(info.frequency, "14.0250");
  EXPECT_EQ(info.comment, "CQ");
}

TEST(GetDxBand, LinesItCannotReadGiveTheEmptyResult) {
  for (const char* line : {"DX de: 14025.0 EA8XYZ 1234Z\r",           // ":" at position 6
                           "DX de 7.1 DL1ABC: 14025 EA8XYZ 1234Z\r",  // "." before ":"
                           "DX de DL1ABC EA8XYZ 14025.0"}) {  // no ":", no number after the spotter
    DxSpotInfo info = GETDXBAND(line, twoBands);
    EXPECT_EQ(info.band, 0) << line;
    EXPECT_EQ(info.frequency, "") << line;
    EXPECT_EQ(info.spotter, "") << line;
    EXPECT_EQ(info.decimalPoint, 0) << line;
  }
}

TEST(GetDxBand, ShortLineHasNoTimeOrComment) {
  DxSpotInfo info = GETDXBAND("DX de DL1ABC:  14025.0 EA8XYZ hi 1234Z\r", twoBands);
  EXPECT_EQ(info.band, 20);
  EXPECT_EQ(info.spotter, "DL1ABC");
  EXPECT_EQ(info.decimalPoint, 21);
  EXPECT_EQ(info.time, "");
  EXPECT_EQ(info.comment, "");
}

// Nodes that add the spotter's locator or state after the time, pad the line, or end it with LF
// alone still give the time and the comment; a time quoted in the comment is not the spot's.
TEST(GetDxBand, TimeFollowedByALocatorOrBlanks) {
  struct Case {
    const char* line;
    const char* time;
    const char* comment;
  };
  const Case cases[] = {
      {"DX de W3XYZ:     14025.0  JA1ABC       CW 599                         1234Z FN20\r\n",
       "1234Z", "CW 599"},
      {"DX de K1ABC-#:   14074.0  JA1ABC       FT8 -12 dB                     2359Z MA\r\n",
       "2359Z", "FT8 -12 dB"},
      {"DX de K7ABC:     14025.0  JA1ABC       CQ                             1234Z AZ\r\n",
       "1234Z", "CQ"},
      {"DX de W3XYZ:     14025.0  JA1ABC       QRV 2300Z DAILY                1234Z FN20\r\n",
       "1234Z", "QRV 2300Z DAILY"},
      {"DX de W3XYZ:     14025.0  JA1ABC       CQ                             0001Z \r\n", "0001Z",
       "CQ"},
      {"DX de W3XYZ:     14025.0  JA1ABC       CQ                             0001Z\n", "0001Z",
       "CQ"},
      // A comment with a character of more than one byte before the time.
      {"DX de W3XYZ:     14025.0  JA1ABC       73 JOS\u00c9                        1234Z FN20\r\n",
       "1234Z", "73 JOS\u00c9"},
      // A "Z" that closes no time, and a short line, still give none.
      {"DX de W3XYZ:     14025.0  JA1ABC       CQ                             QRZ FN20\r\n", "",
       ""},
      {"DX de DL1ABC:  14025.0 EA8XYZ hi 1234Z FN20\r\n", "", ""},
  };
  for (const Case& c : cases) {
    DxSpotInfo info = GETDXBAND(c.line, twoBands);
    EXPECT_EQ(info.band, 20) << c.line;
    EXPECT_EQ(info.time, c.time) << c.line;
    EXPECT_EQ(info.comment, c.comment) << c.line;
  }
}

// The comment begins after the call, also where a node leaves a single blank after it or a
// frequency of two decimals moves the point towards a call that fills its column.
TEST(GetDxBand, CommentFollowsTheCall) {
  struct Case {
    const char* line;
    const char* comment;
  };
  const Case cases[] = {
      {"DX de F5XYZ-#: 14025.0 JA1ABC CW 12 dB 22 WPM CQ 1234Z\r\n", "CW 12 dB 22 WPM CQ"},
      {"DX de SP5XYZ:    14025.00  VK9XX/DL1ABC comment                        1234Z\r\n",
       "comment"},
      {"DX de SP5XYZ:     14025.0  DL1ABC       comment                        1234Z\r\n",
       "comment"},
  };
  for (const Case& c : cases) {
    const DxSpotInfo info = GETDXBAND(c.line, twoBands);
    EXPECT_EQ(info.time, "1234Z") << c.line;
    EXPECT_EQ(info.comment, c.comment) << c.line;
  }
}

// A node that gives the spotter seven columns with its ":" cuts the ":" off a spotter of seven
// characters or more, as skimmer spotters are: the spot is still read, also when its comment
// holds a ":".
TEST(GetDxBand, SpotterWhoseColonTheNodeCutOff) {
  auto line = [](std::string spotter, std::string khz, std::string call, std::string comment) {
    spotter = (spotter + ":").substr(0, 7);
    spotter += std::string(7 - spotter.size(), ' ');
    call += std::string(12 - call.size(), ' ');
    comment += std::string(30 - comment.size(), ' ');
    return "DX de " + spotter + std::string(11 - khz.size(), ' ') + khz + "  " + call + " " +
           comment + " 2259Z JO62\r\n";
  };
  struct Case {
    std::string line, spotter, frequency, comment;
    int band;
  };
  const Case cases[] = {
      {line("EA5XQ-#", "14010.0", "PY2XB", "CW 18 dB 22 WPM CQ"), "EA5XQ-#", "14.0100",
       "CW 18 dB 22 WPM CQ", 20},
      {line("DL1ABC-#", "1840.5", "OH2AB", "QSL: VIA EA5XX"), "DL1ABC-", "1.8405", "QSL: VIA EA5XX",
       160},
      {line("W3XYZ", "14025.0", "JA1ABC", "QSL: VIA JA1XX"), "W3XYZ", "14.0250", "QSL: VIA JA1XX",
       20},
  };
  for (const Case& c : cases) {
    const DxSpotInfo info = GETDXBAND(c.line, twoBands);
    EXPECT_EQ(info.spotter, c.spotter) << c.line;
    EXPECT_EQ(info.frequency, c.frequency) << c.line;
    EXPECT_EQ(info.band, c.band) << c.line;
    EXPECT_EQ(info.time, "2259Z") << c.line;
    EXPECT_EQ(info.comment, c.comment) << c.line;
    ASSERT_GT(info.decimalPoint, 0) << c.line;
    EXPECT_EQ(SEPCALL(std::string_view(c.line).substr(info.decimalPoint - 1)).joined,
              c.line.substr(26, c.line.find(' ', 26) - 26))
        << c.line;
  }
}

TEST(SepCall, SplitsPrefixBaseAndSuffix) {
  struct Case {
    const char* text;
    const char* base;
    const char* prefix;
    const char* suffix;
    const char* joined;
  };
  const Case cases[] = {
      // A call followed by blanks: the suffix rules see blanks, so "/" splits at the front.
      {".0 DL/AB1CD      CQ", "AB1CD", "DL      ", "      ", "DL/AB1CD"},
      {".0  DL1ABC/P     CQ", "P", "DL1ABC  ", "      ", "DL1ABC/P"},
      // Exactly 13 characters ending in "/P".
      {".0 EA8/DL1ABC/P", "DL1ABC", "EA8     ", "P     ", "EA8/DL1ABC/P"},
      {".0 OE/DL1ABCD/MM", "DL1ABCD", "OE      ", "MM    ", "OE/DL1ABCD/MM"},
      {".0  EA8XYZ      CQ", "EA8XYZ      ", "        ", "      ", "EA8XYZ"},
      {"EA8XYZ", "EA8XYZ", "        ", "      ", "EA8XYZ"},
      // A node that leaves one blank before the comment: the call ends at that blank.
      {".0 JA1ABC CQ DX", "JA1ABC       ", "        ", "      ", "JA1ABC"},
      {".0 DL1ABC/P CQ 5", "P", "DL1ABC  ", "      ", "DL1ABC/P"},
      {".0  JA1ABC\r\n", "JA1ABC      ", "        ", "      ", "JA1ABC"},
      {".0 F/DL1ABC -5 dB", "DL1ABC", "F       ", "      ", "F/DL1ABC"},
  };
  for (const Case& c : cases) {
    SplitCall call = SEPCALL(c.text);
    EXPECT_EQ(call.base, c.base) << c.text;
    EXPECT_EQ(call.prefix, c.prefix) << c.text;
    EXPECT_EQ(call.suffix, c.suffix) << c.text;
    EXPECT_EQ(call.joined, c.joined) << c.text;
  }
}

TEST(SepCall, SuffixRulesOfOneToThreeCharacters) {
  SplitCall call = SEPCALL(" VERYLONGPFX/A");  // 13 characters: "VERYLONGPFX/A"
  EXPECT_EQ(call.suffix, "A     ");
  EXPECT_EQ(call.base, "VERYLONGPFX");
  SplitCall qrp = SEPCALL(" W1ABCDE/QRP");
  EXPECT_EQ(qrp.suffix, "QRP   ");
  EXPECT_EQ(qrp.joined, "W1ABCDE/QRP");
  SplitCall prefix = SEPCALL(" VERYLONGPF/K1");  // window "VERYLONGPF/K1"
  EXPECT_EQ(prefix.suffix, "K1    ");
  EXPECT_EQ(prefix.base, "VERYLONGPF");
}

TEST(FindDxSpotIota, FirstTagOfTheListWins) {
  EXPECT_EQ(FINDDXSPOTIOTA("IOTA EU-005 and AF-012"), "AF012");
  EXPECT_EQ(FINDDXSPOTIOTA("island OC-123"), "OC123");
  EXPECT_EQ(FINDDXSPOTIOTA("QSL via EU-"), "EU-");
  EXPECT_EQ(FINDDXSPOTIOTA("EU-05"), "EU05");
  EXPECT_EQ(FINDDXSPOTIOTA("eu-005 lower case"), "");
  EXPECT_EQ(FINDDXSPOTIOTA("CQ contest"), "");
}

}  // namespace
}  // namespace radio
