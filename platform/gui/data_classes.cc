#include "platform/gui/data_classes.h"

#include "platform/gui/data_dialog.h"
#include "platform/gui/data_window.h"
#include "platform/gui/desktop.h"
#include "platform/gui/hyperlabel.h"
#include "platform/xbase/class_registry.h"

namespace gui {

namespace {

xbase::Array windowArray(const std::vector<Window*>& windows) {
  xbase::Array list;
  for (Window* w : windows) list.add(w->value());
  return list;
}

const LayoutSpec* layoutNamed(const xbase::Value& name) {
  if (name.isSymbol()) return findLayout(name.asSymbol().name());
  return name.isString() ? findLayout(name.asString()) : nullptr;
}

}  // namespace

void registerDataClasses() {
  using xbase::defineClass;
  using xbase::Symbol;
  using xbase::Value;
  registerHyperLabelClass();
  defineClass<DataWindow>("DATAWINDOW")
      .inherits("WINDOW")
      .factory([](Window* owner, Value layout, int id, table::DbServer* server) {
        auto w = create<DataWindow>(owner, layoutNamed(layout), server);
        w->setControlId(id);
        return w.get();
      })
      .method("USE", [](DataWindow& w, table::DbServer* s) { return s && w.use(*s); })
      .method("__UNLINK", [](DataWindow& w) { w.unlink(); })
      .method("NOTIFY", [](DataWindow& w, int code, Value d) { w.notify(code, d); })
      .method("UPDATE", &DataWindow::update)
      .method("COMMIT", &DataWindow::commit)
      .method("GOTOP", &DataWindow::goTop)
      .method("GOBOTTOM", &DataWindow::goBottom)
      .method("SKIPNEXT", &DataWindow::skipNext)
      .method("SKIPPREVIOUS", &DataWindow::skipPrevious)
      .method("DELETE", &DataWindow::deleteRecord)
      .method("VIEWFORM", [](DataWindow& w) { return w.viewAs(DataWindow::View::kForm); })
      .method("VIEWTABLE", [](DataWindow& w) { return w.viewAs(DataWindow::View::kBrowse); })
      .access("SERVER", &DataWindow::server)
      .access("CONTROLS", [](DataWindow& w) { return windowArray(w.controls()); })
      .access("SUBFORMS",
              [](DataWindow& w) {
                std::vector<Window*> subs;
                for (DataWindow* s : w.subForms()) subs.push_back(s);
                return windowArray(subs);
              })
      .access("SURFACE", [](DataWindow& w) { return static_cast<Window*>(&w.surface()); })
      .access("FORMFRAME", [](DataWindow& w) { return &w.frame(); })
      .access("BROWSER", &DataWindow::browser)
      .access(
          "CURRENTVIEW",
          [](DataWindow& w) {
            return Symbol(w.currentView() == DataWindow::View::kForm ? "FORMVIEW" : "BROWSEVIEW");
          })
      .access("CURRENTCONTROL", &DataWindow::currentControl)
      .assign("CURRENTCONTROL", &DataWindow::setCurrentControl);
  defineClass<DataDialog>("DATADIALOG")
      .inherits("DIALOGWINDOW")
      .factory([](Window* owner, Value layout, table::DbServer* server, Value modal) {
        return create<DataDialog>(owner, layoutNamed(layout), server,
                                  modal.isNil() || modal.asLogic())
            .get();
      })
      .method("USE", [](DataDialog& w, table::DbServer* s) { return s && w.use(*s); })
      .method("__UNLINK", [](DataDialog& w) { w.unlink(); })
      .method("NOTIFY", [](DataDialog& w, int code, Value d) { w.notify(code, d); })
      .method("COMMIT", &DataDialog::commit)
      .access("SERVER", &DataDialog::server)
      .access("CONTROLS", [](DataDialog& w) { return windowArray(w.controls()); });
}

}  // namespace gui
