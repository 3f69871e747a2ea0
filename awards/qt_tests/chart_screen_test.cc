// The QSO chart selection window and its band chart, as columns and as a pie, as the desktop
// shows them, offscreen, over a small log; with VELMAR_SCREENSHOT_DIR set the pictures are kept
// there as qso-statistics.png, qso-chart-columns.png and qso-chart-pie.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <set>

#include "awards/statistics/statistics_classes.h"
#include "awards/statistics/velgraphsel.h"
#include "browse/qt_tests/screen_fixture.h"
#include "data/log_convert.h"
#include "data/log_location.h"
#include "platform/gui/buttons.h"
#include "platform/gui/listbox.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/settings.h"
#include "radio/bands.h"

namespace awards::statistics {
namespace {

using xbase::Value;

class ChartScreenTest : public browse::testing::ScreenTest {
 protected:
  ChartScreenTest() {
    registerStatisticsClasses();
    radio::velBands().CREATEBANDSARRAY();
    data::setLogLocation(folder.str() + "/", "CHARTSHOTS");
    data::setQsoDates(xbase::Date::fromYmd(2024, 1, 6), xbase::Date::fromYmd(2024, 12, 28));
    const std::string path = data::logTablePath();
    EXPECT_TRUE(table::createTable(path, data::currentLogLayout()));
    table::WorkArea log;
    log.use(path, {}, {.shared = false});
    // A year of QSOs, more on the busy bands.
    const int bands[] = {160, 80, 40, 30, 20, 17, 15, 12, 10, 6, 2};
    const int weights[] = {3, 9, 14, 4, 22, 6, 11, 2, 8, 3, 5};
    for (int b = 0; b < 11; ++b)
      for (int k = 0; k < weights[b]; ++k) {
        log.append();
        log.fieldPut("CALLSIGN", Value("DL1ABC"));
        log.fieldPut("DATUM", Value(xbase::Date::fromYmd(2024, 1, 6) + (k * 37 + b * 11) % 350));
        log.fieldPut("BAND", Value(bands[b]));
        log.fieldPut("MODE", Value(k % 3 ? "SSB" : "CW"));
      }
    log.commit();
  }
  ~ChartScreenTest() override { data::setQsoDates({}, {}); }

  xbase::DateFormatGuard dates_{"DD.MM.YYYY"};
};

TEST_F(ChartScreenTest, TheSelectionWindowAndTheBandChart) {
  auto w = gui::create<VELGRAPHSEL>(nullptr);
  dynamic_cast<gui::RadioButton*>(w->control("BANDSTATRB"))->press();
  // The bands of the log rather than all thirty of the standard table.
  auto* list = dynamic_cast<gui::ListBox*>(w->control("GRAPHSELBANDBOX"));
  const std::set<std::string> used = {"160m", "80m", "40m", "30m", "20m", "17m",
                                      "15m",  "12m", "10m", "6m",  "2m"};
  for (int i = 1; i < list->itemCount(); ++i)
    if (used.count(list->itemText(i))) list->selectItem(i);
  list->deselectItem(0);
  QImage selection = shoot(*w, "qso-statistics.png");
  EXPECT_FALSE(selection.isNull());
  w->GRAPHSELSTARTPB();
  ASSERT_NE(w->chartWindow(), nullptr);
  GRAPHWINDOW& chart = *w->chartWindow();
  QImage columns = shoot(chart, "qso-chart-columns.png");
  ASSERT_FALSE(columns.isNull());
  chart._VELGRAPHPIE();
  QImage pie = shoot(chart, "qso-chart-pie.png");
  EXPECT_FALSE(pie.isNull());
}

}  // namespace
}  // namespace awards::statistics
