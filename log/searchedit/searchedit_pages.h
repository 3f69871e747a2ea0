// The search result editor's two pages. TABSEARCHEDITBROWSE: the result as an editable grid with
// the columns of the layout section BrowserSearchEdit; an edit begun in the first column toggles
// the mark instead; FREQ keeps BAND in step; every stored edit is committed, written back to the
// log and shown to an open entry window and log editor; a caption click retargets the find
// window without sorting. TABSEARCHEDITFORM: the current result record as a form; PREFIX takes
// the focus whenever the page is shown; leaving FREQ writes BAND; a left field is written back.
// GUI thread only.
#pragma once

#include "browse/log_grid.h"
#include "log/searchedit/searchedit_vo.h"

namespace logbook {

class SEARCHEDIT;

// The editor a page lies in; null outside one.
SEARCHEDIT* searchEditorOf(const gui::Window& page);

class TABSEARCHEDITBROWSE : public TABSEARCHEDITBROWSE_VO {
 public:
  explicit TABSEARCHEDITBROWSE(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                               xbase::Value extra = {});
  xbase::Symbol className() const override;

  int GETFREEZE() const { return grid_.GETFREEZE(); }
  void SAVEBROWSERSETTINGS() { grid_.SAVEBROWSERSETTINGS(); }
  void SETAWARDTITLE() { grid_.SETAWARDTITLE(); }
  // FALSE refuses an edit begun in the first column (it toggles the mark instead).
  xbase::Value CELLEDIT(const xbase::Value& event);
  void CELLSELECT();
  void CAPTIONCLICK(const xbase::Value& event);
  std::int64_t dispatch(const gui::Message& m) override;

 private:
  browse::LogGrid grid_;
};

class TABSEARCHEDITFORM : public TABSEARCHEDITFORM_VO {
 public:
  explicit TABSEARCHEDITFORM(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                             xbase::Value extra = {});
  xbase::Symbol className() const override;

  void SETAWARDTITLE();
  void FOCUSTOSPEZ() { focusTo("SPEZ"); }
  void FOCUSTOUSSTATE() { focusTo("USSTATE"); }
  void FOCUSTOUSCOUNTY() { focusTo("USCOUNTY"); }
  void show(int command) override;
  void editFocusChange(gui::Window& edit, bool gained) override;

 private:
  void focusTo(const char* name);
};

}  // namespace logbook
