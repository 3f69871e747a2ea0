// The award result windows as the desktop shows them, offscreen, over results the engines made
// from a small log and the shipped reference tables; with VELMAR_SCREENSHOT_DIR set the pictures
// are kept there as award-dxcc.png, award-dxcc9.png, award-wae-points.png, award-toplist9.png and
// award-print-choice.png, and the DLD window in status order as dld-result.png
// (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>

#include "awards/dld/dld_evaluation.h"
#include "awards/dxcc_evaluation.h"
#include "awards/layouts/dialog_layouts.h"
#include "awards/wae_evaluation.h"
#include "awards/windows/award_dialogs.h"
#include "awards/windows/award_window.h"
#include "browse/qt_tests/screen_fixture.h"
#include "data/log_convert.h"
#include "data/log_location.h"
#include "data/ref_lists.h"
#include "framework/global_store.h"
#include "framework/grid/brwbbrowser.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "radio/bands.h"
#include "settings/settings.h"

namespace awards {
namespace {

using xbase::Symbol;
using xbase::Value;

struct Row {
  const char *prefix, *call, *suffix, *band, *date, *mode, *eqsl, *dxcc, *wae;
};

constexpr Row kLog[] = {
    {"", "DL1ABC", "", "20", "20240312", "SSB", "E", "DL", "DL"},
    {"", "DL1ABC", "", "40", "20240313", "CW", "R", "DL", "DL"},
    {"", "DK2AB", "P", "80", "20240314", "CW", "E", "DL", "DL"},
    {"", "F5AA", "", "20", "20240315", "SSB", "J", "F", "F"},
    {"", "F5AA", "", "15", "20240316", "FT8", "E", "F", "F"},
    {"", "OH2BH", "", "15", "20240317", "CW", "R", "OH", "OH"},
    {"", "K1ZZ", "", "20", "20240318", "SSB", "Y", "K", ""},
    {"", "K1ZZ", "", "10", "20240319", "SSB", "E", "K", ""},
    {"EA8", "DL5XY", "", "40", "20240320", "CW", "E", "EA8", ""},
    {"", "G4ABC", "", "160", "20240321", "CW", "E", "G", "G"},
    {"", "G4ABC", "", "30", "20240322", "CW", "N", "G", "G"},
    {"", "I2XYZ", "", "17", "20240323", "SSB", "E", "I", "I"},
    {"", "JA1AA", "", "12", "20240324", "CW", "E", "JA", ""},
    {"", "VK9XX", "", "20", "20240325", "SSB", "J", "VK9X", ""},
};

class AwardWindowsScreenTest : public browse::testing::ScreenTest {
 protected:
  AwardWindowsScreenTest() {
    registerAwardWindowClasses();
    settings::definitions().DEF_LANGUAGE = 2;
    radio::velBands().CREATEBANDSARRAY();
    data::setLogLocation(folder.str() + "/", "AWARDSHOTS");
    const std::string path = data::logTablePath();
    EXPECT_TRUE(table::createTable(path, data::currentLogLayout()));
    table::WorkArea log;
    log.use(path, {}, {.shared = false});
    for (const Row& r : kLog) {
      log.append();
      log.fieldPut("PREFIX", Value(r.prefix));
      log.fieldPut("CALLSIGN", Value(r.call));
      log.fieldPut("SUFFIX", Value(r.suffix));
      log.fieldPut("BAND", Value(xbase::VAL(r.band)));
      log.fieldPut("DATUM", Value(xbase::STOD(r.date)));
      log.fieldPut("AZEIT", Value("18:30"));
      log.fieldPut("MODE", Value(r.mode));
      log.fieldPut("EQSL", Value(r.eqsl));
      log.fieldPut("DXCC", Value(r.dxcc));
      log.fieldPut("WAE", Value(r.wae));
      log.fieldPut("QTHREF", Value("1 "));
    }
    // A station worked on every band of the nine, and one confirmed on all of them.
    const char* bands[] = {"160", "80", "40", "30", "20", "17", "15", "12", "10"};
    for (std::size_t i = 0; i < std::size(bands); ++i) {
      for (const Row& r :
           {Row{"", "W1AW", "", bands[i], "20240401", "CW", "E", "K", ""},
            Row{"", "OH2BH", "", bands[i], "20240402", "SSB", i % 2 ? "E" : "J", "OH", "OH"}}) {
        log.append();
        log.fieldPut("CALLSIGN", Value(r.call));
        log.fieldPut("BAND", Value(xbase::VAL(r.band)));
        log.fieldPut("DATUM", Value(xbase::STOD(r.date)));
        log.fieldPut("AZEIT", Value("09:15"));
        log.fieldPut("MODE", Value(r.mode));
        log.fieldPut("EQSL", Value(r.eqsl));
        log.fieldPut("DXCC", Value(r.dxcc));
        log.fieldPut("WAE", Value(r.wae));
        log.fieldPut("QTHREF", Value("1 "));
      }
    }
    log.commit();
  }
  ~AwardWindowsScreenTest() override { settings::definitions().DEF_LANGUAGE = 0; }

