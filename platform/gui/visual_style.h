// The switch between the desktop's own look and the plain one (the themes switch of the
// configuration). The model records the choice; the installed host applies it at once (the Qt
// back end: on, the style Qt chose for the desktop; off, Qt's "Fusion"). GUI thread only.
#pragma once

namespace gui {

// On: the desktop's own look. Off: the plain look.
void setVisualThemes(bool on);
// The last choice; true before any.
bool visualThemes();

}  // namespace gui
