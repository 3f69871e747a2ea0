/*
 * Keeps one maker function for the whole program and calls it on request; until one is set,
 * requests give null.
 */
#include "log/search/result_editor.h"

#include <utility>

namespace logsearch {
namespace {

ResultEditorMaker& maker() {
  static ResultEditorMaker made;
  return made;
}

}  // namespace

void setResultEditorMaker(ResultEditorMaker m) {
  maker() = std::move(m);
}

ResultEditor* makeResultEditor(gui::Window* owner, bool filled) {
  return maker() ? maker()(owner, filled) : nullptr;
}

}  // namespace logsearch
