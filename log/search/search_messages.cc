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

void reportMissingFields(gui::Window* owner, const std::string& file,
                         const std::vector<std::string>& fields) {
  std::string names;
  for (const std::string& f : fields) names += (names.empty() ? "" : ", ") + f;
  gui::messageBox(
      owner,
      lang::pick("Die Suche wurde nicht gespeichert. Der Tabelle fehlen Felder für ihre "
                 "Angaben:",
                 "The search was not saved. The table lacks fields for its entries:") +
          "\n" + file + "\n" + names,
      lang::pick("LOG-Suche", "Log search"), gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

}  // namespace logsearch
