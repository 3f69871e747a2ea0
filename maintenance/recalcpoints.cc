#include "maintenance/recalcpoints.h"

#include <memory>

#include "data/log_location.h"
#include "maintenance/distance_recalc.h"
#include "platform/gui/event_loop.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/xbase/error.h"
#include "platform/xbase/numbers.h"

namespace maintenance {

namespace {
// Records between two repaints of the counter while the run goes on.
constexpr std::uint32_t kRepaintEvery = 500;
}  // namespace

RECALCPOINTS::RECALCPOINTS(gui::Window* owner) : RECALCPOINTS_VO(owner) {
  setTicked("WITHLOCCB", true);
  setTicked("KMRB", true);
}

xbase::Symbol RECALCPOINTS::className() const {
  static const xbase::Symbol name("RECALCPOINTS");
  return name;
}

double RECALCPOINTS::CALCPOINTS(double longitudeA, double latitudeA, double longitudeB,
                                double latitudeB) const {
  return maintenance::CALCPOINTS(longitudeA, latitudeA, longitudeB, latitudeB, ticked("KMRB"));
}

void RECALCPOINTS::STARTPB() {
  const std::string program = os::programFolder();
  os::setWorkingFolder(program);
  // The counter's repaints let the operator close the dialog meanwhile.
  const std::weak_ptr<gui::Window> alive = weak_from_this();
  control("STARTPB")->disable();
  RecalcOptions options;
  options.withLocator = ticked("WITHLOCCB");
  options.withoutLocator = ticked("WITHOUTLOCCB");
  options.overwrite = ticked("WITHPOINTSCB");
  options.kilometres = ticked("KMRB");
  if (options.withLocator || options.withoutLocator) {
    const EntityPositions entities =
        options.withoutLocator ? entityPositions(program) : EntityPositions{};
    const std::vector<HomeLocator> homes =
        homeLocators(os::resolvePath(os::joinNative(program, "VelCfg")));
    table::WorkArea log;
    xbase::Error error;
    if (log.tryUse(os::resolvePath(data::logTablePath()), "RECALCLOG",
                   table::OpenOptions{.shared = true, .readOnly = false}, &error)) {
      control("RECORDALL")->setCaption(xbase::STR(double(log.lastRec()), 8, 0));
      gui::Window* counter = control("RECORDNR");
      recalculateDistances(log, options, homes, entities, [&](std::uint32_t recno) {
        if (alive.expired()) return;
        counter->setCaption(xbase::STR(double(recno), 8, 0));
        if (recno % kRepaintEvery == 0) gui::processPending();
      });
    }
  }
  if (!alive.expired()) endDialog(0);
}

}  // namespace maintenance
