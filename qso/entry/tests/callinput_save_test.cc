// Saving and postponing on the QSO entry window, headless: what reaches the log and ROUNDQSO.DBF,
// the checks before a save, a log that refuses the new record, taking a postponed contact back,
// moving postponed contacts into the log and the offer on closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/log_copies.h"
#include "data/log_file.h"
#include "data/log_location.h"
#include "data/ref_lists.h"
#include "data/ref_notes.h"
#include "data/reference_layouts.h"
#include "framework/global_store.h"
#include "platform/gui/desktop.h"
#include "platform/gui/multiline_edit.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/file_ops.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/entry/qso_writer.h"
#include "qso/entry/side_pages.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/pages/notes_page.h"
#include "qso/qso_data_page.h"
#include "radio/bands.h"
#include "settings/settings.h"
#include "shell/packet_dxcc.h"

namespace qso::testing {
namespace {

using gui::test::BoxMatch;

class CallInputSaveTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    driver_.clock().set({2026, 12, 17, 14, 31});
    settings::definitions().DEF_CFGNBR = "04";
    ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
    makeTable("QSONOTIZ.DBF", data::qsoNotizDefinition());
    // The log's dates are the program's; another test may have moved them on.
    data::setQsoDates(xbase::Date(), xbase::Date());
    window_ = &open();
    ASSERT_NE(window_->tables.oLogServer, nullptr);
    ASSERT_NE(window_->tables.oPostponeServer, nullptr);
  }
  void TearDown() override {
    lang::unload();
    EntryWindowTest::TearDown();
  }

  TABQSOIN& page1() { return *dynamic_cast<TABQSOIN*>(window_->tabPage(1)); }
  xbase::Object& awardPage() { return *window_->tabPage(10); }

  // The form after the operator typed `call` and left the field: analysed; the start time filled
  // unless `withTime` is false.
  void enterContact(const std::string& call, bool withTime = true) {
    window_->QSO_CALL_VAR->setTextValue(call);
    page1().SEPARATE_CALL(call);
    window_->contact.cAnalysedCall = xbase::PADR(call, 26);
    // No entity shown, whatever an analysis of an earlier call left there.
    window_->QSO_DXCC_VAR->setTextValue("");
    window_->QSO_QRG_VAR->setTextValue("14.195");
    window_->QSO_MODE_VAR->setTextValue("SSB");
    window_->QSO_NAME_VAR->setTextValue("Hans");
    window_->QSO_DIG_VAR->setTextValue("123");
    if (withTime) window_->QSO_AZEIT_VAR->setTextValue("14:00");
    page1().SETBAND(20);
  }
  // Keys typed over the whole text of `field`, as the operator types them.
  void typeInto(gui::Edit* field, const std::string& keys) {
    field->setFocus();
    driver_.drain();
    field->setSelection({0, field->textLength()});
    ASSERT_TRUE(driver_.typeKeys(keys));
  }
  std::string logged(const char* field) {
    data::LOG_FILE& log = *window_->tables.oLogServer;
    log.goTo(log.lastRec());
    return xbase::TRIM(log.get(field).asString());
  }
  // The form shows no DXCC here, which the operator lets pass on every save.
  void expectDxccQuestion(int answer = gui::IDNO) {
    driver_.expectMessageBox(BoxMatch{"DXCC", "DXCC entity is empty"}, answer);
  }

  int postponeMark() const { return window_->TABCONTROL->tabImage(Symbol("TABQSOPOSTPONE")); }
  void writeNote(const std::string& text) {
    dynamic_cast<TABQSOQSONOTIZ*>(window_->tabPage(8))->GET_QSONOTIZ()->setTextValue(text);
  }
  std::uint32_t logCount() { return records("VELMARW.DBF"); }
  std::uint32_t postponedCount() const { return window_->tables.oPostponeServer->lastRec(); }
  // Another area's file lock on the log, which makes it refuse new records.
  std::unique_ptr<table::WorkArea> lockLog() {
    auto holder = std::make_unique<table::WorkArea>();
    holder->use(scratch_ / "VELMARW.DBF", "HOLDER", table::OpenOptions{.shared = true});
    EXPECT_TRUE(holder->flock());
    return holder;
  }

  CALLINPUT* window_ = nullptr;
};

