// The entry window's reactions when fields are left and fast-input lines are typed, and its field
// defaults, headless through the test driver. Page 1 is a stand-in that records the calls.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "framework/global_store.h"
#include "framework/message_box.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/lang/texts.h"
#include "platform/os/sound.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/entry/tests/data_page_stand_in.h"
#include "qso/qso_data_page.h"
#include "radio/bands.h"
#include "settings/settings.h"
#include "settings/tests/config_fixture.h"
#include "shell/app.h"

namespace qso {
namespace {

using xbase::Value;

// Page 1 as far as the entry window talks to it.
struct PageStandIn : xbase::Object, testing::DataPageStandIn {
  xbase::Symbol className() const override { return xbase::Symbol("TESTENTRYPAGE1"); }
  std::vector<std::string> calls;  // method names, with an argument where it matters
  // Set by SEPARATE_CALL and handed back by GET_O_CALL, so the window gets its base callsign from
  // the text it sent in for analysis.
  std::string baseCall;
  // The start value -1 means that SETBAND was not called, which keeps it apart from 0, the result
  // the frequency test expects for a frequency in no configured band.
  int band = -1;
  int points = -1;

  void SEPARATE_CALL(const std::string& call) override {
    // For an empty or all-blank text the search returns npos, and npos + 1 wraps to 0, so the
    // result is an empty string.
    std::string text = call.substr(0, call.find_last_not_of(' ') + 1);
    calls.push_back("SEPARATE_CALL " + text);
    std::erase(text, '*');
    baseCall = text.substr(0, text.find('/'));
  }
  std::string GET_O_CALL() const override { return baseCall; }
  void CALL_CHECK(bool isNew) override {
    calls.push_back(std::string("CALL_CHECK ") + (isNew ? "new" : "again"));
  }
  // A fixed time, so that a stamped field can be told from a typed one by comparing with "12:34".
  std::string QSOZEIT() const override { return "12:34"; }
  unsigned SETBAND(unsigned v) override { return unsigned(band = int(v)); }
  int GET_NBAND() const override { return band; }
  // Knows one station, in the four-character padded form "IC7 ". The four blanks returned
  // otherwise stand for "not in the list", on which the window falls back to DEF_VPWR.
  std::string GET_RIG_PWR(const std::string& rig) const override {
    return rig == "IC7 " ? "750 " : "    ";
  }
  int SETPOINTS(int v) override { return points = v; }
  void CLR_WORKED(int kind, const std::string&) override {
    calls.push_back("CLR_WORKED " + std::to_string(kind));
  }
  // Kind comes before value in the record, and the value keeps its padding, so expectations must
  // include the trailing blanks.
  void FIND_DDLZ(const std::string& value, int kind, bool) override {
    calls.push_back("FIND_DDLZ " + std::to_string(kind) + " " + value);
  }
  void CLR_STAT() override { calls.push_back("CLR_STAT"); }
};

void registerPageStandIn() {
  xbase::defineClass<PageStandIn>("TESTENTRYPAGE1");
}

class EntryFieldsTest : public settings::testing::ConfigTest {
 protected:
  void SetUp() override {
    ConfigTest::SetUp();
    shell::registerProgramClasses();
    registerQsoClasses();
    registerPageStandIn();
    settings::definitions() = settings::VEL_DEFINITIONS();
    // Only two bands exist in these tests: 7 to 7.2 is 40 m and 14 to 14.35 is 20 m. The text has
    // to be written before CREATEBANDSARRAY builds the band list.
    writeConfig("[velmar_freq_values]\nBand40m=40:7-7.2\nBand20m=20:14-14.35\n");
    radio::velBands().CREATEBANDSARRAY();
    ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
    // The sink outlives a single test, and exclamationBeeps counts everything in it, so beeps of
    // an earlier test must go first.
    os::defaultSoundSink().clear();

    owner_ = gui::create<gui::Window>(nullptr);
    owner_->setRect({0, 0, 1200, 900});
    owner_->show(gui::SW_SHOWNORMAL);
    window_ = gui::create<CALLINPUT>(owner_.get());
    window_->show(gui::SW_SHOWNORMAL);
    // The page is shared between page_ and the window's page array, so the tests read the very
    // object that the window calls.
    page_ = std::make_shared<PageStandIn>();
    window_->aTabPages = xbase::Array();
    window_->aTabPages.items().push_back(Value(page_));
    // Modes in this list take the CW report values, such as DEF_VERPCW instead of DEF_VERP; "SSB"
    // is absent and takes the plain ones.
    window_->aCwDigiModes = {"CW", "RTTY"};
    // Handles what creating and showing the windows left queued, so that it does not run in the
    // middle of a test's first step.
    driver_.drain();
  }
  // The windows are destroyed while the texts, bands and settings they use are still in place;
  // those are reset afterwards.
  void TearDown() override {
    gui::destroyAllWindows();
    window_.reset();
    owner_.reset();
    lang::unload();
    radio::velBands() = radio::VEL_BANDS();
    settings::definitions() = settings::VEL_DEFINITIONS();
    ConfigTest::TearDown();
  }

