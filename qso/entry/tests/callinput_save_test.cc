// Saving and postponing on the QSO entry window, headless: what reaches the log and ROUNDQSO.DBF,
// the checks before a save, a log that refuses the new record, taking a postponed contact back,
// moving postponed contacts into the log and the offer on closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/log_copies.h"
#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "framework/global_store.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/entry/qso_writer.h"
#include "qso/qso_data_page.h"
#include "radio/bands.h"
#include "settings/settings.h"
#include "settings/tests/config_fixture.h"
#include "shell/app.h"
#include "shell/packet_dxcc.h"

namespace qso {
namespace {

using gui::test::BoxMatch;
using xbase::Symbol;
using xbase::Value;

// Pages 2 to 11 where the window has not built its own: page 10 keeps award fields by name.
class StandInPage : public framework::TABWINDOW {
 public:
  using framework::TABWINDOW::TABWINDOW;
  Symbol className() const override { return Symbol("TESTSAVEPAGE"); }
  std::string awards[15];
};

void registerStandIns() {
  auto page = xbase::defineClass<StandInPage>("TESTSAVEPAGE");
  page.inherits("TABWINDOW");
  for (int i = 1; i <= 15; ++i) {
    page.access("GETAWARD" + std::to_string(i) + "VAR",
                [i](StandInPage& p) { return p.awards[i - 1]; });
    page.assign("PUTAWARD" + std::to_string(i) + "VAR",
                [i](StandInPage& p, std::string v) { p.awards[i - 1] = std::move(v); });
  }
}

class CallInputSaveTest : public settings::testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    driver_ = std::make_unique<gui::test::Driver>();
    driver_->clock().set({2026, 12, 17, 14, 31});
    shell::registerProgramClasses();
    registerQsoClasses();
    registerStandIns();
    settings::definitions() = settings::VEL_DEFINITIONS();
    settings::definitions().DEF_CFGNBR = "04";
    writeConfig("[velmar_freq_values]\nBand40m=40:7-7.2\nBand20m=20:14-14.35\n");
    radio::velBands().CREATEBANDSARRAY();
    ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
    data::setLogLocation(scratch_.str() + "/", "LOG");
    data::setQsoDates({}, {});
    makeLog();
    ASSERT_TRUE(table::createTable(scratch_ / "ROUNDQSO.DBF",
                                   table::structureOf(data::postponeFileDefinition())));
    openWindow();
  }
  void TearDown() override {
    gui::destroyAllWindows();
    window_ = nullptr;
    postponed_.reset();
    lang::unload();
    radio::velBands() = radio::VEL_BANDS();
    settings::definitions() = settings::VEL_DEFINITIONS();
    data::setQsoDates({}, {});
    driver_.reset();
    ConfigTest::TearDown();
  }

  // A log of one earlier contact with its thirteen orders.
  void makeLog() {
    ASSERT_TRUE(
        table::createTable(scratch_ / "LOG.DBF", table::structureOf(data::logFileDefinition())));
    table::WorkArea log;
    log.use(scratch_ / "LOG.DBF", "", table::OpenOptions{.shared = false});
    ASSERT_TRUE(log.append());
    log.fieldPut(log.fieldPos("CALLSIGN"), Value("OH1AA"));
    log.fieldPut(log.fieldPos("QSONBR"), Value(1));
    std::vector<table::OrderSpec> specs;
    for (const data::LogOrder& o : data::logOrders())
      specs.emplace_back(std::string(o.name), std::string(o.key), "", o.unique);
    ASSERT_EQ(table::createOrders(log, "", specs), table::CreateResult::kOk);
  }

