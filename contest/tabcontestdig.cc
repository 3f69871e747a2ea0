#include "contest/tabcontestdig.h"

#include <memory>

#include "contest/contest_log.h"
#include "contest/contest_services.h"
#include "platform/gui/buttons.h"
#include "platform/xbase/object_model.h"

namespace contest {

TABCONTESTDIG::TABCONTESTDIG(gui::Window* owner, int id, table::DbServer* server,
                             xbase::Value extra)
    : TABCONTESTDIG_VO(owner, id, server, std::move(extra)) {
  if (!DIGCONTESTRBG) return;
  std::vector<std::pair<gui::RadioButton*, xbase::Value>> pairs;
  for (int value = 1; value <= 6; ++value)
    pairs.emplace_back(dynamic_cast<gui::RadioButton*>(layout().control(100 + value)),
                       xbase::Value(static_cast<double>(value)));
  DIGCONTESTRBG->fillUsing(pairs);
  DIGCONTESTRBG->setValue(xbase::Value(1.0));
}

xbase::Symbol TABCONTESTDIG::className() const {
  static const xbase::Symbol name("TABCONTESTDIG");
  return name;
}

int TABCONTESTDIG::section() const {
  return chosenNumber(DIGCONTESTRBG);
}

void TABCONTESTDIG::DIGCONTESTSTARTPB() {
  ContestEvalServices* window = evaluationWindow(*this);
  if (!window) return;
  const std::unique_ptr<ContestLog> log = openChosenLog(*this, *window, logFile_, "dig_log");
  if (!log) return;
  call_ = window->FDCALL();
  const int chosen = section();
  if (chosen < 1 || chosen > 6) return;
  const bool shortwave = chosen <= 2;
  const xbase::Symbol method(shortwave ? "PRT_DIGLOGKW" : "PRT_DIGLOGUKW");
  const double mode = shortwave ? chosen : chosen - 2;
  if (!xbase::hasMethod(*this, method)) {
    tellOperator(this, "Diese Auswertung ist in diesem Programm nicht vorhanden.",
                 "This evaluation is not available in this program.");
    return;
  }
  xbase::send(*this, method, {xbase::Value(mode)});
}

}  // namespace contest
