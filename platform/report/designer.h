// The report designer: a modeless window over its owner that edits one form as text, with the
// fields of its data source listed beside it. Its menu bar: File (New report and New label
// report, through the owner's NEWREPORT and NEWLABELREPORT, only when it has both; Open, Save
// (Ctrl+S; a new form asks for its file), Save as, Test preview (F5), Close) and Edit (Insert
// field: the selected field, also Enter in the list). Closing it calls the owner's REMOVECHILD
// when the owner has that method. The wizards set up a new form and give the designer, or
// nothing when the user cancels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gui/listbox.h"
#include "platform/gui/multiline_edit.h"
#include "platform/gui/window.h"
#include "platform/report/source.h"
#include "platform/report/wizard_forms.h"

namespace report {

class RpDesigner : public gui::Window {
 public:
  // `folder` holds the offered tables; `aliases` say where the tables a loaded form names lie.
  RpDesigner(gui::Window* owner, std::vector<TableChoice> tables, std::string folder = {},
             std::vector<SourceRow> aliases = {});
  xbase::Symbol className() const override;

  // Set-up of a new list or label form; false (and the designer invalid) when cancelled.
  bool NewRpt();
  bool NewLabelRpt();
  // Opens a form file; false (invalid) when it cannot be read.
  bool LoadRpt(const std::string& file);
  bool IsValid() const { return valid_; }
  // Whether the designer offers New commands: only when its owner has NEWREPORT and
  // NEWLABELREPORT.
  bool offersNewCommands() const;

  gui::MultiLineEdit& editor() { return *editor_; }
  gui::ListBox& fieldList() { return *fields_; }
  const std::string& fileName() const { return file_; }

  // Adds a field line for the selected field at the end of the form (the last band).
  void insertField();
  // Saves to the form's file, asking for one when it has none; false when cancelled or the text
  // is no valid form (a message box names the line and the reason).
  bool save();
  bool saveAs(const std::string& file);
  // Asks for a file and saves there; false when cancelled or not saved.
  bool saveAsAsked();
  // Asks for a form file and shows it; a file that is no form is refused with a message and the
  // form shown stays.
  bool open();
  // Shows the form as it stands in the print preview, over its data source.
  bool testPreview();

  void keyDown(const gui::KeyEvent& e) override;
  bool menuCommand(const gui::MenuCommandEvent& e) override;
  void destroy() override;

 private:
  void buildMenu();
  bool setUp(bool labels);
  void showForm(const Form& form);
  // The form in the editor, or nothing after telling the user why.
  std::optional<Form> checkedForm();
  std::vector<SourceRow> rowsFor(const Form& form) const;

  std::vector<TableChoice> tables_;
  std::string folder_;
  std::vector<SourceRow> aliases_;
  std::string file_;
  bool valid_ = false;
  std::shared_ptr<gui::MultiLineEdit> editor_;
  std::shared_ptr<gui::ListBox> fields_;
};

// Modal wizards over the offered tables; null when the user cancels.
std::shared_ptr<RpDesigner> StandardReportWizard(gui::Window* owner,
                                                 std::vector<TableChoice> tables,
                                                 std::string folder = {});
std::shared_ptr<RpDesigner> LabelReportWizard(gui::Window* owner, std::vector<TableChoice> tables,
                                              std::string folder = {});

}  // namespace report
