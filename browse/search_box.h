// SUCHE_SINGLELINEEDIT: the search box of the browse windows. The owner window does the
// searching on the box's edit-change events; the box only hands the focus on: Enter or Tab in a
// toolbar box moves it to the grid of the window that owns the toolbar, Enter in a box on a form
// calls the form's FOCUSTOBROWSER. The typed text stays. GUI thread only.
//
// The window behind a toolbar box offers TABCONTROL (its page 1 is the grid page) or is one of
// the grid windows that offer BROWSER; any other window gets no focus move.
#pragma once

#include <cstdint>

#include "platform/gui/edit.h"

namespace browse {

class SUCHE_SINGLELINEEDIT : public gui::SingleLineEdit {
 public:
  SUCHE_SINGLELINEEDIT(gui::Window* owner, int id, gui::Rect rect = {},
                       std::uint32_t style = gui::ES_AUTOHSCROLL);
  xbase::Symbol className() const override;

  std::int64_t dispatch(const gui::Message& m) override;

 private:
  // Enter or Tab in a toolbar: the focus to the grid of the toolbar's owner.
  void focusToGrid();
  // The window of a box on a form.
  gui::Window* formWindow() const;

  bool focusPosted_ = false;  // FOCUSTOBROWSER is posted for the Enter being handled
};

// A search box on a window's toolbar with its label in front, both shown: the label (language
// text `textId`, control id `id`) at (`x`, 0), as wide as its text without "&" measured in the
// dialog font less 5 px, and 21 high; the box SLESUCHE ("sleSuche", id `id`) right after it,
// 80 x 21 at y 4, upper case, empty. Both are owned by `bar`.
struct ToolbarSearch {
  gui::Window* label = nullptr;
  SUCHE_SINGLELINEEDIT* box = nullptr;
};
// `widthExtra` is added to the measured width instead of the usual -5 px.
ToolbarSearch addToolbarSearch(gui::Window& bar, int x, int textId, int id, int widthExtra = -5);

}  // namespace browse
