// The QSL image viewer opened from the shell's menu: the default picture, one viewer at a time,
// the card and caption DISPLAYQSLIMAGE hands it, and its placement kept on closing.
#include "log/qsl_image_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/global_store.h"
#include "framework/inifile.h"
#include "log/log_classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/error_box.h"
#include "platform/gui/recording_canvas.h"
#include "platform/gui/test/driver.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/class_registry.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/tests/program_fixture.h"
#include "shell/winshell.h"

namespace logbook {
namespace {

using xbase::Symbol;
using xbase::Value;

// The QSO entry window as the viewer sees it: a first page that remembers a callsign.
class EntryStandIn : public gui::Window {
 public:
  // className has to give the same name the tests pass to defineClass, because GET_CSAVECALL
  // exists on that registered class and not as a C++ member.
  class Page : public gui::Window {
   public:
    explicit Page(gui::Window* owner) : gui::Window(owner, Kind::kChild) {}
    Symbol className() const override { return Symbol("TESTQSOPAGE"); }
  };
  // The page is created as a child of the entry and then becomes the first element of pages, the
  // array the registered GETTABPAGES access returns.
  explicit EntryStandIn(gui::Window* owner) : gui::Window(owner, Kind::kChild) {
    page = gui::create<Page>(this);
    pages.add(Value(std::static_pointer_cast<xbase::Object>(page)));
  }
  Symbol className() const override { return Symbol("CALLINPUT"); }
  std::shared_ptr<Page> page;
  xbase::Array pages;
};

// Each test starts with a shown shell, no viewer, and a QSLIMAGE table whose single record links
// EA8-DL1ABC to ea8.jpg.
class QslImageViewerTest : public shell::testing::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    registerLogClasses();
    framework::setActiveConfiguration("Standard");
    folder.write("VelCfg/Standard.cfg", "");
    ini = std::make_shared<framework::INIFILE>(settings::configurationPath());
    framework::SETGLOBAL(Symbol("VELMARINIFILE"), xbase::Value(ini));
    settings::definitions().DEF_QSLIMG_PATH = "/cards/";
    ASSERT_TRUE(table::createTable(folder / "QSLIMAGE.DBF",
                                   {{"CALLSIGN", 'C', 26, 0}, {"FILENAME", 'C', 100, 0}}));
    table::WorkArea area;
    area.use(folder / "QSLIMAGE.DBF", {}, {.shared = false});
    area.append();
    // The key is stored with a dash while the tests ask for EA8/DL1ABC, so the record is found
    // only if the look-up treats the slash as a dash.
    area.fieldPut("CALLSIGN", xbase::Value("EA8-DL1ABC"));
    area.fieldPut("FILENAME", xbase::Value("ea8.jpg"));
    // The order is created after the append, so the index already contains the record.
    ASSERT_EQ(table::createOrder(area, folder / "qslimage.cdx", {"CALLSIGN", "CALLSIGN"}),
              table::CreateResult::kOk);
    shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    shell->setRect({0, 0, 900, 700});
    shell->show(gui::SW_SHOWNORMAL);
  }
  // The windows go before the base fixture is taken down. The settings object outlives a single
  // test, so the card folder is cleared to keep it from reaching the next one.
  void TearDown() override {
    gui::destroyAllWindows();
    settings::definitions().DEF_QSLIMG_PATH.clear();
    ProgramTest::TearDown();
  }
  // A missing menu item also gives false, so a false result alone does not prove that the item
  // exists and is greyed.
  bool enabled(const char* event) {
    const gui::MenuItem* item = shell->menu()->findId(shell->menu()->idOf(Symbol(event)));
    return item && item->enabled();
  }

  std::shared_ptr<framework::INIFILE> ini;
  std::shared_ptr<shell::WINSHELL> shell;
};

