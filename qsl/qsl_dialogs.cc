/*
 * Asks the questions of the printing commands and hands the answers to the owner window by
 * property name instead of returning them. Each OKPB reads its controls, falls back to a default
 * where a control is absent, assigns through tellOwner and ends the dialog last, so the owner has
 * its answers before the dialog closes. The registration at the end defines each dialog's base
 * class before the class that inherits it by name.
 */
#include "qsl/qsl_dialogs.h"

#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/message_box.h"
#include "platform/gui/messages.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"

namespace qsl {

using xbase::Symbol;
using xbase::Value;

namespace {

// An owner without an assign for the property is passed over, so a window can take just the
// answers it knows.
void tellOwner(gui::Window* owner, const char* property, const Value& v) {
  if (owner && xbase::hasAssign(*owner, Symbol(property))) xbase::set(*owner, Symbol(property), v);
}

}  // namespace

QSL_MARKQSO::QSL_MARKQSO(gui::Window* owner) : QSL_MARKQSO_VO(owner) {
  if (auto* g = dynamic_cast<gui::RadioButtonGroup*>(control("QSLPRINTEDRBG"))) {
    std::vector<std::pair<gui::RadioButton*, Value>> pairs;
    const char* names[] = {"ALLQSLPRINTEDRB", "NOQSLPRINTEDRB", "PARTQSLPRINTEDRB"};
    // The value is the number of pairs made so far: 0, 1 and 2 when the three buttons exist. OKPB
    // depends on this order, since it reads 2 as the answer that needs a callsign.
    for (const char* name : names)
      if (auto* b = dynamic_cast<gui::RadioButton*>(control(name)))
        pairs.push_back({b, Value(double(pairs.size()))});
    g->fillUsing(pairs);
    g->setValue(Value(0.0));
  }
}

xbase::Symbol QSL_MARKQSO::className() const {
  static const Symbol name("QSL_MARKQSO");
  return name;
}

// The partial answer opens the callsign field and puts the cursor there, the other two close it.
// Another button leaves the field as it is, and the base class sees the click in each case.
void QSL_MARKQSO::buttonClick(gui::Window& button) {
  gui::Window* call = control("CALLSIGNSLE");
  const Symbol name = button.nameSymbol();
  if (call && name == Symbol("PARTQSLPRINTEDRB")) {
    call->enable();
    call->setFocus();
  } else if (call && (name == Symbol("ALLQSLPRINTEDRB") || name == Symbol("NOQSLPRINTEDRB"))) {
    call->disable();
  }
  QSL_MARKQSO_VO::buttonClick(button);
}

void QSL_MARKQSO::OKPB() {
  auto* g = dynamic_cast<gui::RadioButtonGroup*>(control("QSLPRINTEDRBG"));
  const Value v = g ? g->value() : Value(0.0);
  const int answer = v.isNumber() ? int(v.asNumber()) : 0;
  gui::Window* owner = this->owner();
  // The callsign is sent for answer 2 alone, in upper case and cut to 8 characters: "abcdefghij"
  // arrives as "ABCDEFGH".
  if (answer == 2)
    if (auto* call = dynamic_cast<gui::Edit*>(control("CALLSIGNSLE")))
      tellOwner(owner, "QSLCALLSIGN", Value(xbase::UPPER(xbase::LEFT(call->currentText(), 8))));
  tellOwner(owner, "QSLRETURN", Value(double(answer)));
  if (auto* box = dynamic_cast<gui::CheckBox*>(control("UNMARKQSOCB")))
    tellOwner(owner, "MARKRETURN", Value(box->checked()));
  endDialog(gui::IDOK);
}

QSLSELECTBLANKO::QSLSELECTBLANKO(gui::Window* owner) : QSLSELECTBLANKO_VO(owner) {}

xbase::Symbol QSLSELECTBLANKO::className() const {
  static const Symbol name("QSLSELECTBLANKO");
  return name;
}

void QSLSELECTBLANKO::OKPB() {
  auto* edit = dynamic_cast<gui::Edit*>(control("QSLBLANKOSLE"));
  // Text without a leading number gives 0, which passes the limit below and is handed on as 0.
  const double count = edit ? xbase::VAL(edit->currentText()) : 0.0;
  // Six digits can be typed; a count the window cannot hold is refused, not cut.
  if (count > 65535) {
    gui::messageBox(this, lang::pick("Höchstens 65535 Etiketten.", "At most 65535 labels."),
                    lang::textOr(2055, "Select # of Cards"), gui::MB_OK | gui::MB_ICONEXCLAMATION);
    if (edit) edit->setFocus();
    return;
  }
  tellOwner(owner(), "BLANKOQSLLABEL", Value(count));
  endDialog(gui::IDOK);
}

BLANKOSLE::BLANKOSLE(gui::Window* owner, int id) : gui::SingleLineEdit(owner, id) {}

xbase::Symbol BLANKOSLE::className() const {
  static const Symbol name("BLANKOSLE");
  return name;
}

std::int64_t BLANKOSLE::dispatch(const gui::Message& m) {
  if (m.msg == gui::WM_KEYDOWN && m.wParam == gui::VK_RETURN) {
    // The dialog's controls may lie on a surface of it: the first owner with "&OK" takes Enter.
    for (gui::Window* w = owner(); w; w = w->owner())
      if (xbase::hasMethod(*w, Symbol("OKPB"))) {
        // The command goes out by name, so the field need not know its dialog's type. Returning at
        // once keeps the base class from using the same key after OKPB may have ended the dialog.
        xbase::send(*w, Symbol("OKPB"));
        return 0;
      }
  }
  return gui::SingleLineEdit::dispatch(m);
}

void defineQslDialogs() {
  registerQslDialogLayouts();
  xbase::defineClass<QSL_MARKQSO_VO>("QSL_MARKQSO_VO").inherits("DLGWINDOW");
  xbase::defineClass<QSL_MARKQSO>("QSL_MARKQSO")
      .inherits("QSL_MARKQSO_VO")
      .factory([](gui::Window* owner) { return gui::create<QSL_MARKQSO>(owner).get(); })
      .method("OKPB", &QSL_MARKQSO::OKPB);
  // This factory takes an id besides the owner, because the class is a control inside a dialog and
  // not a window of its own.
  xbase::defineClass<BLANKOSLE>("BLANKOSLE")
      .inherits("SINGLELINEEDIT")
      .factory([](gui::Window* owner, int id) { return gui::create<BLANKOSLE>(owner, id).get(); });
  xbase::defineClass<QSLSELECTBLANKO_VO>("QSLSELECTBLANKO_VO").inherits("DLGWINDOW");
  xbase::defineClass<QSLSELECTBLANKO>("QSLSELECTBLANKO")
      .inherits("QSLSELECTBLANKO_VO")
      .factory([](gui::Window* owner) { return gui::create<QSLSELECTBLANKO>(owner).get(); })
      .method("OKPB", &QSLSELECTBLANKO::OKPB);
}

}  // namespace qsl
