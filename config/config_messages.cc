/*
 * Shows the two warning boxes that saving a configuration can need, in the language lang::pick()
 * chooses. One tells of a write that has failed; the other is for checking texts before a write
 * and gives the caller a flag to stop on.
 */
#include "config/config_messages.h"

#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "radio/messages.h"
#include "settings/config_file.h"

namespace config {

void reportWriteFailure(gui::Window* owner, std::string_view file, std::error_code error) {
  gui::messageBox(owner, radio::ERR_MSG(3882, file, error.message()),
                  lang::pick("Konfiguration", "Configuration"),
                  gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

bool refuseUnstorableText(gui::Window* owner, std::span<const std::string> texts) {
  for (const std::string& text : texts) {
    const std::string character = settings::unstorableCharacter(text);
    // An empty result means the file can hold the whole text.
    if (character.empty()) continue;
    const std::string quoted = "\"" + character + "\"", in = "\"" + text + "\"";
    gui::messageBox(owner,
                    lang::pick("Das Zeichen " + quoted + " in " + in +
                                   " kann die Konfigurationsdatei nicht aufnehmen. Es wurde "
                                   "nichts gespeichert.",
                               "The configuration file cannot hold the character " + quoted +
                                   " in " + in + ". Nothing was saved."),
                    lang::pick("Konfiguration", "Configuration"),
                    gui::MB_OK | gui::MB_ICONEXCLAMATION);
    // Stops at the first refused text, so one call shows at most one box even when several texts
    // are unstorable.
    return true;
  }
  return false;
}

}  // namespace config
