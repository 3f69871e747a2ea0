/*
 * Builds small result tables the way an evaluation leaves them and checks that each award server
 * finds, opens and orders its own. A list with one entry per server drives most tests: evaluate
 * writes the table and index from an entry and stores the file name in the global, and only then
 * may a server be created. The rows go in as C, A, B with statuses that sort to A, B, C, so the
 * order in which the units are read tells record order from status order. The remaining tests
 * compare the field descriptions with the stored layouts and use fields by name.
 */
#include "awards/results/result_servers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/award_tables.h"
#include "framework/global_store.h"
#include "platform/table/create.h"
#include "platform/table/fieldspec.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "settings/tests/config_fixture.h"

namespace awards {
namespace {

// The byte pair is U+00A0 in UTF-8. It sorts after the plain blank that begins " confirmed" and "
// worked", so missing units come last. With a plain blank, " no QSO" would land between the two.
const std::string kA0 = "\xC2\xA0";  // the no-break space of the English "no QSO"

// One result table as the evaluation leaves it: its layout, the name it writes the table and
// index under (which the servers spell otherwise), the order, and one value per server that is
// wider than the field's description.
struct ResultTable {
  // The names written, stored and expected differ in letter case, for example DXCC_DPL.dbf,
  // Dxcc_Dpl.DBF and the index DXCCDIPL.cdx against DxccDipl.CDX. A server must therefore find its
  // files whatever the case, also on a file system that tells them apart.
  std::string_view server;
  std::function<std::vector<table::FieldSpec>()> layout;
  std::string_view written;  // the table's file as the evaluation names it
  std::string_view global;   // as the start window stores it
  std::string_view bag;      // the index as the evaluation names it
  std::string_view tag;
  std::string_view key;
  std::string_view unit;
  std::string_view status;     // DSTATUS, STATUSMB or PUNKTE
  // In IOTADPL, OLIVIA16 has eight characters and MODE_ is described with five, so a read cut to
  // the description would return OLIVI.
  std::string_view wideField;  // read back whole through its accessor
  std::string_view wideValue;
};

// One entry for each server. Two tests pick entries by position, 0 for DXCCDPL, 5 for WAZDIPL and
// 12 for DLDDIPL, so new ones go at the end.
const ResultTable kTables[] = {
    {"DXCCDPL", data::dxccResultLayout, "DXCC_DPL.dbf", "Dxcc_Dpl.DBF", "DXCCDIPL.cdx", "dxcc",
     "DSTATUS+DXCC", "DXCC", "DSTATUS", "LAND_", "Saint Vincent and the Grenadines Islnd"},
    {"DXCCDIPL5BND", [] { return data::dxccMultiBandLayout(data::kFiveBands); }, "DXCCMBND.dbf",
     "DXCCMBND.DBF", "DXCCDIPL.cdx", "dxcc", "STATUSMB+DXCC", "DXCC", "STATUSMB", "CALL80",
     "DL1234ABCD"},
    {"DXCCDIPL9BND", [] { return data::dxccMultiBandLayout(data::kNineBands); }, "DXCCMBND.dbf",
     "DXCCMBND.DBF", "DXCCDIPL.cdx", "dxcc", "STATUSMB+DXCC", "DXCC", "STATUSMB", "CALL160",
     "DL1234ABCD"},
    {"IOTADPL", data::iotaResultLayout, "iota_dpl.dbf", "IOTA_DPL.DBF", "IOTADIPL.cdx", "iota",
     "DSTATUS+IOTA", "IOTA", "DSTATUS", "MODE_", "OLIVIA16"},
    {"IOTADIPL9BND", data::iotaMultiBandLayout, "iotambnd.dbf", "IOTAMBND.DBF", "IOTADIPL.cdx",
     "iota", "STATUSMB+IOTA", "IOTA", "STATUSMB", "CALL10", "DL1234ABCD"},
    {"WAZDIPL", [] { return data::wazTemplateLayout(false); }, "waz_dpl.dbf", "WAZ_DPL.DBF",
     "WAZDIPL.cdx", "WAZ", "DSTATUS+WAZ", "WAZ", "DSTATUS", "SUFFIX_", "QRPABC"},
    {"WAZDIPL5BND", [] { return data::wazTemplateLayout(true); }, "wazmbnd.dbf", "WAZMBND.DBF",
     "WAZDIPL.cdx", "WAZ", "STATUSMB+WAZ", "WAZ", "STATUSMB", "CALL20", "DL1234ABCD"},
    {"WASDIPL", [] { return data::wasTemplateLayout(false); }, "was_dpl.dbf", "WAS_DPL.DBF",
     "WASDIPL.cdx", "WAS", "DSTATUS+WAS", "WAS", "DSTATUS", "PREFIX_", "VP2V/KP2"},
    {"WASDIPL5BND", [] { return data::wasTemplateLayout(true); }, "wasmbnd.dbf", "WASMBND.DBF",
     "WASDIPL.cdx", "WAS", "STATUSMB+WAS", "WAS", "STATUSMB", "CALL15", "DL1234ABCD"},
    {"WACDIPL", [] { return data::wacTemplateLayout(false); }, "wac_dpl.dbf", "WAC_DPL.DBF",
     "WACDIPL.cdx", "WAC", "DSTATUS+WAC", "WAC", "DSTATUS", "MODE_", "OLIVIA16"},
    {"WACDIPL5BND", [] { return data::wacTemplateLayout(true); }, "wacmbnd.dbf", "WACMBND.DBF",
     "WACDIPL.cdx", "WAC", "STATUSMB+WAC", "WAC", "STATUSMB", "MODE10", "OLIVIA16"},
    {"WAEDIPLMBAND", data::waeMultiBandLayout, "WAEMBND.dbf", "WAEMBND.DBF", "WAEDIPL.cdx", "WAE",
     "descend(PUNKTE)", "WAE", "PUNKTE", "CALL70", "DL1234ABCD"},
    {"DLDDIPL", data::dldResultLayout, "DLD_DPL.dbf", "dld_dpl.DBF", "DLDDIPL.cdx", "DOK",
     "DSTATUS+DOK", "DOK", "DSTATUS", "DOKNAME_",
     "Ortsverband Musterstadt an der Musterach, Nordkamp"},
};

// The status values of a row, by table kind: the units are appended in the order C, A, B and get
// missing, confirmed and worked, so the status order lists A, B, C.
std::vector<xbase::Value> statuses(std::string_view field, bool german) {
  // The WAE key is descending, so 9, 4, 1 lists A, B, C like the other tables.
  if (field == "PUNKTE") return {xbase::Value(1.0), xbase::Value(9.0), xbase::Value(4.0)};
  if (field == "STATUSMB")
    return {xbase::Value(std::string("\xC2\xA0")), xbase::Value("C"), xbase::Value("W")};
  // These sort by their first letters, b, g, k, and need no leading blank to bring confirmed,
  // worked and missing into that order.
  if (german)
    return {xbase::Value("kein QSO"), xbase::Value("bestätigt"), xbase::Value("gearbeitet")};
  return {xbase::Value(kA0 + "no QSO"), xbase::Value(" confirmed"), xbase::Value(" worked")};
}

class ResultServerTest : public settings::testing::ConfigTest {
 protected:
  // The base sets up the configuration and the scratch folder first. The classes must be
  // registered before a test creates a server by name.
  void SetUp() override {
    ConfigTest::SetUp();
    registerResultServerClasses();
  }