TEST_F(CallInputSaveTest, SaveAppendsTheContactWithItsNumberAndCounts) {
  window_->QSO_FASTIN_VAR->setFocus();
  enterContact("DL1ABC");
  window_->QSO_DATUM_VAR->setTextValue("16.12.2026");
  window_->QSO_AZEIT_VAR->setTextValue("14:05");
  expectDxccQuestion();
  window_->QSO_SPEICHERN_CLICK();
  EXPECT_TRUE(driver_.expectationsMet());
  ASSERT_EQ(logCount(), 1u);
  data::LOG_FILE& log = *window_->tables.oLogServer;
  log.goTo(1);
  EXPECT_EQ(xbase::TRIM(log.get("CALLSIGN").asString()), "DL1ABC");
  EXPECT_EQ(xbase::TRIM(log.get("FREQ").asString()), "14.195");
  EXPECT_EQ(log.get("DIG"), Value("   123"));
  EXPECT_EQ(log.get("BAND").asNumber(), 20);
  EXPECT_EQ(log.get("QTHREF"), Value("04"));
  EXPECT_EQ(log.get("QSONBR").asNumber(), 1);
  EXPECT_EQ(log.get("DATUM").asDate(), xbase::Date::fromYmd(2026, 12, 16));
  EXPECT_EQ(log.get("AZEIT"), Value("14:05"));
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GIQSOS")).asNumber(), 1);
  EXPECT_EQ(data::LAST_QSO_DATE(), xbase::Date::fromYmd(2026, 12, 16));
  EXPECT_FALSE(window_->contact.lPostponed);
  // Ready for the next contact.
  EXPECT_EQ(xbase::TRIM(window_->QSO_CALL_VAR->textValue()), "");
  EXPECT_EQ(xbase::TRIM(window_->QSO_NAME_VAR->textValue()), "");
  EXPECT_TRUE(window_->QSO_CALL_VAR->hasFocus());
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
      {"not analysed", "DL1ABC", "14.195", false, 0, 0, 0},
      {"empty call", "", "14.195", true, 0, 0, 0},
      {"DXCC to correct", "DL1ABC", "14.195", true, gui::IDYES, 0, 0},
      {"QRG to correct", "DL1ABC", "15.5", true, gui::IDNO, gui::IDYES, 0},
      // Yes to the first question still asks the second.
      {"both to correct", "DL1ABC", "15.5", true, gui::IDYES, gui::IDYES, 0},
      {"both let pass", "DL1ABC", "15.5", true, gui::IDNO, gui::IDNO, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // F4 from the fast-input field, so that no check of a field left for a message box (the
    // frequency's own, for one) comes between the boxes of saving. The case before may have left
    // the focus in the frequency field; it leaves it with a good frequency.
    window_->QSO_QRG_VAR->setTextValue("14.195");
    window_->QSO_FASTIN_VAR->setFocus();
    enterContact(c.call);
    window_->QSO_QRG_VAR->setTextValue(c.qrg);
    if (!c.analysed) window_->contact.cAnalysedCall = xbase::PADR("DL1AB", 26);
    if (!c.analysed || std::string(c.call).empty())
      driver_.expectMessageBox(BoxMatch{"Callsign", "has not been analysed"});
    if (c.dxccAnswer) expectDxccQuestion(c.dxccAnswer);
    if (c.qrgAnswer) driver_.expectMessageBox(BoxMatch{"QRG", "not within any band"}, c.qrgAnswer);
    window_->QSO_SPEICHERN_CLICK();
    EXPECT_TRUE(driver_.expectationsMet());
    EXPECT_EQ(logCount(), c.logged);
    if (c.logged == 0) {
      EXPECT_EQ(xbase::TRIM(window_->QSO_NAME_VAR->textValue()), "Hans");
    }
  }
}

TEST_F(CallInputSaveTest, TheSaveQuestionsDefaultToCorrecting) {
  window_->QSO_FASTIN_VAR->setFocus();
  enterContact("DL1ABC");
  window_->QSO_QRG_VAR->setTextValue("15.5");
  expectDxccQuestion(gui::test::kDefaultButton);
  driver_.expectMessageBox(BoxMatch{"QRG", "not within any band"}, gui::test::kDefaultButton);
  window_->QSO_SPEICHERN_CLICK();
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_EQ(logCount(), 0u);
  EXPECT_EQ(focused(), window_->QSO_QRG_VAR);
}

