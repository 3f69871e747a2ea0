// The historical rows on a small list: a deleted entity, a prefix dated between it and the list's
// entity of today, pseudo prefixes and credits, and rows that cannot apply.
#include "tools/refdata/history.h"

#include <gtest/gtest.h>

#include "tools/refdata/cty.h"
#include "tools/refdata/mapping.h"

namespace refdata {
namespace {

constexpr char kList[] =
    "DL,Fed. Rep. of Germany,230,EU,14,28,51.00,-10.00,-1.0,DA DL Y2;\n"
    "UA9,Asiatic Russia,15,AS,17,30,55.88,-84.08,-7.0,UA9 RA0(19)[33];\n";

ReferenceData listData() {
  return mapCty(parseCty(kList).entities);
}

const CountryRecord* find(const std::vector<CountryRecord>& records, const std::string& ref,
                          std::size_t nth = 0) {
  for (const CountryRecord& r : records)
    if (r.refLa == ref && nth-- == 0) return &r;
  return nullptr;
}

std::string pointerOf(const ReferenceData& data, const std::string& prefix) {
  for (const PrefixPointer& p : data.pointers)
    if (p.prefix == prefix) return p.refLa;
  return "";
}

TEST(History, DeletedEntityAndItsDatedPrefix) {
  ReferenceData data = listData();
  auto errors = applyHistory(
      "# comment\n"
      "entity,Y2,229,German Democratic Republic,EU,14,28,52.52,13.40,1.0,1990-10-02\n"
      "prefix,Y2,Y2,1990-10-02\n"
      "prefix,Y3,Y2,1990-10-02,UA9\n"
      "pseudo,_A0,UA9#1\n"
      "credit,Y2,DL,1990-10-03,1990-12-31\n",
      data);
  ASSERT_TRUE(errors.empty()) << errors[0].line << ": " << errors[0].message;

  const CountryRecord* y2 = find(data.countries, "Y2");
  ASSERT_TRUE(y2);
  EXPECT_EQ(y2->dxcc, "Y2");
  EXPECT_EQ(y2->adifNumber, 229);
  EXPECT_EQ(y2->delCtry, 1);
  EXPECT_EQ(y2->firstLand, 1);
  EXPECT_EQ(y2->bisDatum, "19901002");
  EXPECT_EQ(y2->wpr, "");
  EXPECT_EQ(y2->laenge, "13.40");
  EXPECT_EQ(y2->zeit, "1.0");
  EXPECT_EQ(y2->itu, "28");
  EXPECT_EQ(y2->wae, "Y2");
  EXPECT_EQ(y2->delWae, 1);
  EXPECT_EQ(y2->waeBis, "19901002");

  // The prefix the list gave Germany now names a dated reference: the old entity up to the day,
  // the list's from the next day on, both offered as alternatives under the same WPR.
  EXPECT_EQ(pointerOf(data, "Y2"), "@Y2");
  const CountryRecord* before = find(data.countries, "@Y2", 0);
  const CountryRecord* after = find(data.countries, "@Y2", 1);
  ASSERT_TRUE(before && after);
  EXPECT_EQ(before->dxcc, "Y2");
  EXPECT_EQ(before->wpr, "Y2");
  EXPECT_EQ(before->bisDatum, "19901002");
  EXPECT_EQ(before->vonDatum, "");
  EXPECT_EQ(before->firstLand, 0);
  EXPECT_EQ(after->dxcc, "DL");
  EXPECT_EQ(after->vonDatum, "19901003");
  EXPECT_EQ(after->bisDatum, "");
  EXPECT_EQ(after->firstLand, 0);
  EXPECT_EQ(after->firstWae, 0);
  ASSERT_EQ(data.alternatives.size(), 4u);
  EXPECT_EQ(data.alternatives[0].wpr, "Y2");
  EXPECT_EQ(data.alternatives[1].dxcc, "DL");

  // A later entity named explicitly, and a prefix the list did not know.
  EXPECT_EQ(pointerOf(data, "Y3"), "@Y3");
  EXPECT_EQ(find(data.countries, "@Y3", 1)->dxcc, "UA9");
  EXPECT_EQ(pointerOf(data, "_A0"), "UA9#1");
  ASSERT_EQ(data.credits.size(), 1u);
  EXPECT_EQ(data.credits[0].fromDate, "19901003");

  for (std::size_t i = 1; i < data.pointers.size(); ++i)
    EXPECT_LT(data.pointers[i - 1].prefix, data.pointers[i].prefix);
  for (std::size_t i = 1; i < data.countries.size(); ++i)
    EXPECT_LE(data.countries[i - 1].refLa, data.countries[i].refLa);
}

TEST(History, RowsThatCannotApplyAreReportedByLine) {
  const char* bad[] = {
      "entity,DL,1,Taken,EU,14,28,0,0,0,1990-01-01",     // code of the list
      "entity,Y2,229,No day,EU,14,28,0,0,0,1990-13-01",  // no real day
      "entity,Y2,229,Short,EU,14,28,0,0,0",              // a field missing
      "prefix,Y2,XX,1990-10-02",                         // unknown entity
      "prefix,ABCDE,DL,1990-10-02",                      // longer than WPR
      "prefix,Y2,DL,1990-10-02,XX",                      // unknown later entity
      "pseudo,_A,XX",                                    // unknown entity
      "credit,DL,XX,1990-01-01,1990-12-31",              // unknown entity
      "unknown,DL",                                      // no such row
  };
  for (const char* row : bad) {
    ReferenceData data = listData();
    const std::size_t countries = data.countries.size();
    auto errors = applyHistory(std::string("\n") + row + "\n", data);
    ASSERT_EQ(errors.size(), 1u) << row;
    EXPECT_EQ(errors[0].line, 2) << row;
    EXPECT_EQ(data.countries.size(), countries) << row;
    EXPECT_EQ(pointerOf(data, "Y2"), "DL") << row;
  }
}

}  // namespace
}  // namespace refdata