  // Writes the table and its index as the evaluation does, and names it under its global.
  void evaluate(const ResultTable& t, bool german = false) {
    // The servers look in the program folder, so the fixture's scratch folder has to be that
    // folder.
    const std::string file = scratch_ / std::string(t.written);
    ASSERT_TRUE(table::createTable(file, t.layout()));
    {
      // The area is opened exclusively and ends with this block. Left open, it would keep the
      // server from opening the same file.
      table::WorkArea area;
      area.use(file, "", {.shared = false});
      const std::vector<xbase::Value> status = statuses(t.status, german);
      const char* units[] = {"C", "A", "B"};
      for (int i = 0; i < 3; ++i) {
        area.append();
        area.fieldPut(std::string(t.unit), xbase::Value(std::string(units[i])));
        area.fieldPut(std::string(t.status), status[i]);
      }
      // The wide value goes into the first record, unit C, where a server in record order stands
      // after goTop.
      area.goTo(1);
      area.fieldPut(std::string(t.wideField), xbase::Value(std::string(t.wideValue)));
      xbase::Error e;
      // The index is built last, when the statuses are stored, because its keys are made from
      // them.
      ASSERT_EQ(
          table::createOrder(area, scratch_ / std::string(t.bag),
                             table::OrderSpec(std::string(t.tag), std::string(t.key)), {}, &e),
          table::CreateResult::kOk)
          << e.description;
    }
    const ResultServerSpec* spec = resultServerSpec(t.server);
    ASSERT_NE(spec, nullptr);
    // Set anew for each entry, since the servers of one award read the same global.
    framework::SETGLOBAL(xbase::Symbol(spec->fileKey), xbase::Value(std::string(t.global)));
  }

