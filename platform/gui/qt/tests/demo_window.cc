/*
 * Builds a sample dialog filled with fixed data, including one control that paints itself. A
 * constexpr table gives each control its class name, id and place; registerDemoClasses makes class
 * names known to the registry, so it has to run before buildDemo creates a Layout from that table.
 * buildDemo then looks controls up by id, casts them to their concrete types and fills them. The
 * ids and class names in the table and the casts in buildDemo therefore have to change together.
 */
#include "platform/gui/qt/tests/demo_window.h"

#include <memory>

#include "platform/gui/classes.h"
#include "platform/gui/combobox.h"
#include "platform/gui/controls_edit_classes.h"
#include "platform/gui/controls_view_classes.h"
#include "platform/gui/custom_control.h"
#include "platform/gui/desktop.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/edit.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/layout.h"
#include "platform/gui/listbox.h"
#include "platform/gui/listview.h"
#include "platform/gui/multiline_edit.h"
#include "platform/gui/progressbar.h"
#include "platform/gui/scrollbar.h"
#include "platform/gui/spinner.h"
#include "platform/xbase/class_registry.h"

namespace gui::qt::testing {

// A signal meter drawn by the model: a scale, a needle and a rotated caption.
class Meter : public CustomControl {
 public:
  // Position and size start empty because the table's rectangle is applied later; expose()
  // measures from size() on each call for that reason.
  Meter(Window* owner, int id) : CustomControl(owner, id, Point{}, Size{}) {}
  xbase::Symbol className() const override {
    // Must match the className in the control table and the name given to defineClass.
    static const xbase::Symbol name("DEMOMETER");
    return name;
  }
  void expose(Canvas& c, Rect) override {
    const Size s = size();
    c.fillRect({0, 0, s.width, s.height}, Brush(RGB(255, 255, 240)));
    c.setPen(Pen(RGB(0, 0, 128)));
    // A hollow brush lets the frame be drawn without painting over the background just filled.
    c.setBrush(Brush::hollow());
    c.rectangle({0, 0, s.width, s.height});
    c.setBrush(Brush(RGB(180, 220, 255)));
    // The box is twice as tall as the dial area, so only the upper arc shows. With a height of 100
    // it runs from y 10 to 170, its centre at 90, and the needle starts close by at 92.
    c.ellipse({10, 10, s.width - 20, 2 * (s.height - 20)});
    c.setPen(Pen(RGB(200, 0, 0), 2));
    c.line({s.width / 2, s.height - 8}, {s.width - 24, 18});
    // Keeps the captions from painting background boxes over the dial.
    c.setBackMode(BackMode::kTransparent);
    Font upright("Arial", 8, FW_BOLD);
    c.setFont(upright);
    c.textOut({6, s.height - 20}, "S 9+10");
    Font rotated("Arial", 7);
    // Escapement counts tenths of a degree, so 900 is a quarter turn and the text reads upwards.
    rotated.escapement = 900;
    c.setFont(rotated);
    c.textOut({s.width - 14, s.height - 6}, "dB");
  }
};

// Rectangles are x, y, width, height in dialog units. Each label with a mnemonic stands right
// before the field it names. WS_GROUP on RAD20 opens the radio group and on QSLSENT ends it, so a
// further radio button belongs between them. MODE's height of 60 reaches over the controls below
// it because, as in Win32, it includes the dropped list.
constexpr ControlSpec kDemoControls[] = {
    {.className = "PUSHBUTTON",
     .name = "PSHOK",
     .id = kOkId,
     .dlu = {205, 178, 50, 14},
     .caption = "OK",
     .style = WS_TABSTOP | BS_DEFPUSHBUTTON},
    {.className = "PUSHBUTTON",
     .name = "PSHCANCEL",
     .id = 2,
     .dlu = {263, 178, 50, 14},
     .caption = "Cancel",
     .style = WS_TABSTOP},
    {.className = "PUSHBUTTON",
     .name = "PSHASK",
     .id = kAskId,
     .dlu = {155, 178, 44, 14},
     .caption = "&Details...",
     .style = WS_TABSTOP},
    {.className = "FIXEDTEXT",
     .name = "LBLCALL",
     .id = 100,
     .dlu = {7, 9, 40, 8},
     .caption = "&Call:"},
    {.className = "SINGLELINEEDIT",
     .name = "CALLSIGN",
     .id = kCallId,
     .dlu = {50, 7, 95, 12},
     .style = WS_TABSTOP,
     .field = {'C', 12}},
    {.className = "FIXEDTEXT",
     .name = "LBLMODE",
     .id = 102,
     .dlu = {7, 25, 40, 8},
     .caption = "&Mode:"},
    {.className = "COMBOBOX",
     .name = "MODE",
     .id = 103,
     .dlu = {50, 23, 95, 60},
     .style = WS_TABSTOP | CBS_DROPDOWNLIST},
    {.className = "FIXEDTEXT",
     .name = "LBLREMARKS",
     .id = 104,
     .dlu = {7, 41, 40, 8},
     .caption = "&Remarks:"},
    {.className = "MULTILINEEDIT",
     .name = "REMARKS",
     .id = 105,
     .dlu = {50, 39, 95, 34},
     .style = WS_TABSTOP},
    {.className = "GROUPBOX",
     .name = "GRPBAND",
     .id = 106,
     .dlu = {7, 78, 138, 46},
     .caption = "Band"},
    {.className = "RADIOBUTTON",
     .name = "RAD20",
     .id = 107,
     .dlu = {15, 91, 50, 10},
     .caption = "&20 m",
     .style = WS_TABSTOP | WS_GROUP},
    {.className = "RADIOBUTTON",
     .name = "RAD40",
     .id = 108,
     .dlu = {15, 106, 50, 10},
     .caption = "&40 m"},
    {.className = "CHECKBOX",
     .name = "QSLSENT",
     .id = 109,
     .dlu = {75, 91, 65, 10},
     .caption = "QSL &sent",
     .style = WS_TABSTOP | WS_GROUP},
    {.className = "FIXEDTEXT",
     .name = "LBLPOWER",
     .id = 110,
     .dlu = {7, 133, 40, 8},
     .caption = "&Power (W):"},
    {.className = "SINGLELINEEDIT",
     .name = "POWER",
     .id = 111,
     .dlu = {50, 131, 30, 12},
     .style = WS_TABSTOP},
    {.className = "VERTICALSPINNER", .name = "POWERSPIN", .id = 112, .dlu = {80, 131, 10, 12}},
    {.className = "PROGRESSBAR", .name = "PROGRESS", .id = 113, .dlu = {7, 152, 138, 10}},
    {.className = "SCROLLBAR", .name = "SCROLL", .id = 114, .dlu = {7, 168, 138, 10}},
    {.className = "LISTBOX",
     .name = "BANDS",
     .id = 115,
     .dlu = {155, 7, 70, 60},
     .style = WS_TABSTOP},
    {.className = "FIXEDTEXT",
     .name = "LBLMETER",
     .id = 119,
     .dlu = {230, 7, 10, 60},
     .caption = "Signal",
     .style = SS_CENTER,
     .font = {.face = "Arial", .points = 8, .escapement = 900}},
    {.className = "DEMOMETER", .name = "METER", .id = 116, .dlu = {241, 7, 72, 60}},
    {.className = "LISTVIEW",
     .name = "QSOS",
     .id = 117,
     .dlu = {155, 73, 158, 55},
     .style = WS_TABSTOP},
    {.className = "TABCONTROL", .name = "PAGES", .id = 118, .dlu = {155, 134, 158, 36}},
};

// The controls reach x 313 and y 192, which leaves margins of 7 and 6 units.
constexpr LayoutSpec kDemoLayout{.name = "ControlsDemo_vo",
                                 .dlu = {320, 198},
                                 .caption = "Velmar controls",
                                 .controls = kDemoControls};

void registerDemoClasses() {
  registerClasses();
  registerEditControlClasses();
  registerViewClasses();
  // The factory returns a bare pointer, so the meter has to outlive the handle that create() gives
  // back here.
  xbase::defineClass<Meter>("DEMOMETER")
      .inherits("CUSTOMCONTROL")
      .factory([](Window* owner, int id) { return create<Meter>(owner, id).get(); });
}

Layout buildDemo(DialogWindow& form) {
  // Comes first: the control() lookups below need the controls to exist.
  Layout layout(form, kDemoLayout);
  form.setCaption(layout.caption());
  form.setRect({120, 80, layout.designSize().width, layout.designSize().height});
  // The casts from here on are unchecked; each id must belong to a table entry of that very class.
  static_cast<Edit*>(layout.control(kCallId))->setText("DL1ABC");
  auto* mode = static_cast<ComboBox*>(layout.control(103));
  for (const char* m : {"SSB", "CW", "FT8", "RTTY"}) mode->addItem(m);
  mode->selectItem(1);
  static_cast<MultiLineEdit*>(layout.control(105))->setText("Worked on the\r\nlong path");
  sendMessage(*layout.control(107), BM_SETCHECK, BST_CHECKED);
  sendMessage(*layout.control(109), BM_SETCHECK, BST_CHECKED);
  auto* spin = static_cast<VerticalSpinner*>(layout.control(112));
  // The range is set before the position, so that 100 is taken within 0 to 1000. The buddy is the
  // POWER edit, which ends at x 80, where the spinner begins.
  spin->setRange(0, 1000);
  spin->setBuddy(layout.control(111));
  spin->setPosition(100);
  // No range is set, so 60 counts against the bar's default one.
  static_cast<ProgressBar*>(layout.control(113))->setPosition(60);
  auto* scroll = static_cast<ScrollBar*>(layout.control(114));
  scroll->setRange(0, 100);
  scroll->setValue(30);
  auto* bands = static_cast<ListBox*>(layout.control(115));
  for (const char* b : {"160 m", "80 m", "40 m", "20 m", "15 m", "10 m"}) bands->addItem(b);
  bands->selectItem(3);
  auto* qsos = static_cast<ListView*>(layout.control(117));
  // The symbols are the keys that setText uses below, so both places must agree.
  qsos->addColumn(xbase::Symbol("CALL"), "Call", 9);
  qsos->addColumn(xbase::Symbol("BAND"), "Band", 6);
  qsos->addColumn(xbase::Symbol("RST"), "RST", 5, ListView::Align::kRight);
  const char* rows[][3] = {
      {"OH2XYZ", "20 m", "599"}, {"JA1AAA", "15 m", "579"}, {"VK3DEF", "40 m", "449"}};
  for (const auto& r : rows) {
    // Cells are addressed by the row number insertRow returns, not by the position in the array.
    int row = qsos->insertRow();
    qsos->setText(row, xbase::Symbol("CALL"), r[0]);
    qsos->setText(row, xbase::Symbol("BAND"), r[1]);
    qsos->setText(row, xbase::Symbol("RST"), r[2]);
  }
  qsos->selectRow(0);
  fillDemoTabs(*layout.control(118));
  return layout;
}

}  // namespace gui::qt::testing
