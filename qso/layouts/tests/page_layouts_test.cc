// The layouts of the QSO entry window's pages and its copy dialog: each control's resize rule, tab
// stop, limit and typing mode, what the pages show when made and how they grow. Headless.
#include <gtest/gtest.h>

#include <span>

#include "framework/controls/slebackground.h"
#include "framework/grid/brwbbrowser.h"

#include "framework/controls/hoverbutton.h"
#include "framework/windows/tabwindow.h"
#include "framework/windows/vxfixedtextqa.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/font_handle.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/layouts/callinput_vo.h"
#include "qso/layouts/copy_prevqso_vo.h"
#include "qso/layouts/grid_pages_vo.h"
#include "qso/layouts/qsocallbook_vo.h"
#include "qso/layouts/qsodiplfields_vo.h"
#include "qso/layouts/qsolocator_vo.h"
#include "qso/layouts/qsomaps_vo.h"
#include "qso/layouts/qsoqsonotiz_vo.h"
#include "shell/app.h"

namespace qso {
namespace {

using xbase::Symbol;
using xbase::Value;

// What a page's row says of how its control behaves: its text limit (edits), how it follows the
// page's size, and whether it takes the tab.
struct PageRule {
  // The key by which checkControls finds the control, so the order of the rows does not matter.
  const char* name;
  // Checked only where the control is a single-line edit; in other rows the 0 is never compared.
  int limit;
  // Must equal the layout entry's ownerAlignment exactly, all sixteen bits.
  std::uint16_t rule;
  bool tabStop;
};

// clang-format off
const PageRule kLocatorRows[] = {
    {"QSO_LOC_LOC_VAR", 6, 0xCC80, true},
    {"QSO_LOC_LG_VAR", 15, 0xCC80, true},
    {"QSO_LOC_BR_VAR", 15, 0xCC80, true},
    {"QSO_LOC_TXT_10", 0, 0xCC80, false},
    {"QSO_LOC_LOC_TXT", 0, 0xCC80, false},
    {"QSO_LOC_LG_TXT", 0, 0xCC80, false},
    {"QSO_LOC_BR_TXT", 0, 0xCC80, false},
    {"QSO_LOC_TXT_11", 0, 0xCC80, false},
    {"QSO_LOC_TXT_7", 0, 0xCC80, false},
    {"QSO_LOC_TXT_8", 0, 0xCC80, false},
    {"QSO_LOC_TXT_9", 0, 0xCC80, false},
    {"QSO_LOC_TXT_13", 0, 0xCC80, false},
    {"QSO_LOC_TXT_14", 0, 0xCC80, false},
    {"QSO_LOC_TXT_15", 0, 0xCC80, false},
    {"QSO_LOC_TXT_16", 0, 0xCC80, false},
    {"QSO_LOC_TXT_17", 0, 0xCC80, false},
    {"QSO_LOC_PB", 0, 0xCC80, false},
    {"GROUPBOX1", 0, 0xCC80, false},
};

// The rules differ from control to control here: the two titles have 0 and the other three each
// have a value of their own. PBOK takes the tab while PBDEL does not.
const PageRule kNotesRows[] = {
    {"TITEL1", 0, 0, false},
    {"TITEL2", 0, 0, false},
    {"PBOK", 0, 0x5080, true},
    {"QSO_NOTIZ_ED", 0, 0xCD80, true},
    {"PBDEL", 0, 0x1080, false},
};
// CB_GB is the one row with 0x0C80 instead of 0xCC80; TheCallbookPageStartsWithNothingToCopy shows
// the effect by widening the page. No control on this page is a tab stop.
const PageRule kCallbookRows[] = {
    {"CD_FELDER_ALL", 0, 0xCC80, false},
    {"CD_FELDER_SEL", 0, 0xCC80, false},
    {"CB_GB", 0, 0x0C80, false},
    {"CD_QTH_HL", 0, 0xCC80, false},
    {"CD_QTH_TXT", 0, 0xCC80, false},
    {"CD_STATE_HL", 0, 0xCC80, false},
    {"CD_STATE_TXT", 0, 0xCC80, false},
    {"CD_ZIP_HL", 0, 0xCC80, false},
    {"CD_ZIP_TXT", 0, 0xCC80, false},
    {"CD_COUNTY_HL", 0, 0xCC80, false},
    {"CD_COUNTY_TXT", 0, 0xCC80, false},
    {"CD_LIZENZ_HL", 0, 0xCC80, false},
    {"CD_LIZENZ_TXT", 0, 0xCC80, false},
    {"CD_LDATUM_HL", 0, 0xCC80, false},
    {"CD_LDATUM_TXT", 0, 0xCC80, false},
    {"CD_TZ_HL", 0, 0xCC80, false},
    {"CD_TZ_TXT", 0, 0xCC80, false},
    {"CD_DXCC_HL", 0, 0xCC80, false},
    {"CD_DXCC_TXT", 0, 0xCC80, false},
    {"CD_POST_HL", 0, 0xCC80, false},
    {"CD_POST_TXT", 0, 0xCC80, false},
    {"CD_LG_HL", 0, 0xCC80, false},
    {"CD_LG_TXT", 0, 0xCC80, false},
    {"CD_BR_HL", 0, 0xCC80, false},
    {"CD_BR_TXT", 0, 0xCC80, false},
    {"CD_LOCATOR_HL", 0, 0xCC80, false},
    {"CD_LOCATOR_TXT", 0, 0xCC80, false},
    {"GROUPBOX2", 0, 0xCC80, false},
    {"DIG_DIG_HL", 0, 0xCC80, false},
    {"DIG_NAME_HL", 0, 0xCC80, false},
    {"DIG_DOK_HL", 0, 0xCC80, false},
    {"DIG_DIG_TXT", 0, 0xCC80, false},
    {"DIG_NAME_TXT", 0, 0xCC80, false},
    {"DIG_DOK_TXT", 0, 0xCC80, false},
    {"DIG_FELDER_SEL", 0, 0xCC80, false},
    {"CD_QSLMGR_HL", 0, 0xCC80, false},
    {"CD_QSLMGR_TXT", 0, 0xCC80, false},
    {"CD_GET_RACB", 0, 0xCC80, false},
    {"CD_GET_BUCK", 0, 0xCC80, false},
    {"CD_GET_QRZ", 0, 0xCC80, false},
};
// Check boxes in black bold text that a click toggles; the buttons are no tab stops.
const PageRule kCopyPrevQsoRows[] = {
    {"K_CD_FELDER", 0, 0, false},
    {"K_COPY_NAME", 0, 0, true},
    {"K_COPY_QTH", 0, 0, true},
    {"K_COPY_LOC", 0, 0, true},
    {"K_COPY_DOK", 0, 0, true},
    {"K_COPY_SPEZ", 0, 0, true},
    {"K_COPY_QSLMGR", 0, 0, true},
    {"K_COPY_BEM", 0, 0, true},
    {"K_COPY_DIG", 0, 0, true},
    {"K_COPY_IOTA", 0, 0, true},
    {"K_COPY_USSTATE", 0, 0, true},
    {"K_COPY_USCOUNTY", 0, 0, true},
    {"K_COPY_AWARD1", 0, 0, true},
    {"K_COPY_AWARD2", 0, 0, true},
    {"K_COPY_AWARD3", 0, 0, true},
    {"K_COPY_AWARD4", 0, 0, true},
    {"K_COPY_AWARD5", 0, 0, true},
    {"K_COPY_AWARD6", 0, 0, true},
    {"K_COPY_AWARD7", 0, 0, true},
    {"K_COPY_AWARD8", 0, 0, true},
    {"K_COPY_AWARD9", 0, 0, true},
    {"K_COPY_AWARD10", 0, 0, true},
    {"K_COPY_AWARD11", 0, 0, true},
    {"K_COPY_AWARD12", 0, 0, true},
    {"K_COPY_AWARD13", 0, 0, true},
    {"K_COPY_AWARD14", 0, 0, true},
    {"K_COPY_AWARD15", 0, 0, true},
    {"COPY_PB", 0, 0, false},
    {"SEL_PB", 0, 0, false},
};
// Captions and fields come in two runs, 1 to 10 and then 11 to 15. Each field takes ten characters
// and the tab, and each caption takes neither.
const PageRule kAwardRows[] = {
    {"DF_GB", 0, 0xCC80, false},
    {"QSODIPLOMFIELD1", 0, 0xCC80, false},
    {"QSODIPLOMFIELD2", 0, 0xCC80, false},
    {"QSODIPLOMFIELD3", 0, 0xCC80, false},
    {"QSODIPLOMFIELD4", 0, 0xCC80, false},
    {"QSODIPLOMFIELD5", 0, 0xCC80, false},
    {"QSODIPLOMFIELD6", 0, 0xCC80, false},
    {"QSODIPLOMFIELD7", 0, 0xCC80, false},
    {"QSODIPLOMFIELD8", 0, 0xCC80, false},
    {"QSODIPLOMFIELD9", 0, 0xCC80, false},
    {"QSODIPLOMFIELD10", 0, 0xCC80, false},
    {"QSODIPLOMFIELDSLE1", 10, 0xCC80, true},
    {"QSODIPLOMFIELDSLE2", 10, 0xCC80, true},
    {"QSODIPLOMFIELDSLE3", 10, 0xCC80, true},
    {"QSODIPLOMFIELDSLE4", 10, 0xCC80, true},
    {"QSODIPLOMFIELDSLE5", 10, 0xCC80, true},
    {"QSODIPLOMFIELDSLE6", 10, 0xCC80, true},
    {"QSODIPLOMFIELDSLE7", 10, 0xCC80, true},
    {"QSODIPLOMFIELDSLE8", 10, 0xCC80, true},
    {"QSODIPLOMFIELDSLE9", 10, 0xCC80, true},
    {"QSODIPLOMFIELDSLE10", 10, 0xCC80, true},
    {"QSODIPLOMFIELD11", 0, 0xCC80, false},
    {"QSODIPLOMFIELD12", 0, 0xCC80, false},
    {"QSODIPLOMFIELD13", 0, 0xCC80, false},
    {"QSODIPLOMFIELD14", 0, 0xCC80, false},
    {"QSODIPLOMFIELD15", 0, 0xCC80, false},
    {"QSODIPLOMFIELDSLE11", 10, 0xCC80, true},
    {"QSODIPLOMFIELDSLE12", 10, 0xCC80, true},
    {"QSODIPLOMFIELDSLE13", 10, 0xCC80, true},
    {"QSODIPLOMFIELDSLE14", 10, 0xCC80, true},
    {"QSODIPLOMFIELDSLE15", 10, 0xCC80, true},
};

// QSO_ALLMAPS and its group box MAPSDXCCGB share 0x0D80, the other lists and their texts have
// 0xCD80, and the size and VELMAP controls have 0xCC80. Only the four lists take the tab; the two
// radio buttons do not.
const PageRule kMapsRows[] = {
    {"ALLMAPSTEXTDXCC", 0, 0xCD80, false},
    {"SELMAPSTEXTDXCC", 0, 0xCD80, false},
    {"ALLMAPSTEXTIOTA", 0, 0xCD80, false},
    {"SELMAPSTEXTIOTA", 0, 0xCD80, false},
    {"QSO_ALLMAPS", 0, 0x0D80, true},
    {"QSO_SELMAPS", 0, 0xCD80, true},
    {"QSO_ALLIOTA", 0, 0xCD80, true},
    {"QSO_SELIOTA", 0, 0xCD80, true},
    {"MAPSDXCCGB", 0, 0x0D80, false},
    {"MAPSIOTAGB", 0, 0xCD80, false},
    {"MAPSSIZEGB", 0, 0xCC80, false},
    {"MAPS640RB", 0, 0xCC80, false},
    {"MAPS800RB", 0, 0xCC80, false},
    {"QSOVELMAPMAPSPB", 0, 0xCC80, false},
    {"QSOVELMAPIOTAPB", 0, 0xCC80, false},
    {"VELMAPGB", 0, 0xCC80, false},
};
// clang-format on

void checkControls(const gui::Layout& layout, std::span<const PageRule> rules,
                   gui::Edit::Overwrite typing = gui::Edit::Overwrite::kNever) {
  // The loop below finds a control that is missing from the layout, but only this count finds one
  // that the table does not name. A new control therefore needs a new row. A failed ASSERT leaves
  // this helper only, and the caller carries on.
  ASSERT_EQ(layout.entries().size(), rules.size());
  // Each row is looked up by name and then checked for its resize rule and tab stop, whatever kind
  // of control it is.
  for (const PageRule& r : rules) {
    // Adds the control's name to every failure in this round, since the expressions below are the
    // same for all rows.
    SCOPED_TRACE(r.name);
    gui::Window* c = layout.control(Symbol(r.name));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(layout.entry(*c)->ownerAlignment, r.rule);
    EXPECT_EQ(c->isTabStop(), r.tabStop);
    // Limit and typing mode exist only for edits, so other controls skip both checks. One typing
    // mode is expected for all the edits of a page, which is why it is a parameter and not a
    // column of the table.
    if (auto* field = dynamic_cast<gui::SingleLineEdit*>(c)) {
      EXPECT_EQ(field->textLimit(), r.limit);
      EXPECT_EQ(field->overwrite(), typing);
    }
  }
}

// Builds a page by class name and hands its layout to checkControls. It fits only classes that
// derive from TABWINDOW and start with an empty caption; the copy dialog has a caption of its own
// and is therefore tested separately.
void checkLayout(const char* className, std::span<const PageRule> rows,
                 gui::Edit::Overwrite typing = gui::Edit::Overwrite::kNever) {
  gui::test::Driver driver;
  // The class must be registered before createInstance can make it from its name.
  shell::registerProgramClasses();
  registerQsoLayoutClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  // Gives each page the same owner size, 1000 by 300, before the page is made.
  owner->setRect({0, 0, 1000, 300});
  const Value made = xbase::createInstance(Symbol(className), {Value::checked(*owner)});
  // Anything but a TABWINDOW gives null, and the ASSERT then ends the helper before the layout is
  // touched.
  auto* page = made.isObject() ? dynamic_cast<framework::TABWINDOW*>(made.asObject()) : nullptr;
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->caption(), "");
  checkControls(page->layout(), rows, typing);
  // Still reached when checkControls stops at a fatal failure, because that ASSERT returns from
  // checkControls alone.
  page->destroy();
}

// Covers the same page as the LocatorLayout test but finds controls by name, so a changed creation
// order passes here and fails there. The expected limits, 6 for the locator and 15 for the two
// coordinates, stand in both tables and must be changed together.
TEST(PageLayouts, EveryControlOfTheLocatorPageKeepsItsResizeTabAndLimitRule) {
  checkLayout("QSOLOCATOR_VO", kLocatorRows);
}

// Covers only the rules in the table; the colours of the lists and the radio group's value have
// the next test.
TEST(PageLayouts, EveryControlOfTheMapsPageKeepsItsResizeTabAndLimitRule) {
  checkLayout("QSOMAPS_VO", kMapsRows);
}

// The selection lists stand out in red on yellow; the size group answers its buttons' values.
TEST(PageLayouts, TheMapsPageMarksItsSelectionListsAndGroupsItsSizes) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerQsoLayoutClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  owner->setRect({0, 0, 1000, 300});
  // Made directly by its C++ type, since the test needs the page's own members and not just its
  // layout.
  auto page = gui::create<QSOMAPS_VO>(owner.get());
  const std::uint32_t red = gui::RGB(255, 0, 0).value, yellow = gui::RGB(255, 255, 0).value;
  for (MAPLISTBOX* selection : {page->QSO_SELMAPS, page->QSO_SELIOTA}) {
    EXPECT_EQ(selection->textColor(), red);
    EXPECT_EQ(selection->background(), yellow);
  }
  // The two full lists are checked for a white background only, not for a text colour.
  for (MAPLISTBOX* all : {page->QSO_ALLMAPS, page->QSO_ALLIOTA})
    EXPECT_EQ(all->background(), gui::RGB(255, 255, 255).value);
  // Fetched by id, so renumbering the page's controls breaks this lookup. The cast gives null if
  // id 110 belongs to anything but a radio group.
  auto* group = dynamic_cast<gui::RadioButtonGroup*>(page->layout().control(110));
  ASSERT_NE(group, nullptr);
  // Presses the button itself and then reads the group, which shows that the button belongs to it.
  // The expected value is the string Maps800RB in mixed case, not the control's upper-case name.
  page->MAPS800RB->press();
  EXPECT_EQ(group->value(), Value("Maps800RB"));
  page->destroy();
}

