// LOGEDIT: the log editor. The active log in a grid page and a form page over one log server the
// window owns; its caption tells the current record and whether it is deleted; a toolbar search
// box positions the log by callsign while the grid is in callsign order; the edit menu's
// commands; the selection mark "#" in SQSL with the earlier value given back; delete and recall;
// the notes of the current callsign; find and replace in the grid's current column. The window
// shows deleted records on its own server only. Closing gives back the marks, ends the side
// windows it opened, offers to save the grid layout and tells an open entry window that the log
// changed. The pages, the toolbar and the side windows are the record editor's
// (edit_common/record_editor.h), which the search result editor shares. GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "log/edit/logedit_vo.h"
#include "log/edit_common/record_editor.h"

namespace browse {
class SUCHE_SINGLELINEEDIT;
}

namespace logbook {

class TABLOGFILEBROWSE;
class TABLOGFILEFORM;

class LOGEDIT : public LOGEDIT_VO, public RecordEditor {
 public:
  explicit LOGEDIT(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                   xbase::Value extra = {});
  ~LOGEDIT() override;
  xbase::Symbol className() const override;

  // --- Pages and toolbar ---
  TABLOGFILEBROWSE* gridPage() const;
  TABLOGFILEFORM* formPage() const;
  browse::SUCHE_SINGLELINEEDIT* searchBox() const { return search_; }
  gui::Window* searchLabel() const { return label_; }
  void CREATETOOLBARCONTROLS();
  void ENASLE();
  void DISSLE();
  void CLEARSLE();
  void DATENSATZSUCHE();
  // The caption: "LogEdit", ten blanks, "Record: " and `record`, then " -> " and `state` when
  // one is given (also an empty one).
  void setRecordCaption(std::uint32_t record, const std::optional<std::string>& state = {});
  // The caption for the current record, with the deleted suffix when it is deleted.
  void showRecordCaption();

  // Navigation: what is still being typed in a field or cell of a page goes to its QSO before
  // the move.
  void beforeMove() override { storePageEdits(); }

  // --- Marks and delete ---
  // Toggles "#" in SQSL of the current QSO under the record lock; a "#" this window did not set
  // becomes blank. Nothing happens when the lock is refused.
  void _LE_MARK() override;
  // Gives every QSO this window marked its earlier SQSL back, then goes to the last record. A QSO
  // another user holds locked keeps its mark, for the next try, and the operator is told.
  void _LE_UNMARK();
  void _LE_LISTEN_FILE();
  void PUSH_DELETE();
  const std::vector<std::uint32_t>& markedRecords() const { return marked_; }

  // --- Completion from the callbook window and the US-county picker (logedit_completion.cc) ---
  // Writes the callbook's data into the current QSO by the configuration's copy settings; with
  // `overwrite` false only into empty fields. QSLMGR always; the US fields only for a US station.
  void PUT_CD_FELDER_ALL(const std::string& qth, const std::string& name,
                         const std::string& locator, const std::string& usState,
                         const std::string& usCounty, const std::string& manager, bool overwrite,
                         bool usStation);
  void CLEARUSCOUNTY();

  // --- Events ---
  void editChange(gui::Window& edit) override;
  // What the window does on a notification of its log server, after the pages had it: the
  // caption follows a record move; -1 makes an open entry window re-read its log pages.
  void NOTIFY(int code);
  bool menuCommand(const gui::MenuCommandEvent& e) override;
  bool queryClose() override;
  void resized() override;

 private:
  ColumnFind columnFind() override;
  void putRecordField(const char* field, const std::string& value) override;
  struct KeptMark {
    std::uint32_t record;
    std::string previous;  // SQSL before the mark
  };
  // Gives each QSO this window marked its earlier SQSL back under the QSO's lock. A QSO another
  // user holds locked keeps its "#" and its place in the lists; those are returned.
  std::vector<KeptMark> restoreMarks();
  // Tells the operator which QSOs kept their mark and, at `closing`, what they held before.
  void tellKeptMarks(const std::vector<KeptMark>& kept, bool closing);
  // Stores what is still being typed on both pages, as if the field or cell were left: a text
  // the log must not take is refused, FREQ takes BAND along. The commands that move through,
  // delete, unmark or export the log call it first.
  void storePageEdits();

  std::vector<std::uint32_t> marked_;               // records marked "#" here, in marking order
  std::vector<std::string> previousMarks_;          // SQSL of each before it was marked
  browse::SUCHE_SINGLELINEEDIT* search_ = nullptr;  // owned by the toolbar
  gui::Window* label_ = nullptr;                    // owned by the toolbar
  bool closed_ = false;                             // the close sequence has run
  int clientId_ = 0;                                // this window among the server's clients
};

// Registers the log editor, its pages and their layouts by name.
void defineLogEditClasses();

}  // namespace logbook
