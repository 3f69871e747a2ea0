// The packet terminal and its two dialogs as the desktop shows them, offscreen; with
// VELMAR_SCREENSHOT_DIR set the pictures are kept there as packet-terminal.png, dx-message.png and
// packet-text.png (docs/screenshots).
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <deque>
#include <string>

#include "cluster/cluster_classes.h"
#include "cluster/packet_terminal.h"
#include "cluster/terminal_dialogs.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/messages.h"
#include "platform/gui/qt/screen.h"
#include "platform/gui/qt/screen_impl.h"
#include "platform/gui/qt/testing/screenshots.h"
#include "platform/table/create.h"
#include "platform/xbase/class_registry.h"
#include "radio/bands.h"
#include "settings/settings.h"
#include "settings/tests/config_fixture.h"
#include "shell/app.h"

namespace cluster {
namespace {

// A TNC port that opens and hands out what the test gave it.
class ScriptedPort : public xbase::Object {
 public:
  xbase::Symbol className() const override {
    static const xbase::Symbol name("VELSERIAL");
    return name;
  }
  static std::deque<std::string>& chunks() {
    static std::deque<std::string> c;
    return c;
  }
};

class TerminalScreenTest : public settings::testing::ConfigTest {
 protected:
  static void SetUpTestSuite() { setenv("QT_QPA_PLATFORM", "offscreen", 1); }
  void SetUp() override {
    ConfigTest::SetUp();
    writeConfig("[packet_search_bands]\r\nAllBands=1\r\n");
    radio::velBands().CREATEBANDSARRAY();
    shell::registerProgramClasses();
    registerClusterClasses();
    using P = ScriptedPort;
    xbase::defineClass<P>("VELSERIAL")
        .factory([] { return std::make_shared<P>(); })
        .method("OPEN", [](P&) { return true; })
        .method("READSTRING", [](P&) {
          std::string chunk;
          if (!P::chunks().empty()) {
            chunk = P::chunks().front();
            P::chunks().pop_front();
          }
          return chunk;
        });
    static constexpr table::FieldRow kPackFields[] = {{"DXCC", 'C', 5, 0, "", ""}};
    table::ServerDefinition pack;
    pack.fields = kPackFields;
    ASSERT_TRUE(table::createTable(scratch_ / "PACKDXCC.DBF", table::structureOf(pack)));
    saved_ = settings::definitions();
    auto& def = settings::definitions();
    def.DEF_SAVEDX = false;
    def.DEF_PACKDSP = true;
    def.DEF_PKTNOCR = false;
    def.DEF_DXMSG = "XXXX";
    def.DEF_PRSOUND = 65535;
    def.DEF_INITDX.clear();
  }
  void TearDown() override {
    gui::destroyAllWindows();
    gui::processPending();
    xbase::forgetClass(xbase::Symbol("VELSERIAL"));
    settings::definitions() = saved_;
    ConfigTest::TearDown();
  }

  int argc = 1;
  char* argv[1] = {nullptr};
  settings::VEL_DEFINITIONS saved_;
};

TEST_F(TerminalScreenTest, TheTerminalShowsWhatTheTncSentAndItsSpots) {
  gui::qt::Screen screen(argc, argv);
  auto terminal = gui::create<PACKET>(nullptr);
  ASSERT_TRUE(terminal->COMMPORTVALID());
  ScriptedPort::chunks() = {
      "*** CONNECTED to DB0XX\r\nWelcome to the DB0XX cluster node\r\n",
      "DX de DL1ABC:    14025.0  JA1XYZ       CQ up 2                        1234Z\r\n",
      "DX de G3ABC:      7010.5  VK9NS        tnx QSO                        1236Z\r\n",
      "WWV de W0MU <18Z> :   SFI=152, A=5, K=1, No Storms -> No Storms\r\n",
      "DX de K1TTT:     21074.0  ZS6XYZ       FT8 -12 dB                     1240Z\r\n",
      "DL1ABC de DB0XX 18-Dec-2026 1241Z >\r\n"};
  while (!ScriptedPort::chunks().empty()) terminal->dispatch({gui::WM_COMMNOTIFY, 0, 0});
  terminal->PUTTEXTTOMLE("SH/DX 10");
  const QImage image =
      gui::qt::testing::shoot(screen, *terminal, scratch_.str(), "packet-terminal.png");
  ASSERT_FALSE(image.isNull());
  EXPECT_GE(gui::qt::testing::sampledColours(image), 2u);
  // A cluster line with its time and a locator after it stays one line in both panes.
  const QString line =
      "DX de SP5XYZ-#:  14025.0  DL1ABC       CW 23 dB 24 WPM CQ             1234Z KO02";
  for (const char* name : {"PACKETRECEIVEWIN", "PACKETDXWIN"}) {
    gui::qt::Mirror* m =
        screen.impl().mirror(terminal->layout().control(xbase::Symbol(name))->handle());
    auto* pane = m ? qobject_cast<QPlainTextEdit*>(m->widget.data()) : nullptr;
    ASSERT_NE(pane, nullptr) << name;
    const int needed = QFontMetrics(pane->font()).horizontalAdvance(line) +
                       2 * int(pane->document()->documentMargin());
    EXPECT_LE(needed, pane->viewport()->width()) << name;
  }
}

TEST_F(TerminalScreenTest, TheDxMessageShowsCallFrequencyAndRemark) {
  gui::qt::Screen screen(argc, argv);
  auto dialog = gui::create<DXMSG>(nullptr);
  dialog->DXCALL("VK9NS");
  dialog->DXQRG("14.0255");
  dialog->field("DXMSGREMSLE")->setText("up 5, loud in EU");
  const QImage image = gui::qt::testing::shoot(screen, *dialog, scratch_.str(), "dx-message.png");
  ASSERT_FALSE(image.isNull());
}

TEST_F(TerminalScreenTest, TheTextStringsListTheBlocksAndKeys) {
  gui::qt::Screen screen(argc, argv);
  auto dialog = gui::create<PACKETTEXT>(nullptr);
  dialog->SHOWMODE(false);
  dialog->SHOWTEXTBLOCKS({"Hello, thanks for the call", "[PF01]", "[PF02]CQ CQ de DL1ABC k",
                          "[PF03]TU 73 de DL1ABC", "SH/DX 20"});
  const QImage image = gui::qt::testing::shoot(screen, *dialog, scratch_.str(), "packet-text.png");
  ASSERT_FALSE(image.isNull());
}

}  // namespace
}  // namespace cluster