  // Types `text` into `field` and leaves it for the name field, as Tab would.
  void enterAndLeave(gui::Edit* field, const std::string& text) {
    // The field must have the focus first, since the reaction under test runs when the focus moves
    // away from it. Setting the text alone does not leave the field.
    field->setFocus();
    field->setText(text);
    window_->QSO_NAME_VAR->setFocus();
    // Lets queued messages run to the end, so the caller's checks see the finished reaction,
    // including a focus that was moved again.
    driver_.drain();
  }
  static std::string text(const gui::Edit* field) { return field->currentText(); }
  // Takes any window because some result fields are labels: an edit gives its current text,
  // anything else its caption. Only trailing blanks are cut, so a leading blank still shows in a
  // comparison.
  static std::string trimmed(const gui::Window* field) {
    const auto* edit = dynamic_cast<const gui::Edit*>(field);
    std::string t = edit ? edit->currentText() : field->caption();
    return t.substr(0, t.find_last_not_of(' ') + 1);
  }
  int exclamationBeeps() const {
    int n = 0;
    for (const auto& e : os::defaultSoundSink().events())
      n += e.kind == os::RecordingSoundSink::Event::Kind::kBeep && e.type == 0x30;
    return n;
  }

  gui::test::Driver driver_;
  std::shared_ptr<gui::Window> owner_;
  std::shared_ptr<CALLINPUT> window_;
  std::shared_ptr<PageStandIn> page_;
};

TEST_F(EntryFieldsTest, QslLettersOutsideTheirSetAreRefusedAndBecomeN) {
  struct Case {
    bool outgoing;
    const char* typed;
    bool refused;
  };
  // The two fields accept different letters: S passes as outgoing and is refused as incoming, R
  // the other way round. An empty field is refused in both.
  for (const Case& c : {Case{true, "S", false}, Case{true, "A", false}, Case{true, "R", true},
                        Case{true, "", true}, Case{false, "R", false}, Case{false, "E", false},
                        Case{false, "S", true}, Case{false, "", true}}) {
    gui::Edit* field = c.outgoing ? window_->QSO_GQSL_VAR : window_->QSO_EQSL_VAR;
    // The expectation has to be in place before the field is left, because the box opens inside
    // enterAndLeave.
    if (c.refused)
      driver_.expectMessageBox({c.outgoing ? "Outgoing QSL" : "Incoming QSL",
                                c.outgoing ? "S or A (sent)" : "R or E (received)"});
    enterAndLeave(field, c.typed);
    EXPECT_TRUE(driver_.expectationsMet()) << c.typed;
    EXPECT_EQ(text(field), c.refused ? "N" : c.typed) << c.outgoing << ' ' << c.typed;
  }
}

TEST_F(EntryFieldsTest, InvalidTimesAreRefusedAndKeptToBeCorrected) {
  struct Case {
    const char* typed;
    bool refused;
  };
  // 23:59 is the last valid time; the others are an hour too high, a minute too high and a blank
  // hour.
  for (const Case& c :
       {Case{"23:59", false}, Case{"24:00", true}, Case{"12:60", true}, Case{"  :30", true}}) {
    for (gui::Edit* field : {window_->QSO_AZEIT_VAR, window_->QSO_EZEIT_VAR}) {
      if (c.refused) driver_.expectMessageBox({"Time", "Invalid time"});
      enterAndLeave(field, c.typed);
      EXPECT_TRUE(driver_.expectationsMet()) << c.typed;
      // Unlike a refused QSL letter, which is replaced by "N", a refused time stays exactly as
      // typed.
      EXPECT_EQ(text(field), c.typed) << c.typed;
    }
  }
}

TEST_F(EntryFieldsTest, MalformedCallsignsAreRefusedWithoutAnalysis) {
  // The cases are a prefix starting with Q, an empty part between two slashes, four parts, a
  // separator at the end and a suffix with no callsign.
  for (const char* call : {"QL1ABC", "DL//1ABC", "OK/DL1ABC/P/M", "DL1ABC.", "/P"}) {
    // Cleared for each callsign, so that the emptiness check below speaks for this one alone.
    page_->calls.clear();
    driver_.expectMessageBox({"Callsign", "not valid"});
    enterAndLeave(window_->QSO_CALL_VAR, call);
    EXPECT_TRUE(driver_.expectationsMet()) << call;
    EXPECT_TRUE(page_->calls.empty()) << call;
    EXPECT_FALSE(window_->QSO_POSTPONE->isEnabled()) << call;
  }
  EXPECT_EQ(trimmed(window_->QSO_CALL_VAR), "/P");  // the operator's text stays to be put right
}

TEST_F(EntryFieldsTest, AGoodCallsignIsRepairedAnalysedAndStartsTheContact) {
  // The comma and the full stop both become slashes, giving "*OK/DL1ABC/P". Page 1 still receives
  // the "*", while the field ends up without it.
  enterAndLeave(window_->QSO_CALL_VAR, "*OK,DL1ABC.P");
  EXPECT_TRUE(driver_.messageBoxes().empty());
  EXPECT_EQ(trimmed(window_->QSO_CALL_VAR), "OK/DL1ABC/P");  // separators mended, "*" gone
  EXPECT_EQ(page_->calls,
            (std::vector<std::string>{"SEPARATE_CALL *OK/DL1ABC/P", "CALL_CHECK new"}));
  // The analysed callsign is padded with blanks to a fixed width, so only its first 11 characters
  // are compared.
  EXPECT_EQ(window_->contact.cAnalysedCall.substr(0, 11), "OK/DL1ABC/P");
  EXPECT_TRUE(window_->contact.lEndTimeRunning);
  EXPECT_TRUE(window_->QSO_POSTPONE->isEnabled());

  // Leaving it again unchanged analyses again, but not as a new contact.
  page_->calls.clear();
  window_->QSO_CALL_VAR->setFocus();
  window_->QSO_NAME_VAR->setFocus();
  driver_.drain();
  // The text equals the callsign analysed before, which is what makes the window pass false for a
  // new contact.
  EXPECT_EQ(page_->calls.back(), "CALL_CHECK again");
}

// A log of three contacts with DL1ABC: 20 m before the home-QTH period, 40 m and 20 m in it.
void writeDuplicateLog(const std::filesystem::path& folder) {
  // The location is set first because the LOG_FILE that the test creates afterwards takes no path
  // of its own.
  data::setLogLocation(folder.string() + "/", "LOG");
  // ASSERT macros return from the function they stand in without a value, so this helper has to
  // return void.
  ASSERT_TRUE(table::createTable((folder / "LOG.DBF").string(),
                                 table::structureOf(data::logFileDefinition())));
  table::WorkArea log;
  log.use((folder / "LOG.DBF").string(), "", table::OpenOptions{false, false});
  struct Qso {
    const char* date;
    int band;
    const char* time;
  };
  for (const Qso& q :
       {Qso{"20250101", 20, "10:00"}, Qso{"20260301", 40, "11:00"}, Qso{"20260302", 20, "12:00"}}) {
    // Each fieldPut writes to the current record, so the new record must be appended before its
    // fields are filled.
    ASSERT_TRUE(log.append());
    log.fieldPut(log.fieldPos("CALLSIGN"), Value(std::string("DL1ABC")));
    log.fieldPut(log.fieldPos("DATUM"), Value(xbase::STOD(q.date)));
    log.fieldPut(log.fieldPos("AZEIT"), Value(std::string(q.time)));
    log.fieldPut(log.fieldPos("BAND"), Value(q.band));
    log.fieldPut(log.fieldPos("ERPT"), Value(std::string("57")));
  }
  std::vector<table::OrderSpec> specs;
  // The orders come from the program's own definitions rather than a copy here, so the duplicate
  // search finds the ones it expects.
  for (const data::LogOrder& o : data::logOrders())
    specs.emplace_back(std::string(o.name), std::string(o.key), "", o.unique);
  ASSERT_EQ(table::createOrders(log, "", specs), table::CreateResult::kOk);
  log.close();
}

TEST_F(EntryFieldsTest, ContestDuplicatesOnTheSameBandInThePeriodAreRefused) {
  writeDuplicateLog(scratch_.path());
  window_->tables.oLogServer = std::make_unique<data::LOG_FILE>();
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_CONTST = true;
  d.DEF_DOUBLE = true;
  // The period starts on 1 January 2026: the 20 m contact of 2025 lies before it, the 40 m and 20
  // m contacts of March 2026 lie in it.
  d.DEF_HQ_SDATE = xbase::STOD("20260101");
  struct Case {
    int band;
    bool duplicate;
  };
  // 20 m and 40 m each have a contact within the period; 15 m has none in the log and is accepted.
  for (const Case& c : {Case{20, true}, Case{40, true}, Case{15, false}}) {
    page_->band = c.band;
    page_->calls.clear();
    if (c.duplicate) driver_.expectMessageBox({"Double QSO", "DL1ABC was already worked"});
    // Blanking the analysed callsign makes the same text count as a new contact in every round;
    // otherwise the second round would be a repeat.
    window_->contact.cAnalysedCall = std::string(26, ' ');
    // The log holds plain "DL1ABC". The match works through the base callsign from SEPARATE_CALL,
    // which drops "/P", and the box names that base form.
    enterAndLeave(window_->QSO_CALL_VAR, "DL1ABC/P");
    EXPECT_TRUE(driver_.expectationsMet()) << c.band;
    EXPECT_EQ(trimmed(window_->QSO_CALL_VAR), c.duplicate ? "" : "DL1ABC/P") << c.band;
    // The last record can be read even for a duplicate, because SEPARATE_CALL has been recorded
    // before the log is searched.
    EXPECT_EQ(page_->calls.back() == "CALL_CHECK new", !c.duplicate) << c.band;
    // The analysed callsign is kept, so that saving refuses the emptied field.
    EXPECT_EQ(window_->contact.cAnalysedCall.substr(0, 8), "DL1ABC/P");
  }
  // The 20 m contact of the earlier period does not count once the period starts after it.
  d.DEF_HQ_SDATE = xbase::STOD("20260302");
  // Start date and time count together: the last 20 m contact was at 12:00 on that same day, one
  // minute before the period now begins.
  d.DEF_HQ_STIME = "12:01";
  page_->band = 20;
  enterAndLeave(window_->QSO_CALL_VAR, "DL1ABC");
  EXPECT_EQ(trimmed(window_->QSO_CALL_VAR), "DL1ABC");
  // Without the duplicate setting no log search runs.
  d.DEF_HQ_SDATE = xbase::Date();
  d.DEF_DOUBLE = false;
  enterAndLeave(window_->QSO_CALL_VAR, "DL1ABC/M");
  EXPECT_EQ(trimmed(window_->QSO_CALL_VAR), "DL1ABC/M");
  // The two boxes are those of the 20 m and 40 m rounds, so neither of the later entries raised
  // one.
  EXPECT_EQ(driver_.messageBoxes().size(), 2u);
}

TEST_F(EntryFieldsTest, RealTimeEntryStampsANewContactOnly) {
  settings::definitions().DEF_REAL = true;
  // A time that differs from the page's 12:34, so that both stamping and leaving alone can be
  // seen.
  window_->QSO_AZEIT_VAR->setText("01:00");
  enterAndLeave(window_->QSO_CALL_VAR, "DL1ABC");
  EXPECT_EQ(text(window_->QSO_AZEIT_VAR), "12:34");
  EXPECT_EQ(text(window_->QSO_EZEIT_VAR), "12:34");
  // The date stamped is the current day, so the test checks only that the field holds a valid
  // date.
  EXPECT_FALSE(xbase::CTOD(text(window_->QSO_DATUM_VAR)).empty());

  window_->QSO_AZEIT_VAR->setText("01:00");
  enterAndLeave(window_->QSO_CALL_VAR, "DL1ABC");  // unchanged: nothing stamped
  EXPECT_EQ(text(window_->QSO_AZEIT_VAR), "01:00");

  window_->contact.lPostponed = true;  // a contact taken back keeps its times
  // A different callsign is used so that it counts as new; the times then stay because of
  // lPostponed and not because the text is unchanged.
  enterAndLeave(window_->QSO_CALL_VAR, "DL2XYZ");
  EXPECT_EQ(text(window_->QSO_AZEIT_VAR), "01:00");
}

TEST_F(EntryFieldsTest, AnEmptiedCallsignEndsTheContact) {
  enterAndLeave(window_->QSO_CALL_VAR, "DL1ABC");
  window_->QSO_NAME_VAR->setText("Hans");
  // Set by hand so that the check below shows the emptied callsign clearing it.
  window_->contact.lPostponed = true;
  enterAndLeave(window_->QSO_CALL_VAR, "");
  EXPECT_EQ(page_->calls.back(), "CLR_STAT");
  EXPECT_FALSE(window_->contact.lPostponed);
  EXPECT_FALSE(window_->GETFIRSTCALLSTATE());
  EXPECT_EQ(trimmed(window_->QSO_NAME_VAR), "");  // the form is reset

  // In fast input the other fields stay for the next contact.
  settings::definitions().DEF_FASTIN = true;
  enterAndLeave(window_->QSO_CALL_VAR, "DL1ABC");
  window_->QSO_NAME_VAR->setText("Hans");
  enterAndLeave(window_->QSO_CALL_VAR, "");
  EXPECT_EQ(trimmed(window_->QSO_NAME_VAR), "Hans");
}

TEST_F(EntryFieldsTest, PutCallsignAnalysesTheCallAndAnEmptyOneKeepsTheFocus) {
  // Passed at the full width of 26 characters, six for the callsign and 20 blanks; the padding
  // must not hinder the analysis.
  window_->PUTCALLSIGN(std::string("DL1ABC") + std::string(20, ' '));
  driver_.drain();
  EXPECT_EQ(page_->calls.back(), "CALL_CHECK new");
  EXPECT_NE(gui::focusWindow(), window_->QSO_CALL_VAR);

  window_->PUTCALLSIGN("");
  driver_.drain();
  EXPECT_EQ(gui::focusWindow(), window_->QSO_CALL_VAR);
}

TEST_F(EntryFieldsTest, FrequencyTakesAPointAndItsBand) {
  // The comma is turned into a point before the band is looked up, and 14.195 falls into the
  // configured 14 to 14.35.
  enterAndLeave(window_->QSO_QRG_VAR, "14,195");
  EXPECT_EQ(trimmed(window_->QSO_QRG_VAR), "14.195");
  EXPECT_EQ(page_->band, 20);
  EXPECT_EQ(exclamationBeeps(), 0);

  // 99 lies in neither configured band: the page is given band 0, one beep sounds and the text is
  // left for the operator.
  enterAndLeave(window_->QSO_QRG_VAR, "99");
  EXPECT_EQ(page_->band, 0);
  EXPECT_EQ(exclamationBeeps(), 1);
  EXPECT_EQ(trimmed(window_->QSO_QRG_VAR), "99");  // kept as typed
}

TEST_F(EntryFieldsTest, AnEmptiedDateIsRefusedOnceAndStaysToBeCorrected) {
  settings::definitions().DEF_LANGUAGE = 2;
  window_->QSO_DATUM_VAR->setFocus();
  window_->QSO_DATUM_VAR->setText("");
  driver_.expectMessageBox({"Date", "Invalid date"});
  window_->QSO_NAME_VAR->setFocus();
  driver_.drain();
  EXPECT_TRUE(driver_.expectationsMet());
  // Counted as well as expected, because a second refusal while the focus moves again would
  // otherwise go unnoticed.
  EXPECT_EQ(driver_.messageBoxes().size(), 1u);
  EXPECT_TRUE(xbase::CTOD(text(window_->QSO_DATUM_VAR)).empty());
}

TEST_F(EntryFieldsTest, ModeRewritesReportsOnlyForSourceOneOutsideContests) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_VERP = "59";
  d.DEF_VERPCW = "599";
  d.DEF_VGRP = "57";
  d.DEF_VGRPCW = "579";
  struct Case {
    int rrprtSource;
    bool serials;
    const char* mode;
    const char* received;
    const char* sent;
  };
  // Both fields start at "33", so a kept value is visible. Source 1 rewrites with the value for
  // the mode, and source 2 leaves the filled received field while the sent one, still on source 1,
  // becomes 579. With serial numbers on, neither field is touched.
  for (const Case& c : {Case{1, false, "CW", "599", "579"}, Case{1, false, "SSB", "59", "57"},
                        Case{2, false, "CW", "33", "579"},  // 2: only into a blank field
                        Case{1, true, "CW", "33", "33"}}) {
    d.DEF_SERP = c.rrprtSource;
    d.DEF_SGRP = 1;
    d.DEF_QSONR = c.serials;
    window_->QSO_ERPT_VAR->setText("33");
    window_->QSO_GRPT_VAR->setText("33");
    enterAndLeave(window_->QSO_MODE_VAR, c.mode);
    EXPECT_EQ(trimmed(window_->QSO_ERPT_VAR), c.received) << c.mode << ' ' << c.rrprtSource;
    EXPECT_EQ(trimmed(window_->QSO_GRPT_VAR), c.sent) << c.mode << ' ' << c.rrprtSource;
  }
}

TEST_F(EntryFieldsTest, LocatorGivesDistanceBeamAndSixCharacters) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_LOC = "JO30LR";
  d.DEF_EIGLG = 6.958;
  d.DEF_EIGBR = 50.729;
  d.DEF_SLOC = true;
  enterAndLeave(window_->QSO_LOCATOR_VAR, "JO40");
  // A four-character square is kept; the captions follow its centre.
  EXPECT_EQ(trimmed(window_->QSO_LOCATOR_VAR), "JO40");
  EXPECT_NE(trimmed(window_->QSO_STAT_QRB_VAR), "");
  EXPECT_GT(page_->points, 0);
  EXPECT_EQ(page_->calls.back(), "CLR_WORKED 9");  // square search off: its row is cleared
  // The search was recorded just before the clearing, and its value is padded to the six
  // characters of the field, hence two blanks after "JO40".
  EXPECT_EQ(page_->calls[page_->calls.size() - 2], "FIND_DDLZ 5 JO40  ");

