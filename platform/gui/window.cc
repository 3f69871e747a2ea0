/*
 * Implements the base window: its place in the owner tree and the desktop's lists, geometry, show
 * state, activation, focus, painting, menus and end. State changes are stored first and then told
 * by sendMessage, and the default dispatch turns those messages into handler calls such as
 * resized() or focusChange(). A handler may end the window or move the focus, so the code tests
 * alive_ and the desktop state again after sending. Windows that may vanish meanwhile are
 * remembered by handle and looked up anew. The end of a list of windows is its top.
 */
#include "platform/gui/window.h"

#include <algorithm>

#include "internal/desktop_state.h"
#include "platform/gui/canvas.h"
#include "platform/gui/desktop.h"
#include "platform/gui/dialog_manager.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/host.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/menus.h"
#include "platform/gui/timers.h"
#include "platform/xbase/object_model.h"

namespace gui {
namespace {

// Rotating keeps the order of the others: moving A in [A, B, C] gives [B, C, A]. A window that is
// not in the list changes nothing.
void moveToEnd(std::vector<Window*>& list, Window* w) {
  auto it = std::find(list.begin(), list.end(), w);
  if (it != list.end()) std::rotate(it, it + 1, list.end());
}

// The topmost visible top-level window other than `except`, preferring its owner.
Window* nextActiveCandidate(Window* except) {
  if (Window* owner = except->owner(); owner && !except->isChild()) {
    Window* top = owner->topLevel();
    if (top->alive() && top->isVisible()) return top;
  }
  // Read from the end, where the topmost window is. Windows owned by `except`, directly or through
  // others, are passed over along with it.
  const auto& top = detail::desktop().topLevel;
  for (auto it = top.rbegin(); it != top.rend(); ++it)
    if (*it != except && (*it)->isVisible() && !(*it)->isWithin(*except)) return *it;
  return nullptr;
}

}  // namespace

Window::Window(Window* owner) : Window(owner, owner ? Kind::kChild : Kind::kTopLevel) {}

Window::Window(Window* owner, Kind kind)
    : handle_(detail::desktop().nextHandle++), owner_(owner), kind_(kind) {
  // An ended owner cannot take new windows; a child without a parent lies on the screen.
  if (owner_ && !owner_->alive()) owner_ = nullptr;
  if (!owner_) kind_ = Kind::kTopLevel;
  // Comes last because link() picks the lists by owner_ and kind_, which the lines above may have
  // changed.
  link();
}

Window::~Window() {
  // destroy() has already done all of this for a window that was ended properly.
  if (!alive_) return;
  // Dropped without destroy(): end quietly, since this object can no longer take messages.
  alive_ = false;
  destroying_ = true;
  // Handles are copied, not pointers: each destroy() takes its window out of owned_ and may end
  // others on the list, for which findWindow then gives null.
  std::vector<Handle> owned;
  for (Window* w : owned_) owned.push_back(w->handle_);
  for (Handle h : owned)
    if (Window* w = findWindow(h)) w->destroy();
  killTimers(handle_);
  auto& d = detail::desktop();
  if (d.focus && d.focus->isWithin(*this)) d.focus = nullptr;
  if (d.active == this) d.active = nullptr;
  if (d.capture == this) d.capture = nullptr;
  unlink();
}

xbase::Symbol Window::className() const {
  static const xbase::Symbol name("WINDOW");
  return name;
}

// A child stands only in its owner's list; an owned window that is not a child stands there and
// among the top-level windows too.
void Window::link() {
  detail::registerHandle(handle_, this);
  if (owner_) owner_->owned_.push_back(this);
  if (!isChild()) detail::desktop().topLevel.push_back(this);
}

void Window::unlink() {
  detail::unregisterHandle(handle_);
  if (owner_) std::erase(owner_->owned_, this);
  std::erase(detail::desktop().topLevel, this);
}

// Climbs child links only, so an owned window that is not a child is its own top level. The climb
// ends because the constructor makes every window without an owner top-level.
Window* Window::topLevel() {
  Window* w = this;
  while (w->isChild()) w = w->owner_;
  return w;
}

// Counts a window as within itself and, unlike topLevel(), follows owners of windows of any kind.
bool Window::isWithin(const Window& ancestor) const {
  for (const Window* w = this; w; w = w->owner_)
    if (w == &ancestor) return true;
  return false;
}

// Goes through the message so that an override of dispatch sees the change. The pointer is good
// only during the call; the default handler copies the text into caption_.
void Window::setCaption(const std::string& text) {
  sendMessage(*this, WM_SETTEXT, 0, reinterpret_cast<std::int64_t>(text.c_str()));
}

// --- Geometry ---

void Window::setRect(Rect r) {
  // The minimum holds for the canvas, without the frame, and only on this path: applyRect takes a
  // rectangle as given.
  r.width = std::max(r.width, minSize_.width);
  r.height = std::max(r.height, minSize_.height);
  applyRect(r, zoomed() ? SIZE_MAXIMIZED : SIZE_RESTORED);
}

void Window::applyRect(Rect r, std::uint32_t sizeKind) {
  if (!alive_) return;
  // The new rectangle is in place before either message, so handlers read the current one.
  // Maximizing sends WM_SIZE even when the size stays the same, since the size kind is news in
  // itself.
  Rect before = rect_;
  rect_ = r;
  if (r.topLeft() != before.topLeft())
    sendMessage(*this, WM_MOVE, 0, MAKELPARAM(std::uint32_t(r.left), std::uint32_t(r.top)));
  if (r.size() != before.size() || sizeKind == SIZE_MAXIMIZED)
    sendMessage(*this, WM_SIZE, sizeKind,
                MAKELPARAM(std::uint32_t(r.width), std::uint32_t(r.height)));
}

Size Window::containerSize() const {
  return isChild() ? owner_->canvasArea().size() : detail::desktop().screen;
}

Point Window::origin() const {
  return lowerLeftOrigin(frameRect(), containerSize().height);
}

void Window::setOrigin(Point p) {
  // Places the frame, then steps in by the margins to the canvas that rect_ describes: a frame
  // corner at (100, 50) with margins of 4 left and 30 top puts the canvas at (104, 80).
  Point tl = topLeftFromOrigin(p, frameSize(), containerSize().height);
  setRect({tl.x + frameMargins_.left, tl.y + frameMargins_.top, rect_.width, rect_.height});
}

void Window::setFrameSize(Size s) {
  // With margins of 4 left, right and bottom and 30 on top, a frame of 400 x 300 leaves a canvas
  // of 392 x 266.
  const Margins& m = frameMargins_;
  setSize({s.width - m.left - m.right, s.height - m.top - m.bottom});
}

void Window::setFrameMargins(Margins m) {
  if (m == frameMargins_) return;
  // Growing by the old margins gives back the outer frame, and shrinking by the new ones fits the
  // canvas into it, so the frame stays put unless the minimum size widens it. A maximized window
  // keeps its canvas; only the rectangle it will return to is adjusted.
  const Margins before = frameMargins_;
  frameMargins_ = m;
  if (zoomed()) {
    restoreRect_ = shrunk(grown(restoreRect_, before), m);
    return;
  }
  setRect(shrunk(grown(rect_, before), m));
}

void Window::setMinSize(Size s) {
  minSize_ = s;
  if (rect_.width < s.width || rect_.height < s.height) setRect(rect_);
}

// --- Show state ---

void Window::show(int command) {
  if (!alive_) return;
  if (!framed_ && command != SW_HIDE) {
    // The frame goes around the canvas as built, at the place given for the window.
    framed_ = true;
    const Margins m = host().frameMargins(*this);
    if (!(m == Margins{})) {
      frameMargins_ = m;
      applyRect({rect_.left + m.left, rect_.top + m.top, rect_.width, rect_.height}, SIZE_RESTORED);
    }
  }
  bool activates = true;
  switch (command) {
    case SW_HIDE:
      if (!visible_) return;
      // Focus and activation are given up while the window still counts as visible;
      // nextActiveCandidate leaves it out by name, not by that flag.
      leave();
      setVisible(false);
      return;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
      state_ = State::kMinimized;
      activates = command == SW_SHOWMINIMIZED;
      break;
    case SW_SHOWMAXIMIZED:
      if (state_ != State::kMaximized) {
        if (state_ == State::kNormal) restoreRect_ = rect_;
        // Changed before applyRect, so that a WM_SIZE handler already finds the window maximized.
        state_ = State::kMaximized;
        Size area = containerSize();
        applyRect({0, 0, area.width, area.height}, SIZE_MAXIMIZED);
      }
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      if (state_ == State::kMaximized) {
        state_ = State::kNormal;
        applyRect(restoreRect_, SIZE_RESTORED);
      }
      state_ = State::kNormal;
      break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
      activates = false;
      break;
    default:  // SW_SHOW and anything else: show as it is
      break;
  }
  setVisible(true);
  // The WM_SHOWWINDOW handler may have ended the window. Showing a child activates it only in an
  // MDI frame; elsewhere a control appears without taking the focus.
  if (activates && alive_ && (!isChild() || owner_->isMdiFrame())) activate();
}

void Window::setVisible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  sendMessage(*this, WM_SHOWWINDOW, on ? 1 : 0);
}

