// The dBase mapping page: listing a table, pairing and unpairing, the field mapping with its type
// letters, merging pairs from a definition file, and FILLNEWDBF.
#include <gtest/gtest.h>

#include "import/tabqsoimportdbfnames.h"
#include "import/tests/import_fixture.h"
#include "platform/gui/listview.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"

namespace qsoimport {
namespace {

using testing::ImportTest;
using xbase::Symbol;
using xbase::Value;

class DbfMappingTest : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    w = open("_IMPORTDBF");
    ASSERT_NE(w, nullptr);
    page = w->dbfPage();
    available = dynamic_cast<gui::ListView*>(page->control("LVFIELDS"));
    input = dynamic_cast<gui::ListView*>(page->control("LVINPUT"));
    ASSERT_TRUE(available && input);
    table = folder.str() + "/in.dbf";
    ASSERT_TRUE(table::createTable(
        table, {{"CALL", 'C', 10, 0}, {"QSODATE", 'D', 8, 0}, {"PWR", 'N', 4, 0}}));
  }
  std::string cell(int row, const char* column = "CORRESPONDFIELDS") const {
    return input->text(row, Symbol(column));
  }
  // Pairs input row `row` with log field `field` (1-based) by the button.
  void pair(int row, int field) {
    input->selectRow(row);
    available->selectRow(field - 1);
    page->PBINCLUDE();
  }

  QSOIMPORT* w = nullptr;
  TABQSOIMPORTDBFNAMES* page = nullptr;
  gui::ListView* available = nullptr;
  gui::ListView* input = nullptr;
  std::string table;
};

TEST_F(DbfMappingTest, ATableIsListedUnpairedInTableOrder) {
  EXPECT_EQ(available->rowCount(), 55);
  EXPECT_EQ(available->text(54, Symbol("VELDBFNAMES")), "Points");
  EXPECT_TRUE(page->INPUTFORMEMPTY());
  page->SETDBFFILE(table);
  ASSERT_EQ(input->rowCount(), 3);
  for (int row = 0; row < 3; ++row) EXPECT_EQ(cell(row), "");
  EXPECT_EQ(cell(0, "INPUTFIELDS"), "CALL");
  EXPECT_EQ(cell(2, "INPUTFIELDS"), "PWR");
  EXPECT_EQ(input->selectedRow(), -1);
  EXPECT_EQ(available->selectedRow(), 0);
  EXPECT_EQ(page->GETINPUTDBFNAME(), table);
  // With no input row selected the button only moves the focus.
  available->selectRow(4);
  page->PBINCLUDE();
  EXPECT_TRUE(page->GETLVINPUTFIELDS().empty());
  EXPECT_EQ(gui::focusWindow(), available);
}

TEST_F(DbfMappingTest, PairingRepairingAndUnpairing) {
  page->SETDBFFILE(table);
  pair(0, 1);  // CALL: Callsign
  pair(2, 1);  // PWR: Callsign as well, both kept
  pair(1, 2);  // QSODATE: Date
  EXPECT_EQ(page->GETLVINPUTFIELDS(),
            (std::vector<DbfMapping>{
                {"CALL", "Callsign", "C"}, {"QSODATE", "Date", "D"}, {"PWR", "Callsign", "N"}}));
  EXPECT_EQ(input->selectedRow(), 2) << "the mapping ends on the last row";
  pair(2, 21);  // re-pairing replaces
  EXPECT_EQ(cell(2), "Power");
  input->selectRow(1);
  page->PBEXCLUDE();
  EXPECT_EQ(cell(1), " ");
  EXPECT_EQ(page->GETLVINPUTFIELDS(),
            (std::vector<DbfMapping>{{"CALL", "Callsign", "C"}, {"PWR", "Power", "N"}}));
  // Double clicks: on a caption pairs the selected input row, on an input row unpairs it.
  input->selectRow(1);
  page->doubleClicked(*available, 4);
  EXPECT_EQ(cell(1), "Mode");
  page->doubleClicked(*input, 0);
  EXPECT_EQ(cell(0), " ");
}

