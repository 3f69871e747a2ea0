// What the log editor and the search result editor share: QSO records in a grid page and a form
// page over the window's own server, the edit menu's toolbar above them, and the side windows
// they open beside them: the notes of the current callsign, find and replace in the grid's
// current column, the shell's callbook window and the US-county picker. A mixin of the editor
// window, which stays a DTAWINDOW of its own layout; the pages and side windows of this folder
// reach the editor through it, typed. GUI thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "log/edit_common/column_find.h"
#include "platform/gui/toolbar.h"
#include "platform/gui/window_handle.h"
#include "platform/xbase/value.h"

namespace framework {
class BRWBBROWSER;
class DTAWINDOW;
}  // namespace framework
namespace gui {
class TabControl;
struct MenuCommandEvent;
}  // namespace gui

namespace logbook {

class RecordGridPage;
class RecordFormPage;

class RecordEditor {
 public:
  // What sets one editor apart.
  struct Setup {
    std::string_view gridSection;  // the grid's section of the layout file, for its colours
    const char* notesClass;        // the class of the notes window
    // Shows `text`, the note of `callsign`, in a notes window made from notesClass; saving on or
    // off. See fillNotesWindow.
    void (*fillNotes)(gui::Window& notes, const std::string& text, const std::string& callsign,
                      bool saveOn) = nullptr;
    // F6 is grey while this editor has a callbook window; else only F7 follows the window.
    bool callbookItemFollows = false;
  };

  RecordEditor(const RecordEditor&) = delete;
  RecordEditor& operator=(const RecordEditor&) = delete;
  virtual ~RecordEditor() = default;

  // --- Pages and toolbar ---
  RecordGridPage* recordGridPage() const { return gridPage_; }
  RecordFormPage* recordFormPage() const { return formPage_; }
  // The grid page's grid; null before the pages are made.
  framework::BRWBBROWSER* grid() const;
  xbase::Array GETTABPAGES() const;
  gui::ToolBar* toolBar() const { return toolBar_.get(); }

  // Toggles the selection mark of the current record (the grid page's first column does).
  virtual void _LE_MARK() = 0;

  // --- Grid colours and font ---
  void _BROWSERCOLOR();
  void SETBBFONT();

  // --- Notes of the current callsign ---
  // Opens the notes window on the current callsign; its button and menu item stay grey until
  // the window's close calls DELLENOTIZ. Nothing while one is open.
  void PUSH_NOTIZ();
  void _LE_NOTIZ() { PUSH_NOTIZ(); }
  void DELLENOTIZ();

  // --- Find and replace in the grid's current column ---
  // Opens the find window (ending one open before) on the current column; it calls back SRCHLOG
  // and the rest by this window's class name.
  void _FINDREPLACE();
  void UPDATEFARCAPTION(const std::string& caption, const std::string& field);
  bool SRCHLOG(const std::string& text, const std::string& direction, bool matchCase, bool prefix);
  bool SRCHLOGR(const std::string& text, bool matchCase, bool prefix);
  bool REPLLOG(const std::string& text, const std::string& with, bool matchCase, bool prefix);
  bool REPLALLLOG(const std::string& text, const std::string& with, bool matchCase, bool prefix);
  // While a replace-all run is under way. The run lets the window messages through for its
  // progress bar: the editor must not close under it, and the find window's other buttons do
  // nothing meanwhile (they would move the log under the run).
  bool replacing() const { return replacing_; }

  // --- The callbook window and the US-county picker ---
  // Opens the shell's only callbook window for this editor; refused with a box while the shell
  // has one.
  void _LE_CALLBOOK();
  // Asks the callbook window for the current callsign, unless the callbook is switched off.
  void _LE_FINDCALLBOOK();
  void ENACBPB();
  void PUSH_CB_ALL();
  void PUSH_CB_SEL();
  void DELCALLBOOK();
  // The county picker on the current record's state; a blank state beeps and gives the grid the
  // focus when its page is shown.
  void _SHOWCOUNTIES();
  void _SHOWALLCOUNTIES();
  // The picker's choice into the current record; the focus to its field on the form.
  void PUTUSSTATE(const std::string& state);
  void PUTUSCOUNTY(const std::string& county);

 protected:
  // REQUIRES: `window` is the object that derives from this one; `setup` outlives it.
  RecordEditor(framework::DTAWINDOW& window, const Setup& setup);

  // The edit menu with its toolbar on the window.
  void useEditMenu();
  // The window grown by the toolbar's height, which is also its least size.
  void growForToolBar();
  void placeToolBar();
  // A menu command of the window goes to its current page.
  bool pageCommand(const gui::MenuCommandEvent& e);
  // Appends the grid page `gridClass` and the form page `formClass` (registered classes that
  // derive from RecordGridPage and RecordFormPage) and selects the grid page.
  void addPages(gui::TabControl& tabs, xbase::Symbol gridClass, xbase::Symbol formClass);

  // After a record move: the callbook window's data no longer belong to the record.
  void clearCallbookData();
  // A cell or field still being typed in reaches the server.
  void storeOpenEdits();
  // Ends every side window still open.
  void endSideWindows();
  // The export dialog over the window's server in `mode`, its mark box on when `marked`; false
  // without the server or the dialog's class.
  bool openExportDialog(const char* mode, bool marked);

  void focusGrid();
  // The focus back to the editor and its current page's grid or form.
  void focusCurrentPage();
  gui::Window* sideWindow(gui::Handle h) const;
  gui::Window* button(const char* name) const;
  // The window's menu item of `event`, when its menu has one.
  void enableMenuItem(const char* event, bool on);

  // The county picker closed.
  void forgetCountyPicker() { counties_ = gui::kNoHandle; }

  // The find and replace run of this editor over its grid.
  virtual ColumnFind columnFind() = 0;
  // Writes what a side window chose into `field` of the current record.
  virtual void putRecordField(const char* field, const std::string& value) = 0;

 private:
  void enableCallbookButtons(bool on);
  void callbookItems(bool open);
  // The county picker, made on first use; null when its class is not there.
  gui::Window* countyPicker();

  framework::DTAWINDOW& window_;
  const Setup& setup_;
  std::shared_ptr<gui::ToolBar> toolBar_;
  RecordGridPage* gridPage_ = nullptr;        // owned by the tab control
  RecordFormPage* formPage_ = nullptr;        // owned by the tab control
  gui::Handle notes_ = gui::kNoHandle;        // the notes window while open
  gui::Handle findReplace_ = gui::kNoHandle;  // the find-and-replace window while open
  gui::Handle callbook_ = gui::kNoHandle;     // the callbook window this editor serves
  gui::Handle counties_ = gui::kNoHandle;     // the county picker while open
  bool replacing_ = false;                    // a replace-all run is under way
};

// The editor a page (or any window inside it) lies in; null outside one.
RecordEditor* recordEditorOf(const gui::Window& page);

// Setup::fillNotes for a notes window of class Notes (SET_TEXT, SET_PB_ON, SET_PB_OFF); nothing
// for a window of another class.
template <class Notes>
void fillNotesWindow(gui::Window& window, const std::string& text, const std::string& callsign,
                     bool saveOn) {
  auto* notes = dynamic_cast<Notes*>(&window);
  if (!notes) return;
  notes->SET_TEXT(text, callsign);
  saveOn ? notes->SET_PB_ON() : notes->SET_PB_OFF();
}

}  // namespace logbook
