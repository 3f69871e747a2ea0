#include "data/side_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/strings.h"

namespace data {
namespace {

using xbase::Value;

class SideTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = os::programFolder();
    os::setProgramFolder(dir_.str());
  }
  void TearDown() override { os::setProgramFolder(previous_); }

  std::string path(const std::string& name) const { return dir_ / name; }

  // A notes table with CALLSIGN `width` wide; `deleted` marks that record number deleted.
  void makeNotes(int width, const std::vector<std::pair<std::string, std::string>>& rows,
                 std::uint32_t deleted = 0) {
    ASSERT_TRUE(table::createTable(path("QSONOTIZ.DBF"),
                                   {{"CALLSIGN", 'C', width, 0}, {"QSOTEXT", 'M', 10, 0}}));
    table::WorkArea area;
    area.use(path("QSONOTIZ.DBF"), {}, {.shared = false});
    for (const auto& [call, text] : rows) {
      area.append();
      area.fieldPut("CALLSIGN", Value(call));
      area.fieldPut("QSOTEXT", Value(text));
    }
    if (deleted) {
      area.goTo(deleted);
      area.deleteRecord();
    }
  }

  // CALLSIGN (trimmed) and text of every record.
  std::vector<std::pair<std::string, std::string>> rows(const std::string& file,
                                                        const char* second) {
    table::WorkArea area;
    area.use(path(file));
    std::vector<std::pair<std::string, std::string>> out;
    for (std::uint32_t r = 1; r <= area.lastRec(); ++r) {
      area.goTo(r);
      out.emplace_back(xbase::RTRIM(area.fieldGet("CALLSIGN").asString()),
                       xbase::RTRIM(area.fieldGet(second).asString()));
    }
    return out;
  }

  int callsignWidth(const std::string& file) {
    table::WorkArea area;
    area.use(path(file));
    return area.fieldInfo(1)->width;
  }

  os::testing::ScratchFolder dir_;
  std::string previous_;
  xbase::ErrorRecorder errors_;
};

using Rows = std::vector<std::pair<std::string, std::string>>;

TEST_F(SideTablesTest, MissingNotesTableIsCreated) {
  CHK_QN();
  EXPECT_TRUE(os::fileExists(path("QSONOTIZ.DBF")));
  EXPECT_TRUE(os::fileExists(path("QSONOTIZ.FPT")));
  EXPECT_FALSE(os::fileExists(path("qsonotiz.cdx")));
  table::WorkArea area;
  area.use(path("QSONOTIZ.DBF"));
  ASSERT_EQ(area.fcount(), 2);
  EXPECT_EQ(area.fieldInfo(1)->width, 10);
  EXPECT_EQ(area.fieldInfo(2)->type, 'M');
  EXPECT_EQ(area.lastRec(), 0u);
  EXPECT_TRUE(errors_.empty()) << errors_.summary();
}

TEST_F(SideTablesTest, NarrowNotesTableIsWidenedWithItsTexts) {
  makeNotes(8, {{"DL1ABC", "met in Ham Radio"}, {"", "orphan"}, {"EA8XYZ", "canary"}});
  dir_.write("QSONOTIZ.CDX", "old index");
  CHK_QN();
  EXPECT_TRUE(os::fileExists(path("_QSONOT_.DBF")));
  EXPECT_TRUE(os::fileExists(path("_QSONOT_.FPT")));
  EXPECT_FALSE(os::fileExists(path("QSONOTIZ.CDX")));
  EXPECT_EQ(callsignWidth("QSONOTIZ.DBF"), 10);
  // The empty callsign of 8 blanks became 10 blanks in the wider field, and goes.
  EXPECT_EQ(rows("QSONOTIZ.DBF", "QSOTEXT"),
            (Rows{{"DL1ABC", "met in Ham Radio"}, {"EA8XYZ", "canary"}}));
  EXPECT_EQ(rows("_QSONOT_.DBF", "QSOTEXT").size(), 3u);
  EXPECT_TRUE(errors_.empty()) << errors_.summary();
}

