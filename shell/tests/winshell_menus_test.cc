// The shell's menu commands that open windows, with the windows of other folders stood in for by
// stub classes that write down what is done to them, and CAT on the recording links of the CAT
// tests.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "data/log_copies.h"
#include "data/log_location.h"
#include "framework/award_titles.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "framework/windows/dtawindow.h"
#include "platform/gui/desktop.h"
#include "platform/gui/error_box.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/report/language.h"
#include "platform/table/dbserver.h"
#include "platform/table/order_create.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/tests/program_fixture.h"
#include "shell/tests/winshell_cat_fakes.h"
#include "shell/window_placement.h"
#include "shell/winshell.h"

namespace shell {
namespace {

using gui::test::BoxMatch;
using Calls = std::vector<std::string>;
using xbase::Symbol;
using xbase::Value;

// What the stubs were asked to do, in order.
std::vector<std::string>& journal() {
  // One list for all stubs, so the order between windows is kept as well. It outlives a test,
  // which is why SetUp clears it.
  static std::vector<std::string> lines;
  return lines;
}
std::string journalText() {
  // A bar goes between entries but not before the first: "new LOGEDIT" and "show 1" become new
  // LOGEDIT|show 1, the form the tables below compare with.
  std::string text;
  for (const std::string& line : journal()) text += (text.empty() ? "" : "|") + line;
  return text;
}

std::string valueText(const Value& v) {
  if (v.isString()) return v.asString();
  if (v.isLogic()) return v.asLogic() ? ".T." : ".F.";
  // Numbers lose their fraction, so a count held as 2.0 is written as 2. What is neither text,
  // logic nor number comes out as NIL.
  if (v.isNumber()) return std::to_string(static_cast<long long>(v.asNumber()));
  return "NIL";
}

// A window of another folder, captioned with its class name: it notes its making (with a
// constructor argument after the owner, when there is one), its mode calls, its centring and each
// show command.
class Stub : public framework::DTAWINDOW {
 public:
  Stub(gui::Window* owner, Symbol name, const Value& extra) : DTAWINDOW(owner), name_(name) {
    // This is the place a stub has when none is stored. The stored places in the tests differ from
    // it, so that a place that was not applied is noticed.
    setRect({5, 5, 300, 200});
    setCaption(name.str());
    journal().push_back("new " + name.str() + (extra.isNil() ? "" : " " + valueText(extra)));
  }
  Symbol className() const override { return name_; }
  void show(int command) override {
    journal().push_back("show " + std::to_string(command));
    DTAWINDOW::show(command);
  }

 private:
  Symbol name_;
};

// A QSL window: a log server of its own, as the real one opens it.
class QslStub : public Stub {
 public:
  // The server opens the log by its path, on its own and not through a work area of the test, so a
  // test must not hold the log exclusively while such a window opens.
  QslStub(gui::Window* owner, Symbol name, const Value& extra) : Stub(owner, name, extra) {
    server.init(Value(data::logTablePath()));
  }
  table::DbServer server;
};

// Methods that are only written down. Each stub class gets them all, so a call made on the wrong
// window shows up in the journal instead of failing.
const std::vector<std::string> kModes = {
    "MAKEDXCCINDEX", "MAKEOTHERINDEX",   "SETASCIIMODE", "SETADIFMODE", "SETDBFMODE", "SETORDNEN",
    "MAKEINDEX",     "SETFOCUSCALLSIGN", "SELFIRSTTAB",  "QSOREADCAT",  "SELTAB"};

// SetUp registers these names and TearDown forgets them. A command whose window is missing here
// would bring up the message that the option is not implemented, as it does when a class is taken
// away.
const std::vector<std::string> kStubClasses = {
    "LOGEDIT",        "LOGSEARCH",       "LOGBACKUP",      "K_FIELDS",          "K_CALLBOOK",
    "K_VORBES",       "K_VOREIN",        "LOG_VEREIN",     "LOG_ORDNEN",        "STATIONUPDATE",
    "DOKUPDATE",      "PREFIXUPDATE",    "SPREFIXUPDATE",  "ZEIGERUPDATE",      "SYNONYMUPDATE",
    "ERSATZUPDATE",   "IOTAUPDATE",      "DIGLISTEUPDATE", "REFRESHLOGFILE",    "CREATEKORRIN",
    "CREATEDIGLISTE", "QSLIMAGE",        "LOGRESTORE",     "SPECIALCALLSIGN",   "QSONOTIZUPDATE",
    "QSLIMAGEUPDATE", "QSOIMPORT",       "LOTWRECQSL",     "CONTESTEVAL",       "RECALCPOINTS",
    "QSLSTATISTIK",   "DLDDIPLOMPRO",    "DXCCDIPLOMPRO",  "IOTADIPLOMPRO",     "WACDIPLOMPRO",
    "WAEDIPLOMPRO",   "WASDIPLOMPRO",    "WAZDIPLOMPRO",   "VELNUMBERSTAT",     "DXCCSUM",
    "DOKSUM",         "VELDXCCLIST",     "VELDOKLIST",     "VELGRAPHSEL",       "EUROPASTATSELECT",
    "VELDLTOPLIST",   "K_ALLG",          "K_VARIOUS",      "K_QSL_CRITERIA",    "RIG_ANT_UPDATE",
    "RIG_TX_UPDATE",  "K_CAT",           "K_PACKET",       "K_QSLMGR",          "K_ROTOR",
    "K_MIXW",         "K_COPY_PREV_QSO", "K_BANDPLAN",     "K_CONTEST",         "MGDUPDATE",
    "K_FIELDCOLOR",   "K_SHELLBG",       "DLGFONT",        "K_BROWSEREDITMODE", "FDEVAL",
    "UKWEVAL",        "WPXEVAL",         "DIGEVAL",        "DIGEVALVHF",        "CONTESTNUMMER",
    "KONFIGURATION",  "CALLINPUT"};
const std::vector<std::string> kQslClasses = {"QSL_EINGANG", "QSL_SELECTALL"};

template <typename T>
void defineStub(const std::string& name) {
  // Registers one class name for the shell to make windows by. The factory and the mode methods
  // capture their names by value, because they run long after this call has returned.
  auto def = xbase::defineClass<T>(name);
  def.inherits("DTAWINDOW")
      .factory([name](gui::Window* owner, Value extra) {
        return gui::create<T>(owner, Symbol(name), extra).get();
      })
      .method("CENTER",
              [](T& w) {
                journal().push_back("CENTER");
                w.CENTER();
              })
      .method("SETMARKEDQSO",
              [](T&, Value n) { journal().push_back("SETMARKEDQSO " + valueText(n)); })
      .assign("OUTOFALLQSO",
              [](T&, Value on) { journal().push_back("OUTOFALLQSO " + valueText(on)); });
  // The arguments come as a span so that one method serves calls with and without them. Just the
  // first is noted: SELFIRSTTAB called with 3 gives SELFIRSTTAB 3, and SELTAB with none gives
  // SELTAB.
  for (const std::string& mode : kModes)
    def.method(mode, [mode](T&, std::span<const Value> args) {
      journal().push_back(mode + (args.empty() ? "" : " " + valueText(args[0])));
    });
  // Decided at compile time, as this access is written for QslStub and does not fit a class of
  // plain stubs.
  if constexpr (std::is_same_v<T, QslStub>)
    def.access("SERVER", [](QslStub& w) { return &w.server; });
}

class MenuHandlersTest : public testing::ProgramTest {
 protected:
  // The order counts. Classes, configuration, placement file and log are all in place before the
  // shell is made, and the settings are put back to their defaults just ahead of it, so that the
  // shell starts from known values.
  void SetUp() override {
    ProgramTest::SetUp();
    journal().clear();
    for (const std::string& name : kStubClasses) defineStub<Stub>(name);
    for (const std::string& name : kQslClasses) defineStub<QslStub>(name);
    testing::registerFakeCatLinks();
    testing::catScript() = {};

    framework::setActiveConfiguration("Standard");
    folder.write("VelCfg/Standard.cfg", "");
    ini = std::make_shared<framework::INIFILE>(settings::configurationPath());
    framework::SETGLOBAL(Symbol("VELMARINIFILE"), Value(ini));
    data::setLogLocation(folder.str() + "/", "TESTLOG");
    makeQslLog();
    settings::definitions() = settings::VEL_DEFINITIONS();

    shell = gui::create<WINSHELL>(nullptr, "VELMARUK.CHM");
    shell->setRect({0, 0, 900, 700});
    shell->show(gui::SW_SHOWNORMAL);
    auto bar = std::make_unique<gui::StatusBar>();
    for (const char* item : {"IDS_CALLSIGN", "IDS_LOGFILE", "IDS_QSOS", "IDS_CONFIG"})
      bar->addItem(Symbol(item), 100);
    shell->setStatusBar(std::move(bar));
  }
  void TearDown() override {
    // Windows go before their classes are forgotten, so none is left whose class is no longer
    // registered. The settings are global and are reset for the tests that follow.
    gui::destroyAllWindows();
    for (const std::string& name : kStubClasses) xbase::forgetClass(Symbol(name));
    for (const std::string& name : kQslClasses) xbase::forgetClass(Symbol(name));
    for (auto name : {"CATCONTROL", "TRXMANAGEROLE", "HAMRADIODELUXECLIENT"})
      testing::unbuild<testing::RecordingCatLink>(name);
    settings::definitions() = settings::VEL_DEFINITIONS();
    ProgramTest::TearDown();
  }

