// The QSO data page hosted in a test window: the window offers the entry controls (texts of their
// field widths) and the QSO entry window's operations by name, its tab pages are recording
// stand-ins, and the program folder holds small reference tables and a configuration.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "data/ref_servers.h"
#include "data/reference_layouts.h"
#include "framework/global_store.h"
#include "framework/windows/dtawindow.h"
#include "framework/windows/tabwindow.h"
#include "platform/grid/grid.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/os/sound.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"
#include "qso/entry_pages.h"
#include "qso/pages/award_fields.h"
#include "qso/pages/callbook_link.h"
#include "qso/pages/cell_list.h"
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

// Everything a stand-in was asked, as "NAME arg arg".
using CallLog = std::vector<std::string>;

// Whole numbers only: the fraction is cut off, so 14.25 becomes "14". A value of a kind other than
// the four tested becomes "?".
inline std::string describe(const Value& v) {
  if (v.isString()) return v.asString();
  if (v.isNumber()) return xbase::ALLTRIM(std::to_string(static_cast<long>(v.asNumber())));
  if (v.isLogic()) return v.asLogic() ? ".T." : ".F.";
  if (v.isSymbol()) return std::string(v.asSymbol().name());
  return "?";
}

// Texts go in untrimmed, so a padded argument keeps its blanks in the record and an expected entry
// must have them too. SETSELMAPS with 2 becomes "SETSELMAPS 2".
inline std::string entry(const char* name, std::span<const Value> args) {
  std::string s = name;
  for (const Value& a : args) s += " " + describe(a);
  return s;
}

// The server of the additional-DXCC page: its key count is what the test sets.
class ListServerStub : public xbase::Object {
 public:
  xbase::Symbol className() const override {
    static const Symbol name("QSOLISTSTUB");
    return name;
  }
  int keys = 0;
  // Borrowed, not owned; while it is null, RESET_SCOPE records nothing. makePage points page 3's
  // server at that page's own calls, so its scope calls and resets stand in one list in the order
  // they came.
  CallLog* log = nullptr;
};

// A tab page of the entry window that records every call.
class QsoPageStub : public framework::TABWINDOW,
                    public ScopePage,
                    public CallbookSearch,
                    public AwardFields {
 public:
  explicit QsoPageStub(gui::Window* owner) : framework::TABWINDOW(owner) {}
  xbase::Symbol className() const override {
    static const Symbol name("QSOPAGESTUB");
    return name;
  }
  // Recorded under the name the real page's operation has.
  void setScope(const std::string& key) override {
    calls.push_back(entry(scopeName, std::vector<Value>{Value(key)}));
  }
  xbase::Object* scopeTable() override { return server.get(); }
  void CD_SRCH(const std::string& call) override {
    calls.push_back(entry("CD_SRCH", std::vector<Value>{Value(call)}));
  }
  // Page 10's award fields, as wide as the real page's.
  std::string award(int n) const override {
    // An award that was never set reads as ten blanks. A longer text is cut to ten characters when
    // read, though the map holds it in full.
    const auto it = awards.find(n);
    return xbase::PADR(it == awards.end() ? std::string() : it->second, 10);
  }
  void setAward(int n, const std::string& text) override { awards[n] = text; }
  void GET_DIG(const std::string& call) override {
    calls.push_back(entry("GET_DIG", std::vector<Value>{Value(call)}));
  }
  // build changes this to SET_SCOPE for page 3; the other pages record SETSCOPE.
  const char* scopeName = "SETSCOPE";
  CallLog calls;
  std::map<int, std::string> awards;
  std::shared_ptr<ListServerStub> server = std::make_shared<ListServerStub>();
};

