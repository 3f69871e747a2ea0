// Work a window's first opening would do that can be done ahead while the program waits for its
// user after the start: files read into their caches, the fonts it draws with made ready by the
// desktop. The desktop runs one step at each idle pass of its outermost loop once its shell has
// shown, so that input waits at most for one step; the headless host runs none. A step must be
// short (a few milliseconds) and change nothing a user can see. GUI thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gui/gdi_objects.h"

namespace gui {

// Adds `step` under `name`, in place of a step of that name not yet run (a class registered
// again asks for the same work once).
void prepareWhenIdle(const std::string& name, std::function<void()> step);
// One step for each font: the host makes it ready (Host::prepareFont).
void prepareFontsWhenIdle(const std::vector<Font>& fonts);
// The host's side: the next step, in the order they were added, taken from the list; empty when
// none is left.
std::function<void()> takePreparation();

}  // namespace gui
