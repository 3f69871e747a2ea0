// Message boxes as model objects: title, text, button set, icon and default button in the style
// bits the system passes, and the answers by button. messageBox() hands the box to the host
// (host.h), which shows it (the screen) or answers it as scripted (the test driver).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/messages.h"
#include "platform/gui/window_handle.h"

namespace gui {

class Window;

// Button sets (style bits 0-3).
constexpr std::uint32_t MB_OK = 0;
constexpr std::uint32_t MB_OKCANCEL = 1;
constexpr std::uint32_t MB_ABORTRETRYIGNORE = 2;
constexpr std::uint32_t MB_YESNOCANCEL = 3;
constexpr std::uint32_t MB_YESNO = 4;
constexpr std::uint32_t MB_RETRYCANCEL = 5;
// Icons (bits 4-7); the same numbers are the beep types of those icons.
constexpr std::uint32_t MB_ICONHAND = 0x10;
constexpr std::uint32_t MB_ICONSTOP = MB_ICONHAND;
constexpr std::uint32_t MB_ICONERROR = MB_ICONHAND;
constexpr std::uint32_t MB_ICONQUESTION = 0x20;
constexpr std::uint32_t MB_ICONEXCLAMATION = 0x30;
constexpr std::uint32_t MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr std::uint32_t MB_ICONASTERISK = 0x40;
constexpr std::uint32_t MB_ICONINFORMATION = MB_ICONASTERISK;
// Default button (bits 8-11).
constexpr std::uint32_t MB_DEFBUTTON1 = 0x000;
constexpr std::uint32_t MB_DEFBUTTON2 = 0x100;
constexpr std::uint32_t MB_DEFBUTTON3 = 0x200;
// Modality (bits 12-13).
constexpr std::uint32_t MB_APPLMODAL = 0x0000;
constexpr std::uint32_t MB_SYSTEMMODAL = 0x1000;
constexpr std::uint32_t MB_TASKMODAL = 0x2000;

class MessageBox {
 public:
  MessageBox(Handle owner, std::string text, std::string title, std::uint32_t style);

  Handle owner() const { return owner_; }  // kNoHandle: a box of no window
  const std::string& text() const { return text_; }
  const std::string& title() const { return title_; }
  std::uint32_t style() const { return style_; }
  std::uint32_t icon() const { return style_ & 0xF0; }

  // The answers of the buttons, left to right ({IDYES, IDNO} for MB_YESNO). An unknown button
  // set counts as MB_OK.
  std::vector<int> buttons() const;
  bool offers(int answer) const;
  // The answer of the default button (MB_DEFBUTTONn; the first button when n is past the last).
  int defaultAnswer() const;
  // The answer when the box is closed without a button: Cancel where offered, else No, else the
  // only button (OK) or the first (Abort).
  int closeAnswer() const;

 private:
  Handle owner_;
  std::string text_;
  std::string title_;
  std::uint32_t style_;
};

// Shows a box (owner may be null) and returns the answer. GUI thread.
int messageBox(Window* owner, std::string_view text, std::string_view title,
               std::uint32_t style = MB_OK);

// The name of an answer ("Yes", "Cancel", ...), for messages; "?" for others.
std::string_view answerName(int answer);

// Sounds a beep of `type` (0xFFFFFFFF simple, 0 default, or an MB_ICON... value) through the
// sound sink, which records it headless.
void messageBeep(std::uint32_t type);

}  // namespace gui
