// The locator map of a small log over EUROPA, the beam map over WORLD and the "Europa Stat."
// dialog as the desktop shows them, offscreen, drawn by the map program of our own; with
// VELMAR_SCREENSHOT_DIR set the pictures are kept there (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>

#include "awards/maps/dlgscrollbar.h"
#include "awards/maps/euroloc_display.h"
#include "awards/maps/europastat.h"
#include "awards/maps/map_classes.h"
#include "awards/maps/program/map_program.h"
#include "browse/qt_tests/screen_fixture.h"
#include "data/log_convert.h"
#include "data/log_location.h"
#include "platform/gui/buttons.h"
#include "platform/gui/listbox.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/settings.h"
#include "radio/bands.h"
#include "radio/locator.h"
#include "settings/settings.h"
#include "settings/settings_colours.h"

namespace awards::maps {
namespace {

using xbase::Value;

struct Row {
  const char *locator, *eqsl;
};

// Squares count by their first four characters, so the sixteen rows give fourteen squares. JO62
// and JO31 occur twice, once with R and once with N, in opposite order, and count as confirmed
// either way. With JO41, KP20, KN09, JO01 and IO63 that makes seven confirmed. JN35 has card J and
// belongs to the seven that are only worked.
constexpr Row kLog[] = {{"JO62QM", "R"}, {"JO62AB", "N"}, {"JO41AB", "E"}, {"JN35CD", "J"},
                        {"KP20LE", "R"}, {"JO31AB", "N"}, {"JO31CD", "R"}, {"IO91WM", "N"},
                        {"JN58TD", "N"}, {"KN09AA", "E"}, {"IN80DJ", "N"}, {"JO01AA", "R"},
                        {"KO85TS", "N"}, {"JP50AA", "N"}, {"IO63AB", "E"}, {"JN45AA", "N"}};

class MapsScreenTest : public browse::testing::ScreenTest {
 protected:
  MapsScreenTest() {
    registerMapClasses();
    radio::velBands().CREATEBANDSARRAY();
    settings::VEL_DEFINITIONS& d = settings::definitions();
    // Copied before initialMapValues and the assignments below overwrite the global settings. The
    // destructor writes this copy back.
    saved_ = d;
    settings::initialMapValues(d);
    d.DEF_EL_CFMD = 55;
    d.DEF_EL_WRKD = 10;
    d.DEF_EL_QCLR = 0x000000C0;
    d.DEF_EL_WIDTH = 2;
    d.DEF_EIGLG = 11.5;
    d.DEF_EIGBR = 48.1;
    data::setLogLocation(folder.str() + "/", "MAPSHOTS");
    // The range has to enclose 1 June 2024, the date given to each record below.
    data::setQsoDates(xbase::Date::fromYmd(2024, 1, 2), xbase::Date::fromYmd(2024, 12, 18));
    const std::string path = data::logTablePath();
    EXPECT_TRUE(table::createTable(path, data::currentLogLayout()));
    table::WorkArea log;
    log.use(path, {}, {.shared = false});
    for (const Row& r : kLog) {
      log.append();
      log.fieldPut("CALLSIGN", Value("DL1ABC"));
      log.fieldPut("BAND", Value(20.0));
      log.fieldPut("DATUM", Value(xbase::Date::fromYmd(2024, 6, 1)));
      log.fieldPut("EQSL", Value(r.eqsl));
      log.fieldPut("LOCATOR", Value(r.locator));
      log.fieldPut("MODE", Value("SSB"));
      log.fieldPut("QTHREF", Value("1"));
    }
    // Writes the records out before a test lets a dialog read the table.
    log.commit();
  }
  ~MapsScreenTest() override {
    data::setQsoDates({}, {});
    settings::definitions() = saved_;
  }

  // A member rather than a local, so the date format is set before the constructor body runs and
  // holds until the fixture is destroyed.
  xbase::DateFormatGuard dates_{"DD.MM.YYYY"};
  settings::VEL_DEFINITIONS saved_;
};

TEST_F(MapsScreenTest, TheLocatorMapOfALogOverEuropa) {
  auto d = gui::create<EUROPASTATSELECT>(nullptr);
  for (const char* name : {"ELBANDLB", "ELMODELB"}) {
    auto* list = dynamic_cast<gui::ListBox*>(d->control(name));
    list->selectItem(0);
    // The handler is called as well as the item selected, so the dialog takes note of the choice
    // as it would after a click.
    d->listBoxSelect(*list);
  }
  dynamic_cast<gui::Button*>(d->control("ELLOCATORCOUNTCB"))->setCheckState(gui::BST_CHECKED);
  // The picture is taken before the start button is pressed, with the two choices and the check
  // mark in place.
  EXPECT_FALSE(shoot(*d, "europa-stat.png").isNull());
  d->ELSTARTPB();
  // The map belongs to the map program and not to the dialog, so it is fetched from there. It is
  // null when nothing was drawn.
  program::VELMAPWINDOW* map = program::mapWindow();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->document().caption(), "Confirmed Locators: 7, Worked Locators: 7");
  map->setRect({20, 20, 900, 760});
  EXPECT_FALSE(shoot(*map, "locator-map.png").isNull());
}

TEST_F(MapsScreenTest, TheBeamMapOverTheWorld) {
  // Each pair is longitude, then latitude, with east and north positive: {151.2, -33.9} lies at
  // 151.2 east, 33.9 south. MAKE_LOC takes them in the same order.
  const std::pair<double, double> places[] = {{151.2, -33.9}, {-73.9, 40.7},  {139.7, 35.7},
                                              {28.0, -26.2},  {-43.2, -22.9}, {-149.9, 61.2},
                                              {77.2, 28.6},   {103.8, 1.4},   {-34.9, -8.1}};
  std::vector<BeamTarget> targets;
  for (const auto& [lon, lat] : places) targets.push_back({radio::MAKE_LOC(lon, lat), lon, lat});
  {
    // GETREADY has to succeed before anything is drawn. The display ends with this block, and the
    // map window it drew in is examined afterwards.
    EUROLOCDISPLAY display(nullptr, nullptr);
    ASSERT_TRUE(display.GETREADY());
    EXPECT_TRUE(display.drawBeams(targets, {-180, -90, 180, 90}, false, true, "1"));
    display.DESTROYVM();
  }
  program::VELMAPWINDOW* map = program::mapWindow();
  ASSERT_NE(map, nullptr);
  map->setRect({20, 20, 1000, 560});
  EXPECT_FALSE(shoot(*map, "beam-map.png").isNull());
}

// The map settings' colour dialog opened on the confirmed squares' colour.
class ConfirmedColourDialog : public DLGSCROLLBAR {
 public:
  explicit ConfirmedColourDialog(gui::Window* owner) : DLGSCROLLBAR(owner) {
    const std::uint32_t c = settings::definitions().DEF_EL_CCLR;
    // The stored colour keeps red in the lowest byte, then green, then blue. 0x00A300FF therefore
    // gives 255, 0 and 163.
    setStartColour(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
  }
};

TEST_F(MapsScreenTest, TheColourDialog) {
  auto d = gui::create<ConfirmedColourDialog>(nullptr);
  // The fixture leaves DEF_EL_CCLR as initialMapValues set it, so this also pins the default
  // colour of confirmed squares.
  EXPECT_EQ(d->colour(), (DLGSCROLLBAR::Rgb{255, 0, 163}));
  EXPECT_FALSE(shoot(*d, "map-colour-dialog.png").isNull());
}

}  // namespace
}  // namespace awards::maps
