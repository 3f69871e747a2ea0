/*
 * Brings both stored forms of a font to one description and builds a GUI font from such a
 * description.
 */
#include "browse/stored_fonts.h"

#include "framework/global_store.h"

namespace browse {

std::optional<settings::FontSpec> storeFont(std::string_view storeKey) {
  const xbase::Value stored = framework::GETGLOBAL(xbase::Symbol(storeKey));
  if (auto* font = stored.objectAs<gui::Font>())
    return settings::FontSpec{font->face, font->pointSize, font->bold(), font->italic};
  // A missing entry or an array of another length stops here, before the array reader is called.
  if (!stored.isArray() || stored.asArray().size() != 4) return std::nullopt;
  return settings::storedFont(storeKey);
}

gui::Font guiFont(const settings::FontSpec& stored) {
  gui::Font font(stored.face, stored.size, stored.bold ? gui::FW_BOLD : gui::FW_NORMAL);
  font.italic = stored.italic;
  return font;
}

}  // namespace browse
