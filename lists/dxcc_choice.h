// The DXCC choice of the special-callsign editor: BDXCCEDIT, the combo edit of the DXCC cells,
// opens DLGDXCCCHOICE, a modal list of the DXCC entity list LADXCC.DBF (DXCC and LAND), standing
// on the entity the cell holds. A double click writes the entity into the cell (unless the cell
// is read-only) and closes the list. GUI thread only.
#pragma once

#include <memory>
#include <string>

#include "framework/grid/brwbbrowser.h"
#include "platform/grid/edit_control.h"
#include "platform/gui/data_dialog.h"

namespace table {
class DbServer;
}

namespace lists {

class DLGDXCCCHOICE : public gui::DataDialog {
 public:
  // `edit` is the cell's edit control; it outlives the dialog.
  DLGDXCCCHOICE(gui::Window* owner, grid::EditControl* edit);
  ~DLGDXCCCHOICE() override;
  xbase::Symbol className() const override;

  framework::BRWBBROWSER* grid() const;
  // The DXCC of the current record; "" when the list stands on no entity.
  std::string VALUE() const;
  // Goes to the first entity whose DXCC is `text` (any case, compared as a value); the list
  // stands on no entity when there is none. Returns `text`.
  std::string SETVALUE(const std::string& text);
  void CELLDOUBLECLICK(const xbase::Value& event);

 private:
  grid::EditControl* edit_;
  std::unique_ptr<table::DbServer> list_;
};

class BDXCCEDIT : public grid::ComboEdit {
 public:
  // `owner` owns the choice dialog while it is open.
  explicit BDXCCEDIT(gui::Window* owner) : owner_(owner) {}
  xbase::Symbol className() const override;
  void openChoice() override;
  // Shows DLGDXCCCHOICE modally on the cell's current value.
  void ONCHOICEOPEN();

 private:
  gui::Window* owner_;
};

}  // namespace lists
