#include "maintenance/qslimageupdate.h"

#include <string>
#include <utility>
#include <vector>

#include "data/qsl_image_file.h"
#include "maintenance/folder_field.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/os/paths.h"
#include "platform/table/notifications.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"
#include "settings/settings_contest_grid.h"

namespace maintenance {
namespace {

constexpr browse::GridEditorSetup kSetup{.section = "BrowserQslImage",
                                         .colourSection = "BrowserQslImage",
                                         .searchX = 300,
                                         .searchLabel = 2317,
                                         .questionTitle = 2318,
                                         .positionKey = "QslImageUpdate",
                                         .searchLabelExtra = 5};

}  // namespace

QSLIMAGEUPDATE::QSLIMAGEUPDATE(gui::Window* owner) : GridOnlyEditor(kSetup, owner) {
  // A fresh program folder has no index yet: the start-up checks only a table that exists.
  data::ensureQslImageTable();
  server_ = std::make_unique<data::QSLIMAGEFILE>(false);
  if (server_->used()) use(*server_);
  static constexpr browse::ShippedColumn kShipped[] = {{"Callsign", "CALLSIGN", 160},
                                                       {"Filename", "FILENAME", 300}};
  setUpGrid(kShipped);
  control("QSLIMAGEPATHSLE")->setCaption(settings::definitions().DEF_QSLIMG_PATH);
}

QSLIMAGEUPDATE::~QSLIMAGEUPDATE() = default;

xbase::Symbol QSLIMAGEUPDATE::className() const {
  static const xbase::Symbol name("QSLIMAGEUPDATE");
  return name;
}

void QSLIMAGEUPDATE::show(int command) {
  GridOnlyEditor::show(command);
  if (framework::BRWBBROWSER* g = grid(); g && command != gui::SW_HIDE) g->setFocus();
}

std::string QSLIMAGEUPDATE::pickerFolder() {
  // The folder is kept the Windows way, ending in a backslash, which the pickers would not find.
  const std::string folder = xbase::ALLTRIM(settings::definitions().DEF_QSLIMG_PATH);
  return folder.empty() ? folder : os::resolvePath(folder);
}

void QSLIMAGEUPDATE::takeFolder() {
  settings::definitions().DEF_QSLIMG_PATH = xbase::ALLTRIM(control("QSLIMAGEPATHSLE")->caption());
}

void QSLIMAGEUPDATE::editFocusChange(gui::Window& edit, bool gained) {
  GridOnlyEditor::editFocusChange(edit, gained);
  if (!gained && &edit == control("QSLIMAGEPATHSLE")) leaveFolder(edit);
}

void QSLIMAGEUPDATE::leaveFolder(gui::Window& field) {
  const std::string folder = xbase::ALLTRIM(field.caption());
  // Either separator ends a folder: the picker and a typed native path give '/'.
  if (xbase::LEN(folder) > 1 && !folder.ends_with('\\') && !folder.ends_with('/'))
    field.setCaption(folder + "\\");
  takeFolder();
}

void QSLIMAGEUPDATE::QSLIMAGE_PATH_PB() {
  if (pickFolderInto(*this, *control("QSLIMAGEPATHSLE"), lang::textOr(1976, "QSL Image"),
                     pickerFolder()))
    takeFolder();
}

void QSLIMAGEUPDATE::QSLIMAGE_SELECT_PB() {
  gui::FileDialog picker(this, false, "QSL Images");
  picker.initialFolder = pickerFolder();
  picker.filters = {{"*.BMP", "Bitmap"}, {"*.JPG", "JPG"}};
  picker.multiSelect = true;
  std::vector<std::pair<std::string, std::string>> added;  // key, file name
  if (picker.show() && server_ && server_->used()) {
    for (const std::string& chosen : picker.fileNames) {
      // Either separator: the picker gives native paths, a typed name may be written the
      // Windows way.
      const std::string name = chosen.substr(chosen.find_last_of("/\\") + 1);
      const std::string key = data::qslImageKey(xbase::UPPER(name.substr(0, name.rfind('.'))));
      if (!server_->seek(xbase::Value(key))) added.emplace_back(key, name);
    }
  }
  framework::BRWBBROWSER* g = grid();
  if (!added.empty()) {
    server_->suspendNotification();
    for (const auto& [key, name] : added) {
      server_->append();
      server_->put("CALLSIGN", xbase::Value(key));
      server_->put("FILENAME", xbase::Value(name));
    }
    server_->resetNotification();
    server_->notify(table::kNotifyFileChange);
  }
  if (server_ && server_->used()) server_->goTop();
  if (g) {
    g->refresh();
    g->setFocus();
  }
  os::setWorkingFolder(os::programFolder());
}

void QSLIMAGEUPDATE::packAtClose() {
  data::QSLIMAGEFILE images(true);
  if (!images.used()) {
    gui::messageBox(this,
                    lang::pick("Das QSL-Bilder-Verzeichnis ist in einem anderen Fenster geöffnet. "
                               "Gelöschte Einträge werden beim nächsten Packen entfernt.",
                               "The QSL image index is open in another window. Deleted entries "
                               "will be removed by a later pack."),
                    "VELMAR", gui::MB_OK | gui::MB_ICONINFORMATION);
    return;
  }
  images.pack();
  images.reindex();
  images.close();
}

void QSLIMAGEUPDATE::closing() {
  // Closed with the cursor still in the folder field, which was never left: without its
  // separator the folder would run together with the file names the pictures are looked up by.
  if (gui::Window* field = control("QSLIMAGEPATHSLE"); field && gui::focusWindow() == field)
    leaveFolder(*field);
  else
    takeFolder();
  (void)settings::PUTINIQSLIMAGE();
}

}  // namespace maintenance