// The typing mode and limit are compared only if a control on this page is a single-line edit, so
// the 0 given for QSO_NOTIZ_ED proves nothing about a multi-line one.
TEST(PageLayouts, EveryControlOfTheNotesPageKeepsItsResizeTabAndLimitRule) {
  checkLayout("QSOQSONOTIZ_VO", kNotesRows);
}

// The callbook page starts empty with its copy buttons off, its source buttons on and framed,
// and the left group box keeping its left edge when the page widens.
TEST(PageLayouts, EveryControlOfTheCallbookPageKeepsItsResizeTabAndLimitRule) {
  // Checks the rule table only; the start state and the widening are tried out in
  // TheCallbookPageStartsWithNothingToCopy.
  checkLayout("QSOCALLBOOK_VO", kCallbookRows);
}

// The award boxes keep their placeholders here; the behaviour class gives them the titles.
TEST(PageLayouts, EveryControlOfTheCopyDialogKeepsItsResizeTabAndLimitRule) {
  // Repeats the set-up of checkLayout because the dialog is cast to its own class and has a
  // caption, a modal state and a default button to check. The rows then go through checkControls
  // like those of the pages.
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerQsoLayoutClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  const Value made = xbase::createInstance(Symbol("COPY_PREVQSO_VO"), {Value::checked(*owner)});
  auto* dialog = made.isObject() ? dynamic_cast<COPY_PREVQSO_VO*>(made.asObject()) : nullptr;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->caption(), "Copy QSO");
  EXPECT_TRUE(dialog->isModal());
  // An id, not a position. It lies above 126, so the loop below expects no help context for this
  // button.
  EXPECT_EQ(dialog->defaultButton(), 128);
  checkControls(dialog->layout(), kCopyPrevQsoRows);
  // Help contexts for ids 100 to 111 in id order, so the index is the id less 100. Inserting a
  // control among the first twelve shifts all that follow.
  const std::vector<std::string> help = {"k_cd_felder",
                                         "Name vom vorherigen QSO",
                                         "QTH vom vorherigen QSO",
                                         "Locator vom vorherigen QSO",
                                         "DOK vom vorherigen QSO",
                                         "Spezialfeld vom vorherigen QSO",
                                         "QslMgr vom vorherigen QSO",
                                         "Bem vom vorherigen QSO",
                                         "DIG vom vorherigen QSO",
                                         "IOTA vom vorherigen QSO",
                                         "US State vom vorherigen QSO",
                                         "US County vom vorherigen QSO"};
  for (const gui::Layout::Entry& e : dialog->layout().entries()) {
    SCOPED_TRACE(e.id);
    auto* control = dynamic_cast<gui::Control*>(dialog->layout().control(e.id));
    // Black text is required up to id 126; the controls after that are not checked for colour.
    if (e.id <= 126) {
      EXPECT_EQ(control->textColor(), gui::RGB(0, 0, 0).value);
    }
    // Three ranges: ids 100 to 111 have their own text, 112 to 126 share one for the fifteen award
    // boxes, and higher ids have none. Id 104, for example, reads help[4], the DOK text, while id
    // 112 would already lie past the end of the list and takes the shared text.
    const std::string expected = e.id <= 111   ? help[std::size_t(e.id - 100)]
                                 : e.id <= 126 ? "Wert vom vorherigen QSO"
                                               : "";
    EXPECT_EQ(e.helpContext, expected);
  }
  dialog->destroy();
}

