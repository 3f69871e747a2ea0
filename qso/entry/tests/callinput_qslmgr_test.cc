// The QSL managers of a callsign from the two outside lists into the working table and the form,
// the manager a callbook CD names, the callbook keys that act only on the callbook page and the
// QSL-image button with and without an open image window.
#include <gtest/gtest.h>

#include "data/korrin_mgr.h"
#include "data/qsl_image_file.h"
#include "data/ref_tessel.h"
#include "data/tests/ref_fixture.h"
#include "framework/global_store.h"
#include "platform/table/notifications.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/pages/callbook_link.h"
#include "radio/qsl_image.h"

namespace qso::testing {
namespace {

using data::testing::Row;

// Stands in for the callbook page and the QSL image window: records the operations called.
class Recorder : public gui::Window {
 public:
  Recorder(gui::Window* owner, Symbol name) : gui::Window(owner), name_(name) {}
  Symbol className() const override { return name_; }
  static std::vector<std::string>& calls() {
    static std::vector<std::string> entries;
    return entries;
  }

 private:
  Symbol name_;
};

class QslManagerTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    Recorder::calls().clear();
    list_ = scratch_.str() + "/tessel/";
    framework::SETGLOBAL(Symbol("GCQSLMGR_PATH"), Value(list_));
    settings::VEL_DEFINITIONS& d = settings::definitions();
    d.DEF_CDCALL = false;
    d.DEF_TESSEL_INST = d.DEF_KORRIN_INST = false;
    d.DEF_CD_MGR_AUTO = true;
  }
  void TearDown() override {
    framework::KILLGLOBAL(Symbol("GCQSLMGR_PATH"));
    EntryWindowTest::TearDown();
  }

  void installListA() {
    using D = xbase::Date;
    data::testing::makeTable(
        list_ + "data/mgr.dbf", table::structureOf(data::tesselMgrDefinition()),
        {{Value("VP8LP"), Value("W3HNK"), Value("since 2020"), Value(D::fromYmd(2020, 1, 5))},
         {Value("3B8AA"), Value("DL1ABC"), Value(""), Value(D())},
         {Value("VP8LP"), Value("G3NOB"), Value("old"), Value(D())},
         {Value("VP8LP"), Value("K1XX"), Value(""), Value(D())}});
    data::testing::makeTable(list_ + "data/dir.dbf",
                             table::structureOf(data::tesselAdrDefinition()),
                             {{Value("W3HNK"), Value("Joe"), Value("PO Box 1")}});
    buildIndexes(true);
  }
  void installListB() {
    data::testing::makeTable(scratch_ / "VXKORRIN.DBF",
                             table::structureOf(data::korrinDefinition()),
                             {{Value("VP8LP"), Value("QSL VIA W1ABC")},
                              {Value("VP8LP"), Value("QSL VIA HOME, Joe Miller, Stanley")}});
    buildIndexes(false);
  }
  void buildIndexes(bool tessel) {
    data::SideIndexOptions options;
    options.programFolder = scratch_.str() + "/";
    options.tesselInstalled = tessel;
    options.qslManagerPath = list_;
    data::buildSideIndexes(options);
  }

  // The working table's rows as "MANAGER|HINWEIS|ADR1", fields trimmed.
  std::vector<std::string> managerRows() {
    std::vector<std::string> rows;
    data::VELQSLMGRFILE& t = *window->tables.oQslMgrServer;
    for (t.goTop(); !t.eof(); t.skip()) {
      auto field = [&](const char* name) { return xbase::TRIM(t.get(name).asString()); };
      rows.push_back(field("MANAGER") + "|" + field("HINWEIS") + "|" + field("ADR1"));
    }
    return rows;
  }
  int managerTabIcon() { return window->TABCONTROL->tabImage(Symbol("TABQSOQSLMGR")); }
  std::string managerField() { return xbase::TRIM(window->entryText(kFieldQslMgr)); }
  // Leaves the callsign field with `call` typed into it, as the operator does.
  void leaveCallsign(const char* call) {
    window->QSO_CALL_VAR->setFocus();
    window->QSO_CALL_VAR->setText(call);
    window->QSO_NAME_VAR->setFocus();
    driver_.drain();
  }

