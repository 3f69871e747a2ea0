/*
 * Makes the text, button and list controls usable by name, binding each registered member to a C++
 * method or a small lambda. The lambdas adapt what differs between the two sides: item numbers
 * start at 1 by name and at 0 in C++, enumerations travel as plain numbers, and a missing item
 * value is filled in. A base class is defined before the classes that inherit from it, and WINDOW,
 * the root of them all, has to be registered earlier.
 */
#include "platform/gui/controls_edit_classes.h"

#include "platform/gui/buttons.h"
#include "platform/gui/combobox.h"
#include "platform/gui/desktop.h"
#include "platform/gui/edit.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/listbox.h"
#include "platform/gui/multiline_edit.h"
#include "platform/xbase/class_registry.h"

namespace gui {

void registerEditControlClasses() {
  using xbase::defineClass;
  using xbase::Value;
  // Creating an EDIT by name makes a SingleLineEdit, the same object SINGLELINEEDIT gives. The
  // members bound here are inherited by both the single-line and the multi-line class, so a change
  // to one affects both.
  defineClass<Edit>("EDIT")
      .inherits("WINDOW")
      .factory([](Window* owner, int id) { return create<SingleLineEdit>(owner, id).get(); })
      .access("TEXTVALUE", &Edit::textValue)
      .assign("TEXTVALUE", [](Edit& e, std::string t) { e.setTextValue(t); })
      .access("VALUE", &Edit::value)
      .assign("VALUE", &Edit::setValue)
      .access("CURRENTTEXT", &Edit::currentText)
      .access("VALUECHANGED", &Edit::valueChanged)
      .assign("VALUECHANGED", &Edit::setValueChanged)
      .access("MODIFIED", &Edit::modified)
      .assign("MODIFIED", &Edit::setModified)
      .access("SELECTION",
              [](Edit& e) {
                // The selection is handed out as a two-element array, start first; the assign
                // passes its value to setSelectionValue(), which takes the value as it comes.
                Edit::Selection s = e.selection();
                return Value(xbase::Array{Value(s.start), Value(s.finish)});
              })
      .assign("SELECTION", &Edit::setSelectionValue)
      .access("PICTURE", &Edit::picture)
      .assign("PICTURE", [](Edit& e, std::string p) { e.setPicture(p); })
      .access("LENGTH", &Edit::textLimit)
      .assign("LENGTH", &Edit::setTextLimit)
      .access("READONLY", &Edit::readOnly)
      .assign("READONLY", &Edit::setReadOnly)
      .access("OVERWRITE", [](Edit& e) { return static_cast<int>(e.overwrite()); })
      .assign("OVERWRITE",
              [](Edit& e, int mode) {
                // A number outside 1 to 3 is ignored and the present mode stays, so the cast never
                // yields a value outside that range; assigning 0 or 4 changes nothing.
                if (mode >= 1 && mode <= 3) e.setOverwrite(static_cast<Edit::Overwrite>(mode));
              })
      .access("FOCUSSELECT", [](Edit& e) { return static_cast<int>(e.focusSelect()); })
      .assign("FOCUSSELECT",
              [](Edit& e, int mode) {
                // Here 0 is a valid mode too, unlike OVERWRITE; -1 or 4 leaves the setting as it
                // was.
                if (mode >= 0 && mode <= 3) e.setFocusSelect(static_cast<Edit::FocusSelect>(mode));
              })
      .method("CUT", &Edit::cut)
      .method("COPY", &Edit::copy)
      .method("PASTE", &Edit::paste)
      .method("UNDO", &Edit::undo);
  defineClass<SingleLineEdit>("SINGLELINEEDIT").inherits("EDIT").factory([](Window* owner, int id) {
    return create<SingleLineEdit>(owner, id).get();
  });
  // Adds only what concerns several lines; the text, selection and clipboard members come from
  // EDIT.
  defineClass<MultiLineEdit>("MULTILINEEDIT")
      .inherits("EDIT")
      .factory([](Window* owner, int id) { return create<MultiLineEdit>(owner, id).get(); })
      .access("LINECOUNT", &MultiLineEdit::lineCount)
      .method("APPENDTEXT", [](MultiLineEdit& e, std::string t) { e.appendText(t); })
      .method("CARETTOEND", &MultiLineEdit::caretToEnd);
  defineClass<FixedText>("FIXEDTEXT").inherits("WINDOW").factory([](Window* owner, int id) {
    return create<FixedText>(owner, id).get();
  });
  // Has no factory of its own: it carries CLICK for the push button, check box and radio button
  // classes that inherit from it.
  defineClass<Button>("BUTTON").inherits("WINDOW").method("CLICK", &Button::click);
  defineClass<PushButton>("PUSHBUTTON").inherits("BUTTON").factory([](Window* owner, int id) {
    return create<PushButton>(owner, id).get();
  });
  // VALUE and CHECKED are two views of the same control: VALUE goes through the control's own
  // value methods, CHECKED turns a logical into a check state, with false written as 0.
  defineClass<CheckBox>("CHECKBOX")
      .inherits("BUTTON")
      .factory([](Window* owner, int id) { return create<CheckBox>(owner, id).get(); })
      .access("VALUE", &CheckBox::value)
      .assign("VALUE", &CheckBox::setValue)
      .access("CHECKED", &CheckBox::checked)
      .assign("CHECKED", [](CheckBox& c, bool on) { c.setCheckState(on ? BST_CHECKED : 0); });
  defineClass<RadioButton>("RADIOBUTTON")
      .inherits("BUTTON")
      .factory([](Window* owner, int id) { return create<RadioButton>(owner, id).get(); })
      .access("PRESSED", &RadioButton::checked)
      .assign("PRESSED", [](RadioButton& r, bool on) {
        // Setting true goes through press(), as a selection of this button; setting false merely
        // clears its check state, and no other button is chosen here in its place.
        if (on)
          r.press();
        else
          r.setCheckState(BST_UNCHECKED);
      });
  defineClass<GroupBox>("GROUPBOX").inherits("WINDOW").factory([](Window* owner, int id) {
    return create<GroupBox>(owner, id).get();
  });
  defineClass<RadioButtonGroup>("RADIOBUTTONGROUP")
      .inherits("GROUPBOX")
      .factory([](Window* owner, int id) { return create<RadioButtonGroup>(owner, id).get(); })
      .access("VALUE", &RadioButtonGroup::value)
      .assign("VALUE", [](RadioButtonGroup& g, Value v) { g.setValue(v); });
  // Indexes are shifted by one on the way in and out: the first item, 0 in C++, is number 1, and
  // an index of -1 for no selection or no match comes out as 0. ADDITEM with a NIL value stores
  // the text as the value, so VALUE then returns the text. VALUE has no assign here.
  defineClass<ListBox>("LISTBOX")
      .inherits("WINDOW")
      .factory([](Window* owner, int id) { return create<ListBox>(owner, id).get(); })
      .access("VALUE", &ListBox::value)
      .access("CURRENTITEMNO", [](ListBox& l) { return l.selectedIndex() + 1; })
      .access("ITEMCOUNT", &ListBox::itemCount)
      .access("SELECTEDCOUNT", &ListBox::selectedCount)
      .method("ADDITEM", [](ListBox& l, std::string text,
                            Value v) { return l.addItem(text, v.isNil() ? Value(text) : v) + 1; })
      .method("DELETEITEM", [](ListBox& l, int n) { return l.deleteItem(n - 1); })
      .method("CLEAR", &ListBox::clear)
      .method("GETITEM", [](ListBox& l, int n) { return l.itemText(n - 1); })
      .method("FINDITEM", [](ListBox& l, std::string text) { return l.find(text) + 1; });
  // Uses the same numbering as LISTBOX. VALUE can be read but has no assign; a selection by name
  // is made with SELECTVALUE or SELECTTEXT, which return false and keep the selection when nothing
  // matches.
  defineClass<ComboBox>("COMBOBOX")
      .inherits("WINDOW")
      .factory([](Window* owner, int id) { return create<ComboBox>(owner, id).get(); })
      .access("VALUE", &ComboBox::value)
      .access("CURRENTITEMNO", [](ComboBox& c) { return c.selectedIndex() + 1; })
      .access("ITEMCOUNT", &ComboBox::itemCount)
      .access("TEXTVALUE", &ComboBox::text)
      .method("ADDITEM",
              [](ComboBox& c, std::string text, Value v, int n) {
                // A number above 0 inserts at that place: 3 becomes position 2. Zero or less
                // becomes -1, which adds at the end. A position past the end makes addItem()
                // return -1, so the caller gets 0.
                return c.addItem(text, v.isNil() ? Value(text) : v, n > 0 ? n - 1 : -1) + 1;
              })
      .method("DELETEITEM", [](ComboBox& c, int n) { return c.deleteItem(n - 1); })
      .method("CLEAR", &ComboBox::clear)
      .method("SELECTVALUE", &ComboBox::selectValue)
      .method("SELECTTEXT", [](ComboBox& c, std::string t) { return c.selectText(t); });
}

}  // namespace gui
