// DTAWINDOW: the data window of the shell's children. On DTAABSTRACT it adds the shell's child
// registry (registered while it lives, the shell's current child while active), the Close items
// greyed while the window may not be closed, hiding at once when a close is accepted, centring,
// the start of the new-record cycle, and tab pages added from a table or an INI section and
// created on their first selection. GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "framework/windows/dtaabstract.h"
#include "platform/gui/tabcontrol.h"

namespace framework {

class DTAWINDOW : public DTAABSTRACT {
 public:
  // Registers with the owner's shell services when the owner offers them.
  DTAWINDOW(gui::Window* owner, const gui::LayoutSpec* layout = nullptr,
            table::DbServer* server = nullptr);
  // Unregisters a window that ends without destroy(): one whose own constructor failed (its
  // tables could not be opened) after this one registered it.
  ~DTAWINDOW() override;
  xbase::Symbol className() const override;

  // VALID write: also greys (FALSE) or enables the Close item of a shell owner's system menu.
  void setValid(bool on) override;

  // Centres the window on its owner's canvas area (restoring a minimised or maximised owner
  // that is too small first), or on the screen without an owner; a window that does not fit
  // strictly stays where it is.
  void CENTER();

  // SETNONRESIZE: without a maximise box the frame becomes fixed-size; with one it keeps its
  // sizing border, so that the box can still maximise it.
  void SETNONRESIZE(bool maximizeBox = false) { setFrameStyle(maximizeBox, maximizeBox); }

  // Opens the new-record cycle: the controls are cleared and detached, the focus goes to the
  // first control.
  void NEWRECORD();

  // The 1-based row of the page table whose tab XADDTABPAGES selects (1 unless changed).
  int startPage() const { return startPage_; }
  void setStartPage(int row) { startPage_ = row; }
  // Adds one tab per row {name, caption, [image], [tooltip]} (the first row's length says which
  // elements count), then selects the start page's tab. Pages are made on first selection.
  void XADDTABPAGES(gui::TabControl& tabs, const xbase::Array& table);
  // The page table from section `section` of INI file `file`: "Laschen" = n, "Lasche1" ..
  // "Lasche<n>" = name, caption, image, tooltip.
  void ADDTABPAGESINI(gui::TabControl& tabs, const std::string& file, const std::string& section);

  // The toolbar controls a subclass registers, found by name; the registered controls.
  gui::Window* GETTOOLBARCONTROL(xbase::Symbol name) const;
  std::vector<gui::Window*>& toolbarControls() { return toolbar_; }
  void REGISTERCONTROL(gui::Window* control) { registered_.push_back(control); }
  const std::vector<gui::Window*>& registeredControls() const { return registered_; }

  // The window's tab control: the first one among its controls; null when none.
  virtual gui::TabControl* tabControl() const;

  // --- Events ---
  bool queryClose() override;
  void menuInit(gui::Menu& menu) override;
  void activated() override;
  void deactivated() override;
  void destroy() override;

 private:
  int startPage_ = 1;
  std::vector<gui::Window*> toolbar_;
  std::vector<gui::Window*> registered_;
};

}  // namespace framework
