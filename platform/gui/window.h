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

#include "platform/gui/bitmap.h"
#include "platform/gui/events.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/geometry.h"
#include "platform/gui/messages.h"
#include "platform/gui/window_handle.h"
#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace gui {

class Canvas;
class HyperLabel;
class Menu;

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

  // --- As a control: its id among its siblings and its name symbol (NAMESYM); 0 / empty when
  // it has none ---
  int controlId() const { return controlId_; }
  void setControlId(int id) { controlId_ = id; }
  xbase::Symbol nameSymbol() const { return name_; }
  void setNameSymbol(xbase::Symbol name) { name_ = name; }
  // HYPERLABEL: name, caption, description (tooltip, status text) and help context; null when
  // none was given.
  const std::shared_ptr<const HyperLabel>& hyperLabel() const { return hyperLabel_; }
  void setHyperLabel(std::shared_ptr<const HyperLabel> label) { hyperLabel_ = std::move(label); }
  // The server field a control is linked to (LINKDF, form_binding.h): the server, null when
  // unlinked or the server is gone, and the 1-based field position (0 when unlinked).
  xbase::Object* linkedServer() const { return fieldServer_.get(); }
  int linkedField() const { return linkedServer() ? field_ : 0; }
  void setFieldLink(xbase::Object* server, int field) {
    fieldServer_ = server && field > 0 ? xbase::ObjectRef::checked(*server) : xbase::ObjectRef();
    field_ = server ? field : 0;
  }

  // --- Caption ---
  const std::string& caption() const { return caption_; }
  // Sends WM_SETTEXT; the default procedure stores the text.
  void setCaption(const std::string& text);

  // --- Icon ---
  // The window's icon (ICON, ICONSM), which the back end shows in its frame; empty for none.
  const Icon& icon() const { return icon_; }
  void setIcon(const Icon& icon) { icon_ = icon; }

  // --- Geometry (pixels) ---
  // Top-left position and size in the containing area: the owner's canvas for a child, the
  // screen for a top-level window.
  Rect rect() const { return rect_; }
  // Moves and sizes; the size is raised to the minimum size. Sends WM_MOVE / WM_SIZE on change.
  void setRect(Rect r);
  Size size() const { return rect_.size(); }
  void setSize(Size s) { setRect({rect_.left, rect_.top, s.width, s.height}); }
  // The frame: whether the user may resize the window, whether it has a maximise box, whether a
  // top-level window stays above the others, and whether it is a popup without caption bar and
  // border. The back end shows them; the model's own setRect is not restricted.
  bool resizable() const { return resizable_; }
  bool maximizeBox() const { return maximizeBox_; }
  void setFrameStyle(bool resizable, bool maximizeBox) {
    resizable_ = resizable;
    maximizeBox_ = maximizeBox;
  }
  bool topmost() const { return topmost_; }
  void setTopmost(bool on) { topmost_ = on; }
  bool popup() const { return popup_; }
  void setPopup(bool on) { popup_ = on; }
  // The frame the back end draws around the canvas (title bar, borders and, for a shell, its
  // menu, tool and status bars); none headless. rect() and size() are the canvas's; ORIGIN and
  // the stored placements are the frame's. A window takes the back end's frame as it is first
  // shown, its canvas keeping its size.
  Margins frameMargins() const { return frameMargins_; }
  // The frame's outer rectangle in the containing area.
  Rect frameRect() const { return grown(rect_, frameMargins_); }
  Size frameSize() const { return frameRect().size(); }
  // Sizes the frame, its top-left staying; the canvas gets what the frame leaves.
  void setFrameSize(Size s);
  // The frame as the back end now draws it: the frame's rectangle stays and the canvas takes what
  // the margins leave (a maximised window keeps its canvas).
  void setFrameMargins(Margins m);
  // Framework ORIGIN: the frame's lower-left corner, y counted up from the containing area's
  // bottom edge.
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
  // Moves the window directly behind `sibling` in its owner's list: the z-order, and for
  // controls the tab order. Position and size stay.
  void placeAfter(Window& sibling);
  // Makes the window's top-level window the active one (WM_ACTIVATE to the old and the new one);
  // a child of a shell becomes the shell's active child instead. Focus moves into it unless it is
  // already there.
  void activate();
  // Gives the keyboard focus to the window (WM_KILLFOCUS, WM_SETFOCUS) and activates its
  // top-level window.
  void setFocus();
  bool hasFocus() const;

  // --- Dialog keys (dialog_manager.h) ---
  // A tab stop takes the focus by Tab and Shift+Tab; override to decide per state.
  virtual bool isTabStop() const { return tabStop_; }
  void setTabStop(bool on) { tabStop_ = on; }
  // A window with dialog keys has Tab, Enter, Esc and WM_NEXTDLGCTL handled for the controls
  // within it (dialogs have them from the start).
  bool dialogKeys() const { return dialogKeys_; }
  void setDialogKeys(bool on) { dialogKeys_ = on; }
  // The form-key option: Enter (and, with arrows, Up and Down) move the focus as Tab does.
  enum class FormKeys { kOff, kEnter, kEnterAndArrows };
  FormKeys formKeys() const { return formKeys_; }
  void setFormKeys(FormKeys keys) { formKeys_ = keys; }
  // The id of the default push button, answered to DM_GETDEFID; 0 for none.
  int defaultButton() const { return defaultButton_; }
  void setDefaultButton(int id) { defaultButton_ = id; }

  // --- Menus (menus.h) ---
  // The window's menu; null when it has none. Replacing it at run time takes effect at once.
  const std::shared_ptr<Menu>& menu() const { return menu_; }
  void setMenu(std::shared_ptr<Menu> menu) { menu_ = std::move(menu); }
  // The system menu, made on first use (a dialog's: Move, Close; others' seven entries with
  // Close at position 6). Greying or removing Close stops closing from the frame (WM_SYSCOMMAND
  // SC_CLOSE).
  Menu& systemMenu();
  // The context menu a right click shows (WM_CONTEXTMENU); null for none: the owner is asked.
  const std::shared_ptr<Menu>& contextMenu() const { return contextMenu_; }
  void setContextMenu(std::shared_ptr<Menu> menu) { contextMenu_ = std::move(menu); }
  // The window whose menu is in force for input to this window: a shell's active child with a
  // menu of its own, else the top-level window when it has a menu; null when none.
  Window* menuOwner();
  // Shows `menu` (the pop-up `popup` of it, or the whole menu for null) at `screenPoint` for
  // the user to choose from (host.h). The chosen command is posted to this window as WM_COMMAND
  // and raised as a context-menu event; returns its id, 0 when nothing was chosen.
  int trackPopupMenu(const std::shared_ptr<Menu>& menu, const MenuItem* popup, Point screenPoint);

  // --- Screen geometry ---
  // The window's rectangle in screen pixels (top-left); a child's canvas lies at its position in
  // its owner's canvas.
  Rect screenRect() const;
  // A top-left point of the canvas in screen pixels, and back.
  Point clientToScreen(Point p) const;
  Point screenToClient(Point p) const;

  // --- Timers (timers.h): WM_TIMER with wParam = id, on the model clock ---
  // Sets or resets timer `id`; intervals below 10 ms count as 10 ms.
  bool setTimer(std::uint32_t id, std::uint32_t intervalMs);
  bool killTimer(std::uint32_t id);

  // --- Painting (canvas.h) ---
  // BACKGROUND: the brush WM_ERASEBKGND paints the canvas area with (the window colour unless
  // set).
  const Brush& background() const { return background_; }
  void setBackground(const Brush& brush) { background_ = brush; }
  // Adds `r` (the whole canvas area when not given) to the area to repaint; `erase` asks for the
  // background to be painted first.
  void invalidate(bool erase = true) { invalidate(canvasArea(), erase); }
  void invalidate(Rect r, bool erase = true);
  // Takes `r` (or everything) out of the area to repaint.
  void validate();
  void validate(Rect r);
  // The bounds of the area to repaint; empty when there is none.
  Rect invalidRect() const { return invalid_; }
  // Paints the window's canvas area into `canvas` (its origin at the area's top-left): the area
  // to repaint, or the whole canvas area when nothing is invalid. Sends WM_ERASEBKGND (wParam:
  // the canvas, as a device context) when an erase is due or the whole area is painted, then
  // WM_PAINT, with the canvas clipped to the area; their default procedures call
  // eraseBackground and expose with it. The area is valid afterwards and the canvas's state is
  // restored. The back end, printing and tests call it.
  void paintTo(Canvas& canvas);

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
  // EXPOSE (WM_PAINT sent by paintTo): paint `area` of the canvas area on `canvas`.
  virtual void expose(Canvas& /*canvas*/, Rect /*area*/) {}
  // WM_ERASEBKGND: paints the background of the area to repaint; true when it did. The default
  // fills it with background().
  virtual bool eraseBackground(Canvas& canvas);
  // WM_COMMAND: the command id, its notification code and the sending control's handle; not
  // raised for menu commands.
  virtual void command(int /*id*/, int /*code*/, Handle /*control*/) {}
  // A chosen available menu item (WM_COMMAND with no control, code 0 or kAcceleratorCode, whose
  // id is an item of the window's menu or of the context menu it tracked). The default calls the
  // window's method of the event's name when it has one; a context-menu event then tries the
  // owner's method; otherwise menuCommand runs.
  virtual void menuEvent(const MenuCommandEvent& e);
  // MENUCOMMAND: a menu event the window has no method for; true when taken.
  virtual bool menuCommand(const MenuCommandEvent& /*e*/) { return false; }
  // MENUINIT: a menu of the window (its own, its system menu or a context menu) is about to
  // open (WM_INITMENU).
  virtual void menuInit(Menu& /*menu*/) {}
  // Control events, raised from a control's WM_COMMAND to this window (the control says which
  // event its notification code is). BUTTONCLICK by default calls this window's method named
  // like the button, when it has one.
  virtual void buttonClick(Window& button);
  virtual void editChange(Window& /*edit*/) {}
  virtual void editFocusChange(Window& /*edit*/, bool /*gained*/) {}
  virtual void listBoxSelect(Window& /*list*/) {}
  // A double click in a list or combo box.
  virtual void listBoxClick(Window& /*list*/) {}
  // HELPREQUEST (WM_HELP, raised by F1 reaching the default procedure of the focus window): true
  // when the window took the request; otherwise it goes on to the owner. The default takes none.
  virtual bool helpRequest(const HelpRequestEvent& /*e*/) { return false; }

 protected:
  // Child `child` is to become the active one in this window (activate(), setFocus()). The base
  // activates this window's top-level window, giving it the focus when `takeFocus`.
  virtual void childActivate(Window& child, bool takeFocus);
  // Owned window `w` is hidden or ends (still linked). The shell picks its next active child.
  virtual void ownedLeaving(Window& /*w*/) {}
  // True for a window that keeps an active child among its child windows (the shell): showing
  // such a child activates it.
  virtual bool isMdiFrame() const { return false; }
  // The child whose own menu a frame shows instead of its own (the shell's active child).
  virtual Window* menuChild() const { return nullptr; }
  virtual std::shared_ptr<Menu> createSystemMenu() const;
  // A WM_COMMAND from this control with notification `code` reached `receiver`: a control
  // raises the matching control event on it. The base raises none.
  virtual void raiseCommandEvent(Window& /*receiver*/, int /*code*/) {}

  // The top-level window as the active one; the focus moves into it when `takeFocus` and it is
  // not there yet.
  void activateTopLevel(bool takeFocus);
  // Moves the focus to this window (WM_KILLFOCUS, WM_SETFOCUS) without activating anything.
  void takeFocus();
  bool destroying() const { return destroying_; }
  // The canvas paintTo paints on, while its WM_ERASEBKGND and WM_PAINT are handled; else null.
  Canvas* paintCanvas() const { return paintCanvas_; }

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
  // The item of a WM_COMMAND from a menu; null when it is none.
  const MenuItem* commandItem(const Message& m, MenuCommandEvent::Source& source) const;
  std::int64_t sysCommand(int command);

  Handle handle_;
  Window* owner_;  // owner or parent; null for an unowned top-level window
  // A top-level window's control that had the focus when another window took it: activated
  // again (a modal dialog it owned has ended), the window gives it back, as Windows does.
  Handle lastFocus_ = kNoHandle;
  Kind kind_;
  std::vector<Window*> owned_;  // owned and child windows, z-order bottom first
  std::string caption_;
  Icon icon_;
  Rect rect_;  // the canvas, top-left in the containing area
  Margins frameMargins_;
  bool framed_ = false;  // the back end's frame was asked for
  Rect restoreRect_;     // rect before maximising
  Size minSize_;
  State state_ = State::kNormal;
  bool visible_ = false;
  bool enabled_ = true;
  bool resizable_ = true;
  bool maximizeBox_ = true;
  bool topmost_ = false;
  bool popup_ = false;
  bool alive_ = true;        // false once destroyed
  bool destroying_ = false;  // destroy() has begun
  int controlId_ = 0;
  xbase::Symbol name_;
  std::shared_ptr<const HyperLabel> hyperLabel_;
  xbase::ObjectRef fieldServer_;  // checked
  int field_ = 0;
  bool tabStop_ = false;
  bool dialogKeys_ = false;
  FormKeys formKeys_ = FormKeys::kOff;
  int defaultButton_ = 0;
  std::shared_ptr<Menu> menu_;
  std::shared_ptr<Menu> systemMenu_;  // made on first use
  std::shared_ptr<Menu> contextMenu_;
  std::shared_ptr<Menu> trackedMenu_;  // the context menu whose command was posted last
  Brush background_ = Brush::system(COLOR_WINDOW);
  Rect invalid_;                   // bounds of the area to repaint; empty when none
  bool eraseDue_ = false;          // the background is painted before the next paint
  Canvas* paintCanvas_ = nullptr;  // set while paintTo's messages are handled
  Rect paintArea_;
};

}  // namespace gui
