// The spotted entity's look-up without a window: keys and captions of the three kinds, and the
// letters per band and mode entry from a small log.
#include "cluster/spot_matrix.h"

#include <gtest/gtest.h>

#include "cluster/testing/spotted_log.h"
#include "data/log_location.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/work_area.h"

namespace cluster {
namespace {

using testing::qso;

// Each kind picks its own reference and pads it with blanks to a fixed width: five characters for
// DXCC and IOTA, two for WAZ. Longer text is cut, so VERYLONG becomes VERYL, and an empty
// reference gives a key of blanks, not an empty string.
TEST(SpotMatrixKeyTest, KeysArePaddedToTheirFieldAndCaptionsShowThem) {
  const SpotReferences refs{"DL", "5", "EU005"};
  struct Case {
    SpotMatrixKind kind;
    SpotReferences refs;
    std::string key;
    std::string caption;
  } cases[] = {
      {kSpotDxcc, refs, "DL   ", "DX Spot Status for DXCC = DL   "},
      {kSpotWaz, refs, "5 ", "DX Spot Status for WAZ = 5 "},
      {kSpotIota, refs, "EU005", "DX Spot Status for IOTA = EU-005"},
      {kSpotDxcc, {"VERYLONG", "", ""}, "VERYL", "DX Spot Status for DXCC = VERYL"},
      {kSpotIota, {"DL", "5", ""}, "     ", "DX Spot Status for IOTA = "},
      {kSpotWaz, {"DL", "", ""}, "  ", "DX Spot Status for WAZ = "},
  };
  for (const Case& c : cases) {
    const std::string key = spotMatrixKey(c.kind, c.refs);
    EXPECT_EQ(key, c.key) << c.caption;
    // The caption is built from the finished key, which is why the padding shows up in it. IOTA
    // differs: the key EU005 gains its hyphen only in the caption, and a blank key leaves nothing
    // after the equals sign.
    EXPECT_EQ(spotMatrixCaption(c.kind, key), c.caption);
  }
}

// RAEU stands in the list twice, and the search stops at the first match, so UA9 is never reached.
// The result comes back padded to five characters, ready to serve as a DXCC key itself.
TEST(SpotMatrixKeyTest, TheFirstPairOfTheKeyGivesTheAdditionalDxcc) {
  const AdditionalDxccList list{{"RAEU ", "UA"}, {"RAEU ", "UA9"}, {"DL   ", "DA"}};
  EXPECT_EQ(additionalDxcc(list, "RAEU "), "UA   ");
  EXPECT_EQ(additionalDxcc(list, "RAEU"), std::nullopt);  // the key is compared padded
  EXPECT_EQ(additionalDxcc(list, "F    "), std::nullopt);
}

class SpotMatrixLookupTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes the framework skip the test body, so no look-up runs on a log that
  // was not written or has no index.
  void SetUp() override {
    ASSERT_TRUE(testing::writeSpottedLog(
        folder_.str() + "/",
        {
            // DL: 20 m SSB worked twice and confirmed once in between, 40 m CW, 15 m SSB.
            qso("DL1AA", "DL", 20, "SSB", "N"),
            qso("DL2AA", "DL", 20, "SSB", "R"),
            qso("DL3AA", "DL", 20, "SSB", "J"),
            qso("DL4AA", "DL", 40, "CW", "N"),
            qso("DL5AA", "DL", 15, "SSB", "E"),
            // F: the confirmation first, then a worked one.
            qso("F1AA", "F", 20, "SSB", "E"),
            qso("F2AA", "F", 20, "SSB", "N"),
            // OH: only a mode outside the entries.
            qso("OH1AA", "OH", 20, "USB", "E"),
            // RAEU on 40 m only; its additional UA on 40 m (confirmed) and 20 m.
            qso("RA1AA", "RAEU", 40, "CW", "N"),
            qso("UA1AA", "UA", 40, "CW", "E"),
            qso("UA2AA", "UA", 20, "SSB", "N"),
            // Zone 5 and the island EU005.
            qso("W1AA", "K", 80, "CW", "N", "5"),
            qso("G1AA", "G", 40, "SSB", "R", "14", "EU005"),
        }));
    log_.use(folder_.str() + "/VELMARW.DBF", "", table::OpenOptions{true, true});
    ASSERT_TRUE(log_.setIndex(folder_.str() + "/VELMARW.CDX"));
  }

