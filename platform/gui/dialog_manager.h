// The dialog manager: Tab, Shift+Tab, Enter, Esc and WM_NEXTDLGCTL for the controls of a window
// with dialog keys (window.h), as the loops run key messages (input.h).
//
// Tab order is the order of the controls in their owners' lists (creation order, changed by
// placeAfter), depth first: a visible, enabled child that says it is a tab stop takes the focus,
// and the controls inside visible, enabled children are walked too. Before it acts on a key the
// manager asks the focus control with WM_GETDLGCODE (wParam = the key): DLGC_WANTALLKEYS keeps
// any key for the control, DLGC_WANTTAB Tab, DLGC_WANTARROWS Enter and the arrows.
//   Tab / Shift+Tab  the next / previous tab stop, wrapping; a control answering DLGC_HASSETSEL
//                    gets EM_SETSEL(0, -1) as it takes the focus
//   Enter            with the form-key option: as Tab. Else the focus push button
//                    (DLGC_DEFPUSHBUTTON / DLGC_UNDEFPUSHBUTTON), else the default button
//                    (DM_GETDEFID), else IDOK: WM_COMMAND(id, BN_CLICKED, the button) to the
//                    dialog; a disabled button does nothing but beep
//   Esc              WM_COMMAND(IDCANCEL, 0, the control with id 2 or 0) to the dialog
//   Up / Down        with the form-key option kEnterAndArrows: as Shift+Tab / Tab
//   Alt+character    (WM_SYSCHAR) the first control whose caption marks the character with "&",
//                    letters compared without regard to case: a push button is clicked, a radio
//                    button or check box takes the focus and is clicked, a label or group box
//                    gives the focus to the next tab stop after it
// The characters of keys it took (WM_CHAR 9, 13, 27) do not reach the control.
#pragma once

#include <vector>

#include "platform/gui/messages.h"

namespace gui {

class Window;

// The window with dialog keys that `w` lies in (itself included); null when none.
Window* dialogRoot(Window& w);
// The tab stops within `root`, in tab order.
std::vector<Window*> tabStops(Window& root);
// The first control within `root` with the id; null when none.
Window* findControl(Window& root, int id);
// Moves the focus within `root` from `from` (null: from before the first) to the next or
// previous tab stop; false when there is none.
bool moveFocus(Window& root, Window* from, bool previous);

// Whether Alt+`character` acts on a control of the dialog `target` lies in (see above), so that
// a back end lets the key reach the model rather than its own shortcuts.
bool hasMnemonic(Window& target, char32_t character);

// Handles a key message for `target` as the dialog manager; true when it took it.
bool isDialogMessage(Window& target, const Message& m);

// WM_NEXTDLGCTL received by `w`, any window of a dialog: lParam 0 moves the focus to the next
// (wParam 0) or previous tab stop; lParam 1 gives it to the window with handle wParam.
void nextDialogControl(Window& w, const Message& m);

}  // namespace gui
