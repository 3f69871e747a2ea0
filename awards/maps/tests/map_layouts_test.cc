// What the colour dialog's rows do not show: its sample field starts grey.
#include <gtest/gtest.h>

#include "awards/maps/dlgscrollbar.h"
#include "awards/maps/map_classes.h"
#include "awards/maps/tests/map_fixture.h"
#include "framework/controls/control_classes.h"
#include "framework/windows/window_classes.h"
#include "platform/gui/desktop.h"

namespace awards::maps {
namespace {

class MapLayoutsTest : public testing::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    framework::registerWindowClasses();
    framework::registerControlClasses();
    registerMapClasses();
  }
};

// The colour field only shows the mixed colour; it takes no typing.
TEST_F(MapLayoutsTest, TheColourDialogsSampleFieldStartsGrey) {
  auto w = gui::create<DLGSCROLLBAR>(nullptr);
  EXPECT_FALSE(w->control("SLEFARBE")->isEnabled());
}

}  // namespace
}  // namespace awards::maps