  // Five QSOs: outgoing cards (GQSL "J" or "Y") on three, marks (SQSL "M") on two, one of them
  // on an outgoing card; the log's first order on the callsign.
  void makeQslLog() {
    const std::string path = data::logTablePath();
    testing::makeLog(path, 0);
    table::WorkArea log;
    log.use(path, {}, {.shared = false});
    // The columns are CALLSIGN, GQSL and SQSL. Records 1, 2 and 4 are outgoing cards and records 1
    // and 3 are marked, which gives the numbers the captions are tested for: 3 cards, 2 marks, and
    // 1 mark on a card.
    const char* rows[][3] = {{"DL1AA", "J", "M"},
                             {"DL2BB", "Y", " "},
                             {"DL3CC", "N", "M"},
                             {"DL4DD", "J", " "},
                             {"DL5EE", " ", " "}};
    for (auto& r : rows) {
      log.append();
      log.fieldPut("CALLSIGN", Value(r[0]));
      log.fieldPut("GQSL", Value(r[1]));
      log.fieldPut("SQSL", Value(r[2]));
    }
    ASSERT_EQ(table::createOrder(log, {}, table::OrderSpec("log1", "CALLSIGN")),
              table::CreateResult::kOk);
    log.commit();
  }

  bool enabled(std::string_view event) {
    // A command that is not in the menu counts as not enabled, so a false result alone does not
    // prove that the item is there.
    const gui::MenuItem* item = shell->menu()->findId(shell->menu()->idOf(Symbol(event)));
    return item && item->enabled();
  }
  void enable(std::string_view event, bool on = true) { shell->enableEvent(Symbol(event), on); }

  // Chooses the command from the main menu as a user does.
  // Chooses the command from the main menu as a user does, by the captions down to its item (a
  // pop-up may carry the same event).
  void choose(std::string_view event) {
    // Enabled first, so this also works on a greyed command and cannot show that an item is grey.
    // Tests that ask about that use driver.chooseMenuItem, which refuses a grey item. An assertion
    // that fails in here leaves only this helper, not the test.
    enable(event);
    const gui::MenuItem* item = nullptr;
    for (const gui::MenuItem* i : shell->menu()->items())
      if (i->event() == Symbol(event) && !i->isPopup()) item = i;
    ASSERT_NE(item, nullptr) << event;
    std::vector<std::string> path;
    for (const gui::MenuItem* i = item; i; i = i->parent()) path.insert(path.begin(), i->caption());
    ASSERT_TRUE(driver.chooseMenuPath(*shell, path)) << event;
  }

  // CAT on a recording serial controller.
  void startCat() {
    settings::definitions().DEF_COMRIG = true;
    shell->STARTCAT();
    ASSERT_TRUE(shell->ISCATACTIVE());
  }

  std::uint32_t records(const std::string& path) {
    // Opened shared and read-only and closed on return, so counting does not get in the way of a
    // shell that has the table open.
    table::WorkArea a;
    a.use(path, {}, {.shared = true, .readOnly = true});
    return a.lastRec();
  }

