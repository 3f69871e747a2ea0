#include "config/config_messages.h"

#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "radio/messages.h"

namespace config {

void reportWriteFailure(gui::Window* owner, std::string_view file, std::error_code error) {
  gui::messageBox(owner, radio::ERR_MSG(3882, file, error.message()),
                  lang::pick("Konfiguration", "Configuration"),
                  gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

}  // namespace config
