// Find and replace in one column: the match rules as a table, the replacement rules, and the
// walks of the log editor over the 1234-QSO log.
#include "log/edit_common/log_find.h"

#include <gtest/gtest.h>

#include "framework/dialogs/dlgprogress.h"
#include "log/edit/tests/logedit_fixture.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/recording_canvas.h"
#include "platform/gui/shell_window.h"
#include "platform/gui/test/driver.h"
#include "platform/table/work_area.h"
#include "platform/xbase/date.h"
#include "platform/xbase/strings.h"

namespace logbook {
namespace {

using xbase::Value;

struct MatchCase {
  Value value;
  char type;
  const char* text;
  bool matchCase;
  bool prefix;
  bool matches;
};

TEST(LogFindTest, MatchRules) {
  const Value date(xbase::STOD("20051231"));
  const MatchCase cases[] = {
      {Value("ABC   "), 'C', "AB", true, true, true},
      {Value("XAB   "), 'C', "AB", true, true, false},
      {Value("XAB   "), 'C', "AB", true, false, true},
      {Value("ABC   "), 'C', "abc", true, true, false},
      {Value("ABC   "), 'C', "abc", false, true, true},
      {Value("xabc  "), 'C', "ABC", false, false, true},
      {Value("AB"), 'C', "AB ", true, true, false},  // longer than the field
      {Value("ABC   "), 'C', "", true, true, true},
      {Value(14.0), 'N', "14", true, true, true},
      {Value(140.0), 'N', "14", false, false, false},
      {Value(0.0), 'N', "abc", true, true, true},
      {date, 'D', "2005", true, true, true},
      {date, 'D', "200512", false, false, true},
      {date, 'D', "31.12.2005", true, true, false},
      {date, 'D', "", true, true, true},
      {Value(xbase::Date()), 'D', "2005", true, true, false},
  };
  for (const MatchCase& c : cases)
    EXPECT_EQ(findMatches(c.value, c.type, {c.text, c.matchCase, c.prefix}), c.matches)
        << c.type << " '" << c.text << "' case " << c.matchCase << " prefix " << c.prefix;
}

TEST(LogFindTest, ReplacementRules) {
  EXPECT_EQ(replacement(Value("XABCY"), 'C', {"ABC", true, false}, "Q")->asString(), "XQY");
  EXPECT_EQ(replacement(Value("xabcY"), 'C', {"ABC", false, false}, "Q")->asString(), "xQY");
  EXPECT_EQ(replacement(Value("14.070"), 'C', {"14", true, true}, "14.070")->asString(), "14.070");
  EXPECT_EQ(replacement(Value(14.0), 'N', {"14", true, true}, "21")->asNumber(), 21);
  const Value date(xbase::STOD("20041231"));
  EXPECT_EQ(xbase::DTOS(replacement(date, 'D', {"2004", true, true}, "2005")->asDate()),
            "20051231");
  EXPECT_FALSE(replacement(date, 'D', {"2004", true, true}, "20x5"));
  EXPECT_FALSE(replacement(date, 'D', {"200412", true, true}, "200402"));
}

class LogFindWindowTest : public testing::LogEditTest {};

TEST_F(LogFindWindowTest, FindWalksTheCurrentOrderWithoutWrappingAround) {
  auto w = open();
  ASSERT_TRUE(toColumn(*w, "CALLSIGN"));
  EXPECT_TRUE(w->SRCHLOG("DK", "F", true, true));
  EXPECT_EQ(w->server()->recNo(), 3u);
  EXPECT_TRUE(w->SRCHLOG("DK", "N", true, true));
  EXPECT_EQ(w->server()->recNo(), 10u);  // deleted, and found like the others
  EXPECT_TRUE(w->SRCHLOGR("DK", true, true));
  EXPECT_EQ(w->server()->recNo(), 3u);
  EXPECT_FALSE(w->SRCHLOGR("DK", true, true));
  EXPECT_EQ(w->server()->recNo(), 3u);
  w->server()->goBottom();
  EXPECT_FALSE(w->SRCHLOG("XX", "N", true, true));
  EXPECT_EQ(w->server()->recNo(), testing::kQsos);
  EXPECT_TRUE(w->SRCHLOG("1A", "F", true, false));  // "*1A": DL1ABC
  EXPECT_EQ(w->server()->recNo(), 1u);
}

TEST_F(LogFindWindowTest, ReplaceAllOnFreqSetsTheBandOfExactlyTheReplacedQsos) {
  auto w = open();
  ASSERT_TRUE(toColumn(*w, "FREQ"));
  driver.expectMessageBox(gui::test::BoxMatch{}, gui::IDYES);
  EXPECT_TRUE(w->REPLALLLOG("14", "14.195", true, true));
  EXPECT_EQ(stored(2, "FREQ"), "14.195");
  EXPECT_EQ(stored(2, "BAND"), "20");
  EXPECT_EQ(stored(1, "FREQ"), "7.050");
  EXPECT_EQ(stored(1, "BAND"), "40");
  EXPECT_EQ(w->server()->recNo(), 1u);  // the grid shows the first record
  ASSERT_TRUE(toColumn(*w, "BAND"));
  EXPECT_FALSE(w->REPLALLLOG("40", "20", true, true));
  EXPECT_FALSE(w->REPLLOG("40", "20", true, true));
  EXPECT_EQ(stored(1, "BAND"), "40");
}

// A replacement of part of a frequency: BAND follows the frequency the QSO then holds, not the
// replacement text alone.
TEST_F(LogFindWindowTest, BandFollowsTheWrittenFrequencyAfterAPartReplacement) {
  struct Case {
    std::uint32_t record;
    const char *find, *with, *freq, *band;
  };
  const Case cases[] = {
      {2, "070", "195", "14.195", "20"},   // 14.070
      {1, ".050", ".150", "7.150", "40"},  // 7.050
      {4, "14", "21", "21.070", "15"},     // the begin: the text itself is a frequency
      {6, "070", "95", "14.95", "0"},      // outside every band
  };
  auto w = open();
  ASSERT_TRUE(toColumn(*w, "FREQ"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    w->server()->goTo(c.record);
    EXPECT_TRUE(w->REPLLOG(c.find, c.with, true, false));
    EXPECT_EQ(stored(c.record, "FREQ"), c.freq);
    EXPECT_EQ(stored(c.record, "BAND"), c.band);
  }
  driver.expectMessageBox(gui::test::BoxMatch{}, gui::IDYES);
  EXPECT_TRUE(w->REPLALLLOG("050", "010", true, false));
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(stored(3, "FREQ"), "7.010");
  EXPECT_EQ(stored(3, "BAND"), "40");
  EXPECT_EQ(stored(8, "BAND"), "20");  // not replaced
}

// A QSO logged by band only, or with a frequency in kHz by another program: a replacement that
// empties its frequency, or writes it back as it was, leaves no frequency to take another band
// from and keeps the band; one that writes a frequency in no band sets 0, as typed in the grid.
TEST_F(LogFindWindowTest, AReplacementThatEmptiesTheFrequencyOrKeepsItKeepsTheBand) {
  {
    table::WorkArea log;
    log.use(folder / "VELMARW.DBF", "", table::OpenOptions{true, false});
    log.goTo(4);
    ASSERT_TRUE(log.rlock(4));
    log.fieldPut(log.fieldPos("FREQ"), Value("14074"));
    log.unlock();
  }
  struct Case {
    std::uint32_t record;
    const char *find, *with;
    bool prefix;
    const char *freq, *band;
  };
  const Case cases[] = {
      {2, "14.070", "", true, "", "20"},
      {4, "14074", "14074", true, "14074", "20"},
      {4, "74", "74", false, "14074", "20"},
      {4, "074", "070", false, "14070", "0"},
  };
  auto w = open();
  ASSERT_TRUE(toColumn(*w, "FREQ"));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.record) + " " + c.find + " -> " + c.with);
    w->server()->goTo(c.record);
    EXPECT_TRUE(w->REPLLOG(c.find, c.with, true, c.prefix));
    EXPECT_EQ(stored(c.record, "FREQ"), c.freq);
    EXPECT_EQ(stored(c.record, "BAND"), c.band);
  }
  driver.expectMessageBox(gui::test::BoxMatch{}, gui::IDYES);
  EXPECT_TRUE(w->REPLALLLOG("7.050", "", true, true));
  EXPECT_TRUE(driver.expectationsMet());
  for (std::uint32_t r : {1u, 3u}) {
    EXPECT_EQ(stored(r, "FREQ"), "") << r;
    EXPECT_EQ(stored(r, "BAND"), "40") << r;
  }
}

