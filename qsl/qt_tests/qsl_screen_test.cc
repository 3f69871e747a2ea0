// The QSL windows as the desktop shows them, offscreen, on a small log: the incoming window's
// grid and form pages, the outgoing window and the statistics; with VELMAR_SCREENSHOT_DIR set the
// pictures are kept there as qsl-incoming.png, qsl-form.png, qsl-outgoing.png and
// qsl-statistics.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <string>

#include "browse/colour_classes.h"
#include "browse/qt_tests/screen_fixture.h"
#include "data/log_convert.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "framework/windows/tabstandard.h"
#include "platform/gui/qt/testing/text_fit.h"
#include "platform/lang/texts.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/settings.h"
#include "qsl/qsl_classes.h"
#include "qsl/qsl_eingang.h"
#include "qsl/qsl_selectall.h"
#include "qsl/qsl_statistik.h"

namespace qsl {
namespace {

using xbase::Value;

// One QSO as plain text. kLog fills it by position, so a member added or moved here shifts the
// values in the rows. makeLog stores the members as they stand, except the date, which goes
// through STOD.
struct Row {
  const char *call, *date, *start, *mode, *freq, *gqsl, *eqsl, *sqsl, *name, *qth, *dxcc;
};

// Eight rows from 12 March to 18 April 2024, with "M" in sqsl on three of them (DL1ABC, F5AA,
// EA8AK). The tests below repeat these figures: the statistics expect "8", and the incoming window
// gets a mark count of 3.
constexpr Row kLog[] = {
    {"DL1ABC", "20240312", "18:02", "SSB", "14.195", "J", "E", "M", "Hans", "Berlin", "DL"},
    {"K1ZZ", "20240313", "21:40", "CW", "7.012", "A", "J", " ", "Bob", "Boston", "K"},
    {"F5AA", "20240315", "06:55", "FT8", "10.136", "J", "J", "M", "Pierre", "Lyon", "F"},
    {"OH2BH", "20240320", "12:10", "CW", "21.025", "N", "R", " ", "Martti", "Espoo", "OH"},
    {"VK9XX", "20240402", "07:33", "SSB", "14.260", "Y", "Y", " ", "Tom", "Christmas I.", "VK9X"},
    {"EA8AK", "20240405", "19:20", "RTTY", "14.085", "J", "J", "M", "Juan", "Tenerife", "EA8"},
    {"DK2AB", "20240411", "10:05", "SSB", "3.745", "A", "E", " ", "Karl", "Kassel", "DL"},
    {"JA1XYZ", "20240418", "09:45", "FT8", "28.074", "S", "N", " ", "Taro", "Tokyo", "JA"},
};

// Counts distinct colours on every second pixel of every second line, about a quarter of the
// picture. An image without pixels gives 0.
int colourCount(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
  return int(colours.size());
}

class QslScreenTest : public browse::testing::ScreenTest {
 protected:
  // The log is built before a test body opens a window. The location has to be set before makeLog,
  // which takes its path from data::logTablePath(). The building stays in a void method because
  // the ASSERT_ macros can't be used in a constructor.
  QslScreenTest() {
    browse::registerBrowseColourClasses();
    registerQslClasses();
    data::setLogLocation(folder.str() + "/", "QSLSHOTS");
    makeLog();
  }

  void makeLog() {
    const std::string path = data::logTablePath();
    ASSERT_TRUE(table::createTable(path, data::currentLogLayout()));
    table::WorkArea log;
    log.use(path, {}, {.shared = false});
    double n = 0;
    for (const Row& r : kLog) {
      log.append();
      log.fieldPut("CALLSIGN", Value(r.call));
      log.fieldPut("DATUM", Value(xbase::STOD(r.date)));
      log.fieldPut("AZEIT", Value(r.start));
      log.fieldPut("MODE", Value(r.mode));
      log.fieldPut("FREQ", Value(r.freq));
      log.fieldPut("GQSL", Value(r.gqsl));
      log.fieldPut("EQSL", Value(r.eqsl));
      log.fieldPut("SQSL", Value(r.sqsl));
      log.fieldPut("OP_NAME", Value(r.name));
      log.fieldPut("ORT", Value(r.qth));
      log.fieldPut("DXCC", Value(r.dxcc));
      log.fieldPut("QSONBR", Value(++n));
    }
    // The key sorts by callsign, then by day as YYYYMMDD, then by time, so the order differs from
    // kLog: DK2AB comes first although it is the seventh row.
    ASSERT_EQ(table::createOrder(log, {}, table::OrderSpec("log1", "CALLSIGN+DTOS(DATUM)+AZEIT")),
              table::CreateResult::kOk);
    log.commit();
  }

