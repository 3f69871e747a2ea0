#include "framework/controls/slebackground.h"

#include <utility>

#include "framework/global_store.h"
#include "framework/window_helpers.h"
#include "framework/windows/form_owner.h"
#include "platform/gui/data_window.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/hyperlabel.h"
#include "platform/xbase/object_model.h"

namespace framework {

namespace {

std::function<bool()>& endTimeAutoSource() {
  static std::function<bool()> source;
  return source;
}

struct ColorNames {
  const char* background;
  const char* text;
};

ColorNames namesOf(SLEBACKGROUND::Colors state) {
  switch (state) {
    case SLEBACKGROUND::Colors::kFocus:
      return {"BRUSHFOCUSH", "BRUSHFOCUSV"};
    case SLEBACKGROUND::Colors::kNewCall:
      return {"BRUSHNEWCALLH", "BRUSHNEWCALLV"};
    case SLEBACKGROUND::Colors::kClock:
      return {"BRUSHCLOCKH", "BRUSHCLOCKV"};
    case SLEBACKGROUND::Colors::kDisabled:
      return {"BRUSHDISABLEDH", "BRUSHDISABLEDV"};
    case SLEBACKGROUND::Colors::kNoFocus:
      break;
  }
  return {"BRUSHNOFOCUSH", "BRUSHNOFOCUSV"};
}

}  // namespace

void SLEBACKGROUND::setEndTimeAutoSource(std::function<bool()> source) {
  endTimeAutoSource() = std::move(source);
}

SLEBACKGROUND::SLEBACKGROUND(gui::Window* owner, int id, std::uint32_t style)
    : gui::SingleLineEdit(owner, id, style) {
  applyColors(Colors::kNoFocus);
  setFocusSelect(FocusSelect::kHome);
  gui::ShellWindow* s = shell();
  insert_ = s && s->statusBar() ? s->statusBar()->insertMode() : true;
  if (owner) ownerHandle_ = owner->handle();
}

xbase::Symbol SLEBACKGROUND::className() const {
  static const xbase::Symbol name("SLEBACKGROUND");
  return name;
}

gui::ShellWindow* SLEBACKGROUND::shell() const {
  return GETSHELL(this);
}

void SLEBACKGROUND::applyColors(Colors state) {
  colors_ = state;
  const ColorNames names = namesOf(state);
  setBackground(storeColor(names.background));
  setTextColor(storeColor(names.text));
}

void SLEBACKGROUND::focusColors(bool gained) {
  applyColors(gained ? Colors::kFocus : Colors::kNoFocus);
  gui::Window* form = formOwner(owner());
  static const xbase::Symbol kCallField("QSO_CALL_VAR");
  static const xbase::Symbol kEndField("QSO_EZEIT_VAR");
  static const xbase::Symbol kFirstCall("GETFIRSTCALLSTATE");
  if (nameSymbol() == kCallField && form && xbase::hasAccess(*form, kFirstCall)) {
    const xbase::Value state = xbase::get(*form, kFirstCall);
    if (state.isLogic() && state.asLogic()) applyColors(Colors::kNewCall);
  }
  if (nameSymbol() == kEndField && endTimeAutoSource() && endTimeAutoSource()())
    applyColors(Colors::kClock);
}

void SLEBACKGROUND::afterKey(int key) {
  if (key == gui::VK_INSERT) {
    gui::ShellWindow* s = shell();
    if (s && s->statusBar()) {
      insert_ = !insert_;
      s->statusBar()->setInsertMode(insert_);
    }
    return;
  }
  const xbase::Value self = Window::value();  // the field itself, not its VALUE
  if (runKeyAction(keys_.pairs(), key, self)) return;
  if (gui::Window* form = formOwner(owner())) {
    const xbase::Value theirs = keyListOf(*form);
    if (theirs.isArray()) runKeyAction(theirs.asArray(), key, self);
  }
}

void SLEBACKGROUND::afterClick() {
  const std::u32string& text = chars();
  const auto last = text.find_last_not_of(U' ');
  const int trimmed = last == std::u32string::npos ? 0 : static_cast<int>(last) + 1;
  const Selection s = selection();
  if (trimmed == 0) {
    setSelection({0, 0});
  } else if (s.start != s.finish) {
    return;  // the user's selection stays
  } else if (focusSelect() == FocusSelect::kTrimmed) {
    setSelection({0, trimmed});
  } else if (s.start >= trimmed) {
    // A click in the trailing blanks of a fixed-width field.
    setSelection({trimmed, trimmed});
  }
}

std::int64_t SLEBACKGROUND::dispatch(const gui::Message& m) {
  const std::int64_t result = gui::SingleLineEdit::dispatch(m);
  if (!alive()) return result;
  switch (m.msg) {
    case gui::WM_KEYDOWN:
      afterKey(static_cast<int>(m.wParam));
      break;
    case gui::WM_SETFOCUS:
    case gui::WM_KILLFOCUS:
      focusColors(m.msg == gui::WM_SETFOCUS);
      break;
    case gui::WM_ENABLE:
      applyColors(m.wParam ? Colors::kNoFocus : Colors::kDisabled);
      break;
    case gui::WM_LBUTTONUP:
      afterClick();
      break;
    default:
      break;
  }
  return result;
}

xbase::Array SLEBACKGROUND::save() const {
  const auto& label = hyperLabel();
  std::string tooltip;
  if (gui::DataWindow* form = gui::enclosingDataWindow(const_cast<SLEBACKGROUND&>(*this)))
    if (const auto* entry = form->layout().entry(*this)) tooltip = entry->tooltip;
  const gui::Point at = origin();
  return xbase::Array{xbase::Symbol("PNTSLE"),
                      nameSymbol(),
                      label ? label->caption() : std::string(),
                      label ? label->description() : std::string(),
                      label ? label->helpContext() : std::string(),
                      at.x,
                      at.y,
                      size().width + 2,
                      size().height + 2,
                      textLimit(),
                      tooltip,
                      picture(),
                      static_cast<int>(overwrite())};
}

bool SLEBACKGROUND::menuCommand(const gui::MenuCommandEvent& e) {
  return sendToForm(owner(), e.name);
}

}  // namespace framework
