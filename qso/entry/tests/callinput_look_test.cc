// The entry window's field layout, colours and fonts re-applied after a settings change, the grid
// colour dialog of its pages, the DX message button and the QSL matrix button, headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browse/colour_dialog.h"
#include "framework/global_store.h"
#include "platform/grid/grid.h"
#include "platform/gui/test/driver.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "qso/entry/callinput_internal.h"
#include "qso/entry/side_pages.h"
#include "qso/entry/tests/entry_window_fixture.h"
#include "qso/pages/qslmatrix.h"
#include "settings/qso_entry_layout.h"
#include "settings/settings.h"
#include "settings/settings_paths_fonts.h"
#include "shell/winshell.h"

namespace qso::testing {
namespace {

using gui::test::BoxMatch;

constexpr const char* kGlobals[] = {
    "AQSOINFIELDS",  "QSOINCALLFIELD", "FONTQSOINOTHER", "FONTQSOINCALL", "BRUSHNOFOCUSH",
    "BRUSHNOFOCUSV", "PACKETOBJECT",   "FONTBBROWSER",   "BRUSHCLOCKH",   "BRUSHCLOCKV"};

class CallInputLookTest : public EntryWindowTest {
 protected:
  void SetUp() override {
    EntryWindowTest::SetUp();
    for (const char* name : kGlobals) framework::SETGLOBAL(Symbol(name), Value());
  }
  void TearDown() override {
    for (const char* name : kGlobals) framework::SETGLOBAL(Symbol(name), Value());
    EntryWindowTest::TearDown();
  }

