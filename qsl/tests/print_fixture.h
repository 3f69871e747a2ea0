// The log of the QSL print tests and the answers a user gives on the print road: the file
// dialog, the preview read as text, the mark dialog.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/gui/buttons.h"
#include "platform/gui/edit.h"
#include "platform/gui/test/driver.h"
#include "platform/report/preview_window.h"
#include "platform/table/work_area.h"
#include "platform/xbase/object_model.h"
#include "qsl/qsl_window.h"
#include "qsl/tests/qsl_fixture.h"

namespace qsl::testing {

using xbase::Symbol;
using xbase::Value;

inline const std::string kLabels = VELMAR_SOURCE_DIR "/resources/QSL_FORM/qsl_labels.rpt";
inline const std::string kMultiLabels =
    VELMAR_SOURCE_DIR "/resources/QSL_FORM/qsl_multi_labels.rpt";
inline const std::string kList = VELMAR_SOURCE_DIR "/resources/LST_FORM/qsl_list.rpt";

struct Extra {
  std::string type = " ", manager;
};

class PrintRoadTest : public QslTest {
 protected:
  void SetUp() override {
    QslTest::SetUp();
    resetLog();
  }
  void resetLog() {
    // Record: 1 K1ZZ bureau, 2 DL1XYZ direct and marked, 3 DL1ABC electronic, 4 F5AA marked but
    // not to send, 5 DL1ABC under EA8, 6 EA8XX of another type via a US manager, 7 deleted,
    // 8 OE5XX sent and marked.
    makeLog(
        {{"", "K1ZZ", "", day(2020, 1, 6), "10:00", "J", "J", " ", false, "SSB", "14.2", "K"},
         {"", "DL1XYZ", "", day(2020, 1, 4), "09:00", "Y", "N", "M"},
         {"", "DL1ABC", "", day(2020, 1, 5), "11:00", "J", "J", " "},
         {"", "F5AA", "", day(2020, 1, 7), "12:00", "N", "E", "M", false, "CW", "7.0", "F"},
         {"EA8", "DL1ABC", "", day(2021, 3, 1), "08:30", "J", " ", " ", false, "SSB", "14.2",
          "EA8"},
         {"", "EA8XX", "", day(2021, 3, 2), "08:40", "Y", " ", " ", false, "SSB", "14.2", "EA8"},
         {"", "DL0OLD", "", day(2019, 1, 1), "07:00", "J", "J", "M", true},
         {"", "OE5XX", "", day(2020, 2, 2), "13:00", "A", "R", "M", false, "SSB", "14.2", "OE"}});
    setExtras({{2, {"D", ""}}, {3, {"E", ""}}, {6, {"X", "W1AW"}}});
  }

  void setExtras(const std::map<std::uint32_t, Extra>& extras) {
    table::WorkArea log;
    log.use(data::logTablePath(), {}, {.shared = false});
    for (std::uint32_t r = 1; r <= log.lastRec(); ++r) {
      log.goTo(r);
      auto it = extras.find(r);
      const Extra e = it == extras.end() ? Extra() : it->second;
      log.fieldPut("QSLTYPE", Value(e.type));
      log.fieldPut("QSLMGR", Value(e.manager));
    }
    log.commit();
  }

  QslWindow* open(const char* command) {
    choose(command);
    return dynamic_cast<QslWindow*>(shell->CURRENTCHILD());
  }
  void run(QslWindow& w, const std::string& command) {
    driver.run([&] { xbase::send(w, Symbol(command)); });
  }
  // A work table of the program folder as "PREFIX/CALLSIGN DXCCMGR" rows in `order` ("" record
  // order).
  std::vector<std::string> rows(const char* file, bool withRoute = true) {
    table::WorkArea t;
    t.use(folder / file, {}, {.shared = true, .readOnly = true});
    std::vector<std::string> out;
    for (t.goTop(); !t.eof(); t.skip(1)) {
      std::string prefix = xbase::TRIM(t.fieldGet("PREFIX").asString());
      std::string row =
          (prefix.empty() ? "" : prefix + "/") + xbase::TRIM(t.fieldGet("CALLSIGN").asString());
      if (withRoute) row += " " + xbase::TRIM(t.fieldGet("DXCCMGR").asString());
      out.push_back(row);
    }
    return out;
  }
  std::vector<std::string> gqsl() {
    std::vector<std::string> out;
    for (std::uint32_t r = 1; r <= 8; ++r) out.push_back(stored(r, "GQSL"));
    return out;
  }
  // The mark dialog answered with `answer` (0 all, 1 none, 2 up to `call`), `unmark` ticked;
  // answer -1 closes it with Esc.
  void answerMark(int answer, bool unmark = false, const std::string& call = {}) {
    driver.expectDialog(Symbol("QSL_MARKQSO"), [=, this](gui::DialogWindow& d) {
      if (answer < 0) {
        driver.pressKey(gui::VK_ESCAPE);
        return;
      }
      const char* buttons[] = {"ALLQSLPRINTEDRB", "NOQSLPRINTEDRB", "PARTQSLPRINTEDRB"};
      driver.click(*child(d, buttons[answer]), {3, 3});
      if (answer == 2) dynamic_cast<gui::Edit*>(child(d, "CALLSIGNSLE"))->setText(call);
      if (unmark) driver.click(*child(d, "UNMARKQSOCB"), {3, 3});
      driver.click(*child(d, "OKPB"), {3, 3});
    });
  }
  // The preview's pages as text, read and then closed.
  void readPreview(std::string* text) {
    driver.expectDialog(Symbol("RPPREVIEW"), [=](gui::DialogWindow& d) {
      for (const auto& page : static_cast<report::PreviewWindow&>(d).document().pages)
        for (const std::string& line : page.textLines()) *text += line + "\n";
      d.endDialog(gui::IDCANCEL);
    });
  }
  static gui::Window* child(gui::Window& w, const char* name) {
    return gui::test::Driver::findChild(w, Symbol(name));
  }
};

}  // namespace qsl::testing
