// The DXCC summary (bands with counts only), the DOK summary and the DXCC matrix dialog as the
// desktop shows them, offscreen, over a small log; with VELMAR_SCREENSHOT_DIR set the pictures
// are kept there as dxcc-summary.png, dok-summary.png and dxcc-matrix.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>

#include "awards/summaries/doksum.h"
#include "awards/summaries/dxccsum.h"
#include "awards/summaries/matrix_dialogs.h"
#include "awards/summaries/summary_classes.h"
#include "browse/qt_tests/screen_fixture.h"
#include "data/log_convert.h"
#include "data/log_location.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "radio/bands.h"

namespace awards::summaries {
namespace {

using xbase::Value;

struct Row {
  const char *call, *band, *eqsl, *dok, *dxcc, *mode;
};

// The log holds five countries: DL, F, OH, K and Y2. DL and OH have a QSO with card R. Four
// different DOKs occur, D01 and L11 twice each, and the rows outside DL leave the DOK empty.
constexpr Row kLog[] = {
    {"DL1ABC", "20", "R", "D01", "DL", "SSB"}, {"DL1ABC", "40", "N", "D01", "DL", "CW"},
    {"DK2AB", "80", "E", "A01", "DL", "SSB"},  {"DJ3CD", "80", "N", "A02", "DL", "FM"},
    {"F5AA", "20", "J", "", "F", "CW"},        {"OH2BH", "15", "R", "", "OH", "RTTY"},
    {"K1ZZ", "20", "Y", "", "K", "SSB"},       {"DL5XY", "2", "N", "L11", "DL", "FM"},
    {"DL6ZZ", "2", "R", "L11", "DL", "SSB"},   {"Y21AA", "40", "E", "", "Y2", "CW"},
};

class SummaryScreenTest : public browse::testing::ScreenTest {
 protected:
  SummaryScreenTest() {
    registerSummaryClasses();
    radio::velBands().CREATEBANDSARRAY();
    data::setLogLocation(folder.str() + "/", "SUMSHOTS");
    data::setQsoDates(xbase::Date::fromYmd(2024, 3, 12), xbase::Date::fromYmd(2024, 4, 18));
    const std::string path = data::logTablePath();
    EXPECT_TRUE(table::createTable(path, data::currentLogLayout()));
    table::WorkArea log;
    log.use(path, {}, {.shared = false});
    for (const Row& r : kLog) {
      log.append();
      log.fieldPut("CALLSIGN", Value(r.call));
      // The band is text in the rows and a number in the table, so "80" is stored as 80.
      log.fieldPut("BAND", Value(xbase::VAL(r.band)));
      log.fieldPut("EQSL", Value(r.eqsl));
      log.fieldPut("DOK", Value(r.dok));
      log.fieldPut("DXCC", Value(r.dxcc));
      log.fieldPut("MODE", Value(r.mode));
      log.fieldPut("QTHREF", Value("1"));
    }
    // Writes the log out before the dialogs evaluate it.
    log.commit();
    // The list of existing DOKs is a table of its own beside the log. The DOK summary needs it to
    // know of DOKs that were never worked.
    EXPECT_TRUE(table::createTable(folder / "dok.dbf", {{"DOK", 'C', 12, 0},
                                                        {"DOK_NAME", 'C', 50, 0},
                                                        {"DXCC", 'C', 5, 0},
                                                        {"DISTRICT", 'C', 3, 0},
                                                        {"FLAGS", 'C', 3, 0}}));
    table::WorkArea dok;
    dok.use(folder / "dok.dbf", {}, {.shared = false});
    // The four DOKs of the log plus P01, which has no QSO.
    for (const char* code : {"A01", "A02", "D01", "L11", "P01"}) {
      dok.append();
      dok.fieldPut("DOK", Value(code));
      dok.fieldPut("DXCC", Value("DL"));
    }
  }
  // Empties the global QSO date range, which would otherwise stay set for later tests.
  ~SummaryScreenTest() override { data::setQsoDates({}, {}); }
};

TEST_F(SummaryScreenTest, TheDxccSummaryWithTheFilterOn) {
  auto d = gui::create<DXCCSUM>(nullptr);
  d->FILTERONPB();
  // The value is read after the filter is switched on, so hiding bands without counts must not
  // disturb the mixed total.
  EXPECT_EQ(d->control("DXCCMODEMIXEDACTC")->caption(), "2");
  QImage image = shoot(*d, "dxcc-summary.png");
  // A blank or barely drawn window yields only a few colours, so more than four shows that the
  // dialog really painted its contents.
  EXPECT_GT(gui::qt::testing::sampledColours(image), 4u);
}

TEST_F(SummaryScreenTest, TheDokSummary) {
  auto d = gui::create<DOKSUM>(nullptr);
  // The five are the rows of dok.dbf. The log alone would give four, since P01 appears only in the
  // list.
  EXPECT_EQ(d->control("TOTALDOKS")->caption(), "Total DOKs/OKs: 5");
  QImage image = shoot(*d, "dok-summary.png");
  EXPECT_GT(gui::qt::testing::sampledColours(image), 4u);
}

// No number is checked here: the test shows that the dialog can be created over this log and
// paints more than a plain background.
TEST_F(SummaryScreenTest, TheDxccMatrixDialog) {
  auto d = gui::create<VELDXCCLIST>(nullptr);
  QImage image = shoot(*d, "dxcc-matrix.png");
  EXPECT_GT(gui::qt::testing::sampledColours(image), 4u);
}

}  // namespace
}  // namespace awards::summaries
