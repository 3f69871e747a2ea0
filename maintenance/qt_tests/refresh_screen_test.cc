// The refresh-log window and its two questions as the desktop shows them, offscreen; with
// VELMAR_SCREENSHOT_DIR set, the pictures are kept there as refresh-log.png, refresh-add-dxcc.png
// and refresh-qrg.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "data/log_location.h"
#include "data/reference_layouts.h"
#include "maintenance/maintenance_classes.h"
#include "maintenance/refresh_choosers.h"
#include "maintenance/refreshlogfile.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/listbox.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/table/create.h"
#include "platform/table/order_create.h"
#include "platform/table/work_area.h"
#include "shell/app.h"

namespace maintenance {
namespace {

// The window as the desktop shows it, in its own size.
void expectShot(gui::qt::Screen& screen, const os::testing::ScratchFolder& scratch, gui::Window& w,
                const char* name) {
  const QImage image = gui::qt::testing::shoot(screen, w, scratch.str(), name);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(w.size().width, w.size().height));
}

// la1n.dbf with the two entities of one group, and its index.
void writeGroup(const std::string& folder) {
  const data::ReferenceLayout& layout = data::la1nLayout();
  const std::string file = folder + std::string(layout.definition.fileName);
  ASSERT_TRUE(table::createTable(file, table::structureOf(layout.definition)));
  table::WorkArea area;
  area.use(file, "", table::OpenOptions{false, false});
  const char* rows[][7] = {{"Heard Island", "VK0H", "", "AF", "39", "68", "73.5"},
                           {"Macquarie Island", "VK0M", "", "OC", "30", "60", "158.9"}};
  for (const auto& r : rows) {
    area.append();
    area.fieldPut("WPR", xbase::Value("VK0"));
    const char* fields[] = {"LAND", "DXCC", "WAE", "CN", "ZN", "ITU", "LAENGE"};
    for (int i = 0; i < 7; ++i) area.fieldPut(fields[i], xbase::Value(r[i]));
  }
  ASSERT_EQ(
      table::createOrders(area, folder + std::string(layout.indexFile), data::orderSpecs(layout)),
      table::CreateResult::kOk);
}

TEST(RefreshScreenTest, TheRefreshWindowAndItsTwoQuestions) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder scratch;
  os::setProgramFolder(scratch.str() + "/");
  int argc = 1;
  char* argv[] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  shell::registerProgramClasses();
  registerMaintenanceClasses();
  ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
  data::setLogLocation("C:\\VELMAR\\", "MYLOG");
  writeGroup(scratch.str() + "/");
  {
    auto refresh = gui::create<REFRESHLOGFILE>(nullptr);
    refresh->setRect({40, 40, refresh->size().width, refresh->size().height});
    refresh->show(gui::SW_SHOWNORMAL);
    refresh->button("DXCCCB")->click();
    refresh->button("BANDCB")->click();
    refresh->button("QSODATAUPPERCB")->click();
    dynamic_cast<gui::ListBox*>(refresh->control("FIELDSLB"))->selectItem(0);
    refresh->control("QSONR")->setCaption("1234");
    refresh->control("QSONRMAX")->setCaption("5678");
    expectShot(screen, scratch, *refresh, "refresh-log.png");
    auto chooser = gui::create<REFRESHLOGADDDXCC>(nullptr);
    chooser->SET_SCOPE("VK0");
    chooser->SETINFOTEXT("VK0ABC/P", "01.05.2020", "Atlas Cove", "DXpedition");
    expectShot(screen, scratch, *chooser, "refresh-add-dxcc.png");
    auto question = gui::create<REFRESHLOGQRG>(refresh.get());
    question->setNEWQRG("144.3000");
    question->setLOGGEDMODE("SSB");
    expectShot(screen, scratch, *question, "refresh-qrg.png");
  }
  gui::destroyAllWindows();
  gui::processPending();
  lang::unload();
  os::setProgramFolder("");
}

}  // namespace
}  // namespace maintenance