// In later entry the times are the operator's: a start time never typed is refused, an end time
// never typed is the start time, and an end before the start is questioned, since a contact past
// midnight UTC is one.
TEST_F(CallInputSaveTest, LaterEntryTimesAreTheOperatorsOwn) {
  struct Case {
    const char* what;
    const char* begin;  // typed; null: left as the new contact had it
    const char* end;
    int endAnswer;           // 0: no end-time question
    const char* savedBegin;  // null: nothing saved
    const char* savedEnd;
  };
  const Case cases[] = {
      {"no start time", nullptr, nullptr, 0, nullptr, nullptr},
      {"only a start time", "1405", nullptr, 0, "14:05", "14:05"},
      {"midnight typed", "0000", "0010", 0, "00:00", "00:10"},
      {"end before start", "1405", "1350", gui::test::kDefaultButton, nullptr, nullptr},
      {"past midnight", "2350", "0010", gui::IDNO, "23:50", "00:10"},
  };
  settings::definitions().DEF_REAL = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window_->QSO_NEU_PB_CLICK();
    window_->QSO_FASTIN_VAR->setFocus();
    const std::uint32_t before = logCount();
    enterContact("DL1ABC", false);
    if (c.begin) typeInto(window_->QSO_AZEIT_VAR, c.begin);
    if (c.end) typeInto(window_->QSO_EZEIT_VAR, c.end);
    window_->QSO_FASTIN_VAR->setFocus();
    if (!c.begin)
      driver_.expectMessageBox(BoxMatch{"Save QSO", "start time of the QSO is missing"});
    if (c.endAnswer)
      driver_.expectMessageBox(BoxMatch{"End time", "lies before the start"}, c.endAnswer);
    if (c.savedBegin) expectDxccQuestion();
    window_->QSO_SPEICHERN_CLICK();
    EXPECT_TRUE(driver_.expectationsMet());
    if (!c.savedBegin) {
      EXPECT_EQ(logCount(), before);
      gui::Edit* field = c.begin ? window_->QSO_EZEIT_VAR : window_->QSO_AZEIT_VAR;
      EXPECT_EQ(focused(), field);
      // What the operator types now replaces the time.
      EXPECT_EQ(field->selection(), (gui::Edit::Selection{0, 5}));
      continue;
    }
    ASSERT_EQ(logCount(), before + 1);
    EXPECT_EQ(logged("AZEIT"), c.savedBegin);
    EXPECT_EQ(logged("EZEIT"), c.savedEnd);
  }
}

TEST_F(CallInputSaveTest, AFrequencyMustBeANumber) {
  // Left with letters: said so, and the operator is back in the field.
  typeInto(window_->QSO_QRG_VAR, "ABC");
  driver_.expectMessageBox(BoxMatch{"QRG", "must be a number in MHz"});
  ASSERT_TRUE(driver_.pressKey(gui::VK_TAB));
  driver_.drain();
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_EQ(focused(), window_->QSO_QRG_VAR);

  // Saved with letters, or with figures that make no number: refused without the band question.
  for (const char* qrg : {"ABC", "14.1.95", "14-195"}) {
    SCOPED_TRACE(qrg);
    // Leaves the frequency field, where the refusal put the focus, with a good frequency.
    window_->QSO_QRG_VAR->setTextValue("14.195");
    window_->QSO_FASTIN_VAR->setFocus();
    enterContact("DL1ABC");
    window_->QSO_QRG_VAR->setTextValue(qrg);
    driver_.expectMessageBox(BoxMatch{"QRG", "must be a number in MHz"});
    window_->QSO_SPEICHERN_CLICK();
    EXPECT_TRUE(driver_.expectationsMet());
    EXPECT_EQ(logCount(), 0u);
    EXPECT_EQ(focused(), window_->QSO_QRG_VAR);
  }

  // A decimal comma saved before the field was left is a decimal point.
  window_->QSO_QRG_VAR->setTextValue("14.195");
  window_->QSO_FASTIN_VAR->setFocus();
  enterContact("DL1ABC");
  window_->QSO_QRG_VAR->setTextValue("14,195");
  expectDxccQuestion();
  window_->QSO_SPEICHERN_CLICK();
  EXPECT_TRUE(driver_.expectationsMet());
  ASSERT_EQ(logCount(), 1u);
  EXPECT_EQ(logged("FREQ"), "14.195");
  EXPECT_EQ(window_->tables.oLogServer->get("BAND").asNumber(), 20);
}

