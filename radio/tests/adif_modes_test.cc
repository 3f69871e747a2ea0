#include "radio/adif_modes.h"

#include <gtest/gtest.h>

namespace radio {
namespace {

TEST(AdifModes, SubmodesBelongToTheirMode) {
  const struct {
    const char* submode;
    const char* mode;
  } cases[] = {{"FT4", "MFSK"},
               {"ft4", "MFSK"},
               {" JS8 ", "MFSK"},
               {"Q65", "MFSK"},
               {"PSK31", "PSK"},
               {"QPSK63", "PSK"},
               {"SIM31", "PSK"},
               {"USB", "SSB"},
               {"PCW", "CW"},
               {"ASCI", "RTTY"},
               {"JT65B", "JT65"},
               {"DMR", "DIGITALVOICE"},
               {"OLIVIA 8/250", "OLIVIA"},
               {"FT8", ""},
               {"CW", ""},
               {"MFSK", ""},
               {"", ""},
               {"XYZ", ""}};
  for (const auto& c : cases) EXPECT_EQ(adifModeOfSubmode(c.submode), c.mode) << c.submode;
}

TEST(AdifModes, PairsBothWays) {
  EXPECT_EQ(adifModePair("FT4").mode, "MFSK");
  EXPECT_EQ(adifModePair("FT4").submode, "FT4");
  EXPECT_EQ(adifModePair("FT8").mode, "FT8");
  EXPECT_EQ(adifModePair("FT8").submode, "");
  EXPECT_EQ(adifModePair("SSB ").mode, "SSB");
  // A mode the log's eight characters cut goes out whole.
  EXPECT_EQ(adifModePair("DIGITALV").mode, "DIGITALVOICE");
  EXPECT_EQ(adifModePair("DIGITALV").submode, "");
  EXPECT_EQ(adifModePair("DIGI").mode, "DIGI");
  EXPECT_EQ(adifModePair("CONTESTI").mode, "CONTESTI");
  // The names of the award mode groups and of a transceiver's modes that ADIF calls otherwise.
  const struct {
    const char* log;
    const char* mode;
  } others[] = {{"J3E", "SSB"},   {"a3e", "AM"},     {"F3E", "FM"},   {"A1A", "CW"},
                {"F2A", "CW"},    {"J2B", "RTTY"},   {"FSK", "RTTY"}, {"BPSK", "PSK"},
                {"AMTOR", "TOR"}, {"PACTOR", "PAC"}, {"SAT", "SAT"}};
  for (const auto& o : others) {
    EXPECT_EQ(adifModePair(o.log).mode, o.mode) << o.log;
    EXPECT_EQ(adifModePair(o.log).submode, "") << o.log;
  }
  EXPECT_EQ(logModeOf("MFSK", "FT4"), "FT4");
  EXPECT_EQ(logModeOf("mfsk", ""), "MFSK");
  EXPECT_TRUE(isAdifMode("MFSK"));
  EXPECT_TRUE(isAdifMode("ft8"));
  EXPECT_FALSE(isAdifMode("FT4"));
}

}  // namespace
}  // namespace radio
