/*
 * Builds the texts of two warning boxes in German or English and shows them over the given owner
 * window. One names a file that cannot be used; the other explains a refused save from the two
 * field lists that a SaveRefusal carries.
 */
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

void reportRefusedSave(gui::Window* owner, const std::string& file,
                       const std::vector<std::string>& missing,
                       const std::vector<std::string>& unstorable) {
  // Joins the names with commas: S_TX and S_ANT become "S_TX, S_ANT".
  const auto list = [](const std::vector<std::string>& fields) {
    std::string names;
    for (const std::string& f : fields) names += (names.empty() ? "" : ", ") + f;
    return names;
  };
  std::string text = lang::pick("Die Suche wurde nicht gespeichert.", "The search was not saved.");
  // The two reasons are independent and may both appear. Only this one names the file, since it
  // concerns the table's layout.
  if (!missing.empty())
    text += "\n" +
            lang::pick("Der Tabelle fehlen Felder für ihre Angaben:",
                       "The table lacks fields for its entries:") +
            "\n" + file + "\n" + list(missing);
  if (!unstorable.empty())
    text += "\n" +
            lang::pick("Diese Angaben enthalten Zeichen, die die Tabelle nicht aufnehmen kann:",
                       "These entries hold characters the table cannot keep:") +
            "\n" + list(unstorable);
  gui::messageBox(owner, text, lang::pick("LOG-Suche", "Log search"),
                  gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

}  // namespace logsearch
