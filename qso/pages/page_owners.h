// The entry window and the shell a page of the QSO entry window lies in.
#pragma once

namespace gui {
class Window;
}

namespace qso {

// The entry window `page` belongs to; null when none.
gui::Window* entryWindowOf(gui::Window& page);
// The shell the entry window of `page` lies in; null when none is found.
gui::Window* shellOf(gui::Window& page);

}  // namespace qso
