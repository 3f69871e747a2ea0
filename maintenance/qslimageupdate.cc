#include "maintenance/qslimageupdate.h"

#include <string>
#include <utility>
#include <vector>

#include "browse/callsign_table_editor.h"
#include "browse/grid_colour_command.h"
#include "browse/search_box.h"
#include "browse/stored_fonts.h"
#include "browse/window_menus.h"
#include "data/qsl_image_file.h"
#include "framework/grid/column_layout.h"
#include "maintenance/folder_field.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/desktop.h"
#include "platform/gui/message_box.h"
#include "platform/lang/texts.h"
#include "platform/os/folders.h"
#include "platform/table/notifications.h"
#include "platform/xbase/strings.h"
#include "settings/settings.h"
#include "settings/settings_contest_grid.h"
#include "settings/window_pos.h"

namespace maintenance {
namespace {

constexpr std::string_view kSection = "BrowserQslImage";

}  // namespace

QSLIMAGEUPDATE::QSLIMAGEUPDATE(gui::Window* owner) : QSLIMAGEUPDATE_VO(owner) {
  server_ = std::make_unique<data::QSLIMAGEFILE>(false);
  data::QSLIMAGEFILE& s = *server_;
  if (s.used()) {
    use(s);
    // Only this server hides deleted entries: other windows keep the program's setting.
    s.setFilter(xbase::Value("!DELETED()"));
    s.goTop();
  }
  if (framework::BRWBBROWSER* g = grid(); g && s.used()) {
    static constexpr browse::ShippedColumn kShipped[] = {{"Callsign", "CALLSIGN", 160},
                                                         {"Filename", "FILENAME", 300}};
    browse::setUpEditorGrid(*g, s, *this, kSection, kShipped);
  }
  CREATETOOLBARCONTROLS();
  browse::fitGridOnlyEditor(*this);
  control("QSLIMAGEPATHSLE")->setCaption(settings::definitions().DEF_QSLIMG_PATH);
  resized();
}

QSLIMAGEUPDATE::~QSLIMAGEUPDATE() = default;

xbase::Symbol QSLIMAGEUPDATE::className() const {
  static const xbase::Symbol name("QSLIMAGEUPDATE");
  return name;
}

void QSLIMAGEUPDATE::CREATETOOLBARCONTROLS() {
  if (!toolBar_) {
    toolBar_ = gui::create<browse::OwnerToolBar>(this);
    toolBar_->show(gui::SW_SHOWNA);
  }
  search_ = browse::addToolbarSearch(*toolBar_, 300, 2317, 0).box;
}

void QSLIMAGEUPDATE::resized() {
  QSLIMAGEUPDATE_VO::resized();
  if (toolBar_) browse::placeBelowToolBar(*this, *toolBar_);
}

void QSLIMAGEUPDATE::show(int command) {
  QSLIMAGEUPDATE_VO::show(command);
  if (framework::BRWBBROWSER* g = grid(); g && command != gui::SW_HIDE) g->setFocus();
}

void QSLIMAGEUPDATE::editChange(gui::Window& edit) {
  QSLIMAGEUPDATE_VO::editChange(edit);
  if (&edit != search_ || !server_ || !server_->used()) return;
  browse::seekSearchText(*server_, search_->currentText(), owner());
}

void QSLIMAGEUPDATE::takeFolder() {
  settings::definitions().DEF_QSLIMG_PATH = xbase::ALLTRIM(control("QSLIMAGEPATHSLE")->caption());
}

void QSLIMAGEUPDATE::editFocusChange(gui::Window& edit, bool gained) {
  QSLIMAGEUPDATE_VO::editFocusChange(edit, gained);
  gui::Window* field = control("QSLIMAGEPATHSLE");
  if (gained || &edit != field) return;
  const std::string folder = xbase::ALLTRIM(field->caption());
  if (xbase::LEN(folder) > 1 && !folder.ends_with('\\')) field->setCaption(folder + "\\");
  takeFolder();
}

void QSLIMAGEUPDATE::DATENSATZSUCHE() {
  if (search_) search_->setFocus();
}

bool QSLIMAGEUPDATE::ask(int textNumber) {
  return gui::messageBox(this, lang::text(textNumber), lang::text(2318),
                         gui::MB_YESNO | gui::MB_ICONQUESTION) == gui::IDYES;
}

void QSLIMAGEUPDATE::QSLIMAGE_PATH_PB() {
  if (pickFolderInto(*this, *control("QSLIMAGEPATHSLE"), lang::textOr(1976, "QSL Image"),
                     settings::definitions().DEF_QSLIMG_PATH))
    takeFolder();
}

void QSLIMAGEUPDATE::QSLIMAGE_SELECT_PB() {
  gui::FileDialog picker(this, false, "QSL Images");
  picker.initialFolder = settings::definitions().DEF_QSLIMG_PATH;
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

void QSLIMAGEUPDATE::PUSH_NEW() {
  if (!server_ || !server_->used()) return;
  data::QSLIMAGEFILE& s = *server_;
  s.suspendNotification();
  s.goBottom();
  s.append();
  s.resetNotification();
  s.notify(table::kNotifyAppend);
  if (framework::BRWBBROWSER* g = grid()) g->setFocus();
}

void QSLIMAGEUPDATE::PUSH_DELETE() {
  if (ask(1897) && deleteRecord()) {
    deleted_ = true;
    if (server_) server_->notify(table::kNotifyFileChange);
  }
  if (framework::BRWBBROWSER* g = grid()) g->setFocus();
}

void QSLIMAGEUPDATE::SAVEBROWSERSETTINGS() {
  framework::BRWBBROWSER* g = grid();
  if (!g || !g->layoutChanged()) return;
  g->setLayoutChanged(false);
  if (ask(1876)) g->saveSettings(framework::layoutFileName(), kSection);
}

void QSLIMAGEUPDATE::_BROWSERCOLOR() {
  browse::showGridColourDialog(*this, kSection, *this, 0, false);
}

void QSLIMAGEUPDATE::SETBBFONT() {
  if (framework::BRWBBROWSER* g = grid())
    if (std::optional<settings::FontSpec> font = browse::storeFont("FONTBBROWSER"))
      g->setCellFont(browse::guiFont(*font));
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

bool QSLIMAGEUPDATE::queryClose() {
  SAVEBROWSERSETTINGS();
  if (server_ && server_->used()) {
    data::QSLIMAGEFILE& s = *server_;
    s.suspendNotification();
    if (browse::deleteBlankCallsigns(s)) deleted_ = true;
    s.resetNotification();
    s.commit();
    if (framework::BRWBBROWSER* g = grid()) g->release();
    s.close();
  }
  if (deleted_) packAtClose();
  takeFolder();
  (void)settings::PUTINIQSLIMAGE();
  settings::SAVEWINCOORD(*this, "QslImageUpdate");
  return QSLIMAGEUPDATE_VO::queryClose();
}

}  // namespace maintenance
