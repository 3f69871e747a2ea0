// LOGEDIT: the log editor. The active log in a grid page and a form page over one log server the
// window owns; its caption tells the current record and whether it is deleted; a toolbar search
// box positions the log by callsign while the grid is in callsign order; the edit menu's
// commands; the selection mark "#" in SQSL with the earlier value given back; delete and recall;
// the notes of the current callsign; find and replace in the grid's current column. The window
// shows deleted records on its own server only. Closing gives back the marks, ends the side
// windows it opened, offers to save the grid layout and tells an open entry window that the log
// changed. GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "log/edit/column_find.h"
#include "log/edit/log_find.h"
#include "log/edit/logedit_vo.h"
#include "platform/gui/toolbar.h"

namespace browse {
class SUCHE_SINGLELINEEDIT;
}

namespace logbook {

class TABLOGFILEBROWSE;
class TABLOGFILEFORM;

class LOGEDIT : public LOGEDIT_VO {
 public:
  explicit LOGEDIT(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                   xbase::Value extra = {});
  ~LOGEDIT() override;
  xbase::Symbol className() const override;

  // --- Pages and toolbar ---
  TABLOGFILEBROWSE* gridPage() const { return gridPage_; }
  TABLOGFILEFORM* formPage() const { return formPage_; }
  xbase::Array GETTABPAGES() const;
  gui::ToolBar* toolBar() const { return toolBar_.get(); }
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

  // --- Marks, delete, notes ---
  // Toggles "#" in SQSL of the current QSO under the record lock; a "#" this window did not set
  // becomes blank. Nothing happens when the lock is refused.
  void _LE_MARK();
  // Gives every QSO this window marked its earlier SQSL back, then goes to the last record.
  void _LE_UNMARK();
  void _LE_LISTEN_FILE();
  void PUSH_DELETE();
  void PUSH_NOTIZ();
  void _LE_NOTIZ() { PUSH_NOTIZ(); }
  void DELLENOTIZ();
  const std::vector<std::uint32_t>& markedRecords() const { return marked_; }

  // --- Find and replace in the grid's current column ---
  void _FINDREPLACE();
  void UPDATEFARCAPTION(const std::string& caption, const std::string& field);
  bool SRCHLOG(const std::string& text, const std::string& direction, bool matchCase, bool prefix);
  bool SRCHLOGR(const std::string& text, bool matchCase, bool prefix);
  bool REPLLOG(const std::string& text, const std::string& with, bool matchCase, bool prefix);
  bool REPLALLLOG(const std::string& text, const std::string& with, bool matchCase, bool prefix);

  // --- Completion from the callbook window and the US-county picker (logedit_completion.cc) ---
  // Opens the shell's only callbook window for this editor; refused with a box while the shell
  // has one.
  void _LE_CALLBOOK();
  void _LE_FINDCALLBOOK();
  void ENACBPB();
  void PUSH_CB_ALL();
  void PUSH_CB_SEL();
  // Writes the callbook's data into the current QSO by the configuration's copy settings; with
  // `overwrite` false only into empty fields. QSLMGR always; the US fields only for a US station.
  void PUT_CD_FELDER_ALL(const std::string& qth, const std::string& name,
                         const std::string& locator, const std::string& usState,
                         const std::string& usCounty, const std::string& manager, bool overwrite,
                         bool usStation);
  void DELCALLBOOK();
  void _SHOWCOUNTIES();
  void _SHOWALLCOUNTIES();
  void PUTUSSTATE(const std::string& state);
  void PUTUSCOUNTY(const std::string& county);
  void CLEARUSCOUNTY();

  // --- Grid colours and font ---
  void _BROWSERCOLOR();
  void SETBBFONT();

  // --- Events ---
  void editChange(gui::Window& edit) override;
  // What the window does on a notification of its log server, after the pages had it: the
  // caption follows a record move; -1 makes an open entry window re-read its log pages.
  void NOTIFY(int code);
  bool menuCommand(const gui::MenuCommandEvent& e) override;
  bool queryClose() override;
  void resized() override;

 private:
  void ADDTABPAGES(gui::TabControl& tabs);
  ColumnFind columnFind();
  void restoreMarks();
  void endSideWindows();
  // The county picker, made on first use; null when its class is not there.
  gui::Window* countyPicker();
  // The focus back to the editor and its current page's grid or form.
  void focusCurrentPage();
  gui::Window* sideWindow(gui::Handle h) const;

  std::vector<std::uint32_t> marked_;       // records marked "#" here, in marking order
  std::vector<std::string> previousMarks_;  // SQSL of each before it was marked
  std::shared_ptr<gui::ToolBar> toolBar_;
  browse::SUCHE_SINGLELINEEDIT* search_ = nullptr;  // owned by the toolbar
  gui::Window* label_ = nullptr;                    // owned by the toolbar
  TABLOGFILEBROWSE* gridPage_ = nullptr;            // owned by the tab control
  TABLOGFILEFORM* formPage_ = nullptr;              // owned by the tab control
  gui::Handle notes_ = gui::kNoHandle;              // the notes editor while open
  gui::Handle findReplace_ = gui::kNoHandle;        // the find-and-replace window while open
  gui::Handle callbook_ = gui::kNoHandle;           // the callbook window this editor serves
  gui::Handle counties_ = gui::kNoHandle;           // the county picker while open
  bool closed_ = false;                             // the close sequence has run
  int clientId_ = 0;                                // this window among the server's clients
};

// Registers the log editor, its pages and their layouts by name.
void defineLogEditClasses();

}  // namespace logbook