  // The window as the evaluation hands it over: counts, title, SHOW, SET0ORDER.
  AWARDDIPLOM& open(const char* className, const EvaluationFields& f, const std::string& title) {
    Value made = xbase::createInstance(Symbol(className), {Value()});
    auto* w = made.objectAs<AWARDDIPLOM>();
    keep_ = w->shared_from_this();
    w->setCaption(title);
    const std::pair<const char*, std::string> counts[] = {{"ALLCOUNT", f.ALLCOUNT},
                                                          {"DELCOUNT", f.DELCOUNT},
                                                          {"CFMDACTCOUNT", f.CFMDACTCOUNT},
                                                          {"CFMDDELCOUNT", f.CFMDDELCOUNT},
                                                          {"WRKDACTCOUNT", f.WRKDACTCOUNT},
                                                          {"WRKDDELCOUNT", f.WRKDDELCOUNT},
                                                          {"WRKDMISSEDCOUNT", f.WRKDMISSEDCOUNT}};
    for (const auto& [name, text] : counts)
      if (xbase::hasAssign(*w, Symbol(name))) xbase::set(*w, Symbol(name), Value(text));
    w->setSize({760, 560});
    xbase::send(*w, Symbol("SET0ORDER"));
    return *w;
  }
  EvaluationFields evaluateDxcc(int bandItem) {
    DxccEvaluation e;
    e.fields().BANDCODES = {0, -1, -5, -9};
    for (int band : radio::velBands().GETACTIVEBANDS()) e.fields().BANDCODES.push_back(band);
    EXPECT_TRUE(e.EVALUATEDXCC(bandItem, 1, "", false, "New", ""));
    framework::SETGLOBAL(Symbol("GCDXCCFNAME"),
                         Value(bandItem >= 3 ? "DXCCMBND.DBF" : "DXCC_DPL.DBF"));
    return e.fields();
  }

