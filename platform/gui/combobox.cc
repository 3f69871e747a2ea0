/*
 * Implements a combo box as an item list, a current index (-1 for none) and, for styles that have
 * one, a child edit. Window messages enter through dispatch, which maps them to the same methods
 * that code calls directly. Selection has two routes: selectItem changes the index and edit text
 * without a selection notice, while userSelect, used for keys, also sends CBN_SELCHANGE to the
 * owner. Insertions and deletions must shift the index so that it stays on the same item.
 */
#include "platform/gui/combobox.h"

#include <algorithm>

#include "platform/gui/desktop.h"
#include "platform/gui/event_loop.h"
#include "platform/gui/keyboard.h"

namespace gui {
// The edit part: Up and Down go to the combo box's items.
class ComboEdit : public Edit {
 public:
  ComboEdit(ComboBox& combo, std::uint32_t style)
      : Edit(&combo, ComboBox::kEditId, style), combo_(combo) {
    // The combo box is the tab stop and hands focus on in WM_SETFOCUS; a second stop here would
    // make Tab halt twice on one control.
    setTabStop(false);
  }

 protected:
  bool moveKey(int key, bool shift) override {
    if (key == VK_UP || key == VK_DOWN) {
      combo_.userSelect(combo_.current_ + (key == VK_UP ? -1 : 1));
      return true;
    }
    return Edit::moveKey(key, shift);
  }
  // Asking for the arrows keeps a dialog from using Up and Down to move between controls, so they
  // reach moveKey.
  std::int64_t dialogCode(int key) const override {
    return key == VK_UP || key == VK_DOWN ? DLGC_WANTCHARS | DLGC_WANTARROWS : DLGC_WANTCHARS;
  }

