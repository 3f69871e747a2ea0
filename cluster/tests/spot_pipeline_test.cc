// ADDDXMESSAGE as a table of received lines: what reaches the monitor, CLASTSPOT, the record
// handed to the spot list and the beep; then the spotter filter rows and the replay.
#include "cluster/spot_pipeline.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace cluster {
namespace {

// 80, 40 and 20 m; nothing else.
int bandOf(std::string_view mhz) {
  // An empty frequency is read as 0, since std::stod throws on empty text. Values are in MHz, so a
  // spot at 14025.0 kHz arrives as 14.0250 and gives 20, while 10.1100 falls outside the three
  // ranges and gives 0.
  const double f = std::stod(std::string(mhz.empty() ? "0" : mhz));
  if (f >= 3.5 && f <= 3.8) return 80;
  if (f >= 7.0 && f <= 7.2) return 40;
  if (f >= 14.0 && f <= 14.35) return 20;
  return 0;
}

// A spot in the cluster's columns: the "Z" of the time in column 75.
std::string pipelineSpot(const std::string& spotter, const std::string& khz,
                         const std::string& call, const std::string& comment = "",
                         const std::string& time = "1234Z") {
  // The frequency ends in column 24, two blanks follow, then 13 columns of call and 31 of comment;
  // 24 + 2 + 13 + 31 puts the time in columns 71 to 75. A field that is too long still gets one
  // blank behind it, but then pushes the later columns to the right.
  std::string line = "DX de " + spotter + ":";
  line += std::string(std::max<int>(1, 24 - int(line.size()) - int(khz.size())), ' ') + khz;
  line += "  " + call + std::string(std::max<int>(1, 13 - int(call.size())), ' ');
  line += comment + std::string(std::max<int>(1, 31 - int(comment.size())), ' ');
  return line + time + "\r\n";
}

// Stands in for the window: it answers the pipeline's questions from tables a test fills
// beforehand and records what the pipeline does to it, so that the effects can be compared
// afterwards.
struct FakeWindow : SpotWindow {
  std::map<std::string, std::string> spotters;  // spotter -> DXCC code
  std::map<std::string, SpotLookup> calls;      // looked-up call (base) -> result
  std::vector<int> searchBands{80, 40, 20};
  bool spotList = true;
  std::vector<std::string> monitor;
  std::vector<SpotTexts> handed;
  std::vector<std::uint32_t> beeps;
  std::vector<std::string> lookedUp;