TEST_F(LogFindWindowTest, ReplaceWritesOnlyTheCurrentMatchAndAnInvalidDateIsKept) {
  auto w = open();
  ASSERT_TRUE(toColumn(*w, "BEM"));
  w->server()->goTo(700);
  EXPECT_TRUE(w->REPLLOG("ABC", "Q", true, false));
  EXPECT_EQ(stored(700, "BEM"), "XQY");
  EXPECT_EQ(stored(699, "BEM"), "remark");

  ASSERT_TRUE(toColumn(*w, "DATUM"));
  w->server()->goTo(365);  // 2004-12-31
  EXPECT_EQ(stored(365, "DATUM"), "20041231");
  EXPECT_TRUE(w->REPLLOG("2004", "2005", true, true));
  EXPECT_EQ(stored(365, "DATUM"), "20051231");
  w->server()->goTo(366);  // 2005-01-01
  driver.expectMessageBox(gui::test::BoxMatch{}, gui::IDOK);
  EXPECT_TRUE(w->REPLLOG("20050101", "20050231", true, true));
  EXPECT_EQ(stored(366, "DATUM"), "20050101");
  EXPECT_TRUE(driver.expectationsMet());
}

}  // namespace
}  // namespace logbook

namespace logbook {
namespace {

TEST_F(LogFindWindowTest, ReplaceAllAsksWithTheCountAndSkipsAQsoLockedElsewhere) {
  auto w = open();
  ASSERT_TRUE(toColumn(*w, "FREQ"));
  table::WorkArea other;
  other.use(folder / "VELMARW.DBF", "", table::OpenOptions{.shared = true, .readOnly = false});
  ASSERT_TRUE(other.rlock(2));
  driver.expectMessageBox(gui::test::BoxMatch{"", "617"}, gui::IDYES);
  driver.expectMessageBox(gui::test::BoxMatch{"", "1 "}, gui::IDOK);
  EXPECT_TRUE(w->REPLALLLOG("14", "14.195", true, true));
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(stored(2, "FREQ"), "14.070");
  EXPECT_EQ(stored(4, "FREQ"), "14.195");
  other.unlock();
}

// A screen repaints the editor under the new window; its grid page must not take the focus back.
TEST_F(LogFindWindowTest, TheFindWindowOpensInFrontWithTheFocusAndARepaintLeavesItThere) {
  auto w = open();
  ASSERT_TRUE(toColumn(*w, "CALLSIGN"));
  gui::RecordingCanvas canvas;
  w->gridPage()->paintTo(canvas);
  EXPECT_EQ(gui::focusWindow(), &grid(*w));  // the editor's own repaint still gives it the grid
  ASSERT_TRUE(driver.chooseMenuPath(*w, {"Edit", "Find/Replace"}));
  gui::Window* far = driver.find(xbase::Symbol("FAR"));
  ASSERT_NE(far, nullptr);
  w->gridPage()->paintTo(canvas);
  EXPECT_EQ(shell->activeChild(), far);
  ASSERT_NE(gui::focusWindow(), nullptr);
  EXPECT_TRUE(gui::focusWindow()->isWithin(*far));
}

// The export dialog is a window of its own that the editor owns: the grid page repainted under
// it must not take the focus from its file name while the operator types it, and its end gives
// the focus back to the editor.
TEST_F(LogFindWindowTest, ARepaintUnderTheExportDialogLeavesTheFocusInItsFileName) {
  auto w = open();
  std::string typed;
  bool focusKept = false;
  driver.expectDialog(xbase::Symbol("EDIT_MARK"), [&](gui::DialogWindow& dialog) {
    auto* file =
        dynamic_cast<gui::Edit*>(driver.findChild(dialog, xbase::Symbol("LE_MARK_FILENAME")));
    ASSERT_NE(file, nullptr);
    file->setFocus();
    gui::RecordingCanvas canvas;
    w->gridPage()->paintTo(canvas);
    focusKept = gui::focusWindow() == file;
    file->setSelection({0, file->textLength()});
    driver.typeKeys("RIGQSOS");
    typed = xbase::ALLTRIM(file->currentText());
    dialog.endDialog(0);
  });
  ASSERT_TRUE(driver.chooseMenuPath(*w, {"Data export"}));
  EXPECT_TRUE(focusKept);
  EXPECT_EQ(typed, "RIGQSOS");
  // Ended, the dialog gives the keys back to the editor (Ctrl+F4 closes it, arrows move).
  ASSERT_NE(gui::focusWindow(), nullptr);
  EXPECT_TRUE(gui::focusWindow()->isWithin(*w));
}

// The toolbar's search box lies beside the grid page in the editor: typing into it seeks and
// repaints the grid, and the page's repaint must leave the keys in the box.
TEST_F(LogFindWindowTest, ARepaintOfTheGridPageLeavesTheFocusInTheSearchBox) {
  auto w = open();
  w->ENASLE();
  w->DATENSATZSUCHE();
  auto* box = dynamic_cast<gui::Edit*>(gui::focusWindow());
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->nameSymbol(), xbase::Symbol("SLESUCHE"));
  gui::RecordingCanvas canvas;
  for (const char* key : {"D", "L", "2"}) {
    ASSERT_TRUE(driver.typeKeys(key));
    w->gridPage()->paintTo(canvas);
    EXPECT_EQ(gui::focusWindow(), box) << key;
  }
  EXPECT_EQ(xbase::ALLTRIM(box->currentText()), "DL2");
  // The editor itself activated again still hands its grid the focus at the repaint.
  w->setFocus();
  w->gridPage()->paintTo(canvas);
  EXPECT_EQ(gui::focusWindow(), &grid(*w));
}

}  // namespace
}  // namespace logbook
namespace logbook {
namespace {

// A number wider than its field is refused with a message: the value stays, and the record is
// left unlocked for the next edit and the other windows.
TEST_F(LogFindWindowTest, ANumberTooWideForItsFieldIsRefusedAndTheValueKept) {
  auto w = open();
  ASSERT_TRUE(toColumn(*w, "POINTS"));
  for (const char* with : {"1234567", "-100000"}) {
    SCOPED_TRACE(with);
    w->server()->goTo(2);
    driver.expectMessageBox(gui::test::BoxMatch{}, gui::IDOK);
    EXPECT_TRUE(w->REPLLOG("0", with, true, true));
    driver.expectMessageBox(gui::test::BoxMatch{}, gui::IDOK);
    EXPECT_TRUE(w->REPLALLLOG("0", with, true, true));
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(stored(2, "POINTS"), "0");
    EXPECT_EQ(stored(testing::kQsos, "POINTS"), "0");
  }
  table::WorkArea other;
  other.use(folder / "VELMARW.DBF", "", table::OpenOptions{.shared = true, .readOnly = false});
  EXPECT_TRUE(other.rlock(2));
  other.unlock();
  w->server()->goTo(2);
  EXPECT_TRUE(w->REPLLOG("0", "999999", true, true));  // the widest that fits
  EXPECT_EQ(stored(2, "POINTS"), "999999");
}

}  // namespace
}  // namespace logbook