// A callsign part longer than its log field is refused by name, when the callsign field is left
// and again on saving; it is never stored cut.
TEST_F(CallInputSaveTest, ACallsignTheLogCannotHoldIsRefused) {
  typeInto(window_->QSO_CALL_VAR, "DL1ABCDEFGHIJ");
  driver_.expectMessageBox(BoxMatch{"Save QSO", "log field CALLSIGN (at most 10 characters)"});
  ASSERT_TRUE(driver_.pressKey(gui::VK_TAB));
  driver_.drain();
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_EQ(focused(), window_->QSO_CALL_VAR);

  const struct {
    const char* call;
    const char* field;
  } cases[] = {{"DL1ABCDEFGHIJ", "CALLSIGN"}, {"ABCDEFGHI/DL1ABC/P", "PREFIX"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    // Leaves the callsign field, where the refusal put the focus, empty.
    window_->QSO_CALL_VAR->setTextValue("");
    window_->QSO_FASTIN_VAR->setFocus();
    enterContact(c.call);
    driver_.expectMessageBox(BoxMatch{"Save QSO", std::string("log field ") + c.field});
    window_->QSO_SPEICHERN_CLICK();
    EXPECT_TRUE(driver_.expectationsMet());
    EXPECT_EQ(logCount(), 0u);
    EXPECT_EQ(focused(), window_->QSO_CALL_VAR);
  }
}

// A letter the log's code page lacks (Czech, Polish, Cyrillic names) would be stored as "?": the
// save names it and keeps the form, and letters the log holds pass.
TEST_F(CallInputSaveTest, ALetterTheLogCannotHoldIsNamedAndTheFormKept) {
  const struct {
    const char* name;
    const char* note;
    const char* message;  // empty: saved
  } cases[] = {
      {"Jiří", "", "log field OP_NAME cannot hold the character \"ř\""},
      {"Jürgen Öß", "73 de Łukasz", "log field QSONOTIZ cannot hold the character \"Ł\""},
      {"Jürgen Öß", "Grüße", ""},
  };
  std::uint32_t saved = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window_->QSO_FASTIN_VAR->setFocus();
    enterContact("OK1ABC");
    window_->QSO_NAME_VAR->setTextValue(c.name);
    writeNote(c.note);
    if (*c.message)
      driver_.expectMessageBox(BoxMatch{"Save QSO", c.message});
    else
      expectDxccQuestion();
    window_->QSO_SPEICHERN_CLICK();
    EXPECT_TRUE(driver_.expectationsMet());
    if (*c.message) {
      EXPECT_EQ(logCount(), saved);
      EXPECT_EQ(window_->QSO_NAME_VAR->textValue().substr(0, std::string(c.name).size()), c.name);
    } else {
      EXPECT_EQ(logCount(), ++saved);
      EXPECT_EQ(logged("OP_NAME"), c.name);
    }
  }
}

TEST_F(CallInputSaveTest, ACallsignTooLongIsNamedAsSuchWhenSavedBeforeItWasLeft) {
  enterContact("DL1ABC");
  typeInto(window_->QSO_CALL_VAR, "VK2ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789A");
  driver_.expectMessageBox(BoxMatch{"Save QSO", "log field CALLSIGN (at most 10 characters)"});
  ASSERT_TRUE(driver_.pressKey(gui::VK_F4));
  driver_.drain();
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_EQ(driver_.messageBoxes().size(), 1u);
  EXPECT_EQ(logCount(), 0u);
  EXPECT_EQ(focused(), window_->QSO_CALL_VAR);
}

// Saved with F4 right in a field that was never left: the record takes what leaving the field
// gives, and a QSL letter the field refuses is said and becomes "N" before anything is logged.
TEST_F(CallInputSaveTest, F4InAFieldNotYetLeftLogsWhatLeavingItGives) {
  ASSERT_TRUE(table::createTable(scratch_ / "DOK.DBF", table::structureOf(data::dokDefinition())));
  {
    table::WorkArea dok;
    dok.use(scratch_ / "DOK.DBF", "", table::OpenOptions{false, false});
    ASSERT_TRUE(dok.append());
    for (const auto& [field, value] : {std::pair{"DOK", "B01"}, std::pair{"DOK_NAME", "Mitte"},
                                       std::pair{"DXCC", "DL"}, std::pair{"DISTRICT", "D"}})
      dok.fieldPut(field, xbase::Value(value));
    ASSERT_EQ(table::createOrders(dok, "", {table::OrderSpec("dok", "DOK+DXCC")}),
              table::CreateResult::kOk);
  }
  table::ServerDefinition entities = data::lanLayout().definition;
  entities.fileName = "LADXCC.DBF";
  writeIndexedTable(scratch_.str(), entities, {country("K", "United States", "K    ", "5 ", "NA")},
                    "LADXCC.CDX", "DXCC", "DXCC");
  struct Case {
    gui::Edit* field;
    const char* typed;
    const char* logField;
    const char* logged;
  };
  std::uint32_t saved = 0;
  for (const Case& c : {Case{window_->QSO_STAT_WAZ_VAR, "4", "ZONE", " 4"},
                        Case{window_->QSO_DXCC_VAR, "K", "CN", "NA"},
                        Case{window_->QSO_DOK_VAR, "B01", "DISTRICT", "D"}}) {
    SCOPED_TRACE(c.logField);
    enterContact("DL1ABC");
    window_->QSO_DXCC_VAR->setTextValue("DL");
    typeInto(c.field, c.typed);
    ASSERT_TRUE(driver_.pressKey(gui::VK_F4));
    driver_.drain();
    ASSERT_EQ(logCount(), ++saved);
    EXPECT_EQ(logged(c.logField), c.logged);
  }

  enterContact("DL1ABC");
  window_->QSO_DXCC_VAR->setTextValue("DL");
  typeInto(window_->QSO_GQSL_VAR, "R");
  driver_.expectMessageBox(BoxMatch{"Outgoing QSL", "S or A (sent)"});
  ASSERT_TRUE(driver_.pressKey(gui::VK_F4));
  driver_.drain();
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_EQ(logCount(), saved);
  EXPECT_EQ(window_->QSO_GQSL_VAR->currentText(), "N");
  EXPECT_EQ(focused(), window_->QSO_GQSL_VAR);
  ASSERT_TRUE(driver_.pressKey(gui::VK_F4));
  driver_.drain();
  ASSERT_EQ(logCount(), saved + 1);
  EXPECT_EQ(logged("GQSL"), "N");
}

