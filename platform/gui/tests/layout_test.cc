/*
 * Checks how a table of control rows becomes real windows: dialog units turn into pixels, an
 * alignment code decides how a control follows its owner's size, and a Layout builds the controls
 * of a spec and places them again when the owner changes. The first tests call the conversion and
 * alignment functions alone; the fixture tests then build layouts on an owner window, several of
 * them from kSmallLayout, and expect pixel results of those same functions. Fonts and look-up
 * misses are reached from outside the Layout object, so their tests check what holds once a layout
 * has ended or before a record is open.
 */
#include "platform/gui/layout.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/gui/desktop.h"
#include "platform/gui/dialog_manager.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/font_handle.h"
#include "platform/gui/lookup_misses.h"
#include "platform/gui/owner_alignment.h"
#include "platform/gui/test/big_layout.h"
#include "platform/gui/test/driver.h"

namespace gui {
namespace {

using xbase::Symbol;

// Across, a dialog unit is 1.5 pixels and down it is 1.625, so 505 by 282 units give 757.5 by
// 458.25 and round to 758 by 458. The four numbers of a Rect are rounded one by one, so an edge
// can land a pixel off: left 1 and width 3 become 2 and 5, a right edge at 7, while 4 units alone
// make 6.
TEST(DialogUnitsTest, FixedBaseUnitsRoundHalfUpPerCoordinate) {
  EXPECT_EQ(dluToPixels(Size{200, 64}), (Size{300, 104}));
  EXPECT_EQ(dluToPixels(Size{505, 282}), (Size{758, 458}));
  EXPECT_EQ(dluToPixels(Rect{1, 1, 3, 5}), (Rect{2, 2, 5, 8}));  // 1.5, 1.625, 4.5, 8.125
  EXPECT_EQ(dluToPixelsX(-1), -1);                               // -1.5 rounds up
  EXPECT_EQ(dluToPixelsY(0), 0);
}

// A code holds two bits per field from the top down: left, top, width, height. The high byte of
// 0xCC80 is 11 00 11 00 in binary, which gives 3, 0, 3, 0.
TEST(OwnerAlignmentTest, CodesDecodeIntoFourFields) {
  struct Case {
    std::uint16_t code;
    OwnerAlignment fields;
  };
  // 0x5000 has the field bits of 0x5080 but lacks bit 0x80, and it decodes to four zeros: without
  // that bit the fields do not count. 1408 is 0x0580 written in decimal.
  const Case cases[] = {{0xCC80, {3, 0, 3, 0}}, {0x3F80, {0, 3, 3, 3}}, {0x0580, {0, 0, 1, 1}},
                        {0x0D80, {0, 0, 3, 1}}, {0x1080, {0, 1, 0, 0}}, {0x5080, {1, 1, 0, 0}},
                        {1408, {0, 0, 1, 1}},   {0x5000, {0, 0, 0, 0}}, {0, {0, 0, 0, 0}}};
  for (const Case& c : cases) EXPECT_EQ(decodeOwnerAlignment(c.code), c.fields) << c.code;
}

// The named codes the layout tables use, each with the fields its name promises (the codes the
// tables spelled in hex before they had names).
TEST(OwnerAlignmentTest, NamedCodesSayWhatTheyDo) {
  struct Case {
    std::uint16_t code;
    std::uint16_t hex;
    OwnerAlignment fields;
  };
  const Case cases[] = {{kFollowOwnerWidth, 0x0480, {0, 0, 1, 0}},
                        {kFollowOwnerSize, 0x0580, {0, 0, 1, 1}},
                        {kFollowOwnerRight, 0x4080, {1, 0, 0, 0}},
                        {kFollowOwnerBottom, 0x1080, {0, 1, 0, 0}},
                        {kFollowOwnerBottomAndWidth, 0x1480, {0, 1, 1, 0}},
                        {kFollowOwnerCorner, 0x5080, {1, 1, 0, 0}},
                        {kScaleWithOwnerWidth, 0xCC80, {3, 0, 3, 0}},
                        {kScaleWidthOnly, 0x0C80, {0, 0, 3, 0}},
                        {kScaleWidthFollowHeight, 0x0D80, {0, 0, 3, 1}},
                        {kScaleWithOwnerWidthFollowHeight, 0xCD80, {3, 0, 3, 1}},
                        {kScaleBelowAndSize, 0x3F80, {0, 3, 3, 3}}};
  for (const Case& c : cases) {
    // Pins the number as well as its meaning. Different codes can decode to the same fields, as
    // 0x5000 and 0 do, so comparing the fields alone could miss a changed constant.
    EXPECT_EQ(c.code, c.hex);
    EXPECT_EQ(decodeOwnerAlignment(c.code), c.fields) << c.hex;
  }
}

// A field of 0 leaves its coordinate alone, 1 adds the owner's change in pixels, and 3 multiplies
// by the owner's new size over its design size. A size stops at 0: 30 less a change of 100 would
// be -70.
TEST(OwnerAlignmentTest, MovesGrowsAndScalesByTheOwnersChange) {
  // x 100, width 50 on a 432-unit design width; the page widened to 864 units.
  const Size design = dluToPixels(Size{432, 200});
  const Size wide = dluToPixels(Size{864, 200});
  const Rect r = dluToPixels(Rect{100, 20, 50, 12});
  // The owner goes from 648 to 1296 pixels, a factor of 2. Left 100 units is 150 pixels and
  // becomes 300; width 50 units is 75 and becomes 150. Top and height have field 0 and stay.
  EXPECT_EQ(alignRect(r, 0xCC80, design, wide), (Rect{300, r.top, 150, r.height}));
  // Grow by the change; move down by the change; a fixed control stays.
  EXPECT_EQ(alignRect({10, 10, 100, 50}, 0x0580, {400, 300}, {450, 320}), (Rect{10, 10, 150, 70}));
  // The owner grows by 50 across and 20 down, so the top goes from 250 to 270. The next code has
  // the left field set too and also takes the left from 10 to 60.
  EXPECT_EQ(alignRect({10, 250, 80, 20}, 0x1080, {400, 300}, {450, 320}), (Rect{10, 270, 80, 20}));
  EXPECT_EQ(alignRect({10, 250, 80, 20}, 0x5080, {400, 300}, {450, 320}), (Rect{60, 270, 80, 20}));
  EXPECT_EQ(alignRect({10, 250, 80, 20}, 0, {400, 300}, {450, 320}), (Rect{10, 250, 80, 20}));
  // Shrinking never gives a negative size.
  EXPECT_EQ(alignRect({0, 0, 30, 30}, 0x0580, {400, 300}, {300, 200}), (Rect{0, 0, 0, 0}));
}

// Members are built in the order of declaration, so driver_ exists before the constructor body
// creates the owner window, and it is destroyed after the fixture has let go of that window.
class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest() { owner_ = create<DialogWindow>(nullptr, false); }
  test::Driver driver_;
  std::shared_ptr<DialogWindow> owner_;
};

// The row of id 2 stands last and the class names vary in letter case, so the tests also show that
// neither row order nor the case of a class name matters. Several tests work out rectangles from
// the units and codes given here; a changed row changes their expected numbers.
constexpr ControlSpec kSmall[] = {
    {.className = "PUSHBUTTON",
     .name = "PSHOK",
     .id = 1,
     .dlu = {10, 60, 40, 14},
     .caption = "OK",
     .style = WS_TABSTOP | BS_DEFPUSHBUTTON,
     .ownerAlignment = 0x5080},
    {.className = "fixedtext",
     .name = "LBLCALL",
     .id = 100,
     .dlu = {4, 4, 40, 8},
     .caption = "&Call",
     .style = SS_RIGHT},
    {.className = "SingleLineEdit",
     .name = "CALLSIGN",
     .id = 101,
     .dlu = {48, 4, 60, 12},
     .style = WS_TABSTOP | WS_GROUP | ES_UPPERCASE,
     .font = {"Courier New", 10, FW_BOLD},
     .textColor = 0x0000FF,
     .field = {'C', 10},
     .picture = "!!!!!!!!!!",
     .ownerAlignment = 0x0480,
     .tooltip = "The station worked",
     .description = "Callsign"},
    {.className = "SINGLELINEEDIT",
     .name = "PASSWORD",
     .id = 102,
     .dlu = {48, 20, 60, 12},
     .style = WS_TABSTOP | ES_PASSWORD,
     .textLimit = 8},
    {.className = "CHECKBOX",
     .name = "QSL",
     .id = 103,
     .dlu = {48, 36, 60, 10},
     .caption = "QSL",
     .style = WS_TABSTOP | WS_DISABLED},
    {.className = "LISTBOX", .name = "HIDDEN", .id = 104, .dlu = {4, 36, 40, 20}, .hidden = true},
    {.className = "PUSHBUTTON",
     .name = "PSHCANCEL",
     .id = 2,
     .dlu = {60, 60, 40, 14},
     .textId = 999999,
     .caption = "Cancel",
     .style = WS_TABSTOP,
     .ownerAlignment = 0x5080},
};
// 120 by 80 units make a design size of 180 by 130 pixels, the base for the resizing test. Tests
// compare the address of this constant, so it has to stay one object that outlives what refers to
// it.
constexpr LayoutSpec kSmallLayout{
    .name = "Small_vo", .dlu = {120, 80}, .caption = "Small", .controls = kSmall};

// Follows single rows of the table into the finished controls. Controls come back sorted by id,
// and each dynamic_cast proves which window class the row's class name produced.
TEST_F(LayoutTest, BuildsEachControlByClassNameInIdOrderWithItsSpec) {
  Layout layout(*owner_, kSmallLayout);
  std::vector<int> ids;
  for (Window* w : layout.controls()) ids.push_back(w->controlId());
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 100, 101, 102, 103, 104}));
  EXPECT_EQ(layout.designSize(), (Size{180, 130}));
  EXPECT_EQ(layout.caption(), "Small");

  // The table spells the name CALLSIGN; finding it in lower case shows that a Symbol ignores
  // letter case.
  auto* call = dynamic_cast<SingleLineEdit*>(layout.control(Symbol("callsign")));
  ASSERT_NE(call, nullptr);
  // From 48, 4, 60, 12 units: 72, 6.5 rounded to 7, 90, and 19.5 rounded to 20.
  EXPECT_EQ(call->rect(), (Rect{72, 7, 90, 20}));
  EXPECT_TRUE(call->isVisible());
  EXPECT_TRUE(call->isTabStop());
  EXPECT_TRUE(call->groupStart());
  // The row asks for ES_UPPERCASE but not for ES_AUTOHSCROLL, so the second style is added while
  // the control is built.
  EXPECT_TRUE(call->hasStyle(ES_UPPERCASE | ES_AUTOHSCROLL));
  EXPECT_EQ(call->textColor(), 0x0000FFu);
  EXPECT_EQ(call->fieldWidth(), 10);
  EXPECT_EQ(call->picture(), "!!!!!!!!!!");
  // A control carries a font handle, not the font itself, so the font has to be looked up before
  // its face and weight can be read.
  const std::shared_ptr<const Font> font = fontOfHandle(call->font());
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->face, "Courier New");
  EXPECT_TRUE(font->bold());
  EXPECT_EQ(layout.entry(*call)->tooltip, "The station worked");
  EXPECT_EQ(layout.entry(*call)->description, "Callsign");

  auto* label = dynamic_cast<FixedText*>(layout.control(100));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->alignment(), FixedText::Alignment::kRight);
  EXPECT_FALSE(label->isTabStop());
  auto* password = dynamic_cast<Edit*>(layout.control(102));
  EXPECT_EQ(password->passwordChar(), U'*');
  EXPECT_EQ(password->textLimit(), 8);
  EXPECT_FALSE(layout.control(103)->isEnabled());
  EXPECT_FALSE(layout.control(104)->isVisible());
  auto* ok = dynamic_cast<PushButton*>(layout.control(1));
  EXPECT_TRUE(ok->isDefault());
  // A text number not loaded falls back to the built-in caption.
  EXPECT_EQ(layout.control(2)->caption(), "Cancel");
}

