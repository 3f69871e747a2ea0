// The Yaesu five-byte blocks as plain functions, a table of cases per model: status requests
// and lengths, mode bytes both ways, frequency digits and blocks, the S-meter and the check.
#include "station/cat/yaesu_byte.h"

#include <gtest/gtest.h>

#include <vector>

#include "station/testing/cat_settings.h"
#include "station/testing/simulated_yaesu_byte.h"

namespace station::cat {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string hex(std::string_view bytes) {
  return testing::SimulatedLine::hex(bytes);
}

Bytes bytesOf(std::string_view s) {
  return {s.begin(), s.end()};
}

settings::VEL_DEFINITIONS yaesuSettings(std::int32_t model) {
  settings::VEL_DEFINITIONS d = testing::withModeTexts();
  d.DEF_ADDR = model;
  d.DEF_SMETER = true;
  d.DEF_SM9 = 9;
  d.DEF_SM60 = 15;
  d.DEF_UQRG = 0;
  return d;
}

TEST(YaesuByteTest, StatusBlocksOfEveryModelGiveModeAndFrequency) {
  struct Case {
    std::int32_t model;
    const char* request;
    int length;
    std::uint8_t modeByte;
    CatMode mode;
    const char* entry;  // at precision 0
  };
  const Case cases[] = {
      {747, "00 00 00 00 10", 345, 0x08, CatMode::kUsb, "14.074"},
      {757, "00 00 00 00 10", 75, 0x03, CatMode::kCw, "14.0740"},
      {767, "00 00 00 00 00", 86, 0x0B, CatMode::kAm, "14.0740"},  // low 3 bits
      {840, "00 00 00 02 10", 19, 0x05, CatMode::kRtty, "14.074"},
      {890, "00 00 00 02 10", 19, 0x06, CatMode::kPkt, "14.074"},
      {900, "00 00 00 02 10", 19, 0x00, CatMode::kLsb, "14.074"},
      {920, "00 00 00 02 10", 28, 0x00, CatMode::kUsb, "14.074"},
      {990, "00 00 00 00 10", 1492, 0x04, CatMode::kFm, "14.074"},
      {1000, "00 00 00 00 10", 1636, 0x02, CatMode::kCw, "14.074"},
      {1001, "00 00 00 02 10", 16, 0x0B, CatMode::kAm, "14.074"},
      {7100, "00 00 00 00 10", 32, 0x18, CatMode::kFm, "14.0740"},
      {847, "00 00 00 00 03", 5, 0x0A, CatMode::kPkt, "14.0740"},
      {817, "00 00 00 00 03", 5, 0x01, CatMode::kUsb, "14.0740"},
      {857, "00 00 00 00 03", 5, 0x0C, CatMode::kPkt, "14.0740"},
      {897, "00 00 00 00 03", 5, 0x04, CatMode::kAm, "14.0740"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    const YaesuModel* m = yaesuModel(c.model);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(hex(yaesuStatusRequest(*m)), c.request);
    EXPECT_EQ(m->statusLength, c.length);
    testing::SimulatedYaesuByte rig(c.model);
    rig.mode = c.modeByte;
    const CatReading r = CHECKYAESU(bytesOf(rig.status()), "", yaesuSettings(c.model));
    EXPECT_EQ(r.mode, c.mode);
    EXPECT_EQ(r.qrg ? r.qrg->entry : "", std::string(c.entry));
    EXPECT_EQ(r.order, DeliveryOrder::kManualFirst);
  }
  EXPECT_EQ(yaesuModel(450), nullptr);
  EXPECT_EQ(yaesuModel(0), nullptr);
}

TEST(YaesuByteTest, FrequencyDigitsOfCountsAndBcd) {
  // 817 at 14.074: the block of the radio reads 14.0740 at precision 0, USB.
  const settings::VEL_DEFINITIONS d = yaesuSettings(817);
  const CatReading r = CHECKYAESU(Bytes{0x01, 0x40, 0x74, 0x00, 0x01}, "", d);
  ASSERT_TRUE(r.qrg);
  EXPECT_EQ(r.qrg->entry, "14.0740");
  EXPECT_EQ(r.qrg->manual, "0014.07400");
  EXPECT_EQ(r.mode, CatMode::kUsb);
  // 920 divides its count by 10, 1001 by 16, 7100 multiplies by 5 and divides by 40.
  Bytes s920(28, 0), s1001(16, 0), s7100(32, 0);
  for (auto [status, value] :
       {std::pair{&s920, 14'074'000LL}, {&s1001, 1'407'400LL * 16}, {&s7100, 1'407'400LL * 8}})
    for (int i = 0; i < 4; ++i) (*status)[1 + i] = std::uint8_t(value >> (24 - 8 * i));
  EXPECT_EQ(yaesuQrgDigits(*yaesuModel(920), s920), "14074000");
  EXPECT_EQ(yaesuQrgDigits(*yaesuModel(1001), s1001), "14074000");
  EXPECT_EQ(yaesuQrgDigits(*yaesuModel(7100), s7100), "01407400");
  // A BCD digit that is not decimal, or a block too short, gives none.
  EXPECT_EQ(yaesuQrgDigits(*yaesuModel(817), Bytes{0x01, 0x4A, 0x74, 0x00, 0x01}), "");
  EXPECT_EQ(yaesuQrgDigits(*yaesuModel(767), Bytes(40, 0)), "");
}

TEST(YaesuByteTest, ModeBytesSentByModelColumn) {
  struct Case {
    std::int32_t model;
    std::vector<int> codes;  // LSB, USB, CW, AM, FM, RTTY, PKT
  };
  const Case cases[] = {
      {757, {0x00, 0x01, 0x02, 0x04, 0x05, 0x09, 0x0A}},
      {767, {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x0A}},
      {847, {0x00, 0x01, 0x02, 0x04, 0x08, 0x09, 0x0A}},
      {817, {0x00, 0x01, 0x02, 0x04, 0x08, 0x09, 0x0C}},
      {897, {0x00, 0x01, 0x02, 0x04, 0x08, 0x09, 0x0C}},
      {7100, {0x00, 0x01, 0x02, 0x04, 0x06, 0x05, 0x05}},
      {1000, {0x00, 0x01, 0x02, 0x04, 0x06, 0x09, 0x0A}},
  };
  const CatMode modes[] = {CatMode::kLsb, CatMode::kUsb,  CatMode::kCw, CatMode::kAm,
                           CatMode::kFm,  CatMode::kRtty, CatMode::kPkt};
  for (const Case& c : cases)
    for (std::size_t i = 0; i < std::size(modes); ++i)
      EXPECT_EQ(yaesuModeCode(c.model, modes[i]), c.codes[i]) << c.model << " " << i;
  const settings::VEL_DEFINITIONS d = yaesuSettings(767);
  EXPECT_EQ(XLT_MODE_YAESU("SSB", "7.1", d), 0x10);
  EXPECT_EQ(XLT_MODE_YAESU("DIGI", "14.1", d), 0x0A);
  EXPECT_EQ(XLT_MODE_YAESU("FT8", "14.1", d), std::nullopt);
  EXPECT_EQ(hex(yaesuModeBlock(767, 0x12)), "00 00 00 12 0A");
  EXPECT_EQ(hex(yaesuModeBlock(817, 0x0C)), "0C 00 00 00 07");
  EXPECT_EQ(hex(yaesuModeBlock(1000, 0x02)), "00 00 00 02 0C");
}

TEST(YaesuByteTest, FrequencyBlocks) {
  struct Case {
    std::int32_t model;
    std::int64_t hz;
    const char* block;  // "" nothing fits
  };
  const Case cases[] = {
      {817, 14'074'000, "01 40 74 00 01"},
      {897, 7'050'000, "00 70 50 00 01"},
      {1000, 7'050'000, "00 50 70 00 0A"},
      {767, 7'050'000, "00 50 70 00 08"},
      {847, 430'125'000, "43 01 25 00 01"},
      {817, 1'000'000'000, ""},
      {817, -10, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    const auto b = yaesuQrgBlock(c.model, c.hz);
    EXPECT_EQ(b ? hex(*b) : "", c.block);
  }
}

TEST(YaesuByteTest, SmeterAnswersByModel) {
  EXPECT_EQ(GETSMETERYAESU(817, Bytes{0xF7}), 7);   // low 4 bits
  EXPECT_EQ(GETSMETERYAESU(847, Bytes{0xF7}), 23);  // low 5 bits
  EXPECT_EQ(GETSMETERYAESU(1000, Bytes{0xF7, 0, 0, 0, 0}), 0xF7);
  EXPECT_EQ(GETSMETERYAESU(7100, Bytes{0, 0, 0, 80, 0, 0, 0, 0, 0}), 120);
  EXPECT_EQ(GETSMETERYAESU(7100, Bytes{0, 0, 0, 230, 0, 0, 0, 0, 0}), 0);  // above 200
  // A one-byte answer of the 817 is a report, not a status block; an unknown model reports
  // nothing at all.
  EXPECT_EQ(CHECKYAESU(Bytes{0x0C}, "USB     ", yaesuSettings(817)).report, "59+30  ");
  EXPECT_EQ(CHECKYAESU(Bytes(5, 0x05), "USB     ", yaesuSettings(1000)).report, "55     ");
  EXPECT_TRUE(CHECKYAESU(Bytes{0x0C}, "USB     ", yaesuSettings(450)).empty());
  EXPECT_TRUE(CHECKYAESU(Bytes(7, 0), "USB     ", yaesuSettings(817)).empty());
}

}  // namespace
}  // namespace station::cat
