#include "awards/statistics/graphwindow.h"

#include <algorithm>

#include "awards/statistics/velgraph_menu.h"
#include "framework/icons.h"
#include "framework/window_helpers.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/desktop.h"
#include "platform/gui/fixed_text.h"
#include "platform/gui/gdi_objects.h"
#include "platform/gui/hyperlabel.h"
#include "platform/gui/layout_registry.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/object_model.h"

namespace awards::statistics {
namespace {

constexpr gui::LayoutSpec kLayout{.name = "GraphWindow_vo",
                                  .dlu = {65, 60},
                                  .caption = "QSO Graphic",
                                  .font = {.face = "MS Shell Dlg", .points = 8}};

const gui::ListedLayouts kListedGraphwindow{&kLayout};

}  // namespace

GRAPHWINDOW_VO::GRAPHWINDOW_VO(gui::Window* owner) : chart::GDataWindow(owner, &kLayout) {
  setCaption("QSO Graphic");
  setHyperLabel(std::make_shared<gui::HyperLabel>(xbase::Symbol("GRAPHWINDOW_VO"), caption()));
  setIcon(framework::VELAICON());
}

xbase::Symbol GRAPHWINDOW_VO::className() const {
  static const xbase::Symbol name("GRAPHWINDOW_VO");
  return name;
}

GRAPHWINDOW::GRAPHWINDOW(gui::Window* parent, std::vector<chart::Entry> data, xbase::Symbol type,
                         ChartOwner* owner)
    : GRAPHWINDOW_VO(parent), data_(std::move(data)), type_(type), owner_(owner) {
  toolBar_ = browse::USEWINDOWMENU(*this, std::make_shared<VELGRAPH>());
}

xbase::Symbol GRAPHWINDOW::className() const {
  static const xbase::Symbol name("GRAPHWINDOW");
  return name;
}

void GRAPHWINDOW::_VELGRAPHBAR() {
  type_ = xbase::Symbol("DRAWCOLUMN");
  paintNew();
}

void GRAPHWINDOW::_VELGRAPHPIE() {
  type_ = xbase::Symbol("DRAWPIE");
  paintNew();
}

void GRAPHWINDOW::_VELGRAPHPRINT() {
  gui::printWindow(*this);
}

int GRAPHWINDOW::toolBarHeight() const {
  return toolBar_ && toolBar_->alive() ? toolBar_->size().height : 0;
}

void GRAPHWINDOW::DRAWCOLUMN() {
  if (chart::Graphics* g = graphics()) chart::columnChart(*g, data_, toolBarHeight());
}

void GRAPHWINDOW::DRAWPIE() {
  if (chart::Graphics* g = graphics()) chart::pieChart(*g, data_, toolBarHeight());
}

void GRAPHWINDOW::expose(gui::Canvas& canvas, gui::Rect area) {
  GRAPHWINDOW_VO::expose(canvas, area);
  if (graphics()) xbase::sendIfPresent(*this, type_);
}

void GRAPHWINDOW::resized() {
  if (toolBar_ && toolBar_->alive())
    toolBar_->setRect({0, 0, canvasArea().width, gui::ToolBar::kHeight});
  GRAPHWINDOW_VO::resized();
}

void GRAPHWINDOW::CENTER() {
  gui::Size area{framework::GETSCREENX(), framework::GETSCREENY()};
  if (gui::Window* o = owner()) {
    area = o->canvasArea().size();
    if (area.width < frameSize().width || area.height < frameSize().height) {
      o->show(gui::SW_SHOWNORMAL);
      area = o->frameSize();
    }
  }
  // A window larger than the area keeps its top-left corner reachable.
  const gui::Size own = frameSize();
  const int left = std::max(0, (area.width - own.width) / 2);
  const int top = std::max(0, (area.height - own.height) / 2);
  setRect({left + (rect().left - frameRect().left), top + (rect().top - frameRect().top),
           size().width, size().height});
}

void GRAPHWINDOW::CREATETOOLBARCONTROL(const std::string& text) {
  if (!toolBar_ || !toolBar_->alive()) return;
  // The numeric report shares text 2172 ("Bands"), so the separator is added here.
  const std::string caption = lang::text(2172) + ": " + text;
  const int width = gui::measureText(gui::Font(), caption).width;
  toolBarText_ = gui::create<gui::FixedText>(toolBar_.get(), -1, caption);
  toolBarText_->setRect({150, 0, width, 21});
  toolBarText_->show(gui::SW_SHOWNORMAL);
}

void GRAPHWINDOW::tellOwner() {
  // REMOVEGW drops the opener's reference to this window while it is still running.
  const std::shared_ptr<gui::Window> keep = weak_from_this().lock();
  if (ChartOwner* o = std::exchange(owner_, nullptr)) {
    o->ENAOKPB();
    o->REMOVEGW();
  }
}

bool GRAPHWINDOW::queryClose() {
  tellOwner();
  return true;
}

void GRAPHWINDOW::destroy() {
  // Also when ended without being asked (the program closing): Start must not stay grey.
  tellOwner();
  GRAPHWINDOW_VO::destroy();
}

void registerGraphWindowClasses() {
  xbase::defineClass<GRAPHWINDOW_VO>("GRAPHWINDOW_VO").inherits("GDATAWINDOW");
  using W = GRAPHWINDOW;
  xbase::defineClass<W>("GRAPHWINDOW")
      .inherits("GRAPHWINDOW_VO")
      .method("_VELGRAPHBAR", &W::_VELGRAPHBAR)
      .method("_VELGRAPHPIE", &W::_VELGRAPHPIE)
      .method("_VELGRAPHPRINT", &W::_VELGRAPHPRINT)
      .method("DRAWCOLUMN", &W::DRAWCOLUMN)
      .method("DRAWPIE", &W::DRAWPIE)
      .method("CENTER", &W::CENTER)
      .method("CREATETOOLBARCONTROL",
              [](W& w, xbase::Value text) { w.CREATETOOLBARCONTROL(text.asString()); })
      .access("GRAPHTYPE", [](W& w) { return xbase::Value(w.graphType()); })
      .assign("GRAPHTYPE", [](W& w, xbase::Value v) { w.setGraphType(v.asSymbol()); })
      .assign("DATA",
              [](W& w, xbase::Value rows) {
                // Entries {value, label}; anything else leaves no entries.
                std::vector<chart::Entry> data;
                if (rows.isArray())
                  for (const xbase::Value& row : rows.asArray().items())
                    if (row.isArray() && row.asArray().size() >= 2)
                      data.push_back(
                          {row.asArray().at(2).isString() ? row.asArray().at(2).asString()
                                                          : std::string(),
                           row.asArray().at(1).isNumber() ? row.asArray().at(1).asNumber() : 0.0});
                w.setData(std::move(data));
              })
      .access("DATA", [](W& w) {
        xbase::Array rows;
        for (const chart::Entry& e : w.data())
          rows.add(xbase::Value(xbase::Array{xbase::Value(e.value), xbase::Value(e.label)}));
        return xbase::Value(rows);
      });
  xbase::defineClass<VELGRAPH>("VELGRAPH").inherits("MENU").constructor<>();
}

}  // namespace awards::statistics
