// The three dialog layouts against their control tables: id, name, class and position.
#include <gtest/gtest.h>

#include <vector>

#include "awards/maps/dlgscrollbar.h"
#include "awards/maps/europastat.h"
#include "awards/maps/map_classes.h"
#include "awards/maps/tests/map_fixture.h"
#include "framework/controls/control_classes.h"
#include "framework/windows/window_classes.h"
#include "platform/gui/desktop.h"

namespace awards::maps {
namespace {

struct Row {
  int id;
  const char* name;
  const char* className;
  gui::Rect dlu;
};

void checkLayout(const gui::Layout& layout, const std::vector<Row>& rows) {
  EXPECT_EQ(layout.entries().size(), rows.size());
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    gui::Window* c = layout.control(xbase::Symbol(r.name));
    ASSERT_NE(c, nullptr);
    const gui::Layout::Entry* e = layout.entry(*c);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, r.id);
    EXPECT_EQ(e->className, xbase::Symbol(r.className));
    EXPECT_EQ(e->design, gui::dluToPixels(r.dlu));
  }
}

class MapLayoutsTest : public testing::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    framework::registerWindowClasses();
    framework::registerControlClasses();
    registerMapClasses();
  }
};

TEST_F(MapLayoutsTest, TheLogDialog) {
  auto w = gui::create<EUROPASTATSELECT>(nullptr);
  checkLayout(w->layout(), {{100, "EL_SEL_GB", "GROUPBOX", {6, 6, 340, 197}},
                            {101, "EL_SEL_DATE1SLE", "DATESLE", {66, 49, 67, 12}},
                            {102, "EL_SEL_DATE2SLE", "DATESLE", {66, 61, 67, 12}},
                            {103, "EL_SELQSOSTXT", "VXFIXEDTEXT", {20, 18, 260, 12}},
                            {104, "EL_SEL_DATUMTXT", "VXFIXEDTEXT", {20, 36, 113, 13}},
                            {105, "EL_SEL_BISTXT", "VXFIXEDTEXT", {33, 61, 27, 12}},
                            {106, "EL_SEL_BANDTXT", "VXFIXEDTEXT", {280, 36, 53, 13}},
                            {107, "EL_SEL_MODETXT", "VXFIXEDTEXT", {220, 36, 53, 13}},
                            {108, "EL_SEL_VONTXT", "VXFIXEDTEXT", {33, 49, 27, 12}},
                            {109, "EL_SEL_XMINSLE", "SLEBACKGROUND", {93, 98, 40, 12}},
                            {110, "EL_SEL_YMINSLE", "SLEBACKGROUND", {93, 110, 40, 13}},
                            {111, "EL_SEL_XMAXSLE", "SLEBACKGROUND", {93, 123, 40, 12}},
                            {112, "EL_SEL_YMAXSLE", "SLEBACKGROUND", {93, 135, 40, 12}},
                            {113, "ELLOCATORCB", "CHECKBOX", {20, 160, 113, 12}},
                            {114, "ELLOCATORCOUNTCB", "CHECKBOX", {20, 172, 113, 12}},
                            {115, "ELPRINTCB", "CHECKBOX", {20, 184, 113, 12}},
                            {116, "ELREGIONCB", "CHECKBOX", {146, 36, 67, 13}},
                            {117, "ELREGIONLB", "LISTBOX", {146, 49, 67, 111}},
                            {118, "ELMODELB", "LISTBOX", {220, 49, 53, 111}},
                            {119, "ELBANDLB", "LISTBOX", {280, 49, 53, 111}},
                            {120, "EL_SEL_KOORDTXT", "VXFIXEDTEXT", {20, 86, 113, 12}},
                            {121, "EL_SEL_XMINTXT", "VXFIXEDTEXT", {20, 98, 66, 12}},
                            {122, "EL_SEL_YMINTXT", "VXFIXEDTEXT", {20, 110, 66, 13}},
                            {123, "EL_SEL_XMAXTXT", "VXFIXEDTEXT", {20, 123, 66, 12}},
                            {124, "EL_SEL_YMAXTXT", "VXFIXEDTEXT", {20, 135, 66, 12}},
                            {125, "DIPLHOMEQTHGB", "GROUPBOX", {146, 166, 187, 30}},
                            {126, "DIPLALLHOMEQTHCB", "CHECKBOX", {153, 178, 67, 12}},
                            {127, "DIPLHOMEQTHSLE", "SLEBACKGROUND", {300, 178, 26, 12}},
                            {128, "DIPLHOMEQTHNRTEXT", "VXFIXEDTEXT", {226, 178, 67, 12}},
                            {129, "ELSAVEPB", "PUSHBUTTON", {6, 209, 60, 12}},
                            {130, "ELSTARTPB", "PUSHBUTTON", {286, 209, 60, 12}}});
  EXPECT_FALSE(w->control("ELSTARTPB")->isEnabled());
  EXPECT_FALSE(w->control("DIPLHOMEQTHSLE")->isEnabled());
}