  static std::vector<std::string> units(table::DbServer& s, std::string_view field) {
    std::vector<std::string> out;
    // Follows whatever order is active and leaves the server at the end of the table. A caller
    // that wants to read a record afterwards has to go to the top again.
    for (s.goTop(); !s.eof(); s.skip())
      out.push_back(xbase::TRIM(s.fieldGet(xbase::Value(std::string(field))).asString()));
    return out;
  }
};

TEST_F(ResultServerTest, EachServerOpensItsAwardsTableSharedWithTheIndexInRecordOrder) {
  for (const ResultTable& t : kTables) {
    SCOPED_TRACE(std::string(t.server));
    evaluate(t);
    // File, read-only and driver arguments change nothing.
    const xbase::Value made = xbase::createInstance(
        xbase::Symbol(t.server),
        {xbase::Value("other.dbf"), xbase::Value(), xbase::Value(true), xbase::Value("DBFNTX")});
    auto* server = made.objectAs<AwardResultServer>();
    ASSERT_NE(server, nullptr);
    ASSERT_TRUE(server->used());
    EXPECT_EQ(server->className(), xbase::Symbol(t.server));
    EXPECT_TRUE(server->area().shared());
    EXPECT_FALSE(server->area().readOnly());
    // The alias is the file name up to the dot, so DXCC_DPL.dbf gives DXCC_DPL. Case is ignored
    // because the global spells the name differently.
    EXPECT_EQ(xbase::UPPER(server->alias()),
              xbase::UPPER(t.written.substr(0, t.written.find('.'))));
    // Checked before units moves the record pointer, so it shows where the constructor left the
    // server.
    EXPECT_EQ(server->recNo(), 1u);
    // The order of appending, which proves that the attached index is not active yet.
    EXPECT_EQ(units(*server, t.unit), (std::vector<std::string>{"C", "A", "B"}));
    // The stored value whole, read by name.
    server->goTop();
    EXPECT_EQ(xbase::TRIM(server->get(t.wideField).asString()), std::string(t.wideValue));
    // The evaluation's order, by its tag in lower case: confirmed, worked, missing (WAE: most
    // points first).
    EXPECT_TRUE(server->setOrder(xbase::Value(xbase::LOWER(std::string(t.tag)))));
    EXPECT_EQ(units(*server, t.unit), (std::vector<std::string>{"A", "B", "C"}));
    // Frees the files for the next round: DXCCDIPL5BND and DXCCDIPL9BND write the same
    // DXCCMBND.dbf and DXCCDIPL.cdx one after the other.
    server->close();
  }
}

TEST_F(ResultServerTest, StatusOrderHoldsForGermanTexts) {
  // Both entries keep their status as text in DSTATUS. STATUSMB and PUNKTE hold the same values in
  // either language, so those tables need no second run.
  for (const ResultTable& t : {kTables[0], kTables[12]}) {
    SCOPED_TRACE(std::string(t.server));
    evaluate(t, true);
    // Built directly and not by class name, with the sharing argument left out, so the default of
    // the constructor applies.
    AwardResultServer server(*resultServerSpec(t.server));
    ASSERT_TRUE(server.selectStatusOrder());
    EXPECT_EQ(units(server, t.unit), (std::vector<std::string>{"A", "B", "C"}));
  }
}

TEST_F(ResultServerTest, ALogicalFalseOpensExclusively) {
  evaluate(kTables[5]);
  // The lower-case name also shows that the lookup of a spec ignores case.
  AwardResultServer server(*resultServerSpec("wazdipl"), xbase::Value(false));
  ASSERT_TRUE(server.used());
  EXPECT_FALSE(server.area().shared());
  table::WorkArea other;
  xbase::Error e;
  // Even a shared open has to fail while the server holds the table exclusively.
  EXPECT_FALSE(other.tryUse(scratch_ / "waz_dpl.dbf", "", {.shared = true}, &e));
}

TEST_F(ResultServerTest, AMissingTableOrGlobalLeavesAnUnusedServerWithoutIndex) {
  // No table of this name was written, so the open itself fails. The second case below ends
  // earlier, before any open is tried.
  framework::SETGLOBAL(xbase::Symbol("GCWASFNAME"), xbase::Value("WAS__0M.DBF"));
  AwardResultServer missing(*resultServerSpec("WASDIPL"));
  EXPECT_FALSE(missing.used());
  // Either nil or a blank name counts as no order, so no index was attached after the failed open.
  const xbase::Value order = missing.orderInfo(1);
  EXPECT_TRUE(order.isNil() || xbase::TRIM(order.asString()).empty());

  // Nil is not a string, so the constructor takes the file name as empty and returns.
  framework::SETGLOBAL(xbase::Symbol("GCWACFNAME"), xbase::Value());
  AwardResultServer unnamed(*resultServerSpec("WACDIPL"));
  EXPECT_FALSE(unnamed.used());
}

// What the grids and bound controls take from the descriptions: the widths, captions and help
// contexts the descriptions declare, which differ from the file where it stores more.
TEST_F(ResultServerTest, DescriptionsOfTheGeneratedClasses) {
  struct Expected {
    std::string_view descriptionClass;
    char type;
    int width;
    std::string_view caption;
    std::string_view help;
  };
  // Caption and help context follow from the names. The underscore becomes a blank and each word
  // gets a capital, so DEL_CTRY gives "Del Ctry" and LAND_ gives "Land " with the blank kept. The
  // help context is the label, an underscore and the field name. WAZDIPL5_VO_STATUSMB is the
  // exception, as its row names its own.
  const Expected expected[] = {
      {"DXCCDPL_VO_LAND_", 'C', 30, "Land ", "DxccDpl_vo_LAND_"},
      {"DXCCDPL_VO_DEL_CTRY", 'N', 1, "Del Ctry", "DxccDpl_vo_DEL_CTRY"},
      {"DXCCDPL_VO_MODE_", 'C', 6, "Mode ", "DxccDpl_vo_MODE_"},
      {"DXCCDIPL9BND_VO_CALL160", 'C', 10, "Call160", "DxccDipl9Bnd_vo_CALL160"},
      {"IOTADIPL_VO_SUFFIX_", 'C', 3, "Suffix ", "IOTADipl_vo_SUFFIX_"},
      {"IOTADIPL9BND_VO_CALL12", 'C', 8, "Call12", "IotaDipl9Bnd_vo_CALL12"},
      {"WAZDIPL_VO_PREFIX_", 'C', 5, "Prefix ", "WazDipl_vo_PREFIX_"},
      {"WAZDIPL5_VO_STATUSMB", 'C', 1, "Statusmb", "WazDipl9_vo_STATUSMB"},
      {"WASDIPL5_VO_DISTRICT", 'C', 1, "District", "WasDipl5_vo_DISTRICT"},
      {"WACDIPL_VO_MODE_", 'C', 8, "Mode ", "WacDipl_vo_MODE_"},
      {"WACDIPL5_VO_CALL80", 'C', 10, "Call80", "WacDipl5_vo_CALL80"},
      {"WAEDIPLMBAND_VO_CALL70", 'C', 10, "Call70", "WaeDiplMBand_vo_CALL70"},
      {"DLDDIPL_VO_DOK", 'C', 8, "Dok", "DLDDipl_vo_DOK"},
      {"DLDDIPL_VO_DOKNAME_", 'C', 40, "Dokname ", "DLDDipl_vo_DOKNAME_"},
      {"DLDDIPL_VO_DATE_", 'D', 8, "Date ", "DLDDipl_vo_DATE_"},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(std::string(e.descriptionClass));
    // Each described field is a class of its own, named after the generated class and the field,
    // and is created here without any open table.
    const xbase::Value made = xbase::createInstance(xbase::Symbol(e.descriptionClass), {});
    auto* d = made.objectAs<table::FieldSpecification>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type(), e.type);
    EXPECT_EQ(d->width(), e.width);
    EXPECT_EQ(d->label().caption, e.caption);
    EXPECT_EQ(d->label().helpContext, e.help);
  }

