// The ten layouts of the packet-radio and DX-cluster windows, each built into a window and found
// by its name; enlarging the terminal grows its receive pane, a list window only its list.
#include <gtest/gtest.h>

#include <string>

#include "cluster/cluster_classes.h"
#include "cluster/layouts/dxcc_matrix_layouts.h"
#include "cluster/layouts/packetdde_vo.h"
#include "cluster/layouts/spot_list_layouts.h"
#include "cluster/layouts/terminal_layouts.h"
#include "platform/gui/desktop.h"
#include "platform/gui/font_handle.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/listview.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/symbol.h"
#include "shell/app.h"

namespace cluster {
namespace {

// The ten forms with the names they are registered by.
const struct {
  const gui::LayoutSpec& spec;
  const char* resource;
} kClusterForms[] = {
    {packetLayout(), "Packet_vo"},
    {packetDdeLayout(), "PacketDDE_vo"},
    {pktNewDxccLayout(), "PktNewDXCC_vo"},
    {pktNewCallLayout(), "PktNewCall_vo"},
    {dxMsgLayout(), "DxMsg_vo"},
    {packetTextLayout(), "PacketText_vo"},
    {pktWorkedCallUpdateLayout(), "PktWorkedCallUpdate_vo"},
    {dxccMatrixLayout(), "DxccMatrix_vo"},
    {dxccMatrixModeLayout(), "DxccMatrixMode_vo"},
    {setDxSpotColorLayout(), "SetDxSpotColor_vo"},
};

class ClusterLayoutWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::registerProgramClasses();
    registerClusterLayouts();
  }
  // `spec` built into a window of its designed size.
  std::shared_ptr<gui::Window> build(const gui::LayoutSpec& spec) {
    auto owner = gui::create<gui::Window>(nullptr);
    layout_ = gui::Layout(*owner, spec);
    const gui::Size size = gui::dluToPixels(spec.dlu);
    owner->setRect({0, 0, size.width, size.height});
    return owner;
  }
  gui::Rect grown(int id, int dw, int dh) {
    const gui::Size size = layout_.designSize();
    layout_.align({size.width + dw, size.height + dh});
    return layout_.control(id)->rect();
  }
  gui::Rect design(int id) { return layout_.control(id)->rect(); }

  gui::test::Driver driver;
  gui::Layout layout_;
};

TEST_F(ClusterLayoutWindows, EveryFormBuildsWithItsControlsAndIsFoundByName) {
  for (const auto& form : kClusterForms) {
    SCOPED_TRACE(form.resource);
    auto owner = build(form.spec);
    EXPECT_EQ(layout_.controls().size(), form.spec.controls.size());
    EXPECT_EQ(gui::findLayout(form.resource), &form.spec);
    if (auto* monitor = dynamic_cast<gui::ListView*>(layout_.control(xbase::Symbol("DXDELV")))) {
      auto font = gui::fontOfHandle(monitor->font());
      ASSERT_NE(font, nullptr);
      EXPECT_EQ(font->face, "Courier New");  // the spot columns line up
    }
    if (gui::Window* fetch = layout_.control(xbase::Symbol("GETDXSPOTSPB"))) {
      EXPECT_FALSE(fetch->isEnabled());
    }
    owner->destroy();
  }
}

TEST_F(ClusterLayoutWindows, EnlargingTheTerminalGrowsItsReceivePane) {
  auto owner = build(packetLayout());
  const int dw = 120, dh = 80;
  struct Expect {
    int id, dx, dy, dwidth, dheight;
  };
  const Expect expects[] = {{101, 0, 0, dw, dh},   // receive pane
                            {100, 0, dh, dw, 0},   // keyboard line
                            {102, 0, dh, dw, 0},   // spot pane
                            {105, 0, dh, 0, 0},    // the left three buttons keep their places
                            {106, 0, dh, 0, 0},    //
                            {107, 0, dh, 0, 0},    //
                            {103, dw, dh, 0, 0},   // the right three move with the right edge
                            {104, dw, dh, 0, 0},   //
                            {108, dw, dh, 0, 0}};  //
  for (const Expect& e : expects) {
    SCOPED_TRACE(e.id);
    const gui::Rect before = design(e.id);
    const gui::Rect after = grown(e.id, dw, dh);
    EXPECT_EQ(after.left, before.left + e.dx);
    EXPECT_EQ(after.top, before.top + e.dy);
    EXPECT_EQ(after.width, before.width + e.dwidth);
    EXPECT_EQ(after.height, before.height + e.dheight);
    layout_.align(layout_.designSize());
  }
  owner->destroy();
}

// In the spot lists, the monitor, the worked-callsign grid and the matrix the one list or grid
// grows with the window and every other control rides on its bottom edge.
TEST_F(ClusterLayoutWindows, EnlargingAListWindowGrowsOnlyItsList) {
  for (const gui::LayoutSpec* spec : {&pktNewDxccLayout(), &pktNewCallLayout(), &packetDdeLayout(),
                                      &pktWorkedCallUpdateLayout(), &dxccMatrixLayout()}) {
    SCOPED_TRACE(spec->name);
    auto owner = build(*spec);
    int lists = 0;
    for (const gui::ControlSpec& c : spec->controls) {
      const gui::Rect before = design(c.id);
      const gui::Rect after = grown(c.id, 200, 100);
      layout_.align(layout_.designSize());
      const bool list =
          c.className == "LISTVIEW" || c.className == "BRWBBROWSER" || c.className == "BBROWSER";
      lists += list;
      EXPECT_EQ(after.left, before.left) << c.name;
      EXPECT_EQ(after.top, before.top + (list ? 0 : 100)) << c.name;
      EXPECT_EQ(after.width, before.width + (list ? 200 : 0)) << c.name;
      EXPECT_EQ(after.height, before.height + (list ? 100 : 0)) << c.name;
    }
    EXPECT_EQ(lists, 1);
    owner->destroy();
  }
}

}  // namespace
}  // namespace cluster
