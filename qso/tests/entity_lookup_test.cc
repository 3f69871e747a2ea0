/*
 * Checks how the page gets from a callsign to its country and fills the information group of the
 * entry window. FND_PREFIX goes from the prefix table to the country table, settles on a record
 * valid on the QSO date, and shows its texts, distance and points; DBL_DXCC, the date step, and
 * IOTA_SRCH are also tested directly. Tests write the reference tables first, then build the page,
 * then type the date, because the lookup reads the date from the screen. The last argument of
 * FND_PREFIX is 1 for a new entry and 2 for the check repeated after a date change.
 */
#include <gtest/gtest.h>

#include "data/dxcc_list_file.h"
#include "data/ref_lists.h"
#include "qso/qso_entity_texts.h"
#include "qso/tests/qso_page_fixture.h"

namespace qso::testing {
namespace {

using xbase::Date;

class EntityLookupTest : public QsoPageTest {
 protected:
  // An empty date leaves its field unset, which makes the record open on that side.
  RefRow dated(const char* ref, const char* dxcc, Date from, Date until) {
    RefRow r = country(ref, "Dated", dxcc);
    if (!from.empty()) r["VON_DATUM"] = from;
    if (!until.empty()) r["BIS_DATUM"] = until;
    return r;
  }
  // The page's country table on the first record of `ref`, as the prefix search leaves it.
  void standOn(TABQSOIN& page, const char* ref) {
    // The key is padded to six characters before the seek. A failed ASSERT here only leaves this
    // helper; the calling test goes on with the table wherever it stands.
    ASSERT_TRUE(page.refs.LA_SERVER->seek(Value(xbase::PADR(ref, 6)), false));
  }
};

TEST_F(EntityLookupTest, RecordValidOnTheQsoDate) {
  // The two OLD records meet at the turn of the year: OLD1 ends on 31.12.1993 and OLD2 starts on
  // 01.01.1994. The cases use the limit days themselves, so a comparison that left out either
  // limit would fail.
  const Date d93 = Date::fromYmd(1993, 12, 31), d94 = Date::fromYmd(1994, 1, 1);
  writeCountries({country("AA", "Undated", "AA   "), dated("OLD", "OLD1 ", {}, d93),
                  dated("OLD", "OLD2 ", d94, {}),
                  dated("NEW", "NEW  ", Date::fromYmd(2000, 1, 1), {}),
                  country("ZZ", "Last", "ZZ   ")});
  TABQSOIN& page = makePage();
  const struct {
    const char* ref;
    const char* date;
    bool valid;
    const char* dxcc;  // where the table stands after a valid result
    bool dated;
  } cases[] = {{"AA", "01.01.1980", true, "AA   ", false},
               {"OLD", "31.12.1993", true, "OLD1 ", true},
               {"OLD", "01.01.1994", true, "OLD2 ", true},
               {"NEW", "01.01.2000", true, "NEW  ", true},
               {"NEW", "31.12.1999", false, "", true}};
  for (const auto& c : cases) {
    // Cleared for every case, so that a TRUE from the case before cannot pass for the result of
    // this one.
    page.analysis.LDEL_CNTRY = false;
    host().type("QSO_DATUM_VAR", c.date);
    standOn(page, c.ref);
    EXPECT_EQ(page.DBL_DXCC(xbase::PADR(c.ref, 6)), c.valid) << c.ref << " " << c.date;
    // The flag says that the reference has dated records, not that one was valid: NEW on
    // 31.12.1999 fails and still sets it, while the undated AA is valid and leaves it off.
    EXPECT_EQ(page.GET_LDEL_CNTRY(), c.dated) << c.ref << " " << c.date;
    // After a valid result the caller reads the country from the current record, so the position
    // matters as much as the return value. After a failure the table has left the reference.
    if (c.valid)
      EXPECT_EQ(page.refs.LA_SERVER->fieldGet(Value("DXCC")).asString(), c.dxcc) << c.date;
    else
      EXPECT_NE(xbase::RTRIM(page.refs.LA_SERVER->fieldGet(Value("REF_LA")).asString()), c.ref);
  }
  standOn(page, "AA");
  EXPECT_FALSE(page.DBL_DXCC("OTHER "));  // another reference: FALSE at once
}

TEST_F(EntityLookupTest, FillsTheInformationGroup) {
  writeCountries({country("DL", "Germany", "DL   ", "14"),
                  country("W", "United States", "K    ", "5 "),
                  country("UA", "European Russia", "RAEU ", "16"),
                  country("OY", "Faroe Is. EU-018", "OY   ")});
  writeReference(scratch_.str(), data::lazLayout(),
                 {{{"PREFIX", "DL"}, {"REF_LA", "DL"}},
                  {{"PREFIX", "W"}, {"REF_LA", "W"}},
                  {{"PREFIX", "UA"}, {"REF_LA", "UA"}},
                  {{"PREFIX", "_A"}, {"REF_LA", "UA"}},  // the pseudo prefix before 1994
                  {{"PREFIX", "OY"}, {"REF_LA", "OY"}}});
  TABQSOIN& page = makePage();
  // Up to this day UA3ABC counts as UAEU, although its country record holds RAEU; one day later
  // the record's own code is shown.
  host().type("QSO_DATUM_VAR", "31.12.1993");
  page.FND_PREFIX("UA3ABC", false, 1);
  EXPECT_EQ(host().info["DXCC"], "UAEU ");
  EXPECT_EQ(host().info["LAND"], xbase::PADR("European Russia", 38));
  EXPECT_TRUE(page.GET_LGUS_CNTRY());
  host().type("QSO_DATUM_VAR", "01.01.1994");
  page.FND_PREFIX("UA3ABC", false, 2);
  EXPECT_EQ(host().info["DXCC"], "RAEU ");

  // The zone is stored as "5 " and shown as "05". The row for W names no continent, so EU is the
  // default of country().
  page.FND_PREFIX("W1AB", false, 1);
  EXPECT_EQ(host().info["WAZ"], "05");
  EXPECT_EQ(host().info["CN"], "EU");
  EXPECT_EQ(page.analysis.ENTITY_TIME, xbase::PADR("1", 6));
  EXPECT_EQ(host().calls.back(), "SETSELMAPS 1");

  // The IOTA number is taken from the country name, where EU-018 loses its hyphen on the way into
  // the field.
  page.FND_PREFIX("OY1A", false, 1);
  EXPECT_EQ(host().text("QSO_IOTA_VAR"), "EU018");
}

TEST_F(EntityLookupTest, AnUnknownPrefixLeavesNothingOfThePreviousStation) {
  TABQSOIN& page = makePage();
  host().type("QSO_DATUM_VAR", "01.01.2020");
  page.FND_PREFIX("DL1ABC", false, 1);
  EXPECT_EQ(host().info["DXCC"], "DL   ");
  page.qsoValues.QSO_POINTS = 500;
  // One key matches no prefix and one is empty; both must blank the displays at their usual widths
  // instead of leaving Germany on screen.
  for (const char* key : {"XX9XX", ""}) {
    // Set again on each pass, so the blank seen below comes from this lookup.
    host().info["DXCC"] = "DL   ";
    page.FND_PREFIX(key, false, 1);
    EXPECT_EQ(host().info["DXCC"], "     ") << key;
    EXPECT_EQ(host().info["LAND"], kUnknownCountry) << key;
    EXPECT_EQ(host().info["WAZ"], "  ") << key;
    EXPECT_EQ(host().info["QRB"], "     ") << key;
    EXPECT_EQ(host().info["BEAM"], "   °(   )") << key;
    EXPECT_EQ(page.qsoValues.QSO_POINTS, 0) << key;
  }
}

TEST_F(EntityLookupTest, NoRecordForTheDateGivesNoDistance) {
  writeCountries({dated("NEW", "NEW  ", Date::fromYmd(2000, 1, 1), {})});
  writeReference(scratch_.str(), data::lazLayout(), {{{"PREFIX", "NW"}, {"REF_LA", "NEW"}}});
  TABQSOIN& page = makePage();
  // The position of an earlier station.
  framework::SETGLOBAL(Symbol("GNDXLAENGE"), 10.0);
  framework::SETGLOBAL(Symbol("GNDXBREITE"), 50.0);
  framework::SETGLOBAL(Symbol("GLLOC_CALCU"), true);
  page.qsoValues.QSO_POINTS = 700;
  host().type("QSO_DATUM_VAR", "31.12.1999");
  // The prefix NW is found, but its only country record starts a day after the QSO. Distance and
  // points must be cleared, not worked out from the position still held in the globals.
  page.FND_PREFIX("NW1A", false, 1);
  EXPECT_TRUE(page.GET_LDEL_CNTRY());
  EXPECT_EQ(host().info["DXCC"], "     ");
  EXPECT_EQ(host().info["QRB"], "     ");
  EXPECT_EQ(page.qsoValues.QSO_POINTS, 0);
}

TEST_F(EntityLookupTest, AdditionalDxccListOfferedOnceWithABeep) {
  RefRow ua = country("UA", "European Russia", "UA   ");
  ua["WPR"] = "UA  ";
  writeCountries({ua});
  writeReference(scratch_.str(), data::lazLayout(), {{{"PREFIX", "UA"}, {"REF_LA", "UA"}}});
  TABQSOIN& page = makePage();
  host().page(3).server->keys = 2;
  host().type("QSO_DATUM_VAR", "01.01.2020");
  // A new entry scopes page 3 with "UA  ", the same text as the WPR field, sets the tab icon to 1
  // and beeps once.
  page.FND_PREFIX("UA1ABC", false, 1);
  EXPECT_EQ(host().page(3).calls, CallLog{"SET_SCOPE UA  "});
  EXPECT_NE(std::find(host().calls.begin(), host().calls.end(), "SETTABICON TABQSOADDDXCC 1"),
            host().calls.end());
  EXPECT_EQ(beeps(), std::vector<std::uint32_t>{os::kBeepAsterisk});

  // Emptied so that the icon and beep checks see only the second lookup. The calls of page 3 are
  // kept: a count still at 1 means that no second scope was set.
  host().calls.clear();
  os::defaultSoundSink().clear();
  page.FND_PREFIX("UA1ABC", false, 2);  // the date re-check
  EXPECT_EQ(host().page(3).calls.size(), 1u);
  EXPECT_NE(std::find(host().calls.begin(), host().calls.end(), "SETTABICON TABQSOADDDXCC 0"),
            host().calls.end());
  EXPECT_TRUE(beeps().empty());
}

// The whole call as typed is looked up before the key its parts gave; a listed callsign takes
// its own zones and continent where the table gives them.
TEST_F(EntityLookupTest, SpecialCallsignsWholeThenByKey) {
  std::vector<RefRow> countries = {country("DL", "Germany", "DL   ", "14"),
                                   country("UA", "Russia", "UA   ", "16"),
                                   country("4L", "Georgia", "4L   ", "21", "AS")};
  for (RefRow& r : countries) r["FIRST_LAND"] = 1;
  writeCountries(countries);
  writeReference(scratch_.str(), data::la1nLayout(), {});
  data::CREATEDXCCFILE(scratch_.str() + "/");
  // The first row has no zones of its own, so the call takes those of its country 4L; the second
  // brings its own zone 17 and ITU 30.
  writeReference(scratch_.str(), data::lasLayout(),
                 {{{"CALLSIGN", "R3TT/UF6V"}, {"DXCC", "4L"}},
                  {{"CALLSIGN", "DL0XX"}, {"DXCC", "UA"}, {"ZN", "17"}, {"ITU", "30"}}});
  TABQSOIN& page = makePage();
  host().type("QSO_DATUM_VAR", "01.01.2020");
  // R3TT/UF6V is listed as typed and gives 4L. DL0XX/P is not, so its key DL0XX finds the row.
  // DL1AB is in no row and falls back to the normal prefix, DL.
  const struct {
    const char *typed, *key, *dxcc, *zone, *itu, *continent;
  } cases[] = {{"R3TT/UF6V", "R3TT", "4L   ", "21", "28", "AS"},
               {"DL0XX/P", "DL0XX", "UA   ", "17", "30", "EU"},
               {"DL0XX", "DL0XX", "UA   ", "17", "30", "EU"},
               {"DL1AB/P", "DL1AB", "DL   ", "14", "28", "EU"}};
  for (const auto& c : cases) {
    // FND_PREFIX receives only the key and takes the whole call from this field, so the field has
    // to be filled first.
    host().type("QSO_CALL_VAR", c.typed);
    page.FND_PREFIX(c.key, false, 1);
    EXPECT_EQ(host().info["DXCC"], c.dxcc) << c.typed;
    EXPECT_EQ(host().info["WAZ"], c.zone) << c.typed;
    EXPECT_EQ(host().info["ITU"], c.itu) << c.typed;
    EXPECT_EQ(host().info["CN"], c.continent) << c.typed;
  }
}

TEST_F(EntityLookupTest, IotaNameFromTheIotaTable) {
  TABQSOIN& page = makePage();
  host().info["IOTANAME"] = "old";
  host().type("QSO_IOTA_VAR", "EU");
  page.IOTA_SRCH();  // no number: the name goes, nothing is opened
  EXPECT_EQ(host().info["IOTANAME"], "");
  host().info["IOTANAME"] = "old";
  host().type("QSO_IOTA_VAR", "EU005");
  page.IOTA_SRCH();  // no IOTA table: nothing found, nothing raised
  EXPECT_EQ(host().info["IOTANAME"], "");

  // Written after the page was built and after a search without it, yet the next search finds it:
  // the table is looked for at each search. Its coordinate texts arrive in the globals as numbers.
  writeIndexedTable(
      scratch_.str(), data::iotaDefinition(),
      {{{"IOTA", "EU005"}, {"IOTANAME", "Great Britain"}, {"LA1", "50.5"}, {"LO1", "-5.25"}}},
      "iota.CDX", "iota", "IOTA");
  page.IOTA_SRCH();
  EXPECT_EQ(xbase::RTRIM(host().info["IOTANAME"]), "Great Britain");
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GNIOTABREITE")).asNumber(), 50.5);
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GNIOTALAENGE")).asNumber(), -5.25);
}

}  // namespace
}  // namespace qso::testing