// --- Enable, z-order, activation, focus ---

void Window::enable(bool on) {
  if (!alive_ || enabled_ == on) return;
  enabled_ = on;
  sendMessage(*this, WM_ENABLE, on ? 1 : 0);
}

bool Window::acceptsInput() const {
  // Each child link is climbed and the top-level window is tested last, so one disabled or hidden
  // parent blocks all below it. The owner of a window that is not a child has no say.
  for (const Window* w = this; w; w = w->isChild() ? w->owner_ : nullptr)
    if (!w->alive_ || !w->enabled_ || !w->visible_) return false;
  return true;
}

void Window::toTop() {
  if (!alive_) return;
  if (owner_) moveToEnd(owner_->owned_, this);
  if (!isChild()) moveToEnd(detail::desktop().topLevel, this);
}

void Window::placeAfter(Window& sibling) {
  if (!alive_ || !owner_ || sibling.owner_ != owner_ || &sibling == this) return;
  auto& list = owner_->owned_;
  // Erased before the search, because erasing shifts the list. Placing A after C in [A, B, C]
  // passes through [B, C] to [B, C, A].
  std::erase(list, this);
  list.insert(std::find(list.begin(), list.end(), &sibling) + 1, this);
}

void Window::activate() {
  if (!alive_) return;
  if (isChild())
    owner_->childActivate(*this, true);
  else
    activateTopLevel(true);
}

