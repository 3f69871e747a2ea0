// What the engine tests share: a program folder with a configuration of twelve bands (80, 40
// and 20 m searched), a small log with its thirteen orders, and the QSO data page hosted in a
// stand-in of the entry window that offers the entry controls (fixed-width texts), the displays
// and the window's operations by name, recording what the page asks of it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "qso/entry_pages.h"
#include "qso/pages/award_fields.h"
#include "qso/qso_data_page.h"
#include "qso/scope_page.h"
#include "qso/tests/info_parts.h"
#include "radio/bands.h"
#include "settings/settings.h"
#include "settings/tests/config_fixture.h"
#include "shell/app.h"

namespace qso::testing {

using xbase::Symbol;
using xbase::Value;

// Page 10: award fields 1..15.
class AwardPage : public xbase::Object, public AwardFields {
 public:
  Symbol className() const override { return Symbol("TESTAWARDPAGE"); }
  std::string award(int n) const override { return awards[n - 1]; }
  void setAward(int n, const std::string& text) override { awards[n - 1] = text; }
  std::string awards[15];
};

// Page 7: records the scopes it is given; it has no table.
class PrevQsoPage : public framework::TABWINDOW, public ScopePage {
 public:
  using framework::TABWINDOW::TABWINDOW;
  Symbol className() const override { return Symbol("TESTPREVQSOPAGE"); }
  void setScope(const std::string& key) override { scopes.push_back(key); }
  xbase::Object* scopeTable() override { return nullptr; }
  std::vector<std::string> scopes;
};

class EntryWindow : public gui::Window, public EntryForm, public EntryPages {
 public:
  using gui::Window::Window;
  Symbol className() const override { return Symbol("TESTCALLINPUT"); }

  // The entry form: the date and time fields, the displays by their writers' names, and the
  // window operations the tests follow recorded.
  gui::Edit* entryEdit(int position) const override {
    const char* name = position == kFieldDate        ? "QSO_DATUM_VAR"
                       : position == kFieldBeginTime ? "QSO_AZEIT_VAR"
                       : position == kFieldEndTime   ? "QSO_EZEIT_VAR"
                                                     : nullptr;
    return name ? edits.at(name).get() : nullptr;
  }
  std::string infoText(Info display) const override {
    if (display >= Info::kCountry) return {};  // labels are written only
    auto it = shown.find(writer(display));
    return it == shown.end() ? std::string() : it->second;
  }
  void showInfo(Info display, const std::string& text) override {
    if (display == Info::kQslType || display == Info::kLotw) return;  // not shown here
    shown[writer(display)] = text;
  }
  void PUTQRBVAR(const std::string& km) override { shown["PUTQRBVAR"] = km; }
  bool GETPOSTPONED() const override { return false; }
  bool SETPOSTPONED(bool on) override { return on; }
  bool ISMIXWRUNNING() const override { return mixwRunning; }
  void MAKE_DEF(bool) override {}
  void SET_NOTIZ(const std::string&) override {}
  void SETSELMAPS(int n) override { record("SETSELMAPS " + std::to_string(n)); }
  void SETTABICON(const std::string&, int) override {}
  void PUTIOTA(const std::string& iota, bool focus) override {
    edit("QSO_IOTA_VAR").setTextValue(iota);
    record("PUTIOTA " + iota + (focus ? " focus" : ""));
  }
  void SETCALLVARCOLOR(bool isNew) override { record(isNew ? "new call" : "known call"); }
  void ENA_QSL_IMAGEPB() override {}
  void DISA_QSL_IMAGEPB() override {}
  void REFRESHQSOIN() override { record("REFRESHQSOIN"); }
  // Of the pages only the award page (10).
  xbase::Object* entryPage(int n) const override { return n == 10 ? awardPage.get() : nullptr; }
  static std::string writer(Info display) { return "PUT" + infoPart(display) + "VAR"; }

  // The entry controls by their names, each as wide as its log field.
  std::map<std::string, std::shared_ptr<gui::Edit>> edits;
  // The displays of the information group by their writers' names (PUTLANDVAR ...).
  std::map<std::string, std::string> shown;
  std::vector<std::string> calls;  // the window operations called, with their argument
  std::shared_ptr<AwardPage> awardPage = std::make_shared<AwardPage>();
  bool mixwRunning = false;

