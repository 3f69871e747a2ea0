// QSLIMAGEUPDATE: the editor of the QSL image index (QSLIMAGE.DBF): the folder of the card
// pictures, entries added in bulk by picking picture files (the key is the file's base name),
// single entries added, edited and deleted in the grid, and a toolbar search box that jumps to
// the first key beginning with the typed text. Deleted entries are hidden on the window's own
// server only. At the close entries left without a key are removed, deleted ones packed away
// when the table can be had exclusively, and the folder is stored as QslImagePath. GUI thread
// only.
#pragma once

#include <memory>

#include "maintenance/layouts/qsl_image_layouts.h"
#include "platform/gui/toolbar.h"

namespace browse {
class SUCHE_SINGLELINEEDIT;
}
namespace data {
class QSLIMAGEFILE;
}

namespace maintenance {

class QSLIMAGEUPDATE : public QSLIMAGEUPDATE_VO {
 public:
  explicit QSLIMAGEUPDATE(gui::Window* owner);
  ~QSLIMAGEUPDATE() override;
  xbase::Symbol className() const override;

  browse::SUCHE_SINGLELINEEDIT* searchBox() const { return search_; }
  bool packNeeded() const { return deleted_; }

  void _BROWSERCOLOR();
  void CREATETOOLBARCONTROLS();
  void PUSH_DELETE();
  void PUSH_NEW();
  void DATENSATZSUCHE();
  void SAVEBROWSERSETTINGS();
  void QSLIMAGE_PATH_PB();
  // Adds an entry for every picked picture whose key is not in the index yet.
  void QSLIMAGE_SELECT_PB();
  void SETBBFONT();

  void editChange(gui::Window& edit) override;
  void editFocusChange(gui::Window& edit, bool gained) override;
  bool queryClose() override;
  void resized() override;
  void show(int command) override;

 private:
  bool ask(int textNumber);
  void packAtClose();
  // DEF_QSLIMG_PATH := the folder field's text, trimmed.
  void takeFolder();

  std::unique_ptr<data::QSLIMAGEFILE> server_;
  std::shared_ptr<gui::ToolBar> toolBar_;
  browse::SUCHE_SINGLELINEEDIT* search_ = nullptr;  // owned by the toolbar
  bool deleted_ = false;                            // an entry was deleted in this window
};

}  // namespace maintenance
