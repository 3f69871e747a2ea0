/*
 * Finds the text for a tooltip request. The window that holds the tool is looked up first: a tool
 * bar or tab control answers from its own tips, and a tool-bar command is also described in the
 * window's status line. When that gives no text, the id is taken as a control's id or handle, and
 * the control is asked for its property or layout tooltip and then for its hyperlabel.
 */
#include "framework/windows/tooltips.h"

#include "platform/gui/data_dialog.h"
#include "platform/gui/data_window.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/menus.h"
#include "platform/gui/tabcontrol.h"
#include "platform/gui/toolbar.h"
#include "platform/xbase/object_model.h"

namespace framework {

namespace {

using xbase::Symbol;

// The layout that made `control`, when its owner keeps one; null otherwise.
const gui::Layout* layoutOf(const gui::Window& control) {
  gui::Window* owner = control.owner();
  // Controls of a form can be owned by its surface, so one step further leads to the form that
  // keeps the layout. A surface without a form leaves a null owner, both casts below fail and the
  // result is null.
  if (auto* surface = dynamic_cast<gui::FormSurface*>(owner))
    owner = surface->form() ? static_cast<gui::Window*>(surface->form()) : nullptr;
  if (auto* form = dynamic_cast<gui::DataWindow*>(owner)) return &form->layout();
  if (auto* dialog = dynamic_cast<gui::DataDialog*>(owner)) return &dialog->layout();
  return nullptr;
}

// The child of `root` with the control id, depth first; null when none.
gui::Window* childWithId(gui::Window& root, int id) {
  for (gui::Window* w : root.ownedWindows()) {
    // An owned window that isn't a child is left out together with everything below it.
    if (!w->isChild()) continue;
    // A window is compared before its own children, so with duplicate ids the first one met in
    // this order wins.
    if (w->controlId() == id) return w;
    if (gui::Window* found = childWithId(*w, id)) return found;
  }
  return nullptr;
}

void showCommandDescription(gui::Window& window, int command) {
  const Symbol method("STATUSMESSAGE");
  // Without a menu there is no description to find, and without the method nobody to take it; both
  // cases end quietly.
  if (!window.menu() || !xbase::hasMethod(window, method)) return;
  const gui::MenuItem* item = window.menu()->findId(command);
  if (!item) return;
  auto label = std::make_shared<gui::HyperLabel>(item->event(), item->caption(), item->description);
  xbase::send(window, method, {xbase::Value(std::static_pointer_cast<xbase::Object>(label))});
}

}  // namespace

std::string controlTip(gui::Window& control) {
  std::string text;
  // The property takes precedence over the layout: a control that has TOOLTIPTEXT never gets the
  // layout's tooltip, even when the property is empty or not a string. It can still fall back on
  // its hyperlabel.
  if (xbase::hasAccess(control, Symbol("TOOLTIPTEXT"))) {
    const xbase::Value v = xbase::get(control, Symbol("TOOLTIPTEXT"));
    if (v.isString()) text = v.asString();
  } else if (const gui::Layout* layout = layoutOf(control)) {
    if (const gui::Layout::Entry* entry = layout->entry(control)) text = entry->tooltip;
  }
  if (!text.empty()) return text;
  const Symbol useLabel("USEHLFORTOOLTIP");
  if (xbase::hasAccess(control, useLabel)) {
    const xbase::Value on = xbase::get(control, useLabel);
    // The type is tested before asLogic(), so a value that isn't a logic counts as off.
    if (on.isLogic() && on.asLogic() && control.hyperLabel())
      return control.hyperLabel()->description();
  }
  return {};
}

std::string PROCESSTOOLTIP(gui::Window& window, const ToolTipRequest& request) {
  std::string text;
  gui::Window* tool = gui::findWindow(request.tool);
  if (auto* bar = dynamic_cast<gui::ToolBar*>(tool)) {
    text = bar->tipText(int(request.idFrom));
    // Runs even when the button has no tip, so the status line is still informed.
    showCommandDescription(window, int(request.idFrom));
  } else if (auto* tabs = dynamic_cast<gui::TabControl*>(tool)) {
    text = tabs->tipText(tabs->tabName(int(request.idFrom)));
  }
  if (!text.empty()) return text;
  // Also reached when a tool bar or tab control gave no text. Its id is then tried as a control
  // id: tab index 5 without a tab looks for a control with id 5.
  gui::Window* control = request.idIsHandle ? gui::findWindow(gui::Handle(request.idFrom))
                                            : childWithId(window, int(request.idFrom));
  return control ? controlTip(*control) : std::string();
}

}  // namespace framework
