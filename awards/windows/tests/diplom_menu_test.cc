// The award window menu as data: its items, their descriptions, the grey start state, the
// toolbar and the two keys.
#include "awards/layouts/diplom_menu.h"

#include <gtest/gtest.h>

#include "platform/gui/messages.h"

namespace awards {
namespace {

TEST(DiplomMenuTest, ItemsToolbarAndKeys) {
  DIPLOM_MENU menu;
  struct Item {
    int id;
    const char* event;
    bool enabled;
    const char* description;
  } items[] = {
      {24754, "EDIT", true, "Edit information"},
      {24755, "GOTOP", true, "Go to first record"},
      {24756, "SKIPPREVIOUS", true, "Go to previous record"},
      {24757, "SKIPNEXT", true, "Go to next record"},
      {24758, "GOBOTTOM", true, "Go to last record"},
      {24759, "_ALTERNATECALL", true, ""},
      {24760, "_SORTSTATUS", true, ""},
      {24761, "DIPL_SAVE", true, ""},
      {24762, "DIPL_PRINT", true, ""},
      {24763, "DIPLADIF", false, ""},
      {24764, "DXCCTOPLIST", false, ""},
      {24765, "DLDEVALUATION", false, ""},
      {24766, "WAEEVALUATION", false, ""},
      {24767, "WAECLASSICEVAL", false, ""},
  };
  ASSERT_EQ(menu.items().size(), std::size(items));
  for (const Item& i : items) {
    const gui::MenuItem* item = menu.findId(i.id);
    ASSERT_NE(item, nullptr) << i.id;
    EXPECT_EQ(item->event(), xbase::Symbol(i.event)) << i.id;
    EXPECT_EQ(item->enabled(), i.enabled) << i.id;
    EXPECT_EQ(item->description, i.description) << i.id;
  }
  EXPECT_EQ(menu.findId(24755)->caption(), "G&o To Top\tF11");
  EXPECT_EQ(menu.findId(24755)->parent(), menu.findId(24754));
  EXPECT_EQ(menu.findId(24759)->parent(), nullptr);

  const browse::ToolButton buttons[] = {
      {129, 24755, "Go Top"},    {127, 24756, "Previous Record"}, {128, 24757, "Next Record"},
      {130, 24758, "Go Bottom"}, {4, 24761, "Save File"},         {5, 24762, "Print"}};
  ASSERT_EQ(menu.toolbar().buttons.size(), std::size(buttons));
  for (std::size_t i = 0; i < std::size(buttons); ++i) {
    EXPECT_EQ(menu.toolbar().buttons[i].image, buttons[i].image);
    EXPECT_EQ(menu.toolbar().buttons[i].command, buttons[i].command);
    EXPECT_EQ(menu.toolbar().buttons[i].tooltip, buttons[i].tooltip);
  }
  const auto& keys = menu.accelerators().entries();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].chord, gui::KeyChord{gui::VK_F1 + 10});
  EXPECT_EQ(keys[0].commandId, 24755);
  EXPECT_EQ(keys[1].chord, gui::KeyChord{gui::VK_F1 + 11});
  EXPECT_EQ(keys[1].commandId, 24758);
}

}  // namespace
}  // namespace awards
