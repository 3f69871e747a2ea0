/*
 * Pins down the byte layout of the backup markers, the names of the pieces and the volume count.
 * Written markers are checked column by column and then given to the readers, together with old,
 * cut and malformed forms. A reader yields no value for bytes it cannot accept.
 */
#include "maintenance/backup_format.h"

#include <gtest/gtest.h>

#include <string>

namespace maintenance {
namespace {

// A record is 246 columns of name, padded with blanks, and 10 of right-aligned size: 7 + 239 + 10
// = 256 bytes.
TEST(BackupFormat, LogMarkerRecord) {
  std::string r = markerRecord("VELMARW", 1024);
  ASSERT_EQ(r.size(), 256u);
  EXPECT_EQ(r.substr(0, 7), "VELMARW");
  EXPECT_EQ(r.substr(7, 239), std::string(239, ' '));
  EXPECT_EQ(r.substr(246), "      1024");
  EXPECT_EQ(markerRecord("X", 0).substr(246), "         0");
  // A name too long is cut at 246 so that the size stays in its columns.
  std::string longName(300, 'N');
  EXPECT_EQ(markerRecord(longName, 1).substr(0, 246), std::string(246, 'N'));
  EXPECT_EQ(markerRecord(longName, 1).size(), 256u);
  // The largest size fills all ten digits and leaves no blank.
  EXPECT_EQ(sizeField(kMaxFileSize), "9999999999");
}

TEST(BackupFormat, NotesAndConfigMarkers) {
  EXPECT_EQ(notesMarker(12, 3456), "qso_dbf         12qso_fpt       3456");
  std::string c = configMarker({{"a.cfg", 10}, {"b.cfg", 20}, {"grid.bro", 5}});
  ASSERT_EQ(c.size(), 4 * 256u);
  EXPECT_EQ(c.substr(0, 8), "$vel_cfg");
  // The header record carries the sum of the files: 10 + 20 + 5 = 35.
  EXPECT_EQ(c.substr(246, 10), "        35");
  // Records start at multiples of 256, so 512 is the second file after the header.
  EXPECT_EQ(c.substr(512, 5), "b.cfg");
  auto back = readConfigMarker(c);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, (std::vector<MarkerEntry>{
                       {"$vel_cfg", 35}, {"a.cfg", 10}, {"b.cfg", 20}, {"grid.bro", 5}}));
  // A short trailing record is not read; no whole header names nothing.
  EXPECT_EQ(readConfigMarker(c + "partial")->size(), 4u);
  EXPECT_FALSE(readConfigMarker(c.substr(0, 255)));
}

TEST(BackupFormat, ReadingLogMarkers) {
  struct Case {
    std::string bytes;
    std::optional<MarkerEntry> entry;
  };
  // The short form has 8 columns of name and 10 of size, so one byte less is refused.
  const Case cases[] = {
      {markerRecord("VELMARW", 3000000), MarkerEntry{"VELMARW", 3000000}},
      {"LOG1         12345", MarkerEntry{"LOG1", 12345}},  // the old 18-byte form
      {"LOG1        12345", std::nullopt},                 // 17 bytes
      {markerRecord("VELMARW", 1).substr(0, 200), std::nullopt},
      {std::string(246, 'A') + "     -12  ", std::nullopt},  // never a negative count
      {std::string(246, 'A') + "      abc ", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readLogMarker(c.bytes), c.entry) << c.bytes.size();
  }
  EXPECT_EQ(readNotesMarker(notesMarker(7, 0)), (std::pair<std::uint64_t, std::uint64_t>{7, 0}));
  // Unlike the configuration marker, this one tolerates no surplus byte.
  EXPECT_FALSE(readNotesMarker(notesMarker(7, 0) + " "));
}

// Names with letters beyond ASCII are held in Windows-1252, one byte a letter, as earlier
// versions wrote them; a marker this program wrote in UTF-8 before reads as it was written.
TEST(BackupFormat, NamesBeyondAsciiAreHeldInWindows1252) {
  const std::string r = markerRecord("L\u00d6G\u00e4", 7);
  EXPECT_EQ(r.substr(0, 5), "L\xd6G\xe4 ");
  EXPECT_EQ(r.size(), 256u);
  // In the UTF-8 case the name takes 4 bytes, so 242 blanks fill the 246 columns.
  const struct {
    std::string bytes;
    const char* name;
  } cases[] = {
      {r, "L\u00d6G\u00e4"},
      {"L\xd6G     " + sizeField(7), "L\u00d6G"},  // the 18-byte form
      {std::string("L\xc3\x96G") + std::string(242, ' ') + sizeField(7), "L\u00d6G"},  // UTF-8
      {markerRecord("\u041b\u041e\u0413", 7), "\u041b\u041e\u0413"},  // outside the code page
  };
  for (const auto& c : cases) EXPECT_EQ(readLogMarker(c.bytes), (MarkerEntry{c.name, 7})) << c.name;
  const std::string config = configMarker({{"\u00d6sterreich.cfg", 3}});
  // Fourteen letters take fourteen bytes, so the padding begins at the fifteenth.
  EXPECT_EQ(config.substr(256, 15), "\xd6sterreich.cfg ");
  EXPECT_EQ(readConfigMarker(config)->back(), (MarkerEntry{"\u00d6sterreich.cfg", 3}));
}

TEST(BackupFormat, NamesAndCounts) {
  EXPECT_EQ(pieceName("VELMARW", 1), "VELMARW.001");
  EXPECT_EQ(pieceName("qso_fpt", 12), "qso_fpt.012");
  // Rounded up: 3000000 bytes exceed two volumes, so three are counted.
  EXPECT_EQ(volumeCount(3000000), 3u);
  EXPECT_EQ(volumeCount(1450000), 1u);
  EXPECT_EQ(volumeCount(0), 0u);
}

}  // namespace
}  // namespace maintenance
