// The band list boxes of the statistics windows: item 0 is "ALL", standing for every band of the
// list.
#pragma once

#include <vector>

namespace gui {
class ListBox;
}

namespace awards::statistics {

// The selection rule after a click: a band clears "ALL", and with nothing selected "ALL" comes
// back.
void applyBandClick(gui::ListBox& list);
// The items (from 1) of the bands a run uses; "ALL" selected stands for every band.
std::vector<int> chosenBandItems(const gui::ListBox& list);

}  // namespace awards::statistics
