#include <gtest/gtest.h>

#include <filesystem>

#include "data/dxcc_list_file.h"
#include "qso/tests/qso_page_fixture.h"

namespace qso::testing {
namespace {

// The reference tables the build generates, in the program folder.
class ShippedTablesTest : public QsoPageTest {
 protected:
  void SetUp() override {
    QsoPageTest::SetUp();
    namespace fs = std::filesystem;
    const fs::path shipped(VELMAR_REFDATA_DIR);
    if (!fs::exists(shipped / "laz.dbf")) GTEST_SKIP() << "no generated reference tables";
    for (const auto& f : fs::directory_iterator(shipped))
      fs::copy_file(f.path(), scratch_.path() / f.path().filename(),
                    fs::copy_options::overwrite_existing);
    // The entity list of special callsigns, as the program builds it at start.
    data::CREATEDXCCFILE(scratch_.str() + "/");
  }

  // The callsign typed and analysed as leaving the callsign field does it.
  void analyse(TABQSOIN& page, const char* typed) {
    page.PUT_CSAVECALL(std::string(26, ' '));
    host().type("QSO_CALL_VAR", typed);
    page.SEPARATE_CALL(typed);
    page.CALL_CHECK(true);
  }
};

TEST_F(ShippedTablesTest, TypedFormsFindTheirEntity) {
  TABQSOIN& page = makePage();
  host().type("QSO_DATUM_VAR", "01.06.2024");
  const struct {
    const char* typed;
    const char* dxcc;
    const char* country;
  } cases[] = {{"F/DL1ABC", "F    ", "France"},
               {"DL1ABC/P", "DL   ", "Fed. Rep. of Germany"},
               {"EA8/DL1ABC/P", "EA8  ", "Canary Islands"},
               {"DL1ABC/MM", "DL   ", "Fed. Rep. of Germany"},
               {"W1AB/4", "K    ", "United States"},
               {"KH6/W1AB", "KH6  ", "Hawaii"},
               {"SV2ASP/A", "SV/A ", "Mount Athos"},
               {"UA1ABC/FJL", "R1FJ ", "Franz Josef Land"},
               {"DL1ABC/ANT", "CE9  ", "Antarctica"},
               // Listed whole: the list's entity, not the one of the part that would decide.
               {"W5FKX/BY1RX", "BY   ", "China"},
               {"R3TT/UF6V", "4L   ", "Georgia"}};
  for (const auto& c : cases) {
    analyse(page, c.typed);
    EXPECT_EQ(host().info["DXCC"], c.dxcc) << c.typed;
    EXPECT_EQ(xbase::RTRIM(host().info["LAND"]), c.country) << c.typed;
  }
}

TEST_F(ShippedTablesTest, AListedCallsignTakesItsOwnZones) {
  TABQSOIN& page = makePage();
  host().type("QSO_DATUM_VAR", "01.06.2024");
  const struct {
    const char* typed;
    const char* zone;
    const char* itu;
  } cases[] = {{"7O2A", "37", "48"}, {"7O/DL7ZM", "37", "48"}, {"7O1AB", "21", "39"}};
  for (const auto& c : cases) {
    analyse(page, c.typed);
    EXPECT_EQ(host().info["DXCC"], "7O   ") << c.typed;
    EXPECT_EQ(host().info["WAZ"], c.zone) << c.typed;
    EXPECT_EQ(host().info["ITU"], c.itu) << c.typed;
    EXPECT_EQ(host().info["CN"], "AS") << c.typed;
  }
}

}  // namespace
}  // namespace qso::testing

namespace qso::testing {
namespace {

// A changed QSO date looks the entity up again, as the entry window does it: with the part of the
// callsign that decided it. A part that stood for a derived key (another call district, a fixed
// entity reference) must find the same entity again.
TEST_F(ShippedTablesTest, ADateRecheckKeepsTheKeyTheCallGave) {
  TABQSOIN& page = makePage();
  const struct {
    const char* typed;
    const char* dxcc;
  } cases[] = {{"UA9ZZX/1", "UA   "},   {"RA3ZZX/9", "UA9  "},   {"UA1ZZX/2", "UA2  "},
               {"RA3ZZX/9/P", "UA9  "}, {"UA1ZZX/ANT", "CE9  "}, {"SV2ZZX/A", "SV/A "},
               {"DM2ZZX/P", "Y2   "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    host().type("QSO_DATUM_VAR", "01.05.1990");
    analyse(page, c.typed);
    ASSERT_EQ(host().info["DXCC"], c.dxcc);
    host().type("QSO_DATUM_VAR", "02.05.1990");
    page.SET_LASTDATE(xbase::CTOD("02.05.1990"));
    const int n = page.GET_NVALID_CALL();
    page.FND_PREFIX(n == 1   ? page.GET_PREFIX_CALL()
                    : n == 2 ? page.GET_O_CALL()
                             : page.GET_SUFFIX_CALL(),
                    false, 2);
    EXPECT_EQ(host().info["DXCC"], c.dxcc);
  }
}

}  // namespace
}  // namespace qso::testing
