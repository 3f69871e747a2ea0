// The ten layouts of the packet-radio and DX-cluster windows against their control tables, each
// built into a window; enlarging the terminal grows its receive pane, a spot list only its list.
#include <gtest/gtest.h>

#include <span>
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

constexpr std::uint32_t kNone = 0xFFFFFFFF;  // the system's colour
constexpr std::uint32_t R = gui::RGB(255, 0, 0).value, Y = gui::RGB(255, 255, 0).value,
                        K = gui::RGB(0, 0, 0).value, W = gui::RGB(255, 255, 255).value,
                        B = gui::RGB(0, 0, 255).value;
constexpr std::uint16_t kFull = 0x0580, kBot = 0x1080, kBotW = 0x1480, kBotR = 0x5080;
constexpr std::uint32_t kTab = gui::WS_TABSTOP, kOff = gui::WS_DISABLED;

struct Row {
  int id;
  const char* name;
  const char* kind;
  const char* text;
  int textId;
  gui::Rect dlu;
  const char* face;  // "": the window's font
  int points;
  bool bold;
  std::uint32_t fg, bg;
  int limit;
  const char* picture;
  std::uint16_t rule;
  std::uint32_t style;  // bits that must be set
  const char* tooltip;
};

struct Form {
  const gui::LayoutSpec& spec;
  const char* resource;
  gui::Size dlu;
  const char* caption;
  int textId;
  const char* face;
  std::span<const Row> rows;
};

