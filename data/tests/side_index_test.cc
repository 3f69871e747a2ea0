// The side-table index pass over a scratch program folder: every index file with its exact tags
// and keys, the progress reports, the age test, the pack of the reference tables, the layout
// test of the DIG list, the outside list on a read-only folder and the member lists.
#include "data/side_index.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "data/index_progress.h"
#include "data/reference_layouts.h"
#include "data/tests/ref_fixture.h"
#include "platform/gui/test/driver.h"
#include "platform/os/file_times.h"
#include "platform/os/paths.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/orders.h"
#include "platform/table/work_area.h"

namespace data {
namespace {

using os::testing::ScratchFolder;
using Fields = std::vector<table::FieldSpec>;
using testing::makeTable;

const Fields kDok = {{"DOK", 'C', 12},
                     {"DOK_NAME", 'C', 50},
                     {"DXCC", 'C', 5},
                     {"DISTRICT", 'C', 3},
                     {"FLAGS", 'C', 3}};
const Fields kStation = {{"ID", 'C', 4},      {"STATION", 'C', 40}, {"ANTENNE", 'C', 40},
                         {"LOW_QRG", 'C', 5}, {"HIGH_QRG", 'C', 5}, {"POWER", 'C', 4},
                         {"ALL_CFG", 'C', 1}, {"HOME_QTH", 'C', 2}};
const Fields kTx = {{"ID", 'C', 4}, {"STATION", 'C', 40}, {"LOW_QRG", 'C', 5}};
const Fields kAnt = {{"ID", 'C', 4}, {"ANTENNE", 'C', 40}, {"LOW_QRG", 'C', 5}};
const Fields kNotes = {{"CALLSIGN", 'C', 10}, {"QSOTEXT", 'M', 10}};
const Fields kIota = {{"A", 'C', 1},   {"IOTA", 'C', 5}, {"DXCC", 'C', 20}, {"IOTANAME", 'C', 78},
                      {"LA1", 'C', 7}, {"LA2", 'C', 7},  {"LO1", 'C', 7},   {"LO2", 'C', 7}};
const Fields kDigList = {{"DIGNR", 'C', 6},
                         {"CALL_AKT", 'C', 10},
                         {"VORNAME", 'C', 15},
                         {"DOK", 'C', 8},
                         {"SK", 'C', 10}};
const Fields kDir = {{"CALL", 'C', 13}, {"ADR1", 'C', 20}, {"ADR2", 'C', 20}};
const Fields kPackDxcc = {{"DXCC", 'C', 5}, {"STATUS", 'C', 10}};
const Fields kQslImage = {{"CALLSIGN", 'C', 26}, {"IMAGE", 'C', 80}};
const Fields kKorrin = {{"CALLSIGN", 'C', 13}, {"INFO_TEXT", 'C', 100}};
const Fields kMember = {{"NR", 'C', 6}, {"CALL", 'C', 10}, {"NAME", 'C', 20}};

std::size_t cdxKeyLength(const std::string& path) {
  auto tags = table::bagOrders(path);
  return tags && !tags->empty() ? (*tags)[0].keyLength : 0;
}

class SideIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    prog_ = dir_.str() + "/prog/";
    qsl_ = dir_.str() + "/qsl/";
    std::filesystem::create_directories(prog_);
    makeTable(prog_ + "DOK.DBF", kDok, {{"Z11", "Zwickau", "DL"}, {"A01", "Aachen", "DL"}});
    makeTable(prog_ + "STATION.DBF", kStation, {{"HF1"}});
    makeTable(prog_ + "ANT.DBF", kAnt);
    makeTable(prog_ + "TX.DBF", kTx);
    for (const ReferenceLayout* layout : referenceLayouts())
      makeTable(prog_ + std::string(layout->definition.fileName),
                table::structureOf(layout->definition));
    makeTable(prog_ + "QSONOTIZ.DBF", kNotes, {{"DL1ABC", "a note"}});
    makeTable(prog_ + "IOTA.DBF", kIota, {{"", "EU005"}});
    makeTable(prog_ + "DIG_LIST.DBF", kDigList, {{"1234", "DL1ABC", "Hans", "A01", ""}});
    makeTable(qsl_ + "data/DIR.DBF", kDir, {{"W3HNK", "Joe"}, {"DL1ABC", "Hans"}});
    makeTable(prog_ + "PACKDXCC.DBF", kPackDxcc, {{"DL"}});
    makeTable(prog_ + "QSLIMAGE.DBF", kQslImage);
    makeTable(prog_ + "VXKORRIN.DBF", kKorrin);
    makeTable(prog_ + "MemberFiles/CLUB.DBF", kMember, {{"7", "DL1ABC"}});
  }

