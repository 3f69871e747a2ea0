/*
 * Drives the report designer and its wizards through simulated user actions. Dialogs are announced
 * to the driver first, and the action that opens them runs afterwards, so each expectation has to
 * be queued before its trigger. Results are checked by reading the editor's text back as a form,
 * by the files written to the scratch folder and by counters on a fake owner window. A last test
 * covers the choice of the kit's language.
 */
#include "platform/report/designer.h"

#include <gtest/gtest.h>

#include "platform/gui/desktop.h"
#include "platform/gui/shell_window.h"
#include "platform/gui/test/driver.h"
#include "platform/report/form_reader.h"
#include "platform/report/language.h"
#include "platform/report/setup_dialog.h"
#include "platform/report/tests/report_fixture.h"
#include "platform/xbase/class_registry.h"

namespace report {
namespace {

using gui::test::Driver;

// An owner that answers the designer's calls by name; a frame whose active document window's
// menu is the one in force.
class Owner : public gui::ShellWindow {
 public:
  // The name is read from cls at each call, so a test can turn the same window into one whose
  // class lacks the New methods.
  xbase::Symbol className() const override { return xbase::Symbol(cls); }
  std::string cls = "RPOWNER";
  int removed = 0, newReports = 0, newLabelReports = 0;
};

// Supplies a shown owner window, a driver and two offered tables; the scratch folder and the form
// helper come from ReportFixture.
class DesignerTest : public ::testing::Test, public testing::ReportFixture {
 protected:
  DesignerTest() {
    // The designer finds these methods by name at run time. The handlers only count, so a test can
    // tell that a call arrived and how often.
    xbase::defineClass<Owner>("RPOWNER")
        .inherits("WINDOW")
        .method("REMOVECHILD", [](Owner& o, xbase::Value) { ++o.removed; })
        .method("NEWREPORT", [](Owner& o) { ++o.newReports; })
        .method("NEWLABELREPORT", [](Owner& o) { ++o.newLabelReports; });
    owner_ = gui::create<Owner>();
    owner_->show(gui::SW_SHOWNORMAL);
  }
  // This runs before the members are released, so owner_ still exists while the windows go down.
  ~DesignerTest() override { gui::destroyAllWindows(); }

  // The set-up dialog picks the log and leaves out its second field.
  void expectSetup(bool confirm) {
    // The handler runs later, when the dialog opens, so it takes confirm by value.
    driver_.expectDialog(xbase::Symbol("RPSETUP"), [confirm](gui::DialogWindow& d) {
      auto& setup = static_cast<SetupDialog&>(d);
      // The cast relies on the class name expected above, which is the one SetupDialog reports.
      setup.pickTable(0);
      // Picking the table selected every field. Dropping index 1 leaves 0, 2 and 3, which the
      // standard wizard test sees as CALLSIGN, BAND and BEM.
      setup.fieldList().deselectItem(1);
      d.endDialog(confirm ? gui::IDOK : gui::IDCANCEL);
    });
  }
  // Reads what the user would see in the editor, not the designer's inner state. A bad text is
  // reported with EXPECT, since ASSERT cannot be used in a function that returns a value; the
  // empty form then lets the test go on.
  Form formOf(RpDesigner& d) {
    auto r = readForm(d.editor().currentText());
    EXPECT_TRUE(std::holds_alternative<Form>(r));
    return std::holds_alternative<Form>(r) ? std::get<Form>(r) : Form{};
  }

