// Registers the edit, text, button, list box and combo box classes with the class registry:
// EDIT, SINGLELINEEDIT and MULTILINEEDIT (kind EDIT), FIXEDTEXT, BUTTON, PUSHBUTTON, CHECKBOX,
// RADIOBUTTON, GROUPBOX, RADIOBUTTONGROUP, LISTBOX, COMBOBOX. Each is created by name with
// (owner, control id) and inherits WINDOW's members. By name they offer:
//   EDIT              TEXTVALUE, VALUE, SELECTION ({start, finish}; writing a non-selection
//                     raises a Data Type Error), PICTURE, LENGTH (the text limit), READONLY,
//                     OVERWRITE, FOCUSSELECT (read/write); CURRENTTEXT, VALUECHANGED, MODIFIED;
//                     CUT, COPY, PASTE, UNDO
//   MULTILINEEDIT     LINECOUNT; APPENDTEXT(text), CARETTOEND
//   FIXEDTEXT         as WINDOW (CAPTION)
//   PUSHBUTTON ...    CLICK; CHECKBOX VALUE / CHECKED; RADIOBUTTON PRESSED (read/write)
//   RADIOBUTTONGROUP  VALUE (read/write)
//   LISTBOX           VALUE, CURRENTITEMNO (1-based, 0 none), ITEMCOUNT, SELECTEDCOUNT;
//                     ADDITEM(text, value), DELETEITEM(n), CLEAR, GETITEM(n), FINDITEM(text)
//                     (1-based, 0 none)
//   COMBOBOX          VALUE, CURRENTITEMNO, ITEMCOUNT, TEXTVALUE; ADDITEM(text, value, n),
//                     DELETEITEM(n), CLEAR, SELECTVALUE(value), SELECTTEXT(text)
// The program calls it once at start, after registerClasses(); calling it again is harmless.
#pragma once

namespace gui {

void registerEditControlClasses();

}  // namespace gui