  // The window with what its construction gives it; where that is not there yet, the log, the
  // postponed-QSO table and the pages are supplied as construction wires them.
  void openWindow() {
    window_ = gui::create<CALLINPUT>(nullptr).get();
    ASSERT_NE(window_, nullptr);
    if (!window_->oLogServer)
      window_->oLogServer = std::make_unique<data::LOG_FILE>(Value(false), Value(true));
    if (!window_->oPostponeServer) {
      postponed_ = std::make_unique<data::QSOPOSTPONEFILE>();
      window_->oPostponeServer = postponed_.get();
    }
    if (window_->aTabPages.size() == 0) {
      auto page1 = gui::create<TABQSOIN>(window_);
      CALLINPUT& w = *window_;
      xbase::Array controls;
      for (gui::Edit* e : std::initializer_list<gui::Edit*>{
               w.QSO_CALL_VAR,    w.QSO_QRG_VAR,      w.QSO_MODE_VAR,    w.QSO_ERPT_VAR,
               w.QSO_GRPT_VAR,    w.QSO_EQSL_VAR,     w.QSO_GQSL_VAR,    w.QSO_DIG_VAR,
               w.QSO_RIG_VAR,     w.QSO_PWR_VAR,      w.QSO_NAME_VAR,    w.QSO_QTH_VAR,
               w.QSO_LOCATOR_VAR, w.QSO_DOK_VAR,      w.QSO_SPEZIAL_VAR, w.QSO_QSLMGR_VAR,
               w.QSO_IOTA_VAR,    w.QSO_BEM_VAR,      w.QSO_SATMODE_VAR, w.QSO_SATNAME_VAR,
               w.QSO_USSTATE_VAR, w.QSO_USCOUNTY_VAR, w.QSO_TX_VAR,      w.QSO_ANT_VAR})
        controls.items().push_back(Value::checked(*e));
      page1->PUT_CALLOBJ(controls);
      page1->PUT_QSODB(w.oLogServer.get());
      w.aTabPages.items().push_back(Value::checked(*page1));
      for (int n = 2; n <= kTabPageCount; ++n)
        w.aTabPages.items().push_back(Value::checked(*gui::create<StandInPage>(window_)));
    }
  }

  TABQSOIN& page1() { return *dynamic_cast<TABQSOIN*>(window_->aTabPages.items()[0].asObject()); }
  xbase::Object& awardPage() { return *window_->aTabPages.items()[9].asObject(); }

  // The form after the operator typed `call` and left the field: analysed.
  void enterContact(const std::string& call) {
    window_->QSO_CALL_VAR->setTextValue(call);
    page1().SEPARATE_CALL(call);
    window_->cAnalysedCall = xbase::PADR(call, 26);
    window_->QSO_QRG_VAR->setTextValue("14.195");
    window_->QSO_MODE_VAR->setTextValue("SSB");
    window_->QSO_NAME_VAR->setTextValue("Hans");
    window_->QSO_DIG_VAR->setTextValue("123");
    page1().SETBAND(20);
  }
  // Every save of these tests meets a blank DXCC, which the operator lets pass.
  void expectDxccQuestion(int answer = gui::IDNO) {
    driver_->expectMessageBox(BoxMatch{"DXCC", "DXCC entity is empty"}, answer);
  }

  std::uint32_t logCount() const {
    table::WorkArea log;
    log.use(scratch_ / "LOG.DBF", "", table::OpenOptions{.shared = true, .readOnly = true});
    return log.lastRec();
  }
  std::uint32_t postponedCount() const { return window_->oPostponeServer->lastRec(); }
  // Another area's file lock on the log, which makes it refuse new records.
  std::unique_ptr<table::WorkArea> lockLog() {
    auto holder = std::make_unique<table::WorkArea>();
    holder->use(scratch_ / "LOG.DBF", "HOLDER", table::OpenOptions{.shared = true});
    EXPECT_TRUE(holder->flock());
    return holder;
  }

  std::unique_ptr<gui::test::Driver> driver_;
  CALLINPUT* window_ = nullptr;
  std::unique_ptr<data::QSOPOSTPONEFILE> postponed_;
};

TEST_F(CallInputSaveTest, SaveAppendsTheContactWithItsNumberAndCounts) {
  enterContact("DL1ABC");
  expectDxccQuestion();
  window_->QSO_SPEICHERN();
  EXPECT_TRUE(driver_->expectationsMet());
  ASSERT_EQ(logCount(), 2u);
  data::LOG_FILE& log = *window_->oLogServer;
  log.goTo(2);
  EXPECT_EQ(xbase::TRIM(log.get("CALLSIGN").asString()), "DL1ABC");
  EXPECT_EQ(xbase::TRIM(log.get("FREQ").asString()), "14.195");
  EXPECT_EQ(log.get("DIG"), Value("   123"));
  EXPECT_EQ(log.get("BAND").asNumber(), 20);
  EXPECT_EQ(log.get("QTHREF"), Value("04"));
  EXPECT_EQ(log.get("QSONBR").asNumber(), 2);
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GIQSOS")).asNumber(), 2);
  EXPECT_FALSE(window_->lPostponed);
}