  std::string list_;
};

TEST_F(QslManagerTest, ListAGivesEveryManagerOfTheCallsignAndTheFirstIntoTheForm) {
  installListA();
  installListB();  // with both lists only the first is searched
  settings::definitions().DEF_TESSEL_INST = settings::definitions().DEF_KORRIN_INST = true;
  open();
  int fileChanges = 0;
  window->tables.oQslMgrServer->clients().add([&](int code, const Value&) {
    if (code == table::kNotifyFileChange) ++fileChanges;
  });
  leaveCallsign("vp8lp");
  EXPECT_EQ(managerRows(),
            (std::vector<std::string>{"W3HNK|since 2020|Joe", "G3NOB|old|", "K1XX||"}));
  EXPECT_EQ(managerField(), "W3HNK");
  EXPECT_EQ(managerTabIcon(), 1);
  EXPECT_EQ(fileChanges, 1);  // the page reads the table once, not once per row

  // Another callsign not in the list empties the table and clears the tab icon.
  window->SRCH_TESSEL("DL1XYZ");
  EXPECT_TRUE(managerRows().empty());
  EXPECT_EQ(managerTabIcon(), 0);
}

TEST_F(QslManagerTest, ListBNamesTheManagerAfterQslViaAndKeepsAHomeCallsTextAsAddress) {
  installListB();
  settings::definitions().DEF_KORRIN_INST = true;
  open();
  window->SRCH_TESSEL("VP8LP");
  EXPECT_EQ(managerRows(), (std::vector<std::string>{"W1ABC|QSL VIA W1ABC|QSL VIA W1ABC",
                                                     "||QSL VIA HOME, Joe Mi"}));
  EXPECT_EQ(managerField(), "W1ABC");
  EXPECT_EQ(managerTabIcon(), 1);

  // Without the automatic manager the form keeps what it holds.
  settings::definitions().DEF_CD_MGR_AUTO = false;
  window->PUTQSLMGR("DL1ZZ");
  window->SRCH_TESSEL("VP8LP");
  EXPECT_EQ(managerField(), "DL1ZZ");
}

TEST_F(QslManagerTest, NoListIsTouchedWhileTheCallbookSuppliesManagersOrTheListIsMissing) {
  installListB();
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_KORRIN_INST = true;
  open();
  window->PUT_MGRCD_INFO("EA8XX", "from CD", "", "");
  const std::vector<std::string> before = managerRows();
  ASSERT_EQ(before.size(), 1u);

  d.DEF_CDCALL = true;
  window->SRCH_TESSEL("VP8LP");
  EXPECT_EQ(managerRows(), before);

  // List A chosen but not installed: nothing else is searched and the table stays.
  d.DEF_CDCALL = false;
  d.DEF_TESSEL_INST = true;
  window->SRCH_TESSEL("VP8LP");
  EXPECT_EQ(managerRows(), before);

  d.DEF_TESSEL_INST = false;
  std::filesystem::remove(scratch_ / "VXKORRIN.cdx");  // the name the build gave it
  window->SRCH_TESSEL("VP8LP");
  EXPECT_EQ(managerRows(), before);
  EXPECT_EQ(managerField(), "");
}

TEST_F(QslManagerTest, ACallbookManagerFillsOneRowWithItsDateAndAddressLines) {
  open();
  window->PUT_MGRCD_INFO("W3HNK", "via CD", "05012020", "Joe,PO Box 1,Newington,CT,USA,extra");
  data::VELQSLMGRFILE& t = *window->tables.oQslMgrServer;
  t.goTop();
  ASSERT_FALSE(t.eof());
  EXPECT_EQ(t.get("DATUM"), Value(xbase::Date::fromYmd(2020, 1, 5)));
  EXPECT_EQ(xbase::TRIM(t.get("ADR2").asString()), "PO Box 1");
  EXPECT_EQ(xbase::TRIM(t.get("ADR5").asString()), "USA");
  EXPECT_EQ(managerRows(), (std::vector<std::string>{"W3HNK|via CD|Joe"}));
  EXPECT_EQ(managerTabIcon(), 1);
  EXPECT_EQ(managerField(), "");  // the callbook page puts the manager itself

  window->PUT_MGRCD_INFO("", "", "", "");
  EXPECT_TRUE(managerRows().empty());
  EXPECT_EQ(managerTabIcon(), 0);
}

