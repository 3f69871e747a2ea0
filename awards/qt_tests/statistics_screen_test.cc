// The numeric statistics dialog as the desktop shows it, offscreen, after a run over a small log
// with all five categories; with VELMAR_SCREENSHOT_DIR set the picture is kept there as
// qso-number-statistics.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>

#include "awards/statistics/statistics_classes.h"
#include "awards/statistics/velnumberstat.h"
#include "browse/qt_tests/screen_fixture.h"
#include "data/log_convert.h"
#include "data/log_location.h"
#include "platform/gui/buttons.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "radio/bands.h"

namespace awards::statistics {
namespace {

using xbase::Value;

struct Row {
  const char *call, *band, *eqsl, *locator, *dok, *dxcc;
};

// Eight QSOs with seven different calls, as DL1ABC appears on both 20 and 40. The test expects
// that 7 in VELSTATCSWKD, so a row with a new call raises it. Only the DL rows carry a DOK.
constexpr Row kLog[] = {
    {"DL1ABC", "20", "R", "JO62QM", "D01", "DL"}, {"DL1ABC", "40", "N", "JO62QM", "D01", "DL"},
    {"DK2AB", "80", "E", "JO41AB", "A01", "DL"},  {"F5AA", "20", "J", "JN35CD", "", "F"},
    {"OH2BH", "15", "R", "KP20LE", "", "OH"},     {"K1ZZ", "20", "Y", "FN42AA", "", "K"},
    {"DL5XY", "2", "N", "JO31AB", "L11", "DL"},   {"DL6ZZ", "2", "R", "JO31CD", "L11", "DL"},
};

class StatisticsScreenTest : public browse::testing::ScreenTest {
 protected:
  StatisticsScreenTest() {
    registerStatisticsClasses();
    radio::velBands().CREATEBANDSARRAY();
    data::setLogLocation(folder.str() + "/", "STATSHOTS");
    data::setQsoDates(xbase::Date::fromYmd(2024, 3, 12), xbase::Date::fromYmd(2024, 4, 18));
    const std::string path = data::logTablePath();
    EXPECT_TRUE(table::createTable(path, data::currentLogLayout()));
    table::WorkArea log;
    log.use(path, {}, {.shared = false});
    for (const Row& r : kLog) {
      log.append();
      log.fieldPut("CALLSIGN", Value(r.call));
      // The rows hold the band as text, while the field is numeric: VAL turns "20" into 20.
      log.fieldPut("BAND", Value(xbase::VAL(r.band)));
      log.fieldPut("EQSL", Value(r.eqsl));
      log.fieldPut("LOCATOR", Value(r.locator));
      log.fieldPut("DOK", Value(r.dok));
      log.fieldPut("DXCC", Value(r.dxcc));
      log.fieldPut("MODE", Value("SSB"));
    }
    // Writes the records out before the dialog counts them.
    log.commit();
  }
  // The QSO date range is global, so it is emptied again for the tests that follow.
  ~StatisticsScreenTest() override { data::setQsoDates({}, {}); }
};

TEST_F(StatisticsScreenTest, TheDialogAfterARunOverAllFiveCategories) {
  auto d = gui::create<VELNUMBERSTAT>(nullptr);
  // All categories are selected before the start. In the other order the run would not cover the
  // five of them.
  d->VELSTATSELALLPB();
  d->VELSTATSTARTPB();
  EXPECT_EQ(d->control("VELSTATCSWKD")->caption(), "7");
  // Taken after the run, so that the picture shows the counted numbers and not the empty dialog.
  QImage image = shoot(*d, "qso-number-statistics.png");
  EXPECT_FALSE(image.isNull());
}

}  // namespace
}  // namespace awards::statistics
