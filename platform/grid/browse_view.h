// The grid as the browse view of data windows.
#pragma once

namespace grid {

// Makes every data window's browse view a grid over the window's server: a child of the window's
// frame filling it, one column per field. Call once at start, after the grid classes are
// registered.
void installBrowseView();

}  // namespace grid
