// The base window: a node of the window tree with a handle, an owner, geometry, show state,
// enable state and caption, which receives native messages in DISPATCH. The default procedure
// (Window::dispatch) keeps the model's state and turns messages into typed events (the virtual
// handlers below), so system code can override either level and call the base for the standard
// behaviour.
//
// Lifetime: windows are made with gui::create<T>(...) (desktop.h), which keeps them alive until
// they are destroyed. destroy() ends the native window at once (no further messages, handle gone,
// owned windows destroyed); the C++ object lives on while a message to it is still being
// dispatched or a caller holds a shared_ptr, and is deleted after that. Values keep windows as
// checked references (value()), which read NIL once the object is gone. Operations on a destroyed
// window that is still held change nothing.
//
// All of this belongs to the GUI thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/events.h"
#include "platform/gui/geometry.h"
#include "platform/gui/messages.h"
#include "platform/gui/window_handle.h"
#include "platform/xbase/value.h"

namespace gui {

class Window : public xbase::Object, public std::enable_shared_from_this<Window> {
 public:
  // A top-level window lies on the screen (owned or not); a child lies in its owner's canvas area.
  enum class Kind { kTopLevel, kChild };

  // A plain window: a child of `owner` when there is one, else top-level. Links the window into
  // the tree and gives it its handle; it starts hidden, enabled, at (0,0) with size 0x0.
  explicit Window(Window* owner = nullptr);
  Window(Window* owner, Kind kind);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  xbase::Symbol className() const override;

  // --- Identity and tree ---
  Handle handle() const { return handle_; }
  Window* owner() const { return owner_; }
  Kind kind() const { return kind_; }
  bool isChild() const { return kind_ == Kind::kChild; }
  bool alive() const { return alive_; }
  // Owned and child windows in z-order, bottom first.
  const std::vector<Window*>& ownedWindows() const { return owned_; }
  // The window itself when top-level, else the top-level window it lies in.
  Window* topLevel();
  // True when `ancestor` is this window or owns it, directly or not.
  bool isWithin(const Window& ancestor) const;
  // A checked reference for keeping the window in a Value.
  xbase::Value value() { return xbase::Value::checked(*this); }

  // --- Caption ---
  const std::string& caption() const { return caption_; }
  // Sends WM_SETTEXT; the default procedure stores the text.
  void setCaption(const std::string& text);

  // --- Geometry (pixels) ---
  // Top-left position and size in the containing area: the owner's canvas for a child, the
  // screen for a top-level window.
  Rect rect() const { return rect_; }
  // Moves and sizes; the size is raised to the minimum size. Sends WM_MOVE / WM_SIZE on change.
  void setRect(Rect r);
  Size size() const { return rect_.size(); }
  void setSize(Size s) { setRect({rect_.left, rect_.top, s.width, s.height}); }
  // Framework ORIGIN: the lower-left corner, y counted up from the containing area's bottom edge.
  Point origin() const;
  void setOrigin(Point p);
  // The canvas (client) area, origin top-left at (0,0).
  Rect canvasArea() const { return {0, 0, rect_.width, rect_.height}; }
  Size minSize() const { return minSize_; }
  void setMinSize(Size s);
  // The size of the area the window lies in.
  Size containerSize() const;

  // --- Show state ---
  // Applies a show command (SW_*). Showing a top-level window activates it unless the command
  // says not to; maximising fills the containing area and restoring brings back the size before.
  virtual void show(int command);
  void hide() { show(SW_HIDE); }
  bool isVisible() const { return visible_; }
  bool iconic() const { return state_ == State::kMinimized; }
  bool zoomed() const { return state_ == State::kMaximized; }