// clang-format off
const Row kPacket[] = {
    {100, "PACKETINPUTWIN", "SERIALMLE", "", 0, {0, 123, 520, 24}, "Courier New", 10, true, R, Y, 0, "", kBotW, gui::WS_BORDER | kTab | gui::ES_AUTOHSCROLL | gui::ES_WANTRETURN, ""},
    {101, "PACKETRECEIVEWIN", "MULTILINEEDIT", "", 0, {0, 0, 520, 123}, "Courier New", 10, false, K, W, 0, "", kFull, gui::WS_BORDER | gui::WS_VSCROLL | gui::ES_AUTOVSCROLL | gui::ES_WANTRETURN, ""},
    {102, "PACKETDXWIN", "MULTILINEEDIT", "", 0, {0, 147, 520, 74}, "Courier New", 10, false, B, W, 0, "", kBotW, gui::WS_BORDER | gui::WS_VSCROLL | gui::ES_AUTOVSCROLL | gui::ES_WANTRETURN, ""},
    {103, "PR_INI_PB", "PUSHBUTTON", "&Send INI", 0, {375, 227, 67, 13}, "MS Sans Serif", 8, true, kNone, kNone, 0, "", kBotR, 0, "Send contents of INI-File to the TNC"},
    {104, "PR_FILE_PB", "PUSHBUTTON", "Write &File=OFF", 0, {295, 227, 73, 13}, "MS Sans Serif", 8, true, kNone, kNone, 0, "", kBotR, 0, "Write received data to a file or not"},
    {105, "PR_NEWDXCC_PB", "PUSHBUTTON", "D&X Spots", 0, {6, 227, 67, 13}, "MS Sans Serif", 8, true, kNone, kNone, 0, "", kBot, 0, "Show new DXCCs only"},
    {106, "PR_DISPLAY_PB", "PUSHBUTTON", "&Display=ON", 0, {80, 227, 66, 13}, "MS Sans Serif", 8, true, kNone, kNone, 0, "", kBot, 0, "Display received data on/off"},
    {107, "PR_ENTERKEY_PB", "PUSHBUTTON", "Packet-&Mode", 0, {153, 227, 73, 13}, "MS Sans Serif", 8, true, kNone, kNone, 0, "", kBot, 0, "Toggle between Packet and RTTY"},
    {108, "PR_TEXT_PB", "PUSHBUTTON", "Send &Text", 0, {448, 227, 67, 13}, "MS Sans Serif", 8, true, kNone, kNone, 0, "", kBotR, 0, "Send text out of a INI-File to the TNC"},
};
const Row kMonitor[] = {
    {100, "PR_NEWDXCC_PB", "PUSHBUTTON", "D&X Spots", 0, {0, 92, 60, 12}, "MS Sans Serif", 8, true, kNone, kNone, 0, "", kBot, gui::BS_DEFPUSHBUTTON, "Show DX Spots window"},
    {101, "DXDELV", "LISTVIEW", "", 0, {0, 0, 432, 92}, "Courier New", 10, false, kNone, kNone, 0, "", kFull, gui::LVS_REPORT | gui::LVS_SINGLESEL | gui::LVS_SHOWSELALWAYS | gui::LVS_EDITLABELS | gui::WS_BORDER, ""},
    {102, "PUTCALLTOQSOPB", "PUSHBUTTON", "&Callsign/QRG -> QSO", 0, {66, 92, 87, 11}, "MS Sans Serif", 8, true, kNone, kNone, 0, "", kBot, 0, "Put Callsign and Frequency to QSO Input"},
    {103, "PUTQRGMODETORIGPB", "PUSHBUTTON", "&QRG/Mode->RIG", 0, {160, 92, 86, 11}, "MS Sans Serif", 8, true, kNone, kNone, 0, "", kBot, 0, "Put QRG and Mode to the Transceiver"},
};
const Row kNewDxcc[] = {
    {100, "NEWDXCCLV", "LISTVIEW", "", 0, {0, 0, 346, 143}, "", 0, false, kNone, kNone, 0, "", kFull, gui::LVS_REPORT | gui::LVS_SINGLESEL | gui::LVS_SHOWSELALWAYS | gui::WS_BORDER, ""},
    {101, "PUTCALLTOQSOPB", "PUSHBUTTON", "&Callsign/QRG -> QSO", 0, {0, 143, 86, 11}, "", 0, false, kNone, kNone, 0, "", kBot, 0, "Put Callsign and Frequency to QSO Input"},
    {102, "PUTQRGMODETORIGPB", "PUSHBUTTON", "&QRG/Mode->RIG", 0, {86, 143, 87, 11}, "", 0, false, kNone, kNone, 0, "", kBot, 0, "Put QRG and Mode to the Transceiver"},
    {103, "DXWORKEDCALLPB", "PUSHBUTTON", "&Worked Call", 0, {173, 143, 87, 11}, "", 0, false, kNone, kNone, 0, "", kBot, 0, "Lists all QSOs of selected Callsign"},
    {104, "GETDXSPOTSPB", "PUSHBUTTON", "&Read DX-Spots", 0, {86, 155, 87, 11}, "", 0, false, kNone, kNone, 0, "", kBot, kOff, "Read DX Spots from internet"},
    {105, "DX_ROTORS_PB", "PUSHBUTTON", "Rotor &Short Path", 0, {173, 155, 87, 11}, "", 0, false, kNone, kNone, 0, "", kBot, 0, "Turn Rotor to Short Path"},
    {106, "DX_ROTORL_PB", "PUSHBUTTON", "Rotor &Long Path", 0, {260, 155, 86, 11}, "", 0, false, kNone, kNone, 0, "", kBot, 0, "Turn Rotor to Long Path"},
    {107, "SHOWDXCCSTATUSPB", "PUSHBUTTON", "D&XCC Status", 0, {260, 143, 86, 11}, "", 0, false, kNone, kNone, 0, "", kBot, 0, "Shows a QSL matrix for the selected DXCC"},
    {108, "PUTCALLTOWINDOWPB", "PUSHBUTTON", "&Extra Window for Callsign", 0, {0, 155, 86, 11}, "", 0, false, kNone, kNone, 0, "", kBot, 0, "Show extra window for selected Callsign"},
};
const Row kNewCall[] = {
    {100, "EXTRACALLLV", "LISTVIEW", "", 0, {0, 0, 346, 143}, "", 0, false, kNone, kNone, 0, "", kFull, gui::LVS_REPORT | gui::LVS_SINGLESEL | gui::LVS_SHOWSELALWAYS | gui::WS_BORDER, ""},
    {101, "PUTCALLTOQSOPB", "PUSHBUTTON", "&Callsign/QRG -> QSO", 0, {0, 143, 86, 11}, "", 0, false, kNone, kNone, 0, "", kBot, 0, "Put Callsign and Frequency to QSO Input"},
    {102, "PUTQRGMODETORIGPB", "PUSHBUTTON", "&QRG/Mode->RIG", 0, {86, 143, 87, 11}, "", 0, false, kNone, kNone, 0, "", kBot, 0, "Put QRG and Mode to the Transceiver"},
    {103, "DX_ROTORS_PB", "PUSHBUTTON", "Rotor &Short Path", 0, {173, 143, 87, 11}, "", 0, false, kNone, kNone, 0, "", kBot, 0, "Turn Rotor to Short Path"},
    {104, "DX_ROTORL_PB", "PUSHBUTTON", "Rotor &Long Path", 0, {260, 143, 86, 11}, "", 0, false, kNone, kNone, 0, "", kBot, 0, "Turn Rotor to Long Path"},
};
const Row kDxMsg[] = {
    {100, "DXMSGCALLSIGNTEXT", "FIXEDTEXT", "Callsign", 1450, {6, 6, 54, 12}, "", 0, false, kNone, kNone, 0, "", 0, 0, ""},
    {101, "DXMSGQRGTEXT", "FIXEDTEXT", "Frequency", 1451, {6, 24, 54, 12}, "", 0, false, kNone, kNone, 0, "", 0, 0, ""},
    {102, "DXMSGREMARKSTEXT", "FIXEDTEXT", "Remarks", 1452, {6, 43, 54, 12}, "", 0, false, kNone, kNone, 0, "", 0, 0, ""},
    {103, "DXMSGCALLSLE", "SLEBACKGROUND", "", 0, {60, 6, 86, 12}, "", 0, false, kNone, kNone, 13, "!!!!!!!!!!!!!", 0, kTab | gui::ES_AUTOHSCROLL, "Callsign of DX-Station"},
    {104, "DXMSGQRGSLE", "SLEBACKGROUND", "", 0, {60, 24, 86, 12}, "", 0, false, kNone, kNone, 10, "!!!!!!!!!!", 0, kTab | gui::ES_AUTOHSCROLL, "QRG of DX-Station"},
    {105, "DXMSGREMSLE", "SLEBACKGROUND", "", 0, {60, 43, 153, 12}, "", 0, false, kNone, kNone, 30, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", 0, kTab | gui::ES_AUTOHSCROLL, "Remarks of DX-Station"},
    {106, "DXSENDPB", "PUSHBUTTON", "&Send Message", 1453, {133, 61, 80, 12}, "Microsoft Sans Serif", 8, true, kNone, kNone, 0, "", 0, 0, ""},
};
const Row kPacketText[] = {
    {100, "PACKETTEXTBOX", "LISTBOX", "", 0, {6, 6, 320, 154}, "Courier New", 8, false, B, W, 0, "", 0, gui::WS_BORDER | kTab | gui::WS_VSCROLL | gui::LBS_DISABLENOSCROLL | gui::LBS_NOINTEGRALHEIGHT | gui::LBS_NOTIFY, ""},
    {101, "PACKETTEXTOKPB", "PUSHBUTTON", "&Send Text", 1743, {253, 166, 73, 12}, "", 0, false, kNone, kNone, 0, "", 0, kTab, "Put text to the controller"},
    {102, "PACKETTEXTTOINPUTPB", "PUSHBUTTON", "&Text->Input", 1744, {173, 166, 73, 12}, "", 0, false, kNone, kNone, 0, "", 0, kTab, "Put text to the input field"},
};
const Row kWorkedCall[] = {
    {100, "WKDCALLUPDATEBROWSER", "BRWBBROWSER", "", 0, {6, 6, 300, 49}, "", 0, false, kNone, kNone, 0, "", kFull, gui::WS_BORDER | kTab, ""},
    {101, "BAND_CB", "CHECKBOX", "Check Band", 0, {6, 61, 67, 11}, "", 0, false, kNone, kNone, 0, "", kBot, gui::BS_AUTOCHECKBOX, "Check Callsign and band"},
};
const Row kMatrix[] = {
    {100, "BRWDXCCMATRIX", "BBROWSER", "", 0, {0, 0, 200, 55}, "", 0, false, kNone, kNone, 0, "", kFull, gui::WS_BORDER | kTab, ""},
    {101, "DXCCPB", "HOVERBUTTON", "&DXCC", 0, {6, 55, 27, 11}, "Microsoft Sans Serif", 8, true, kNone, kNone, 0, "", kBot, 0, ""},
    {102, "WAZPB", "HOVERBUTTON", "&WAZ", 0, {40, 55, 26, 11}, "Microsoft Sans Serif", 8, true, kNone, kNone, 0, "", kBot, 0, ""},
    {103, "IOTAPB", "HOVERBUTTON", "&IOTA", 0, {73, 55, 27, 11}, "Microsoft Sans Serif", 8, true, kNone, kNone, 0, "", kBot, 0, ""},
};
constexpr std::uint32_t kModeField = gui::WS_BORDER | kTab | gui::ES_AUTOHSCROLL;
const Row kMode[] = {
    {100, "MODE1FT", "FIXEDTEXT", "Mode 1", 0, {6, 6, 34, 12}, "", 0, false, kNone, kNone, 0, "", 0, 0, ""},
    {101, "MODE2FT", "FIXEDTEXT", "Mode 2", 0, {6, 18, 34, 12}, "", 0, false, kNone, kNone, 0, "", 0, 0, ""},
    {102, "MODE3FT", "FIXEDTEXT", "Mode 3", 0, {6, 30, 34, 13}, "", 0, false, kNone, kNone, 0, "", 0, 0, ""},
    {103, "MODE4FT", "FIXEDTEXT", "Mode 4", 0, {6, 43, 34, 12}, "", 0, false, kNone, kNone, 0, "", 0, 0, ""},
    {104, "MODE5FT", "FIXEDTEXT", "Mode 5", 0, {6, 55, 34, 12}, "", 0, false, kNone, kNone, 0, "", 0, 0, ""},
    {105, "MODE6FT", "FIXEDTEXT", "Mode 6", 0, {6, 67, 34, 13}, "", 0, false, kNone, kNone, 0, "", 0, 0, ""},
    {106, "MODE7FT", "FIXEDTEXT", "Mode 7", 0, {6, 80, 34, 12}, "", 0, false, kNone, kNone, 0, "", 0, 0, ""},
    {107, "MODE8FT", "FIXEDTEXT", "Mode 8", 0, {6, 92, 34, 12}, "", 0, false, kNone, kNone, 0, "", 0, 0, ""},
    {108, "MODE9FT", "FIXEDTEXT", "Mode 9", 0, {6, 104, 34, 12}, "", 0, false, kNone, kNone, 0, "", 0, 0, ""},
    {109, "MODE10FT", "FIXEDTEXT", "Mode 10", 0, {6, 116, 34, 13}, "", 0, false, kNone, kNone, 0, "", 0, 0, ""},
    {110, "SLEMODE1", "SLEBACKGROUND", "", 0, {40, 6, 60, 12}, "", 0, false, kNone, kNone, 8, "!!!!!!!!", 0, kModeField, ""},
    {111, "SLEMODE2", "SLEBACKGROUND", "", 0, {40, 18, 60, 12}, "", 0, false, kNone, kNone, 8, "!!!!!!!!", 0, kModeField, ""},
    {112, "SLEMODE3", "SLEBACKGROUND", "", 0, {40, 30, 60, 13}, "", 0, false, kNone, kNone, 8, "!!!!!!!!", 0, kModeField, ""},
    {113, "SLEMODE4", "SLEBACKGROUND", "", 0, {40, 43, 60, 12}, "", 0, false, kNone, kNone, 8, "!!!!!!!!", 0, kModeField, ""},
    {114, "SLEMODE5", "SLEBACKGROUND", "", 0, {40, 55, 60, 12}, "", 0, false, kNone, kNone, 8, "!!!!!!!!", 0, kModeField, ""},
    {115, "SLEMODE6", "SLEBACKGROUND", "", 0, {40, 67, 60, 13}, "", 0, false, kNone, kNone, 8, "!!!!!!!!", 0, kModeField, ""},
    {116, "SLEMODE7", "SLEBACKGROUND", "", 0, {40, 80, 60, 12}, "", 0, false, kNone, kNone, 8, "!!!!!!!!", 0, kModeField, ""},
    {117, "SLEMODE8", "SLEBACKGROUND", "", 0, {40, 92, 60, 12}, "", 0, false, kNone, kNone, 8, "!!!!!!!!", 0, kModeField, ""},
    {118, "SLEMODE9", "SLEBACKGROUND", "", 0, {40, 104, 60, 12}, "", 0, false, kNone, kNone, 8, "!!!!!!!!", 0, kModeField, ""},
    {119, "SLEMODE10", "SLEBACKGROUND", "", 0, {40, 116, 60, 13}, "", 0, false, kNone, kNone, 8, "!!!!!!!!", 0, kModeField, ""},
    {120, "OKPB", "PUSHBUTTON", "&Save", 869, {40, 135, 60, 12}, "Microsoft Sans Serif", 8, true, kNone, kNone, 0, "", 0, 0, ""},
};
const Row kColour[] = {
    {100, "DXSAVEPB", "PUSHBUTTON", "&OK", 0, {153, 73, 60, 13}, "MS Sans Serif", 8, true, kNone, kNone, 0, "", 0, kTab, ""},
    {101, "GROUPBOX1", "GROUPBOX", "", 0, {6, 0, 214, 67}, "", 0, false, kNone, kNone, 0, "", 0, gui::WS_GROUP, ""},
    {102, "KFCSELTXT", "VXFIXEDTEXT", "New DX Spots", 0, {13, 12, 133, 12}, "MS Sans Serif", 10, true, kNone, kNone, 0, "", 0, 0, ""},
    {103, "KFCNOTSELTXT", "VXFIXEDTEXT", "Worked DX Spots", 0, {13, 30, 133, 13}, "MS Sans Serif", 10, true, kNone, kNone, 0, "", 0, 0, ""},
    {104, "KFCNOTKONFTXT", "VXFIXEDTEXT", "Confirmed DX Spots", 0, {13, 49, 133, 12}, "MS Sans Serif", 10, true, kNone, kNone, 0, "", 0, 0, ""},
    {105, "DXNEWPB", "PUSHBUTTON", "&Farbe", 1393, {153, 12, 60, 12}, "MS Sans Serif", 8, true, kNone, kNone, 0, "", 0, kTab, ""},
    {106, "DXWORKEDPB", "PUSHBUTTON", "F&arbe", 1394, {153, 30, 60, 13}, "MS Sans Serif", 8, true, kNone, kNone, 0, "", 0, kTab, ""},
    {107, "DXCONFRMDPB", "PUSHBUTTON", "Fa&rbe", 1395, {153, 49, 60, 12}, "MS Sans Serif", 8, true, kNone, kNone, 0, "", 0, kTab, ""},
};
// clang-format on

const Form kForms[] = {
    {packetLayout(), "Packet_vo", {522, 245}, "Packet Radio Monitor", 0, "MS Sans Serif", kPacket},
    {packetDdeLayout(),
     "PacketDDE_vo",
     {432, 103},
     "Packet Radio Monitor",
     0,
     "MS Sans Serif",
     kMonitor},
    {pktNewDxccLayout(), "PktNewDXCC_vo", {347, 167}, "DX Spots", 0, "MS Shell Dlg", kNewDxcc},
    {pktNewCallLayout(),
     "PktNewCall_vo",
     {346, 154},
     "DX Spots for Callsign",
     0,
     "MS Shell Dlg",
     kNewCall},
    {dxMsgLayout(), "DxMsg_vo", {216, 82}, "Send DX Msg", 1449, "MS Shell Dlg", kDxMsg},
    {packetTextLayout(),
     "PacketText_vo",
     {332, 183},
     "Packet Text Strings",
     0,
     "MS Shell Dlg",
     kPacketText},
    {pktWorkedCallUpdateLayout(),
     "PktWorkedCallUpdate_vo",
     {312, 72},
     "Worked Callsigns",
     0,
     "MS Shell Dlg",
     kWorkedCall},
    {dxccMatrixLayout(),
     "DxccMatrix_vo",
     {200, 68},
     "DX Spot Status for DXCC = DL",
     0,
     "MS Shell Dlg",
     kMatrix},
    {dxccMatrixModeLayout(),
     "DxccMatrixMode_vo",
     {105, 154},
     "DX-Spot Modes",
     0,
     "MS Shell Dlg",
     kMode},
    {setDxSpotColorLayout(),
     "SetDxSpotColor_vo",
     {225, 91},
     "DX Spots Colors",
     0,
     "MS Shell Dlg",
     kColour},
};

TEST(ClusterLayouts, EveryControlOfTheTenFormsMatchesItsRow) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.resource);
    const gui::LayoutSpec& spec = form.spec;
    EXPECT_EQ(spec.name, form.resource);
    EXPECT_EQ(spec.dlu, form.dlu);
    EXPECT_EQ(spec.caption, form.caption);
    EXPECT_EQ(spec.textId, form.textId);
    EXPECT_EQ(spec.font.face, form.face);
    EXPECT_EQ(spec.font.points, 8);
    ASSERT_EQ(spec.controls.size(), form.rows.size());
    for (std::size_t i = 0; i < form.rows.size(); ++i) {
      const Row& r = form.rows[i];
      const gui::ControlSpec& c = spec.controls[i];
      SCOPED_TRACE(r.name);
      EXPECT_EQ(c.id, r.id) << "creation order";
      EXPECT_EQ(c.name, r.name);
      EXPECT_EQ(c.className, r.kind);
      EXPECT_EQ(c.caption, r.text);
      EXPECT_EQ(c.textId, r.textId);
      EXPECT_EQ(c.dlu, r.dlu);
      EXPECT_EQ(c.font.face, r.face);
      EXPECT_EQ(c.font.points, r.points);
      EXPECT_EQ(c.font.weight >= gui::FW_BOLD, r.bold);
      EXPECT_EQ(c.textColor.value_or(kNone), r.fg);
      EXPECT_EQ(c.background.value_or(kNone), r.bg);
      EXPECT_EQ(c.textLimit, r.limit);
      EXPECT_EQ(c.picture, r.picture);
      EXPECT_EQ(c.ownerAlignment, r.rule);
      EXPECT_EQ(c.style & r.style, r.style);
      EXPECT_EQ((c.style & gui::WS_TABSTOP) != 0, (r.style & gui::WS_TABSTOP) != 0);
      EXPECT_EQ(c.tooltip, r.tooltip);
    }
  }
}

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
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.resource);
    auto owner = build(form.spec);
    EXPECT_EQ(layout_.controls().size(), form.rows.size());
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

TEST_F(ClusterLayoutWindows, EnlargingASpotListGrowsOnlyItsList) {
  for (const gui::LayoutSpec* spec : {&pktNewDxccLayout(), &pktNewCallLayout()}) {
    SCOPED_TRACE(spec->name);
    auto owner = build(*spec);
    for (const gui::ControlSpec& c : spec->controls) {
      const gui::Rect before = design(c.id);
      const gui::Rect after = grown(c.id, 200, 100);
      layout_.align(layout_.designSize());
      const bool list = c.id == 100;
      EXPECT_EQ(after.left, before.left);
      EXPECT_EQ(after.top, before.top + (list ? 0 : 100));
      EXPECT_EQ(after.width, before.width + (list ? 200 : 0));
      EXPECT_EQ(after.height, before.height + (list ? 100 : 0));
    }
    owner->destroy();
  }
}

}  // namespace
}  // namespace cluster
