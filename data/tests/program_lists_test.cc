#include "data/program_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"

namespace data {
namespace {

using xbase::Value;

class ListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = os::programFolder();
    os::setProgramFolder(dir_.str());
  }
  void TearDown() override { os::setProgramFolder(previous_); }

  void makeDok(const std::vector<const char*>& codes) {
    ASSERT_TRUE(table::createTable(
        dir_ / "dok.dbf", {{"DOK", 'C', 12, 0}, {"DXCC", 'C', 5, 0}, {"DISTRICT", 'C', 3, 0}}));
    table::WorkArea dok;
    dok.use(dir_ / "dok.dbf", {}, {.shared = false});
    for (const char* code : codes) {
      dok.append();
      dok.fieldPut("DOK", Value("X01"));
      dok.fieldPut("DXCC", Value(code));
    }
  }

  struct Registry {
    const char* fileName;
    const char* search;
  };
  void makeRegistry(const std::vector<Registry>& rows) {
    ASSERT_TRUE(table::createTable(dir_ / "MEMBRDAT.DBF", {{"FILE_NAME", 'C', 20, 0},
                                                           {"SEARCH_MEM", 'C', 1, 0},
                                                           {"MEMBERTEXT", 'C', 10, 0},
                                                           {"TO_FIELD", 'C', 1, 0},
                                                           {"COPY_NAME", 'C', 1, 0},
                                                           {"COPY_DOK", 'C', 1, 0},
                                                           {"COPY_REM", 'C', 1, 0},
                                                           {"COPY_NBR", 'C', 1, 0},
                                                           {"TONE", 'C', 1, 0}}));
    table::WorkArea registry;
    registry.use(dir_ / "MEMBRDAT.DBF", {}, {.shared = false});
    for (const Registry& row : rows) {
      registry.append();
      registry.fieldPut("FILE_NAME", Value(row.fileName));
      registry.fieldPut("SEARCH_MEM", Value(row.search));
      registry.fieldPut("MEMBERTEXT", Value(" Club  "));
      registry.fieldPut("TO_FIELD", Value("2"));
      registry.fieldPut("COPY_NAME", Value("J"));
      registry.fieldPut("TONE", Value("N"));
    }
  }
  void makeMembers(const std::string& name, bool withRemark, int callWidth = 12) {
    std::vector<table::FieldSpec> fields = {
        {"NR", 'C', 6, 0}, {"CALL", 'C', callWidth, 0}, {"NAME", 'C', 20, 0}, {"DOK", 'C', 12, 0}};
    if (withRemark) fields.push_back({"BEMERKUNG", 'C', 40, 0});
    ASSERT_TRUE(table::createTable(dir_ / ("MemberFiles/" + name), fields));
  }
  // A member file with the five fields less `missing`.
  void makeMembersWithout(const std::string& name, std::string_view missing) {
    std::vector<table::FieldSpec> fields;
    for (const char* field : {"NR", "CALL", "NAME", "DOK", "BEMERKUNG"})
      if (field != missing) fields.push_back({field, 'C', 10, 0});
    ASSERT_TRUE(table::createTable(dir_ / ("MemberFiles/" + name + ".DBF"), fields));
  }

  os::testing::ScratchFolder dir_;
  std::string previous_;
};

TEST_F(ListsTest, DxccListFromTheDistrictTable) {
  EXPECT_EQ(CREATEDXCCLIST(), (std::vector<std::string>{"DL"}));
  makeDok({"OE", "DL", "", "HB9", "DL", "OE", ""});
  EXPECT_EQ(CREATEDXCCLIST(), (std::vector<std::string>{"DL   ", "HB9  ", "OE   "}));
  {
    // The one DOK of a country struck off in the editor and not packed yet.
    table::WorkArea dok;
    dok.use(dir_ / "dok.dbf", {}, {.shared = false});
    dok.append();
    dok.fieldPut("DOK", Value("Y01"));
    dok.fieldPut("DXCC", Value("LX"));
    dok.deleteRecord();
  }
  EXPECT_EQ(CREATEDXCCLIST(), (std::vector<std::string>{"DL   ", "HB9  ", "OE   "}));
  makeDok({"", ""});
  EXPECT_TRUE(CREATEDXCCLIST().empty());
  EXPECT_EQ(table::findArea("dokdxcc"), nullptr);
}

TEST_F(ListsTest, MemberFilesWithAllFiveFields) {
  std::filesystem::create_directories(dir_ / "MemberFiles");
  makeMembers("CLUB.DBF", true, 14);
  makeMembers("NOREM.DBF", false);
  dir_.write("MemberFiles/TEXT.DBF", "no table");
  makeRegistry({{"CLUB.DBF", "J"},
                {"CLUB", " "},
                {"NOREM.DBF", "J"},
                {"TEXT", "J"},
                {"MISSING", "J"},
                {"..\\CLUB", "J"},
                {"MemberFiles/CLUB", "J"},
                {"", "J"}});
  EXPECT_TRUE(FILLMGDARRAY());
  ASSERT_EQ(GAMEMBERFILES().size(), 1u);
  const MemberFile& club = GAMEMBERFILES()[0];
  EXPECT_EQ(club.name, "CLUB");
  EXPECT_EQ(club.memberText, "Club");
  EXPECT_EQ(club.toField, "2");
  EXPECT_EQ(club.copyName, "J");
  EXPECT_EQ(club.copyDok, " ");
  EXPECT_EQ(club.tone, "N");
  EXPECT_EQ(club.callWidth, 14);

  // A row marked deleted and not packed yet is no list any more.
  {
    table::WorkArea registry;
    registry.use(dir_ / "MEMBRDAT.DBF", {}, {.shared = false});
    registry.goTo(1);
    registry.deleteRecord();
  }
  EXPECT_TRUE(FILLMGDARRAY());
  EXPECT_TRUE(GAMEMBERFILES().empty());

  // The list is rebuilt from scratch; without a registry it stays empty.
  std::filesystem::remove(dir_ / "MEMBRDAT.DBF");
  EXPECT_TRUE(FILLMGDARRAY());
  EXPECT_TRUE(GAMEMBERFILES().empty());
}

TEST_F(ListsTest, AMemberFileLackingAnyOfTheFiveFieldsIsLeftOut) {
  std::filesystem::create_directories(dir_ / "MemberFiles");
  std::vector<Registry> rows;
  const char* names[] = {"NONR", "NOCALL", "NONAME", "NODOK", "NOREM"};
  const char* fields[] = {"NR", "CALL", "NAME", "DOK", "BEMERKUNG"};
  for (std::size_t i = 0; i < 5; ++i) {
    makeMembersWithout(names[i], fields[i]);
    rows.push_back({names[i], "J"});
  }
  makeMembersWithout("ALL", "");
  rows.push_back({"ALL", "J"});
  makeRegistry(rows);
  EXPECT_TRUE(FILLMGDARRAY());
  ASSERT_EQ(GAMEMBERFILES().size(), 1u);
  EXPECT_EQ(GAMEMBERFILES()[0].name, "ALL");
}

}  // namespace
}  // namespace data
