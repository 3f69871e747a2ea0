// The two buttons of the definition file: loading on the file names page, saving on the window.
#include <vector>

#include "framework/inifile.h"
#include "import/definition_file.h"
#include "import/qsoimport.h"
#include "import/tabqsoimportfilenames.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/xbase/strings.h"

namespace qsoimport {

namespace {

std::vector<gui::FileFilter> definitionFilters() {
  return {{"*.fdn", "Field Definition Name (*.fdn)"}, {"*.*", "All files (*.*)"}};
}

}  // namespace

void TABQSOIMPORTFILENAMES::QSOIMPDEFFILEPB() {
  gui::FileDialog dialog(this, false, kDefinitionCaption);
  dialog.initialFolder = definitionFolder();
  dialog.filters = definitionFilters();
  auto* window = dynamic_cast<QSOIMPORT*>(importWindowOf(*this));
  if (dialog.show() && !dialog.fileName.empty() && window) {
    const std::string chosen = dialog.fileName;
    // A file that is no definition file would reset every page to nothing; it is refused.
    if (isDefinitionFile(chosen)) {
      PUTDEFFILENAME(chosen);
      framework::INIFILE file(chosen);
      loadDefinitions(*window, file);
    } else {
      gui::messageBox(this,
                      lang::pick("Die Datei " + chosen + " ist keine Definitionsdatei.",
                                 "The file " + chosen + " is no definition file."),
                      "QSO Import", gui::MB_OK | gui::MB_ICONEXCLAMATION);
    }
  }
  os::setWorkingFolder(os::programFolder());
  if (gui::Window* edit = control("SLEQSOIMPDEFFILE")) edit->setFocus();
}

void QSOIMPORT::QSOIMPSAVEPB() {
  TABQSOIMPORTFILENAMES* names = fileNamesPage();
  std::string name = names ? names->GETDEFFILENAME() : std::string();
  if (xbase::ALLTRIM(name).empty()) name = "Test.fdn";
  gui::FileDialog dialog(this, true, kDefinitionCaption);
  dialog.fileName = name;
  dialog.initialFolder = definitionFolder();
  dialog.filters = definitionFilters();
  if (dialog.show() && !dialog.fileName.empty()) {
    const std::string chosen = dialog.fileName;
    framework::INIFILE file(chosen);
    if (const std::error_code error = saveDefinitions(*this, file)) {
      gui::messageBox(this,
                      lang::pick(chosen + " konnte nicht geschrieben werden: " + error.message(),
                                 chosen + " could not be written: " + error.message()),
                      "QSO Import", gui::MB_OK | gui::MB_ICONHAND);
    } else if (names) {
      names->PUTDEFFILENAME(chosen);
    }
  }
  os::setWorkingFolder(os::programFolder());
}

}  // namespace qsoimport