TEST_F(QslImageViewerTest, OneViewerShowsTheCardsItIsHandedAndKeepsItsPlace) {
  EXPECT_EQ(QSLIMAGE::open(), nullptr);
  EXPECT_TRUE(radio::DISPLAYQSLIMAGE("EA8/DL1ABC"));  // no viewer: nothing happens
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_QSLIMAGE")));
  QSLIMAGE* viewer = QSLIMAGE::open();
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->fileName(), folder / "velmarbg.bmp");
  EXPECT_EQ(viewer->caption(), "QSL Image");
  // The menu item is disabled while a viewer is open and enabled again after closing, which keeps
  // the viewer to one at a time.
  EXPECT_FALSE(enabled("_QSLIMAGE"));
  EXPECT_EQ(shell->GETCHILD(Symbol("QSLIMAGE")), viewer);
  radio::DISPLAYQSLIMAGE("EA8/DL1ABC");
  // The name is the folder setting followed by the FILENAME field, "/cards/" and "ea8.jpg". It is
  // set even though no such file exists.
  EXPECT_EQ(viewer->fileName(), "/cards/ea8.jpg");
  EXPECT_EQ(viewer->caption(), "QSL Image - Callsign: EA8/DL1ABC");
  // K1ZZ has no record, so the viewer drops the previous card and returns to the default picture
  // and the plain caption.
  radio::DISPLAYQSLIMAGE("K1ZZ");
  EXPECT_EQ(viewer->fileName(), folder / "velmarbg.bmp");
  EXPECT_EQ(viewer->caption(), "QSL Image");
  ASSERT_TRUE(driver.close(*viewer));
  EXPECT_EQ(QSLIMAGE::open(), nullptr);
  EXPECT_TRUE(enabled("_QSLIMAGE"));
  EXPECT_EQ(shell->GETCHILD(Symbol("QSLIMAGE")), nullptr);
  // Closing writes the placement to the configuration file. The test checks that an entry is
  // there, not which coordinates it holds.
  EXPECT_NE(ini->getString("WindowPos", "QslImage"), "");
}

TEST_F(QslImageViewerTest, OpenedBesideTheQsoEntryItShowsItsCallsignsCard) {
  // The registry supplies what the viewer asks of the entry window: GETTABPAGES gives the pages,
  // and GET_CSAVECALL on the page gives the callsign.
  xbase::defineClass<EntryStandIn::Page>("TESTQSOPAGE")
      .inherits("WINDOW")
      .method("GET_CSAVECALL", [](EntryStandIn::Page&) { return Value("EA8/DL1ABC"); });
  xbase::defineClass<EntryStandIn>("CALLINPUT")
      .inherits("WINDOW")
      .access("GETTABPAGES", [](EntryStandIn& w) { return Value(w.pages); });
  auto entry = gui::create<EntryStandIn>(shell.get());
  // The entry is registered with the shell before the menu choice, because the callsign is picked
  // up while the viewer opens and no DISPLAYQSLIMAGE call follows.
  shell->REGISTERCHILD(*entry);
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_QSLIMAGE")));
  QSLIMAGE* viewer = QSLIMAGE::open();
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->fileName(), "/cards/ea8.jpg");
  EXPECT_EQ(viewer->caption(), "QSL Image - Callsign: EA8/DL1ABC");
  ASSERT_TRUE(driver.close(*viewer));
  shell->UNREGISTERCHILD(*entry);
  xbase::forgetClass(Symbol("CALLINPUT"));
  xbase::forgetClass(Symbol("TESTQSOPAGE"));
}

TEST_F(QslImageViewerTest, AnImageTableThatCannotBeReadLeavesNoViewerBehind) {
  xbase::defineClass<EntryStandIn::Page>("TESTQSOPAGE")
      .inherits("WINDOW")
      .method("GET_CSAVECALL", [](EntryStandIn::Page&) { return Value("EA8/DL1ABC"); });
  auto entry = gui::create<EntryStandIn>(shell.get());
  xbase::defineClass<EntryStandIn>("CALLINPUT")
      .inherits("WINDOW")
      .access("GETTABPAGES", [](EntryStandIn& w) { return Value(w.pages); });
  shell->REGISTERCHILD(*entry);
  // The table is overwritten before the viewer opens. The registered entry supplies a callsign, so
  // opening has to read the table and runs into the damage.
  folder.write("QSLIMAGE.DBF", "not a table");
  // The expectation is set first because the error box appears during the menu choice itself.
  driver.expectMessageBox({gui::kErrorBoxTitle, "damaged table"});
  driver.chooseMenuItem(*shell, Symbol("_QSLIMAGE"));
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_TRUE(enabled("_QSLIMAGE"));
  EXPECT_EQ(QSLIMAGE::open(), nullptr);
  EXPECT_EQ(shell->COUNTWINDOWS(), 1);
  EXPECT_EQ(shell->GETCHILD(Symbol("QSLIMAGE")), nullptr);
  EXPECT_TRUE(radio::DISPLAYQSLIMAGE("EA8/DL1ABC"));
  shell->UNREGISTERCHILD(*entry);
  xbase::forgetClass(Symbol("CALLINPUT"));
  xbase::forgetClass(Symbol("TESTQSOPAGE"));
}