// The one-grid pages: the grid fills the page and follows its size; only the entity list is
// read-only and captioned.
TEST(PageLayouts, TheManagerAndEntityPagesEachHoldOneGridFillingThePage) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerQsoLayoutClasses();
  // The grid pages need this step besides the class registration, and it must come before either
  // page is made.
  defineGridPageLayouts();
  struct GridRow {
    const char* className;
    const char* grid;
    // The design size of the page, not of the grid, which is checked against its own rectangle
    // further down.
    gui::Size dlu;
    // Expected state of the grid; it also selects the page whose server must still be null.
    bool editable;
    const char* caption;
  } rows[] = {
      {"QSOQSLMGR_VO", "QSOQSLMGRBROWSER", {486, 91}, true, ""},
      {"QSOADDDXCC_VO", "QSOADDDXCCBROWSER", {486, 91}, false, "Additional DXCC Selection"},
  };
  auto owner = gui::create<gui::Window>(nullptr);
  owner->setRect({0, 0, 1000, 300});
  // Both pages are made in the same owner, one after the other; each is destroyed at the end of
  // its round.
  for (const GridRow& r : rows) {
    SCOPED_TRACE(r.className);
    const Value made = xbase::createInstance(Symbol(r.className), {Value::checked(*owner)});
    auto* page = made.isObject() ? dynamic_cast<LogGridPageVo*>(made.asObject()) : nullptr;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->className(), Symbol(r.className));
    // The size is converted as a rectangle at the origin, so it goes through the same dluToPixels
    // overload as the control's design.
    EXPECT_EQ(page->layout().designSize(),
              gui::dluToPixels({0, 0, r.dlu.width, r.dlu.height}).size());
    EXPECT_EQ(page->caption(), r.caption);
    // The manager page waits for the entry window's table; the entity list is checked with its
    // table in the entry window's tests.
    if (r.editable) {
      EXPECT_EQ(page->server(), nullptr);
    }
    // Must hold before front() is called, which is undefined on an empty list.
    ASSERT_EQ(page->layout().entries().size(), 1u);
    const gui::Layout::Entry& e = page->layout().entries().front();
    EXPECT_EQ(e.id, 100);
    EXPECT_EQ(e.name, Symbol(r.grid));
    // One dialog unit narrower than the page, 485 against 486, and the full 91 units high.
    EXPECT_EQ(e.design, gui::dluToPixels({0, 0, 485, 91}));
    framework::BRWBBROWSER* g = page->grid();
    ASSERT_NE(g, nullptr);
    // Both grids are of the same class; only the name of the layout entry, checked above, tells
    // them apart.
    EXPECT_EQ(g->className(), Symbol("BRWBBROWSER"));
    EXPECT_EQ(g->editable, r.editable);
    EXPECT_TRUE(g->isTabStop());
    EXPECT_FALSE(g->style() & gui::WS_BORDER);
    // A copy taken before the resize, so the checks below compare old and new values.
    const gui::Rect before = g->rect();
    // Doubles both sides at once: the grid must keep its upper left corner and double its own
    // size. Two pixels of difference are allowed, so a width of 700 may become anything from 1398
    // to 1402.
    page->setRect({0, 0, page->rect().width * 2, page->rect().height * 2});
    EXPECT_EQ(g->rect().left, before.left);
    EXPECT_EQ(g->rect().top, before.top);
    EXPECT_NEAR(g->rect().width, before.width * 2, 2);
    EXPECT_NEAR(g->rect().height, before.height * 2, 2);
    page->destroy();
  }
}