  Driver driver_;
  std::shared_ptr<Owner> owner_;
  std::vector<TableChoice> tables_{{"log.dbf", "Logbook"}, {"qsl_sort.dbf", "QSL-List"}};
};

TEST_F(DesignerTest, AWizardTheUserCancelsGivesNoDesigner) {
  expectSetup(false);
  std::shared_ptr<RpDesigner> d;
  driver_.run([&] { d = StandardReportWizard(owner_.get(), tables_, folder.str()); });
  EXPECT_EQ(d, nullptr);
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_EQ(driver_.find(xbase::Symbol("RPDESIGNER")), nullptr);
}

TEST_F(DesignerTest, TheStandardWizardListsTheChosenFieldsAndTheFormPreviewsAndSaves) {
  expectSetup(true);
  std::shared_ptr<RpDesigner> d;
  driver_.run([&] { d = StandardReportWizard(owner_.get(), tables_, folder.str()); });
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->IsValid());
  const Form form = formOf(*d);
  ASSERT_EQ(form.sources.size(), 1u);
  EXPECT_EQ(form.sources[0].name, "Log");
  const Band* detail = form.band(BandKind::kDetail);
  ASSERT_NE(detail, nullptr);
  std::vector<std::string> exprs;
  for (const Item& i : detail->items) exprs.push_back(i.text);
  EXPECT_EQ(exprs, (std::vector<std::string>{"CALLSIGN", "BAND", "BEM"}));
  // The designer offers all four fields of the table, including the one left out of the form.
  EXPECT_EQ(d->fieldList().itemCount(), 4);

  // Index 3 is BEM, the last of the four. It is already in the detail band, so the check is that
  // another item now stands at the end.
  d->fieldList().selectItem(3);
  d->insertField();
  EXPECT_EQ(formOf(*d).band(BandKind::kDetail)->items.back().text, "BEM");

  driver_.expectDialog(xbase::Symbol("RPPREVIEW"), Driver::endWith(gui::IDCANCEL));
  driver_.run([&] { EXPECT_TRUE(d->testPreview()); });
  EXPECT_TRUE(driver_.expectationsMet());

  driver_.expectFileDialog({folder / "mine.rpt"}, true);
  driver_.run([&] { EXPECT_TRUE(d->save()); });
  // Reading the file from disk shows that the save wrote a complete form, not just that it
  // returned true.
  auto saved = readFormFile(folder / "mine.rpt");
  ASSERT_TRUE(std::holds_alternative<Form>(saved));
  EXPECT_EQ(d->fileName(), folder / "mine.rpt");
  EXPECT_TRUE(d->offersNewCommands());

