// A data window of the system as the desktop shows it: labels and input fields on the form and
// on the pages of its tab control. Offscreen; with VELMAR_SCREENSHOT_DIR set, the picture is kept
// there as data_window.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <set>
#include <string>

#include "framework/controls/control_classes.h"
#include "framework/controls/slebackground.h"
#include "framework/dialogs/dialog_classes.h"
#include "framework/global_store.h"
#include "framework/windows/dtawindow.h"
#include "framework/windows/tabstandard.h"
#include "framework/windows/tabwindow.h"
#include "framework/windows/window_classes.h"
#include "platform/gui/classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/xbase/class_registry.h"

namespace framework {
namespace {

using xbase::Symbol;
using xbase::Value;

// Positions are in dialog units, as left, top, width, height. Each label starts 2 units below the
// top of its field (10 against 8, 26 against 24), which brings their text level. The names are
// what pageField looks controls up by, so the test and this table must agree.
constexpr gui::ControlSpec kStationControls[] = {
    {.className = "VXFIXEDTEXT",
     .name = "LBLCALL",
     .id = 100,
     .dlu = {8, 10, 50, 8},
     .caption = "Callsign:"},
    {.className = "SLEBACKGROUND",
     .name = "QSO_CALL_VAR",
     .id = 101,
     .dlu = {62, 8, 70, 12},
     .style = gui::WS_TABSTOP},
    {.className = "VXFIXEDTEXT",
     .name = "LBLNAME",
     .id = 102,
     .dlu = {8, 26, 50, 8},
     .caption = "Name:"},
    {.className = "SLEBACKGROUND",
     .name = "QSO_NAME_VAR",
     .id = 103,
     .dlu = {62, 24, 110, 12},
     .style = gui::WS_TABSTOP},
    {.className = "VXFIXEDTEXT",
     .name = "LBLQTH",
     .id = 104,
     .dlu = {8, 42, 50, 8},
     .caption = "QTH:"},
    {.className = "SLEBACKGROUND",
     .name = "QSO_QTH_VAR",
     .id = 105,
     .dlu = {62, 40, 110, 12},
     .style = gui::WS_TABSTOP},
    {.className = "VXFIXEDTEXT",
     .name = "LBLLOC",
     .id = 106,
     .dlu = {8, 58, 50, 8},
     .caption = "Locator:"},
    {.className = "SLEBACKGROUND",
     .name = "QSO_LOC_VAR",
     .id = 107,
     .dlu = {62, 56, 40, 12},
     .style = gui::WS_TABSTOP},
};
constexpr gui::LayoutSpec kStationPage{
    .name = "PageStation_vo", .dlu = {220, 80}, .controls = kStationControls};

// Ids start at 100 again: each layout is built on its own page window, and the test finds the
// controls by name.
constexpr gui::ControlSpec kQslControls[] = {
    {.className = "VXFIXEDTEXT",
     .name = "LBLVIA",
     .id = 100,
     .dlu = {8, 10, 50, 8},
     .caption = "QSL via:"},
    {.className = "SLEBACKGROUND",
     .name = "QSO_VIA_VAR",
     .id = 101,
     .dlu = {62, 8, 70, 12},
     .style = gui::WS_TABSTOP},
};
constexpr gui::LayoutSpec kQslPage{
    .name = "PageQsl_vo", .dlu = {220, 80}, .controls = kQslControls};

// The tab control comes last and fills the space below the fields: its right edge is 6 + 236 = 242
// of 248 units, its lower edge 28 + 104 = 132 of 138.
constexpr gui::ControlSpec kEntryControls[] = {
    {.className = "VXFIXEDTEXT",
     .name = "LBLDATE",
     .id = 100,
     .dlu = {8, 10, 40, 8},
     .caption = "Date:"},
    {.className = "SLEBACKGROUND",
     .name = "QSO_DATE_VAR",
     .id = 101,
     .dlu = {50, 8, 50, 12},
     .style = gui::WS_TABSTOP},
    {.className = "VXFIXEDTEXT",
     .name = "LBLTIME",
     .id = 102,
     .dlu = {110, 10, 30, 8},
     .caption = "Start:"},
    {.className = "SLEBACKGROUND",
     .name = "QSO_BZEIT_VAR",
     .id = 103,
     .dlu = {142, 8, 30, 12},
     .style = gui::WS_TABSTOP},
    {.className = "VXFIXEDTEXT",
     .name = "LBLEND",
     .id = 104,
     .dlu = {180, 10, 24, 8},
     .caption = "End:"},
    {.className = "SLEBACKGROUND",
     .name = "QSO_EZEIT_VAR",
     .id = 105,
     .dlu = {206, 8, 30, 12},
     .style = gui::WS_TABSTOP},
    {.className = "TABSTANDARD", .name = "QSOTABS", .id = 106, .dlu = {6, 28, 236, 104}},
};
constexpr gui::LayoutSpec kEntryLayout{
    .name = "QsoEntry_vo", .dlu = {248, 138}, .caption = "QSO entry", .controls = kEntryControls};

// One C++ class serves both registered pages; the name given at construction is what className
// reports, so the tab code can tell them apart by symbol.
class Page : public TABWINDOW {
 public:
  Page(gui::Window* owner, Symbol name, const gui::LayoutSpec* layout)
      : TABWINDOW(owner, layout), name_(name) {}
  Symbol className() const override { return name_; }

