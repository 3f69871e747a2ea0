// The entry window on the desktop back end, offscreen: a program folder with the shipped
// reference tables, nine bands, an empty log and the side tables, and the keeping of pictures
// under VELMAR_SCREENSHOT_DIR. Test code only.
#pragma once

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
#include "framework/global_store.h"
#include "framework/inifile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "platform/xbase/settings.h"
#include "qso/entry/callinput.h"
#include "qso/qso_data_page.h"
#include "qso/qt_tests/field_colours.h"
#include "radio/bands.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "shell/app.h"

namespace qso::testing {

using xbase::Symbol;
using xbase::Value;

// A program folder with the shipped reference tables, nine bands, an empty log and the side
// tables, as the entry window finds it.
inline void prepareProgramFolder(os::testing::ScratchFolder& folder) {
  // The order matters: the configuration is made active and its file written before an INIFILE is
  // created on configurationPath(), and that object is in the global store before the bands are
  // built.
  os::setProgramFolder(folder.str());
  std::filesystem::copy(VELMAR_REFDATA_DIR, folder.path(),
                        std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(folder.path() / "VelCfg");
  framework::setActiveConfiguration("Shot");
  // A band entry holds the wavelength in metres, a colon and the frequency limits in MHz; a search
  // band refers to it by wavelength. B5=20 thus means the entry "20:14-14.35".
  folder.write("VelCfg/Shot.cfg",
               "[velmar_freq_values]\n"
               "Band160m=160:1.8-2\nBand80m=80:3.5-3.8\nBand40m=40:7-7.2\nBand30m=30:10.1-10.15\n"
               "Band20m=20:14-14.35\nBand17m=17:18.068-18.168\nBand15m=15:21-21.45\n"
               "Band12m=12:24.89-24.99\nBand10m=10:28-29.7\n"
               "[velmar_search_bands]\nB1=160\nB2=80\nB3=40\nB4=30\nB5=20\nB6=17\nB7=15\nB8=12\n"
               "B9=10\n");
  framework::SETGLOBAL(Symbol("VELMARINIFILE"),
                       std::make_shared<framework::INIFILE>(settings::configurationPath()));
  radio::velBands().CREATEBANDSARRAY();
  settings::VEL_DEFINITIONS& def = settings::definitions();
  // Starts from the defaults, so nothing set by an earlier test carries over; a test's own
  // settings must therefore be made after this call.
  def = settings::VEL_DEFINITIONS();
  def.DEF_SDXC = def.DEF_SWPX = def.DEF_SWAZ = def.DEF_SCALL = true;
  def.DEF_DATE = "EUROPEAN";
  def.DEF_DIST_KM = true;

  // The location is given as a folder with its closing slash and a name without extension; "LOG"
  // has to match the LOG.DBF created below.
  data::setLogLocation(folder.str() + "/", "LOG");
  {
    const std::string path = folder / "LOG.DBF";
    // Fatal assertions only compile in functions returning void, so this helper cannot hand back a
    // value while it uses them.
    ASSERT_TRUE(table::createTable(path, table::structureOf(data::logFileDefinition())));
    table::WorkArea log;
    log.use(path, "", table::OpenOptions{false, false});
    std::vector<table::OrderSpec> specs;
    for (const data::LogOrder& o : data::logOrders())
      specs.emplace_back(std::string(o.name), std::string(o.key), "", o.unique);
    // The orders are built over an empty table. A test that appends records through a work area of
    // its own builds them again afterwards.
    ASSERT_EQ(table::createOrders(log, "", specs), table::CreateResult::kOk);
  }
  ASSERT_TRUE(table::createTable(folder / "ROUNDQSO.DBF",
                                 table::structureOf(data::postponeFileDefinition())));
  ASSERT_TRUE(table::createTable(folder / "VXQSLMGR.DBF",
                                 table::structureOf(data::qslManagerFileDefinition())));
}

// Keeps the picture of `window` as `name` under VELMAR_SCREENSHOT_DIR, when set.
inline void keepPicture(gui::qt::Screen& screen, gui::Window& window, const std::string& folder,
                        const std::string& name) {
  // The picture is first written to the scratch folder and loaded back, which proves the file is a
  // readable image. Without the environment variable no other copy is made.
  const std::string path = folder + "/" + name;
  ASSERT_TRUE(screen.grab(window, path));
  QImage image(QString::fromStdString(path));
  EXPECT_FALSE(image.isNull());
  if (const char* keep = std::getenv("VELMAR_SCREENSHOT_DIR")) {
    EXPECT_TRUE(image.save(QString::fromStdString(std::string(keep) + "/" + name)));
  }
}

// Bands and settings go back to their defaults, not to what they were before the test; only the
// program folder is returned to a given earlier value.
inline void resetProgram(const std::string& previousFolder) {
  radio::velBands() = radio::VEL_BANDS();
  settings::definitions() = settings::VEL_DEFINITIONS();
  framework::AXITGLOBAL();
  os::setProgramFolder(previousFolder);
}

// SetUp prepares the folder; the test then creates its Screen from argc_ and argv_ and calls
// openWindow(). It must destroy the window and handle pending work before that Screen goes out of
// scope, since TearDown afterwards resets the state the window was built on.
class EntryWindowScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareProgramFolder(folder_);
  }
  void TearDown() override { resetProgram(previous_); }

  // The entry window on the desktop, once the screen exists.
  std::shared_ptr<CALLINPUT> openWindow() {
    // Classes, colours and font have to be in place before the window is created from them.
    shell::registerProgramClasses();
    registerQsoClasses();
    storeFieldColors();
    // The call-field font as the configuration stores it.
    framework::SETGLOBAL(Symbol("FONTQSOINCALL"), xbase::Array{Value("DejaVu Sans Mono"), Value(12),
                                                               Value(true), Value(false)});
    auto window = gui::create<CALLINPUT>(nullptr);
    // Moves the window to a fixed position and leaves its size as the layout made it.
    window->setRect({40, 40, window->size().width, window->size().height});
    window->show(gui::SW_SHOWNORMAL);
    return window;
  }

  xbase::DateFormatGuard dateFormat_{"DD.MM.YYYY"};
  // Taken when the fixture is constructed, which is before SetUp points the program folder at
  // folder_. Read any later, it would hold the scratch folder and TearDown would restore nothing.
  const std::string previous_ = os::programFolder();
  os::testing::ScratchFolder folder_;
  // Members rather than locals of a helper, so they outlast the Screen that a test builds from
  // them.
  int argc_ = 1;
  char* argv_[1] = {nullptr};
};

}  // namespace qso::testing
