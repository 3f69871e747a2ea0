#include "log/search/search_messages.h"

#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"

namespace logsearch {

void reportUnusableFile(gui::Window* owner, const std::string& file) {
  gui::messageBox(
      owner,
      lang::pick("Die Datei kann nicht benutzt werden:", "The file cannot be used:") + "\n" + file,
      lang::pick("LOG-Suche", "Log search"), gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

}  // namespace logsearch
