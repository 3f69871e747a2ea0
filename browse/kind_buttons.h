// The kind buttons of the matrix windows: one hover button per kind of reference, the chosen one
// marked red on yellow. GUI thread only.
#pragma once

#include <span>

namespace framework {
class HOVERBUTTON;
}

namespace browse {

// Gives every button of `buttons` (null entries are skipped) its normal colours: black text,
// blue under the mouse, the button-face background. Then marks `chosen` (null for none) with red
// text, also under the mouse, on yellow and repaints it.
void markKindButton(std::span<framework::HOVERBUTTON* const> buttons,
                    framework::HOVERBUTTON* chosen);

}  // namespace browse