// A combo box row of a kind with an edit field gets the edit, which takes typed text.
TEST_F(LayoutTest, ADropDownComboBoxRowGetsItsEditField) {
  // CBS_DROPDOWN is the style that brings an edit field; the second row names no style and gets
  // none.
  static constexpr ControlSpec kCombos[] = {
      {.className = "COMBOBOX",
       .name = "EDITABLE",
       .id = 1,
       .dlu = {4, 4, 40, 60},
       .style = WS_TABSTOP | CBS_DROPDOWN | CBS_SORT},
      {.className = "COMBOBOX", .name = "LISTONLY", .id = 2, .dlu = {4, 20, 40, 60}},
  };
  static constexpr LayoutSpec kComboLayout{
      .name = "Combos_vo", .dlu = {60, 40}, .controls = kCombos};
  Layout layout(*owner_, kComboLayout);
  auto* editable = dynamic_cast<ComboBox*>(layout.control(1));
  ASSERT_NE(editable, nullptr);
  ASSERT_NE(editable->edit(), nullptr);
  editable->addItem("EU");
  // No item reads XX, so the text can come back only from the edit field and not from a selected
  // item.
  editable->setText("XX");
  EXPECT_EQ(editable->text(), "XX");
  auto* listOnly = dynamic_cast<ComboBox*>(layout.control(2));
  EXPECT_EQ(listOnly->edit(), nullptr);
}

