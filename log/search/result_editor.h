// The result editor a search opens on its result table. It lives above the search, in the log
// library, which says how it is made when it registers its classes; without a maker a search
// finds its hits and opens no editor.
#pragma once

#include <functional>

#include "platform/gui/window.h"

namespace logsearch {

class ResultEditor {
 public:
  virtual ~ResultEditor() = default;
  virtual gui::Window& window() = 0;
  // The search's start button, which the editor enables again when it closes.
  virtual void takeStartButton(gui::Window* button) = 0;
};

// Makes the editor, owned by `owner` (the shell, or none); null when it could not be made.
// `filled`: the result table holds the last run's hits already (the editor is opened again).
using ResultEditorMaker = std::function<ResultEditor*(gui::Window* owner, bool filled)>;

void setResultEditorMaker(ResultEditorMaker maker);
ResultEditor* makeResultEditor(gui::Window* owner, bool filled);

}  // namespace logsearch
