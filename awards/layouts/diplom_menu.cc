/*
 * Builds the menu, toolbar and function keys of the award result windows from constant tables. The
 * numeric command id ties them together: a toolbar button or key carries the id of the menu entry
 * it stands for. The constructor creates the entries first, then finds some of them by id to add
 * descriptions, and last installs the keys.
 */
#include "awards/layouts/diplom_menu.h"

#include "platform/gui/menu_rows.h"
#include "platform/gui/messages.h"
#include "platform/xbase/class_registry.h"

namespace awards {

namespace {

using gui::MenuRow;
using namespace gui::menu_rows;

// Names the flag at the end of an `entry` row, which would otherwise be a bare `true`.
constexpr bool kGrey = true;

// The rows up to `end()` belong to the "&Edit" popup; those after it stand on the bar itself.
constexpr MenuRow kRows[] = {
    popup(24754, 0, "&Edit", "EDIT", false),
    entry(24755, 0, "G&o To Top\tF11", "GOTOP", false, "GoTop"),
    entry(24756, 0, "Pre&vious", "SKIPPREVIOUS", false, "SkipPrevious"),
    entry(24757, 0, "&Next", "SKIPNEXT", false, "SkipNext"),
    entry(24758, 0, "Go To &Bottom\tF12", "GOBOTTOM", false, "GoBottom"),
    end(),
    entry(24759, 0, "&Alternative Callsigns", "_ALTERNATECALL"),
    entry(24760, 0, "S&ort Status", "_SORTSTATUS"),
    entry(24761, 0, "&Save Diplom", "DIPL_SAVE"),
    entry(24762, 0, "&Print", "DIPL_PRINT"),
    entry(24763, 0, "ADIF &Export", "DIPLADIF", kGrey),
    entry(24764, 0, "DXCC &Top List", "DXCCTOPLIST", kGrey),
    entry(24765, 0, "DLD A&ward", "DLDEVALUATION", kGrey),
    entry(24766, 0, "&WAE Award", "WAEEVALUATION", kGrey),
    entry(24767, 0, "WAE &Classic Award", "WAECLASSICEVAL", kGrey),
};

// Picture number, command id and tooltip. The ids must match entries in `kRows`: 24761, for
// example, is "DIPL_SAVE".
constexpr browse::ToolButton kButtons[] = {
    {129, 24755, "Go Top"},    {127, 24756, "Previous Record"}, {128, 24757, "Next Record"},
    {130, 24758, "Go Bottom"}, {4, 24761, "Save File"},         {5, 24762, "Print"},
};

}  // namespace

// Function key codes are consecutive, so VK_F1 + 10 is F11 and VK_F1 + 11 is F12, matching the key
// names in the captions.
DIPLOM_MENU_ACCELERATOR::DIPLOM_MENU_ACCELERATOR() {
  add({gui::VK_F1 + 10}, 24755);
  add({gui::VK_F1 + 11}, 24758);
}

DIPLOM_MENU::DIPLOM_MENU()
    : BrowseWindowMenu({.programStrip = false, .movableBands = false, .buttons = kButtons}) {
  // Must come before the `findId` calls, which look for the entries it creates.
  buildMenu(*this, kRows);
  const std::pair<int, const char*> descriptions[] = {{24754, "Edit information"},
                                                      {24755, "Go to first record"},
                                                      {24756, "Go to previous record"},
                                                      {24757, "Go to next record"},
                                                      {24758, "Go to last record"}};
  // An id that is not found is skipped, so removing a row from the table does not break the loop.
  for (const auto& [id, text] : descriptions)
    if (gui::MenuItem* item = findId(id)) item->description = text;
  if (gui::MenuItem* edit = findId(24754)) edit->helpContext = "Edit";
  accelerators() = DIPLOM_MENU_ACCELERATOR();
}

xbase::Symbol DIPLOM_MENU::className() const {
  static const xbase::Symbol name("DIPLOM_MENU");
  return name;
}

// The empty constructor list means that objects are created by name without arguments.
void registerDiplomMenuClass() {
  xbase::defineClass<DIPLOM_MENU>("DIPLOM_MENU").inherits("MENU").constructor<>();
}

}  // namespace awards
