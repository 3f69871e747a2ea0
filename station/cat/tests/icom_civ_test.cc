// The Icom CI-V frames as plain functions: addresses, frequency bytes both ways, mode bytes,
// the S-meter and the answer check.
#include "station/cat/icom_civ.h"

#include <gtest/gtest.h>

#include <vector>

#include "station/testing/cat_settings.h"
#include "station/testing/simulated_icom.h"

namespace station::cat {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Goes through the simulator's formatter, so a frame can be compared with readable text such as
// "FE FE 5C" and a failure prints bytes a maintainer can check by eye.
std::string hex(std::string_view bytes) {
  return testing::SimulatedIcom::hex(bytes);
}

// S9 at 100 and S9+60 at 220 leave 120 raw steps for 60 dB, so two steps make one dB. The S-meter
// expectation further down depends on these numbers: changing either limit changes its report.
settings::VEL_DEFINITIONS icomSettings() {
  settings::VEL_DEFINITIONS d = testing::withModeTexts();
  d.DEF_ADDR = 0x5C;
  d.DEF_SMETER = true;
  d.DEF_SM9 = 100;
  d.DEF_SM60 = 220;
  return d;
}

TEST(IcomCivTest, AddressesAndRequestFrames) {
  settings::VEL_DEFINITIONS d = icomSettings();
  // The values sit on the edge of the accepted range: 0xE9 is still used as configured, while 0xEA
  // and the unset 0 both fall back to 0xE0.
  for (auto [configured, used] : {std::pair{0, 0xE0}, {0xE9, 0xE9}, {0xEA, 0xE0}, {0xE3, 0xE3}}) {
    d.DEF_ICOM_CTRL_ADDR = static_cast<std::uint8_t>(configured);
    EXPECT_EQ(civAddresses(d).controller, used) << configured;
  }
  // The frame puts the receiver before the sender, so an answer carries the two addresses the
  // other way round. Two FE bytes open it and FD closes it.
  EXPECT_EQ(hex(civFrame({0x5C, 0xE0}, "\x15\x02")), "FE FE 5C E0 15 02 FD");
}

// Two decimal digits go into each byte, the lowest pair first. 14'074'000 Hz is 00 14 07 40 00 as
// ten digits, which is sent reversed as 00 40 07 14 00. The four-byte form leaves out the highest
// pair.
TEST(IcomCivTest, FrequencyBytesSent) {
  struct Case {
    // Ten digits go beyond 32 bits, and the limit cases need 10'000'000'000, the first value with
    // eleven.
    std::int64_t hz;
    bool four;
    const char* bytes;  // "" when nothing fits
  };
  const Case cases[] = {
      {7'050'000, false, "00 00 05 07 00"},
      {14'074'000, false, "00 40 07 14 00"},
      {14'074'123, false, "20 41 07 14 00"},  // the 1 Hz digit goes as 0
      {1'296'200'000, false, "00 00 20 96 12"},
      {7'050'000, true, "00 00 05 07"},
      {9'999'999'999, false, "90 99 99 99 99"},
      {10'000'000'000, false, ""},
      {-1'000, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hz);
    const auto bytes = civQrgBytes(c.hz, c.four);
    // A refused frequency is turned into "" so that one text column covers both outcomes; bytes
    // that were produced never format to an empty text.
    EXPECT_EQ(bytes ? hex(*bytes) : "", c.bytes);
  }
}

// Decoding maps several codes to one mode, so the way back has to choose: 0x03 and 0x07 both read
// as CW but CW is sent as 0x03, and likewise RTTY goes as 0x04 and FM as 0x05.
TEST(IcomCivTest, ModeBytesBothWays) {
  const settings::VEL_DEFINITIONS d = icomSettings();
  const std::pair<int, std::optional<CatMode>> decoded[] = {
      {0x00, CatMode::kLsb}, {0x01, CatMode::kUsb},  {0x02, CatMode::kAm},   {0x03, CatMode::kCw},
      {0x07, CatMode::kCw},  {0x04, CatMode::kRtty}, {0x08, CatMode::kRtty}, {0x05, CatMode::kFm},
      {0x06, CatMode::kFm},  {0x17, std::nullopt},
  };
  for (auto [code, mode] : decoded) EXPECT_EQ(civMode(static_cast<std::uint8_t>(code)), mode);
  // LSB has the code 0x00, so zero is a real answer here and a mode without translation must come
  // back as nullopt. SSB gives LSB at 7.1 and USB at 14.2, since the sideband follows the
  // frequency.
  EXPECT_EQ(XLT_MODE_ICOM("SSB", "7.1", d), 0x00);
  EXPECT_EQ(XLT_MODE_ICOM("SSB", "14.2", d), 0x01);
  EXPECT_EQ(XLT_MODE_ICOM("AM", "7.1", d), 0x02);
  EXPECT_EQ(XLT_MODE_ICOM("CW      ", "7.1", d), 0x03);
  EXPECT_EQ(XLT_MODE_ICOM("RTTY", "7.1", d), 0x04);
  EXPECT_EQ(XLT_MODE_ICOM("FM", "145", d), 0x05);
  EXPECT_EQ(XLT_MODE_ICOM("FT8", "14.074", d), std::nullopt);
}

// Each half byte is one decimal digit, so 0x01 0x20 reads as 0120, which is 120 and not 288.
TEST(IcomCivTest, SmeterBytesReadAsDecimalDigits) {
  EXPECT_EQ(civSmeter(0x01, 0x20), 120);
  EXPECT_EQ(civSmeter(0x00, 0x00), 0);
  EXPECT_EQ(civSmeter(0x02, 0x55), 255);
  EXPECT_EQ(civSmeter(0x09, 0x99), 255);  // a byte at most
  EXPECT_EQ(civSmeter(0x01, 0xA0), 1);    // up to the first digit that is not decimal
}

// A frame must come from the configured transceiver and be meant for this controller or for
// everyone (0x00). The echo fails on its sender, 0xE0, and the frame to 0xE1 on its receiver.
TEST(IcomCivTest, AnswerCheckByLengthFromTheTransceiverOnly) {
  struct Case {
    const char* name;
    Bytes answer;
    std::int32_t address;
    std::optional<CatMode> mode;
    const char* entry;   // "" no frequency
    const char* report;  // "" no report
  };
  const Case cases[] = {
      {"mode answer", {0xFE, 0xFE, 0xE0, 0x5C, 0x04, 0x01, 0xFD}, 0x5C, CatMode::kUsb, "", ""},
      {"mode with filter",
       {0xFE, 0xFE, 0xE0, 0x5C, 0x04, 0x01, 0x02, 0xFD},
       0x5C,
       CatMode::kUsb,
       "",
       ""},
      {"transceive mode", {0xFE, 0xFE, 0x00, 0x5C, 0x01, 0x03, 0xFD}, 0x5C, CatMode::kCw, "", ""},
      {"unknown mode byte", {0xFE, 0xFE, 0xE0, 0x5C, 0x04, 0x17, 0xFD}, 0x5C, std::nullopt, "", ""},
      {"7 bytes of another command",
       {0xFE, 0xFE, 0xE0, 0x5C, 0x03, 0x01, 0xFD},
       0x5C,
       std::nullopt,
       "",
       ""},
      {"echo", {0xFE, 0xFE, 0x5C, 0xE0, 0x03, 0xFD}, 0x5C, std::nullopt, "", ""},
      {"frequency answer",
       {0xFE, 0xFE, 0xE0, 0x5C, 0x03, 0x00, 0x40, 0x07, 0x14, 0x00, 0xFD},
       0x5C,
       std::nullopt,
       "14.074",
       ""},
      {"transceive frequency",
       {0xFE, 0xFE, 0x00, 0x5C, 0x00, 0x00, 0x50, 0x03, 0x07, 0x00, 0xFD},
       0x5C,
       std::nullopt,
       "7.035",
       ""},
      {"four-byte transceiver",
       {0xFE, 0xFE, 0xE0, 0x04, 0x03, 0x00, 0x40, 0x07, 0x14, 0xFD},
       4,
       std::nullopt,
       "14.074",
       ""},
      {"digits that are not decimal",
       {0xFE, 0xFE, 0xE0, 0x5C, 0x03, 0x00, 0x4A, 0x07, 0x14, 0x00, 0xFD},
       0x5C,
       std::nullopt,
       "",
       ""},
      {"S-meter",
       {0xFE, 0xFE, 0xE0, 0x5C, 0x15, 0x02, 0x01, 0x20, 0xFD},
       0x5C,
       std::nullopt,
       "",
       "59+10  "},
      {"a second transceiver on the line",
       {0xFE, 0xFE, 0x00, 0x5E, 0x00, 0x00, 0x50, 0x03, 0x07, 0x00, 0xFD},
       0x5C,
       std::nullopt,
       "",
       ""},
      {"an answer for another controller",
       {0xFE, 0xFE, 0xE1, 0x5C, 0x04, 0x01, 0xFD},
       0x5C,
       std::nullopt,
       "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings::VEL_DEFINITIONS d = icomSettings();
    // Address 4 also changes the layout: its frequency has four bytes, so the whole answer is 10
    // bytes long instead of 11.
    d.DEF_ADDR = c.address;
    // The phone mode keeps the report at two digits. Raw 120 is 20 steps above S9, which makes 10
    // dB and "59+10", padded to seven characters.
    const CatReading r = CHECKICOM(c.answer, "USB     ", d);
    EXPECT_EQ(r.mode, c.mode);
    EXPECT_EQ(r.qrg ? r.qrg->entry : "", std::string(c.entry));
    EXPECT_EQ(r.report.value_or(""), c.report);
  }
  // An S-meter that is not wanted is ignored.
  settings::VEL_DEFINITIONS d = icomSettings();
  // With the S9+60 value below the S9 value there is no usable scale, so the same frame that gave
  // a report above now yields an empty reading.
  d.DEF_SM60 = 0;
  EXPECT_TRUE(
      CHECKICOM(Bytes{0xFE, 0xFE, 0xE0, 0x5C, 0x15, 0x02, 0x01, 0x20, 0xFD}, "", d).empty());
}

}  // namespace
}  // namespace station::cat