void Window::childActivate(Window& /*child*/, bool takeFocus) {
  topLevel()->activateTopLevel(takeFocus);
}

void Window::activateTopLevel(bool takeFocus) {
  // Raises the window even when it is active already, but sends messages only on a change: first
  // to the window that loses activation, then to this one. d.active is set before both, so their
  // handlers see the new state.
  auto& d = detail::desktop();
  toTop();
  if (d.active != this) {
    Window* old = d.active;
    d.active = this;
    if (old) sendMessage(*old, WM_ACTIVATE, WA_INACTIVE, std::int64_t(handle_));
    sendMessage(*this, WM_ACTIVATE, WA_ACTIVE, std::int64_t(old ? old->handle_ : kNoHandle));
  }
  // Tested afresh, since the handlers may have ended this window or activated another. A focus
  // already inside this window is left where it is.
  if (takeFocus && alive_ && d.active == this && !(d.focus && d.focus->topLevel() == this)) {
    // Kept as a handle, so a control that has ended gives null. One that now lies elsewhere, is
    // disabled or is hidden does not get the focus back, and the window takes it itself. That call
    // is qualified because the parameter hides the method's name.
    Window* last = findWindow(lastFocus_);
    if (last && last != this && last->topLevel() == this && last->acceptsInput())
      last->setFocus();
    else
      Window::takeFocus();
  }
}

