/*
 * Fills the distance-class fields from one of two comma-separated settings and writes them back. A
 * single flag picks the setting for both directions, so it must be set before the fields are
 * filled and left alone until OK.
 */
#include "awards/statistics/velgraphaxis.h"

#include "awards/statistics/distance_classes.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/xbase/class_registry.h"
#include "radio/messages.h"
#include "settings/config_file.h"
#include "settings/settings.h"
#include "settings/settings_contest_grid.h"

namespace awards::statistics {
namespace {

// Returns a reference, so PBOK can assign through it.
std::string& settingOf(bool shortwave) {
  settings::VEL_DEFINITIONS& d = settings::definitions();
  return shortwave ? d.DEF_STATSW : d.DEF_STATVHF;
}

}  // namespace

VELGRAPHAXIS::VELGRAPHAXIS(gui::Window* owner, table::DbServer* server)
    : VELGRAPHAXIS_VO(owner, server) {}

xbase::Symbol VELGRAPHAXIS::className() const {
  static const xbase::Symbol name("VELGRAPHAXIS");
  return name;
}

void VELGRAPHAXIS::FILLINPFIELDS() {
  std::vector<std::string> items = classItems(settingOf(shortwave_));
  // A setting of commas only is as good as none.
  if (items.empty()) items = classItems(builtInClasses(shortwave_));
  // Items count from 0 and fields from 1. Items beyond field 17 meet a null field and are dropped.
  for (std::size_t k = 0; k < items.size(); ++k)
    if (gui::Edit* f = field(static_cast<int>(k) + 1)) f->setText(items[k]);
}

void VELGRAPHAXIS::PBOK() {
  std::vector<std::string> fields;
  // A missing control adds an empty string, which keeps the later fields in their positions.
  for (int k = 1; k <= kClassFields; ++k)
    fields.push_back(field(k) ? field(k)->currentText() : std::string());
  settingOf(shortwave_) = classSetting(fields);
  storeClassSettings(owner());
  // The dialog ends even when the file could not be written; the message has been shown by then.
  endDialog(0);
}

bool storeClassSettings(gui::Window* owner) {
  const std::error_code failed = settings::PUTINISTATISTIC();
  if (!failed) return true;
  gui::messageBox(owner, radio::ERR_MSG(3882, settings::configurationPath(), failed.message()),
                  lang::pick("Konfiguration", "Configuration"),
                  gui::MB_OK | gui::MB_ICONEXCLAMATION);
  return false;
}

void registerGraphAxisClasses() {
  xbase::defineClass<VELGRAPHAXIS_VO>("VELGRAPHAXIS_VO").inherits("DATADIALOG");
  using D = VELGRAPHAXIS;
  // Lets the class be created and driven by name; STATMODE has to be assigned before FILLINPFIELDS
  // is called.
  xbase::defineClass<D>("VELGRAPHAXIS")
      .inherits("VELGRAPHAXIS_VO")
      .factory([](gui::Window* owner) { return gui::create<D>(owner).get(); })
      .assign("STATMODE", [](D& d, xbase::Value on) { d.setStatMode(on.asLogic()); })
      .method("FILLINPFIELDS", &D::FILLINPFIELDS)
      .method("PBOK", &D::PBOK);
}

}  // namespace awards::statistics