  std::shared_ptr<gui::Window> keep_;
};

TEST_F(AwardWindowsScreenTest, TheDxccListWindow) {
  const EvaluationFields f = evaluateDxcc(1);
  AWARDDIPLOM& w = open("DXCCDIPLOM", f, "DXCC Award, Mode: Mixed, Band: MixedAll");
  ASSERT_TRUE(xbase::send(w, Symbol("_SORTSTATUS")).isNil());
  QImage image = shoot(w, "award-dxcc.png");
  EXPECT_FALSE(image.isNull());
}

TEST_F(AwardWindowsScreenTest, TheDldWindowInStatusOrderWithAllThreeStatuses) {
  ASSERT_TRUE(data::ensureDokTable());
  {
    table::WorkArea doks;
    doks.use(os::programFolder() + "dok.dbf", {}, {.shared = false});
    const std::pair<const char*, const char*> rows[] = {
        {"A01", "Aachen-Stadt"}, {"B05", "Berlin-Mitte"}, {"F12", "Frankfurt"},
        {"K01", "Koeln"},        {"N20", "Nuernberg"},    {"P44", "Potsdam"}};
    for (const auto& [dok, name] : rows) {
      doks.append();
      doks.fieldPut("DOK", Value(dok));
      doks.fieldPut("DOK_NAME", Value(name));
      doks.fieldPut("DXCC", Value("DL"));
    }
    table::WorkArea log;
    log.use(data::logTablePath(), {}, {.shared = false});
    const Row qsos[] = {{"", "DL1AA", "", "80", "20240301", "CW", "E", "DL", "A01"},
                        {"", "DK5BB", "", "80", "20240302", "SSB", "J", "DL", "B05"},
                        {"", "DF3CC", "P", "80", "20240303", "CW", "R", "DL", "K01"},
                        {"", "DJ9DD", "", "80", "20240304", "CW", "N", "DL", "P44"}};
    for (const Row& r : qsos) {
      log.append();
      log.fieldPut("CALLSIGN", Value(r.call));
      log.fieldPut("SUFFIX", Value(r.suffix));
      log.fieldPut("BAND", Value(xbase::VAL(r.band)));
      log.fieldPut("DATUM", Value(xbase::STOD(r.date)));
      log.fieldPut("AZEIT", Value("10:05"));
      log.fieldPut("MODE", Value(r.mode));
      log.fieldPut("EQSL", Value(r.eqsl));
      log.fieldPut("DXCC", Value(r.dxcc));
      log.fieldPut("DOK", Value(r.wae));  // the last column holds the DOK here
    }
  }
  DldEvaluation e;
  ASSERT_TRUE(e.EVALUATEDLD({.band = 80, .bandName = "80m", .entity = "DL"}));
  framework::SETGLOBAL(Symbol("GCDLDFNAME"), Value("DLD_DPL.DBF"));
  EvaluationFields f;
  f.ALLCOUNT = e.totals().doks;
  f.CFMDACTCOUNT = e.totals().confirmed;
  f.WRKDACTCOUNT = e.totals().worked;
  f.WRKDMISSEDCOUNT = e.totals().missing;
  EXPECT_EQ(f.ALLCOUNT + f.CFMDACTCOUNT + f.WRKDACTCOUNT + f.WRKDMISSEDCOUNT, "6222");
  AWARDDIPLOM& w =
      open("DLDDIPLOM", f, "DLD award - Mode: Mixed   , Band: 80m, DXCC: DL, HomeQth: All");
  xbase::send(w, Symbol("_SORTSTATUS"));
  QImage image = shoot(w, "dld-result.png");
  EXPECT_FALSE(image.isNull());
}

TEST_F(AwardWindowsScreenTest, TheDxccNineBandWindowWithItsStatusColours) {
  const EvaluationFields f = evaluateDxcc(4);
  AWARDDIPLOM& w = open("DXCCDIPLOM9", f, "DXCC Award, Mode: Mixed, Band: 9-Band");
  w.setSize({1000, 560});
  xbase::send(w, Symbol("_SORTSTATUS"));
  w.grid()->setCurrentColumn(6);
  QImage image = shoot(w, "award-dxcc9.png");
  EXPECT_FALSE(image.isNull());
}

TEST_F(AwardWindowsScreenTest, TheWaePointsDialog) {
  WaeEvaluation e;
  e.fields().MODEITEM = 4;
  ASSERT_TRUE(e.EVALUATEWAE(1, "", false, "New", ""));
  framework::SETGLOBAL(Symbol("GCWAEFNAME"), Value("WAEMBND.DBF"));
  auto d = gui::create<WAEAWARD>(nullptr, false);
  xbase::Array points;
  for (int n : e.fields().WAEVARS) points.add(Value(n));
  d->PUTWAEVARS(points);
  d->PUTMODE(" Mixed");
  d->CREATEWAEAW();
  QImage image = shoot(*d, "award-wae-points.png");
  EXPECT_FALSE(image.isNull());
}

TEST_F(AwardWindowsScreenTest, TheSideDialogsTopListAndPrintChoice) {
  auto top = gui::create<WINDXCCTOPLIST>(nullptr, 9);
  const std::pair<const char*, const char*> counts[] = {
      {"TLBAND160", "1"}, {"TLBAND80", "1"},    {"TLBAND40", "2"}, {"TLBAND30", "0"},
      {"TLBAND20", "3"},  {"TLBAND17", "1"},    {"TLBAND15", "2"}, {"TLBAND12", "1"},
      {"TLBAND10", "1"},  {"TLBANDTOTAL", "12"}};
  for (const auto& [name, count] : counts) xbase::set(*top, Symbol(name), Value(count));
  EXPECT_FALSE(shoot(*top, "award-toplist9.png").isNull());

  auto print = gui::create<SELQSOTOPRINT_VO>(nullptr);
  print->control("SELQSONODELRB")->show(gui::SW_SHOWNORMAL);
  EXPECT_FALSE(shoot(*print, "award-print-choice.png").isNull());
}

}  // namespace
}  // namespace awards