 private:
  ComboBox& combo_;
};

ComboBox::ComboBox(Window* owner, int id, std::uint32_t style) : Control(owner, id, style) {
  setTabStop(true);
  makeEdit();
}

// Runs from the constructor and again after each style change, so it must do nothing when the edit
// already exists. An edit made earlier stays if the new style has none.
void ComboBox::makeEdit() {
  if (!hasEdit() || edit()) return;
  auto e = create<ComboEdit>(*this, ES_AUTOHSCROLL | (hasStyle(CBS_UPPERCASE) ? ES_UPPERCASE : 0));
  e->show(SW_SHOW);
  edit_ = e->handle();
}

void ComboBox::setStyle(std::uint32_t style) {
  Control::setStyle(style);
  makeEdit();
}

xbase::Symbol ComboBox::className() const {
  static const xbase::Symbol name("COMBOBOX");
  return name;
}

// Looks the edit up by handle on each call and gives null when there is none, so callers must test
// the result.
Edit* ComboBox::edit() const {
  return dynamic_cast<Edit*>(findWindow(edit_));
}

int ComboBox::addItem(std::string text, xbase::Value value, int pos) {
  int i = items_.insert(pos, std::move(text), std::move(value), hasStyle(CBS_SORT));
  // An item placed at or before the current one pushes it down: with current 2, inserting at 1
  // makes it 3. With no selection, -1 stays -1.
  if (i >= 0 && current_ >= i) ++current_;
  invalidate();
  return i;
}

void ComboBox::fill(const xbase::Array& items) {
  clear();
  for (auto& [text, value] : ListItems::pairsOf(items)) addItem(text, value);
}

bool ComboBox::deleteItem(int pos) {
  if (!items_.remove(pos)) return false;
  // Deleting the current item leaves no selection; deleting an earlier one moves the index down,
  // so current 3 becomes 2 when item 1 goes.
  if (current_ == pos)
    current_ = -1;
  else if (current_ > pos)
    --current_;
  invalidate();
  return true;
}

void ComboBox::clear() {
  items_.clear();
  current_ = -1;
  if (Edit* e = edit()) e->setText("");
  invalidate();
}

std::string ComboBox::itemText(int i) const {
  return items_.valid(i) ? items_.at(i).text : std::string();
}

xbase::Value ComboBox::itemValue(int i) const {
  return items_.valid(i) ? items_.at(i).value : xbase::Value();
}

bool ComboBox::selectItem(int i) {
  // -1 is accepted as "no selection"; itemText then yields an empty string, which also empties the
  // edit. Other invalid indexes change nothing.
  if (i != -1 && !items_.valid(i)) return false;
  current_ = i;
  if (Edit* e = edit()) e->setText(itemText(i));
  invalidate();
  return true;
}

bool ComboBox::selectValue(const xbase::Value& v) {
  int i = items_.findValue(v);
  return i >= 0 && selectItem(i);
}

bool ComboBox::selectText(std::string_view text) {
  int i = items_.find(text, -1, true);
  return i >= 0 && selectItem(i);
}

std::string ComboBox::text() const {
  if (Edit* e = edit()) return e->currentText();
  return itemText(current_);
}

// Without an edit the text can only pick an existing item; when none matches, the selection stays
// as it was.
void ComboBox::setText(std::string_view text) {
  if (Edit* e = edit())
    e->setText(text);
  else
    selectText(text);
}

void ComboBox::showDropDown(bool on) {
  if (dropped_ == on) return;
  // Set before notifying, so an owner that queries the state in its handler sees the new value.
  dropped_ = on;
  notifyOwner(on ? CBN_DROPDOWN : CBN_CLOSEUP);
}

void ComboBox::userSelect(int i) {
  if (itemCount() == 0) return;
  // Clamping lets callers pass current plus or minus one unchecked. From -1, Down gives 0 and Up
  // gives -2, clamped to 0; at either end the index is unchanged and no notice goes out.
  i = std::clamp(i, 0, itemCount() - 1);
  if (i == current_) return;
  selectItem(i);
  notifyOwner(CBN_SELCHANGE);
}

void ComboBox::editChange(Window& edit) {
  // Passes the inner edit's change on as the combo box's own notice; the handle test ignores
  // changes from other windows.
  if (edit.handle() == edit_) notifyOwner(CBN_EDITCHANGE);
}

void ComboBox::raiseCommandEvent(Window& receiver, int code) {
  switch (code) {
    case CBN_SELCHANGE:
      receiver.listBoxSelect(*this);
      break;
    case CBN_DBLCLK:
      receiver.listBoxClick(*this);
      break;
    case CBN_EDITCHANGE:
      receiver.editChange(*this);
      break;
    default:
      break;
  }
}

std::int64_t ComboBox::dispatch(const Message& m) {
  // Signed, so that an index of -1 sent in wParam arrives as -1.
  auto w = static_cast<std::int64_t>(m.wParam);
  switch (m.msg) {
    case WM_GETDLGCODE:
      return w == VK_UP || w == VK_DOWN ? DLGC_WANTARROWS | DLGC_WANTCHARS : DLGC_WANTCHARS;
    case CB_ADDSTRING:
      return addItem(messageText(m.lParam));
    case CB_INSERTSTRING: {
      // Sorting is off here even with CBS_SORT, because the sender chose the position.
      int i = items_.insert(int(w), messageText(m.lParam), {}, false);
      if (i >= 0 && current_ >= i) ++current_;
      return i;
    }
    case CB_DELETESTRING:
      return deleteItem(int(w)) ? itemCount() : CB_ERR;
    case CB_RESETCONTENT:
      clear();
      return 0;
    case CB_GETCOUNT:
      return itemCount();
    case CB_GETCURSEL:
      return current_;
    case CB_SETCURSEL:
      // Index -1 clears the selection yet still answers CB_ERR, as the native message does.
      return selectItem(int(w)) && w >= 0 ? w : CB_ERR;
    case CB_GETLBTEXT:
      return items_.answer(ListItems::Query::kText, w, m.lParam);
    case CB_GETLBTEXTLEN:
      return items_.answer(ListItems::Query::kTextLength, w, m.lParam);
    case CB_FINDSTRING:
      return items_.answer(ListItems::Query::kFind, w, m.lParam);
    case CB_FINDSTRINGEXACT:
      return items_.answer(ListItems::Query::kFindExact, w, m.lParam);
    case CB_SELECTSTRING: {
      int i = items_.find(messageText(m.lParam), int(w));
      if (i >= 0) selectItem(i);
      return i;
    }
    case CB_GETITEMDATA:
      return items_.answer(ListItems::Query::kGetData, w, m.lParam);
    case CB_SETITEMDATA:
      return items_.answer(ListItems::Query::kSetData, w, m.lParam);
    case CB_SHOWDROPDOWN:
      showDropDown(w != 0);
      return 1;
    case CB_GETDROPPEDSTATE:
      return dropped_;
    case CB_LIMITTEXT:
      if (Edit* e = edit()) e->setTextLimit(int(w));
      return 1;
    case CB_GETEDITSEL:
    case CB_SETEDITSEL:
      if (Edit* e = edit())
        return sendMessage(*e, m.msg == CB_GETEDITSEL ? EM_GETSEL : EM_SETSEL,
                           m.msg == CB_GETEDITSEL ? m.wParam : std::uint64_t(LOWORD(m.lParam)),
                           m.msg == CB_GETEDITSEL ? m.lParam : std::int16_t(HIWORD(m.lParam)));
      return CB_ERR;
    case WM_GETTEXT:
      return copyToBuffer(text(), m.wParam, m.lParam);
    case WM_GETTEXTLENGTH:
      return std::int64_t(text().size());
    case WM_SETTEXT:
      setText(messageText(m.lParam));
      return 1;
    case WM_SETFOCUS:
      Control::dispatch(m);
      if (Edit* e = edit()) e->setFocus();
      notifyOwner(CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      Control::dispatch(m);
      notifyOwner(CBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDBLCLK:
      Control::dispatch(m);
      notifyOwner(CBN_DBLCLK);
      return 0;
    case WM_KEYDOWN:
      Control::dispatch(m);
      // Serves the arrows when the combo box itself receives the key; ComboEdit::moveKey does the
      // same for the edit.
      if (w == VK_UP || w == VK_DOWN) userSelect(current_ + (w == VK_UP ? -1 : 1));
      if (w == VK_F4) showDropDown(!dropped_);
      return 0;
    case WM_CHAR: {
      // Type-ahead is only for combo boxes without an edit, and only for ASCII above the space.
      // The search is given the current item as its start.
      if (hasEdit() || w <= 32 || w >= 128) return 0;
      int i = items_.find(std::string(1, char(w)), current_);
      if (i >= 0) userSelect(i);
      return 0;
    }
    default:
      return Control::dispatch(m);
  }
}

}  // namespace gui