// Saved with F4 right in the mode, station or frequency field: the reports follow the mode and
// the power the station or the band, as when the field is left.
TEST_F(CallInputSaveTest, F4InTheModeStationOrFrequencyLogsTheReportsAndPowerTheyBring) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_SERP = d.DEF_SGRP = d.DEF_SPWR = 1;
  d.DEF_VERP = d.DEF_VGRP = "59";
  d.DEF_VERPCW = d.DEF_VGRPCW = "599";
  d.DEF_STN = true;
  d.DEF_TX_ANT_SEL = false;
  using xbase::Array;
  const auto station = [](const char* id, const char* low, const char* high, const char* power) {
    return xbase::Value(Array{id, low, high, power});
  };
  page1().refs.RIG_LIST =
      Array{station("IC7 ", "1.8", "15", "750 "), station("IC9 ", "18", "30", "50  ")};
  if (window_->aCwDigiModes.empty()) window_->aCwDigiModes.push_back("CW      ");
  struct Case {
    gui::Edit* field;
    const char* typed;
    const char* logField;
    const char* logged;
  };
  std::uint32_t saved = 0;
  for (const Case& c : {Case{window_->QSO_MODE_VAR, "CW", "ERPT", "599"},
                        Case{window_->QSO_RIG_VAR, "IC9", "PWR", "50"},
                        Case{window_->QSO_QRG_VAR, "18.1", "PWR", "50"}}) {
    SCOPED_TRACE(c.logField);
    enterContact("DL1ABC");
    window_->QSO_DXCC_VAR->setTextValue("DL");
    window_->QSO_ERPT_VAR->setTextValue("59");
    window_->QSO_RIG_VAR->setTextValue("IC7");
    window_->QSO_PWR_VAR->setTextValue("750");
    page1().qsoValues.SMPWR = window_->QSO_PWR_VAR->currentText();
    typeInto(c.field, c.typed);
    ASSERT_TRUE(driver_.pressKey(gui::VK_F4));
    driver_.drain();
    ASSERT_EQ(logCount(), ++saved);
    EXPECT_EQ(logged(c.logField), c.logged);
  }
}

// Saved with F4 right in the date, which was never left: an entity that depends on the date is
// looked up again for the date typed, as when the field is left.
TEST_F(CallInputSaveTest, F4InTheDateLogsTheEntityOfTheDateTyped) {
  window->destroy();
  RefRow before = country("OLD", "Dated", "OLD1 "), after = country("OLD", "Dated", "OLD2 ");
  before["BIS_DATUM"] = xbase::Date::fromYmd(1993, 12, 31);
  after["VON_DATUM"] = xbase::Date::fromYmd(1994, 1, 1);
  writeCountries({before, after});
  writeReference(scratch_.str(), data::lazLayout(), {{{"PREFIX", "XX"}, {"REF_LA", "OLD"}}});
  window_ = &open();
  settings::definitions().DEF_REAL = false;
  window_->QSO_DATUM_VAR->setTextValue("31.12.1993");
  window_->QSO_QRG_VAR->setTextValue("14.195");
  window_->QSO_MODE_VAR->setTextValue("SSB");
  window_->QSO_AZEIT_VAR->setTextValue("14:00");
  typeInto(window_->QSO_CALL_VAR, "XX1AA");
  ASSERT_TRUE(driver_.pressKey(gui::VK_TAB));
  driver_.drain();
  ASSERT_EQ(xbase::TRIM(window_->QSO_DXCC_VAR->currentText()), "OLD1");
  window_->QSO_DATUM_VAR->setFocus();
  window_->QSO_DATUM_VAR->setText("01.01.1994");
  ASSERT_TRUE(driver_.pressKey(gui::VK_F4));
  driver_.drain();
  ASSERT_EQ(logCount(), 1u);
  EXPECT_EQ(logged("DXCC"), "OLD2");
}

