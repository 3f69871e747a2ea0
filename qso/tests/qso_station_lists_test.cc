// The station, transmitter and antenna lists: ID order, IDs padded to 4, and the choice by
// configuration (one number in station.dbf, a list in tx.dbf and ant.dbf).
#include "qso/qso_station_lists.h"

#include "platform/table/order_create.h"
#include "platform/xbase/object_model.h"
#include "qso/tests/engine_fixture.h"

namespace qso::testing {
namespace {

class StationLists : public EngineTest {
 protected:
  void make(const char* file, bool power, const std::vector<std::vector<const char*>>& rows) {
    std::vector<table::FieldSpec> fields{
        {"ID", 'C', 4, 0}, {"LOW_QRG", 'C', 5, 0}, {"HIGH_QRG", 'C', 5, 0}};
    if (power) fields.push_back({"POWER", 'C', 4, 0});
    fields.push_back({"ALL_CFG", 'C', 1, 0});
    fields.push_back({"HOME_QTH", 'C', file == std::string("station.dbf") ? 2 : 50, 0});
    ASSERT_TRUE(table::createTable(scratch_ / file, fields));
    table::WorkArea area;
    area.use(scratch_ / file, "", table::OpenOptions{false, false});
    for (const auto& row : rows) {
      ASSERT_TRUE(area.append());
      for (std::size_t i = 0; i < row.size(); ++i) area.fieldPut(int(i) + 1, Value(row[i]));
    }
  }
  static std::vector<std::string> ids(const xbase::Array& list) {
    std::vector<std::string> out;
    for (const Value& row : list.items()) out.push_back(row.asArray().items()[0].asString());
    return out;
  }
};

TEST_F(StationLists, ChosenByTheActiveConfiguration) {
  make("station.dbf", true,
       {{"HF2", "1800", "30000", "100", "", "2 "},
        {"HF1", "14000", "14350", "750", "", "1"},
        {"ALL", "50000", "52000", "10", "X", "1"},
        {"T12", "7000", "7200", "5", "", "12"}});
  make("tx.dbf", true,
       {{"TXA", "1800", "30000", "100", "", "1, 2"},
        {"TXB", "1800", "30000", "100", "", "1,3"},
        {"TXC", "1800", "30000", "100", "", "22"}});
  make("ant.dbf", false, {{"DIP", "3500", "3800", "", "1,2"}, {"Y", "14000", "14350", "X", "3"}});
  settings::VEL_DEFINITIONS& def = settings::definitions();
  def.DEF_CFGNBR = "2";
  def.DEF_SELRIG = true;
  page_->FILLRIGARR();
  page_->FILLTXARR();
  page_->FILLANTARR();
  EXPECT_EQ(ids(page_->refs.RIG_LIST), (std::vector<std::string>{"HF2 ", "ALL "}));
  // Blanks of a list are removed; an item names the configuration by its first characters.
  EXPECT_EQ(ids(page_->refs.TX_LIST), (std::vector<std::string>{"TXA ", "TXC "}));
  EXPECT_EQ(ids(page_->refs.ANT_LIST), (std::vector<std::string>{"DIP ", "Y   "}));
  EXPECT_EQ(page_->refs.RIG_LIST.items()[0].asArray().items(),
            (std::vector<Value>{Value("HF2 "), Value("1800 "), Value("30000"), Value("100 ")}));
  EXPECT_EQ(page_->refs.ANT_LIST.items()[0].asArray().size(), 3u);

  def.DEF_CFGNBR = "1";
  page_->FILLRIGARR();
  EXPECT_EQ(ids(page_->refs.RIG_LIST), (std::vector<std::string>{"HF1 ", "ALL ", "T12 "}));

  // Without the choice every record comes, in record order.
  def.DEF_SELRIG = false;
  page_->FILLRIGARR();
  page_->FILLTXARR();
  EXPECT_EQ(ids(page_->refs.RIG_LIST), (std::vector<std::string>{"HF2 ", "HF1 ", "ALL ", "T12 "}));
  EXPECT_EQ(page_->refs.TX_LIST.size(), 3u);
}

TEST_F(StationLists, WithTheIndexInIdOrderAndWithoutTheRecordsAnEditorDeleted) {
  make("station.dbf", true,
       {{"S3", "1800", "30000", "100"},
        {"S1", "14000", "14350", "750"},
        {"S2", "7000", "7200", "5"},
        {"S2", "7000", "7300", "50"}});
  {
    table::WorkArea area;
    area.use(scratch_ / "station.dbf", "", table::OpenOptions{false, false});
    ASSERT_EQ(
        table::createOrders(area, scratch_ / "station.cdx", {table::OrderSpec("station", "ID")}),
        table::CreateResult::kOk);
    area.goTo(2);
    area.deleteRecord();
  }
  settings::definitions().DEF_SELRIG = false;
  page_->FILLRIGARR();
  // One identifier twice: both listed, the power of the first.
  EXPECT_EQ(ids(page_->refs.RIG_LIST), (std::vector<std::string>{"S2  ", "S2  ", "S3  "}));
  EXPECT_EQ(page_->GET_RIG_PWR("S2  "), "5   ");
}

// The transceiver and antenna tables take an ID in small letters (their grids have no
// picture); the entry window's ID fields show capitals, so the list holds it so too.
TEST_F(StationLists, AnIdInSmallLettersIsListedAsTheEntryFieldsShowIt) {
  make("tx.dbf", true, {{"ic7", "1800", "30000", "100"}, {"mö1", "144", "146", "50"}});
  make("ant.dbf", false, {{"dip", "3500", "3800"}});
  settings::definitions().DEF_SELRIG = false;
  settings::definitions().DEF_TX_ANT_SEL = true;
  page_->FILLTXARR();
  page_->FILLANTARR();
  EXPECT_EQ(ids(page_->refs.TX_LIST), (std::vector<std::string>{"IC7 ", "MÖ1 "}));
  EXPECT_EQ(ids(page_->refs.ANT_LIST), (std::vector<std::string>{"DIP "}));
  EXPECT_EQ(page_->GET_RIG_PWR("IC7 "), "100 ");
  EXPECT_EQ(page_->GET_RIG_PWR("MÖ1 "), "50  ");
}

TEST_F(StationLists, MissingTablesGiveEmptyLists) {
  page_->refs.RIG_LIST = xbase::Array{Value("stale")};
  page_->FILLRIGARR();
  page_->FILLTXARR();
  EXPECT_EQ(page_->refs.RIG_LIST.size(), 0u);
  EXPECT_EQ(page_->refs.TX_LIST.size(), 0u);
  xbase::send(*page_, Symbol("FILLANTARR"));
  EXPECT_EQ(page_->refs.ANT_LIST.size(), 0u);
}

}  // namespace
}  // namespace qso::testing