TEST_F(MapLayoutsTest, TheSearchDialog) {
  auto w = gui::create<EUROPASTATSEARCH>(nullptr);
  checkLayout(w->layout(), {{100, "EL_SEL_GB", "GROUPBOX", {6, 6, 207, 166}},
                            {101, "EL_SELCOORGB", "GROUPBOX", {13, 18, 120, 68}},
                            {102, "EL_SEL_XMINSLE", "SLEBACKGROUND", {86, 30, 40, 13}},
                            {103, "EL_SEL_YMINSLE", "SLEBACKGROUND", {86, 43, 40, 12}},
                            {104, "EL_SEL_XMAXSLE", "SLEBACKGROUND", {86, 55, 40, 12}},
                            {105, "EL_SEL_YMAXSLE", "SLEBACKGROUND", {86, 67, 40, 13}},
                            {106, "EL_SELQRBGB", "GROUPBOX", {13, 86, 120, 30}},
                            {107, "EL_LINECB", "CHECKBOX", {20, 98, 106, 12}},
                            {108, "GROUPBOX3", "GROUPBOX", {13, 116, 120, 50}},
                            {109, "ELLOCATORCB", "CHECKBOX", {20, 123, 106, 12}},
                            {110, "ELLOCATORCOUNTCB", "CHECKBOX", {20, 135, 106, 12}},
                            {111, "ELPRINTCB", "CHECKBOX", {20, 147, 106, 13}},
                            {112, "ELREGIONCB", "CHECKBOX", {140, 18, 66, 12}},
                            {113, "ELREGIONLB", "LISTBOX", {140, 30, 66, 136}},
                            {114, "EL_SEL_XMINTXT", "VXFIXEDTEXT", {20, 30, 66, 13}},
                            {115, "EL_SEL_YMINTXT", "VXFIXEDTEXT", {20, 43, 66, 12}},
                            {116, "EL_SEL_XMAXTXT", "VXFIXEDTEXT", {20, 55, 66, 12}},
                            {117, "EL_SEL_YMAXTXT", "VXFIXEDTEXT", {20, 67, 66, 13}},
                            {118, "ELSAVEPB", "PUSHBUTTON", {6, 178, 67, 12}},
                            {119, "ELSTARTPB", "PUSHBUTTON", {146, 178, 67, 12}}});
}

TEST_F(MapLayoutsTest, TheColourDialog) {
  auto w = gui::create<DLGSCROLLBAR>(nullptr);
  checkLayout(w->layout(), {{100, "FRMSLE", "GROUPBOX", {6, 6, 80, 67}},
                            {101, "TXTR", "VXFIXEDTEXT", {13, 18, 27, 12}},
                            {102, "SLEROT", "SINGLELINEEDIT", {40, 18, 33, 12}},
                            {103, "TXTG", "VXFIXEDTEXT", {13, 36, 27, 13}},
                            {104, "SLEGRUEN", "SINGLELINEEDIT", {40, 36, 33, 13}},
                            {105, "TXTB", "VXFIXEDTEXT", {13, 55, 27, 12}},
                            {106, "SLEBLAU", "SINGLELINEEDIT", {40, 55, 33, 12}},
                            {107, "FRMSCROLLBARS", "GROUPBOX", {93, 6, 120, 67}},
                            {108, "HSCROT", "SCROLLBAR", {100, 18, 93, 12}},
                            {109, "TXTROT", "VXFIXEDTEXT", {193, 18, 13, 12}},
                            {110, "HSCGRUEN", "SCROLLBAR", {100, 36, 93, 13}},
                            {111, "TXTGRUEN", "VXFIXEDTEXT", {193, 36, 13, 13}},
                            {112, "HSCBLAU", "SCROLLBAR", {100, 55, 93, 12}},
                            {113, "TXTBLAU", "VXFIXEDTEXT", {193, 55, 13, 12}},
                            {114, "SLEFARBE", "SINGLELINEEDIT", {6, 80, 207, 24}},
                            {115, "PSHCOLOR", "PUSHBUTTON", {6, 110, 47, 13}},
                            {116, "PSHOK", "PUSHBUTTON", {166, 110, 47, 13}}});
  EXPECT_FALSE(w->control("SLEFARBE")->isEnabled());
}

}  // namespace
}  // namespace awards::maps
