// VELDLTOPLIST: the DL top list. "&Start" lists, for the chosen band, dates and home QTH, one
// confirmed QSO per locator big square and card letter in TOP_LIST.TXT of the program folder,
// appending to an existing list or replacing it as the operator answers. Modal; GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "awards/statistics/list_file.h"
#include "awards/summaries/list_layouts.h"
#include "awards/summaries/matrix_list.h"
#include "awards/summaries/top_list.h"

namespace awards::summaries {

class VELDLTOPLIST : public VELDLTOPLIST_VO {
 public:
  explicit VELDLTOPLIST(gui::Window* owner);
  xbase::Symbol className() const override;

  void buttonClick(gui::Window& button) override;
  void VELSTATSTARTPB();
  // The list file of a run: opened (asking whether to append to an existing one), written as
  // given, closed; false when it could not be opened, or not be written whole.
  bool OPENDATEI();
  void WRITEDATEI(const std::string& text);
  bool CLOSEDATEI();
  // Writes the header of page `page` for the band `bandName`.
  void WRITELOGHEADER(const std::string& bandName, int page);

  // The list file: the program folder and TOP_LIST.TXT.
  static std::string listPath();
  // The band preselected when the band table has it: 2190 m.
  static constexpr int kFirstBand = 220;

 private:
  TopListHeading heading(const std::string& bandName) const;

  std::vector<ListBand> bands_;  // the band list's items
  statistics::ListFile file_;    // TOP_LIST.TXT during a run
};

}  // namespace awards::summaries
