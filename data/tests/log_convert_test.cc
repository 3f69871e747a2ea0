#include "data/log_convert.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/index_progress.h"
#include "data/log_location.h"
#include "framework/global_store.h"
#include "framework/message_box.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"

namespace data {
namespace {

using os::testing::ScratchFolder;
using xbase::Value;

// The first `count` fields of the current layout: the shape of every older log.
std::vector<table::FieldSpec> layout(int count, bool fieldTwoIsCall = false) {
  std::vector<table::FieldSpec> fields = currentLogLayout();
  fields.resize(count);
  if (fieldTwoIsCall) fields[1].name = "CALL";
  return fields;
}

class LogConvertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = os::programFolder();
    os::setProgramFolder(program_.str());
    folder_ = logs_.str() + "/";
  }
  void TearDown() override {
    framework::AXITGLOBAL();
    os::setProgramFolder(previous_);
  }

  // A log of `count` fields with one record per callsign; each record's fields hold their own
  // names (cut to width) where they are text.
  std::string makeLog(const std::string& name, int count, const std::vector<std::string>& calls,
                      bool fieldTwoIsCall = false) {
    const std::string path = folder_ + name;
    EXPECT_TRUE(table::createTable(path, layout(count, fieldTwoIsCall)));
    table::WorkArea area;
    area.use(path, {}, {.shared = false});
    for (const std::string& call : calls) {
      area.append();
      for (int pos = 1; pos <= area.fcount(); ++pos) {
        if (area.fieldInfo(pos)->type == 'C') area.fieldPut(pos, Value(area.fieldName(pos)));
      }
      area.fieldPut(2, Value(call));
      area.fieldPut("BAND", Value(20));
      if (count >= 38) area.fieldPut("QSONBR", Value(77));
    }
    return path;
  }

  static double qsos() { return framework::GETGLOBAL(xbase::Symbol("GIQSOS")).asNumber(); }

  ScratchFolder program_, logs_;
  std::string folder_, previous_;
  std::vector<framework::MessageBoxRequest> boxes_;
  framework::MessageBoxGuard boxGuard_{[this](const framework::MessageBoxRequest& r) {
    boxes_.push_back(r);
    return 1;
  }};
};

TEST_F(LogConvertTest, CurrentLogIsLeftAlone) {
  const std::string log = makeLog("MYLOG.DBF", 59, {"DL1ABC", "EA8XYZ"});
  logs_.write("MYLOG.CDX", "index");
  const std::string before = ScratchFolder::readFile(log);
  EXPECT_TRUE(CONVERT_LOGFILE_STRUCT(folder_, "MYLOG"));
  EXPECT_EQ(ScratchFolder::readFile(log), before);
  EXPECT_TRUE(os::fileExists(folder_ + "MYLOG.CDX"));
  EXPECT_FALSE(os::fileExists(folder_ + "__TEMP__.DBF"));
  EXPECT_EQ(qsos(), 2);
}

TEST_F(LogConvertTest, OldLayoutsAreCopiedByGroup) {
  struct Case {
    int count;
    bool call;
    std::vector<std::string> copied, blank;
  };
  const Case cases[] = {
      {59, true, {"AWARD15", "TX", "USCOUNTY"}, {}},
      {26, false, {"RIG", "SPEZ", "OP_NAME"}, {"WAE", "QSLTYPE", "AWARD15"}},
      {36, false, {"SATMODE", "ITU", "IOTA"}, {"QSLTYPE", "LOTW_STATE"}},
      {38, false, {"QSLTYPE"}, {"LOTW_STATE", "USSTATE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    makeLog("OLD.DBF", c.count, {"DL1ABC", "EA8XYZ", "K1AB"}, c.call);
    logs_.write("old.cdx", "stale index");
    ASSERT_TRUE(CONVERT_LOGFILE_STRUCT(folder_, "OLD.DBF"));
    EXPECT_FALSE(os::fileExists(folder_ + "old.cdx"));
    EXPECT_FALSE(os::fileExists(folder_ + "__TEMP__.DBF"));
    EXPECT_FALSE(os::fileExists(folder_ + "OLD.BAK"));
    EXPECT_EQ(qsos(), 3);

    table::WorkArea log;
    log.use(folder_ + "OLD.DBF");
    ASSERT_EQ(log.fcount(), 59);
    EXPECT_EQ(log.fieldName(2), "CALLSIGN");
    EXPECT_EQ(log.lastRec(), 3u);
    log.goTo(3);
    EXPECT_EQ(log.fieldGet("CALLSIGN"), Value("K1AB      "));
    EXPECT_EQ(log.fieldGet("BAND").asNumber(), 20);
    EXPECT_EQ(log.fieldGet("QSONBR").asNumber(), 0);
    for (const std::string& name : c.copied) {
      const int width = log.fieldInfo(log.fieldPos(name))->width;
      EXPECT_EQ(xbase::RTRIM(log.fieldGet(name).asString()), xbase::LEFT(name, width)) << name;
    }
    for (const std::string& name : c.blank)
      EXPECT_EQ(xbase::RTRIM(log.fieldGet(name).asString()), "") << name;
  }
}

TEST_F(LogConvertTest, TooFewFieldsAreRefused) {
  const std::string log = makeLog("SHORT.DBF", 25, {"DL1ABC"});
  const std::string before = ScratchFolder::readFile(log);
  EXPECT_FALSE(CONVERT_LOGFILE_STRUCT(folder_, "SHORT"));
  EXPECT_EQ(ScratchFolder::readFile(log), before);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].style, gui::MB_ICONEXCLAMATION);
}

