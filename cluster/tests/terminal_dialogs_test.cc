// The DX message and text-string dialogs against a terminal that records what it is asked.
#include "cluster/terminal_dialogs.h"

#include <gtest/gtest.h>

#include "cluster/cluster_classes.h"
#include "platform/gui/desktop.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"
#include "shell/tests/winshell_cat_fakes.h"

namespace cluster {
namespace {

using xbase::Symbol;
using xbase::Value;

struct Asked {
  std::vector<std::string> written, input;
};

Asked& asked() {
  static Asked a;
  return a;
}

class RecordingTerminal : public framework::DTAWINDOW, public TerminalLine {
 public:
  explicit RecordingTerminal(gui::Window* owner) : DTAWINDOW(owner) {}
  xbase::Symbol className() const override {
    static const Symbol name("RECORDINGTERMINAL");
    return name;
  }
  void WRITETOCOMM(const std::string& text) override { asked().written.push_back(text); }
  void PUTTEXTTOMLE(const std::string& text) override { asked().input.push_back(text); }
};

class TerminalDialogsTest : public shell::testing::StationShellTest {
 protected:
  void SetUp() override {
    StationShellTest::SetUp();
    registerClusterClasses();
    asked() = {};
    terminal = gui::create<RecordingTerminal>(shell.get());
  }
  void TearDown() override {
    terminal->destroy();
    StationShellTest::TearDown();
  }

  std::shared_ptr<RecordingTerminal> terminal;
};

TEST_F(TerminalDialogsTest, TheDxMessageSendsOneClusterCommand) {
  auto dialog = gui::create<DXMSG>(shell.get());
  xbase::set(*dialog, Symbol("DXCALL"), Value("VP8ABCDEFGHIJKL"));  // 15 characters
  xbase::send(*dialog, Symbol("DXQRG"), {Value("14.0255")});
  xbase::set(*dialog, Symbol("DXCOMM"), terminal->value());
  EXPECT_EQ(dialog->field("DXMSGCALLSLE")->currentText(), "VP8ABCDEFGHIJ");
  EXPECT_EQ(xbase::ALLTRIM(dialog->field("DXMSGQRGSLE")->currentText()), "14025.50");
  dialog->field("DXMSGQRGSLE")->setText("7010.");
  dialog->DXSENDPB();
  EXPECT_EQ(asked().written, (std::vector<std::string>{"DX VP8ABCDEFGHIJ 7010 \r"}));
}

TEST_F(TerminalDialogsTest, AnEntryIsSentWithoutItsKeyLabelOrPutIntoTheLine) {
  const std::vector<std::string> entries = {"[PF03]CQ CQ", "hello", "[PF12]73"};
  struct {
    bool newest;
    const char* button;  // none: a double click
    bool rtty;
    Asked expected;
  } cases[] = {
      {false, "PACKETTEXTOKPB", false, {{"CQ CQ\r"}, {}}},
      {true, nullptr, false, {{"73\r"}, {}}},
      {true, "PACKETTEXTTOINPUTPB", false, {{}, {"73"}}},
      {true, "PACKETTEXTTOINPUTPB", true, {{"73"}, {}}},
  };
  for (const auto& c : cases) {
    asked() = {};
    settings::definitions().DEF_PKTNOCR = c.rtty;
    auto dialog = gui::create<PACKETTEXT>(terminal.get());
    dialog->SHOWMODE(c.newest);
    dialog->SHOWTEXTBLOCKS(entries);
    EXPECT_EQ(dialog->list()->selectedIndex(), c.newest ? 2 : 0);
    if (c.button)
      xbase::send(*dialog, Symbol(c.button));
    else
      dialog->listBoxClick(*dialog->list());
    EXPECT_EQ(asked().written, c.expected.written) << c.button;
    EXPECT_EQ(asked().input, c.expected.input) << c.button;
  }
}

}  // namespace
}  // namespace cluster