namespace logbook {
namespace {

// A frequency given with the decimal comma, as the entry window takes it, is stored with the
// point and the band it lies in, by one replacement and by replace all.
TEST_F(LogFindWindowTest, AFrequencyReplacedWithADecimalCommaGetsThePointAndItsBand) {
  struct Case {
    const char *with, *freq, *band;
  };
  const Case cases[] = {
      {"10,136", "10.136", "30"},
      {"5,357", "5.357", "60"},
      {"18,100", "18.100", "17"},
  };
  auto w = open();
  ASSERT_TRUE(toColumn(*w, "FREQ"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.with);
    w->server()->goTo(20);
    const std::string before = stored(20, "FREQ");
    EXPECT_TRUE(w->REPLLOG(before, c.with, true, true));
    EXPECT_EQ(stored(20, "FREQ"), c.freq);
    EXPECT_EQ(stored(20, "BAND"), c.band);
  }
  driver.expectMessageBox(gui::test::BoxMatch{}, gui::IDYES);
  EXPECT_TRUE(w->REPLALLLOG("7.050", "3,573", true, true));
  EXPECT_TRUE(driver.expectationsMet());
  for (std::uint32_t r : {1u, 11u, testing::kQsos - 1}) {
    EXPECT_EQ(stored(r, "FREQ"), "3.573") << r;
    EXPECT_EQ(stored(r, "BAND"), "80") << r;
  }
  EXPECT_EQ(stored(2, "FREQ"), "14.070");
}

// A replacement the log's code page cannot hold would be stored as "?": it is refused with the
// character named, before any question, and every QSO keeps its value.
TEST_F(LogFindWindowTest, AReplacementWithACharacterTheLogCannotHoldIsRefused) {
  struct Case {
    const char *field, *find, *with, *named;
  };
  const Case cases[] = {
      {"BEM", "remark", "Bra\u0219ov", "\u0219"},
      {"BEM", "rem", "\u015a\u0142\u0105sk", "\u015a"},
      {"MODE", "SSB", "\u2212", "\u2212"},
  };
  auto w = open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.with);
    ASSERT_TRUE(toColumn(*w, c.field));
    w->server()->goTo(20);
    const std::string before = stored(20, c.field), last = stored(testing::kQsos, c.field);
    driver.expectMessageBox({.text = std::string("\"") + c.named + "\""}, gui::IDOK);
    EXPECT_TRUE(w->REPLLOG(c.find, c.with, true, true));
    driver.expectMessageBox({.text = std::string("\"") + c.named + "\""}, gui::IDOK);
    EXPECT_TRUE(w->REPLALLLOG(c.find, c.with, true, true));
    EXPECT_TRUE(driver.expectationsMet());
    EXPECT_EQ(stored(20, c.field), before);
    EXPECT_EQ(stored(testing::kQsos, c.field), last);
  }
  // What the code page holds is taken.
  ASSERT_TRUE(toColumn(*w, "BEM"));
  w->server()->goTo(20);
  EXPECT_TRUE(w->REPLLOG("remark", "5 \u20ac G\u00fcnter", true, true));
  EXPECT_EQ(stored(20, "BEM"), "5 \u20ac G\u00fcnter");
}

}  // namespace
}  // namespace logbook