  // Nine sampled colours are the least that passes, so a blank or plainly filled window fails.
  // EXPECT_ is used because ASSERT_ can't return from a method that gives back a value.
  QImage shootQsl(gui::Window& w, const char* name) {
    QImage image = shoot(w, name);
    EXPECT_FALSE(image.isNull());
    EXPECT_GT(colourCount(image), 8);
    return image;
  }
};

TEST_F(QslScreenTest, TheIncomingWindowOnItsGridAndItsFormPage) {
  auto w = gui::create<QSL_EINGANG>(nullptr);
  w->setSize({960, 620});
  w->server()->goTop();
  // The count is set by hand to match the three "M" rows, and writeCaption then brings it into the
  // caption before the picture is taken.
  w->SETMARKEDQSO(3);
  w->writeCaption();
  shootQsl(*w, "qsl-incoming.png");
  auto* tabs = dynamic_cast<framework::TABSTANDARD*>(w->tabControl());
  ASSERT_TRUE(tabs);
  tabs->SELECTTAB(xbase::Symbol("TABQSLEINGANGFORM"));
  shootQsl(*w, "qsl-form.png");
  // Every caption of the form ("QSL out:" among them) fits its control at the desktop's font.
  gui::Window* form = tabs->GETPAGESYM(xbase::Symbol("TABQSLEINGANGFORM"));
  ASSERT_NE(form, nullptr);
  for (const gui::qt::testing::CutText& c : gui::qt::testing::cutTexts(screen, *form))
    ADD_FAILURE() << c;
}

// The card states read in full in either language.
TEST_F(QslScreenTest, TheCardStatesFitTheirButtonsInBothLanguages) {
  // The language library is loaded before the window is created, so that the new window takes its
  // texts from it. A cut text counts as a failure here just for controls whose names begin with
  // QSLIN or QSLOUT.
  for (const char* library : {"VELMARUK.DLL", "VELMARGE.DLL"}) {
    SCOPED_TRACE(library);
    ASSERT_TRUE(lang::load(folder / library));
    auto w = gui::create<QSL_EINGANG>(nullptr);
    w->setSize({960, 620});
    shoot(*w, "qsl-card-states.png");
    for (const gui::qt::testing::CutText& c : gui::qt::testing::cutTexts(screen, *w))
      if (c.control.starts_with("QSLIN") || c.control.starts_with("QSLOUT")) ADD_FAILURE() << c;
    w->destroy();
    // Events still queued for the destroyed window are handled before the next language replaces
    // the texts.
    gui::processPending();
  }
}

TEST_F(QslScreenTest, TheOutgoingWindowOnTheCardsToSend) {
  auto w = gui::create<QSL_SELECTALL>(nullptr);
  w->setSize({960, 620});
  // As the shell opens the view of the cards to send.
  w->OUTOFALLQSO = false;
  table::DbServer& log = *w->server();
  w->GQSLBAG = folder / "__GQSL__.CDX";
  // The index file has to exist before setIndex can open it. setOrder then selects its first
  // order, and goTop comes last because the first record depends on the order in force.
  ASSERT_TRUE(data::CREATEGQSLINDEX(log, nullptr, w->GQSLBAG));
  log.setIndex(w->GQSLBAG);
  log.setOrder(Value(1.0), w->GQSLBAG);
  log.goTop();
  w->SETMARKEDQSO(3);
  w->writeCaption();
  shootQsl(*w, "qsl-outgoing.png");
}

TEST_F(QslScreenTest, TheStatisticsAfterARunOverTheLog) {
  xbase::DateFormatGuard dates{"DD.MM.YYYY"};  // the form the date fields' picture shows
  // The range runs from the first to the last day of kLog, both included in the expected 8; a
  // narrower one would lose the DL1ABC or the JA1XYZ row.
  data::setQsoDates(xbase::Date::fromYmd(2024, 3, 12), xbase::Date::fromYmd(2024, 4, 18));
  auto w = gui::create<QSLSTATISTIK>(nullptr);
  w->QSLSTATISTIKSTARTPB();
  EXPECT_EQ(w->control("QSLSTATISTIKALLQSOVAR")->caption(), "8");
  shootQsl(*w, "qsl-statistics.png");
  // The range is set through a free function and not on the window, so it is emptied again for
  // whatever test runs next.
  data::setQsoDates({}, {});
}

}  // namespace
}  // namespace qsl