TEST_F(SideTablesTest, WideEnoughTablesAreOnlyCleaned) {
  makeNotes(10, {{"DL1ABC", "a"}, {"", "empty"}, {"K1AB", "b"}});
  dir_.write("qsonotiz.cdx", "index");
  CHK_QN();
  EXPECT_FALSE(os::fileExists(path("_QSONOT_.DBF")));
  EXPECT_EQ(rows("QSONOTIZ.DBF", "QSOTEXT"), (Rows{{"DL1ABC", "a"}, {"K1AB", "b"}}));
  EXPECT_FALSE(os::fileExists(path("qsonotiz.cdx")));

  // Wider than the minimum: an empty callsign is longer than the compared blanks and stays.
  makeNotes(12, {{"DL1ABC", "a"}, {"", "empty"}});
  dir_.write("qsonotiz.cdx", "index");
  CHK_QN();
  EXPECT_EQ(rows("QSONOTIZ.DBF", "QSOTEXT").size(), 2u);
  EXPECT_EQ(callsignWidth("QSONOTIZ.DBF"), 12);
  EXPECT_TRUE(os::fileExists(path("qsonotiz.cdx")));
}

TEST_F(SideTablesTest, RecordDeletedEarlierIsPackedAndTheIndexGoes) {
  makeNotes(10, {{"DL1ABC", "a"}, {"K1AB", "b"}}, 1);
  dir_.write("QSONOTIZ.CDX", "index");
  CHK_QN();
  EXPECT_EQ(rows("QSONOTIZ.DBF", "QSOTEXT"), (Rows{{"K1AB", "b"}}));
  EXPECT_FALSE(os::fileExists(path("QSONOTIZ.CDX")));
}

TEST_F(SideTablesTest, FailedBackupKeepsTheTable) {
  makeNotes(8, {{"DL1ABC", "keep me"}});
  std::filesystem::create_directory(path("_QSONOT_.FPT"));  // the copy cannot replace a folder
  const std::string before = dir_.read("QSONOTIZ.DBF");
  CHK_QN();
  EXPECT_EQ(dir_.read("QSONOTIZ.DBF"), before);
  EXPECT_EQ(rows("QSONOTIZ.DBF", "QSOTEXT"), (Rows{{"DL1ABC", "keep me"}}));
  std::vector<xbase::Error> reported = errors_.take();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].fileName, path("_QSONOT_.FPT"));
}

TEST_F(SideTablesTest, QslImageTableIsCreatedAndWidened) {
  CHK_QI();
  EXPECT_EQ(callsignWidth("QSLIMAGE.DBF"), 26);
  EXPECT_FALSE(os::fileExists(path("QSLIMAGE.FPT")));

  ASSERT_TRUE(table::createTable(path("QSLIMAGE.DBF"),
                                 {{"CALLSIGN", 'C', 10, 0}, {"FILENAME", 'C', 100, 0}}));
  {
    table::WorkArea area;
    area.use(path("QSLIMAGE.DBF"), {}, {.shared = false});
    for (const char* call : {"DL1ABC", "EA8-DL1XY"}) {
      area.append();
      area.fieldPut("CALLSIGN", Value(call));
      area.fieldPut("FILENAME", Value(std::string(call) + ".jpg"));
    }
  }
  dir_.write("QSLIMAGE.CDX", "index");
  CHK_QI();
  EXPECT_TRUE(os::fileExists(path("_QSLIMG_.DBF")));
  EXPECT_EQ(callsignWidth("QSLIMAGE.DBF"), 26);
  EXPECT_EQ(rows("QSLIMAGE.DBF", "FILENAME"),
            (Rows{{"DL1ABC", "DL1ABC.jpg"}, {"EA8-DL1XY", "EA8-DL1XY.jpg"}}));
  EXPECT_FALSE(os::fileExists(path("QSLIMAGE.CDX")));
  EXPECT_TRUE(errors_.empty()) << errors_.summary();
}

}  // namespace
}  // namespace data
