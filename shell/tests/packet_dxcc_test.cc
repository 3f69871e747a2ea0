#include "shell/packet_dxcc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/index_progress.h"
#include "data/log_convert.h"
#include "data/log_location.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/process.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"

namespace shell {
namespace {

using os::testing::ScratchFolder;
using xbase::Value;

struct Qso {
  const char* dxcc;
  int band;
  const char* mode;
  const char* eqsl = "";
};

class PacketDxccTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = os::programFolder();
    os::setProgramFolder(program_.str());
    std::filesystem::copy_file(std::string(VELMAR_SOURCE_DIR) + "/resources/velfreq.ini",
                               program_ / "velfreq.ini");
    radio::velBands().CREATESTANDARDBANDSARRAY();
    data::setLogLocation(logs_.str() + "/", "MYLOG");
  }
  void TearDown() override { os::setProgramFolder(previous_); }

  void makeLog(const std::vector<Qso>& qsos) {
    const std::vector<table::FieldSpec> fields = data::currentLogLayout();
    ASSERT_TRUE(table::createTable(logs_ / "MYLOG.DBF", fields));
    table::WorkArea log;
    log.use(logs_ / "MYLOG.DBF", {}, {.shared = false});
    for (const Qso& q : qsos) {
      log.append();
      log.fieldPut("DXCC", Value(q.dxcc));
      log.fieldPut("BAND", Value(q.band));
      log.fieldPut("MODE", Value(q.mode));
      log.fieldPut("EQSL", Value(q.eqsl));
    }
  }

  void makeLa2(const std::vector<std::pair<const char*, const char*>>& pairs) {
    ASSERT_TRUE(table::createTable(program_ / "la2.dbf", {{"DXCC", 'C', 5, 0},
                                                          {"ADD_DXCC", 'C', 5, 0},
                                                          {"FROM_DATE", 'D', 8, 0},
                                                          {"TO_DATE", 'D', 8, 0}}));
    table::WorkArea la2;
    la2.use(program_ / "la2.dbf", {}, {.shared = false});
    for (auto [main, added] : pairs) {
      la2.append();
      la2.fieldPut("DXCC", Value(main));
      la2.fieldPut("ADD_DXCC", Value(added));
    }
  }

  // DXCC -> field name -> value, of every record left in the file.
  std::map<std::string, std::map<std::string, std::string>> status() {
    std::map<std::string, std::map<std::string, std::string>> out;
    table::WorkArea pack;
    pack.use(program_ / "PACKDXCC.DBF");
    for (std::uint32_t r = 1; r <= pack.lastRec(); ++r) {
      pack.goTo(r);
      auto& row = out[xbase::RTRIM(pack.fieldGet(1).asString())];
      for (int f = 2; f <= pack.fcount(); ++f) {
        const std::string value = pack.fieldGet(f).asString();
        if (value != "  ") row[pack.fieldName(f)] = value;
      }
    }
    return out;
  }

  ScratchFolder program_, logs_;
  std::string previous_;
  xbase::ErrorRecorder errors_;
};

using Fields = std::map<std::string, std::string>;

TEST_F(PacketDxccTest, EmptyLogGivesTheBandFieldsAndNoRecords) {
  makeLog({});
  EXPECT_TRUE(CREATEPACKETDXCC(nullptr, false));
  table::WorkArea pack;
  pack.use(program_ / "PACKDXCC.DBF");
  std::vector<std::string> names;
  for (int f = 1; f <= pack.fcount(); ++f) names.push_back(pack.fieldName(f));
  ASSERT_EQ(names.size(), radio::velBands().GETACTIVEBANDS().size() + 1);
  EXPECT_EQ(names[0], "DXCC");
  EXPECT_EQ(names[1], "B220");
  EXPECT_EQ(names[2], "B630");
  EXPECT_EQ(pack.fieldInfo(2)->width, 2u);
  EXPECT_EQ(pack.lastRec(), 0u);
  EXPECT_TRUE(os::fileExists(program_ / "PackDXCC.CDX"));
  EXPECT_TRUE(errors_.empty()) << errors_.summary();
}

