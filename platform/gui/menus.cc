/*
 * Builds and searches a tree of menu items and turns key presses into commands. Each item is owned
 * by its holder's list, with root_ standing for the bar, while registered_ keeps plain pointers to
 * the same items in the order added, so the two must change together. Key messages go through
 * translateAccelerator, which looks the chord up in the menu in force and sends WM_COMMAND, or
 * through translateDocumentKey, which climbs the owners to find the document to close.
 */
#include "platform/gui/menus.h"

#include <algorithm>

#include "platform/gui/event_loop.h"
#include "platform/gui/keyboard.h"
#include "platform/gui/messages.h"
#include "platform/gui/shell_window.h"
#include "platform/gui/window.h"
#include "platform/lang/texts.h"

namespace gui {

std::string Caption::text() const {
  return textNumber ? lang::textOr(textNumber, fallback) : fallback;
}

std::uint32_t MenuItem::state() const {
  if (separator_) return MF_SEPARATOR;
  // The bits combine: a checked item that is disabled gives 1 | 8 = 9, a grey pop-up 0x11.
  return (enabled_ ? MF_ENABLED : MF_GRAYED) | (checked_ ? MF_CHECKED : 0) |
         (popup_ ? MF_POPUP : 0);
}

bool MenuItem::available() const {
  for (const MenuItem* m = this; m; m = m->parent_)
    if (!m->enabled_) return false;
  return !separator_;
}

Menu::Menu() = default;
Menu::~Menu() = default;

xbase::Symbol Menu::className() const {
  static const xbase::Symbol name("MENU");
  return name;
}

MenuItem& Menu::add(MenuItem* parent, int id, xbase::Symbol event, Caption caption, bool popup,
                    bool separator) {
  MenuItem& holder = container(parent);
  auto item = std::unique_ptr<MenuItem>(new MenuItem());
  item->id_ = id;
  item->event_ = event;
  item->caption_ = std::move(caption);
  item->popup_ = popup;
  item->separator_ = separator;
  // Entries of the bar keep null here rather than the address of root_, which is what ends the
  // upward walk in available().
  item->parent_ = parent;
  MenuItem& added = *item;
  holder.items_.push_back(std::move(item));
  // The item lives on the heap, so this pointer stays good when the holder's vector grows.
  registered_.push_back(&added);
  return added;
}

MenuItem& Menu::addPopup(MenuItem* parent, int id, xbase::Symbol event, Caption caption) {
  return add(parent, id, event, std::move(caption), true, false);
}

MenuItem& Menu::addItem(MenuItem* parent, int id, xbase::Symbol event, Caption caption) {
  return add(parent, id, event, std::move(caption), false, false);
}

void Menu::addSeparator(MenuItem* parent) {
  add(parent, 0, {}, {}, false, true);
}

MenuItem* Menu::at(MenuItem* parent, int position) const {
  const auto& list = parent ? parent->items() : root_.items();
  if (position < 0 || std::size_t(position) >= list.size()) return nullptr;
  return list[std::size_t(position)].get();
}

MenuItem* Menu::findId(int id) const {
  // Separators are registered with id 0 and are passed over, so that looking up 0 does not return
  // one.
  for (MenuItem* m : registered_)
    if (!m->separator_ && m->id_ == id) return m;
  return nullptr;
}

MenuItem* Menu::findEvent(xbase::Symbol event) const {
  // Separators are added with an empty event, which an empty name would otherwise match.
  if (event.empty()) return nullptr;
  for (MenuItem* m : registered_)
    if (m->event_ == event) return m;
  return nullptr;
}

int Menu::idOf(xbase::Symbol event) const {
  MenuItem* m = findEvent(event);
  return m ? m->id_ : 0;
}

MenuItem* Menu::findPath(const std::vector<std::string>& captions) const {
  const MenuItem* holder = &root_;
  MenuItem* found = nullptr;
  // Each caption is searched only among the items of the one found before it, in the language
  // loaded now. An empty path gives null.
  for (const std::string& wanted : captions) {
    found = nullptr;
    for (const auto& m : holder->items())
      if (!m->separator_ && withoutMnemonic(m->caption()) == withoutMnemonic(wanted)) {
        found = m.get();
        break;
      }
    if (!found) return nullptr;
    holder = found;
  }
  return found;
}

bool Menu::enableItem(int id, bool on) {
  MenuItem* m = findId(id);
  if (!m) return false;
  m->enabled_ = on;
  return true;
}

bool Menu::checkItem(int id, bool on) {
  MenuItem* m = findId(id);
  if (!m) return false;
  m->checked_ = on;
  return true;
}

std::uint32_t Menu::itemState(int id) const {
  MenuItem* m = findId(id);
  return m ? m->state() : kNoMenuItem;
}

bool Menu::enableAt(MenuItem* parent, int position, bool on) {
  MenuItem* m = at(parent, position);
  if (!m) return false;
  m->enabled_ = on;
  return true;
}

void Menu::unregister(const MenuItem& item) {
  for (const auto& sub : item.items()) unregister(*sub);
  std::erase(registered_, &item);
}

bool Menu::removeAt(MenuItem* parent, int position) {
  MenuItem* m = at(parent, position);
  if (!m) return false;
  // Must come before the erase below, which destroys the item and all it holds; otherwise
  // registered_ would keep dangling pointers that findId and findEvent follow.
  unregister(*m);
  auto& list = container(parent).items_;
  list.erase(list.begin() + position);
  return true;
}

std::string Menu::displayText(const MenuItem& item) const {
  std::string text = item.caption();
  if (item.popup_ || item.separator_) return text;
  if (auto chord = accelerators_.chordOf(item.id_)) text += "\t" + keyName(*chord);
  return text;
}

std::shared_ptr<Menu> makeSystemMenu(bool dialog) {
  auto menu = std::make_shared<Menu>();
  auto item = [&](int id, const char* event, const char* caption) {
    // Text number 0 keeps these captions at their built-in text whatever language is loaded.
    menu->addItem(nullptr, id, xbase::Symbol(event), {0, caption});
  };
  if (!dialog) item(SC_RESTORE, "RESTORE", "&Restore");
  item(SC_MOVE, "MOVE", "&Move");
  if (!dialog) {
    item(SC_SIZE, "SIZE", "&Size");
    item(SC_MINIMIZE, "MINIMIZE", "Mi&nimize");
    item(SC_MAXIMIZE, "MAXIMIZE", "Ma&ximize");
    menu->addSeparator(nullptr);
  }
  item(SC_CLOSE, "CLOSE", "&Close");
  // The flags are Alt, Ctrl and Shift in that order, so this chord is Alt+F4.
  menu->accelerators().add({VK_F4, true, false, false}, SC_CLOSE);
  return menu;
}

bool translateAccelerator(Window& target, const Message& m) {
  if (m.msg != WM_KEYDOWN && m.msg != WM_SYSKEYDOWN) return false;
  Window* owner = target.menuOwner();
  if (!owner) return false;
  std::shared_ptr<Menu> menu = owner->menu();
  // WM_SYSKEYDOWN also arrives for F10 without Alt, so bit 29 of lParam, the context code, decides
  // whether Alt was held.
  bool alt = isKeyDown(VK_MENU) || (m.msg == WM_SYSKEYDOWN && (m.lParam >> 29) & 1);
  KeyChord chord{static_cast<int>(m.wParam), alt, isKeyDown(VK_CONTROL), isKeyDown(VK_SHIFT)};
  auto id = menu->accelerators().find(chord);
  if (!id) return false;
  const MenuItem* item = menu->findId(*id);
  // A greyed item or a pop-up swallows the key without a command. An id that no item carries still
  // goes out as WM_COMMAND.
  if (item && (!item->available() || item->isPopup())) return true;
  sendMessage(*owner, WM_COMMAND, MAKEWPARAM(std::uint32_t(*id), kAcceleratorCode), 0);
  return true;
}

// Item state is not looked at: the chord of a greyed item also answers true, in line with
// translateAccelerator, which takes that key too.
bool isAccelerator(Window& target, const KeyChord& chord) {
  Window* owner = target.menuOwner();
  return owner && owner->menu() && owner->menu()->accelerators().find(chord).has_value();
}

bool translateDocumentKey(Window& target, const Message& m) {
  if (m.msg != WM_KEYDOWN || m.wParam != VK_F4 || !isKeyDown(VK_CONTROL) || isKeyDown(VK_MENU))
    return false;
  // Climbs until the owner of w is a shell, so a key pressed in a control ends with w at the
  // document window around it. If that is not the shell's active child, the key is left untaken.
  for (Window* w = &target; w && w->owner(); w = w->owner()) {
    auto* shell = dynamic_cast<ShellWindow*>(w->owner());
    if (!shell) continue;
    if (shell->activeChild() != w) return false;
    sendMessage(*w, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
  }
  return false;
}

std::string withoutMnemonic(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      // The second mark of a pair is skipped so that it is not read as a mark itself: "A&&B &C"
      // becomes "A&B C". A single "&" at the end is dropped.
      if (i + 1 < caption.size() && caption[i + 1] == '&') out += '&', ++i;
      continue;
    }
    out += caption[i];
  }
  return out;
}

}  // namespace gui