 private:
  Symbol name_;
};

class EntryWindow : public DTAWINDOW {
 public:
  EntryWindow() : DTAWINDOW(nullptr, &kEntryLayout) {}
  // The cast to a reference throws std::bad_cast if the control has another type, so a wrong table
  // entry fails the test at once.
  gui::TabControl& tabs() const {
    return dynamic_cast<gui::TabControl&>(*layout().control(Symbol("QSOTABS")));
  }
  gui::Edit& field(const char* name) const {
    return dynamic_cast<gui::Edit&>(*layout().control(Symbol(name)));
  }
};

// GETPAGESYM hands pages back as plain windows, so the page is cast to a DataWindow first to reach
// its layout.
gui::Edit& pageField(gui::Window* page, const char* name) {
  return dynamic_cast<gui::Edit&>(
      *dynamic_cast<gui::DataWindow&>(*page).layout().control(Symbol(name)));
}

// The input-field colours as the settings store them: white fields, light yellow with the focus.
void storeFieldColors() {
  auto brush = [](gui::Color c) { return Value(std::make_shared<gui::Brush>(c)); };
  auto color = [](gui::Color c) { return Value(std::make_shared<gui::ColorObject>(c)); };
  // Names ending in H take a brush and those ending in V a colour object, so the two helpers are
  // not interchangeable.
  SETGLOBAL(Symbol("BRUSHNOFOCUSH"), brush(gui::RGB(255, 255, 255)));
  SETGLOBAL(Symbol("BRUSHNOFOCUSV"), color(gui::RGB(0, 0, 0)));
  // The test's last colour check expects exactly this value in the focused field.
  SETGLOBAL(Symbol("BRUSHFOCUSH"), brush(gui::RGB(255, 255, 192)));
  SETGLOBAL(Symbol("BRUSHFOCUSV"), color(gui::RGB(0, 0, 128)));
  SETGLOBAL(Symbol("BRUSHCLOCKH"), brush(gui::RGB(224, 240, 255)));
  SETGLOBAL(Symbol("BRUSHCLOCKV"), color(gui::RGB(0, 0, 0)));
  SETGLOBAL(Symbol("BRUSHDISABLEDH"), brush(gui::RGB(207, 207, 207)));
  SETGLOBAL(Symbol("BRUSHDISABLEDV"), color(gui::RGB(0, 0, 0)));
}

// Looks at every second pixel in both directions, about a quarter of the image: 9 x 5 pixels give
// 5 x 3 = 15 samples.
int colourCount(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
  return int(colours.size());
}

class DataWindowScreenTest : public ::testing::Test {
 protected:
  // Runs before any fixture object exists, and so before the screen_ member starts Qt, which reads
  // the platform name at that moment.
  static void SetUpTestSuite() { qputenv("QT_QPA_PLATFORM", "offscreen"); }
  // The members, screen_ among them, are already built when this body runs.
  DataWindowScreenTest() {
    gui::registerClasses();
    registerWindowClasses();
    registerControlClasses();
    registerDialogClasses();
    // The registered name, the symbol given to Page and the one the test passes to XADDTABPAGES
    // must be the same. PAGENOTES gets no such definition; the test only disables its tab.
    xbase::defineClass<Page>("PAGESTATION").inherits("TABWINDOW").factory([](gui::Window* o, int) {
      return gui::create<Page>(o, Symbol("PAGESTATION"), &kStationPage).get();
    });
    xbase::defineClass<Page>("PAGEQSL").inherits("TABWINDOW").factory([](gui::Window* o, int) {
      return gui::create<Page>(o, Symbol("PAGEQSL"), &kQslPage).get();
    });
    storeFieldColors();
    SLEBACKGROUND::setEndTimeAutoSource([] { return true; });
  }
  // This body runs before the members are destroyed, so the windows close while screen_ is still
  // alive. The global store is emptied last, after the windows that may use its brushes and
  // colours are gone.
  ~DataWindowScreenTest() override {
    gui::destroyAllWindows();
    gui::processPending();
    SLEBACKGROUND::setEndTimeAutoSource(nullptr);
    AXITGLOBAL();
  }

