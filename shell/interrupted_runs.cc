#include "shell/interrupted_runs.h"

#include "data/log_recovery.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"

namespace shell {

void tellInterruptedRuns(gui::Window* owner) {
  const data::Recovery found = data::recoverInterruptedRuns();
  const std::string title = lang::pick("Unterbrochener Lauf", "Interrupted run");
  for (const std::string* text : {&found.sort, &found.run, &found.save})
    if (!text->empty()) gui::messageBox(owner, *text, title, gui::MB_OK | gui::MB_ICONEXCLAMATION);
}

}  // namespace shell
