// The live score windows, the contest-number window and the DIG score windows as the desktop
// shows them, offscreen, over a small field-day, VHF and WPX log; with VELMAR_SCREENSHOT_DIR set,
// the pictures are kept there as contest-live-fd.png, contest-live-ukw.png, contest-live-wpx.png,
// contest-number.png and contest-live-dig.png (both DIG windows side by side).
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>

#include "contest/contest_classes.h"
#include "contest/contestnummer.h"
#include "contest/digeval.h"
#include "contest/fdeval.h"
#include "contest/ukweval.h"
#include "contest/wpxeval.h"
#include "data/log_file.h"
#include "data/log_location.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/lang/texts.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"
#include "settings/settings.h"
#include "shell/app.h"
#include "shell/program_home.h"

namespace contest {
namespace {

// Writes 60 records as six rounds of ten. The column i = n % 10 fixes band, continent and locator,
// while the round n / 10 shifts country and prefix, so a band meets new countries in each round.
// The function returns void because ASSERT_TRUE needs that; a failure there leaves only this
// helper, not the test.
void writeLog(const std::string& file) {
  ASSERT_TRUE(table::createTable(file, table::structureOf(data::logFileDefinition())));
  table::WorkArea log;
  log.use(file, {}, {.shared = false});
  // 20 and 2 stand twice, so six rounds give 12 records on each of them and 6 on each other band.
  const int bands[] = {160, 80, 40, 20, 20, 15, 10, 2, 2, 70};
  const char* dxcc[] = {"DL", "F", "G", "W", "JA", "I", "VK", "OK", "SP", "PA"};
  const char* cn[] = {"EU", "EU", "EU", "NA", "AS", "EU", "OC", "EU", "EU", "EU"};
  const char* wpx[] = {"DL1", "F5", "G4", "W1", "JA1", "I2", "VK2", "OK1", "SP9", "PA3"};
  const char* loc[] = {"", "", "", "", "", "", "", "JO70AB", "JO90XX", "JO22CD"};
  for (int n = 0; n < 60; ++n) {
    const int i = n % 10;
    log.append();
    log.fieldPut("DATUM", xbase::Value(xbase::STOD("20260627")));
    log.fieldPut("AZEIT", xbase::Value("14:30"));
    log.fieldPut("BAND", xbase::Value(double(bands[i])));
    log.fieldPut("DXCC", xbase::Value(std::string(dxcc[(n / 10 + i) % 10])));
    log.fieldPut("CN", xbase::Value(std::string(cn[i])));
    // True for n = 0, 7, 14 and so on up to 56, which makes nine records with the suffix.
    log.fieldPut("SUFFIX", xbase::Value(std::string(n % 7 == 0 ? "P" : "")));
    log.fieldPut("WPX", xbase::Value(std::string(wpx[(n / 10 + i) % 10])));
    log.fieldPut("LOCATOR", xbase::Value(std::string(loc[i])));
    // An empty locator starts with the terminating zero and gets 0 points. Columns 7 to 9 have
    // one: n = 7 gives 300 + 259 = 559.
    log.fieldPut("POINTS", xbase::Value(double(loc[i][0] ? 300 + 37 * n : 0)));
    // Every third record has a number, 20 in all. They repeat after 33 records, so n = 0 and n =
    // 33 both give 100 and the log holds 11 different numbers.
    log.fieldPut("DIG", xbase::Value(n % 3 == 0 ? std::to_string(100 + n % 11) : std::string()));
  }
}

QImage sideBySide(const QImage& left, const QImage& right) {
  // As wide as both pictures plus a gap of 8 pixels, and as high as the taller: widths 300 and 400
  // give 708.
  QImage both(left.width() + 8 + right.width(), std::max(left.height(), right.height()),
              QImage::Format_ARGB32);
  // A new QImage is uninitialised; without the fill, the gap and the space under the shorter
  // picture would hold random pixels.
  both.fill(Qt::white);
  QPainter painter(&both);
  painter.drawImage(0, 0, left);
  painter.drawImage(left.width() + 8, 0, right);
  return both;
}

// The window shown and grabbed into `path`, without keeping the picture.
QImage grab(gui::qt::Screen& screen, gui::Window& w, const std::string& path) {
  w.setRect({40, 40, w.size().width, w.size().height});
  w.show(gui::SW_SHOWNORMAL);
  screen.processEvents();
  // EXPECT and not ASSERT, which cannot be used in a function that returns a value. The caller
  // checks the image for null.
  EXPECT_TRUE(screen.grab(w, path));
  return QImage(QString::fromStdString(path));
}

TEST(LiveScreenTest, TheScoreWindowsShowTheirFigures) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder scratch;
  int argc = 1;
  char* argv[] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  shell::registerProgramClasses();
  registerContestClasses();
  ASSERT_EQ(shell::fillProgramFolder(scratch.str(), {VELMAR_SOURCE_DIR "/resources"}), "");
  ASSERT_TRUE(lang::load(scratch / "VELMARUK.DLL"));
  settings::VEL_DEFINITIONS& d = settings::definitions();
  // A copy, not a reference: d writes to the shared settings, and the test puts this copy back at
  // its end.
  const settings::VEL_DEFINITIONS saved = d;
  d.DEF_DXCC = "DL   ";
  d.DEF_CONT = "EU";
  d.DEF_HQ_SDATE = d.DEF_HQ_EDATE = xbase::Date();
  // The log must be written before the location points to it and before the windows that count it
  // are created.
  writeLog(scratch / "VELMARW.DBF");
  data::setLogLocation(scratch.str() + "/", "VELMARW");
  {
    auto fd = gui::create<FDEVAL>(nullptr);
    QImage image = gui::qt::testing::shoot(screen, *fd, scratch.str(), "contest-live-fd.png");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(fd->size().width, fd->size().height));
    EXPECT_NE(fd->total->caption(), "0");
    auto ukw = gui::create<UKWEVAL>(nullptr);
    EXPECT_FALSE(
        gui::qt::testing::shoot(screen, *ukw, scratch.str(), "contest-live-ukw.png").isNull());
    // Column 7 and column 8 are both on 2 m, and six rounds of two make 12.
    EXPECT_EQ(ukw->rows[0].qsos->caption(), "12");
    auto wpx = gui::create<WPXEVAL>(nullptr);
    EXPECT_FALSE(
        gui::qt::testing::shoot(screen, *wpx, scratch.str(), "contest-live-wpx.png").isNull());
    auto number = gui::create<CONTESTNUMMER>(nullptr);
    number->setRect({40, 40, number->size().width, number->size().height});
    number->gui::Window::show(gui::SW_SHOWNORMAL);
    number->CONTESTNBR("599042 ");
    number->CWRB->click();
    EXPECT_EQ(number->GETPOS(), 4u);
    EXPECT_FALSE(
        gui::qt::testing::shoot(screen, *number, scratch.str(), "contest-number.png").isNull());
    auto dig = gui::create<DIGEVAL>(nullptr);
    auto digVhf = gui::create<DIGEVALVHF>(nullptr);
    // Both totals are read before either window is shown, so creating the window must already have
    // filled them.
    EXPECT_NE(dig->FDDTOTAL->caption(), "0");
    EXPECT_NE(digVhf->TOTALSUM2->caption(), "0");
    // The single pictures stay in the scratch folder; only the joined one is handed to
    // keepScreenshot.
    const QImage left = grab(screen, *dig, scratch / "dig.png");
    const QImage right = grab(screen, *digVhf, scratch / "dig-vhf.png");
    ASSERT_FALSE(left.isNull());
    ASSERT_FALSE(right.isNull());
    gui::qt::testing::keepScreenshot(sideBySide(left, right), "contest-live-dig.png");
  }
  gui::destroyAllWindows();
  gui::processPending();
  d = saved;
  lang::unload();
}

}  // namespace
}  // namespace contest
