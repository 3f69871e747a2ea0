/*
 * Lets the operator pick a program file and puts its path into an edit; a cancel keeps the old
 * text, but working folder and focus are set either way.
 */
#include "config/program_browse.h"

#include "config/dialog_values.h"
#include "platform/gui/common_dialogs.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"

namespace config {

void browseProgram(gui::Window* dialog, gui::Window* edit, int captionId) {
  gui::FileDialog files(dialog, false, lang::text(captionId));
  files.fileName = "*.*";
  if (files.show() && !files.fileName.empty()) setEditText(edit, files.fileName);
  os::setWorkingFolder(os::programFolder());
  if (edit) edit->setFocus();
}

}  // namespace config