  SideIndexOptions options() {
    SideIndexOptions o;
    o.programFolder = prog_;
    o.tesselInstalled = true;
    o.qslManagerPath = qsl_;
    o.memberLists = {"CLUB  "};
    return o;
  }

  // Runs the pass as a driver step, with its progress dialogs recorded.
  SideIndexResult run(const SideIndexOptions& o) {
    SideIndexResult r;
    ProgressObserverGuard guard([this](const ProgressReport& p) { reports_.push_back(p); });
    driver_.run([&] { r = buildSideIndexes(o); });
    return r;
  }

  std::vector<std::string> builtNames(const SideIndexResult& r) const {
    std::vector<std::string> names;
    for (const std::string& p : r.built) names.push_back(std::filesystem::path(p).filename());
    return names;
  }

  ScratchFolder dir_;
  std::string prog_, qsl_;
  gui::test::Driver driver_;
  std::vector<ProgressReport> reports_;
};

TEST_F(SideIndex, BuildsEverySideIndexWithItsOrdersAndKeys) {
  SideIndexResult r = run(options());
  EXPECT_TRUE(r.problems.empty()) << r.problems[0].file << ": " << r.problems[0].message;
  EXPECT_TRUE(r.digListEditorEnabled);
  EXPECT_TRUE(r.packSkipped.empty());

  struct Expected {
    const char* file;
    std::vector<std::pair<const char*, const char*>> tags;  // name as stored, key
  };
  // A new index beside its table takes the table's base name and ".cdx", as other engines look
  // for it; one elsewhere is named as the table's description spells it.
  const Expected files[] = {
      {"DOK.cdx", {{"DOK", "DOK+DXCC"}, {"DXCC", "DXCC+DOK"}}},
      {"STATION.cdx", {{"STATION", "ID"}}},
      {"ANT.cdx", {{"ANT", "ID"}}},
      {"TX.cdx", {{"TX", "ID"}}},
      {"lan.cdx", {{"LA", "REF_LA"}}},
      {"lawprn.cdx", {{"LA1", "WPR"}}},
      {"laz.cdx", {{"LAZ", "PREFIX"}}},
      {"la2.cdx", {{"LA2", "DXCC"}}},
      {"synonym.cdx", {{"SYNONYM", "SYNONYME"}}},
      {"QSONOTIZ.cdx", {{"CALLSIGN", "CALLSIGN"}}},
      {"IOTA.cdx", {{"IOTA", "IOTA"}}},
      {"DIG_LIST.cdx", {{"DIGDIG", "DIGNR"}, {"DIGCALL", "CALL_AKT"}}},
      {"DIR.CDX", {{"CALLSIGN", "CALLSIGN"}}},
      {"PACKDXCC.cdx", {{"PACKDXCC", "DXCC"}}},
      {"QSLIMAGE.cdx", {{"QSLIMAGE", "CALLSIGN"}}},
      {"VXKORRIN.cdx", {{"CALLSIGN", "CALLSIGN"}}},
      {"MemberFiles/CLUB.cdx", {{"CALLSIGN", "CALLSIGN"}, {"NR", "NR"}}},
  };
  std::vector<std::string> expectedBuilt;
  for (const Expected& e : files) {
    expectedBuilt.push_back(std::filesystem::path(e.file).filename());
    auto tags = table::bagOrders(prog_ + e.file);
    ASSERT_TRUE(tags) << e.file;
    ASSERT_EQ(tags->size(), e.tags.size()) << e.file;
    for (std::size_t i = 0; i < e.tags.size(); ++i) {
      const table::OrderInfo& tag = (*tags)[i];
      EXPECT_EQ(tag.name, e.tags[i].first) << e.file;
      EXPECT_EQ(tag.keyExpr, e.tags[i].second) << e.file;
      EXPECT_EQ(tag.forExpr, "") << e.file;
      EXPECT_FALSE(tag.unique) << e.file;
      EXPECT_FALSE(tag.descending) << e.file;
    }
  }
  EXPECT_EQ(builtNames(r), expectedBuilt);
  EXPECT_EQ(cdxKeyLength(prog_ + "DOK.CDX"), 17u);

  // One report per order, the packet DXCC and QSL image files without one.
  const std::pair<const char*, std::uint32_t> reports[] = {
      {"DOK File Indexing", 2},        {"DOK 2 File Indexing", 2},
      {"STATION File Indexing", 1},    {"ANT File Indexing", 1},
      {"TX File Indexing", 1},         {"LA File Indexing", 1},
      {"LA1 File Indexing", 1},        {"LAZ File Indexing", 1},
      {"LA2 File Indexing", 1},        {"SYNONYM File Indexing", 1},
      {"QSONOTIZ File Indexing", 1},   {"IOTA File Indexing", 1},
      {"DIG1 File Indexing", 1},       {"DIG2 File Indexing", 1},
      {"Tessel File Indexing", 2},     {"VXKORRIN File Indexing", 1},
      {"CLUB.DBF File Indexing 1", 1}, {"CLUB.DBF File Indexing 2", 1},
  };
  ASSERT_EQ(reports_.size(), std::size(reports));
  for (std::size_t i = 0; i < reports_.size(); ++i) {
    EXPECT_EQ(reports_[i].caption, reports[i].first);
    EXPECT_EQ(reports_[i].text, "Indexing running...");
    EXPECT_EQ(reports_[i].total, reports[i].second) << reports[i].first;
    EXPECT_FALSE(reports_[i].cancelEnabled);
  }
  EXPECT_EQ(reports_[0].percent, 100);
  EXPECT_EQ(reports_[0].count, 2u);
  EXPECT_TRUE(driver_.messageBoxes().empty());

  // The outside list's index answers a manager's 10 characters on its 13-character key.
  table::WorkArea area;
  area.use(qsl_ + "data/DIR.DBF", "", table::OpenOptions{true, true});
  area.setFieldAlias("CALLSIGN", 1);
  ASSERT_TRUE(area.setIndex(prog_ + "DIR.CDX"));
  EXPECT_TRUE(area.seek(xbase::Value("DL1ABC    ")));
  EXPECT_EQ(area.recNo(), 2u);
}

