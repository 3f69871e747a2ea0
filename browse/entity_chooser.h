// The modeless choosers of one entity of a special-prefix group that a long run shows while it
// waits: a grid of the group's entities (a read-only view of the special-prefix table) below the
// QSO in question. F12 or a double click hands the entity under the cursor (CQ zone, continent,
// ITU zone, DXCC, WAE, untrimmed) to the window that asked, through its method of the answer's
// name; then the chooser hides, emptied, for the next question. It has no Close in its frame:
// the asking window's Cancel ends a wait. The import and the log refresh each have one, by their
// own class and layout names. GUI thread only.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "framework/grid/brwbbrowser.h"
#include "framework/windows/dtawindow.h"
#include "platform/gui/control_rows.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/symbol.h"

namespace data {
class LA1_ADDDXCC;
}

namespace browse {

// The chooser's nine controls: the grid `gridName` (id 100), then the labels and value fields of
// the callsign, QTH, remarks and date (ids 101-108). The callsign's value takes `callFont`, the
// other three `valueFont`.
constexpr std::array<gui::ControlSpec, 9> entityChooserControls(std::string_view gridName,
                                                                gui::FontSpec callFont,
                                                                gui::FontSpec valueFont) {
  using namespace gui::control_rows;
  const auto value = [](std::string_view name, int id, gui::Rect dlu, gui::FontSpec font) {
    return control("VXFIXEDTEXT", name, id, dlu, 0, "",
                   {.style = gui::SS_LEFT | gui::SS_SUNKEN,
                    .font = font,
                    .textColor = gui::RGB(0, 0, 0).value,
                    .background = gui::RGB(255, 255, 255).value});
  };
  return {
      control("BRWBBROWSER", gridName, 100, {0, 49, 385, 103}, 0, "", {.style = gui::WS_TABSTOP}),
      control("VXFIXEDTEXT", "CALLSIGNFT", 101, {6, 6, 40, 12}, 0, "Callsign",
              {.style = gui::SS_LEFT}),
      value("CALLSIGNVAR", 102, {46, 6, 107, 11}, callFont),
      control("VXFIXEDTEXT", "QTHFT", 103, {6, 18, 40, 12}, 0, "QTH", {.style = gui::SS_LEFT}),
      value("QTHVAR", 104, {46, 18, 227, 12}, valueFont),
      control("VXFIXEDTEXT", "REMARKSFT", 105, {6, 30, 40, 13}, 0, "Remarks",
              {.style = gui::SS_LEFT}),
      value("REMARKSVAR", 106, {46, 30, 227, 12}, valueFont),
      control("VXFIXEDTEXT", "DATEFT", 107, {166, 6, 40, 11}, 0, "QSO Date",
              {.style = gui::SS_LEFT}),
      value("DATEVAR", 108, {206, 6, 67, 11}, valueFont),
  };
}

class EntityChooser : public framework::DTAWINDOW {
 public:
  // Without a `server` it works on its own view of the special-prefix table. `layout` holds
  // the controls above; `layoutClass` names the layout class (hyperlabel); `answer` is the
  // method of the asking window that receives the choice.
  EntityChooser(gui::Window* owner, const gui::LayoutSpec& layout, table::DbServer* server,
                std::string_view layoutClass, xbase::Symbol answer);
  ~EntityChooser() override;

  gui::Window* control(std::string_view name) const {
    return layout().control(xbase::Symbol(name));
  }
  framework::BRWBBROWSER* grid() const;

  // The window that receives the answer; an answer without one, or after it is gone, only
  // hides the chooser.
  void setAsker(gui::Window& asker) { asker_ = asker.weak_from_this(); }

  // Only the entities of group `key` (WPR), from the first; "#" shows none.
  void SET_SCOPE(const std::string& key);
  void SETINFOTEXT(const std::string& call, const std::string& date, const std::string& qth,
                   const std::string& remarks);
  // The answer, then scope "#", empty texts, hidden. Nothing while the group is empty.
  void ONPF12ORENTER();
  void CELLDOUBLECLICK() { ONPF12ORENTER(); }
  void destroy() override;

 protected:
  // The behaviour's part of construction: a fixed frame without Close, and the entity columns.
  void makeChooser();

 private:
  std::shared_ptr<data::LA1_ADDDXCC> ownList_;
  std::weak_ptr<gui::Window> asker_;
  xbase::Symbol answer_;
};

// Registers the chooser methods (SET_SCOPE, SETINFOTEXT, ONPF12ORENTER, CELLDOUBLECLICK, DESTROY)
// on the behaviour class T, an EntityChooser.
template <class T>
void defineChooserMethods(xbase::ClassDef<T>& def) {
  def.method("SET_SCOPE", [](T& w, std::string key) { w.SET_SCOPE(key); })
      .method("SETINFOTEXT", [](T& w, std::string call, std::string date, std::string qth,
                                std::string remarks) { w.SETINFOTEXT(call, date, qth, remarks); })
      .method("ONPF12ORENTER", [](T& w) { w.ONPF12ORENTER(); })
      .method("CELLDOUBLECLICK", [](T& w, xbase::Value) { w.CELLDOUBLECLICK(); })
      .method("DESTROY", [](T& w) { w.destroy(); });
}

}  // namespace browse
