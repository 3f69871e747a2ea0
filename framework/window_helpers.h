// Small stateless helpers about windows and controls, shared by the base windows and the
// windows of the feature folders: the shell above a window, screen and frame metrics, centring
// on the screen, read-only switching of edits, the direct controls of a window, the enabled
// test, and the caller test of a method. A null window argument is allowed everywhere and gives
// the empty result (none, FALSE, an empty array). GUI thread only.
#pragma once

#include <string_view>

#include "platform/gui/edit.h"
#include "platform/gui/shell_window.h"
#include "platform/gui/window.h"
#include "platform/xbase/value.h"

namespace framework {

// The first shell window (SHELLWINDOW or a subclass) on the owner chain above `window`, the
// window itself not counted; null when the chain ends without one.
gui::ShellWindow* GETSHELL(const gui::Window* window);

// Screen size in pixels as the model's screen service keeps it (the back end sets the real one).
int GETSCREENX();
int GETSCREENY();
// Frame metrics in pixels: the model's fixed values (caption 23, horizontal sizing frame 4,
// single-line menu bar 20), so placement comes out the same on every desktop.
int GETCAPTIONY();
int GETFRAMEY();
int GETMENUY();

// Moves the window, keeping its size, to the centre of the screen: top-level windows in screen
// coordinates, child windows in their owner's canvas by the same numbers (the owner is
// ignored). A window larger than the screen in a direction gets 0 there, so its top-left edge
// stays reachable. Repaints it. FALSE for null or a destroyed window.
bool CENTERWINDOW(gui::Window* window);

// READONLY TRUE / FALSE on the edit; nothing for null.
void EDITSETREADONLY(gui::Edit* edit);
void EDITSETREADWRITE(gui::Edit* edit);

// The direct child windows (controls) of `window`, as checked references, in child order
// (creation order unless the tab order was changed). Owned top-level windows such as dialogs
// and the children's own controls are not listed.
xbase::Array GETALLCONTROLS(gui::Window* window);

// Whether the window is alive and enabled itself (the state of its owners does not count).
bool ISENABLED(const gui::Window* window);

// TRUE when the routine that is running (the innermost frame of the call stack) is a method of
// the object's class or of one of its registered ancestors: its frame name "CLASS:METHOD"
// begins with one of those class names and ":", compared without regard to case. Frames of
// calls by name carry the receiver's class. FALSE for a plain function or an empty stack.
bool CALLFROMSELF(const xbase::Object& object);
// The same test against a caller named explicitly ("CLASS:METHOD" for a method).
bool CALLFROMSELF(const xbase::Object& object, std::string_view caller);

}  // namespace framework