  // Five characters mark the older locator form. Only the length of the result is checked, not the
  // square it is converted to.
  enterAndLeave(window_->QSO_LOCATOR_VAR, "EK74H");  // the older system, turned into six
  EXPECT_EQ(xbase::LEN(trimmed(window_->QSO_LOCATOR_VAR)), 6);

  // A refused locator is emptied after LOC_CHK's own box; a blank one searches nothing.
  page_->calls.clear();
  std::vector<std::string> titles;
  // From here to the end of the test the guard answers framework boxes with OK and collects their
  // titles, in place of the driver's expectations.
  framework::MessageBoxGuard boxes([&](const framework::MessageBoxRequest& r) {
    titles.push_back(r.title);
    return gui::IDOK;
  });
  const xbase::Symbol computed("GLLOC_CALCU");
  // Still true from the locators accepted above; the checks below depend on this starting value.
  EXPECT_TRUE(framework::GETGLOBAL(computed).asLogic());
  enterAndLeave(window_->QSO_LOCATOR_VAR, "ZZ99ZZ");
  EXPECT_EQ(titles, std::vector<std::string>{"LOCATOR"});
  EXPECT_EQ(trimmed(window_->QSO_LOCATOR_VAR), "");
  // Page 1 gets the clearing call alone: the emptied locator starts no search.
  EXPECT_EQ(page_->calls, (std::vector<std::string>{"CLR_WORKED 9"}));
  // The refusal leaves the distance flag alone; only a locator left blank clears it.
  EXPECT_TRUE(framework::GETGLOBAL(computed).asLogic());
  enterAndLeave(window_->QSO_LOCATOR_VAR, "");
  EXPECT_FALSE(framework::GETGLOBAL(computed).asLogic());
}