namespace logbook {
namespace {

// The table would cut a replacement longer than its field: the mode would lose its end, a remark
// its last words. Such a replacement is refused with a message, a whole one before any question,
// one made in part in each QSO whose result would not fit; the field's full width is taken.
TEST_F(LogFindWindowTest, AReplacementLongerThanItsFieldIsRefusedAndTheValueKept) {
  const std::string fifty(50, 'x'), fortySix(46, 'y');
  auto w = open();
  ASSERT_TRUE(toColumn(*w, "MODE"));
  w->server()->goTo(20);
  driver.expectMessageBox({.text = "8 characters"}, gui::IDOK);
  EXPECT_TRUE(w->REPLLOG("SSB", "DIGITALVOICE", true, true));
  driver.expectMessageBox({.text = "8 characters"}, gui::IDOK);
  EXPECT_TRUE(w->REPLALLLOG("SSB", "DIGITALVOICE", true, true));
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(stored(20, "MODE"), "SSB");
  EXPECT_EQ(stored(testing::kQsos, "MODE"), "SSB");

  ASSERT_TRUE(toColumn(*w, "BEM"));
  w->server()->goTo(21);
  driver.expectMessageBox({.text = "50 characters"}, gui::IDOK);
  EXPECT_TRUE(w->REPLLOG("rem", fortySix + "xx", true, false));  // "remark" would need 51
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(stored(21, "BEM"), "remark");
  // "XABCY" takes the 46 characters in place of its "A", "remark" does not.
  driver.expectMessageBox({.text = "1234 QSOs"}, gui::IDYES);
  driver.expectMessageBox({.text = "1233 QSOs were not changed"}, gui::IDOK);
  EXPECT_TRUE(w->REPLALLLOG("a", fortySix, false, false));
  EXPECT_TRUE(driver.expectationsMet());
  EXPECT_EQ(stored(700, "BEM"), "X" + fortySix + "BCY");
  EXPECT_EQ(stored(21, "BEM"), "remark");
  EXPECT_EQ(stored(testing::kQsos, "BEM"), "remark");
  w->server()->goTo(21);
  EXPECT_TRUE(w->REPLLOG("remark", fifty, true, true));
  EXPECT_EQ(stored(21, "BEM"), fifty);
}

}  // namespace
}  // namespace logbook