void Window::setFocus() {
  if (!alive_) return;
  // Tells the owners from the inside out, with false so that none of them moves the focus on the
  // way; takeFocus() then sets it once, at the end.
  for (Window* c = this; c->isChild() && c->alive_; c = c->owner_)
    c->owner_->childActivate(*c, false);
  if (!isChild()) activateTopLevel(false);
  takeFocus();
}

void Window::takeFocus() {
  auto& d = detail::desktop();
  if (!alive_ || d.focus == this) return;
  Window* old = d.focus;
  // Taken now: a window may end itself on losing the focus (a list view's label editor does).
  const auto oldHandle = old ? old->handle_ : kNoHandle;
  // Set before the messages, so the test below can tell whether the WM_KILLFOCUS handler moved the
  // focus on. In that case this window hears nothing of a focus it no longer has.
  d.focus = this;
  // Recorded only when the focus goes to another top-level window, for activateTopLevel to give
  // back later.
  if (old && old->alive_ && old->topLevel() != topLevel()) old->topLevel()->lastFocus_ = oldHandle;
  if (old) sendMessage(*old, WM_KILLFOCUS, handle_);
  if (d.focus == this) sendMessage(*this, WM_SETFOCUS, oldHandle);
}

bool Window::hasFocus() const {
  return detail::desktop().focus == this;
}

// --- Timers ---

bool Window::setTimer(std::uint32_t id, std::uint32_t intervalMs) {
  return alive_ && gui::setTimer(handle_, id, intervalMs);
}

bool Window::killTimer(std::uint32_t id) {
  return gui::killTimer(handle_, id);
}

// --- Ending ---

void Window::leave() {
  auto& d = detail::desktop();
  // The owner hears first, while the focus, the activation and its list of owned windows are still
  // as they were.
  if (owner_) owner_->ownedLeaving(*this);
  if (d.focus && d.focus->isWithin(*this)) {
    Window* old = d.focus;
    // Cleared before the message, so the handler finds no focus. A window being destroyed is not
    // told, as it has had WM_DESTROY.
    d.focus = nullptr;
    if (old->alive_ && !old->destroying_) sendMessage(*old, WM_KILLFOCUS, kNoHandle);
  }
  if (d.active == this) {
    // Cleared first, so that the next window's activateTopLevel finds no old window and does not
    // send WA_INACTIVE a second time.
    d.active = nullptr;
    if (!destroying_) sendMessage(*this, WM_ACTIVATE, WA_INACTIVE, 0);
    if (Window* next = nextActiveCandidate(this)) next->activateTopLevel(true);
  }
}

// --- Painting ---

void Window::invalidate(Rect r, bool erase) {
  // Parts outside the canvas are cut off, and an empty rest is ignored. The area stays one
  // rectangle around both: {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}. A request to
  // erase sticks until validate(), even if later calls do not ask for it.
  r = intersection(r, canvasArea());
  if (r.width <= 0) return;
  if (invalid_.width <= 0) {
    invalid_ = r;
  } else {
    const int left = std::min(invalid_.left, r.left), top = std::min(invalid_.top, r.top);
    const int right = std::max(invalid_.right(), r.right());
    const int bottom = std::max(invalid_.bottom(), r.bottom());
    invalid_ = {left, top, right - left, bottom - top};
  }
  eraseDue_ = eraseDue_ || erase;
}

void Window::validate() {
  invalid_ = {};
  eraseDue_ = false;
}

void Window::validate(Rect r) {
  // The area is kept as one rectangle, so only a cut that covers it whole, or one side of it,
  // makes it smaller.
  Region rest(invalid_);
  // Cutting {0, 0, 100, 40} out of {0, 0, 100, 100} leaves {0, 40, 100, 60}, while a cut in the
  // middle leaves several rectangles and so changes nothing.
  rest.subtract(r);
  if (rest.empty()) return validate();
  if (rest.rects().size() == 1) invalid_ = rest.rects()[0];
}

bool Window::eraseBackground(Canvas& canvas) {
  canvas.fillRect(canvas.clip().bounds(), background_);
  return true;
}

