/*
 * Runs a window whose grid stands on a log server of its own and narrows that server with a scope
 * on one index order. The constructor opens the log, sets the order and builds the grid on it;
 * SETSCOPE then moves the scope and refreshes the grid each time another call is wanted. Both ways
 * of ending the window lead to closing, which stores the settings and closes the log a single
 * time. The registration at the end makes the window and three of its methods reachable by name.
 */
#include "cluster/worked_calls.h"

#include <array>

#include "browse/grid_colour_command.h"
#include "browse/shell_child.h"
#include "browse/window_menus.h"
#include "cluster/layouts/spot_list_layouts.h"
#include "cluster/spot_list.h"
#include "data/log_file.h"
#include "data/log_location.h"
#include "framework/menu_helpers.h"
#include "platform/gui/buttons.h"
#include "platform/gui/desktop.h"
#include "platform/gui/messages.h"
#include "platform/gui/toolbar.h"
#include "platform/table/notifications.h"
#include "platform/xbase/class_registry.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"
#include "platform/xbase/strings.h"
#include "radio/bands.h"
#include "radio/spot_line.h"
#include "settings/settings.h"
#include "settings/settings_packet.h"
#include "settings/window_pos.h"

namespace cluster {
namespace {

using xbase::Symbol;
using xbase::Value;

constexpr std::string_view kSection = "BrowserPktPWC";
constexpr int kSaveQuestionTitle = 2290;
constexpr int kColourDialogFreeze = 3;

}  // namespace

// The fixed widths make the two parts fit together as an index key: the band must start at column
// 11. With base call "DL1ABC" and band number 20 the result is "DL1ABC    " and " 20".
WorkedCallScope workedCallScope(std::string_view spotCall, std::string_view spotQrg) {
  const radio::SplitCall split = radio::SEPCALL(spotCall);
  return {xbase::PADR(split.base, 10), xbase::STR(radio::velBands().GETBAND(spotQrg), 3, 0)};
}

PKTWORKEDCALLUPDATE::PKTWORKEDCALLUPDATE(gui::Window* owner)
    : DTAWINDOW(owner, &pktWorkedCallUpdateLayout()),
      grid_(
          *this, [this] { return grid(); }, kSection, kSaveQuestionTitle) {
  setCaption(layout().caption());
  toolBar_ = browse::USEWINDOWMENU(*this, std::make_shared<browse::QSO_UPDATE_MENU>());
  // The window grows by the tool bar's height before the minimum size is taken, so the minimum
  // includes the bar.
  setSize({size().width, size().height + gui::ToolBar::kHeight});
  setMinSize(size());
  if (menu()) {
    const std::array<Symbol, 4> grey{Symbol("TAB1"), Symbol("TAB2"), Symbol("_VIEW"),
                                     Symbol("DATENSATZSUCHE")};
    framework::MENUENABLEALL(menu().get(), false, grey);
  }
  if (gui::CheckBox* check = bandCheck())
    check->setValue(Value(settings::definitions().DEF_PRPWCBAND));
  // The grid only shows the log: nothing in this window may change a QSO.
  log_ = std::make_unique<data::LOG_FILE>(Value(true));
  // SETSCOPE builds its keys for this order; under another one they would not match the log's
  // entries.
  log_->setOrder(Value(std::string("log12")), data::logIndexPath());
  log_->goTop();
  grid_.buildGrid(*log_, "BBROWSERMENU");
  if (framework::BRWBBROWSER* g = grid()) g->editable = false;
  resized();
}

PKTWORKEDCALLUPDATE::~PKTWORKEDCALLUPDATE() = default;

Symbol PKTWORKEDCALLUPDATE::className() const {
  static const Symbol name("PKTWORKEDCALLUPDATE");
  return name;
}

framework::BRWBBROWSER* PKTWORKEDCALLUPDATE::grid() const {
  // The cast gives null when the layout has no such control or one of another class, so callers
  // test the result.
  return dynamic_cast<framework::BRWBBROWSER*>(layout().control(Symbol("WKDCALLUPDATEBROWSER")));
}

gui::CheckBox* PKTWORKEDCALLUPDATE::bandCheck() const {
  return dynamic_cast<gui::CheckBox*>(layout().control(Symbol("BAND_CB")));
}

void PKTWORKEDCALLUPDATE::resized() {
  DTAWINDOW::resized();
  if (toolBar_) browse::placeBelowToolBar(*this, *toolBar_);
}

void PKTWORKEDCALLUPDATE::SETSCOPE(const std::string& call, const std::string& band) {
  if (!log_) return;
  const gui::CheckBox* check = bandCheck();
  // The same key is both ends of the scope. The ten-character call alone covers that call on every
  // band, while "DL1ABC     20" covers band 20 only.
  const Value scope(check && check->checked() ? call + band : call);
  // Notifications are held back while scope and position change; a single file change is announced
  // once both are settled.
  log_->suspendNotification();
  log_->setScope(scope, scope);
  const std::uint64_t count = log_->orderKeyCount();
  log_->goTop();
  setCaption("Packet Radio - Worked Callsigns: " + std::to_string(count));
  log_->resetNotification();
  log_->notify(table::kNotifyFileChange);
  if (framework::BRWBBROWSER* g = grid()) g->refresh();
}

void PKTWORKEDCALLUPDATE::SAVEBROWSERSETTINGS() {
  grid_.SAVEBROWSERSETTINGS();
}

void PKTWORKEDCALLUPDATE::_BROWSERCOLOR() {
  browse::showGridColourDialog(*this, kSection, *this, kColourDialogFreeze, false);
}

std::int64_t PKTWORKEDCALLUPDATE::dispatch(const gui::Message& m) {
  // A repaint hands the focus to the grid only when no other window holds it: the window must
  // not take it from the QSO entry window the operator types in.
  if (m.msg == gui::WM_PAINT) {
    const gui::Window* focus = gui::focusWindow();
    if (framework::BRWBBROWSER* g = grid(); g && (!focus || focus == this)) g->setFocus();
  }
  return DTAWINDOW::dispatch(m);
}

void PKTWORKEDCALLUPDATE::closing() {
  // The flag is set before the work starts, so close after queryClose neither asks about the
  // columns again nor stores anything twice.
  if (closed_) return;
  closed_ = true;
  if (const gui::CheckBox* check = bandCheck()) {
    settings::definitions().DEF_PRPWCBAND = check->checked();
    settings::PUTINIPACKET();
  }
  // Nothing is called when no spot list is found under the owner.
  if (auto* list = dynamic_cast<PKTNEWDXCC*>(browse::shellChild(owner(), Symbol("PKTNEWDXCC"))))
    list->DELPWC();
  // This comes before the log is closed, because the grid still stands on that server.
  SAVEBROWSERSETTINGS();
  if (log_) log_->close();
  settings::SAVEWINCOORD(*this, "PacketWorkedCall");
}

bool PKTWORKEDCALLUPDATE::queryClose() {
  // The base class is called for its own steps, but its answer is dropped: the window cannot
  // refuse to close.
  closing();
  DTAWINDOW::queryClose();
  return true;
}

// Also when the closing spot list ends the window without asking.
void PKTWORKEDCALLUPDATE::close() {
  if (alive()) closing();
  DTAWINDOW::close();
}

void registerWorkedCallClasses() {
  using T = PKTWORKEDCALLUPDATE;
  // A caller by name may pass any kind of value; whatever is not a string counts as an empty text.
  auto text = [](const Value& v) { return v.isString() ? v.asString() : std::string(); };
  xbase::defineClass<T>("PKTWORKEDCALLUPDATE")
      .inherits("DTAWINDOW")
      .factory([](gui::Window* owner) { return gui::create<T>(owner).get(); })
      .method("SETSCOPE",
              [text](T& w, Value call, Value band) { w.SETSCOPE(text(call), text(band)); })
      .method("SAVEBROWSERSETTINGS", &T::SAVEBROWSERSETTINGS)
      .method("_BROWSERCOLOR", &T::_BROWSERCOLOR);
}

}  // namespace cluster