TEST_F(EntryFieldsTest, StationFieldGivesThePowerOfTheStationList) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_STN = true;
  d.DEF_TX_ANT_SEL = false;
  d.DEF_VPWR = "100";
  // The typed "IC7" reaches the page padded to four characters, which is the form GET_RIG_PWR
  // compares with.
  enterAndLeave(window_->QSO_RIG_VAR, "IC7");
  EXPECT_EQ(trimmed(window_->QSO_PWR_VAR), "750");
  enterAndLeave(window_->QSO_RIG_VAR, "XX");  // not in the list: the configured power
  EXPECT_EQ(trimmed(window_->QSO_PWR_VAR), "100");
  // The transceiver field decides only when so set.
  window_->QSO_PWR_VAR->setText("5");
  enterAndLeave(window_->QSO_TX_VAR, "IC7");
  EXPECT_EQ(trimmed(window_->QSO_PWR_VAR), "5");
  d.DEF_TX_ANT_SEL = true;
  // The same text is entered as before, so the changed DEF_TX_ANT_SEL alone explains the different
  // power.
  enterAndLeave(window_->QSO_TX_VAR, "IC7");
  EXPECT_EQ(trimmed(window_->QSO_PWR_VAR), "750");
}

TEST_F(EntryFieldsTest, OneDigitZoneIsRightAligned) {
  enterAndLeave(window_->QSO_STAT_WAZ_VAR, "4");
  // Compared untrimmed, since the leading blank is the result being tested.
  EXPECT_EQ(text(window_->QSO_STAT_WAZ_VAR), " 4");
}

