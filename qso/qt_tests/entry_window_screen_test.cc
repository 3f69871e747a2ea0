// The QSO entry window as the desktop shows it once a callsign was analysed: country, zones and
// prefix in the information group, the worked/confirmed matrix of page 1 under the form.
// Offscreen, on the shipped reference tables; with VELMAR_SCREENSHOT_DIR set, the picture is kept
// there as qso-entry.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/log_copies.h"
#include "data/log_file.h"
#include "data/log_index.h"
#include "data/log_location.h"
#include "data/small_tables.h"
#include "framework/award_titles.h"
#include "framework/controls/slebackground.h"
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "framework/windows/vxfixedtext.h"
#include "framework/windows/vxfixedtextqa.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/qt/screen.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/settings.h"
#include "platform/xbase/strings.h"
#include "qso/entry/callinput.h"
#include "qso/pages/awards_page.h"
#include "qso/pages/locator_page.h"
#include "qso/qso_data_page.h"
#include "qso/qt_tests/entry_screen_fixture.h"
#include "radio/bands.h"
#include "radio/locator.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace qso {
namespace {

using xbase::Symbol;
using xbase::Value;

using testing::EntryWindowScreenTest;
using testing::keepPicture;

TEST_F(EntryWindowScreenTest, AnAnalysedCallsignRendersToAPicture) {
  {
    gui::qt::Screen screen(argc_, argv_);
    auto window = openWindow();
    window->QSO_CALL_VAR->setTextValue("DL1ABC");
    window->QSO_CALL_VAR->setSelection({0, 0});  // the caret where Tab left it
    auto* page = dynamic_cast<TABQSOIN*>(window->tabPage(1));
    ASSERT_NE(page, nullptr);
    page->SEPARATE_CALL("DL1ABC");
    page->CALL_CHECK(true);
    // The operator has left the callsign field for the frequency.
    window->QSO_CALL_VAR->setTextValue("DL1ABC");
    window->QSO_CALL_VAR->setSelection({0, 0});  // the caret where Tab left it
    window->QSO_QRG_VAR->setFocus();
    screen.processEvents();

    EXPECT_EQ(xbase::TRIM(window->QSO_CALL_VAR->textValue()), "DL1ABC");
    EXPECT_EQ(xbase::TRIM(window->QSO_DXCC_VAR->textValue()), "DL");
    EXPECT_FALSE(xbase::TRIM(window->QSO_LAND_VAR->caption()).empty());

    keepPicture(screen, *window, folder_.str(), "qso-entry.png");
    window->destroy();
    gui::processPending();
  }
}

TEST_F(EntryWindowScreenTest, TheLocatorPageWithALocatorWorkedOut) {
  settings::VEL_DEFINITIONS& def = settings::definitions();
  def.DEF_LOC = "JN58TD";
  radio::CALC_LOC(def.DEF_LOC, def.DEF_EIGLG, def.DEF_EIGBR);
  {
    gui::qt::Screen screen(argc_, argv_);
    auto window = openWindow();
    window->TABCONTROL->SELECTTAB(Symbol("TABQSOLOCATOR"));
    auto* page = dynamic_cast<TABQSOLOCATOR*>(window->tabPage(11));
    ASSERT_NE(page, nullptr);
    page->QSO_LOC_LOC_VAR->setFocus();
    page->QSO_LOC_LOC_VAR->setTextValue("JO62QM");
    page->QSO_LOC_LG_VAR->setFocus();
    screen.processEvents();
    EXPECT_EQ(page->QSO_LOC_TXT_13->caption(), "JO62QM");
    keepPicture(screen, *window, folder_.str(), "qso-entry-locator.png");
    window->destroy();
    gui::processPending();
  }
}

TEST_F(EntryWindowScreenTest, TheAwardFieldsPageWithTitlesAndValues) {
  const std::string working = os::workingFolder();
  std::vector<std::string> titles = framework::GETINIQSOAWARDFIELDS();
  titles[0] = "DOK";
  titles[1] = "IOTA";
  titles[5] = "SOTA Summit";
  titles[10] = "WWFF";
  ASSERT_TRUE(framework::PUTINIQSOAWARDFIELDS(titles));  // from the program folder, as it reads
  {
    gui::qt::Screen screen(argc_, argv_);
    auto window = openWindow();
    window->TABCONTROL->SELECTTAB(Symbol("TABQSODIPLFIELDS"));
    auto* page = dynamic_cast<TABQSODIPLFIELDS*>(window->tabPage(10));
    ASSERT_NE(page, nullptr);
    // Leaving the empty callsign field starts a new QSO, so the focus moves first.
    page->awardField(6)->setFocus();
    page->setAward(1, "B01");
    page->setAward(2, "EU-005");
    page->setAward(6, "DL/AM-001");
    page->setAward(11, "DLFF-0001");
    screen.processEvents();
    EXPECT_EQ(xbase::TRIM(page->award(6)), "DL/AM-001");
    EXPECT_EQ(page->QSODIPLOMFIELD[5]->caption(), "SOTA Summit");
    EXPECT_EQ(page->QSODIPLOMFIELD[2]->caption(), "Award_3");
    keepPicture(screen, *window, folder_.str(), "qso-entry-award-fields.png");
    window->destroy();
    gui::processPending();
  }
  os::setWorkingFolder(working);
}

}  // namespace
}  // namespace qso
