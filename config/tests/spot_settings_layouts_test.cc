// The spot source layouts (packet radio, spot web page, DX-spot DXCC filter) made by name: the
// list kinds, tab stops and keys that their rows do not show. Headless.
#include <gtest/gtest.h>

#include <vector>

#include "config/config_classes.h"
#include "platform/gui/data_dialog.h"
#include "platform/gui/desktop.h"
#include "platform/gui/listbox.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "shell/app.h"

namespace config {
namespace {

using xbase::Symbol;

// Which lists take several items, which controls take the tab, and how Enter and the arrows
// move the focus.
TEST(SpotSourceLayouts, ListKindsTabStopsAndKeys) {
  gui::test::Driver driver;
  shell::registerProgramClasses();
  registerConfigClasses();
  auto owner = gui::create<gui::Window>(nullptr);
  struct Case {
    const char* className;
    gui::Window::FormKeys keys;
    std::vector<const char*> multiple, single, untabbed;
  };
  const Case cases[] = {
      {"K_PACKET_VO",
       gui::Window::FormKeys::kEnterAndArrows,
       {"PRBANDBOX", "PRMSGFILTER", "PRDXCCFILTER"},
       {"PRPROGRAMBOX"},
       {"K_PACKET_TCPIP_PB", "K_PACKET_SAVE_PB", "K_PACKET_DXSPOT_PB", "PRBOX"}},
      {"K_PACKETTCPIP_VO", gui::Window::FormKeys::kEnter, {}, {}, {"URLTXT"}},
      {"K_PACKET_DXSPOT_VO",
       gui::Window::FormKeys::kOff,
       {"CONTINENTLB", "DXCCLB"},
       {"BANDLB"},
       {"SAVEPB", "BANDFT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    const xbase::Value made =
        xbase::createInstance(Symbol(c.className), {xbase::Value::checked(*owner)});
    auto* dialog = made.objectAs<gui::DataDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->formKeys(), c.keys);
    auto list = [&](const char* name) {
      return dynamic_cast<gui::ListBox*>(dialog->layout().control(Symbol(name)));
    };
    for (const char* name : c.multiple) {
      ASSERT_NE(list(name), nullptr) << name;
      EXPECT_TRUE(list(name)->multiSelect()) << name;
      EXPECT_TRUE(list(name)->isTabStop()) << name;
    }
    for (const char* name : c.single) EXPECT_FALSE(list(name)->multiSelect()) << name;
    for (const char* name : c.untabbed)
      EXPECT_FALSE(dialog->layout().control(Symbol(name))->isTabStop()) << name;
    dialog->destroy();
  }
}

}  // namespace
}  // namespace config
