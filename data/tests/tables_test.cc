#include <gtest/gtest.h>

#include "data/log_copies.h"
#include "data/log_database.h"
#include "data/log_file.h"
#include "data/member_registry.h"
#include "data/small_tables.h"
#include "data/tests/data_fixture.h"
#include "platform/os/testing/dbfread_report.h"
#include "platform/table/work_area.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/object_model.h"

namespace data {
namespace {

using testing::DataFolder;
using xbase::Symbol;
using xbase::Value;

class TablesTest : public ::testing::Test {
 protected:
  void SetUp() override { registerLogDatabaseClasses(); }

  // Appends records whose CALLSIGN is each of `calls`.
  void fill(const std::string& file, std::initializer_list<const char*> calls) {
    table::WorkArea area;
    area.use(folder / file);
    for (const char* call : calls) {
      area.append();
      area.fieldPut("CALLSIGN", Value(call));
    }
    area.close();
  }
  DataFolder folder;
};

struct Mode {
  bool used, shared, readOnly;
};
void expectMode(table::DbServer& s, Mode m) {
  ASSERT_EQ(s.used(), m.used);
  EXPECT_EQ(s.area().shared(), m.shared);
  EXPECT_EQ(s.area().readOnly(), m.readOnly);
}

TEST_F(TablesTest, OpenModesOfEveryServer) {
  folder.create("VELMARW.DBF", logFileDefinition());
  folder.create("ROUNDQSO.DBF", postponeFileDefinition());
  folder.create("VEL_SRCH.DBF", searchFileDefinition());
  folder.create("Home_Qth.DBF", homeQthDefinition());
  folder.create("VXQSLMGR.DBF", qslManagerFileDefinition());
  folder.create("uscounty.dbf", usCountyDefinition());
  const Value T(true), F(false), nil;
  struct Case {
    const char* name;
    std::function<std::shared_ptr<table::DbServer>()> make;
    Mode mode;
    bool secondOpens;  // whether a second server with the same arguments opens meanwhile
  } cases[] = {
      {"LOG_FILE()", [] { return std::make_shared<LOG_FILE>(); }, {true, true, false}, true},
      {"LOG_FILE(T)", [&] { return std::make_shared<LOG_FILE>(T); }, {true, true, true}, true},
      {"LOG_FILE(F)", [&] { return std::make_shared<LOG_FILE>(F); }, {true, true, false}, true},
      {"LOG_FILE(,F)",
       [&] { return std::make_shared<LOG_FILE>(nil, F); },
       {true, false, false},
       false},
      {"QSOPOSTPONEFILE()",
       [] { return std::make_shared<QSOPOSTPONEFILE>(); },
       {true, false, false},
       false},
      {"QSOPOSTPONEFILE(F)",
       [&] { return std::make_shared<QSOPOSTPONEFILE>(F); },
       {true, false, false},
       false},
      {"QSOPOSTPONEFILE(T)",
       [&] { return std::make_shared<QSOPOSTPONEFILE>(T); },
       {true, false, true},
       false},
      {"SEARCH_FILE()", [] { return std::make_shared<SEARCH_FILE>(); }, {true, true, false}, true},
      {"SEARCH_FILE(T)",
       [&] { return std::make_shared<SEARCH_FILE>(T); },
       {true, true, true},
       true},
      {"HOMEQTH()", [] { return std::make_shared<HOMEQTH>(); }, {true, true, false}, true},
      {"HOMEQTH(,F)",
       [&] { return std::make_shared<HOMEQTH>(nil, F); },
       {true, false, false},
       false},
      {"HOMEQTH(,'x')",
       [&] { return std::make_shared<HOMEQTH>(nil, Value("x")); },
       {true, true, false},
       true},
      {"HOMEQTH(file,,T,DBFNTX)",
       [&] { return std::make_shared<HOMEQTH>(Value("other.dbf"), nil, T, Value("DBFNTX")); },
       {true, true, false},
       true},
      {"VELQSLMGRFILE()",
       [] { return std::make_shared<VELQSLMGRFILE>(); },
       {true, false, false},
       false},
      {"VELQSLMGRFILE(T)",
       [&] { return std::make_shared<VELQSLMGRFILE>(T); },
       {true, false, true},
       false},
      {"USCOUNTYFILE()", [] { return std::make_shared<USCOUNTYFILE>(); }, {true, true, true}, true},
      {"USCOUNTYFILE(,F)",
       [&] { return std::make_shared<USCOUNTYFILE>(nil, F); },
       {true, false, true},
       false},
      {"USCOUNTYFILE(,,F)",
       [&] { return std::make_shared<USCOUNTYFILE>(nil, nil, F); },
       {true, true, true},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto first = c.make();
    expectMode(*first, c.mode);
    auto second = c.make();
    EXPECT_EQ(second->used(), c.secondOpens);
  }
}

TEST_F(TablesTest, SearchFileStaysSharedUnderTheExclusiveDefault) {
  folder.create("VEL_SRCH.DBF", searchFileDefinition());
  bool previous = table::tableSettings().exclusive;
  table::tableSettings().exclusive = true;
  SEARCH_FILE a, b;
  table::tableSettings().exclusive = previous;
  EXPECT_TRUE(a.used());
  EXPECT_TRUE(b.used());
}

TEST_F(TablesTest, MissingFilesGiveClosedServers) {
  LOG_FILE log;
  QSOPOSTPONEFILE postponed;
  SEARCH_FILE search;
  HOMEQTH home;
  VELQSLMGRFILE managers;
  USCOUNTYFILE counties;
  for (table::DbServer* s : std::initializer_list<table::DbServer*>{&log, &postponed, &search,
                                                                    &home, &managers, &counties}) {
    SCOPED_TRACE(std::string(s->className().str()));
    EXPECT_FALSE(s->used());
    EXPECT_TRUE(s->eof());
    EXPECT_EQ(s->fieldSpecs().size(), 0u);
  }
  // An empty log name opens ".DBF" in the log folder, which is not there.
  folder.create("VELMARW.DBF", logFileDefinition());
  setLogLocation(folder / "", "");
  LOG_FILE unnamed;
  EXPECT_FALSE(unnamed.used());
}

TEST_F(TablesTest, PicturesAndCaptionsDifferPerTableOnTheSharedRecord) {
  struct Case {
    const char* className;
    const char* field;
    const char* picture;  // nullptr: none
    const char* caption;
    const char* help;
  } cases[] = {
      {"LOGFILE_VO", "DATUM", nullptr, "Datum", "Logfile_vo_DATUM"},
      {"LOGFILE_VO", "DIG", "!!!!!!", "Dig", "Logfile_vo_DIG"},
      {"LOGFILE_VO", "USCOUNTY", "!XXXXXXXXXXXXXXXXXXXXX", "Uscounty", "Logfile_vo_USCOUNTY"},
      {"QSOPOSTPONEFILE_VO", "DATUM", "99.99.9999", "Datum", "QsoPostponeFile_vo_DATUM"},
      {"QSOPOSTPONEFILE_VO", "DIG", "999999", "Dig", "QsoPostponeFile_vo_DIG"},
      {"QSOPOSTPONEFILE_VO", "ITU", "!!", "Itu", "QsoPostponeFile_vo_ITU"},
      {"QSOPOSTPONEFILE_VO", "QTHREF", "!!", "Qthref", "QsoPostponeFile_vo_QTHREF"},
      {"QSOPOSTPONEFILE_VO", "USSTATE", nullptr, "Usstate", "QsoPostponeFile_vo_USSTATE"},
      {"QSOPOSTPONEFILE_VO", "OP_NAME", "!XXXXXXXXXXXXXX", "Name", "QsoPostponeFile_vo_OP_NAME"},
      {"QSOPOSTPONEFILE_VO", "PWR", "9999", "Pwr", "QsoPostponeFile_vo_PWR"},
      {"QSOPOSTPONEFILE_VO", "LOTW_STATE", "!", "Lotw State", "QsoPostponeFile_vo_LOTW_STATE"},
      {"SEARCH_FILE_VO", "DATUM", "99.99.9999", "Datum", "Search_file_vo_DATUM"},
      {"SEARCH_FILE_VO", "PWR", "!!!!", "Pwr", "Search_file_vo_PWR"},
      {"SEARCH_FILE_VO", "DIG", "999999", "Dig", "Search_file_vo_DIG"},
      {"SEARCH_FILE_VO", "USCOUNTY", nullptr, "Uscounty", "Search_file_vo_USCOUNTY"},
      {"SEARCH_FILE_VO", "ITU", "99", "Itu", "Search_file_vo_ITU"},
      {"SEARCH_FILE_VO", "OP_NAME", "!XXXXXXXXXXXXXX", "Op Name", "Search_file_vo_OP_NAME"},
      {"HOMEQTH_VO", "OP_NAME", nullptr, "Name", "HomeQth_vo_OP_NAME"},
      {"HOMEQTH_VO", "TIMEDIF", nullptr, "Timedif", "HomeQth_vo_TIMEDIF"},
      {"VELQSLMGRFILE_VO", "ADR5", nullptr, "Adr5", "VelQslMgrFile_vo_ADR5"},
      {"USCOUNTYFILE_VO", "USCOUNTY", nullptr, "Uscounty", "USCountyFile_vo_USCOUNTY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.className) + " " + c.field);
    Value spec = xbase::createInstance(Symbol(std::string(c.className) + "_" + c.field));
    ASSERT_TRUE(spec.isObject());
    xbase::Object& s = *spec.asObject();
    Value picture = xbase::get(s, Symbol("PICTURE"));
    if (c.picture)
      EXPECT_EQ(picture.isString() ? picture.asString() : "<none>", c.picture);
    else
      EXPECT_TRUE(picture.isNil());
    EXPECT_EQ(xbase::get(s, Symbol("CAPTION")).asString(), c.caption);
    EXPECT_EQ(xbase::get(s, Symbol("HELPCONTEXT")).asString(), c.help);
  }
  // The three tables keep the log's names, types and widths field for field.
  auto log = table::structureOf(logFileDefinition());
  for (const auto* d : {&postponeFileDefinition(), &searchFileDefinition()}) {
    auto other = table::structureOf(*d);
    ASSERT_EQ(other.size(), log.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
      EXPECT_EQ(other[i].name, log[i].name);
      EXPECT_EQ(other[i].type, log[i].type);
      EXPECT_EQ(other[i].width, log[i].width);
    }
  }
}

TEST_F(TablesTest, SearchFileAndPostponedReadInPhysicalOrderEvenWithAnIndexBeside) {
  folder.create("VEL_SRCH.DBF", searchFileDefinition());
  fill("VEL_SRCH.DBF", {"ZZ9ZZ", "AA1AA", "MM5MM"});
  {
    table::WorkArea area;
    area.use(folder / "VEL_SRCH.DBF", {}, {.shared = false});
    ASSERT_EQ(table::createOrder(area, {}, table::OrderSpec("CALL", "CALLSIGN")),
              table::CreateResult::kOk);
  }
  SEARCH_FILE search;
  ASSERT_TRUE(search.used());
  EXPECT_EQ(search.area().order(), 0);
  std::vector<std::string> calls;
  for (search.goTop(); !search.eof(); search.skip())
    calls.push_back(search.get("CALLSIGN").asString());
  EXPECT_EQ(calls, (std::vector<std::string>{"ZZ9ZZ     ", "AA1AA     ", "MM5MM     "}));

  folder.create("ROUNDQSO.DBF", postponeFileDefinition());
  fill("ROUNDQSO.DBF", {"B", "A"});
  QSOPOSTPONEFILE postponed;
  EXPECT_EQ(postponed.get("CALLSIGN").asString(), "B         ");
}

TEST_F(TablesTest, RoundQsoZapRemovesLiveAndDeletedRecords) {
  folder.create("ROUNDQSO.DBF", postponeFileDefinition());
  ROUNDQSOZAP();  // an empty table stays empty
  fill("ROUNDQSO.DBF", {"A", "B", "C"});
  {
    table::WorkArea area;
    area.use(folder / "ROUNDQSO.DBF");
    area.goTo(2);
    area.deleteRecord();
  }
  ROUNDQSOZAP();
  table::WorkArea area;
  area.use(folder / "ROUNDQSO.DBF");
  EXPECT_EQ(area.lastRec(), 0u);
  EXPECT_EQ(area.fcount(), 59);
}

TEST_F(TablesTest, RoundQsoZapOnAHeldTableEmptiesNothingAndRaises) {
  folder.create("ROUNDQSO.DBF", postponeFileDefinition());
  fill("ROUNDQSO.DBF", {"A"});
  QSOPOSTPONEFILE holder;
  ASSERT_TRUE(holder.used());
  EXPECT_THROW(ROUNDQSOZAP(), xbase::RuntimeError);
  EXPECT_EQ(holder.lastRec(), 1u);
}

TEST_F(TablesTest, HomeQthReachesDeclaredAndUndeclaredFieldsByName) {
  auto fields = table::structureOf(homeQthDefinition());
  fields.push_back({"START_DATE", 'D', 8});
  fields.push_back({"START_TIME", 'C', 5});
  fields.push_back({"END_DATE", 'D', 8});
  fields.push_back({"END_TIME", 'C', 5});
  table::createTable(folder / "HOME_QTH.dbf", fields);
  HOMEQTH home;
  ASSERT_TRUE(home.used());
  ASSERT_TRUE(home.append());
  xbase::set(home, Symbol("TIMEDIFF"), Value("+1"));
  EXPECT_EQ(xbase::get(home, Symbol("TIMEDIF")).asString(), "+1        ");
  xbase::set(home, Symbol("OP_NAME"), Value("Anna"));
  EXPECT_EQ(home.get("OP_NAME").asString(), "Anna           ");
  EXPECT_TRUE(home.get("START_DATE").asDate().empty());
  home.put("END_TIME", Value("12:00"));
  EXPECT_EQ(home.get("END_TIME").asString(), "12:00");

  xbase::Array desc = home.FIELDDESC();
  const xbase::Array& row = desc.at(12).asArray();
  EXPECT_EQ(row.at(1).asSymbol(), Symbol("TIMEDIF"));
  EXPECT_EQ(row.at(2).asString(), "TIMEDIFF");
  EXPECT_EQ(row.at(3).asObject()->className(), Symbol("HOMEQTH_VO_TIMEDIF"));
}

TEST_F(TablesTest, MemberRegistryByNameSharedWithItsPicturesAndCaptions) {
  folder.create("MEMBRDAT.DBF", memberRegistryDefinition());
  Value made = xbase::createInstance(Symbol("MEMBERFILE"));
  auto* registry = made.objectAs<TableServer>();
  ASSERT_NE(registry, nullptr);
  ASSERT_TRUE(registry->used());
  MEMBERFILE second;  // shared: a second server opens beside the first
  ASSERT_TRUE(second.used());
  ASSERT_TRUE(registry->append());
  xbase::set(*registry, Symbol("FILE_NAME"), Value("CLUB"));
  xbase::set(*registry, Symbol("TO_FIELD"), Value("A"));
  registry->commit();
  second.goTop();
  EXPECT_EQ(xbase::get(second, Symbol("FILE_NAME")).asString(), "CLUB" + std::string(16, ' '));
  EXPECT_EQ(xbase::get(second, Symbol("TO_FIELD")).asString(), "A");

  struct Row {
    const char* symbol;
    int width;
    const char* picture;
    const char* caption;
  };
  const Row rows[] = {{"FILE_NAME", 20, "@!", "File Name"},
                      {"SEARCH_MEM", 1, "!", "Search Mem"},
                      {"MEMBERTEXT", 10, "!!!!!!!!!!", "Membertext"},
                      {"TO_FIELD", 1, "!", "To Field"},
                      {"COPY_NAME", 1, "!", "Copy Name"},
                      {"COPY_DOK", 1, "!", "Copy Dok"},
                      {"COPY_REM", 1, "!", "Copy Rem"},
                      {"COPY_NBR", 1, "!", "Copy Nbr"},
                      {"TONE", 1, "!", "Tone"}};
  const xbase::Array desc = registry->FIELDDESC();
  ASSERT_EQ(desc.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].symbol);
    const xbase::Array& row = desc.at(i + 1).asArray();
    EXPECT_EQ(row.at(1).asSymbol(), Symbol(rows[i].symbol));
    auto* spec = dynamic_cast<table::FieldSpecification*>(row.at(3).asObject());
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->className(), Symbol(std::string("MEMBERFILE_VO_") + rows[i].symbol));
    EXPECT_EQ(spec->type(), 'C');
    EXPECT_EQ(spec->width(), rows[i].width);
    EXPECT_EQ(spec->picture(), rows[i].picture);
    EXPECT_EQ(spec->label().caption, rows[i].caption);
  }
}

TEST_F(TablesTest, QslManagerRecordKeepsBlankAddressAndEmptyDate) {
  folder.create("VXQSLMGR.DBF", qslManagerFileDefinition());
  fill("VXQSLMGR.DBF", {});
  VELQSLMGRFILE managers;
  ASSERT_TRUE(managers.used());
  managers.zap();
  EXPECT_EQ(managers.lastRec(), 0u);
  for (const char* m : {"W1AW", "DL0XX"}) {
    managers.append();
    managers.put("MANAGER", Value(m));
    managers.put("HINWEIS", Value("via"));
  }
  managers.goTop();
  EXPECT_EQ(managers.get("MANAGER").asString(), "W1AW         ");
  EXPECT_EQ(managers.get("ADR3").asString(), std::string(20, ' '));
  EXPECT_TRUE(managers.get("DATUM").asDate().empty());
}

TEST_F(TablesTest, UsCountyClosesItsOldIndexAndScopesByState) {
  std::string path = folder.create("uscounty.dbf", usCountyDefinition());
  {
    table::WorkArea area;
    area.use(path, {}, {.shared = false});
    for (const char* e : {"NY Queens", "CA Alameda", "NY Kings"}) {
      area.append();
      area.fieldPut("USCOUNTY", Value(e));
    }
    ASSERT_EQ(
        table::createOrder(
            area, {}, table::OrderSpec("uscounty", "USCOUNTY", "Left(_FIELD->USCOUNTY,2) == 'NY'")),
        table::CreateResult::kOk);
  }
  USCOUNTYFILE counties;
  ASSERT_TRUE(counties.used());
  EXPECT_EQ(counties.area().order(), 0);
  EXPECT_EQ(counties.area().bagCount(), 0u);
  EXPECT_EQ(counties.recNo(), 1u);
  EXPECT_THROW(counties.put("USCOUNTY", Value("XX")), xbase::RuntimeError);

  // Over an order on USCOUNTY the scope keeps one state.
  counties.setIndex(folder / "uscounty.cdx");
  counties.setOrder(Value("uscounty"));
  counties.clearScope();
  counties.SETSCOPE(Value("NY"));
  std::vector<std::string> seen;
  for (counties.goTop(); !counties.eof(); counties.skip())
    seen.push_back(counties.get("USCOUNTY").asString().substr(0, 9));
  EXPECT_EQ(seen, (std::vector<std::string>{"NY Kings ", "NY Queens"}));
}

}  // namespace
}  // namespace data