namespace logbook {
namespace {

// Looks at the progress dialog of a replace-all run when a posted message reaches it, which
// happens while the dialog runs the waiting messages, and asks it to cancel.
class ProgressProbe : public gui::Window {
 public:
  static constexpr std::uint32_t kLook = gui::WM_USER + 78;
  explicit ProgressProbe(gui::test::Driver& driver) : driver_(driver) {}
  std::int64_t dispatch(const gui::Message& m) override {
    if (m.msg != kLook) return gui::Window::dispatch(m);
    auto* dialog =
        dynamic_cast<framework::DLGPROGRESS*>(driver_.find(xbase::Symbol("DLGPROGRESS")));
    if (!dialog) return 0;
    seen = true;
    cancelEnabled = dialog->cancelButton() && dialog->cancelButton()->isEnabled();
    dialog->PSHCANCEL();
    cancelled = dialog->cancelled();
    return 0;
  }
  bool seen = false, cancelEnabled = true, cancelled = true;

 private:
  gui::test::Driver& driver_;
};

// The run writes QSO by QSO and takes back none: the bar offers no Cancel that it would not
// heed, and every QSO the operator said Yes to is replaced.
TEST_F(LogFindWindowTest, AReplaceAllRunOffersNoCancelAndReplacesEveryQso) {
  auto w = open();
  ASSERT_TRUE(toColumn(*w, "MODE"));
  auto probe = gui::create<ProgressProbe>(driver);
  driver.expectMessageBox({.text = "1234 QSOs"}, gui::IDYES);
  driver.post(*probe, ProgressProbe::kLook);
  EXPECT_TRUE(w->REPLALLLOG("SSB", "FT8", true, true));
  EXPECT_TRUE(driver.expectationsMet());
  ASSERT_TRUE(probe->seen);
  EXPECT_FALSE(probe->cancelEnabled);
  EXPECT_FALSE(probe->cancelled);
  for (std::uint32_t r : {1u, 10u, 617u, testing::kQsos}) EXPECT_EQ(stored(r, "MODE"), "FT8") << r;
  EXPECT_EQ(driver.find(xbase::Symbol("DLGPROGRESS")), nullptr);
}

}  // namespace
}  // namespace logbook