// The controls of the entry window, with the widths of their fields.
struct ControlDef {
  const char* name;
  int width;
};
// Order matters: callObjects hands out the first 24 entries, QSO_CALL_VAR to QSO_ANT_VAR, by
// position. The date and time controls come after them and are left out, so a new control put in
// among the first 24 would shift the positions the page receives.
inline const ControlDef kControls[] = {
    {"QSO_CALL_VAR", 26},     {"QSO_QRG_VAR", 10},     {"QSO_MODE_VAR", 8},
    {"QSO_ERPT_VAR", 3},      {"QSO_GRPT_VAR", 3},     {"QSO_EQSL_VAR", 1},
    {"QSO_GQSL_VAR", 1},      {"QSO_DIG_VAR", 6},      {"QSO_RIG_VAR", 4},
    {"QSO_PWR_VAR", 4},       {"QSO_NAME_VAR", 15},    {"QSO_QTH_VAR", 25},
    {"QSO_LOCATOR_VAR", 6},   {"QSO_DOK_VAR", 12},     {"QSO_SPEZIAL_VAR", 30},
    {"QSO_QSLMGR_VAR", 8},    {"QSO_IOTA_VAR", 5},     {"QSO_BEM_VAR", 50},
    {"QSO_SATMODE_VAR", 8},   {"QSO_SATNAME_VAR", 12}, {"QSO_USSTATE_VAR", 2},
    {"QSO_USCOUNTY_VAR", 22}, {"QSO_TX_VAR", 4},       {"QSO_ANT_VAR", 4},
    {"QSO_DATUM_VAR", 10},    {"QSO_AZEIT_VAR", 5},    {"QSO_EZEIT_VAR", 5}};

// The QSO entry window as the page sees it.
class QsoHost : public framework::DTAWINDOW, public EntryForm, public EntryPages {
 public:
  explicit QsoHost(gui::Window* owner) : framework::DTAWINDOW(owner) {}
  xbase::Symbol className() const override {
    static const Symbol name("QSOTESTHOST");
    return name;
  }

  // Must run before control, type, page or callObjects is used, since the maps and the page list
  // are empty until then.
  void build() {
    int id = 200;
    for (const ControlDef& c : kControls) {
      auto edit = gui::create<gui::SingleLineEdit>(this, id++);
      edit->setTextValue(std::string(c.width, ' '));
      // id has already moved on, so the first control, made with id 200, gets y = 30 * (201 - 201)
      // = 0 and the next one 30; at a height of 24 they don't overlap.
      edit->setRect({0, 30 * (id - 201), 200, 24});
      edit->show(gui::SW_SHOW);
      controls[c.name] = edit;
      widths[c.name] = c.width;
    }
    for (int n = 1; n <= 11; ++n) pages.push_back(gui::create<QsoPageStub>(this));
    pages[2]->scopeName = "SET_SCOPE";
  }
  gui::Edit* control(const std::string& name) const { return controls.at(name).get(); }
  // Puts `text` into the control, padded to its field's width.
  void type(const std::string& name, const std::string& text) {
    // The field holds its text at full width: "B05" in QSO_DOK_VAR is stored with nine blanks
    // behind it, and text beyond the width is cut off.
    control(name)->setTextValue(xbase::PADR(text, widths.at(name)));
  }
  std::string text(const std::string& name) const { return control(name)->textValue(); }
  xbase::Array callObjects() const {
    xbase::Array a;
    for (std::size_t i = 0; i < 24; ++i) a.add(Value::checked(*control(kControls[i].name)));
    return a;
  }
  QsoPageStub& page(int n) { return *pages.at(n - 1); }
  xbase::Object* entryPage(int n) const override {
    // Unlike page(), which throws, a number outside the range gives null here.
    return n >= 1 && n <= int(pages.size()) ? pages[n - 1].get() : nullptr;
  }