// Complements the callbook rule table with what the table cannot say: which buttons start enabled,
// how the source buttons are framed, and what two of the resize rules do when the page really
// changes size.
TEST(PageLayouts, TheCallbookPageStartsWithNothingToCopy) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerQsoLayoutClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  owner->setRect({0, 0, 1000, 300});
  auto page = gui::create<QSOCALLBOOK_VO>(owner.get());
  // The explicit element type brings the three buttons to plain window pointers, which is enough
  // to ask whether they are enabled.
  for (gui::Window* b : std::initializer_list<gui::Window*>{
           page->CD_FELDER_ALL_BUTTON, page->CD_FELDER_SEL_BUTTON, page->DIG_FELDER_SEL_BUTTON})
    EXPECT_FALSE(b->isEnabled());
  for (framework::HOVERBUTTON* b : {page->CD_GET_RACB, page->CD_GET_BUCK, page->CD_GET_QRZ}) {
    EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(b->FRAMENORMAL, 1);
  }
  // Both rectangles are copied before the page is widened.
  const gui::Rect group = page->CB_GB->rect();
  const gui::Rect zip = page->CD_ZIP_TXT->rect();
  // Only the width doubles. The height stays as it was, so any vertical change in the checks below
  // would be an error.
  page->setRect({0, 0, page->rect().width * 2, page->rect().height});
  // CB_GB has rule 0x0C80 and must widen from a fixed left edge, while CD_ZIP_TXT has 0xCC80 and
  // must move right with the page.
  EXPECT_EQ(page->CB_GB->rect().left, group.left);
  EXPECT_GT(page->CB_GB->rect().width, group.width);
  EXPECT_GT(page->CD_ZIP_TXT->rect().left, zip.left);
  EXPECT_EQ(page->CD_ZIP_TXT->rect().top, zip.top);
  EXPECT_EQ(page->CD_ZIP_TXT->rect().height, zip.height);
  page->destroy();
}