// Stands in for the callbook page: records the copies it is asked for.
class CallbookStandIn : public Recorder, public CallbookCopy {
 public:
  using Recorder::Recorder;
  void CD_FELDER_SEL(bool refocus) override { calls().push_back(refocus ? "F7" : "f7"); }
  void CD_FELDER_ALL(bool refocus) override { calls().push_back(refocus ? "F8" : "f8"); }
  void DIG_FELDER_SEL(bool refocus) override { calls().push_back(refocus ? "F9" : "f9"); }
};

TEST_F(QslManagerTest, CallbookKeysActOnlyWhileTheCallbookPageIsCurrent) {
  CALLINPUT& w = open();
  auto page = gui::create<CallbookStandIn>(&w, Symbol("TESTCALLBOOKPAGE"));
  w.tabPage(4);  // made first, so that the stand-in stays in its place
  w.aTabPages.at(4) = Value::checked(*page);

  w.QSO_NAME_VAR->setFocus();
  for (int key : {gui::VK_F1 + 6, gui::VK_F1 + 7, gui::VK_F1 + 8}) driver_.pressKey(key);
  EXPECT_TRUE(Recorder::calls().empty());

  w.TABCONTROL->SELECTTAB(Symbol("TABQSOCALLBOOK"));
  w.QSO_NAME_VAR->setFocus();
  for (int key : {gui::VK_F1 + 6, gui::VK_F1 + 7, gui::VK_F1 + 8}) driver_.pressKey(key);
  EXPECT_EQ(Recorder::calls(), (std::vector<std::string>{"F7", "F8", "F9"}));
}

// The open image window as the radio layer's display sees it.
class Viewer : public radio::QslImageDisplay {
 public:
  void SETFILENAME(const std::string& file) override { shown.push_back(file); }
  void setCaption(const std::string& caption) override { captions.push_back(caption); }
  std::vector<std::string> shown, captions;
};

TEST_F(QslManagerTest, TheImageButtonOpensTheWindowOnceThenShowsTheCallsignsCard) {
  makeTable("QSLIMAGE.DBF", data::qslImageDefinition());
  shell::WINSHELL* owner = shell.get();
  xbase::defineClass<Recorder>("QSLIMAGE")
      .inherits("WINDOW")
      .factory([owner](gui::Window* parent, Value) {
        Recorder::calls().push_back("opened");
        auto made = gui::create<Recorder>(parent, Symbol("QSLIMAGE"));
        owner->REGISTERCHILD(*made);
        return made.get();
      });
  Viewer viewer;
  radio::setQslImageWindowFinder([&]() -> radio::QslImageDisplay* {
    return shell->GETCHILD(Symbol("QSLIMAGE")) ? &viewer : nullptr;
  });
  CALLINPUT& w = open();
  w.QSO_CALL_VAR->setText("DL1ABC");
  w.QSO_NAME_VAR->setFocus();
  w.ENA_QSL_IMAGEPB();
  ASSERT_TRUE(w.QSL_IMAGE_PB->isEnabled());

  ASSERT_TRUE(driver_.click(*w.QSL_IMAGE_PB, {4, 4}));
  driver_.drain();
  EXPECT_EQ(Recorder::calls(), (std::vector<std::string>{"opened"}));
  EXPECT_TRUE(viewer.captions.empty());

  ASSERT_TRUE(driver_.click(*w.QSL_IMAGE_PB, {4, 4}));
  driver_.drain();
  EXPECT_EQ(Recorder::calls().size(), 1u);                              // no second window
  EXPECT_EQ(viewer.captions, (std::vector<std::string>{"QSL Image"}));  // no card stored
  EXPECT_EQ(focused(), w.QSO_NAME_VAR);

  w.DISA_QSL_IMAGEPB();
  EXPECT_FALSE(w.QSL_IMAGE_PB->isEnabled());
  radio::setQslImageWindowFinder({});
}

}  // namespace
}  // namespace qso::testing
