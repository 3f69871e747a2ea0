// The program folder the import benchmarks run in: the shipped data, the shell shown headless
// (the test driver as host) and the import's classes registered. Windows end with the object.
#pragma once

#include <memory>
#include <string>

#include "import/import_classes.h"
#include "import/qsoimport.h"
#include "import/tabqsoimportfilenames.h"
#include "platform/gui/desktop.h"
#include "platform/gui/test/driver.h"
#include "platform/os/folders.h"
#include "platform/os/testing/scratch_folder.h"
#include "radio/bands.h"
#include "shell/app.h"
#include "shell/program_home.h"
#include "shell/winshell.h"

namespace bench {

class ImportProgram {
 public:
  ImportProgram() {
    shell::fillProgramFolder(folder.str(),
                             {VELMAR_SOURCE_DIR "/resources", VELMAR_BUILD_RESOURCES});
    os::setProgramFolder(folder.str() + "/");
    os::setWorkingFolder(folder.str());
    shell::registerProgramClasses();
    qsoimport::registerImportClasses();
    // The start reads the band plan before any window opens; without it every BAND tag would be
    // unknown and the import would skip the band look-up a real run does. This folder has no
    // configuration to keep a plan in: the shipped one is read.
    radio::velBands().CREATESTANDARDBANDSARRAY();
    shell = gui::create<shell::WINSHELL>(nullptr, "VELMARUK.CHM");
    shell->show(gui::SW_SHOWNORMAL);
  }
  ~ImportProgram() { gui::destroyAllWindows(); }

  // The import window the shell command `event` opens, reading `input` into "Import.dbf".
  qsoimport::QSOIMPORT* open(const char* event, const std::string& input) {
    driver.chooseMenuItem(*shell, xbase::Symbol(event));
    auto* w = dynamic_cast<qsoimport::QSOIMPORT*>(driver.find(xbase::Symbol("QSOIMPORT")));
    if (!w) return nullptr;
    w->fileNamesPage()->setEditText("SLEQSOIMPINPUTFILE", input);
    w->fileNamesPage()->setEditText("SLEQSOIMPOUTPUTFILE", output());
    return w;
  }
  std::string output() const { return folder.str() + "/Import.dbf"; }
  ImportProgram(const ImportProgram&) = delete;
  ImportProgram& operator=(const ImportProgram&) = delete;

  os::testing::ScratchFolder folder;
  gui::test::Driver driver;
  std::shared_ptr<shell::WINSHELL> shell;
};

}  // namespace bench