TEST_F(SideIndex, GermanCaptionsAndTextLine) {
  SideIndexOptions o = options();
  o.german = true;
  run(o);
  ASSERT_GE(reports_.size(), 10u);
  EXPECT_EQ(reports_[0].caption, "DOK Datei Indizierung");
  EXPECT_EQ(reports_[1].caption, "DOK 2 Datei Indizierung");
  EXPECT_EQ(reports_[9].caption, "SYNOMYM Datei Indizierung");
  EXPECT_EQ(reports_.back().caption, "CLUB.DBF Datei Indizierung 2");
  EXPECT_EQ(reports_[0].text, "Indizierung läuft...");
}

TEST_F(SideIndex, OutdatedIndexIsRebuiltAndOneAsOldAsItsTableStays) {
  run(options());
  auto stamp = os::lastWriteTime(prog_ + "LAN.DBF");
  ASSERT_TRUE(stamp);
  // Same second as the table: kept. One second older: rebuilt.
  ASSERT_TRUE(os::setLastWriteTime(prog_ + "LAN.DBF", *stamp));
  ASSERT_TRUE(os::setLastWriteTime(prog_ + "LAN.CDX", *stamp));
  xbase::LocalDateTime older = *stamp;
  older.second = older.second > 0 ? older.second - 1 : 59;
  if (older.second == 59) older.minute = older.minute > 0 ? older.minute - 1 : 0;
  ASSERT_TRUE(os::setLastWriteTime(prog_ + "DOK.DBF", *stamp));
  ASSERT_TRUE(os::setLastWriteTime(prog_ + "DOK.CDX", older));
  // What a build killed beside the kept index left goes all the same.
  const std::string leftover = os::resolvePath(prog_ + "LAN.CDX") + ".k1LLed";
  std::ofstream(leftover) << "half an index";

  SideIndexResult r = run(options());
  EXPECT_EQ(builtNames(r), std::vector<std::string>{"DOK.cdx"});
  EXPECT_TRUE(r.problems.empty());
  EXPECT_FALSE(std::filesystem::exists(leftover));

  EXPECT_TRUE(eraseOutdatedIndex(prog_ + "LAN.DBF", prog_ + "MISSING.CDX"));
}

