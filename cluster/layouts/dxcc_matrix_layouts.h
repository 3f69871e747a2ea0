// The layouts of the spotted entity's band-by-mode matrix, as tables of controls: DXCCMATRIX_VO
// (the grid over the window, three hover buttons below it; enlarging grows the grid) and
// DXCCMATRIXMODE_VO (the ten mode columns; nothing follows its size). Behaviour belongs to the
// windows built on them.
#pragma once

#include "platform/gui/layout.h"

namespace cluster {

const gui::LayoutSpec& dxccMatrixLayout();      // "DxccMatrix_vo"
const gui::LayoutSpec& dxccMatrixModeLayout();  // "DxccMatrixMode_vo"

}  // namespace cluster