  owner_->cls = "WINDOW";  // an owner without the New methods
  EXPECT_FALSE(d->offersNewCommands());
  // The class is set back first so that closing the designer reaches the REMOVECHILD counter.
  owner_->cls = "RPOWNER";
  driver_.close(*d);
  EXPECT_EQ(owner_->removed, 1);
}

TEST_F(DesignerTest, TheLabelWizardMakesThreeByEightLabels) {
  expectSetup(true);
  std::shared_ptr<RpDesigner> d;
  driver_.run([&] { d = LabelReportWizard(owner_.get(), tables_, folder.str()); });
  ASSERT_NE(d, nullptr);
  const Form form = formOf(*d);
  ASSERT_TRUE(form.labels);
  EXPECT_EQ(form.labels->columns, 3);
  EXPECT_EQ(form.labels->rows, 8);
}

TEST_F(DesignerTest, LoadingBindsTheFormsAliasAndABadFormIsInvalid) {
  // The extra row ties the name Vel_Srch to the log table, so the field list can be filled after
  // loading.
  auto designer = gui::create<RpDesigner>(owner_.get(), tables_, folder.str(),
                                          std::vector<SourceRow>{{"Vel_Srch", folder / "log.dbf"}});
  RpDesigner& d = *designer;
  EXPECT_TRUE(d.LoadRpt(form("log.rpt", testing::kLogbookForm)));
  EXPECT_TRUE(d.IsValid());
  EXPECT_EQ(d.fieldList().itemText(0), "CALLSIGN");

  // A text that is no form is refused with its line, and not saved.
  d.editor().setText("report\nband detail height=x\n");
  driver_.expectMessageBox({"Report Pro", "Line 2: \"height\" is no length in millimetres: \"x\""});
  driver_.run([&] { EXPECT_FALSE(d.saveAs(folder / "broken.rpt")); });
  // The missing file shows that the text is checked before anything is written.
  EXPECT_FALSE(std::filesystem::exists(folder / "broken.rpt"));

  auto bad = gui::create<RpDesigner>(owner_.get(), tables_, folder.str());
  EXPECT_FALSE(bad->LoadRpt(form("bad.rpt", "nonsense")));
  EXPECT_FALSE(bad->IsValid());
}

TEST_F(DesignerTest, TheMenuBarOpensSavesPreviewsAndOffersNewOnlyThroughAnOwnerThatHasThem) {
  auto designer = gui::create<RpDesigner>(owner_.get(), tables_, folder.str(),
                                          std::vector<SourceRow>{{"Vel_Srch", folder / "log.dbf"}});
  RpDesigner& d = *designer;
  d.show(gui::SW_SHOWNORMAL);
  EXPECT_TRUE(driver_.chooseMenuPath(d, {"File", "New report"}));
  EXPECT_TRUE(driver_.chooseMenuPath(d, {"File", "New label report"}));
  EXPECT_EQ(owner_->newReports, 1);
  EXPECT_EQ(owner_->newLabelReports, 1);

  // A file that is no form is refused and the form shown stays; a form is shown.
  const std::string good = form("log.rpt", testing::kLogbookForm);
  // Both the file dialog and the message box come from the one menu choice, so both are queued
  // ahead of it.
  driver_.expectFileDialog({form("bad.rpt", "nonsense")});
  driver_.expectMessageBox({"Report Pro", ""});
  EXPECT_TRUE(driver_.chooseMenuPath(d, {"File", "Open..."}));
  EXPECT_EQ(d.fileName(), "");
  driver_.expectFileDialog({good});
  EXPECT_TRUE(driver_.chooseMenuPath(d, {"File", "Open..."}));
  EXPECT_EQ(d.fileName(), good);
  EXPECT_TRUE(d.IsValid());
  EXPECT_EQ(d.fieldList().itemText(0), "CALLSIGN");

  driver_.expectFileDialog({folder / "copy.rpt"}, true);
  EXPECT_TRUE(driver_.chooseMenuPath(d, {"File", "Save as..."}));
  EXPECT_TRUE(std::holds_alternative<Form>(readFormFile(folder / "copy.rpt")));
  driver_.expectDialog(xbase::Symbol("RPPREVIEW"), Driver::endWith(gui::IDCANCEL));
  d.setFocus();
  // The preview is opened by key here, where the wizard test calls testPreview directly.
  driver_.pressKey(gui::VK_F5);
  EXPECT_TRUE(driver_.expectationsMet());
  EXPECT_TRUE(driver_.chooseMenuPath(d, {"File", "Close"}));
  // Closing from the menu must tell the owner once, just as closing the window does.
  EXPECT_EQ(owner_->removed, 1);

  owner_->cls = "WINDOW";  // an owner without the New methods
  auto plain = gui::create<RpDesigner>(owner_.get(), tables_, folder.str());
  plain->show(gui::SW_SHOWNORMAL);
  EXPECT_FALSE(driver_.chooseMenuPath(*plain, {"File", "New report"}));
  // Still 1, from the menu choice at the start of this test.
  EXPECT_EQ(owner_->newReports, 1);
  // Set back before the teardown, which still has the second designer to destroy.
  owner_->cls = "RPOWNER";
}

}  // namespace
}  // namespace report

namespace report {
namespace {

// German is chosen first, so the empty name has a setting to keep. The upper-case name shows that
// case does not matter. The choice is shared by the whole program, and ending on English suits the
// English menu captions used above.
TEST(ReportLanguage, TheLibraryNameChoosesGermanOrEnglishAndAnEmptyNameChangesNothing) {
  SetRpRunLangDLL("/opt/velmar/rp2ger32.dll");
  EXPECT_EQ(reportText("Cancel", "Abbrechen"), "Abbrechen");
  SetRpRunLangDLL("");
  EXPECT_TRUE(reportTextsGerman());
  SetRpRunLangDLL("/opt/velmar/RP2ENG32.DLL");
  EXPECT_FALSE(reportTextsGerman());
}

}  // namespace
}  // namespace report