  // The entry form: the date, time and US fields, the displays by their accessor part, and the
  // window operations recorded as "NAME arg arg".
  gui::Edit* entryEdit(int position) const override {
    const char* name = position == kFieldDate        ? "QSO_DATUM_VAR"
                       : position == kFieldBeginTime ? "QSO_AZEIT_VAR"
                       : position == kFieldEndTime   ? "QSO_EZEIT_VAR"
                       : position == kFieldUsState   ? "QSO_USSTATE_VAR"
                       : position == kFieldUsCounty  ? "QSO_USCOUNTY_VAR"
                                                     : nullptr;
    return name ? control(name) : nullptr;
  }
  std::string infoText(Info display) const override {
    auto it = info.find(testing::infoPart(display));
    return it == info.end() ? std::string() : it->second;
  }
  void showInfo(Info display, const std::string& text) override {
    info[testing::infoPart(display)] = text;
  }
  void PUTQRBVAR(const std::string& km) override { info["QRB"] = km; }
  bool GETPOSTPONED() const override { return postponed; }
  bool SETPOSTPONED(bool on) override { return postponed = on; }
  bool ISMIXWRUNNING() const override { return mixw; }
  // The recorded operations and their by-name twins in registerHostClasses write to the same calls
  // list in the same form, so a test need not know which way the page took.
  void MAKE_DEF(bool withTimes) override { record("MAKE_DEF", {Value(withTimes)}); }
  void SET_NOTIZ(const std::string& call) override { record("SET_NOTIZ", {Value(call)}); }
  void SETSELMAPS(int list) override { record("SETSELMAPS", {Value(list)}); }
  void SETTABICON(const std::string& tab, int image) override {
    record("SETTABICON", {Value(tab), Value(image)});
  }
  // Fills the edit control and records nothing, so a test checks this one through
  // text("QSO_IOTA_VAR").
  void PUTIOTA(const std::string& iota, bool) override { type("QSO_IOTA_VAR", iota); }
  void SETCALLVARCOLOR(bool) override {}
  void ENA_QSL_IMAGEPB() override { record("ENA_QSL_IMAGEPB", {}); }
  void DISA_QSL_IMAGEPB() override { record("DISA_QSL_IMAGEPB", {}); }
  void REFRESHQSOIN() override {}
  void record(const char* name, std::initializer_list<Value> args) {
    calls.push_back(entry(name, std::span<const Value>(args.begin(), args.size())));
  }

  // Leaving the callsign field, as the entry window handles it: split, refuse an empty base
  // callsign, then analyse; an emptied field clears the grid.
  void editFocusChange(gui::Window& edit, bool gained) override {
    framework::DTAWINDOW::editFocusChange(edit, gained);
    // dataPage is null until makePage has wired the page, so focus moves before that do nothing
    // more.
    if (gained || !dataPage || &edit != control("QSO_CALL_VAR")) return;
    std::string text = xbase::ALLTRIM(control("QSO_CALL_VAR")->currentText());
    if (text.empty()) {
      // An emptied field is passed on as blanks at full width, 26 being the width of QSO_CALL_VAR
      // in kControls. lastCall keeps its value on this path.
      dataPage->SETOCALL(std::string(10, ' '));
      dataPage->PUT_CSAVECALL(std::string(26, ' '));
      dataPage->CLR_STAT();
      return;
    }
    // The text is split with its asterisks still in, and only then are they taken out for the
    // field: "DL1*ABC" is split as typed and shown as "DL1ABC". Taking them out first would hide
    // them from the split.
    dataPage->SEPARATE_CALL(text);
    text = xbase::STRTRAN(text, "*");
    type("QSO_CALL_VAR", text);
    // The base callsign comes from the split above, so the order of the two calls is fixed.
    // Without one there is no analysis and lastCall stays as it was.
    if (xbase::ALLTRIM(dataPage->GET_O_CALL()).empty()) return;
    // True when the text differs from the one at the last analysed exit: leaving with DL1ABC the
    // first time passes true, leaving again unchanged passes false. lastCall is set only
    // afterwards, or the comparison would find both equal.
    dataPage->CALL_CHECK(text != lastCall);
    lastCall = text;
  }

  std::map<std::string, std::shared_ptr<gui::SingleLineEdit>> controls;
  std::map<std::string, int> widths;
  std::vector<std::shared_ptr<QsoPageStub>> pages;
  std::map<std::string, std::string> info;  // the information group, by the PUT...VAR name part
  CallLog calls;
  bool postponed = false;
  bool mixw = false;
  TABQSOIN* dataPage = nullptr;
  std::string lastCall;  // the callsign text at the previous exit
};

// The list of the QSOs behind a grid cell: records what it is opened with.
class CellListStub : public gui::Window, public CellList {
 public:
  explicit CellListStub(gui::Window* owner) : gui::Window(owner) {}
  xbase::Symbol className() const override {
    static const Symbol name("QSLMATRIXSELECT");
    return name;
  }
  gui::Window& window() override { return *this; }
  void endList() override { destroy(); }
  void SET_INDEX(const std::string& kind, const std::string& key, int band, const std::string& mode,
                 const std::string& bandText) override {
    // A blank separates the parts, and a padded key contains blanks as well, so compare the whole
    // entry instead of splitting it.
    opened.push_back(entry("SET_INDEX", std::vector<Value>{Value(kind), Value(key), Value(band),
                                                           Value(mode), Value(bandText)}));
  }
  // Shared by the lists the maker creates and kept after a window is gone; makePage empties it.
  static inline CallLog opened;
};

