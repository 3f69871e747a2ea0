#include "platform/gui/error_box.h"

#include <thread>

#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/xbase/clock.h"
#include "platform/xbase/error_handler.h"
#include "platform/xbase/error_log.h"

namespace gui {

std::string errorBoxText(const xbase::Error& error) {
  std::string text = xbase::formatErrorBlock(error, xbase::clock().localNow());
  // The log's block begins with its time stamp; the box has no use for it.
  text.erase(0, text.find('\n') + 1);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

void showErrorBox(const xbase::Error& error) {
  messageBox(activeWindow(), errorBoxText(error), kErrorBoxTitle, MB_OK | MB_ICONSTOP);
}

void installErrorBox() {
  // An error raised on another thread (the CAT port's) is in the log; no box is shown from there.
  xbase::setErrorBoxHook([gui = std::this_thread::get_id()](const xbase::Error& error) {
    if (std::this_thread::get_id() == gui) showErrorBox(error);
  });
}

}  // namespace gui