  gui::Edit& edit(const std::string& name) { return *edits.at(name); }
  std::string text(const std::string& name) { return edits.at(name)->textValue(); }
  void record(std::string call) { calls.push_back(std::move(call)); }
};

inline void registerStandIns() {
  xbase::defineClass<AwardPage>("TESTAWARDPAGE");
  xbase::defineClass<PrevQsoPage>("TESTPREVQSOPAGE").inherits("TABWINDOW");

  auto window = xbase::defineClass<EntryWindow>("TESTCALLINPUT");
  window.inherits("WINDOW");
  for (const char* name : {"GETDATUMVAR", "GETAZEITVAR", "GETEZEITVAR"}) {
    const std::string control = std::string("QSO_") + (name + 3);
    window.method(name, [control](EntryWindow& w) {
      return w.edits.at(control.substr(0, control.size() - 3) + "_VAR").get();
    });
  }
  for (const char* display : {"DXCC", "WAZ", "CN", "ITU", "WAE", "WPX", "DS", "QSLTYPE", "LOTW"}) {
    const std::string put = std::string("PUT") + display + "VAR";
    window.method(std::string("GET") + display + "VAR",
                  [put](EntryWindow& w) { return w.shown[put]; });
  }
  for (const char* put :
       {"PUTLANDVAR", "PUTTIMEVAR", "PUTBEAMVAR", "PUTDOKVAR", "PUTDSVAR", "PUTWAZVAR", "PUTCNVAR",
        "PUTITUVAR", "PUTDXCCVAR", "PUTWAEVAR", "PUTWPXVAR", "PUTIOTANAMEVAR"}) {
    const std::string name = put;
    window.assign(put, [name](EntryWindow& w, std::string v) { w.shown[name] = std::move(v); });
  }
  window.method("PUTQRBVAR", [](EntryWindow& w, std::string v) { w.shown["PUTQRBVAR"] = v; })
      .method("SETCALLVARCOLOR",
              [](EntryWindow& w, bool isNew) { w.record(isNew ? "new call" : "known call"); })
      .method("PUTIOTA",
              [](EntryWindow& w, std::string iota, bool focus) {
                w.edit("QSO_IOTA_VAR").setTextValue(iota);
                w.record("PUTIOTA " + iota + (focus ? " focus" : ""));
              })
      .method("SETSELMAPS",
              [](EntryWindow& w, int n) { w.record("SETSELMAPS " + std::to_string(n)); })
      .method("REFRESHQSOIN", [](EntryWindow& w) { w.record("REFRESHQSOIN"); })
      .access("ISMIXWRUNNING", [](EntryWindow& w) { return w.mixwRunning; });
}

// The entry controls the page links, with the widths of their log fields.
struct EntryControl {
  const char* name;
  int width;
};
inline constexpr EntryControl kEntryControls[] = {
    {"QSO_CALL_VAR", 26},     {"QSO_QRG_VAR", 16},     {"QSO_MODE_VAR", 8},
    {"QSO_ERPT_VAR", 7},      {"QSO_GRPT_VAR", 7},     {"QSO_EQSL_VAR", 1},
    {"QSO_GQSL_VAR", 1},      {"QSO_DIG_VAR", 6},      {"QSO_RIG_VAR", 4},
    {"QSO_PWR_VAR", 4},       {"QSO_NAME_VAR", 15},    {"QSO_QTH_VAR", 25},
    {"QSO_LOCATOR_VAR", 6},   {"QSO_DOK_VAR", 12},     {"QSO_SPEZIAL_VAR", 30},
    {"QSO_QSLMGR_VAR", 8},    {"QSO_IOTA_VAR", 5},     {"QSO_BEM_VAR", 50},
    {"QSO_SATMODE_VAR", 2},   {"QSO_SATNAME_VAR", 10}, {"QSO_USSTATE_VAR", 2},
    {"QSO_USCOUNTY_VAR", 22}, {"QSO_TX_VAR", 4},       {"QSO_ANT_VAR", 4},
    {"QSO_DATUM_VAR", 10},    {"QSO_AZEIT_VAR", 5},    {"QSO_EZEIT_VAR", 5},
};

// Twelve bands in table order; 80, 40 and 20 m are the search bands.
inline constexpr int kBands[] = {160, 80, 60, 40, 30, 20, 17, 15, 12, 10, 6, 2};

using Fields = std::map<std::string, Value>;

class EngineTest : public settings::testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    shell::registerProgramClasses();
    registerQsoClasses();
    registerStandIns();
    settings::definitions() = settings::VEL_DEFINITIONS();
    writeConfig(
        "[velmar_freq_values]\n"
        "Band160m=160:1.8-2\nBand80m=80:3.5-3.8\nBand60m=60:5.3-5.4\nBand40m=40:7-7.2\n"
        "Band30m=30:10.1-10.15\nBand20m=20:14-14.35\nBand17m=17:18.068-18.168\n"
        "Band15m=15:21-21.45\nBand12m=12:24.89-24.99\nBand10m=10:28-29.7\nBand6m=6:50-52\n"
        "Band2m=2:144-146\n"
        "[velmar_search_bands]\nBand1=80\nBand2=40\nBand3=20\n");
    radio::velBands().CREATEBANDSARRAY();
    data::setLogLocation(scratch_.str() + "/", "LOG");
    ASSERT_TRUE(
        table::createTable(scratch_ / "LOG.DBF", table::structureOf(data::logFileDefinition())));

