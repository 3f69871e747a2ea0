// The import window opened from the shell's menu in each mode: caption, tabs, the pages' mode
// changes, the counter, Cancel and closing during a scripted run, and what DESTROY releases.
#include "import/qsoimport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "framework/windows/tabstandard.h"
#include "import/tabqsoimportdbfnames.h"
#include "import/tabqsoimportfilenames.h"
#include "import/tests/import_fixture.h"
#include "platform/xbase/object_model.h"

namespace qsoimport {
namespace {

using testing::ImportTest;
using xbase::Symbol;
using xbase::Value;

class QsoImportWindowTest : public ImportTest {
 protected:
  static std::vector<std::string> tabCaptions(QSOIMPORT& w) {
    std::vector<std::string> captions;
    auto* tabs = dynamic_cast<gui::TabControl*>(w.control("TABCONTROL"));
    for (int i = 0; tabs && i < tabs->tabCount(); ++i) captions.push_back(tabs->tabText(i));
    return captions;
  }
  // What every mode shows when the window opens.
  void expectFreshWindow(QSOIMPORT& w) {
    EXPECT_FALSE(w.control("CANCELPB")->isEnabled());
    EXPECT_EQ(w.control("QSOIMPQSONR")->caption(), "");
    auto* tabs = dynamic_cast<framework::TABSTANDARD*>(w.control("TABCONTROL"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->selectedTab(), Symbol("TABQSOIMPORTFILENAMES"));
    EXPECT_TRUE(w.fieldsPage()->GETDXCCOVERRIDE());
    EXPECT_TRUE(w.GETASCIIFIXEDSTATE());
    const xbase::Array& pages = w.GETTABPAGES();
    ASSERT_EQ(pages.size(), 5u);
    const char* classes[] = {"TABQSOIMPORTFILENAMES", "TABQSOIMPORTFORMATING",
                             "TABQSOIMPORTQSLCONV", "TABQSOIMPORTFIELDS", "TABQSOIMPORTDBFNAMES"};
    for (std::size_t i = 1; i <= 5; ++i) {
      auto* page = pages.at(i).objectAs<gui::Window>();
      ASSERT_NE(page, nullptr) << i;
      EXPECT_TRUE(page->alive());
      EXPECT_EQ(page->className(), Symbol(classes[i - 1]));
    }
  }
};

TEST_F(QsoImportWindowTest, AsciiModeShowsFourTabs) {
  QSOIMPORT* w = open("_IMPORTASCII");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->caption(), "Velmar QSO Import (ASCII Format)");
  EXPECT_EQ(xbase::get(*w, Symbol("GETIMPORTMODE")).asNumber(), 1);
  EXPECT_EQ(tabCaptions(*w),
            (std::vector<std::string>{"File names", "Format specs",
                                      "QSL Definitions/Field defaults", "Field Definitions"}));
  expectFreshWindow(*w);
  EXPECT_FALSE(w->qslPage()->GETRECQSLCONTESTMODE());
  EXPECT_FALSE(enabled(*w->qslPage(), "QSLINCONTEST"));
  // A child of the shell while it lives.
  EXPECT_EQ(shell->GETCHILD(Symbol("QSOIMPORT")), w);
  w->destroy();
  EXPECT_EQ(shell->GETCHILD(Symbol("QSOIMPORT")), nullptr);
}

TEST_F(QsoImportWindowTest, AdifModeShowsTwoTabsAndTheAdifLetters) {
  settings::definitions().DEF_LANGUAGE = 1;
  QSOIMPORT* w = open("_IMPORTADIF");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), "Velmar QSO Import (ADIF Format)");
  EXPECT_EQ(xbase::get(*w, Symbol("GETINPFORMAT")).asNumber(), 2);
  EXPECT_EQ(tabCaptions(*w),
            (std::vector<std::string>{"File names", "QSL Definitions/Field defaults"}));
  expectFreshWindow(*w);
  TABQSOIMPORTQSLCONV& qsl = *w->qslPage();
  for (auto [name, letter] : {std::pair{"GETEQSLE", "Y"},
                              {"GETEQSLJ", "R"},
                              {"GETEQSLN", "N"},
                              {"GETGQSLA", "Y"},
                              {"GETGQSLJ", "R"},
                              {"GETGQSLN", "N"}})
    EXPECT_EQ(xbase::get(qsl, Symbol(name)).asString(), letter) << name;
  for (const char* box : {"QSLINCONTEST", "QSLOUTCONTEST"}) {
    EXPECT_TRUE(enabled(qsl, box)) << box;
    EXPECT_TRUE(qsl.checked(box)) << box;
  }
  EXPECT_TRUE(xbase::get(qsl, Symbol("GETRECQSLCONTESTMODE")).asLogic());
  EXPECT_TRUE(xbase::get(qsl, Symbol("GETSENTQSLCONTESTMODE")).asLogic());
  // The removed tabs' pages are still read.
  EXPECT_EQ(xbase::get(*w->formatPage(), Symbol("GETCALLSEP")).asString(), "/");
}