  // Sets the stored field order from the configuration text `layout`.
  static void storeLayout(const std::string& layout) {
    framework::SETGLOBAL(Symbol("AQSOINFIELDS"),
                         settings::qsoInFieldsArray(settings::CONVQSOIN2ARR(layout)));
  }
  // The layout text with row `field` (1-based) changed to the four numbers given.
  static std::string layoutWith(std::vector<std::array<int, 5>> changes) {
    std::vector<settings::QsoInField> rows = settings::CONVQSOIN2ARR("");
    for (const auto& c : changes) rows[c[0] - 1] = {c[1], c[2], c[3], c[4]};
    std::string text;
    for (const auto& r : rows)
      for (int n : r) text += (text.empty() ? "" : ",") + std::to_string(n);
    return text;
  }
  // The entry-field numbers in the window's tab order, the callsign field as 0.
  std::vector<int> tabOrder(CALLINPUT& w) const {
    std::vector<int> order;
    for (gui::Window* c : w.QSO_CALL_VAR->owner()->ownedWindows()) {
      if (c == w.QSO_CALL_VAR) order.push_back(0);
      for (int n = 1; n <= kEntryFieldCount; ++n)
        if (c == w.entryField(n)) order.push_back(n);
    }
    return order;
  }
  static std::vector<int> defaultOrder() {
    std::vector<int> order{0};
    for (int n = 1; n <= kEntryFieldCount; ++n) order.push_back(n);
    return order;
  }
};

TEST_F(CallInputLookTest, FieldLayoutSetsTabOrderVisibilityAndSelection) {
  CALLINPUT& w = open();
  struct Case {
    const char* what;
    std::string layout;
    std::vector<int> order;  // empty: the default order
    int hidden;              // a field hidden with its label, 0 for none
    int selectAll;           // the one field selecting all on focus, 0 for none
  };
  std::vector<int> swapped = defaultOrder();
  std::swap(swapped[2], swapped[3]);  // frequency behind mode
  const Case cases[] = {
      {"empty", "", {}, 0, 0},
      {"name hidden", layoutWith({{13, 13, 13, 0, 0}}), {}, 13, 0},
      {"select-all 1 and 2", layoutWith({{14, 14, 14, 1, 1}, {15, 15, 15, 1, 2}}), {}, 0, 14},
      {"frequency after mode", layoutWith({{2, 2, 3, 1, 0}, {3, 3, 2, 1, 0}}), swapped, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    w.QSO_NAME_VAR->setTextValue("Hans");
    storeLayout(c.layout);
    w.MODIFYCONTROLS();
    EXPECT_EQ(tabOrder(w), c.order.empty() ? defaultOrder() : c.order);
    for (int n = 1; n <= kEntryFieldCount; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(w.entryField(n)->isVisible(), n != c.hidden);
      EXPECT_EQ(w.fieldLabels()[n - 1]->isVisible(), n != c.hidden);
      EXPECT_EQ(w.entryField(n)->focusSelect(),
                n == c.selectAll ? gui::Edit::FocusSelect::kAll : gui::Edit::FocusSelect::kHome);
    }
    EXPECT_EQ(xbase::TRIM(w.QSO_NAME_VAR->textValue()), "Hans");  // hidden or not, it stays
  }
  framework::SETGLOBAL(Symbol("QSOINCALLFIELD"), Value(true));
  w.MODIFYCONTROLS();
  EXPECT_EQ(w.QSO_CALL_VAR->focusSelect(), gui::Edit::FocusSelect::kAll);
}

TEST_F(CallInputLookTest, FaultyFieldLayoutUsesTheDefaultRowsAndSaysSoOnce) {
  CALLINPUT& w = open();
  // Row 5 names field 27, row 7 repeats field 6; row 9 hides the rig field.
  storeLayout(layoutWith({{5, 27, 5, 1, 0}, {7, 6, 7, 1, 0}, {9, 9, 9, 0, 0}}));
  driver_.expectMessageBox(BoxMatch{"Velmar", "default order"});
  driver_.run([&] { w.MODIFYCONTROLS(); });
  EXPECT_EQ(tabOrder(w), defaultOrder());
  EXPECT_TRUE(w.entryField(5)->isVisible());
  EXPECT_TRUE(w.entryField(7)->isVisible());
  EXPECT_FALSE(w.entryField(9)->isVisible());
  driver_.run([&] { w.MODIFYCONTROLS(); });  // the same layout again: no second message
  EXPECT_EQ(driver_.messageBoxes().size(), 1u);
}

TEST_F(CallInputLookTest, ColoursAndFontsLeaveTxAntennaAndUsFieldsAlone) {
  CALLINPUT& w = open();
  const std::vector<int> own = {kFieldTx, kFieldAnt, kFieldUsState, kFieldUsCounty};
  for (int n : own) {
    w.entryField(n)->setBackground(0x123456);
    w.entryField(n)->setTextColor(0x654321);
  }
  std::vector<gui::FontHandle> fontsBefore;
  for (int n : own) fontsBefore.push_back(w.entryField(n)->font());

  framework::SETGLOBAL(Symbol("BRUSHNOFOCUSH"), Value(0xAABBCC));
  framework::SETGLOBAL(Symbol("BRUSHNOFOCUSV"), Value(0x112233));
  framework::SETGLOBAL(Symbol("FONTQSOINOTHER"),
                       settings::fontValue({"Courier New", 14, false, false}));
  w.SETQSOCOLOR();
  w.SETQSOINFONT();
  for (int n = 1; n <= kEntryFieldCount; ++n) {
    SCOPED_TRACE(n);
    const bool keeps = std::find(own.begin(), own.end(), n) != own.end();
    framework::SLEBACKGROUND* f = w.entryField(n);
    if (keeps) {
      EXPECT_EQ(f->background(), 0x123456u);
      EXPECT_EQ(f->textColor(), 0x654321u);
      EXPECT_EQ(f->font(), fontsBefore[std::find(own.begin(), own.end(), n) - own.begin()]);
    } else {
      const settings::VEL_DEFINITIONS& d = settings::definitions();
      if (n != kFieldEndTime || !(d.DEF_ENDTIME_AUTO && d.DEF_REAL)) {
        EXPECT_EQ(f->background(), 0xAABBCCu);
        EXPECT_EQ(f->textColor(), 0x112233u);
      }
      EXPECT_EQ(f->font(), w.QSO_LOTW_VAR->font());
    }
  }
  EXPECT_EQ(w.QSO_DXCC_VAR->background(), 0xAABBCCu);
  EXPECT_NE(w.QSO_NAME_VAR->font(), fontsBefore[0]);

  // The grids of the pages 3, 5, 6, 7 and 9 take the grid font.
  framework::SETGLOBAL(Symbol("FONTBBROWSER"),
                       settings::fontValue({"Courier New", 9, true, false}));
  w.SETBBFONT();
  for (int n : {3, 5, 6, 7, 9}) {
    SCOPED_TRACE(n);
    grid::Grid* grid = pageGrid(w, n);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->cellFont().face, "Courier New");
  }
  framework::SETGLOBAL(Symbol("FONTBBROWSER"), Value());
}

TEST_F(CallInputLookTest, EndTimeTakesTheClockColoursOnlyWithRealTimeEntry) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_ENDTIME_AUTO = true;
  d.DEF_REAL = false;
  CALLINPUT& w = open();
  framework::SETGLOBAL(Symbol("BRUSHNOFOCUSH"), Value(0xAABBCC));
  framework::SETGLOBAL(Symbol("BRUSHCLOCKH"), Value(0x0000FF));
  w.SETQSOCOLOR();
  EXPECT_EQ(w.QSO_EZEIT_VAR->background(), 0xAABBCCu);
  d.DEF_REAL = true;
  w.SETQSOCOLOR();
  EXPECT_EQ(w.QSO_EZEIT_VAR->background(), 0x0000FFu);
  framework::SETGLOBAL(Symbol("BRUSHCLOCKH"), Value());
}

TEST_F(CallInputLookTest, EndTimeOpensInBothClockColoursWhateverTheirStoredForm) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  d.DEF_ENDTIME_AUTO = d.DEF_REAL = true;
  const struct {
    const char* form;
    Value background, text;
  } cases[] = {
      {"brush", Value(std::make_shared<gui::Brush>(gui::Color{0x0000FF})),
       Value(std::make_shared<gui::Brush>(gui::Color{0xFFFF00}))},
      {"colour object", Value(std::make_shared<gui::ColorObject>(gui::Color{0x0000FF})),
       Value(std::make_shared<gui::ColorObject>(gui::Color{0xFFFF00}))},
      {"number", Value(0x0000FF), Value(0xFFFF00)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    framework::SETGLOBAL(Symbol("BRUSHCLOCKH"), c.background);
    framework::SETGLOBAL(Symbol("BRUSHCLOCKV"), c.text);
    CALLINPUT& w = open();
    EXPECT_EQ(w.QSO_EZEIT_VAR->background(), 0x0000FFu);
    EXPECT_EQ(w.QSO_EZEIT_VAR->textColor(), 0xFFFF00u);
    w.destroy();
  }
}

TEST_F(CallInputLookTest, GridColoursOpenOnlyForTheVisibleGridPage) {
  CALLINPUT& w = open();
  w.SELFIRSTTAB(1);
  w._BROWSERCOLOR();  // page 1 has no grid of its own: nothing opens
  EXPECT_TRUE(driver_.expectationsMet());

  for (int page : {5, 6}) {
    SCOPED_TRACE(page);
    w.SELFIRSTTAB(page);
    std::string section;
    bool qslRows = false;
    driver_.expectDialog(Symbol("K_BROWSERCOLOR"), [&](gui::DialogWindow& d) {
      auto& dialog = dynamic_cast<browse::K_BROWSERCOLOR&>(d);
      section = dialog.section();
      qslRows = dialog.control("KRECEIVEDQSLPB")->isEnabled();
      dialog.endDialog(gui::IDCANCEL);
    });
    driver_.run([&] { xbase::send(w, Symbol("_BROWSERCOLOR")); });
    EXPECT_EQ(section, page == 5 ? "BROWSERVELQSLMGR" : "BROWSERLASTQSO");
    EXPECT_EQ(qslRows, page == 6);
  }
}

// ---- The DX message button, with a packet terminal and its spot dialog standing in ----------

struct SpotLog {
  std::string call, qrg;
  gui::Window* channel = nullptr;
  bool shown = false;
};
SpotLog spot;

class PacketStandIn : public gui::Window {
 public:
  using gui::Window::Window;
  xbase::Symbol className() const override {
    static const Symbol name("PACKET");
    return name;
  }
};

class DxMsgStandIn : public gui::Window {
 public:
  using gui::Window::Window;
  xbase::Symbol className() const override {
    static const Symbol name("DXMSG");
    return name;
  }
  void show(int command) override {
    spot.shown = true;
    gui::Window::show(command);
  }
};

class CallInputDxMsgTest : public CallInputLookTest {
 protected:
  void SetUp() override {
    CallInputLookTest::SetUp();
    spot = {};
    // Until the packet terminal is built, its two classes are stood in here.
    if (!xbase::isClassName(Symbol("PACKET"))) {
      ownPacket_ = true;
      xbase::defineClass<PacketStandIn>("PACKET").inherits("WINDOW").factory(
          [](gui::Window* owner) { return gui::create<PacketStandIn>(owner).get(); });
    }
    if (!xbase::isClassName(Symbol("DXMSG"))) {
      ownDxMsg_ = true;
      using D = DxMsgStandIn;
      xbase::defineClass<D>("DXMSG")
          .inherits("WINDOW")
          .factory([](gui::Window* owner) { return gui::create<D>(owner).get(); })
          .assign("DXCALL", [](D&, std::string call) { spot.call = xbase::LEFT(call, 13); })
          .method("DXQRG", [](D&, std::string qrg) { spot.qrg = qrg; })
          .assign("DXCOMM", [](D&, gui::Window* terminal) { spot.channel = terminal; });
    }
  }
  void TearDown() override {
    if (ownPacket_) xbase::forgetClass(Symbol("PACKET"));
    if (ownDxMsg_) xbase::forgetClass(Symbol("DXMSG"));
    CallInputLookTest::TearDown();
  }
  bool ownPacket_ = false, ownDxMsg_ = false;
};

TEST_F(CallInputDxMsgTest, SpotDialogOnlyWithAnOpenPacketTerminal) {
  CALLINPUT& w = open();
  EXPECT_FALSE(w.QSO_DXMSG_PB->isEnabled());  // no terminal open
  // No terminal stored, and a stored window that is no terminal: refused alike.
  auto other = gui::create<gui::Window>(shell.get());
  for (Value stored : {Value(), Value::checked(*other)}) {
    framework::SETGLOBAL(Symbol("PACKETOBJECT"), stored);
    driver_.expectMessageBox(BoxMatch{"Error", "Packet Radio not active!"});
    driver_.run([&] { xbase::send(w, Symbol("QSO_DXMSG_PB")); });
    EXPECT_FALSE(spot.shown);
  }

  const Value terminal = xbase::createInstance(Symbol("PACKET"), {Value::checked(*shell)});
  framework::SETGLOBAL(Symbol("PACKETOBJECT"), terminal);
  xbase::send(w, Symbol("ENABLEDXPB"));
  EXPECT_TRUE(w.QSO_DXMSG_PB->isEnabled());
  w.QSO_CALL_VAR->setTextValue("VP8/DL1ABCDEFGHIJ");
  w.QSO_QRG_VAR->setTextValue("14.195");
  driver_.run([&] { xbase::send(w, Symbol("QSO_DXMSG_PB")); });
  EXPECT_TRUE(spot.shown);
  EXPECT_EQ(spot.call, "VP8/DL1ABCDEF");  // the dialog cuts to 13
  EXPECT_EQ(xbase::TRIM(spot.qrg), "14.195");
  EXPECT_EQ(spot.channel, terminal.objectAs<gui::Window>());
  w.QSO_QRG_VAR->setText("14,025");  // typed, the field not yet left
  driver_.run([&] { xbase::send(w, Symbol("QSO_DXMSG_PB")); });
  EXPECT_EQ(xbase::TRIM(spot.qrg), "14.025");
  xbase::send(w, Symbol("DISABLEDXPB"));
  EXPECT_FALSE(w.QSO_DXMSG_PB->isEnabled());
}

// ---- The QSL matrix button -------------------------------------------------------------------

class CallInputMatrixTest : public CallInputLookTest {
 protected:
  std::vector<QSLMATRIX*> matrices() const {
    std::vector<QSLMATRIX*> found;
    for (gui::Window* w : shell->ownedWindows())
      if (auto* m = dynamic_cast<QSLMATRIX*>(w); m && m->alive()) found.push_back(m);
    return found;
  }
};

TEST_F(CallInputMatrixTest, OneMatrixAtItsSavedPlaceUntilItCloses) {
  scratch_.write("VelCfg/Test.cfg", configText() + "[WindowPos]\nQslMatrix=40,30,900,700,0\n");
  settings::definitions().DEF_SDXC = true;
  settings::definitions().DEF_SCALL = true;
  CALLINPUT& w = open();
  shell->setRect({0, 0, 800, 600});
  w.QSO_NAME_VAR->setFocus();
  w.oCurrentEditField = w.QSO_NAME_VAR;
  w.QSO_DXCC_VAR->setTextValue("DL");
  w.QSO_WAE_VAR->setTextValue("IT9");
  ASSERT_NE(w.dataPage(), nullptr);
  w.dataPage()->SETOCALL("DL1ABC");
  driver_.run([&] { xbase::send(w, Symbol("QSO_MATRIX_PB")); });
  ASSERT_EQ(matrices().size(), 1u);
  QSLMATRIX& matrix = *matrices()[0];
  EXPECT_EQ(w.lists.oQslMatrix.objectAs<gui::Window>(), &matrix);
  EXPECT_FALSE(w.QSO_MATRIX_PB->isEnabled());
  EXPECT_EQ(focused(), w.QSO_NAME_VAR);
  // Too large for the 800x600 canvas: the shell is maximised, the matrix keeps 900x700, at
  // 40,30 only where it then fits.
  EXPECT_TRUE(shell->zoomed());
  EXPECT_EQ(matrix.size(), (gui::Size{900, 700}));
  const gui::Size area = shell->canvasArea().size();
  const bool fits = 40 + 900 <= area.width && 30 + 700 <= area.height;
  EXPECT_EQ(matrix.origin(), fits ? (gui::Point{40, 30}) : (gui::Point{0, 0}));
  // With search_dxcc the matrix opens on the contact's DXCC; it reads the entry fields handed.
  EXPECT_EQ(xbase::TRIM(matrix.key()), "DL");
  matrix.WAEPB();
  EXPECT_EQ(xbase::TRIM(matrix.key()), "IT9");
  // The callsign kind reads the base callsign page 1 analysed.
  matrix.CALLPB();
  EXPECT_EQ(xbase::TRIM(matrix.key()), "DL1ABC");

  // One at a time: a second call while it is open opens none.
  driver_.run([&] { xbase::send(w, Symbol("QSO_MATRIX_PB")); });
  EXPECT_EQ(matrices().size(), 1u);

  // Closing it enables the button again, and the next click opens a new one.
  ASSERT_TRUE(driver_.close(matrix));
  EXPECT_TRUE(w.QSO_MATRIX_PB->isEnabled());
  EXPECT_TRUE(w.lists.oQslMatrix.isNil());
  driver_.run([&] { xbase::send(w, Symbol("QSO_MATRIX_PB")); });
  EXPECT_EQ(matrices().size(), 1u);
  EXPECT_FALSE(w.QSO_MATRIX_PB->isEnabled());
}

TEST_F(CallInputMatrixTest, PlacesWithoutOrWithAMaximisedSavedPosition) {
  struct Case {
    const char* saved;
    bool maximised;
  };
  for (const Case c : {Case{"", false}, Case{"10,10,300,200,1", true}}) {
    SCOPED_TRACE(c.saved);
    if (*c.saved)
      scratch_.write("VelCfg/Test.cfg", configText() + "[WindowPos]\nQslMatrix=" + c.saved + "\n");
    settings::definitions().DEF_SDXC = false;
    CALLINPUT& w = open();
    w.QSO_DXCC_VAR->setTextValue("DL");
    driver_.run([&] { xbase::send(w, Symbol("QSO_MATRIX_PB")); });
    ASSERT_EQ(matrices().size(), 1u);
    QSLMATRIX& matrix = *matrices()[0];
    EXPECT_FALSE(shell->zoomed());  // small enough for the shell
    EXPECT_EQ(matrix.zoomed(), c.maximised);
    EXPECT_EQ(xbase::TRIM(matrix.key()), "");  // no kind chosen without search_dxcc
    if (!*c.saved) {
      // The focus goes back to the entry window, which then lies over its siblings: the matrix
      // opens where it covers the least of it.
      const gui::Rect e = w.frameRect(), m = matrix.frameRect();
      const int across = std::min(m.left + m.width, e.left + e.width) - std::max(m.left, e.left);
      const int down = std::min(m.top + m.height, e.top + e.height) - std::max(m.top, e.top);
      EXPECT_LT(std::max(0, across) * std::max(0, down), m.width * m.height / 2);
    }
    matrix.destroy();
    window->destroy();
  }
}

}  // namespace
}  // namespace qso::testing