TEST_F(LogConvertTest, WasRuleSetsStateAndCounty) {
  struct Case {
    const char* spez;
    const char* state;
    const char* county;
  };
  const Case cases[] = {{"WAS.tx:Dallas", "TX", "Dallas"},
                        {"WAS.TX", "TX", "USCOUNTY"},
                        {"was.ny", "NY", "USCOUNTY"},
                        {" WAS.TX:Harris", "USSTATE", "USCOUNTY"},
                        {"DLD", "USSTATE", "USCOUNTY"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spez);
    makeLog("WAS.DBF", 44, {"W5XYZ"});
    {
      table::WorkArea area;
      area.use(folder_ + "WAS.DBF", {}, {.shared = false});
      area.fieldPut("SPEZ", Value(c.spez));
    }
    ASSERT_TRUE(CONVERT_LOGFILE_STRUCT(folder_, "WAS"));
    table::WorkArea log;
    log.use(folder_ + "WAS.DBF");
    EXPECT_EQ(xbase::RTRIM(log.fieldGet("USSTATE").asString()), xbase::LEFT(c.state, 2));
    EXPECT_EQ(xbase::RTRIM(log.fieldGet("USCOUNTY").asString()), c.county);
    EXPECT_EQ(xbase::RTRIM(log.fieldGet("SPEZ").asString()), c.spez);
  }
}

TEST_F(LogConvertTest, DeletedRecordsKeepTheirMarkAndEmptyLogsConvert) {
  makeLog("DEL.DBF", 40, {"A1A", "B2B", "C3C"});
  {
    table::WorkArea area;
    area.use(folder_ + "DEL.DBF", {}, {.shared = false});
    area.goTo(2);
    area.deleteRecord();
  }
  std::vector<data::ProgressReport> reports;
  data::ProgressObserverGuard observer(
      [&](const data::ProgressReport& r) { reports.push_back(r); });
  ASSERT_TRUE(CONVERT_LOGFILE_STRUCT(folder_, "del.dbf"));
  table::WorkArea log;
  log.use(folder_ + "DEL.DBF");
  ASSERT_EQ(log.lastRec(), 3u);
  for (std::uint32_t r : {1u, 2u, 3u}) {
    log.goTo(r);
    EXPECT_EQ(log.deleted(), r == 2) << r;
  }
  log.close();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].count, 3u);
  EXPECT_EQ(reports[0].total, 3u);
  EXPECT_EQ(reports[0].text, "Rec.# 3");
  EXPECT_FALSE(reports[0].cancelEnabled);

  makeLog("EMPTY.DBF", 30, {});
  ASSERT_TRUE(CONVERT_LOGFILE_STRUCT(folder_, "EMPTY"));
  EXPECT_EQ(qsos(), 0);
  table::WorkArea empty;
  empty.use(folder_ + "EMPTY.DBF");
  EXPECT_EQ(empty.fcount(), 59);
  EXPECT_EQ(empty.lastRec(), 0u);
}

