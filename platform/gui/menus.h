// Menus as model objects: a bar (or a resource menu of pop-ups) of items with 16-bit command
// ids, event names and captions by language text number, enabled and checked states, pop-ups
// that hold items, and the menu's accelerator table.
//
// Items are registered in the order they are added; lookups by id or event name scan that order
// and take the first match, so an event name shared by a pop-up and an item finds the pop-up
// registered first. A pop-up's event name is never dispatched; a grey pop-up greys every item
// under it. Choosing an available item (a menu, an accelerator, a context menu) reaches the
// owner window as WM_COMMAND, and its default procedure raises the item's event (window.h
// menuEvent). Menus are shared between the window that shows them and the code that builds
// them; GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/accelerators.h"
#include "platform/xbase/symbol.h"
#include "platform/xbase/value.h"

namespace gui {

class Window;
struct Message;

// Item state word bits (GetMenuState): 0 = enabled and unchecked.
constexpr std::uint32_t MF_ENABLED = 0;
constexpr std::uint32_t MF_GRAYED = 1;
constexpr std::uint32_t MF_DISABLED = 2;
constexpr std::uint32_t MF_CHECKED = 8;
constexpr std::uint32_t MF_POPUP = 0x10;
constexpr std::uint32_t MF_SEPARATOR = 0x800;
// The state word of an id the menu does not have.
constexpr std::uint32_t kNoMenuItem = 0xFFFFFFFF;

// System-menu commands (WM_SYSCOMMAND wParam).
constexpr int SC_SIZE = 0xF000;
constexpr int SC_MOVE = 0xF010;
constexpr int SC_MINIMIZE = 0xF020;
constexpr int SC_MAXIMIZE = 0xF030;
constexpr int SC_CLOSE = 0xF060;
constexpr int SC_RESTORE = 0xF120;

// A caption: the language text `textNumber` when it is loaded and not empty, else `fallback`.
struct Caption {
  int textNumber = 0;  // 0: always the fallback
  std::string fallback;
  std::string text() const;
};

class MenuItem {
 public:
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  int id() const { return id_; }
  xbase::Symbol event() const { return event_; }
  // The caption in the language loaded now.
  std::string caption() const { return caption_.text(); }
  bool isPopup() const { return popup_; }
  bool isSeparator() const { return separator_; }
  bool enabled() const { return enabled_; }
  bool checked() const { return checked_; }
  // The state word: MF_GRAYED when disabled, MF_CHECKED when checked (pop-ups add MF_POPUP).
  std::uint32_t state() const;
  // Enabled, and so is every pop-up above it: what a user can choose.
  bool available() const;
  // The pop-up that holds the item; null on the bar.
  MenuItem* parent() const { return parent_; }
  // The items of a pop-up, by position.
  const std::vector<std::unique_ptr<MenuItem>>& items() const { return items_; }

  std::string description;  // status-bar hint while the item is highlighted
  std::string helpContext;

 private:
  friend class Menu;
  MenuItem() = default;

  int id_ = 0;
  xbase::Symbol event_;
  Caption caption_;
  bool popup_ = false;
  bool separator_ = false;
  bool enabled_ = true;
  bool checked_ = false;
  MenuItem* parent_ = nullptr;
  std::vector<std::unique_ptr<MenuItem>> items_;
};

class Menu : public xbase::Object, public std::enable_shared_from_this<Menu> {
 public:
  Menu();
  ~Menu() override;
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;
  xbase::Symbol className() const override;

  // --- Building: each appends under `parent` (null: the bar) and registers the item ---
  MenuItem& addPopup(MenuItem* parent, int id, xbase::Symbol event, Caption caption);
  MenuItem& addItem(MenuItem* parent, int id, xbase::Symbol event, Caption caption);
  void addSeparator(MenuItem* parent);

  // --- Structure ---
  // The bar's entries by position.
  const std::vector<std::unique_ptr<MenuItem>>& bar() const { return root_.items(); }
  // The entry at zero-based `position` under `parent` (null: the bar), separators counted; null
  // past the end.
  MenuItem* at(MenuItem* parent, int position) const;
  // Every item, pop-ups and separators included, in registration order.
  const std::vector<MenuItem*>& items() const { return registered_; }
  // The first registered item with the id / event name; null when none.
  MenuItem* findId(int id) const;
  MenuItem* findEvent(xbase::Symbol event) const;
  // The id of the first registered item with the event name; 0 when none.
  int idOf(xbase::Symbol event) const;
  // The item reached by captions from the bar down, compared without "&"; null when none.
  MenuItem* findPath(const std::vector<std::string>& captions) const;

  // --- State (pop-ups included); false when the menu has no such item ---
  bool enableItem(int id, bool on = true);
  bool checkItem(int id, bool on = true);
  std::uint32_t itemState(int id) const;  // kNoMenuItem when none
  // By zero-based position under `parent` (null: the bar), as the system menu is addressed.
  bool enableAt(MenuItem* parent, int position, bool on);
  // Removes the entry (with what it holds); later entries move up one position.
  bool removeAt(MenuItem* parent, int position);

  // --- Accelerators ---
  AcceleratorTable& accelerators() { return accelerators_; }
  const AcceleratorTable& accelerators() const { return accelerators_; }
  // The caption as the menu shows it: the caption, then TAB and the accelerator's key name when
  // the table has one for the item's id.
  std::string displayText(const MenuItem& item) const;

  // A checked reference for keeping the menu in a Value.
  xbase::Value value() { return xbase::Value::checked(*this); }

 private:
  MenuItem& add(MenuItem* parent, int id, xbase::Symbol event, Caption caption, bool popup,
                bool separator);
  MenuItem& container(MenuItem* parent) { return parent ? *parent : root_; }
  void unregister(const MenuItem& item);

  MenuItem root_;                      // the bar: its items are the bar's entries
  std::vector<MenuItem*> registered_;  // registration order
  AcceleratorTable accelerators_;
};

// The standard system menu of a frame window: Restore, Move, Size, Minimize, Maximize, a
// separator and Close (position 6). A dialog's: Move and Close (position 1).
std::shared_ptr<Menu> makeSystemMenu(bool dialog);

// A key-down message for `target` through the accelerator table of the menu in force for it
// (Window::menuOwner): a chord in the table sends WM_COMMAND(id, kAcceleratorCode) to the menu's
// window, unless the id names an item that is not available, which does nothing. True when the
// key was an accelerator (taken either way).
bool translateAccelerator(Window& target, const Message& m);
// True when `chord` pressed in `target` is an accelerator of the menu in force for it, so that
// a back end hands it to the model before any shortcut of its own.
bool isAccelerator(Window& target, const KeyChord& chord);

// The keys a multiple-document shell gives its documents before any accelerator: Ctrl+F4 in a
// document window (or a control in it) asks that document to close (WM_SYSCOMMAND SC_CLOSE), as
// its close box does. True when the key was taken.
bool translateDocumentKey(Window& target, const Message& m);

// "&Datei" without its accelerator marks ("&&" stays one "&").
std::string withoutMnemonic(const std::string& caption);

}  // namespace gui
