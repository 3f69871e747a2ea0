/*
 * Builds the dialog that asks how many QSOs go on one label and passes the answer on. The layout
 * is a set of compile-time constants made from three parallel arrays; the _VO class turns it into
 * controls, and the derived class gives the radio buttons their values. The choice is held in the
 * group as a string and becomes a number in OKPB, which assigns it to the owner before ending the
 * dialog.
 */
#include "qsl/qsl_multiline.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/gui/buttons.h"
#include "platform/gui/control_rows.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"

namespace qsl {
namespace {

using namespace gui::control_rows;
using gui::ControlSpec;

// Index i means i + 2 lines in this array and the two below, so their entries must stay parallel.
// Index 3, for instance, is QSLLINES5 with "5 Zeilen" at top 55.
constexpr const char* kLineButtons[] = {"QSLLINES2", "QSLLINES3", "QSLLINES4", "QSLLINES5",
                                        "QSLLINES6", "QSLLINES7", "QSLLINES8", "QSLLINES9"};
constexpr const char* kLineCaptions[] = {"2 Zeilen", "3 Zeilen", "4 Zeilen", "5 Zeilen",
                                         "6 Zeilen", "7 Zeilen", "8 Zeilen", "9 Zeilen"};
constexpr int kLineTops[] = {18, 30, 43, 55, 67, 80, 92, 104};

// Control and text numbers run with the index. The last button, i = 7, gets id 108 and text 1481,
// which end just below the 109 of OKPB and the 1482 of the group, so another button would need new
// numbers.
constexpr ControlSpec lineButton(int i) {
  return radioButton(kLineButtons[i], 101 + i, {20, kLineTops[i], 120, 11}, 1474 + i,
                     kLineCaptions[i], {.style = gui::BS_AUTORADIOBUTTON});
}

constexpr ControlSpec kControls[] = {
    radioGroup("QSOPERLABELRB1", 100, {6, 6, 147, 117}, 1482, "# of lines",
               {.style = gui::WS_GROUP}),
    lineButton(0),
    lineButton(1),
    lineButton(2),
    lineButton(3),
    lineButton(4),
    lineButton(5),
    lineButton(6),
    lineButton(7),
    pushButton("OKPB", 109, {93, 129, 60, 12}, 0, "&OK",
               {.style = gui::WS_TABSTOP | gui::BS_DEFPUSHBUTTON, .font = kBoldFont}),
};

constexpr gui::LayoutSpec kLayout{.name = "QSLSELECTMULTILINE_VO",
                                  .dlu = {159, 147},
                                  .textId = 1483,
                                  .caption = "Select # of Lines",
                                  .font = kDialogFont,
                                  .controls = kControls};

}  // namespace

QSLSELECTMULTILINE_VO::QSLSELECTMULTILINE_VO(gui::Window* owner)
    : DLGWINDOW(owner, true), layout_(*this, kLayout) {
  // The caption must be set first, because the hyperlabel below is built from caption().
  setCaption(layout_.caption());
  setHyperLabel(
      std::make_shared<gui::HyperLabel>(xbase::Symbol("QSLSELECTMULTILINE_VO"), caption()));
  setSize(layout_.designSize());
  // 109 is the id of OKPB in kControls; the two have to change together.
  setDefaultButton(109);
}

xbase::Symbol QSLSELECTMULTILINE_VO::className() const {
  static const xbase::Symbol name("QSLSELECTMULTILINE_VO");
  return name;
}

QSLSELECTMULTILINE::QSLSELECTMULTILINE(gui::Window* owner) : QSLSELECTMULTILINE_VO(owner) {
  if (auto* g = dynamic_cast<gui::RadioButtonGroup*>(control("QSOPERLABELRB1"))) {
    std::vector<std::pair<gui::RadioButton*, xbase::Value>> pairs;
    // The value comes from the index and not from a running count, so a missing button does not
    // shift the values of the others: i = 0 is "2" and i = 7 is "9".
    for (int i = 0; i < 8; ++i)
      if (auto* b = dynamic_cast<gui::RadioButton*>(control(kLineButtons[i])))
        pairs.emplace_back(b, xbase::Value(std::to_string(i + 2)));
    g->fillUsing(pairs);
    g->setValue(xbase::Value("2"));
  }
}

xbase::Symbol QSLSELECTMULTILINE::className() const {
  static const xbase::Symbol name("QSLSELECTMULTILINE");
  return name;
}

void QSLSELECTMULTILINE::OKPB() {
  auto* g = dynamic_cast<gui::RadioButtonGroup*>(control("QSOPERLABELRB1"));
  // Without the group, or with a value that is no string, the answer is 2. printMultiLabels sets
  // QSOPERLABEL to 0 before it shows the dialog and goes on only above 1, so an assignment here is
  // also its sign that the user confirmed.
  const xbase::Value v = g ? g->value() : xbase::Value("2");
  const double n = v.isString() ? xbase::VAL(v.asString()) : 2.0;
  if (gui::Window* o = owner(); o && xbase::hasAssign(*o, xbase::Symbol("QSOPERLABEL")))
    xbase::set(*o, xbase::Symbol("QSOPERLABEL"), xbase::Value(n));
  endDialog(gui::IDOK);
}

// The base class is defined before the class that names it in inherits, and the factory belongs to
// the derived class alone.
void defineMultiLineDialog() {
  gui::registerLayout(kLayout);
  xbase::defineClass<QSLSELECTMULTILINE_VO>("QSLSELECTMULTILINE_VO").inherits("DLGWINDOW");
  xbase::defineClass<QSLSELECTMULTILINE>("QSLSELECTMULTILINE")
      .inherits("QSLSELECTMULTILINE_VO")
      .factory([](gui::Window* owner) { return gui::create<QSLSELECTMULTILINE>(owner).get(); })
      .method("OKPB", &QSLSELECTMULTILINE::OKPB);
}

}  // namespace qsl