TEST_F(QsoImportWindowTest, DbfModeDisablesTheTextLayoutOnly) {
  QSOIMPORT* w = open("_IMPORTDBF");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->caption(), "Velmar QSO Import (DBF Format)");
  EXPECT_EQ(w->GETIMPORTMODE(), 3);
  EXPECT_EQ(tabCaptions(*w),
            (std::vector<std::string>{"File names", "Format specs",
                                      "QSL Definitions/Field defaults", "DBF Field Definitions"}));
  expectFreshWindow(*w);
  const TABQSOIMPORTFORMATING& format = *w->formatPage();
  for (const char* name :
       {"QSOIMPFIXEDRB", "QSOIMPDELIRB", "SLEQSOIMPTZ", "SLEQSOIMPBZ", "SLEQSOIMPSLINE"})
    EXPECT_FALSE(enabled(format, name)) << name;
  for (const char* name : {"COMBOQSOIMPDATE", "COMBOQSOIMPTIME", "SLEQSOIMPCALLSEP", "QSOIMPMHZRB",
                           "QSOIMPKHZRB", "QSOIMPQRGRB", "QSOIMPBANDRB"})
    EXPECT_TRUE(enabled(format, name)) << name;
  // The disabled controls keep their values.
  EXPECT_EQ(format.GETDELIMITER(), ",");
  EXPECT_EQ(format.GETTEXTFORMAT(), "Fixed");
  EXPECT_EQ(xbase::get(*w->dbfPage(), Symbol("GETINPUTDBFNAME")).asString(), "");
  EXPECT_EQ(w->dbfPage()->GETVELMARDBFFIELDS().size(), 55u);
}

TEST_F(QsoImportWindowTest, TheFileNamesPageHandsOutItsNames) {
  QSOIMPORT* w = open("_IMPORTASCII");
  ASSERT_NE(w, nullptr);
  TABQSOIMPORTFILENAMES& names = *w->fileNamesPage();
  xbase::set(names, Symbol("PUTDEFFILENAME"), Value("Import/Test.fdn"));
  EXPECT_EQ(xbase::get(names, Symbol("GETDEFFILENAME")).asString(), "Import/Test.fdn");
  EXPECT_EQ(xbase::get(names, Symbol("GETINPFILENAME")).asString(), "");
  EXPECT_EQ(xbase::get(names, Symbol("GETOUTFILENAME")).asString(), "");
}