  // Every described field is a field of its table, of the same type and at most as wide; the
  // index list is empty.
  for (const ResultServerSpec& spec : resultServerSpecs()) {
    SCOPED_TRACE(std::string(spec.className));
    const ResultTable* t = nullptr;
    for (const ResultTable& candidate : kTables)
      if (candidate.server == spec.className) t = &candidate;
    // A server added without an entry in kTables stops here, so the two lists have to grow
    // together.
    ASSERT_NE(t, nullptr);
    const std::vector<table::FieldSpec> stored = t->layout();
    for (const table::FieldRow& row : spec.definition->fields) {
      auto it = std::find_if(stored.begin(), stored.end(),
                             [&](const table::FieldSpec& f) { return f.name == row.name; });
      ASSERT_NE(it, stored.end()) << row.name;
      EXPECT_EQ(it->type, row.type) << row.name;
      // A description may be narrower than the file but not wider, since it would then promise
      // characters the table cannot hold.
      EXPECT_LE(row.width, it->width) << row.name;
    }
    EXPECT_TRUE(spec.definition->indexes.empty());
  }
}

TEST_F(ResultServerTest, FieldDescAndAccessorsByNameOnAnOpenServer) {
  evaluate(kTables[12]);
  const xbase::Value made = xbase::createInstance(xbase::Symbol("DLDDIPL"), {});
  auto* server = made.objectAs<AwardResultServer>();
  ASSERT_NE(server, nullptr);
  const xbase::Value desc = xbase::get(*server, xbase::Symbol("FIELDDESC"));
  ASSERT_TRUE(desc.isArray());
  // Eleven is the number of rows in the DLD field list. Arrays count from one here, and the field
  // name is the second element of each entry.
  ASSERT_EQ(desc.asArray().size(), 11u);
  EXPECT_EQ(desc.asArray().at(1).at(2).asString(), "DOK");
  EXPECT_EQ(desc.asArray().at(11).at(2).asString(), "DSTATUS");
  const xbase::Value indexes = xbase::get(*server, xbase::Symbol("INDEXLIST"));
  EXPECT_TRUE(indexes.isArray() && indexes.asArray().size() == 0);

  // Whole values through the accessors, wider than their descriptions.
  EXPECT_EQ(xbase::TRIM(xbase::get(*server, xbase::Symbol("DOKNAME_")).asString()),
            std::string(kTables[12].wideValue));
  const std::string dok = "DL-ABCDEFGHI";  // twelve characters, the description says eight
  // Written and read back through different spellings of the name. There is no trim in the
  // comparison, so the value must fill the stored field exactly: all twelve characters, with none
  // cut and no blanks added.
  xbase::set(*server, xbase::Symbol("DOK"), xbase::Value(dok));
  EXPECT_EQ(xbase::get(*server, xbase::Symbol("dok")).asString(), dok);
}

}  // namespace
}  // namespace awards
