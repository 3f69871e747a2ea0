// Every keyed field through its writer and back through GETINIVALUES into a fresh record.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/xbase/numbers.h"
#include "platform/xbase/strings.h"
#include "settings/config_reading.h"
#include "settings/settings_callbook.h"
#include "settings/settings_cat_rotor.h"
#include "settings/settings_colours.h"
#include "settings/settings_contest_grid.h"
#include "settings/settings_general.h"
#include "settings/settings_mixw.h"
#include "settings/settings_packet.h"
#include "settings/settings_paths_fonts.h"
#include "settings/settings_qsl_criteria.h"
#include "settings/settings_qso_defaults.h"
#include "settings/tests/config_fixture.h"

namespace settings {
namespace {

using xbase::Value;

// Strings that come back with their case (free text, addresses, and every path, file and port);
// every other string is written or read upper-cased.
const std::set<std::string, std::less<>> kKeepCase = {"DEF_NAM",
                                                      "DEF_QTH",
                                                      "DEF_CD_QRZ_ID",
                                                      "DEF_CD_QRZ_PW",
                                                      "DEF_QRZ_URL",
                                                      "DEF_QRZ_PROXY",
                                                      "DEF_VBEM",
                                                      "DEF_VSP",
                                                      "DEF_VSAT",
                                                      "DEF_VSATMODE",
                                                      "DEF_PR_URL",
                                                      "DEF_PR_PROXY",
                                                      "DEF_HRD_EXE",
                                                      "DEF_QSLIMG_PATH",
                                                      "DEF_LOGBK",
                                                      "DEF_BACKBMP",
                                                      "DEF_COM",
                                                      "DEF_INITDX",
                                                      "DEF_TRACEDX",
                                                      "DEF_EPPROG",
                                                      "DEF_OTPROG",
                                                      "DEF_COM1",
                                                      "DEF_ROTOR_EXE",
                                                      "DEF_BIGBOY_COM",
                                                      "DEF_PROSISTEL_COM",
                                                      "DEF_MIXW_EXE",
                                                      "DEF_RIGCTLD_HOST",
                                                      "DEF_PR_TELNET_HOST",
                                                      "DEF_PR_TELNET_LOGIN"};

// Strings cut or padded to a width when read.
const std::map<std::string, int, std::less<>> kWidths = {
    {"DEF_DXCC", 5},   {"DEF_VQRG", 16},    {"DEF_VMOD", 8},   {"DEF_VBEM", 50}, {"DEF_VERP", 7},
    {"DEF_VERPCW", 7}, {"DEF_VGRP", 7},     {"DEF_VGRPCW", 7}, {"DEF_VPWR", 4},  {"DEF_VSP", 30},
    {"DEF_VSAT", 10},  {"DEF_VSATMODE", 2}, {"DEF_VRIG", 4},   {"DEF_ULSB", 8},  {"DEF_UUSB", 8},
    {"DEF_UCW", 8},    {"DEF_UFSK", 8},     {"DEF_UAM", 8},    {"DEF_UFM", 8},   {"DEF_URTTY", 8},
    {"DEF_UPKT", 8}};

// Values that must not be the generic one: a field whose other values mean something else.
const std::map<std::string, Value, std::less<>> kSpecial = {
    {"DEF_LANGUAGE", Value(1)},  // anything else reads back as 2
    {"DEF_VSATMODE", Value("sM")},
};

// Keyed fields no writer of this store writes: set in the file by hand.
const std::set<std::string, std::less<>> kNotWritten = {"DEF_ICOM_CTRL_ADDR"};

// A non-default value for field number i, distinct from its neighbours.
Value testValue(const FieldInfo& field, int i) {
  // The special values come first because the generic ones below would not survive reading for
  // these fields.
  if (auto at = kSpecial.find(field.name); at != kSpecial.end()) return at->second;
  // The visitor receives a pointer to member, and the type of that member alone decides which kind
  // of value is made. No branch looks at the field's name, so a new field of a known type is
  // covered without any change here.
  return std::visit(
      [&](auto member) -> Value {
        using T = std::remove_cvref_t<decltype(VEL_DEFINITIONS{}.*member)>;
        if constexpr (std::same_as<T, std::string>) {
          // Lower-case letters around the number make a change of case visible: field 12 gets
          // "v12x", which comes back as "V12X" unless its name is in kKeepCase.
          return Value("v" + std::to_string(i) + "x");
        } else if constexpr (std::same_as<T, bool>) {
          return Value(true);
        } else if constexpr (std::same_as<T, double>) {
          return Value(xbase::VAL("-" + std::to_string(i) + ".345678"));
        } else if constexpr (std::same_as<T, xbase::Date>) {
          return Value(xbase::Date::fromYmd(2020, 1, 1) + i);
        } else if constexpr (std::same_as<T, std::uint8_t>) {
          // Keeps the value between 1 and 200, which fits eight bits and is never the zero of an
          // unset field. Number 200 gives 1 and number 307 gives 108, so values repeat, but not
          // between neighbours.
          return Value(i % 200 + 1);
        } else if constexpr (std::same_as<T, std::uint16_t>) {
          return Value(1000 + i);
        } else if constexpr (std::same_as<T, std::int32_t>) {
          // Negative, so that a reader or writer that drops the sign is noticed.
          return Value(-1 - i);
        } else if constexpr (std::same_as<T, std::uint32_t>) {
          // Above 2147483647, the largest signed 32-bit number, so a detour through a signed
          // integer would show. The sum is made in double, which holds it exactly, and with some
          // 300 fields it stays below 4294967295.
          return Value(4000000000.0 + i);
        } else {
          return Value();
        }
      },
      field.field);
}

// What the reader gives back for a value written.
Value expectedBack(const FieldInfo& field, const Value& written) {
  // Only strings are changed on the way; numbers, dates and logicals must come back as they were.
  // Upper-casing is applied before the width. With a width of 4, "v123x" becomes "V123X" and is
  // then cut to "V123"; with a width of 8 the same text gets three blanks at its end.
  if (!written.isString()) return written;
  std::string text =
      kKeepCase.contains(field.name) ? written.asString() : xbase::UPPER(written.asString());
  if (auto at = kWidths.find(field.name); at != kWidths.end()) text = xbase::PADR(text, at->second);
  return Value(text);
}

// Calls the writers one after another in the order listed, as a braced list guarantees, and
// returns one error code for each. A failing writer does not stop the ones after it, so callers
// must look at the whole list. The folders and names passed as literals are not part of the
// record; the round-trip test looks for several of them afterwards. A new section writer has to be
// added here, or its fields come back with their defaults and fail the comparison.
std::vector<std::error_code> writeEverySection(const VEL_DEFINITIONS& record) {
  return {PUTINIGENERAL("C:\\Logs\\", "mylog", record),
          PUTINISHELL(record),
          PUTINIBACKUPPATH(record),
          PUTINICB("D:\\racb\\", "e:\\hamcall\\", record),
          PUTINIQSLMGR("C:\\Mgr\\", record),
          PUTINIPFCOPY(record),
          PUTINIVORBES(record),
          PUTINISEARCHES({}, {}, record),
          PUTINIVARIOUS(record),
          PUTINIQSL_CRITERIA(record),
          PUTINIPACKET(std::nullopt, {}, record),
          PUTINIPACKETTCP(record),
          PUTINICAT(record),
          PUTINIROTOR(record),
          PUTINIMIXW(record),
          PUTIFVALUES(record),
          PUTELVALUES(record),
          PUTINICONTEST(record),
          PUTINISTATISTIC(record),
          PUTINIQSLIMAGE(record),
          PUTINIBROWSER(record)};
}

class RoundTripTest : public testing::ConfigTest {};

TEST_F(RoundTripTest, RecordHasEveryFieldOnce) {
  std::set<std::string_view> names;
  // insert reports false in second when the name is already there, so a field listed twice fails
  // here.
  for (const FieldInfo& field : settingsFields()) EXPECT_TRUE(names.insert(field.name).second);
  // Six fields of the record have no key in the configuration. Both counts must be adjusted when a
  // field is added or removed.
  EXPECT_EQ(settingsFields().size(), 313u);
  EXPECT_EQ(keyedSettingsFields().size(), 307u);
  // The lookup ignores case and gives a null pointer for an unknown name.
  EXPECT_EQ(findSettingsField("def_call")->name, "DEF_CALL");
  EXPECT_EQ(findSettingsField("DEF_NOTHING"), nullptr);
}

TEST_F(RoundTripTest, EveryKeyedFieldReadsBackWhatItsWriterWrote) {
  VEL_DEFINITIONS written;
  std::map<std::string_view, Value> values;
  int i = 0;
  for (const FieldInfo& field : keyedSettingsFields()) {
    // Counting starts at 1, and the value is kept by field name because the second loop has to
    // work out from it what the reader should return.
    values[field.name] = testValue(field, ++i);
    setField(written, field, values[field.name]);
  }
  // Stops at the first failed write, since comparing fields after that would only produce
  // follow-up errors.
  for (std::error_code ec : writeEverySection(written)) ASSERT_FALSE(ec) << ec.message();

  VEL_DEFINITIONS read;
  // The returned error code converts to true on failure, so ASSERT_FALSE means the read succeeded.
  // The record is a new one, so a value can't be left over from the writing side.
  ASSERT_FALSE(GETINIVALUES(read));
  for (const FieldInfo& field : keyedSettingsFields()) {
    if (kNotWritten.contains(field.name)) continue;
    Value expected = expectedBack(field, values[field.name]);
    Value actual = getField(read, field);
    // The type is compared as well as the value, so that a field read back as another kind of
    // value fails even where the two would count as equal.
    EXPECT_TRUE(actual.type() == expected.type() && actual == expected)
        << field.name << ": wrote " << values[field.name] << ", read " << actual;
  }
  EXPECT_EQ(read.DEF_ICOM_CTRL_ADDR, kDefaultIcomControllerAddress);  // never written
  EXPECT_EQ(logFolder(), "C:\\Logs\\");
  EXPECT_EQ(logName(), "mylog");
  // The two callbook and manager folders are not fields of the record; after reading they are
  // found in the global store.
  EXPECT_EQ(framework::GETGLOBAL(xbase::Symbol("GCCD1_PATH")), Value("e:\\hamcall\\"));
  EXPECT_EQ(framework::GETGLOBAL(xbase::Symbol("GCQSLMGR_PATH")), Value("C:\\Mgr\\"));
  // The password went to the owner-only secrets file, not into the configuration.
  EXPECT_EQ(configText().find(written.DEF_CD_QRZ_PW), std::string::npos);
  // The key must be missing too, not just its value: an empty entry left in the configuration
  // would also fail.
  EXPECT_EQ(configText().find("callbook_qrz_password"), std::string::npos);
  struct stat info {};
  ASSERT_EQ(::stat(secretsPath().c_str(), &info), 0);
  // The mask removes the file-type bits that stat returns together with the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// On Linux a file name or a port spelled in other letters is another file: the store keeps them
// as given, in the file and back, while names kept for comparison are still upper-cased.
TEST_F(RoundTripTest, PathsAndPortsKeepTheirCaseInTheFileAndBack) {
  // Mixed case in every path makes a change in either direction visible. The lower-case callsign
  // is the opposite case, a name that must come back upper-cased.
  VEL_DEFINITIONS written;
  written.DEF_CALL = "dl1abc";
  written.DEF_COM1 = "/dev/ttyUSB0";
  written.DEF_COM = "/dev/serial/by-id/usb-TNC_Pi-if00";
  written.DEF_BIGBOY_COM = "/dev/ttyACM1";
  written.DEF_ROTOR_EXE = "/opt/Rotor/ArsWin.exe";
  written.DEF_BACKBMP = "/home/op/Pictures/Shack.bmp";
  written.DEF_LOGBK = "/media/op/Backup/";
  // Only the writers whose sections hold the fields set above are run; the log folder and name go
  // in as arguments.
  for (std::error_code ec :
       {PUTINIGENERAL("/home/op/Logs/", "Contest2024", written), PUTINISHELL(written),
        PUTINIBACKUPPATH(written), PUTINIPACKET(std::nullopt, {}, written), PUTINICAT(written),
        PUTINIROTOR(written)})
    ASSERT_FALSE(ec) << ec.message();
  // Looks at the raw text, because a reader and a writer that both changed the case would still
  // agree with each other. The fields without a line here are checked only by reading them back.
  for (const char* line :
       {"Logfile_Path=/home/op/Logs/", "Logfile_name=Contest2024", "CatCom=/dev/ttyUSB0",
        "BigBoyCom=/dev/ttyACM1", "RotorExe=/opt/Rotor/ArsWin.exe", "ownCallsign=DL1ABC"})
    EXPECT_NE(configText().find(line), std::string::npos) << line;

  VEL_DEFINITIONS read;
  ASSERT_FALSE(GETINIVALUES(read));
  EXPECT_EQ(logFolder(), "/home/op/Logs/");
  EXPECT_EQ(logName(), "Contest2024");
  EXPECT_EQ(read.DEF_COM1, written.DEF_COM1);
  EXPECT_EQ(read.DEF_COM, written.DEF_COM);
  EXPECT_EQ(read.DEF_BIGBOY_COM, written.DEF_BIGBOY_COM);
  EXPECT_EQ(read.DEF_ROTOR_EXE, written.DEF_ROTOR_EXE);
  EXPECT_EQ(read.DEF_BACKBMP, written.DEF_BACKBMP);
  EXPECT_EQ(read.DEF_LOGBK, written.DEF_LOGBK);
  EXPECT_EQ(read.DEF_CALL, "DL1ABC");
}

// The same configuration with other case in every section and key name reads the same record.
TEST_F(RoundTripTest, NamesMatchWithoutRegardToCase) {
  // Fills every keyed field, so that each key and section the writers produce takes part in the
  // change of case below.
  VEL_DEFINITIONS written;
  int i = 0;
  for (const FieldInfo& field : keyedSettingsFields())
    setField(written, field, testValue(field, ++i));
  for (std::error_code ec : writeEverySection(written)) ASSERT_FALSE(ec);
  // The reference is the record as read, not as written. Upper-casing and fixed widths have then
  // been applied on both sides, and only the spelling of the names differs.
  VEL_DEFINITIONS asWritten;
  GETINIVALUES(asWritten);

  std::string text = configText(), changed;
  std::size_t start = 0;
  // Goes through the text line by line, keeping each newline with its line. It relies on the last
  // line ending in a newline too, because start moves to the character behind it.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start + 1);
    std::size_t eq = line.find('=');
    // A section line is upper-cased whole, while a key line is lower-cased only up to the equals
    // sign: "CatCom=/dev/ttyUSB0" becomes "catcom=/dev/ttyUSB0". The value must stay as it is,
    // since paths keep their case. Lines of neither kind are copied.
    if (line.starts_with("["))
      line = xbase::UPPER(line);
    else if (eq != std::string::npos)
      line = xbase::LOWER(line.substr(0, eq)) + line.substr(eq);
    changed += line;
    start = end + 1;
  }
  // Without a real difference between the two texts the comparison below would prove nothing.
  ASSERT_NE(changed, text);
  writeConfig(changed);
  VEL_DEFINITIONS reread;
  GETINIVALUES(reread);
  // Runs over the fields without a key as well, and compares them as printed text.
  for (const FieldInfo& field : settingsFields())
    EXPECT_EQ(::testing::PrintToString(getField(reread, field)),
              ::testing::PrintToString(getField(asWritten, field)))
        << field.name;
}

}  // namespace
}  // namespace settings