TEST_F(PacketDxccTest, BuildMergesModeBitsPerEntityAndBand) {
  makeLog({{"DL   ", 20, "CW", "E"},
           {"DL   ", 20, "SSB"},
           {"DL   ", 2, "FM"},
           {"DL   ", 40, "CW"},
           {"DL   ", 40, "CW"},  // a second CW QSO leaves one CW bit
           {"DL   ", 80, "PACTOR"},
           {"DL   ", 99, "CW"},  // a band outside the table
           {"     ", 20, "CW"},
           {"EA8  ", 0, "CW"},
           {"DL   ", 15, "RTTY", "R"},
           {"DL   ", 15, "RTTY", "R"},
           {"DL   ", 30, " CW  "}});
  std::vector<data::ProgressReport> reports;
  data::ProgressObserverGuard observer(
      [&](const data::ProgressReport& r) { reports.push_back(r); });
  EXPECT_TRUE(CREATEPACKETDXCC(nullptr, false));
  EXPECT_EQ(status(), (std::map<std::string, Fields>{{"DL",
                                                      {{"B20", "13"},
                                                       {"B2", "02"},
                                                       {"B40", "01"},
                                                       {"B80", "00"},
                                                       {"B15", "44"},
                                                       {"B30", "01"}}},
                                                     {"EA8", {}}}));
  // The work index, then the scan: every log record moves the bar, skipped ones included.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].caption, "Index file for Packet");
  EXPECT_EQ(reports[0].text, "Index file 1 of 1");
  EXPECT_EQ(reports[1].count, 12u);
  EXPECT_EQ(reports[1].total, 12u);
  EXPECT_TRUE(os::fileExists(program_ / "velpkdxc.cdx"));
  EXPECT_TRUE(errors_.empty()) << errors_.summary();
}

TEST_F(PacketDxccTest, AdditionalCodesAreCreditedToTheirMainCode) {
  makeLog(
      {{"I    ", 20, "CW"}, {"IT9  ", 20, "SSB", "E"}, {"IT9  ", 40, "CW"}, {"JX   ", 6, "CW"}});
  makeLa2({{"I    ", "IT9  "}, {"JW   ", "JX   "}, {"OH   ", "OH0  "}});
  EXPECT_TRUE(CREATEPACKETDXCC(nullptr, true));
  auto s = status();
  ASSERT_EQ(s.size(), 2u);
  // The merge writes every band of the main record.
  EXPECT_EQ(s["I"]["B20"], "23");
  EXPECT_EQ(s["I"]["B40"], "01");
  EXPECT_EQ(s["I"]["B6"], "00");
  EXPECT_EQ(s["JW"], (Fields{{"B6", "01"}}));
}

TEST_F(PacketDxccTest, ExistingFileIsKeptUnlessRebuilt) {
  makeLog({{"DL   ", 20, "CW"}});
  ASSERT_TRUE(CREATEPACKETDXCC(nullptr, false));
  const std::string before = program_.read("PACKDXCC.DBF");
  makeLog({{"F    ", 20, "CW"}});
  int shown = 0;
  {
    data::ProgressObserverGuard observer([&](const data::ProgressReport&) { ++shown; });
    EXPECT_TRUE(CREATEPACKETDXCC(nullptr, false));
  }
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(program_.read("PACKDXCC.DBF"), before);
  EXPECT_TRUE(CREATEPACKETDXCC(nullptr, true));
  EXPECT_EQ(status(), (std::map<std::string, Fields>{{"F", {{"B20", "01"}}}}));
}

TEST_F(PacketDxccTest, UpdateFoldsOneQsoIn) {
  UPDATEPACKETDXCC("DL", "", "CW", 20);  // no file: nothing happens
  EXPECT_FALSE(os::fileExists(program_ / "PACKDXCC.DBF"));

  makeLog({{"DL   ", 20, "SSB"}});
  ASSERT_TRUE(CREATEPACKETDXCC(nullptr, false));
  EXPECT_TRUE(UPDATEPACKETDXCC("DL", "R", "CW", 20));
  EXPECT_TRUE(UPDATEPACKETDXCC("DL", "", "CW", 20));  // CW again: still one bit
  EXPECT_TRUE(UPDATEPACKETDXCC("VK", "", "SSB", 2));
  EXPECT_TRUE(UPDATEPACKETDXCC("ZS", "", "CW", 99));  // record, but no band field
  auto s = status();
  EXPECT_EQ(s["DL"], (Fields{{"B20", "13"}}));
  EXPECT_EQ(s["VK"]["B2"], "02");
  EXPECT_EQ(s["VK"]["B20"], "00");
  EXPECT_EQ(s["VK"].size(), radio::velBands().GETACTIVEBANDS().size());
  EXPECT_EQ(s["ZS"]["B2"], "00");
  EXPECT_EQ(s["ZS"].count("B99"), 0u);
  EXPECT_TRUE(errors_.empty()) << errors_.summary();
}