inline void registerHostClasses() {
  using H = QsoHost;
  auto def = xbase::defineClass<H>("QSOTESTHOST");
  def.inherits("DTAWINDOW");
  for (const char* name :
       {"GETDATUMVAR", "GETAZEITVAR", "GETEZEITVAR", "GETUSSTATEVAR", "GETUSCOUNTYVAR"}) {
    // Comparing with a std::string compares the letters; two plain character pointers would
    // compare addresses. The control name is copied into the lambda, which has to outlive this
    // loop.
    const std::string control = name == std::string("GETDATUMVAR")     ? "QSO_DATUM_VAR"
                                : name == std::string("GETAZEITVAR")   ? "QSO_AZEIT_VAR"
                                : name == std::string("GETEZEITVAR")   ? "QSO_EZEIT_VAR"
                                : name == std::string("GETUSSTATEVAR") ? "QSO_USSTATE_VAR"
                                                                       : "QSO_USCOUNTY_VAR";
    def.method(name, [control](H& h) -> gui::Window* { return h.control(control); });
  }
  for (const char* part : {"LAND", "WAZ", "CN", "ITU", "DXCC", "WAE", "WPX", "QSLTYPE", "LOTW",
                           "TIME", "BEAM", "DOK", "IOTANAME", "DS"}) {
    const std::string key = part;
    // Each part makes a pair on one info entry: PUTLANDVAR stores under "LAND" and GETLANDVAR
    // reads it back. Reading a part that was never written gives an empty text and adds that entry
    // to info.
    def.assign("PUT" + key + "VAR", [key](H& h, std::string v) { h.info[key] = v; });
    def.method("GET" + key + "VAR", [key](H& h) { return h.info[key]; });
  }
  auto record = [](const char* name) {
    // Only the pointer to the name is captured; that holds because the names passed in are string
    // literals, which last for the whole run.
    return [name](H& h, std::span<const Value> args) { h.calls.push_back(entry(name, args)); };
  };
  for (const char* name :
       {"SETSELMAPS", "SETTABICON", "MAKE_DEF", "SET_NOTIZ", "ENA_QSL_IMAGEPB", "DISA_QSL_IMAGEPB"})
    def.method(name, record(name));
  def.method("PUTQRBVAR", [](H& h, std::string v) { h.info["QRB"] = v; });
  def.method("PUTIOTA", [](H& h, std::string v, bool) { h.type("QSO_IOTA_VAR", v); });
  def.access("GETPOSTPONED", [](H& h) { return h.postponed; });
  def.assign("SETPOSTPONED", [](H& h, bool on) { h.postponed = on; });
  def.access("ISMIXWRUNNING", [](H& h) { return h.mixw; });

  using P = QsoPageStub;
  auto pageDef = xbase::defineClass<P>("QSOPAGESTUB");
  pageDef.inherits("TABWINDOW");
  pageDef.access("SERVER", [](P& p) -> xbase::Object* { return p.server.get(); });

  cellListMaker().set(
      [](gui::Window* owner) -> CellList* { return gui::create<CellListStub>(owner).get(); });

  using L = ListServerStub;
  xbase::defineClass<L>("QSOLISTSTUB")
      .method("ORDERKEYCNT", [](L& l) { return l.keys; })
      .method("RESET_SCOPE", [](L& l) {
        if (l.log) l.log->push_back("RESET_SCOPE");
      });
}

// One reference-table row: field name -> value.
using RefRow = std::map<std::string, Value>;

// The ASSERT macros need a void function; a failure ends this helper, but the calling test or
// SetUp runs on.
inline void writeReference(const std::string& folder, const data::ReferenceLayout& layout,
                           const std::vector<RefRow>& rows) {
  const std::string file = folder + "/" + std::string(layout.definition.fileName);
  ASSERT_TRUE(table::createTable(file, table::structureOf(layout.definition)));
  table::WorkArea area;
  area.use(file, "", table::OpenOptions{false, false});
  for (const RefRow& row : rows) {
    area.append();
    for (const auto& [field, value] : row) area.fieldPut(field, value);
  }
  // The orders are built after the rows are in, so they cover all of them.
  ASSERT_EQ(table::createOrders(area, folder + "/" + std::string(layout.indexFile),
                                data::orderSpecs(layout)),
            table::CreateResult::kOk);
}