  std::shared_ptr<framework::INIFILE> ini;
  std::shared_ptr<WINSHELL> shell;
};

// --- Opening windows ---

TEST_F(MenuHandlersTest, EveryCommandOpensItsWindowAsItsRowSays) {
  struct Row {
    const char* event;
    const char* steps;     // what the window saw
    const char* key = "";  // its WindowPos key: the stored place must be applied
  };
  // Rows keep plain pointers, so this text needs a name: a temporary would be gone before the loop
  // compares with it.
  const std::string image = "new QSLIMAGE " + os::programFolder() + "velmarbg.bmp|show 1";
  // The number after SETMARKEDQSO follows from the log made in SetUp: 2 marks in the whole log,
  // but 1 when only outgoing cards are counted. Order within a row matters: modes and centring
  // come before the show, except that the search window gets its focus call after it.
  const Row rows[] = {
      {"_LOGEDIT", "new LOGEDIT|show 1", "LogEdit"},
      {"_LOGSUCHE", "new LOGSEARCH|show 1|SETFOCUSCALLSIGN", "LogSearch"},
      {"_SAVELOGDATA", "new LOGBACKUP|show 1"},
      {"_K_FELDER", "new K_FIELDS|show 1"},
      {"_K_CALLBOOK", "new K_CALLBOOK|show 1"},
      {"_K_VORBES", "new K_VORBES|show 1"},
      {"_K_VOREIN", "new K_VOREIN|show 1"},
      {"_VEREIN", "new LOG_VEREIN|CENTER|show 1"},
      {"_ORDNEN", "new LOG_ORDNEN|SETORDNEN|CENTER|show 1"},
      {"_LOGREINDEX", "new LOG_ORDNEN|MAKEINDEX|CENTER|show 1"},
      {"_RIG_CONFIG", "new STATIONUPDATE|CENTER|show 1"},
      {"_QSLEINGANG", "new QSL_EINGANG|SETMARKEDQSO 2|show 1", "IncomingQsl"},
      {"_QSLSELECTALL", "new QSL_SELECTALL|OUTOFALLQSO .T.|SETMARKEDQSO 2|show 1", "QslAllQso"},
      {"_QSLSELECTOUTQSL", "new QSL_SELECTALL|OUTOFALLQSO .F.|SETMARKEDQSO 1|show 1",
       "QslOutgoing"},
      {"_DOK_UPDATE", "new DOKUPDATE|show 1", "DokUpdate"},
      {"_PREFIX_UPDATE", "new PREFIXUPDATE|show 1", "PrefixUpdate"},
      {"_SPREFIX_UPDATE", "new SPREFIXUPDATE|show 1", "SprefixUpdate"},
      {"_ZEIGER_UPDATE", "new ZEIGERUPDATE|show 1", "ZprefixUpdate"},
      {"_SYNONYM_UPDATE", "new SYNONYMUPDATE|show 1", "SynonymUpdate"},
      {"_ERSATZ_UPDATE", "new ERSATZUPDATE|show 1", "AprefixUpdate"},
      {"_IOTA_UPDATE", "new IOTAUPDATE|show 1", "IotaUpdate"},
      {"_DIGLISTE_UPDATE", "new DIGLISTEUPDATE|show 1", "DigUpdate"},
      {"_REFRESHLOG", "new REFRESHLOGFILE|show 1"},
      {"_DXCCREINDEX", "new LOG_ORDNEN|MAKEDXCCINDEX|CENTER|show 1"},
      {"_OTHERREINDEX", "new LOG_ORDNEN|MAKEOTHERINDEX|CENTER|show 1"},
      {"_CREATEKORRINDB", "new CREATEKORRIN|show 1"},
      {"_CREATEDIGLISTEDB", "new CREATEDIGLISTE|show 1"},
      {"_QSLIMAGE", image.c_str(), "QslImage"},
      {"_RESTORELOGDATA", "new LOGRESTORE|show 1"},
      {"_SPECIALCALL_UPDATE", "new SPECIALCALLSIGN|show 1", "SpecialCallsignUpdate"},
      {"_QSONOTIZ_UPDATE", "new QSONOTIZUPDATE|show 1", "QsoNotizUpdate"},
      {"_QSLIMAGE_UPDATE", "new QSLIMAGEUPDATE|show 1", "QslImageUpdate"},
      {"_IMPORTASCII", "new QSOIMPORT|SETASCIIMODE|show 1"},
      {"_IMPORTADIF", "new QSOIMPORT|SETADIFMODE|show 1"},
      {"_IMPORTDBF", "new QSOIMPORT|SETDBFMODE|show 1"},
      {"_LOTWRECQSL", "new LOTWRECQSL|show 1"},
      {"_CONTESTEVAL", "new CONTESTEVAL|show 1"},
      {"_RECALCPOINTS", "new RECALCPOINTS|show 1"},
      {"_QSLSTATISTIK", "new QSLSTATISTIK|show 1"},
      {"_DLD_AUSWERTUNG", "new DLDDIPLOMPRO|CENTER|show 1"},
      {"_DXCC_DIPLOM", "new DXCCDIPLOMPRO|CENTER|show 1"},
      {"_IOTA_DIPLOM", "new IOTADIPLOMPRO|CENTER|show 1"},
      {"_WAC_DIPLOM", "new WACDIPLOMPRO|CENTER|show 1"},
      {"_WAE_DIPLOM", "new WAEDIPLOMPRO|CENTER|show 1"},
      {"_WAS_DIPLOM", "new WASDIPLOMPRO|CENTER|show 1"},
      {"_WAZ_DIPLOM", "new WAZDIPLOMPRO|CENTER|show 1"},
      {"_QSOREPORT", "new VELNUMBERSTAT|show 1"},
      {"_DXCCSUMMARY", "new DXCCSUM|show 1"},
      {"_DOKSUMMARY", "new DOKSUM|show 1"},
      {"_DXCCLIST", "new VELDXCCLIST|show 1"},
      {"_DOKLIST", "new VELDOKLIST|show 1"},
      {"_QSOSTATISTIC", "new VELGRAPHSEL|show 1"},
      {"_DISPEUROSTAT", "new EUROPASTATSELECT|show 1"},
      {"_DLTOPLIST", "new VELDLTOPLIST|show 1"},
      {"_K_ALLG", "new K_ALLG|show 1"},
      {"_K_VARIOUS", "new K_VARIOUS|show 1"},
      {"_K_QSL_CRITERIA", "new K_QSL_CRITERIA|show 1"},
      {"_RIG_ANT_CONFIG", "new RIG_ANT_UPDATE|CENTER|show 1"},
      {"_RIG_TX_CONFIG", "new RIG_TX_UPDATE|CENTER|show 1"},
      {"_K_CAT", "new K_CAT|show 1"},
      {"_K_PACKET", "new K_PACKET|show 1"},
      {"_K_QSLMGR", "new K_QSLMGR|show 1"},
      {"_K_ROTOR", "new K_ROTOR|show 1"},
      {"_K_MIXW", "new K_MIXW|show 1"},
      {"_K_COPY_PREV_FIELDS", "new K_COPY_PREV_QSO|show 1"},
      {"_K_BANDLIMITS", "new K_BANDPLAN|show 1"},
      {"_K_CONTEST", "new K_CONTEST|show 1"},
      {"_K_UPDATE_MGD", "new MGDUPDATE|show 1", "MGDupdate"},
      {"_K_FIELD_COLOR", "new K_FIELDCOLOR|show 1"},
      {"_SHELLBACKGROUND", "new K_SHELLBG|show 1"},
      {"_K_FIELD_FONTS", "new DLGFONT|show 1"},
      {"_K_BROWSEREDITMODE", "new K_BROWSEREDITMODE|show 1"},
      {"_FDCONTEST", "new FDEVAL|show 1"},
      {"_UKWCONTEST", "new UKWEVAL|show 1"},
      {"_WPXCONTEST", "new WPXEVAL|show 1"},
      {"_DIGCONTEST", "new DIGEVAL|show 1"},
      {"_DIGCONTESTVHF", "new DIGEVALVHF|show 1"},
      {"_CONTESTNUMMER", "new CONTESTNUMMER|show 1"},
  };
  // The windows that grey their own item while they are open.
  const std::set<std::string> single = {"_LOGEDIT",      "_QSLIMAGE",   "_FDCONTEST",
                                        "_UKWCONTEST",   "_WPXCONTEST", "_DIGCONTEST",
                                        "_DIGCONTESTVHF"};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.event);
    journal().clear();
    // Differs from the stub's own 5,5,300,200 in all four numbers, and fits into the 900 by 700
    // shell, which therefore must not be maximised at the end.
    if (*row.key) ini->writeString("WindowPos", row.key, "7,8,310,210,0");
    choose(row.event);
    EXPECT_EQ(journalText(), row.steps);
    // choose enabled the item just before, so a grey item here was greyed by the command itself.
    EXPECT_EQ(enabled(row.event), !single.count(row.event));
    ASSERT_NE(shell->CURRENTCHILD(), nullptr);
    gui::Window& w = *shell->CURRENTCHILD();
    EXPECT_EQ(w.owner(), shell.get());
    if (*row.key) {
      EXPECT_EQ(w.origin(), (gui::Point{7, 8}));
      EXPECT_EQ(w.size(), (gui::Size{310, 210}));
    }
    w.destroy();
  }
  EXPECT_FALSE(shell->zoomed());
  EXPECT_TRUE(driver.messageBoxes().empty());
}

TEST_F(MenuHandlersTest, ACommandWhoseWindowIsNotThereChangesNothingAndSaysSo) {
  for (const char* className : {"LOGEDIT", "FDEVAL", "QSOIMPORT", "CALLINPUT"})
    xbase::forgetClass(Symbol(className));
  // A stored size larger than the shell would maximise it.
  ini->writeString("WindowPos", "LogEdit", "0,0,2000,2000,0");
  for (const char* event : {"_LOGEDIT", "_FDCONTEST", "_IMPORTADIF", "_CALLIN"}) {
    SCOPED_TRACE(event);
    driver.expectMessageBox(
        BoxMatch{"VELMAR", "Option " + std::string(event) + " is not implemented yet."});
    choose(event);
    EXPECT_TRUE(enabled(event));
  }
  EXPECT_TRUE(journal().empty());
  EXPECT_FALSE(shell->zoomed());
  EXPECT_EQ(shell->COUNTWINDOWS(), 0);
  // The entry command changes more than its own item: the tab items must not stay enabled, the
  // refresh command must not stay grey, and the postponed table must not have been made for a
  // window that cannot open.
  EXPECT_FALSE(enabled("TAB1"));
  EXPECT_TRUE(enabled("_REFRESHPACKETDXCC"));
  EXPECT_FALSE(os::fileExists(os::programFolder() + "ROUNDQSO.DBF"));
}

// A window that cannot be built (its table unreadable) leaves its command offered, and the QSO
// entry command leaves the menu out of its QSO-entry state, once its error has been told.
TEST_F(MenuHandlersTest, ACommandWhoseWindowFailsToBuildIsOfferedAgain) {
  // Registers the names again with a factory that raises instead of making a window. The error
  // comes out of the middle of the command, after the class was found, so this is a different path
  // from a missing class.
  for (const char* name : {"LOGEDIT", "CALLINPUT"})
    xbase::defineClass<Stub>(name).inherits("DTAWINDOW").factory([](gui::Window*) -> Stub* {
      xbase::raiseError(
          xbase::Error{.kind = xbase::ErrorKind::kCorrupt, .description = "damaged table"});
    });
  for (const char* event : {"_LOGEDIT", "_CALLIN"}) {
    SCOPED_TRACE(event);
    driver.expectMessageBox({gui::kErrorBoxTitle, "damaged table"});
    choose(event);
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_TRUE(enabled(event));
  }
  EXPECT_FALSE(enabled("TAB1"));
  EXPECT_FALSE(shell->ISCALLINACTIVE());
}