TEST_F(SideIndex, ReferenceTablesArePackedOnlyWhenNobodyElseHoldsThem) {
  makeTable(prog_ + "LAZ.DBF", table::structureOf(lazLayout().definition),
            {{"DL", "DL"}, {"XX", "XX"}});
  makeTable(prog_ + "LAN.DBF", table::structureOf(lanLayout().definition), {{"DL"}, {"XX"}});
  for (const char* file : {"LAZ.DBF", "LAN.DBF"}) {
    table::WorkArea area;
    area.use(prog_ + file, "", table::OpenOptions{false, false});
    area.goTo(2);
    area.deleteRecord();
  }
  table::WorkArea holder;  // another user of the country table
  holder.use(prog_ + "LAN.DBF", "", table::OpenOptions{true, false});

  SideIndexResult r = run(options());
  holder.close();
  EXPECT_EQ(r.packSkipped, std::vector<std::string>{os::resolvePath(prog_ + "LAN.DBF")});
  EXPECT_TRUE(r.problems.empty());
  table::WorkArea laz, lan;
  laz.use(prog_ + "LAZ.DBF", "", table::OpenOptions{true, true});
  lan.use(prog_ + "LAN.DBF", "", table::OpenOptions{true, true});
  EXPECT_EQ(laz.lastRec(), 1u);  // packed
  EXPECT_EQ(lan.lastRec(), 2u);  // kept, deleted record and all
  EXPECT_TRUE(std::filesystem::exists(os::resolvePath(prog_ + "LAN.CDX")));
}

// An index of the same name built for a table of another width keys every callsign cut to its
// own width: it is damage, built anew whatever its age. One that fits stays.
TEST_F(SideIndex, SpecialCallsignIndexOfAnotherTableIsBuiltAnew) {
  makeTable(dir_ / "other/LAS.DBF", {{"CALLSIGN", 'C', 10}, {"DXCC", 'C', 5}}, {{"DL1ABC", "DL"}});
  {
    table::WorkArea area;
    area.use(dir_ / "other/LAS.DBF", "", table::OpenOptions{false, false});
    ASSERT_EQ(table::createOrders(area, dir_ / "other/LAS.CDX", orderSpecs(lasLayout())),
              table::CreateResult::kOk);
  }
  makeTable(prog_ + "LAS.DBF", table::structureOf(lasLayout().definition), {{"KL7XX", "K"}});
  // Under the name the engine gave it, as another program's copy would lie.
  const std::filesystem::path built = os::resolvePath(dir_ / "other/LAS.CDX");
  const std::string cdx = prog_ + built.filename().string();
  std::filesystem::copy_file(built, cdx);
  ASSERT_TRUE(os::setLastWriteTime(cdx, *os::lastWriteTime(prog_ + "LAS.DBF")));
  EXPECT_FALSE(indexFitsTable(prog_ + "LAS.DBF", cdx));

  SideIndexResult r = run(options());
  EXPECT_TRUE(r.problems.empty());
  EXPECT_EQ(builtNames(r).back(), built.filename().string());
  EXPECT_EQ(cdxKeyLength(cdx), 20u);
  EXPECT_TRUE(indexFitsTable(prog_ + "LAS.DBF", cdx));
  EXPECT_TRUE(run(options()).built.empty());
}