  std::string spotterEntity(std::string_view s) override {
    auto it = spotters.find(std::string(s));
    // An unknown spotter is answered with five blanks, the width of an entity code, which matches
    // no entry of a filter list.
    return it == spotters.end() ? "     " : it->second;
  }
  SpotLookup lookUpCall(const radio::SplitCall& c, int, std::string_view) override {
    lookedUp.push_back(c.joined);
    // The table is searched by the joined call, so an entry for a portable call would need its
    // slash in the key. An unlisted call gets a default result, which the tests below still expect
    // to be handed on under mask 7.
    auto it = calls.find(c.joined);
    return it == calls.end() ? SpotLookup{} : it->second;
  }
  bool isSearchBand(int band) override {
    return std::find(searchBands.begin(), searchBands.end(), band) != searchBands.end();
  }
  int monitorCount() override { return static_cast<int>(monitor.size()); }
  void removeOldestLine() override { monitor.erase(monitor.begin()); }
  void appendLine(std::string_view t) override { monitor.emplace_back(t); }
  bool hasSpotList() override { return spotList; }
  // The record is kept as its texts, which the tests read by position: 0 call, 1 frequency, 2
  // time, 3 DXCC, 4 zone, 5 ITU, 6 land, 7 bearing, 8 spotter, 9 comment, 10 status letter.
  void handSpot(const SpotRecord& r) override { handed.push_back(r.texts()); }
  void beep(std::uint32_t s) override { beeps.push_back(s); }
};

// Everything but the status is constant, so tests that vary the status compare the same remaining
// texts.
SpotLookup resolved(int status) {
  SpotLookup r;
  r.status = status;
  r.dxcc = "JA   ";
  r.zone = "25";
  r.itu = "45";
  r.land = "JAPAN" + std::string(25, ' ');
  r.qtf = " 35";
  return r;
}

struct Fixture {
  // Declared before the pipeline because members are built in declaration order and the pipeline's
  // constructor receives it. The pipeline writes the last accepted line back here, where the tests
  // read it.
  std::string last;
  FakeWindow window;
  SpotSettings settings;
  SpotPipeline pipeline;
  explicit Fixture(std::string_view flags = "XXXX", bool allBands = false,
                   std::vector<SpotFilterRow> filter = {})
      : pipeline(SpotKinds::fromFlags(flags), allBands, std::move(filter), last, bandOf) {
    // Mask 7 lets new, worked and confirmed spots through, so a test that does not set its own
    // mask sees spots of all three kinds handed on.
    settings.putMask = 7;
    window.calls["JA1XYZ"] = resolved(kNew);
  }
};

TEST(AddDxMessage, HandsASpotRecordOnWithItsTexts) {
  Fixture f;
  f.settings.sound = 48;
  const std::string line = pipelineSpot("dl1abc", "14025.0", "ja1xyz", "cq up 2");
  f.pipeline.ADDDXMESSAGE(line, f.settings, f.window);
  const std::string shown =
      "DX DE DL1ABC:    14025.0  JA1XYZ       CQ UP 2" + std::string(24, ' ') + "1234Z";
  EXPECT_EQ(f.window.monitor, std::vector<std::string>{shown});
  // The stored last line keeps its line end while the monitor line has lost it; both are already
  // in upper case.
  EXPECT_EQ(f.last, shown + "\r\n");
  ASSERT_EQ(f.window.handed.size(), 1u);
  EXPECT_EQ(f.window.handed[0],
            (SpotTexts{"JA1XYZ", "14.0250", "1234Z", "JA   ", "25", "45",
                       "JAPAN" + std::string(25, ' '), " 35", "DL1ABC", "CQ UP 2", "N"}));
  // The beep receives the sound number from the settings unchanged.
  EXPECT_EQ(f.window.beeps, std::vector<std::uint32_t>{48});
}

TEST(AddDxMessage, AcceptsLinesByKind) {
  const std::string dx = pipelineSpot("DL1ABC", "14025.0", "JA1XYZ");
  struct Case {
    const char* flags;
    std::string line;
    bool shown, spot;
  };
  // Each flag position switches one kind of line: the first is the DX spot, the third WWV. A line
  // is shown if an enabled kind matches, so with DX off the line containing TO ALL DE still
  // reaches the monitor, yet is not treated as a spot.
  const Case cases[] = {
      {"XXXX", dx, true, true},
      {"XXXX", "  " + dx, false, false},  // "DX DE" counts only at the start
      {"XXXX", "WX de DL1ABC: rain\r\n", true, false},
      {"XXXX", "xx WWV de W1AW: SFI=150\r\n", true, false},
      {"XXXX", "foo To ALL de DL1ABC: hello\r\n", true, false},
      {"XXXX", "hello\r\n", false, false},
      {"X___", "WX de DL1ABC: rain\r\n", false, false},
      {"X_X_", "WWV de W1AW: SFI=150\r\n", true, false},
      {"X_X_", "TO ALL DE DL1ABC: hi\r\n", false, false},
      {"_XXX", dx, false, false},
      {"_XXX", "DX DE DL1ABC: TO ALL DE X\r\n", true, false},  // shown, but no spot
      {"X", "WWV de W1AW\r\n", false, false},                  // missing kinds are off
      {"", dx, false, false},
  };
  for (const Case& c : cases) {
    Fixture f(c.flags);
    f.pipeline.ADDDXMESSAGE(c.line, f.settings, f.window);
    EXPECT_EQ(f.window.monitor.size(), c.shown ? 1u : 0u) << c.flags << " " << c.line;
    EXPECT_EQ(f.window.handed.size(), c.spot ? 1u : 0u) << c.flags << " " << c.line;
    // A rejected line is not stored as the last line, so it plays no part in the check for
    // repeats.
    EXPECT_EQ(f.last.empty(), !c.shown) << c.line;
  }
}

TEST(AddDxMessage, CleansAndDropsARepeatOfTheLastLine) {
  Fixture f;
  // The caret and bracket are two ordinary characters here; cleaning removes the caret and leaves
  // the bracket, so [1M HI remains in the monitor.
  const std::string a = pipelineSpot("DL1ABC", "14025.0", "JA1XYZ", "^[1m hi");
  const std::string b = pipelineSpot("DL1ABC", "7010.0", "JA1XYZ");
  f.pipeline.ADDDXMESSAGE(a, f.settings, f.window);
  EXPECT_NE(f.window.monitor[0].find("[1M HI"), std::string::npos);
  EXPECT_EQ(f.window.monitor[0].find("^["), std::string::npos);
  std::string withBell = a;
  withBell.insert(3, "\a");
  // The comparison is made after cleaning, so the added bell does not turn this into a new line.
  // Comparing the raw text would show it twice.
  f.pipeline.ADDDXMESSAGE(withBell, f.settings, f.window);  // the same once cleaned
  EXPECT_EQ(f.window.monitor.size(), 1u);
  f.pipeline.ADDDXMESSAGE(b, f.settings, f.window);
  // Only the line directly before counts as a repeat. The monitor therefore goes from one line to
  // two with b and to three when a returns.
  f.pipeline.ADDDXMESSAGE(a, f.settings, f.window);  // again after another line
  EXPECT_EQ(f.window.monitor.size(), 3u);
  EXPECT_EQ(f.window.handed.size(), 3u);
}

// With a limit of 2, five spots leave three lines, JA1C to JA1E: the oldest go first and the
// newest is kept on top of the limit.
TEST(AddDxMessage, MonitorKeepsOneLineMoreThanTheLimit) {
  Fixture f;
  f.settings.maxLines = 2;
  for (const char* call : {"JA1A", "JA1B", "JA1C", "JA1D", "JA1E"})
    f.pipeline.ADDDXMESSAGE(pipelineSpot("DL1ABC", "14025.0", call), f.settings, f.window);
  ASSERT_EQ(f.window.monitor.size(), 3u);
  EXPECT_NE(f.window.monitor[0].find("JA1C"), std::string::npos);
  EXPECT_NE(f.window.monitor[2].find("JA1E"), std::string::npos);
}

TEST(AddDxMessage, TimeAndCommentOnlyWithZAndCrBeyondColumn50) {
  struct Case {
    std::string line, time, comment;
  };
  // The second line keeps its Z in column 75 but loses the CR, and the third has its Z in column
  // 34. Both are still handed on with call and frequency; just the time and the comment stay
  // empty.
  const Case cases[] = {
      {pipelineSpot("DL1ABC", "14025.0", "JA1XYZ", "CQ"), "1234Z", "CQ"},
      {pipelineSpot("DL1ABC", "14025.0", "JA1XYZ", "CQ").substr(0, 75), "", ""},  // no CR
      {"DX de DL1ABC: 14025.0 JA1XYZ 1234Z\r\n", "", ""},  // Z before column 50
  };
  for (const Case& c : cases) {
    Fixture f;
    f.pipeline.ADDDXMESSAGE(c.line, f.settings, f.window);
    // A failed ASSERT leaves the whole test, not just this case, which keeps the lines below from
    // indexing an empty vector.
    ASSERT_EQ(f.window.handed.size(), 1u) << c.line;
    EXPECT_EQ(f.window.handed[0][1], "14.0250");
    EXPECT_EQ(f.window.handed[0][2], c.time) << c.line;
    EXPECT_EQ(f.window.handed[0][9], c.comment) << c.line;
  }
}

TEST(AddDxMessage, SpotterFilterAndSearchBands) {
  // Entities are stored back to back in five-character slots. The 20 m row lists two, the 40 m row
  // admits everyone, and 80 m has no row, which also admits everyone.
  const std::vector<SpotFilterRow> filter{{20, false, "DL   OK   "}, {40, true, ""}};
  struct Case {
    std::string spotter, khz;
    bool allBands, shown;
  };
  // Two checks apply. At 10110.0 the band is 0, which is not among the search bands, so the line
  // falls unless all bands are searched; at 14025.0 the band passes and the spotter's entity must
  // be in the 20 m list.
  const Case cases[] = {
      {"DL1ABC", "14025.0", false, true},  // entity in the band's list
      {"OK1AB", "14025.0", false, true},   {"G3XYZ", "14025.0", false, false},  // not in it
      {"N0CALL", "14025.0", false, false},  // unresolved: 5 blanks
      {"G3XYZ", "7010.0", false, true},     // CONT_ALL
      {"G3XYZ", "3510.0", false, true},     // no row for 80 m
      {"G3XYZ", "10110.0", false, false},   // no band, not a search band
      {"G3XYZ", "10110.0", true, true},     // all bands searched
      {"G3XYZ", "28010.0", false, false},
  };
  for (const Case& c : cases) {
    Fixture f("XXXX", c.allBands, filter);
    // N0CALL is left out on purpose, so its entity comes back as five blanks and the 20 m list
    // rejects it.
    f.window.spotters = {{"DL1ABC", "DL   "}, {"OK1AB", "OK   "}, {"G3XYZ", "G    "}};
    f.pipeline.ADDDXMESSAGE(pipelineSpot(c.spotter, c.khz, "JA1XYZ"), f.settings, f.window);
    EXPECT_EQ(f.window.monitor.size(), c.shown ? 1u : 0u) << c.spotter << " " << c.khz;
    EXPECT_EQ(f.last.empty(), !c.shown);
  }
}

TEST(AddDxMessage, MaskStatusAndBeep) {
  struct Case {
    int status;
    std::uint16_t mask;
    std::uint32_t sound;
    bool spotList;
    const char* letter;  // "" when nothing is handed on
    bool beep;
  };
  // The mask decides which statuses are handed on: 6 stops a confirmed spot that 7 lets through. A
  // mask of 0 acts as 4, so new passes and worked does not. The beep needs a spot that was handed
  // on, the letter N and a sound other than kNoSound.
  const Case cases[] = {
      {kNew, 4, 7, true, "N", true},
      {kNew, 0, 7, true, "N", true},  // a zero mask reads as 4
      {kWorked, 0, 7, true, "", false},
      {kWorked, 7, 7, true, "W", false},  // a beep for "N" only
      {kConfirmed, 7, 7, true, "C", false},
      {kConfirmed, 6, 7, true, "", false},
      {kNoBandField, 7, 7, true, "", false},  // shown, never handed on
      {kNew, 4, kNoSound, true, "N", false},
      {kNew, 4, 7, false, "", false},  // no spot list: nothing handed on, no sound
  };
  for (const Case& c : cases) {
    Fixture f;
    // Replaces the new status the fixture gave this call, so it must come before the line is
    // processed.
    f.window.calls["JA1XYZ"] = resolved(c.status);
    f.window.spotList = c.spotList;
    f.settings.putMask = c.mask;
    f.settings.sound = c.sound;
    f.pipeline.ADDDXMESSAGE(pipelineSpot("DL1ABC", "14025.0", "JA1XYZ"), f.settings, f.window);
    // The line reaches the monitor in every case: mask, status and a missing spot list affect the
    // handing on, not the display.
    EXPECT_EQ(f.window.monitor.size(), 1u);
    const std::string letter = f.window.handed.empty() ? "" : f.window.handed[0][10];
    EXPECT_EQ(letter, c.letter) << c.status << " " << c.mask;
    EXPECT_EQ(f.window.beeps.size(), c.beep ? 1u : 0u) << c.status << " " << c.mask;
  }
}

// The look-up receives the call with its prefix or suffix still joined. Neither call is in the
// table, since only the question asked matters here.
TEST(AddDxMessage, SplitsPortableCalls) {
  Fixture f;
  f.pipeline.ADDDXMESSAGE(pipelineSpot("DL1ABC", "14025.0", "F/DL1XYZ"), f.settings, f.window);
  f.pipeline.ADDDXMESSAGE(pipelineSpot("DL1ABC", "14026.0", "DL1XYZ/P"), f.settings, f.window);
  EXPECT_EQ(f.window.lookedUp, (std::vector<std::string>{"F/DL1XYZ", "DL1XYZ/P"}));
}

// Lines in the layouts real nodes and skimmers send, each landing with the call, frequency,
// time, spotter and comment a ham reads in it.
TEST(AddDxMessage, LinesAsNodesAndSkimmersSendThem) {
  struct Case {
    std::string line;
    std::vector<std::string> want;  // call, frequency, time, spotter, comment
  };
  // The frequency goes from kHz to MHz with four decimals: 7074.0 becomes 7.0740. In the OH2AB/P
  // line the Z of 2300Z is in column 48, before the limit of 50, so it stays comment text and the
  // time is 0001Z. Blanks around a comment are trimmed, those inside it are kept.
  const Case cases[] = {
      {"DX de W3XYZ:     14025.0  JA1ABC       CW 599                         1234Z FN20\r\n",
       {"JA1ABC", "14.0250", "1234Z", "W3XYZ", "CW 599"}},
      {"DX de K7ABC:      7074.0  JA1ABC       FT8 -12 dB                     2359Z AZ\r\n",
       {"JA1ABC", "7.0740", "2359Z", "K7ABC", "FT8 -12 DB"}},
      {"DX de EA5XQ-#:   14010.0  PY2XB          CW    18 dB  22 WPM  CQ      2259Z\r\n",
       {"PY2XB", "14.0100", "2259Z", "EA5XQ-#", "CW    18 DB  22 WPM  CQ"}},
      {"DX de DL1ABC-@:  14025.0  OH2AB/P      QRV 2300Z                      0001Z \r\n",
       {"OH2AB/P", "14.0250", "0001Z", "DL1ABC-@", "QRV 2300Z"}},
      {"DX de W1AW: 14025.0 JA1ABC CQ DX\r\n", {"JA1ABC", "14.0250", "", "W1AW", ""}},
      // A Latin-1 byte: upper-cased, it takes two bytes but stays one character.
      {"DX de W3XYZ:     14025.0  JA1ABC       73 Jos\xe9                        1234Z FN20\r\n",
       {"JA1ABC", "14.0250", "1234Z", "W3XYZ", "73 JOS\u00c9"}},
      // The node cut the ":" off a spotter of seven characters.
      {"DX de DK8NE-#    14025.1  K1ABC        CW 21 dB 25 WPM CQ             1234Z\r\n",
       {"K1ABC", "14.0251", "1234Z", "DK8NE-#", "CW 21 DB 25 WPM CQ"}},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.pipeline.ADDDXMESSAGE(c.line, f.settings, f.window);
    ASSERT_EQ(f.window.handed.size(), 1u) << c.line;
    const SpotTexts& got = f.window.handed[0];
    // Takes just the five texts that come from the line itself; the others are filled from the
    // call look-up.
    EXPECT_EQ((std::vector<std::string>{got[0], got[1], got[2], got[8], got[9]}), c.want) << c.line;
  }
}

TEST(ReplaySpots, HandsTheMonitorsSpotsOnWithoutFilters) {
  Fixture f("XXXX", false, {{20, false, "DL   "}});
  f.window.spotters = {{"DL1ABC", "DL   "}};
  f.settings.sound = 3;
  f.pipeline.ADDDXMESSAGE(pipelineSpot("DL1ABC", "14025.0", "JA1XYZ"), f.settings, f.window);
  // Reaches the monitor but is no spot, so the replay has to pass over it: four monitor lines
  // yield three records.
  f.pipeline.ADDDXMESSAGE("WWV de W1AW: SFI=150\r\n", f.settings, f.window);
  f.pipeline.ADDDXMESSAGE(pipelineSpot("DL1ABC", "14030.0", "JA1XYZ"), f.settings, f.window);
  // Clears what the live lines produced, so the counts below belong to the replay alone.
  f.window.handed.clear();
  f.window.beeps.clear();
  // A line the filters would drop now is still replayed.
  std::vector<std::string> monitor = f.window.monitor;
  // Mimics a stored monitor line: the start in upper case and 75 columns up to the Z, without a
  // line end. Its 10110.0 lies outside the search bands, so ADDDXMESSAGE would refuse it.
  monitor.push_back("DX DE" + pipelineSpot("G3XYZ", "10110.0", "JA1XYZ").substr(5, 70));
  f.pipeline.replay(monitor, f.settings, f.window);
  ASSERT_EQ(f.window.handed.size(), 3u);
  EXPECT_EQ(f.window.handed[0][1], "14.0250");
  EXPECT_EQ(f.window.handed[1][1], "14.0300");
  EXPECT_EQ(f.window.handed[2][1], "10.1100");
  EXPECT_EQ(f.window.handed[0][2], "1234Z");  // the appended CR restores the time
  // Each replayed new spot beeps again, just as it would on arrival.
  EXPECT_EQ(f.window.beeps.size(), 3u);
}

TEST(SpotFilter, RowsFromTheSection) {
  // One list per continent, in a fixed order that the expansion relies on: EU is the third and OC
  // the last.
  const ContinentLists continents{"ZS   ",      "JA   BV   ", "DL   F    ",
                                  "K    VE   ", "PY   ",      "VK   "};
  // The digits after PacketSpotBand give the band, and without digits it is 0. Underscores stand
  // for the blanks that fill a code to five characters.
  const auto rows = buildSpotFilter({{"PacketSpotBand20", "DL___OK___"},
                                     {"PacketSpotBand40", "cont_all"},
                                     {"PacketSpotBand80", "CONT_OC CONT_EU G____"},
                                     {"PacketSpotBand", "DL___"},
                                     {"PacketSpotBand2", std::string(2100, 'A')}},
                                    continents);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], (SpotFilterRow{20, false, "DL   OK   "}));
  // CONT_ALL is recognised in lower case too and sets the flag, leaving the entity list empty.
  EXPECT_EQ(rows[1], (SpotFilterRow{40, true, ""}));
  // The lists follow the continent order, not the order in the entry, so EU comes before OC. The
  // single code G beside the continent names does not appear in the result.
  EXPECT_EQ(rows[2], (SpotFilterRow{80, false, "DL   F    VK   "}));  // continent order
  EXPECT_EQ(rows[3].band, 0);
  EXPECT_EQ(rows[4].entities.size(), 2100u);  // whole, as the filter dialog keeps it
  EXPECT_TRUE(spotterPasses(rows, 20, "OK   "));
  EXPECT_FALSE(spotterPasses(rows, 20, "     "));
  // No row exists for 15 m, so even an unresolved spotter passes; blanks are refused only where a
  // list applies.
  EXPECT_TRUE(spotterPasses(rows, 15, "     "));
  // The first row for a band decides alone. G is not in its list, and the second row, which would
  // admit everyone, is not consulted.
  EXPECT_FALSE(spotterPasses({{20, false, "DL   "}, {20, true, ""}}, 20, "G    "));  // first row
}

}  // namespace
}  // namespace cluster
