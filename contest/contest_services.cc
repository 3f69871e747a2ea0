/*
 * Helpers the evaluation pages share: finding the window that serves them, reading a button group
 * and telling the operator in the chosen language why a start failed.
 */
#include "contest/contest_services.h"

#include "platform/gui/buttons.h"
#include "platform/gui/message_box.h"
#include "platform/gui/window.h"
#include "platform/lang/texts.h"
#include "platform/xbase/error.h"
#include "settings/settings.h"

namespace contest {

ContestEvalServices* evaluationWindow(gui::Window& page) {
  // The search begins at the owner, so the page itself is not considered. The cast goes across to
  // an interface that is no window class.
  for (gui::Window* w = page.owner(); w; w = w->owner())
    if (auto* services = dynamic_cast<ContestEvalServices*>(w)) return services;
  return nullptr;
}

void tellOperator(gui::Window* owner, std::string_view german, std::string_view english) {
  gui::messageBox(owner, lang::pick(german, english), "Contest Evaluation",
                  gui::MB_OK | gui::MB_ICONINFORMATION);
}

void noLogChosen(gui::Window& page, ContestEvalServices& window) {
  tellOperator(&page, "Keine Logdatei ausgewählt!", "No Log file selected!");
  window.FOCUS2LOGFILE();
}

int chosenNumber(const gui::RadioButtonGroup* group) {
  if (!group) return 0;
  // A group without a choice need not hold a number, so the type is tested first.
  const xbase::Value v = group->value();
  return v.isNumber() ? static_cast<int>(v.asNumber()) : 0;
}

void cannotOpenLog(gui::Window& page, const std::string& file, const xbase::Error& error) {
  // The error's own description is preferred; without one, the general text for its kind is shown.
  const std::string reason =
      error.description.empty() ? std::string(xbase::describe(error.kind)) : error.description;
  tellOperator(&page, "Die Logdatei " + file + " kann nicht geöffnet werden: " + reason,
               "The log file " + file + " cannot be opened: " + reason);
}

}  // namespace contest
