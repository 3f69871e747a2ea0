/*
 * Holds an ordered list of texts with values, a selection, a caret and a top index, worked by
 * direct calls and by native LB_ messages. ListItems stores and searches; ListBox adds the caret,
 * scrolling and notifications. Clicks and keys go through dispatch to userPick, keys by way of
 * moveCaret, and userPick reports LBN_SELCHANGE; selectItem changes the same state silently.
 * Selection flags live in the items and move with them, but the caret is a bare index, so code
 * that inserts or removes items must shift it too.
 */
#include "platform/gui/listbox.h"

#include <algorithm>

#include "platform/gui/keyboard.h"
#include "platform/xbase/strings.h"

namespace gui {
// --- ListItems ---

int ListItems::insert(int pos, std::string text, xbase::Value value, bool sorted) {
  // A position equal to the count is accepted and appends; one beyond it changes nothing. A
  // negative position means the end, or the sorted place.
  if (pos > count()) return -1;
  if (pos < 0) {
    pos = count();
    if (sorted) {
      // upper_bound places a new item after its equals: "bob" goes to index 2 of {"Al", "BOB",
      // "Cy"}. The binary search needs the items to be in upper-case order already, which
      // inserting at explicit positions does not ensure.
      std::string key = xbase::UPPER(text);
      auto it = std::upper_bound(
          items_.begin(), items_.end(), key,
          [](const std::string& k, const ListItem& item) { return k < xbase::UPPER(item.text); });
      pos = static_cast<int>(it - items_.begin());
    }
  }
  items_.insert(items_.begin() + pos, ListItem{std::move(text), std::move(value), 0, false});
  return pos;
}

bool ListItems::remove(int pos) {
  if (!valid(pos)) return false;
  items_.erase(items_.begin() + pos);
  return true;
}

int ListItems::find(std::string_view text, int start, bool exact) const {
  int n = count();
  if (n == 0) return -1;
  std::string key = xbase::UPPER(text);
  // The search begins after `start` and wraps, so `start` itself is tried last. With 3 items and
  // start 2, first is 3 and the order tried is 0, 1, 2. An invalid start begins at 0.
  int first = valid(start) ? start + 1 : 0;
  for (int k = 0; k < n; ++k) {
    int i = (first + k) % n;
    std::string t = xbase::UPPER(items_[std::size_t(i)].text);
    if (exact ? t == key : t.starts_with(key)) return i;
  }
  return -1;
}

int ListItems::findValue(const xbase::Value& v) const {
  for (int i = 0; i < count(); ++i)
    if (sameItemValue(items_[std::size_t(i)].value, v)) return i;
  return -1;
}

std::int64_t ListItems::answer(Query q, std::int64_t wParam, std::int64_t lParam) {
  int i = static_cast<int>(wParam);
  // The searches come before the index check because their wParam is a starting point, for which
  // -1 is legal.
  if (q == Query::kFind || q == Query::kFindExact)
    return find(messageText(lParam), i, q == Query::kFindExact);
  if (!valid(i)) return -1;
  ListItem& item = at(i);
  switch (q) {
    case Query::kText:
      // The size passed is the text's own length plus one, not a limit from the caller, who must
      // have sized the buffer from kTextLength.
      return copyToBuffer(item.text, item.text.size() + 1, lParam);
    case Query::kTextLength:
      return std::int64_t(item.text.size());
    case Query::kGetData:
      return item.data;
    // Only kSetData arrives here, as both searches have returned above.
    default:
      item.data = lParam;
      return 0;
  }
}

// {"A", 7} gives text "A" with value 7; {"A"} and plain "A" give "A" as both. A first element that
// is not a string gives an empty text. Empty arrays and elements of other types are dropped, so
// item indexes can differ from array positions.
std::vector<std::pair<std::string, xbase::Value>> ListItems::pairsOf(const xbase::Array& a) {
  std::vector<std::pair<std::string, xbase::Value>> out;
  for (const xbase::Value& e : a.items()) {
    if (e.isArray() && e.asArray().size() >= 1) {
      const xbase::Value& text = e.at(1);
      std::string t = text.isString() ? text.asString() : std::string();
      out.emplace_back(t, e.asArray().size() >= 2 ? e.at(2) : xbase::Value(t));
    } else if (e.isString()) {
      out.emplace_back(e.asString(), e);
    }
  }
  return out;
}

// --- ListBox ---

ListBox::ListBox(Window* owner, int id, std::uint32_t style) : Control(owner, id, style) {
  setTabStop(true);
}

xbase::Symbol ListBox::className() const {
  static const xbase::Symbol name("LISTBOX");
  return name;
}

int ListBox::addItem(std::string text, xbase::Value value, int pos) {
  int i = items_.insert(pos, std::move(text), std::move(value), hasStyle(LBS_SORT));
  // Keeps the caret on the same item: with the caret at 2, an insert at 2 moves it to 3. A caret
  // of -1 stays, since i is at least 0.
  if (i >= 0 && caret_ >= i) ++caret_;
  invalidate();
  return i;
}

void ListBox::fill(const xbase::Array& items) {
  clear();
  // Adding through addItem lets LBS_SORT reorder the items.
  for (auto& [text, value] : ListItems::pairsOf(items)) addItem(text, value);
}

bool ListBox::deleteItem(int pos) {
  if (!items_.remove(pos)) return false;
  // A caret below the deleted item follows its own item up. If the caret item goes, the caret
  // rests on its successor, or on the new last item; deleting the sole item takes it from 0 to -1.
  if (caret_ > pos || caret_ >= itemCount()) --caret_;
  top_ = std::min(top_, std::max(0, itemCount() - 1));
  invalidate();
  return true;
}

void ListBox::clear() {
  items_.clear();
  caret_ = -1;
  top_ = 0;
  invalidate();
}

std::string ListBox::itemText(int i) const {
  return items_.valid(i) ? items_.at(i).text : std::string();
}

xbase::Value ListBox::itemValue(int i) const {
  return items_.valid(i) ? items_.at(i).value : xbase::Value();
}

int ListBox::selectedIndex() const {
  for (int i = 0; i < itemCount(); ++i)
    if (items_.at(i).selected) return i;
  return -1;
}

bool ListBox::selectItem(int i) {
  if (i < 0 && !multiSelect()) {
    clearSelection();
    return true;
  }
  // Checked before the old selection is cleared, so a bad index leaves the selection as it was.
  if (!items_.valid(i)) return false;
  if (!multiSelect()) clearSelection();
  items_.at(i).selected = true;
  caret_ = i;
  invalidate();
  return true;
}

bool ListBox::deselectItem(int i) {
  if (!items_.valid(i)) return false;
  items_.at(i).selected = false;
  invalidate();
  return true;
}

void ListBox::clearSelection() {
  for (int i = 0; i < itemCount(); ++i) items_.at(i).selected = false;
  invalidate();
}

int ListBox::selectedCount() const {
  return static_cast<int>(selectedItems().size());
}

std::vector<int> ListBox::selectedItems() const {
  std::vector<int> out;
  for (int i = 0; i < itemCount(); ++i)
    if (items_.at(i).selected) out.push_back(i);
  return out;
}

xbase::Value ListBox::value() const {
  return itemValue(selectedIndex());
}

xbase::Array ListBox::selectedValues() const {
  xbase::Array out;
  for (int i : selectedItems()) out.add(items_.at(i).value);
  return out;
}

void ListBox::setCaretIndex(int i) {
  if (items_.valid(i)) caret_ = i;
}

void ListBox::notifyIfAsked(std::uint32_t code) {
  if (hasStyle(LBS_NOTIFY)) notifyOwner(code);
}

void ListBox::userPick(int i) {
  if (!items_.valid(i)) return;
  // Must be read before the selection changes, as valueBefore() serves the handler that the
  // notification below leads to.
  valueBefore_ = value();
  if (multiSelect()) {
    items_.at(i).selected = !items_.at(i).selected;
    caret_ = i;
    invalidate();
  } else {
    // Picking the item already selected is no change, so the owner hears nothing.
    if (selectedIndex() == i) {
      caret_ = i;
      return;
    }
    selectItem(i);
  }
  notifyIfAsked(LBN_SELCHANGE);
}

// In a single-selection list moving the caret selects; in a multiple one it moves alone and space
// toggles. Clamping makes Up from -1 land on item 0, and Down on the last item stay there.
void ListBox::moveCaret(int i) {
  if (itemCount() == 0) return;
  i = std::clamp(i, 0, itemCount() - 1);
  if (multiSelect()) {
    caret_ = i;
    invalidate();
  } else {
    userPick(i);
  }
}

void ListBox::raiseCommandEvent(Window& receiver, int code) {
  if (code == int(LBN_SELCHANGE)) receiver.listBoxSelect(*this);
  if (code == int(LBN_DBLCLK)) receiver.listBoxClick(*this);
}

std::int64_t ListBox::dispatch(const Message& m) {
  auto w = static_cast<std::int64_t>(m.wParam);
  switch (m.msg) {
    case WM_GETDLGCODE:
      // wParam holds the key being asked about. Left and right are not claimed, which leaves them
      // to the dialog.
      return w == VK_UP || w == VK_DOWN ? DLGC_WANTARROWS | DLGC_WANTCHARS : DLGC_WANTCHARS;
    case LB_ADDSTRING:
      return addItem(messageText(m.lParam));
    case LB_INSERTSTRING: {
      // Bypasses addItem because this message ignores LBS_SORT even for position -1, which
      // appends. The caret therefore has to be shifted here as well.
      int i = items_.insert(int(w), messageText(m.lParam), {}, false);
      if (i >= 0 && caret_ >= i) ++caret_;
      return i;
    }
    case LB_DELETESTRING:
      return deleteItem(int(w)) ? itemCount() : LB_ERR;
    case LB_RESETCONTENT:
      clear();
      return 0;
    case LB_GETCOUNT:
      return itemCount();
    case LB_SETCURSEL:
      if (multiSelect()) return LB_ERR;
      // Index -1 clears the selection and still answers LB_ERR, as the native list does.
      return selectItem(int(w)) && w >= 0 ? w : LB_ERR;
    case LB_GETCURSEL:
      return multiSelect() ? caret_ : selectedIndex();
    case LB_SETSEL: {
      if (!multiSelect()) return LB_ERR;
      int i = int(m.lParam);
      // An lParam of -1 sets or clears the flag of the whole list and leaves the caret alone.
      if (i == -1) {
        for (int k = 0; k < itemCount(); ++k) items_.at(k).selected = w != 0;
        return 0;
      }
      return (w ? selectItem(i) : deselectItem(i)) ? 0 : LB_ERR;
    }
    case LB_GETSEL:
      return items_.valid(int(w)) ? isSelected(int(w)) : LB_ERR;
    case LB_GETSELCOUNT:
      return multiSelect() ? selectedCount() : LB_ERR;
    case LB_GETSELITEMS: {
      if (!multiSelect()) return LB_ERR;
      auto sel = selectedItems();
      auto* out = reinterpret_cast<int*>(m.lParam);
      // Copies no more than the wParam count; a negative count becomes 0 before the unsigned cast
      // could make it huge.
      std::size_t n = std::min<std::size_t>(sel.size(), std::size_t(std::max<std::int64_t>(w, 0)));
      if (out) std::copy_n(sel.begin(), n, out);
      return std::int64_t(n);
    }
    case LB_GETTEXT:
      return items_.answer(ListItems::Query::kText, w, m.lParam);
    case LB_GETTEXTLEN:
      return items_.answer(ListItems::Query::kTextLength, w, m.lParam);
    case LB_FINDSTRING:
      return items_.answer(ListItems::Query::kFind, w, m.lParam);
    case LB_FINDSTRINGEXACT:
      return items_.answer(ListItems::Query::kFindExact, w, m.lParam);
    case LB_SELECTSTRING: {
      int i = items_.find(messageText(m.lParam), int(w));
      if (i >= 0) selectItem(i);
      return i;
    }
    case LB_GETITEMDATA:
      return items_.answer(ListItems::Query::kGetData, w, m.lParam);
    case LB_SETITEMDATA:
      return items_.answer(ListItems::Query::kSetData, w, m.lParam);
    case LB_GETCARETINDEX:
      return caret_;
    case LB_SETCARETINDEX:
      setCaretIndex(int(w));
      return items_.valid(int(w)) ? 0 : LB_ERR;
    case LB_GETTOPINDEX:
      return top_;
    case LB_SETTOPINDEX:
      if (!items_.valid(int(w))) return LB_ERR;
      top_ = int(w);
      return 0;
    case WM_LBUTTONDOWN: {
      Control::dispatch(m);
      int y = GET_Y_LPARAM(m.lParam);
      // With top index 3, y = 40 picks 3 + 40 / 16 = 5. Negative y is excluded first because
      // division truncates towards zero and would pick the top item.
      if (y >= 0) userPick(top_ + y / kItemHeight);
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      Control::dispatch(m);
      // Picks nothing itself: the button-down that starts a double click has already done so.
      notifyIfAsked(LBN_DBLCLK);
      return 0;
    case WM_KEYDOWN:
      Control::dispatch(m);
      switch (w) {
        case VK_UP:
          moveCaret(caret_ - 1);
          break;
        case VK_DOWN:
          moveCaret(caret_ + 1);
          break;
        case VK_HOME:
          moveCaret(0);
          break;
        case VK_END:
          moveCaret(itemCount() - 1);
          break;
        case VK_SPACE:
          if (multiSelect()) userPick(caret_ < 0 ? 0 : caret_);
          break;
        default:
          break;
      }
      return 0;
    case WM_CHAR: {
      // Space and control characters are no search letters; space is handled as a key above.
      // Searching from the caret makes a repeated letter step through its matches.
      if (w <= 32) return 0;
      std::string letter(1, char(w));
      int i = w < 128 ? items_.find(letter, caret_) : -1;
      if (i >= 0) moveCaret(i);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      Control::dispatch(m);
      notifyIfAsked(m.msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    default:
      return Control::dispatch(m);
  }
}

}  // namespace gui
