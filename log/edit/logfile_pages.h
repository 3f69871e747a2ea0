// The log editor's two pages. TABLOGFILEBROWSE: the log as an editable grid with the columns of
// the layout section BrowserLogfile; an edit begun in the first column toggles the mark instead;
// FREQ keeps BAND in step; every stored edit is committed and shown to an open entry window; a
// double click on the CALLSIGN or DATUM caption switches between callsign and record order.
// TABLOGFILEFORM: the current QSO as a form; leaving FREQ writes BAND at once. GUI thread only.
#pragma once

#include "browse/log_grid.h"
#include "log/edit/logedit_vo.h"

namespace logbook {

class LOGEDIT;

// The context-menu commands of a page's grid and fields go one level up, to the page; the page
// hands them to the editor `page` lies in, which carries them out (colours, counties).
void forwardToEditor(gui::Window& page, xbase::Symbol command);

class TABLOGFILEBROWSE : public TABLOGFILEBROWSE_VO {
 public:
  explicit TABLOGFILEBROWSE(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                            xbase::Value extra = {});
  xbase::Symbol className() const override;

  int GETFREEZE() const { return grid_.GETFREEZE(); }
  void SAVEBROWSERSETTINGS() { grid_.SAVEBROWSERSETTINGS(); }
  void SETAWARDTITLE() { grid_.SETAWARDTITLE(); }
  // FALSE refuses an edit begun in the first column (it toggles the mark instead).
  xbase::Value CELLEDIT(const xbase::Value& event);
  void CELLSELECT();
  void CAPTIONCLICK(const xbase::Value& event);
  void CAPTIONDOUBLECLICK(const xbase::Value& event);
  // Callsign order (log1) or record order, with the caption colours that show it.
  void sortByCallsign(bool on);
  std::int64_t dispatch(const gui::Message& m) override;

 private:
  LOGEDIT* editor() const;
  void colourSortCaptions(bool byCallsign);

  browse::LogGrid grid_;
};

class TABLOGFILEFORM : public TABLOGFILEFORM_VO {
 public:
  explicit TABLOGFILEFORM(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
                          xbase::Value extra = {});
  xbase::Symbol className() const override;

  void SETAWARDTITLE();
  void SETFOCUS2CALL();
  void FOCUSTOUSSTATE();
  void FOCUSTOUSCOUNTY();
  void show(int command) override;
  void editFocusChange(gui::Window& edit, bool gained) override;

 private:
  void focusTo(const char* name);
};

}  // namespace logbook