void Window::paintTo(Canvas& canvas) {
  if (!alive_) return;
  // With nothing invalid the whole canvas is painted, background included.
  const bool whole = invalid_.width <= 0;
  const Rect area = whole ? canvasArea() : invalid_;
  const bool erase = whole || eraseDue_;
  // Done before the messages, so that whatever a handler invalidates while painting stays due for
  // the next time.
  validate();
  canvas.save();
  canvas.intersectClip(area);
  // Holds the object, if a shared_ptr owns it, because a handler may destroy the window and
  // members are still written afterwards. The outer canvas and area are put back for a paint
  // nested in another.
  std::shared_ptr<Window> keep = weak_from_this().lock();
  Canvas* outer = paintCanvas_;
  const Rect outerArea = paintArea_;
  paintCanvas_ = &canvas;
  paintArea_ = area;
  if (erase) sendMessage(*this, WM_ERASEBKGND, reinterpret_cast<std::uint64_t>(&canvas));
  if (alive_) sendMessage(*this, WM_PAINT);
  paintCanvas_ = outer;
  paintArea_ = outerArea;
  canvas.restore();
}

void Window::destroy() {
  if (!alive_ || destroying_) return;
  // Set before WM_DESTROY, so a handler that calls destroy() again returns at once. The window
  // stays linked and alive until its owned windows have ended and leave() has passed on focus and
  // activation; then its handle goes, and release comes last.
  destroying_ = true;
  std::shared_ptr<Window> keep = weak_from_this().lock();
  sendMessage(*this, WM_DESTROY);
  // Owned windows end after this one was told, topmost first. A window whose own destroy()
  // forgot its base still ends.
  std::vector<Handle> owned;
  for (Window* w : owned_) owned.push_back(w->handle_);
  for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
    if (Window* w = findWindow(*it)) w->destroy();
    if (Window* w = findWindow(*it)) w->Window::destroy();
  }
  killTimers(handle_);
  if (detail::desktop().capture == this) detail::desktop().capture = nullptr;
  leave();
  unlink();
  visible_ = false;
  alive_ = false;
  // By-name calls through references kept in values must no longer reach this window.
  invalidateReferences();
  detail::release(this);
}

// --- Menus ---

std::shared_ptr<Menu> Window::createSystemMenu() const {
  return makeSystemMenu(false);
}

Menu& Window::systemMenu() {
  if (!systemMenu_) systemMenu_ = createSystemMenu();
  return *systemMenu_;
}

Window* Window::menuOwner() {
  // The child named by menuChild() goes before the top-level window, but only when it has a menu
  // of its own.
  Window* top = topLevel();
  if (Window* child = top->menuChild(); child && child->menu_) return child;
  return top->menu_ ? top : nullptr;
}

int Window::trackPopupMenu(const std::shared_ptr<Menu>& menu, const MenuItem* popup,
                           Point screenPoint) {
  if (!alive_ || !menu) return 0;
  std::shared_ptr<Window> keep = weak_from_this().lock();
  // Sent before the menu opens, so that menuInit can still bring its items up to date.
  sendMessage(*this, WM_INITMENU, reinterpret_cast<std::uint64_t>(menu.get()));
  int id = host().trackPopupMenu(PopupMenuRequest{*menu, popup, *this, screenPoint});
  if (id == 0 || !alive_) return 0;
  // Kept past this call, because commandItem looks the id up in it when the queued command
  // arrives.
  trackedMenu_ = menu;
  // Queued: the command runs after the handler that opened the menu has returned.
  postMessage(*this, WM_COMMAND, MAKEWPARAM(std::uint32_t(id), 0), 0);
  return id;
}

void Window::menuEvent(const MenuCommandEvent& e) {
  // A method named after the item's event wins. A context menu's event may next go to the owner's
  // method, so a control can offer its form's commands; what neither has ends in menuCommand().
  if (xbase::hasMethod(*this, e.name)) {
    xbase::send(*this, e.name);
    return;
  }
  if (e.source == MenuCommandEvent::Source::kContextMenu && owner_ &&
      xbase::hasMethod(*owner_, e.name)) {
    xbase::send(*owner_, e.name);
    return;
  }
  menuCommand(e);
}

