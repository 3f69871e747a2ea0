#include <gtest/gtest.h>

#include "framework/controls/filesle.h"
#include "framework/controls/foldersle.h"
#include "framework/controls/pbfoldersle.h"
#include "framework/controls/searchsle.h"
#include "framework/controls/tests/field_fixture.h"
#include "platform/xbase/class_registry.h"

namespace framework::testing {
namespace {

using gui::CommonDialog;

class FileFieldTest : public FieldTest {};

TEST_F(FileFieldTest, TheFileDialogStartsFromTheFieldOrItsFolderAndFillsIt) {
  auto f = field<FILESLE>();
  f->INITIALDIRECTORY("/logs");
  f->TITLE("Log file");
  driver_.expectCommonDialog(CommonDialog::Kind::kOpenFile, [](CommonDialog& d) {
    auto& dialog = dynamic_cast<gui::FileDialog&>(d);
    EXPECT_EQ(dialog.initialFolder, "/logs");
    EXPECT_EQ(dialog.caption(), "Log file");
    EXPECT_EQ(dialog.filters.size(), 1u);
    EXPECT_EQ(dialog.filters[0].pattern, "*.*");
    EXPECT_EQ(dialog.filters[0].description, "All Files");
    dialog.fileName = "/logs/velmarw.dbf";
    return true;
  });
  driver_.send(*f, gui::WM_LBUTTONDBLCLK);
  EXPECT_EQ(f->currentText(), "/logs/velmarw.dbf");
  EXPECT_TRUE(f->hasFocus());

  // A field holding a path starts there; a filter given is offered; type 2 saves.
  f->FILTER("*.ADI");
  f->FILTERDESCRIPTION("ADIF");
  f->DIALOGTYPE(2);
  driver_.expectCommonDialog(CommonDialog::Kind::kSaveFile, [](CommonDialog& d) {
    auto& dialog = dynamic_cast<gui::FileDialog&>(d);
    EXPECT_EQ(dialog.initialFolder, "");
    EXPECT_EQ(dialog.fileName, "/logs/velmarw.dbf");
    EXPECT_EQ(dialog.filters[0].pattern, "*.ADI");
    EXPECT_EQ(dialog.filters[0].description, "ADIF");
    return false;
  });
  driver_.send(*f, gui::WM_LBUTTONDBLCLK);
  EXPECT_EQ(f->currentText(), "/logs/velmarw.dbf");
  EXPECT_TRUE(driver_.expectationsMet());
}

TEST_F(FileFieldTest, AReadOnlyFileFieldStillTakesAChoice) {
  auto f = field<FILESLE>();
  f->READONLY(true);
  driver_.expectFileDialog({"/logs/a.dbf"});
  driver_.send(*f, gui::WM_LBUTTONDBLCLK);
  EXPECT_EQ(f->currentText(), "/logs/a.dbf");
}

TEST_F(FileFieldTest, TheFolderDialogStartsAtTheFieldsFolderOrTheRoot) {
  auto f = field<PBFOLDERSLE>();
  driver_.expectCommonDialog(CommonDialog::Kind::kFolder, [](CommonDialog& d) {
    auto& dialog = dynamic_cast<gui::FolderDialog&>(d);
    EXPECT_EQ(dialog.caption(), "Enter Folder");
    EXPECT_EQ(dialog.folderName, "/");
    dialog.folderName = "/backup";
    return true;
  });
  driver_.click(*f->PB(), {5, 5});
  EXPECT_EQ(f->currentText(), "/backup");
  EXPECT_EQ(f->XSTARTFOLDER, "/backup");

  driver_.expectCommonDialog(CommonDialog::Kind::kFolder, [](CommonDialog& d) {
    EXPECT_EQ(dynamic_cast<gui::FolderDialog&>(d).folderName, "/backup");
    return false;
  });
  driver_.send(*f, gui::WM_LBUTTONDBLCLK);
  EXPECT_EQ(f->currentText(), "/backup");
  EXPECT_TRUE(f->hasFocus());
  EXPECT_TRUE(driver_.expectationsMet());
}

// A window that searches what its search field holds.
class SearchOwner : public gui::DialogWindow {
 public:
  SearchOwner() : gui::DialogWindow(nullptr, false) {}
  xbase::Symbol className() const override {
    static const xbase::Symbol name("TESTSEARCHOWNER");
    return name;
  }
  void sleSearch(xbase::Object* field, std::string text) {
    fields.push_back(field);
    texts.push_back(std::move(text));
  }
  std::vector<xbase::Object*> fields;
  std::vector<std::string> texts;
};

TEST_F(FileFieldTest, TheSearchFieldHandsItsTextToItsOwner) {
  xbase::defineClass<SearchOwner>("TESTSEARCHOWNER")
      .inherits("DIALOGWINDOW")
      .method("sleSearch", &SearchOwner::sleSearch);
  auto owner = gui::create<SearchOwner>();
  owner->show(gui::SW_SHOWNORMAL);
  auto f = gui::create<SEARCHSLE>(owner.get(), 1);
  f->setRect({10, 10, 150, 21});
  f->show(gui::SW_SHOWNORMAL);
  f->setText("DL1ABC");
  driver_.click(*f->PB(), {5, 5});
  ASSERT_EQ(owner->texts.size(), 1u);
  EXPECT_EQ(owner->texts[0], "DL1ABC");
  EXPECT_EQ(owner->fields[0], f.get());

  f->READONLY(true);
  driver_.send(*f, gui::WM_LBUTTONDBLCLK);
  EXPECT_EQ(owner->texts.size(), 1u);

  // An owner without the method: nothing happens.
  auto lone = field<SEARCHSLE>();
  driver_.send(*lone, gui::WM_LBUTTONDBLCLK);
  EXPECT_TRUE(driver_.failures().empty());
}

}  // namespace
}  // namespace framework::testing
