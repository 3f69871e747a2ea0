// The fonts of the named global store as the browse windows read them: a description
// {face, size, bold, italic} as the configuration reader stores it, or a FONT object once a
// window made one.
#pragma once

#include <optional>
#include <string_view>

#include "platform/gui/gdi_objects.h"
#include "settings/settings_paths_fonts.h"

namespace browse {

// The font under `storeKey`; none when the entry is missing or holds something else.
std::optional<settings::FontSpec> storeFont(std::string_view storeKey);
gui::Font guiFont(const settings::FontSpec& stored);

}  // namespace browse
