// The card pictures of the incoming window: the button opens the viewer and shows the card, an
// open viewer follows the QSOs (the background once for QSOs without a card), a closed viewer
// stays closed.
#include "framework/grid/brwbbrowser.h"
#include "framework/windows/dtawindow.h"
#include "platform/gui/test/driver.h"
#include "platform/table/create.h"
#include "platform/xbase/class_registry.h"
#include "qsl/qsl_eingang.h"
#include "qsl/tests/qsl_fixture.h"
#include "radio/qsl_image.h"

namespace qsl {
namespace {

using xbase::Symbol;
using xbase::Value;

class Viewer : public framework::DTAWINDOW, public radio::QslImageDisplay {
 public:
  explicit Viewer(gui::Window* owner) : DTAWINDOW(owner) {}
  Symbol className() const override { return Symbol("QSLIMAGE"); }
  void SETFILENAME(const std::string& file) override { files.push_back(file); }
  void setCaption(const std::string& caption) override { gui::Window::setCaption(caption); }
  std::vector<std::string> files;
};

class CardImageTest : public testing::QslTest {
 protected:
  void SetUp() override {
    QslTest::SetUp();
    settings::definitions().DEF_QSLIMG_PATH = "/cards/  ";
    xbase::defineClass<Viewer>("QSLIMAGE").inherits("DTAWINDOW").factory([](gui::Window* owner) {
      return gui::create<Viewer>(owner).get();
    });
    radio::setQslImageWindowFinder([this]() -> radio::QslImageDisplay* { return viewer(); });
    ASSERT_TRUE(table::createTable(folder / "QSLIMAGE.DBF",
                                   {{"CALLSIGN", 'C', 26, 0}, {"FILENAME", 'C', 100, 0}}));
    table::WorkArea area;
    area.use(folder / "QSLIMAGE.DBF", {}, {.shared = false});
    for (auto [call, file] : {std::pair{"DL1ABC", "dl1abc.jpg"}, {"EA8-DL1ABC", "ea8.png"}}) {
      area.append();
      area.fieldPut("CALLSIGN", Value(call));
      area.fieldPut("FILENAME", Value(file));
    }
    ASSERT_EQ(table::createOrder(area, folder / "qslimage.cdx", {"CALLSIGN", "CALLSIGN"}),
              table::CreateResult::kOk);
  }
  void TearDown() override {
    radio::setQslImageWindowFinder({});
    gui::destroyAllWindows();
    xbase::forgetClass(Symbol("QSLIMAGE"));
    QslTest::TearDown();
  }
  Viewer* viewer() { return dynamic_cast<Viewer*>(shell->GETCHILD(Symbol("QSLIMAGE"))); }
  // The grid moves one row down, as the Down key does.
  void down(QSL_EINGANG& w) {
    w.pageGrid()->setFocus();
    ASSERT_TRUE(driver.pressKey(gui::VK_DOWN));
  }
};

TEST_F(CardImageTest, TheButtonOpensTheViewerWhichThenFollowsTheQsos) {
  setQslImageBackgroundShown(false);
  choose("_QSLEINGANG");
  auto* w = dynamic_cast<QSL_EINGANG*>(shell->CURRENTCHILD());
  ASSERT_TRUE(w && w->imageTableOpen());
  gui::Window* button = gui::test::Driver::findChild(*w, Symbol("QSLIMGPB"));
  down(*w);  // EA8/DL1ABC: a card, but no viewer is open
  EXPECT_EQ(viewer(), nullptr);
  EXPECT_TRUE(button->isEnabled());
  ASSERT_TRUE(driver.click(*button, {3, 3}));
  ASSERT_TRUE(viewer());
  EXPECT_EQ(viewer()->files.back(), "/cards/ea8.png");
  EXPECT_EQ(viewer()->caption(), "QSL Image - Callsign: EA8-DL1ABC");
  down(*w);  // EA8/DL1ABC is followed by DL1XYZ: no card, the background once
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(viewer()->files.back(), folder / "velmarbg.bmp");
  EXPECT_EQ(viewer()->caption(), "QSL Image");
  const std::size_t shown = viewer()->files.size();
  down(*w);  // F5AA/P: still no card, nothing reloaded
  EXPECT_EQ(viewer()->files.size(), shown);
  ASSERT_TRUE(w->pageGrid()->goToRecord(5));
  w->pageGrid()->setFocus();
  ASSERT_TRUE(driver.pressKey(gui::VK_UP));  // DL1ABC: its card, the key with "/" again
  EXPECT_EQ(viewer()->files.back(), "/cards/dl1abc.jpg");
  EXPECT_EQ(viewer()->caption(), "QSL Image - Callsign: DL1ABC");
  // A closed viewer is opened only by the button.
  viewer()->destroy();
  down(*w);
  EXPECT_EQ(viewer(), nullptr);
}

}  // namespace
}  // namespace qsl