  // Declaration order matters: screen_ takes argc_ and argv_, so they come first and outlive it.
  os::testing::ScratchFolder scratch_;
  int argc_ = 1;
  char* argv_[1] = {nullptr};
  gui::qt::Screen screen_{argc_, argv_};
};

TEST_F(DataWindowScreenTest, DataWindowWithTabsLabelsAndFieldsRendersToAPicture) {
  auto window = gui::create<EntryWindow>();
  window->XADDTABPAGES(window->tabs(), xbase::Array{xbase::Array{Symbol("PAGESTATION"), "Station"},
                                                    xbase::Array{Symbol("PAGEQSL"), "QSL"},
                                                    xbase::Array{Symbol("PAGENOTES"), "Notes"}});
  // DISABLE and GETPAGESYM are called on TABSTANDARD, whereas tabs() returns the general
  // TabControl type.
  auto& tabs = dynamic_cast<TABSTANDARD&>(window->tabs());
  tabs.DISABLE(Value(Symbol("PAGENOTES")));
  window->field("QSO_DATE_VAR").setText("17.12.2026");
  window->field("QSO_BZEIT_VAR").setText("0411");
  window->field("QSO_EZEIT_VAR").setText("0415");
  gui::Window* station = tabs.GETPAGESYM(Symbol("PAGESTATION"));
  // An assertion and not an expectation, since pageField dereferences the pointer below.
  ASSERT_NE(station, nullptr);
  pageField(station, "QSO_CALL_VAR").setText("DL1ABC");
  pageField(station, "QSO_NAME_VAR").setText("Hans");
  pageField(station, "QSO_QTH_VAR").setText("Hamburg");
  pageField(station, "QSO_LOC_VAR").setText("JO43XM");
  // Moves the window but keeps the size it got from its layout.
  window->setRect({40, 40, window->size().width, window->size().height});
  window->show(gui::SW_SHOWNORMAL);
  // The focus is set after show and before the events are processed, so that the picture has the
  // field in its focus colour.
  pageField(station, "QSO_NAME_VAR").setFocus();
  screen_.processEvents();

  const std::string path = scratch_ / "data_window.png";
  ASSERT_TRUE(screen_.grab(*window, path));
  QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(window->rect().width, window->rect().height));
  // A blank or single-coloured window would yield only a few colours; labels, fields, tabs and
  // smoothed text yield more.
  EXPECT_GT(colourCount(image), 20);
  // The field with the focus shows its colour on the screen too.
  const gui::Rect name = pageField(station, "QSO_NAME_VAR").screenRect();
  const gui::Rect form = window->screenRect();
  // Both rectangles are in screen coordinates, so subtracting the form's corner gives image
  // coordinates. With the form at left 40 and a field at left 100 and 150 wide, x is 100 - 40 +
  // 150 - 4 = 206. The point lies 4 pixels inside the right edge at half height, clear of the
  // short text "Hans" at the left.
  const QColor inside = image.pixelColor(name.left - form.left + name.width - 4,
                                         name.top - form.top + name.height / 2);
  EXPECT_EQ(inside, QColor(255, 255, 192));
  gui::qt::testing::keepScreenshot(image, "data_window.png");
}

}  // namespace
}  // namespace framework
