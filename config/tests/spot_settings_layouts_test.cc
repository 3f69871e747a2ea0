// The spot source layouts (packet radio, spot web page, DX-spot DXCC filter) made by name, row
// by row against their design; then the list kinds, tab stops and keys that the rows do not
// show. Headless, without language texts.
#include <gtest/gtest.h>

#include "config/tests/layout_check.h"
#include "platform/gui/listbox.h"

namespace config {
namespace {

using testing::checkLayout;
using testing::Row;
using xbase::Symbol;

// clang-format off
const Row kPacketRows[] = {
    {100, "PACKETPROGRAMBOX", "GROUPBOX", "Packet Program", {6, 6, 80, 86}, "", 0, true, ""},
    {101, "PRPROGRAMBOX", "LISTBOX", "", {13, 18, 67, 68}, "", 0, true, ""},
    {102, "SERIALBOX", "GROUPBOX", "Serial Protocol", {93, 6, 107, 86}, "", 0, true, ""},
    {103, "PORTNAMEBOX", "COMBOBOX", "", {140, 18, 53, 98}, "", 0, true, ""},
    {104, "BAUDRATEBOX", "COMBOBOX", "", {140, 30, 53, 74}, "", 0, true, ""},
    {105, "PARITYBOX", "COMBOBOX", "", {140, 43, 53, 73}, "", 0, true, ""},
    {106, "DATA_BITSBOX", "COMBOBOX", "", {140, 55, 53, 43}, "", 0, true, ""},
    {107, "STOP_BITSBOX", "COMBOBOX", "", {140, 67, 53, 43}, "", 0, true, ""},
    {108, "PORTNAMETEXT", "VXFIXEDTEXT", "Port name", {100, 18, 40, 12}, "", 0, true, ""},
    {109, "BAUDRATETEXT", "VXFIXEDTEXT", "Baud rate", {100, 30, 40, 13}, "", 0, true, ""},
    {110, "PARITYTEXT", "VXFIXEDTEXT", "Parity", {100, 43, 40, 12}, "", 0, true, ""},
    {111, "DATABITSTEXT", "VXFIXEDTEXT", "Data bits", {100, 55, 40, 12}, "", 0, true, ""},
    {112, "STOPBITSTEXT", "VXFIXEDTEXT", "Stop bits", {100, 67, 40, 13}, "", 0, true, ""},
    {113, "PRDDEBOX", "GROUPBOX", "DDE Definitions", {206, 6, 127, 86}, "", 0, true, ""},
    {114, "PRDDESERVER_VAR", "SLEBACKGROUND", "", {246, 18, 80, 12}, "@!", 50, true, "DDE Server name"},
    {115, "PRDDETOPIC_VAR", "SLEBACKGROUND", "", {246, 30, 80, 13}, "", 50, true, "DDE Topic"},
    {116, "PRDDEITEM_VAR", "SLEBACKGROUND", "", {246, 43, 80, 12}, "", 50, true, "DDE Item"},
    {117, "PRDDEPROGPB", "PUSHBUTTON", "Browse...", {280, 61, 46, 12}, "", 0, true, ""},
    {118, "PRDDEPROG_VAR", "SLEBACKGROUND", "", {213, 73, 113, 13}, "", 200, true, "DDE Programmname"},
    {119, "PRSERVERTEXT", "VXFIXEDTEXT", "Server", {213, 18, 27, 12}, "", 0, true, ""},
    {120, "PRTOPICTEXT", "VXFIXEDTEXT", "Topic", {213, 30, 27, 13}, "", 0, true, ""},
    {121, "PRITEMTEXT", "VXFIXEDTEXT", "Item", {213, 43, 27, 12}, "", 0, true, ""},
    {122, "PRITEMTEXT1", "VXFIXEDTEXT", "Path/Program", {213, 61, 60, 12}, "", 0, true, ""},
    {123, "PRBOX", "GROUPBOX", "Packet Radio Mode", {6, 98, 327, 148}, "", 0, true, ""},
    {124, "PRBANDBOX", "LISTBOX", "", {13, 123, 53, 110}, "", 0, true, ""},
    {125, "PRMSGFILTER", "LISTBOX", "", {80, 123, 73, 30}, "", 0, true, ""},
    {126, "PRDXCCFILTER", "LISTBOX", "", {80, 172, 73, 31}, "", 0, true, ""},
    {127, "PRBNDTXT", "VXFIXEDTEXT", "Band Filter", {13, 110, 53, 13}, "", 0, true, ""},
    {128, "PRMSGTXT", "VXFIXEDTEXT", "Message Filter", {80, 110, 73, 13}, "", 0, true, ""},
    {129, "PRDXCCTXT", "VXFIXEDTEXT", "DX Spot Filter", {80, 160, 73, 12}, "", 0, true, ""},
    {130, "MODECHECKBOX", "CHECKBOX", "Check &Mode", {166, 190, 74, 13}, "", 0, true, "Check Mode of DX-Spot to search logfile"},
    {131, "SAVEDXCHECKBOX", "CHECKBOX", "Save D&X Spots", {166, 203, 74, 12}, "", 0, true, "Save DX-Spots into a file"},
    {132, "CHECKDXSPOTREMBOX", "CHECKBOX", "Check DX Spots remarks", {166, 215, 160, 12}, "", 0, true, "Check if DX Spots remarks are different"},
    {133, "TXQRGCHECKBOX", "CHECKBOX", "Use TX QRG", {166, 227, 160, 13}, "", 0, true, "Use TX-QRG for DX-Spot to Call Input"},
    {134, "PRMAXRX_VAR", "SLEBACKGROUND", "", {246, 110, 80, 13}, "999", 3, true, "Max RX lines"},
    {135, "PRMAXDX_VAR", "SLEBACKGROUND", "", {246, 123, 80, 12}, "999", 3, true, "Max DX lines"},
    {136, "PRCMDCHARVAR", "SLEBACKGROUND", "", {246, 135, 80, 12}, "999", 3, true, "PR command in decimal"},
    {137, "PRINITFILE_VAR", "SLEBACKGROUND", "", {246, 147, 80, 13}, "!!!!!!!!!!!!", 12, true, "PR init filename"},
    {138, "PRTRACEFILE_VAR", "SLEBACKGROUND", "", {246, 160, 80, 12}, "!!!!!!!!!!!!", 12, true, "PR Trace filename"},
    {139, "PRSOUNDBOX", "COMBOBOX", "", {246, 178, 80, 68}, "", 0, true, ""},
    {140, "PRSOUNDTXT", "VXFIXEDTEXT", "New DXCC Sound", {166, 178, 80, 12}, "", 0, true, ""},
    {141, "PRMAXRXTEXT", "VXFIXEDTEXT", "Maximum RX Lines", {166, 110, 80, 13}, "", 0, true, ""},
    {142, "PRMAXDXTEXT", "VXFIXEDTEXT", "Maximum DX Lines", {166, 123, 80, 12}, "", 0, true, ""},
    {143, "PRCMDCHARTXT", "VXFIXEDTEXT", "PR command char", {166, 135, 80, 12}, "", 0, true, ""},
    {144, "PRINITFILETEXT", "VXFIXEDTEXT", "Init. Filename", {166, 147, 80, 13}, "", 0, true, ""},
    {145, "PRTRACEFILETEXT", "VXFIXEDTEXT", "Trace Filename", {166, 160, 80, 12}, "", 0, true, ""},
    {146, "RTTYBOX", "GROUPBOX", "RTTY Mode", {6, 246, 154, 30}, "", 0, true, ""},
    {147, "RTTYSPACECHECKBOX", "CHECKBOX", "Send on space key", {13, 258, 140, 12}, "", 0, true, "RTTY: Send text only if space key is pressed"},
    {148, "K_PACKET_TCPIP_PB", "PUSHBUTTON", "&TCP/IP Config", {166, 258, 80, 18}, "", 0, true, "Save values"},
    {149, "K_PACKET_SAVE_PB", "PUSHBUTTON", "&Speichern", {253, 258, 80, 18}, "", 0, true, "Save values"},
    {150, "K_PACKET_DXSPOT_PB", "PUSHBUTTON", "&DX Spot DXCC", {80, 215, 73, 18}, "", 0, true, "Set DXCCs for DX Spots"},
    {151, "TELNETBOX", "GROUPBOX", "Telnet Cluster", {6, 282, 327, 31}, "", 0, true, ""},
    {152, "TELNETHOSTTEXT", "VXFIXEDTEXT", "Host", {13, 294, 27, 12}, "", 0, true, ""},
    {153, "TELNETHOST_VAR", "SLEBACKGROUND", "", {40, 294, 133, 12}, "", 200, true, "Host name or address of the DX cluster"},
    {154, "TELNETPORTTEXT", "VXFIXEDTEXT", "Port", {180, 294, 20, 12}, "", 0, true, ""},
    {155, "TELNETPORT_VAR", "SLEBACKGROUND", "", {200, 294, 27, 12}, "99999", 5, true, "Telnet port of the DX cluster (default = 23)"},
    {156, "TELNETLOGINTEXT", "VXFIXEDTEXT", "Login", {233, 294, 27, 12}, "", 0, true, ""},
    {157, "TELNETLOGIN_VAR", "SLEBACKGROUND", "", {260, 294, 66, 12}, "", 20, true, "Callsign sent at the cluster's login prompt"},
};
const Row kWebPageRows[] = {
    {100, "HTTPGB", "GROUPBOX", "HTTP Defaults", {6, 6, 314, 55}, "", 0, true, ""},
    {101, "URLTXT", "VXFIXEDTEXT", "Http Address (URL)", {13, 18, 80, 12}, "", 0, true, ""},
    {102, "PORTTXT", "VXFIXEDTEXT", "Proxy Port (80)", {13, 43, 80, 12}, "", 0, true, ""},
    {103, "PROXYTXT", "VXFIXEDTEXT", "Via Proxy", {13, 30, 73, 13}, "", 0, true, ""},
    {104, "POLLINGTXT", "VXFIXEDTEXT", "Polling rate", {226, 43, 60, 12}, "", 0, true, ""},
    {105, "HTTPSLE", "SLEBACKGROUND", "", {93, 18, 220, 12}, "", 0, true, "Http address (Uniform Resource Locator)"},
    {106, "PROXYSLE", "SLEBACKGROUND", "", {93, 30, 220, 13}, "", 0, true, "Connect via Proxy"},
    {107, "PORTSLE", "SLEBACKGROUND", "", {93, 43, 27, 12}, "", 0, true, "Port address (default = 80)"},
    {108, "POLLINGSLE", "SLEBACKGROUND", "", {286, 43, 27, 12}, "99", 2, true, "Polling rate in minutes"},
    {109, "OKPB", "PUSHBUTTON", "Speichern", {246, 67, 74, 13}, "", 0, true, ""},
};
const Row kFilterRows[] = {
    {100, "GB1", "GROUPBOX", "", {6, 6, 287, 209}, "", 0, true, ""},
    {101, "BANDFT", "FIXEDTEXT", "Band", {13, 18, 53, 12}, "", 0, true, ""},
    {102, "BANDLB", "LISTBOX", "", {13, 30, 47, 179}, "", 0, true, ""},
    {103, "CONTINENTFT", "FIXEDTEXT", "Continent", {66, 18, 54, 12}, "", 0, true, ""},
    {104, "CONTINENTLB", "LISTBOX", "", {66, 30, 54, 62}, "", 0, true, ""},
    {105, "SELDXCCCB", "CHECKBOX", "Select &DXCCs", {126, 18, 67, 12}, "", 0, true, "Select several DXCCs"},
    {106, "SORTCONTCB", "CHECKBOX", "Sort on &Continent", {200, 18, 86, 12}, "", 0, true, "Sort on Continent"},
    {107, "DXCCLB", "LISTBOX", "", {126, 30, 160, 179}, "", 0, true, ""},
    {108, "SAVEPB", "PUSHBUTTON", "&Save", {220, 221, 73, 12}, "", 0, true, "Save configuration"},
};
// clang-format on

TEST(SpotSourceLayouts, ThePacketRadioSettings) {
  checkLayout("K_PACKET_VO", kPacketRows, {339, 319}, "Packet Radio Configuration");
}

TEST(SpotSourceLayouts, TheSpotWebPage) {
  checkLayout("K_PACKETTCPIP_VO", kWebPageRows, {326, 85}, "DX Spots via TCP/IP");
}

TEST(SpotSourceLayouts, TheDxSpotFilter) {
  checkLayout("K_PACKET_DXSPOT_VO", kFilterRows, {299, 239}, "DX Spot Settings");
}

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
