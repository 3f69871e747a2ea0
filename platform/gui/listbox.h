// LISTBOX, and the item list it shares with the combo box.
//
// Items are {text, value} pairs (plus a native item-data word), indexed from 0 as the native
// messages count them. A single-selection list has at most one selected item; a multiple-
// selection list (LBS_MULTIPLESEL or LBS_EXTENDEDSEL) keeps any set of them and a click toggles
// the item clicked. The caret item is the one the keyboard works on. With LBS_NOTIFY (on by
// default) a selection by the user notifies the owner (LBN_SELCHANGE: LISTBOXSELECT) and a
// double click does too (LBN_DBLCLK: LISTBOXCLICK); selections by the program notify nothing.
// Items are kItemHeight pixels high from the top of the canvas, from the top index on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/control.h"
#include "platform/xbase/value.h"

namespace gui {

struct ListItem {
  std::string text;
  xbase::Value value;
  std::int64_t data = 0;  // LB_SETITEMDATA / CB_SETITEMDATA
  bool selected = false;
};

class ListItems {
 public:
  int count() const { return static_cast<int>(items_.size()); }
  bool valid(int i) const { return i >= 0 && i < count(); }
  ListItem& at(int i) { return items_.at(std::size_t(i)); }
  const ListItem& at(int i) const { return items_.at(std::size_t(i)); }
  // Inserts at `pos` (-1: at the end, or in order when `sorted`, comparing without case);
  // returns the index, -1 for a position past the end.
  int insert(int pos, std::string text, xbase::Value value, bool sorted);
  bool remove(int pos);
  void clear() { items_.clear(); }
  // The first item after `start` (-1: from the top) whose text begins with `text` (or equals
  // it when `exact`), comparing without case and wrapping round; -1 when none.
  int find(std::string_view text, int start = -1, bool exact = false) const;
  // The first item with value `v` (texts compare without trailing blanks); -1 when none.
  int findValue(const xbase::Value& v) const;
  // The item messages list and combo boxes answer alike, by meaning: text into a buffer sized
  // by the caller from the text length (wParam item, lParam buffer), text length, find and find
  // exact (wParam start, lParam text), get and set item data (wParam item, lParam data).
  // -1 (LB_ERR, CB_ERR) for an item that is not there.
  enum class Query { kText, kTextLength, kFind, kFindExact, kGetData, kSetData };
  std::int64_t answer(Query q, std::int64_t wParam, std::int64_t lParam);
  // The items {text, value} from an array whose elements are {text, value} arrays or texts.
  static std::vector<std::pair<std::string, xbase::Value>> pairsOf(const xbase::Array& a);

 private:
  std::vector<ListItem> items_;
};

class ListBox : public Control {
 public:
  static constexpr int kItemHeight = 16;

  ListBox(Window* owner, int id, std::uint32_t style = LBS_NOTIFY);
  xbase::Symbol className() const override;

  bool multiSelect() const { return (style() & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

  // --- Items ---
  int addItem(std::string text, xbase::Value value = {}, int pos = -1);
  // Replaces the items: {text, value} pairs or texts (the text is the value then).
  void fill(const xbase::Array& items);
  bool deleteItem(int pos);
  void clear();
  int itemCount() const { return items_.count(); }
  std::string itemText(int i) const;
  xbase::Value itemValue(int i) const;
  int find(std::string_view prefix, int start = -1) const { return items_.find(prefix, start); }

  // --- Selection ---
  // The selected item of a single-selection list, the first selected of a multiple one; -1.
  int selectedIndex() const;
  // Selects item `i`; in a multiple-selection list it is added. -1 clears a single selection.
  bool selectItem(int i);
  bool deselectItem(int i);
  void clearSelection();
  bool isSelected(int i) const { return items_.valid(i) && items_.at(i).selected; }
  int selectedCount() const;
  // The selected items, top down.
  std::vector<int> selectedItems() const;
  // VALUE: the selected item's value (NIL for none); the values of all selected, top down.
  xbase::Value value() const;
  xbase::Array selectedValues() const;
  // The value selected before the user's latest selection change (read it in LISTBOXSELECT).
  const xbase::Value& valueBefore() const { return valueBefore_; }
  int caretIndex() const { return caret_; }
  void setCaretIndex(int i);
  int topIndex() const { return top_; }

  std::int64_t dispatch(const Message& m) override;

 protected:
  void raiseCommandEvent(Window& receiver, int code) override;

 private:
  // The user picks item `i`: selects it, or toggles it in a multiple-selection list.
  void userPick(int i);
  void notifyIfAsked(std::uint32_t code);
  void moveCaret(int i);

  ListItems items_;
  int caret_ = -1;
  int top_ = 0;
  xbase::Value valueBefore_;
};

}  // namespace gui
