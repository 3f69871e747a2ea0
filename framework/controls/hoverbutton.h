// HOVERBUTTON: an owner-drawn push button that changes its look while the mouse is over it and
// while it is pressed. It learns that the mouse has left by holding the mouse capture while
// hovered. Per state it paints a frame style, a face brush, a caption colour and an icon or a
// bitmap (a disabled bitmap as a gray copy, a disabled icon embossed, a hover icon that is not
// set as a silhouette in the hover caption colour). It is painted where its owner routes the
// draw request to ONDRAWITEM. The owner's BUTTONSTATECHANGED, when it has one, hears when
// hovering starts, the button is pressed and the capture is lost. GUI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/gui/bitmap.h"
#include "platform/gui/buttons.h"
#include "platform/gui/canvas.h"
#include "platform/gui/desktop.h"

namespace framework {

class HOVERBUTTON : public gui::PushButton {
 public:
  HOVERBUTTON(gui::Window* owner, int id, std::string caption = {},
              std::uint32_t style = gui::WS_TABSTOP);
  xbase::Symbol className() const override;

  // --- Properties; a write changes only its own field, and only ICON repaints ---
  bool MOUSEOVER = false;
  bool BUTTONDOWN = false;
  bool SHOWFOCUS = false;  // a focus rectangle while the button has the keyboard focus
  bool ISDEFAULT = false;  // the default button of its top-level dialog: a black outline
  bool BITMAPSTRETCH = false;
  bool BITMAPRATIO = false;
  std::uint16_t FRAMENORMAL = 2;  // frame style bits: 1 button frame, 2 thin edge, 4 sunken
  std::uint16_t FRAMEHOVER = 1;
  std::uint16_t FRAMEPUSHED = 5;
  std::uint16_t ICONALIGN = 1;  // 1 left of, 2 right of, 3 above, 4 below the caption
  gui::Color TEXTCOLORHOVER = gui::RGB(50, 50, 255);
  // The caption's colour while idle; a write does not repaint.
  gui::Color TEXTCOLOR() const { return textColor_; }
  void TEXTCOLOR(gui::Color color) { textColor_ = color; }
  std::optional<gui::Size> ICONSIZE;

  // The face brushes belong to the button: a new one releases the one before.
  const std::shared_ptr<gui::Brush>& BACKGROUND() const { return background_; }
  void BACKGROUND(std::shared_ptr<gui::Brush> brush);
  const std::shared_ptr<gui::Brush>& BACKGROUNDHOVER() const { return backgroundHover_; }
  void BACKGROUNDHOVER(std::shared_ptr<gui::Brush> brush);
  // A new hover brush of `color`.
  std::shared_ptr<gui::Brush> BACKGROUNDHOVERCOLOR(gui::Color color);

  const std::optional<gui::Icon>& ICON() const { return icon_; }
  // Takes the icon's size as ICONSIZE ((0, 0) for none) and repaints.
  void ICON(std::optional<gui::Icon> icon);
  const std::optional<gui::Icon>& ICONHOVER() const { return iconHover_; }
  void ICONHOVER(std::optional<gui::Icon> icon) { iconHover_ = std::move(icon); }
  const std::optional<gui::Icon>& ICONDISABLED() const { return iconDisabled_; }
  void ICONDISABLED(std::optional<gui::Icon> icon) { iconDisabled_ = std::move(icon); }
  const std::optional<gui::Bitmap>& BITMAP() const { return bitmap_; }
  // A new bitmap drops the gray copy of the old one.
  void BITMAP(std::optional<gui::Bitmap> bitmap);
  const std::optional<gui::Bitmap>& BITMAPHOVER() const { return bitmapHover_; }
  void BITMAPHOVER(std::optional<gui::Bitmap> b) { bitmapHover_ = std::move(b); }
  const std::optional<gui::Bitmap>& BITMAPDISABLED() const { return bitmapDisabled_; }
  void BITMAPDISABLED(std::optional<gui::Bitmap> b) { bitmapDisabled_ = std::move(b); }
  std::optional<gui::CursorShape> CURSOR() const { return cursor_; }
  void CURSOR(std::optional<gui::CursorShape> shape) { cursor_ = shape; }
  // The gray copy made for the disabled look; none until painted disabled.
  const std::optional<gui::Bitmap>& grayCopy() const { return grayCopy_; }
  // How often the button repainted itself at once on entering or leaving.
  int hoverRepaints() const { return hoverRepaints_; }

  virtual void NOTIFYBUTTONSTATE(const gui::Message& m);

  // --- Painting, on the canvas of the draw-item record ---
  int ONDRAWITEM(const gui::DrawItem& item);
  virtual void DRAW(const gui::DrawItem& item);
  virtual void DRAWFRAME(gui::Canvas& canvas, gui::Rect rect);
  virtual void DRAWTEXT(gui::Canvas& canvas, gui::Rect rect);
  virtual void DRAWICON(gui::Canvas& canvas, gui::Rect rect, gui::Rect& text, std::uint32_t style);
  virtual void DRAWBITMAP(gui::Canvas& canvas, gui::Rect rect, const gui::Brush* brush,
                          gui::Rect inner);

  std::int64_t dispatch(const gui::Message& m) override;
  void destroy() override;

 private:
  void trackMouse(const gui::Message& m);
  void repaintNow();
  bool lit() const { return MOUSEOVER || BUTTONDOWN; }

  std::shared_ptr<gui::Brush> background_;
  std::shared_ptr<gui::Brush> backgroundHover_;
  std::optional<gui::Icon> icon_;
  std::optional<gui::Icon> iconHover_;
  std::optional<gui::Icon> iconDisabled_;
  std::optional<gui::Bitmap> bitmap_;
  std::optional<gui::Bitmap> bitmapHover_;
  std::optional<gui::Bitmap> bitmapDisabled_;
  std::optional<gui::Bitmap> grayCopy_;  // made from BITMAP for the disabled look
  std::optional<gui::CursorShape> cursor_ = gui::CursorShape::kArrow;
  gui::Color textColor_;  // the caption's colour while idle
  int hoverRepaints_ = 0;
};

}  // namespace framework