namespace data {
namespace {

// The accessors on a blank record, a deleted one and past the end: blanks of the field's width,
// an empty date and zero, as a dBase table gives them; a deleted record still reads its values.
// Names typed with umlauts and small letters arrive as another dBase reader sees them.
TEST_F(TablesTest, AccessorsOnBlankDeletedAndEndOfFileRecords) {
  folder.create("VEL_SRCH.DBF", searchFileDefinition());
  SEARCH_FILE result;
  ASSERT_TRUE(result.used());
  ASSERT_TRUE(result.eof());
  auto expectBlank = [&](const char* where) {
    SCOPED_TRACE(where);
    EXPECT_EQ(result.get("CALLSIGN").asString(), std::string(10, ' '));
    EXPECT_EQ(xbase::get(result, Symbol("USCOUNTY")).asString(), std::string(22, ' '));
    EXPECT_TRUE(result.get("DATUM").asDate().empty());
    EXPECT_EQ(result.get("BAND").asNumber(), 0);
    EXPECT_EQ(result.get("QSONBR").asNumber(), 0);
  };
  expectBlank("empty table");
  ASSERT_TRUE(result.append());
  expectBlank("blank record");
  result.put("OP_NAME", Value("jürgen"));
  result.put("ORT", Value("Müllheim an der Weißach"));
  ASSERT_TRUE(result.append());
  result.put("CALLSIGN", Value("dl1abc"));
  result.deleteRecord();
  result.commit();
  EXPECT_EQ(result.get("CALLSIGN").asString(), "dl1abc    ");
  result.skip();
  ASSERT_TRUE(result.eof());
  expectBlank("end of file");
  result.close();

  const std::optional<std::string> report = os::testing::dbfreadReport(
      folder / "VEL_SRCH.DBF", folder / "",
      "    r = table.records[0]\n    out.write('%s|%s|%d\\n' % (r['OP_NAME'], r['ORT'], "
      "len(table.deleted)))\n");
  if (!report) GTEST_SKIP() << "python3-dbfread is not installed";
  EXPECT_NE(report->find("\njürgen|Müllheim an der Weißach|1\n"), std::string::npos) << *report;
}

}  // namespace
}  // namespace data