// The controls outlive the layout that gave them their fonts: the handle they still carry must
// find nothing then, not freed memory, and no later font may take it over.
TEST_F(LayoutTest, FontHandleOfAnEndedLayoutFindsNothing) {
  // Declared outside the block so that they outlive the layout: the font's handle, the control's
  // window handle, and later a share in the font itself.
  FontHandle handle = kDefaultFont;
  Handle callHandle = kNoHandle;
  std::shared_ptr<const Font> held;
  {
    Layout layout(*owner_, kSmallLayout);
    auto* call = dynamic_cast<Control*>(layout.control(Symbol("CALLSIGN")));
    ASSERT_NE(call, nullptr);
    handle = call->font();
    callHandle = call->handle();
    ASSERT_NE(fontOfHandle(handle), nullptr);
    // A second owner of the font, which keeps it alive when the layout goes at the end of the
    // block.
    held = fontOfHandle(handle);
  }
  // A caller still holding the font keeps it readable through the handle.
  ASSERT_NE(fontOfHandle(handle), nullptr);
  EXPECT_EQ(fontOfHandle(handle)->face, "Courier New");
  // Drops the last share, so from here the handle must find nothing.
  held.reset();

  // The control is still found by its window handle although its layout is gone. It also still
  // returns the old font handle, which is why a look-up with a stale handle has to be harmless.
  auto* call = dynamic_cast<Control*>(findWindow(callHandle));
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->font(), handle);
  EXPECT_EQ(fontOfHandle(handle), nullptr);
  EXPECT_EQ(fontOfHandle(kDefaultFont), nullptr);

  // Same face, size and weight as the ended font, yet the handle must differ. If the number were
  // used again, the old control would silently pick up this font.
  const SharedFont next(Font("Courier New", 10, FW_BOLD));
  EXPECT_NE(next.handle(), handle);
  EXPECT_EQ(fontOfHandle(handle), nullptr);
  // A copy shares the font and its handle; it registers no second one.
  SharedFont copy = next;
  EXPECT_EQ(copy.handle(), next.handle());
  EXPECT_EQ(fontOfHandle(next.handle()).get(), &next.font());
}

