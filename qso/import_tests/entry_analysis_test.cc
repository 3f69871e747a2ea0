// The import resolves a callsign as the QSO entry window does: one generated ADIF file of some
// thousands of calls (special-event and headquarters calls of the special-callsign list, calls of
// every prefix of the prefix table, /P, /MM, district digits, prefixes before others, calls dated
// before and after the entities changed) goes through the import run, and every record's DXCC,
// zones and continent are compared with the entry window's analysis of the same call and date,
// both on the reference tables the build ships.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "data/dxcc_list_file.h"
#include "import/import_classes.h"
#include "import/qsoimport.h"
#include "import/tabqsoimportfilenames.h"
#include "platform/table/work_area.h"
#include "platform/xbase/strings.h"
#include "qso/prefix_dialog.h"
#include "qso/tests/qso_page_fixture.h"
#include "radio/call_split.h"

namespace qsoimport {
namespace {

namespace fs = std::filesystem;
using xbase::Value;

class ImportAsEntryTest : public qso::testing::QsoPageTest {
 protected:
  void SetUp() override {
    QsoPageTest::SetUp();
    const fs::path shipped(VELMAR_BUILD_RESOURCES);
    if (!fs::exists(shipped / "laz.dbf")) GTEST_SKIP() << "no generated reference tables";
    for (const auto& f : fs::directory_iterator(shipped))
      fs::copy_file(f.path(), scratch_.path() / f.path().filename(),
                    fs::copy_options::overwrite_existing);
    data::CREATEDXCCFILE(scratch_.str() + "/");
    registerImportClasses();
    qso::registerPrefixDialogClass();
  }
  std::string path(const std::string& name) const { return scratch_.str() + "/" + name; }

  // The entry window's analysis of `call` on `date` (DD.MM.YYYY): DXCC, CQ zone, ITU zone and
  // continent as it shows them.
  std::string entry(qso::TABQSOIN& page, const std::string& call, const std::string& date) {
    host().type("QSO_DATUM_VAR", date);
    page.PUT_CSAVECALL(std::string(26, ' '));
    host().type("QSO_CALL_VAR", call);
    page.SEPARATE_CALL(call);
    page.CALL_CHECK(true);
    return shown(host().info["DXCC"], host().info["WAZ"], host().info["ITU"], host().info["CN"]);
  }
  static std::string shown(std::string dxcc, std::string zone, std::string itu, std::string cn) {
    // A zone is shown with its leading zero.
    zone = xbase::ALLTRIM(zone);
    if (zone.size() == 1) zone = "0" + zone;
    return xbase::ALLTRIM(dxcc) + "|" + zone + "|" + xbase::ALLTRIM(itu) + "|" + xbase::ALLTRIM(cn);
  }
};

struct Qso {
  std::string call, date;  // date as YYYYMMDD
};

// Calls of the shipped tables: every special call of the list whose parts need no question, and
// a made-up call for every prefix of the prefix table, alone and with the usual additions.
std::vector<Qso> generatedCalls(const std::string& folder) {
  std::vector<Qso> out;
  std::set<std::string> seen;
  const auto add = [&](const std::string& call, const char* date) {
    if (seen.insert(call + date).second) out.push_back({call, date});
  };
  std::ifstream list(folder + "/las_shipped.txt");
  int n = 0;
  for (std::string line; std::getline(list, line) && n < 1500; ++n) {
    const std::string call = line.substr(0, line.find(','));
    // Parts the entry window asks about are left to the prefix question's tests.
    radio::CallParts parts = radio::splitCall(call);
    if (radio::chooseLookupKey(parts).askUser) continue;
    add(call, "20240601");
  }
  for (const char* hq : {"4U1ITU", "4U1UN", "4U1A", "TO9W", "TX5S", "KH6M", "4Y1A", "C7A"})
    add(hq, "20240601");
  table::WorkArea laz;
  laz.use(folder + "/laz.dbf", "", {.shared = true, .readOnly = true});
  int made = 0;
  for (laz.goTop(); !laz.eof() && made < 700; laz.skip()) {
    const std::string prefix = xbase::ALLTRIM(laz.fieldGet("PREFIX").asString());
    if (prefix.empty() ||
        prefix.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") != std::string::npos)
      continue;
    ++made;
    const bool digit = prefix.back() >= '0' && prefix.back() <= '9';
    const std::string call = prefix + (digit ? "" : "1") + "XY";
    add(call, "20240601");
    add(call, "19850315");  // before the Soviet entities became today's
    add(call + "/P", "20240601");
    add(call + "/MM", "20240601");
    if (!digit) add(call + "/3", "20240601");
    add(prefix + "/DL1ABC", "20240601");
  }
  return out;
}

TEST_F(ImportAsEntryTest, EveryCallOfAGeneratedFileGetsTheEntryWindowsEntity) {
  const std::vector<Qso> qsos = generatedCalls(scratch_.str());
  ASSERT_GT(qsos.size(), 3000u);
  {
    std::ofstream file(path("calls.adi"), std::ios::binary);
    file << "Generated calls\r\n<ADIF_VER:5>3.1.4 <EOH>\r\n";
    for (const Qso& q : qsos)
      file << "<CALL:" << q.call.size() << ">" << q.call << " <QSO_DATE:8>" << q.date
           << " <TIME_ON:4>1200 <EOR>\r\n";
  }
  auto w = gui::create<QSOIMPORT>(nullptr);
  w->SETADIFMODE();
  w->fileNamesPage()->setEditText("SLEQSOIMPINPUTFILE", path("calls.adi"));
  w->fileNamesPage()->setEditText("SLEQSOIMPOUTPUTFILE", path("Calls.dbf"));
  // A group of special prefixes is asked of the user in both; the table's entity stands here.
  w->setChooserWaitHook([&](gui::Window&) { w->QSOIMPSETADDDXCC({}); });
  driver_.expectMessageBox({"QSO Import", ""});
  driver_.run([&] { w->QSOIMPSTARTPB(); });
  ASSERT_TRUE(driver_.expectationsMet());

  std::vector<std::string> imported;
  {
    table::WorkArea out;
    out.use(path("Calls.dbf"), "", {.shared = true, .readOnly = true});
    for (out.goTop(); !out.eof(); out.skip()) {
      const auto get = [&](const char* f) { return out.fieldGet(f).asString(); };
      imported.push_back(shown(get("DXCC"), get("ZONE"), get("ITU"), get("CN")));
    }
  }
  ASSERT_EQ(imported.size(), qsos.size());
  w->destroy();

  qso::TABQSOIN& page = makePage();
  int differ = 0;
  for (std::size_t i = 0; i < qsos.size(); ++i) {
    const Qso& q = qsos[i];
    const std::string date =
        q.date.substr(6, 2) + "." + q.date.substr(4, 2) + "." + q.date.substr(0, 4);
    const std::string expected = entry(page, q.call, date);
    if (imported[i] != expected && ++differ <= 25)
      ADD_FAILURE() << q.call << " on " << date << ": import " << imported[i] << ", entry window "
                    << expected;
  }
  EXPECT_EQ(differ, 0) << "of " << qsos.size() << " calls";
}

}  // namespace
}  // namespace qsoimport
