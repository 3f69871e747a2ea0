/*
 * Puts a label and a search box on a toolbar and moves the focus from the box to the grid on Enter
 * or Tab. A key-down that reaches the box moves it directly, by way of the bar's owner. When the
 * dialog handling asks about Enter instead, the box posts itself a private message, and on its
 * arrival calls FOCUSTOBROWSER on the form if it has that method. A flag shared by the two steps
 * keeps a second message from being posted while one is under way.
 */
#include "browse/search_box.h"

#include <algorithm>
#include <string>

#include "platform/gui/data_window.h"
#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/tabcontrol.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace browse {

namespace {

constexpr int kEnter = 13;
constexpr int kTab = 9;
// Lies in the range from WM_USER up, which is free for a control's own messages; it must differ
// from any other such message sent to this box.
constexpr std::uint32_t kFocusToBrowser = gui::WM_USER + 0x130;

// The windows whose grid is reached as BROWSER rather than through a tab control.
bool offersBrowser(const gui::Window& w) {
  static const xbase::Symbol kClasses[] = {xbase::Symbol("QSONOTIZUPDATE"),
                                           xbase::Symbol("QSLIMAGEUPDATE"),
                                           xbase::Symbol("SPECIALCALLSIGN")};
  for (const xbase::Symbol& c : kClasses)
    if (xbase::isA(w, c)) return true;
  return false;
}

}  // namespace

// Null when the box has no owner, so callers have to check.
gui::Window* SUCHE_SINGLELINEEDIT::formWindow() const {
  // A data window's controls lie on its form surface; the window is the form.
  if (auto* surface = dynamic_cast<gui::FormSurface*>(owner())) return surface->form();
  return owner();
}

SUCHE_SINGLELINEEDIT::SUCHE_SINGLELINEEDIT(gui::Window* owner, int id, gui::Rect rect,
                                           std::uint32_t style)
    : gui::SingleLineEdit(owner, id, style) {
  // A rectangle without width and height is ignored whole, its position included.
  if (rect.width > 0 || rect.height > 0) setRect(rect);
  setFocusSelect(FocusSelect::kTrimmed);
}

xbase::Symbol SUCHE_SINGLELINEEDIT::className() const {
  static const xbase::Symbol name("SUCHE_SINGLELINEEDIT");
  return name;
}

// Expects the box on a bar and the bar on the window. A window with TABCONTROL is served by its
// first tab alone: if it has no tabs, BROWSER is not tried and the focus stays.
void SUCHE_SINGLELINEEDIT::focusToGrid() {
  gui::Window* bar = owner();
  gui::Window* window = bar ? bar->owner() : nullptr;
  if (window) {
    static const xbase::Symbol kTabControl("TABCONTROL");
    static const xbase::Symbol kBrowser("BROWSER");
    if (xbase::hasAccess(*window, kTabControl)) {
      auto* tabs = xbase::get(*window, kTabControl).objectAs<gui::TabControl>();
      if (tabs && tabs->tabCount() > 0) {
        tabs->selectIndex(0);
        if (gui::Window* page = tabs->tabPage(0)) page->setFocus();
      }
    } else if (offersBrowser(*window) && xbase::hasAccess(*window, kBrowser)) {
      if (auto* grid = xbase::get(*window, kBrowser).objectAs<gui::Window>()) grid->setFocus();
    }
  }
  setFocusSelect(FocusSelect::kTrimmed);
}

std::int64_t SUCHE_SINGLELINEEDIT::dispatch(const gui::Message& m) {
  // Handlers called below may end this window; the reference keeps the object valid until the
  // return.
  std::shared_ptr<gui::Window> keep = weak_from_this().lock();
  // The base class goes first, so the box has dealt with the key before the focus leaves it, and
  // its result is returned unchanged.
  const std::int64_t result = gui::SingleLineEdit::dispatch(m);
  if (m.msg == gui::WM_KEYDOWN && (m.wParam == kEnter || m.wParam == kTab)) {
    focusToGrid();
  } else if (m.msg == gui::WM_GETDLGCODE && m.wParam == kEnter) {
    // The dialog handling asks about the key-down and the character of one Enter, the key-down
    // more than once: only the key-down counts, and its call is posted once.
    const auto* asked = reinterpret_cast<const gui::Message*>(m.lParam);
    if (asked && asked->msg == gui::WM_KEYDOWN && !focusPosted_) {
      // Posted rather than called, so that the question is answered before the focus moves.
      focusPosted_ = true;
      gui::postMessage(*this, kFocusToBrowser);
    }
  } else if (m.msg == kFocusToBrowser) {
    // Cleared before the call, so that an Enter arriving during it can post again.
    focusPosted_ = false;
    if (gui::Window* form = formWindow())
      xbase::sendIfPresent(*form, xbase::Symbol("FOCUSTOBROWSER"));
  }
  return result;
}

ToolbarSearch addToolbarSearch(gui::Window& bar, int x, int textId, int id, int widthExtra) {
  const std::string text = lang::text(textId);
  std::string plain = text;
  // The ampersand marks the access key and is not drawn: "Se&arch" is measured as "Search", while
  // the label still gets the marked text.
  std::erase(plain, '&');
  // A negative widthExtra can't push the width below 0. At x 10, a text of 40 pixels and 8 extra
  // make the label 48 wide, and the box starts at 58.
  const int width = std::max(gui::measureText(gui::Font(), plain).width + widthExtra, 0);
  auto label = gui::create<gui::FixedText>(&bar, id, text);
  label->setRect({x, 0, width, 21});
  label->show(gui::SW_SHOWNA);
  auto box = gui::create<SUCHE_SINGLELINEEDIT>(
      &bar, id, gui::Rect{x + width, 4, 80, 21},
      gui::WS_CHILD | gui::WS_TABSTOP | gui::ES_AUTOHSCROLL | gui::ES_UPPERCASE);
  box->setNameSymbol(xbase::Symbol("SLESUCHE"));
  box->setCaption("sleSuche");
  box->setText("");
  box->show(gui::SW_SHOWNA);
  // The local shared pointers end here, so the returned ones are valid only as long as the bar
  // keeps its children.
  return {label.get(), box.get()};
}

}  // namespace browse
