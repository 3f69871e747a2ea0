/*
 * Generates a page of fifteen caption and edit field pairs from an award number n, running from 1
 * to 15, instead of writing out the controls one by one. Small constexpr functions turn n into
 * ids, grid positions and texts, and controls() assembles the results into a table at compile
 * time. The page constructor uses the same id functions to find the built controls again, so table
 * and lookup cannot drift apart. It also gives the captions a context menu, whose class is defined
 * and registered here too.
 */
#include "qso/layouts/qsodiplfields_vo.h"

#include <memory>

#include "framework/controls/slebackground.h"
#include "framework/windows/vxfixedtextqa.h"
#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/owner_alignment.h"
#include "platform/xbase/class_registry.h"
#include "qso/layouts/form_factory.h"

namespace qso {
namespace {
namespace qsodiplfields_vo {

namespace rows = gui::control_rows;

using gui::ControlSpec;
using gui::FontSpec;

constexpr FontSpec kGroupFont{.face = "MS Sans Serif", .points = 8, .weight = gui::FW_BOLD};
constexpr FontSpec kCaptionFont{.face = "MS Sans Serif", .points = 8};

// This and the next three tables run in parallel: entry n - 1 belongs to award n in all of them,
// so they have to keep the same order.
constexpr std::string_view kCaptionNames[kAwardFieldCount] = {
    "QSODIPLOMFIELD1",  "QSODIPLOMFIELD2",  "QSODIPLOMFIELD3",  "QSODIPLOMFIELD4",
    "QSODIPLOMFIELD5",  "QSODIPLOMFIELD6",  "QSODIPLOMFIELD7",  "QSODIPLOMFIELD8",
    "QSODIPLOMFIELD9",  "QSODIPLOMFIELD10", "QSODIPLOMFIELD11", "QSODIPLOMFIELD12",
    "QSODIPLOMFIELD13", "QSODIPLOMFIELD14", "QSODIPLOMFIELD15"};
constexpr std::string_view kCaptionTexts[kAwardFieldCount] = {
    "Award 1", "Award 2",  "Award 3",  "Award 4",  "Award 5",  "Award 6",  "Award 7", "Award 8",
    "Award 9", "Award 10", "Award 11", "Award 12", "Award 13", "Award 14", "Award 15"};
constexpr std::string_view kFieldNames[kAwardFieldCount] = {
    "QSODIPLOMFIELDSLE1",  "QSODIPLOMFIELDSLE2",  "QSODIPLOMFIELDSLE3",  "QSODIPLOMFIELDSLE4",
    "QSODIPLOMFIELDSLE5",  "QSODIPLOMFIELDSLE6",  "QSODIPLOMFIELDSLE7",  "QSODIPLOMFIELDSLE8",
    "QSODIPLOMFIELDSLE9",  "QSODIPLOMFIELDSLE10", "QSODIPLOMFIELDSLE11", "QSODIPLOMFIELDSLE12",
    "QSODIPLOMFIELDSLE13", "QSODIPLOMFIELDSLE14", "QSODIPLOMFIELDSLE15"};
constexpr std::string_view kTooltips[kAwardFieldCount] = {
    "Extra Award Field 1",  "Extra Award Field 2",  "Extra Award Field 3",  "Extra Award Field 4",
    "Extra Award Field 5",  "Extra Award Field 6",  "Extra Award Field 7",  "Extra Award Field 8",
    "Extra Award Field 9",  "Extra Award Field 10", "Extra Award Field 11", "Extra Award Field 12",
    "Extra Award Field 13", "Extra Award Field 14", "Extra Award Field 15"};

// Horizontal positions and widths by column, in dialog units. In the first column the caption ends
// at 13 + 73 = 86 and its field starts at 93, a gap of 7; the widths differ by a unit between
// columns.
constexpr int kCaptionX[3] = {13, 166, 320};
constexpr int kCaptionWidth[3] = {73, 74, 73};
constexpr int kFieldX[3] = {93, 246, 400};
constexpr int kFieldWidth[3] = {67, 67, 66};
// Tops of the five rows, 12 or 13 units apart; with controls 11 high, neighbouring rows do not
// touch.
constexpr int kRowY[5] = {18, 30, 43, 55, 67};

// Ids of award field n: the third column's captions and fields follow the first ten fields.
constexpr int captionId(int n) {
  // Awards 1 to 10 get 101 to 110 and awards 11 to 15 get 121 to 125. Id 100 belongs to the group
  // box.
  return n <= 10 ? 100 + n : 110 + n;
}
// Awards 1 to 10 get 111 to 120 and awards 11 to 15 get 126 to 130, filling the gaps left by
// captionId without overlapping it.
constexpr int fieldId(int n) {
  return n <= 10 ? 110 + n : 115 + n;
}

// Awards fill a column from top to bottom before the next column starts. Award 7 gives (7 - 1) / 5
// = column 1 and (7 - 1) % 5 = row 1, so its caption sits at x 166, y 30.
constexpr ControlSpec caption(int n) {
  const int column = (n - 1) / 5, row = (n - 1) % 5;
  return gui::control_rows::control("VXFIXEDTEXTQA", kCaptionNames[n - 1], captionId(n),
                                    {kCaptionX[column], kRowY[row], kCaptionWidth[column], 11}, 0,
                                    kCaptionTexts[n - 1],
                                    {.style = gui::SS_LEFT,
                                     .font = kCaptionFont,
                                     .textColor = gui::RGB(0, 0, 0).value,
                                     .ownerAlignment = gui::kScaleWithOwnerWidth});
}

// Uses the same column and row sums as caption(), which keeps a field level with its caption. The
// length 10 appears twice, in the field description and as the typing limit, and both must agree.
constexpr ControlSpec field(int n) {
  const int column = (n - 1) / 5, row = (n - 1) % 5;
  return gui::control_rows::edit("SLEBACKGROUND", kFieldNames[n - 1], fieldId(n),
                                 {kFieldX[column], kRowY[row], kFieldWidth[column], 11},
                                 {.style = gui::WS_TABSTOP | gui::ES_AUTOHSCROLL,
                                  .field = {'C', 10, 0},
                                  .textLimit = 10,
                                  .ownerAlignment = gui::kScaleWithOwnerWidth,
                                  .tooltip = kTooltips[n - 1]});
}

// The resource's order: captions 1-10, edit fields 1-10, captions 11-15, edit fields 11-15.
constexpr std::array<ControlSpec, 1 + 2 * kAwardFieldCount> controls() {
  // One group box plus two controls for each of the fifteen awards makes 31 entries.
  std::array<ControlSpec, 1 + 2 * kAwardFieldCount> c{};
  c[0] = rows::groupBox(
      "DF_GB", 100, {6, 0, 474, 86}, 2452, "Award Fields",
      {.style = gui::WS_GROUP, .font = kGroupFont, .ownerAlignment = gui::kScaleWithOwnerWidth});
  // The running index also keeps ids consecutive, so entry i has id 100 + i: the caption of award
  // 11 lands at index 21 and has id 121. Raising kAwardFieldCount alone would leave blank entries
  // at the end, because the loop bounds are written out.
  std::size_t i = 1;
  for (int n = 1; n <= 10; ++n) c[i++] = caption(n);
  for (int n = 1; n <= 10; ++n) c[i++] = field(n);
  for (int n = 11; n <= 15; ++n) c[i++] = caption(n);
  for (int n = 11; n <= 15; ++n) c[i++] = field(n);
  return c;
}
// Evaluated at compile time, so an index outside the tables above would stop the build. The named
// constant gives the entries static storage for kLayout to use.
constexpr auto kControls = controls();
constexpr gui::LayoutSpec kLayout{.name = "QsoDiplFields_vo",
                                  .dlu = {486, 91},
                                  .font = {.face = "MS Shell Dlg", .points = 8},
                                  .controls = kControls};

}  // namespace qsodiplfields_vo
}  // namespace

const gui::LayoutSpec& qsoDiplFieldsLayout() {
  return qsodiplfields_vo::kLayout;
}

QSOAWARDFIELDNAMES::QSOAWARDFIELDNAMES() {
  // The popup has to exist first, since its address is passed as the parent of the command below;
  // the null parent puts the popup itself at the top level.
  gui::MenuItem& main = addPopup(nullptr, 6232, xbase::Symbol("_MAIN"), {0, "Main"});
  addItem(&main, 6233, xbase::Symbol("_CHANGEAWARDFIELDNAME"), {2453, "Feldnamen ändern"});
}

xbase::Symbol QSOAWARDFIELDNAMES::className() const {
  static const xbase::Symbol name("QSOAWARDFIELDNAMES");
  return name;
}

QSODIPLFIELDS_VO::QSODIPLFIELDS_VO(gui::Window* owner, int /*id*/, table::DbServer* server,
                                   xbase::Value /*extra*/)
    : framework::TABWINDOW(owner, &qsodiplfields_vo::kLayout, server) {
  DF_GB = dynamic_cast<gui::GroupBox*>(layout().control(100));
  // Counts awards from 1, as the id functions expect, while the member arrays start at 0: award 1
  // is stored in element 0.
  for (int n = 1; n <= kAwardFieldCount; ++n) {
    auto* label =
        dynamic_cast<framework::VXFIXEDTEXTQA*>(layout().control(qsodiplfields_vo::captionId(n)));
    QSODIPLOMFIELD[n - 1] = label;
    // A separate menu object is created for each caption, so the captions do not share menu state.
    if (label) label->setContextMenu(std::make_shared<QSOAWARDFIELDNAMES>());
    auto* edit =
        dynamic_cast<framework::SLEBACKGROUND*>(layout().control(qsodiplfields_vo::fieldId(n)));
    QSODIPLOMFIELDSLE[n - 1] = edit;
    if (edit) edit->setOverwrite(gui::Edit::Overwrite::kOnKey);
  }
  setCaption("");
  setFormKeys(FormKeys::kEnterAndArrows);
  setHyperLabel(
      std::make_shared<gui::HyperLabel>(xbase::Symbol("QSODIPLFIELDS_VO"), std::string()));
}

xbase::Symbol QSODIPLFIELDS_VO::className() const {
  static const xbase::Symbol name("QSODIPLFIELDS_VO");
  return name;
}

void defineQsoDiplFieldsLayout() {
  // The menu is no form and has no layout, so it is registered directly with a constructor that
  // takes no arguments. The page creates its menus as C++ objects and does not go through this
  // entry.
  xbase::defineClass<QSOAWARDFIELDNAMES>("QSOAWARDFIELDNAMES").inherits("MENU").constructor<>();
  defineFormLayout<QSODIPLFIELDS_VO>("QSODIPLFIELDS_VO", "TABWINDOW", qsodiplfields_vo::kLayout);
}

}  // namespace qso
