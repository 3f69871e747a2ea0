// The layouts of the two QSL windows and of their grid pages: the incoming-QSL window
// (QSL_EINGANG_VO: the tab control, the two card-state radio groups, the callbook buttons and the
// card-picture button), the outgoing-QSL window (QSL_SELECTALL_VO: the tab control and the
// callbook buttons) and the grid pages (one editable grid each). Tables only.
#pragma once

#include "platform/gui/layout.h"

namespace qsl {

const gui::LayoutSpec& qslEingangLayout();
const gui::LayoutSpec& qslSelectAllLayout();
const gui::LayoutSpec& qslEingangBrowseLayout();
const gui::LayoutSpec& qslSelectAllBrowseLayout();

// Registers the four layouts by their resource names.
void registerQslWindowLayouts();

}  // namespace qsl