TEST(DxccStatusValue, ParseMergeAndModeGroups) {
  EXPECT_EQ(DxccStatus::parse("  ").text(), "00");
  EXPECT_EQ(DxccStatus::parse("").text(), "00");
  DxccStatus s = DxccStatus::parse("02");
  s.add(1, true);
  EXPECT_EQ(s.text(), "13");
  s.add(1, false);
  EXPECT_EQ(s.text(), "13");
  EXPECT_EQ((DxccStatus::parse("13") | DxccStatus::parse("24")).text(), "37");

  const std::vector<std::string> cw = {"CW", "", "", "", "", "", "A1A"};
  const std::vector<std::string> ssb = {"SSB", "FM", "AM"};
  const std::vector<std::string> rtty = {"RTTY", "PSK31"};
  EXPECT_EQ(modeGroupBit(" CW ", cw, ssb, rtty), 1);
  EXPECT_EQ(modeGroupBit("A1A", cw, ssb, rtty), 0);  // only six members take part
  EXPECT_EQ(modeGroupBit("AMTOR", cw, ssb, rtty), 0);
  EXPECT_EQ(modeGroupBit("FMN", cw, ssb, rtty), 0);
  EXPECT_EQ(modeGroupBit("FM", cw, ssb, rtty), 2);
  EXPECT_EQ(modeGroupBit("PSK31", cw, ssb, rtty), 4);
  EXPECT_EQ(modeGroupBit("", cw, ssb, rtty), 0);
  // The log keeps an ADIF submode; it counts where its mode stands in a group.
  const std::vector<std::string> digital = {"RTTY", "BPSK", "MFSK"};
  EXPECT_EQ(modeGroupBit("FT4", cw, ssb, digital), 4);
  EXPECT_EQ(modeGroupBit("USB", cw, ssb, digital), 2);
  EXPECT_EQ(modeGroupBit("LSB ", cw, ssb, digital), 2);
  EXPECT_EQ(modeGroupBit("ft4", cw, ssb, digital), 0);  // case counts, as for the stored mode
  EXPECT_EQ(modeGroupBit("FT8", cw, ssb, digital), 0);  // a mode of its own, in no group
}

// An independent dBase reader lists the file as this code built it.
TEST_F(PacketDxccTest, IndependentReaderOpensTheFile) {
  if (!os::fileExists("/usr/bin/python3")) GTEST_SKIP() << "python3 is not installed";
  makeLog({{"DL   ", 20, "CW", "E"}, {"K    ", 2, "SSB"}});
  ASSERT_TRUE(CREATEPACKETDXCC(nullptr, false));
  program_.write("read.py",
                 "import sys\n"
                 "try:\n"
                 "    import dbfread\n"
                 "except ImportError:\n"
                 "    sys.exit(3)\n"
                 "t = dbfread.DBF(sys.argv[1], encoding='cp1252', load=True)\n"
                 "with open(sys.argv[2], 'w') as out:\n"
                 "    out.write(','.join('%s:%s%d' % (f.name, f.type, f.length) "
                 "for f in t.fields[:4]) + '\\n')\n"
                 "    for r in t.records:\n"
                 "        out.write('%s %s %s\\n' % (r['DXCC'], r['B20'], r['B2']))\n");
  os::Process reader = os::startProcess(
      {"/usr/bin/python3", program_ / "read.py", program_ / "PACKDXCC.DBF", program_ / "out.txt"});
  ASSERT_TRUE(reader.started());
  const int status = reader.wait();
  if (status == 3) GTEST_SKIP() << "python3-dbfread is not installed";
  ASSERT_EQ(status, 0);
  EXPECT_EQ(program_.read("out.txt"),
            "DXCC:C5,B220:C2,B630:C2,B160:C2\n"
            "DL 11 \n"
            "K  02\n");
}

}  // namespace
}  // namespace shell