// The captions read their built-in names until the page sets the titles, each opens the rename
// menu, and widening the page widens the three columns while the five rows stay.
TEST(PageLayouts, EveryControlOfTheAwardFieldsPageKeepsItsResizeTabAndLimitRule) {
  // The one page whose edits are expected in kOnKey mode; the other callers use the default,
  // kNever.
  checkLayout("QSODIPLFIELDS_VO", kAwardRows, gui::Edit::Overwrite::kOnKey);
}

TEST(PageLayouts, AwardCaptionsOfferTheRenameAndTheColumnsScaleWithThePage) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerQsoLayoutClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  owner->setRect({0, 0, 1000, 300});
  auto page = gui::create<QSODIPLFIELDS_VO>(owner.get());
  // Each caption must have a menu of its own with the rename command in it; a null menu ends the
  // test before it is used.
  for (gui::Window* caption : page->QSODIPLOMFIELD) {
    const gui::Menu* menu = caption->contextMenu().get();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->className(), Symbol("QSOAWARDFIELDNAMES"));
    // The command is looked up by its symbol, and an id of 0 counts as not being in the menu.
    EXPECT_NE(menu->idOf(Symbol("_CHANGEAWARDFIELDNAME")), 0);
  }
  // Compares the menu objects of the first two captions, so one menu shared by all captions would
  // fail here.
  EXPECT_NE(page->QSODIPLOMFIELD[0]->contextMenu(), page->QSODIPLOMFIELD[1]->contextMenu());
  gui::Window* first = page->QSODIPLOMFIELDSLE[0];
  // The array counts from zero, so index 14 is the fifteenth and last field.
  gui::Window* last = page->QSODIPLOMFIELDSLE[14];
  const gui::Rect a = first->rect(), b = last->rect();
  // Widens the page alone, so the first field must grow and the last must move right, while the
  // last one's top and height stay exactly the same.
  page->setRect({0, 0, page->rect().width * 2, page->rect().height});
  EXPECT_GT(first->rect().width, a.width);
  EXPECT_GT(last->rect().left, b.left);
  EXPECT_EQ(last->rect().top, b.top);
  EXPECT_EQ(last->rect().height, b.height);
  page->destroy();
}

}  // namespace
}  // namespace qso
