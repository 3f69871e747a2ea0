// The keyboard state the model keeps for GetKeyState: which keys are held down and the toggle
// state of Insert, Caps Lock and the like. The back end or the test driver sets it as keys go
// down and up. GUI thread.
#pragma once

#include <cstdint>

namespace gui {

// KEY_DOWN_BIT (0x8000) set while `vk` is held down; bit 0 the key's toggle state.
std::uint16_t getKeyState(int vk);
bool isKeyDown(int vk);

// Records `vk` going down (toggling its state) or up.
void setKeyDown(int vk, bool down);
// Shift, Control and Alt held as the desktop reports them. Their releases may reach another
// window (a menu, another program), so the back end takes their state from every input event.
void setModifiersDown(bool shift, bool control, bool alt);
// Every key up, toggle states kept: the keyboard went elsewhere and its releases will not come.
void releaseKeys();
// Every key up and untoggled.
void resetKeyboard();

}  // namespace gui