// The run's part as the run does it: the run flag and Cancel at the start, the counter per
// record with the cancel test after it, and the end steps.
class ScriptedRun {
 public:
  explicit ScriptedRun(QSOIMPORT& w) : w_(w.weak_from_this()) {}
  // Runs up to `records` records; `during(n)` acts as the user before record n is counted.
  void run(int records, const std::function<void(int)>& during) {
    auto* w = window();
    w->setCancelFlag(false);
    w->setRunFlag(true);
    w->control("CANCELPB")->enable();
    for (int n = 1; n <= records; ++n) {
      during(n);
      w->UPDATEQSONR(std::to_string(n));
      ++counted_;
      if (w->cancelFlag()) break;
    }
    w->control("CANCELPB")->disable();
    if (w->cancelFlag())
      w->ENDWINDOW();
    else
      w->setRunFlag(false);
  }
  QSOIMPORT* window() const { return dynamic_cast<QSOIMPORT*>(w_.lock().get()); }
  int counted() const { return counted_; }

 private:
  std::weak_ptr<gui::Window> w_;
  int counted_ = 0;
};

TEST_F(QsoImportWindowTest, CancelStopsTheRunAndKeepsTheWindow) {
  QSOIMPORT* w = open("_IMPORTASCII");
  ASSERT_NE(w, nullptr);
  ScriptedRun run(*w);
  auto* cancel = dynamic_cast<gui::Button*>(w->control("CANCELPB"));
  run.run(10, [&](int n) {
    EXPECT_TRUE(cancel->isEnabled());
    if (n == 3) driver.click(*cancel, {5, 5});
  });
  ASSERT_NE(run.window(), nullptr);
  EXPECT_TRUE(w->alive());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(run.counted(), 3);
  EXPECT_EQ(w->control("QSOIMPQSONR")->caption(), "3");
  EXPECT_FALSE(w->runFlag());
  EXPECT_TRUE(w->cancelFlag());
  EXPECT_FALSE(cancel->isEnabled());
  // Ready for another run, which goes to its end.
  run.run(2, [](int) {});
  EXPECT_NE(run.window(), nullptr);
  EXPECT_EQ(w->control("QSOIMPQSONR")->caption(), "2");
}

TEST_F(QsoImportWindowTest, TheCloseBoxDuringARunClosesAfterTheCurrentRecord) {
  QSOIMPORT* w = open("_IMPORTASCII");
  ASSERT_NE(w, nullptr);
  ScriptedRun run(*w);
  bool refused = false;
  run.run(10, [&](int n) {
    if (n != 4) return;
    driver.close(*w);
    refused = run.window() != nullptr && run.window()->isVisible();
  });
  EXPECT_TRUE(refused);
  EXPECT_EQ(run.counted(), 4);
  EXPECT_EQ(run.window(), nullptr);
  EXPECT_EQ(driver.find(Symbol("QSOIMPORT")), nullptr);
}

TEST_F(QsoImportWindowTest, AnIdleWindowClosesAtOnce) {
  QSOIMPORT* w = open("_IMPORTADIF");
  ASSERT_NE(w, nullptr);
  std::weak_ptr<gui::Window> alive = w->weak_from_this();
  EXPECT_TRUE(driver.close(*w));
  EXPECT_TRUE(alive.expired() || !alive.lock()->alive());
}

TEST_F(QsoImportWindowTest, CancelDestroysTheChooser) {
  QSOIMPORT* w = open("_IMPORTASCII");
  ASSERT_NE(w, nullptr);
  auto chooser = gui::create<gui::Window>(w);
  w->setChooser(chooser);
  w->CANCELPB();
  EXPECT_FALSE(chooser->alive());
  EXPECT_EQ(w->chooser(), nullptr);
  EXPECT_TRUE(w->answered());
  EXPECT_TRUE(w->cancelFlag());
}

bool isOpen(int fd) {
  return ::fcntl(fd, F_GETFD) != -1;
}

