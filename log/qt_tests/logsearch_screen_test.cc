// The log search's windows as the desktop shows them, offscreen: the search window filled in, the
// list of saved definitions and the name dialog. With VELMAR_SCREENSHOT_DIR set, the pictures are
// kept there (docs/screenshots).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "log/log_classes.h"
#include "log/search/logsearch.h"
#include "log/search/saved_search_dialogs.h"
#include "log/search/search_definitions.h"
#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "platform/xbase/settings.h"
#include "shell/app.h"

namespace logsearch {
namespace {

// Shows the window, checks that its picture has the window's own size and keeps it. The ASSERT
// macros need a void function, and a failure here leaves only this helper, so the test goes on
// with its next window.
void grab(gui::qt::Screen& screen, gui::Window& w, const os::testing::ScratchFolder& scratch,
          const char* name) {
  w.setRect({20, 20, w.size().width, w.size().height});
  // The qualified name calls gui::Window's own show, whatever a derived window declares under that
  // name.
  w.gui::Window::show(gui::SW_SHOWNORMAL);
  screen.processEvents();
  const std::string path = scratch / name;
  ASSERT_TRUE(screen.grab(w, path));
  QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(w.size().width, w.size().height));
  gui::qt::testing::keepScreenshot(image, name);
}

// A null control, or one that is not an Edit, is passed over without a failure.
void setText(gui::Window* control, const char* text) {
  if (auto* edit = dynamic_cast<gui::Edit*>(control)) edit->setText(text);
}

// Fills the search window first, as the two dialogs are created with it as their owner and are
// handed it as an argument as well.
TEST(LogSearchScreenTest, TheSearchWindowAndItsDialogs) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  os::testing::ScratchFolder scratch;
  const std::string previous = os::programFolder();
  os::setProgramFolder(scratch.str() + "/");
  int argc = 1;
  char* argv[] = {nullptr};
  gui::qt::Screen screen(argc, argv);
  shell::registerProgramClasses();
  logbook::registerLogClasses();
  ASSERT_TRUE(lang::load(VELMAR_SOURCE_DIR "/resources/VELMARUK.DLL"));
  xbase::DateFormatGuard dates{"DD.MM.YYYY"};
  {
    auto w = gui::create<LOGSEARCH>(nullptr);
    setText(w->control("LS_CALL_VAR"), "DL*|OE*");
    // Written in the DD.MM.YYYY order that the guard above sets; the two dates span the whole of
    // 2024.
    setText(w->control("LS_ADATUM_VAR"), "01.01.2024");
    setText(w->control("LS_EDATUM_VAR"), "31.12.2024");
    setText(w->control("LS_BAND_VAR"), "20|40");
    setText(w->control("LS_MODE_VAR"), "CW");
    setText(w->control("LS_IOTA_VAR"), "EU*");
    dynamic_cast<gui::ComboBox*>(w->control("LS_SORT1_CB"))->selectItem(1);
    dynamic_cast<gui::ComboBox*>(w->control("LS_SORT2_CB"))->selectItem(2);
    dynamic_cast<gui::RadioButton*>(w->control("LS_S2AB_TXT"))->press();
    grab(screen, *w, scratch, "log_search.png");

    DefinitionForm form;
    // Cleared once only: each pass below overwrites just the callsign text, so the saved
    // definitions "Calls DL*", "Calls OE1*" and "Calls K*" differ in nothing but name and
    // callsign.
    form.texts = clearedTexts();
    for (const char* call : {"DL*", "OE1*", "K*"}) {
      form.texts[criterionIndex("LS_CALL_VAR")] = call;
      // Saved before LS_DEFINITIONS is created, so that the list has entries to show.
      ASSERT_TRUE(saveDefinition(definitionsTable(), std::string("Calls ") + call, form));
    }
    auto definitions = gui::create<LS_DEFINITIONS>(w.get(), *w);
    grab(screen, *definitions, scratch, "log_search_definitions.png");
    // The list is taken down before the name dialog is created on the same search window.
    definitions->destroy();

    auto name = gui::create<LS_SEARCHNAME>(w.get(), *w);
    setText(name->control("LS_SRCHNAME_SLE"), "European islands on CW");
    grab(screen, *name, scratch, "log_search_name.png");
  }
  // Destroyed windows may leave events behind; these are processed while the texts are still
  // loaded.
  gui::destroyAllWindows();
  gui::processPending();
  lang::unload();
  os::setProgramFolder(previous);
}

}  // namespace
}  // namespace logsearch
