// GRAPHWINDOW: the chart of one QSO statistic, as columns or as a pie, switched from its menu
// VELGRAPH and toolbar, printed through the window printing. Every expose paints the whole chart
// anew from DATA. Closing it tells the selection window that opened it (ENAOKPB, REMOVEGW).
// GUI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/chart/charts.h"
#include "platform/chart/gdatawindow.h"
#include "platform/gui/toolbar.h"

namespace awards::statistics {

// What a chart window calls back in the window that opened it.
class ChartOwner {
 public:
  virtual void ENAOKPB() = 0;
  virtual void REMOVEGW() = 0;

 protected:
  ~ChartOwner() = default;
};

// GRAPHWINDOW_VO: the chart window's layout: no controls, caption "QSO Graphic".
class GRAPHWINDOW_VO : public chart::GDataWindow {
 public:
  explicit GRAPHWINDOW_VO(gui::Window* owner);
  xbase::Symbol className() const override;
};

class GRAPHWINDOW : public GRAPHWINDOW_VO {
 public:
  // `type` names the drawing operation: DRAWCOLUMN or DRAWPIE. `owner` (may be null) must
  // outlive the window or end it first.
  GRAPHWINDOW(gui::Window* parent, std::vector<chart::Entry> data,
              xbase::Symbol type = xbase::Symbol("DRAWCOLUMN"), ChartOwner* owner = nullptr);
  xbase::Symbol className() const override;

  const std::vector<chart::Entry>& data() const { return data_; }
  void setData(std::vector<chart::Entry> data) { data_ = std::move(data); }
  xbase::Symbol graphType() const { return type_; }
  // Takes effect with the next expose.
  void setGraphType(xbase::Symbol type) { type_ = type; }

  void _VELGRAPHBAR();
  void _VELGRAPHPIE();
  void _VELGRAPHPRINT();
  // Paint through graphics(); nothing outside an expose.
  void DRAWCOLUMN();
  void DRAWPIE();
  // Into the middle of the owner's canvas, or of the screen without an owner; a window larger
  // than the area gets 0 in that direction.
  void CENTER();
  // A fixed text on the toolbar: text 2172, ": " and `text`.
  void CREATETOOLBARCONTROL(const std::string& text);

  // The opener is gone or ends the window itself: nothing is called back.
  void forgetOwner() { owner_ = nullptr; }

  gui::ToolBar* toolBar() const { return toolBar_.get(); }
  // The toolbar text made by CREATETOOLBARCONTROL; null before.
  gui::Window* toolBarText() const { return toolBarText_.get(); }

  void expose(gui::Canvas& canvas, gui::Rect area) override;
  void resized() override;
  bool queryClose() override;
  void destroy() override;

 private:
  int toolBarHeight() const;
  // ENAOKPB and REMOVEGW of the opener, once.
  void tellOwner();

  std::vector<chart::Entry> data_;
  xbase::Symbol type_;
  ChartOwner* owner_;  // not owned; cleared once told of the close
  std::shared_ptr<gui::ToolBar> toolBar_;
  std::shared_ptr<gui::Window> toolBarText_;
};

// Registers GRAPHWINDOW_VO, GRAPHWINDOW and VELGRAPH by name.
void registerGraphWindowClasses();

}  // namespace awards::statistics