void Window::buttonClick(Window& button) {
  if (!button.nameSymbol().empty()) xbase::sendIfPresent(*this, button.nameSymbol());
}

const MenuItem* Window::commandItem(const Message& m, MenuCommandEvent::Source& source) const {
  if (m.lParam != 0) return nullptr;  // from a control
  int code = static_cast<int>(HIWORD(m.wParam));
  int id = static_cast<int>(LOWORD(m.wParam));
  // The tracked context menu is asked first, so an id that both menus hold counts as its choice.
  // Null, also for an id in neither menu, sends the message on to command() in dispatch.
  if (code == 0 && trackedMenu_) {
    if (const MenuItem* item = trackedMenu_->findId(id)) {
      source = MenuCommandEvent::Source::kContextMenu;
      return item;
    }
  }
  if ((code == 0 || code == int(kAcceleratorCode)) && menu_) {
    source = code == 0 ? MenuCommandEvent::Source::kMenu : MenuCommandEvent::Source::kAccelerator;
    return menu_->findId(id);
  }
  return nullptr;
}

std::int64_t Window::sysCommand(int command) {
  // Windows uses the low four bits of the command itself, so they are masked off: 0xF063 becomes
  // 0xF060, SC_CLOSE.
  switch (command & 0xFFF0) {
    case SC_CLOSE: {
      // A grey or missing Close item in the system menu stops the closing here; WM_CLOSE sent
      // directly does not ask it.
      MenuItem* close = systemMenu().findId(SC_CLOSE);
      if (close && close->available()) sendMessage(*this, WM_CLOSE);
      return 0;
    }
    case SC_MINIMIZE:
      show(SW_MINIMIZE);
      return 0;
    case SC_MAXIMIZE:
      show(SW_SHOWMAXIMIZED);
      return 0;
    case SC_RESTORE:
      show(SW_RESTORE);
      return 0;
    default:
      return 0;
  }
}

// --- Screen geometry ---

Rect Window::screenRect() const {
  // Adds up the canvas corners on the way to the top-level window: a child at (10, 20) in a parent
  // at (104, 130) lies at (114, 150).
  Rect r = rect_;
  for (const Window* w = this; w->isChild(); w = w->owner_) {
    r.left += w->owner_->rect_.left;
    r.top += w->owner_->rect_.top;
  }
  return r;
}

Point Window::clientToScreen(Point p) const {
  Rect r = screenRect();
  return {p.x + r.left, p.y + r.top};
}

Point Window::screenToClient(Point p) const {
  Rect r = screenRect();
  return {p.x - r.left, p.y - r.top};
}

// --- The default procedure ---

MouseEvent Window::mouseEvent(const Message& m) const {
  // The message keeps its top-left point; the event also carries one flipped against the canvas
  // height.
  Point p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
  return MouseEvent{m, flipY(p, rect_.height)};
}