// The OK button starts at 15, 98 with size 60 by 23 and moves to 115, 118 with its size kept. The
// call sign field widens from 90 to 190, and the label has no code and stays.
TEST_F(LayoutTest, ResizingPlacesControlsByTheirCodes) {
  Layout layout(*owner_, kSmallLayout);
  layout.align({280, 150});                                        // 100 px wider, 20 px higher
  EXPECT_EQ(layout.control(1)->rect(), (Rect{115, 118, 60, 23}));  // moved by both
  EXPECT_EQ(layout.control(101)->rect(), (Rect{72, 7, 190, 20}));  // grown in width
  EXPECT_EQ(layout.control(100)->rect(), dluToPixels(Rect{4, 4, 40, 8}));
  // Going back to the design size restores the first rectangles exactly, because placement starts
  // from the design rectangle and not from where the last resize left the control.
  layout.align(layout.designSize());
  EXPECT_EQ(layout.control(1)->rect(), dluToPixels(Rect{10, 60, 40, 14}));
}

// What a check is told: the names and ids the table lacks, each once; a control of the table
// that is gone since, and anything looked up while no record is open, are no misses.
TEST_F(LayoutTest, ARecordNamesTheLookUpsOfControlsTheTableLacks) {
  Layout layout(*owner_, kSmallLayout);
  EXPECT_EQ(layout.control(Symbol("NOSUCH")), nullptr);  // before the record: not written down
  // Misses are written down from here on, so the look-up above must not show in the results.
  LookupMissRecord record;
  EXPECT_EQ(layout.control(Symbol("nosuch")), nullptr);
  EXPECT_EQ(layout.control(Symbol("NOSUCH")), nullptr);
  EXPECT_EQ(layout.control(777), nullptr);
  EXPECT_NE(layout.control(Symbol("callsign")), nullptr);
  // The window is gone, so both look-ups below return null, but the table still has the row. The
  // record is about rows the table lacks, hence no miss.
  layout.control(Symbol("QSL"))->destroy();
  EXPECT_EQ(layout.control(Symbol("QSL")), nullptr);
  EXPECT_EQ(layout.control(103), nullptr);
  // Two spellings of the name make one entry in upper case, and a missing id is written as # and
  // its number.
  EXPECT_EQ(record.take(), (std::vector<LookupMiss>{{"Small_vo", "NOSUCH"}, {"Small_vo", "#777"}}));
  EXPECT_EQ(Layout().control(5), nullptr);  // a layout of no table
  // The earlier take emptied the record, so the new miss stands alone. Its layout name is empty
  // because no spec is behind it.
  EXPECT_EQ(record.take(), (std::vector<LookupMiss>{{"", "#5"}}));
  EXPECT_TRUE(record.takeBuilt().empty());  // the layout came before the record
  // Two layouts of one spec are reported as a single built table, and the entry is the address of
  // the spec itself.
  Layout again(*owner_, kSmallLayout);
  Layout twice(*owner_, kSmallLayout);
  EXPECT_EQ(record.takeBuilt(), (std::vector<const LayoutSpec*>{&kSmallLayout}));
}