TEST_F(LogConvertTest, LogHeldOpenStaysAsItWas) {
  const std::string log = makeLog("HELD.DBF", 30, {"DL1ABC"});
  const std::string before = ScratchFolder::readFile(log);
  {
    table::WorkArea holder;
    holder.use(log, "holder", {.shared = true});
    EXPECT_FALSE(CONVERT_LOGFILE_STRUCT(folder_, "HELD"));
  }
  EXPECT_EQ(ScratchFolder::readFile(log), before);
  EXPECT_TRUE(os::fileExists(folder_ + "__TEMP__.DBF"));

  // A failure while the copy takes the log's place puts the old log back.
  {
    int replaces = 0;  // the work table's creation replaces a file too
    os::ReplaceFaultGuard fault([&] { return ++replaces == 2 ? EIO : 0; });
    boxes_.clear();
    EXPECT_FALSE(CONVERT_LOGFILE_STRUCT(folder_, "HELD"));
  }
  EXPECT_EQ(ScratchFolder::readFile(log), before);
  // Told, since every caller then gives the log up (the start ends).
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].title, "Log file");
  EXPECT_NE(boxes_[0].text.find(folder_ + "HELD.DBF"), std::string::npos) << boxes_[0].text;
  EXPECT_NE(boxes_[0].text.find(folder_ + "__TEMP__.DBF"), std::string::npos) << boxes_[0].text;
  EXPECT_TRUE(CONVERT_LOGFILE_STRUCT(folder_, "HELD"));
}

TEST_F(LogConvertTest, MissingLogFallsBackToTheDefaultLog) {
  EXPECT_FALSE(CONVERT_LOGFILE_STRUCT(folder_, "NOPE"));
  EXPECT_EQ(data::GCLOGPATH(), os::programFolder());
  EXPECT_EQ(data::GCLOGNAME(), "VELMARW");
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, "File VELMARW.DBF not found!");

  ASSERT_TRUE(table::createTable(program_ / "VELMARW.DBF", layout(20)));
  EXPECT_TRUE(CONVERT_LOGFILE_STRUCT(folder_, "NOPE"));
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].title, "VELMAR");
  EXPECT_EQ(boxes_[1].style, gui::MB_ICONINFORMATION);
}

TEST_F(LogConvertTest, CheckLogfileStructAcceptsLogsOnly) {
  makeLog("GOOD.DBF", 26, {"A1A", "B2B"});
  EXPECT_TRUE(CHECK_LOGFILE_STRUCT(folder_ + "GOOD.DBF"));
  EXPECT_EQ(qsos(), 2);
  for (const char* reserved : {"ROUNDQSO.DBF", "VEL_SRCH.DBF", "LOG_SAVE.DBF", "roundqso.dbf"}) {
    makeLog(reserved, 59, {"A1A"});
    EXPECT_FALSE(CHECK_LOGFILE_STRUCT(folder_ + reserved)) << reserved;
  }
  std::vector<table::FieldSpec> wrong = layout(59);
  wrong[6].name = "BETRIEB";
  ASSERT_TRUE(table::createTable(folder_ + "WRONG.DBF", wrong));
  EXPECT_FALSE(CHECK_LOGFILE_STRUCT(folder_ + "WRONG.DBF"));
  makeLog("SHORT.DBF", 25, {});
  EXPECT_FALSE(CHECK_LOGFILE_STRUCT(folder_ + "SHORT.DBF"));
  EXPECT_FALSE(CHECK_LOGFILE_STRUCT(folder_ + "MISSING.DBF"));
  logs_.write("TEXT.DBF", "not a table");
  EXPECT_FALSE(CHECK_LOGFILE_STRUCT(folder_ + "TEXT.DBF"));

  // The variant for other tables leaves the program's count alone.
  makeLog("OTHER.DBF", 59, {"A1A", "B2B", "C3C"});
  EXPECT_TRUE(isLogTable(folder_ + "OTHER.DBF"));
  EXPECT_FALSE(isLogTable(folder_ + "SHORT.DBF"));
  EXPECT_FALSE(isLogTable(folder_ + "ROUNDQSO.DBF"));
  EXPECT_EQ(qsos(), 2);
}

TEST(UsStateFromSpez, ReadsStateAndCounty) {
  UsStateCounty full = usStateFromSpez("WAS.tx:Dallas   ");
  EXPECT_EQ(full.state, "TX");
  EXPECT_EQ(full.county, "Dallas");
  UsStateCounty state = usStateFromSpez("WAS.TX");
  EXPECT_TRUE(state.hasState);
  EXPECT_FALSE(state.hasCounty);
  EXPECT_FALSE(usStateFromSpez(" WAS.TX").hasState);
}

}  // namespace
}  // namespace data