TEST_F(QslImageViewerTest, TheCardFillsTheWindowInEveryShapeAndAMissingFileDrawsNothing) {
  // The program folder holds the shipped resources.
  ASSERT_TRUE(std::filesystem::exists(folder / "velmarbg.bmp"));
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_QSLIMAGE")));
  QSLIMAGE* viewer = QSLIMAGE::open();
  ASSERT_TRUE(viewer);
  // Resizes the viewer, paints it into a recording canvas and returns the rectangles of the images
  // drawn, together with the drawing area's size after the resize.
  auto images = [&](gui::Size size) {
    viewer->setSize(size);
    gui::RecordingCanvas canvas(viewer->surface().size());
    viewer->surface().paintTo(canvas);
    std::vector<gui::Rect> out;
    for (const gui::Op* op : canvas.opsOf(gui::OpKind::kImage)) out.push_back(op->rect);
    return std::make_pair(out, viewer->surface().size());
  };
  // The shipped default picture is readable and stretched over the drawing area.
  for (gui::Size size : {gui::Size{400, 300}, gui::Size{700, 250}}) {
    const auto [drawn, area] = images(size);
    // One image has to cover the whole area at 400 by 300 and at 700 by 250, so the picture is
    // stretched and does not keep its proportions. The comparison uses the surface size, not the
    // window size that was asked for.
    EXPECT_EQ(drawn, (std::vector<gui::Rect>{{0, 0, area.width, area.height}}));
  }
  radio::DISPLAYQSLIMAGE("EA8/DL1ABC");  // /cards/ea8.jpg is not there
  // A record whose file is missing leaves the window without an image. The default picture is not
  // used in its place.
  EXPECT_TRUE(images({400, 300}).first.empty());
  ASSERT_TRUE(driver.close(*viewer));
}

TEST_F(QslImageViewerTest, TheCardIsFoundInTheFolderAsTheEditorStoresIt) {
  // The editor ends the folder with "\" (its picker and a typed folder); the index may spell the
  // file otherwise than the disk, as a table carried over from Windows does.
  std::filesystem::create_directory(folder / "QSL Cards");
  std::filesystem::copy_file(folder / "velmarbg.bmp", folder / "QSL Cards/ea8.jpg");
  {
    table::WorkArea area;
    area.use(folder / "QSLIMAGE.DBF", {}, {.shared = false});
    // The index is opened before the append so that the new K1ZZ record is entered in it and can
    // be found by callsign.
    area.setIndex(folder / "qslimage.cdx");
    area.append();
    area.fieldPut("CALLSIGN", xbase::Value("K1ZZ"));
    // The file on disk is ea8.jpg, so this record reaches it only if upper and lower case are
    // matched.
    area.fieldPut("FILENAME", xbase::Value("EA8.JPG"));
  }
  ASSERT_TRUE(driver.chooseMenuItem(*shell, Symbol("_QSLIMAGE")));
  QSLIMAGE* viewer = QSLIMAGE::open();
  ASSERT_TRUE(viewer);
  // The first call uses the fixture's record with ea8.jpg, the second the record added above with
  // EA8.JPG. Both lead to the same file.
  for (const char* call : {"EA8/DL1ABC", "K1ZZ"}) {
    SCOPED_TRACE(call);
    settings::definitions().DEF_QSLIMG_PATH = folder / "QSL Cards\\";
    radio::DISPLAYQSLIMAGE(call);
    gui::RecordingCanvas canvas(viewer->surface().size());
    viewer->surface().paintTo(canvas);
    // A path that could not be resolved would leave no image operation, as with a missing file.
    EXPECT_EQ(canvas.opsOf(gui::OpKind::kImage).size(), 1u);
  }
  ASSERT_TRUE(driver.close(*viewer));
}

}  // namespace
}  // namespace logbook
