// The set-up of a new form: the user picks one of the offered tables and the fields to print
// (every field is preselected when a table is picked). OK needs a table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/buttons.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/listbox.h"
#include "platform/report/wizard_forms.h"

namespace report {

class SetupDialog : public gui::DialogWindow {
 public:
  // `folder` holds the tables' bare file names.
  SetupDialog(gui::Window* owner, std::vector<TableChoice> tables, std::string folder,
              std::string caption);
  xbase::Symbol className() const override;

  gui::ListBox& tableList() { return *tables_; }
  gui::ListBox& fieldList() { return *fields_; }
  // Picks table `index` as the user would, filling the field list.
  void pickTable(int index);

  // After OK: the chosen table and fields.
  const TableChoice* chosenTable() const;
  std::vector<xbase::FieldInfo> chosenFields() const;

  void listBoxSelect(gui::Window& list) override;
  void command(int id, int code, gui::Handle control) override;

 private:
  std::vector<TableChoice> choices_;
  std::string folder_;
  std::vector<xbase::FieldInfo> tableFields_;  // of the picked table
  std::shared_ptr<gui::ListBox> tables_, fields_;
  std::shared_ptr<gui::PushButton> ok_, cancel_;
};

}  // namespace report
