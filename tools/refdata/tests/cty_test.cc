// Reading cty.csv lines: fields, the WAE-only mark, exact callsigns with every kind of override,
// and malformed lines reported by number without stopping the rest of the file.
#include <gtest/gtest.h>

#include "tools/refdata/cty.h"

namespace refdata {
namespace {

// The input mixes CRLF and LF endings and holds one empty line, so it also shows that neither an
// ending nor a gap is taken for an entity or an error.
TEST(CtyParse, ReadsEntitiesAliasesAndOverrides) {
  CtyFile f = parseCty(
      "K,United States,291,NA,5,8,37.60,91.87,5.0,K =n2nl/MM(7) K0(4)[7];\r\n"
      "\n"
      "*GM/s,Shetland Islands,279,EU,14,27,60.50,1.50,0.0,=GB0SI;\r\n"
      "VK,Australia,150,OC,30,59,-23.70,-132.33,-10.0,VK8<-12.4/-130.8>~-9.5~{oc}[55];\n");
  ASSERT_TRUE(f.errors.empty()) << f.errors[0].message;
  ASSERT_EQ(f.entities.size(), 3u);

  const CtyEntity& k = f.entities[0];
  EXPECT_EQ(k.line, 1);
  EXPECT_EQ(k.primary, "K");
  EXPECT_FALSE(k.waeOnly);
  EXPECT_EQ(k.name, "United States");
  EXPECT_EQ(k.entityNumber, 291);
  EXPECT_EQ(k.continent, "NA");
  EXPECT_EQ(k.cqZone, 5);
  EXPECT_EQ(k.ituZone, 8);
  EXPECT_DOUBLE_EQ(k.latitude, 37.60);
  // The parser keeps the file's sign, west positive, so 91.87 stays positive here; turning it is
  // left to mapCty.
  EXPECT_DOUBLE_EQ(k.westLongitude, 91.87);
  EXPECT_DOUBLE_EQ(k.utcMinusLocal, 5.0);
  ASSERT_EQ(k.aliases.size(), 3u);
  EXPECT_EQ(k.aliases[0].text, "K");
  EXPECT_FALSE(k.aliases[0].exact);
  EXPECT_FALSE(k.aliases[0].overrides.any());
  // Alias text loses its "=" and is raised to upper case, "=n2nl/MM" giving "N2NL/MM", while a
  // primary prefix such as "GM/s" keeps its case.
  EXPECT_EQ(k.aliases[1].text, "N2NL/MM");
  EXPECT_TRUE(k.aliases[1].exact);
  EXPECT_EQ(k.aliases[1].overrides.cqZone, 7);
  // An override that is not written stays unset instead of taking the entity's value, so (7) alone
  // leaves the ITU zone empty.
  EXPECT_FALSE(k.aliases[1].overrides.ituZone);
  EXPECT_EQ(k.aliases[2].overrides.cqZone, 4);
  EXPECT_EQ(k.aliases[2].overrides.ituZone, 7);

  const CtyEntity& gm = f.entities[1];
  EXPECT_EQ(gm.line, 3);
  EXPECT_EQ(gm.primary, "GM/s");
  EXPECT_TRUE(gm.waeOnly);

  // One alias carries four kinds of override in a row, and the lower-case {oc} must come out as
  // "OC".
  const CtyOverrides& o = f.entities[2].aliases[0].overrides;
  EXPECT_EQ(o.continent, "OC");
  EXPECT_EQ(o.ituZone, 55);
  EXPECT_DOUBLE_EQ(*o.latitude, -12.4);
  EXPECT_DOUBLE_EQ(*o.westLongitude, -130.8);
  EXPECT_DOUBLE_EQ(*o.utcMinusLocal, -9.5);
}

// Each row breaks one thing in an otherwise good line, so a failure points to a single check.
TEST(CtyParse, MalformedLinesAreReportedAndLeftOut) {
  const char* bad[] = {
      "DL,Germany,230,EU,14,28,51.00,-10.00,-1.0",            // no alias list
      "DL,Germany,230,EU,14,28,51.00,-10.00,-1.0,DL",         // no ";"
      "DL,Germany,x,EU,14,28,51.00,-10.00,-1.0,DL;",          // entity number
      "DL,Germany,230,XX,14,28,51.00,-10.00,-1.0,DL;",        // continent
      "DL,Germany,230,EU,14,28,north,-10.00,-1.0,DL;",        // latitude
      "DL,Germany,230,EU,14,28,51.00,-10.00,-1.0,DL(14;",     // unclosed override
      "DL,Germany,230,EU,14,28,51.00,-10.00,-1.0,DL(x);",     // override value
      "DL,Germany,230,EU,14,28,51.00,-10.00,-1.0,DL<51.0>;",  // position without "/"
      "DL,Germany,230,EU,14,28,51.00,-10.00,-1.0,D-L;",       // callsign text
      "D L,Germany,230,EU,14,28,51.00,-10.00,-1.0,DL;",       // primary prefix
  };
  for (const char* line : bad) {
    // The bad line stands between two good ones, which proves that reading goes on after it.
    std::string text = std::string("OE,Austria,206,EU,15,28,47.33,-13.33,-1.0,OE;\n") + line +
                       "\nHB,Switzerland,287,EU,14,28,46.87,-8.12,-1.0,HB;\n";
    CtyFile f = parseCty(text);
    ASSERT_EQ(f.errors.size(), 1u) << line;
    EXPECT_EQ(f.errors[0].line, 2) << line;
    ASSERT_EQ(f.entities.size(), 2u) << line;
    EXPECT_EQ(f.entities[1].primary, "HB");
  }
}

}  // namespace
}  // namespace refdata