  // The numeric value of the kind doubles as the number of the index order, so the order must be
  // set before each look-up; otherwise the key would be searched in the order of another kind.
  SpotMatrixLookup lookUp(SpotMatrixKind kind, const std::string& key,
                          std::optional<std::string> additional = std::nullopt) {
    EXPECT_TRUE(log_.setOrder(static_cast<int>(kind)));
    // 80, 40, 20 and 15 m active; 15 m is no search band.
    return lookUpSpotMatrix(log_, key, additional, modes_, {{80, 40, 20, 15}, {1, 1, 1, 0}});
  }

  os::testing::ScratchFolder folder_;
  table::WorkArea log_;
  // The names are padded to eight characters, and their sequence fixes the rows of the result:
  // SSB, CW, RTTY.
  browse::MatrixModes modes_{"SSB     ", "CW      ", "RTTY    "};
};

// N means no contact, W worked and C confirmed. A cell keeps the best state whatever the record
// order: DL on 20 m SSB is worked, confirmed, then worked again and stays C. For RAEU, its own
// worked 40 m CW gives W although UA is confirmed there, while UA still fills the empty 20 m SSB
// cell.
TEST_F(SpotMatrixLookupTest, LettersPerModeAndWatchedBand) {
  using O = SpotMatrixLookup::Outcome;
  struct Case {
    const char* what;
    SpotMatrixKind kind;
    std::string key;
    std::optional<std::string> additional;
    O outcome;
    // One character per active band; the fourth stays blank because 15 m is not a search band,
    // even for DL, which has a contact there.
    std::array<std::string, 3> rows;  // SSB, CW, RTTY over 80, 40, 20, (15)
  } cases[] = {
      {"confirmed among worked", kSpotDxcc, "DL   ", {}, O::kFound, {"NNC ", "NWN ", "NNN "}},
      {"confirmed first", kSpotDxcc, "F    ", {}, O::kFound, {"NNC ", "NNN ", "NNN "}},
      {"USB is not SSB", kSpotDxcc, "OH   ", {}, O::kFound, {"NNN ", "NNN ", "NNN "}},
      {"own QSOs hide the additional's",
       kSpotDxcc,
       "RAEU ",
       "UA   ",
       O::kFound,
       {"NNW ", "NWN ", "NNN "}},
      {"only the additional worked",
       kSpotDxcc,
       "RAEX ",
       "UA   ",
       O::kFound,
       {"NNW ", "NCN ", "NNN "}},
      {"zone", kSpotWaz, "5 ", {}, O::kFound, {"NNN ", "WNN ", "NNN "}},
      {"island", kSpotIota, "EU005", {}, O::kFound, {"NCN ", "NNN ", "NNN "}},
      {"not in the log", kSpotDxcc, "JA   ", {}, O::kNew, {"", "", ""}},
      {"blank key", kSpotIota, "     ", {}, O::kBlank, {"", "", ""}},
  };
  for (const Case& c : cases) {
    const SpotMatrixLookup found = lookUp(c.kind, c.key, c.additional);
    EXPECT_EQ(found.outcome, c.outcome) << c.what;
    // Without a match the cells are empty strings, not rows of N, so a caller must look at the
    // outcome before reading single letters.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(found.cells[k], c.rows[k]) << c.what << " row " << k;
  }
}

// This overload takes no work area and finds the log through the shared log location, so the test
// saves that location first and puts it back at the end.
TEST_F(SpotMatrixLookupTest, TheActiveLogIsOpenedOnTheKindsOrderAndClosed) {
  const std::string path = data::GCLOGPATH(), name = data::GCLOGNAME();
  data::setLogLocation(folder_.str() + "/", "VELMARW");
  const SpotMatrixLookup found =
      lookUpSpotMatrix(kSpotIota, "EU005", std::nullopt, modes_, {{40}, {true}});
  EXPECT_EQ(found.outcome, SpotMatrixLookup::Outcome::kFound);
  // With 40 m as the sole band each row is one letter long; G1AA, confirmed on SSB, gives C.
  EXPECT_EQ(found.cells[0], "C");
  data::setLogLocation(folder_.str() + "/", "NOLOG");
  // A log that cannot be opened reports kBlank rather than kNew, so a missing file does not make
  // every entity look new.
  EXPECT_EQ(lookUpSpotMatrix(kSpotDxcc, "DL   ", std::nullopt, modes_, {{40}, {true}}).outcome,
            SpotMatrixLookup::Outcome::kBlank);
  data::setLogLocation(path, name);
}

}  // namespace
}  // namespace cluster