// A class name that no control answers to makes the constructor throw, so a mistyped table fails
// at once and does not yield a layout with a control missing.
TEST_F(LayoutTest, UnknownClassIsATableFault) {
  constexpr ControlSpec bad[] = {{.className = "NOSUCHCONTROL", .id = 1, .dlu = {0, 0, 1, 1}}};
  const LayoutSpec spec{.name = "Bad", .dlu = {10, 10}, .controls = bad};
  EXPECT_THROW(Layout(*owner_, spec), std::invalid_argument);
}

TEST_F(LayoutTest, LayoutsAreFoundByNameInAnyLetterCase) {
  // The registry hands back the address it was given, not a copy, so a registered spec must live
  // as long as anyone may look it up.
  registerLayout(kSmallLayout);
  EXPECT_EQ(findLayout("SMALL_VO"), &kSmallLayout);
  EXPECT_EQ(findLayout("small_Vo"), &kSmallLayout);
  EXPECT_EQ(findLayout("Other_vo"), nullptr);
}

// Repeats the checks on a generated table of 100 rows: tab order, keyboard travel round both ends,
// and resizing of each control by its own code.
TEST_F(LayoutTest, HundredControlsBuildInTabOrderAndResizeByTheirCodes) {
  const LayoutSpec& spec = testing::bigLayout(100);
  owner_->setRect({0, 0, dluToPixelsX(spec.dlu.width), dluToPixelsY(spec.dlu.height)});
  Layout layout(*owner_, spec);
  owner_->show(SW_SHOWNORMAL);
  ASSERT_EQ(layout.controls().size(), 100u);

  // The tab stops come in ascending id order though the table lists them scrambled.
  std::vector<Window*> stops = tabStops(*owner_);
  // 25 of the 100 controls are labels and take no tab stop, which leaves 75.
  ASSERT_EQ(stops.size(), 75u);  // every fourth control is a label
  for (std::size_t i = 1; i < stops.size(); ++i)
    EXPECT_LT(stops[i - 1]->controlId(), stops[i]->controlId());
  stops.front()->setFocus();
  driver_.pressKey(VK_TAB);
  EXPECT_EQ(focusWindow(), stops[1]);
  // The first Shift+Tab goes from the second stop back to the first, and the next wraps round to
  // the last.
  driver_.pressKey(VK_TAB, {.shift = true});
  driver_.pressKey(VK_TAB, {.shift = true});
  EXPECT_EQ(focusWindow(), stops.back());

  // Twice the design width, 40 px higher.
  const Size design = layout.designSize();
  const Size now{design.width * 2, design.height + 40};
  layout.align(now);
  // Compares each control with alignRect applied to its own entry, so this loop shows that the
  // layout uses the right code and design rectangle, not that the formula is right.
  for (const Layout::Entry& e : layout.entries()) {
    Window* w = layout.control(e.id);
    EXPECT_EQ(w->rect(), alignRect(e.design, e.ownerAlignment, design, now)) << e.id;
  }
  const Rect scaled = layout.control(testing::kBigScaledId)->rect();
  const Rect before = layout.entry(*layout.control(testing::kBigScaledId))->design;
  // Checks the formula without calling alignRect: the owner is twice as wide, so a scaled left and
  // width must both double.
  EXPECT_EQ(scaled.left, before.left * 2);
  EXPECT_EQ(scaled.width, before.width * 2);
}

}  // namespace
}  // namespace gui
