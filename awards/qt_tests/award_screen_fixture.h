// The award result windows on the desktop back end, offscreen: a program folder as a first start
// fills it, the English texts and a small log of fourteen QSOs plus two stations worked on each
// of nine bands; windows made by class name as the evaluation makes them.
#pragma once

#include <QImage>
#include <memory>
#include <string>
#include <string_view>

#include "awards/dxcc_evaluation.h"
#include "awards/windows/award_window.h"
#include "browse/qt_tests/screen_fixture.h"
#include "data/log_convert.h"
#include "data/log_location.h"
#include "framework/global_store.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "radio/bands.h"
#include "settings/settings.h"

namespace awards::testing {

using xbase::Symbol;
using xbase::Value;

// One QSO as plain text, so that test logs can be written as brace lists; appendRow does the
// conversions. The pointers are not owned and must outlive the row, as string literals do. The
// last column is only a default: appendRow can store it in a field other than WAE.
struct Row {
  const char *prefix, *call, *suffix, *band, *date, *mode, *eqsl, *dxcc, *wae;
};

// Appends one QSO of `r` to `log`, its last column written into `lastField`.
inline void appendRow(table::WorkArea& log, const Row& r, const char* time,
                      std::string_view lastField = "WAE") {
  // The new record must come first, since the fieldPut calls write to the current one. Nothing is
  // committed here; that is left to the caller.
  log.append();
  log.fieldPut("PREFIX", Value(r.prefix));
  log.fieldPut("CALLSIGN", Value(r.call));
  log.fieldPut("SUFFIX", Value(r.suffix));
  // BAND and DATUM are stored as number and date: "160" becomes 160 and "20240312" becomes 12
  // March 2024.
  log.fieldPut("BAND", Value(xbase::VAL(r.band)));
  log.fieldPut("DATUM", Value(xbase::STOD(r.date)));
  log.fieldPut("AZEIT", Value(time));
  log.fieldPut("MODE", Value(r.mode));
  log.fieldPut("EQSL", Value(r.eqsl));
  log.fieldPut("DXCC", Value(r.dxcc));
  log.fieldPut(lastField, Value(r.wae));
}

// Nine entities, of which VK9X occurs only with the EQSL mark J. The PDF print test expects
// exactly the other eight as confirmed and a count of "8", so a changed row here can break tests
// elsewhere.
inline constexpr Row kLog[] = {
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

// The constructor writes the log, evaluateDxcc turns it into a result table, and open shows a
// result. A test may add QSOs of its own, but must do so before it evaluates.
class AwardScreenTest : public browse::testing::ScreenTest {
 protected:
  AwardScreenTest() {
    registerAwardWindowClasses();
    settings::definitions().DEF_LANGUAGE = 2;
    radio::velBands().CREATEBANDSARRAY();
    // The location has to be set before logTablePath is asked, or the table would not be created
    // under the test's own folder.
    data::setLogLocation(folder.str() + "/", "AWARDSHOTS");
    const std::string path = data::logTablePath();
    EXPECT_TRUE(table::createTable(path, data::currentLogLayout()));
    table::WorkArea log;
    log.use(path, {}, {.shared = false});
    for (const Row& r : kLog) {
      appendRow(log, r, "18:30");
      // appendRow leaves its record current, so QTHREF still lands in the same QSO. Tests that
      // call appendRow themselves do not get this field filled.
      log.fieldPut("QTHREF", Value("1 "));
    }
    // A station worked on every band of the nine, and one confirmed on all of them.
    const char* bands[] = {"160", "80", "40", "30", "20", "17", "15", "12", "10"};
    // Adds 18 records to the 14 above. W1AW has the mark E on each band, while OH2BH alternates:
    // index 0 (160 m) gets J, index 1 (80 m) gets E, and so on, giving five J and four E.
    for (std::size_t i = 0; i < std::size(bands); ++i) {
      for (const Row& r :
           {Row{"", "W1AW", "", bands[i], "20240401", "CW", "E", "K", ""},
            Row{"", "OH2BH", "", bands[i], "20240402", "SSB", i % 2 ? "E" : "J", "OH", "OH"}}) {
        appendRow(log, r, "09:15");
        log.fieldPut("QTHREF", Value("1 "));
      }
    }
    log.commit();
  }
  // The settings are global and outlive the fixture, so the language is put back for the tests
  // that follow.
  ~AwardScreenTest() override { settings::definitions().DEF_LANGUAGE = 0; }

  // The window as the evaluation hands it over: counts, title, SHOW, SET0ORDER.
  AWARDDIPLOM& open(const char* className, const EvaluationFields& f, const std::string& title) {
    Value made = xbase::createInstance(Symbol(className), {Value()});
    auto* w = made.objectAs<AWARDDIPLOM>();
    // `made` ends with this function, so keep_ holds the window alive for the returned reference.
    // A second call replaces keep_, after which the earlier reference must no longer be used.
    keep_ = w->shared_from_this();
    w->setCaption(title);
    const std::pair<const char*, std::string> counts[] = {{"ALLCOUNT", f.ALLCOUNT},
                                                          {"DELCOUNT", f.DELCOUNT},
                                                          {"CFMDACTCOUNT", f.CFMDACTCOUNT},
                                                          {"CFMDDELCOUNT", f.CFMDDELCOUNT},
                                                          {"WRKDACTCOUNT", f.WRKDACTCOUNT},
                                                          {"WRKDDELCOUNT", f.WRKDDELCOUNT},
                                                          {"WRKDMISSEDCOUNT", f.WRKDMISSEDCOUNT}};
    // Window classes differ in the counts they take; asking hasAssign first lets one helper serve
    // them all, skipping those a class lacks.
    for (const auto& [name, text] : counts)
      if (xbase::hasAssign(*w, Symbol(name))) xbase::set(*w, Symbol(name), Value(text));
    w->setSize({760, 560});
    xbase::send(*w, Symbol("SET0ORDER"));
    return *w;
  }
  EvaluationFields evaluateDxcc(int bandItem) {
    DxccEvaluation e;
    // The four fixed codes come first, so the active bands start at index 4. They are available
    // only because the constructor has called CREATEBANDSARRAY.
    e.fields().BANDCODES = {0, -1, -5, -9};
    for (int band : radio::velBands().GETACTIVEBANDS()) e.fields().BANDCODES.push_back(band);
    EXPECT_TRUE(e.EVALUATEDXCC(bandItem, 1, "", false, "New", ""));
    // The global must name the table that belongs to the evaluated band item: item 1 gives
    // DXCC_DPL.DBF, item 4 the multi-band DXCCMBND.DBF.
    framework::SETGLOBAL(Symbol("GCDXCCFNAME"),
                         Value(bandItem >= 3 ? "DXCCMBND.DBF" : "DXCC_DPL.DBF"));
    return e.fields();
  }

  std::shared_ptr<gui::Window> keep_;
};

}  // namespace awards::testing
