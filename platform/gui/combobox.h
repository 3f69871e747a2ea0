// COMBOBOX: a drop-down list (CBS_DROPDOWNLIST, no edit part) or a drop-down with an edit part
// (CBS_DROPDOWN; CBS_UPPERCASE upper-cases what is typed there). Items are those of a list box
// (listbox.h), with one selected item at most. Selecting an item puts its text into the edit
// part. The user's selections notify the owner (CBN_SELCHANGE: LISTBOXSELECT), typing in the
// edit part does too (CBN_EDITCHANGE: EDITCHANGE). Up and Down select the item before or after;
// a character in a drop-down list selects the next item beginning with it; F4 drops the list
// down or closes it.
#pragma once

#include <string>
#include <string_view>

#include "platform/gui/edit.h"
#include "platform/gui/listbox.h"

namespace gui {

class ComboBox : public Control {
 public:
  // The control id of the edit part, a child of the combo box.
  static constexpr int kEditId = 1001;

  ComboBox(Window* owner, int id, std::uint32_t style = CBS_DROPDOWNLIST);
  xbase::Symbol className() const override;

  bool hasEdit() const { return (style() & 3) != CBS_DROPDOWNLIST; }
  // A kind with an edit field (a layout sets the style after construction) gets its edit now.
  void setStyle(std::uint32_t style) override;
  // The edit part; null for a drop-down list.
  Edit* edit() const;

  // --- Items ---
  // Adds at the end (in order with CBS_SORT), or inserts at `pos`; returns the index, -1 for a
  // position past the end.
  int addItem(std::string text, xbase::Value value = {}, int pos = -1);
  void fill(const xbase::Array& items);
  // Deletes the item at `pos`; a deleted selection leaves none selected.
  bool deleteItem(int pos);
  void clear();
  int itemCount() const { return items_.count(); }
  std::string itemText(int i) const;
  xbase::Value itemValue(int i) const;

  // --- Selection and text ---
  int selectedIndex() const { return current_; }
  // Selects item `i` (-1: none) without notifying.
  bool selectItem(int i);
  // Select the first item of value `v` / text `text` (compared without case); false, and no
  // change, when there is none.
  bool selectValue(const xbase::Value& v);
  bool selectText(std::string_view text);
  // VALUE: the selected item's value, NIL for none.
  xbase::Value value() const { return itemValue(current_); }
  // The text shown: the edit part's, else the selected item's.
  std::string text() const;
  void setText(std::string_view text);
  bool droppedDown() const { return dropped_; }
  void showDropDown(bool on);

  std::int64_t dispatch(const Message& m) override;
  void editChange(Window& edit) override;

 protected:
  void raiseCommandEvent(Window& receiver, int code) override;

 private:
  friend class ComboEdit;
  // The user selects item `i`.
  void userSelect(int i);
  void makeEdit();

  ListItems items_;
  int current_ = -1;
  bool dropped_ = false;
  Handle edit_ = kNoHandle;
};

}  // namespace gui
