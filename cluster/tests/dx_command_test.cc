// The DX message's frequency text and cluster command.
#include "cluster/dx_command.h"

#include <gtest/gtest.h>

namespace cluster {
namespace {

TEST(DxCommandTest, FrequencyInKhz) {
  struct {
    const char* mhz;
    const char* khz;
  } cases[] = {
      {"14.025", "14025.00"},
      {"3.5", "3500.00"},
      {"14.0255", "14025.50"},
      {"7010", "7010"},
      {"  21.3", "21300.00"},
      {"1296.1", "1296100.00"},
      {"10368.1", "10368100.0"},  // too long for the conversion: cut to ten
      {"", ""},
      {"14.", "14000.00"},
  };
  for (const auto& c : cases) EXPECT_EQ(dxFrequencyKhz(c.mhz), c.khz) << c.mhz;
}

TEST(DxCommandTest, CommandLine) {
  EXPECT_EQ(dxCommand(" VP8XYZ ", "14025.00", " up 5 "), "DX VP8XYZ 14025.00 up 5\r");
  EXPECT_EQ(dxCommand("VP8XYZ", "14025.", ""), "DX VP8XYZ 14025 \r");
  EXPECT_EQ(dxCommand("", "", ""), "DX   \r");
}

}  // namespace
}  // namespace cluster
