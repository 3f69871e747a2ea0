/*
 * Passes clipboard reads and writes straight to the host, keeping no copy.
 */
#include "platform/gui/clipboard.h"

#include "platform/gui/host.h"

namespace gui {

std::string clipboardText() {
  return host().clipboardText();
}

void setClipboardText(const std::string& text) {
  host().setClipboardText(text);
}

}  // namespace gui
