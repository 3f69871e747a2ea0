// The clipboard's text, UTF-8 in memory and on the clipboard. GUI thread.
#pragma once

#include <string>

namespace gui {

// The text on the clipboard; "" when it holds none.
std::string clipboardText();
void setClipboardText(const std::string& text);

}  // namespace gui
