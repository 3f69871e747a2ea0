/*
 * Checks the functions beneath the map drawings without a window or a served map program. The
 * first group covers the text of single commands, the messages for result codes and the version
 * number. The second follows QSOs as they are reduced to marked squares, or to one beam target for
 * each entity, with most cases given as tables of input and expected result. The last test differs
 * in that searchBeamTargets reads its entities and QSOs from table files, which are written to a
 * scratch folder first.
 */
#include "awards/maps/map_commands.h"

#include <gtest/gtest.h>

#include "radio/locator.h"

#include <clocale>
#include <string>

#include "awards/maps/map_squares.h"
#include "awards/maps/program/map_document.h"
#include "data/reference_layouts.h"
#include "platform/os/testing/comma_locale.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace awards::maps {
namespace {

TEST(MapCommandsTest, SymbolsColoursAndGridModes) {
  // The settings 55 and 50 come out 40 lower, as 15 and 10, while 5 is kept. The style character,
  // 0 or 1, tells the two groups apart.
  EXPECT_EQ(symbolOf(55).code, 15);
  EXPECT_EQ(symbolOf(55).style, '0');
  EXPECT_EQ(symbolOf(50).code, 10);
  EXPECT_EQ(symbolOf(5).code, 5);
  EXPECT_EQ(symbolOf(5).style, '1');
  // 10682623 is A300FF in hexadecimal, filled up with zeros to eight digits.
  EXPECT_EQ(colourText(10682623), "00A300FF");
  EXPECT_EQ(colourText(0), "00000000");
  // The limit is a width of 180 degrees: -90 to 90 still gives 2, one degree more gives 1.
  EXPECT_EQ(gridMode({-90, 0, 90, 10}), "2");
  EXPECT_EQ(gridMode({-90, 0, 91, 10}), "1");
  EXPECT_EQ(mapSectionCommand({-12, 35, 32, 72}), "drawmap: -12, 35, 32, 72, 0 ");
  EXPECT_EQ(lineCommand(10, 50.5, -170, -33.25, "00FF0000", 2),
            "DrawLine:10,50.5,-170,-33.25,00FF0000,,2");
}

TEST(MapCommandsTest, DegreesKeepTheirPointUnderALocaleWithADecimalComma) {
  // The desktop takes the user's locale at start; a German one must not turn 13.4 into "13,4",
  // which the map program reads as two fields.
  os::testing::CommaLocale locale;
  // Copied into a string because the next setlocale call may overwrite the text behind the
  // returned pointer.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // If the locale cannot be set, setlocale returns null and changes nothing, so the skip has
  // nothing to restore.
  if (!locale.made() || !std::setlocale(LC_NUMERIC, os::testing::CommaLocale::kName))
    GTEST_SKIP() << "no locale with the decimal comma can be made here";
  const std::string line = lineCommand(13.4, 52.5, -52.75, 47.125, "00FF0000", 1);
  // Put back before the check, so that the rest of the test program does not run under the comma
  // locale.
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_EQ(line, "DrawLine:13.4,52.5,-52.75,47.125,00FF0000,,1");
}

TEST(MapCommandsTest, ResultMessagesAndVersions) {
  const std::pair<int, const char*> cases[] = {{-1, "VelMap: Busy"},
                                               {-2, "VelMap: I/O Error"},
                                               {-3, "VelMap: bad parameter"},
                                               {-4, "VelMap: bad command"},
                                               {-5, "VelMap: program error"},
                                               {-10, "VelMap: time out"},
                                               {-20, "VelMap: World Map not selected"},
                                               {-7, "VelMap: unknown error"}};
  for (const auto& [code, message] : cases) EXPECT_EQ(resultMessage(code), message) << code;
  // 10.15 must not be read as greater than 10.2: it becomes 1015 against 1020. 10.199 is rounded
  // up to 1020, and text without a number gives 0.
  EXPECT_EQ(versionHundredths("10.15"), 1015);
  EXPECT_EQ(versionHundredths("10.199"), 1020);
  EXPECT_EQ(versionHundredths("abc"), 0);
}

TEST(MapSquaresTest, TheSquareOfALocator) {
  // A square needs two field letters from A to R and two digits, so SO31 fails on its S. Blanks at
  // the end are padding, but five characters are neither a square nor a subsquare and give
  // nothing. The last pair is not examined, so JO31ZZ still yields JO31.
  const std::pair<const char*, const char*> cases[] = {
      {"JO31  ", "JO31"}, {"JO31AB", "JO31"}, {"JO31CD", "JO31"}, {"JO31A ", ""}, {"JO3   ", ""},
      {"      ", ""},     {"jo31ab", "JO31"}, {"SO31AB", ""},     {"JOXX  ", ""}, {"JO3AB ", ""},
      {"JO-1  ", ""},     {"JO31ZZ", "JO31"}, {"Jo62  ", "JO62"}, {"so31ab", ""}, {"jo3a  ", ""}};
  for (const auto& [locator, square] : cases) EXPECT_EQ(squareOf(locator), square) << locator;
}

TEST(MapSquaresTest, FiltersAndConfirmation) {
  const auto qso = [](const char* loc, const char* eqsl, int band = 20, const char* mode = "SSB",
                      const char* date = "20200101", int qth = 1) {
    return LocatorQso{
        .locator = loc, .date = date, .mode = mode, .eqsl = eqsl, .band = band, .homeQth = qth};
  };
  // Dates are texts of year, month and day, so comparing them as text also puts them in order of
  // time.
  const LocatorFilter all{.apply = true, .first = "19000101", .last = "20991231", .mode = "ALL"};
  struct Case {
    const char* what;
    std::vector<LocatorQso> qsos;
    LocatorFilter filter;
    std::vector<SquareMark> squares;
  };
  LocatorFilter band40 = all;
  band40.band = 40;
  LocatorFilter cw = all;
  cw.mode = "CW";
  LocatorFilter noMode = all;
  noMode.mode = "";
  // Dates, mode and band here would reject the QSOs of its case. With apply off they are passed
  // over and the home QTH alone decides.
  LocatorFilter ignoring{.apply = false,
                         .first = "30000101",
                         .last = "30000101",
                         .mode = "CW",
                         .band = 40,
                         .homeQth = 2};
  LocatorFilter emptyEnd = all;
  // Blanks sort before digits, so as an upper limit this lies below every real date.
  emptyEnd.last = "        ";
  // R and E confirm a square, N and J do not. One confirming QSO is enough wherever it stands:
  // KP20 comes first with N, later with E, and ends up confirmed. The result has one mark per
  // square, in the order of the locators.
  const Case cases[] = {
      {"an R card confirms", {qso("JO31", "N"), qso("JO31AB", "R")}, all, {{"JO31", true}}},
      {"no card: worked", {qso("JO31", "N"), qso("JO31CD", "J")}, all, {{"JO31", false}}},
      {"filtered out", {qso("JO31", "E", 20)}, band40, {}},
      {"mode prefix",
       {qso("JO31", "E", 20, "CW"), qso("JN58", "N", 20, "SSB")},
       cw,
       {{"JO31", true}}},
      {"an empty mode passes all", {qso("JO31", "N", 20, "RTTY")}, noMode, {{"JO31", false}}},
      {"only the home QTH counts without filter",
       {qso("JO31", "E", 20, "SSB", "20200101", 1), qso("JN58", "N", 20, "SSB", "20200101", 2)},
       ignoring,
       {{"JN58", false}}},
      {"locator order, a late confirmation",
       {qso("KP20", "N"), qso("JO31", "N"), qso("KP20", "E")},
       all,
       {{"JO31", false}, {"KP20", true}}},
      {"an empty end date lets nothing pass", {qso("JO31", "E")}, emptyEnd, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(locatorSquares(c.qsos, c.filter), c.squares) << c.what;
}

TEST(MapSquaresTest, BeamTargetsOnePerEntity) {
  // Latitude comes before longitude here, the reverse of the order in lineCommand and MAKE_LOC.
  const std::vector<EntityPosition> entities = {{"DL", 51, 10}, {"VK", -33, 151}, {"W", 40, 260}};
  const std::vector<std::pair<std::string, std::string>> additional = {{"VK", "VK9"}};
  // VK9 leads to the entity VK through the additional prefixes, and the later QSO with VK is
  // dropped because that entity has its target. ZZ matches no entity. W has no locator and DL has
  // four characters, so both take the entity's place. Targets follow the QSOs, not the entity
  // list.
  const auto targets =
      beamTargets(entities, additional,
                  {{"VK9", "QF56OD"}, {"VK", "PF95"}, {"ZZ", "JO31AB"}, {"W", ""}, {"DL", "JO31"}});
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets[0].square, "QF56OD");  // the first QSO's six characters
  EXPECT_NEAR(targets[0].longitude, 151.208, 0.01);
  EXPECT_EQ(targets[1].square, "EN00AA");  // from 260 degrees
  // 260 - 360 = -100, since the map commands count longitudes from -180 to 180.
  EXPECT_EQ(targets[1].longitude, -100);
  EXPECT_EQ(targets[2].square, "JO51AA");
}

// A six-character locator that names no subsquare (an import's filler, a typing slip) puts the
// beam at the entity's place, not at 0 N 0 E nor at a square the map program refuses.
TEST(MapSquaresTest, AnUnreadableLocatorLeavesTheBeamAtTheEntity) {
  const std::vector<EntityPosition> entities = {
      {"DL", 51, 10}, {"F", 46, 2}, {"G", 52, 358}, {"I", 42, 12}};
  // Subsquare letters end at X, so IO91ZZ is refused here although squareOf would accept its first
  // four characters.
  const auto targets = beamTargets(
      entities, {}, {{"DL", "------"}, {"F", "123456"}, {"G", "IO91ZZ"}, {"I", "JN61 A"}});
  ASSERT_EQ(targets.size(), 4u);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    EXPECT_EQ(targets[i].latitude, entities[i].latitude) << i;
    // MAKE_LOC is given the entity's raw longitude: 358 has to name the same square as the -2
    // checked below.
    EXPECT_EQ(targets[i].square, radio::MAKE_LOC(entities[i].longitude, entities[i].latitude)) << i;
  }
  EXPECT_EQ(targets[2].longitude, -2);
}

TEST(MapSquaresTest, ABeamTargetImportedInSmallLettersIsItsSquareInCapitals) {
  // The map program takes a square's field letters in capitals only; "pm95vq" is PM95VQ.
  const auto targets =
      beamTargets({{"JA", 36, 138}, {"DL", 51, 10}}, {}, {{"JA", "pm95vq"}, {"DL", "Jo62qm"}});
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0].square, "PM95VQ");
  EXPECT_NEAR(targets[0].longitude, 139.79, 0.01);
  EXPECT_EQ(targets[1].square, "JO62QM");
  double west = 0, south = 0, width = 0, height = 0;
  for (const BeamTarget& t : targets)
    EXPECT_TRUE(program::locatorBox(t.square, west, south, width, height)) << t.square;
}

