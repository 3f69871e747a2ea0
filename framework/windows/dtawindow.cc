/*
 * Ties a data window's lifetime, activation and closability to the shell services of its owner,
 * looked up again for each event and skipped when the owner offers none. The constructor registers
 * the window, and destroy() or else the destructor removes it again. Activation and deactivation
 * set and clear the shell's current child. The inherited valid flag decides whether a close is
 * accepted, and setValid and menuInit mirror it into the Close items. Tab descriptions from an INI
 * section are turned into the row table that callers can also pass directly.
 */
#include "framework/windows/dtawindow.h"

#include "framework/inifile.h"
#include "framework/tokens.h"
#include "framework/window_helpers.h"
#include "framework/windows/shell_services.h"
#include "platform/gui/menus.h"
#include "platform/gui/shell_window.h"
#include "platform/xbase/numbers.h"
#include "platform/xbase/object_model.h"

namespace framework {

namespace {

// The Close item of a frame window's system menu, addressed by position.
constexpr int kCloseItemPosition = 6;

std::string trimmed(const std::string& s) {
  // Cuts blanks only, not tabs. For "  ab " the first index is 2 and the last 3, so 3 - 2 + 1 = 2
  // characters remain.
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

DTAWINDOW::DTAWINDOW(gui::Window* owner, const gui::LayoutSpec* layout, table::DbServer* server)
    : DTAABSTRACT(owner, layout, server) {
  if (ShellServices* shell = shellServicesOf(owner)) shell->REGISTERCHILD(*this);
}

DTAWINDOW::~DTAWINDOW() {
  // A window still alive here was never destroyed, so its owner still is and still holds it.
  if (!alive()) return;
  if (ShellServices* shell = shellServicesOf(owner())) shell->UNREGISTERCHILD(*this);
}

xbase::Symbol DTAWINDOW::className() const {
  static const xbase::Symbol name("DTAWINDOW");
  return name;
}

void DTAWINDOW::setValid(bool on) {
  DTAABSTRACT::setValid(on);
  // This window's own Close item is not touched here; menuInit sets it from valid().
  if (auto* shell = dynamic_cast<gui::ShellWindow*>(owner()))
    shell->systemMenu().enableAt(nullptr, kCloseItemPosition, on);
}

void DTAWINDOW::menuInit(gui::Menu& /*menu*/) {
  systemMenu().enableAt(nullptr, kCloseItemPosition, valid());
}

bool DTAWINDOW::queryClose() {
  // The refusal does not rely on the greyed menu item, so a close request arriving another way is
  // turned down too.
  if (!valid()) return false;
  hide();
  return true;
}

void DTAWINDOW::activated() {
  DTAABSTRACT::activated();
  if (gui::TabControl* tabs = tabControl()) {
    // Sub-forms in browse view are updated on each activation, but only those of the current page,
    // and only when that page is a data window.
    if (auto* page = dynamic_cast<gui::DataWindow*>(tabs->currentPage())) {
      for (gui::DataWindow* sub : page->subForms())
        if (sub->currentView() == View::kBrowse) sub->update();
    }
  }
  if (ShellServices* shell = shellServicesOf(owner())) shell->SETCHILD(this);
}

void DTAWINDOW::deactivated() {
  DTAABSTRACT::deactivated();
  if (ShellServices* shell = shellServicesOf(owner())) shell->SETCHILD(nullptr);
}

void DTAWINDOW::destroy() {
  if (!alive()) return;
  // Unregistering comes before the base destroy: once the window is no longer alive, the
  // destructor returns early and would not do it.
  if (ShellServices* shell = shellServicesOf(owner())) shell->UNREGISTERCHILD(*this);
  DTAABSTRACT::destroy();
}

void DTAWINDOW::CENTER() {
  gui::Size available;
  if (gui::Window* o = owner()) {
    available = o->canvasArea().size();
    if (available.width < size().width || available.height < size().height) {
      o->show(gui::SW_SHOWNORMAL);
      // Showing the owner normally can change its canvas, so the size is measured again.
      available = o->canvasArea().size();
    }
  } else {
    available = {GETSCREENX(), GETSCREENY()};
  }
  // A 400 x 300 window on an 800 x 600 canvas moves to (200, 150); one exactly 800 wide is not
  // moved at all, not even vertically.
  if (available.width > size().width && available.height > size().height) {
    setRect({(available.width - size().width) / 2, (available.height - size().height) / 2,
             size().width, size().height});
  }
}

void DTAWINDOW::NEWRECORD() {
  setNewRecord(true);
  switchControls();
  CLEARCONTROLS();
  UNLINKCONTROLS();
  std::vector<gui::Window*> all = controls();
  // Only the first control is considered; if it takes no input, the focus stays where it was.
  if (!all.empty() && all.front()->acceptsInput()) all.front()->setFocus();
}

void DTAWINDOW::XADDTABPAGES(gui::TabControl& tabs, const xbase::Array& table) {
  if (table.size() == 0) return;
  const xbase::Value& first = table.at(1);
  // A first row that is no array gives width 0, which switches images and tooltips off for the
  // whole table.
  const std::size_t width = first.isArray() ? first.asArray().size() : 0;
  for (std::size_t i = 1; i <= table.size(); ++i) {
    const xbase::Value& row = table.at(i);
    // A malformed row adds no tab but still counts as a row for startPage_.
    if (!row.isArray() || row.asArray().size() < 2 || !row.at(1).isSymbol()) continue;
    const xbase::Symbol name = row.at(1).asSymbol();
    const std::string caption = row.at(2).isString() ? row.at(2).asString() : std::string();
    tabs.appendTab(name, caption);
    const std::size_t n = row.asArray().size();
    // Both the first row and this row must reach the column: with a two-element first row, the
    // image in a later four-element row is ignored.
    if (width >= 3 && n >= 3 && row.at(3).isNumber())
      tabs.setTabImage(name, static_cast<int>(row.at(3).asNumber()));
    if (width >= 4 && n >= 4 && row.at(4).isString()) tabs.addTipText(name, row.at(4).asString());
  }
  if (startPage_ >= 1 && static_cast<std::size_t>(startPage_) <= table.size()) {
    const xbase::Value& row = table.at(static_cast<std::size_t>(startPage_));
    // Sent by name, so a tab control without a SELECTTAB method simply gets no start selection.
    if (row.isArray() && row.asArray().size() >= 1 && row.at(1).isSymbol())
      xbase::sendIfPresent(tabs, xbase::Symbol("SELECTTAB"), {row.at(1)});
  }
}

void DTAWINDOW::ADDTABPAGESINI(gui::TabControl& tabs, const std::string& file,
                               const std::string& section) {
  INIFILE ini(file);
  const std::uint32_t count = ini.getInt(section, "Laschen");
  xbase::Array table;
  for (std::uint32_t i = 1; i <= count; ++i) {
    const std::string entry = ini.getString(section, "Lasche" + std::to_string(i));
    const std::string image = trimmed(TOKEN(entry, 3));
    // Each row gets four elements, so XADDTABPAGES sets an image and a tooltip for each tab; an
    // entry without an image token gets image 0.
    table.add(xbase::Array{xbase::Symbol(trimmed(TOKEN(entry, 1))), trimmed(TOKEN(entry, 2)),
                           image.empty() ? 0.0 : xbase::VAL(image), trimmed(TOKEN(entry, 4))});
  }
  XADDTABPAGES(tabs, table);
}

gui::Window* DTAWINDOW::GETTOOLBARCONTROL(xbase::Symbol name) const {
  // Null entries are tolerated because toolbarControls() hands out the vector itself for changes.
  for (gui::Window* c : toolbar_)
    if (c && c->nameSymbol() == name) return c;
  return nullptr;
}

gui::TabControl* DTAWINDOW::tabControl() const {
  for (gui::Window* c : controls())
    if (auto* tabs = dynamic_cast<gui::TabControl*>(c)) return tabs;
  return nullptr;
}

}  // namespace framework