TEST_F(SideIndex, DigListOfAnotherLayoutGetsNoIndexAndDisablesItsEditor) {
  makeTable(prog_ + "DIG_LIST.DBF",
            {{"DIGNR", 'C', 6}, {"CALL_AKT", 'C', 10}, {"VORNAME", 'C', 15}, {"DOKX", 'C', 8}});
  SideIndexResult r = run(options());
  EXPECT_FALSE(r.digListEditorEnabled);
  EXPECT_FALSE(std::filesystem::exists(prog_ + "DIG_LIST.CDX"));

  // With an index file present the layout is not looked at.
  dir_.write("prog/DIG_LIST.CDX", "not tested");
  ASSERT_TRUE(
      os::setLastWriteTime(prog_ + "DIG_LIST.CDX", *os::lastWriteTime(prog_ + "DIG_LIST.DBF")));
  EXPECT_TRUE(run(options()).digListEditorEnabled);
}

TEST_F(SideIndex, OutsideListOnAReadOnlyFolderIsIndexedInTheProgramFolder) {
  std::string before = ScratchFolder::readFile(qsl_ + "data/DIR.DBF");
  ::chmod((qsl_ + "data/DIR.DBF").c_str(), 0444);
  ::chmod((qsl_ + "data").c_str(), 0555);
  SideIndexResult r = run(options());
  ::chmod((qsl_ + "data").c_str(), 0755);
  EXPECT_TRUE(std::filesystem::exists(prog_ + "DIR.CDX"));
  EXPECT_EQ(ScratchFolder::readFile(qsl_ + "data/DIR.DBF"), before);
  EXPECT_TRUE(r.problems.empty());

  // Not installed: nothing is built for it.
  std::filesystem::remove(prog_ + "DIR.CDX");
  SideIndexOptions o = options();
  o.tesselInstalled = false;
  run(o);
  EXPECT_FALSE(std::filesystem::exists(prog_ + "DIR.CDX"));
}

TEST_F(SideIndex, MissingTablesAndUnsafeMemberNames) {
  for (const char* f : {"QSONOTIZ.DBF", "QSONOTIZ.FPT", "IOTA.DBF", "DIG_LIST.DBF", "PACKDXCC.DBF",
                        "QSLIMAGE.DBF", "VXKORRIN.DBF", "TX.DBF"})
    std::filesystem::remove(prog_ + f);
  int checks = 0;
  SideIndexOptions o = options();
  o.checkQslImages = [&] { ++checks; };
  o.memberLists = {"../prog/DOK", "NONE"};
  SideIndexResult r = run(o);
  EXPECT_EQ(checks, 0);  // no image table, no check
  std::vector<std::string> files;
  for (const SideIndexProblem& p : r.problems)
    files.push_back(std::filesystem::path(p.file).filename());
  // The optional tables are skipped silently; a table that comes with the program, an unsafe
  // member-list name and a missing member list are reported.
  EXPECT_EQ(files, (std::vector<std::string>{"TX.DBF", "DOK", "NONE.DBF"}));
  EXPECT_FALSE(std::filesystem::exists(prog_ + "DOK.CDX.DBF"));
}

TEST_F(SideIndex, NotesHeldByAnotherUserAreReportedAndTheImageCheckRunsFirst) {
  table::WorkArea holder;
  holder.use(prog_ + "QSONOTIZ.DBF", "", table::OpenOptions{true, false});
  driver_.expectMessageBox({"ERROR", "Error Creating Order : callsign"});
  SideIndexOptions o = options();
  bool imageIndexBeforeCheck = true;
  o.checkQslImages = [&] {
    imageIndexBeforeCheck = std::filesystem::exists(prog_ + "QslImage.CDX");
  };
  SideIndexResult r = run(o);
  EXPECT_FALSE(imageIndexBeforeCheck);
  ASSERT_EQ(r.problems.size(), 2u);
  EXPECT_EQ(std::filesystem::path(r.problems[0].file).filename(), "QSONOTIZ.DBF");
  EXPECT_EQ(r.problems[1].order, "callsign");
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_FALSE(std::filesystem::exists(prog_ + "QSONOTIZ.CDX"));
}

}  // namespace
}  // namespace data
