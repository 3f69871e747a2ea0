/*
 * Sets up the refresh window, keeps its check boxes consistent, finds the log to work on and
 * decides when the window may close. The constructor opens the look-up servers and fills the
 * controls; STARTPB then has CHECKMARKED copy the ticks into options_, which the record loop reads
 * for each QSO. Closing during a run takes two passes: queryClose refuses the first and sets
 * cancel_, the loop stops after its record, and STARTPB sends the close request again. The class
 * definitions at the end make the windows and their methods reachable by name.
 */
#include "maintenance/refreshlogfile.h"

#include "data/korrin_mgr.h"
#include "data/log_convert.h"
#include "data/log_location.h"
#include "data/ref_lists.h"
#include "data/ref_servers.h"
#include "data/ref_tessel.h"
#include "framework/controls/slebackground.h"
#include "maintenance/refresh_choosers.h"
#include "maintenance/refresh_rules.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/desktop.h"
#include "platform/gui/listbox.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/table_settings.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/messages.h"
#include "settings/settings.h"

namespace maintenance {

using xbase::Symbol;
using xbase::Value;

namespace {

// Details of DXCCCB, enabled and disabled together with it. A disabled box keeps its tick and
// CHECKMARKED still reads it, so these options can be true while DXCCCB is off; refreshRecord
// tests DXCCCB before it calls CALL_CHECK.
constexpr const char* kCountryDetails[] = {"WAECB", "ZONECB", "ITUCB", "CNCB", "WPXCB"};
constexpr const char* kCallbookDetails[] = {"NAMECB",     "QTHCB",      "LOCATORCB",  "USSTATECB",
                                            "QSLMGRCDCB", "COMPLETERB", "OVERWRITERB"};

xbase::Value made(const char* className) {
  return xbase::createInstance(Symbol(className), {});
}

// Emptying the value after the close makes hasManagerList answer false from then on. An already
// empty value passes through without effect.
void closeServer(xbase::Value& server) {
  if (auto* s = server.objectAs<table::DbServer>()) s->close();
  server = {};
}

}  // namespace

// Pairs of shown caption and log field name. The order is binding: STARTPB takes list box row i
// for entry i here, so both must keep the same sequence.
const std::vector<std::pair<std::string, std::string>>& refreshFieldList() {
  static const std::vector<std::pair<std::string, std::string>> list = [] {
    std::vector<std::pair<std::string, std::string>> l = {{"OP-Name", "OP_NAME"},
                                                          {"Location", "ORT"},
                                                          {"Remarks", "BEM"},
                                                          {"Special", "SPEZ"},
                                                          {"US County", "USCOUNTY"}};
    // Appends AWARD1 to AWARD15 behind the five named fields, so row 5, counted from 0, is AWARD1
    // and row 19 is AWARD15.
    for (int i = 1; i <= 15; ++i)
      l.emplace_back("Award" + std::to_string(i), "AWARD" + std::to_string(i));
    return l;
  }();
  return list;
}

REFRESHLOGFILE::REFRESHLOGFILE(gui::Window* owner, int id, table::DbServer* server, Value extra)
    : REFRESHLOGFILE_VO(owner, id, server, std::move(extra)) {
  // Cancel has a use during a run alone: runOverLog enables it and endRun disables it again.
  if (gui::Button* cancel = button("CANCELPB")) cancel->disable();
  const settings::VEL_DEFINITIONS& d = settings::definitions();
  // Both the setting and the installed list are needed; otherwise the value stays empty and
  // hasManagerList reports no list.
  if (d.DEF_KORRIN_INST && data::korrinListInstalled()) korrin_ = made("KORRIN_MGR");
  if (d.DEF_TESSEL_INST && data::tesselListInstalled()) tessel_ = made("TESSEL_MGR");
  callbook_ = made("CBSEARCH");
  la_ = std::make_shared<data::LA>();
  laz_ = std::make_shared<data::LAZ>();
  synonym_ = std::make_shared<data::SYNONYM>();
  data::relateCountries(*laz_, *la_);

  // Each row carries its caption and its field name, in the order of refreshFieldList that STARTPB
  // relies on.
  if (auto* fields = dynamic_cast<gui::ListBox*>(control("FIELDSLB"))) {
    xbase::Array items;
    for (const auto& [caption, field] : refreshFieldList())
      items.add(Value(xbase::Array{Value(caption), Value(field)}));
    fields->fill(items);
  }
  // The main box starts unticked and its details disabled, the same state buttonClick leaves after
  // DXCCCB is unticked. The details are ticked beforehand, so ticking DXCCCB alone selects them
  // all.
  if (gui::Button* b = button("DXCCCB")) b->setCheckState(gui::BST_UNCHECKED);
  for (const char* name : kCountryDetails)
    if (gui::Button* b = button(name)) {
      b->setCheckState(gui::BST_CHECKED);
      b->disable();
    }
  if (auto* group = dynamic_cast<gui::RadioButtonGroup*>(control("REPLACERBG"))) {
    group->fillUsing({{dynamic_cast<gui::RadioButton*>(control("COMPLETERB")), Value("1")},
                      {dynamic_cast<gui::RadioButton*>(control("OVERWRITERB")), Value("2")}});
    group->setValue(Value("1"));
  }
  options_ = {};
  if (gui::Window* name = control("LOGFILESLE")) {
    // The active log is shown without an extension; refreshFileOf appends one at Start, so a shown
    // C:\LOG\MYLOG is opened as C:\LOG\MYLOG.dbf.
    name->setCaption(xbase::RTRIM(data::GCLOGPATH()) + xbase::RTRIM(data::GCLOGNAME()));
    name->setFocus();
  }
}

REFRESHLOGFILE::~REFRESHLOGFILE() = default;

Symbol REFRESHLOGFILE::className() const {
  static const Symbol name("REFRESHLOGFILE");
  return name;
}

void REFRESHLOGFILE::buttonClick(gui::Window& clicked) {
  REFRESHLOGFILE_VO::buttonClick(clicked);
  const std::string name(clicked.nameSymbol().name());
  const auto* box = dynamic_cast<gui::Button*>(&clicked);
  const bool ticked = box && box->checked();
  // Generic because the name arrays differ in length. A name without a control is passed over.
  const auto enable = [&](const auto& names) {
    for (const char* n : names)
      if (gui::Window* c = control(n)) ticked ? c->enable() : c->disable();
  };
  if (name == "DXCCCB") {
    enable(kCountryDetails);
  } else if (name == "CALLBOOKCB") {
    enable(kCallbookDetails);
  } else if (name == "INCMGDCB") {
    const char* const details[] = {"OVERWRITEMGDCB"};
    enable(details);
  } else if (name == "QSODATALOWERCB" || name == "QSODATAUPPERCB") {
    // At most one letter case stays ticked, and both may be off, which refreshRecord takes as no
    // change. The boxes are read at each record, so a click during a run applies from the next
    // record on.
    const char* other = name == "QSODATALOWERCB" ? "QSODATAUPPERCB" : "QSODATALOWERCB";
    if (gui::Button* b = button(other)) b->setCheckState(gui::BST_UNCHECKED);
  }
}

// Asks again until a log table is chosen or the dialog is left. The choice is shown without its
// extension, which acceptedLogFile puts back.
void REFRESHLOGFILE::BROWSEPB() {
  gui::Window* field = control("LOGFILESLE");
  for (;;) {
    gui::FileDialog dialog(this, false, lang::textOr(1941, "Open log file"));
    dialog.initialFolder = data::GCLOGPATH();
    dialog.fileName = "*.DBF";
    dialog.filters = {{"*.DBF", "Databases *.DBF"}};
    if (!dialog.show() || dialog.fileName.empty()) break;
    // The structure test that leaves the program's QSO count alone: choosing is not opening.
    if (data::isLogTable(dialog.fileName)) {
      if (field) field->setCaption(withoutExtension(dialog.fileName));
      break;
    }
    gui::messageBox(nullptr, radio::ERR_MSG(1728), lang::textOr(1933, "Log file"),
                    gui::MB_OK | gui::MB_ICONEXCLAMATION);
  }
  // Reached after a choice and after a cancel alike, so the default folder ends as the program
  // folder either way.
  table::tableSettings().defaultFolder = os::programFolder();
  if (field) field->setFocus();
}

// Must run before openRunServers, which reads the description tables according to these options.
// Ticks changed later do not reach the current run, apart from the two letter-case boxes, which
// are not copied here. A missing box counts as unticked.
void REFRESHLOGFILE::CHECKMARKED() {
  const auto ticked = [this](const char* name) {
    const gui::Button* b = button(name);
    return b && b->checked();
  };
  RefreshOptions& o = options_;
  o.DXCCCB = ticked("DXCCCB");
  o.WAECB = ticked("WAECB");
  o.ZONECB = ticked("ZONECB");
  o.ITUCB = ticked("ITUCB");
  o.CNCB = ticked("CNCB");
  o.WPXCB = ticked("WPXCB");
  o.RIGCB = ticked("RIGCB");
  o.ANTTXCB = ticked("ANTTXCB");
  o.BANDCB = ticked("BANDCB");
  o.QSLMGRCB = ticked("QSLMGRCB");
  o.DIGCB = ticked("DIGCB");
  o.DISCB = ticked("DISCB");
  o.CALLBOOKCB = ticked("CALLBOOKCB");
  o.NAMECB = ticked("NAMECB");
  o.QTHCB = ticked("QTHCB");
  o.LOCATORCB = ticked("LOCATORCB");
  o.USSTATECB = ticked("USSTATECB");
  o.QSLMGRCDCB = ticked("QSLMGRCDCB");
  o.INCMGDCB = ticked("INCMGDCB");
  o.OVERWRITEMGDCB = ticked("OVERWRITEMGDCB");
}

bool REFRESHLOGFILE::hasManagerList(std::string_view name) const {
  // Any name other than KORRIN_MGR selects the TESSEL list.
  const Value& server = name == "KORRIN_MGR" ? korrin_ : tessel_;
  const auto* s = server.objectAs<table::DbServer>();
  return s && s->used();
}

// Clearing running_ is what lets the second request through. After a close request during the run,
// STARTPB's repeated request finds running_ false and the window closes. After CANCELPB, which
// leaves running_ set, STARTPB's request is the first to arrive: it is refused, the window stays,
// and the manager lists remain open for another Start.
bool REFRESHLOGFILE::queryClose() {
  choiceDone_ = true;
  cancel_ = true;
  if (running_) {
    // The run ends after its record and asks again.
    running_ = false;
    return false;
  }
  if (callbook_.isObject()) xbase::sendIfPresent(*callbook_.asObject(), Symbol("ENDCB"));
  closeServer(korrin_);
  closeServer(tessel_);
  return REFRESHLOGFILE_VO::queryClose();
}

// A second call returns at once. The chooser and the run's servers go before the base class takes
// the window down; a run still on the stack notices through alive() and ends its loop.
void REFRESHLOGFILE::destroy() {
  if (!alive()) return;
  endChooser();
  closeRunServers();
  // A run still on the stack keeps its server object; it finds it closed.
  if (log_) log_->close();
  for (table::DbServer* s :
       {static_cast<table::DbServer*>(la_.get()), static_cast<table::DbServer*>(laz_.get()),
        static_cast<table::DbServer*>(synonym_.get())})
    if (s && s->used()) s->close();
  REFRESHLOGFILE_VO::destroy();
}

// May be called with no chooser open, as CANCELPB, endRun and destroy do in turn.
void REFRESHLOGFILE::endChooser() {
  if (chooser_) chooser_->destroy();
  chooser_.reset();
}

void defineRefreshClasses() {
  defineRefreshLayouts();
  xbase::defineClass<REFRESHLOGFILE>("REFRESHLOGFILE")
      .inherits("REFRESHLOGFILE_VO")
      .factory([](gui::Window* owner, Value id, Value server, Value extra) {
        // A server argument that is no DbServer becomes null, and an id that is no number becomes
        // 0.
        auto* db = server.isObject() ? dynamic_cast<table::DbServer*>(server.asObject()) : nullptr;
        return gui::create<REFRESHLOGFILE>(owner, id.isNumber() ? int(id.asNumber()) : 0, db,
                                           std::move(extra))
            .get();
      })
      .method("BROWSEPB", &REFRESHLOGFILE::BROWSEPB)
      .method("STARTPB", &REFRESHLOGFILE::STARTPB)
      .method("CHECKMARKED", &REFRESHLOGFILE::CHECKMARKED)
      .method("FND_PREFIX", &REFRESHLOGFILE::FND_PREFIX)
      .method("DBL_DXCC", &REFRESHLOGFILE::DBL_DXCC)
      .method("CALL_CHECK", &REFRESHLOGFILE::CALL_CHECK)
      .method("GETPREFIX", &REFRESHLOGFILE::GETPREFIX)
      .method("REFRESHLOGSETADDDXCC", &REFRESHLOGFILE::REFRESHLOGSETADDDXCC)
      .method("CANCELPB", &REFRESHLOGFILE::CANCELPB)
      .method("UPDATEQSONR", &REFRESHLOGFILE::UPDATEQSONR)
      .method("FINDQRG", &REFRESHLOGFILE::FINDQRG)
      .method("FINDRIG", &REFRESHLOGFILE::FINDRIG)
      .method("GETNEWQRG", &REFRESHLOGFILE::GETNEWQRG)
      .method("FINDANTTX", &REFRESHLOGFILE::FINDANTTX)
      .method("FINDMGR", &REFRESHLOGFILE::FINDMGR)
      .method("FINDDISTRICT", &REFRESHLOGFILE::FINDDISTRICT)
      .method("FINDDIG", &REFRESHLOGFILE::FINDDIG)
      .method("CD_SRCH",
              [](REFRESHLOGFILE& w, Value call) {
                // A call that is not a string is searched as an empty one.
                w.CD_SRCH(call.isString() ? call.asString() : std::string());
              })
      .method("CD_RACB_SRCH", &REFRESHLOGFILE::CD_RACB_SRCH)
      .method("CD_BUCK_SRCH", &REFRESHLOGFILE::CD_BUCK_SRCH)
      .method("CD_QRZ_SRCH", &REFRESHLOGFILE::CD_QRZ_SRCH)
      .method("SRCH_MGD", &REFRESHLOGFILE::SRCH_MGD);
  // Kept in a variable because defineChooserMethods adds the shared chooser methods to the same
  // definition below.
  auto chooser = xbase::defineClass<REFRESHLOGADDDXCC>("REFRESHLOGADDDXCC");
  chooser.inherits("REFRESHLOGADDDXCC_VO")
      .factory([](gui::Window* owner, Value id, Value server, Value extra) {
        auto* db = server.isObject() ? dynamic_cast<table::DbServer*>(server.asObject()) : nullptr;
        return gui::create<REFRESHLOGADDDXCC>(owner, id.isNumber() ? int(id.asNumber()) : 0, db,
                                              std::move(extra))
            .get();
      });
  browse::defineChooserMethods(chooser);
  // Made from an owner alone. NEWQRG can be read and set by name, LOGGEDMODE is registered for
  // setting.
  xbase::defineClass<REFRESHLOGQRG>("REFRESHLOGQRG")
      .inherits("REFRESHLOGQRG_VO")
      .factory([](gui::Window* owner) { return gui::create<REFRESHLOGQRG>(owner).get(); })
      .access("NEWQRG", &REFRESHLOGQRG::NEWQRG)
      .assign("NEWQRG", &REFRESHLOGQRG::setNEWQRG)
      .assign("LOGGEDMODE", &REFRESHLOGQRG::setLOGGEDMODE)
      .method("OKPB", &REFRESHLOGQRG::OKPB)
      .method("CANCELPB", &REFRESHLOGQRG::CANCELPB);
}

}  // namespace maintenance