TEST_F(MenuHandlersTest, TheLogEditorCommandStaysGreyWhileItsWindowIsOpenAndRefreshesTheStatus) {
  framework::SETGLOBAL(Symbol("GIQSOS"), Value(5.0));
  choose("_LOGEDIT");
  EXPECT_FALSE(enabled("_LOGEDIT"));
  // Asked of the driver directly, as choose would enable the item again and open a second window.
  EXPECT_FALSE(driver.chooseMenuItem(*shell, Symbol("_LOGEDIT")));
  EXPECT_EQ(shell->statusBar()->itemText(Symbol("IDS_QSOS")), "QSOs: 5");
  EXPECT_EQ(shell->COUNTCHILD(Symbol("LOGEDIT")), 1);
}

TEST_F(MenuHandlersTest, AStoredPlaceWiderThanTheShellMaximisesItFirst) {
  ini->writeString("WindowPos", "QsoNotizUpdate", "10,20,5000,300,0");
  choose("_QSONOTIZ_UPDATE");
  EXPECT_TRUE(shell->zoomed());
  gui::Window& w = *shell->CURRENTCHILD();
  // It is the shell that is maximised, not the window, which is moved from its stored 10,20 to
  // 0,0.
  EXPECT_FALSE(w.zoomed());
  EXPECT_EQ(w.origin(), (gui::Point{0, 0}));
  // Cut to the maximised shell, which is still too narrow for it.
  EXPECT_EQ(w.size(), (gui::Size{shell->canvasArea().width, 300}));
  // Forgetting every place: the next window takes its own, and the shell stays as it is.
  w.destroy();
  // Puts the shell back to normal size, so that the check at the end would notice it being
  // maximised again.
  shell->show(gui::SW_SHOWNORMAL);
  choose("_CLEARWINDOWPOS");
  EXPECT_EQ(storedPlacement("QsoNotizUpdate"), "");
  journal().clear();
  choose("_QSONOTIZ_UPDATE");
  EXPECT_EQ(journalText(), "new QSONOTIZUPDATE|show 1");
  EXPECT_EQ(shell->CURRENTCHILD()->size(), (gui::Size{300, 200}));
  EXPECT_FALSE(shell->zoomed());
}

// --- The log and QSL commands ---

TEST_F(MenuHandlersTest, TheQslWindowsCountTheirQsosInTheirCaptions) {
  {
    // A deleted QSO marked for QSL: no window counts it among the marked.
    table::WorkArea log;
    // The inner block closes the log before the command is chosen, as the QSL windows open the
    // table themselves.
    log.use(data::logTablePath(), {}, {.shared = false});
    log.append();
    log.fieldPut("CALLSIGN", Value("DL6FF"));
    log.fieldPut("SQSL", Value("M"));
    log.deleteRecord();
    log.commit();
  }
  choose("_QSLEINGANG");
  EXPECT_EQ(shell->CURRENTCHILD()->caption(), "QSL Eingang - Marked QSOs: 2");
  shell->CURRENTCHILD()->destroy();
  choose("_QSLSELECTALL");
  EXPECT_EQ(shell->CURRENTCHILD()->caption(), "Alle Logbuchdaten - QSO # 1 - Marked QSOs: 2");
  shell->CURRENTCHILD()->destroy();
  choose("_QSLSELECTOUTQSL");
  // The bracketed 1 is not the number of marks: it stays 1 in the tests where the marked cards
  // rise to 2.
  EXPECT_EQ(shell->CURRENTCHILD()->caption(), "Abgehende QSL - QSOs: 3 (1) - Marked QSOs: 1");
  shell->CURRENTCHILD()->destroy();
  // The captions are made at the moment a window opens, so loading the English library is enough
  // to change the next one; the shell is not told of it.
  ASSERT_TRUE(lang::load(os::programFolder() + "VELMARUK.DLL"));
  choose("_QSLEINGANG");
  EXPECT_EQ(shell->CURRENTCHILD()->caption(), "Incoming QSL - Marked QSOs: 2");
}

TEST_F(MenuHandlersTest, TheOutgoingCardIndexIsBuiltAfreshEveryTime) {
  // A stale index file from an earlier run, unreadable as an index.
  const std::string bag = os::programFolder() + "__GQSL__.CDX";
  // Left unreadable on purpose: if the old file were opened instead of being replaced, the command
  // could not show the right numbers.
  std::ofstream(bag) << "not an index";
  choose("_QSLSELECTOUTQSL");
  EXPECT_EQ(shell->CURRENTCHILD()->caption(), "Abgehende QSL - QSOs: 3 (1) - Marked QSOs: 1");
  shell->CURRENTCHILD()->destroy();
  {
    table::WorkArea log;
    log.use(data::logTablePath());
    // Record 5 had neither card nor mark. With both set the cards go from 3 to 4 and the marks
    // among them from 1 to 2, which an index kept from the first opening would miss.
    log.goTo(5);
    log.fieldPut("GQSL", Value("Y"));
    log.fieldPut("SQSL", Value("M"));
    log.commit();
  }
  choose("_QSLSELECTOUTQSL");
  EXPECT_EQ(shell->CURRENTCHILD()->caption(), "Abgehende QSL - QSOs: 4 (1) - Marked QSOs: 2");
  EXPECT_TRUE(driver.messageBoxes().empty());
}

TEST_F(MenuHandlersTest, TheOutgoingViewCountsItsMarksInItsOrderWhenTheCardsAreFew) {
  {
    // Thirty QSOs more without cards, one more deleted card marked: the four cards are few
    // beside the log, so the count reads the outgoing order alone, and still skips the deleted,
    // which the view does not show: neither its mark nor its QSO is counted.
    table::WorkArea log;
    log.use(data::logTablePath(), {}, {.shared = false});
    // The log grows to 36 records, of which 4 carry a J or Y and one of those is deleted. What
    // remains for the view is 3 cards with 1 mark, as before.
    for (int i = 0; i < 30; ++i) {
      log.append();
      log.fieldPut("CALLSIGN", Value("DL" + std::to_string(i) + "XX"));
    }
    log.append();
    log.fieldPut("CALLSIGN", Value("DL6FF"));
    log.fieldPut("GQSL", Value("J"));
    log.fieldPut("SQSL", Value("M"));
    log.deleteRecord();
    log.commit();
  }
  choose("_QSLSELECTOUTQSL");
  EXPECT_EQ(shell->CURRENTCHILD()->caption(), "Abgehende QSL - QSOs: 3 (1) - Marked QSOs: 1");
}