// A country record.
inline RefRow country(const char* ref, const char* land, const char* dxcc, const char* zone = "14",
                      const char* cn = "EU") {
  // Key texts carry their padding, as in "DL   ", and the fields without a parameter are the same
  // for each country. A call that gives only a zone, such as the W row with "5 ", keeps the
  // default "EU".
  return {{"REF_LA", ref}, {"LAND", land},   {"DXCC", dxcc},   {"ZN", zone},
          {"CN", cn},      {"ITU", "28"},    {"WAE", "     "}, {"WPR", "    "},
          {"ZEIT", "1"},   {"BREITE", "50"}, {"LAENGE", "10"}, {"OBLAST", "  "}};
}

// A table of `definition` in `folder` with `rows` and one order `tag` on `key` in `index`.
inline void writeIndexedTable(const std::string& folder, const table::ServerDefinition& definition,
                              const std::vector<RefRow>& rows, const std::string& index,
                              const std::string& tag, const std::string& key) {
  const std::string file = folder + "/" + std::string(definition.fileName);
  ASSERT_TRUE(table::createTable(file, table::structureOf(definition)));
  table::WorkArea area;
  area.use(file, "", table::OpenOptions{false, false});
  for (const RefRow& row : rows) {
    area.append();
    for (const auto& [field, value] : row) area.fieldPut(field, value);
  }
  ASSERT_EQ(
      table::createOrders(area, folder + "/" + index, {table::OrderSpec(tag, key, "", false)}),
      table::CreateResult::kOk);
}

