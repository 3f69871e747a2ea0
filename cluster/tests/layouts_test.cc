// The spot monitor's layout against its control table.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "cluster/layouts/packetdde_vo.h"

namespace cluster {
namespace {

struct Row {
  const char* name;
  const char* kind;
  int id;
  gui::Rect dlu;
  const char* caption;
  const char* tooltip;
  const char* font;
  std::uint16_t anchoring;
};

TEST(ClusterLayouts, TheMonitorHasItsListAndThreeButtons) {
  const Row rows[] = {
      {"PR_NEWDXCC_PB",
       "PUSHBUTTON",
       100,
       {0, 92, 60, 12},
       "D&X Spots",
       "Show DX Spots window",
       "MS Sans Serif",
       0x1080},
      {"DXDELV", "LISTVIEW", 101, {0, 0, 432, 92}, "", "", "Courier New", 0x0580},
      {"PUTCALLTOQSOPB",
       "PUSHBUTTON",
       102,
       {66, 92, 87, 11},
       "&Callsign/QRG -> QSO",
       "Put Callsign and Frequency to QSO Input",
       "MS Sans Serif",
       0x1080},
      {"PUTQRGMODETORIGPB",
       "PUSHBUTTON",
       103,
       {160, 92, 86, 11},
       "&QRG/Mode->RIG",
       "Put QRG and Mode to the Transceiver",
       "MS Sans Serif",
       0x1080},
  };
  const gui::LayoutSpec& layout = packetDdeLayout();
  EXPECT_EQ(layout.name, "PacketDDE_vo");
  EXPECT_EQ(layout.dlu.width, 432);
  EXPECT_EQ(layout.dlu.height, 103);
  EXPECT_EQ(layout.caption, "Packet Radio Monitor");
  ASSERT_EQ(layout.controls.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    const gui::ControlSpec& c = layout.controls[i];
    SCOPED_TRACE(r.name);
    EXPECT_EQ(c.name, r.name);
    EXPECT_EQ(c.className, r.kind);
    EXPECT_EQ(c.id, r.id);
    EXPECT_EQ(c.dlu, r.dlu);
    EXPECT_EQ(c.caption, r.caption);
    EXPECT_EQ(c.tooltip, r.tooltip);
    EXPECT_EQ(c.font.face, r.font);
    EXPECT_EQ(c.ownerAlignment, r.anchoring);
  }
  EXPECT_EQ(layout.controls[0].style & gui::BS_DEFPUSHBUTTON, gui::BS_DEFPUSHBUTTON);
  EXPECT_EQ(layout.controls[0].font.weight, gui::FW_BOLD);
  EXPECT_EQ(layout.controls[1].font.points, 10);
}

}  // namespace
}  // namespace cluster
