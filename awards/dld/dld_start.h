// The DLD start window DLDDIPLOMPRO: the operator picks band, mode and entity (Start stays grey
// until each list had a selection), home QTH, new or saved run, special DOKs and the date range;
// "&Start" runs the DLD evaluation and opens DLDDIPLOM over its table. While it lives the shell's
// _DLD_AUSWERTUNG is grey; closing it ends its result window. GUI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "awards/dld/dld_evaluation.h"
#include "awards/dld/dld_layouts.h"
#include "exchange/award_modes.h"

namespace awards {

// The mode list: "Mixed", the DXCC set's names in order (its own repeats stay), then the names of
// the IOTA, WAE, WAS and WAZ sets, in that order, that the list does not hold yet.
std::vector<std::string> dldModeNames(const ModeList& dxcc, const std::vector<ModeList>& later);

class DLDDIPLOMPRO : public DLDDIPLOMPRO_VO {
 public:
  explicit DLDDIPLOMPRO(gui::Window* owner);
  ~DLDDIPLOMPRO() override;
  xbase::Symbol className() const override;

  DldEvaluation& engine() { return *engine_; }
  // EVALUATEDLD with the window's home QTH and special-DOK choice.
  bool evaluate(DldRequest request);

  void listBoxSelect(gui::Window& list) override;
  void buttonClick(gui::Window& button) override;
  void editFocusChange(gui::Window& edit, bool gained) override;
  void DIPLSTARTPB();
  bool queryClose() override;

 private:
  // A date field's text that names no date is told and takes the focus back; false then.
  bool checkDate(gui::Window& edit);
  void setStartEnabled(bool on);
  void enableShellCommand(bool on);
  void endResultWindow();
  void openResult(const DldRequest& request, const std::string& kind, const std::string& saved);
  // When dok.dbf holds no DOK of `entity`: asks whether to import a DOK list, lets the user pick
  // it and reads it in. The run goes on whatever the answer.
  void offerDokImport(const std::string& entity);

  std::unique_ptr<DldEvaluation> engine_;
  bool bandChosen_ = false, modeChosen_ = false, dxccChosen_ = false;
};

void registerDldClasses();

}  // namespace awards