TEST_F(DbfMappingTest, TheOperationsAreReachedByName) {
  xbase::send(*page, Symbol("SETDBFFILE"), {Value(table)});
  EXPECT_FALSE(xbase::send(*page, Symbol("INPUTFORMEMPTY")).asLogic());
  EXPECT_TRUE(xbase::send(*page, Symbol("GETINPUTLVI")).isNil());
  input->selectRow(1);
  xbase::send(*page, Symbol("LISTVIEWMOUSEBUTTONDOUBLECLICK"),
              {Value::checked(*available), Value(2.0)});
  const Value item = xbase::send(*page, Symbol("GETINPUTLVI"));
  ASSERT_TRUE(item.isArray());
  EXPECT_EQ(item.asArray().at(3).asString(), "Date");
  xbase::Array changed = item.asArray();
  changed.at(3) = Value("Band");
  xbase::send(*page, Symbol("PUTINPUTLVI"), {Value(changed)});
  xbase::send(*page, Symbol("SETLVINPUTFIELDS"),
              {Value(xbase::Array{Value(xbase::Array{Value("CALL"), Value("Callsign")})})});
  const Value mapping = xbase::send(*page, Symbol("GETLVINPUTFIELDS"));
  ASSERT_EQ(mapping.asArray().size(), 2u);
  EXPECT_EQ(mapping.asArray().at(2).asArray().at(2).asString(), "Band");
  EXPECT_EQ(mapping.asArray().at(2).asArray().at(3).asString(), "D");
}

TEST_F(DbfMappingTest, PairsMergeByExactNameBeforeAndAfterATable) {
  // Before a table: rows as the file gives them, every type "C".
  page->SETLVINPUTFIELDS({{"PWR", "Power"}, {"Missing", "No such caption"}});
  EXPECT_EQ(page->GETLVINPUTFIELDS(),
            (std::vector<DbfMapping>{{"PWR", "Power", "C"}, {"Missing", "No such caption", "C"}}));
  // After a table: exact names pair its rows, others (a case variant too) are appended; type
  // letters come by exact name only.
  page->SETDBFFILE(table);
  page->SETLVINPUTFIELDS({{"PWR", "Power"}, {"CALLSIGN", "Callsign"}, {"pwr", "Name"}});
  EXPECT_EQ(page->GETLVINPUTFIELDS(),
            (std::vector<DbfMapping>{
                {"PWR", "Power", "N"}, {"CALLSIGN", "Callsign", "C"}, {"pwr", "Name", "C"}}));
  EXPECT_EQ(input->rowCount(), 5);
}

TEST_F(DbfMappingTest, FillNewDbfCopiesCharacterFieldsOfTheFirstMatchingRow) {
  const std::string out = folder.str() + "/out.dbf";
  ASSERT_TRUE(table::createTable(out, {{"CALLSIGN", 'C', 6, 0}, {"PWR", 'C', 4, 0}}));
  {
    table::WorkArea fill;
    fill.use(table, "fill");
    ASSERT_TRUE(fill.append());
    fill.fieldPut("CALL", Value("dl1abcdef"));
    fill.fieldPut("PWR", Value(100.0));
  }
  table::WorkArea in, nl;
  in.use(table, "__il");
  nl.use(out, "__nl");
  ASSERT_TRUE(nl.append());
  w->setFieldMapping({{"CALL", "Callsign", "C"},
                      {"PWR", "Callsign", "C"},
                      {"PWR", "Power", "N"},
                      {"Gone", "Name", "C"}});
  struct Case {
    const char* caption;
    const char* field;
    bool upper;
    const char* stored;
  };
  for (const Case& c :
       {Case{"callsign", "CALLSIGN", false, ""}, Case{"Callsign ", "CALLSIGN", false, ""},
        Case{"Power", "PWR", false, ""}, Case{"Name", "CALLSIGN", false, ""},
        Case{"Callsign", "CALLSIGN", false, "dl1abc"},
        Case{"Callsign", "CALLSIGN", true, "DL1ABC"}}) {
    nl.fieldPut("CALLSIGN", Value(""));
    nl.fieldPut("PWR", Value(""));
    xbase::send(*w, Symbol("FILLNEWDBF"), {Value(c.caption), Value(c.field), Value(c.upper)});
    EXPECT_EQ(xbase::ALLTRIM(nl.fieldGet(c.field).asString()), c.stored) << c.caption;
    EXPECT_EQ(xbase::ALLTRIM(nl.fieldGet("PWR").asString()), "") << c.caption;
  }
  EXPECT_EQ(nl.recNo(), 1u);
  EXPECT_EQ(in.recNo(), 1u);
}

}  // namespace
}  // namespace qsoimport
