// The award start windows DXCCDIPLOMPRO ... WAEDIPLOMPRO: one class driven by the start table
// (one row per award). The operator picks a band item, a mode, the home QTH, LoTW, a maximum
// power and a new or saved run; "&Start" runs the window's own evaluation object and opens the
// result window that fits, handing it the run's counts and state. While a start window lives its
// award's shell menu command is grey. GUI thread only.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "awards/layouts/start_layouts.h"
#include "awards/windows/start_awards.h"

namespace awards {

class AWARDSTART : public DIPLOMPRO_VO {
 public:
  AWARDSTART(gui::Window* owner, const StartAward& award);
  ~AWARDSTART() override;
  xbase::Symbol className() const override { return className_; }

  const StartAward& award() const { return award_; }
  AwardEvaluation& engine() { return *engine_; }
  EvaluationFields& fields() { return engine_->fields(); }

  void listBoxSelect(gui::Window& list) override;
  void buttonClick(gui::Window& button) override;
  void DIPLMODEPB();
  void DIPLSTARTPB();
  bool queryClose() override;

  // The engine call of "&Start" with the window's fields, by name (EVALUATEDXCC ...).
  bool evaluate(const StartRun& run) { return award_.runEngine(*engine_, run); }

 private:
  void setStartEnabled(bool on);
  void enableShellCommand(bool on);
  void endResultWindows();
  // The result window of the run, set up and shown; null when it cannot be made.
  gui::Window* openResult(const StartRun& run, bool multiBand);
  std::string bandText(int item) const;
  std::string modeName(int item) const;

  const StartAward& award_;
  xbase::Symbol className_;
  std::unique_ptr<AwardEvaluation> engine_;
  bool bandChosen_ = false;
  bool modeChosen_ = false;
};

// Registers the six start windows, their layout and the mode editor for creation by name.
void registerAwardStartClasses();

}  // namespace awards
