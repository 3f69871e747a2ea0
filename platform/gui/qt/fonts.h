// The model's fonts as Qt fonts: the face a layout names is drawn with the installed family the
// substitution table gives (gdi_objects.h), or its fallback when that one is missing.
#pragma once

#include <QFont>

#include "platform/gui/gdi_objects.h"

namespace gui::qt {

// `font` at its pixel height when it has one, else at its point size; bold, italic, underline
// and strike-out kept. The escapement is left to the painter (it turns the text itself).
QFont toQFont(const Font& font);

// The installed family drawn for a face name.
QString installedFamily(const std::string& face);

}  // namespace gui::qt
