/*
 * Sets the escapement, counted in tenths of a degree, and replaces an empty face by gui::Font's
 * default.
 */
#include "framework/windows/fontbb90.h"

namespace framework {

FONTBB90::FONTBB90(int /*family*/, int pointSize, std::string face)
    : gui::Font(face.empty() ? gui::Font().face : std::move(face), pointSize) {
  escapement = kEscapement;
}

xbase::Symbol FONTBB90::className() const {
  static const xbase::Symbol name("FONTBB90");
  return name;
}

}  // namespace framework