// Waits until the log's last change is older than the clock tick within which a kept count or
// card order would not be trusted.
void waitUntilTheLogSettles() {
  const std::string path = os::resolvePath(data::logTablePath());
  // Gives up after 30 seconds without a failure of its own; the test then goes on, and its later
  // checks show whether the log was still too fresh.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    struct stat st {};
    // Linux usually takes file times from the coarse real-time clock, so the present is read from
    // the same one and the two can be compared.
    timespec now{};
    ::stat(path.c_str(), &st);
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    const auto ns = [](const timespec& t) { return t.tv_sec * 1'000'000'000LL + t.tv_nsec; };
    // Both nanosecond parts being zero suggests a file system that stores whole seconds only. A
    // stamp of 10 may then mean a change up to almost 11, so the margin is 2.1 seconds instead of
    // 0.1.
    const bool wholeSeconds = st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0;
    const long long margin = wholeSeconds ? 2'100'000'000LL : 100'000'000LL;
    // The later of the two times counts, since a change may touch only one of them. With a stamp
    // of 10.00 s and the short margin the wait ends at the first look after 10.10 s.
    if (ns(now) - std::max(ns(st.st_mtim), ns(st.st_ctim)) > margin) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

TEST_F(MenuHandlersTest, TheQslCountsAndCardOrderAreKeptUntilTheLogChanges) {
  // SetUp has just written the log, and what is read from a file that fresh is not relied on
  // later, so the second round would have nothing to reuse.
  waitUntilTheLogSettles();
  const std::string kept = os::programFolder() + "__LOGKEPT__.TXT";
  for (int round = 0; round < 2; ++round) {
    // The first round reads the log and keeps what it read, the second takes what was kept.
    choose("_QSLEINGANG");
    EXPECT_EQ(shell->CURRENTCHILD()->caption(), "QSL Eingang - Marked QSOs: 2") << round;
    shell->CURRENTCHILD()->destroy();
    choose("_QSLSELECTOUTQSL");
    EXPECT_EQ(shell->CURRENTCHILD()->caption(), "Abgehende QSL - QSOs: 3 (1) - Marked QSOs: 1")
        << round;
    shell->CURRENTCHILD()->destroy();
    EXPECT_TRUE(os::fileExists(kept)) << round;
    EXPECT_TRUE(os::fileExists(os::programFolder() + "__GQSLKEPT__.CDX")) << round;
  }
  // A change of the log, even one that leaves its size as it was, is seen at the next opening.
  {
    table::WorkArea log;
    log.use(data::logTablePath());
    // Overwriting fields in place keeps the record count and the file size, so the size cannot
    // give the change away. The new values are 3 marks in records 1, 3 and 5, 4 cards, and 2 marks
    // among the cards.
    log.goTo(5);
    log.fieldPut("GQSL", Value("Y"));
    log.fieldPut("SQSL", Value("M"));
    log.commit();
  }
  choose("_QSLEINGANG");
  EXPECT_EQ(shell->CURRENTCHILD()->caption(), "QSL Eingang - Marked QSOs: 3");
  shell->CURRENTCHILD()->destroy();
  choose("_QSLSELECTOUTQSL");
  EXPECT_EQ(shell->CURRENTCHILD()->caption(), "Abgehende QSL - QSOs: 4 (1) - Marked QSOs: 2");
  shell->CURRENTCHILD()->destroy();
  // A kept file torn by a crash is read past.
  std::ofstream(kept, std::ios::trunc) << "count marked\t";
  // The torn line has no number after its tab. The count has to come from the log again, and no
  // message may appear for a file that can be made anew.
  choose("_QSLEINGANG");
  EXPECT_EQ(shell->CURRENTCHILD()->caption(), "QSL Eingang - Marked QSOs: 3");
  EXPECT_TRUE(driver.messageBoxes().empty());
}

TEST_F(MenuHandlersTest, ALogThatCannotBeReadGivesOnlyTheBackupWarning) {
  data::setLogLocation(folder.str() + "/", "MISSING");
  struct Case {
    int language;
    BoxMatch box;
  };
  for (const Case& c : {Case{2, {"Backup log file", "Please close QSO Input window!"}},
                        Case{1, {"Logdatei sichern", "Bitte QSO-Eingabe Fenster schließen!"}}}) {
    settings::definitions().DEF_LANGUAGE = c.language;
    xbase::LanguageGuard texts(c.language == 1 ? xbase::Language::kGerman
                                               : xbase::Language::kEnglish);
    driver.expectMessageBox(c.box);
    choose("_SAVELOGDATA");
  }
  EXPECT_EQ(driver.messageBoxes().back().owner(), gui::kNoHandle);
  EXPECT_TRUE(journal().empty());

  // A folder or a FIFO in the log's place is said as what it is; the FIFO is not waited on.
  settings::definitions().DEF_LANGUAGE = 2;
  const std::string log = data::logTablePath();
  struct Refused {
    std::function<void()> make;
    const char* said;
  };
  for (const Refused& c :
       {Refused{[&] { std::filesystem::create_directory(log); }, "is a folder, not a file."},
        Refused{[&] { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); }, "is not a plain file"}}) {
    // Clears what the pass before put there, as mkfifo fails on a name that exists. A FIFO opened
    // for reading waits until somebody writes, so a command that did not look first could hang the
    // test here.
    std::filesystem::remove_all(log);
    c.make();
    driver.expectMessageBox({"Backup log file", log + " " + c.said});
    choose("_SAVELOGDATA");
  }
  EXPECT_TRUE(journal().empty());
}

// --- Contest menu ---

TEST_F(MenuHandlersTest, TheContestItemsFollowTheSettingsAndWhatRuns) {
  struct Case {
    bool contest;
    const char* kind;
    std::set<std::string> enabled;  // of the six contest items
  };
  // The kind is compared exactly: wpx in small letters, an empty kind and one without an item of
  // its own leave all six items grey, the contest number included. With the contest setting off, a
  // valid kind does not help either.
  const Case cases[] = {
      {false, "WPX", {}},
      {true, "WPX", {"_WPXCONTEST", "_CONTESTNUMMER"}},
      {true, "FD", {"_FDCONTEST", "_CONTESTNUMMER"}},
      {true, "DIGVHF", {"_DIGCONTESTVHF", "_CONTESTNUMMER"}},
      {true, "", {}},
      {true, "wpx", {}},
      {true, "CQWW", {}},
  };
  const char* items[] = {"_FDCONTEST",  "_UKWCONTEST",    "_WPXCONTEST",
                         "_DIGCONTEST", "_DIGCONTESTVHF", "_CONTESTNUMMER"};
  auto& def = settings::definitions();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.contest ? " on" : " off"));
    // All six are enabled first, so a grey item afterwards shows that UPDATECONTESTMENU greyed it
    // and not that it was grey all along.
    for (const char* item : items) enable(item);
    def.DEF_CONTST = c.contest;
    def.DEF_CTPKT = c.kind;
    shell->UPDATECONTESTMENU();
    for (const char* item : items) EXPECT_EQ(enabled(item), c.enabled.count(item) == 1) << item;
  }
  // Transceiver control follows CAT; the QSO entry items are only ever enabled here.
  startCat();
  // Here and after STOPCAT the item is first put into the opposite state: grey while CAT runs,
  // enabled once it is stopped. The update has to turn it both ways.
  enable("_TRANSCEIVERCONTROL", false);
  shell->UPDATECONTESTMENU();
  EXPECT_TRUE(enabled("_TRANSCEIVERCONTROL"));
  EXPECT_FALSE(enabled("TAB1"));
  shell->STOPCAT();
  enable("_TRANSCEIVERCONTROL");
  shell->setCallInActive(true);
  shell->UPDATECONTESTMENU();
  EXPECT_FALSE(enabled("_TRANSCEIVERCONTROL"));
  EXPECT_TRUE(enabled("TAB1"));
  EXPECT_TRUE(enabled("TAB11"));
  EXPECT_TRUE(enabled("_SWITCHFASTINPUT"));
}

// A second live window would share the first one's work index.
TEST_F(MenuHandlersTest, SavingTheSameContestAgainKeepsTheOpenLiveWindowsCommandGrey) {
  auto& def = settings::definitions();
  def.DEF_CONTST = true;
  def.DEF_CTPKT = "FD";
  shell->UPDATECONTESTMENU();
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_FDCONTEST")));
  EXPECT_FALSE(enabled("_FDCONTEST"));
  // The settings still ask for this item to be enabled, so the update has to take account of the
  // open window as well as of the contest kind.
  shell->UPDATECONTESTMENU();
  EXPECT_FALSE(enabled("_FDCONTEST"));
  EXPECT_EQ(shell->COUNTCHILD(Symbol("FDEVAL")), 1);
}

// --- Language and configuration ---

