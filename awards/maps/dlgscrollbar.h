// DLGSCROLLBAR: the colour dialog of the map settings. Three scroll bars (red, green, blue, 0 to
// 255) hold the colour; a number field and a value label mirror each bar, a sample field shows
// the colour, and "Co&lor" opens the system colour chooser. The base hands nothing back: a
// subclass sets the start colour with setStartColour (its LOADBRUSH) and overrides PSHOK to pass
// the bars' colour to its owner's SETELCOLOR. DLGSCROLLBAR_VO is its layout. Modal; GUI thread.
#pragma once

#include <array>
#include <cstdint>

#include "framework/windows/dlgwindow.h"
#include "platform/gui/layout.h"
#include "platform/gui/scrollbar.h"

namespace awards::maps {

const gui::LayoutSpec& dlgScrollbarLayout();

class DLGSCROLLBAR_VO : public framework::DLGWINDOW {
 public:
  explicit DLGSCROLLBAR_VO(gui::Window* owner);
  xbase::Symbol className() const override;

  const gui::Layout& layout() const { return layout_; }
  // The controls by name; null once the dialog has ended.
  gui::Window* control(const char* name) const { return layout_.control(xbase::Symbol(name)); }
  gui::ScrollBar* scrollBar(const char* name) const;

 private:
  gui::Layout layout_;
};

class DLGSCROLLBAR : public DLGSCROLLBAR_VO {
 public:
  using Rgb = std::array<int, 3>;

  // Opens at black; the start colour is light grey until a subclass sets one.
  explicit DLGSCROLLBAR(gui::Window* owner);
  xbase::Symbol className() const override;

  // The colour of the three bars.
  Rgb colour() const;
  Rgb startColour() const { return start_; }
  bool valueTyped() const { return valueTyped_; }

  void PSHCOLOR();
  // Ends the dialog; hands nothing back.
  virtual void PSHOK();

  void editFocusChange(gui::Window& edit, bool gained) override;
  void expose(gui::Canvas& canvas, gui::Rect area) override;
  std::int64_t dispatch(const gui::Message& m) override;

 protected:
  // The start colour, shown in the fields, bars and value labels (LOADBRUSH of a subclass).
  void setStartColour(int red, int green, int blue);
  // The value still in the focused field, taken into its bar as when the field is left.
  void takeFocusField();

 private:
  void showComponent(std::size_t i, int value);
  void paintSample();
  void horizontalScroll(gui::Window& bar);
  void takeTyped(gui::Window& edit);

  Rgb start_{192, 192, 192};
  bool valueTyped_ = false;  // a typed value was taken into its bar
};

void registerScrollbarDialogClasses();

}  // namespace awards::maps
