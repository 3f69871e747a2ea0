// QSLIMAGEUPDATE: the editor of the QSL image index (QSLIMAGE.DBF): the folder of the card
// pictures, entries added in bulk by picking picture files (the key is the file's base name),
// single entries added, edited and deleted in the grid, and a toolbar search box that jumps to
// the first key beginning with the typed text (browse/grid_only_editor.h). At the close entries
// left without a key are removed, deleted ones packed away when the table can be had
// exclusively, and the folder is stored as QslImagePath. GUI thread only.
#pragma once

#include <memory>
#include <string>

#include "browse/grid_only_editor.h"
#include "maintenance/layouts/qsl_image_layouts.h"

namespace data {
class QSLIMAGEFILE;
}

namespace maintenance {

class QSLIMAGEUPDATE : public browse::GridOnlyEditor<QSLIMAGEUPDATE_VO> {
 public:
  explicit QSLIMAGEUPDATE(gui::Window* owner);
  ~QSLIMAGEUPDATE() override;
  xbase::Symbol className() const override;

  void QSLIMAGE_PATH_PB();
  // Adds an entry for every picked picture whose key is not in the index yet.
  void QSLIMAGE_SELECT_PB();

  void editFocusChange(gui::Window& edit, bool gained) override;
  void show(int command) override;

 private:
  void packAtClose() override;
  void closing() override;
  // DEF_QSLIMG_PATH := the folder field's text, trimmed.
  void takeFolder();
  // The folder field left: a folder gets its separator, then is taken.
  void leaveFolder(gui::Window& field);
  // DEF_QSLIMG_PATH as the pickers start in it: the folder it names on this system.
  static std::string pickerFolder();

  std::unique_ptr<data::QSLIMAGEFILE> server_;
};

}  // namespace maintenance