// A country record struck off in its editor while another window held the table stays in the
// file, marked deleted, until a later pack: the beam goes to the live record's place.
TEST(MapSquaresTest, ACountryRecordStruckOffButNotPackedPlacesNoBeam) {
  os::testing::ScratchFolder folder;
  // Both country tables must exist. The second keeps the same structure and stays empty, so every
  // place comes from lan.dbf.
  for (const char* file : {"lan.dbf", "la1n.dbf"})
    ASSERT_TRUE(
        table::createTable(folder / file, table::structureOf(data::lanLayout().definition)));
  {
    table::WorkArea lan;
    // The inner block closes the table, opened for exclusive use, before searchBeamTargets reads
    // the same file.
    lan.use(folder / "lan.dbf", "", {.shared = false});
    for (const char* longitude : {"10.00", "-100.00"}) {
      lan.append();
      lan.fieldPut("DXCC", xbase::Value("W"));
      lan.fieldPut("FIRST_LAND", xbase::Value(1.0));
      lan.fieldPut("BREITE", xbase::Value("40.00"));
      lan.fieldPut("LAENGE", xbase::Value(longitude));
    }
    // Marks the record at longitude 10 as deleted without packing, so it is still physically first
    // in the file; a lookup that ignored the mark would return 10 instead of -100.
    lan.goTo(1);
    lan.deleteRecord();
  }
  ASSERT_TRUE(
      table::createTable(folder / "VEL_SRCH.DBF", {{"DXCC", 'C', 5, 0}, {"LOCATOR", 'C', 6, 0}}));
  {
    table::WorkArea results;
    results.use(folder / "VEL_SRCH.DBF", "", {.shared = false});
    results.append();
    // LOCATOR stays blank, which forces the target to the place in the country table.
    results.fieldPut("DXCC", xbase::Value("W"));
  }
  const auto targets = searchBeamTargets(folder.str() + "/");
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].longitude, -100);
}

}  // namespace
}  // namespace awards::maps
