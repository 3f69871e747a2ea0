// The handling that replaces the form surface's (__FORMDIALOGWINDOW) own DISPATCH in every form
// window: hover buttons on the surface paint themselves, and Esc reaches the form window.
#pragma once

#include "platform/gui/data_window.h"

namespace framework {

// __FORMDIALOGWINDOW:DISPATCH. `base` is the surface's own handling, which hands the controls'
// messages to the form window.
std::int64_t FORMDIALOGWINDOW_DISPATCH(gui::FormSurface& surface, const gui::Message& m,
                                       const gui::FormSurface::BaseDispatch& base);

// Makes it the handling of every form surface.
void replaceFormSurfaceDispatch();

}  // namespace framework