// In fast-input mode F4 comes with the cursor in the line: what was typed there last goes into
// the contact; a callsign is analysed and waits for the next F4.
TEST_F(CallInputSaveTest, F4InTheFastInputLineTakesWhatWasTypedThere) {
  if (!settings::definitions().DEF_FASTIN) window_->_SWITCHFASTINPUT();
  enterContact("DL1ABC");
  window_->QSO_DXCC_VAR->setTextValue("DL");
  typeInto(window_->QSO_FASTIN_VAR, "579");
  ASSERT_TRUE(driver_.pressKey(gui::VK_F4));
  driver_.drain();
  ASSERT_EQ(logCount(), 1u);
  EXPECT_EQ(logged("ERPT"), "579");

  enterContact("DL1ABC");
  window_->QSO_DXCC_VAR->setTextValue("DL");
  typeInto(window_->QSO_FASTIN_VAR, "DL2XYZ");
  ASSERT_TRUE(driver_.pressKey(gui::VK_F4));
  driver_.drain();
  EXPECT_EQ(logCount(), 1u);
  EXPECT_EQ(xbase::TRIM(window_->QSO_CALL_VAR->currentText()), "DL2XYZ");
  EXPECT_EQ(xbase::TRIM(window_->contact.cAnalysedCall), "DL2XYZ");
  EXPECT_EQ(focused(), window_->QSO_FASTIN_VAR);
  ASSERT_TRUE(driver_.pressKey(gui::VK_F4));
  driver_.drain();
  ASSERT_EQ(logCount(), 2u);
  EXPECT_EQ(logged("CALLSIGN"), "DL2XYZ");
}

// A contact without a mode is in no mode group, so it would count as worked in none: asked like
// a frequency outside every band, Yes (the default) to correct it.
TEST_F(CallInputSaveTest, AnEmptyModeIsAskedAboutBeforeTheSave) {
  for (int answer : {gui::test::kDefaultButton, gui::IDNO}) {
    window_->QSO_FASTIN_VAR->setFocus();
    enterContact("DL1ABC");
    window_->QSO_MODE_VAR->setTextValue("");
    expectDxccQuestion();
    driver_.expectMessageBox(BoxMatch{"Mode", "The mode is empty. Correct the mode?"}, answer);
    window_->QSO_SPEICHERN_CLICK();
    EXPECT_TRUE(driver_.expectationsMet());
    if (answer == gui::IDNO) break;
    EXPECT_EQ(logCount(), 0u);
    EXPECT_EQ(focused(), window_->QSO_MODE_VAR);
  }
  ASSERT_EQ(logCount(), 1u);
  EXPECT_EQ(logged("MODE"), "");
}