std::int64_t Window::dispatch(const Message& m) {
  switch (m.msg) {
    case WM_SETTEXT:
      caption_ = m.lParam ? reinterpret_cast<const char*>(m.lParam) : "";
      return 1;
    case WM_CLOSE:
      if (queryClose()) close();
      return 0;
    case WM_TIMER:
      timer(static_cast<std::uint32_t>(m.wParam));
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // The key handler runs first and may end the window. F1 then asks for help, but not when it
      // comes as WM_SYSKEYDOWN.
      keyDown(KeyEvent{m});
      if (m.msg == WM_KEYDOWN && m.wParam == VK_F1 && alive_)
        sendMessage(*this, WM_HELP, 0, std::int64_t(handle_));
      return 0;
    case WM_HELP: {
      Window* from = findWindow(Handle(m.lParam));
      const HyperLabel* label = from ? from->hyperLabel().get() : nullptr;
      if (helpRequest(HelpRequestEvent{from, label ? label->helpContext() : std::string()}))
        return 1;
      // Unanswered help climbs from owner to owner with lParam unchanged, so each still learns
      // which window it was asked for.
      return alive_ && owner_ ? sendMessage(*owner_, WM_HELP, m.wParam, m.lParam) : 0;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      keyUp(KeyEvent{m});
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      mouseButtonDown(mouseEvent(m));
      return 0;
    case WM_LBUTTONUP:
      mouseButtonUp(mouseEvent(m));
      return 0;
    case WM_RBUTTONUP: {
      mouseButtonUp(mouseEvent(m));
      // WM_CONTEXTMENU carries screen coordinates, so a child without a menu can pass it to its
      // parent unchanged. The point is taken before the alive test, from the rectangle the window
      // has after its handler ran.
      Point p = clientToScreen({GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)});
      if (alive_)
        sendMessage(*this, WM_CONTEXTMENU, handle_,
                    MAKELPARAM(std::uint32_t(p.x), std::uint32_t(p.y)));
      return 0;
    }
    case WM_CONTEXTMENU: {
      Point p{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
      if (contextMenu_)
        trackPopupMenu(contextMenu_, nullptr, p);
      else if (isChild())
        sendMessage(*owner_, WM_CONTEXTMENU, m.wParam, m.lParam);
      return 0;
    }
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
      mouseButtonDoubleClick(mouseEvent(m));
      return 0;
    case WM_MOUSEMOVE:
      mouseMove(mouseEvent(m));
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(m.wParam) == WA_INACTIVE)
        deactivated();
      else
        activated();
      return 0;
    case WM_MDIACTIVATE:
      // lParam names the child being activated, so one message serves both sides: the child that
      // finds its own handle there is activated, another is deactivated.
      if (Handle(m.lParam) == handle_)
        activated();
      else
        deactivated();
      return 0;
    case WM_SETFOCUS:
      focusChange(true);
      return 0;
    case WM_KILLFOCUS:
      focusChange(false);
      return 0;
    case WM_SIZE:
      resized();
      return 0;
    case WM_MOVE:
      moved();
      return 0;
    case WM_PAINT:
      // Only paintTo's own message carries a canvas; any other one paints nothing.
      if (paintCanvas_) expose(*paintCanvas_, paintArea_);
      return 0;
    case WM_ERASEBKGND:
      return paintCanvas_ && eraseBackground(*paintCanvas_) ? 1 : 0;
    case WM_COMMAND: {
      auto source = MenuCommandEvent::Source::kMenu;
      if (const MenuItem* item = commandItem(m, source)) {
        // Grey items do nothing from any source; a pop-up's name is never dispatched.
        if (!item->available() || item->isPopup()) return 0;
        // The item lies inside the menu, and the handler may replace menu_ or trackedMenu_, so the
        // menu is held until the event is done.
        std::shared_ptr<Menu> keepMenu =
            source == MenuCommandEvent::Source::kContextMenu ? trackedMenu_ : menu_;
        menuEvent(MenuCommandEvent{item->id(), item->event(), item, source});
        return 0;
      }
      // The owner's command() runs before the control's own event. The control is looked up only
      // afterwards, since command() may have ended it or this window.
      command(static_cast<int>(LOWORD(m.wParam)), static_cast<int>(HIWORD(m.wParam)),
              Handle(m.lParam));
      if (Window* control = findWindow(Handle(m.lParam)); control && alive_)
        control->raiseCommandEvent(*this, static_cast<int>(HIWORD(m.wParam)));
      return 0;
    }
    case WM_SYSCOMMAND:
      return sysCommand(static_cast<int>(m.wParam));
    case WM_INITMENU:
      // wParam: the Menu about to open.
      if (m.wParam) menuInit(*reinterpret_cast<Menu*>(m.wParam));
      return 0;
    case WM_NEXTDLGCTL:
      nextDialogControl(*this, m);
      return 0;
    case DM_GETDEFID:
      // The button's id goes in the low word and DC_HASDEFID in the high one; 0 says there is no
      // default button.
      return dialogKeys_ && defaultButton_ ? MAKELPARAM(std::uint32_t(defaultButton_), DC_HASDEFID)
                                           : 0;
    case WM_QUERYENDSESSION:
      return 1;
    default:
      return 0;
  }
}

}  // namespace gui
