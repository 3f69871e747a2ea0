/*
 * Turns a style word into the answers a box can give and leaves the choice among them to the host.
 * messageBox() packs its arguments into a MessageBox and returns the host's answer unchecked. The
 * default and close answers are both worked out from the list that buttons() builds, so the order
 * of that list matters.
 */
#include "platform/gui/message_box.h"

#include <algorithm>

#include "platform/gui/host.h"
#include "platform/gui/window.h"
#include "platform/os/sound.h"

namespace gui {

MessageBox::MessageBox(Handle owner, std::string text, std::string title, std::uint32_t style)
    : owner_(owner), text_(std::move(text)), title_(std::move(title)), style_(style) {}

std::vector<int> MessageBox::buttons() const {
  switch (style_ & 0x0F) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    default:
      return {IDOK};
  }
}

bool MessageBox::offers(int answer) const {
  auto b = buttons();
  return std::find(b.begin(), b.end(), answer) != b.end();
}

int MessageBox::defaultAnswer() const {
  auto b = buttons();
  // The field is a zero-based index: MB_YESNO | MB_DEFBUTTON2 is 0x104, so n is 1 and the answer
  // IDNO; 0x204 gives n = 2, past the end, and falls back to IDYES.
  std::size_t n = (style_ >> 8) & 0x0F;
  return n < b.size() ? b[n] : b.front();
}

int MessageBox::closeAnswer() const {
  // Cancel is tested first because MB_YESNOCANCEL offers No as well.
  if (offers(IDCANCEL)) return IDCANCEL;
  if (offers(IDNO)) return IDNO;
  return buttons().front();
}

int messageBox(Window* owner, std::string_view text, std::string_view title, std::uint32_t style) {
  MessageBox box(owner ? owner->handle() : kNoHandle, std::string(text), std::string(title), style);
  return host().showMessageBox(box);
}

std::string_view answerName(int answer) {
  switch (answer) {
    case IDOK:
      return "OK";
    case IDCANCEL:
      return "Cancel";
    case IDABORT:
      return "Abort";
    case IDRETRY:
      return "Retry";
    case IDIGNORE:
      return "Ignore";
    case IDYES:
      return "Yes";
    case IDNO:
      return "No";
    default:
      return "?";
  }
}

void messageBeep(std::uint32_t type) {
  os::messageBeep(type);
}

}  // namespace gui