TEST_F(MenuHandlersTest, TheLanguageSwitchReplacesTextsMenuReportLanguageAndHelp) {
  folder.write("rp2dsnge.hlp", "deutsch");
  folder.write("rp2dsnuk.hlp", "english");
  // Puts the state a switch may change into one line: the menu captions with + or - for enabled,
  // the designer's help text, the report library, the report language and text 105. Comparing two
  // such lines shows whether a second switch changed any of it.
  auto snapshot = [&] {
    std::string s;
    for (const gui::MenuItem* item : shell->menu()->items())
      s += item->caption() + (item->enabled() ? "+" : "-") + ";";
    std::ifstream help(os::programFolder() + "rp2dsn.hlp");
    std::string designerHelp;
    std::getline(help, designerHelp);
    return s + designerHelp + ";" + framework::reportLanguageLibrary() + ";" +
           (report::reportTextsGerman() ? "de" : "en") + ";" + lang::text(105);
  };
  // Holding the old menu keeps it alive, so its address cannot be used again and the comparison
  // below is certain to be between two menus.
  std::shared_ptr<gui::Menu> before = shell->menu();
  shell->SPRACHEDEUTSCH();
  EXPECT_NE(shell->menu(), before);
  EXPECT_EQ(shell->menu()->findId(18825)->caption(), lang::textOr(105, "?"));
  EXPECT_NE(lang::text(105), "");
  std::string once = snapshot();
  EXPECT_NE(once.find("deutsch;" + os::programFolder() + "rp2ger32.dll;de;"), std::string::npos);
  // Switching to the language already in use must come out the same, including which items are
  // enabled.
  shell->SPRACHEDEUTSCH();
  EXPECT_EQ(snapshot(), once);
  // Only the German help is installed here: it is shown, the English one is missing.
  folder.write("VELMARGE.CHM", "Hilfe");
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("HELPINDEX")));
  EXPECT_NE(driver.helpRequests().back().file.find("VELMARGE.CHM"), std::string::npos);

  shell->SPRACHEENGLISH();
  EXPECT_EQ(shell->menu()->findId(18825)->caption(), "&QSO Entry");
  EXPECT_NE(snapshot().find("english;" + os::programFolder() + "rp2eng32.dll;en;"),
            std::string::npos);
  // Counted beforehand, because a missing help file must bring the box instead of a help request
  // and not in addition to one.
  const std::size_t shown = driver.helpRequests().size();
  driver.expectMessageBox({"Help", "Help is not installed: VELMARUK.CHM is missing"});
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("HELPINDEX")));
  EXPECT_EQ(driver.helpRequests().size(), shown);
  shell->SPRACHEDEUTSCH();
  std::filesystem::remove(folder / "VELMARGE.CHM");
  driver.expectMessageBox({"Hilfe", "Die Hilfe ist nicht installiert: VELMARGE.CHM fehlt"});
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("HELPINDEX")));
  EXPECT_TRUE(driver.expectationsMet());
}

TEST_F(MenuHandlersTest, AfterTheLanguageSwitchTheItemsOfOpenWindowsAreGreyAgain) {
  auto& def = settings::definitions();
  def.DEF_CONTST = true;
  def.DEF_CTPKT = "FD";
  shell->UPDATECONTESTMENU();
  choose("_LOGEDIT");
  choose("_QSLIMAGE");
  choose("_FDCONTEST");
  // Only the flags are set, without the windows. The switch must take the state of QSO entry and
  // packet monitor from them, while the three commands chosen above have real windows open.
  shell->setCallInActive(true);
  shell->setPacketActive(true);
  startCat();
  shell->SPRACHEENGLISH();
  // The switch replaces the menu, so these have to be greyed again in the new one. _UKWCONTEST is
  // here for another reason: the contest kind is FD.
  for (const char* grey : {"_LOGEDIT", "_QSLIMAGE", "_FDCONTEST", "_CALLIN", "_PACKETMONITOR",
                           "_REFRESHPACKETDXCC", "_UKWCONTEST"})
    EXPECT_FALSE(enabled(grey)) << grey;
  for (const char* on :
       {"_CONTESTNUMMER", "_TRANSCEIVERCONTROL", "TAB1", "_SWITCHFASTINPUT", "_QSONOTIZ_UPDATE"})
    EXPECT_TRUE(enabled(on)) << on;
}

// Award, statistics and search windows, and the transceiver window, grey their own command for
// as long as they are open (a second one would write the same result files): saving the general
// settings, which switches the language, keeps them grey.
TEST_F(MenuHandlersTest, TheCommandsOfWindowsThatGreyThemselvesStayGreyAfterTheLanguageSwitch) {
  startCat();
  const char* events[] = {"_DXCC_DIPLOM",  "_DLD_AUSWERTUNG", "_WAE_DIPLOM",
                          "_QSOSTATISTIC", "_DISPEUROSTAT",   "_LOGSUCHE"};
  for (const char* event : events) {
    choose(event);
    enable(event, false);  // as the window itself does while it is open
  }
  shell->setTransceiverActive(true);
  enable("_TRANSCEIVERCONTROL", false);
  shell->SPRACHEDEUTSCH();
  for (const char* event : events) EXPECT_FALSE(enabled(event)) << event;
  EXPECT_FALSE(enabled("_TRANSCEIVERCONTROL"));
  // Commands of windows that are not open, or that may be open more than once, are offered.
  for (const char* on : {"_IOTA_DIPLOM", "_QSONOTIZ_UPDATE", "_K_ALLG"})
    EXPECT_TRUE(enabled(on)) << on;

  // Closed meanwhile, a window's command is offered again by the next switch.
  shell->GETCHILD(Symbol("DXCCDIPLOMPRO"))->destroy();
  // Only the flag is taken back; the switch below then has to offer the command again, although
  // the item was greyed by hand.
  shell->setTransceiverActive(false);
  shell->SPRACHEENGLISH();
  EXPECT_TRUE(enabled("_DXCC_DIPLOM"));
  EXPECT_TRUE(enabled("_TRANSCEIVERCONTROL"));
  EXPECT_FALSE(enabled("_WAE_DIPLOM"));
}

