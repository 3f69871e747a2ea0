#include "contest/contest_services.h"

#include "platform/gui/message_box.h"
#include "platform/gui/window.h"
#include "settings/settings.h"

namespace contest {

ContestEvalServices* evaluationWindow(gui::Window& page) {
  for (gui::Window* w = page.owner(); w; w = w->owner())
    if (auto* services = dynamic_cast<ContestEvalServices*>(w)) return services;
  return nullptr;
}

void tellOperator(gui::Window* owner, std::string_view german, std::string_view english) {
  gui::messageBox(owner, settings::definitions().DEF_LANGUAGE == 1 ? german : english,
                  "Contest Evaluation", gui::MB_OK | gui::MB_ICONINFORMATION);
}

void noLogChosen(gui::Window& page, ContestEvalServices& window) {
  tellOperator(&page, "Keine Logdatei ausgewählt!", "No Log file selected!");
  window.FOCUS2LOGFILE();
}

}  // namespace contest
