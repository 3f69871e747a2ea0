// VELDXCCLIST and VELDOKLIST: the DXCC matrix and the DOK/OK matrix. "&Start" counts the QSOs
// of the chosen bands, dates, mode, home QTH and continent (DXCC) or country, district and
// special-DOK choice (DOK/OK) and writes DXC_LIST.TXT or DOK_LIST.TXT in the program folder,
// appending to an existing list or replacing it as the operator answers. Modal; GUI thread only.
#pragma once

#include <string>
#include <vector>

#include "awards/statistics/list_file.h"
#include "awards/summaries/list_layouts.h"
#include "awards/summaries/matrix_list.h"

namespace awards::summaries {

class VELDXCCLIST : public VELDXCCLIST_VO {
 public:
  explicit VELDXCCLIST(gui::Window* owner);
  xbase::Symbol className() const override;

  void buttonClick(gui::Window& button) override;
  void listBoxSelect(gui::Window& list) override;
  void VELSTATSTARTPB();
  // The list file of a run: opened (asking whether to append to an existing one), written as
  // given, closed; false when it could not be opened, or not be written whole.
  bool OPENDATEI();
  void WRITEDATEI(const std::string& text);
  bool CLOSEDATEI();
  const std::string& fileError() const { return file_.error(); }

  // The list file: the program folder and DXC_LIST.TXT.
  static std::string listPath();

 private:
  std::vector<ListBand> bands_;  // the band list's items; the first is "ALL"
  statistics::ListFile file_;    // DXC_LIST.TXT during a run
};

class VELDOKLIST : public VELDOKLIST_VO {
 public:
  explicit VELDOKLIST(gui::Window* owner);
  xbase::Symbol className() const override;

  void buttonClick(gui::Window& button) override;
  void listBoxSelect(gui::Window& list) override;
  void VELSTATSTARTPB();
  bool OPENDATEI();
  void WRITEDATEI(const std::string& text);
  bool CLOSEDATEI();
  const std::string& fileError() const { return file_.error(); }
  // The DOKs of the chosen country, district and special-DOK choice; none, after a box naming
  // the DOK table, when it cannot be read.
  std::optional<std::vector<std::string>> CREATEDOKARR();

  // The list file: the program folder and DOK_LIST.TXT.
  static std::string listPath();

 private:
  std::string chosenDxcc() const;  // the selected country without trailing blanks
  std::vector<ListBand> bands_;    // the band list's items; the first is "ALL"
  statistics::ListFile file_;      // DOK_LIST.TXT during a run
};

}  // namespace awards::summaries