  // --- Enable, z-order, activation, focus ---
  void enable(bool on = true);
  void disable() { enable(false); }
  bool isEnabled() const { return enabled_; }
  // Can take input: alive, visible and enabled, and so is every window it lies in up to its
  // top-level window.
  bool acceptsInput() const;
  // Moves the window to the top of its siblings.
  void toTop();
  // Makes the window's top-level window the active one (WM_ACTIVATE to the old and the new one);
  // a child of a shell becomes the shell's active child instead. Focus moves into it unless it is
  // already there.
  void activate();
  // Gives the keyboard focus to the window (WM_KILLFOCUS, WM_SETFOCUS) and activates its
  // top-level window.
  void setFocus();
  bool hasFocus() const;

  // --- Timers (timers.h): WM_TIMER with wParam = id, on the model clock ---
  // Sets or resets timer `id`; intervals below 10 ms count as 10 ms.
  bool setTimer(std::uint32_t id, std::uint32_t intervalMs);
  bool killTimer(std::uint32_t id);

  // --- Ending ---
  // Ends the window: sends WM_DESTROY, destroys the owned windows, kills the timers, unlinks it.
  // Focus and activation move on. Overrides release their own things and call the base.
  virtual void destroy();

  // --- DISPATCH: the native message; returns the message's result ---
  virtual std::int64_t dispatch(const Message& m);

  // --- Typed events, raised by the default procedure. The defaults do nothing unless noted. ---
  // WM_CLOSE asks queryClose(); when it agrees, close() runs, which by default destroys.
  virtual bool queryClose() { return true; }
  virtual void close() { destroy(); }
  virtual void timer(std::uint32_t /*id*/) {}
  virtual void keyDown(const KeyEvent& /*e*/) {}
  virtual void keyUp(const KeyEvent& /*e*/) {}
  virtual void mouseButtonDown(const MouseEvent& /*e*/) {}
  virtual void mouseButtonUp(const MouseEvent& /*e*/) {}
  virtual void mouseButtonDoubleClick(const MouseEvent& /*e*/) {}
  virtual void mouseMove(const MouseEvent& /*e*/) {}
  // WM_ACTIVATE, or WM_MDIACTIVATE for a shell's child.
  virtual void activated() {}
  virtual void deactivated() {}
  virtual void focusChange(bool /*gained*/) {}
  virtual void resized() {}
  virtual void moved() {}
  virtual void expose() {}
  // WM_COMMAND: the command id, its notification code and the sending control's handle.
  virtual void command(int /*id*/, int /*code*/, Handle /*control*/) {}

 protected:
  // Child `child` is to become the active one in this window (activate(), setFocus()). The base
  // activates this window's top-level window, giving it the focus when `takeFocus`.
  virtual void childActivate(Window& child, bool takeFocus);
  // Owned window `w` is hidden or ends (still linked). The shell picks its next active child.
  virtual void ownedLeaving(Window& /*w*/) {}
  // True for a window that keeps an active child among its child windows (the shell): showing
  // such a child activates it.
  virtual bool isMdiFrame() const { return false; }

  // The top-level window as the active one; the focus moves into it when `takeFocus` and it is
  // not there yet.
  void activateTopLevel(bool takeFocus);
  // Moves the focus to this window (WM_KILLFOCUS, WM_SETFOCUS) without activating anything.
  void takeFocus();
  bool destroying() const { return destroying_; }

 private:
  friend class ShellWindow;
  enum class State { kNormal, kMinimized, kMaximized };

  void link();
  void unlink();
  // Hands activation and focus on when this window is hidden or ends.
  void leave();
  void setVisible(bool on);
  void applyRect(Rect r, std::uint32_t sizeKind);
  MouseEvent mouseEvent(const Message& m) const;

  Handle handle_;
  Window* owner_;  // owner or parent; null for an unowned top-level window
  Kind kind_;
  std::vector<Window*> owned_;  // owned and child windows, z-order bottom first
  std::string caption_;
  Rect rect_;         // top-left in the containing area
  Rect restoreRect_;  // rect before maximising
  Size minSize_;
  State state_ = State::kNormal;
  bool visible_ = false;
  bool enabled_ = true;
  bool alive_ = true;        // false once destroyed
  bool destroying_ = false;  // destroy() has begun
};

}  // namespace gui
