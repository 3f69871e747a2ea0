// The colours of the QSO entry fields as named globals: a brush of the background ("...H") and
// a COLOR object for the text ("...V") per state.
#pragma once

namespace settings {

// Replaces BRUSHFOCUSH/V, BRUSHNOFOCUSH/V, BRUSHNEWCALLH/V, BRUSHCLOCKH/V from the colour
// settings of VEL_DEFINITIONS and BRUSHDISABLEDH/V (grey 207 on black). When both selected
// colours are 0, the focus and no-focus pairs take the built-in set instead: yellow on black
// selected, blue on light cyan unselected.
void SETINPUTFIELDCOLORS();

}  // namespace settings
