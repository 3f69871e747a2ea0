// The DX-spot DXCC filter opened from the packet-radio settings, over country tables of the
// test's own: the entity lines and their order, what each choice stores per band, band changes,
// re-sorting, a stored list longer than 2047 characters, and the refusals. Headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/k_packet_dxspot.h"
#include "config/tests/packet_fixture.h"
#include "data/reference_layouts.h"
#include "platform/gui/buttons.h"
#include "platform/gui/font_handle.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"

namespace config {
namespace {

using testing::Texts;
using xbase::Symbol;

struct Country {
  const char* cn;
  const char* dxcc;
  const char* land;
  int firstLand;
  int deletedEntity;
  bool deletedRecord = false;
};

// Non-first and deleted records, and a prefix in both tables on one continent.
const std::vector<Country> kLan = {
    {"EU", "F", "France", 1, 0},
    {"EU", "F", "Corsica", 0, 0},
    {"AF", "ZS", "South Africa", 1, 0},
    {"EU", "Y2", "German Democratic Republic", 1, 1},
    {"NA", "W", "United States", 1, 0, true},
    {"EU", "DL", "Fed. Rep. of Germany", 1, 0},
};
const std::vector<Country> kLa1n = {
    {"EU", "DL", "Heligoland", 1, 0}, {"AS", "JA", "Japan", 1, 0}, {"OC", "VK", "Australia", 1, 0}};

std::string line(const char* cn, const char* dxcc, const char* land) {
  return xbase::PADR(cn, 2) + " " + xbase::PADR(dxcc, 5) + " " + xbase::PADR(land, 38);
}

class DxSpotFilterTest : public testing::PacketSettingsTest {
 protected:
  void SetUp() override {
    PacketSettingsTest::SetUp();
    writeCountries(kLan, kLa1n);
  }
  void writeCountries(const std::vector<Country>& lan, const std::vector<Country>& la1n) {
    write(data::lanLayout(), lan);
    write(data::la1nLayout(), la1n);
  }
  void write(const data::ReferenceLayout& layout, const std::vector<Country>& rows) {
    const std::string file = folder / std::string(layout.definition.fileName);
    std::filesystem::remove(file);
    ASSERT_TRUE(table::createTable(file, table::structureOf(layout.definition)));
    table::WorkArea area;
    area.use(file, {}, {.shared = false});
    for (const Country& c : rows) {
      area.append();
      area.fieldPut("CN", xbase::Value(c.cn));
      area.fieldPut("DXCC", xbase::Value(c.dxcc));
      area.fieldPut("LAND", xbase::Value(c.land));
      area.fieldPut("FIRST_LAND", xbase::Value(double(c.firstLand)));
      area.fieldPut("DEL_CTRY", xbase::Value(double(c.deletedEntity)));
      if (c.deletedRecord) area.deleteRecord();
    }
  }
  // Opens the filter from the packet dialog's button and runs `action` in it.
  void withFilter(const std::function<void(K_PACKET_DXSPOT&)>& action) {
    withPacket([&](K_PACKET& d) {
      driver.expectDialog(Symbol("K_PACKET_DXSPOT"), [&](gui::DialogWindow& w) {
        auto& filter = static_cast<K_PACKET_DXSPOT&>(w);
        action(filter);
        if (!filter.ended()) filter.close();
      });
      d.buttonClick(*d.control("K_PACKET_DXSPOT_PB"));
    });
  }
  static gui::ListBox& listOf(K_PACKET_DXSPOT& d, const char* name) {
    return *static_cast<gui::ListBox*>(d.control(name));
  }
  static bool ticked(K_PACKET_DXSPOT& d, const char* name) {
    return static_cast<gui::Button*>(d.control(name))->checked();
  }
  static void tick(K_PACKET_DXSPOT& d, const char* name) {
    auto* box = static_cast<gui::CheckBox*>(d.control(name));
    box->setValue(xbase::Value(!box->checked()));
    d.buttonClick(*box);
  }
  // The lines selected in the entity list, by prefix.
  static Texts chosenPrefixes(K_PACKET_DXSPOT& d) {
    Texts prefixes;
    gui::ListBox& lines = listOf(d, "DXCCLB");
    for (int i : lines.selectedItems())
      prefixes.push_back(xbase::TRIM(lines.itemText(i).substr(0, 8)));
    return prefixes;
  }
  // Selects the entity lines whose prefix is one of `prefixes`, each the first such line.
  static void chooseLines(K_PACKET_DXSPOT& d, const Texts& keys) {
    gui::ListBox& lines = listOf(d, "DXCCLB");
    for (const std::string& key : keys) lines.selectItem(lines.find(xbase::PADR(key, 8)));
  }
  std::string stored(int band) {
    return section("PacketSpotDxcc")["PacketSpotBand" + std::to_string(band)];
  }
};

TEST_F(DxSpotFilterTest, OpensWithTheEntitiesByPrefixAndEveryContinent) {
  withFilter([&](K_PACKET_DXSPOT& d) {
    EXPECT_EQ(d.DXCCARR(),
              (Texts{line("EU", "DL", "Fed. Rep. of Germany"), line("EU", "DL", "Heligoland"),
                     line("EU", "F", "France"), line("AS", "JA", "Japan"),
                     line("OC", "VK", "Australia"), line("AF", "ZS", "South Africa")}));
    EXPECT_EQ(listOf(d, "DXCCLB").itemText(0), d.DXCCARR()[0]);
    auto font = gui::fontOfHandle(static_cast<gui::Control*>(d.control("DXCCLB"))->font());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->face, "Courier New");
    EXPECT_EQ(listOf(d, "BANDLB").itemText(0), "160M");
    EXPECT_EQ(d.shownBand(), 160);
    EXPECT_EQ(listOf(d, "CONTINENTLB").selectedCount(), 6);
    EXPECT_FALSE(ticked(d, "SELDXCCCB"));
    EXPECT_FALSE(d.control("DXCCLB")->isEnabled());
    EXPECT_FALSE(d.control("SORTCONTCB")->isEnabled());
    d.SAVEPB();
  });
  EXPECT_EQ(readBack("PacketSpotDxcc", "|"),
            "PacketSpotBand160=CONT_ALL|PacketSpotBand80=CONT_ALL|PacketSpotBand40=CONT_ALL|"
            "PacketSpotBand20=CONT_ALL|PacketSpotBand15=CONT_ALL|PacketSpotBand10=CONT_ALL");
}

// What the first band's choice stores.
TEST_F(DxSpotFilterTest, EachChoiceStoresItsEntry) {
  struct Case {
    const char* what;
    std::vector<int> continentClicks;  // on the list with every continent selected
    bool dxcc;
    Texts lines;
    const char* stored;
  };
  const Case cases[] = {
      {"no continent", {0, 1, 2, 3, 4, 5}, false, {}, "CONT_ALL"},
      {"all six", {}, false, {}, "CONT_ALL"},
      {"Europe then Asia", {0, 1, 2, 3, 4, 5, 2, 1}, false, {}, "CONT_AS,CONT_EU"},
      {"no entity", {}, true, {}, ""},
      {"one entity", {}, true, {"EU DL"}, "EU_DL___"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    useSection("");
    withFilter([&](K_PACKET_DXSPOT& d) {
      for (int i : c.continentClicks) clickItem(listOf(d, "CONTINENTLB"), i);
      if (c.dxcc) tick(d, "SELDXCCCB");
      chooseLines(d, c.lines);
      d.SAVEPB();
    });
    EXPECT_EQ(stored(160), c.stored);
  }
  // Shown again: the empty entity list is DXCC mode with nothing chosen.
  useSection("[PacketSpotDxcc]\nPacketSpotBand160=\n");
  withFilter([&](K_PACKET_DXSPOT& d) {
    EXPECT_TRUE(ticked(d, "SELDXCCCB"));
    EXPECT_TRUE(d.control("DXCCLB")->isEnabled());
    EXPECT_FALSE(d.control("CONTINENTLB")->isEnabled());
    EXPECT_EQ(listOf(d, "DXCCLB").selectedCount(), 0);
  });
}

// A band change stores the band left; a band the table lacks is skipped and kept in the file;
// unticking DXCC mode and leaving stores the continents, the lines still chosen ignored.
TEST_F(DxSpotFilterTest, ABandChangeStoresTheBandLeft) {
  useSection("[PacketSpotDxcc]\nPacketSpotBand6=EU_F____\nPacketSpotBand80=EU_DL___,AS_JA___\n");
  withFilter([&](K_PACKET_DXSPOT& d) {
    gui::ListBox& bands = listOf(d, "BANDLB");
    clickItem(listOf(d, "CONTINENTLB"), 0);  // 160 m without Africa
    clickItem(bands, 1);                     // 80 m
    EXPECT_EQ(d.SPOTARR()[0].second, "CONT_AS,CONT_EU,CONT_NA,CONT_SA,CONT_OC");
    EXPECT_TRUE(ticked(d, "SELDXCCCB"));
    EXPECT_EQ(chosenPrefixes(d), (Texts{"EU DL", "AS JA"}));
    tick(d, "SELDXCCCB");
    listOf(d, "CONTINENTLB").clearSelection();
    clickItem(bands, 2);  // 40 m
    EXPECT_EQ(d.SPOTARR()[1].second, "CONT_ALL");
    clickItem(bands, 1);
    EXPECT_FALSE(ticked(d, "SELDXCCCB"));
    EXPECT_EQ(listOf(d, "CONTINENTLB").selectedCount(), 6);
    d.SAVEPB();
  });
  auto keys = section("PacketSpotDxcc");
  EXPECT_EQ(keys["PacketSpotBand6"], "EU_F____");
  EXPECT_EQ(keys["PacketSpotBand160"], "CONT_AS,CONT_EU,CONT_NA,CONT_SA,CONT_OC");
  EXPECT_EQ(keys["PacketSpotBand80"], "CONT_ALL");
}

// Entries written by hand in small letters mean what the program's capitals mean: continents
// stay continents and entity keys find their lines; saved unchanged, each band keeps its choice.
TEST_F(DxSpotFilterTest, EntriesInSmallLettersKeepTheirMeaning) {
  useSection("[PacketSpotDxcc]\nPacketSpotBand160=cont_eu,cont_as\nPacketSpotBand80=eu_dl___\n");
  withFilter([&](K_PACKET_DXSPOT& d) {
    EXPECT_FALSE(ticked(d, "SELDXCCCB"));
    EXPECT_EQ(selected(listOf(d, "CONTINENTLB")), (Texts{"Asia", "Europe"}));
    clickItem(listOf(d, "BANDLB"), 1);  // 80 m
    EXPECT_TRUE(ticked(d, "SELDXCCCB"));
    EXPECT_EQ(chosenPrefixes(d), (Texts{"EU DL"}));
    d.SAVEPB();
  });
  EXPECT_EQ(stored(160), "CONT_AS,CONT_EU");
  EXPECT_EQ(stored(80), "EU_DL___");
}

// Two lines alike in their key are both stored, and shown again only the upper one is chosen;
// re-sorting keeps the choice (one line per key) and the keys follow the new order.
TEST_F(DxSpotFilterTest, SortingOnContinentKeepsTheChoice) {
  withFilter([&](K_PACKET_DXSPOT& d) {
    tick(d, "SELDXCCCB");
    gui::ListBox& lines = listOf(d, "DXCCLB");
    for (int i : {0, 1, 5}) lines.selectItem(i);  // both DL lines and ZS
    d.SAVEPB();
  });
  EXPECT_EQ(stored(160), "EU_DL___,EU_DL___,AF_ZS___");
  withFilter([&](K_PACKET_DXSPOT& d) {
    EXPECT_FALSE(ticked(d, "SORTCONTCB"));
    EXPECT_EQ(listOf(d, "DXCCLB").selectedItems(), (std::vector<int>{0, 5}));
    tick(d, "SORTCONTCB");
    EXPECT_EQ(d.DXCCARR().front(), line("AF", "ZS", "South Africa"));
    EXPECT_EQ(chosenPrefixes(d), (Texts{"AF ZS", "EU DL"}));
    tick(d, "SORTCONTCB");
    EXPECT_EQ(chosenPrefixes(d), (Texts{"EU DL", "AF ZS"}));
    tick(d, "SORTCONTCB");
    d.SAVEPB();
  });
  EXPECT_EQ(stored(160), "AF_ZS___,EU_DL___");
}

// Every line of a long list chosen for one band: written and shown again whole.
TEST_F(DxSpotFilterTest, AListBeyond2047CharactersComesBackWhole) {
  std::vector<Country> many;
  std::vector<std::string> prefixes;
  for (int n = 0; n < 300; ++n) prefixes.push_back("P" + std::to_string(1000 + n));
  for (const std::string& p : prefixes) many.push_back({"EU", p.c_str(), "Somewhere", 1, 0});
  writeCountries(many, {});
  withFilter([&](K_PACKET_DXSPOT& d) {
    tick(d, "SELDXCCCB");
    gui::ListBox& lines = listOf(d, "DXCCLB");
    for (int i = 0; i < lines.itemCount(); ++i) lines.selectItem(i);
    d.SAVEPB();
  });
  EXPECT_GT(stored(160).size(), 2047u);
  withFilter([&](K_PACKET_DXSPOT& d) { EXPECT_EQ(listOf(d, "DXCCLB").selectedCount(), 300); });
}

TEST_F(DxSpotFilterTest, AnEmptyBandTableIsReportedAndAWriteFailureKeepsTheDialogOpen) {
  withPacket([&](K_PACKET& d) {
    radio::velBands() = radio::VEL_BANDS();
    driver.expectMessageBox({.title = "DX Spot Settings"});
    d.K_PACKET_DXSPOT_PB();
    EXPECT_TRUE(driver.expectationsMet());
  });
  radio::velBands().CREATEBANDSARRAY();
  std::filesystem::remove(folder / "VelCfg/Standard.cfg");
  std::filesystem::create_directory(folder / "VelCfg/Standard.cfg");
  withFilter([&](K_PACKET_DXSPOT& d) {
    driver.expectMessageBox({.text = "Standard.cfg"});
    d.SAVEPB();
    EXPECT_FALSE(d.ended());
  });
}

}  // namespace
}  // namespace config
