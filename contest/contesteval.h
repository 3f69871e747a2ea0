// CONTESTEVAL: the contest evaluation window. It chooses and checks the contest log (a table with
// the log layout, picked in a file dialog or typed), holds the sender data the pages print, and
// gives the pages their output files. It keeps no data between openings: the callsign starts as
// the station's own, every other field empty. GUI thread only.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "contest/contest_services.h"
#include "contest/layouts/contesteval_vo.h"
#include "contest/output_file.h"

namespace gui {
class TabControl;
}

namespace contest {

class CONTESTEVAL : public CONTESTEVAL_VO, public ContestEvalServices {
 public:
  // The four pages, the field-day page selected; the callsign field shows DEF_CALL.
  CONTESTEVAL(gui::Window* owner, int id = 0, table::DbServer* server = nullptr,
              xbase::Value extra = {});
  xbase::Symbol className() const override;

  // Makes one page per row {class name, caption, [image], [tooltip]} with this window as owner,
  // appends its tab and selects the start page's tab.
  void ADDTABPAGES(gui::TabControl& tabs, const xbase::Array& rows);
  // The pages in tab order.
  xbase::Array GETTABPAGES() const;

  // The file dialog until a table passes the check or the operator cancels.
  void CONTESTLOGFILEPB();

  // The callsign and the date as typed: without the blanks their pictures fill the fields with.
  std::string FDCALL() const override;
  // With the cursor still in the path field, a path typed there is checked first, as on leaving
  // it: a page's Start pressed by its letter would otherwise evaluate the log of before. Empty
  // when that path is refused.
  std::string FDLOGFILE() const override;
  std::string FDDATE() const override;
  std::string FDNAME() const override;
  std::string FDSTREET() const override;
  std::string FDZIP() const override;
  std::string FDCITY() const override;
  std::string FDCOUNTRY() const override;
  void FOCUS2LOGFILE() override;

  int OPENDATEI(const std::string& name) override;
  void WRITEDATEI(int handle, std::string_view text) override;
  void CLOSEDATEI(int handle) override;
  void SHOWRESULT(const std::string& name) override;

  // A typed path is checked when the field loses the focus.
  void editFocusChange(gui::Window& edit, bool gained) override;
  // Not while a page writes a file: the WPX log sheet runs the waiting messages under its
  // progress bar, and a close then would take the window from under the page's run.
  bool queryClose() override;

 private:
  // The check of a candidate contest log; a refusal is told in a box.
  static bool acceptLog(const std::string& file);
  // The path field's text checked and taken as on leaving; false (the focus back in the field)
  // when refused.
  bool takeTypedPath() const;

  std::vector<std::weak_ptr<gui::Window>> pages_;  // in tab order
  // The last path that passed the check; a path still being typed is taken when it is asked for.
  mutable std::string logFile_;
  std::map<int, std::unique_ptr<OutputFile>> files_;
  std::map<int, std::string> fileNames_;
  std::set<std::string> incomplete_;  // files a write failed on since they were opened
  int nextHandle_ = 1;
};

}  // namespace contest