TEST_F(CallInputSaveTest, ChecksBeforeSavingKeepTheForm) {
  struct Case {
    const char* what;
    const char* call;
    const char* qrg;
    bool analysed;
    int dxccAnswer;  // 0: no DXCC question
    int qrgAnswer;   // 0: no QRG question
    std::uint32_t logged;
  };
  const Case cases[] = {
      {"not analysed", "DL1ABC", "14.195", false, 0, 0, 1},
      {"empty call", "", "14.195", true, 0, 0, 1},
      {"DXCC to correct", "DL1ABC", "14.195", true, gui::IDYES, 0, 1},
      {"QRG to correct", "DL1ABC", "15.5", true, gui::IDNO, gui::IDYES, 1},
      // Yes to the first question still asks the second.
      {"both to correct", "DL1ABC", "15.5", true, gui::IDYES, gui::IDYES, 1},
      {"both let pass", "DL1ABC", "15.5", true, gui::IDNO, gui::IDNO, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    enterContact(c.call);
    window_->QSO_QRG_VAR->setTextValue(c.qrg);
    if (!c.analysed) window_->cAnalysedCall = xbase::PADR("DL1AB", 26);
    if (!c.analysed || std::string(c.call).empty())
      driver_->expectMessageBox(BoxMatch{"Callsign", "has not been analysed"});
    if (c.dxccAnswer) expectDxccQuestion(c.dxccAnswer);
    if (c.qrgAnswer) driver_->expectMessageBox(BoxMatch{"QRG", "not within any band"}, c.qrgAnswer);
    window_->QSO_SPEICHERN();
    EXPECT_TRUE(driver_->expectationsMet());
    EXPECT_EQ(logCount(), c.logged);
    if (c.logged == 1) EXPECT_EQ(xbase::TRIM(window_->QSO_NAME_VAR->textValue()), "Hans");
  }
}

TEST_F(CallInputSaveTest, RefusedAppendSaysSoAndChangesNothingElse) {
  ASSERT_TRUE(shell::CREATEPACKETDXCC(nullptr, false));
  auto packetCount = [&] {
    table::WorkArea packet;
    packet.use(scratch_ / "PACKDXCC.DBF", "", table::OpenOptions{.shared = true});
    return packet.lastRec();
  };
  const std::uint32_t packetBefore = packetCount();
  enterContact("DL1ABC");
  {
    auto holder = lockLog();
    expectDxccQuestion();
    driver_->expectMessageBox(BoxMatch{"Callsign", "could not be stored"});
    window_->QSO_SPEICHERN();
    EXPECT_TRUE(driver_->expectationsMet());
  }
  EXPECT_EQ(logCount(), 1u);
  EXPECT_EQ(packetCount(), packetBefore);  // the status file only learns of logged contacts
  EXPECT_EQ(xbase::TRIM(window_->QSO_CALL_VAR->textValue()), "DL1ABC");
  EXPECT_EQ(xbase::TRIM(window_->QSO_NAME_VAR->textValue()), "Hans");
  EXPECT_FALSE(os::fileExists(scratch_.str() + "/QSONOTIZ.DBF"));

  // Saved again once the log is free: now the status file has it.
  expectDxccQuestion();
  window_->QSO_SPEICHERN();
  EXPECT_EQ(logCount(), 2u);
  EXPECT_EQ(packetCount(), packetBefore + 1);
}

TEST_F(CallInputSaveTest, PostponedContactComesBackAndIsLoggedAsNew) {
  enterContact("EA8/DL1ABC/P");
  expectDxccQuestion();
  window_->QSO_POSTPONE();
  EXPECT_TRUE(driver_->expectationsMet());
  EXPECT_EQ(logCount(), 1u);
  ASSERT_EQ(postponedCount(), 1u);
  data::QSOPOSTPONEFILE& runde = *window_->oPostponeServer;
  runde.goTop();
  EXPECT_EQ(xbase::TRIM(runde.get("PREFIX").asString()), "EA8");
  EXPECT_EQ(xbase::TRIM(runde.get("CALLSIGN").asString()), "DL1ABC");
  EXPECT_EQ(xbase::TRIM(runde.get("SUFFIX").asString()), "P");
  // Not put into capitals on the way into the postponed list.
  settings::definitions().DEF_QSO_SAVE_UPPER = true;
  EXPECT_EQ(xbase::TRIM(runde.get("OP_NAME").asString()), "Hans");

  // Fields the list takes from the stored record as they are there.
  runde.put("AZEIT", Value("14:05"));
  runde.put("AWARD3", Value("DLD-123"));
  runde.put("QSLTYPE", Value("D"));

  // The next contact is on the form; the postponed one is taken back over it.
  window_->QSO_CALL_VAR->setTextValue("F5AB");
  window_->QSO_NAME_VAR->setTextValue("Jean");
  window_->QSO_DATUM_VAR->setTextValue("18.12.2026");
  window_->QSO_EZEIT_VAR->setTextValue("15:10");
  window_->PUTPOSTPONEDQSODATA(postponedQsoList(runde));
  EXPECT_TRUE(window_->lPostponed);
  EXPECT_EQ(window_->QSO_CALL_VAR->textValue(), xbase::PADR("EA8/DL1ABC/P", 26));
  EXPECT_EQ(page1().GET_CSAVECALL(), xbase::PADR("EA8/DL1ABC/P", 26));
  EXPECT_EQ(xbase::TRIM(window_->QSO_NAME_VAR->textValue()), "Hans");
  EXPECT_EQ(xbase::TRIM(window_->QSO_AZEIT_VAR->textValue()), "14:05");
  EXPECT_EQ(window_->QSO_DATUM_VAR->textValue(), "18.12.2026");
  EXPECT_EQ(window_->QSO_EZEIT_VAR->textValue(), "15:10");
  EXPECT_EQ(xbase::TRIM(xbase::get(awardPage(), Symbol("GETAWARD3VAR")).asString()), "DLD-123");
  EXPECT_EQ(window_->QSO_QSLTYPE_VAR->textValue(), "D");
  EXPECT_TRUE(window_->QSO_CALL_VAR->hasFocus());

  // Saved like any contact: a new log record, in capitals as the setting asks.
  page1().SEPARATE_CALL("EA8/DL1ABC/P");
  window_->cAnalysedCall = window_->QSO_CALL_VAR->textValue();
  expectDxccQuestion();
  window_->QSO_SPEICHERN();
  EXPECT_FALSE(window_->lPostponed);
  ASSERT_EQ(logCount(), 2u);
  window_->oLogServer->goTo(2);
  EXPECT_EQ(xbase::TRIM(window_->oLogServer->get("OP_NAME").asString()), "HANS");
  EXPECT_EQ(xbase::TRIM(window_->oLogServer->get("PREFIX").asString()), "EA8");
}

TEST_F(CallInputSaveTest, SelectedPostponedContactMovesWithTheTimeOfMoving) {
  enterContact("DL1ABC");
  expectDxccQuestion();
  window_->QSO_POSTPONE();
  enterContact("F5AB");
  expectDxccQuestion();
  window_->QSO_POSTPONE();
  ASSERT_EQ(postponedCount(), 2u);
  settings::definitions().DEF_CFGNBR = "09";
  window_->oPostponeServer->goTop();
  window_->SAVEPOSTPONEDQSO();
  ASSERT_EQ(logCount(), 2u);
  EXPECT_EQ(postponedCount(), 1u);
  data::LOG_FILE& log = *window_->oLogServer;
  log.goTo(2);
  EXPECT_EQ(xbase::TRIM(log.get("CALLSIGN").asString()), "DL1ABC");
  EXPECT_EQ(log.get("EZEIT"), Value(page1().QSOZEIT()));
  EXPECT_EQ(log.get("QTHREF"), Value("09"));
  EXPECT_EQ(log.get("QSONBR").asNumber(), 2);
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GIQSOS")).asNumber(), 2);

  // A log that refuses keeps the contact where it is, and says so.
  {
    auto holder = lockLog();
    driver_->expectMessageBox(BoxMatch{"Postponed QSOs", "did not accept a postponed QSO"});
    window_->SAVEPOSTPONEDQSO();
    EXPECT_TRUE(driver_->expectationsMet());
  }
  EXPECT_EQ(logCount(), 2u);
  EXPECT_EQ(postponedCount(), 1u);
}

TEST_F(CallInputSaveTest, SaveAllStopsAtTheFirstRefusalWithOneMessage) {
  for (const char* call : {"DL1ABC", "F5AB", "G4XYZ"}) {
    enterContact(call);
    expectDxccQuestion();
    window_->QSO_POSTPONE();
  }
  ASSERT_EQ(postponedCount(), 3u);
  {
    auto holder = lockLog();
    driver_->expectMessageBox(BoxMatch{"Postponed QSOs", "remain in the list"});
    window_->SAVEPOSTPONEDQSOS();
    EXPECT_TRUE(driver_->expectationsMet());
    EXPECT_EQ(driver_->messageBoxes().size(), 4u);  // three DXCC questions and the one message
  }
  EXPECT_EQ(logCount(), 1u);
  EXPECT_EQ(postponedCount(), 3u);

  window_->SAVEPOSTPONEDQSOS();
  EXPECT_EQ(logCount(), 4u);
  EXPECT_EQ(postponedCount(), 0u);
  data::LOG_FILE& log = *window_->oLogServer;
  for (std::uint32_t n = 2; n <= 4; ++n) {
    log.goTo(n);
    EXPECT_EQ(log.get("QSONBR").asNumber(), double(n));
  }
}

TEST_F(CallInputSaveTest, ClosingOffersTheLeftoversAndEmptiesOnlyWhatReachedTheLog) {
  struct Case {
    const char* what;
    int answer;
    bool locked;
    std::uint32_t logged;
    std::uint32_t left;
  };
  for (const Case c : {Case{"No discards", gui::IDNO, false, 1, 0},
                       Case{"refused move keeps them", gui::IDYES, true, 1, 2},
                       Case{"Yes moves them", gui::IDYES, false, 3, 0}}) {
    SCOPED_TRACE(c.what);
    while (postponedCount() < 2) {
      enterContact("DL1ABC");
      expectDxccQuestion();
      window_->QSO_POSTPONE();
    }
    // The postponed-QSO page has closed its table by the time closing asks.
    window_->oPostponeServer->close();
    driver_->expectMessageBox(BoxMatch{"Postponed QSOs", "Save them to the log file"}, c.answer);
    std::unique_ptr<table::WorkArea> holder;
    if (c.locked) {
      holder = lockLog();
      driver_->expectMessageBox(BoxMatch{"Postponed QSOs", "remain in the list"});
    }
    EXPECT_EQ(window_->OFFERPOSTPONEDQSOS(), !c.locked);
    EXPECT_TRUE(driver_->expectationsMet());
    holder.reset();
    EXPECT_EQ(logCount(), c.logged);
    table::WorkArea runde;
    runde.use(scratch_ / "ROUNDQSO.DBF", "", table::OpenOptions{.shared = true});
    EXPECT_EQ(runde.lastRec(), c.left);
    runde.close();
    if (c.logged == 3) {
      table::WorkArea log;
      log.use(scratch_ / "LOG.DBF", "", table::OpenOptions{.shared = true, .readOnly = true});
      for (std::uint32_t n = 2; n <= 3; ++n) {
        log.goTo(n);
        EXPECT_EQ(log.fieldGet(log.fieldPos("QSONBR")).asNumber(), double(n));
      }
    }
    // Back to an open postponed-QSO table for the next case.
    postponed_ = std::make_unique<data::QSOPOSTPONEFILE>();
    window_->oPostponeServer = postponed_.get();
  }
}

}  // namespace
}  // namespace qso