TEST_F(EntryFieldsTest, FieldDefaultsFollowTheirSources) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_SAZ = 0;  // "00:00"
  d.DEF_SEZ = 2;  // the value only into a blank hour part
  d.DEF_VEZ = "08:15";
  d.DEF_SMOD = 1;
  d.DEF_VMOD = "CW";
  d.DEF_SERP = 1;
  d.DEF_VERP = "59";
  d.DEF_VERPCW = "599";
  d.DEF_SSP = 3;  // left blank for the analysis to fill
  d.DEF_SBEM = 1;
  d.DEF_VBEM = "Tnx";
  d.DEF_SGQ = 2;
  d.DEF_LANGUAGE = 1;
  d.DEF_SPWR = 1;
  d.DEF_VPWR = "100";
  // The two times start differently on purpose: "11:11" is overwritten by source 0, and the blank
  // hour of "  :00" is what lets source 2 put in 08:15.
  window_->QSO_AZEIT_VAR->setText("11:11");
  window_->QSO_EZEIT_VAR->setText("  :00");
  window_->QSO_SPEZIAL_VAR->setText("33");
  window_->QSO_DATUM_VAR->setText("01.02.2026");
  // Read back from the field rather than repeated as a literal, so the later comparison does not
  // depend on how the field formats a date.
  const std::string date = text(window_->QSO_DATUM_VAR);

  window_->INIT_QSO();
  EXPECT_EQ(text(window_->QSO_AZEIT_VAR), "00:00");
  EXPECT_EQ(text(window_->QSO_EZEIT_VAR), "08:15");
  EXPECT_EQ(trimmed(window_->QSO_MODE_VAR), "CW");
  EXPECT_EQ(trimmed(window_->QSO_ERPT_VAR), "599");  // the CW value for a CW mode
  EXPECT_EQ(trimmed(window_->QSO_SPEZIAL_VAR), "");
  EXPECT_EQ(trimmed(window_->QSO_BEM_VAR), "Tnx");
  EXPECT_EQ(text(window_->QSO_GQSL_VAR), "J");
  EXPECT_EQ(trimmed(window_->QSO_PWR_VAR), "100");  // no frequency: the configured power
  EXPECT_EQ(text(window_->QSO_DATUM_VAR), date);    // the date is no default
  EXPECT_FALSE(window_->QSO_POSTPONE->isEnabled());

  // While MixW runs, a replaced callsign keeps its special field and remarks.
  d.DEF_SSP = 1;
  d.DEF_VSP = "from defaults";
  window_->peers.lMixwRunning = true;
  window_->QSO_SPEZIAL_VAR->setText("from MixW");
  // MAKE_DEF(false) is the path of a replaced callsign and respects the running peer, whereas
  // INIT_QSO below starts a new contact and fills the field regardless.
  window_->MAKE_DEF(false);
  EXPECT_EQ(trimmed(window_->QSO_SPEZIAL_VAR), "from MixW");
  window_->INIT_QSO();  // a new contact still gets them
  EXPECT_EQ(trimmed(window_->QSO_SPEZIAL_VAR), "from defaults");
  EXPECT_TRUE(window_->peers.lMixwRunning);
}