TEST_F(MenuHandlersTest, TheConfigurationChoiceOpensOnlyWithinItsWindowAllowance) {
  struct Case {
    bool cat;
    int open;  // windows registered with the shell
    int language;
    const char* refusal;  // "" when the dialog opens
  };
  // Without CAT no window may be open, with CAT one may: the same single window is refused in the
  // second row and accepted in the fourth.
  const Case cases[] = {
      {false, 0, 2, ""},
      {false, 1, 2, "All windows have to be closed!"},
      {false, 1, 1, "Bitte erst alle Fenster schließen!"},
      {true, 1, 2, ""},
      {true, 2, 2, "All windows have to be closed!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.open) + (c.cat ? " with CAT" : ""));
    // A new shell for each pass, so windows and CAT state of the last one do not count.
    gui::destroyAllWindows();
    shell = gui::create<WINSHELL>(nullptr, "VELMARUK.CHM");
    shell->show(gui::SW_SHOWNORMAL);
    if (c.cat) startCat();
    settings::definitions().DEF_LANGUAGE = c.language;
    xbase::LanguageGuard texts(c.language == 1 ? xbase::Language::kGerman
                                               : xbase::Language::kEnglish);
    for (int i = 0; i < c.open; ++i) gui::create<framework::DTAWINDOW>(shell.get());
    journal().clear();
    if (*c.refusal) driver.expectMessageBox(BoxMatch{"", c.refusal});
    choose("_K_MODSEL");
    EXPECT_EQ(journalText(), *c.refusal ? "" : "new KONFIGURATION|show 1");
    if (*c.refusal) {
      EXPECT_EQ(driver.messageBoxes().back().owner(), shell->handle());
    }
  }
}

// --- QSO entry ---

class CallInTest : public MenuHandlersTest {
 protected:
  void SetUp() override {
    MenuHandlersTest::SetUp();
    postponed = os::programFolder() + "ROUNDQSO.DBF";
  }
  void postpone(int qsos) {
    // Makes the table anew at each call, with callsigns OK0ZZ, OK1ZZ and so on, so a later check
    // can tell which QSO ended up in which record.
    table::createTable(postponed, table::structureOf(data::postponeFileDefinition()));
    table::WorkArea a;
    a.use(postponed, {}, {.shared = false});
    for (int i = 0; i < qsos; ++i) {
      a.append();
      a.fieldPut("CALLSIGN", Value("OK" + std::to_string(i) + "ZZ"));
    }
    a.commit();
  }
  std::string logPath() { return data::logTablePath(); }
  std::string postponed;
};

TEST_F(CallInTest, WithoutAPostponedTableItIsMadeEmptyAndTheWindowOpens) {
  choose("_CALLIN");
  ASSERT_TRUE(os::fileExists(postponed));
  EXPECT_EQ(records(postponed), 0u);
  table::WorkArea a;
  a.use(postponed);
  // The field is looked for to show that the new table has the QSO layout and is not just an empty
  // file.
  EXPECT_GT(a.fieldPos("CALLSIGN"), 0);
  EXPECT_TRUE(driver.messageBoxes().empty());
  EXPECT_EQ(journalText(), "new CALLINPUT|show 1");
  EXPECT_TRUE(shell->ISCALLINACTIVE());
  EXPECT_EQ(shell->OCALLINPUT().objectAs<gui::Window>(), shell->GETCHILD(Symbol("CALLINPUT")));
  EXPECT_FALSE(enabled("_CALLIN"));
  EXPECT_FALSE(enabled("_REFRESHPACKETDXCC"));
  for (int tab = 1; tab <= 11; ++tab) EXPECT_TRUE(enabled("TAB" + std::to_string(tab))) << tab;
  EXPECT_TRUE(enabled("_SWITCHFASTINPUT"));
}

TEST_F(CallInTest, PostponedQsosGoIntoTheLogOrAwayAsTheOperatorAnswers) {
  postpone(0);
  choose("_CALLIN");  // no records: no question
  EXPECT_TRUE(driver.messageBoxes().empty());
  shell->GETCHILD(Symbol("CALLINPUT"))->destroy();

  postpone(3);
  driver.expectMessageBox({"Postpone QSOs", "Save postponed QSOs to the logfile?"}, gui::IDYES);
  choose("_CALLIN");
  const gui::MessageBox& question = driver.messageBoxes().back();
  EXPECT_EQ(question.buttons(), (std::vector<int>{gui::IDYES, gui::IDNO}));
  // No is the default answer, and No empties the table without saving, as the last part of this
  // test shows.
  EXPECT_EQ(question.defaultAnswer(), gui::IDNO);
  EXPECT_EQ(question.icon(), gui::MB_ICONQUESTION);
  // 5 QSOs were in the log and 3 come in. The table is emptied as well, so they are not offered a
  // second time, and the global count and the status bar follow.
  EXPECT_EQ(records(logPath()), 8u);
  EXPECT_EQ(records(postponed), 0u);
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GIQSOS")).asNumber(), 8);
  EXPECT_EQ(shell->statusBar()->itemText(Symbol("IDS_QSOS")), "QSOs: 8");
  shell->GETCHILD(Symbol("CALLINPUT"))->destroy();

  postpone(3);
  settings::definitions().DEF_LANGUAGE = 1;
  xbase::LanguageGuard texts(xbase::Language::kGerman);
  driver.expectMessageBox({"Aufgeschobene QSOs", "Aufgeschobene QSOs in der Logdatei speichern?"},
                          gui::IDNO);
  choose("_CALLIN");
  EXPECT_EQ(records(logPath()), 8u);
  EXPECT_EQ(records(postponed), 0u);
}

// A postponed QSO carries its number in the postponed table; in the log it is numbered as every
// saved QSO is, by its record there (what the LoTW marking checks before it marks a QSO).
TEST_F(CallInTest, PostponedQsosTakeTheirNumberInTheLog) {
  postpone(3);
  {
    table::WorkArea a;
    a.use(postponed, {}, {.shared = false});
    // Gives the postponed QSOs the numbers 1 to 3, which would repeat those of records already in
    // the log if they were copied over unchanged.
    for (a.goTop(); !a.eof(); a.skip()) a.fieldPut("QSONBR", Value(double(a.recNo())));
    a.commit();
  }
  driver.expectMessageBox({"Postpone QSOs", ""}, gui::IDYES);
  choose("_CALLIN");
  table::WorkArea log;
  log.use(logPath(), {}, {.shared = true, .readOnly = true});
  ASSERT_EQ(log.lastRec(), 8u);
  // Records 6 to 8 are the added ones. Record 6 must carry number 6 and the callsign OK0ZZ, so the
  // QSOs also keep their order.
  for (std::uint32_t recno = 6; recno <= 8; ++recno) {
    log.goTo(recno);
    EXPECT_EQ(log.fieldGet("QSONBR").asNumber(), double(recno)) << recno;
    EXPECT_EQ(xbase::TRIM(log.fieldGet("CALLSIGN").asString()),
              "OK" + std::to_string(recno - 6) + "ZZ");
  }
}

TEST_F(CallInTest, ALogHeldElsewhereKeepsThePostponedQsos) {
  postpone(3);
  table::WorkArea other;
  // Held open in the default mode while the command runs, which is enough to keep the shell from
  // adding QSOs. It is closed before the counts, which open the log again.
  other.use(logPath());
  driver.expectMessageBox({"Postpone QSOs", ""}, gui::IDYES);
  // The question is answered Yes, but the log cannot take the QSOs, so a second box has to say
  // that they stay where they are.
  driver.expectMessageBox({"Postpone QSOs", "The postponed QSOs are kept."});
  choose("_CALLIN");
  other.close();
  EXPECT_EQ(records(logPath()), 5u);
  EXPECT_EQ(records(postponed), 3u);
}

// A postponed-QSO table that an older version made without the award fields and with a narrow
// county is made anew in the log's layout once its QSOs are settled, whether or not the operator
// saved them; QSOs it held go into the log with the fields it had.
TEST_F(CallInTest, AnOldLayoutPostponedTableIsRenewedOnceSettled) {
  std::vector<table::FieldSpec> old;
  // rfind with start 0 finds the word only at the front of the name, so fields that merely contain
  // AWARD further on would stay.
  for (const table::FieldSpec& f : table::structureOf(data::postponeFileDefinition()))
    if (f.name.rfind("AWARD", 0) != 0) old.push_back(f);
  for (table::FieldSpec& f : old)
    if (f.name == "USCOUNTY") f.width = 20;
  struct Case {
    int qsos;
    int answer;  // 0: no question
    std::uint32_t logRecords;
  };
  // The log is not reset between the cases, so the numbers build up: 5, still 5 after No, then 5 +
  // 2 = 7 after Yes.
  const Case cases[] = {{0, 0, 5}, {2, gui::IDNO, 5}, {2, gui::IDYES, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.qsos) + " QSOs, answer " + std::to_string(c.answer));
    if (gui::Window* open = shell->GETCHILD(Symbol("CALLINPUT"))) open->destroy();
    ASSERT_TRUE(table::createTable(postponed, old));
    {
      table::WorkArea a;
      a.use(postponed, {}, {.shared = false});
      for (int i = 0; i < c.qsos; ++i) {
        a.append();
        a.fieldPut("CALLSIGN", Value(std::string("k1abc")));
        a.fieldPut("USCOUNTY", Value(std::string("NY Kings")));
      }
      a.commit();
    }
    if (c.answer) driver.expectMessageBox({"Postpone QSOs", ""}, c.answer);
    choose("_CALLIN");
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(records(logPath()), c.logRecords);
    table::WorkArea a;
    a.use(postponed);
    EXPECT_EQ(a.lastRec(), 0u);
    const std::vector<table::FieldSpec> layout = table::structureOf(data::postponeFileDefinition());
    ASSERT_EQ(a.fcount(), static_cast<int>(layout.size()));
    // Table fields count from 1 and the layout vector from 0, hence layout[i - 1].
    for (int i = 1; i <= a.fcount(); ++i) {
      EXPECT_EQ(a.fieldName(i), layout[i - 1].name);
      EXPECT_EQ(static_cast<int>(a.fieldInfo(i)->width), layout[i - 1].width) << a.fieldName(i);
    }
  }
  table::WorkArea log;
  log.use(logPath(), {}, {.shared = true, .readOnly = true});
  // Record 7 is the second QSO saved by the last case. Its county passed through the old width of
  // 20 and must arrive whole.
  log.goTo(7);
  EXPECT_EQ(xbase::TRIM(log.fieldGet("USCOUNTY").asString()), "NY Kings");
}