class QsoPageTest : public settings::testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    shell::registerProgramClasses();
    registerQsoClasses();
    registerHostClasses();
    // The log is found by this folder and name: writeLogFile creates VELMARW.DBF there, and
    // LOG_FILE is made without a path.
    data::setLogLocation(scratch_.str() + "/", "VELMARW");
    // 17 m has a frequency range but no search band, so the two lists differ: four ranges against
    // three search bands.
    writeConfig(
        "[velmar_freq_values]\n"
        "Band80m=80:3.5-3.8\nBand40m=40:7.0-7.2\nBand20m=20:14.0-14.35\nBand17m=17:18.068-18.168\n"
        "[velmar_search_bands]\nBand80m=80\nBand40m=40\nBand20m=20\n");
    radio::velBands().CREATEBANDSARRAY();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    // definitions() is shared beyond this fixture, so the four values are kept for TearDown. The
    // initialiser must follow the order of Saved's members.
    saved_ = std::make_unique<Saved>(Saved{d.DEF_TD, d.DEF_DAYLIGHT, d.DEF_DATE, d.DEF_CONTST});
    d.DEF_TD = 0;
    d.DEF_DAYLIGHT = false;
    d.DEF_DATE = "EUROPEAN";
    d.DEF_CONTST = false;
    // The sink outlasts a test; without this, beeps would also return the sounds of earlier ones.
    os::defaultSoundSink().clear();
    writeCountries(defaultCountries());
    writeReference(scratch_.str(), data::lazLayout(), defaultPrefixes());
    writeReference(scratch_.str(), data::synonymLayout(), {});
    writeReference(scratch_.str(), data::la2Layout(), {});
  }
  void TearDown() override {
    cellListMaker().set({});
    log_.reset();
    // The page goes before the host and the host before the shell, the reverse of makePage, since
    // each is created with the next one as its owner.
    page_.reset();
    host_.reset();
    shell_.reset();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_TD = saved_->td;
    d.DEF_DAYLIGHT = saved_->daylight;
    d.DEF_DATE = saved_->date;
    d.DEF_CONTST = saved_->contest;
    ConfigTest::TearDown();
  }

  static std::vector<RefRow> defaultCountries() {
    return {country("DL", "Germany", "DL   ", "14"), country("W", "United States", "K    ", "5 "),
            country("UA", "European Russia", "UA   ", "16")};
  }
  // REF_LA ties a prefix to its country row: "W" leads to the row with REF_LA "W", United States.
  // A prefix added here needs a country row with the same REF_LA.
  static std::vector<RefRow> defaultPrefixes() {
    return {{{"PREFIX", "DL"}, {"REF_LA", "DL"}},
            {{"PREFIX", "W"}, {"REF_LA", "W"}},
            {{"PREFIX", "UA"}, {"REF_LA", "UA"}}};
  }
  void writeCountries(const std::vector<RefRow>& rows) {
    writeReference(scratch_.str(), data::lanLayout(), rows);
  }

  // The host and the page, wired as the entry window wires them.
  TABQSOIN& makePage() {
    shell_ = gui::create<gui::Window>(nullptr);  // the entry window's owner
    host_ = gui::create<QsoHost>(shell_.get());
    // The controls and tab pages have to exist before the data page is wired, as the calls below
    // take them from the host.
    host_->build();
    page_ = gui::create<TABQSOIN>(host_.get(), 1, nullptr, Value());
    page_->PUT_ADDDXCC(&host_->page(3));
    page_->PUT_PREVQSO(&host_->page(7));
    page_->PUT_CALLOBJ(host_->callObjects());
    host_->page(3).server->log = &host_->page(3).calls;
    host_->dataPage = page_.get();
    CellListStub::opened.clear();
    return *page_;
  }
  QsoHost& host() { return *host_; }
  // Needs makePage first; control 100 of the page's layout has to be the grid.
  grid::Grid& matrix() { return *dynamic_cast<grid::Grid*>(page_->layout().control(100)); }

  using Fields = std::vector<std::pair<const char*, Value>>;
  // The log with its thirteen orders, given to the page.
  void writeLog(const std::vector<Fields>& qsos) {
    writeLogFile(qsos);
    // Opened only after writeLogFile has filled the file and built its orders. log_ keeps the log
    // alive, because the page is given a plain pointer; makePage has to come first.
    log_ = std::make_shared<data::LOG_FILE>(Value(true));
    page_->PUT_QSODB(log_.get());
  }
  // The log VELMARW.DBF of the program folder with its thirteen orders, holding `qsos`.
  void writeLogFile(const std::vector<Fields>& qsos) {
    const std::string file = scratch_ / "VELMARW.DBF";
    ASSERT_TRUE(table::createTable(file, table::structureOf(data::logFileDefinition())));
    {
      table::WorkArea log;
      log.use(file, "", table::OpenOptions{false, false});
      for (const Fields& qso : qsos) {
        ASSERT_TRUE(log.append());
        for (const auto& [field, value] : qso) log.fieldPut(field, value);
      }
      ASSERT_EQ(table::createOrders(log, "", data::logOrderSpecs()), table::CreateResult::kOk);
    }
  }
  // The letters of grid row `n` (1-based), band cells only.
  std::string row(std::size_t n) const {
    std::string cells;
    const xbase::Array& r = page_->workedState.MATRIXROWS.at(n).asArray();
    // Cell 1 is the label, so the letters start at 2. Blank cells are kept: a row of DOK, N, W and
    // a blank gives "NW ".
    for (std::size_t i = 2; i <= r.size(); ++i) cells += r.at(i).asString();
    return cells;
  }

  std::vector<std::uint32_t> beeps() const {
    std::vector<std::uint32_t> types;
    // Other kinds of sound are left out; the beep types come in the order of the recorded events.
    for (const auto& e : os::defaultSoundSink().events())
      if (e.kind == os::RecordingSoundSink::Event::Kind::kBeep) types.push_back(e.type);
    return types;
  }

  gui::test::Driver driver_;
  // Holds for the fixture's whole life, SetUp and TearDown included. A date in this form has 10
  // characters, the width of QSO_DATUM_VAR.
  xbase::DateFormatGuard dateFormat_{"DD.MM.YYYY"};
  std::shared_ptr<gui::Window> shell_;
  std::shared_ptr<QsoHost> host_;
  std::shared_ptr<TABQSOIN> page_;
  std::shared_ptr<data::LOG_FILE> log_;

 private:
  struct Saved {
    int td;
    bool daylight;
    std::string date;
    bool contest;
  };
  std::unique_ptr<Saved> saved_;
};

}  // namespace qso::testing