TEST_F(EntryFieldsTest, ContestSerialReportComesFromTheBandFile) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_QSONR = true;
  d.DEF_SGRP = 1;
  d.DEF_VGRP = "59";
  d.DEF_SMOD = 9;  // the mode stays as typed
  window_->QSO_MODE_VAR->setText("CW");
  window_->MAKE_DEF(false);
  // With no number file yet the serial is 001. It follows the report directly, 599 for CW and 59
  // for SSB, giving 599001 and 59001.
  EXPECT_EQ(trimmed(window_->QSO_GRPT_VAR), "599001");
  window_->QSO_MODE_VAR->setText("SSB");
  window_->MAKE_DEF(false);
  EXPECT_EQ(trimmed(window_->QSO_GRPT_VAR), "59001");
  // With the band's file the report comes from it, whatever the sent-report source says.
  scratch_.write("qsonr.nbr", "59017  ");
  // The file's text replaces the whole report, not just the serial: "59017  " is taken over
  // although DEF_VGRP is still set.
  window_->MAKE_DEF(false);
  EXPECT_EQ(trimmed(window_->QSO_GRPT_VAR), "59017");
}

TEST_F(EntryFieldsTest, FastInputLinesFillTheirFields) {
  settings::definitions().DEF_FASTIN = true;
  // Every line, including the faulty one at the end, must leave the input field empty and ready
  // for the next.
  const auto type = [&](const std::string& line) {
    enterAndLeave(window_->QSO_FASTIN_VAR, line);
    EXPECT_EQ(trimmed(window_->QSO_FASTIN_VAR), "") << line;
  };
  // A letter and a blank choose the target: s the sent report, n the name, g the QSL manager, f
  // the frequency. The value then gets that field's usual treatment, such as capitals for the
  // manager or the point and band for the frequency.
  type("s 579");
  EXPECT_EQ(trimmed(window_->QSO_GRPT_VAR), "579");
  type("n Hans");
  EXPECT_EQ(trimmed(window_->QSO_NAME_VAR), "Hans");
  type("g dj9zb");
  EXPECT_EQ(trimmed(window_->QSO_QSLMGR_VAR), "DJ9ZB");
  type("f 7,050");
  EXPECT_EQ(trimmed(window_->QSO_QRG_VAR), "7.050");
  EXPECT_EQ(page_->band, 40);
  // Digits without a letter in front are the received report.
  type("599");
  EXPECT_EQ(trimmed(window_->QSO_ERPT_VAR), "599");

  type("dl1abc");
  EXPECT_EQ(trimmed(window_->QSO_CALL_VAR), "DL1ABC");
  EXPECT_EQ(page_->calls.back(), "CALL_CHECK new");
  // A line starting with a slash is appended to the callsign already entered, and ".p" takes the
  // "/P" off again.
  type("/P");
  EXPECT_EQ(trimmed(window_->QSO_CALL_VAR), "DL1ABC/P");
  type(".p");
  EXPECT_EQ(trimmed(window_->QSO_CALL_VAR), "DL1ABC");

  // Compared with the count before, because the sink also holds any beeps from the lines above.
  const int before = exclamationBeeps();
  type("59A");
  EXPECT_EQ(exclamationBeeps(), before + 1);
}

TEST_F(EntryFieldsTest, SwitchingFastInputMovesTheFocusAndIsStored) {
  settings::definitions().DEF_FASTIN = true;
  // The call toggles: it starts from on, so this one switches fast input off and the second one
  // switches it on again.
  window_->_SWITCHFASTINPUT();
  driver_.drain();
  EXPECT_FALSE(settings::definitions().DEF_FASTIN);
  EXPECT_FALSE(window_->QSO_FASTIN_VAR->isEnabled());
  EXPECT_EQ(gui::focusWindow(), window_->QSO_CALL_VAR);
  // The new state is written to the configuration at once, so it is checked in the file text as
  // well as in the settings object.
  EXPECT_NE(configText().find("contestFastIn=NO"), std::string::npos) << configText();

  window_->_SWITCHFASTINPUT();
  driver_.drain();
  EXPECT_TRUE(window_->QSO_FASTIN_VAR->isEnabled());
  EXPECT_EQ(gui::focusWindow(), window_->QSO_FASTIN_VAR);
}

}  // namespace
}  // namespace qso