// A postponed-QSO table a power cut left unreadable does not keep QSO entry shut: its bytes are
// kept under a name of their own, an empty table takes its place and the window opens.
TEST_F(CallInTest, AnUnreadablePostponedTableIsKeptAsideAndTheWindowOpens) {
  // An empty file and one whose content does not make a table. The length is given explicitly so
  // that the string's size does not depend on the bytes in it.
  const std::string cases[] = {"", std::string("\x03\x7c\x01\x01garbage", 11)};
  int run = 0;
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(++run);
    if (gui::Window* open = shell->GETCHILD(Symbol("CALLINPUT"))) open->destroy();
    std::ofstream(postponed, std::ios::binary) << bytes;
    // The second run finds ROUNDQSO.BAD already there and must not overwrite it, so its bytes go
    // to ROUNDQSO.BAD2.
    const std::string kept = run == 1 ? "ROUNDQSO.BAD" : "ROUNDQSO.BAD2";
    driver.expectMessageBox({"Postpone QSOs", "is damaged and cannot be read"});
    choose("_CALLIN");
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_NE(driver.messageBoxes().back().text().find("kept as " + os::programFolder() + kept),
              std::string::npos)
        << driver.messageBoxes().back().text();
    EXPECT_EQ(folder.read(kept), bytes);
    EXPECT_EQ(records(postponed), 0u);
    EXPECT_NE(shell->GETCHILD(Symbol("CALLINPUT")), nullptr);
    EXPECT_FALSE(enabled("_CALLIN"));
    EXPECT_TRUE(enabled("TAB1"));
  }
}

TEST_F(CallInTest, TheStoredPlaceAndTabOfTheWindowAreRestored) {
  struct Case {
    const char* place;
    const char* tab;
    const char* steps;
  };
  // Without a stored place the stored tab is ignored as well. With one, the tab is handed over, an
  // empty entry as 0. The fifth number is honoured here: 1 turns the show command from 1 into 3,
  // maximised.
  const Case cases[] = {
      {"", "3", "new CALLINPUT|show 1"},
      {"10,10,600,400,0", "3", "new CALLINPUT|SELFIRSTTAB 3|show 1"},
      {"10,10,600,400,1", "", "new CALLINPUT|SELFIRSTTAB 0|show 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    ini->writeString("WindowPos", "CallInput", c.place);
    ini->writeString("WindowPos", "CallInputTab", c.tab);
    journal().clear();
    choose("_CALLIN");
    EXPECT_EQ(journalText(), c.steps);
    shell->GETCHILD(Symbol("CALLINPUT"))->destroy();
  }
}

TEST_F(CallInTest, TheWindowIsHandedToTheOneCatLinkTheSettingsSelect) {
  struct Case {
    bool comRig, trxMan, hrd;
    const char* maker;
    bool autoRead;
    bool trxManAfterStart;  // selected once CAT runs, without a new start
    Calls link;             // what the links saw of the window's opening
  };
  // Rows three to five differ in maker and DEF_RVALUE only: automatic information is started when
  // both fit. In the last row the automation link is selected after the serial controller has
  // started, so the selected link does not exist and the window goes without CAT.
  const Case cases[] = {
      {true, true, false, "K", true, false, {"TRXMANAGEROLE putCallInput CALLINPUT"}},
      {true, false, true, "K", true, false, {"HAMRADIODELUXECLIENT putCallInput CALLINPUT"}},
      {true,
       false,
       false,
       "Kenwood",
       true,
       false,
       {"CATCONTROL putCallInput CALLINPUT", "CATCONTROL autoinfo on"}},
      {true, false, false, "Kenwood", false, false, {"CATCONTROL putCallInput CALLINPUT"}},
      {true, false, false, "Icom", true, false, {"CATCONTROL putCallInput CALLINPUT"}},
      // No link: the window opens without CAT data.
      {false, false, false, "K", true, false, {}},
      {true, false, false, "K", true, true, {}},
  };
  auto& def = settings::definitions();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.link));
    def.DEF_COMRIG = c.comRig;
    def.DEF_TRXMAN = c.trxMan;
    def.DEF_HRD_DDE = c.hrd;
    def.DEF_CPNY = c.maker;
    def.DEF_RVALUE = c.autoRead;
    shell->STARTCAT();
    if (c.trxManAfterStart) def.DEF_TRXMAN = true;
    testing::catScript().calls.clear();
    journal().clear();
    choose("_CALLIN");
    EXPECT_EQ(testing::catScript().calls, c.link);
    // QSOREADCAT is called only when a link has taken the window, and before it is shown.
    EXPECT_EQ(journalText(),
              c.link.empty() ? "new CALLINPUT|show 1" : "new CALLINPUT|QSOREADCAT|show 1");
    shell->GETCHILD(Symbol("CALLINPUT"))->destroy();
    // The stub does not report its closing to the shell, so the flag is put back by hand; left on,
    // the next STARTCAT would find QSO entry marked as active.
    shell->setCallInActive(false);
    shell->STOPCAT();
  }
  // A Ham Radio Deluxe client that gave up is no longer there to be handed the window.
  def.DEF_TRXMAN = false;
  def.DEF_HRD_DDE = def.DEF_COMRIG = true;
  shell->STARTCAT();
  // RESETDDE drops the client but leaves CAT marked as active, so the entry command has to look
  // for the client itself.
  shell->RESETDDE();
  testing::catScript().calls.clear();
  journal().clear();
  choose("_CALLIN");
  EXPECT_EQ(testing::catScript().calls, Calls{});
  EXPECT_EQ(journalText(), "new CALLINPUT|show 1");
}

TEST_F(CallInTest, TheOpenEntryWindowIsBroughtToItsDataPage) {
  shell->SETCALLINTOTOP();
  EXPECT_TRUE(journal().empty());
  choose("_CALLIN");
  gui::Window* entry = shell->GETCHILD(Symbol("CALLINPUT"));
  // Puts another window in front, so that bringing the entry window back is a real change.
  choose("_QSONOTIZ_UPDATE");
  journal().clear();
  shell->SETCALLINTOTOP();
  EXPECT_EQ(journalText(), "SELTAB");
  EXPECT_EQ(shell->CURRENTCHILD(), entry);
}

// --- Shell services ---

TEST_F(MenuHandlersTest, TheOwnCallShowsWithoutTrailingBlanks) {
  settings::definitions().DEF_CALL = " DL1ABC   ";
  // The leading blank of the setting stays and only the trailing ones go, which explains the two
  // blanks after the colon in the expected text.
  shell->SHOW_CALL_SB();
  EXPECT_EQ(shell->statusBar()->itemText(Symbol("IDS_CALLSIGN")), "Call:  DL1ABC");
}

TEST_F(MenuHandlersTest, TheQueryBeforeShutdownClosesTheShellDownInOrder) {
  choose("_QSONOTIZ_UPDATE");
  shell->setRect({40, 30, 800, 600});
  EXPECT_EQ(driver.send(*shell, gui::WM_QUERYENDSESSION), 1);
  EXPECT_EQ(shell->COUNTWINDOWS(), 0);
  // The second value is 394 although setRect was given 30, so a stored y must not be read as the y
  // of the rect. The 1 returned above is the answer that lets the session end.
  EXPECT_EQ(storedPlacement("WinShell"), "40,394,800,600,0");
}

TEST(MenuTexts, EveryTextNumberOfTheMenuCommandsIsInBothLanguages) {
  const int numbers[] = {// Log, reference-table and QSL commands, and their captions.
                         110, 115, 109, 832, 836, 831, 830, 106, 107, 108, 833, 1288, 1291, 1292,
                         116, 117, 118, 119, 120, 121, 122, 1271, 1282, 1294, 1295,
                         // Commands that open windows.
                         2329, 124, 125, 2052, 123, 2345, 111, 2508, 126, 2320, 1995, 1996, 1997,
                         2369, 2207, 1824, 1756, 2209, 1306, 1307, 1308, 2044, 1484, 1345, 1344,
                         1786, 1819, 2046, 2210, 2211, 1787, 1347, 820, 2494, 2507, 2449, 2450, 834,
                         835, 2214, 2312, 1774, 1377, 1387, 2291, 1389, 1447, 2353, 2396,
                         // Contest, transceiver and QSO entry items; configuration choice.
                         1385, 2213, 1392, 1100, 1101, 1102, 1103, 1104, 1105, 1109, 1372, 1108,
                         1391, 1386, 800};
  for (const char* library : {"VELMARGE.DLL", "VELMARUK.DLL"}) {
    // The libraries come from the source tree and not from a test folder, so this runs without the
    // fixture.
    ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/" + std::string(library)));
    for (int n : numbers) EXPECT_NE(lang::text(n), "") << library << " " << n;
  }
  // The last library would stay loaded otherwise, and its texts would reach later tests in the
  // same process.
  lang::unload();
}

}  // namespace
}  // namespace shell