    window_ = gui::create<EntryWindow>(nullptr);
    window_->setRect({0, 0, 800, 600});
    xbase::Array controls;
    for (const EntryControl& c : kEntryControls) {
      auto edit = gui::create<gui::Edit>(window_.get(), 0);
      edit->setFieldSpec('C', c.width);
      window_->edits[c.name] = edit;
    }
    for (std::size_t i = 0; i < 24; ++i)
      controls.items().push_back(Value::checked(*window_->edits.at(kEntryControls[i].name)));
    page_ = makePage(*window_);
    page_->PUT_CALLOBJ(controls);
    prevPage_ = gui::create<PrevQsoPage>(window_.get());
    page_->PUT_PREVQSO(prevPage_.get());
  }
  void TearDown() override {
    // Windows still alive at exit would be torn down after the model's own statics.
    gui::destroyAllWindows();
    qsoDb_.reset();
    page_.reset();
    prevPage_.reset();
    window_.reset();
    radio::velBands() = radio::VEL_BANDS();
    settings::definitions() = settings::VEL_DEFINITIONS();
    ConfigTest::TearDown();
  }

  // The page under test; a fixture may host a page that records some of its own steps.
  virtual std::shared_ptr<TABQSOIN> makePage(gui::Window& owner) {
    return gui::create<TABQSOIN>(&owner);
  }

  // Appends QSOs to the log (fields by name; BAND as a number), then builds its thirteen orders.
  void writeLog(const std::vector<Fields>& qsos) {
    {
      table::WorkArea log;
      log.use(scratch_ / "LOG.DBF", "", table::OpenOptions{false, false});
      for (const Fields& qso : qsos) {
        ASSERT_TRUE(log.append());
        for (const auto& [field, value] : qso) log.fieldPut(log.fieldPos(field), value);
      }
      ASSERT_EQ(table::createOrders(log, "", data::logOrderSpecs()), table::CreateResult::kOk);
      log.close();
    }
    qsoDb_ = std::make_shared<data::LOG_FILE>(Value(true));
    page_->PUT_QSODB(qsoDb_.get());
  }

  // The page's own steps of the worked/confirmed search for one kind, without the caller's
  // normalising: reset the mask, select the order of the kind, scan.
  std::string scan(std::uint32_t kind, const std::string& key) {
    page_->CAPTINIT();
    qsoDb_->setOrder(Value("log" + std::to_string(kind)));
    page_->SCAN_LOGFILE(kind, key);
    return page_->workedState.BANDSTATUS;
  }

  // Matrix rows as CREATE_QSOINBRW leaves them: one per label, three blank band cells.
  void makeRows(std::initializer_list<const char*> labels) {
    page_->workedState.MATRIXROWS = xbase::Array();
    for (const char* label : labels)
      page_->workedState.MATRIXROWS.items().push_back(
          Value(xbase::Array{Value(label), Value(" "), Value(" "), Value(" ")}));
  }
  std::string row(std::size_t n) const {
    std::string cells;
    const xbase::Array& r = page_->workedState.MATRIXROWS.items()[n].asArray();
    for (std::size_t i = 1; i < r.size(); ++i) cells += r.items()[i].asString();
    return cells;
  }

  std::shared_ptr<EntryWindow> window_;
  std::shared_ptr<TABQSOIN> page_;
  std::shared_ptr<PrevQsoPage> prevPage_;
  std::shared_ptr<data::LOG_FILE> qsoDb_;
};

// A mask position of a band of kBands.
inline std::size_t at(int band) {
  for (std::size_t i = 0; i < std::size(kBands); ++i)
    if (kBands[i] == band) return i;
  return std::string::npos;
}

}  // namespace qso::testing
