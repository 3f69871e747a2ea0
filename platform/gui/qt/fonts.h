// The model's fonts as Qt fonts: the face a layout names is drawn with the installed family the
// substitution table gives (gdi_objects.h), or its fallback when that one is missing.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QList>
#include <string_view>

#include "platform/gui/gdi_objects.h"

namespace gui::qt {

// `font` at its pixel height when it has one, else at its point size; bold, italic, underline
// and strike-out kept. The escapement is left to the painter (it turns the text itself).
QFont toQFont(const Font& font);

// A model font as shown: its Qt font and metrics, made once per face, size and style while the
// application lives, since making them asks the font database and paints measure every cell.
struct ShownFont {
  QFont font;
  QFontMetrics metrics;
};
const ShownFont& shownFont(const Font& font);

// The advance of `text` in `font`, as QFontMetrics::horizontalAdvance gives it; kept per font
// and text, as grids and labels lay out the same texts at every paint.
int textAdvance(const Font& font, std::string_view text);

// The glyphs of `text` in `font` laid out on one line, their places from the start of its
// baseline: what QPainter::drawText lays out at every call, kept per font and text, as grids
// paint the same cell texts at every opening and scroll. Null for a text the painter must lay
// out itself (control characters, scripts from Hebrew on, underline or strike-out).
const QList<QGlyphRun>* keptGlyphRuns(const Font& font, std::string_view text);

// The installed family drawn for a face name.
QString installedFamily(const std::string& face);

}  // namespace gui::qt
