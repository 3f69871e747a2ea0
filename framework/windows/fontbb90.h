// FONTBB90: a font turned by 90 degrees, its text reading bottom to top (the vertical column
// captions of the worked/confirmed matrices).
#pragma once

#include <string>

#include "platform/gui/gdi_objects.h"

namespace framework {

class FONTBB90 : public gui::Font {
 public:
  static constexpr int kEscapement = 900;

  // The family is the platform's and has no effect here.
  FONTBB90(int family, int pointSize, std::string face);
  xbase::Symbol className() const override;
};

}  // namespace framework
