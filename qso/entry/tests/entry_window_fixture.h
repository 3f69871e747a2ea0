// The QSO entry window under the shell: the program folder of the QSO data page tests (small
// reference tables, a configuration), an empty log with its orders, the postponed-QSO and
// QSL-manager tables, and the shell as the window's owner.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/log_copies.h"
#include "data/small_tables.h"
#include "platform/os/sound.h"
#include "platform/table/create.h"
#include "platform/table/work_area.h"
#include "qso/entry/callinput.h"
#include "qso/tests/qso_page_fixture.h"
#include "shell/winshell.h"

namespace qso::testing {

class EntryWindowTest : public QsoPageTest {
 protected:
  void SetUp() override {
    QsoPageTest::SetUp();
    saved_ = settings::definitions();
    writeLogFile({});
    makeTable("ROUNDQSO.DBF", data::postponeFileDefinition());
    makeTable("VXQSLMGR.DBF", data::qslManagerFileDefinition());
    shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    shell->setRect({0, 0, 1000, 760});
    shell->show(gui::SW_SHOWNORMAL);
  }
  void TearDown() override {
    window.reset();
    gui::destroyAllWindows();
    shell.reset();
    settings::definitions() = saved_;
    QsoPageTest::TearDown();
  }

  void makeTable(const std::string& name, const table::ServerDefinition& definition) {
    ASSERT_TRUE(table::createTable(scratch_ / name, table::structureOf(definition)));
  }
  // Appends records with the callsigns `calls` to a table of the program folder.
  void appendCalls(const std::string& name, std::initializer_list<const char*> calls) {
    table::WorkArea t;
    t.use(scratch_ / name, "", table::OpenOptions{false, false});
    for (const char* call : calls) {
      ASSERT_TRUE(t.append());
      t.fieldPut("CALLSIGN", Value(call));
    }
  }
  std::uint32_t records(const std::string& name) {
    table::WorkArea t;
    t.use(scratch_ / name, "", table::OpenOptions{true, true});
    return t.lastRec();
  }

  CALLINPUT& open() {
    window = gui::create<CALLINPUT>(shell.get());
    window->show(gui::SW_SHOWNORMAL);
    return *window;
  }
  // Closes the window as the framework asks it; true when it agreed.
  bool close() { return window->QUERYCLOSE(); }

  gui::Window* focused() const { return gui::focusWindow(); }
  // The warning beeps sounded so far: what a refused list request gives.
  static std::size_t warningBeeps() {
    std::size_t n = 0;
    for (const auto& e : os::defaultSoundSink().events())
      if (e.kind == os::RecordingSoundSink::Event::Kind::kBeep && e.type == os::kBeepExclamation)
        ++n;
    return n;
  }
  bool menuEnabled(std::string_view event) const {
    gui::Menu& m = *shell->menu();
    const gui::MenuItem* item = m.findId(m.idOf(Symbol(event)));
    return item && item->enabled();
  }

  std::shared_ptr<shell::WINSHELL> shell;
  std::shared_ptr<CALLINPUT> window;

 private:
  settings::VEL_DEFINITIONS saved_;
};

}  // namespace qso::testing