TEST_F(QsoImportWindowTest, DestroyReleasesTheServersAndTheOpenHandles) {
  QSOIMPORT* w = open("_IMPORTASCII");
  ASSERT_NE(w, nullptr);
  auto countries = w->countries();
  auto prefixes = w->prefixes();
  auto synonyms = w->synonyms();
  ASSERT_TRUE(countries->used());
  ASSERT_TRUE(prefixes->used());
  ASSERT_TRUE(synonyms->used());
  folder.write("in.txt", "DL1ABC\n");
  const int input = ::open((folder.str() + "/in.txt").c_str(), O_RDONLY);
  const int other = ::open((folder.str() + "/in.txt").c_str(), O_RDONLY);
  ASSERT_GT(input, 0);
  w->setInputFile(input);
  w->destroy();
  EXPECT_FALSE(countries->used());
  EXPECT_FALSE(prefixes->used());
  EXPECT_FALSE(synonyms->used());
  EXPECT_FALSE(isOpen(input));
  // The definition handle was 0 and nothing else was closed for it.
  EXPECT_TRUE(isOpen(other));
  ::close(other);
}

TEST_F(QsoImportWindowTest, SeveralWindowsKeepTheirOwnState) {
  QSOIMPORT* ascii = open("_IMPORTASCII");
  ASSERT_NE(ascii, nullptr);
  ascii->SETASCIIFIXEDSTATE(false);
  EXPECT_TRUE(driver.chooseMenuItem(*shell, Symbol("_IMPORTDBF")));
  int windows = 0;
  for (gui::Window* w : gui::allWindows())
    if (auto* import = dynamic_cast<QSOIMPORT*>(w)) {
      ++windows;
      if (import != ascii) {
        EXPECT_EQ(import->GETIMPORTMODE(), 3);
        EXPECT_TRUE(import->GETASCIIFIXEDSTATE());
      }
    }
  EXPECT_EQ(windows, 2);
  EXPECT_EQ(ascii->GETIMPORTMODE(), 1);
}

}  // namespace
}  // namespace qsoimport

namespace qsoimport {
namespace {

// What the later parts of the import reach by name.
TEST_F(QsoImportWindowTest, TheWindowIsReachedByName) {
  QSOIMPORT* w = open("_IMPORTASCII");
  ASSERT_NE(w, nullptr);
  xbase::send(*w, Symbol("SETASCIIFIXEDSTATE"), {Value(false)});
  EXPECT_FALSE(xbase::get(*w, Symbol("GETASCIIFIXEDSTATE")).asLogic());
  for (const char* flag :
       {"GETHASDXCC", "GETHASWAE", "GETHASWPX", "GETHASZONE", "GETHASITU", "GETHASCONTINENT"})
    EXPECT_FALSE(xbase::get(*w, Symbol(flag)).asLogic()) << flag;
  w->setHasField(QSOIMPORT::kZone, true);
  EXPECT_TRUE(xbase::get(*w, Symbol("GETHASZONE")).asLogic());
  const Value pages = xbase::get(*w, Symbol("GETTABPAGES"));
  ASSERT_TRUE(pages.isArray());
  EXPECT_EQ(pages.asArray().at(3).objectAs<gui::Window>(), w->qslPage());
  EXPECT_TRUE(xbase::send(*w, Symbol("UPDATEQSONR"), {Value("17")}).asLogic());
  EXPECT_EQ(w->control("QSOIMPQSONR")->caption(), "17");
  xbase::send(*w, Symbol("UPDATEQSONR"), {Value("")});
  EXPECT_EQ(w->control("QSOIMPQSONR")->caption(), "");
  xbase::send(*w, Symbol("CANCELPB"));
  EXPECT_TRUE(w->cancelFlag());
  w->setRunFlag(true);
  EXPECT_FALSE(w->queryClose());
  EXPECT_FALSE(w->runFlag());
  EXPECT_TRUE(w->queryClose());
  // The save button asks for a file name; the start button is wired and does nothing yet.
  driver.expectFileDialog({}, true);
  xbase::send(*w, Symbol("QSOIMPSAVEPB"));
  EXPECT_TRUE(driver.expectationsMet());
  // Start without an input file: refused by the first check.
  driver.expectMessageBox({"Error", "No Input File Name"});
  driver.run([&] { xbase::send(*w, Symbol("QSOIMPSTARTPB")); });
  EXPECT_TRUE(w->alive());
}

}  // namespace
}  // namespace qsoimport
