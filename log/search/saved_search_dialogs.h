// The dialogs of the saved searches. LS_DEFINITIONS lists every definition of srch_def.dbf
// (renumbering them as it opens); Copy hands the selected one to the search form and closes,
// Delete removes it from the list and the table. LS_SEARCHNAME asks for the name the form is
// saved under; a name of blanks only is refused. Both modal, both call back into the form.
#pragma once

#include <string>

#include "log/search/saved_search_vo.h"
#include "log/search/search_definitions.h"
#include "platform/gui/listview.h"

namespace logsearch {

// What the two dialogs call in the search window that opened them.
class SavedSearchForm {
 public:
  virtual ~SavedSearchForm() = default;
  // Fills the form from a saved definition.
  virtual void LS_SETVAL(const DefinitionValues& values) = 0;
  // Saves the form under `name`, as typed.
  virtual void LS_SAVE_VALUES(const std::string& name) = 0;
};

// srch_def.dbf in the program folder.
std::string definitionsTable();

class LS_DEFINITIONS : public LS_DEFINITIONS_VO {
 public:
  // REQUIRES: `form` outlives the dialog (it is the dialog's owner).
  LS_DEFINITIONS(gui::Window* owner, SavedSearchForm& form);
  xbase::Symbol className() const override;

  void ENDPB();
  void COPYPB();
  void DELETEPB();

  std::int64_t dispatch(const gui::Message& m) override;

 private:
  gui::ListView* list() const;
  void enableButtons(bool on);

  SavedSearchForm& form_;
};

class LS_SEARCHNAME : public LS_SEARCHNAME_VO {
 public:
  LS_SEARCHNAME(gui::Window* owner, SavedSearchForm& form);
  xbase::Symbol className() const override;

  void LS_SAVE_PB();

 private:
  SavedSearchForm& form_;
};

}  // namespace logsearch
