// The log editor's fixture log (1234 QSOs, record 10 deleted, "M" in record 3 and "#" in record 5)
// searched through the real search window: the result editor opened on the QSOs of a date range.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "log/edit/tests/logedit_fixture.h"
#include "log/search/logsearch.h"
#include "log/searchedit/searchedit.h"
#include "log/searchedit/searchedit_pages.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/menus.h"
#include "platform/xbase/date.h"

namespace logbook::testing {

class SearchEditTest : public LogEditTest {
 protected:
  // The search window opened from the shell's menu.
  logsearch::LOGSEARCH* searchWindow() {
    if (auto* w = dynamic_cast<logsearch::LOGSEARCH*>(driver.find(xbase::Symbol("LOGSEARCH"))))
      return w;
    EXPECT_TRUE(driver.chooseMenuItem(*shell, xbase::Symbol("_LOGSUCHE")));
    return dynamic_cast<logsearch::LOGSEARCH*>(driver.find(xbase::Symbol("LOGSEARCH")));
  }
  // Searches the QSOs of log records `first` to `last` (each record has a date of its own) and
  // returns the editor the run opened.
  SEARCHEDIT* search(std::uint32_t first, std::uint32_t last) {
    logsearch::LOGSEARCH* w = searchWindow();
    if (!w) return nullptr;
    const xbase::Date start = xbase::STOD("20040101");
    // Typed as the date format in force shows a date.
    auto date = [&](std::uint32_t r) { return xbase::DTOC(start + int(r)); };
    dynamic_cast<gui::Edit*>(w->control("LS_ADATUM_VAR"))->setText(date(first));
    dynamic_cast<gui::Edit*>(w->control("LS_EDATUM_VAR"))->setText(date(last));
    dynamic_cast<gui::Button*>(w->control("LS_START"))->click();
    auto* editor = dynamic_cast<SEARCHEDIT*>(driver.find(xbase::Symbol("SEARCHEDIT")));
    // The operator turns to the result.
    if (editor) editor->setFocus();
    return editor;
  }
  // Marks log record `r` and result record `n` deleted, as a search copies a deleted QSO.
  void deletedBeforeSearch(SEARCHEDIT& w, std::uint32_t n, std::uint32_t r) {
    {
      table::WorkArea log;
      log.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, false});
      log.goTo(r);
      ASSERT_TRUE(log.rlock(r));
      log.deleteRecord();
      log.unlock();
    }
    table::DbServer& s = *w.server();
    s.suspendNotification();
    s.goTo(n);
    s.deleteRecord();
    s.commit();
    s.resetNotification();
  }
  // Field `name` of result record `r`, trimmed.
  static std::string result(SEARCHEDIT& w, std::uint32_t r, const char* name) {
    table::DbServer& s = *w.server();
    const std::uint32_t before = s.recNo();
    s.suspendNotification();
    s.goTo(r);
    const xbase::Value v = s.fieldGet(xbase::Value(name));
    s.goTo(before);
    s.resetNotification();
    if (v.isNumber()) return std::to_string(int(v.asNumber()));
    return xbase::TRIM(v.asString());
  }
  // Puts `value` into `field` of log record `r` as another window would.
  void changeLog(std::uint32_t r, const char* field, const std::string& value) {
    table::WorkArea log;
    log.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, false});
    log.goTo(r);
    ASSERT_TRUE(log.rlock(r));
    log.fieldPut(field, xbase::Value(value));
    log.commit();
    log.unlock();
  }
  bool deletedInLog(std::uint32_t r) {
    table::WorkArea log;
    log.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, true});
    log.goTo(r);
    return log.deleted();
  }
  // Edits the cell of `field` in result record `r` through the grid.
  void editCell(SEARCHEDIT& w, std::uint32_t r, const char* field, const std::string& text) {
    framework::BRWBBROWSER& g = *w.grid();
    ASSERT_TRUE(g.goToRecord(r));
    grid::Column* c = g.findColumn(xbase::Symbol(field));
    ASSERT_TRUE(c) << field;
    ASSERT_TRUE(g.setCurrentColumn(g.positionOf(*c)));
    ASSERT_TRUE(g.beginEdit());
    g.editor()->setText(text);
    ASSERT_TRUE(g.commitEdit());
  }
  static bool itemEnabled(SEARCHEDIT& w, const char* event) {
    gui::Menu& m = *w.menu();
    return !(m.itemState(m.idOf(xbase::Symbol(event))) & gui::MF_GRAYED);
  }
};

}  // namespace logbook::testing
