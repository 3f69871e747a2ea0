// LOGSEARCH: the log search window. Its form's criteria run over the log (search_run.h), the hits
// become the result table (result_table.h), and the result editor SEARCHEDIT opens on it; while
// that editor is open the start button stays disabled. The 52 criterion texts outlive the window
// (gaLastSearch); sorts, options and the separator start afresh at each opening. GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "log/search/logsearch_vo.h"
#include "log/search/result_table.h"
#include "log/search/saved_search_dialogs.h"
#include "log/search/search_criteria.h"

namespace logsearch {

class LOGSEARCH : public LOGSEARCH_VO, public SavedSearchForm {
 public:
  // Disables the owner's menu item "_LOGSUCHE" for the window's lifetime.
  LOGSEARCH(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
            xbase::Value extra = {});
  xbase::Symbol className() const override;

  void SETFOCUSCALLSIGN();
  // The award field titles of the active configuration into the labels and the sort boxes.
  void SETAWARDTITLE();
  // Clears the criteria, the sort choices and the unique option; the special search stays.
  void LS_CLR_FLD();
  // Runs the search; opens the result editor when there are hits, else says nothing was found.
  // A log or table that cannot be used is named in a box and the previous result stays.
  void LS_START();
  // Builds the result table from the last run's hits; false (the editor's fourth argument).
  bool LS_FILLDB();

  // The name dialog, and the list of saved definitions (modal; the focus then goes to the
  // callsign).
  void LS_SSAVE_FLD();
  void LS_SLOAD_FLD();
  // Saves the form (criteria, sort fields, directions, unique option) under `name`.
  void LS_SAVE_VALUES(const std::string& name) override;
  // Clears the form and fills it from a definition; the special search stays as it is.
  void LS_SETVAL(const DefinitionValues& values) override;

  std::string GETREMARKSAWARD() const { return cRemarksAward; }
  std::string GETSPECIALAWARD() const { return cSpecialAward; }
  int GETSPECSEARCH() const { return nSpecSearch; }

  // The last run's hits, ascending; the editor it opened (null when none or closed).
  const std::vector<std::uint32_t>& hits() const { return aHitRecNo; }
  gui::Window* searchEdit() const;

  // The texts of the 52 criterion edits, and setting them.
  SearchTexts formTexts() const;
  void setFormTexts(const SearchTexts& texts);
  // What the form asks of the result's order.
  ResultRequest resultRequest() const;

  void editFocusChange(gui::Window& edit, bool gained) override;
  void buttonClick(gui::Window& button) override;
  bool queryClose() override;

 private:
  std::string text(std::string_view control) const;
  void setText(std::string_view control, const std::string& text);
  bool ticked(std::string_view control) const;
  void setTicked(std::string_view control, bool on);
  void enableSortControls(bool on);
  void enableMenuItem(bool on);
  void openSearchEdit(bool filled);
  void refocus();
  // A date field's text that names no day is told and takes the focus back; false then.
  bool checkDate(gui::Window& edit);

  std::vector<std::uint32_t> aHitRecNo;  // hits of the last run, ascending
  bool lLocatorSquares = false;          // the last run asked for one QSO per locator square
  std::string cRemarksAward, cSpecialAward;
  int nSpecSearch = 0;                     // 0 none, 1 remarks, 2 special-field order
  xbase::Symbol oLastControl;              // the control that last had the focus
  std::weak_ptr<gui::Window> oSearchEdit;  // the editor the last run opened
};

// Registers LOGSEARCH_VO and LOGSEARCH by name, with every operation other windows call.
void registerLogSearchClasses();

}  // namespace logsearch
