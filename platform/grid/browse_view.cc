#include "platform/grid/browse_view.h"

#include "platform/grid/grid.h"
#include "platform/gui/data_window.h"
#include "platform/gui/desktop.h"

namespace grid {
namespace {

// The id the browse view's grid has in its frame; layouts number their controls from 100 up.
constexpr int kBrowserId = 1;

}  // namespace

void installBrowseView() {
  gui::DataWindow::setBrowserFactory([](gui::DataWindow& form, gui::Window& frame) -> gui::Window* {
    auto browser = gui::create<Grid>(&frame, kBrowserId, frame.canvasArea());
    if (table::DbServer* server = form.server()) browser->use(*server);
    return browser.get();
  });
}

}  // namespace grid