// What the operator typed into the date or a time and the field refused stays there, and keeps
// the contact from the log until it is corrected: nothing takes today's date or the clock's time
// in its place.
TEST_F(CallInputSaveTest, ARefusedDateOrTimeKeepsTheContactUntilCorrected) {
  struct Case {
    gui::Edit* field;
    const char* typed;
    BoxMatch box;
    const char* corrected;
    const char* logField;
    const char* logged;
  };
  const Case cases[] = {
      {window_->QSO_DATUM_VAR, "31.02.2026", BoxMatch{"Date", "Invalid date"}, "28.02.2026",
       "DATUM", "20260228"},
      {window_->QSO_AZEIT_VAR, "25:10", BoxMatch{"Time", "Invalid time"}, "13:10", "AZEIT",
       "13:10"},
      {window_->QSO_EZEIT_VAR, "13:75", BoxMatch{"Time", "Invalid time"}, "14:15", "EZEIT",
       "14:15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::uint32_t before = logCount();
    window_->QSO_FASTIN_VAR->setFocus();
    enterContact("DL1ABC");
    window_->QSO_DATUM_VAR->setTextValue("16.12.2026");
    window_->QSO_AZEIT_VAR->setTextValue("13:00");
    window_->QSO_EZEIT_VAR->setTextValue("14:00");
    c.field->setFocus();
    c.field->setTextValue(c.typed);
    driver_.expectMessageBox(c.box);
    window_->QSO_NAME_VAR->setFocus();
    driver_.drain();
    EXPECT_TRUE(driver_.expectationsMet());
    EXPECT_EQ(c.field->currentText(), c.typed);

    driver_.expectMessageBox(c.box);
    window_->QSO_NAME_VAR->setFocus();
    ASSERT_TRUE(driver_.pressKey(gui::VK_F4));
    driver_.drain();
    EXPECT_TRUE(driver_.expectationsMet());
    EXPECT_EQ(logCount(), before);
    EXPECT_EQ(focused(), c.field);
    EXPECT_EQ(c.field->currentText(), c.typed);

    c.field->setTextValue(c.corrected);
    expectDxccQuestion();
    window_->QSO_SPEICHERN_CLICK();
    EXPECT_TRUE(driver_.expectationsMet());
    ASSERT_EQ(logCount(), before + 1);
    data::LOG_FILE& log = *window_->tables.oLogServer;
    log.goTo(log.lastRec());
    const Value v = log.get(c.logField);
    EXPECT_EQ(v.isDate() ? xbase::DTOS(v.asDate()) : xbase::TRIM(v.asString()), c.logged);
  }
}

TEST_F(CallInputSaveTest, NewClearsTheFormWhateverTheFrequencyHolds) {
  enterContact("DL1ABC");
  typeInto(window_->QSO_QRG_VAR, "ABC");
  ASSERT_TRUE(driver_.click(*window_->QSO_NEU_PB, {4, 4}));
  driver_.drain();
  EXPECT_TRUE(driver_.messageBoxes().empty());
  EXPECT_EQ(xbase::TRIM(window_->QSO_CALL_VAR->currentText()), "");
  EXPECT_EQ(xbase::TRIM(window_->QSO_QRG_VAR->currentText()), "");
  EXPECT_EQ(focused(), window_->QSO_CALL_VAR);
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
  writeNote("QSL via bureau only");
  {
    auto holder = lockLog();
    expectDxccQuestion();
    driver_.expectMessageBox(BoxMatch{"Save QSO", "could not be stored"});
    window_->QSO_SPEICHERN_CLICK();
    EXPECT_TRUE(driver_.expectationsMet());
  }
  EXPECT_EQ(logCount(), 0u);
  EXPECT_EQ(packetCount(), packetBefore);  // the status file only learns of logged contacts
  EXPECT_EQ(xbase::TRIM(window_->QSO_CALL_VAR->textValue()), "DL1ABC");
  EXPECT_EQ(xbase::TRIM(window_->QSO_NAME_VAR->textValue()), "Hans");
  EXPECT_EQ(data::readQsoNote("DL1ABC"), "");

  // Saved again once the log is free: now the status file has it.
  expectDxccQuestion();
  window_->QSO_SPEICHERN_CLICK();
  EXPECT_EQ(logCount(), 1u);
  EXPECT_EQ(packetCount(), packetBefore + 1);
  EXPECT_EQ(data::readQsoNote("DL1ABC"), "QSL via bureau only");
}

TEST_F(CallInputSaveTest, PostponedContactComesBackAndIsLoggedAsNew) {
  enterContact("EA8/DL1ABC/P");
  expectDxccQuestion();
  window_->QSO_POSTPONE_CLICK();
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_EQ(logCount(), 0u);
  ASSERT_EQ(postponedCount(), 1u);
  data::QSOPOSTPONEFILE& runde = *window_->tables.oPostponeServer;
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
  EXPECT_TRUE(window_->contact.lPostponed);
  EXPECT_EQ(window_->QSO_CALL_VAR->textValue(), xbase::PADR("EA8/DL1ABC/P", 26));
  EXPECT_EQ(page1().GET_CSAVECALL(), xbase::PADR("EA8/DL1ABC/P", 26));
  EXPECT_EQ(xbase::TRIM(window_->QSO_NAME_VAR->textValue()), "Hans");
  EXPECT_EQ(xbase::TRIM(window_->QSO_AZEIT_VAR->textValue()), "14:05");
  EXPECT_EQ(window_->QSO_DATUM_VAR->textValue(), "17.12.2026");  // the contact's own day
  EXPECT_EQ(window_->QSO_EZEIT_VAR->textValue(), "15:10");
  EXPECT_EQ(xbase::TRIM(xbase::get(awardPage(), Symbol("GETAWARD3VAR")).asString()), "DLD-123");
  EXPECT_EQ(window_->QSO_QSLTYPE_VAR->textValue(), "D");
  EXPECT_TRUE(window_->QSO_CALL_VAR->hasFocus());

  // Saved like any contact: a new log record, in capitals as the setting asks.
  page1().SEPARATE_CALL("EA8/DL1ABC/P");
  window_->contact.cAnalysedCall = window_->QSO_CALL_VAR->textValue();
  expectDxccQuestion();
  window_->QSO_SPEICHERN_CLICK();
  EXPECT_FALSE(window_->contact.lPostponed);
  ASSERT_EQ(logCount(), 1u);
  window_->tables.oLogServer->goTo(1);
  EXPECT_EQ(xbase::TRIM(window_->tables.oLogServer->get("OP_NAME").asString()), "HANS");
  EXPECT_EQ(xbase::TRIM(window_->tables.oLogServer->get("PREFIX").asString()), "EA8");
}

TEST_F(CallInputSaveTest, SelectedPostponedContactMovesWithTheTimeOfMoving) {
  // A contact refused by the checks marks nothing.
  enterContact("DL1ABC");
  window_->contact.cAnalysedCall = xbase::PADR("DL1AB", 26);
  driver_.expectMessageBox(BoxMatch{"Callsign", "has not been analysed"});
  window_->QSO_POSTPONE_CLICK();
  EXPECT_EQ(postponedCount(), 0u);
  EXPECT_EQ(postponeMark(), 0);

  enterContact("DL1ABC");
  expectDxccQuestion();
  window_->QSO_POSTPONE_CLICK();
  enterContact("F5AB");
  expectDxccQuestion();
  window_->QSO_POSTPONE_CLICK();
  ASSERT_EQ(postponedCount(), 2u);
  EXPECT_EQ(postponeMark(), 1);
  settings::definitions().DEF_CFGNBR = "09";
  window_->tables.oPostponeServer->goTop();
  window_->SAVEPOSTPONEDQSO();
  ASSERT_EQ(logCount(), 1u);
  EXPECT_EQ(postponedCount(), 1u);
  EXPECT_EQ(postponeMark(), 1);  // one is left
  data::LOG_FILE& log = *window_->tables.oLogServer;
  log.goTo(1);
  EXPECT_EQ(xbase::TRIM(log.get("CALLSIGN").asString()), "DL1ABC");
  EXPECT_EQ(log.get("EZEIT"), Value(page1().QSOZEIT()));
  EXPECT_EQ(log.get("QTHREF"), Value("09"));
  EXPECT_EQ(log.get("QSONBR").asNumber(), 1);
  EXPECT_EQ(framework::GETGLOBAL(Symbol("GIQSOS")).asNumber(), 1);

  // A log that refuses keeps the contact where it is, and says so.
  {
    auto holder = lockLog();
    driver_.expectMessageBox(BoxMatch{"Postponed QSOs", "did not accept a postponed QSO"});
    window_->SAVEPOSTPONEDQSO();
    EXPECT_TRUE(driver_.expectationsMet());
  }
  EXPECT_EQ(logCount(), 1u);
  EXPECT_EQ(postponedCount(), 1u);
  EXPECT_EQ(postponeMark(), 1);

  window_->SAVEPOSTPONEDQSO();
  EXPECT_EQ(logCount(), 2u);
  EXPECT_EQ(postponedCount(), 0u);
  EXPECT_EQ(postponeMark(), 0);
}

TEST_F(CallInputSaveTest, SaveAllStopsAtTheFirstRefusalWithOneMessage) {
  for (const char* call : {"DL1ABC", "F5AB", "G4XYZ"}) {
    enterContact(call);
    expectDxccQuestion();
    window_->QSO_POSTPONE_CLICK();
  }
  ASSERT_EQ(postponedCount(), 3u);
  {
    auto holder = lockLog();
    driver_.expectMessageBox(BoxMatch{"Postponed QSOs", "remain in the list"});
    window_->SAVEPOSTPONEDQSOS();
    EXPECT_TRUE(driver_.expectationsMet());
    EXPECT_EQ(driver_.messageBoxes().size(), 4u);  // three DXCC questions and the one message
  }
  EXPECT_EQ(logCount(), 0u);
  EXPECT_EQ(postponedCount(), 3u);

  window_->SAVEPOSTPONEDQSOS();
  EXPECT_EQ(logCount(), 3u);
  EXPECT_EQ(postponedCount(), 0u);
  data::LOG_FILE& log = *window_->tables.oLogServer;
  for (std::uint32_t n = 1; n <= 3; ++n) {
    log.goTo(n);
    EXPECT_EQ(log.get("QSONBR").asNumber(), double(n));
  }
}

}  // namespace
}  // namespace qso::testing