namespace logbook {
namespace {

// What an operator may do while the progress bar of a replace-all run lets the messages through:
// close the log editor, or press another button of the find window.
class MidRunProbe : public gui::Window {
 public:
  static constexpr std::uint32_t kLook = gui::WM_USER + 79;
  MidRunProbe(gui::test::Driver& driver, LOGEDIT& editor) : driver_(driver), editor_(editor) {}
  std::int64_t dispatch(const gui::Message& m) override {
    if (m.msg != kLook) return gui::Window::dispatch(m);
    if (!driver_.find(xbase::Symbol("DLGPROGRESS"))) return 0;
    seen = true;
    found = editor_.SRCHLOG("SSB", "F", true, true);
    closed = driver_.close(editor_);
    return 0;
  }
  bool seen = false, found = true, closed = true;

 private:
  gui::test::Driver& driver_;
  LOGEDIT& editor_;
};

// Closed under its own run, the editor took its log away from the walk and the program fell
// over; it stays open until the run is done, and a search meanwhile does not move the log.
TEST_F(LogFindWindowTest, TheEditorStaysOpenWhileItsReplaceAllRuns) {
  auto w = open();
  ASSERT_TRUE(toColumn(*w, "MODE"));
  auto probe = gui::create<MidRunProbe>(driver, *w);
  driver.expectMessageBox({.text = "1234 QSOs"}, gui::IDYES);
  driver.post(*probe, MidRunProbe::kLook);
  EXPECT_TRUE(w->REPLALLLOG("SSB", "FT8", true, true));
  EXPECT_TRUE(driver.expectationsMet());
  ASSERT_TRUE(probe->seen);
  EXPECT_FALSE(probe->found);
  EXPECT_FALSE(probe->closed);
  EXPECT_EQ(driver.messageBoxes().size(), 1u);  // nothing skipped
  for (std::uint32_t r : {1u, 617u, testing::kQsos}) EXPECT_EQ(stored(r, "MODE"), "FT8") << r;
  EXPECT_TRUE(driver.close(*w));
}

}  // namespace
}  // namespace logbook
