// The award result windows as the desktop shows them, offscreen, over results the engines made
// from a small log and the shipped reference tables; with VELMAR_SCREENSHOT_DIR set the pictures
// are kept there as award-dxcc.png, award-dxcc9.png, award-wae-points.png, award-toplist9.png,
// the alternate QSO choice over a 9-band cell as award-alternate-choice.png, the print selection
// as award-print-choice.png, and the DLD window in status order as dld-result.png
// (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>

#include "awards/dld/dld_evaluation.h"
#include "awards/dxcc_evaluation.h"
#include "awards/layouts/dialog_layouts.h"
#include "awards/qt_tests/award_screen_fixture.h"
#include "awards/wae_evaluation.h"
#include "awards/windows/award_dialogs.h"
#include "awards/windows/award_window.h"
#include "browse/qt_tests/screen_fixture.h"
#include "data/log_convert.h"
#include "data/log_location.h"
#include "data/ref_lists.h"
#include "framework/global_store.h"
#include "framework/grid/brwbbrowser.h"
#include "platform/grid/column.h"
#include "platform/gui/desktop.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "settings/settings.h"

namespace awards {
namespace {

using xbase::Symbol;
using xbase::Value;

using AwardWindowsScreenTest = awards::testing::AwardScreenTest;
using awards::testing::Row;

TEST_F(AwardWindowsScreenTest, TheDxccListWindow) {
  // Must run before the window is opened: it writes the result table and stores the table's name
  // in the global store.
  const EvaluationFields f = evaluateDxcc(1);
  AWARDDIPLOM& w = open("DXCCDIPLOM", f, "DXCC Award, Mode: Mixed, Band: MixedAll");
  ASSERT_TRUE(xbase::send(w, Symbol("_SORTSTATUS")).isNil());
  QImage image = shoot(w, "award-dxcc.png");
  EXPECT_FALSE(image.isNull());
}

TEST_F(AwardWindowsScreenTest, TheDldWindowInStatusOrderWithAllThreeStatuses) {
  // The DOK table has to exist before the block below can open it.
  ASSERT_TRUE(data::ensureDokTable());
  {
    table::WorkArea doks;
    // Both tables are opened for exclusive use, so the work areas live in a block of their own and
    // are gone before the evaluation needs the files.
    doks.use(os::programFolder() + "dok.dbf", {}, {.shared = false});
    const std::pair<const char*, const char*> rows[] = {
        {"A01", "Aachen-Stadt"}, {"B05", "Berlin-Mitte"}, {"F12", "Frankfurt"},
        {"K01", "Koeln"},        {"N20", "Nuernberg"},    {"P44", "Potsdam"}};
    for (const auto& [dok, name] : rows) {
      doks.append();
      doks.fieldPut("DOK", Value(dok));
      doks.fieldPut("DOK_NAME", Value(name));
      doks.fieldPut("DXCC", Value("DL"));
    }
    table::WorkArea log;
    log.use(data::logTablePath(), {}, {.shared = false});
    // Four of the six DOKs get a QSO on 80 m, each with a different EQSL mark; F12 and N20 get
    // none and provide the missing ones.
    const Row qsos[] = {{"", "DL1AA", "", "80", "20240301", "CW", "E", "DL", "A01"},
                        {"", "DK5BB", "", "80", "20240302", "SSB", "J", "DL", "B05"},
                        {"", "DF3CC", "P", "80", "20240303", "CW", "R", "DL", "K01"},
                        {"", "DJ9DD", "", "80", "20240304", "CW", "N", "DL", "P44"}};
    for (const Row& r : qsos) {
      awards::testing::appendRow(log, r, "10:05", "DOK");  // the last column holds the DOK here
    }
  }
  DldEvaluation e;
  ASSERT_TRUE(e.EVALUATEDLD({.band = 80, .bandName = "80m", .entity = "DL"}));
  // evaluateDxcc does this step for the DXCC windows; the DLD engine is run directly here, so the
  // test names the result table itself.
  framework::SETGLOBAL(Symbol("GCDLDFNAME"), Value("DLD_DPL.DBF"));
  EvaluationFields f;
  f.ALLCOUNT = e.totals().doks;
  f.CFMDACTCOUNT = e.totals().confirmed;
  f.WRKDACTCOUNT = e.totals().worked;
  f.WRKDMISSEDCOUNT = e.totals().missing;
  // The counts are text, so this joins them rather than adding: 6 DOKs, 2 confirmed, 2 worked and
  // 2 missing read "6222". The last three add up to the first.
  EXPECT_EQ(f.ALLCOUNT + f.CFMDACTCOUNT + f.WRKDACTCOUNT + f.WRKDMISSEDCOUNT, "6222");
  AWARDDIPLOM& w =
      open("DLDDIPLOM", f, "DLD award - Mode: Mixed   , Band: 80m, DXCC: DL, HomeQth: All");
  xbase::send(w, Symbol("_SORTSTATUS"));
  QImage image = shoot(w, "dld-result.png");
  EXPECT_FALSE(image.isNull());
}

TEST_F(AwardWindowsScreenTest, TheDxccNineBandWindowWithItsStatusColours) {
  // Item 4 selects the multi-band result table, which the nine-band window needs in place of the
  // single list that item 1 yields.
  const EvaluationFields f = evaluateDxcc(4);
  AWARDDIPLOM& w = open("DXCCDIPLOM9", f, "DXCC Award, Mode: Mixed, Band: 9-Band");
  // Replaces the width of 760 set by open, to give the band columns more room.
  w.setSize({1000, 560});
  xbase::send(w, Symbol("_SORTSTATUS"));
  w.grid()->setCurrentColumn(6);
  QImage image = shoot(w, "award-dxcc9.png");
  EXPECT_FALSE(image.isNull());
}

TEST_F(AwardWindowsScreenTest, TheWaePointsDialog) {
  WaeEvaluation e;
  // The mode is an input of the engine and so has to be set before EVALUATEWAE.
  e.fields().MODEITEM = 4;
  ASSERT_TRUE(e.EVALUATEWAE(1, "", false, "New", ""));
  framework::SETGLOBAL(Symbol("GCWAEFNAME"), Value("WAEMBND.DBF"));
  auto d = gui::create<WAEAWARD>(nullptr, false);
  xbase::Array points;
  // The points are passed on in the engine's own order, as the dialog receives them without names.
  for (int n : e.fields().WAEVARS) points.add(Value(n));
  d->PUTWAEVARS(points);
  d->PUTMODE(" Mixed");
  // Comes last, after the points and the mode have been handed over.
  d->CREATEWAEAW();
  QImage image = shoot(*d, "award-wae-points.png");
  EXPECT_FALSE(image.isNull());
}

TEST_F(AwardWindowsScreenTest, TheTopList) {
  auto top = gui::create<WINDXCCTOPLIST>(nullptr, 9);
  // No engine runs here; the counts are made up and assigned as text. The nine bands add up to the
  // stated total: 1+1+2+0+3+1+2+1+1 = 12.
  const std::pair<const char*, const char*> counts[] = {
      {"TLBAND160", "1"}, {"TLBAND80", "1"},    {"TLBAND40", "2"}, {"TLBAND30", "0"},
      {"TLBAND20", "3"},  {"TLBAND17", "1"},    {"TLBAND15", "2"}, {"TLBAND12", "1"},
      {"TLBAND10", "1"},  {"TLBANDTOTAL", "12"}};
  for (const auto& [name, count] : counts) xbase::set(*top, Symbol(name), Value(count));
  EXPECT_FALSE(shoot(*top, "award-toplist9.png").isNull());
}

// The dialogs a result window opens itself, each grabbed inside its modal loop and then closed
// (which writes nothing into the window).
class AwardDialogsScreenTest : public AwardWindowsScreenTest {
 protected:
  // Runs `command` of `w`; the modal dialog of `dialogClass` it opens is kept as `name`.
  QImage shootDialog(AWARDDIPLOM& w, const char* command, const char* dialogClass,
                     const char* name) {
    QImage image;
    // Queued before the command is sent, because the send below does not return while the modal
    // dialog is open. The callback runs inside the dialog's own loop. It may write to the local
    // image by reference, as this function is still waiting at that point.
    screen.atNextIdle([&] {
      gui::Window* dialog = gui::activeWindow();
      // With another window in front the callback reports a failure and closes nothing. The image
      // stays null, which the callers check.
      if (!dialog || dialog->className() != Symbol(dialogClass)) {
        ADD_FAILURE() << dialogClass << " is not the active window";
        return;
      }
      const std::string path = folder.str() + "/" + name;
      // The picture takes a detour through a file in the test folder: grab writes it and QImage
      // reads it back.
      EXPECT_TRUE(screen.grab(*dialog, path));
      image = QImage(QString::fromStdString(path));
      gui::qt::testing::keepScreenshot(image, name);
      // Ends the modal loop, which lets the send return. Without it the test would hang here.
      dialog->close();
    });
    xbase::send(w, Symbol(command));
    return image;
  }
};

TEST_F(AwardDialogsScreenTest, TheAlternateChoiceOverANineBandCell) {
  {
    // More QSOs with the United States on 20 m, so the choice has lines to offer.
    table::WorkArea log;
    log.use(data::logTablePath(), {}, {.shared = false});
    // With K1ZZ and W1AW from the fixture's log this makes six QSOs with entity K on 20 m. The KH6
    // call counts among them because its DXCC column says K.
    const Row more[] = {{"", "N2XX", "", "20", "20240501", "FT8", "N", "K", ""},
                        {"", "W5KFT", "", "20", "20240611", "CW", "E", "K", ""},
                        {"KH6", "AA7BB", "", "20", "20240712", "SSB", "N", "K", ""},
                        {"", "K3LR", "", "20", "20241103", "SSB", "R", "K", ""}};
    for (const Row& r : more) awards::testing::appendRow(log, r, "14:20");
    // The rows must be written and the work area gone before evaluateDxcc reads the log.
    log.commit();
  }
  const EvaluationFields f = evaluateDxcc(4);
  AWARDDIPLOM& w = open("DXCCDIPLOM9", f, "DXCC Award, Mode: Mixed, Band: 9-Band");
  w.setSize({1000, 560});
  // open does not set these two texts, so the test supplies them before the command runs.
  w.state().modeText = " Mixed";
  w.state().bandText = " 9-Band";
  table::DbServer* s = w.server();
  // The command works on the cell at the current record and column, so the record is moved to K
  // first. The field is trimmed before comparing because table text is padded with blanks.
  // Reaching the end means there is no such row, which the next check catches.
  for (s->goTop(); !s->eof(); s->skip())
    if (xbase::TRIM(s->fieldGet(Value("DXCC")).asString()) == "K") break;
  ASSERT_FALSE(s->eof());
  // Kept to show at the end that closing the dialog without a choice leaves the cell as it was.
  const std::string before = s->fieldGet(Value("CALL20")).asString();
  // The 20 m cell: the column whose field is CALL20.
  framework::BRWBBROWSER& g = *w.grid();
  const grid::Column* cell = g.findColumn(Symbol("CALL20"));
  ASSERT_NE(cell, nullptr);
  // The position is looked up from the field name, so the test does not depend on the order of the
  // columns.
  g.setCurrentColumn(g.positionOf(*cell));
  screen.processEvents();
  const QImage image =
      shootDialog(w, "_ALTERNATECALL", "ALTERNATECALL", "award-alternate-choice.png");
  ASSERT_FALSE(image.isNull());
  // A picture can exist and still be blank; more than four sampled colours shows that something
  // was drawn.
  EXPECT_GT(gui::qt::testing::sampledColours(image), 4u);
  EXPECT_EQ(s->fieldGet(Value("CALL20")).asString(), before);
}

TEST_F(AwardDialogsScreenTest, ThePrintSelectionOfTheDxccListWithItsSixthChoice) {
  const EvaluationFields f = evaluateDxcc(1);
  AWARDDIPLOM& w = open("DXCCDIPLOM", f, "DXCC Award, Mode: Mixed, Band: MixedAll");
  screen.processEvents();
  // Only the selection dialog is checked: it is closed without a choice, whereas the PDF print
  // test carries the same command through to the printed pages.
  const QImage image = shootDialog(w, "DIPL_PRINT", "SELQSOTOPRINT", "award-print-choice.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_GT(gui::qt::testing::sampledColours(image), 4u);
}

}  // namespace
}  // namespace awards
